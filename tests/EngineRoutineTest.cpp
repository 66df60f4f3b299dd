// Routines and delayed calls on the game clock.
#include "tests/EngineFixture.h"
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/App.h"
#include "Engine/Log.h"
#include "Engine/Object.h"
#include "Engine/Routine.h"
#include "Engine/Scene.h"
#include "Engine/Time.h"

using namespace eng;

namespace {

// The tests step the game clock by hand, 0.1 seconds a frame unless told otherwise, and check on
// which frame each routine or delayed call goes on. A routine started on a Host runs at once up to
// its first co_await, and the Scheduler resumes it during later frames. Routine bodies record
// their progress in marks or in counters, often with the frame number, so a text such as "end@3"
// fixes the exact frame. The fixture supplies a fresh active object with a Host for each test.
// Pausing, stopping, destroying, awaiting and unscaled time are then checked against that same
// frame count.
class Host : public Component {
public:
    std::vector<std::string> marks;  // written by routines through `this`
};

// The host is a plain pointer kept in the routine's frame, so the routine must not be resumed once
// its host is freed. The tests on stopping and destroying are built on this.
Routine MarkAfterSeconds(Host* h, float s) {
    h->marks.push_back("begin");
    co_await WaitForSeconds{s};
    h->marks.push_back("end@" + std::to_string(Time::frameCount()));
}

// Has no end of its own: it marks once when started and once on each frame after that, until
// something stops it.
Routine MarkEveryFrame(Host* h) {
    for (;;) {
        h->marks.push_back("tick");
        co_await WaitForNextFrame{};
    }
}

// Frames run only the parts routines and delayed calls see.
void Frame(float dt = 0.1f) { RunFrame(dt); }

class EngineRoutineTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        obj = GameObject::Create("Host");
        host = obj->AddComponent<Host>();
    }
    // Neither pointer owns anything. Once a test destroys the object and a frame has passed, both
    // dangle.
    GameObject* obj = nullptr;
    Host* host = nullptr;
};

TEST_F(EngineRoutineTest, BodyRunsAtOnceThenResumesWhenGameTimeHasPassed) {
    // Waits end on frame boundaries. After two frames 0.2 seconds have passed, short of 0.25, so
    // the routine goes on in the third.
    host->StartCoroutine(MarkAfterSeconds(host, 0.25f));
    EXPECT_EQ(host->marks, std::vector<std::string>{"begin"});
    EXPECT_EQ(Scheduler::RunningRoutineCount(), 1);
    Frame();  // 0.1
    Frame();  // 0.2
    EXPECT_EQ(host->marks.size(), 1u);
    Frame();  // 0.3
    EXPECT_EQ(host->marks, (std::vector<std::string>{"begin", "end@3"}));
    EXPECT_EQ(Scheduler::RunningRoutineCount(), 0);
}

TEST_F(EngineRoutineTest, TimeScaleZeroFreezesTimedWaitsAndDelayedCalls) {
    host->StartCoroutine(MarkAfterSeconds(host, 0.12f));
    int calls = 0;
    host->Invoke("later", 0.12f, [&] { ++calls; });
    Time::setTimeScale(0);
    // Two seconds of real time go by, far beyond the 0.12 that both waits need, but no game time
    // does.
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_EQ(Time::deltaTime(), 0);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);
    EXPECT_EQ(host->marks.size(), 1u);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(host->IsInvoking("later"));

    // At half speed a frame is worth 0.05 game seconds. The waits pick up where they were frozen
    // and come due on the third frame, when 0.15 passes 0.12.
    Time::setTimeScale(0.5f);
    Frame();  // 0.05 game seconds
    Frame();  // 0.10
    EXPECT_EQ(calls, 0);
    Frame();  // 0.15
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(host->marks.size(), 2u);
}

TEST_F(EngineRoutineTest, WaitUntilIsTestedOncePerFrameFromTheNextFrame) {
    int tests = 0;
    bool open = true;  // already true: still waits for the next frame
    // The lambda captures nothing and takes pointers as parameters. A coroutine copies its
    // parameters into its own frame, while captures stay in the lambda object, which may be gone
    // when the routine resumes.
    auto r = [](Host* h, int* tests, bool* open) -> Routine {
        co_await WaitUntil{[=] {
            ++*tests;
            return *open;
        }};
        h->marks.push_back("through@" + std::to_string(Time::frameCount()));
    };
    host->StartCoroutine(r(host, &tests, &open));
    EXPECT_EQ(tests, 0);
    EXPECT_TRUE(host->marks.empty());
    // Closed again before the first frame. The condition had been true at the start, but nobody
    // tested it then, so that moment is lost.
    open = false;
    Frame();
    Frame();
    EXPECT_EQ(tests, 2);
    open = true;
    Frame();
    EXPECT_EQ(host->marks, std::vector<std::string>{"through@3"});
    Frame();
    // Once the condition has passed it is dropped: the fourth frame adds no test.
    EXPECT_EQ(tests, 3);
}

struct StopCase {
    const char* name;
    // A plain function pointer, which works because the lambdas in the table capture nothing.
    void (*stop)(GameObject& obj, Host& host);
};

TEST_F(EngineRoutineTest, RoutinesStopWithTheirComponent) {
    const StopCase cases[] = {
        {"object destroyed", [](GameObject& o, Host&) { GameObject::Destroy(&o); }},
        {"object deactivated", [](GameObject& o, Host&) { o.SetActive(false); }},
        {"parent deactivated", [](GameObject& o, Host&) { o.parent()->SetActive(false); }},
        {"stopped by hand", [](GameObject&, Host& h) { h.StopAllCoroutines(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The extra level lets one case switch off only the parent, which makes the runner
        // inactive without touching its own flag.
        GameObject* parent = GameObject::Create("Parent");
        GameObject* o = GameObject::Create("Runner", parent);
        auto* h = o->AddComponent<Host>();
        h->StartCoroutine(MarkEveryFrame(h));
        // Due on the second frame. It is therefore still waiting when the case stops it, and would
        // leave a fourth mark if it survived.
        h->StartCoroutine(MarkAfterSeconds(h, 0.15f));
        Frame();
        ASSERT_EQ(h->marks.size(), 3u);  // tick, begin, tick
        c.stop(*o, *h);
        // After a destroy the component is freed at the end of the frame: a resumed
        // routine would write through a dangling pointer (caught by ASan).
        Ref<Host> ref(h);
        for (int i = 0; i < 5; ++i) Frame();
        if (ref) {
            EXPECT_EQ(h->marks.size(), 3u);
            // Brings the object back after any of the stops that left it alive. When the parent
            // was the one switched off, the object's own flag is still set and only the parent
            // needs turning on.
            if (parent->activeSelf()) o->SetActive(true);
            parent->SetActive(true);
            Frame();
            EXPECT_EQ(h->marks.size(), 3u);  // not resumed by coming back
        }
        // The count covers all routines, so each case has to end at zero for the next one to start
        // clean.
        EXPECT_EQ(Scheduler::RunningRoutineCount(), 0);
        GameObject::Destroy(parent);
        Frame();
    }
}

TEST_F(EngineRoutineTest, RoutineThatDestroysItsOwnObjectEndsCleanly) {
    auto r = [](Host* h) -> Routine {
        co_await WaitForNextFrame{};
        h->marks.push_back("destroying");
        // Destruction is put off to the end of the frame, so h is still valid here and the body
        // runs on to its next wait. There it is dropped together with its component.
        GameObject::Destroy(&h->gameObject());
        co_await WaitForNextFrame{};
        h->marks.push_back("after");  // must never run
    };
    Ref<Host> ref(host);
    host->StartCoroutine(r(host));
    Frame();
    EXPECT_FALSE(ref);
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(Scheduler::RunningRoutineCount(), 0);
}

TEST_F(EngineRoutineTest, RoutineThatThrowsLogsAndEnds) {
    ScopedLogCapture log;
    auto r = []() -> Routine {
        co_await WaitForNextFrame{};
        throw std::runtime_error("yarn tangled");
    };
    host->StartCoroutine(r());
    Frame();
    // A second frame shows that the failed routine is not resumed and that its error is not logged
    // again.
    Frame();
    EXPECT_EQ(Scheduler::RunningRoutineCount(), 0);
    ASSERT_EQ(log.sink().lines.size(), 1u);
    EXPECT_EQ(log.sink().lines[0].kind, LogKind::Error);
    EXPECT_NE(log.sink().lines[0].text.find("yarn tangled"), std::string::npos);
}

TEST_F(EngineRoutineTest, DelayedCallsByName) {
    std::vector<std::string> got;
    // Calls that share a name do not replace each other. These two come due on frames 2 and 3,
    // when 0.2 passes 0.15 and 0.3 passes 0.25.
    host->Invoke("meow", 0.15f, [&] { got.push_back("meow 1"); });
    host->Invoke("meow", 0.25f, [&] { got.push_back("meow 2"); });
    host->Invoke("purr", 0.15f, [&] { got.push_back("purr"); });
    EXPECT_TRUE(host->IsInvoking("meow"));
    EXPECT_FALSE(host->IsInvoking("hiss"));
    host->CancelInvoke("purr");
    EXPECT_FALSE(host->IsInvoking("purr"));
    Frame();
    EXPECT_TRUE(got.empty());
    Frame();
    EXPECT_EQ(got, std::vector<std::string>{"meow 1"});
    EXPECT_TRUE(host->IsInvoking("meow"));  // the second one is still due
    Frame();
    EXPECT_EQ(got, (std::vector<std::string>{"meow 1", "meow 2"}));
    EXPECT_FALSE(host->IsInvoking("meow"));

    // CancelInvoke stops every call of that name.
    host->Invoke("meow", 0.1f, [&] { got.push_back("late"); });
    host->Invoke("meow", 0.2f, [&] { got.push_back("late"); });
    host->CancelInvoke("meow");
    for (int i = 0; i < 4; ++i) Frame();
    EXPECT_EQ(got.size(), 2u);
}

TEST_F(EngineRoutineTest, CallMadeFromACallWaitsForTheNextTick) {
    std::vector<long> frames;
    // Even with no delay, the call waits for the next frame and does not run inside Invoke. The
    // one made from within it follows the same rule and lands on frame 2, so a call that keeps
    // renewing itself cannot trap a frame in a loop.
    host->Invoke("a", 0, [&] {
        frames.push_back(Time::frameCount());
        host->Invoke("b", 0, [&] { frames.push_back(Time::frameCount()); });
    });
    Frame();
    Frame();
    EXPECT_EQ(frames, (std::vector<long>{1, 2}));
}

TEST_F(EngineRoutineTest, DelayedCallsDieWithTheirComponent) {
    int calls = 0;
    host->Invoke("x", 0.1f, [&] { ++calls; });
    GameObject::Destroy(obj);
    // The calls are gone as soon as the object is marked for destruction, before any frame has
    // run. The component's memory is still there at this point.
    EXPECT_FALSE(Scheduler::IsInvoking(host, "x"));
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(calls, 0);
}

}  // namespace

// ---- start rules, handles, awaiting, the unscaled clock ----

namespace {

Routine CountFrames(int* ticks) {
    for (;;) {
        ++*ticks;
        co_await WaitForNextFrame{};
    }
}

TEST_F(EngineRoutineTest, RoutineOnAnInactiveObjectNeverRunsAndIsLogged) {
    ScopedLogCapture log;
    obj->SetActive(false);
    int ticks = 0;
    // Not even the part before the first wait runs, the returned handle is empty and the refusal
    // is logged with the object's name.
    RoutineHandle h = host->StartCoroutine(CountFrames(&ticks));
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(ticks, 0);
    EXPECT_FALSE(h);
    EXPECT_EQ(Scheduler::RunningRoutineCount(), 0);
    EXPECT_TRUE(log.sink().Contains("ROUTINE: not started: its owner on \"Host\" is inactive", LogKind::Error));
    // Active again, it starts as usual.
    obj->SetActive(true);
    EXPECT_TRUE(host->StartCoroutine(CountFrames(&ticks)));
    // Counted without a frame in between, since a started routine runs at once.
    EXPECT_EQ(ticks, 1);
}

TEST_F(EngineRoutineTest, RoutineThatStopsBeforeItsFirstWaitStops) {
    struct Case {
        const char* name;
        void (*stop)(Host& host);
    };
    const Case cases[] = {
        {"StopAllCoroutines", [](Host& h) { h.StopAllCoroutines(); }},
        {"deactivates its object", [](Host& h) { h.gameObject().SetActive(false); }},
        {"destroys its object", [](Host& h) { GameObject::Destroy(&h.gameObject()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* o = GameObject::Create(c.name);
        Host* h = o->AddComponent<Host>();
        auto body = [](Host* host, void (*stop)(Host&)) -> Routine {
            // Stopping does not cut the running code short. The body goes on and marks one tick,
            // and the routine ends when it reaches co_await.
            stop(*host);
            for (;;) {
                host->marks.push_back("tick");
                co_await WaitForNextFrame{};
            }
        };
        Ref<Host> alive(h);  // the owner may be gone once its destruction is flushed
        (void)h->StartCoroutine(body(h, c.stop));
        // Reading h is still fine in the destroy case, because the object is freed only in the
        // frame below.
        EXPECT_EQ(h->marks.size(), 1u);  // the first segment ran up to the wait
        EXPECT_EQ(Scheduler::RunningRoutineCount(), 0);
        Frame();
        Frame();
        if (Host* still = alive.get()) {
            EXPECT_EQ(still->marks.size(), 1u);
        }
    }
}

TEST_F(EngineRoutineTest, HandleStopsOneRoutineAndOthersCanAwaitIt) {
    int a = 0, b = 0;
    RoutineHandle ha = host->StartCoroutine(CountFrames(&a));
    RoutineHandle hb = host->StartCoroutine(CountFrames(&b));
    // Two routines from the same function on the same host still get different handles, which is
    // what lets one be stopped without the other.
    ASSERT_TRUE(ha && hb && !(ha == hb));
    std::vector<std::string> order;
    auto waiter = [](RoutineHandle other, std::vector<std::string>* order) -> Routine {
        order->push_back("waiting");
        co_await other;
        order->push_back("through@" + std::to_string(Time::frameCount()));
    };
    (void)host->StartCoroutine(waiter(ha, &order));
    Frame();
    Frame();
    EXPECT_EQ(order, std::vector<std::string>{"waiting"});
    // Being stopped counts as ending for whoever awaits the routine. The waiter goes on in the
    // next frame, the third, instead of hanging.
    host->StopCoroutine(ha);
    EXPECT_FALSE(Scheduler::IsRunning(ha));
    EXPECT_TRUE(Scheduler::IsRunning(hb));
    Frame();
    EXPECT_EQ(order, (std::vector<std::string>{"waiting", "through@3"}));
    EXPECT_EQ(a, 3);  // the first run and frames 1 and 2
    // The first run and frames 1 to 3: stopping the other routine costs this one nothing.
    EXPECT_EQ(b, 4);
    host->StopCoroutine(ha);  // stopping it again, or an empty handle, does nothing
    host->StopCoroutine({});
    EXPECT_TRUE(Scheduler::IsRunning(hb));

    // A routine awaiting one that has already ended goes on at the next frame.
    order.clear();
    (void)host->StartCoroutine(waiter(ha, &order));
    Frame();
    // The handle of an ended routine can still be awaited and does not block, but the wait takes
    // one frame all the same.
    EXPECT_EQ(order, (std::vector<std::string>{"waiting", "through@4"}));
}

TEST_F(EngineRoutineTest, UnscaledWaitsAndCallsRunAtTimeScaleZero) {
    auto realtime = [](Host* h) -> Routine {
        co_await WaitForSecondsRealtime{0.25f};
        h->marks.push_back("realtime@" + std::to_string(Time::frameCount()));
    };
    (void)host->StartCoroutine(realtime(host));
    (void)host->StartCoroutine(MarkAfterSeconds(host, 0.25f));
    int scaled = 0, unscaled = 0;
    host->Invoke("scaled", 0.15f, [&] { ++scaled; });
    host->InvokeRealtime("unscaled", 0.15f, [&] { ++unscaled; });
    Time::setTimeScale(0);
    for (int i = 0; i < 3; ++i) Frame();
    // The scaled routine has marked only its start, while the unscaled one passes 0.25 on the
    // third frame.
    EXPECT_EQ(host->marks, (std::vector<std::string>{"begin", "realtime@3"}));
    EXPECT_EQ(unscaled, 1);
    EXPECT_EQ(scaled, 0);
    // A tolerance is needed because 0.1f is not exactly a tenth. Game time can be compared
    // exactly, as nothing was added to it.
    EXPECT_NEAR(Time::unscaledTime(), 0.3, 1e-6);
    EXPECT_EQ(Time::time(), 0);
}

}  // namespace
