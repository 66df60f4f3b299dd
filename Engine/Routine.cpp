/*
 * Runs coroutines and delayed calls on the game clock. Start takes over a routine's handle, runs
 * it to its first wait and lists it unless it has finished; each co_await records in the promise
 * what it waits for, and Tick resumes the routines whose wait is over. Stopping marks entries, and
 * Tick erases the marked ones only after each walk, so running code may start or stop others
 * without shifting the indices in use.
 */
#include "Engine/Routine.h"

#include <exception>
#include <vector>

#include "Engine/Log.h"
#include "Engine/Object.h"
#include "Engine/Time.h"

namespace eng {

void Routine::promise_type::unhandled_exception() {
    // A failing routine ends; the game goes on. Say why, so it is never silent.
    try {
        // Rethrowing the current exception lets the handlers below see its type. Once this method
        // returns, the coroutine goes to its final suspend point, so done() holds and the
        // scheduler can destroy it.
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("ROUTINE: stopped by an exception: ") + e.what());
    } catch (...) {
        Log::Error("ROUTINE: stopped by an unknown exception");
    }
}

std::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
    wait = Wait::Seconds;
    wakeTime = Time::time() + w.seconds;
    return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitForNextFrame) {
    wait = Wait::NextFrame;
    wakeFrame = Time::frameCount() + 1;
    return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
    wait = Wait::Until;
    condition = std::move(w.condition);
    // The first test comes a frame later, even if the condition holds already: awaited on frame
    // 10, it is tested from frame 11.
    wakeFrame = Time::frameCount() + 1;
    return {};
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        // The frame held so far has no other owner here, so it must be destroyed before its handle
        // is overwritten.
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = {};
    }
    return *this;
}
Routine::~Routine() {
    if (handle_) handle_.destroy();
}

namespace {

struct RunningRoutine {
    std::weak_ptr<Component> owner;
    // Serves for comparison only and is not dereferenced. It still matches after the weak pointer
    // has expired, and null marks a routine without an owner.
    const Component* ownerKey;
    Routine::Handle handle;  // empty while the routine is being resumed
    bool stopped = false;
};
struct DelayedCall {
    std::weak_ptr<Component> owner;
    const Component* ownerKey;
    std::string name;
    double dueTime;
    std::function<void()> fn;
    bool cancelled = false;
};

std::vector<RunningRoutine>& Routines() {
    static std::vector<RunningRoutine> r;
    return r;
}
std::vector<DelayedCall>& Calls() {
    static std::vector<DelayedCall> c;
    return c;
}

bool IsDue(Routine::promise_type& p) {
    using W = Routine::promise_type::Wait;
    switch (p.wait) {
        // The small tolerance keeps rounding in the clock from costing an extra frame.
        case W::Seconds: return Time::time() >= p.wakeTime - 1e-9;
        case W::NextFrame: return Time::frameCount() >= p.wakeFrame;
        // The frame is checked first, so the condition is not called early. An empty condition
        // counts as true.
        case W::Until: return Time::frameCount() >= p.wakeFrame && (!p.condition || p.condition());
        case W::None: return true;
    }
    return true;
}

bool OwnerAlive(const std::weak_ptr<Component>& owner) {
    auto c = owner.lock();
    return c && IsAlive(c.get());
}

}  // namespace

void Scheduler::Start(Component* owner, Routine routine) {
    // Release empties the parameter, whose destructor would otherwise destroy the coroutine that
    // is about to be listed.
    Routine::Handle h = routine.Release();
    if (!h) return;
    h.resume();
    if (h.done()) {
        h.destroy();
        return;
    }
    // With a null owner the key is null too, and Tick then skips the owner check.
    Routines().push_back({owner ? owner->weakSelf() : std::weak_ptr<Component>{}, owner, h, false});
}

void Scheduler::Invoke(Component* owner, const std::string& name, float delay, std::function<void()> fn) {
    // The owner must not be null. Calls with the same name do not replace each other; CancelInvoke
    // cancels them all.
    Calls().push_back({owner->weakSelf(), owner, name, Time::time() + delay, std::move(fn)});
}

void Scheduler::CancelInvoke(const Component* owner, const std::string& name) {
    for (auto& c : Calls())
        if (c.ownerKey == owner && c.name == name) c.cancelled = true;
}

bool Scheduler::IsInvoking(const Component* owner, const std::string& name) {
    for (auto& c : Calls())
        if (!c.cancelled && c.ownerKey == owner && c.name == name && OwnerAlive(c.owner)) return true;
    return false;
}

void Scheduler::StopRoutines(const Component* owner) {
    // Only mark here: this may be called from inside a routine while Tick walks the list.
    for (auto& r : Routines()) {
        if (r.ownerKey != owner || r.stopped) continue;
        r.stopped = true;
        // The handle is empty when a routine stops its own owner's routines. A running coroutine
        // must not be destroyed, so it is only marked and Tick destroys it once resume returns.
        if (r.handle) {
            r.handle.destroy();
            r.handle = {};
        }
    }
}

void Scheduler::StopAll(const Component* owner) {
    StopRoutines(owner);
    for (auto& c : Calls())
        if (c.ownerKey == owner) c.cancelled = true;
}

void Scheduler::Tick() {
    // Routines started during this tick are appended and wait for the next one.
    auto& rs = Routines();
    const size_t n = rs.size();
    for (size_t i = 0; i < n; ++i) {
        if (rs[i].stopped || !rs[i].handle) continue;
        if (rs[i].ownerKey && !OwnerAlive(rs[i].owner)) {
            rs[i].handle.destroy();
            rs[i].handle = {};
            rs[i].stopped = true;
            continue;
        }
        if (!IsDue(rs[i].handle.promise())) continue;
        Routine::Handle h = rs[i].handle;
        h.promise().wait = Routine::promise_type::Wait::None;
        // Marks the routine as running, which keeps StopRoutines from destroying it.
        rs[i].handle = {};
        h.resume();  // may start or stop routines; indices stay valid, nothing is erased here
        // The entry is looked up by index again, because a routine started during resume may have
        // moved the vector's storage.
        if (h.done() || rs[i].stopped) {
            h.destroy();
            rs[i].stopped = true;
        } else {
            rs[i].handle = h;
        }
    }
    std::erase_if(rs, [](const RunningRoutine& r) { return r.stopped; });

    // Delayed calls, in the order they were made; a call made now waits for the next tick.
    auto& cs = Calls();
    size_t m = cs.size();
    // The second bound covers a call that shrinks the list, as Reset does.
    for (size_t i = 0; i < m && i < cs.size(); ++i) {
        if (cs[i].cancelled) continue;
        if (Time::time() < cs[i].dueTime - 1e-9) continue;
        // Marked before it runs, so IsInvoking is already false inside the call, which may then
        // queue itself again under the same name.
        cs[i].cancelled = true;
        if (!OwnerAlive(cs[i].owner)) continue;
        // Moved out of the list because the call may append to it and relocate the entry.
        auto fn = std::move(cs[i].fn);
        fn();
    }
    std::erase_if(cs, [](const DelayedCall& c) { return c.cancelled; });
}

void Scheduler::Reset() {
    for (auto& r : Routines())
        if (r.handle) r.handle.destroy();
    Routines().clear();
    Calls().clear();
}

int Scheduler::RunningRoutineCount() {
    int n = 0;
    for (auto& r : Routines())
        if (!r.stopped) ++n;
    return n;
}

}  // namespace eng
