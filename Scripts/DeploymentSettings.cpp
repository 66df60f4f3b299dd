/*
 * Gathers deployment values from environment variables and a JSON file, and decides what holds
 * when they are missing or malformed. The store client is read strictly: a broken file yields no
 * file values and an error line. The other groups are read leniently through Group(), where a
 * broken file silently means the caller's fallback. Nothing is cached between calls, so each
 * reading opens the file anew, except that an AdsSection keeps the section it was built with.
 */
#include "Scripts/DeploymentSettings.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "Engine/JsonDepth.h"
#include "Engine/Log.h"
#include "Engine/Platform/Files.h"
#include "Engine/Resources.h"

namespace DeploymentSettings {

namespace {

constexpr const char* kPlaceholderId = "hiddencatsdev00000";
constexpr const char* kPlaceholderToken = "DevelopmentPlaceholderNotARealToken00000";

// The file's text from the content root (a folder, or the package's assets on a phone); none
// when there is no such file.
std::optional<std::string> ReadFile() {
    std::string path = (std::filesystem::path(eng::Resources::contentRoot()) / kFileName).string();
    if (!eng::Files::CanRead(path)) return std::nullopt;
    return eng::Files::Read(path);
}

// A variable set to an empty string counts as unset, so the file still gets its turn. The value is
// copied because the pointer from getenv may not outlive later changes to the environment.
std::optional<std::string> Environment(const char* name) {
    const char* v = std::getenv(name);
    if (!v || !*v) return std::nullopt;
    return std::string(v);
}

// Read also covers a file without a "store" object; Broken means that nothing from the file may be
// used.
enum class FileState { Missing, Read, Broken };

// The "store" object of the file. Error lines name the problem but never quote the file,
// since it holds the secret.
FileState ReadStoreSection(nlohmann::json& store, bool quiet = false) {
    auto complain = [quiet](const std::string& text) {
        if (!quiet) eng::Log::Error(text);
    };
    std::optional<std::string> text = ReadFile();
    if (!text) return FileState::Missing;
    nlohmann::json doc;
    // Checked on the raw text, so a file nested too deep is refused before a tree is built from
    // it.
    if (eng::JsonNestsDeeperThan(*text)) {
        complain(std::string("SETTINGS: ") + kFileName + " nests deeper than " + std::to_string(eng::kMaxJsonNesting) +
                 " levels; the store client is left unset");
        return FileState::Broken;
    }
    try {
        doc = nlohmann::json::parse(*text);
    } catch (const nlohmann::json::parse_error& e) {
        // Only the byte position is logged: the exception's own message can quote the text it
        // stopped at, which may be part of the token.
        complain(std::string("SETTINGS: ") + kFileName + " is not valid JSON (at byte " + std::to_string(e.byte) +
                        "); the store client is left unset");
        return FileState::Broken;
    } catch (const nlohmann::json::exception&) {  // a number beyond a double, such as 1e400
        complain(std::string("SETTINGS: ") + kFileName + " holds a number out of range; the store client is left unset");
        return FileState::Broken;
    }
    if (!doc.is_object()) {
        complain(std::string("SETTINGS: ") + kFileName + " must hold one JSON object; the store client is left unset");
        return FileState::Broken;
    }
    // The caller's empty object stays in `store`, so later lookups simply find nothing.
    if (!doc.contains("store")) return FileState::Read;
    store = doc["store"];
    if (!store.is_object()) {
        complain(std::string("SETTINGS: \"store\" in ") + kFileName + " must be an object; the store client is left unset");
        return FileState::Broken;
    }
    // Checked here so that the get<std::string>() calls in StoreClient() cannot throw on a wrong
    // type.
    for (const char* key : {"clientId", "clientToken"})
        if (store.contains(key) && !store[key].is_string()) {
            complain(std::string("SETTINGS: \"store.") + key + "\" in " + kFileName +
                            " must be text; the store client is left unset");
            return FileState::Broken;
        }
    // A bad code is dropped without breaking the section, since the client's id and token do not
    // depend on it. A value of 500.0 is refused too, as JSON parsing makes it a floating-point
    // number.
    if (store.contains("complianceCode") && !store["complianceCode"].is_number_integer()) {
        complain(std::string("SETTINGS: \"store.complianceCode\" in ") + kFileName + " must be a whole number; ignored");
        store.erase("complianceCode");
    }
    return FileState::Read;
}

}  // namespace

// Id and token are resolved separately, so an id from the environment can pair with a token from
// the file. An empty text in the file counts as missing.
StoreClientSettings StoreClient() {
    StoreClientSettings out;
    nlohmann::json store = nlohmann::json::object();
    FileState state = ReadStoreSection(store);

    std::optional<std::string> id = Environment(kClientIdVariable), token = Environment(kClientTokenVariable);
    if (state == FileState::Read) {
        if (!id && store.contains("clientId") && !store["clientId"].get<std::string>().empty())
            id = store["clientId"].get<std::string>();
        if (!token && store.contains("clientToken") && !store["clientToken"].get<std::string>().empty())
            token = store["clientToken"].get<std::string>();
    }
    // A broken file does no harm when the environment supplies both values; with one or none of
    // them the result stays empty, and the placeholder is not used.
    if (state == FileState::Broken && (!id || !token)) return out;  // the error line said why
    // The placeholder stands in only for a pair missing as a whole. A lone id or token is reported
    // and returned with the other half empty, never completed from the placeholder.
    if (!id && !token) {
        eng::Log::Info("SETTINGS: no store client set; using the development placeholder");
        id = kPlaceholderId;
        token = kPlaceholderToken;
    } else if (!id || !token) {
        eng::Log::Error(std::string("SETTINGS: the store client needs both an id and a token; ") +
                        (id ? "the token" : "the id") + " is missing");
    }
    out.clientId = id.value_or("");
    out.clientToken = eng::Secret(token.value_or(""));
    return out;
}

std::optional<int> SimulatedComplianceCode() {
    nlohmann::json store = nlohmann::json::object();
    // Missing file, broken file and absent code all give the same empty answer.
    if (ReadStoreSection(store, true) != FileState::Read || !store.contains("complianceCode")) return std::nullopt;
    return store["complianceCode"].get<int>();
}

namespace {
// One object of the file, or an empty one. A broken file is reported by the store's reading;
// here it only means the development values.
nlohmann::json Group(const std::string& name) {
    std::optional<std::string> text = ReadFile();
    if (!text || eng::JsonNestsDeeperThan(*text)) return nlohmann::json::object();
    // With exceptions off, bad JSON comes back as a discarded value, which fails the is_object()
    // test below.
    nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    if (!doc.is_object() || !doc.contains(name) || !doc[name].is_object()) return nlohmann::json::object();
    return doc[name];
}
}  // namespace

AdsSection Ads() { return AdsSection(Group("ads")); }

std::string Text(const std::string& group, const std::string& key, const std::string& fallback) {
    nlohmann::json section = Group(group);
    auto v = section.find(key);
    // A missing key is normal and silent; only a value of the wrong kind earns an error line.
    if (v == section.end()) return fallback;
    if (!v->is_string()) {
        eng::Log::Error("SETTINGS: deployment " + group + "." + key + " is not a text; using the development value");
        return fallback;
    }
    return v->get<std::string>();
}

std::string AdsSection::Text(const std::string& key, const std::string& fallback) const {
    auto v = section_.find(key);
    if (v == section_.end()) return fallback;
    if (!v->is_string()) {
        eng::Log::Error("SETTINGS: deployment ads." + key + " is not a text; using the development value");
        return fallback;
    }
    return v->get<std::string>();
}

// The fallback passes through the same test, so it should be digits as well or each use of it logs
// an error. Both "12a" and an empty text are refused.
std::string AdsSection::Digits(const std::string& key, const std::string& fallback) const {
    std::string v = Text(key, fallback);
    // The unsigned char parameter matters: isdigit is undefined for the negative values a plain
    // char can hold.
    bool digits = !v.empty() && std::all_of(v.begin(), v.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
    if (digits) return v;
    eng::Log::Error("SETTINGS: deployment ads." + key + " must be decimal digits; using the development value");
    return fallback;
}

}  // namespace DeploymentSettings
