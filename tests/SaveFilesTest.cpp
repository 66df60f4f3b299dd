// The two save records, their JSON files, and writing that never loses the old save.
#include <gtest/gtest.h>

#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <map>

#include <nlohmann/json.hpp>

#include "Engine/Log.h"
#include "Scripts/SaveAndLoad/FileDataHandler.h"
#include "Scripts/SaveAndLoad/ProgressionFields.h"
#include "Scripts/SaveAndLoad/SafeFile.h"
#include "tests/SaveFilesFixture.h"

namespace fs = std::filesystem;

namespace {

// Saves and loads both records through FileDataHandler in a folder made for each test, then checks
// the file's text, the record read back and the lines logged. The helpers build a new handler at
// every call, so saving and loading meet only through the file. Failures are made either by
// writing bad text into the file or by installing a FaultyFileSystem, which breaks one chosen
// system call. The captured log is shared state within a test: a loop over cases clears it first,
// or a line from an earlier case would satisfy the next one.
class SaveFiles : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Log::SetConsoleEnabled(false);
        dir = TestFolder("savefiles");
        // The capture starts before any handler is used, so a test can claim that nothing at all
        // was logged.
        log = std::make_unique<eng::ScopedLogCapture>();
    }
    void TearDown() override {
        log.reset();
        // With an error_code, remove_all reports trouble there instead of throwing out of
        // TearDown.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    FileDataHandler Progression() const { return FileDataHandler(dir.string(), "progress.json"); }
    FileDataHandler Settings() const { return FileDataHandler(dir.string(), "settings.json"); }
    fs::path ProgressPath() const { return dir / "progress.json"; }
    // An error line containing `text`.
    bool Errored(const std::string& text) const {
        // Looks through every line captured since the last clear. The text may stand anywhere in
        // the line, so callers can pass just the path or the system's reason.
        for (auto& l : log->sink().lines)
            if (l.kind == eng::LogKind::Error && l.text.find(text) != std::string::npos) return true;
        return false;
    }
    // Counts lines of every kind, not only errors, so a count of 0 means the call was silent.
    size_t LineCount() const { return log->sink().lines.size(); }

    fs::path dir;
    std::unique_ptr<eng::ScopedLogCapture> log;
};

// A record whose counts differ from a new game's (stamina 3 instead of 5, magnifiers 7 instead of
// 2), so a load that fell back to defaults cannot pass for a good one. Later tests use the 7 as
// the mark of this record. Index 0 of chapterProgression is chapter 1.
GameProgressionData SomeProgress() {
    GameProgressionData d;
    d.highestPassedChapterNumber = 1;
    d.currentlySelectedChapterNumber = 2;
    d.highestPassedLevelNumber = 5;
    d.currentlySelectedLevelNumber = 6;
    d.staminaAmount = 3;
    d.magnifierAmount = 7;
    d.hourglassAmount = 0;
    d.UnlockedCatCollectionIDList = {1, 2, 4};
    d.UnvisitedCatCollectionIDList = {4};
    d.chapterProgression[0]->highestPassedLevelNumber = 12;
    d.chapterProgression[0]->hasCompletedChallenge = true;
    d.chapterProgression[1]->highestPassedLevelNumber = 5;
    d.lastCheckInTime = "2026-12-18T00:40:06.1234567Z";
    d.lastClaimDailyGiftTime = "2026-12-17T17:00:00.0000000Z";
    d.dailyGiftFlag = true;
    d.hasEnteredMainMenuBefore = true;
    return d;
}

}  // namespace

TEST_F(SaveFiles, NewGameRecordWritesEveryKeyInOrderAndReadsBackEqual) {
    GameProgressionData fresh;
    ASSERT_TRUE(Progression().SaveGameProgressionData(fresh));
    const std::string text = ReadWhole(ProgressPath());
    // Pretty-printed, keys in declared order, the zero timestamp without a zone letter.
    const char* keys[] = {"highestPassedChapterNumber", "currentlySelectedChapterNumber", "highestPassedLevelNumber",
                          "currentlySelectedLevelNumber", "staminaAmount", "magnifierAmount", "hourglassAmount",
                          "UnlockedCatCollectionIDList", "UnvisitedCatCollectionIDList", "chapterProgression",
                          "lastCheckInTime", "lastClaimDailyGiftTime", "dailyGiftFlag", "hasEnteredMainMenuBefore"};
    // Each search starts where the previous key was found, so a key written too early is not found
    // again and the search gives npos. The quotes around the name keep a key from matching inside
    // a longer one.
    size_t at = 0;
    for (const char* k : keys) {
        size_t found = text.find(std::string("\"") + k + "\"", at);
        ASSERT_NE(found, std::string::npos) << k << " missing or out of order";
        at = found;
    }
    EXPECT_NE(text.find('\n'), std::string::npos);
    EXPECT_NE(text.find("\"lastCheckInTime\": \"0001-01-01T00:00:00.0000000\""), std::string::npos);
    EXPECT_EQ(text.substr(0, 3).find("\xEF\xBB\xBF"), std::string::npos);  // no byte-order mark

    auto back = Progression().LoadGameProgressionData();
    ASSERT_TRUE(back);
    // Comparing the JSON of both records covers every field that ToJson writes, without listing
    // them here.
    EXPECT_EQ(ProgressionFields::ToJson(*back), ProgressionFields::ToJson(fresh));
    ASSERT_EQ(back->chapterProgression.size(), 4u);
    for (int c = 0; c < 4; ++c) EXPECT_EQ(back->chapterProgression[c]->chapterNumber, c + 1);

    GameProgressionData some = SomeProgress();
    // This save goes over the file of the first one, so replacing an existing save is covered as
    // well as creating it.
    ASSERT_TRUE(Progression().SaveGameProgressionData(some));
    back = Progression().LoadGameProgressionData();
    ASSERT_TRUE(back);
    EXPECT_EQ(ProgressionFields::ToJson(*back), ProgressionFields::ToJson(some));
    // Two saves and two loads of sound records must not log a line of any kind.
    EXPECT_EQ(LineCount(), 0u);
}

// Setting an existing key must keep its place: SoundFX stays second, between Music and Vibration.
// The comparison is made on parsed JSON, so spacing does not matter, but the order inside the two
// arrays does, because a key and its value are paired by index.
TEST_F(SaveFiles, SettingsFileHoldsParallelListsInDictionaryOrder) {
    SettingsData s;
    s.settingsDictionary.Set("SoundFX", false);
    ASSERT_TRUE(Settings().SaveSettingsData(s));
    auto j = nlohmann::json::parse(ReadWhole(dir / "settings.json"));
    EXPECT_EQ(j, nlohmann::json::parse(
                     R"({"settingsDictionary":{"keys":["Music","SoundFX","Vibration"],"values":[true,false,true]}})"));
    auto back = Settings().LoadSettingsData();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->settingsDictionary.Entries(), s.settingsDictionary.Entries());
}

// Pairs are read by index up to the shorter list. Sound pairs come first, in the file's order, and
// settings still absent follow as true. For example, keys [Vibration] with values
// [false,false,false] give Vibration false, then Music true and SoundFX true.
TEST_F(SaveFiles, SettingsOfUnevenListsRepeatsOrGapsKeepWhatIsSound) {
    struct Case {
        const char* name;
        const char* dictionary;
        std::vector<std::pair<std::string, bool>> expected;
        // Whether the line about unequal counts is expected. It depends only on the lengths: the
        // repeated key has four keys and four values, so it is false there even though one pair is
        // dropped.
        bool unevenLine;
    };
    const Case cases[] = {
        {"three and three", R"({"keys":["Vibration","Music","SoundFX"],"values":[false,true,false]})",
         {{"Vibration", false}, {"Music", true}, {"SoundFX", false}}, false},
        {"more keys than values", R"({"keys":["Music","SoundFX","Vibration"],"values":[false]})",
         {{"Music", false}, {"SoundFX", true}, {"Vibration", true}}, true},
        {"more values than keys", R"({"keys":["Vibration"],"values":[false,false,false]})",
         {{"Vibration", false}, {"Music", true}, {"SoundFX", true}}, true},
        {"a repeated key keeps its first value", R"({"keys":["Music","Music","SoundFX","Vibration"],"values":[false,true,true,true]})",
         {{"Music", false}, {"SoundFX", true}, {"Vibration", true}}, false},
        {"a pair of the wrong type is left out", R"({"keys":["Music",3,"Vibration"],"values":["no",true,false]})",
         {{"Vibration", false}, {"Music", true}, {"SoundFX", true}}, false},
    };
    for (const auto& c : cases) {
        // Without this the uneven-count line of an earlier case would still be found in the even
        // cases that follow.
        log->sink().lines.clear();
        WriteWhole(dir / "settings.json", std::string(R"({"settingsDictionary":)") + c.dictionary + "}");
        auto s = Settings().LoadSettingsData();
        // A damaged dictionary still gives a record; only a file that is no record at all gives
        // none.
        ASSERT_TRUE(s) << c.name;
        EXPECT_EQ(s->settingsDictionary.Entries(), c.expected) << c.name;
        // The message is expected as an ordinary log line, not as an error.
        EXPECT_EQ(log->sink().Contains("Error! \nNumber of keys is not equal to number of values!", eng::LogKind::Log),
                  c.unevenLine)
            << c.name;
    }
}

// A file can be valid JSON and still be refused: the list and the bare number parse, but neither
// is an object with fields. All of these end in the same error line, the path followed by a line
// break and then the reason.
TEST_F(SaveFiles, BrokenOrMisshapenFilesReadAsNoneWithTheErrorLine) {
    struct Case {
        const char* name;
        const char* text;
        bool progressionIsNone;
    };
    const Case cases[] = {
        {"broken JSON", "{\"staminaAmount\": 3,", true},
        {"a list, not a record", "[1, 2, 3]", true},
        {"a bare number", "42", true},
        {"binary junk", "\x01\xff\xfe{", true},
    };
    for (const auto& c : cases) {
        log->sink().lines.clear();
        WriteWhole(ProgressPath(), c.text);
        // The same text goes into both files, since the two loaders must each refuse it and name
        // their own path.
        WriteWhole(dir / "settings.json", c.text);
        EXPECT_FALSE(Progression().LoadGameProgressionData()) << c.name;
        EXPECT_TRUE(Errored("Failed to load game data from " + ProgressPath().string() + "\n")) << c.name;
        EXPECT_FALSE(Settings().LoadSettingsData()) << c.name;
        EXPECT_TRUE(Errored("Failed to load game data from " + (dir / "settings.json").string() + "\n")) << c.name;
    }
    // No file and an empty file: none, silently.
    log->sink().lines.clear();
    // A missing file is the normal state before the first save, so it must not look like an error
    // in the log.
    fs::remove(ProgressPath());
    EXPECT_FALSE(Progression().LoadGameProgressionData());
    WriteWhole(ProgressPath(), "");
    EXPECT_FALSE(Progression().LoadGameProgressionData());
    EXPECT_EQ(LineCount(), 0u);
    // A folder where the file should be.
    fs::remove(ProgressPath());
    // Something does exist at the path here, so unlike a missing file this is reported.
    fs::create_directory(ProgressPath());
    EXPECT_FALSE(Progression().LoadGameProgressionData());
    EXPECT_TRUE(Errored("Failed to load game data from " + ProgressPath().string() + "\nCannot read"));
}

// Each bad field is mended on its own and the rest of the record still loads. A number outside its
// range moves to the nearest limit, so chapter 7 becomes 4 and level 0 becomes 1, while a value of
// the wrong type falls back to the new-game value, so stamina "five" becomes 5. One bad element
// empties the whole list: [1, "two"] loads as [].
TEST_F(SaveFiles, WrongTypesAndOutOfRangeValuesLoadWhatIsSoundAndMendTheRest) {
    struct Case {
        const char* name;
        const char* fields;  // spliced into an otherwise sound record
        const char* check;   // the field to look at
        nlohmann::ordered_json expected;
        // Part of the expected error line. Null means the value is accepted and nothing may be
        // logged.
        const char* errorLine;
    };
    const Case cases[] = {
        {"text for a number", R"("staminaAmount": "five")", "staminaAmount", 5, "staminaAmount is not a whole number"},
        {"a fraction", R"("magnifierAmount": 2.5)", "magnifierAmount", 2, "magnifierAmount is not a whole number"},
        {"beyond 32 bits", R"("magnifierAmount": 99999999999999)", "magnifierAmount", 2, "beyond the 32-bit range"},
        {"negative count", R"("hourglassAmount": -4)", "hourglassAmount", 0, "hourglassAmount -4 is outside"},
        {"stamina above five stays", R"("staminaAmount": 9)", "staminaAmount", 9, nullptr},
        {"chapter 0", R"("currentlySelectedChapterNumber": 0)", "currentlySelectedChapterNumber", 1, "is outside 1..4"},
        {"chapter 7", R"("currentlySelectedChapterNumber": 7)", "currentlySelectedChapterNumber", 4, "is outside 1..4"},
        {"level 0", R"("currentlySelectedLevelNumber": 0)", "currentlySelectedLevelNumber", 1, "is outside 1..12"},
        {"level 13", R"("currentlySelectedLevelNumber": 13)", "currentlySelectedLevelNumber", 12, "is outside 1..12"},
        {"a list with text", R"("UnlockedCatCollectionIDList": [1, "two"])", "UnlockedCatCollectionIDList",
         nlohmann::ordered_json::array(), "UnlockedCatCollectionIDList is not a list"},
        {"a time that is no time", R"("lastCheckInTime": 12)", "lastCheckInTime", "0001-01-01T00:00:00.0000000",
         "lastCheckInTime is not a time text"},
        {"a flag as a number", R"("dailyGiftFlag": 1)", "dailyGiftFlag", false, "dailyGiftFlag is not true or false"},
    };
    for (const auto& c : cases) {
        log->sink().lines.clear();
        // The file holds only highestPassedLevelNumber and the spliced field. The stamina 9 case
        // expects no log line at all, so keys absent from a file must take their defaults
        // silently.
        WriteWhole(ProgressPath(), std::string("{\"highestPassedLevelNumber\": 4, ") + c.fields + "}");
        auto d = Progression().LoadGameProgressionData();
        ASSERT_TRUE(d) << c.name;
        // A key that ToJson did not write would come back as null here and fail the comparison, so
        // a misspelt check cannot pass unnoticed.
        EXPECT_EQ(ProgressionFields::ToJson(*d)[c.check], c.expected) << c.name;
        EXPECT_EQ(d->highestPassedLevelNumber, 4) << c.name << ": the sound field still loads";
        if (c.errorLine)
            EXPECT_TRUE(Errored(c.errorLine)) << c.name;
        else
            EXPECT_EQ(LineCount(), 0u) << c.name;
    }
}

// The list is rebuilt to one record per chapter, in order. Of the two records for chapter 1 the
// one with 12 is kept over the one with 2, chapter 2's 40 is cut to 12, chapter 3 moves from first
// place to third, and chapter 9 is dropped.
TEST_F(SaveFiles, ChapterListsOfTheWrongShapeAreRebuiltWithoutLosingProgress) {
    WriteWhole(ProgressPath(), R"({"chapterProgression": [
        {"chapterNumber": 3, "highestPassedLevelNumber": 7, "hasCompletedChallenge": false},
        {"chapterNumber": 1, "highestPassedLevelNumber": 12, "hasCompletedChallenge": true},
        {"chapterNumber": 1, "highestPassedLevelNumber": 2, "hasCompletedChallenge": false},
        {"chapterNumber": 9, "highestPassedLevelNumber": 5, "hasCompletedChallenge": false},
        {"chapterNumber": 2, "highestPassedLevelNumber": 40, "hasCompletedChallenge": true}]})");
    auto d = Progression().LoadGameProgressionData();
    ASSERT_TRUE(d);
    ASSERT_EQ(d->chapterProgression.size(), 4u);
    // Indexed by chapter number minus 1. The last entry is 0 because the file has no record for
    // chapter 4.
    const int passed[] = {12, 12, 7, 0};
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(d->chapterProgression[c]->chapterNumber, c + 1);
        EXPECT_EQ(d->chapterProgression[c]->highestPassedLevelNumber, passed[c]) << "chapter " << c + 1;
    }
    EXPECT_TRUE(d->chapterProgression[0]->hasCompletedChallenge);
    EXPECT_TRUE(Errored("chapterProgression is not one record per chapter in order"));
    // A record of the wrong shape: the list keeps its new-game chapters.
    WriteWhole(ProgressPath(), R"({"chapterProgression": [{"chapterNumber": 1}], "staminaAmount": 2})");
    // The one chapter record lacks two of its fields, which costs the chapter list but not the
    // stamina stored beside it.
    d = Progression().LoadGameProgressionData();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->chapterProgression.size(), 4u);
    EXPECT_EQ(d->staminaAmount, 2);
}

// With an empty directory the bare file name would resolve against the working directory, so the
// last check looks there. It needs a working directory that holds no progress.json beforehand.
TEST_F(SaveFiles, WithoutADataDirectoryNothingIsWrittenAnywhere) {
    FileDataHandler none("", "progress.json");
    EXPECT_FALSE(none.LoadGameProgressionData());
    EXPECT_FALSE(none.SaveGameProgressionData(GameProgressionData()));
    EXPECT_TRUE(Errored("Cannot save \"progress.json\": the platform gave no data directory"));
    EXPECT_FALSE(fs::exists("progress.json"));
}

// Two missing levels are created at once, and the temporary name must be gone after a successful
// save. The second DeleteSave finds nothing to remove and must neither fail nor log.
TEST_F(SaveFiles, SavingCreatesMissingFoldersAndDeletingAMissingFileIsQuiet) {
    FileDataHandler deep((dir / "a" / "b").string(), "progress.json");
    ASSERT_TRUE(deep.SaveGameProgressionData(GameProgressionData()));
    EXPECT_TRUE(fs::exists(dir / "a" / "b" / "progress.json"));
    EXPECT_FALSE(fs::exists(dir / "a" / "b" / "progress.json.tmp"));
    deep.DeleteSave();
    EXPECT_FALSE(fs::exists(dir / "a" / "b" / "progress.json"));
    deep.DeleteSave();
    EXPECT_EQ(LineCount(), 0u);
}

// Every system call of a save, made to fail in turn: the old save is never damaged, the
// temporary file never stays, and the failure is logged with the system's reason.
TEST_F(SaveFiles, AFailureAtAnySystemCallLeavesTheOldSaveWhole) {
    const GameProgressionData oldRecord = SomeProgress();
    GameProgressionData newRecord = SomeProgress();
    newRecord.magnifierAmount = 99;
    // The exact bytes of a saved file: two-space indentation and a closing line break. A change in
    // how the handler formats its file has to be made here too, because the checks below compare
    // whole texts.
    const std::string oldText = ProgressionFields::ToJson(oldRecord).dump(2) + "\n";
    const std::string newText = ProgressionFields::ToJson(newRecord).dump(2) + "\n";

    // The calls of one save into a folder that does not exist yet.
    FaultyFileSystem recorder;
    const fs::path folder = dir / "data";
    {
        ScopedFileSystem use(&recorder);
        // The recorder has no failKind set, so it fails nothing and only lists the calls. The
        // folder must still be missing here, or its creation would not be among them.
        ASSERT_TRUE(FileDataHandler(folder.string(), "progress.json").SaveGameProgressionData(newRecord));
    }
    std::vector<std::pair<std::string, int>> points;  // kind, n-th of its kind
    std::map<std::string, int> seen;
    for (auto& c : recorder.calls) {
        std::string kind = c.substr(0, c.find(' '));
        // Numbers the calls within their kind, so the file's open becomes open 1 and the folder's
        // open 2. The layer writes about half of what it is given while more than 7 bytes are
        // left, so one save yields several write points.
        points.emplace_back(kind, ++seen[kind]);
    }
    ASSERT_GE(points.size(), 9u);  // mkdir, open, writes, fsync, close, rename, open dir, fsync dir, close dir

    int injected = 0;
    for (int errnoValue : {EIO, ENOSPC, EROFS}) {
        for (auto& [kind, nth] : points) {
            fs::remove_all(folder);
            // Creating the folder can only fail when it is missing, so that point starts without
            // an old save. Leaving mkdir out for the others does not shift their numbers, because
            // calls are counted per kind.
            const bool folderExisted = kind != "mkdir";
            if (folderExisted) {
                fs::create_directories(folder);
                WriteWhole(folder / "progress.json", oldText);
            }
            FaultyFileSystem faulty;
            faulty.failKind = kind;
            faulty.failAt = nth;
            faulty.failErrno = errnoValue;
            log->sink().lines.clear();
            bool saved;
            {
                ScopedFileSystem use(&faulty);
                // The save is the only thing run under the faulty layer. The inner scope removes
                // the layer before the results are examined and before the object behind it is
                // destroyed.
                saved = FileDataHandler(folder.string(), "progress.json").SaveGameProgressionData(newRecord);
            }
            ++injected;
            const std::string where = kind + " #" + std::to_string(nth) + " errno " + std::to_string(errnoValue);
            // A failed call is recorded too, so a count above 0 shows only that rename was tried.
            // It went through unless rename is itself the kind made to fail.
            const bool renamed = faulty.CountOf("rename") > 0 && !(kind == "rename");
            // Holds for every point, including those where the temporary file was already partly
            // written.
            EXPECT_FALSE(fs::exists(folder / "progress.json.tmp")) << where;
            if (renamed) {
                // Only the folder's flush is left: the new save is in place, and the failure logged.
                EXPECT_EQ(ReadWhole(folder / "progress.json"), newText) << where;
            } else if (folderExisted) {
                EXPECT_EQ(ReadWhole(folder / "progress.json"), oldText) << where;
            }
            // Closing the folder after its flush cannot lose anything; every other failure is reported.
            const bool harmless = kind == "close" && nth == 2;
            // A false result does not prove that the old save is still there: when the folder's
            // open or fsync fails after the rename, the new save is already in place and the
            // result is still false.
            EXPECT_EQ(saved, harmless) << where;
            if (!harmless) {
                EXPECT_TRUE(Errored(std::strerror(errnoValue))) << where;
            }
        }
    }
    // At least 9 points times 3 error numbers makes 27, which shows that the loops really ran.
    EXPECT_GE(injected, 27);
}

// The failure hits only the first call of its kind, so a retry is the second call and goes
// through. A handler that gave up on EINTR would fail the save, and one that ignored the count
// returned by a write would leave a truncated file.
TEST_F(SaveFiles, InterruptedCallsAreRetriedAndShortWritesCompleted) {
    for (const char* kind : {"open", "write"}) {
        FaultyFileSystem faulty;  // its writes are short, and the first open or write is interrupted
        faulty.failKind = kind;
        faulty.failAt = 1;
        faulty.failErrno = EINTR;
        ScopedFileSystem use(&faulty);
        ASSERT_TRUE(Progression().SaveGameProgressionData(SomeProgress())) << kind;
        // The layer is still installed, but its one failure was used up by the save, so this load
        // runs undisturbed.
        auto back = Progression().LoadGameProgressionData();
        ASSERT_TRUE(back) << kind;
        EXPECT_EQ(back->magnifierAmount, 7) << kind;
    }
    EXPECT_EQ(LineCount(), 0u);
}

// The save is made before the layer goes in, so a sound file exists and the refused read is the
// only reason to get no record.
TEST_F(SaveFiles, AnUnreadableFileIsLoggedAndReadsAsNone) {
    ASSERT_TRUE(Progression().SaveGameProgressionData(SomeProgress()));
    FaultyFileSystem faulty;
    faulty.failKind = "read";
    faulty.failAt = 1;
    faulty.failErrno = EACCES;
    ScopedFileSystem use(&faulty);
    EXPECT_FALSE(Progression().LoadGameProgressionData());
    EXPECT_TRUE(Errored("Failed to load game data from " + ProgressPath().string() + "\nCannot read"));
    EXPECT_TRUE(Errored(std::strerror(EACCES)));
}

// A real full disk: a small tmpfs (mounting needs root; skipped otherwise). A save that does
// not fit fails with the system's "No space left on device" and leaves the old save whole.
TEST_F(SaveFiles, AFullDiskLeavesTheOldSaveWhole) {
    const fs::path mountPoint = dir / "small-disk";
    fs::create_directories(mountPoint);
    if (::mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "cannot mount a small tmpfs here (" << std::strerror(errno) << "); needs root";
    // Unmounts when the test body ends, also when an ASSERT returns early, and so before TearDown
    // deletes the folder. MNT_DETACH lets the unmount go through even while something still uses
    // the mount.
    struct Unmount {
        fs::path p;
        ~Unmount() { ::umount2(p.c_str(), MNT_DETACH); }
    } unmount{mountPoint};

    FileDataHandler handler(mountPoint.string(), "progress.json");
    const GameProgressionData oldRecord = SomeProgress();
    ASSERT_TRUE(handler.SaveGameProgressionData(oldRecord));
    const std::string oldText = ReadWhole(mountPoint / "progress.json");
    // Fill what is left of the disk.
    {
        std::ofstream filler(mountPoint / "filler", std::ios::binary);
        std::string block(4096, 'x');
        // Flushing after each block hands it to the system at once, so the loop stops at the first
        // block that no longer fits.
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size())) && filler.flush()) {
        }
    }
    GameProgressionData bigger = SomeProgress();
    // Adds 2000 numbers, each on a line of its own in the indented file, which comes to roughly 19
    // KB. That is far more than the filler leaves free.
    for (int i = 100; i < 2100; ++i) bigger.UnlockedCatCollectionIDList.push_back(i);
    EXPECT_FALSE(handler.SaveGameProgressionData(bigger));
    EXPECT_TRUE(Errored(std::strerror(ENOSPC)));
    EXPECT_EQ(ReadWhole(mountPoint / "progress.json"), oldText);
    // A leftover temporary file would go on taking up space on a disk that has none.
    EXPECT_FALSE(fs::exists(mountPoint / "progress.json.tmp"));
    auto back = handler.LoadGameProgressionData();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->magnifierAmount, 7);

    // With room again the next save goes through.
    fs::remove(mountPoint / "filler");
    EXPECT_TRUE(handler.SaveGameProgressionData(bigger));
    // The 3 numbers of SomeProgress plus the 2000 added ones.
    EXPECT_EQ(handler.LoadGameProgressionData()->UnlockedCatCollectionIDList.size(), 2003u);
}
