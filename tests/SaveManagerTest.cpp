// The save manager in a running game: the start-up load, the next scene, saving on going to
// the background and on quitting, the new-day refill, and progress that survives a restart.
#include <cstdlib>
#include <ctime>

#include "Engine/Object.h"
#include "Scripts/SaveAndLoad/ProgressionFields.h"
#include "Scripts/SaveAndLoad/SavaManager.h"
#include "Scripts/SettingsManager.h"
#include "tests/GameFixture.h"
#include "tests/SaveFilesFixture.h"
#include "tests/TempContent.h"

namespace {

// 2026-12-18T08:40:06Z.
constexpr int64_t kNowUnixSeconds = 1'797'583'206;

// Boots the game on a temporary data directory with the device clock held at one instant, then
// checks the managers, the files and the log. Saved state enters through files written before
// Boot(), because the load happens during start-up, and leaves through going to the background or
// quitting. Restart() joins the two halves: it quits, resets the engine and boots again on the
// same files. The time zone is set for the whole process, so a test may change it freely, but the
// fixture has to put it back.
class SaveManagerTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The old zone has to be read before UseZone overwrites it. savedTz_ stays empty when TZ
        // was not set, and TearDown then removes the variable.
        if (const char* tz = std::getenv("TZ")) savedTz_ = tz;
        UseZone("UTC");
        // The override counts microseconds, hence the factor. It fixes an instant, so a later
        // change of zone alters the local reading but not the UTC day.
        Timestamp::SetDeviceClockOverride(kNowUnixSeconds * 1'000'000);
    }
    void TearDown() override {
        Timestamp::SetDeviceClockOverride(std::nullopt);
        if (savedTz_.empty())
            unsetenv("TZ");
        else
            setenv("TZ", savedTz_.c_str(), 1);
        tzset();
        GameFixture::TearDown();
    }
    static void UseZone(const char* zone) {
        setenv("TZ", zone, 1);
        // Makes the C library take up the new TZ value; changing the environment alone need not
        // affect local time conversions.
        tzset();
    }
    // The app ends (its quit steps run) and starts again on the same data directory.
    GameManager& Restart() {
        // The quit comes first because it writes the save; after the reset there would be no
        // progress left to write. The log is emptied before booting, so later checks see only the
        // second start, and callers go on with the manager returned here.
        eng::World::BroadcastQuit();
        ResetEngineKeepingFakes();
        log->sink().lines.clear();
        return Boot();
    }
    std::filesystem::path ProgressFile() const { return dataDir / "gameProgressionData.json"; }
    std::filesystem::path SettingsFile() const { return dataDir / "settingsData.json"; }
    // Puts a record on disk without going through the save manager. Call it before Boot(), and
    // create the folder first, since no game may have run in it yet.
    void WriteProgress(const GameProgressionData& d) const {
        std::filesystem::create_directories(dataDir);
        WriteWhole(ProgressFile(), ProgressionFields::ToJson(d).dump(2));
    }
    std::string savedTz_;
};

}  // namespace

TEST_F(SaveManagerTest, FirstStartWithoutFilesBeginsANewGameInTheFirstTutorial) {
    GameManager& gm = Boot();
    const std::vector<std::string> expected = {"Loading settings data..",
                                               "No settings savedata found, loading default settings",
                                               "Loading game progression data..",
                                               "No game progression savedata found, entering new game"};
    std::vector<std::string> saveLines;
    // Keeps only lines that begin with one of the two prefixes, so other start-up messages may
    // come in between, but settings must still load before progression.
    for (auto& l : log->sink().Texts())
        if (l.rfind("Loading", 0) == 0 || l.rfind("No ", 0) == 0) saveLines.push_back(l);
    EXPECT_EQ(saveLines, expected);
    EXPECT_EQ(SavaManager::instance()->nextSceneName(), "Level1-1");
    EXPECT_EQ(gm.staminaAmount(), 5);
    EXPECT_EQ(gm.magnifierAmount(), 2);
    EXPECT_EQ(gm.hourglassAmount(), 2);
    EXPECT_TRUE(Logged("Is a new day!"));
    const std::vector<std::pair<std::string, bool>> allOn = {{"Music", true}, {"SoundFX", true}, {"Vibration", true}};
    EXPECT_EQ(SettingsManager::instance()->settingsDictionary, allOn);
    // The manager and the record hold the very same chapter records.
    ASSERT_EQ(gm.chapterProgression.size(), 4u);
    // Compares addresses, not contents: equal copies would pass a check by value, yet a level win
    // recorded in one would then never reach the other.
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(gm.chapterProgression[c].get(), SavaManager::instance()->gameProgressionData.chapterProgression[c].get());
}

TEST_F(SaveManagerTest, ProgressAndSettingsSurviveQuittingAndStartingAgain) {
    GameManager& gm = Boot();
    // A level win changes the shared chapter record in place.
    gm.ChapterRecord(1)->highestPassedLevelNumber = 5;
    gm.highestPassedLevelNumber = 5;
    gm.currentlySelectedLevelNumber = 6;
    gm.UnlockedCatCollectionIDList = {1};
    gm.IncreaseMagnifierAmountBy(3);
    SettingsManager::instance()->SetSetting("Music", false);
    // The change is visible in the record before any save, because both sides hold the same
    // object.
    EXPECT_EQ(SavaManager::instance()->gameProgressionData.chapterProgression[0]->highestPassedLevelNumber, 5);

    GameManager& again = Restart();
    EXPECT_EQ(SavaManager::instance()->nextSceneName(), "MainMenu");
    EXPECT_FALSE(Logged("No game progression savedata found, entering new game"));
    EXPECT_EQ(again.ChapterRecord(1)->highestPassedLevelNumber, 5);
    EXPECT_EQ(again.highestPassedLevelNumber, 5);
    EXPECT_EQ(again.currentlySelectedLevelNumber, 6);
    EXPECT_EQ(again.UnlockedCatCollectionIDList, std::vector<int>{1});
    // A new game's 2 magnifiers plus the 3 added before quitting.
    EXPECT_EQ(again.magnifierAmount(), 5);
    EXPECT_FALSE(SettingsManager::instance()->GetSetting("Music"));
    // The clock is held still across the restart, so the second start falls on the same UTC day.
    EXPECT_TRUE(Logged("not a new day!"));
}

// Renaming the temporary file is the step that puts a save in place, so the order of the renames
// is the order in which the two saves landed. The layer records the target path, and dropping the
// 7 characters of "rename " leaves just that path.
TEST_F(SaveManagerTest, GoingToTheBackgroundWritesSettingsBeforeProgression) {
    Boot();
    FaultyFileSystem recorder;
    {
        ScopedFileSystem use(&recorder);
        eng::App::SendBackground(true);
        eng::App::SendBackground(false);  // coming back writes nothing
    }
    std::vector<std::string> renames;
    for (auto& c : recorder.calls)
        if (c.rfind("rename ", 0) == 0) renames.push_back(c.substr(7));
    EXPECT_EQ(renames, (std::vector<std::string>{SettingsFile().string(), ProgressFile().string()}));
}

// The refill depends on the UTC date of the last check-in being earlier than today's, 18 December.
// It sets stamina to 5 rather than raising it, so 9 becomes 5 on a new day, and a check-in dated
// tomorrow refills nothing. In the UTC+8 rows 07:00 is 23:00 UTC on the 17th, a new day, while
// 08:30 is 00:30 UTC on the 18th, the same day.
TEST_F(SaveManagerTest, ALaterUtcDayRefillsStaminaAndTheSameDayDoesNot) {
    struct Case {
        const char* name;
        const char* zone;
        const char* lastCheckIn;
        int stamina;
        int expected;
        bool newDay;
    };
    const Case cases[] = {
        {"yesterday, empty", "UTC", "2026-12-17T23:59:59.0000000Z", 0, 5, true},
        {"yesterday, three", "UTC", "2026-12-17T10:00:00.0000000Z", 3, 5, true},
        {"earlier today", "UTC", "2026-12-18T00:00:01.0000000Z", 0, 0, false},
        {"tomorrow (clock set back)", "UTC", "2026-12-19T01:00:00.0000000Z", 2, 2, false},
        {"stamina above five on the same day", "UTC", "2026-12-18T08:00:00.0000000Z", 9, 9, false},
        {"stamina above five on a new day", "UTC", "2026-12-17T08:00:00.0000000Z", 9, 5, true},
        // 16:40 in Beijing is 08:40 UTC: a check-in at 07:00 Beijing time (23:00 UTC the day before) is yesterday.
        {"UTC+8 before 08:00 local", "Asia/Shanghai", "2026-12-18T07:00:00.0000000+08:00", 1, 5, true},
        {"UTC+8 after 08:00 local", "Asia/Shanghai", "2026-12-18T08:30:00.0000000+08:00", 1, 1, false},
        {"an unreadable check-in counts as never", "UTC", "yesterday", 0, 5, true},
    };
    for (const auto& c : cases) {
        UseZone(c.zone);
        GameProgressionData d;
        d.staminaAmount = c.stamina;
        d.lastCheckInTime = c.lastCheckIn;
        WriteProgress(d);
        // Resets without broadcasting a quit, which would save the previous case's progress over
        // the file just written.
        ResetEngineKeepingFakes();
        log->sink().lines.clear();
        GameManager& gm = Boot();
        EXPECT_EQ(gm.staminaAmount(), c.expected) << c.name;
        EXPECT_TRUE(Logged(c.newDay ? "Is a new day!" : "not a new day!")) << c.name;
    }
    // The log is cleared for each case, so this sees only the last one. The unreadable check-in
    // has to stay at the end of the table.
    EXPECT_TRUE(LoggedError(
        "Game progression data: lastCheckInTime \"yesterday\" is not a time (not a date); using 0001-01-01T00:00:00.0000000"))
        << ::testing::PrintToString(log->sink().Texts());
}

// The claim time is Beijing wall-clock time carrying a Z. Converting it to this device's zone
// would turn 17:00 on the 18th into 01:00 on the 19th, and the gift of the 19th would be refused
// as already claimed.
TEST_F(SaveManagerTest, TheSaveWritesThisRunsCheckInAndKeepsTheClaimsWallClock) {
    UseZone("Asia/Shanghai");
    GameProgressionData d;
    d.lastCheckInTime = "2026-12-10T00:00:00.0000000Z";
    d.lastClaimDailyGiftTime = "2026-12-18T17:00:00.0000000Z";  // claimed at 17:00 Beijing time
    WriteProgress(d);
    GameManager& gm = Boot();
    EXPECT_EQ(gm.lastClaimDailyGiftTime.hour(), 17);
    EXPECT_EQ(gm.lastClaimDailyGiftTime.day(), 18);
    EXPECT_EQ(gm.lastClaimDailyGiftTime.kind(), TimeZoneKind::Utc);
    // So the next gift comes at Beijing midnight, not a day later on this UTC+8 device.
    std::string err;
    // 23:59 is still the day of the claim and 00:30 is the next one, so the gift depends on the
    // calendar date and not on 24 hours having passed.
    ASSERT_TRUE(gm.SetFieldFromText("currentBejingTime", "2026-12-18T23:59:00Z", err));
    EXPECT_FALSE(gm.CanClaimDailyGiftToday());
    ASSERT_TRUE(gm.SetFieldFromText("currentBejingTime", "2026-12-19T00:30:00Z", err));
    EXPECT_TRUE(gm.CanClaimDailyGiftToday());
    // Going to the background writes the save, so the file can be read while the game is still
    // running.
    eng::App::SendBackground(true);
    auto saved = nlohmann::json::parse(ReadWhole(ProgressFile()));
    EXPECT_EQ(saved["lastCheckInTime"], "2026-12-18T08:40:06.0000000Z");  // this run's check-in, in UTC
    EXPECT_EQ(saved["lastClaimDailyGiftTime"], "2026-12-18T17:00:00.0000000Z");
}

TEST_F(SaveManagerTest, AnUnreadableSaveStartsANewGameAndAStaleTemporaryFileIsRemoved) {
    std::filesystem::create_directories(dataDir);
    WriteWhole(ProgressFile(), "{\"staminaAmount\": ");
    WriteWhole(ProgressFile().string() + ".tmp", "{\"half a save");
    GameManager& gm = Boot();
    // The broken text is 18 characters long, so the parser meets the end of input at column 19.
    // Changing that text changes this message.
    EXPECT_TRUE(LoggedError("Failed to load game data from " + ProgressFile().string() +
                            "\n[json.exception.parse_error.101] parse error at line 1, column 19: syntax error while "
                            "parsing value - unexpected end of input; expected '[', '{', or a literal"))
        << ::testing::PrintToString(log->sink().Texts());
    EXPECT_TRUE(Logged("No game progression savedata found, entering new game"));
    EXPECT_EQ(SavaManager::instance()->nextSceneName(), "Level1-1");
    EXPECT_EQ(gm.staminaAmount(), 5);
    EXPECT_FALSE(std::filesystem::exists(ProgressFile().string() + ".tmp"));
    // The broken file does not count as save data. Only the quit below writes a sound record,
    // after which the answer turns true.
    EXPECT_FALSE(SavaManager::instance()->HasGameSaveData());
    eng::World::BroadcastQuit();
    EXPECT_TRUE(SavaManager::instance()->HasGameSaveData());
    SavaManager::instance()->DeleteGameProgressionSaveFile();
    EXPECT_FALSE(std::filesystem::exists(ProgressFile()));
}

// The deployment file must be in place before Boot() reads it. Names are judged one by one:
// progress.json is taken, while the name with folders in it is refused with an error and the
// default is used, so both saves end up inside the data directory.
TEST_F(SaveManagerTest, DeploymentSettingsNameTheTimeSourceAndPlainSaveFileNames) {
    TempContent content;
    content.Use();
    WriteWhole(std::filesystem::path(content.root()) / "deployment.json",
               R"({"network": {"timeUrl": "http://time.example/"},
                   "saves": {"gameProgressionFileName": "progress.json", "settingsFileName": "../../outside.json"}})");
    GameManager& gm = Boot();
    EXPECT_EQ(gm.baiduUrl, "http://time.example/");
    EXPECT_EQ(SavaManager::instance()->gameProgressionFileName, "progress.json");
    EXPECT_EQ(SavaManager::instance()->settingsFileName, "settingsData.json");
    EXPECT_TRUE(LoggedError(
        "SETTINGS: deployment saves.settingsFileName must be a plain file name; using settingsData.json"));
    // Quitting writes both files, which shows that the names are used for saving and not merely
    // stored.
    eng::World::BroadcastQuit();
    EXPECT_TRUE(std::filesystem::exists(dataDir / "progress.json"));
    EXPECT_TRUE(std::filesystem::exists(dataDir / "settingsData.json"));
}

// A time read back as it was written keeps its wall clock and tag on any device zone, so the
// dump's text set again with --set is the same time.
TEST_F(SaveManagerTest, TimesReadBackAsWrittenKeepTheirWallClock) {
    struct Case {
        const char* text;
        const char* iso;  // ToIsoString of the result on a UTC+8 device
    };
    // A Z, a missing zone and the device's own offset come back unchanged. In the -03:00 row the
    // clock stays at 17:00 and only the offset becomes the device's; a true conversion would give
    // 04:00 on the 19th. The HTTP date is converted: 09:00 GMT is 17:00 at UTC+8.
    const Case cases[] = {
        {"2026-12-18T17:00:00.0000000Z", "2026-12-18T17:00:00.0000000Z"},
        {"2026-12-18T17:00:00.0000000+08:00", "2026-12-18T17:00:00.0000000+08:00"},
        {"2026-12-18T17:00:00.0000000-03:00", "2026-12-18T17:00:00.0000000+08:00"},  // the device's own zone
        {"2026-12-18T17:00:00", "2026-12-18T17:00:00.0000000"},
        {"0001-01-01T00:00:00.0000000", "0001-01-01T00:00:00.0000000"},
        {"Fri, 18 Dec 2026 09:00:00 GMT", "2026-12-18T17:00:00.0000000+08:00"},  // an HTTP date: as Parse reads it
    };
    UseZone("Asia/Shanghai");
    for (const auto& c : cases) {
        auto t = Timestamp::ParseAsWritten(c.text);
        ASSERT_TRUE(t) << c.text;
        EXPECT_EQ(t->ToIsoString(), c.iso) << c.text;
    }
    std::string error;
    // A time without a date is refused, and the reason is put into the string passed in.
    EXPECT_FALSE(Timestamp::ParseAsWritten("17:00Z", &error));
    EXPECT_FALSE(error.empty());
}
