/*
 * Simulates a video-ad network: no call here fetches an ad, and each outcome is scheduled on the
 * shared notice thread. A finished load puts its placement in ready_, and show() takes it out
 * again and presents a KestrelShowing, whose user actions come back through endShow(), failShow()
 * and clickShow(). Listeners are enrolled when a call schedules its notice and looked up again
 * when the notice is delivered. One recursive lock, guard_, covers the ready placements and the
 * enrolled listeners, and stays held while a listener is being told.
 */
#include "platform/KestrelNetwork.h"

#include <memory>

#include "platform/StandIns.h"

namespace platform {

namespace {

// The ad on screen while a placement plays.
class KestrelShowing : public ScreenAd {
public:
    KestrelShowing(KestrelNetwork& network, std::string placement, KestrelShowListener* listener)
        : network_(network), placement_(std::move(placement)), listener_(listener) {}

    std::string network() const override { return "video"; }
    std::string format() const override { return "video"; }
    std::string unit() const override { return placement_; }
    bool offersReward() const override { return false; }

    // The true answer says that the action applied, which by the ScreenAd contract ends the ad's
    // time on screen. The listener hears of it later, from the notice thread.
    bool videoEnded(KestrelCompletionState state) override {
        network_.endShow(placement_, listener_, state);
        return true;
    }
    bool videoFailed() override {
        network_.failShow(placement_, listener_);
        return true;
    }
    // Also answers true, but a click is one of the actions that leave the ad on screen, so an end
    // or a failure can still follow.
    bool userClicked() override {
        network_.clickShow(placement_, listener_);
        return true;
    }

private:
    KestrelNetwork& network_;
    std::string placement_;
    KestrelShowListener* listener_;
};

}  // namespace

// Turns a listener into the key it is known by. The cast to const void* yields the address of the
// whole object, so an object that implements several listener interfaces has one key, the same
// that forget() computes. Enrolling twice leaves one entry, which a single forget() removes.
template <class Listener>
const void* KestrelNetwork::enrol(Listener* listener) {
    // A null key tells notifyAfter() that there is nobody to tell; the state change still happens.
    if (!listener) return nullptr;
    const void* id = dynamic_cast<const void*>(listener);
    std::lock_guard lock(guard_);
    listeners_.insert(id);
    return id;
}

// Enrols the listener now but checks it again at delivery, so one forgotten during the delay is
// skipped while `change` still runs. The lock is recursive because a listener may call load(),
// show() or isReady() from inside its callback. Scheduling while guard_ is held cannot deadlock
// with the notice thread, which releases its queue lock before it runs a notice.
template <class Listener, class Change, class Tell>
void KestrelNetwork::notifyAfter(double delay, Listener* listener, Change change, Tell tell) {
    const void* id = enrol(listener);
    world_.notices().schedule(delay, [this, listener, id, change, tell] {
        std::lock_guard lock(guard_);  // forget() waits for this notice
        change();
        if (id && listeners_.count(id)) tell(*listener);
    });
}

// From another thread this waits for a delivery in progress, so the listener can be destroyed once
// it returns. A listener may also forget itself inside its own callback, since the notice thread
// already owns the recursive lock.
void KestrelNetwork::forget(const void* listener) {
    std::lock_guard lock(guard_);
    listeners_.erase(listener);
}

bool KestrelNetwork::isReady(const std::string& placement) const {
    std::lock_guard lock(guard_);
    return ready_.count(placement) > 0;
}

void KestrelNetwork::initialize(const std::string& gameId, bool testMode,
                                KestrelInitListener* listener) {
    world_.record("video", "initialize", "video");
    // Takes effect at once, ahead of the delayed outcome and even if the initialisation fails.
    testMode_ = testMode;
    double delay = world_.settings().delaySeconds();
    // Captures the message by value, as the callable runs on the notice thread after this call has
    // returned.
    auto fail = [](KestrelInitError error, std::string message) {
        return
            [error, message](KestrelInitListener& l) { l.OnInitializationFailed(error, message); };
    };
    // Neither failure touches initialized_, so a failed attempt after a successful one leaves the
    // network usable.
    if (gameId.empty())
        tellAfter(delay, listener,
                  fail(KestrelInitError::InvalidArgument, "The game identifier is empty."));
    else if (!world_.settings().fills(FillFormat::VideoInit))
        tellAfter(delay, listener,
                  fail(KestrelInitError::InternalError, "The network could not be initialised."));
    else
        notifyAfter(
            delay, listener, [this] { initialized_ = true; },
            [](KestrelInitListener& l) { l.OnInitializationComplete(); });
}

void KestrelNetwork::load(const std::string& placement, KestrelLoadListener* listener) {
    world_.record("video", "load", "video", placement);
    // The delay and the fill are read now, so a setting changed while the load is under way does
    // not alter it.
    double delay = world_.settings().delaySeconds();
    if (placement.empty()) {
        tellAfter(delay, listener, [placement](KestrelLoadListener& l) {
            l.OnKestrelAdsFailedToLoad(placement, KestrelLoadError::InvalidArgument,
                                       "The placement identifier is empty.");
        });
        return;
    }
    // Test ads always fill. Whether the network is initialised counts when the load ends:
    // a load started during the initialisation waits for it.
    bool filled = testMode_ || world_.settings().fills(FillFormat::Video);
    // `change` writes the outcome and `tell` reads it. They are separate lambdas with their own
    // captures, so the slot has to be shared between them. Left empty, it means the ad was loaded.
    auto error = std::make_shared<std::optional<KestrelLoadError>>();
    notifyAfter(
        delay, listener,
        [this, placement, filled, error] {
            // Tested at the end of the load and ahead of the fill. With a delay of 0.5 s,
            // initialising at 0 and loading at 0.2 succeeds: the first lands at 0.5, and the load
            // ends at 0.7.
            if (!initialized_)
                *error = KestrelLoadError::InitializeFailed;
            else if (!filled)
                *error = KestrelLoadError::NoFill;
            else
                ready_.insert(placement);
        },
        [placement, error](KestrelLoadListener& l) {
            if (!*error)
                l.OnKestrelAdsAdLoaded(placement);
            else if (**error == KestrelLoadError::InitializeFailed)
                l.OnKestrelAdsFailedToLoad(placement, **error, "The network is not initialised.");
            else
                l.OnKestrelAdsFailedToLoad(placement, **error,
                                           "No fill for placement " + placement + ".");
        });
}

// Tests in turn for initialisation, a free screen, pacing and a loaded ad, and the first that
// fails decides the error. Refusals use a zero delay but still go through the notice thread, so
// the listener is not called from inside show(). The first three leave ready_ alone, so the same
// placement can be tried again without another load.
void KestrelNetwork::show(const std::string& placement, KestrelShowListener* listener) {
    world_.record("video", "show", "video", placement);
    auto fail = [placement](KestrelShowError error, std::string message) {
        return [placement, error, message](KestrelShowListener& l) {
            l.OnKestrelAdsShowFailure(placement, error, message);
        };
    };
    if (!initialized_) {
        tellAfter(0, listener,
                  fail(KestrelShowError::NotInitialized, "The network is not initialised."));
        return;
    }
    if (world_.screen().busy()) {
        tellAfter(0, listener,
                  fail(KestrelShowError::AlreadyShowing, "Another full-screen ad is on screen."));
        return;
    }
    const AdPacing::Kind kind = world_.pacing().videoKind(placement);
    // Pacing is reported only for a placement that is loaded; otherwise control falls through to
    // the plain not-ready error below.
    if (std::string paced = world_.pacing().refusal(kind, placement, world_.now());
        !paced.empty() && isReady(placement)) {
        tellAfter(0, listener,
                  fail(KestrelShowError::NotReady,
                       "Placement " + placement + " is not shown now: " + paced + "."));
        return;
    }
    {
        // The block ends before the ad is presented, so guard_ is not held during the call into
        // the screen.
        std::lock_guard lock(guard_);
        // erase() returns how many entries it removed, which makes the test and the taking one
        // step: two calls cannot both use the same load.
        if (!ready_.erase(placement)) {  // a loaded ad plays once
            tellAfter(
                0, listener,
                fail(KestrelShowError::NotReady, "Placement " + placement + " is not ready."));
            return;
        }
    }
    world_.screen().present(std::make_shared<KestrelShowing>(*this, placement, listener),
                            world_.now());
    // Reached only once the ad has been presented, so refused attempts are not reported to the
    // pacing.
    world_.pacing().shown(kind, placement, world_.now());
    tellAfter(0, listener,
              [placement](KestrelShowListener& l) { l.OnKestrelAdsShowStart(placement); });
}

void KestrelNetwork::endShow(const std::string& placement, KestrelShowListener* listener,
                             KestrelCompletionState state) {
    tellAfter(0, listener, [placement, state](KestrelShowListener& l) {
        l.OnKestrelAdsShowComplete(placement, state);
    });
}

// Uses the same callback as a refusal in show(), told apart by VideoPlayerError. The placement was
// taken from ready_ when the show began, so it needs a new load.
void KestrelNetwork::failShow(const std::string& placement, KestrelShowListener* listener) {
    tellAfter(0, listener, [placement](KestrelShowListener& l) {
        l.OnKestrelAdsShowFailure(placement, KestrelShowError::VideoPlayerError,
                                  "The video could not be played.");
    });
}

void KestrelNetwork::clickShow(const std::string& placement, KestrelShowListener* listener) {
    tellAfter(0, listener,
              [placement](KestrelShowListener& l) { l.OnKestrelAdsShowClick(placement); });
}

}  // namespace platform
