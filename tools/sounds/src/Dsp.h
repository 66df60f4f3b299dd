// Small building blocks for making the game's sounds: buffers, envelopes, filters,
// oscillators, a reverb, and a loudness meter.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace snd {

constexpr double kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

// Mono or stereo float samples, -1..1 at full scale.
struct Buffer {
    int channels = 1;
    std::vector<float> data;  // interleaved
    Buffer() = default;
    Buffer(int ch, size_t frames) : channels(ch), data(frames * ch, 0.0f) {}
    size_t frames() const { return data.size() / channels; }
    float& at(size_t frame, int ch) { return data[frame * channels + ch]; }
    float at(size_t frame, int ch) const { return data[frame * channels + ch]; }
};

inline size_t Frames(double seconds) { return static_cast<size_t>(std::llround(seconds * kRate)); }
inline double Midi(double note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }
inline double DbToGain(double db) { return std::pow(10.0, db / 20.0); }

// Smooth 0..1 step.
inline double Smooth(double x) {
    x = std::clamp(x, 0.0, 1.0);
    return x * x * (3 - 2 * x);
}

// Attack-decay envelope: linear attack, exponential decay with the given time constant.
inline double AttackDecay(double t, double attack, double decay) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

// A piecewise-linear curve through (time, value) points.
struct Curve {
    std::vector<std::pair<double, double>> points;
    double operator()(double t) const {
        if (points.empty()) return 0;
        if (t <= points.front().first) return points.front().second;
        for (size_t i = 1; i < points.size(); ++i)
            if (t <= points[i].first) {
                auto [t0, v0] = points[i - 1];
                auto [t1, v1] = points[i];
                double f = t1 > t0 ? (t - t0) / (t1 - t0) : 1;
                return v0 + (v1 - v0) * Smooth(f);
            }
        return points.back().second;
    }
};

// Resonant two-pole filters (RBJ biquads).
struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0, z1 = 0, z2 = 0;
    double Run(double x) {
        double y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
    static Biquad Make(double b0, double b1, double b2, double a0, double a1, double a2) {
        Biquad q;
        q.b0 = b0 / a0; q.b1 = b1 / a0; q.b2 = b2 / a0; q.a1 = a1 / a0; q.a2 = a2 / a0;
        return q;
    }
    static Biquad LowPass(double f, double Q) {
        double w = 2 * kPi * f / kRate, c = std::cos(w), a = std::sin(w) / (2 * Q);
        return Make((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + a, -2 * c, 1 - a);
    }
    static Biquad HighPass(double f, double Q) {
        double w = 2 * kPi * f / kRate, c = std::cos(w), a = std::sin(w) / (2 * Q);
        return Make((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + a, -2 * c, 1 - a);
    }
    static Biquad BandPass(double f, double Q) {
        double w = 2 * kPi * f / kRate, c = std::cos(w), a = std::sin(w) / (2 * Q);
        return Make(a, 0, -a, 1 + a, -2 * c, 1 - a);
    }
    static Biquad HighShelf(double f, double gainDb) {
        double A = std::pow(10, gainDb / 40), w = 2 * kPi * f / kRate, c = std::cos(w), s = std::sin(w);
        double a = s / 2 * std::sqrt(2.0), sa = 2 * std::sqrt(A) * a;
        return Make(A * ((A + 1) + (A - 1) * c + sa), -2 * A * ((A - 1) + (A + 1) * c), A * ((A + 1) + (A - 1) * c - sa),
                    (A + 1) - (A - 1) * c + sa, 2 * ((A - 1) - (A + 1) * c), (A + 1) - (A - 1) * c - sa);
    }
};

// The magnitude of a formant (a resonance at `centre` with `width` Hz) at frequency f.
inline double Formant(double f, double centre, double width) {
    double d = (f - centre) / (width / 2);
    return 1.0 / (1.0 + d * d);
}

// Schroeder-style reverb: four combs in parallel, two all-passes in series.
class Reverb {
public:
    explicit Reverb(double size = 1.0, double damping = 0.3) {
        const int combs[4] = {1557, 1617, 1491, 1422};
        const int passes[2] = {225, 556};
        for (int i = 0; i < 4; ++i) comb_[i].assign(static_cast<size_t>(combs[i] * size), 0.0f);
        for (int i = 0; i < 2; ++i) pass_[i].assign(passes[i], 0.0f);
        damping_ = damping;
    }
    float Run(float x) {
        float out = 0;
        for (int i = 0; i < 4; ++i) {
            auto& b = comb_[i];
            float y = b[ci_[i]];
            lp_[i] = y * (1 - damping_) + lp_[i] * damping_;
            b[ci_[i]] = x + lp_[i] * 0.8f;
            ci_[i] = (ci_[i] + 1) % b.size();
            out += y;
        }
        out *= 0.25f;
        for (int i = 0; i < 2; ++i) {
            auto& b = pass_[i];
            float y = b[pi_[i]];
            b[pi_[i]] = out + y * 0.5f;
            pi_[i] = (pi_[i] + 1) % b.size();
            out = y - out * 0.5f;
        }
        return out;
    }

private:
    std::vector<float> comb_[4], pass_[2];
    size_t ci_[4] = {}, pi_[2] = {};
    float lp_[4] = {};
    float damping_;
};

double Peak(const Buffer& b);
void Gain(Buffer& b, double gain);
void NormalizePeak(Buffer& b, double peakDb);
// Integrated loudness (ITU-R BS.1770 K-weighting, 400 ms blocks, gated), in LUFS.
double IntegratedLoudness(const Buffer& b);
// Brings the loudness to the target and keeps the peaks below `ceilingDb` with a soft knee.
void NormalizeLoudness(Buffer& b, double lufs, double ceilingDb);
bool WriteWav(const std::string& path, const Buffer& b);

}  // namespace snd
