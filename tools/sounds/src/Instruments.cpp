/*
 * Renders single notes and drum hits into new mono buffers and mixes such notes into a longer
 * buffer. Struck pitched sounds share one routine that sums decaying sines, the plucked string
 * circulates noise in a delay line, sustained notes add harmonics under an envelope, and the drums
 * shape a sweeping sine or filtered noise. Filters, phases and random generators are local to each
 * call, so the same arguments give the same note again. A caller renders a note first, then passes
 * it to Place, which adds to what the target already holds.
 */
#include "Instruments.h"

namespace snd {

namespace {
// Sum of decaying sine modes: (frequency ratio, amplitude, decay seconds).
struct Mode {
    double ratio, amplitude, decay;
};
Buffer Modal(double freq, double velocity, std::initializer_list<Mode> modes, double seconds) {
    size_t n = Frames(seconds);
    Buffer b(1, n);
    for (const Mode& m : modes) {
        double f = freq * m.ratio;
        // Leaves out partials that would lie too high. For a 2000 Hz bell the 8.93 mode falls at
        // 17860 Hz and is skipped, while the 5.4 mode at 10800 Hz stays.
        if (f > 16000) continue;
        for (size_t i = 0; i < n; ++i) {
            double t = i / kRate;
            b.data[i] += static_cast<float>(velocity * m.amplitude * AttackDecay(t, 0.002, m.decay) *
                                            std::sin(2 * kPi * f * t));
        }
    }
    // Fade the last few milliseconds so a cut tail does not click.
    size_t fade = std::min(n, Frames(0.01));
    for (size_t i = 0; i < fade; ++i) b.data[n - 1 - i] *= float(double(i) / fade);
    return b;
}
}  // namespace

Buffer Marimba(double f, double v) {
    return Modal(f, v, {{1, 1, 0.45}, {3.93, 0.3, 0.12}, {9.2, 0.08, 0.04}, {2.0, 0.05, 0.2}}, 1.2);
}

Buffer Bell(double f, double v, double decay) {
    return Modal(f, v, {{1, 1, decay}, {2.76, 0.35, decay * 0.4}, {5.4, 0.15, decay * 0.2}, {8.93, 0.06, decay * 0.1}},
                 decay * 3);
}

Buffer Pluck(double f, double v, double brightness, unsigned seed) {
    // Karplus-Strong: a noise burst circulating in a delay line that softens as it goes.
    size_t n = Frames(1.4);
    Buffer b(1, n);
    // The loop length sets the pitch and is cut to whole samples, so a ratio of 100.7 becomes 100.
    // The minimum of 2 keeps two separate neighbours to average.
    size_t period = std::max<size_t>(2, static_cast<size_t>(kRate / f));
    std::vector<double> line(period);
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> d(-1, 1);
    double prev = 0;
    // Each sample leans on the one before it, which dulls the burst. A brightness of 1 leaves raw
    // noise, and 0 leaves silence.
    for (auto& s : line) s = prev = prev * (1 - brightness) + d(rng) * brightness;
    size_t at = 0;
    for (size_t i = 0; i < n; ++i) {
        size_t next = (at + 1) % period;
        double s = line[at];
        // Averaging neighbours wears down high harmonics faster than low ones, and 0.996 makes the
        // whole loop lose energy. The old value is saved in s first, since this overwrites it.
        line[at] = 0.996 * 0.5 * (line[at] + line[next]);
        at = next;
        b.data[i] = static_cast<float>(s * v);
    }
    // The averaging passes a constant offset almost unchanged, so the burst's mean would linger
    // under the note without this filter. It runs before the edge fades so that those still end at
    // zero.
    Biquad dc = Biquad::HighPass(40, 0.7);
    for (auto& s : b.data) s = static_cast<float>(dc.Run(s));
    size_t attack = Frames(0.0015);  // the pick's edge, rounded so it does not click
    for (size_t i = 0; i < attack; ++i) b.data[i] *= float(double(i) / attack);
    size_t fade = Frames(0.02);
    for (size_t i = 0; i < fade; ++i) b.data[n - 1 - i] *= float(double(i) / fade);
    return b;
}

Buffer Bass(double f, double seconds, double v) {
    size_t n = Frames(seconds + 0.08);
    Buffer b(1, n);
    for (size_t i = 0; i < n; ++i) {
        double t = i / kRate;
        // A 6 ms rise, then a fall from full level towards 0.55 that holds until the release. At
        // 0.12 s the second factor is about 0.72.
        double env = std::min(1.0, t / 0.006) * (0.55 + 0.45 * std::exp(-t / 0.12));
        if (t > seconds) env *= std::exp(-(t - seconds) / 0.02);
        double s = std::sin(2 * kPi * f * t) + 0.3 * std::sin(4 * kPi * f * t) + 0.12 * std::sin(6 * kPi * f * t);
        b.data[i] = static_cast<float>(v * env * s);
    }
    return b;
}

Buffer Pulse(double f, double seconds, double v, double width) {
    size_t n = Frames(seconds + 0.1);
    Buffer b(1, n);
    std::vector<double> amp;
    // These are the harmonic strengths of a pulse wave, softened towards the top. A width of 0.5
    // would cancel the even harmonics, since sin(pi * k / 2) is zero for them. They don't change
    // with time, so they are worked out once.
    for (int k = 1; k * f < 9000; ++k) amp.push_back(std::sin(kPi * k * width) / k * std::exp(-k * f / 5000));
    for (size_t i = 0; i < n; ++i) {
        double t = i / kRate;
        double env = std::min(1.0, t / 0.01) * (0.7 + 0.3 * std::exp(-t / 0.1));
        if (t > seconds) env *= std::exp(-(t - seconds) / 0.03);
        double vib = 1 + 0.004 * std::sin(2 * kPi * 5.5 * t) * std::min(1.0, t / 0.3);
        double s = 0;
        for (size_t k = 0; k < amp.size(); ++k) s += amp[k] * std::cos(2 * kPi * (k + 1) * f * vib * t);
        b.data[i] = static_cast<float>(v * env * s * 0.8);
    }
    return b;
}

Buffer Pad(double f, double seconds, double v) {
    size_t n = Frames(seconds + 0.6);
    Buffer b(1, n);
    // Three slightly mistuned copies beat against each other: 440 Hz becomes 438.24, 440 and 442.2
    // Hz.
    const double detune[3] = {-0.004, 0, 0.005};
    for (size_t i = 0; i < n; ++i) {
        double t = i / kRate;
        double env = Smooth(t / 0.35);
        if (t > seconds) env *= std::exp(-(t - seconds) / 0.2);
        double s = 0;
        for (double d : detune)
            for (int k = 1; k <= 6; ++k) s += std::sin(2 * kPi * k * f * (1 + d) * t + k * d * 100) / (k * k);
        b.data[i] = static_cast<float>(v * env * s / 3);
    }
    return b;
}

Buffer Kick(double v) {
    size_t n = Frames(0.3);
    Buffer b(1, n);
    double phase = 0;
    for (size_t i = 0; i < n; ++i) {
        double t = i / kRate;
        // The pitch drops from 138 Hz towards 48 Hz and passes about 81 Hz at 0.03 s.
        double f = 48 + 90 * std::exp(-t / 0.03);
        phase += 2 * kPi * f / kRate;
        b.data[i] = static_cast<float>(v * std::exp(-t / 0.09) * std::sin(phase) * std::min(1.0, t / 0.001));
    }
    return b;
}

Buffer Shaker(double v, unsigned seed) {
    size_t n = Frames(0.08);
    Buffer b(1, n);
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> d(-1, 1);
    Biquad hp = Biquad::HighPass(6500, 0.7);
    for (size_t i = 0; i < n; ++i) {
        double t = i / kRate;
        b.data[i] = static_cast<float>(v * hp.Run(d(rng)) * std::min(1.0, t / 0.004) * std::exp(-t / 0.018));
    }
    return b;
}

Buffer Snap(double v, unsigned seed) {
    size_t n = Frames(0.18);
    Buffer b(1, n);
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> d(-1, 1);
    Biquad bp = Biquad::BandPass(1800, 1.2);
    for (size_t i = 0; i < n; ++i) {
        double t = i / kRate;
        // Three quick bursts, like hands that do not quite clap together.
        double env = 0;
        for (double at : {0.0, 0.009, 0.018}) env += AttackDecay(t - at, 0.001, 0.012);
        env += 0.4 * AttackDecay(t - 0.02, 0.002, 0.05);
        b.data[i] = static_cast<float>(v * bp.Run(d(rng)) * env);
    }
    return b;
}

void Place(Buffer& into, const Buffer& note, size_t frame, double pan, double gain, bool wrap) {
    size_t n = into.frames();
    // The squares of l and r add up to gain squared, so power stays even across the pan range. In
    // the centre each side gets about 0.71 of the gain. A mono target ignores pan and takes the
    // full gain.
    double l = std::cos((pan + 1) * kPi / 4) * gain, r = std::sin((pan + 1) * kPi / 4) * gain;
    for (size_t i = 0; i < note.frames(); ++i) {
        size_t at = frame + i;
        if (at >= n) {
            if (!wrap) break;
            // With 1000 frames, a note placed at 990 writes its sample 15 to frame 5. The
            // remainder also covers notes that go round more than once.
            at %= n;
        }
        float s = note.data[i];
        if (into.channels == 1) {
            into.data[at] += static_cast<float>(s * gain);
        } else {
            into.at(at, 0) += static_cast<float>(s * l);
            into.at(at, 1) += static_cast<float>(s * r);
        }
    }
}

}  // namespace snd
