// Building blocks for assembling screens: canvases, images, labels, buttons, panels, in the
// game's one visual language (cream cards, brown ink, orange and teal buttons).
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "Engine/Animator.h"
#include "Engine/Object.h"
#include "Engine/UI.h"

namespace ui {

inline const eng::Color kInk = eng::Color::Rgb255(92, 58, 33);        // text on cream
inline const eng::Color kCream = eng::Color::Rgb255(255, 248, 232);
inline const eng::Color kDim{0, 0, 0, 0.55f};
inline const eng::Color kWhite = eng::Color::White();

// UI art by resource path, with its nine-slice border (pixels) when it stretches.
std::shared_ptr<eng::Sprite> Art(const std::string& path, float border = 0);

eng::GameObject* Canvas(const std::string& name, int sortingOrder = 0);
// A plain object with a rectangle.
eng::GameObject* Node(eng::GameObject* parent, const std::string& name);
eng::RectTransform& Rect(eng::GameObject* obj);

eng::Image* Image(eng::GameObject* parent, const std::string& name, std::shared_ptr<eng::Sprite> sprite,
                  eng::Color color = kWhite);
eng::Text* Label(eng::GameObject* parent, const std::string& name, const std::string& text, float size,
                 eng::Color color = kInk, eng::TextAnchor align = eng::TextAnchor::MiddleCenter, bool bold = false);

enum class ButtonStyle { Orange, Teal, Grey };
// A pill button with a caption; `onPress` is its scene-bound handler (may be empty). Every
// button made here gives under the finger (ButtonFX).
eng::Button* TextButton(eng::GameObject* parent, const std::string& name, const std::string& caption, ButtonStyle style,
                        std::function<void()> onPress);
// A round icon button.
eng::Button* IconButton(eng::GameObject* parent, const std::string& name, const std::string& iconPath,
                        std::function<void()> onPress);
// A small round count badge in the top-right corner of `parent`; returns its label.
eng::Text* Badge(eng::GameObject* parent, const std::string& labelName);

// A full-screen dimmed layer with a centred card of the given size; returns the card.
eng::GameObject* ModalCard(eng::GameObject* panel, float width, float height);

// The animation of a floating message: rises a little, fades in and out.
eng::AnimationState FloatUpAndFade(float duration);

}  // namespace ui
