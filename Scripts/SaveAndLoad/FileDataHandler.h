// One save file in the data directory: reads, writes and deletes it. Writing never leaves a
// half-written file behind (SafeFile); failures are logged, never thrown.
#pragma once
#include <optional>
#include <string>

#include "Scripts/SaveAndLoad/GameProgressionData.h"
#include "Scripts/SaveAndLoad/SettingsData.h"

class FileDataHandler {
public:
    FileDataHandler(std::string _dataDirPath, std::string _dataFileName);

    const std::string dataDirPath;
    const std::string dataFileName;

    // The directory joined with the file name.
    std::string FullPath() const;

    // Write the record; true when it is on the disk. Failures are logged.
    bool SaveGameProgressionData(const GameProgressionData& _data);
    bool SaveSettingsData(SettingsData& _data);  // runs the dictionary's before-writing hook

    // The record, or none for no file, an empty file or one that cannot be read or parsed
    // (the last two with an error line).
    std::optional<GameProgressionData> LoadGameProgressionData();
    std::optional<SettingsData> LoadSettingsData();

    // Deletes the file if it exists.
    void DeleteSave();
    // A temporary file left by a save that was cut off; the real file is intact, so it goes.
    void RemoveStaleTemporaryFile();

private:
    bool WriteText(const std::string& text);
    // The file's text; none for no file, an empty file or an error (logged).
    std::optional<std::string> ReadText();
    void LogLoadFailure(const std::string& message) const;
};
