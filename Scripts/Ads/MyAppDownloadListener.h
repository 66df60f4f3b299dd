// The download states of an app that an ad advertises: one log line each.
#pragma once
#include "Engine/Platform/AdService.h"

// Keeps no state between calls, so the states may arrive in any order or repeat, and each is
// logged on its own. The byte counts and names are part of the service's interface; `override`
// makes the build fail if a signature here stops matching it.
class MyAppDownloadListener : public eng::ads::AppDownloadListener {
public:
    void OnIdle() override;
    void OnDownloadActive(long long totalBytes, long long currentBytes, const std::string& fileName,
                          const std::string& appName) override;
    void OnDownloadPaused(long long totalBytes, long long currentBytes, const std::string& fileName,
                          const std::string& appName) override;
    void OnDownloadFailed(long long totalBytes, long long currentBytes, const std::string& fileName,
                          const std::string& appName) override;
    void OnDownloadFinished(long long totalBytes, const std::string& fileName, const std::string& appName) override;
    void OnInstalled(const std::string& fileName, const std::string& appName) override;
};
