/*
 * Turns each download state into one log line made of the log tag, the state's name and a Chinese
 * text for it. A failed download goes to the error log and the other states to the info log; sizes
 * and names are left out.
 */
#include "Scripts/Ads/MyAppDownloadListener.h"

#include "Engine/Log.h"
#include "Scripts/Ads/AdsManager.h"

namespace {
std::string Line(const char* state, const char* text) {
    // The first operand must be a std::string, since two C strings cannot be joined with +. OnIdle
    // gives "[AdMediation-SDL] OnIdle 下载未开始".
    return std::string(AdsManager::LOG_TAG) + " " + state + " " + text;
}
}  // namespace

void MyAppDownloadListener::OnIdle() { eng::Log::Info(Line("OnIdle", "下载未开始")); }

void MyAppDownloadListener::OnDownloadActive(long long, long long, const std::string&, const std::string&) {
    eng::Log::Info(Line("OnDownloadActive", "下载中"));
}

void MyAppDownloadListener::OnDownloadPaused(long long, long long, const std::string&, const std::string&) {
    eng::Log::Info(Line("OnDownloadPaused", "下载暂停，点击下载区域继续"));
}

void MyAppDownloadListener::OnDownloadFailed(long long, long long, const std::string&, const std::string&) {
    eng::Log::Error(Line("OnDownloadFailed", "下载失败，点击下载区域重新下载"));
}

void MyAppDownloadListener::OnDownloadFinished(long long, const std::string&, const std::string&) {
    eng::Log::Info(Line("OnDownloadFinished", "下载完成"));
}

void MyAppDownloadListener::OnInstalled(const std::string&, const std::string&) {
    eng::Log::Info(Line("OnInstalled", "安装完成，点击下载区域打开"));
}
