// The "MainMenu" scene: the hub between levels. A phone-width column over the menu backdrop
// holds the counts at the top, the title, the selected level's card, the start button and the
// round buttons; the pages and pop-ups lie above it. Laid out on a 1080 x 2400 canvas.
#include <algorithm>
#include <string>
#include "Scripts/GameIds.h"

#include "Engine/Animator.h"
#include "Engine/Resources.h"
#include "Scenes/Scenes.h"
#include "Scenes/UiKit.h"
#include "Scripts/Ads/PanelBannerAdControllers.h"
#include "Scripts/Effects/ButtonFX.h"
#include "Scripts/GameInfo/LevelInfo.h"
#include "Scripts/GameManager.h"
#include "Scripts/MainMenuAudioController.h"
#include "Scripts/MainMenuManager.h"
#include "Scenes/MainMenuPages.h"
#include "Scripts/UI/BackdropFit.h"
#include "Scripts/UI/ChallengeButtonUI.h"
#include "Scripts/UI/ChapterTitleUI.h"
#include "Scripts/UI/LevelScrollUI.h"
#include "Scripts/UI/OptionsToggle.h"
#include "Scripts/UI/SettingsPanelUI.h"
#include "Scripts/UI/StaminaPanelCountdownUI.h"
#include "Scripts/UI/ToggleSwitchUI.h"
#include "Scripts/UI/VideoSign.h"

namespace scenes {

namespace {

// Ink for the stamina count in the stamina pop-up; the other labels on the cards use ui::kInk or
// softer browns given in place.
const eng::Color kOrangeInk = eng::Color::Rgb255(230, 120, 40);

// White bold text with a dark brown outline, so it stays readable on buttons, on the dimming
// bubble and straight on the backdrop. It sets no rectangle: the caller must place the returned
// label, with At or Stretch.
eng::Text* OutlinedLabel(eng::GameObject* parent, const std::string& name, const std::string& text, float size) {
    auto* t = ui::Label(parent, name, text, size, ui::kWhite, eng::TextAnchor::MiddleCenter, true);
    t->outlineColor = eng::Color::Rgb255(92, 58, 33);
    t->outlineWidth = 4;
    return t;
}

// A decorative picture: it keeps the art's proportions inside `size` and takes no presses, so one
// laid on a button leaves the press to that button. The position is that of the picture's centre,
// measured from the anchor.
eng::Image* Picture(eng::GameObject* parent, const std::string& name, const std::string& path, eng::Vec2 anchor,
                    eng::Vec2 pos, eng::Vec2 size) {
    auto* img = ui::Image(parent, name, ui::Art(path));
    img->preserveAspect = true;
    img->raycastTarget = false;
    ui::Rect(&img->gameObject()).At(anchor, pos, size);
    return img;
}

// A red "!" in the top-right corner of a round button.
eng::GameObject* Mark(eng::GameObject* parent, const std::string& name) {
    // The centre lies 18 in from both edges and the mark is 64 wide, so it sticks out 14 past the
    // corner.
    auto* mark = Picture(parent, name, "UI/ExclamationMark", {1, 1}, {-18, -18}, {64, 64});
    return &mark->gameObject();
}

// A round button with its caption underneath; `area` is the rectangle the walkthrough lifts.
eng::Button* RoundButton(eng::GameObject* area, const std::string& name, const std::string& art,
                         const std::string& caption, std::function<void()> onPress) {
    auto* b = ui::IconButton(area, name, art, std::move(onPress));
    // The 190 square hangs from the top edge of `area` and the caption takes the bottom 60. In the
    // 280 high areas of the round row this leaves a gap of 30 between them.
    ui::Rect(&b->gameObject()).At({0.5f, 1}, {0, -95}, {190, 190});
    auto* label = OutlinedLabel(area, "Caption", caption, 40);
    ui::Rect(&label->gameObject()).At({0.5f, 0}, {0, 30}, {240, 60});
    return b;
}

// A cream pill with an icon at its left end and a count in it (the top row's counters).
eng::Text* CountPill(eng::GameObject* button, const std::string& icon, const std::string& labelName) {
    // The icon is 120 wide with its centre 40 from the left end, so it overhangs the pill by 20
    // and reaches 100 into it. The count's side insets of 96 and 70 keep the number between the
    // icon and the plus.
    Picture(button, "Icon", icon, {0, 0.5f}, {40, 0}, {120, 120});
    auto* count = ui::Label(button, labelName, "0", 54, ui::kInk, eng::TextAnchor::MiddleCenter, true);
    ui::Rect(&count->gameObject()).Stretch(96, 6, 70, 10);
    return count;
}

// A button that draws nothing itself: what it shows lies in its children.
eng::Button* HitArea(eng::GameObject* parent, const std::string& name, std::function<void()> onPress) {
    // Fully transparent, but unlike Picture it stays a press target: this image is what receives
    // the press, so it must not be switched off as a target.
    auto* img = ui::Image(parent, name, nullptr, {1, 1, 1, 0});
    auto* b = img->gameObject().AddComponent<eng::Button>();
    img->gameObject().AddComponent<ButtonFX>();
    // A null `onPress` leaves the handler empty. Such buttons, like the tools package, are handed
    // over through a MainMenuManager field instead.
    b->sceneHandler = std::move(onPress);
    return b;
}

// The pill fills its parent, so the caller sets place and size on a holder node first. CountPill
// and PlusDisc then add the contents to the returned button's object.
eng::Button* PillButton(eng::GameObject* parent, const std::string& name, std::function<void()> onPress) {
    auto* img = ui::Image(parent, name, ui::Art("UI/CountPill", 48));
    auto* b = img->gameObject().AddComponent<eng::Button>();
    img->gameObject().AddComponent<ButtonFX>();
    b->sceneHandler = std::move(onPress);
    ui::Rect(&img->gameObject()).Stretch(0, 0, 0, 0);
    return b;
}

// The small orange "+" at a pill's right end; a button of its own when `name` is given.
eng::Button* PlusDisc(eng::GameObject* pill, const std::string& name) {
    // Without a name the plus is a plain picture: a press on it counts for the pill around it, and
    // there is no button to return, so the result is null.
    if (name.empty()) {
        Picture(pill, "Plus", "UI/IconPlus", {1, 0.5f}, {-38, 0}, {72, 72});
        return nullptr;
    }
    // Built with no handler; the caller keeps the returned button in a menu field. It is slightly
    // larger than the plain plus, 84 against 72, as it is a press target of its own.
    auto* b = ui::IconButton(pill, name, "UI/IconPlus", nullptr);
    ui::Rect(&b->gameObject()).At({1, 0.5f}, {-38, 0}, {84, 84});
    return b;
}

// A pill button with a video badge: the reward-video offers.
eng::Button* VideoButton(eng::GameObject* parent, const std::string& name, const std::string& caption, ui::ButtonStyle style,
                         eng::Vec2 anchor, eng::Vec2 pos, eng::Vec2 size) {
    auto* b = ui::TextButton(parent, name, caption, style, nullptr);
    ui::Rect(&b->gameObject()).At(anchor, pos, size);
    // The sign at the left end, the caption in the room to its right: on a small button the
    // sign shrinks with it so it never runs into the caption.
    float icon = std::min(96.f, size.y * 0.6f), iconX = icon * 0.5f + (size.y >= 150 ? 34 : 22);
    // TextButton's caption is looked up by its child name "Text", so that name must stay as it is
    // in ui::TextButton.
    auto* label = b->gameObject().Find("Text");
    // For a button 170 high the icon is capped at 96, its centre is at 48 + 34 = 82 and the
    // caption starts at 82 + 48 + 6 = 136. At a height of 120 the icon is 72, its centre is at 36
    // + 22 = 58 and the caption starts at 100.
    ui::Rect(label).Stretch(iconX + icon * 0.5f + 6, 8, 30, 14);
    Picture(&b->gameObject(), "IconVideo", "UI/IconVideo", {0, 0.5f}, {iconX, 4}, {icon, icon});
    return b;
}

// The button is 130 wide with its centre 40 inside the card's top-right corner, so it overhangs
// both edges by 25.
eng::Button* CloseButton(eng::GameObject* card, const std::string& name, std::function<void()> onPress) {
    auto* b = ui::IconButton(card, name, "UI/IconClose", std::move(onPress));
    ui::Rect(&b->gameObject()).At({1, 1}, {-40, -40}, {130, 130});
    return b;
}

// `y` is the distance of the text's centre from the card's top, negative downwards. The default
// -110 with a height of 110 fills the strip from 55 to 165 below the edge.
eng::Text* Title(eng::GameObject* card, const std::string& text, float y = -110) {
    auto* t = ui::Label(card, "Title", text, 76, ui::kInk, eng::TextAnchor::MiddleCenter, true);
    ui::Rect(&t->gameObject()).At({0.5f, 1}, {0, y}, {600, 110});
    return t;
}

// Creates and places a label in one call. `pos` is the centre of `box` even for left-aligned text,
// which therefore starts at pos.x - box.x / 2: the setting captions at 270 with a 260 wide box
// start at 140, clear of the icon that ends at 118.
eng::Text* Line(eng::GameObject* parent, const std::string& name, const std::string& text, float size, eng::Vec2 anchor,
                eng::Vec2 pos, eng::Vec2 box, eng::Color color = ui::kInk, eng::TextAnchor align = eng::TextAnchor::MiddleCenter,
                bool bold = false) {
    auto* t = ui::Label(parent, name, text, size, color, align, bold);
    ui::Rect(&t->gameObject()).At(anchor, pos, box);
    return t;
}

// A looping state with one key per track: no offset, full opacity. It gives an animator somewhere
// to rest, and its keys undo what a finished move left behind, such as the faded and raised end of
// RiseUp.
eng::AnimationState Still(const std::string& name) {
    eng::AnimationState s;
    s.name = name;
    s.loop = true;
    s.offset = {{0, {0, 0}}};
    s.opacity = {{0, 1}};
    return s;
}

// ---- the main screen ----

// "第一章 · 温馨小屋": the chapter's number and its name from the chapter list of the content.
std::string ChapterTitle(int chapter) {
    // The range check below must match the length of this table, since chapter - 1 indexes it. A
    // chapter outside 1 to 4 gets an empty prefix instead of reading past the end.
    static const char* numbers[] = {"一", "二", "三", "四"};
    std::string title = chapter >= 1 && chapter <= 4 ? std::string("第") + numbers[chapter - 1] + "章" : "";
    // The entry found below points into `list`, so `list` has to stay alive until the name has
    // been copied out. A missing list or entry gives no pointer, and the heading is then the
    // chapter number alone.
    auto list = eng::Resources::LoadJson("Chapters/chapters");
    const nlohmann::json* entry = ChapterListEntry(list, chapter);
    // The type is checked before get, which would throw on a name that isn't a string. Chapter 1
    // named 温馨小屋 gives "第一章 · 温馨小屋".
    if (entry && entry->contains("name") && (*entry)["name"].is_string()) return title + " · " + (*entry)["name"].get<std::string>();
    return title;
}

// Across the 1080 row the stamina pill spans 45 to 335, the tools 369 to 899 and the settings
// button 912 to 1048, so widening one means moving its neighbours. The press handlers hold `menu`
// by reference, so the manager must live as long as these buttons.
void BuildTopRow(eng::GameObject* column, MainMenuManager& menu) {
    auto* row = ui::Node(column, "topRow");
    ui::Rect(row).At({0.5f, 1}, {0, -150}, {1080, 140});

    menu.staminaButton = ui::Node(row, "staminaButton");
    ui::Rect(menu.staminaButton).At({0, 0.5f}, {190, 0}, {290, 116});
    auto* stamina = PillButton(menu.staminaButton, "OpenStaminaDetailPanel", [&menu] { menu.OpenStaminaDetailPanel(); });
    menu.staminaOnTopButton = CountPill(&stamina->gameObject(), "UI/IconStamina", "staminaOnTopButton");
    PlusDisc(&stamina->gameObject(), "");

    // Two pills of 250 in a width of 530 leave 30 between them. Both pills open the same tools
    // pop-up, while the plus on each is a separate button kept in the menu.
    menu.tools = ui::Node(row, "tools");
    ui::Rect(menu.tools).At({0, 0.5f}, {634, 0}, {530, 116});
    auto* magnifier = ui::Node(menu.tools, "magnifier");
    ui::Rect(magnifier).At({0, 0.5f}, {125, 0}, {250, 116});
    auto* magnifierPill = PillButton(magnifier, "OpenToolsDetailPanel", [&menu] { menu.OpenToolsDetailPanel(); });
    menu.magnifierAmountOnMainMenu = CountPill(&magnifierPill->gameObject(), "UI/IconMagnifier", "magnifierAmountOnMainMenu");
    menu.magnifierButton = PlusDisc(&magnifierPill->gameObject(), "magnifierButton");
    auto* hourglass = ui::Node(menu.tools, "hourglass");
    ui::Rect(hourglass).At({1, 0.5f}, {-125, 0}, {250, 116});
    auto* hourglassPill = PillButton(hourglass, "OpenToolsDetailPanel2", [&menu] { menu.OpenToolsDetailPanel(); });
    menu.hourglassAmountOnMainMenu = CountPill(&hourglassPill->gameObject(), "UI/IconHourglass", "hourglassAmountOnMainMenu");
    menu.hourglassButton = PlusDisc(&hourglassPill->gameObject(), "hourglassButton");

    auto* settings = ui::IconButton(row, "OpenSettings", "UI/IconSettings", [&menu] { menu.OpenSettings(); });
    ui::Rect(&settings->gameObject()).At({1, 0.5f}, {-100, 0}, {136, 136});
    // The walkthrough again, under the settings.
    auto* replay = ui::TextButton(column, "ReplayTutorial", "引导", ui::ButtonStyle::Teal, [&menu] { menu.ReplayTutorial(); });
    // Centred 100 from the right edge like the settings button above it. It spans 252 to 348 below
    // the top, while the settings button ends at 218.
    ui::Rect(&replay->gameObject()).At({1, 1}, {-100, -300}, {150, 96});
    // Set smaller by hand because the button is only 150 wide.
    replay->gameObject().Find("Text")->GetComponent<eng::Text>()->fontSize = 40;
}

// The level scroller under the chapter's heading.
LevelScrollUI* BuildLevelCard(eng::GameObject* column, MainMenuManager& menu) {
    // The scroller must bring a descendant named "chapterTitle" with a Text on it: the lookup
    // below uses the result without a check.
    LevelScrollUI* scroller = BuildLevelScroller(column, menu);
    auto* heading = scroller->gameObject().AddComponent<ChapterTitleUI>();
    heading->titleText = scroller->gameObject().Find("chapterTitle")->GetComponent<eng::Text>();
    // Titles are added in chapter order, so chapter 1 is at index 0. They are built once here, not
    // again on a chapter change.
    for (int chapter = 1; chapter <= GameManager::TOTAL_CHAPTERS_AMOUNT; ++chapter) heading->titles.push_back(ChapterTitle(chapter));
    return scroller;
}

// The button that opens the chapter page. Its animator has two states: Idle, and RiseUp, which
// lifts the button while fading it out and then goes back to Idle.
void BuildChapterButton(eng::GameObject* column, MainMenuManager& menu) {
    // The animator moves a holder, so the press effect on the button itself keeps its own scale.
    auto* holder = ui::Node(column, "chapterSelectionButton");
    ui::Rect(holder).At({0.5f, 1}, {0, -1345}, {470, 124});
    auto* anim = holder->AddComponent<eng::Animator>();
    eng::AnimationState rise;
    rise.name = "RiseUp";
    rise.duration = 0.5f;
    // Key times are fractions of the duration, so 0.3 falls at 0.15 seconds. The small hop of 40
    // comes with the largest scale, and the fade only starts at the halfway key.
    rise.offset = {{0, {0, 0}}, {0.3f, {0, 40}}, {1, {0, 140}}};
    rise.scale = {{0, 1}, {0.3f, 1.12f}, {1, 1.05f}};
    rise.opacity = {{0, 1}, {0.5f, 1}, {1, 0}};
    rise.next = "Idle";
    anim->states = {Still("Idle"), rise};
    // The trigger has the same name as the state. Code that fires it depends on this string.
    anim->triggers = {{"RiseUp", "RiseUp"}};
    menu.chapterSelectionButtonAnim = anim;
    auto* b = ui::TextButton(holder, "OpenChapterSelection", "选择章节", ui::ButtonStyle::Teal,
                             [&menu] { menu.OpenChapterSelection(); });
    ui::Rect(&b->gameObject()).Stretch();
}

void BuildStartButton(eng::GameObject* column, MainMenuManager& menu) {
    // The outer node carries place and size, and the button stretches to fill it. Both are kept in
    // the menu, so either can be handled on its own.
    menu.startGameRect = ui::Node(column, "startGameRect");
    ui::Rect(menu.startGameRect).At({0.5f, 1}, {0, -1520}, {660, 180});
    // No handler is given here: the menu gets the button itself through startGameButton.
    menu.startGameButton = ui::TextButton(menu.startGameRect, "startGameButton", "开始游戏", ui::ButtonStyle::Orange, nullptr);
    eng::GameObject* b = &menu.startGameButton->gameObject();
    ui::Rect(b).Stretch();
    auto* caption = b->Find("Text")->GetComponent<eng::Text>();
    caption->fontSize = 66;
    // The right inset of 170, against 40 on the left, shifts the centred caption away from the
    // cost, or the video sign, at the right end.
    ui::Rect(&caption->gameObject()).Stretch(40, 10, 170, 16);
    // What a start costs: one stamina.
    auto* cost = ui::Node(b, "cost");
    ui::Rect(cost).At({1, 0.5f}, {-105, 4}, {150, 90});
    Picture(cost, "IconStamina", "UI/IconStamina", {0, 0.5f}, {36, 0}, {72, 72});
    OutlinedLabel(cost, "Amount", "-1", 44)->gameObject().GetComponent<eng::RectTransform>()->At({1, 0.5f}, {-36, 0},
                                                                                               {72, 80});
    // With no stamina left a start plays the stamina video: its sign stands where the cost was.
    VideoSign::Attach(*b, &Picture(b, "IconVideo", "UI/IconVideo", {1, 0.5f}, {-105, 4}, {100, 100})->gameObject(),
                      GameManager::EnteringPlaysVideoNow, cost);
}

// Three areas, each 260 wide, with centres 310 apart, which leaves gaps of 50. Each area holds a
// button and its caption, so the two move together.
void BuildRoundButtons(eng::GameObject* column, MainMenuManager& menu) {
    auto* row = ui::Node(column, "roundButtons");
    ui::Rect(row).At({0.5f, 1}, {0, -1770}, {1080, 280});

    menu.challenge = ui::Node(row, "challenge");
    ui::Rect(menu.challenge).At({0.5f, 0.5f}, {-310, 0}, {260, 280});
    GameManager* gm = GameManager::instance();
    // Without a GameManager, or with no chapter selected yet (a number below 1), chapter 1's
    // picture is used, so the path never names a chapter 0.
    int chapter = gm && gm->currentlySelectedChapterNumber >= 1 ? gm->currentlySelectedChapterNumber : 1;
    std::string challengeArt = "Chapters/Chapter" + std::to_string(chapter) + "/ChallengeButton";
    menu.challengeButton = RoundButton(menu.challenge, "challengeButton", challengeArt, "章节挑战", nullptr);
    auto* picture = menu.challengeButton->gameObject().AddComponent<ChallengeButtonUI>();
    // ChallengeButtonUI gets the button's own image together with one picture per chapter. The
    // list is filled from chapter 1 up, so chapter c is at index c - 1 and the loop's order
    // matters.
    picture->challengeImage = menu.challengeButton->GetComponent<eng::Image>();
    for (int c = 1; c <= GameManager::TOTAL_CHAPTERS_AMOUNT; ++c)
        picture->imageList.push_back(ui::Art("Chapters/Chapter" + std::to_string(c) + "/ChallengeButton"));
    menu.challengeLevelExclamationMark = Mark(&menu.challengeButton->gameObject(), "challengeLevelExclamationMark");
    // An open challenge entered with no stamina left plays the stamina video.
    eng::Button* challengeButton = menu.challengeButton;
    // Testing `interactable` first keeps the sign off a challenge that can't be pressed. The
    // lambda holds a copy of the button pointer, not a reference to the local variable, because it
    // outlives this function. There is no cost label to swap out here, so the last argument is
    // left off.
    VideoSign::Attach(challengeButton->gameObject(),
                      &Picture(&challengeButton->gameObject(), "IconVideo", "UI/IconVideo", {1, 0}, {-24, 30}, {84, 84})->gameObject(),
                      [challengeButton] { return challengeButton->interactable && GameManager::EnteringPlaysVideoNow(); });

    menu.collectionRect = ui::Node(row, "collectionRect");
    ui::Rect(menu.collectionRect).At({0.5f, 0.5f}, {0, 0}, {260, 280});
    auto* album = RoundButton(menu.collectionRect, "OpenCollection", "UI/IconAlbum", "猫咪图鉴", [&menu] { menu.OpenCollection(); });
    menu.catCollectionButtonExclamationMark = Mark(&album->gameObject(), "catCollectionButtonExclamationMark");

    auto* gift = ui::Node(row, "dailyGift");
    ui::Rect(gift).At({0.5f, 0.5f}, {310, 0}, {260, 280});
    // The button itself is a clear hit area, so its own dimming when claimed never greys the box.
    menu.dailyGiftButton = HitArea(gift, "dailyGiftButton", [&menu] { menu.ClaimDailyGift(); });
    eng::GameObject* h = &menu.dailyGiftButton->gameObject();
    ui::Rect(h).At({0.5f, 1}, {0, -95}, {200, 200});
    // The claimable and the claimed box fill the same square, so just one of them may be active at
    // a time. The build starts with the claimable one showing.
    menu.dailyGiftUnclaimedImage = &Picture(h, "dailyGiftUnclaimedImage", "UI/DailyGiftClaimable", {0.5f, 0.5f}, {0, 0},
                                            {200, 200})->gameObject();
    menu.dailyGiftClaimedImage = &Picture(h, "dailyGiftClaimedImage", "UI/DailyGiftClaimed", {0.5f, 0.5f}, {0, 0},
                                          {200, 200})->gameObject();
    menu.dailyGiftClaimedImage->SetActive(false);
    // Added after both boxes so that it is drawn on top of them.
    menu.dailyGiftExclamationMark = Mark(h, "dailyGiftExclamationMark");
    ui::Rect(&OutlinedLabel(gift, "Caption", "每日礼包", 40)->gameObject()).At({0.5f, 0}, {0, 30}, {240, 60});
}

// The free tools offer: a gift that bobs at the card's corner once its timer runs out.
void BuildToolsPackageButton(eng::GameObject* column, MainMenuManager& menu) {
    // The button shows and hides; the wobble moves a holder inside it, so the press effect keeps its own scale.
    // Beside the title, between the top row and the level card: clear of the card's arrows.
    auto* b = HitArea(column, "toolsPackagePopupButton", nullptr);
    // Spans 890 to 1060 across the 1080 wide body, just clear of the logo, which ends at 880. From
    // the top it runs from 360 to 530, below the replay button, which ends at 348 on a 2400 high
    // canvas.
    ui::Rect(&b->gameObject()).At({1, 1}, {-105, -445}, {170, 170});
    auto* gift = Picture(&b->gameObject(), "gift", "UI/ToolsPackage", {0.5f, 0.5f}, {0, 0}, {170, 170});
    auto* anim = gift->gameObject().AddComponent<eng::Animator>();
    eng::AnimationState bob;
    bob.name = "Bob";
    bob.duration = 1.6f;
    bob.loop = true;
    // The shaking takes the first 0.4 of the loop, 0.64 of 1.6 seconds, and the gift then hangs
    // straight for the rest. The first and last keys are equal in both tracks, so the loop repeats
    // without a jump.
    bob.rotation = {{0, 0}, {0.1f, -8}, {0.2f, 8}, {0.3f, -5}, {0.4f, 0}, {1, 0}};
    bob.scale = {{0, 1}, {0.5f, 1.06f}, {1, 1}};
    anim->states = {bob};
    auto* tag = ui::Image(&b->gameObject(), "tag", ui::Art("UI/ButtonOrange", 60));
    tag->raycastTarget = false;
    // Centred 2 above the button's bottom edge and 58 high, so the tag hangs 27 below it.
    ui::Rect(&tag->gameObject()).At({0.5f, 0}, {0, 2}, {170, 58});
    ui::Rect(&OutlinedLabel(&tag->gameObject(), "Text", "免费道具", 30)->gameObject()).Stretch(0, 4, 0, 6);
    menu.toolsPackagePopupButton = b;
    // Hidden from the start; the menu holds the button in toolsPackagePopupButton to bring it up.
    b->gameObject().SetActive(false);
}

// Builds the main page and returns the level scroller, because BuildMainMenu still has to give it
// the album's list, which doesn't exist yet at this point.
LevelScrollUI* BuildMainScreen(eng::GameObject* canvas, MainMenuManager& menu) {
    auto* page = ui::Node(canvas, "mainMenu");
    ui::Rect(page).Stretch();
    // A phone-width column: on a wide window the controls stay together.
    auto* column = ui::Node(page, "column");
    auto& r = ui::Rect(column);
    // Both anchors at the middle in x make the width exactly sizeDelta.x, 1080. The anchors 0 and
    // 1 in y with a delta of 0 make the height follow the page.
    r.anchorMin = {0.5f, 0};
    r.anchorMax = {0.5f, 1};
    r.sizeDelta = {1080, 0};
    // The top row hangs on the column and not on the body, so it stays at the screen's top edge.
    // On a canvas 2600 high the centred body starts 100 lower, and the logo's centre lies at 500
    // instead of 400.
    BuildTopRow(column, menu);
    // The rest keeps to the middle: on a taller screen the spare height goes above and below.
    auto* body = ui::Node(column, "body");
    ui::Rect(body).At({0.5f, 0.5f}, {0, 0}, {1080, 2400});
    Picture(body, "GameLogo", "UI/GameLogo", {0.5f, 1}, {0, -400}, {680, 272});
    LevelScrollUI* scroller = BuildLevelCard(body, menu);
    BuildChapterButton(body, menu);
    BuildStartButton(body, menu);
    BuildRoundButtons(body, menu);
    BuildToolsPackageButton(body, menu);
    menu.mainMenu = page;
    return scroller;
}

// ---- full pages ----

eng::GameObject* Page(eng::GameObject* canvas, const std::string& name, const std::string& title, const std::string& back,
                      MainMenuManager& menu) {
    // The shared frame of the chapter and album pages: a sheet with a title and a back button to
    // the main menu. The page is returned inactive, and callers add their contents to it
    // afterwards.
    auto* page = ui::Node(canvas, name);
    ui::Rect(page).Stretch();
    // A phone-width sheet, as the menu's column: on a wide window its rows stay together.
    auto* sheet = ui::Image(page, "pageBackground", ui::Art("UI/PageBackground", 64));
    auto& sheetRect = ui::Rect(&sheet->gameObject());
    sheetRect.anchorMin = {0.5f, 0};
    sheetRect.anchorMax = {0.5f, 1};
    sheetRect.anchoredPosition = {0, 0};
    // The width is fixed at 1020. The height is relative to the page because the anchors span it:
    // 120 less than the page, which leaves 60 free above and below.
    sheetRect.sizeDelta = {1080 - 2 * 30, -2 * 60};
    auto* card = &sheet->gameObject();
    Title(card, title, -120);
    auto* b = ui::IconButton(card, back, "UI/ArrowLeft", [&menu] { menu.OpenMainMenu(); });
    ui::Rect(&b->gameObject()).At({0, 1}, {100, -120}, {130, 130});
    page->SetActive(false);
    return page;
}

void BuildChapterPage(eng::GameObject* canvas, MainMenuManager& menu) {
    menu.chapterSelection = Page(canvas, "chapterSelection", "选择章节", "OpenMainMenu3", menu);
    // The animator sits on the whole page, so sheet, heading and list move together: in 0.3
    // seconds they rise from 120 below their place while fading in.
    auto* anim = menu.chapterSelection->AddComponent<eng::Animator>();
    eng::AnimationState in;
    in.name = "SlideIn";
    in.duration = 0.3f;
    in.offset = {{0, {0, -120}}, {1, {0, 0}}};
    in.opacity = {{0, 0}, {1, 1}};
    anim->states = {in};
    menu.chapterSelectionpageAnim = anim;
    // "pageBackground" is the name Page gives the sheet. Renaming it there would break this
    // lookup, whose result is used unchecked.
    menu.chapterSelectionList = ui::Node(menu.chapterSelection->Find("pageBackground"), "chapterSelectionList");
    // The inset of 220 clears the heading: the title ends 175 below the sheet's top and the back
    // button 185.
    ui::Rect(menu.chapterSelectionList).Stretch(40, 60, 40, 220);
    BuildChapterEntries(menu.chapterSelectionList);
}

// The canvas is passed along with the page because the album's detail pop-up goes over the canvas,
// not inside the page. The returned entries' list is meant for the level scroller.
eng::GameObject* BuildCollectionPage(eng::GameObject* canvas, MainMenuManager& menu) {
    menu.collection = Page(canvas, "collection", "猫咪图鉴", "OpenMainMenu4", menu);
    return BuildAlbum(menu.collection, canvas);
}

// ---- pop-ups ----

eng::GameObject* SettingRow(eng::GameObject* card, const std::string& name, const std::string& icon, const std::string& caption,
                            float y) {
    // Returns the empty place for the switch at the row's right end, not the row itself, so the
    // result can go straight into Switch. The rows are 150 high and the callers step `y` by 180,
    // which leaves 30 between them.
    auto* row = ui::Node(card, name + "Row");
    ui::Rect(row).At({0.5f, 1}, {0, y}, {720, 150});
    Picture(row, "Icon", icon, {0, 0.5f}, {60, 0}, {116, 116});
    Line(row, "Caption", caption, 54, {0, 0.5f}, {270, 0}, {260, 90}, ui::kInk, eng::TextAnchor::MiddleLeft, true);
    auto* place = ui::Node(row, "switch");
    ui::Rect(place).At({1, 0.5f}, {-110, 0}, {216, 116});
    return place;
}

// A switch that looks like one: a track that turns teal when on and a knob that slides to its end.
// Its change sets the mixer level `parameter` (none for "") and stores the settings key.
eng::Toggle* Switch(eng::GameObject* place, const std::string& name, const std::string& parameter, const std::string& key) {
    auto* hit = ui::Image(place, name, nullptr, {1, 1, 1, 0});  // a clear hit area over the whole switch
    ui::Rect(&hit->gameObject()).Stretch();
    eng::GameObject* s = &hit->gameObject();
    // Both tracks cover the whole switch and take no presses, so a press lands on the clear hit
    // area, which carries the toggle.
    auto track = [s](const char* part, const char* art) {
        auto* img = ui::Image(s, part, ui::Art(art));
        img->raycastTarget = false;
        ui::Rect(&img->gameObject()).Stretch();
        return &img->gameObject();
    };
    eng::GameObject* off = track("trackOff", "UI/SwitchTrackOff");
    eng::GameObject* on = track("trackOn", "UI/SwitchTrackOn");
    auto* knob = ui::Image(s, "knob", ui::Art("UI/SwitchKnob"));
    knob->raycastTarget = false;
    // The knob is created after the tracks so that it lies on top. It starts at 46, the on
    // position, to agree with the toggle's starting value and with onX below. At that place its
    // edge is 94 from the middle, which leaves 14 to the end of the 216 wide switch.
    ui::Rect(&knob->gameObject()).At({0.5f, 0.5f}, {46, 2}, {96, 96});

    auto* toggle = s->AddComponent<eng::Toggle>();
    toggle->graphic = on;
    toggle->offGraphic = off;
    // Set before the listener is added and without notifying, so building the scene doesn't run
    // SetupAudio.
    toggle->SetIsOnWithoutNotify(true);  // the scene's switches start on, as the settings do
    auto* options = s->AddComponent<OptionsToggle>();
    options->toggle = toggle;
    options->parameterName = parameter;
    options->settingsName = key;
    // The new value isn't passed on. OptionsToggle has been given the toggle itself, so its fields
    // must be set before the first change arrives.
    toggle->onValueChanged.AddListener([options](bool) { options->SetupAudio(); });
    auto* look = s->AddComponent<ToggleSwitchUI>();
    look->toggle = toggle;
    look->knob = &ui::Rect(&knob->gameObject());
    // Must stay in step with the knob's size and the switch's width: the two positions mirror each
    // other around the middle.
    look->offX = -46;
    look->onX = 46;
    return toggle;
}

void BuildSettings(eng::GameObject* canvas, MainMenuManager& menu) {
    auto* panel = ui::Node(canvas, "settings");
    auto* card = ui::ModalCard(panel, 860, 920);
    ui::Rect(card).anchoredPosition = {0, 120};  // clear of the banner along the bottom
    Title(card, "设置");
    CloseButton(card, "CloseMainMenuPopupPanels", [&menu] { menu.CloseMainMenuPopupPanels(); });
    auto* panelUI = panel->AddComponent<SettingsPanelUI>();
    // SettingRow runs first and makes the place that Switch then fills. The key ties a switch to
    // its stored setting, so the row's icon, mixer parameter and key have to be changed together.
    panelUI->musicToggle = Switch(SettingRow(card, "music", "UI/IconMusic", "音乐", -290), "musicToggle", "Music", SettingKeys::MUSIC);
    panelUI->soundFXToggle = Switch(SettingRow(card, "soundFX", "UI/IconSoundFX", "音效", -470), "soundFXToggle", "SFX", SettingKeys::SOUND_FX);
    panelUI->vibrationToggle = Switch(SettingRow(card, "vibration", "UI/IconVibration", "振动", -650), "vibrationToggle", "", SettingKeys::VIBRATION);
    Line(card, "Footer", "设置会自动保存", 36, {0.5f, 0}, {0, 90}, {700, 60}, eng::Color::Rgb255(160, 120, 90));
    panel->AddComponent<SettingsPanelBannerAdController>();
    menu.settings = panel;
    // Every pop-up is switched off at the end of its builder, so the scene opens on the main
    // screen alone.
    panel->SetActive(false);
}

void BuildStaminaDetail(eng::GameObject* canvas, MainMenuManager& menu) {
    auto* panel = ui::Node(canvas, "staminaDetailPanel");
    auto* card = ui::ModalCard(panel, 860, 1060);
    ui::Rect(card).anchoredPosition = {0, 140};
    Title(card, "体力");
    CloseButton(card, "CloseMainMenuPopupPanels2", [&menu] { menu.CloseMainMenuPopupPanels(); });
    auto* heart = Picture(card, "IconStamina", "UI/IconStamina", {0.5f, 1}, {0, -340}, {250, 250});
    menu.staminaOnDetailPanel = ui::Badge(&heart->gameObject(), "staminaOnDetailPanel");
    menu.staminaOnDetailPanel->fontSize = 56;
    // Badge returns its text label. The disc drawn around it is the label's parent, so that parent
    // is what gets placed and sized here.
    ui::Rect(menu.staminaOnDetailPanel->gameObject().parent()).At({1, 1}, {-20, -26}, {104, 104});
    // The "0 / 5" is only a starting text; the label is handed to StaminaPanelCountdownUI below.
    auto* count = Line(card, "currentStaminaText", "0 / 5", 60, {0.5f, 1}, {0, -540}, {500, 90}, kOrangeInk,
                       eng::TextAnchor::MiddleCenter, true);
    panel->AddComponent<StaminaPanelCountdownUI>()->currentStaminaText = count;
    Line(card, "Hint", "每次进入关卡消耗 1 点体力\n每天登录自动恢复满体力", 40, {0.5f, 1}, {0, -680}, {740, 140});
    // No press handler is set by VideoButton. The button is reachable through the menu's field.
    menu.replenishStaminaButton = VideoButton(card, "replenishStaminaButton", "补满体力", ui::ButtonStyle::Orange, {0.5f, 0},
                                              {0, 150}, {600, 170});
    panel->AddComponent<StaminaPanelAdController>();
    menu.staminaDetailPanel = panel;
    panel->SetActive(false);
}

eng::Button* ToolRow(eng::GameObject* card, const std::string& icon, const std::string& name, const std::string& hint,
                     const std::string& buttonName, float y) {
    auto* row = ui::Image(card, name + "Row", ui::Art("UI/CountPill", 48), eng::Color::Rgb255(255, 240, 215));
    row->raycastTarget = false;
    // The rows are 300 high, and the centres at 380 and 720 below the card's top leave 40 between
    // them. The second row ends at 870, above the hint line at the card's foot, which starts at
    // 910.
    ui::Rect(&row->gameObject()).At({0.5f, 1}, {0, y}, {760, 300});
    eng::GameObject* r = &row->gameObject();
    Picture(r, "Icon", icon, {0, 0.5f}, {120, 0}, {170, 170});
    // Name and hint share a centre of 420 and a width of 360, so both start at 240, to the right
    // of the icon that ends at 205.
    Line(r, "Name", name, 52, {0, 1}, {420, -80}, {360, 80}, ui::kInk, eng::TextAnchor::MiddleLeft, true);
    Line(r, "Hint", hint, 36, {0, 1}, {420, -140}, {360, 60}, eng::Color::Rgb255(140, 100, 70), eng::TextAnchor::MiddleLeft);
    return VideoButton(r, buttonName, "免费 +1", ui::ButtonStyle::Teal, {0, 0}, {400, 75}, {330, 120});
}

void BuildToolsDetail(eng::GameObject* canvas, MainMenuManager& menu) {
    auto* panel = ui::Node(canvas, "toolsDetailPanel");
    auto* card = ui::ModalCard(panel, 900, 1020);
    Title(card, "道具");
    // This card closes through OpenMainMenu, whereas the settings and stamina cards use
    // CloseMainMenuPopupPanels.
    CloseButton(card, "OpenMainMenu", [&menu] { menu.OpenMainMenu(); });
    menu.getMagnifierButton = ToolRow(card, "UI/IconMagnifier", "放大镜", "帮你找到一只猫", "getMagnifierButton", -380);
    // The 60 seconds are fixed text, so a change to the hourglass's effect needs a change here
    // too.
    menu.getHourglassButton = ToolRow(card, "UI/IconHourglass", "沙漏", "倒计时增加60秒", "getHourglassButton", -720);
    Line(card, "Hint", "看一段视频即可免费领取", 36, {0.5f, 0}, {0, 80}, {700, 60}, eng::Color::Rgb255(160, 120, 90));
    menu.toolsDetailPanel = panel;
    panel->SetActive(false);
}

void BuildAdsResult(eng::GameObject* canvas, MainMenuManager& menu) {
    auto* panel = ui::Node(canvas, "adsResultPanel");
    auto* card = ui::ModalCard(panel, 820, 640);
    // The panel's first label is where the result goes.
    Line(card, "resultText", "", 50, {0.5f, 1}, {0, -290}, {700, 200}, ui::kInk, eng::TextAnchor::MiddleCenter, true);
    // Has to come after the result line: created first, the heading would be the panel's first
    // label and would receive the result text.
    Title(card, "提示");
    auto* ok = ui::TextButton(card, "OpenMainMenu2", "好的", ui::ButtonStyle::Orange, [&menu] { menu.OpenMainMenu(); });
    ui::Rect(&ok->gameObject()).At({0.5f, 0}, {0, 130}, {420, 150});
    menu.adsResultPanel = panel;
    panel->SetActive(false);
}

// The walkthrough's dimming layer and text, hidden until a walkthrough runs.
void BuildTutorialLayer(eng::GameObject* canvas, MainMenuManager& menu) {
    // The dimming image is left as a press target, unlike the bubble on it, so it catches presses
    // meant for whatever lies underneath.
    auto* dim = ui::Image(canvas, "blackBackground", nullptr, eng::Color{0, 0, 0, 0.7f});
    ui::Rect(&dim->gameObject()).Stretch();
    menu.blackBackground = &dim->gameObject();
    // The text on a bubble of its own, legible over whatever the dimming covers.
    auto* bubble = ui::Image(menu.blackBackground, "tutorialBubble", ui::Art("UI/CountPill", 48), eng::Color::Rgb255(60, 38, 22, 235));
    bubble->raycastTarget = false;
    ui::Rect(&bubble->gameObject()).At({0.5f, 0.5f}, {0, 0}, {940, 190});
    menu.tutorialText = OutlinedLabel(&bubble->gameObject(), "tutorialText", "", 46);
    ui::Rect(&menu.tutorialText->gameObject()).Stretch(40, 16, 40, 16);
    // The bubble is switched off separately from the dimming, so turning on the layer alone
    // doesn't show an empty bubble.
    bubble->gameObject().SetActive(false);
    menu.blackBackground->SetActive(false);
}

}  // namespace

// Preloads the art, creates the manager and then builds the canvas from back to front. The
// builders fill the manager's fields as they go, so a new page or pop-up needs its builder called
// here, at the place in the order where it should be drawn.
void BuildMainMenu() {
    std::vector<std::string> pictures = {"UI/MainMenuBackground", "UI/GameLogo", "UI/PageBackground", "UI/Panel",
                                         "UI/ButtonOrange", "UI/ButtonTeal", "UI/ButtonGrey", "UI/CountPill",
                                         "UI/IconStamina", "UI/IconMagnifier", "UI/IconHourglass", "UI/IconPlus",
                                         "UI/IconSettings", "UI/IconAlbum", "UI/IconClose", "UI/IconVideo",
                                         "UI/DailyGiftClaimable", "UI/DailyGiftClaimed", "UI/ExclamationMark",
                                         "UI/ToolsPackage", "UI/ArrowLeft", "UI/IconMusic", "UI/IconSoundFX",
                                         "UI/IconVibration", "UI/SwitchTrackOn", "UI/SwitchTrackOff", "UI/SwitchKnob"};
    // The pages and the album: chapter cards, challenge pictures and every album picture.
    for (const char* art : {"UI/AlbumEntryFrame", "UI/ArrowRight", "UI/SliderTrack", "UI/SliderFill", "UI/ChapterPassedBadge",
                            "Album/Locked"})
        pictures.push_back(art);
    for (int c = 1; c <= GameManager::TOTAL_CHAPTERS_AMOUNT; ++c)
        for (const char* art : {"/ChallengeButton", "/ChapterCard", "/ChapterLocked"})
            pictures.push_back("Chapters/Chapter" + std::to_string(c) + art);
    // One album picture per mini chapter.
    constexpr int kAlbumPictures = GameManager::TOTAL_CHAPTERS_AMOUNT * (GameManager::TOTAL_LEVELS_AMOUNT_IN_ONE_CHAPTER /
                                                                         GameManager::TOTAL_LEVELS_AMOUNT_IN_ONE_MINICHAPTER);
    // Picture files count from 1. The levels per chapter are divided by the levels per mini
    // chapter before multiplying, so a remainder would be dropped for each chapter.
    for (int id = 1; id <= kAlbumPictures; ++id) pictures.push_back("Album/Album" + std::to_string(id));
    // Called before the first builder, which starts asking for these pictures through ui::Art. Art
    // added to a builder belongs in this list as well.
    eng::Resources::Preload(pictures);

    eng::GameObject::Create("MainMenuAudioController")->AddComponent<MainMenuAudioController>();
    // The manager must exist before the interface, since the builders write into its fields and
    // the press handlers keep a reference to it.
    auto* manager = eng::GameObject::Create("MainMenuManager")->AddComponent<MainMenuManager>();
    MainMenuManager& menu = *manager;

    auto* canvas = ui::Canvas("Canvas");
    // Created before the backdrop so that it lies behind it. It has no picture of its own and is
    // handed to BackdropFit, which sits on the backdrop.
    auto* sides = ui::Image(canvas, "backgroundSides", nullptr);
    sides->raycastTarget = false;
    ui::Rect(&sides->gameObject()).Stretch();
    auto* backdrop = ui::Image(canvas, "background", ui::Art("UI/MainMenuBackground"));
    backdrop->raycastTarget = false;
    backdrop->gameObject().AddComponent<BackdropFit>()->sides = sides;
    LevelScrollUI* scroller = BuildMainScreen(canvas, menu);
    BuildChapterPage(canvas, menu);
    eng::GameObject* albumEntries = BuildCollectionPage(canvas, menu);
    // The scroller is built with the main screen, before the album, so the link between them can
    // only be made here, once both exist.
    scroller->catCollectionList = albumEntries;
    BuildSettings(canvas, menu);
    BuildStaminaDetail(canvas, menu);
    BuildToolsDetail(canvas, menu);
    BuildAdsResult(canvas, menu);
    // Comes last so that the dimming lies above the pages and pop-ups built before it.
    BuildTutorialLayer(canvas, menu);
}

}  // namespace scenes
