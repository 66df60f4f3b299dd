// What the desktop simulations of the platform's SDKs (the ad service, the store) share: the
// table that names their modes on the command line, timers on real time, and the pieces of
// the screens they draw over the game.
#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Math.h"
#include "Engine/Object.h"
#include "Engine/Sprite.h"
#include "Engine/UI.h"

namespace eng::sim {

// `table` lists entries with a `mode` and its command-line `name`.
template <class Entry, std::size_t N, class Mode>
bool ParseMode(const Entry (&table)[N], const std::string& name, Mode& out) {
    for (const Entry& e : table)
        if (name == e.name) {
            out = e.mode;
            return true;
        }
    return false;
}
// Every name of the table, for help texts: "adult, too-young, ...".
template <class Entry, std::size_t N>
std::string ModeNames(const Entry (&table)[N]) {
    std::string s;
    for (const Entry& e : table) s += (s.empty() ? "" : ", ") + std::string(e.name);
    return s;
}

// Calls due after some seconds of real time, advanced by the simulation's host every frame.
class Timers {
public:
    void After(float seconds, std::function<void()> fn) { pending_.push_back({seconds, std::move(fn)}); }
    // Runs the calls that have come due; calls they add wait for the next advance.
    void Advance(float seconds);

private:
    struct Timer {
        float remaining;
        std::function<void()> fn;
    };
    std::vector<Timer> pending_;
};

// A long-lived root canvas over the whole screen at `sortingOrder`, for a simulation's screens;
// none while there is no scene to hold it.
GameObject* MakeHost(const std::string& name, int sortingOrder);
// A rectangle of one colour (nine-sliced from `sliced` when given).
GameObject* Box(GameObject* parent, const std::string& name, Color color, std::shared_ptr<Sprite> sliced = nullptr);
Text* Caption(GameObject* parent, const std::string& name, const std::string& text, float size, Color color,
              TextAnchor align = TextAnchor::MiddleCenter, bool bold = false);
RectTransform& RectOf(GameObject* obj);

}  // namespace eng::sim
