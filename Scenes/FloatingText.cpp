// The floating message: a cream card with brown ink, like the game's panels, that rises a
// little, fades and removes itself. A message that appears while others still show takes
// the place beneath them, so none hides another.
#include <vector>

#include "Engine/Animator.h"
#include "Scenes/Scenes.h"
#include "Scenes/UiKit.h"
#include "Scripts/Effects/PopupFloatingTextFX.h"

namespace scenes {

eng::Prefab FloatingTextTemplate() {
    return {"FloatingText", [](eng::GameObject& root) {
                std::vector<PopupFloatingTextFX*> showing;
                eng::World::FindAll(showing);
                float y = 380 - 160.0f * static_cast<float>(showing.size() % 4);
                root.AddComponent<eng::RectTransform>()->At({0.5f, 0.5f}, {0, y}, {900, 150});
                auto* card = root.AddComponent<eng::Image>();
                card->sprite = ui::Art("UI/Panel", 60);
                card->type = eng::Image::Type::Sliced;
                card->raycastTarget = false;  // taps go through to what lies beneath
                auto* label = ui::Label(&root, "Text", "", 46, ui::kInk, eng::TextAnchor::MiddleCenter, true);
                ui::Rect(&label->gameObject()).Stretch(44, 10, 44, 14);
                auto* anim = root.AddComponent<eng::Animator>();
                anim->states.push_back(ui::FloatUpAndFade(1.8f));
                root.AddComponent<PopupFloatingTextFX>();
            }};
}

}  // namespace scenes
