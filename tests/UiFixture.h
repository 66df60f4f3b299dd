// Engine tests of the interface: a canvas, widgets at canvas rectangles, scripted fingers.
#pragma once
#include <string>

#include "Engine/App.h"
#include "Engine/Input.h"
#include "Engine/UI.h"
#include "tests/EngineFixture.h"

class UiTest : public EngineTest {
protected:
    eng::GameObject* MakeCanvas(int sortingOrder = 0) {
        eng::GameObject* o = eng::GameObject::Create("Canvas");
        o->AddComponent<eng::Canvas>()->sortingOrder = sortingOrder;
        return o;
    }
    // A widget at canvas rectangle (x, y, w, h) measured from the parent's bottom-left.
    template <class G = eng::Image>
    G* Widget(eng::GameObject* parent, const std::string& name, eng::Rect r) {
        eng::GameObject* o = eng::GameObject::Create(name, parent);
        auto* rt = o->AddComponent<eng::RectTransform>();
        rt->Anchor({0, 0}, {0, 0});
        rt->pivot = {0, 0};
        rt->anchoredPosition = {r.x, r.y};
        rt->sizeDelta = {r.width, r.height};
        return o->AddComponent<G>();
    }
    void Frame() { eng::RunFrame(1.0f / 60.0f); }
    // Finger 0 presses at `from`, moves in `steps` frames to `to`, and lifts there.
    void Drag(eng::Vec2 from, eng::Vec2 to, int steps = 6) {
        eng::Input::PointerDown(0, from);
        Frame();
        for (int i = 1; i <= steps; ++i) {
            float t = static_cast<float>(i) / static_cast<float>(steps);
            eng::Input::PointerMove(0, from + (to - from) * t);
            Frame();
        }
        eng::Input::PointerUp(0, to);
        Frame();
    }
};
