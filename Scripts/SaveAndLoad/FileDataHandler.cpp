/*
 * Turns one save record into JSON text on disk and back, for the progression or the settings.
 * Saving goes from the record through its JSON form and ToText to WriteText, which hands the text
 * to SafeFile::Replace. Loading runs the other way, ReadText then ParseJson then the record's own
 * FromJson, and gives none as soon as a step fails. An empty data directory stops each operation
 * before it touches a file.
 */
#include "Scripts/SaveAndLoad/FileDataHandler.h"

#include <filesystem>

#include "Engine/Log.h"
#include "Scripts/SaveAndLoad/ProgressionFields.h"
#include "Scripts/SaveAndLoad/SafeFile.h"

using eng::Log;

FileDataHandler::FileDataHandler(std::string _dataDirPath, std::string _dataFileName)
    : dataDirPath(std::move(_dataDirPath)), dataFileName(std::move(_dataFileName)) {}

// The file name must be relative: joining an absolute one would discard the directory.
std::string FileDataHandler::FullPath() const { return (std::filesystem::path(dataDirPath) / dataFileName).string(); }

namespace {
// Pretty-printed UTF-8; a text that is not valid UTF-8 is written with replacement characters
// rather than failing the whole save.
std::string ToText(const nlohmann::ordered_json& j) {
    return j.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}
}  // namespace

bool FileDataHandler::WriteText(const std::string& text) {
    if (dataDirPath.empty()) {
        // Never the working folder: without a data directory nothing is written.
        Log::Error("Cannot save \"" + dataFileName + "\": the platform gave no data directory");
        return false;
    }
    std::string error;
    // False can also mean that the new file is in place but flushing its folder failed; the error
    // text tells the cases apart.
    if (SafeFile::Replace(FullPath(), text, error)) return true;
    Log::Error(error);
    return false;
}

bool FileDataHandler::SaveGameProgressionData(const GameProgressionData& _data) {
    return WriteText(ToText(ProgressionFields::ToJson(_data)));
}

bool FileDataHandler::SaveSettingsData(SettingsData& _data) { return WriteText(ToText(_data.ToJson())); }

void FileDataHandler::LogLoadFailure(const std::string& message) const {
    Log::Error("Failed to load game data from " + FullPath() + "\n" + message);
}

std::optional<std::string> FileDataHandler::ReadText() {
    // With an empty directory FullPath would be the bare file name, which resolves against the
    // working folder.
    if (dataDirPath.empty()) return std::nullopt;
    std::string error;
    auto text = SafeFile::Read(FullPath(), error);
    // A missing file leaves the error empty, so a first start logs nothing here.
    if (!error.empty()) LogLoadFailure(error);
    if (!text || text->empty()) return std::nullopt;
    return text;
}

namespace {
// Parses the text; none with the parser's message.
std::optional<nlohmann::json> ParseJson(const std::string& text, std::string& error) {
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        error = e.what();
        return std::nullopt;
    }
}
}  // namespace

std::optional<GameProgressionData> FileDataHandler::LoadGameProgressionData() {
    auto text = ReadText();
    if (!text) return std::nullopt;
    std::string error;
    auto j = ParseJson(*text, error);
    GameProgressionData record;
    std::vector<std::string> problems;
    // The error comes from whichever step failed: FromJson runs only when parsing gave a value.
    if (!j || !ProgressionFields::FromJson(*j, record, problems, error)) {
        LogLoadFailure(error);
        return std::nullopt;
    }
    // A field of the wrong type keeps its new-game value; the rest of the progress loads.
    for (auto& p : problems) Log::Error("Game progression data: " + p + "; it keeps its new-game value");
    // FromJson checks types and the 32-bit range only, so a chapter number of 7 gets this far and
    // is brought down to 4 here.
    record.BringIntoRange();
    return record;
}

std::optional<SettingsData> FileDataHandler::LoadSettingsData() {
    auto text = ReadText();
    if (!text) return std::nullopt;
    std::string error;
    auto j = ParseJson(*text, error);
    SettingsData record;
    if (!j || !SettingsData::FromJson(*j, record, error)) {
        LogLoadFailure(error);
        return std::nullopt;
    }
    return record;
}

void FileDataHandler::DeleteSave() {
    if (dataDirPath.empty()) return;
    std::string error;
    if (!SafeFile::Remove(FullPath(), error)) Log::Error(error);
}

void FileDataHandler::RemoveStaleTemporaryFile() {
    if (dataDirPath.empty()) return;
    std::string error;
    // Asking SafeFile for the name keeps it the same one that Replace writes to.
    if (!SafeFile::Remove(SafeFile::TemporaryPathOf(FullPath()), error)) Log::Error(error);
}
