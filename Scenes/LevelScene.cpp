// The "Level" scene: the background with its cats, the top bar, and the pause, success and
// failure panels. Laid out on a 1080 x 2400 canvas that scales to the screen.
#include <cmath>

#include "Engine/Animator.h"
#include "Engine/Camera.h"
#include "Engine/Physics2D.h"
#include "Engine/Resources.h"
#include "Engine/SpriteRenderer.h"
#include "Scenes/Scenes.h"
#include "Scenes/UiKit.h"
#include "Scripts/Effects/PopupFloatingTextFX.h"
#include "Scripts/Ads/PanelBannerAdControllers.h"
#include "Scripts/Effects/TextValueChangeFX.h"
#include "Scripts/InGame/BlurredBackdrop.h"
#include "Scripts/InGame/Cat.h"
#include "Scripts/InGame/Effects.h"
#include "Scripts/InGame/LevelBackground.h"
#include "Scripts/ChallengeLevelManager.h"
#include "Scripts/GameManager.h"
#include "Scripts/SceneSwitcher.h"
#include "Scripts/InGame/ChallengeLevelBackground.h"
#include "Scripts/InGame/LevelManager.h"
#include "Scripts/InGame/OpeningZoom.h"
#include "Scenes/TutorialOverlays.h"
#include "Scripts/InGame/TutorialCat.h"
#include "Scripts/InGame/TutorialLevelBackground.h"
#include "Scripts/InGame/TutorialLevelBackground2.h"
#include "Scripts/InGame/TutorialManager1.h"
#include "Scripts/InGame/TutorialManager2.h"
#include "Scripts/UI/CardStack.h"
#include "Scripts/UI/SafeAreaTop.h"
#include "Scripts/UI/TopBarOverVeil.h"
#include "Scripts/UI/VideoSign.h"

namespace scenes {

namespace {

constexpr int kCatLayer = 8;
// Level pictures are 25.6 units tall: the widest zoom shows all of it top to bottom, and a level opens
// on it, then eases in to a wide view of most of the scene.
constexpr float kWidestCameraSize = 12.8f;
constexpr float kOpeningCameraSize = 10;

// The sprite may be null, leaving a renderer whose picture is set later. A higher order is for
// drawing on top.
eng::SpriteRenderer* SpriteChild(eng::GameObject& parent, const std::string& name, std::shared_ptr<eng::Sprite> sprite,
                                 int order) {
    auto* obj = eng::GameObject::Create(name, &parent);
    auto* sr = obj->AddComponent<eng::SpriteRenderer>();
    sr->sprite = std::move(sprite);
    sr->sortingOrder = order;
    return sr;
}

template <class CatT>
eng::Prefab CatTemplate() {
    return {"Cat", [](eng::GameObject& root) {
                root.layer = kCatLayer;
                root.AddComponent<eng::CircleCollider2D>();
                Cat* cat = root.AddComponent<CatT>();
                cat->uncaughtSprite = &SpriteChild(root, "uncaughtSprite", nullptr, 10)->gameObject();
                cat->caughtSprite = &SpriteChild(root, "caughtSprite", nullptr, 11)->gameObject();
                cat->caughtSprite->SetActive(false);
                // The found look: a sparkle ring that pops in, holds a moment, then shrinks to a small
                // mark at the cat's shoulder (Cat::SetupCat moves it there), so found cats stay readable.
                auto* fx = SpriteChild(root, "caughtFX", eng::Resources::LoadSprite("UI/FoundRing", 100), 12);
                cat->caughtFX = &fx->gameObject();
                auto* anim = fx->gameObject().AddComponent<eng::Animator>();
                eng::AnimationState pop;
                pop.name = "Pop";
                pop.duration = 0.35f;
                pop.scale = {{0, 0.2f}, {0.7f, 1.15f}, {1, 1}};
                pop.opacity = {{0, 0}, {0.5f, 1}};
                pop.next = Cat::kFoundMarkState;
                eng::AnimationState settle;
                settle.name = Cat::kFoundMarkState;
                settle.duration = 1.2f;
                settle.scale = {{0, 1}, {0.4f, 1}, {1, Cat::kFoundMarkScale}};
                settle.opacity = {{0, 1}, {0.4f, 1}, {1, 0.85f}};
                anim->states = {pop, settle};
                cat->caughtFX->SetActive(false);
            }};
}

// A world effect that pops, then fades, and removes itself.
template <class EffectT>
eng::Prefab EffectTemplate(const std::string& name, std::shared_ptr<eng::Sprite> sprite, int order, float duration,
                           std::vector<eng::Keyframe<float>> scale, std::vector<eng::Keyframe<float>> opacity,
                           std::vector<eng::Keyframe<eng::Vec2>> offset = {}) {
    // Captures by value because the builder runs after this function has returned. The copied
    // shared_ptr keeps the sprite alive for as long as the prefab holds the builder.
    return {name, [=](eng::GameObject& root) {
                auto* sr = root.AddComponent<eng::SpriteRenderer>();
                sr->sprite = sprite;
                sr->sortingOrder = order;
                auto* anim = root.AddComponent<eng::Animator>();
                eng::AnimationState s;
                s.name = "Play";
                s.duration = duration;
                s.scale = scale;
                s.opacity = opacity;
                s.offset = offset;
                anim->states.push_back(s);
                // Added last, so the renderer and the animator with its state are already on the
                // object when the effect component is created.
                root.AddComponent<EffectT>();
            }};
}

// The "-5秒" a wrong tap costs: red with a white outline, rising from the tap and fading.
eng::Prefab WrongClickTextTemplate() {
    return {"WrongClickText", [](eng::GameObject& root) {
                root.AddComponent<eng::RectTransform>()->At({0, 0}, {0, 0}, {260, 110});
                auto* label = ui::Label(&root, "Text", "-5秒", 66, eng::Color::Rgb255(226, 58, 48), eng::TextAnchor::MiddleCenter, true);
                label->outlineColor = eng::Color::White();
                label->outlineWidth = 4;
                ui::Rect(&label->gameObject()).Stretch(0, 0, 0, 0);
                auto* anim = root.AddComponent<eng::Animator>();
                eng::AnimationState s = ui::FloatUpAndFade(1.1f);
                s.offset = {{0, {0, 0}}, {1, {0, 120}}};
                anim->states.push_back(s);
                root.AddComponent<PopupFloatingTextFX>();
            }};
}

// Every number on the top bar in one style: white, bold, with the ink's outline, so the counts
// and the countdown read alike on the cream bar and over the picture.
constexpr float kTopBarNumberSize = 54;
eng::Text* TopBarNumber(eng::GameObject* parent, const std::string& name, const std::string& text,
                        eng::TextAnchor align = eng::TextAnchor::MiddleCenter) {
    auto* t = ui::Label(parent, name, text, kTopBarNumberSize, eng::Color::White(), align, true);
    t->outlineColor = ui::kInk;
    t->outlineWidth = 5;
    return t;
}

// With none in stock a tool plays a video: the video sign takes the place of its count badge.
void ToolVideoSign(eng::GameObject& button, eng::Text& count, std::function<bool()> playsVideo) {
    auto* icon = ui::Image(&button, "IconVideo", ui::Art("UI/IconVideo"));
    icon->raycastTarget = false;
    ui::Rect(&icon->gameObject()).At({1, 1}, {-12, -12}, {84, 84});
    VideoSign::Attach(button, &icon->gameObject(), std::move(playsVideo), count.gameObject().parent());
}

// The row of counters and tool buttons at the top.
void BuildTopBar(eng::GameObject* canvas, LevelManager& lm) {
    auto* bar = ui::Image(canvas, "topBar", ui::Art("UI/TopBar", 60));
    // A phone-width bar, centred: on a wide desktop window the controls stay together.
    auto& r = ui::Rect(&bar->gameObject());
    r.anchorMin = r.anchorMax = {0.5f, 1};
    r.pivot = {0.5f, 1};
    r.sizeDelta = {1032, 300};
    eng::GameObject* b = &bar->gameObject();
    b->AddComponent<SafeAreaTop>();  // below the phone's status bar and cut-out
    b->AddComponent<eng::CachedLayer>();  // one picture, drawn again when a count or the clock changes
    lm.topBar = b;

    auto* pause = ui::IconButton(b, "OpenPausePanel", "UI/IconPause", [&lm] { lm.OpenPausePanel(); });
    ui::Rect(&pause->gameObject()).At({0, 0.5f}, {110, 0}, {150, 150});

    lm.currentLevelTextOnTop = ui::Label(b, "currentLevelTextOnTop", "", 50, ui::kInk, eng::TextAnchor::MiddleCenter, true);
    ui::Rect(&lm.currentLevelTextOnTop->gameObject()).At({0, 1}, {450, -78}, {520, 80});

    auto* found = ui::Node(b, "foundCounter");
    ui::Rect(found).At({0, 0}, {310, 92}, {240, 96});
    auto* catIcon = ui::Image(found, "IconCat", ui::Art("UI/IconCat"));
    catIcon->preserveAspect = true;
    catIcon->raycastTarget = false;
    ui::Rect(&catIcon->gameObject()).At({0, 0.5f}, {32, 6}, {72, 76});
    lm.foundCatText = TopBarNumber(found, "foundCatText", "0", eng::TextAnchor::MiddleRight);
    ui::Rect(&lm.foundCatText->gameObject()).At({0, 0.5f}, {108, 0}, {84, 90});
    ui::Rect(&TopBarNumber(found, "slash", "/")->gameObject()).At({0, 0.5f}, {162, 0}, {24, 90});
    lm.totalCatText = TopBarNumber(found, "totalCatText", "0", eng::TextAnchor::MiddleLeft);
    ui::Rect(&lm.totalCatText->gameObject()).At({0, 0.5f}, {216, 0}, {84, 90});

    auto* timer = ui::Node(b, "countdown");
    ui::Rect(timer).At({0, 0}, {584, 92}, {240, 96});
    auto* clock = ui::Image(timer, "IconClock", ui::Art("UI/IconClock"));
    clock->preserveAspect = true;
    clock->raycastTarget = false;
    ui::Rect(&clock->gameObject()).At({0, 0.5f}, {32, 0}, {70, 70});
    // The countdown is white (red when time runs short) in the counts' own style, at their size;
    // it swells a little when time is gained or runs short.
    lm.countDownUI = TopBarNumber(timer, "countDownUI", "");
    ui::Rect(&lm.countDownUI->gameObject()).At({0, 0.5f}, {158, 0}, {150, 90});
    auto* swell = lm.countDownUI->gameObject().AddComponent<TextValueChangeFX>();
    swell->originalFontSize = kTopBarNumberSize;
    swell->targetFontSize = kTopBarNumberSize * 1.2f;

    auto* magnifier = ui::IconButton(b, "UseMagnifier", "UI/IconMagnifier", [&lm] { lm.UseMagnifier(); });
    ui::Rect(&magnifier->gameObject()).At({1, 0.5f}, {-265, -4}, {150, 150});
    lm.magnifierAmountText = ui::Badge(&magnifier->gameObject(), "magnifierAmountText");
    lm.hourglassButton = ui::IconButton(b, "hourglassButton", "UI/IconHourglass", [&lm] { lm.UseHourglass(); });
    ui::Rect(&lm.hourglassButton->gameObject()).At({1, 0.5f}, {-100, -4}, {150, 150});
    lm.hourglassAmountText = ui::Badge(&lm.hourglassButton->gameObject(), "hourglassAmountText");
    ToolVideoSign(magnifier->gameObject(), *lm.magnifierAmountText, [] {
        LevelManager* level = LevelManager::instance();
        return level && level->magnifierAmount() <= 0;
    });
    ToolVideoSign(lm.hourglassButton->gameObject(), *lm.hourglassAmountText, [] {
        LevelManager* level = LevelManager::instance();
        return level && level->hourglassAmount() <= 0;
    });
}

// Hangs a label from the middle of the card's top edge. y is the label's centre and is negative
// going down: y -130 with height 120 covers 70 to 190 units below the top. The width is fixed at
// 780, so a card has to be wider than that.
eng::Text* CardLabel(eng::GameObject* card, const std::string& name, const std::string& text, float size, float y,
                     float height, bool bold = false, eng::Color color = ui::kInk) {
    auto* t = ui::Label(card, name, text, size, color, eng::TextAnchor::MiddleCenter, bold);
    ui::Rect(&t->gameObject()).At({0.5f, 1}, {0, y}, {780, height});
    return t;
}

// The anchor decides what pos is measured from: {0.5, 1} counts down from the card's top, {0.5, 0}
// counts up from its bottom. onPress may be null for a button whose action is not given here.
eng::Button* CardButton(eng::GameObject* card, const std::string& name, const std::string& caption, ui::ButtonStyle style,
                        std::function<void()> onPress, eng::Vec2 anchor, eng::Vec2 pos, eng::Vec2 size) {
    auto* b = ui::TextButton(card, name, caption, style, std::move(onPress));
    ui::Rect(&b->gameObject()).At(anchor, pos, size);
    return b;
}

// A button of a card, placed by the card's stack.
eng::GameObject* StackButton(eng::GameObject* card, const std::string& name, const std::string& caption, ui::ButtonStyle style,
                             std::function<void()> onPress, eng::Vec2 size) {
    return &CardButton(card, name, caption, style, std::move(onPress), {0.5f, 1}, {0, 0}, size)->gameObject();
}

// The video sign at the left end of a button (or where `at` says): the button plays a reward video.
eng::GameObject* VideoIcon(eng::GameObject* button, eng::Vec2 anchor, eng::Vec2 at, float size) {
    auto* icon = ui::Image(button, "IconVideo", ui::Art("UI/IconVideo"));
    icon->preserveAspect = true;
    icon->raycastTarget = false;
    ui::Rect(&icon->gameObject()).At(anchor, at, {size, size});
    return &icon->gameObject();
}

// Entering a level with no stamina left plays the stamina video instead: the buttons that enter
// one carry the video sign while that is so.
void SignWhenOutOfStamina(eng::GameObject* button, float iconSize) {
    VideoSign::Attach(*button, VideoIcon(button, {0, 0.5f}, {iconSize * 0.5f + 18, 5}, iconSize),
                      GameManager::EnteringPlaysVideoNow);
}

// An illustration standing on the card's top edge, half above it.
eng::GameObject* CardIllustration(eng::GameObject* card, const char* art, eng::Vec2 size, float overhang) {
    auto* img = ui::Image(card, "illustration", ui::Art(art));
    img->preserveAspect = true;
    img->raycastTarget = false;
    ui::Rect(&img->gameObject()).At({0.5f, 1}, {0, overhang - size.y * 0.5f}, size);
    return &img->gameObject();
}

// The gap the rows leave under an illustration that stands on the card's top edge.
constexpr float kUnderIllustration = 14;
// The outcome cards sit a little low, so their illustrations stand clear of the top bar.
constexpr float kOutcomeCardDrop = -190;
constexpr float kPauseCardLift = 60;
// The success picture's frame: a 4:3 picture inside a 12-unit mat.
constexpr eng::Vec2 kSuccessFrame = {720, (720 - 24) * 0.75f + 24};

// A card of the given width, its illustration standing on its top edge (`overhang` of it
// above), its rows in a stack that sets its height.
CardStack* IllustratedCard(eng::GameObject* panel, float width, const char* art, eng::Vec2 artSize, float overhang) {
    eng::GameObject* card = ui::ModalCard(panel, width, artSize.y);
    CardIllustration(card, art, artSize, overhang);
    auto* stack = card->AddComponent<CardStack>();
    stack->paddingTop = artSize.y - overhang + kUnderIllustration;
    return stack;
}

// An outcome card: an illustrated card set a little low.
CardStack* OutcomeCard(eng::GameObject* panel, float width, const char* art, eng::Vec2 artSize, float overhang) {
    CardStack* stack = IllustratedCard(panel, width, art, artSize, overhang);
    ui::Rect(&stack->gameObject()).anchoredPosition.y = kOutcomeCardDrop;
    return stack;
}

void BuildPausePanel(eng::GameObject* canvas, LevelManager& lm) {
    auto* panel = ui::Node(canvas, "pausePanel");
    CardStack* stack = IllustratedCard(panel, 860, "UI/CardPause", {560, 315}, 130);
    eng::GameObject* card = &stack->gameObject();
    // Raised a little: the banner takes the bottom of the screen while paused.
    ui::Rect(card).anchoredPosition.y = kPauseCardLift;
    // The clock stands while paused, so the veil hides the scene: no searching on stopped time.
    if (auto* veil = panel->GetComponent<eng::Image>()) veil->color = eng::Color::Rgb255(48, 36, 30);
    auto* title = CardLabel(card, "Title", "暂停中", 84, 0, 120, true);
    auto* caption = CardLabel(card, "TimeLeftCaption", "剩余时间", 44, 0, 70);
    lm.countdownTextInPausePanel = CardLabel(card, "countdownTextInPausePanel", "", 80, 0, 110, true,
                                             eng::Color::Rgb255(230, 120, 40));
    auto* resume = StackButton(card, "ReturnToGame", "继续游戏", ui::ButtonStyle::Orange, [&lm] { lm.ReturnToGame(); },
                               {580, 170});
    auto* retry = StackButton(card, "RetryLevel", "重新开始", ui::ButtonStyle::Teal, [&lm] { lm.RetryLevel(); }, {580, 170});
    SignWhenOutOfStamina(retry, 100);
    auto* menu = StackButton(card, "ReturnToMainMenu", "返回主菜单", ui::ButtonStyle::Grey, [&lm] { lm.ReturnToMainMenu(); },
                             {580, 170});
    stack->Row({&title->gameObject()}, 120, 0)
        .Row({&caption->gameObject()}, 70, 10)
        .Row({&lm.countdownTextInPausePanel->gameObject()}, 110, 0)
        .Row({resume}, 170, 50)
        .Row({retry}, 170, 36)
        .Row({menu}, 170, 36);
    stack->Layout();
    panel->AddComponent<PausePanelAdController>();
    lm.pausePanel = panel;
    panel->SetActive(false);
}

void BuildSuccessPanel(eng::GameObject* canvas, LevelManager& lm, bool challenge) {
    auto* panel = ui::Node(canvas, "successPanel");
    CardStack* stack = OutcomeCard(panel, 920, "UI/CardWin", {480, 270}, 90);
    eng::GameObject* card = &stack->gameObject();
    auto* title = CardLabel(card, "Title", "恭喜过关！", 88, 0, 120, true, eng::Color::Rgb255(230, 120, 40));
    lm.currentLevelTextOnSuccessPanel = CardLabel(card, "currentLevelTextOnSuccessPanel", "", 48, 0, 70);
    auto* frame = ui::Image(card, "successImageFrame", nullptr, eng::Color::Rgb255(240, 226, 200));
    frame->raycastTarget = false;
    // The level's success pictures are 4:3: a frame of their shape leaves no empty bands beside them.
    ui::Rect(&frame->gameObject()).sizeDelta = {kSuccessFrame.x, kSuccessFrame.y};
    lm.successImage = ui::Image(&frame->gameObject(), "successImage", nullptr);
    lm.successImage->preserveAspect = true;
    lm.successImage->raycastTarget = false;
    ui::Rect(&lm.successImage->gameObject()).Stretch(12, 12, 12, 12);
    lm.passStatsTMP = CardLabel(card, "passStatsTMP", "", 44, 0, 70);
    // The challenge unlocks no album piece; a hint line stands in its place.
    eng::Text* pieces = CardLabel(card, challenge ? "hintTMP" : "catCollectionTMP",
                                  challenge ? "挑战成功，新的章节已经解锁！" : "", 42, 0, 70, false,
                                  eng::Color::Rgb255(40, 140, 130));
    if (challenge)
        static_cast<ChallengeLevelManager&>(lm).hintTMP = pieces;
    else
        lm.catCollectionTMP = pieces;
    lm.goToNextLevelButton = StackButton(card, "goToNextLevelButton", "下一关", ui::ButtonStyle::Orange,
                                         [&lm] { lm.GoToNextLevel(); }, {600, 170});
    SignWhenOutOfStamina(lm.goToNextLevelButton, 110);
    stack->Row({&title->gameObject()}, 120, 0)
        .Row({&lm.currentLevelTextOnSuccessPanel->gameObject()}, 70, 0)
        .Row({&frame->gameObject()}, kSuccessFrame.y, 30)
        .Row({&lm.passStatsTMP->gameObject()}, 70, 26)
        .Row({&pieces->gameObject()}, 70, 6);
    if (challenge) {
        auto* menu = StackButton(card, "ReturnToMainMenu2", "主菜单", ui::ButtonStyle::Grey, [&lm] { lm.ReturnToMainMenu(); },
                                 {420, 150});
        stack->Row({lm.goToNextLevelButton}, 170, 44).Row({menu}, 150, 36);
    } else {
        lm.goToChallengeLevelButton = StackButton(card, "goToChallengeLevelButton", "挑战关卡", ui::ButtonStyle::Orange,
                                                  nullptr, {600, 170});
        SignWhenOutOfStamina(lm.goToChallengeLevelButton, 110);
        lm.goToChallengeLevelButton->SetActive(false);
        lm.openCollectionPageButton = CardButton(card, "openCollectionPageButton", "猫咪图鉴", ui::ButtonStyle::Teal,
                                                 nullptr, {0.5f, 1}, {0, 0}, {390, 150});
        auto* menu = StackButton(card, "ReturnToMainMenu2", "主菜单", ui::ButtonStyle::Grey, [&lm] { lm.ReturnToMainMenu(); },
                                 {390, 150});
        stack->Row({lm.goToNextLevelButton, lm.goToChallengeLevelButton}, 170, 44)
            .Row({&lm.openCollectionPageButton->gameObject(), menu}, 150, 36);
    }
    stack->Layout();
    lm.successPanel = panel;
    panel->SetActive(false);
}

void BuildFailurePanel(eng::GameObject* canvas, LevelManager& lm) {
    auto* panel = ui::Node(canvas, "failurePanel");
    CardStack* stack = OutcomeCard(panel, 900, "UI/CardLose", {560, 315}, 130);
    eng::GameObject* card = &stack->gameObject();
    auto* title = CardLabel(card, "Title", "时间到！", 88, 0, 120, true, eng::Color::Rgb255(210, 70, 50));
    lm.currentLevelTextOnFailurePanel = CardLabel(card, "currentLevelTextOnFailurePanel", "", 48, 0, 70);
    auto* hint = CardLabel(card, "Hint", "看一段视频，再多60秒找猫", 42, 0, 70);
    lm.countDownPlus60Button = StackButton(card, "countDownPlus60Button", "+60秒", ui::ButtonStyle::Orange,
                                           [&lm] { lm.ShowCountdownPlus60sAds(); }, {600, 180});
    // It plays a video: the same sign as every video button of the game.
    VideoIcon(lm.countDownPlus60Button, {0, 0.5f}, {100, 6}, 116);
    auto* retry = StackButton(card, "RetryLevel2", "重试", ui::ButtonStyle::Teal, [&lm] { lm.RetryLevel(); }, {390, 150});
    SignWhenOutOfStamina(retry, 90);
    auto* menu = StackButton(card, "ReturnToMainMenu3", "主菜单", ui::ButtonStyle::Grey, [&lm] { lm.ReturnToMainMenu(); },
                             {390, 150});
    auto* again = CardLabel(card, "HintAgain", "这次没找全，再来一次吧！", 42, 0, 70);
    // Without the +60 s offer (its uses spent) its hint goes with it, and a word of courage stands in.
    stack->Row({&title->gameObject()}, 120, 0)
        .Row({&lm.currentLevelTextOnFailurePanel->gameObject()}, 70, 0)
        .Row({&hint->gameObject()}, 70, 40, lm.countDownPlus60Button)
        .Row({&again->gameObject()}, 70, 40, lm.countDownPlus60Button, false)
        .Row({lm.countDownPlus60Button}, 180, 30)
        .Row({retry, menu}, 150, 50);
    stack->Layout();
    lm.failurePanel = panel;
    panel->SetActive(false);
    // The player reads why the level ended on the top bar: its run-out countdown stays clear of the veil.
    if (lm.topBar) lm.topBar->AddComponent<TopBarOverVeil>()->veil = panel;
}

// The game's ending, after the last chapter's challenge: the cats of every chapter round a trophy,
// a word of thanks, and the way back to the menu or to the album the player has filled.
void BuildEndingPanel(eng::GameObject* canvas, ChallengeLevelManager& lm) {
    auto* panel = ui::Node(canvas, "endingPanel");
    auto* card = ui::ModalCard(panel, 940, 1600);
    // A screen of its own: the warm veil hides the level and the top bar.
    if (auto* veil = panel->GetComponent<eng::Image>()) veil->color = eng::Color::Rgb255(58, 42, 34);
    auto* stack = card->AddComponent<CardStack>();
    stack->paddingTop = 50;
    auto* art = ui::Image(card, "illustration", ui::Art("UI/CardEnding"));
    art->preserveAspect = true;
    art->raycastTarget = false;
    ui::Rect(&art->gameObject()).sizeDelta = {820, 533};
    auto* title = CardLabel(card, "Title", "全部通关！", 96, 0, 130, true, eng::Color::Rgb255(230, 120, 40));
    auto* line1 = CardLabel(card, "Story", "四个章节的猫咪，一只不少都找到了！", 46, 0, 70);
    auto* line2 = CardLabel(card, "Thanks", "谢谢你陪猫咪们玩躲猫猫，下次见！", 42, 0, 70, false, eng::Color::Rgb255(40, 140, 130));
    lm.endingStatsText = CardLabel(card, "endingStatsText", "", 40, 0, 64, false, eng::Color::Rgb255(150, 110, 80));
    auto* album = StackButton(card, "OpenCollectionPage", "猫咪图鉴", ui::ButtonStyle::Teal, [] {
        if (auto* s = SceneSwitcher::instance()) s->OpenCollectionPage();
    }, {390, 150});
    auto* menu = StackButton(card, "ReturnToMainMenu5", "返回主菜单", ui::ButtonStyle::Orange, [&lm] { lm.ReturnToMainMenu(); },
                             {390, 150});
    stack->Row({&art->gameObject()}, 533, 0)
        .Row({&title->gameObject()}, 130, 24)
        .Row({&line1->gameObject()}, 70, 16)
        .Row({&line2->gameObject()}, 70, 6)
        .Row({&lm.endingStatsText->gameObject()}, 64, 18)
        .Row({album, menu}, 150, 56);
    stack->Layout();
    // The card rises into view.
    auto* anim = card->AddComponent<eng::Animator>();
    eng::AnimationState pop;
    pop.name = "Show";
    pop.duration = 0.6f;
    pop.scale = {{0, 0.82f}, {0.6f, 1.03f}, {1, 1}};
    pop.opacity = {{0, 0}, {0.4f, 1}};
    anim->states.push_back(pop);
    lm.endingPanel = panel;
    panel->SetActive(false);
}

// Instead of play, when the level's content is missing or broken: what happened and the way back.
void BuildLevelErrorPanel(eng::GameObject* canvas, LevelManager& lm) {
    auto* panel = ui::Node(canvas, "levelErrorPanel");
    eng::GameObject* card = ui::ModalCard(panel, 900, 900);
    auto* title = CardLabel(card, "Title", "关卡无法开始", 84, 0, 130, true, eng::Color::Rgb255(210, 70, 50));
    auto* reason = CardLabel(card, "Reason", "这一关的内容缺失或已损坏", 44, 0, 70);
    auto* hint = CardLabel(card, "Hint", "请返回主菜单，选择其他关卡", 42, 0, 70);
    auto* menu = StackButton(card, "ReturnToMainMenu4", "返回主菜单", ui::ButtonStyle::Orange, [&lm] { lm.ReturnToMainMenu(); },
                             {580, 170});
    auto* stack = card->AddComponent<CardStack>();
    stack->paddingTop = 80;
    stack->Row({&title->gameObject()}, 130, 0)
        .Row({&reason->gameObject()}, 70, 30)
        .Row({&hint->gameObject()}, 70, 16)
        .Row({menu}, 170, 70);
    stack->Layout();
    lm.levelErrorPanel = panel;
    panel->SetActive(false);
}

// What a level scene adds over the top bar and under the panels (the tutorials' guided starts).
using OverlayBuilder = void (*)(eng::GameObject* canvas, LevelManager& level);

// Every level scene shares one assembly; the challenge and tutorial scenes have their own
// controllers. `definition`: the level whose pictures are decoded with the scene (empty: the
// selected one).
template <class ManagerT, class BackgroundT, class CatT = Cat>
void BuildLevelScene(bool challenge, std::string definition = "", OverlayBuilder overlay = nullptr) {
    // The scene's art and the pictures of the level about to start, decoded together.
    std::vector<std::string> pictures = {"UI/TopBar", "UI/Panel", "UI/ButtonOrange", "UI/ButtonTeal", "UI/ButtonGrey",
                                         "UI/IconPause", "UI/IconVideo", "UI/IconMagnifier", "UI/IconHourglass", "UI/IconCat",
                                         "UI/IconClock", "UI/Badge", "UI/FoundRing", "UI/WrongTap", "UI/MagnifierHint",
                                         "UI/ComboGreat", "UI/ComboExcellent", "UI/ComboAmazing", "UI/ComboUnbelievable",
                                         "UI/CardWin", "UI/CardLose", "UI/CardPause"};
    GameManager* gm = GameManager::instance();
    if (definition.empty() && gm) {
        int c = gm->currentlySelectedChapterNumber, l = gm->currentlySelectedLevelNumber;
        definition = challenge ? LevelInfo::ChallengeResourcePath(c) : LevelInfo::ResourcePath(c, l);
    }
    if (!definition.empty()) {
        auto level = LevelInfo::PictureResourcePaths(definition);
        pictures.insert(pictures.end(), level.begin(), level.end());
    }
    if (challenge) pictures.push_back("UI/CardEnding");
    eng::Resources::Preload(pictures);
    auto* camObj = eng::GameObject::Create("Main Camera");
    camObj->transform.localPosition = {0, 0, -10};
    auto* cam = camObj->AddComponent<eng::Camera>();
    cam->orthographicSize = kOpeningCameraSize;
    // The guided tutorial levels start on their instructions, at once.
    if (!overlay) {
        auto* zoom = camObj->AddComponent<OpeningZoom>();
        zoom->fromSize = kWidestCameraSize;
        zoom->toSize = kOpeningCameraSize;
    }
    cam->backgroundColor = eng::Color::Rgb255(48, 36, 30);

    auto* level = eng::GameObject::Create("Level");
    LevelManager* lm = level->AddComponent<ManagerT>();
    lm->ConfigureCountDown(120);

    auto* bgObj = eng::GameObject::Create("backgroundImage", level);
    lm->backgroundImage = bgObj->AddComponent<eng::SpriteRenderer>();
    auto* bg = bgObj->AddComponent<BackgroundT>();
    bg->minCameraSize = 3;
    bg->maxCameraSize = kWidestCameraSize;
    lm->catList = eng::GameObject::Create("catList", level);
    // A wide window's side bars show the scene blurred, not flat.
    auto* backdrop = eng::GameObject::Create("blurredBackdrop", level)->AddComponent<BlurredBackdrop>();
    backdrop->picture = lm->backgroundImage;

    lm->catPrefab = CatTemplate<CatT>();
    lm->whatIsCat = eng::LayerBit(kCatLayer);
    lm->wrongClickPrefab = EffectTemplate<WrongClick>("WrongClick", eng::Resources::LoadSprite("UI/WrongTap", 100), 30, 0.9f,
                                                       {{0, 0.4f}, {0.2f, 1.25f}, {0.35f, 1}}, {{0, 1}, {0.7f, 1}, {1, 0}});
    lm->wrongClickTextPrefab = WrongClickTextTemplate();
    lm->comboHintPrefab = EffectTemplate<ComboHint>("ComboHint", nullptr, 31, 1.1f, {{0, 0.3f}, {0.25f, 1.15f}, {0.4f, 1}},
                                                     {{0, 1}, {0.75f, 1}, {1, 0}}, {{0, {0, 0}}, {1, {0, 0.6f}}});
    lm->magnifierTargetHintPrefab =
        EffectTemplate<MagnifierTargetHint>("MagnifierTargetHint", eng::Resources::LoadSprite("UI/MagnifierHint", 100), 29,
                                            2.0f, {{0, 2.2f}, {0.3f, 1}, {0.5f, 1.15f}, {0.7f, 1}, {1, 1.1f}},
                                            {{0, 0}, {0.15f, 1}, {0.8f, 1}, {1, 0}});
    lm->correctClickPrefab = EffectTemplate<SelfRemovingEffect>("CorrectClick", eng::Resources::LoadSprite("UI/FoundRing", 100),
                                                                28, 0.5f, {{0, 0.5f}, {1, 1.4f}}, {{0, 1}, {1, 0}});
    for (const char* combo : {"UI/ComboGreat", "UI/ComboExcellent", "UI/ComboAmazing", "UI/ComboUnbelievable"})
        lm->comboImages.push_back(eng::Resources::LoadSprite(combo, 200));

    auto* canvas = ui::Canvas("Canvas");
    BuildTopBar(canvas, *lm);
    if (overlay) overlay(canvas, *lm);
    BuildPausePanel(canvas, *lm);
    BuildSuccessPanel(canvas, *lm, challenge);
    BuildFailurePanel(canvas, *lm);
    if (challenge) BuildEndingPanel(canvas, static_cast<ChallengeLevelManager&>(*lm));
    BuildLevelErrorPanel(canvas, *lm);
}

}  // namespace

void BuildLevel() { BuildLevelScene<LevelManager, LevelBackground>(false); }
void BuildChallengeLevel() { BuildLevelScene<ChallengeLevelManager, ChallengeLevelBackground>(true); }
void BuildTutorialLevel1() {
    BuildLevelScene<TutorialManager1, TutorialLevelBackground, TutorialCat>(false, LevelInfo::ResourcePath(1, 1),
                                                                            BuildTutorial1Overlay);
}
void BuildTutorialLevel2() {
    BuildLevelScene<TutorialManager2, TutorialLevelBackground2>(false, LevelInfo::ResourcePath(1, 2), BuildTutorial2Overlay);
}

}  // namespace scenes
