/*
 * Loads the two save records at start-up and writes them back on pause and quit. Start builds the
 * file handlers, lists the participants and then loads; loading fills the records in memory and
 * passes them to the live participants, and saving runs the other way, from participants to
 * records to files. The lists, their lifetimes and the handlers are shared by these steps, so
 * Start must run before LoadGame.
 */
#include "Scripts/SaveAndLoad/SavaManager.h"

#include "Engine/Log.h"
#include "Scripts/GamePaths.h"
#include "Scripts/LoadingManager.h"
#include "Scripts/SingleInstance.h"

using eng::Log;

namespace {
// Each participant must also be an eng::Component, since the cast result is used unchecked. The
// result has the same indexes as the list, which ForEachLive relies on.
template <class T>
std::vector<std::weak_ptr<eng::Component>> LifetimesOf(const std::vector<T*>& participants) {
    std::vector<std::weak_ptr<eng::Component>> lifetimes;
    for (T* p : participants) lifetimes.push_back(dynamic_cast<eng::Component*>(p)->weakSelf());
    return lifetimes;
}

// Calls fn on every participant whose component still lives, in list order.
template <class T, class Fn>
void ForEachLive(const std::vector<T*>& participants, const std::vector<std::weak_ptr<eng::Component>>& lifetimes,
                 Fn&& fn) {
    for (size_t i = 0; i < participants.size() && i < lifetimes.size(); ++i) {
        auto alive = lifetimes[i].lock();
        // The raw pointer is used after the lock has proved its component still exists; `alive`
        // then holds it for the length of the call.
        if (alive && eng::IsAlive(alive.get())) fn(participants[i]);
    }
}
}  // namespace

void SavaManager::Awake() { ClaimInstance(instance_, this, SceneChanges::Survive); }

void SavaManager::OnDestroy() { ReleaseInstance(instance_, this); }

void SavaManager::MakeHandlers() {
    const std::string dir = GamePaths::DataDirectory();
    settingsDataHandler = std::make_unique<FileDataHandler>(dir, settingsFileName);
    gameProgressionFileDataHandler = std::make_unique<FileDataHandler>(dir, gameProgressionFileName);
}

void SavaManager::Start() {
    // A duplicate that lost in Awake must not load, or it would read the files a second time.
    if (instance() != this) return;
    MakeHandlers();
    // A save cut off by a crash leaves its temporary file; the real files are whole.
    settingsDataHandler->RemoveStaleTemporaryFile();
    gameProgressionFileDataHandler->RemoveStaleTemporaryFile();
    settingsSaveManagers = FindAllSettingsSaveMangers();
    gameProgressionSaveManagers = FindAllGameProgressionSaveManagers();
    // Taken right after the search, while the pointers just found are still valid.
    settingsLifetimes_ = LifetimesOf(settingsSaveManagers);
    progressionLifetimes_ = LifetimesOf(gameProgressionSaveManagers);
    LoadGame();
}

void SavaManager::OnApplicationPause(bool paused) {
    if (paused && instance() == this) SaveGame();
}

void SavaManager::OnApplicationQuit() {
    if (instance() == this) SaveGame();
}

void SavaManager::SetNextScene(const std::string& name) {
    // Kept here as well because the start-up screen may be absent; StartupFlow reads this copy.
    nextSceneName_ = name;
    if (auto* screen = LoadingManager::instance()) screen->nextSceneName = name;
}

// Resets the record in memory and writes no file; LoadGameProgression hands the fresh record out
// afterwards.
void SavaManager::NewGame() {
    gameProgressionData = GameProgressionData();
    SetNextScene("Level1-1");
}

void SavaManager::LoadGame() {
    LoadSettings();
    LoadGameProgression();
}

void SavaManager::SaveGame() {
    SaveSettings();
    SaveGameProgression();
}

void SavaManager::LoadSettings() {
    auto loaded = settingsDataHandler->LoadSettingsData();
    Log::Info("Loading settings data..");
    if (loaded) {
        settingsData = std::move(*loaded);
    } else {
        settingsData = SettingsData();
        Log::Info("No settings savedata found, loading default settings");
    }
    ForEachLive(settingsSaveManagers, settingsLifetimes_, [&](auto* p) { p->loadData(settingsData); });
}

void SavaManager::LoadGameProgression() {
    auto loaded = gameProgressionFileDataHandler->LoadGameProgressionData();
    Log::Info("Loading game progression data..");
    if (loaded) {
        gameProgressionData = std::move(*loaded);
        SetNextScene("MainMenu");
    } else {
        Log::Info("No game progression savedata found, entering new game");
        NewGame();
    }
    ForEachLive(gameProgressionSaveManagers, progressionLifetimes_, [&](auto* p) { p->loadData(gameProgressionData); });
}

void SavaManager::SaveSettings() {
    if (!settingsDataHandler) return;  // never loaded: nothing of this run to keep
    // Participants write into the record that was loaded, so with none alive the last known values
    // go back to the file.
    ForEachLive(settingsSaveManagers, settingsLifetimes_, [&](auto* p) { p->saveData(settingsData); });
    settingsDataHandler->SaveSettingsData(settingsData);
}

void SavaManager::SaveGameProgression() {
    if (!gameProgressionFileDataHandler) return;
    ForEachLive(gameProgressionSaveManagers, progressionLifetimes_, [&](auto* p) { p->saveData(gameProgressionData); });
    gameProgressionFileDataHandler->SaveGameProgressionData(gameProgressionData);
}

std::vector<ISettingsSaveManager*> SavaManager::FindAllSettingsSaveMangers() const {
    std::vector<ISettingsSaveManager*> found;
    eng::World::FindAll(found);
    return found;
}

std::vector<IGameProgressionSaveManager*> SavaManager::FindAllGameProgressionSaveManagers() const {
    std::vector<IGameProgressionSaveManager*> found;
    eng::World::FindAll(found);
    return found;
}

void SavaManager::DeleteGameProgressionSaveFile() {
    // A fresh handler lets this work before Start; the record in memory is left alone.
    gameProgressionFileDataHandler =
        std::make_unique<FileDataHandler>(GamePaths::DataDirectory(), gameProgressionFileName);
    gameProgressionFileDataHandler->DeleteSave();
}

bool SavaManager::HasGameSaveData() {
    // May be called before Start, which later replaces these handlers. The file is read anew on
    // each call and the record dropped.
    if (!gameProgressionFileDataHandler) MakeHandlers();
    return gameProgressionFileDataHandler->LoadGameProgressionData().has_value();
}
