// Owns the two save records for the whole run. At start-up it finds the components that take
// part in saving, reads the settings file and then the progression file, and hands the
// records to them; on going to the background and on quitting it collects the records again
// and writes both files, settings first. It also knows which scene follows the start-up
// screen: "MainMenu" for a saved game, "Level1-1" for a new one.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "Engine/Object.h"
#include "Scripts/SaveAndLoad/FileDataHandler.h"
#include "Scripts/SaveAndLoad/IGameProgressionSaveManager.h"
#include "Scripts/SaveAndLoad/ISettingsSaveManager.h"

class SavaManager : public eng::Component {
public:
    static SavaManager* instance() { return instance_.get(); }

    // Scene values: the two file names in the data directory.
    std::string settingsFileName = "settingsData.json";
    std::string gameProgressionFileName = "gameProgressionData.json";

    GameProgressionData gameProgressionData;
    std::vector<IGameProgressionSaveManager*> gameProgressionSaveManagers;
    std::unique_ptr<FileDataHandler> gameProgressionFileDataHandler;
    SettingsData settingsData;
    std::vector<ISettingsSaveManager*> settingsSaveManagers;
    std::unique_ptr<FileDataHandler> settingsDataHandler;

    void NewGame();
    void LoadGame();
    void SaveGame();
    std::vector<ISettingsSaveManager*> FindAllSettingsSaveMangers() const;
    std::vector<IGameProgressionSaveManager*> FindAllGameProgressionSaveManagers() const;
    // Development tool "Delete game progression save file".
    void DeleteGameProgressionSaveFile();
    bool HasGameSaveData();

    // The scene the start-up screen opens when it is done.
    const std::string& nextSceneName() const { return nextSceneName_; }

protected:
    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    void LoadSettings();
    void LoadGameProgression();
    void SaveSettings();
    void SaveGameProgression();
    void MakeHandlers();
    // Remembers the scene and tells the start-up screen.
    void SetNextScene(const std::string& name);

    static inline eng::Ref<SavaManager> instance_;
    std::string nextSceneName_;
    // The participants' components, beside the lists above: one destroyed later is skipped.
    std::vector<std::weak_ptr<eng::Component>> settingsLifetimes_, progressionLifetimes_;
};
