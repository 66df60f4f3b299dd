// Lays a card's rows out from the top down and fits the card's height to them. A row whose
// items are all hidden takes no room, so hiding a button leaves no hole in the card; items of
// one row stand side by side, centred.
#pragma once
#include <vector>

#include "Engine/Object.h"

class CardStack : public eng::Component {
public:
    float paddingTop = 70;
    float paddingBottom = 90;
    float itemGap = 30;  // between the items of a row

    // A row `height` canvas units tall, `gapBefore` below the row above it. With `follows`, the row
    // is shown only while that object is (a hint that belongs to a button), or with `whileShown`
    // false only while it is not (a line that stands in for it).
    CardStack& Row(std::vector<eng::GameObject*> items, float height, float gapBefore, eng::GameObject* follows = nullptr,
                   bool whileShown = true);
    void Layout();
    // The card's height for the rows shown now.
    float Height() const;

protected:
    void OnEnable() override { Layout(); }
    void LateUpdate() override { Layout(); }

private:
    struct Entry {
        std::vector<eng::GameObject*> items;
        float height = 0, gapBefore = 0;
        eng::GameObject* follows = nullptr;
        bool whileShown = true;
        bool FollowedShows() const { return !follows || follows->activeSelf() == whileShown; }
    };
    bool Shown(const Entry& e) const;
    std::vector<Entry> rows_;
};
