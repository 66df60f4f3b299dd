/*
 * Lets a caller play ad events by hand, with no timers. The setters store the listeners the game
 * hands over, the event methods call them directly, and the Deliver and Fail methods answer a
 * recorded request chosen by its index. Requests stay in their lists after an answer, so one can
 * be answered again.
 */
#include "Engine/Platform/FakeAdService.h"

namespace eng::ads {

// The thread is only recorded, not used to dispatch. All four setters append to the same list, so
// its order is the order of the calls.
void FakeRewardVideo::SetInteractionListener(std::shared_ptr<RewardVideoInteractionListener> l, CallbackThread t) {
    interaction = std::move(l);
    listenerThreads.push_back(t);
}
void FakeRewardVideo::SetRepeatInteractionListener(std::shared_ptr<RewardVideoInteractionListener> l, CallbackThread t) {
    repeatInteraction = std::move(l);
    listenerThreads.push_back(t);
}
void FakeRewardVideo::SetDownloadListener(std::shared_ptr<AppDownloadListener> l, CallbackThread t) {
    download = std::move(l);
    listenerThreads.push_back(t);
}
void FakeRewardVideo::SetPlayAgainController(std::shared_ptr<PlayAgainController> c, CallbackThread t) {
    playAgain = std::move(c);
    listenerThreads.push_back(t);
}

// No order is enforced among these events: the caller can fire Close without Completed. With no
// listener set, nothing happens.
void FakeRewardVideo::Shown() {
    if (interaction) interaction->OnShown();
}
void FakeRewardVideo::BarClicked() {
    if (interaction) interaction->OnVideoBarClicked();
}
void FakeRewardVideo::Completed() {
    if (interaction) interaction->OnVideoCompleted();
}
void FakeRewardVideo::Skipped() {
    if (interaction) interaction->OnVideoSkipped();
}
void FakeRewardVideo::Errored() {
    if (interaction) interaction->OnVideoError();
}
void FakeRewardVideo::Reward(bool valid, int rewardType) {
    if (interaction) interaction->OnRewardArrived(valid, RewardInfo{rewardType, {{"source", "fake"}}});
}
void FakeRewardVideo::Close() {
    if (interaction) interaction->OnClosed();
}

// Empty when there is no controller, when withCallback is false, or when the controller gave no
// answer. It must answer before returning, because the lambda writes to a local variable.
std::optional<PlayAgainAnswer> FakeRewardVideo::AskPlayAgain(int nextCount, bool withCallback) {
    if (!playAgain) return std::nullopt;
    std::optional<PlayAgainAnswer> got;
    if (withCallback)
        playAgain->GetPlayAgainCondition(nextCount, [&](const PlayAgainAnswer& a) { got = a; });
    else
        playAgain->GetPlayAgainCondition(nextCount, nullptr);
    return got;
}

void FakeExpressBanner::Show(int x, int y) {
    ++showCount;
    area = ScreenArea{x, y, size.width, size.height};
}

void FakeAdService::FinishStart(bool success, const std::string& message) {
    for (auto& s : starts)
        if (s) s(success, message);
}

// Hands back the same video the listener got, so the caller can fire its events. An index out of
// range or a null listener still yields a video, one that no listener has received.
std::shared_ptr<FakeRewardVideo> FakeAdService::DeliverRewardVideo(size_t request) {
    auto video = std::make_shared<FakeRewardVideo>();
    if (request < rewardRequests.size() && rewardRequests[request].listener)
        rewardRequests[request].listener->OnRewardVideoLoaded(video);
    return video;
}

void FakeAdService::FailRewardVideo(size_t request, int code, const std::string& message) {
    if (request < rewardRequests.size() && rewardRequests[request].listener)
        rewardRequests[request].listener->OnLoadError(code, message);
}

std::shared_ptr<FakeExpressBanner> FakeAdService::DeliverBanner(size_t request) {
    auto banner = std::make_shared<FakeExpressBanner>();
    if (request < bannerRequests.size() && bannerRequests[request].listener)
        bannerRequests[request].listener->OnExpressBannerLoaded(banner);
    return banner;
}

void FakeAdService::FailBanner(size_t request, int code, const std::string& message) {
    if (request < bannerRequests.size() && bannerRequests[request].listener)
        bannerRequests[request].listener->OnLoadError(code, message);
}

}  // namespace eng::ads
