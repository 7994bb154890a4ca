#pragma once

namespace app {

class GameApp;

// Connects the services that stand in for the outside world (ad networks, analytics) to
// an app as it is created: they may add frame hooks and read the app's real clock.
void installAppServices(GameApp& app);

}  // namespace app
