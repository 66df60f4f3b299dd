// The draw list: widgets join and leave it as they are enabled and disabled, and it keeps the
// order a walk of the canvases gives (canvases by sorting order, then the tree depth first)
// through re-parenting, sibling moves, destruction and sorting-order changes.
#include "tests/UiFixture.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Engine/Object.h"
#include "Engine/Scene.h"
#include "Engine/UI.h"

using namespace eng;

namespace {

// The order as a full walk of the loaded scenes finds it: the rule the list must keep.
void Walk(GameObject* o, std::vector<Graphic*>& out) {
    // An inactive object ends the walk for its whole subtree, so a child whose own flag is on
    // stays out while a parent is hidden.
    if (!o->activeInHierarchy()) return;
    // The object's own graphics go in before the loop over children, which makes the walk depth
    // first with parents drawn beneath their children. Destroy leaves the component in place for a
    // while, so the isDestroyed check is what drops it at once.
    for (auto& c : o->components())
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled() && !g->isDestroyed()) out.push_back(g);
    for (auto& ch : o->children()) Walk(ch.get(), out);
}
// Sorts the root canvases by the pair (sortingOrder, position found), then walks each one in turn.
// The position counter runs on across scenes, so equal orders fall back to scene order and then
// root order: two canvases of order 0 get the keys (0, 0) and (0, 1). Canvases are looked for on
// root objects alone, so widgets under a plain root don't appear.
std::vector<Graphic*> Walked() {
    std::vector<std::pair<std::pair<int, int>, GameObject*>> canvases;
    int order = 0;
    for (Scene* s : SceneManager::loadedScenes())
        for (auto& root : s->roots())
            if (auto* c = root->GetComponent<Canvas>()) canvases.push_back({{c->sortingOrder, order++}, root.get()});
    // The counter makes every key distinct, so std::sort's freedom to swap equal elements can't
    // change the result.
    std::sort(canvases.begin(), canvases.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::vector<Graphic*> out;
    for (auto& c : canvases) Walk(c.second, out);
    return out;
}

// Joins the object names with single spaces; an empty list gives an empty string. Two graphics on
// one object show up as the same name twice.
std::string Names(const std::vector<Graphic*>& list) {
    std::string s;
    for (Graphic* g : list) s += (s.empty() ? "" : " ") + g->gameObject().name;
    return s;
}

// Two canvases and a plain root:
//   Back (order 0): Sky, Panel [Title, Row#0, Row#1], Footer
//   Front (order 5): Badge
//   Loose (no canvas): Stray
class EngineUiDrawListTest : public UiTest {
protected:
    // The order of creation sets the sibling order, and the strings the tests expect depend on it.
    // The rectangles all sit at their parent's corner, so the point (5, 5) lies in each of them
    // and a raycast there is decided by draw order alone.
    void SetUp() override {
        UiTest::SetUp();
        back = MakeCanvas(0);
        back->name = "Back";
        front = MakeCanvas(5);
        front->name = "Front";
        loose = GameObject::Create("Loose");
        sky = Widget(back, "Sky", {0, 0, 10, 10});
        panel = Widget(back, "Panel", {0, 0, 10, 10});
        title = Widget<Text>(&panel->gameObject(), "Title", {0, 0, 10, 10});
        row0 = Widget(&panel->gameObject(), "Row0", {0, 0, 10, 10});
        row1 = Widget(&panel->gameObject(), "Row1", {0, 0, 10, 10});
        footer = Widget(back, "Footer", {0, 0, 10, 10});
        badge = Widget(front, "Badge", {0, 0, 10, 10});
        stray = Widget(loose, "Stray", {0, 0, 10, 10});
    }
    // Checks the list against a fresh walk before returning its names, so each caller tests two
    // things: that the list matches the rule, and that it matches the caller's own expected
    // string. The check is non-fatal, so the names come back even on a mismatch.
    std::string Drawn() {
        std::vector<Graphic*> list;
        EventSystem::GraphicsInDrawOrder(list);
        EXPECT_EQ(Names(list), Names(Walked())) << "the list and a walk of the canvases disagree";
        return Names(list);
    }

    GameObject *back = nullptr, *front = nullptr, *loose = nullptr;
    Image *sky = nullptr, *panel = nullptr, *row0 = nullptr, *row1 = nullptr, *footer = nullptr, *badge = nullptr,
          *stray = nullptr;
    Text* title = nullptr;
};

// The steps build on each other: each starts from the tree the one before left behind, so moving,
// adding or removing a step changes the strings wanted by those after it.
TEST_F(EngineUiDrawListTest, KeepsTheWalkOrderThroughEveryChangeOfTheTree) {
    struct Step {
        const char* what;
        std::function<void()> change;
        const char* want;
    };
    // Filled in by the step that makes the widget and read by the later one that destroys it. The
    // lambdas capture it by reference, so it has to be declared before the table.
    GameObject* late = nullptr;
    const Step steps[] = {
        {"as built", [] {}, "Sky Panel Title Row0 Row1 Footer Badge"},
        {"a widget disabled", [&] { row0->SetEnabled(false); }, "Sky Panel Title Row1 Footer Badge"},
        {"enabled again: back in its place", [&] { row0->SetEnabled(true); }, "Sky Panel Title Row0 Row1 Footer Badge"},
        {"a panel hidden", [&] { panel->gameObject().SetActive(false); }, "Sky Footer Badge"},
        {"shown again", [&] { panel->gameObject().SetActive(true); }, "Sky Panel Title Row0 Row1 Footer Badge"},
        {"a child shown while its panel is hidden stays out",
         [&] {
             // Hiding the panel first matters: row1 is then switched off and on under an inactive
             // parent, so its own flag ends up on while it is still not active in the hierarchy.
             // It must not join the list on that flag alone.
             panel->gameObject().SetActive(false);
             row1->gameObject().SetActive(false);
             row1->gameObject().SetActive(true);
         },
         "Sky Footer Badge"},
        {"the panel back", [&] { panel->gameObject().SetActive(true); }, "Sky Panel Title Row0 Row1 Footer Badge"},
        {"a row moved first among its siblings", [&] { row1->gameObject().SetAsFirstSibling(); },
         "Sky Panel Row1 Title Row0 Footer Badge"},
        {"the panel moved last", [&] { panel->gameObject().SetSiblingIndex(99); }, "Sky Footer Panel Row1 Title Row0 Badge"},
        {"a widget made inside an earlier object lands in tree order",
         [&] { late = &Widget(&sky->gameObject(), "Late", {0, 0, 1, 1})->gameObject(); },
         "Sky Late Footer Panel Row1 Title Row0 Badge"},
        {"re-parented onto the front canvas", [&] { row0->gameObject().SetParent(front); },
         "Sky Late Footer Panel Row1 Title Badge Row0"},
        {"re-parented under an inactive object", [&] {
             // Hiding the footer takes Footer out, and moving the title beneath it takes Title out
             // too, although neither the title's own flag nor its enabled state changes.
             footer->gameObject().SetActive(false);
             title->gameObject().SetParent(&footer->gameObject());
         },
         "Sky Late Panel Row1 Badge Row0"},
        {"re-parented off every canvas", [&] { row1->gameObject().SetParent(loose); }, "Sky Late Panel Badge Row0"},
        {"a canvas given to the plain root", [&] { loose->AddComponent<Canvas>()->sortingOrder = 1; },
         "Sky Late Panel Stray Row1 Badge Row0"},
        {"a canvas's sorting order changed", [&] { front->GetComponent<Canvas>()->sortingOrder = -1; },
         "Badge Row0 Sky Late Panel Stray Row1"},
        {"equal sorting orders follow the roots' order",
         [&] {
             // With Back already at 0, all three canvases now tie, so only the roots' order is
             // left to separate them: Loose moved to the front, then Back, then Front.
             front->GetComponent<Canvas>()->sortingOrder = 0;
             loose->GetComponent<Canvas>()->sortingOrder = 0;
             loose->SetAsFirstSibling();
         },
         "Stray Row1 Sky Late Panel Badge Row0"},
        {"destroyed: gone at once", [&] { GameObject::Destroy(late); }, "Stray Row1 Sky Panel Badge Row0"},
        {"and after the frame's end", [&] { Frame(); }, "Stray Row1 Sky Panel Badge Row0"},
        {"a destroyed sibling shifts the others' places", [&] {
             // Late was a child of Sky and is already gone. Once the frame has removed Sky, the
             // roots and siblings after it have new indices, and showing the footer has to place
             // it by the new ones. Title returns with it, as it now lives under the footer.
             GameObject::Destroy(&sky->gameObject());
             Frame();
             footer->gameObject().SetActive(true);
         },
         "Stray Row1 Footer Title Panel Badge Row0"},
        {"the long-lived scene's canvases come first among equals", [&] { SceneManager::DontDestroyOnLoad(front); },
         "Badge Row0 Stray Row1 Footer Title Panel"},
    };
    // The checks are non-fatal, so a failing step doesn't hide the results of later ones; the
    // trace names the step that failed.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.change();
        EXPECT_EQ(Drawn(), s.want);
    }
}

// Gives Panel a second graphic after its Image, so the one object appears twice in a row in the
// list, ahead of Title, its first child.
TEST_F(EngineUiDrawListTest, WidgetsOfOneObjectDrawInComponentOrderBeforeItsChildren) {
    auto* caption = panel->gameObject().AddComponent<Text>();
    (void)caption;
    std::vector<Graphic*> list;
    EventSystem::GraphicsInDrawOrder(list);
    // Seven widgets on the two canvases plus the caption; Stray has no canvas and isn't counted.
    // This is an ASSERT because the lines below index into the list.
    ASSERT_EQ(list.size(), 8u);
    EXPECT_EQ(list[1], panel);
    EXPECT_EQ(list[2], caption);
    EXPECT_EQ(list[3], title);
    EXPECT_EQ(Names(list), Names(Walked()));
}

TEST_F(EngineUiDrawListTest, RaycastsFollowTheListAndASceneChangeEmptiesIt) {
    // Front draws over Back, so its badge is hit first.
    EXPECT_EQ(EventSystem::RaycastAll({5, 5}).front(), badge);
    // Front now sorts below Back, so the hit moves to the last widget of Back's tree, which is
    // Footer. The order is changed with no other call, so the raycast has to notice the new value
    // by itself.
    front->GetComponent<Canvas>()->sortingOrder = -5;
    EXPECT_EQ(EventSystem::RaycastAll({5, 5}).front(), footer);

    // The new scene builds nothing, so whatever is still listed after the load would be left over
    // from the old one. The fixture's widget pointers must not be used from here on.
    SceneManager::Register("Other", [](Scene&) {});
    ASSERT_TRUE(SceneManager::LoadSceneImmediately("Other"));
    EXPECT_EQ(Drawn(), "");
    EXPECT_TRUE(EventSystem::RaycastAll({5, 5}).empty());
    // A list that was emptied by the scene change must still accept widgets made afterwards.
    GameObject* canvas = MakeCanvas();
    Widget(canvas, "Fresh", {0, 0, 10, 10});
    EXPECT_EQ(Drawn(), "Fresh");
}

}  // namespace
