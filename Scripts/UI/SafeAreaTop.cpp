/*
 * Turns the system's pixel inset into canvas units and pushes the widget down by it: 132 pixels at
 * scale 3 give 44, plus the default gap of 24.
 */
#include "Scripts/UI/SafeAreaTop.h"

#include "Engine/Screen.h"
#include "Engine/UI.h"

float SafeAreaTop::Margin() const {
    auto* rt = GetComponent<eng::RectTransform>();
    eng::Canvas* canvas = rt ? rt->canvas() : nullptr;
    int inset = eng::Screen::safeInsetTop();
    if (!canvas || inset <= 0) return fallbackMargin;
    float scale = canvas->scaleFactor();
    return scale > 0 ? inset / scale + gapBelowInset : fallbackMargin;
}

void SafeAreaTop::Place() {
    // Anchored y grows upward, so a distance below the top is negative.
    if (auto* rt = GetComponent<eng::RectTransform>()) rt->anchoredPosition.y = -Margin();
}
