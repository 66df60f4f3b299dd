// A level opens on the whole picture's height and eases in to its opening view within a moment,
// so the player sees the scene before searching it. Nothing waits for it: the first touch, wheel
// notch or magnifier travel (or anything else setting the zoom) ends it where it is, so the search
// can start on its first frame.
#pragma once
#include "Engine/Object.h"

class OpeningZoom : public eng::Component {
public:
    static OpeningZoom* instance() { return instance_.get(); }

    float fromSize = 12.8f;   // camera half-height the level opens at
    float toSize = 10;        // and the one the zoom-in settles on
    float duration = 0.7f;    // game seconds
    // The longest step of one frame: a slow first frame (the scene's load) does not skip the zoom.
    float longestStep = 1.0f / 30;

    bool isPlaying() const { return playing_; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool PlayerTookOver() const;
    static inline eng::Ref<OpeningZoom> instance_;
    bool playing_ = false;
    float elapsed_ = 0;
    float lastSize_ = 0;  // the zoom it set last
};
