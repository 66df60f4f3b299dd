// The interface's short sounds and the two jingles.
#include "Instruments.h"
#include "Sounds.h"

namespace snd {

namespace {
// Adds a share of reverb to the dry sound. The result is extraSeconds longer than the input, and
// zeros feed the room once the dry part ends, so the tail can ring out. The output must last at
// least 0.3 s, because the fade below counts back that far from its end. Pop is the shortest user:
// 0.22 + 0.15 = 0.37 s, so its fade begins 0.07 s in and shapes the dry sound too.
Buffer WithRoom(const Buffer& dry, double wet, double extraSeconds) {
    Buffer out(1, dry.frames() + Frames(extraSeconds));
    Reverb room(0.8, 0.35);
    for (size_t i = 0; i < out.frames(); ++i) {
        float x = i < dry.frames() ? dry.data[i] : 0.0f;
        out.data[i] = static_cast<float>(x + wet * room.Run(x));
    }
    size_t fade = Frames(0.3);
    for (size_t i = 0; i < fade; ++i) out.data[out.frames() - 1 - i] *= float(double(i) / fade);
    return out;
}
}  // namespace

Buffer Tick() {
    // Tick-tock twice a second for 30 s, like a small kitchen timer.
    Buffer out(1, Frames(30));
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> d(-1, 1);
    for (int beat = 0; beat < 60; ++beat) {
        bool tick = beat % 2 == 0;
        double f = tick ? 2300 : 1750;
        Buffer b(1, Frames(0.06));
        // A fresh filter per beat keeps one beat's state out of the next, while the generator runs
        // on, so the noise differs between beats.
        Biquad hp = Biquad::HighPass(2500, 0.8);
        for (size_t i = 0; i < b.frames(); ++i) {
            double t = i / kRate;
            double body = AttackDecay(t, 0.0005, 0.011) * std::sin(2 * kPi * f * t);
            double wood = AttackDecay(t, 0.0002, 0.003) * hp.Run(d(rng));
            b.data[i] = static_cast<float>(0.8 * body + 0.5 * wood);
        }
        // The last beat starts at 29.5 s and lasts 0.06 s, so it fits the buffer without wrapping.
        Place(out, b, Frames(beat * 0.5), 0, 1, false);
    }
    NormalizePeak(out, kEffectPeakDb);
    return out;
}

Buffer Pop() {
    // A bubble: a short sine that sweeps up quickly.
    Buffer out(1, Frames(0.22));
    double phase = 0;
    for (size_t i = 0; i < out.frames(); ++i) {
        double t = i / kRate;
        double f = 260 + 900 * (1 - std::exp(-t / 0.025));
        // Summing phase steps keeps the wave continuous while f climbs from 260 Hz towards 1160
        // Hz; after 0.025 s it is about 829 Hz. Multiplying the changing f by t would bend the
        // pitch differently.
        phase += 2 * kPi * f / kRate;
        double s = std::sin(phase) + 0.25 * std::sin(2 * phase);
        out.data[i] = static_cast<float>(AttackDecay(t, 0.002, 0.045) * s);
    }
    out = WithRoom(out, 0.15, 0.15);
    // Levelling comes last because the reverb changes the peak.
    NormalizePeak(out, kEffectPeakDb);
    return out;
}

Buffer Click() {
    // A soft, short tap: a rounded knock with no sharp edge.
    Buffer out(1, Frames(0.07));
    std::mt19937 rng(9);
    std::uniform_real_distribution<double> d(-1, 1);
    Biquad lp = Biquad::LowPass(3500, 0.7);
    for (size_t i = 0; i < out.frames(); ++i) {
        double t = i / kRate;
        double knock = AttackDecay(t, 0.001, 0.009) * std::sin(2 * kPi * 1050 * t);
        double low = AttackDecay(t, 0.001, 0.012) * std::sin(2 * kPi * 420 * t);
        double tap = AttackDecay(t, 0.0005, 0.0025) * lp.Run(d(rng));
        out.data[i] = static_cast<float>(0.6 * knock + 0.5 * low + 0.35 * tap);
    }
    NormalizePeak(out, kEffectPeakDb);
    return out;
}

Buffer Victory() {
    // A rising arpeggio on marimba and bells, then the chord with a sparkle on top.
    Buffer out(1, Frames(2.6));
    const double notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) {
        Place(out, Marimba(Midi(notes[i]), 0.8), Frames(i * 0.11), 0, 1, false);
        Place(out, Bell(Midi(notes[i] + 12), 0.25, 0.5), Frames(i * 0.11), 0, 1, false);
    }
    double chordAt = 0.5;
    for (double n : {72.0, 76.0, 79.0, 84.0}) {
        Place(out, Bell(Midi(n), 0.35, 0.9), Frames(chordAt), 0, 1, false);
        Place(out, Marimba(Midi(n - 12), 0.4), Frames(chordAt), 0, 1, false);
    }
    Place(out, Bass(Midi(48), 1.2, 0.5), Frames(chordAt), 0, 1, false);
    // Odd steps drop by 5, so the sparkle zigzags upwards: 91, 88, 95, 92, 99, 96.
    for (int i = 0; i < 6; ++i) Place(out, Bell(Midi(91 + i * 2 - (i % 2) * 5), 0.12, 0.3), Frames(0.62 + i * 0.06), 0, 1, false);
    out = WithRoom(out, 0.25, 0.6);
    NormalizePeak(out, kEffectPeakDb);
    return out;
}

Buffer Failure() {
    // "Wah wah wah waaah": four falling notes through a filter that opens on each.
    const double notes[] = {67, 66, 65, 64};
    const double lengths[] = {0.32, 0.32, 0.32, 1.1};
    Buffer out(1, Frames(2.4));
    double at = 0;
    for (int i = 0; i < 4; ++i) {
        double f = Midi(notes[i] - 12);
        size_t n = Frames(lengths[i] + 0.12);
        Buffer note(1, n);
        double phase = 0, low = 0;
        for (size_t k = 0; k < n; ++k) {
            double t = k / kRate;
            double vib = i == 3 ? 1 + 0.012 * std::sin(2 * kPi * 5 * t) * std::min(1.0, t / 0.3) : 1;
            phase += 2 * kPi * f * vib / kRate;
            double saw = 0;
            for (int h = 1; h * f < 8000; ++h) saw += std::sin(h * phase) / h;
            // The cutoff runs from 300 Hz up to 2000 Hz and back within 90% of the note, then
            // stays at 300 Hz. A 0.32 s note is brightest at 0.144 s and closed again at 0.288 s.
            double cutoff = 300 + 1700 * std::sin(kPi * std::min(1.0, t / (lengths[i] * 0.9)));
            double a = 1 - std::exp(-2 * kPi * cutoff / kRate);
            low += a * (saw - low);
            double env = std::min(1.0, t / 0.02);
            if (t > lengths[i]) env *= std::exp(-(t - lengths[i]) / 0.03);
            note.data[k] = static_cast<float>(env * low);
        }
        Place(out, note, Frames(at), 0, 1, false);
        // The step leaves out the 0.12 s release, so a note fades under the start of the next. The
        // notes begin at 0, 0.32, 0.64 and 0.96 s, and the last ends at 2.18 s, inside the 2.4 s
        // buffer.
        at += lengths[i];
    }
    out = WithRoom(out, 0.18, 0.4);
    NormalizePeak(out, kEffectPeakDb);
    return out;
}

}  // namespace snd
