/*
 * Keeps the enabled widgets in one shared list sorted by key, so drawing and raycasts can walk a
 * ready-made order. Adding a widget while the keys are current inserts it at its sorted place;
 * otherwise the list is marked stale and the next InDrawOrder keys and sorts it as a whole. Keys
 * go stale when the hierarchy version moves, a remembered canvas changes its sorting order, or
 * Invalidate is called. The plain pointer list handed to callers is a second cache, refilled from
 * the entries when they change.
 */
#include "Engine/UIDrawList.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "Engine/Object.h"
#include "Engine/Scene.h"
#include "Engine/UI.h"

namespace eng {

namespace {

// Where a widget draws, compared as a sequence: the canvas's sorting order, the scene, the
// root, the sibling index of each object below it, then -1 and the widget's component index
// (-1 puts an object's own widgets before its children). Empty: not on a canvas.
using DrawKey = std::vector<int>;

// `life` tells whether the widget still exists, and is asked before `graphic` is dereferenced.
struct Entry {
    Graphic* graphic;
    std::weak_ptr<Component> life;
    DrawKey key;
};

struct SeenCanvas {
    std::weak_ptr<Component> life;
    const Canvas* canvas;
    int sortingOrder;
};

struct State {
    std::vector<Entry> entries;  // sorted by key once `keyedAt` is current
    std::vector<Graphic*> ordered;
    std::vector<SeenCanvas> canvases;  // the sorting orders the keys were made with
    std::uint64_t keyedAt = 0;
    bool keyed = false;
    bool orderedStale = true;
};
State& S() {
    static State s;
    return s;
}

int IndexIn(const std::vector<std::shared_ptr<GameObject>>& list, const GameObject* o) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == o) return static_cast<int>(i);
    return -1;
}

// Collects the key from the widget up to its root, then reverses it so the canvas's order compares
// first. Component 2 of child 3 under root 1 of scene 0, sorting order 5, gives {5, 0, 1, 3, -1,
// 2}.
DrawKey KeyOf(const Graphic& g, const std::vector<Scene*>& scenes) {
    const GameObject* o = &g.gameObject();
    DrawKey reversed;
    int component = 0;
    for (const auto& c : o->components()) {
        if (c.get() == &g) break;
        ++component;
    }
    reversed.push_back(component);
    reversed.push_back(-1);
    for (; o->parent(); o = o->parent()) reversed.push_back(IndexIn(o->parent()->children(), o));
    const Canvas* canvas = o->GetComponent<Canvas>();
    Scene* scene = o->scene();
    auto sceneAt = std::find(scenes.begin(), scenes.end(), scene);
    // A widget without a canvas on its root keeps its entry under an empty key, ready for a later
    // keying.
    if (!canvas || !scene || sceneAt == scenes.end()) return {};
    reversed.push_back(IndexIn(scene->roots(), o));
    reversed.push_back(static_cast<int>(sceneAt - scenes.begin()));
    reversed.push_back(canvas->sortingOrder);
    return DrawKey(reversed.rbegin(), reversed.rend());
}

void Remember(const Canvas* canvas) {
    auto& seen = S().canvases;
    // The life check matters because a new canvas may lie at a destroyed one's address.
    for (auto& c : seen)
        if (c.canvas == canvas && !c.life.expired()) return;
    seen.push_back({canvas->weakSelf(), canvas, canvas->sortingOrder});
}

const Canvas* CanvasOf(const Graphic& g) {
    const GameObject* o = &g.gameObject();
    while (o->parent()) o = o->parent();
    return o->GetComponent<Canvas>();
}

// sortingOrder is a plain field that announces no change, so it is compared with the remembered
// value on each look.
bool CanvasOrderChanged() {
    for (auto& c : S().canvases)
        if (!c.life.expired() && c.canvas->sortingOrder != c.sortingOrder) return true;
    return false;
}

void KeyAll() {
    State& s = S();
    const std::vector<Scene*> scenes = SceneManager::loadedScenes();
    // Must come before the keying below, which dereferences every entry's widget.
    std::erase_if(s.entries, [](const Entry& e) { return e.life.expired(); });
    s.canvases.clear();
    for (auto& e : s.entries) {
        e.key = KeyOf(*e.graphic, scenes);
        if (!e.key.empty()) Remember(CanvasOf(*e.graphic));
    }
    std::stable_sort(s.entries.begin(), s.entries.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
    s.keyedAt = World::hierarchyVersion();
    s.keyed = true;
    s.orderedStale = true;
}

bool KeysCurrent() { return S().keyed && S().keyedAt == World::hierarchyVersion() && !CanvasOrderChanged(); }

}  // namespace

void UiDrawList::Add(Graphic& g) {
    State& s = S();
    s.orderedStale = true;
    if (!KeysCurrent()) {
        // Sorted together with the rest on the next look.
        s.entries.push_back({&g, g.weakSelf(), {}});
        // The entry just appended has no key and breaks the sort, so the list must not pass for
        // current.
        s.keyed = false;
        return;
    }
    Entry e{&g, g.weakSelf(), KeyOf(g, SceneManager::loadedScenes())};
    if (!e.key.empty()) Remember(CanvasOf(g));
    // The binary search needs sorted entries, which KeysCurrent has established above.
    auto at = std::upper_bound(s.entries.begin(), s.entries.end(), e, [](const Entry& a, const Entry& b) { return a.key < b.key; });
    s.entries.insert(at, std::move(e));
}

void UiDrawList::Remove(Graphic& g) {
    State& s = S();
    auto it = std::find_if(s.entries.begin(), s.entries.end(), [&](const Entry& e) { return e.graphic == &g; });
    if (it == s.entries.end()) return;
    s.entries.erase(it);  // the others keep their places and keys
    s.orderedStale = true;
}

void UiDrawList::Invalidate() { S().keyed = false; }

// Returns the shared vector itself: Add and Remove leave it alone, but a later call that finds it
// stale refills it in place.
const std::vector<Graphic*>& UiDrawList::InDrawOrder() {
    State& s = S();
    if (!KeysCurrent()) KeyAll();
    if (s.orderedStale) {
        s.ordered.clear();
        for (auto& e : s.entries)
            if (!e.key.empty() && !e.life.expired()) s.ordered.push_back(e.graphic);
        s.orderedStale = false;
    }
    return s.ordered;
}

void UiDrawList::Reset() { S() = State{}; }

}  // namespace eng
