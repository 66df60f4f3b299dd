/*
 * Measures and shapes finished sample buffers, then writes them out as 16-bit WAV. Peak scaling
 * needs one look at the samples, while loudness scaling measures, scales and bends peaks in
 * several rounds, because bending changes the loudness just measured. Buffers are changed in
 * place, and no state is kept between calls.
 */
#include "Dsp.h"

#include <cstdio>

namespace snd {

double Peak(const Buffer& b) {
    double p = 0;
    for (float s : b.data) p = std::max(p, double(std::fabs(s)));
    return p;
}

void Gain(Buffer& b, double gain) {
    for (float& s : b.data) s = static_cast<float>(s * gain);
}

// A silent buffer has peak 0 and is left as it is, which avoids dividing by zero.
void NormalizePeak(Buffer& b, double peakDb) {
    double p = Peak(b);
    if (p > 0) Gain(b, DbToGain(peakDb) / p);
}

namespace {
// The two K-weighting stages at 44.1 kHz, from their analogue prototypes.
Biquad KShelf() {
    double f0 = 1681.974450955533, G = 3.999843853973347, Q = 0.7071752369554196;
    double K = std::tan(kPi * f0 / kRate), Vh = std::pow(10, G / 20), Vb = std::pow(Vh, 0.4996667741545416);
    double a0 = 1 + K / Q + K * K;
    return Biquad::Make(Vh + Vb * K / Q + K * K, 2 * (K * K - Vh), Vh - Vb * K / Q + K * K, a0, 2 * (K * K - 1),
                        1 - K / Q + K * K);
}
Biquad KHighPass() {
    double f0 = 38.13547087602444, Q = 0.5003270373238773;
    double K = std::tan(kPi * f0 / kRate);
    double a0 = 1 + K / Q + K * K;
    // The numerator is passed already multiplied by a0, since Make divides by it: the filter ends
    // up with exactly 1, -2, 1.
    return Biquad::Make(a0, -2 * a0, a0, a0, 2 * (K * K - 1), 1 - K / Q + K * K);
}
}  // namespace

double IntegratedLoudness(const Buffer& b) {
    size_t n = b.frames();
    std::vector<double> power(n, 0.0);
    for (int c = 0; c < b.channels; ++c) {
        // Filters carry memory from sample to sample, so each channel starts with fresh ones.
        Biquad s1 = KShelf(), s2 = KHighPass();
        for (size_t i = 0; i < n; ++i) {
            double y = s2.Run(s1.Run(b.at(i, c)));
            power[i] += y * y;
        }
    }
    // Blocks overlap by three quarters: one second gives 7 blocks, starting at frames 0 to 26460.
    size_t block = Frames(0.4), hop = Frames(0.1);
    std::vector<double> blocks;
    if (n < block) block = n;
    for (size_t at = 0; at + block <= n; at += hop) {
        double sum = 0;
        for (size_t i = at; i < at + block; ++i) sum += power[i];
        blocks.push_back(sum / block);
    }
    // The floor keeps the logarithm finite for silence, which reads as about -200.7.
    auto lufs = [](double ms) { return -0.691 + 10 * std::log10(std::max(ms, 1e-20)); };
    auto gatedMean = [&](double gate) {
        double sum = 0;
        int count = 0;
        for (double m : blocks)
            if (lufs(m) > gate) sum += m, ++count;
        return count ? sum / count : 0.0;
    };
    // The first mean sets the second gate: at -20 LUFS, blocks at -30 or below drop out. Means are
    // taken over power, not decibels.
    double absolute = gatedMean(-70);
    return lufs(gatedMean(lufs(absolute) - 10));
}

void NormalizeLoudness(Buffer& b, double target, double ceilingDb) {
    double ceiling = DbToGain(ceilingDb);
    for (int pass = 0; pass < 4; ++pass) {
        Gain(b, DbToGain(target - IntegratedLoudness(b)));
        // Soft knee from 70% of the ceiling: rare peaks are rounded off, never clipped.
        double knee = 0.7 * ceiling;
        for (float& s : b.data) {
            double a = std::fabs(s);
            if (a > knee) {
                double over = (a - knee) / (ceiling - knee);
                // With ceiling 1 and knee 0.7, a sample of 1.0 becomes about 0.93.
                a = knee + (ceiling - knee) * std::tanh(over);
                s = static_cast<float>(s < 0 ? -a : a);
            }
        }
    }
}

bool WriteWav(const std::string& path, const Buffer& b) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    auto u32 = [&](uint32_t v) { std::fwrite(&v, 4, 1, f); };
    auto u16 = [&](uint16_t v) { std::fwrite(&v, 2, 1, f); };
    uint32_t bytes = static_cast<uint32_t>(b.data.size() * 2);
    // 36 counts the header bytes after this size field.
    std::fwrite("RIFF", 1, 4, f); u32(36 + bytes); std::fwrite("WAVEfmt ", 1, 8, f);
    u32(16); u16(1); u16(static_cast<uint16_t>(b.channels)); u32(static_cast<uint32_t>(kRate));
    u32(static_cast<uint32_t>(kRate) * 2 * b.channels); u16(static_cast<uint16_t>(2 * b.channels)); u16(16);
    std::fwrite("data", 1, 4, f); u32(bytes);
    // The fixed seed makes the dither repeatable.
    std::mt19937 rng(1);
    std::uniform_real_distribution<double> d(-0.5, 0.5);
    std::vector<int16_t> out(b.data.size());
    for (size_t i = 0; i < b.data.size(); ++i) {
        double v = b.data[i] * 32767.0 + d(rng) + d(rng);  // triangular dither
        // Dither can lift a full-scale sample to nearly 32768, which would wrap negative without
        // the clamp.
        out[i] = static_cast<int16_t>(std::clamp(std::lround(v), -32767L, 32767L));
    }
    std::fwrite(out.data(), 2, out.size(), f);
    return std::fclose(f) == 0;
}

}  // namespace snd
