/*
 * Turns button presses and drags into a selected level and a target page, which Update then glides
 * toward. A change sets both first; SetupLevelTextAndProgressSliderTargetValue then shows the
 * level, copies it to the game manager and sets the bar's goal. Update reads the manager's numbers
 * to decide which step buttons show. SetupDefaultPage must run before the text setup, because it
 * takes in the manager's level that the text setup writes back.
 */
#include "Scripts/UI/LevelScrollUI.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Engine/Log.h"
#include "Engine/Time.h"
#include "Scripts/AudioManager.h"
#include "Scripts/GameManager.h"
#include "Scripts/MainMenuManager.h"
#include "Scripts/SingleInstance.h"
#include "Scripts/UI/CatCollectionUI.h"
#include "Scripts/UI/LevelImageUI.h"

namespace {
constexpr int kLevels = GameManager::TOTAL_LEVELS_AMOUNT_IN_ONE_CHAPTER;
constexpr int kLevelsPerPage = GameManager::TOTAL_LEVELS_AMOUNT_IN_ONE_MINICHAPTER;
constexpr int kSoundButton = 16;

// Levels count from 1 and pages from 0: if a page had 5 levels, level 5 would be on page 0 and
// level 6 on page 1.
int PageOf(int level) { return (level - 1) / kLevelsPerPage; }
int ClampLevel(int level) { return std::clamp(level, 1, kLevels); }
bool InTutorial() {
    MainMenuManager* menu = MainMenuManager::instance();
    return menu && menu->isInTutorialMode();
}
// The share of the remaining distance to cover this frame. Speed 10 over 0.02 s gives 0.2; the cap
// at 1 keeps a long frame from overshooting the goal.
float Ease(float frameTime, float speed) { return std::clamp(speed * frameTime, 0.0f, 1.0f); }
}  // namespace

void LevelScrollUI::Awake() { ClaimInstance(instance_, this, SceneChanges::End); }

void LevelScrollUI::OnDestroy() { ReleaseInstance(instance_, this); }

void LevelScrollUI::Start() {
    if (levelScroll) {
        levelScroll->onBeginDrag.AddListener([this] { OnBeginDrag(); });
        levelScroll->onEndDrag.AddListener([this] { OnEndDrag(); });
    }
    // Back from a level, the scroller shows the level last selected.
    SetupLevelImage();
    SetupDefaultPage();
    SetupLevelTextAndProgressSliderTargetValue();
}

float LevelScrollUI::RowPosition() const { return levelScroll ? levelScroll->horizontalNormalizedPosition() : 0; }

void LevelScrollUI::SetRowPosition(float position) {
    if (levelScroll) levelScroll->SetHorizontalNormalizedPosition(position);
}

void LevelScrollUI::SetupLevelImage() {
    GameManager* gm = GameManager::instance();
    if (!gm || !catCollectionList || !levelList) return;
    // Only the chapter's own entries advance the page, so their order in the album decides where
    // each picture goes.
    int page = 0;
    for (auto& child : catCollectionList->children()) {
        auto* entry = child->GetComponent<CatCollectionUI>();
        if (!entry || entry->belongingChapterNumber != gm->currentlySelectedChapterNumber) continue;
        if (page >= levelList->childCount()) break;  // more pictures than pages: the rest have no place
        auto* holder = levelList->GetChild(page)->GetComponent<LevelImageUI>();
        if (holder && holder->image) holder->image->sprite = entry->catCollectionSprite;
        ++page;
    }
}

void LevelScrollUI::SetupDefaultPage() {
    GameManager* gm = GameManager::instance();
    int level = gm ? gm->currentlySelectedLevelNumber : 1;
    targetPage_ = PageOf(level);
    currentlySelectedLevelNumber_ = level;
    // From the first page, the row then glides to its page.
    SetRowPosition(0);
    // Row positions run from 0 to 1, so five pages give a last page of 4 and a step of 0.25, with
    // page 2 resting at 0.5.
    lastPageNumber_ = (levelList ? levelList->childCount() : 0) - 1;
    eng::Log::Info("Last page number is: " + std::to_string(lastPageNumber_));
    // A row of one page has nowhere to glide.
    normalizedPagePercent_ = lastPageNumber_ > 0 ? 1.0f / static_cast<float>(lastPageNumber_) : 0.0f;
}

void LevelScrollUI::SetupLevelTextAndProgressSliderTargetValue() {
    GameManager* gm = GameManager::instance();
    if (!gm) return;
    if (currentLevelText)
        currentLevelText->text =
            std::to_string(gm->currentlySelectedChapterNumber) + " - " + std::to_string(currentlySelectedLevelNumber_);
    // What the start button will enter.
    gm->currentlySelectedLevelNumber = currentlySelectedLevelNumber_;
    SetupProgressSliderTargetValue();
}

void LevelScrollUI::SetupProgressSliderTargetValue() {
    GameManager* gm = GameManager::instance();
    if (!gm) return;
    int passed = gm->highestPassedLevelNumber;
    int lastOfPage = PageOf(currentlySelectedLevelNumber_) * kLevelsPerPage + kLevelsPerPage;
    // The full case is tested first because the remainder would show a finished page as empty.
    // With 5 levels a page and level 7 selected, 7 passed gives 2 / 5 = 0.4, and 10 passed gives
    // 1.
    targetSliderValue = passed >= lastOfPage ? 1.0f : static_cast<float>(passed % kLevelsPerPage) / kLevelsPerPage;
}

void LevelScrollUI::GoToNextLevel() {
    if (InTutorial()) return;
    if (AudioManager* audio = AudioManager::instance()) audio->PlaySFX(kSoundButton);
    // The clamp only keeps the level inside the chapter. The stop at the first unpassed level
    // comes from Update, which hides the next button there.
    int level = ClampLevel(currentlySelectedLevelNumber_ + 1);
    targetPage_ = std::min(PageOf(level), lastPageNumber_);
    currentlySelectedLevelNumber_ = level;
    SetupLevelTextAndProgressSliderTargetValue();
}

void LevelScrollUI::GoToPreviousLevel() {
    if (InTutorial()) return;
    if (AudioManager* audio = AudioManager::instance()) audio->PlaySFX(kSoundButton);
    int level = ClampLevel(currentlySelectedLevelNumber_ - 1);
    targetPage_ = std::min(PageOf(level), lastPageNumber_);
    currentlySelectedLevelNumber_ = level;
    SetupLevelTextAndProgressSliderTargetValue();
}

void LevelScrollUI::OnBeginDrag() { isDragging_ = true; }

// Where the finger let go decides the page, not how fast it moved; never past the page of
// the first level not yet passed, and always at that page's first level.
void LevelScrollUI::OnEndDrag() {
    // Cleared before the early return, so Update goes back to gliding the row even when its
    // scrolling is off.
    isDragging_ = false;
    // A row held still (the walkthrough turns its scrolling off) keeps the level it shows.
    if (levelScroll && !levelScroll->horizontal) return;
    float position = RowPosition();
    int nearest = 0;
    float best = std::fabs(position);
    // Page 0 is the starting guess and a tie keeps the earlier page. With a step of 0.25, letting
    // go at 0.6 is 0.1 from page 2 and 0.15 from page 3, so page 2 wins.
    for (int i = 1; i <= lastPageNumber_; ++i) {
        float distance = std::fabs(normalizedPagePercent_ * static_cast<float>(i) - position);
        if (distance < best) {
            best = distance;
            nearest = i;
        }
    }
    GameManager* gm = GameManager::instance();
    // The passed count equals the first unpassed level's zero-based index, so dividing gives its
    // page: at 5 levels a page, 5 passed gives page 1, where level 6 is.
    int firstUnpassedPage = (gm ? gm->highestPassedLevelNumber : 0) / kLevelsPerPage;
    // A fully passed chapter can give a page beyond the last, which the clamp brings back. The
    // inner max keeps the clamp's bounds in order when there are no pages and the last page is -1.
    int chosen = nearest < firstUnpassedPage ? nearest : std::clamp(firstUnpassedPage, 0, std::max(0, lastPageNumber_));
    targetPage_ = chosen;
    currentlySelectedLevelNumber_ = ClampLevel(kLevelsPerPage * chosen + 1);
    SetupLevelTextAndProgressSliderTargetValue();
}

void LevelScrollUI::Update() {
    float dt = eng::Time::deltaTime();
    if (!isDragging_) {
        float goal = normalizedPagePercent_ * static_cast<float>(targetPage_);
        float position = RowPosition();
        if (position != goal) SetRowPosition(position + (goal - position) * Ease(dt, pageLerpSpeed));
    }

    GameManager* gm = GameManager::instance();
    if (gm) {
        int level = gm->currentlySelectedLevelNumber;
        int passed = gm->highestPassedLevelNumber;
        // With 6 levels passed, level 6 still shows the next button and level 7, the first
        // unpassed one, hides it.
        if (level == kLevels || level >= passed + 1) {
            if (nextLevelButton) nextLevelButton->SetActive(false);
            currentlySelectedLevelNumber_ = ClampLevel(passed + 1);
        } else if (nextLevelButton) {
            nextLevelButton->SetActive(true);
        }
        if (previousLevelButton) previousLevelButton->SetActive(level > 1);
    }

    if (progressSlider) {
        float value = progressSlider->value();
        progressSlider->SetValue(value + (targetSliderValue - value) * Ease(dt, 5));
    }
}
