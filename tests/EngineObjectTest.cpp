// Object model: step order, activation, deferred destruction, templates.
#include "tests/EngineFixture.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Engine/App.h"
#include "Engine/Input.h"
#include "Engine/Log.h"
#include "Engine/Object.h"
#include "Engine/Routine.h"
#include "Engine/Scene.h"
#include "Engine/Time.h"
#include "Engine/UI.h"

using namespace eng;

namespace {

// Checks the order in which components get their steps by having probe components write each step
// into one shared list. The tests create, switch, re-parent and destroy objects, run whole frames
// or single phases of one, and compare the list with the expected sequence. The list is static and
// outlives each test, so the fixture empties it around every test, and tests also clear it midway
// to look at the effect of a single action. Hooks on the probes let a test act from inside Awake,
// Start or Update.
std::vector<std::string>& Events() {
    static std::vector<std::string> e;
    return e;
}
void Rec(const std::string& s) { Events().push_back(s); }

// Records every step it gets as "tag.Step".
class Probe : public Component {
public:
    explicit Probe(std::string t = "p") : tag(std::move(t)) {}
    std::string tag;
    // Optional hooks, run after the step has been recorded, so anything a hook causes appears
    // later in the list. An unset hook is skipped.
    std::function<void(Probe&)> onAwake, onStart, onUpdate;
    int updates = 0;

protected:
    void Awake() override {
        Rec(tag + ".Awake");
        if (onAwake) onAwake(*this);
    }
    void OnEnable() override { Rec(tag + ".OnEnable"); }
    void OnDisable() override { Rec(tag + ".OnDisable"); }
    void Start() override {
        Rec(tag + ".Start");
        if (onStart) onStart(*this);
    }
    void Update() override {
        // Counted before the hook runs, so a hook sees 1 during the first update.
        ++updates;
        Rec(tag + ".Update");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { Rec(tag + ".LateUpdate"); }
    void OnDestroy() override { Rec(tag + ".OnDestroy"); }
};

void Frame(float dt = 1.0f / 60.0f) { RunFrame(dt); }

long Count(const std::string& e) { return std::count(Events().begin(), Events().end(), e); }
// Gives the first position, or -1 if the entry is absent. An absent entry would pass as earlier
// than any other, so the tests check its Count first.
long IndexOf(const std::string& e) {
    auto it = std::find(Events().begin(), Events().end(), e);
    return it == Events().end() ? -1 : it - Events().begin();
}

class EngineObjectTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Events().clear();
    }
    // The engine goes down first, because destroying leftover objects can still record steps;
    // clearing afterwards removes those too.
    void TearDown() override {
        EngineTest::TearDown();
        Events().clear();
    }
};

TEST_F(EngineObjectTest, SceneRunsEveryCreationStepBeforeAnyStart) {
    bool sawSibling = false;
    // The scene builder creates A completely before B exists. If Awake ran as soon as a component
    // was added, A could not see B.
    SceneManager::Register("Two", [&](Scene&) {
        GameObject* a = GameObject::Create("A");
        auto* pa = a->AddComponent<Probe>("a");
        // Awake of the first object sees the object built after it.
        pa->onAwake = [&](Probe&) {
            for (auto& r : SceneManager::activeScene()->roots())
                if (r->name == "B") sawSibling = true;
        };
        GameObject::Create("B")->AddComponent<Probe>("b");
    });
    ASSERT_TRUE(SceneManager::LoadSceneImmediately("Two"));
    // Runs the start phase alone, so no Update entries get into the compared list.
    World::RunStarts();
    std::vector<std::string> want{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.Start", "b.Start"};
    EXPECT_EQ(Events(), want);
    EXPECT_TRUE(sawSibling);
}

TEST_F(EngineObjectTest, StartRunsOnceBeforeTheFirstUpdate) {
    auto* p = GameObject::Create("A")->AddComponent<Probe>("a");
    Frame();
    Frame();
    // Switching off and on again between frames must neither repeat Start nor cost an update:
    // three frames still give three updates.
    p->SetEnabled(false);
    p->SetEnabled(true);
    Frame();
    EXPECT_EQ(Count("a.Start"), 1);
    EXPECT_LT(IndexOf("a.Start"), IndexOf("a.Update"));
    EXPECT_EQ(p->updates, 3);
}

TEST_F(EngineObjectTest, ObjectsCreatedDuringAFrameStartBeforeTheirFirstUpdate) {
    // Created from Update: started next frame, never updated first.
    auto* maker = GameObject::Create("Maker")->AddComponent<Probe>("maker");
    maker->onUpdate = [](Probe& self) {
        // Limited to the first update; otherwise each frame would add another object and spoil the
        // counts.
        if (self.updates == 1) GameObject::Create("Late")->AddComponent<Probe>("late");
    };
    // Created from Start: started in the same pass.
    auto* starter = GameObject::Create("Starter")->AddComponent<Probe>("starter");
    // The start pass also picks up components added while it is running, so this one does not wait
    // a frame.
    starter->onStart = [](Probe&) { GameObject::Create("Early")->AddComponent<Probe>("early"); };

    Frame();
    EXPECT_EQ(Count("early.Start"), 1);
    // Awake runs at once on creation, even in the middle of the update phase. Start and all
    // updates, including this frame's LateUpdate, wait for the next frame.
    EXPECT_EQ(Count("late.Awake"), 1);
    EXPECT_EQ(Count("late.Start"), 0);
    EXPECT_EQ(Count("late.Update"), 0);
    EXPECT_EQ(Count("late.LateUpdate"), 0);
    Frame();
    EXPECT_EQ(Count("late.Start"), 1);
    EXPECT_LT(IndexOf("late.Start"), IndexOf("late.Update"));
}

TEST_F(EngineObjectTest, EnableStepsFollowActiveInHierarchy) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child", parent);
    child->AddComponent<Probe>("c");
    // Drops the Awake and OnEnable recorded when the component was added.
    Events().clear();

    parent->SetActive(false);
    EXPECT_EQ(Events(), std::vector<std::string>{"c.OnDisable"});
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());

    // A child switched off under an inactive parent hears nothing; nor when the parent returns.
    Events().clear();
    // What counts is the combined state of the object and its parents. It is already off here and
    // stays off when the parent returns, because the child itself is now off.
    child->SetActive(false);
    parent->SetActive(true);
    EXPECT_TRUE(Events().empty());
    child->SetActive(true);
    EXPECT_EQ(Events(), std::vector<std::string>{"c.OnEnable"});

    // Disabling the component itself.
    Events().clear();
    // The component's own switch comes on top of the objects' state: once it is off, toggling the
    // parent adds no further entries.
    child->GetComponent<Probe>()->SetEnabled(false);
    parent->SetActive(false);
    parent->SetActive(true);
    EXPECT_EQ(Events(), std::vector<std::string>{"c.OnDisable"});
}

TEST_F(EngineObjectTest, ComponentsOnInactiveObjectsWaitForActivationToAwake) {
    GameObject* parent = GameObject::Create("Parent");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("Child", parent);
    child->AddComponent<Probe>("c");
    Frame();
    EXPECT_TRUE(Events().empty());
    // Awake and OnEnable run inside this call, not at the next frame; Start still waits for the
    // frame's start pass.
    parent->SetActive(true);
    EXPECT_EQ(Events(), (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    Frame();
    EXPECT_EQ(Count("c.Start"), 1);
}

TEST_F(EngineObjectTest, DestroyIsDeferredButStopsStepsAtOnce) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* victim = GameObject::Create("Victim", parent);
    auto* vp = victim->AddComponent<Probe>("v");
    GameObject::Create("Grandchild", victim)->AddComponent<Probe>("g");
    Frame();
    Events().clear();

    // A Ref reads as empty from the moment of Destroy, while the raw pointers stay valid until the
    // flush. That is why the test can still compare with victim below.
    Ref<GameObject> refObj(victim);
    Ref<Probe> refComp(vp);
    GameObject::Destroy(victim);

    // The whole subtree is switched off straight away, parent before child.
    EXPECT_EQ(Events(), (std::vector<std::string>{"v.OnDisable", "g.OnDisable"}));
    EXPECT_FALSE(refObj);
    EXPECT_FALSE(refComp);
    EXPECT_EQ(refComp.get(), nullptr);
    EXPECT_EQ(parent->childCount(), 1);  // still there until the end of the frame
    EXPECT_EQ(parent->GetChild(0), victim);
    EXPECT_EQ(parent->Find("Victim"), nullptr);

    Events().clear();
    // Runs the phases of a frame by hand and leaves out the flush, to show that a destroyed object
    // gets no steps while it is still in the tree.
    World::RunStarts();
    World::RunUpdates();
    Scheduler::Tick();
    World::RunLateUpdates();
    EXPECT_TRUE(Events().empty());
    // Here the objects really go: OnDestroy runs for the victim and its child, and the parent
    // loses its entry.
    World::FlushDestroyed();
    EXPECT_EQ(Count("v.OnDestroy"), 1);
    EXPECT_EQ(Count("g.OnDestroy"), 1);
    EXPECT_EQ(parent->childCount(), 0);

    // Destroying twice is harmless.
    GameObject::Destroy(refObj.get());
    // The Ref has been empty since the first Destroy, so the call above passed null. This frame
    // confirms that OnDestroy does not run again.
    Frame();
    EXPECT_EQ(Count("v.OnDestroy"), 1);
}

TEST_F(EngineObjectTest, ObjectDestroyedByAnEarlierUpdateMissesItsOwnUpdate) {
    auto* killer = GameObject::Create("Killer")->AddComponent<Probe>("k");
    GameObject* target = GameObject::Create("Target");
    target->AddComponent<Probe>("t");
    // Gets both objects through their first frame before the hook is set, so the later absence of
    // an update comes from the destruction and not from a late start.
    Frame();
    // The killer was created first and so updates first; the target is gone before its turn comes
    // in the same frame.
    killer->onUpdate = [target](Probe&) { GameObject::Destroy(target); };
    Events().clear();
    Frame();
    EXPECT_EQ(Count("t.Update"), 0);
    EXPECT_EQ(Count("t.LateUpdate"), 0);
    EXPECT_EQ(Count("t.OnDestroy"), 1);
}

// A second copy of a class-wide instance removes itself in Awake.
class Single : public Component {
public:
    // A Ref empties itself when its object is destroyed, so a later scene never finds a dangling
    // instance here.
    static inline Ref<Single> instance;
    static inline int starts = 0, updates = 0;

protected:
    void Awake() override {
        if (instance && instance.get() != this) {
            // Takes the whole object with it, including components that were added later and have
            // not woken yet.
            GameObject::Destroy(&gameObject());
            return;
        }
        instance.Reset(this);
        // Moves the survivor out of the scene, so loading another scene leaves it and its
        // neighbours alive.
        SceneManager::DontDestroyOnLoad(&gameObject());
    }
    void Start() override { ++starts; }
    void Update() override { ++updates; }
};

TEST_F(EngineObjectTest, DuplicateSingletonDestroyedInAwakeGetsNoStartOrUpdate) {
    // These are static and keep their values between tests, so they are set back before use.
    Single::instance.Reset();
    Single::starts = Single::updates = 0;
    SceneManager::Register("WithSingle", [](Scene&) {
        GameObject* o = GameObject::Create("Single");
        o->AddComponent<Single>();
        o->AddComponent<Probe>("other");  // a later component on the same object
    });
    ASSERT_TRUE(SceneManager::LoadSceneImmediately("WithSingle"));
    Frame();
    Single* first = Single::instance.get();
    ASSERT_NE(first, nullptr);
    // Forgets the first copy's Awake and Start, so the counts below concern the second load.
    Events().clear();

    ASSERT_TRUE(SceneManager::LoadSceneImmediately("WithSingle"));
    Frame();
    Frame();
    EXPECT_EQ(Single::instance.get(), first);
    EXPECT_EQ(Single::starts, 1);
    // One frame after the first load and two after the second; the removed copy adds nothing.
    EXPECT_EQ(Single::updates, 3);
    // The removed copy's neighbour never wakes; only the survivor's keeps updating.
    EXPECT_EQ(Count("other.Awake"), 0);
    EXPECT_EQ(Count("other.Start"), 0);
    EXPECT_EQ(Count("other.Update"), 2);
    Single::instance.Reset();
}

TEST_F(EngineObjectTest, InstantiateBuildsTheTreeBeforeAnyCreationStep) {
    // Stays at -1 if Awake never runs, which differs from an object that woke without children.
    int childrenSeenInAwake = -1;
    Prefab prefab{"Cat", [&](GameObject& root) {
                      auto* p = root.AddComponent<Probe>("root");
                      p->onAwake = [&](Probe& self) { childrenSeenInAwake = self.gameObject().childCount(); };
                      GameObject::Create("Ear", &root)->AddComponent<Probe>("ear");
                      GameObject::Create("Tail", &root);
                      // Deliberately different from the requested position, to show that the
                      // position passed to Instantiate wins.
                      root.transform.localPosition = {9, 9, 0};
                  }};
    GameObject* holder = GameObject::Create("Holder");
    holder->transform.localPosition = {10, 0, 0};
    holder->transform.localScale = {2, 2, 1};
    // The position is in world space although a parent is given, so the local position is worked
    // out from the holder's offset and scale.
    GameObject* cat = Instantiate(prefab, Vec3{4, 6, 1}, holder);
    ASSERT_NE(cat, nullptr);
    EXPECT_EQ(cat->name, "Cat");
    EXPECT_EQ(cat->parent(), holder);
    EXPECT_EQ(cat->childCount(), 2);
    EXPECT_EQ(childrenSeenInAwake, 2);
    EXPECT_EQ(Events(), (std::vector<std::string>{"root.Awake", "root.OnEnable", "ear.Awake", "ear.OnEnable"}));
    Vec3 p = cat->position();
    EXPECT_NEAR(p.x, 4, 1e-4);
    EXPECT_NEAR(p.y, 6, 1e-4);
    EXPECT_NEAR(p.z, 1, 1e-4);
    EXPECT_NEAR(cat->transform.localPosition.x, -3, 1e-4);  // (4 - 10) / 2
    EXPECT_NEAR(cat->transform.localPosition.y, 3, 1e-4);

    Frame();
    EXPECT_EQ(Count("root.Start"), 1);
    EXPECT_EQ(Count("ear.Start"), 1);
}

TEST_F(EngineObjectTest, PartsReactivatedWhileBuildingStillWaitForTheWholeTree) {
    bool rootHadLaterPart = false;
    Prefab prefab{"Panel", [&](GameObject& root) {
                      GameObject* body = GameObject::Create("Body", &root);
                      // Off before the component is added and on again before the tree is
                      // complete. Activation normally wakes a component at once, but during a
                      // build it has to wait.
                      body->SetActive(false);
                      auto* p = body->AddComponent<Probe>("body");
                      p->onAwake = [&](Probe& self) {
                          rootHadLaterPart = self.gameObject().parent()->Find("Footer") != nullptr;
                      };
                      body->SetActive(true);
                      GameObject::Create("Footer", &root);
                  }};
    Instantiate(prefab);
    // Neither the switching nor the end of the build wakes the component a second time.
    EXPECT_EQ(Count("body.Awake"), 1);
    EXPECT_TRUE(rootHadLaterPart);
}

TEST_F(EngineObjectTest, EmptyTemplateLogsAndGivesNone) {
    ScopedLogCapture log;
    EXPECT_EQ(Instantiate(Prefab{}), nullptr);
    EXPECT_EQ(log.sink().lines.size(), 1u);
    EXPECT_EQ(log.sink().lines[0].kind, LogKind::Error);
}

TEST_F(EngineObjectTest, WorldTransformThroughParents) {
    GameObject* parent = GameObject::Create("P");
    parent->transform.localPosition = {1, 2, 3};
    parent->transform.localEulerAngles = {0, 0, 90};
    parent->transform.localScale = {2, 2, 1};
    GameObject* child = GameObject::Create("C", parent);
    child->transform.localPosition = {1, 0, 1};
    // Scale comes first, then rotation, then the parent's position: (1, 0, 1) becomes (2, 0, 1), a
    // quarter turn makes it (0, 2, 1), and adding (1, 2, 3) gives (1, 4, 4).
    Vec3 p = child->position();
    EXPECT_NEAR(p.x, 1, 1e-4);
    EXPECT_NEAR(p.y, 4, 1e-4);
    EXPECT_NEAR(p.z, 4, 1e-4);
    // The same steps backwards: (1, 4) less (1, 2) is (0, 2), turned back it is (2, 0), and halved
    // it is (1, 0).
    Vec2 back = parent->InverseTransformPoint(p.xy());
    EXPECT_NEAR(back.x, 1, 1e-4);
    EXPECT_NEAR(back.y, 0, 1e-4);

    // Re-parenting keeps the world position.
    child->SetParent(nullptr, true);
    EXPECT_NEAR(child->position().x, 1, 1e-4);
    EXPECT_NEAR(child->position().y, 4, 1e-4);
    EXPECT_EQ(child->scene(), SceneManager::activeScene());
    EXPECT_EQ(parent->childCount(), 0);
}

TEST_F(EngineObjectTest, AnObjectCannotMoveUnderItsOwnChild) {
    ScopedLogCapture log;
    GameObject* top = GameObject::Create("Top");
    GameObject* mid = GameObject::Create("Mid", top);
    GameObject* leaf = GameObject::Create("Leaf", mid);
    // Leaf sits two levels down, so a check of direct children would miss it. The move is refused
    // with an error and the tree stays as it was; accepting it would form a loop with no root.
    top->SetParent(leaf);
    EXPECT_EQ(top->parent(), nullptr);
    EXPECT_EQ(leaf->parent(), mid);
    EXPECT_TRUE(log.ContainsError("OBJECT: \"Top\" cannot move under its own child \"Leaf\""));
}

}  // namespace
