#include "menu/loading.h"

#include <cstdint>
#include <string>

#include "engine/Engine.h"
#include "state/PrefKeys.h"
#include "state/SceneNames.h"

namespace menu {

ENGINE_REFLECT(loading) {
    r.field("numbar", &loading::numbar).field("num", &loading::num);
    r.method("loadingnum", &loading::loadingnum);
}

void loading::Awake() {
    // Every launch passes through here, so the menu may ask for its launch interstitial again.
    engine::prefs().SetInt(state::keys::Splash, 0);
    num = 0;
    InvokeRepeating("loadingnum", kStepSeconds, kStepSeconds);
}

void loading::loadingnum() {
    if (num < INT32_MAX) ++num;  // a counter set to its largest stays there
    if (num > kLastShownStep) {
        // The label keeps its 99%: the hundredth step only opens the menu.
        CancelInvoke("loadingnum");
        engine::world().LoadScene(state::scenes::MainMenu);
        return;
    }
    numbar->text = std::to_string(num) + "%";
}

}  // namespace menu
