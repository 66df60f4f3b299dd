// Animation controllers: states with keyframed tracks, triggers by name, and the
// normalised time of the current state (exactly 1 at the end of a non-looping state).
#pragma once
#include <map>
#include <string>
#include <vector>

#include "Engine/Math.h"
#include "Engine/Object.h"
#include "Engine/Time.h"

namespace eng {

template <class V>
struct Keyframe {
    float time;  // normalised, 0..1
    V value;
};

struct AnimationState {
    std::string name;
    float duration = 1;  // seconds on the animator's clock
    bool loop = false;
    std::vector<Keyframe<float>> scale;    // multiplies the object's resting scale
    std::vector<Keyframe<float>> opacity;  // sets the object's opacity
    std::vector<Keyframe<Vec2>> offset;    // added to the resting position (anchored position for UI)
    std::vector<Keyframe<float>> rotation; // degrees, added to the resting z rotation
    std::string next;                 // state to enter when a non-looping state ends ("" stays)
};

class Animator : public Component {
public:
    std::vector<AnimationState> states;     // the first is the default state
    std::map<std::string, std::string> triggers;  // trigger name -> state name
    // Unscaled for what plays while the game stands (a paused panel, an overlay at time scale 0).
    TimeKind clock = TimeKind::Scaled;

    void SetTrigger(const std::string& trigger);
    void Play(const std::string& stateName);
    float normalizedTime() const;  // of the current state, layer 0
    const std::string& currentStateName() const;
    bool HasState(const std::string& name) const;
    // Takes the object's present scale, position and rotation as the pose the states play
    // about (for a copy placed or sized after it was made), and shows the current frame.
    void TakeRestPose();

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void Apply();
    int current_ = 0;
    float elapsed_ = 0;
    Vec3 restScale_{1, 1, 1};
    Vec3 restPosition_;
    Vec2 restAnchored_;
    float restRotation_ = 0;
};

}  // namespace eng
