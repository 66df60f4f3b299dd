// The main menu's first-visit walkthrough: six cards, each dimming the screen, lifting one
// area of the menu above the dimming and explaining it. Each lift of a finger shows the next.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "Engine/Widgets.h"
#include "Scripts/GameManager.h"
#include "Scripts/MainMenuManager.h"
#include "Scripts/SaveAndLoad/SavaManager.h"
#include "Scripts/UI/LevelScrollUI.h"

namespace {
// The offsets are in scene units of this many canvas units; they put each text beside its
// area on the menu's layout, clear of the area itself.
constexpr float kSceneUnit = 100;

struct TutorialCard {
    eng::GameObject* MainMenuManager::*area;
    eng::GameObject* MainMenuManager::*secondArea;  // lifted with the first (the level arrows), or none
    eng::GameObject* MainMenuManager::*textAnchor;
    eng::Vec2 offset;  // scene units
    const char* text;
};
const std::array<TutorialCard, 6> kCards = {{
    {&MainMenuManager::staminaButton, nullptr, &MainMenuManager::staminaButton, {3.0f, -1.9f},
     "这是你的体力，关卡失败会扣除体力，每日重新恢复"},
    {&MainMenuManager::previousLevelButton, &MainMenuManager::nextLevelButton, &MainMenuManager::nextLevelButton,
     {-3.75f, -4.6f}, "点击左右可切换章节关卡"},
    {&MainMenuManager::tools, nullptr, &MainMenuManager::tools, {-1.2f, -1.9f}, "有多种途径可以获取更多道具"},
    {&MainMenuManager::challenge, nullptr, &MainMenuManager::challenge, {2.2f, 2.7f},
     "每个章节关卡全部完成后，可进入章节挑战关卡"},
    {&MainMenuManager::collectionRect, nullptr, &MainMenuManager::collectionRect, {0, 2.7f}, "完成关卡挑战，解锁猫猫图鉴"},
    {&MainMenuManager::startGameRect, nullptr, &MainMenuManager::collectionRect, {0, -2.6f}, "现在开始寻觅喵喵吧"},
}};
constexpr int kEndStep = static_cast<int>(kCards.size());

void AllowPageScrolling(bool allowed) {
    if (LevelScrollUI* scroller = LevelScrollUI::instance())
        if (scroller->levelScroll) scroller->levelScroll->horizontal = allowed;
}

// The text may sit on a bubble of its own: then the bubble is what moves, shows and hides.
eng::GameObject* TextBox(eng::Text* text, eng::GameObject* layer) {
    eng::GameObject* obj = &text->gameObject();
    return obj->parent() && obj->parent() != layer ? obj->parent() : obj;
}

// A bubble as wide as its text needs (one full-width character a font size wide), two
// lines high once the text wraps. A text of two lines gets a bubble that ends its first line
// at the last comma that fits, so no word is split across the lines.
void FitBubble(eng::GameObject* bubble, const eng::Text& text) {
    constexpr float kMaxWidth = 940, kPadding = 100, kOneLine = 120, kTwoLines = 190;
    const std::string kComma = "，";
    std::vector<int> afterCommas;  // characters up to and with each comma
    int characters = 0;
    for (size_t i = 0; i < text.text.size(); ++i) {
        characters += (static_cast<unsigned char>(text.text[i]) & 0xC0) != 0x80;  // UTF-8 lead bytes
        if (text.text.compare(i, kComma.size(), kComma) == 0) afterCommas.push_back(characters);
    }
    // The size the text is drawn at, in canvas units: whole screen pixels, so on a small or
    // wide screen a few characters more may fit a line than the canvas size says.
    auto& rt = *bubble->GetComponent<eng::RectTransform>();
    float scale = rt.canvasRect().height > 0 ? rt.screenRect().height / rt.canvasRect().height : 1;
    float size = scale > 0 ? std::max(1.0f, std::round(text.fontSize * scale)) / scale : text.fontSize;
    // Half a character to spare, less than a whole one: the line ends where it should.
    auto widthOf = [size](int chars) { return (chars + 0.5f) * size + kPadding; };
    float width = characters * size + kPadding;
    bool wraps = width > kMaxWidth;
    if (wraps) {
        width = kMaxWidth;
        for (int first : afterCommas)
            if (widthOf(first) <= kMaxWidth && characters - first <= first) width = widthOf(first);
    }
    rt.sizeDelta = {width, wraps ? kTwoLines : kOneLine};
}

eng::Rect CanvasRectOf(eng::GameObject* obj) {
    auto* rt = obj ? obj->GetComponent<eng::RectTransform>() : nullptr;
    return rt ? rt->canvasRect() : eng::Rect{};
}
}  // namespace

void MainMenuManager::StartTutorialOnFirstVisit() {
    GameManager* gm = GameManager::instance();
    if (!gm || gm->hasEnteredMainMenuBefore) return;
    isInTutorialMode_ = true;
    tutorialStep_ = 0;
    UpdateTutorial();
}

void MainMenuManager::GoToNextTutorialStep() {
    ++tutorialStep_;
    UpdateTutorial();
}

// Card 0 shows at once; lifts count only from a moment later, so the lift that pressed the
// replay control does not skip it.
void MainMenuManager::ReplayTutorial() {
    tutorialStep_ = 0;
    UpdateTutorial();
    Invoke("EnbaleTutorialMode", 0.1f, [this] { EnbaleTutorialMode(); });
}

void MainMenuManager::EnbaleTutorialMode() { isInTutorialMode_ = true; }

void MainMenuManager::UpdateTutorial() {
    if (tutorialStep_ < 0 || tutorialStep_ > kEndStep) return;
    if (tutorialStep_ == kEndStep) {
        if (blackBackground) blackBackground->SetActive(false);
        PutBackLiftedAreas();
        if (tutorialText) TextBox(tutorialText, blackBackground)->SetActive(false);
        isInTutorialMode_ = false;
        // Written at once, so a walkthrough seen once stays seen even if the app is killed.
        if (GameManager* gm = GameManager::instance()) gm->hasEnteredMainMenuBefore = true;
        if (SavaManager* saves = SavaManager::instance()) saves->SaveGame();
        AllowPageScrolling(true);
        return;
    }
    const TutorialCard& card = kCards[tutorialStep_];
    if (blackBackground) blackBackground->SetActive(true);
    PutBackLiftedAreas();
    eng::GameObject* area = this->*card.area;
    originalParent = area ? area->parent() : nullptr;
    LiftArea(area);
    if (card.secondArea) LiftArea(this->*card.secondArea);
    if (tutorialText) {
        // The text's centre at the anchor's centre plus the offset, kept on the screen.
        eng::Rect anchor = CanvasRectOf(this->*card.textAnchor);
        eng::Rect layer = CanvasRectOf(blackBackground);
        tutorialText->text = card.text;
        eng::GameObject* box = TextBox(tutorialText, blackBackground);
        if (box != &tutorialText->gameObject()) FitBubble(box, *tutorialText);
        auto& rt = *box->GetComponent<eng::RectTransform>();
        float halfWidth = rt.sizeDelta.x / 2;
        float x = anchor.x + anchor.width / 2 + card.offset.x * kSceneUnit - layer.x;
        constexpr float kMargin = 30;
        x = std::clamp(x, halfWidth + kMargin, std::max(halfWidth + kMargin, layer.width - halfWidth - kMargin));
        float y = anchor.y + anchor.height / 2 + card.offset.y * kSceneUnit - layer.y;
        rt.anchorMin = rt.anchorMax = {0, 0};
        rt.anchoredPosition = {x, y};
        box->SetActive(true);
    }
    if (tutorialStep_ == 0) AllowPageScrolling(false);
}

// Moves `area` into the dimming layer where it is on the screen now.
void MainMenuManager::LiftArea(eng::GameObject* area) {
    auto* rt = area ? area->GetComponent<eng::RectTransform>() : nullptr;
    if (!rt || !blackBackground) return;
    liftedAreas_.push_back({eng::Ref<eng::GameObject>(area), rt->anchorMin, rt->anchorMax, rt->anchoredPosition, rt->sizeDelta});
    eng::Rect r = rt->canvasRect();
    eng::Rect layer = CanvasRectOf(blackBackground);
    area->SetParent(blackBackground);
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->sizeDelta = {r.width, r.height};
    rt->anchoredPosition = {r.x + r.width * rt->pivot.x - layer.x, r.y + r.height * rt->pivot.y - layer.y};
}

// Returns the lifted areas under `originalParent` with the layout they had there.
void MainMenuManager::PutBackLiftedAreas() {
    for (LiftedArea& lifted : liftedAreas_) {
        eng::GameObject* area = lifted.area.get();
        if (!area || !originalParent) continue;
        area->SetParent(originalParent);
        auto* rt = area->GetComponent<eng::RectTransform>();
        rt->anchorMin = lifted.anchorMin;
        rt->anchorMax = lifted.anchorMax;
        rt->anchoredPosition = lifted.anchoredPosition;
        rt->sizeDelta = lifted.sizeDelta;
    }
    liftedAreas_.clear();
}
