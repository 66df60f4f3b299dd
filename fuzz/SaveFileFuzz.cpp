// The two save-file loaders: the bytes become the progression file and the settings file in
// a scratch data directory, and FileDataHandler reads them as the start-up does. Whatever
// loads must be in range and must save and load back to the same record.
#include <nlohmann/json.hpp>

#include "Scripts/SaveAndLoad/FileDataHandler.h"
#include "Scripts/SaveAndLoad/ProgressionFields.h"
#include "fuzz/FuzzSupport.h"

namespace {

// Fail never returns, so each check can rely on the ones before it: the size test comes first
// because the loop indexes slots 0 to 3 directly.
void CheckProgression(const GameProgressionData& d) {
    if (d.chapterProgression.size() != 4) fuzz::Fail("not four chapter records");
    for (int c = 0; c < 4; ++c) {
        const auto& r = d.chapterProgression[c];
        // The null test must precede the field reads. Slot c has to hold chapter c + 1, so slot 0
        // holds chapter 1 and slot 3 chapter 4.
        if (!r || r->chapterNumber != c + 1) fuzz::Fail("chapter records out of order");
        // Zero is accepted here, while the selected level below starts at 1.
        if (r->highestPassedLevelNumber < 0 || r->highestPassedLevelNumber > 12) fuzz::Fail("a chapter's level out of range");
    }
    if (d.currentlySelectedChapterNumber < 1 || d.currentlySelectedChapterNumber > 4) fuzz::Fail("chapter out of range");
    if (d.currentlySelectedLevelNumber < 1 || d.currentlySelectedLevelNumber > 12) fuzz::Fail("level out of range");
    if (d.staminaAmount < 0 || d.magnifierAmount < 0 || d.hourglassAmount < 0) fuzz::Fail("a negative count");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto dir = fuzz::ScratchDir() / "data";
    const std::string_view bytes = fuzz::AsText(data, size);
    // Both files are truncated and rewritten for each input, so a record saved during the previous
    // run cannot leak into this one.
    fuzz::WriteFile(dir / "progress.json", bytes);
    fuzz::WriteFile(dir / "settings.json", bytes);
    FileDataHandler progression(dir.string(), "progress.json");
    FileDataHandler settings(dir.string(), "settings.json");

    // A load that yields nothing is an accepted outcome; only a record that does load is held to
    // the checks.
    if (auto d = progression.LoadGameProgressionData()) {
        CheckProgression(*d);
        if (!progression.SaveGameProgressionData(*d)) fuzz::Fail("a loaded record does not save");
        // Reads back what the save just wrote; the two records are then compared through their
        // JSON form.
        auto again = progression.LoadGameProgressionData();
        if (!again || ProgressionFields::ToJson(*again) != ProgressionFields::ToJson(*d))
            fuzz::Fail("a loaded record does not load back the same");
    }
    if (auto s = settings.LoadSettingsData()) {
        for (const auto& key : SettingsData::DefaultKeys())
            if (!s->settingsDictionary.ContainsKey(key)) fuzz::Fail("a setting is missing after loading");
        // Taken before the save, so the reloaded settings are compared with what the first load
        // gave.
        const auto entries = s->settingsDictionary.Entries();
        if (!settings.SaveSettingsData(*s)) fuzz::Fail("loaded settings do not save");
        auto again = settings.LoadSettingsData();
        if (!again || again->settingsDictionary.Entries() != entries) fuzz::Fail("settings do not load back the same");
    }
    return 0;
}
