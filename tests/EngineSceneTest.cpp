// Scenes and the frame loop: switching, persistence, and the order of one frame.
#include "tests/EngineFixture.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Engine/App.h"
#include "Engine/Input.h"
#include "Engine/Log.h"
#include "Engine/Object.h"
#include "Engine/Routine.h"
#include "Engine/Scene.h"
#include "Engine/Screen.h"
#include "Engine/Time.h"
#include "Engine/UI.h"

using namespace eng;

namespace {

// One list shared by the components and the tests. As a local static it is built on first use, and
// it keeps its contents between tests until the fixture clears it.
std::vector<std::string>& Events() {
    static std::vector<std::string> e;
    return e;
}
long recordFrame = -1;  // only this frame's steps are kept (-1: all)
// With recordFrame at 2, for example, a step in frame 1 is dropped, which keeps loading and
// first-frame steps out of an order check.
void Rec(const std::string& s) {
    if (recordFrame < 0 || Time::frameCount() == recordFrame) Events().push_back(s);
}

// Writes its tag and the name of each hook into the shared list, so a test can tell whose hook ran
// and when. The tag arrives through the constructor, in time for Awake to use it.
class Tagged : public Component {
public:
    explicit Tagged(std::string t) : tag(std::move(t)) {}
    std::string tag;

protected:
    void Awake() override { Rec(tag + ".Awake"); }
    void Start() override { Rec(tag + ".Start"); }
    void Update() override { Rec(tag + ".Update"); }
    void LateUpdate() override { Rec(tag + ".LateUpdate"); }
    void OnDisable() override { Rec(tag + ".OnDisable"); }
    void OnDestroy() override { Rec(tag + ".OnDestroy"); }
};

void Frame() { RunFrame(1.0f / 60.0f); }

// A null scene gives null, so the result of activeScene() can be passed in unchecked. Roots
// already marked destroyed are skipped even while they are still in the list.
GameObject* FindRoot(Scene* s, const std::string& name) {
    if (!s) return nullptr;
    for (auto& r : s->roots())
        if (r->name == name && !r->isDestroyed()) return r.get();
    return nullptr;
}

class EngineSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetEngine();
        Log::SetConsoleEnabled(false);
        Events().clear();
        recordFrame = -1;
        // The builder runs when the scene is loaded, not here. It ignores its Scene argument and
        // relies on GameObject::Create to place new roots in the scene being built.
        SceneManager::Register("Menu", [](Scene&) { GameObject::Create("MenuRoot")->AddComponent<Tagged>("menu"); });
        SceneManager::Register("Level", [](Scene&) { GameObject::Create("LevelRoot")->AddComponent<Tagged>("level"); });
    }
    void TearDown() override {
        // The reset comes before the clearing, because it destroys the remaining objects and their
        // OnDisable and OnDestroy hooks still write to the list.
        ResetEngine();
        Events().clear();
        recordFrame = -1;
    }
};

TEST_F(EngineSceneTest, LoadSceneWaitsForTheEndOfTheFrame) {
    ASSERT_TRUE(SceneManager::LoadSceneImmediately("Menu"));
    // One full frame first, so that the menu object is started and already updating when the
    // switch is asked for.
    Frame();
    SceneManager::LoadScene("Level");
    EXPECT_TRUE(SceneManager::hasPendingLoad());
    EXPECT_EQ(SceneManager::activeScene()->name, "Menu");
    // The steps of a frame are called by hand here, so the test can look at the state between the
    // request and the switch.
    World::RunUpdates();  // the old scene still runs this frame
    EXPECT_EQ(Events().back(), "menu.Update");
    World::FlushDestroyed();
    SceneManager::ProcessPendingLoad();
    EXPECT_FALSE(SceneManager::hasPendingLoad());
    EXPECT_EQ(SceneManager::activeScene()->name, "Level");
    EXPECT_NE(FindRoot(SceneManager::activeScene(), "LevelRoot"), nullptr);
    // Exactly one OnDestroy: the old scene is torn down by the switch, and not twice.
    EXPECT_EQ(std::count(Events().begin(), Events().end(), "menu.OnDestroy"), 1);
}

TEST_F(EngineSceneTest, UnknownSceneLogsAnErrorAndKeepsTheCurrentOne) {
    ASSERT_TRUE(SceneManager::LoadSceneImmediately("Menu"));
    ScopedLogCapture log;
    // Each of the three ways to load must log its own error with the scene's name, which makes the
    // three lines counted below. The frame afterwards shows that no bad request is left pending to
    // replace the menu.
    SceneManager::LoadScene("Nowhere");
    auto handle = SceneManager::LoadSceneAsync("Nowhere");
    EXPECT_FALSE(SceneManager::LoadSceneImmediately("Nowhere"));
    Frame();
    EXPECT_EQ(SceneManager::activeScene()->name, "Menu");
    EXPECT_NE(FindRoot(SceneManager::activeScene(), "MenuRoot"), nullptr);
    ASSERT_EQ(log.sink().lines.size(), 3u);
    for (auto& l : log.sink().lines) {
        EXPECT_EQ(l.kind, LogKind::Error);
        EXPECT_NE(l.text.find("Nowhere"), std::string::npos);
    }
    EXPECT_TRUE(handle->isDone);  // nobody waits forever on a scene that will never come
}

TEST_F(EngineSceneTest, AsyncLoadTurnsDoneOnceTheSceneIsIn) {
    ASSERT_TRUE(SceneManager::LoadSceneImmediately("Menu"));
    auto handle = SceneManager::LoadSceneAsync("Level");
    EXPECT_FALSE(handle->isDone);
    // Updates alone do not finish the load. The handle turns done in the frame that really swaps
    // the scene, so a waiting caller can use the new scene straight away.
    World::RunUpdates();
    EXPECT_FALSE(handle->isDone);
    Frame();
    EXPECT_TRUE(handle->isDone);
    EXPECT_EQ(SceneManager::activeScene()->name, "Level");
}

TEST_F(EngineSceneTest, DontDestroyOnLoadObjectsSurviveASceneSwitch) {
    ASSERT_TRUE(SceneManager::LoadSceneImmediately("Menu"));
    GameObject* keeper = GameObject::Create("Keeper");
    GameObject* part = GameObject::Create("Part", keeper);
    part->AddComponent<Tagged>("keep");
    SceneManager::DontDestroyOnLoad(part);  // moves the whole tree from its root
    // The call was made on the child, yet its root has moved: a child cannot persist without the
    // parent that holds it.
    EXPECT_EQ(keeper->scene(), SceneManager::persistentScene());
    Ref<GameObject> ref(keeper);

    SceneManager::LoadScene("Level");
    // The first frame ends with the switch and the second runs in the new scene. The count of 2
    // for keep.Update means that the object misses no frame and gets none twice.
    Frame();
    Frame();
    ASSERT_TRUE(ref);
    EXPECT_EQ(keeper->childCount(), 1);
    EXPECT_EQ(std::count(Events().begin(), Events().end(), "keep.OnDestroy"), 0);
    EXPECT_EQ(std::count(Events().begin(), Events().end(), "keep.Update"), 2);
    // The persistent scene comes first in the list, followed by the loaded one; Menu must be gone.
    auto scenes = SceneManager::loadedScenes();
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_EQ(scenes[0], SceneManager::persistentScene());
    EXPECT_EQ(scenes[1]->name, "Level");
    // New roots go to the active scene, not the persistent one.
    EXPECT_EQ(GameObject::Create("Fresh")->scene(), SceneManager::activeScene());
}

// Records the frame's steps from its own point of view.
class FrameOrder : public Component {
protected:
    void Start() override {
        // The loop's body runs at once up to its first wait, so the first "routine" falls in frame
        // 1 and is filtered out. The one recorded in frame 2 comes from a resume.
        StartCoroutine(Loop());
    }
    void Update() override {
        Rec("update");
        // Asked for again in each update with delay 0. The expected order has it run later in the
        // same frame, after the routines and before the late update.
        Invoke("call", 0, [] { Rec("delayed call"); });
    }
    void LateUpdate() override {
        Rec("late update");
        // Acts only in the recorded frame, so the scene stays whole during frame 1. Both requests
        // are deferred: the victim's hooks and the new scene's Awake must come after "late
        // update".
        if (Time::frameCount() == recordFrame) {
            if (auto* v = FindRoot(SceneManager::activeScene(), "Victim")) GameObject::Destroy(v);
            SceneManager::LoadScene("Next");
        }
    }
    Routine Loop() {
        for (;;) {
            Rec("routine");
            co_await WaitForNextFrame{};
        }
    }
};

TEST_F(EngineSceneTest, AppRunsOneFrameInItsFixedOrder) {
    App app(Headless(200, 400));
    ASSERT_TRUE(app.Init());

    SceneManager::Register("Next", [](Scene&) { GameObject::Create("NextRoot")->AddComponent<Tagged>("next"); });
    SceneManager::Register("Order", [](Scene&) {
        GameObject* canvas = GameObject::Create("Canvas");
        // The canvas has the size of the app's window and the button is stretched over it, so the
        // pointer at (100, 200) lands in the middle of the button.
        canvas->AddComponent<Canvas>()->referenceResolution = {200, 400};
        GameObject* b = GameObject::Create("Button", canvas);
        b->AddComponent<RectTransform>()->Stretch();
        b->AddComponent<Image>();
        b->AddComponent<Button>()->onClick.AddListener([] {
            Rec("click");
            // Made in the middle of the input step, to show that an object born from a click still
            // gets its Awake, Start and Update in that same frame.
            GameObject::Create("Spawned")->AddComponent<Tagged>("spawned");
        });
        GameObject::Create("Ticker")->AddComponent<FrameOrder>();
        GameObject::Create("Victim")->AddComponent<Tagged>("victim");
    });
    ASSERT_TRUE(SceneManager::LoadSceneImmediately("Order"));

    // A click needs a press and a release. The press comes in frame 1 and the release in frame 2,
    // so frame 2 is the one with a step of every kind to record.
    recordFrame = 2;
    app.beforeFrame = [](long frame) {
        if (frame == 1) Input::PointerDown(0, {100, 200});
        if (frame == 2) Input::PointerUp(0, {100, 200});
    };
    app.wantsDraw = [](long) { return true; };
    app.afterFrame = [](long) { Rec("after frame"); };
    app.Step();
    app.Step();

    // The steps that matter, in the order they must come.
    std::vector<std::string> want{"click",       "spawned.Awake", "spawned.Start",   "update",
                                  "spawned.Update", "routine",    "delayed call",    "late update",
                                  "victim.OnDisable", "victim.OnDestroy", "next.Awake", "after frame"};
    // Steps that are not in the list, such as the victim's own updates, are left out. Repeats of
    // listed steps stay in, so one that ran twice would break the comparison.
    std::vector<std::string> got;
    for (auto& e : Events())
        if (std::find(want.begin(), want.end(), e) != want.end()) got.push_back(e);
    EXPECT_EQ(got, want);
    // The victim's own steps stopped with its destruction; nothing of the old scene ran after the switch.
    EXPECT_EQ(SceneManager::activeScene()->name, "Next");
}

TEST_F(EngineSceneTest, ResetEngineClearsScenesAndClock) {
    ASSERT_TRUE(SceneManager::LoadSceneImmediately("Menu"));
    // Left pending on purpose, so the reset has a request to drop as well as a scene to unload.
    SceneManager::LoadScene("Level");
    // Moves the frame count and the time away from their starting values. Without this the checks
    // for 0 below would prove nothing.
    Time::BeginFrame(0.5f);
    Time::setTimeScale(0.25f);
    ResetEngine();
    EXPECT_EQ(SceneManager::activeScene(), nullptr);
    EXPECT_FALSE(SceneManager::hasPendingLoad());
    EXPECT_EQ(Time::frameCount(), 0);
    EXPECT_EQ(Time::time(), 0);
    EXPECT_EQ(Time::timeScale(), 1);
    // The reset destroys objects properly, running their hooks, instead of just forgetting them.
    // It leaves the event list alone, so the hook can still be counted here.
    EXPECT_EQ(std::count(Events().begin(), Events().end(), "menu.OnDestroy"), 1);
}

}  // namespace
