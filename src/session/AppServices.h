#pragma once

namespace session {

class GameApp;

// Connects the services that stand in for the outside world (ad networks, analytics) to
// an app as it is created, one line per service: a service is handed to
// GameApp::provide (command handlers find it with GameApp::service<T>()), may add frame
// hooks and read the app's real clock, and can tell a headless run from the window by
// GameApp::options().headless.
void installAppServices(GameApp& app);

}  // namespace session
