#pragma once

#include "session/FrontEnd.h"

namespace window {

// The window front end's place on the command line: `longshot [--screenshot FILE.png]
// [--frames N] [--script SCRIPT] [--size WxH] [--fullscreen] ...`.
const session::FrontEnd& windowFrontEnd();

}  // namespace window
