/*
 * Builds three parts of the main menu from code: the level scroller card, the list of chapter
 * cards, and the cat album with its counter and detail pop-up. Small helpers make the shared
 * pieces (pictures, captions, bars, scroll views), and the builders place them, attach the script
 * components and fill in those components' references. Chapter and album data come from JSON
 * resources; bad or absent data is logged and replaced by defaults or skipped, so building goes
 * on. Album entries share one pop-up, which is built before them, while its close button gets its
 * handler only after the entries exist.
 */
#include "Scenes/MainMenuPages.h"

#include <string>

#include "Engine/JsonNumbers.h"
#include "Engine/Log.h"
#include "Engine/Resources.h"
#include "Engine/Widgets.h"
#include "Scenes/UiKit.h"
#include "Scripts/Effects/ButtonFX.h"
#include "Scripts/MainMenuManager.h"
#include "Scripts/UI/CatCollectionCountUI.h"
#include "Scripts/UI/CatCollectionUI.h"
#include "Scripts/UI/ChapterUI.h"
#include "Scripts/UI/LevelImageUI.h"
#include "Scripts/UI/LevelScrollUI.h"

namespace scenes {

namespace {

const eng::Color kOrangeInk = eng::Color::Rgb255(230, 120, 40);
// Tints the AlbumEntryFrame art in the level pages, the detail pop-up and the album grid alike, so
// a change here shows in all three.
const eng::Color kMat = eng::Color::Rgb255(240, 226, 200);
const eng::Color kSoftInk = eng::Color::Rgb255(150, 110, 80);

// For pictures that are only looked at. With raycastTarget off, a picture laid over a button, such
// as a badge on a chapter card, lets the press through to the button. The sprite may be null when
// a component is to supply it later.
eng::Image* Picture(eng::GameObject* parent, const std::string& name, std::shared_ptr<eng::Sprite> sprite) {
    auto* img = ui::Image(parent, name, std::move(sprite));
    img->preserveAspect = true;
    img->raycastTarget = false;
    return img;
}

eng::Text* Caption(eng::GameObject* parent, const std::string& name, const std::string& text, float size,
                   eng::Color color = ui::kInk) {
    return ui::Label(parent, name, text, size, color, eng::TextAnchor::MiddleCenter, true);
}

// Returns the label it was given, so it can wrap a Caption call in a single expression.
eng::Text* Outlined(eng::Text* t) {
    t->outlineColor = eng::Color::Rgb255(92, 58, 33);
    t->outlineWidth = 4;
    return t;
}

// A bar that fills from the left; it shows progress, the player does not set it.
eng::Slider* Bar(eng::GameObject* parent, const std::string& name) {
    auto* track = ui::Image(parent, name, ui::Art("UI/SliderTrack", 30));
    track->raycastTarget = false;
    auto* slider = track->gameObject().AddComponent<eng::Slider>();
    slider->interactable = false;
    // The 6-unit inset on each side keeps the fill inside the track's rim; the fill then stretches
    // within this area, not within the whole track.
    auto* fillArea = ui::Node(&track->gameObject(), "Fill Area");
    ui::Rect(fillArea).Stretch(6, 6, 6, 6);
    auto* fill = ui::Image(fillArea, "Fill", ui::Art("UI/SliderFill", 26));
    fill->raycastTarget = false;
    ui::Rect(&fill->gameObject()).Stretch();
    // Without this reference the slider would hold a value but have no rectangle to resize, and
    // the bar would not move.
    slider->fillRect = &ui::Rect(&fill->gameObject());
    return slider;
}

// A viewport that clips and takes drags, with a content rectangle anchored at its top-left.
eng::ScrollRect* ScrollView(eng::GameObject* parent, const std::string& name, const std::string& contentName) {
    auto* view = ui::Image(parent, name, nullptr, {1, 1, 1, 0});  // clear, but it takes the presses of empty space
    view->gameObject().AddComponent<eng::RectMask>();
    auto* scroll = view->gameObject().AddComponent<eng::ScrollRect>();
    auto* content = ui::Node(&view->gameObject(), contentName);
    auto& rt = ui::Rect(content);
    // Both anchors sit on one point, so sizeDelta is the content's full size and not an offset
    // from the viewport. It is not set here: each caller must set it once it knows how much it
    // holds, or there is no proper range to scroll over.
    rt.anchorMin = rt.anchorMax = rt.pivot = {0, 1};
    rt.anchoredPosition = {0, 0};
    scroll->content = &rt;
    return scroll;
}

// Chapters 1 to 4 give the Chinese numeral and any other number falls back to digits: 3 gives 三, 5
// gives "5". The range check also keeps the index inside the four-element table.
std::string ChapterInWords(int chapter) {
    static const char* numbers[] = {"一", "二", "三", "四"};
    return chapter >= 1 && chapter <= 4 ? numbers[chapter - 1] : std::to_string(chapter);
}

}  // namespace

// ---- the level scroller ----

LevelScrollUI* BuildLevelScroller(eng::GameObject* parent, MainMenuManager& menu) {
    // The card carries the LevelScrollUI itself, and the arrows, list, label and slider made below
    // are handed to it. The two arrow buttons are also stored in the menu, so both hold the same
    // objects.
    auto* card = ui::Image(parent, "levelCard", ui::Art("UI/PageBackground", 64));
    card->raycastTarget = false;
    ui::Rect(&card->gameObject()).At({0.5f, 1}, {0, -905}, {900, 720});
    eng::GameObject* c = &card->gameObject();
    auto* scroller = c->AddComponent<LevelScrollUI>();

    auto* title = Caption(c, "chapterTitle", "", 46);
    ui::Rect(&title->gameObject()).At({0.5f, 1}, {0, -62}, {800, 70});

    // One page per mini chapter, each the width of the viewport.
    constexpr float kPageWidth = 600, kPageHeight = 420;
    // Sets both the list's width and the number of holders. The captions assume three levels to a
    // page, so four pages cover levels 1 to 12.
    constexpr int kPages = 4;
    auto* scroll = ScrollView(c, "levelScroll", "levelList");
    ui::Rect(&scroll->gameObject()).At({0.5f, 1}, {0, -320}, {kPageWidth, kPageHeight});
    scroll->horizontal = true;
    scroll->vertical = false;
    scroll->inertia = false;  // where the finger lets go decides the page
    eng::GameObject* list = &scroll->content->gameObject();
    // 600 × 4 = 2400 wide and exactly as high as the viewport, so one page fills the view at a
    // time.
    ui::Rect(list).sizeDelta = {kPageWidth * kPages, kPageHeight};
    for (int page = 0; page < kPages; ++page) {
        auto* holder = ui::Node(list, "LevelImageUI");
        // Positions count from the list's top-left corner to the page's middle: page 0 is centred
        // at x = 300 and page 3 at 2100, which puts its right edge on the list's end at 2400.
        ui::Rect(holder).At({0, 1}, {kPageWidth * (page + 0.5f), -kPageHeight / 2}, {kPageWidth, kPageHeight});
        auto* mat = ui::Image(holder, "frame", ui::Art("UI/AlbumEntryFrame", 40), kMat);
        mat->raycastTarget = false;
        ui::Rect(&mat->gameObject()).At({0.5f, 0.5f}, {0, 0}, {kPageHeight, kPageHeight});
        auto* image = Picture(&mat->gameObject(), "image", nullptr);
        ui::Rect(&image->gameObject()).Stretch(22, 22, 22, 22);
        // The page index starts at 0, so page 0 reads 第1-3关 and page 3 reads 第10-12关.
        auto* levels = Outlined(Caption(&mat->gameObject(), "levels",
                                        "第" + std::to_string(page * 3 + 1) + "-" + std::to_string(page * 3 + 3) + "关",
                                        34, ui::kWhite));
        ui::Rect(&levels->gameObject()).At({0.5f, 0}, {0, 52}, {300, 56});
        holder->AddComponent<LevelImageUI>()->image = image;
    }

    // The outer lambda may capture by reference because it runs only inside this function. The
    // click handler outlives the call, so it copies the scroller pointer and the member function
    // pointer. At x = ±375 and 120 wide, an arrow's inner edge is at 315, just clear of the
    // viewport's edge at 300.
    auto arrow = [&](const std::string& name, const char* art, float x, void (LevelScrollUI::*step)()) {
        auto* b = ui::IconButton(c, name, art, [scroller, step] { (scroller->*step)(); });
        ui::Rect(&b->gameObject()).At({0.5f, 1}, {x, -320}, {120, 120});
        return &b->gameObject();
    };
    scroller->previousLevelButton = arrow("previousLevelButton", "UI/ArrowLeft", -375, &LevelScrollUI::GoToPreviousLevel);
    scroller->nextLevelButton = arrow("nextLevelButton", "UI/ArrowRight", 375, &LevelScrollUI::GoToNextLevel);

    auto* label = Caption(c, "currentLevelText", "", 58, kOrangeInk);
    ui::Rect(&label->gameObject()).At({0.5f, 1}, {0, -572}, {500, 76});
    scroller->progressSlider = Bar(c, "progressSlider");
    ui::Rect(&scroller->progressSlider->gameObject()).At({0.5f, 1}, {0, -652}, {560, 46});

    scroller->levelList = list;
    scroller->levelScroll = scroll;
    scroller->currentLevelText = label;
    menu.previousLevelButton = scroller->previousLevelButton;
    menu.nextLevelButton = scroller->nextLevelButton;
    return scroller;
}

// ---- the chapter page ----

const nlohmann::json* ChapterListEntry(const std::optional<nlohmann::json>& list, int chapter) {
    // The result points into the caller's list, so that list must outlive it. Null means no list,
    // a list that is not an array, or no entry for this chapter; when two entries carry the same
    // number, the first one wins.
    if (!list || !list->is_array()) return nullptr;
    for (const auto& entry : *list) {
        int n = 0;
        // The order of the tests matters: in nlohmann::json, [] on a const object with an absent
        // key is undefined behaviour, so contains has to come first. An entry whose chapter cannot
        // be read as a 32-bit integer is passed over.
        if (entry.is_object() && entry.contains("chapter") && eng::ReadInt32(entry["chapter"], n) && n == chapter)
            return &entry;
    }
    return nullptr;
}

// Adds the four chapter cards to the given list, whatever the JSON holds. Data only overrides the
// name and the two picture paths; a chapter without an entry keeps the default paths and an empty
// name.
void BuildChapterEntries(eng::GameObject* list) {
    auto chapters = eng::Resources::LoadJson("Chapters/chapters");
    if (!chapters || !chapters->is_array())
        eng::Log::Error("CHAPTERS: no readable chapter list in Chapters/chapters; the cards go without names");
    else
        for (const auto& entry : *chapters) {
            // Bad entries are reported in a pass of their own because ChapterListEntry skips them
            // silently and runs once per chapter; logging there would repeat each message up to
            // four times.
            int n = 0;
            if (!entry.is_object() || !entry.contains("chapter") || !eng::ReadInt32(entry["chapter"], n))
                eng::Log::Error("CHAPTERS: an entry of Chapters/chapters without a whole-number chapter is left out");
        }
    // The step leaves 496 − 423 = 73 units between cards. The caption under each card is 56 high
    // and centred 30 below the card's edge, so it takes up 2 to 58 of that gap.
    constexpr float kCardWidth = 680, kCardHeight = 423, kStep = 496;
    // The middle of the first card, 10 units below the list's top: −211.5 − 10 = −221.5. The
    // following cards sit at −717.5, −1213.5 and −1709.5.
    float y = -kCardHeight / 2 - 10;
    for (int chapter = 1; chapter <= 4; ++chapter, y -= kStep) {
        std::string name, picture = "Chapters/Chapter" + std::to_string(chapter) + "/ChapterCard";
        std::string locked = "Chapters/Chapter" + std::to_string(chapter) + "/ChapterLocked";
        if (const nlohmann::json* entry = ChapterListEntry(chapters, chapter)) {
            // Each field is taken only if it is text, since get<std::string> throws on another
            // type. A wrong type leaves that one default in place and does not affect the other
            // fields.
            if (entry->contains("name") && (*entry)["name"].is_string()) name = (*entry)["name"].get<std::string>();
            if (entry->contains("picture") && (*entry)["picture"].is_string()) picture = (*entry)["picture"].get<std::string>();
            if (entry->contains("lockedPicture") && (*entry)["lockedPicture"].is_string())
                locked = (*entry)["lockedPicture"].get<std::string>();
        }
        // Made with ui::Image and not with Picture, because Picture turns raycastTarget off and
        // this image has to take the presses for the card's button.
        auto* img = ui::Image(list, "ChapterUI", nullptr);
        img->preserveAspect = true;
        ui::Rect(&img->gameObject()).At({0.5f, 1}, {0, y}, {kCardWidth, kCardHeight});
        eng::GameObject* entry = &img->gameObject();
        // This local shares its name with the ui namespace. Calls such as ui::Art below still
        // compile, because a name before :: is looked up only among namespaces and types.
        auto* ui = entry->AddComponent<ChapterUI>();
        ui->chapterNumber = chapter;
        ui->chapterName = name;  // the card carries the chapter's number
        ui->chapterSprite = ui::Art(picture);
        ui->lockedSprite = ui::Art(locked);
        // Names the chapter before this one as the condition: card 2 reads 通关第一章的困难挑战后解锁. Chapter
        // 1 has no predecessor, so its text stays empty.
        ui->lockedName = chapter > 1 ? "通关第" + ChapterInWords(chapter - 1) + "章的困难挑战后解锁" : "";
        ui->chapterImageComponent = img;
        auto* text = Caption(entry, "chapterText", "", 38, kSoftInk);
        ui::Rect(&text->gameObject()).At({0.5f, 0}, {0, -30}, {kCardWidth, 56});
        ui->chapterTextComponent = text;
        auto* badge = Picture(entry, "chapterPassedIcon", ui::Art("UI/ChapterPassedBadge"));
        ui::Rect(&badge->gameObject()).At({1, 1}, {-40, -40}, {150, 150});
        badge->gameObject().SetActive(false);
        ui->chapterPassedIcon = &badge->gameObject();
        auto* button = entry->AddComponent<eng::Button>();
        entry->AddComponent<ButtonFX>();
        button->sceneHandler = [ui] { ui->SelectChapter(); };
    }
}

// ---- the album ----

namespace {

// The parts of the one detail pop-up that BuildAlbum needs afterwards: the first three go to each
// album entry, and the close button gets its handler last.
struct AlbumPopup {
    eng::GameObject* panel;
    eng::Image* image;
    eng::Text* name;
    eng::GameObject* closeButton;
};

// Builds the pop-up hidden and with no picture or name. It hangs on the canvas, not inside the
// album's scroll view, so the view's mask does not clip it.
AlbumPopup BuildDetailPanel(eng::GameObject* canvas) {
    auto* panel = ui::Node(canvas, "catDetailPanel");
    auto* card = ui::ModalCard(panel, 900, 1180);
    auto* mat = ui::Image(card, "frame", ui::Art("UI/AlbumEntryFrame", 40), kMat);
    mat->raycastTarget = false;
    ui::Rect(&mat->gameObject()).At({0.5f, 1}, {0, -470}, {760, 760});
    auto* image = Picture(&mat->gameObject(), "catDetailPanelImage", nullptr);
    ui::Rect(&image->gameObject()).Stretch(30, 30, 30, 30);
    auto* name = Caption(card, "catDetailPanelText", "", 64);
    ui::Rect(&name->gameObject()).At({0.5f, 0}, {0, 240}, {800, 90});
    auto* hint = Caption(card, "Hint", "已收录进猫咪图鉴", 38, kSoftInk);
    ui::Rect(&hint->gameObject()).At({0.5f, 0}, {0, 150}, {800, 60});
    // Created without a handler, as the entry that does the closing does not exist yet; BuildAlbum
    // assigns it.
    auto* close = ui::IconButton(card, "CloseCatDetailPanel", "UI/IconClose", nullptr);
    ui::Rect(&close->gameObject()).At({1, 1}, {-30, -30}, {130, 130});
    panel->SetActive(false);
    return {panel, image, name, &close->gameObject()};
}

// The counter: "unlocked / total" on the bar, each number turning white once the fill reaches it.
void BuildCounter(eng::GameObject* sheet, eng::GameObject* entries) {
    auto* holder = ui::Node(sheet, "catCollectionCount");
    ui::Rect(holder).At({0.5f, 1}, {0, -300}, {820, 64});
    auto* caption = Caption(holder, "Caption", "已收集", 38, kSoftInk);
    ui::Rect(&caption->gameObject()).At({0.5f, 1}, {0, 40}, {400, 56});
    eng::Slider* bar = Bar(holder, "unlockProgressionSlider");
    ui::Rect(&bar->gameObject()).Stretch();
    // Has to exist before the labels are made, because the lambda below reads its
    // originalTextColor.
    auto* count = holder->AddComponent<CatCollectionCountUI>();
    // The numbers stand an even gap either side of the slash however many digits they have
    // (their colour still changes at each one's threshold along the bar).
    auto label = [&](const std::string& name, const std::string& text, float x, eng::TextAnchor align) {
        auto* t = Caption(&bar->gameObject(), name, text, 42, count->originalTextColor);
        t->outlineColor = eng::Color::Rgb255(110, 70, 35);  // legible on the fill and on the track
        t->outlineWidth = 4;
        // Replaces the centring that Caption sets, so each number can be aligned towards the
        // slash.
        t->alignment = align;
        ui::Rect(&t->gameObject()).At({CatCollectionCountUI::SLASH_TEXT_POSITION, 0.5f}, {x, 2}, {90, 60});
        return t;
    };
    // 26 + 45 = 71. The unlocked count's box is centred 71 left of the slash and right-aligned, so
    // its text ends 26 from the slash's middle; the total mirrors this on the other side. Changing
    // the 90-wide box means changing the 45 too.
    constexpr float kFromSlash = 26 + 45;  // a number's near edge from the slash's middle, plus half its box
    count->unlockedText = label("unlockedText", "0", -kFromSlash, eng::TextAnchor::MiddleRight);
    count->slashText = label("slashText", "/", 0, eng::TextAnchor::MiddleCenter);
    count->totalText = label("totalText", "0", kFromSlash, eng::TextAnchor::MiddleLeft);
    count->collectionList = entries;
    count->unlockProgressionSlider = bar;
}

}  // namespace

// Fills a page that must already hold "pageBackground", which becomes the parent of both the
// scroll view and the counter. Returns the list holding the entries, the same object the counter
// is given.
eng::GameObject* BuildAlbum(eng::GameObject* page, eng::GameObject* canvas) {
    eng::GameObject* sheet = page->Find("pageBackground");
    AlbumPopup popup = BuildDetailPanel(canvas);

    // Three to a row; the page scrolls when the rows do not fit.
    constexpr int kColumns = 3;
    constexpr float kEntryWidth = 290, kEntryHeight = 360, kGapX = 20, kGapY = 26;
    auto* scroll = ScrollView(sheet, "collectionScroll", "collectionList");
    ui::Rect(&scroll->gameObject()).Stretch(30, 40, 30, 380);
    scroll->horizontal = false;
    scroll->vertical = true;
    scroll->inertia = true;
    eng::GameObject* list = &scroll->content->gameObject();
    ui::Rect(list).anchoredPosition = {15, 0};  // the grid centred in the page

    auto locked = eng::Resources::LoadJson("Album/locked");
    // These stand whenever Album/locked is unreadable, and the name and the picture are replaced
    // independently, so one bad field does not discard the other.
    std::string lockedName = "未解锁的猫猫", lockedPicture = "Album/Locked";
    if (locked && locked->is_object()) {
        if (locked->contains("name") && (*locked)["name"].is_string()) lockedName = (*locked)["name"].get<std::string>();
        if (locked->contains("picture") && (*locked)["picture"].is_string())
            lockedPicture = (*locked)["picture"].get<std::string>();
        // Only a key that is present with the wrong type is reported. An absent key is allowed and
        // quietly keeps its default.
        for (const char* key : {"name", "picture"})
            if (locked->contains(key) && !(*locked)[key].is_string())
                eng::Log::Error(std::string("ALBUM: \"") + key + "\" in Album/locked must be text; the default stands");
    } else {
        eng::Log::Error("ALBUM: no readable locked-entry look in Album/locked; the default stands");
    }
    auto lockedSprite = ui::Art(lockedPicture);
    auto album = eng::Resources::LoadJson("Album/album");
    if (!album || !album->is_array()) eng::Log::Error("ALBUM: no readable album list in Album/album");
    int index = 0;
    CatCollectionUI* first = nullptr;
    if (album && album->is_array())
        for (auto& item : *album) {
            if (!item.is_object() || !item.contains("id") || !item["id"].is_number_integer()) {
                eng::Log::Error("ALBUM: an album entry without a whole-number id is left out");
                continue;
            }
            int id = item["id"].get<int>();
            int column = index % kColumns, row = index / kColumns;
            // Advanced only after an entry passes the id check, so a skipped entry leaves no hole
            // in the grid.
            ++index;
            auto* frame = ui::Image(list, "CatCollectionUI", ui::Art("UI/AlbumEntryFrame", 40), kMat);
            // The frame is a 290 square at the top of a 360-high cell; the remaining 70 hold the
            // name. The fifth valid entry has index 4, thus column 1 and row 1, and its centre is
            // at x = 145 + 310 + 10 = 465, y = −145 − 386 − 10 = −541.
            ui::Rect(&frame->gameObject())
                .At({0, 1}, {kEntryWidth / 2 + column * (kEntryWidth + kGapX) + 10, -kEntryWidth / 2 - row * (kEntryHeight + kGapY) - 10},
                    {kEntryWidth, kEntryWidth});
            eng::GameObject* entry = &frame->gameObject();
            auto* ui = entry->AddComponent<CatCollectionUI>();
            ui->catCollectionID = id;
            // A missing or mistyped name becomes empty and a missing chapter becomes 0; neither
            // drops the entry, as only the id is required. The id also picks the art: 7 loads
            // Album/Album7.
            ui->catCollectionName = item.contains("name") && item["name"].is_string() ? item["name"].get<std::string>() : "";
            ui->catCollectionSprite = ui::Art("Album/Album" + std::to_string(id));
            ui->belongingChapterNumber = item.contains("chapter") && item["chapter"].is_number_integer() ? item["chapter"].get<int>() : 0;
            ui->catDetailPanel = popup.panel;
            ui->catDetailPanelImage = popup.image;
            ui->catDetailPanelText = popup.name;
            ui->catCollectionLockedSprite = lockedSprite;
            ui->catCollectionLockedName = lockedName;
            // Each entry starts with the locked picture and, below, the locked name; its real ones
            // are kept in the component's own fields.
            auto* picture = Picture(entry, "catCollectionImage", lockedSprite);
            ui::Rect(&picture->gameObject()).Stretch(16, 16, 16, 16);
            ui->catCollectionImageComponent = picture;
            auto* name = Caption(entry, "catCollectionNameText", lockedName, 36);
            // As wide as a cell plus its gap, so neighbouring names can meet but their boxes do
            // not overlap.
            ui::Rect(&name->gameObject()).At({0.5f, 0}, {0, -38}, {kEntryWidth + kGapX, 56});
            ui->catCollectionNameText = name;
            auto* mark = Picture(entry, "exclamationMarkImage", ui::Art("UI/ExclamationMark"));
            ui::Rect(&mark->gameObject()).At({1, 1}, {-16, -16}, {72, 72});
            mark->gameObject().SetActive(false);
            ui->exclamationMarkImage = &mark->gameObject();
            auto* button = entry->AddComponent<eng::Button>();
            entry->AddComponent<ButtonFX>();
            button->sceneHandler = [ui] { ui->OpenCatDetailPanel(); };
            if (!first) first = ui;
        }
    // Rounds up so a part-filled row still counts: 7 entries give (7 + 2) / 3 = 3 rows and a
    // height of 3 × 386 + 10 = 1168. With no entries there are 0 rows and the height is 10.
    int rows = (index + kColumns - 1) / kColumns;
    ui::Rect(list).sizeDelta = {kColumns * kEntryWidth + (kColumns - 1) * kGapX + 20, rows * (kEntryHeight + kGapY) + 10};
    // Every entry shares the one pop-up, so any of them closes it.
    if (auto* close = popup.closeButton->GetComponent<eng::Button>())
        close->sceneHandler = [first] {
            if (first) first->CloseCatDetailPanel();
        };
    BuildCounter(sheet, list);
    return list;
}

}  // namespace scenes
