// The video sign on a button, shown while pressing it plays a reward video (a tool with none in
// stock, a level entered with no stamina left). Optionally hides another child meanwhile (the
// tool's count badge, whose 0 the sign replaces).
#pragma once
#include <functional>

#include "Engine/Object.h"

class VideoSign : public eng::Component {
public:
    std::function<bool()> playsVideo;
    eng::GameObject* sign = nullptr;
    eng::GameObject* hiddenMeanwhile = nullptr;

    void Refresh();

    // Puts a sign on `button`: `sign` shown (and `hiddenMeanwhile` hidden) while `playsVideo` says so.
    static VideoSign* Attach(eng::GameObject& button, eng::GameObject* sign, std::function<bool()> playsVideo,
                             eng::GameObject* hiddenMeanwhile = nullptr);

protected:
    void OnEnable() override { Refresh(); }
    void LateUpdate() override { Refresh(); }
};
