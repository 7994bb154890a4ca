#pragma once

namespace session {

class GameApp;

// Gives the app its outside world of ad networks and analytics. Headless, the stand-ins
// run on the app's simulated real clock and deliver their notices just before each frame,
// so a scripted run is the same every time; in the window they run on the wall clock and
// deliver whenever a notice is due.
void installAdStandIns(GameApp& app);

}  // namespace session
