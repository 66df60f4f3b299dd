// Timed routines: C++20 coroutines that wait on the game clock.
//
//   Routine Blink() { co_await WaitForSeconds{0.5f}; ... }
//   StartCoroutine(Blink());
//
// A routine belongs to the component that started it and stops with it (destroyed or
// deactivated). Its body runs at once up to the first wait.
#pragma once
#include <coroutine>
#include <functional>
#include <memory>
#include <string>

namespace eng {

class Component;

// Resume once game time has advanced by `seconds` (frozen while the time scale is 0).
struct WaitForSeconds {
    float seconds;
};
// Resume on the next frame.
struct WaitForNextFrame {};
// Resume on the first frame on which the condition holds (tested once per frame).
struct WaitUntil {
    std::function<bool()> condition;
};

class Routine {
public:
    struct promise_type {
        enum class Wait { None, Seconds, NextFrame, Until };
        Wait wait = Wait::None;
        double wakeTime = 0;
        long wakeFrame = 0;
        std::function<bool()> condition;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        std::suspend_always await_transform(WaitForSeconds w);
        std::suspend_always await_transform(WaitForNextFrame);
        std::suspend_always await_transform(WaitUntil w);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

private:
    Handle handle_{};
};

// Runs every live routine and delayed call; owned by the frame loop.
class Scheduler {
public:
    // Starts `routine` for `owner`: runs it to its first wait now.
    static void Start(Component* owner, Routine routine);
    // Calls `fn` once game time has advanced by `delay`; keyed by owner and name.
    static void Invoke(Component* owner, const std::string& name, float delay, std::function<void()> fn);
    static void CancelInvoke(const Component* owner, const std::string& name);
    static bool IsInvoking(const Component* owner, const std::string& name);
    // Stops every routine of `owner` (it was deactivated or destroyed).
    static void StopRoutines(const Component* owner);
    static void StopAll(const Component* owner);  // routines and delayed calls
    // Resumes routines whose wait is over and runs due delayed calls, in start order.
    static void Tick();
    static void Reset();
    static int RunningRoutineCount();
};

}  // namespace eng
