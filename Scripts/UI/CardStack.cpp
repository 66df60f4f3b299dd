/*
 * Row only appends; Layout places the rows on enabling and in every LateUpdate, so visibility
 * changed elsewhere is picked up without a call. Layout switches the following items before it
 * measures, while Height makes the same sum and moves nothing.
 */
#include "Scripts/UI/CardStack.h"

#include "Engine/UI.h"

CardStack& CardStack::Row(std::vector<eng::GameObject*> items, float height, float gapBefore, eng::GameObject* follows,
                          bool whileShown) {
    rows_.push_back({std::move(items), height, gapBefore, follows, whileShown});
    return *this;
}

// The followed object is asked first because Height may run before Layout has switched the items
// off.
bool CardStack::Shown(const Entry& e) const {
    if (!e.FollowedShows()) return false;
    for (eng::GameObject* item : e.items)
        if (item && item->activeSelf()) return true;
    return false;
}

float CardStack::Height() const {
    float h = paddingTop + paddingBottom;
    bool first = true;
    for (const Entry& e : rows_) {
        if (!Shown(e)) continue;
        h += e.height + (first ? 0 : e.gapBefore);
        first = false;
    }
    return h;
}

void CardStack::Layout() {
    float y = -paddingTop;
    bool first = true;
    for (Entry& e : rows_) {
        // This runs on every pass, so setting a following item's active state by hand does not
        // last.
        if (e.follows)
            for (eng::GameObject* item : e.items)
                if (item && item->activeSelf() != e.FollowedShows()) item->SetActive(e.FollowedShows());
        if (!Shown(e)) continue;
        if (!first) y -= e.gapBefore;
        first = false;
        float width = 0;
        int shown = 0;
        for (eng::GameObject* item : e.items)
            if (item && item->activeSelf())
                if (auto* rt = item->GetComponent<eng::RectTransform>()) {
                    width += rt->sizeDelta.x;
                    ++shown;
                }
        // Gaps lie only between visible items. Two items 200 wide with a gap of 30 make 430, so x
        // starts at -215 and the centres land at -115 and 115.
        width += itemGap * static_cast<float>(shown > 0 ? shown - 1 : 0);
        float x = -width * 0.5f;
        for (eng::GameObject* item : e.items) {
            auto* rt = item && item->activeSelf() ? item->GetComponent<eng::RectTransform>() : nullptr;
            if (!rt) continue;
            rt->anchorMin = rt->anchorMax = {0.5f, 1};
            rt->pivot = {0.5f, 0.5f};
            rt->anchoredPosition = {x + rt->sizeDelta.x * 0.5f, y - e.height * 0.5f};
            x += rt->sizeDelta.x + itemGap;
        }
        y -= e.height;
    }
    // y is minus the room used, top padding included: rows of 100 and 80 with a gap of 20 end at
    // -270, and the card becomes 360 tall.
    if (auto* card = GetComponent<eng::RectTransform>()) card->sizeDelta.y = -y + paddingBottom;
}
