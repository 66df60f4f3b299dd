// Light, playful loops: a melody made from the chords by a seeded walk, an arpeggio or
// off-beat chords, a bouncing bass, soft drums, all mixed into a circular buffer so every
// tail that runs past the end sounds again at the start and the loop has no seam.
#include "Instruments.h"
#include "Sounds.h"

namespace snd {

namespace {
enum class Voice { Marimba, Bell, Kalimba, Pluck, Pulse };

struct Song {
    double bpm = 100;
    int root = 60;                 // the key's tonic, MIDI
    bool minor = false;
    std::vector<int> chords;       // scale degree of each bar's chord (0 = tonic), repeated
    Voice lead = Voice::Marimba;
    Voice accompaniment = Voice::Pluck;
    bool offbeatChords = false;    // chords on the off-beats instead of an arpeggio
    bool fourOnTheFloor = false;
    bool pad = false;
    double swing = 0;              // delay of the off-beat eighths, as a fraction of an eighth
    double busyness = 0.55;        // chance of a melody note on a weak eighth
    unsigned seed = 1;
};

constexpr int kBars = 16;
constexpr int kSteps = 8;  // eighths per bar

int ScaleNote(const Song& s, int degree) {
    static const int major[7] = {0, 2, 4, 5, 7, 9, 11}, minor[7] = {0, 2, 3, 5, 7, 8, 10};
    int octave = degree >= 0 ? degree / 7 : -((-degree + 6) / 7);
    int d = degree - octave * 7;
    return s.root + 12 * octave + (s.minor ? minor[d] : major[d]);
}

Buffer Note(Voice v, double midi, double seconds, double velocity, unsigned seed) {
    double f = Midi(midi);
    switch (v) {
        case Voice::Marimba: return Marimba(f, velocity);
        case Voice::Bell: return Bell(f, velocity * 0.8, 0.9);
        case Voice::Kalimba: return Bell(f, velocity, 0.35);
        case Voice::Pluck: return Pluck(f, velocity, 0.55, seed);
        case Voice::Pulse: return Pulse(f, seconds * 0.85, velocity * 0.7, 0.35);
    }
    return {};
}

struct MelodyNote {
    int step;    // eighth within the phrase
    int length;  // in eighths
    int degree;
};

// Four bars of melody over the chords starting at `bar`.
std::vector<MelodyNote> Phrase(const Song& s, int bar, int lowest, std::mt19937& rng, bool cadence) {
    std::uniform_real_distribution<double> u(0, 1);
    std::vector<MelodyNote> notes;
    int degree = lowest + 4;
    for (int step = 0; step < 4 * kSteps; ++step) {
        int b = bar + step / kSteps, inBar = step % kSteps;
        int chord = s.chords[b % s.chords.size()];
        bool strong = inBar % 4 == 0;
        bool last = step == 4 * kSteps - 4;
        if (step > 4 * kSteps - 4) break;
        if (!strong && u(rng) > s.busyness) continue;
        if (strong || last) {
            // The chord tone nearest to where the tune is.
            int best = degree, bestDist = 99;
            for (int o = -14; o <= 14; ++o) {
                int cand = degree + o, rel = ((cand - chord) % 7 + 7) % 7;
                if ((rel == 0 || rel == 2 || rel == 4) && std::abs(o) < bestDist) best = cand, bestDist = std::abs(o);
            }
            degree = best;
            if (last && cadence) degree = lowest + 7 * ((degree - lowest + 3) / 7);  // home on the tonic
        } else {
            int moves[] = {-2, -1, -1, 1, 1, 2, 3};
            degree += moves[std::uniform_int_distribution<int>(0, 6)(rng)];
        }
        degree = std::clamp(degree, lowest, lowest + 10);
        notes.push_back({step, 1, degree});
    }
    for (size_t i = 0; i < notes.size(); ++i) {
        int next = i + 1 < notes.size() ? notes[i + 1].step : 4 * kSteps;
        notes[i].length = std::min(4, next - notes[i].step);
    }
    return notes;
}

Buffer Render(const Song& s) {
    double eighth = 60.0 / s.bpm / 2;
    size_t total = Frames(eighth * kSteps * kBars);
    Buffer mix(2, total), send(1, total);
    std::mt19937 rng(s.seed);
    std::uniform_real_distribution<double> u(0, 1);
    unsigned noteSeed = s.seed * 1000;
    auto at = [&](int bar, double step) {
        double swung = step + (static_cast<int>(step) % 2 == 1 ? s.swing : 0);
        return Frames((bar * kSteps + swung) * eighth) % total;
    };
    auto place = [&](const Buffer& note, size_t frame, double pan, double gain, double wet) {
        Place(mix, note, frame, pan, gain, true);
        Place(send, note, frame, 0, gain * wet, true);
    };

    // Melody: A A' B A.
    std::vector<MelodyNote> a = Phrase(s, 0, 7, rng, false);
    std::vector<MelodyNote> a2 = Phrase(s, 4, 7, rng, true);
    for (auto& n : a2) n.step += 4 * kSteps;
    std::vector<MelodyNote> first = a;  // A' keeps A's first two bars
    for (auto& n : a2)
        if (n.step >= 6 * kSteps) first.push_back(n);
    for (auto& n : a)
        if (n.step < 2 * kSteps) first.push_back({n.step + 4 * kSteps, n.length, n.degree});
    std::vector<MelodyNote> b = Phrase(s, 8, 9, rng, false);
    for (auto& n : b) first.push_back({n.step + 8 * kSteps, n.length, n.degree});
    std::vector<MelodyNote> a3 = Phrase(s, 12, 7, rng, true);
    for (auto& n : a)
        if (n.step < 2 * kSteps) first.push_back({n.step + 12 * kSteps, n.length, n.degree});
    for (auto& n : a3)
        if (n.step >= 2 * kSteps) first.push_back({n.step + 12 * kSteps, n.length, n.degree});
    // (A's last two bars lead into A'; the last phrase resolves home.)
    for (auto& n : a)
        if (n.step >= 2 * kSteps) first.push_back(n);
    for (const MelodyNote& n : first) {
        int bar = n.step / kSteps;
        double vel = (n.step % 4 == 0 ? 0.9 : 0.7) * (0.9 + 0.2 * u(rng));
        Buffer note = Note(s.lead, ScaleNote(s, n.degree), n.length * eighth, vel, ++noteSeed);
        place(note, at(bar, n.step % kSteps), 0.1, 0.75, 0.3);
    }

    for (int bar = 0; bar < kBars; ++bar) {
        int chord = s.chords[bar % s.chords.size()];
        int third = chord + 2, fifth = chord + 4;
        // Accompaniment in the middle register.
        if (s.offbeatChords) {
            for (int step = 1; step < kSteps; step += 2)
                for (int d : {chord, third, fifth})
                    place(Note(s.accompaniment, ScaleNote(s, d), eighth, 0.35, ++noteSeed), at(bar, step), -0.35, 0.32, 0.2);
        } else {
            const int pattern[8] = {0, 1, 2, 1, 3, 1, 2, 1};
            for (int step = 0; step < kSteps; ++step) {
                int d = pattern[step] == 0 ? chord : pattern[step] == 1 ? third : pattern[step] == 2 ? fifth : chord + 7;
                place(Note(s.accompaniment, ScaleNote(s, d), eighth, 0.4, ++noteSeed), at(bar, step), -0.4, 0.3, 0.25);
            }
        }
        if (s.pad)
            for (int d : {chord, third, fifth})
                place(Pad(Midi(ScaleNote(s, d)), eighth * kSteps, 0.12), at(bar, 0), 0.3, 1, 0.5);
        // Bass: root, a bounce, the fifth, a walk to the next chord.
        int next = s.chords[(bar + 1) % s.chords.size()];
        double rootMidi = ScaleNote(s, chord - 14);
        place(Bass(Midi(rootMidi), eighth * 1.6, 0.36), at(bar, 0), 0, 1, 0.05);
        place(Bass(Midi(rootMidi + 12), eighth * 0.7, 0.24), at(bar, 1.5), 0, 1, 0.05);
        place(Bass(Midi(ScaleNote(s, fifth - 14)), eighth * 1.6, 0.32), at(bar, 4), 0, 1, 0.05);
        place(Bass(Midi(ScaleNote(s, next - 14 + (next > chord ? -1 : 1))), eighth * 0.8, 0.26), at(bar, 7), 0, 1, 0.05);
        // Drums, soft.
        for (int beat = 0; beat < 4; ++beat) {
            if (s.fourOnTheFloor || beat % 2 == 0) place(Kick(0.3), at(bar, beat * 2), 0, 1, 0);
            if (beat % 2 == 1) place(Snap(0.25, ++noteSeed), at(bar, beat * 2), 0.15, 1, 0.3);
        }
        for (int step = 0; step < kSteps; ++step)
            place(Shaker(step % 2 ? 0.22 : 0.12, ++noteSeed), at(bar, step), 0.45, 1, 0.1);
    }

    // The room, run twice around the loop so its tail wraps too.
    Reverb left(1.0, 0.3), right(1.07, 0.3);
    for (int pass = 0; pass < 2; ++pass)
        for (size_t i = 0; i < total; ++i) {
            float l = left.Run(send.data[i]), r = right.Run(send.data[i]);
            if (pass == 1) {
                mix.at(i, 0) += 0.35f * l;
                mix.at(i, 1) += 0.35f * r;
            }
        }
    // No rumble below 30 Hz; again twice around so the filter has settled at the seam.
    for (int c = 0; c < 2; ++c) {
        Biquad hp = Biquad::HighPass(30, 0.7);
        for (size_t i = 0; i < total; ++i) hp.Run(mix.at(i, c));
        for (size_t i = 0; i < total; ++i) mix.at(i, c) = static_cast<float>(hp.Run(mix.at(i, c)));
    }
    NormalizeLoudness(mix, kMusicLufs, -1.5);
    return mix;
}
}  // namespace

Buffer Track(int which) {
    Song s;
    switch (which) {
        case 0:  // main menu: a sunny marimba tune in C
            s.bpm = 100; s.root = 60; s.chords = {0, 5, 3, 4, 0, 5, 1, 4}; s.lead = Voice::Marimba;
            s.accompaniment = Voice::Pluck; s.swing = 0.12; s.seed = 3;
            break;
        case 1:  // challenge: quicker, in A minor, steady kick and a square lead
            s.bpm = 124; s.root = 57; s.minor = true; s.chords = {0, 5, 2, 6, 0, 5, 3, 4};
            s.lead = Voice::Pulse; s.accompaniment = Voice::Pluck; s.offbeatChords = true;
            s.fourOnTheFloor = true; s.busyness = 0.7; s.seed = 7;
            break;
        case 2:  // level: bells over plucks in F
            s.bpm = 96; s.root = 65; s.chords = {0, 3, 5, 4}; s.lead = Voice::Bell;
            s.accompaniment = Voice::Pluck; s.pad = true; s.busyness = 0.4; s.seed = 11;
            break;
        case 3:  // level: a bouncy G with off-beat plucks
            s.bpm = 112; s.root = 67; s.chords = {0, 4, 5, 3}; s.lead = Voice::Marimba;
            s.accompaniment = Voice::Pluck; s.offbeatChords = true; s.swing = 0.2; s.seed = 13;
            break;
        case 4:  // level: an easy kalimba in D
            s.bpm = 90; s.root = 62; s.chords = {1, 4, 0, 5}; s.lead = Voice::Kalimba;
            s.accompaniment = Voice::Marimba; s.pad = true; s.busyness = 0.45; s.seed = 17;
            break;
        default:  // 5, level: plucked tune with marimba arpeggios in B flat
            s.bpm = 104; s.root = 58; s.chords = {0, 2, 3, 4}; s.lead = Voice::Pluck;
            s.accompaniment = Voice::Marimba; s.swing = 0.1; s.seed = 19;
            break;
    }
    return Render(s);
}

}  // namespace snd
