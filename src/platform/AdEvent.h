#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

// Arguments of the mobile ads SDK's notices.
struct AdEventArgs {};
struct AdFailedToLoadArgs {
    std::string message;
};
struct AdErrorArgs {
    std::string message;
};
struct Reward {
    std::string type;
    double amount = 0;
};

// One notice of an ad object, with its subscribers. Raised on the SDK's notice thread; the
// guard is the ad object's, so once the object is gone no handler of it runs any more.
template <class Args>
class AdEvent {
public:
    using Handler = std::function<void(const void* sender, const Args& args)>;

    explicit AdEvent(std::recursive_mutex& guard) : guard_(guard) {}

    void subscribe(Handler handler) {
        std::lock_guard lock(guard_);
        handlers_.push_back(std::move(handler));
    }
    void clear() {
        std::lock_guard lock(guard_);
        handlers_.clear();
    }
    // The caller holds the guard, so the subscribers stay alive while they run.
    void raise(const void* sender, const Args& args) const {
        auto handlers = handlers_;  // a handler may subscribe more
        for (const auto& handler : handlers)
            handler(sender, args);
    }

private:
    std::recursive_mutex& guard_;
    std::vector<Handler> handlers_;
};

}  // namespace platform
