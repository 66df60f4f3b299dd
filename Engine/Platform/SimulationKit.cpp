/*
 * Runs delayed calls and builds the canvas, boxes and captions of the simulated screens. Timers
 * only move when Advance is called. The builders return live objects that the caller goes on to
 * position, usually through RectOf.
 */
#include "Engine/Platform/SimulationKit.h"

#include "Engine/Scene.h"

namespace eng::sim {

void Timers::Advance(float seconds) {
    for (auto& t : pending_) t.remaining -= seconds;
    // A call may add timers: take the due ones out first.
    std::vector<Timer> due;
    for (auto it = pending_.begin(); it != pending_.end();)
        if (it->remaining <= 0) {
            // Due calls keep the order they were added, not their due times: after a 2 s step, one
            // set for 1.5 s still runs before a later-added one set for 0.5 s.
            due.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    for (auto& t : due) t.fn();
}

GameObject* MakeHost(const std::string& name, int sortingOrder) {
    // Callers must handle null here and may try again once a scene exists.
    if (!SceneManager::targetScene()) return nullptr;
    auto* host = GameObject::Create(name);
    host->AddComponent<Canvas>()->sortingOrder = sortingOrder;
    host->AddComponent<RectTransform>()->Stretch();
    SceneManager::DontDestroyOnLoad(host);
    return host;
}

GameObject* Box(GameObject* parent, const std::string& name, Color color, std::shared_ptr<Sprite> sliced) {
    auto* obj = GameObject::Create(name, parent);
    obj->AddComponent<RectTransform>();
    auto* img = obj->AddComponent<Image>();
    img->color = color;
    if (sliced) {
        img->sprite = std::move(sliced);
        img->type = Image::Type::Sliced;
    }
    return obj;
}

Text* Caption(GameObject* parent, const std::string& name, const std::string& text, float size, Color color,
              TextAnchor align, bool bold) {
    auto* obj = GameObject::Create(name, parent);
    obj->AddComponent<RectTransform>();
    auto* t = obj->AddComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->color = color;
    t->alignment = align;
    t->bold = bold;
    return t;
}

// The object must already have a RectTransform, as those built above do, because the pointer is
// dereferenced unchecked.
RectTransform& RectOf(GameObject* obj) { return *obj->GetComponent<RectTransform>(); }

}  // namespace eng::sim
