/*
 * Plays keyframed states on an object, one at a time. Update adds the clock's time to the elapsed
 * time and enters the next state at the end of a non-looping one; Apply writes the sampled tracks
 * about the rest pose. That pose has to be taken before the first Apply, since the scale is
 * written from it even when a state has no scale track.
 */
#include "Engine/Animator.h"

#include "Engine/Log.h"
#include "Engine/Time.h"
#include "Engine/UI.h"

namespace eng {

namespace {
// Keys must be in ascending time; outside them the end values hold. Keys of 1 at time 0 and 1.2 at
// 0.5 give 1.1 at 0.25. Where two keys share a time, the first counts at exactly that time and the
// second just after it.
template <class V>
V Sample(const std::vector<Keyframe<V>>& keys, float t, V fallback) {
    if (keys.empty()) return fallback;
    if (t <= keys.front().time) return keys.front().value;
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            const auto& a = keys[i - 1];
            const auto& b = keys[i];
            float span = b.time - a.time;
            float u = span > 0 ? (t - a.time) / span : 1.0f;
            if constexpr (std::is_same_v<V, Vec2>)
                return {Lerp(a.value.x, b.value.x, u), Lerp(a.value.y, b.value.y, u)};
            else
                return Lerp(a.value, b.value, u);
        }
    }
    return keys.back().value;
}
}  // namespace

void Animator::Awake() { TakeRestPose(); }

void Animator::TakeRestPose() {
    restScale_ = gameObject().transform.localScale;
    restPosition_ = gameObject().transform.localPosition;
    restRotation_ = gameObject().transform.localEulerAngles.z;
    if (auto* rt = GetComponent<RectTransform>()) restAnchored_ = rt->anchoredPosition;
}

void Animator::OnEnable() {
    current_ = 0;
    elapsed_ = 0;
    Apply();
}

bool Animator::HasState(const std::string& name) const {
    for (auto& s : states)
        if (s.name == name) return true;
    return false;
}

// Restarts the state even if it is already current; an unknown name leaves the running state as it
// is.
void Animator::Play(const std::string& stateName) {
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == stateName) {
            current_ = static_cast<int>(i);
            elapsed_ = 0;
            Apply();
            return;
        }
    }
    Log::Error("ANIMATION: no state \"" + stateName + "\" on \"" + gameObject().name + "\"");
}

void Animator::SetTrigger(const std::string& trigger) {
    auto it = triggers.find(trigger);
    if (it == triggers.end()) return;  // a trigger no state listens to does nothing
    Play(it->second);
}

float Animator::normalizedTime() const {
    if (states.empty()) return 1.0f;
    const auto& s = states[current_];
    if (s.duration <= 0) return 1.0f;
    // Not wrapped: 5 s into a 2 s loop gives 2.5, two full rounds and a half.
    if (s.loop) return elapsed_ / s.duration;
    return elapsed_ >= s.duration ? 1.0f : elapsed_ / s.duration;
}

const std::string& Animator::currentStateName() const {
    static const std::string none;
    return states.empty() ? none : states[current_].name;
}

void Animator::Update() {
    if (states.empty()) return;
    elapsed_ += Time::DeltaTime(clock);
    const auto& s = states[current_];
    if (!s.loop && elapsed_ >= s.duration) {
        elapsed_ = s.duration;
        if (!s.next.empty()) {
            // Shows the last frame before switching: an offset, rotation or opacity that the next
            // state has no track for keeps its value from here.
            Apply();
            Play(s.next);
            return;
        }
    }
    Apply();
}

void Animator::Apply() {
    if (states.empty()) return;
    const auto& s = states[current_];
    float t = s.duration > 0 ? elapsed_ / s.duration : 1.0f;
    // Drops the full rounds, so 2.5 samples the tracks at 0.5.
    if (s.loop) t -= static_cast<float>(static_cast<int>(t));
    if (t > 1) t = 1;
    auto& tr = gameObject().transform;
    float k = Sample(s.scale, t, 1.0f);
    tr.localScale = {restScale_.x * k, restScale_.y * k, restScale_.z};
    Vec2 off = Sample(s.offset, t, Vec2{0, 0});
    if (!s.offset.empty()) {
        if (auto* rt = GetComponent<RectTransform>())
            rt->anchoredPosition = restAnchored_ + off;
        else
            tr.localPosition = {restPosition_.x + off.x, restPosition_.y + off.y, restPosition_.z};
    }
    if (!s.rotation.empty()) tr.localEulerAngles.z = restRotation_ + Sample(s.rotation, t, 0.0f);
    if (!s.opacity.empty()) gameObject().opacity = Sample(s.opacity, t, 1.0f);
}

}  // namespace eng
