#include "Scenes/UiKit.h"

#include "Engine/Resources.h"
#include "Scripts/Effects/ButtonFX.h"

namespace ui {

std::shared_ptr<eng::Sprite> Art(const std::string& path, float border) {
    auto s = eng::Resources::LoadSprite(path);
    // The border is written into the loaded sprite itself, so every holder of that same sprite
    // object sees it. With border 0 the sprite keeps whatever border it came with, and a null
    // sprite is passed on as null.
    if (s && border > 0) s->borderLeft = s->borderRight = s->borderTop = s->borderBottom = border;
    return s;
}

eng::GameObject* Canvas(const std::string& name, int sortingOrder) {
    auto* obj = eng::GameObject::Create(name);
    auto* c = obj->AddComponent<eng::Canvas>();
    c->sortingOrder = sortingOrder;
    obj->AddComponent<eng::RectTransform>()->Stretch();
    return obj;
}

eng::GameObject* Node(eng::GameObject* parent, const std::string& name) {
    auto* obj = eng::GameObject::Create(name, parent);
    obj->AddComponent<eng::RectTransform>();
    return obj;
}

// Precondition: the object already has a RectTransform, since the lookup result is dereferenced
// unchecked. Objects from Node, Image, Label and Canvas have one.
eng::RectTransform& Rect(eng::GameObject* obj) { return *obj->GetComponent<eng::RectTransform>(); }

eng::Image* Image(eng::GameObject* parent, const std::string& name, std::shared_ptr<eng::Sprite> sprite, eng::Color color) {
    auto* obj = Node(parent, name);
    auto* img = obj->AddComponent<eng::Image>();
    img->color = color;
    // Must run before the move below, which leaves `sprite` empty. Testing the left border is
    // enough for sprites from Art, which sets all four sides alike: a border of 60 gives Sliced,
    // while a sprite without a border keeps the default type.
    if (sprite && sprite->borderLeft > 0) img->type = eng::Image::Type::Sliced;
    img->sprite = std::move(sprite);
    return img;
}

eng::Text* Label(eng::GameObject* parent, const std::string& name, const std::string& text, float size, eng::Color color,
                 eng::TextAnchor align, bool bold) {
    auto* obj = Node(parent, name);
    auto* t = obj->AddComponent<eng::Text>();
    t->text = text;
    t->fontSize = size;
    t->color = color;
    t->alignment = align;
    t->bold = bold;
    return t;
}

eng::Button* TextButton(eng::GameObject* parent, const std::string& name, const std::string& caption, ButtonStyle style,
                        std::function<void()> onPress) {
    const char* art = style == ButtonStyle::Orange ? "UI/ButtonOrange" : style == ButtonStyle::Teal ? "UI/ButtonTeal" : "UI/ButtonGrey";
    auto* img = Image(parent, name, Art(art, 60));
    auto* b = img->gameObject().AddComponent<eng::Button>();
    img->gameObject().AddComponent<ButtonFX>();
    b->sceneHandler = std::move(onPress);
    auto* label = Label(&img->gameObject(), "Text", caption, 52, kWhite, eng::TextAnchor::MiddleCenter, true);
    label->outlineColor = eng::Color::Rgb255(70, 45, 25, 150);
    label->outlineWidth = 3;
    Rect(&label->gameObject()).Stretch(20, 8, 20, 14);
    Rect(&img->gameObject()).sizeDelta = {420, 150};
    return b;
}

eng::Button* IconButton(eng::GameObject* parent, const std::string& name, const std::string& iconPath,
                        std::function<void()> onPress) {
    auto* img = Image(parent, name, Art(iconPath));
    img->preserveAspect = true;
    auto* b = img->gameObject().AddComponent<eng::Button>();
    img->gameObject().AddComponent<ButtonFX>();
    b->sceneHandler = std::move(onPress);
    Rect(&img->gameObject()).sizeDelta = {150, 150};
    return b;
}

eng::Text* Badge(eng::GameObject* parent, const std::string& labelName) {
    auto* badge = Image(parent, "Badge", Art("UI/Badge"));
    // Lets a press on the badge go to the control it decorates.
    badge->raycastTarget = false;
    // Anchored to the corner rather than the centre, so the badge stays in place when the parent
    // is resized.
    Rect(&badge->gameObject()).At({1, 1}, {-10, -10}, {72, 72});
    auto* label = Label(&badge->gameObject(), labelName, "0", 40, kWhite, eng::TextAnchor::MiddleCenter, true);
    Rect(&label->gameObject()).Stretch(0, 4, 0, 0);
    return label;
}

// The panel itself becomes the dimmed layer, so it needs a RectTransform beforehand. Call this
// once per panel, as each call adds another Image and another card; content belongs under the
// returned card.
eng::GameObject* ModalCard(eng::GameObject* panel, float width, float height) {
    auto* dim = panel->AddComponent<eng::Image>();
    dim->color = kDim;  // also stops presses from reaching what lies beneath
    Rect(panel).Stretch();
    auto* card = Image(panel, "Card", Art("UI/Panel", 64));
    Rect(&card->gameObject()).At({0.5f, 0.5f}, {0, 0}, {width, height});
    return &card->gameObject();
}

eng::AnimationState FloatUpAndFade(float duration) {
    eng::AnimationState s;
    s.name = "Show";
    s.duration = duration;
    s.offset = {{0, {0, 0}}, {1, {0, 160}}};
    // Key times are fractions of the duration. With 1.8 seconds the message is fully visible at
    // about 0.22 s, starts fading at 1.35 s and is gone at 1.8 s.
    s.opacity = {{0, 0}, {0.12f, 1}, {0.75f, 1}, {1, 0}};
    // Overshoots to 1.05 just as the text becomes opaque, then settles at normal size, which gives
    // a small pop.
    s.scale = {{0, 0.8f}, {0.12f, 1.05f}, {0.2f, 1}, {1, 1}};
    return s;
}

}  // namespace ui
