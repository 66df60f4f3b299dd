// Timed routines: C++20 coroutines that wait on the game clock (or the unscaled one).
//
//   Routine Blink() { co_await WaitForSeconds{0.5f}; ... }
//   RoutineHandle h = StartCoroutine(Blink());
//   StopCoroutine(h);
//
// A routine belongs to the component that started it and stops with it (destroyed or
// deactivated); it is never started on an inactive component. It is registered before
// its body runs, so the body may stop itself (or its owner) before its first wait. The
// body then runs at once up to its first wait.
#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Time.h"

namespace eng {

class Component;

// Names one started routine; an empty handle names none. Stays valid (reading as not
// running) after the routine has ended.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::uint64_t id) : id_(id) {}
    std::uint64_t id() const { return id_; }
    explicit operator bool() const { return id_ != 0; }
    bool operator==(const RoutineHandle&) const = default;

private:
    std::uint64_t id_ = 0;
};

// Resume once game time has advanced by `seconds` (frozen while the time scale is 0).
struct WaitForSeconds {
    float seconds;
};
// Resume once real time has advanced by `seconds`, whatever the time scale.
struct WaitForSecondsRealtime {
    float seconds;
};
// Resume on the next frame.
struct WaitForNextFrame {};
// Resume on the first frame on which the condition holds (tested once per frame).
struct WaitUntil {
    std::function<bool()> condition;
};
// Resume once another routine has ended (at once when it is not running).
struct WaitForRoutine {
    RoutineHandle routine;
};

class Routine {
public:
    struct promise_type {
        enum class Wait { None, Seconds, NextFrame, Until, Routine };
        Wait wait = Wait::None;
        TimeKind clock = TimeKind::Scaled;
        double wakeTime = 0;
        long wakeFrame = 0;
        std::function<bool()> condition;
        RoutineHandle awaited;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        std::suspend_always await_transform(WaitForSeconds w);
        std::suspend_always await_transform(WaitForSecondsRealtime w);
        std::suspend_always await_transform(WaitForNextFrame);
        std::suspend_always await_transform(WaitUntil w);
        std::suspend_always await_transform(WaitForRoutine w);
        std::suspend_always await_transform(RoutineHandle h) { return await_transform(WaitForRoutine{h}); }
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
    // Starts `routine` for `owner`: registers it, then runs it to its first wait. An owner
    // whose object is inactive (or that is destroyed) gets no routine: logged, and an empty handle back.
    static RoutineHandle Start(Component* owner, Routine routine);
    static void Stop(RoutineHandle routine);
    static bool IsRunning(RoutineHandle routine);
    // Calls `fn` once the clock has advanced by `delay`; keyed by owner and name.
    static void Invoke(Component* owner, const std::string& name, float delay, std::function<void()> fn,
                       TimeKind clock = TimeKind::Scaled);
    static void CancelInvoke(const Component* owner, const std::string& name);
    static bool IsInvoking(const Component* owner, const std::string& name);
    // Stops every routine of `owner` (it was deactivated or destroyed).
    static void StopRoutines(const Component* owner);
    static void StopAll(const Component* owner);  // routines and delayed calls
    // Resumes routines whose wait is over and runs due delayed calls, in start order.
    static void Tick();
    static void Reset();
    static int RunningRoutineCount();

    // What is waiting, for the state dump: owner, the call's name ("" for a routine), seconds left
    // on its clock (negative when it waits for a frame, a condition or another routine).
    struct Pending {
        const Component* owner;
        std::string name;
        double secondsLeft;
        TimeKind clock;
    };
    static void ListPending(std::vector<Pending>& out);
};

}  // namespace eng
