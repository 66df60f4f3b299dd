/*
 * A wait in a coroutine body becomes fields of its promise, set by await_transform, and the body
 * suspends. Scheduler::Tick reads those fields to pick the routines to resume, then runs the
 * delayed calls that are due. Both kinds sit in lists private to this code; stopping one marks its
 * entry, and Tick erases marked entries after each pass, so indices hold while bodies run and add
 * more. Once Start has released a Routine, the scheduler owns its coroutine frame and must destroy
 * it exactly once.
 */
#include "Engine/Routine.h"

#include <exception>
#include <vector>

#include "Engine/Log.h"
#include "Engine/Object.h"

namespace eng {

// Returning from here takes the coroutine to its final suspend point, so ResumeAt finds it done
// and destroys it like one that finished.
void Routine::promise_type::unhandled_exception() {
    // A failing routine ends; the game goes on. Say why, so it is never silent.
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("ROUTINE: stopped by an exception: ") + e.what());
    } catch (...) {
        Log::Error("ROUTINE: stopped by an unknown exception");
    }
}

// The wait is kept as an absolute time: 0.5 seconds asked for at time 2.0 gives a wakeTime of 2.5.
// Even a wait of zero seconds suspends until Tick next checks it.
std::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
    wait = Wait::Seconds;
    clock = TimeKind::Scaled;
    wakeTime = Time::time() + w.seconds;
    return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
    wait = Wait::Seconds;
    clock = TimeKind::Unscaled;
    wakeTime = Time::unscaledTime() + w.seconds;
    return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitForNextFrame) {
    wait = Wait::NextFrame;
    // Asked for in frame 10, this gives 11, so a Tick still to come in frame 10 does not resume
    // the routine.
    wakeFrame = Time::frameCount() + 1;
    return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
    wait = Wait::Until;
    condition = std::move(w.condition);
    wakeFrame = Time::frameCount() + 1;
    return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitForRoutine w) {
    wait = Wait::Routine;
    awaited = w.routine;
    return {};
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        // The frame held so far has no other owner, so it is destroyed before the handle is
        // replaced.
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
    std::uint64_t id;
    std::weak_ptr<Component> owner;
    // Compared as an address, so entries can be matched after the owner is gone. Null means
    // started without an owner, which an expired weak pointer could not tell apart.
    const Component* ownerKey;
    Routine::Handle handle;  // empty while the routine is being resumed
    bool stopped = false;
};
struct DelayedCall {
    std::weak_ptr<Component> owner;
    const Component* ownerKey;
    std::string name;
    double dueTime;
    TimeKind clock;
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
// Ids start at 1, as 0 is the empty handle, and Reset does not rewind them, so an old handle
// cannot name a newer routine.
std::uint64_t& LastId() {
    static std::uint64_t id = 0;
    return id;
}

// The pointer is good only until the list next grows or is erased from. A stopped entry still
// listed reads as not running.
RunningRoutine* Find(std::uint64_t id) {
    for (auto& r : Routines())
        if (r.id == id) return r.stopped ? nullptr : &r;
    return nullptr;
}

bool IsDue(Routine::promise_type& p) {
    using W = Routine::promise_type::Wait;
    switch (p.wait) {
        // The small tolerance lets a wait end on the intended tick when summed frame times fall
        // just short of wakeTime through rounding.
        case W::Seconds: return Time::Now(p.clock) >= p.wakeTime - 1e-9;
        case W::NextFrame: return Time::frameCount() >= p.wakeFrame;
        // The frame test comes first, so the condition is not called in the frame that began the
        // wait. An empty condition counts as met.
        case W::Until: return Time::frameCount() >= p.wakeFrame && (!p.condition || p.condition());
        // A waiter listed after the awaited routine can resume in the very tick that ends it; one
        // listed before it resumes a tick later.
        case W::Routine: return !Scheduler::IsRunning(p.awaited);
        case W::None: return true;
    }
    return true;
}

bool OwnerAlive(const std::weak_ptr<Component>& owner) {
    auto c = owner.lock();
    return c && IsAlive(c.get());
}

// Runs the routine at `index` to its next wait; ends it when its body is done or it was
// stopped meanwhile. The list may grow while the body runs, so it is reached by index.
void ResumeAt(size_t index) {
    auto& rs = Routines();
    Routine::Handle h = rs[index].handle;
    h.promise().wait = Routine::promise_type::Wait::None;
    // With the handle emptied, a Stop from inside the body can only mark the entry and does not
    // destroy a frame that is still executing.
    rs[index].handle = {};
    h.resume();
    // The entry is looked up again because the body may have grown the list and moved it. A
    // finished frame stays suspended at its end, so it has to be destroyed here.
    if (h.done() || rs[index].stopped) {
        h.destroy();
        rs[index].stopped = true;
    } else {
        rs[index].handle = h;
    }
}

}  // namespace

RoutineHandle Scheduler::Start(Component* owner, Routine routine) {
    // From here the frame is no longer freed by `routine`, so each early return with a frame in
    // hand must destroy it.
    Routine::Handle h = routine.Release();
    if (!h) return {};
    if (owner && (!IsAlive(owner) || !owner->gameObject().activeInHierarchy())) {
        Log::Error("ROUTINE: not started: its owner on \"" + owner->gameObject().name + "\" is inactive");
        h.destroy();
        return {};
    }
    std::uint64_t id = ++LastId();
    Routines().push_back({id, owner ? owner->weakSelf() : std::weak_ptr<Component>{}, owner, h, false});
    // The body may finish within this call; the handle returned then already reads as not running.
    ResumeAt(Routines().size() - 1);
    return RoutineHandle(id);
}

void Scheduler::Stop(RoutineHandle routine) {
    RunningRoutine* r = routine ? Find(routine.id()) : nullptr;
    if (!r) return;
    // Only mark here: this may be called from inside a routine while Tick walks the list.
    r->stopped = true;
    if (r->handle) {
        r->handle.destroy();
        r->handle = {};
    }
}

bool Scheduler::IsRunning(RoutineHandle routine) { return routine && Find(routine.id()) != nullptr; }

void Scheduler::Invoke(Component* owner, const std::string& name, float delay, std::function<void()> fn, TimeKind clock) {
    Calls().push_back({owner->weakSelf(), owner, name, Time::Now(clock) + delay, clock, std::move(fn)});
}

void Scheduler::CancelInvoke(const Component* owner, const std::string& name) {
    for (auto& c : Calls())
        if (c.ownerKey == owner && c.name == name) c.cancelled = true;
}

bool Scheduler::IsInvoking(const Component* owner, const std::string& name) {
    // A call whose owner has died can stay listed until it falls due, so the owner is checked as
    // well.
    for (auto& c : Calls())
        if (!c.cancelled && c.ownerKey == owner && c.name == name && OwnerAlive(c.owner)) return true;
    return false;
}

void Scheduler::StopRoutines(const Component* owner) {
    for (auto& r : Routines()) {
        if (r.ownerKey != owner || r.stopped) continue;
        r.stopped = true;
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
    // The count is fixed before any body runs, which keeps routines added meanwhile out of this
    // pass.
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
        ResumeAt(i);  // may start or stop routines; indices stay valid, nothing is erased here
    }
    std::erase_if(rs, [](const RunningRoutine& r) { return r.stopped; });

    // Delayed calls, in the order they were made; a call made now waits for the next tick.
    auto& cs = Calls();
    size_t m = cs.size();
    // The second bound covers a called function that empties the list through Reset.
    for (size_t i = 0; i < m && i < cs.size(); ++i) {
        if (cs[i].cancelled) continue;
        if (Time::Now(cs[i].clock) < cs[i].dueTime - 1e-9) continue;
        // Marked before the call, so the function can Invoke the same name again, and IsInvoking
        // then reports only the new entry.
        cs[i].cancelled = true;
        if (!OwnerAlive(cs[i].owner)) continue;
        // Moved out of the list first, because a new Invoke inside it may reallocate the list
        // under the running function.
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

void Scheduler::ListPending(std::vector<Pending>& out) {
    out.clear();
    for (auto& r : Routines()) {
        // An empty handle here is a routine in the middle of being resumed, which has no wait to
        // report.
        if (r.stopped || !r.handle) continue;
        auto& p = r.handle.promise();
        double left = p.wait == Routine::promise_type::Wait::Seconds ? p.wakeTime - Time::Now(p.clock) : -1;
        out.push_back({r.ownerKey, "", left, p.clock});
    }
    for (auto& c : Calls())
        if (!c.cancelled) out.push_back({c.ownerKey, c.name, c.dueTime - Time::Now(c.clock), c.clock});
}

}  // namespace eng
