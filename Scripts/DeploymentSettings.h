// Settings of a deployment rather than of the game: the store platform's client id and
// token (a secret). They come from the environment or from deployment.json in the content
// root, never from the code; the environment wins.
//
//   HIDDENCATS_CLIENT_ID, HIDDENCATS_CLIENT_TOKEN
//   deployment.json: { "store": { "clientId": "...", "clientToken": "...", "complianceCode": 500 } }
#pragma once
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "Engine/Platform/Secret.h"

struct StoreClientSettings {
    std::string clientId;
    eng::Secret clientToken;
};

namespace DeploymentSettings {

inline constexpr const char* kFileName = "deployment.json";
inline constexpr const char* kClientIdVariable = "HIDDENCATS_CLIENT_ID";
inline constexpr const char* kClientTokenVariable = "HIDDENCATS_CLIENT_TOKEN";

// The store client's settings. When neither the environment nor the file sets them, the
// development placeholder (which only the desktop store accepts). A broken file gives an
// error line and no id or token at all, so the store refuses the client as it would a
// wrong one.
StoreClientSettings StoreClient();
// The simulated store's compliance answer for a person playing in a window ("complianceCode"),
// read without any log line (StoreClient() reports a broken file).
std::optional<int> SimulatedComplianceCode();

// The advertising service's settings: { "ads": { "appId": "...", "<slot name>": "...",
// "mediationConfig": "..." } }. A missing file or value gives the development value; a value of
// the wrong kind gives it too, with an error line.
class AdsSection {
public:
    explicit AdsSection(nlohmann::json section) : section_(std::move(section)) {}
    std::string Text(const std::string& key, const std::string& fallback) const;
    // For account and slot numbers: decimal digits only.
    std::string Digits(const std::string& key, const std::string& fallback) const;

private:
    nlohmann::json section_;
};
AdsSection Ads();

// The network clock's source and the two save file names:
// { "network": { "timeUrl": "https://..." },
//   "saves": { "gameProgressionFileName": "...", "settingsFileName": "..." } }.
// A missing value gives `fallback`; one of the wrong kind gives it too, with an error line.
std::string Text(const std::string& group, const std::string& key, const std::string& fallback);

}  // namespace DeploymentSettings
