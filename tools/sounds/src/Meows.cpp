// Cat voices by additive synthesis: a harmonic voice whose pitch rises and falls, shaped by
// mouth resonances that move from a closed "m" through "i" and "a" to a rounded "ow".
#include "Sounds.h"

namespace snd {

namespace {
struct Voice {
    double seconds = 0.5;
    Curve pitch;        // Hz over 0..1 of the length
    Curve loudness;     // 0..1 over 0..1 of the length
    Curve f1, f2, f3;   // formant centres in Hz over 0..1 of the length
    double vibratoHz = 6, vibratoDepth = 0.01;  // depth as a fraction of the pitch
    double growlHz = 0, growlDepth = 0;          // rough amplitude flutter of a grumble
    double subharmonic = 0;                      // period doubling of a rough voice
    double breath = 0.04;                        // noise through the mouth
    double brightness = 0.7;                     // harmonic roll-off exponent (lower is brighter)
    unsigned seed = 1;
};

Buffer Sing(const Voice& v) {
    size_t n = Frames(v.seconds);
    Buffer out(1, n);
    std::mt19937 rng(v.seed);
    std::normal_distribution<double> noise(0, 1);
    double phase = 0, jitter = 0;
    Biquad breathFilter = Biquad::BandPass(3000, 1.5);
    std::vector<double> gains;
    double f1 = 0, f2 = 0, f3 = 0, f0 = 0;
    for (size_t i = 0; i < n; ++i) {
        double t = double(i) / n, sec = double(i) / kRate;
        if (i % 32 == 0) {
            jitter = jitter * 0.9 + 0.1 * noise(rng) * 0.004;
            f0 = v.pitch(t) * (1 + v.vibratoDepth * std::sin(2 * kPi * v.vibratoHz * sec) + jitter);
            f1 = v.f1(t), f2 = v.f2(t), f3 = v.f3(t);
            gains.clear();
            for (int k = 1; k * f0 < 11000; ++k) {
                double f = k * f0;
                double shape = Formant(f, f1, 300) + 0.7 * Formant(f, f2, 420) + 0.35 * Formant(f, f3, 700) +
                               0.12 * Formant(f, f3 * 1.6, 1400) + 0.015;
                gains.push_back(shape / std::pow(k, v.brightness));
            }
            breathFilter = Biquad::BandPass(f2, 2.0);
        }
        phase += 2 * kPi * f0 / kRate;
        if (phase > 4 * kPi) phase -= 4 * kPi;  // two periods, for the subharmonic
        double s = 0;
        for (size_t k = 0; k < gains.size(); ++k) s += gains[k] * std::sin((k + 1) * phase);
        if (v.subharmonic > 0) s += v.subharmonic * gains[0] * std::sin(0.5 * phase) + 0.5 * v.subharmonic * gains[0] * std::sin(1.5 * phase);
        double growl = 1 - v.growlDepth * (0.5 + 0.5 * std::sin(2 * kPi * v.growlHz * sec + 0.7 * std::sin(2 * kPi * 3.1 * sec)));
        double level = v.loudness(t) * growl;
        double air = breathFilter.Run(noise(rng)) * v.breath * 4;
        out.data[i] = static_cast<float>(level * (s + air));
    }
    // Ease the very ends so nothing clicks.
    size_t edge = std::min(n / 4, Frames(0.006));
    for (size_t i = 0; i < edge; ++i) {
        out.data[i] *= float(double(i) / edge);
        out.data[n - 1 - i] *= float(double(i) / edge);
    }
    return out;
}

// A meow's usual mouth: closed, open "i", wide "a", rounded "ow".
void Mouth(Voice& v, double scale, double openAt = 0.25, double wideAt = 0.55) {
    v.f1 = {{{0, 450 * scale}, {openAt, 900 * scale}, {wideAt, 1150 * scale}, {1, 650 * scale}}};
    v.f2 = {{{0, 1300 * scale}, {openAt, 2300 * scale}, {wideAt, 1750 * scale}, {1, 1000 * scale}}};
    v.f3 = {{{0, 2800 * scale}, {openAt, 3300 * scale}, {wideAt, 2900 * scale}, {1, 2500 * scale}}};
}

Voice Classic(double seconds, double base, double rise, double scale, unsigned seed) {
    Voice v;
    v.seconds = seconds;
    v.seed = seed;
    v.pitch = {{{0, base * 0.92}, {0.3, base * rise}, {0.6, base * rise * 0.95}, {1, base * 0.78}}};
    v.loudness = {{{0, 0}, {0.1, 0.8}, {0.3, 1}, {0.7, 0.85}, {1, 0}}};
    Mouth(v, scale);
    return v;
}
}  // namespace

Buffer Meow(int which) {
    Voice v;
    switch (which) {
        case 1: v = Classic(0.55, 640, 1.35, 1.0, 11); break;
        case 2: v = Classic(0.34, 880, 1.22, 1.12, 12); v.breath = 0.03; break;  // a kitten's mew
        case 3: v = Classic(0.78, 530, 1.42, 0.95, 13); v.vibratoDepth = 0.02; break;  // a long meeeow
        case 4:  // "mrrp-ow": a rolled start
            v = Classic(0.5, 720, 1.25, 1.05, 14);
            v.growlHz = 24;
            v.growlDepth = 0.0;
            v.loudness = {{{0, 0}, {0.05, 0.5}, {0.12, 0.2}, {0.18, 0.6}, {0.26, 0.25}, {0.34, 1}, {0.7, 0.8}, {1, 0}}};
            break;
        case 5: v = Classic(0.62, 600, 1.5, 1.0, 15); v.vibratoHz = 7; v.vibratoDepth = 0.03; break;
        case 6:  // a short, bright "mew"
            v = Classic(0.28, 800, 1.3, 1.1, 16);
            Mouth(v, 1.1, 0.3, 0.6);
            v.brightness = 0.6;
            break;
        case 7:  // two syllables, "me-ow"
            v = Classic(0.58, 560, 1.3, 0.92, 17);
            v.loudness = {{{0, 0}, {0.08, 0.9}, {0.3, 1}, {0.42, 0.35}, {0.55, 0.95}, {0.8, 0.7}, {1, 0}}};
            v.pitch = {{{0, 600}, {0.3, 760}, {0.45, 640}, {0.6, 700}, {1, 450}}};
            break;
        case 8:  // a questioning meow that rises at the end
            v = Classic(0.6, 680, 1.3, 1.0, 18);
            v.pitch = {{{0, 620}, {0.35, 820}, {0.7, 700}, {1, 900}}};
            Mouth(v, 1.0, 0.3, 0.5);
            v.f1.points.back().second = 900;
            v.f2.points.back().second = 2000;
            break;
        default:  // 9: a tiny kitten
            v = Classic(0.4, 980, 1.2, 1.22, 19);
            v.breath = 0.02;
            break;
    }
    Buffer b = Sing(v);
    NormalizePeak(b, kEffectPeakDb);
    return b;
}

Buffer GrumpyMeow(int which) {
    Voice v;
    switch (which) {
        case 1:  // a low complaint that falls
            v = Classic(0.85, 430, 1.08, 0.85, 31);
            v.pitch = {{{0, 440}, {0.25, 470}, {1, 300}}};
            v.growlHz = 28;
            v.growlDepth = 0.45;
            v.subharmonic = 0.25;
            break;
        case 2:  // "mrrrr-aow": a growl that opens up
            v = Classic(0.95, 380, 1.15, 0.8, 32);
            v.pitch = {{{0, 330}, {0.45, 360}, {0.7, 430}, {1, 300}}};
            v.f1 = {{{0, 400}, {0.45, 500}, {0.7, 950}, {1, 600}}};
            v.f2 = {{{0, 1000}, {0.45, 1150}, {0.7, 1600}, {1, 950}}};
            v.growlHz = 34;
            v.growlDepth = 0.7;
            v.subharmonic = 0.45;
            v.breath = 0.08;
            break;
        default:  // 3: a sad, drooping "mew..."
            v = Classic(1.05, 620, 1.0, 0.95, 33);
            v.pitch = {{{0, 640}, {0.2, 660}, {1, 400}}};
            v.loudness = {{{0, 0}, {0.12, 0.9}, {0.5, 0.7}, {1, 0}}};
            v.vibratoHz = 5;
            v.vibratoDepth = 0.025;
            v.breath = 0.07;
            break;
    }
    Buffer b = Sing(v);
    NormalizePeak(b, kEffectPeakDb);
    return b;
}

}  // namespace snd
