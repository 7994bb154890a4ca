#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace engine {

// A timed routine: a coroutine that waits game seconds between its steps
// (`co_await engine::WaitForSeconds{letterPause};`). Started with Component::StartCoroutine,
// it runs at once up to its first wait, stops when its object stops being live, and dies
// with its component.
class Routine {
public:
    struct promise_type {
        double wait = 0;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { destroy(); }

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    // Runs up to the next wait; rethrows whatever the step threw.
    void resume() {
        handle_.resume();
        if (auto error = std::exchange(handle_.promise().error, nullptr))
            std::rethrow_exception(error);
    }
    double pendingWait() const { return handle_.promise().wait; }

private:
    void destroy() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

struct WaitForSeconds {
    double seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = seconds; }
    void await_resume() const noexcept {}
};

}  // namespace engine
