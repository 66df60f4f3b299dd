/*
 * Asks playsVideo on each refresh and compares the answer with each object's own active flag, so
 * SetActive is called only on a change.
 */
#include "Scripts/UI/VideoSign.h"

void VideoSign::Refresh() {
    bool video = playsVideo && playsVideo();
    if (sign && sign->activeSelf() != video) sign->SetActive(video);
    if (hiddenMeanwhile && hiddenMeanwhile->activeSelf() == video) hiddenMeanwhile->SetActive(!video);
}

VideoSign* VideoSign::Attach(eng::GameObject& button, eng::GameObject* sign, std::function<bool()> playsVideo,
                             eng::GameObject* hiddenMeanwhile) {
    auto* v = button.AddComponent<VideoSign>();
    v->sign = sign;
    v->hiddenMeanwhile = hiddenMeanwhile;
    v->playsVideo = std::move(playsVideo);
    // With the fields now filled, this puts the sign right without waiting for the next
    // LateUpdate.
    v->Refresh();
    return v;
}
