// The album, chapter and level selection and the menu walkthrough through the game binary:
// scripts tap what a player taps, the dumps say what the player would see.
#include <gtest/gtest.h>

#include "tests/ScratchDirTest.h"
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {

// Drives the game as a separate headless process and checks its behaviour from the JSON it writes.
// A test builds a script of frame-numbered actions, Run writes it out and waits for the process to
// exit, and only then are the dumps parsed and searched by object path. Script, output, dumps and
// the game's data directory are all named through Path, so a second Run in the same test starts
// from the data the first one left. A dump shows the state at its frame, so its place between two
// taps decides what it proves.
class AlbumDriver : public ScratchDirTest {
protected:
    AlbumDriver() : ScratchDirTest("album") {}
    // Runs the game headless on the script `text`; returns its exit code.
    int Run(const std::string& args, const std::string& script) const {
        // The stream is a temporary, destroyed at the end of this statement, so the script is
        // flushed and closed before the game starts reading it.
        std::ofstream(Path("script.txt")) << script;
        // The command goes through the shell: `''` keeps an empty argument in place, and callers
        // must put single quotes around JSON values in `args` so that their double quotes survive.
        // The data directory is the same on each call and is not cleared here.
        std::string cmd = std::string(HIDDENCATS_BINARY) + " --headless --content " + HIDDENCATS_CONTENT_DIR +
                          " --data-dir " + Path("data") + " --time-url '' " + args + " --script " + Path("script.txt") +
                          " >" + Path("stdout.txt") + " 2>&1";
        // std::system returns a wait status, not the exit code. On Linux an exit code of 1 arrives
        // as 256, and WEXITSTATUS turns it back into 1.
        return WEXITSTATUS(std::system(cmd.c_str()));
    }
    nlohmann::json Json(const std::string& name) const {
        std::ifstream in(Path(name));
        // With exceptions off, a missing or malformed dump gives a discarded value instead of
        // throwing. Tests assert on is_discarded() before looking anything up.
        return nlohmann::json::parse(in, nullptr, false);
    }
    // The object whose dump path ends with `suffix`.
    static const nlohmann::json& Object(const nlohmann::json& dump, const std::string& suffix) {
        // Static because the function returns a reference, which must stay valid after the call
        // when nothing matches.
        static const nlohmann::json none;
        for (auto& o : dump["objects"]) {
            std::string path = o["path"];
            // The size check must come first: for a path of 3 characters and a suffix of 5, the
            // unsigned subtraction would wrap round and compare would throw. The first match in
            // dump order wins, so a suffix has to be long enough to single out its object.
            if (path.size() >= suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0) return o;
        }
        // A missing object fails the test here, so EXPECT_FALSE(Active(...)) cannot pass merely
        // because the path is wrong.
        ADD_FAILURE() << "no object " << suffix;
        return none;
    }
    static bool Active(const nlohmann::json& dump, const std::string& suffix) { return Object(dump, suffix).value("active", false); }
};

// Ends in '#' so that tests can append a zero-based index. Picture IDs count from 1, so entry #0
// shows picture 1.
const std::string kEntries = "Canvas/collection/pageBackground/collectionScroll/collectionList/CatCollectionUI#";
const std::string kFirstEntry = kEntries + "0";
const std::string kAlbumMark = "OpenCollection/catCollectionButtonExclamationMark";

}  // namespace

// One run covers the whole visit, with each dump taken a few frames after the tap it checks and
// before the next one. hasEnteredMainMenuBefore is set so that the first-visit walkthrough does
// not cover the menu.
TEST_F(AlbumDriver, WinningLevelThreeUnlocksTheFirstPictureAndItsFirstOpeningClearsTheMarks) {
    // Level 1-3 passed with the development key, then the success panel's album button.
    ASSERT_EQ(Run("--start-scene Level --set hasEnteredMainMenuBefore=true --set currentlySelectedChapterNumber=1 "
                  "--set currentlySelectedLevelNumber=3 --frames 130",
                  "5 key P\n"
                  "60 tap-object openCollectionPageButton\n"
                  "80 dump " + Path("album.json") + "\n"
                  "82 tap-object OpenMainMenu4\n"
                  "86 dump " + Path("main.json") + "\n"
                  "88 tap-object OpenCollection\n"
                  "92 tap-object " + kFirstEntry + "\n"
                  "98 dump " + Path("opened.json") + "\n"
                  "100 tap-object CloseCatDetailPanel\n"
                  "104 tap-object " + kFirstEntry + "\n"  // a second opening changes nothing
                  "108 tap-object CloseCatDetailPanel\n"
                  "112 tap-object " + kEntries + "1\n"
                  "116 dump " + Path("locked.json") + "\n"
                  "118 tap-object OpenMainMenu4\n"
                  "124 dump " + Path("back.json") + "\n"),
              0);
    nlohmann::json album = Json("album.json");
    ASSERT_FALSE(album.is_discarded());
    EXPECT_EQ(album["scene"], "MainMenu");
    EXPECT_TRUE(Active(album, "Canvas/collection"));
    EXPECT_FALSE(Active(album, "Canvas/mainMenu"));
    // The two lists are separate: winning puts ID 1 in both, and opening the entry later removes
    // it from the unvisited one only.
    EXPECT_EQ(album["gameManager"]["UnlockedCatCollectionIDList"], nlohmann::json::array({1}));
    EXPECT_EQ(album["gameManager"]["UnvisitedCatCollectionIDList"], nlohmann::json::array({1}));
    EXPECT_EQ(Object(album, kFirstEntry + "/catCollectionNameText")["text"], "沙发上的橘猫");
    EXPECT_EQ(Object(album, kFirstEntry + "/catCollectionImage")["picture"], "Album/Album1");
    EXPECT_TRUE(Active(album, kFirstEntry + "/exclamationMarkImage"));
    EXPECT_EQ(Object(album, "CatCollectionUI#1/catCollectionNameText")["text"], "未解锁的猫猫");
    EXPECT_EQ(Object(album, "CatCollectionUI#1/catCollectionImage")["picture"], "Album/Locked");
    // Taken after leaving the album without opening the entry: seeing the list is not enough to
    // clear the mark on the menu button.
    EXPECT_TRUE(Active(Json("main.json"), kAlbumMark));
    EXPECT_EQ(Object(album, "unlockedText")["text"], "1");
    EXPECT_EQ(Object(album, "totalText")["text"], "16");

    nlohmann::json opened = Json("opened.json");
    EXPECT_TRUE(Active(opened, "Canvas/catDetailPanel"));
    EXPECT_EQ(Object(opened, "catDetailPanelText")["text"], "沙发上的橘猫");
    EXPECT_EQ(Object(opened, "catDetailPanelImage")["picture"], "Album/Album1");
    EXPECT_FALSE(Active(opened, kFirstEntry + "/exclamationMarkImage"));
    EXPECT_EQ(opened["gameManager"]["UnvisitedCatCollectionIDList"], nlohmann::json::array());

    nlohmann::json locked = Json("locked.json");
    // The panel was closed at frame 108, before the locked entry was tapped at 112, so an active
    // panel here could only come from that tap.
    EXPECT_FALSE(Active(locked, "Canvas/catDetailPanel"));
    // Compares the whole list, so any additional message on screen would fail too.
    EXPECT_EQ(locked["floatingTexts"], nlohmann::json::array({"图鉴未解锁！"}));
    EXPECT_EQ(locked["gameManager"]["UnvisitedCatCollectionIDList"], nlohmann::json::array());

    nlohmann::json back = Json("back.json");
    EXPECT_TRUE(Active(back, "Canvas/mainMenu"));
    EXPECT_FALSE(Active(back, kAlbumMark));
}

// List indexes are zero-based: ChapterUI#2 is chapter 3 and ChapterUI#1 is chapter 2. Chapter 2
// has its 12 levels passed but not its challenge, which keeps chapter 3 locked, while chapter 1
// has both, which opens chapter 2.
TEST_F(AlbumDriver, ALockedChapterSaysWhyAndAnUnlockedOneBecomesTheSelection) {
    const std::string list = "Canvas/chapterSelection/pageBackground/chapterSelectionList/ChapterUI#";
    ASSERT_EQ(Run("--start-scene MainMenu --set hasEnteredMainMenuBefore=true --set highestPassedChapterNumber=1 "
                  "--set 'chapterProgression=[{\"chapterNumber\":1,\"highestPassedLevelNumber\":12,\"hasCompletedChallenge\":true},"
                  "{\"chapterNumber\":2,\"highestPassedLevelNumber\":12,\"hasCompletedChallenge\":false},"
                  "{\"chapterNumber\":3,\"highestPassedLevelNumber\":0,\"hasCompletedChallenge\":false},"
                  "{\"chapterNumber\":4,\"highestPassedLevelNumber\":0,\"hasCompletedChallenge\":false}]' --frames 110",
                  "3 tap-object OpenChapterSelection\n"
                  "40 tap-object " + list + "2\n"
                  "44 dump " + Path("locked.json") + "\n"
                  "50 tap-object " + list + "1\n"
                  "100 dump " + Path("chosen.json") + "\n"),
              0);
    nlohmann::json locked = Json("locked.json");
    ASSERT_FALSE(locked.is_discarded());
    EXPECT_TRUE(Active(locked, "Canvas/chapterSelection"));
    EXPECT_EQ(locked["floatingTexts"], nlohmann::json::array({"需要先通关第2章的困难挑战才可以进入这一章!"}));
    EXPECT_EQ(Object(locked, list + "2/chapterText")["text"], "通关第二章的困难挑战后解锁");
    EXPECT_EQ(Object(locked, list + "2")["picture"], "Chapters/Chapter3/ChapterLocked");
    EXPECT_TRUE(Active(locked, list + "0/chapterPassedIcon"));
    // Twelve passed levels do not earn the icon; highestPassedChapterNumber is still 1.
    EXPECT_FALSE(Active(locked, list + "1/chapterPassedIcon"));
    // The refused tap must leave the earlier selection alone.
    EXPECT_EQ(locked["gameManager"]["currentlySelectedChapterNumber"], 1);

    nlohmann::json chosen = Json("chosen.json");
    EXPECT_TRUE(Active(chosen, "Canvas/mainMenu"));
    EXPECT_FALSE(Active(chosen, "Canvas/chapterSelection"));
    EXPECT_EQ(chosen["gameManager"]["currentlySelectedChapterNumber"], 2);
    // Selecting a chapter starts at its level 1 even though 12 are passed, and
    // highestPassedLevelNumber now carries chapter 2's progress.
    EXPECT_EQ(chosen["gameManager"]["currentlySelectedLevelNumber"], 1);
    EXPECT_EQ(chosen["gameManager"]["highestPassedLevelNumber"], 12);
    EXPECT_EQ(Object(chosen, "levelCard/currentLevelText")["text"], "2 - 1");
    EXPECT_EQ(chosen["levelScroll"]["currentlySelectedLevelNumber"], 1);
    // Pages count from 0 while levels count from 1.
    EXPECT_EQ(chosen["levelScroll"]["targetPage"], 0);
    EXPECT_EQ(chosen["levelScroll"]["targetSliderValue"], 1.0);  // the chapter's 12 levels are passed
    EXPECT_EQ(Object(chosen, "levelCard/chapterTitle")["text"], "第二章 · 花园时光");
    EXPECT_EQ(Object(chosen, "levelList/LevelImageUI#0/frame/image")["picture"], "Album/Album5");
    EXPECT_EQ(Object(chosen, "challenge/challengeButton")["picture"], "Chapters/Chapter2/ChallengeButton");
    EXPECT_EQ(Object(chosen, "challenge/challengeButton")["interactable"], true);  // its 12 levels are passed
}

// Unlike the other tests, this one leaves hasEnteredMainMenuBefore unset in its first run, which
// is what lets the walkthrough start.
TEST_F(AlbumDriver, TheWalkthroughRunsOnAFirstVisitOnlyAndComesBackThroughTheReplayButton) {
    std::string walk;
    for (int card = 0; card < 6; ++card) {
        // Card n is dumped at frame 10 + 10n and dismissed one frame later: card 0 at 10 and 11,
        // card 5 at 60 and 61. The final dump at 75 then falls after the sixth tap.
        int frame = 10 + card * 10;
        walk += std::to_string(frame) + " dump " + Path("card" + std::to_string(card) + ".json") + "\n";
        if (card == 0) walk += std::to_string(frame + 1) + " tap-object OpenCollection\n";  // blocked: the lift moves on
        else walk += std::to_string(frame + 1) + " tap 540 1200\n";
    }
    walk += "75 dump " + Path("done.json") + "\n";
    // A first visit as it comes after the two tutorial levels: 1-3 selected.
    ASSERT_EQ(Run("--start-scene MainMenu --set currentlySelectedLevelNumber=3 --set highestPassedLevelNumber=2 "
                  "--set 'chapterProgression=[{\"chapterNumber\":1,\"highestPassedLevelNumber\":2,\"hasCompletedChallenge\":false},"
                  "{\"chapterNumber\":2,\"highestPassedLevelNumber\":0,\"hasCompletedChallenge\":false},"
                  "{\"chapterNumber\":3,\"highestPassedLevelNumber\":0,\"hasCompletedChallenge\":false},"
                  "{\"chapterNumber\":4,\"highestPassedLevelNumber\":0,\"hasCompletedChallenge\":false}]' --frames 80",
                  walk),
              0);
    // Only the opening words of each card, in step order; the index is the expected tutorialStep.
    const char* texts[] = {"这是你的体力", "点击左右", "有多种途径", "每个章节", "完成关卡挑战", "现在开始"};
    // Lifting shows up as a change of path: the highlighted object is found under blackBackground
    // while its card is up, so finding it by this suffix proves the move.
    const char* lifted[] = {"blackBackground/staminaButton", "blackBackground/previousLevelButton", "blackBackground/tools",
                            "blackBackground/challenge", "blackBackground/collectionRect", "blackBackground/startGameRect"};
    for (int card = 0; card < 6; ++card) {
        SCOPED_TRACE(card);
        nlohmann::json d = Json("card" + std::to_string(card) + ".json");
        ASSERT_FALSE(d.is_discarded());
        EXPECT_EQ(d["mainMenu"]["isInTutorialMode"], true);
        EXPECT_EQ(d["mainMenu"]["tutorialStep"], card);
        EXPECT_TRUE(Active(d, "Canvas/blackBackground"));
        // rfind with position 0 can match only at the start, so this is a starts-with test: 0 on a
        // match, npos otherwise.
        EXPECT_EQ(Object(d, "tutorialText")["text"].get<std::string>().rfind(texts[card], 0), 0u);
        EXPECT_TRUE(Active(d, lifted[card]));
        // On card 1 this also proves that the tap on OpenCollection during card 0 did not reach
        // the album button.
        EXPECT_FALSE(Active(d, "Canvas/collection"));
    }
    // The next arrow is lifted with the previous one, even while it is hidden on the first unpassed level.
    EXPECT_FALSE(Object(Json("card1.json"), "blackBackground/nextLevelButton").is_null());
    nlohmann::json done = Json("done.json");
    EXPECT_EQ(done["mainMenu"]["isInTutorialMode"], false);
    EXPECT_FALSE(Active(done, "Canvas/blackBackground"));
    EXPECT_TRUE(Active(done, "topRow/staminaButton"));  // back in its place
    // The second run passes no --set, so it depends on this flag having been kept in the data
    // directory.
    EXPECT_EQ(done["gameManager"]["hasEnteredMainMenuBefore"], true);

    // The next start keeps it off; the replay button brings card 0 back.
    ASSERT_EQ(Run("--start-scene MainMenu --frames 40",
                  "3 dump " + Path("again.json") + "\n"
                  "5 tap-object ReplayTutorial\n"
                  "8 dump " + Path("replay.json") + "\n"
                  "20 tap 540 1200\n"
                  "25 dump " + Path("replayNext.json") + "\n"),
              0);
    // Dumped at frame 3, before the replay button is tapped at 5, so it shows the plain start.
    nlohmann::json again = Json("again.json");
    EXPECT_EQ(again["mainMenu"]["isInTutorialMode"], false);
    EXPECT_FALSE(Active(again, "Canvas/blackBackground"));
    nlohmann::json replay = Json("replay.json");
    EXPECT_EQ(replay["mainMenu"]["tutorialStep"], 0);  // the lift that pressed the button did not skip card 0
    EXPECT_TRUE(Active(replay, "blackBackground/staminaButton"));
    nlohmann::json next = Json("replayNext.json");
    EXPECT_EQ(next["mainMenu"]["isInTutorialMode"], true);
    // The replay moves on by the same tap as a first visit: one tap at frame 20 takes step 0 to 1.
    EXPECT_EQ(next["mainMenu"]["tutorialStep"], 1);
}
