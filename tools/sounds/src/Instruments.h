// Instruments for the music and the jingles: each renders one note as a mono buffer.
#pragma once
#include "Dsp.h"

namespace snd {

Buffer Marimba(double freq, double velocity);
Buffer Bell(double freq, double velocity, double decay = 1.2);  // glockenspiel or kalimba
Buffer Pluck(double freq, double velocity, double brightness = 0.5, unsigned seed = 1);  // a plucked string
Buffer Bass(double freq, double seconds, double velocity);
Buffer Pulse(double freq, double seconds, double velocity, double width = 0.3);  // a soft square lead
Buffer Pad(double freq, double seconds, double velocity);
Buffer Kick(double velocity);
Buffer Shaker(double velocity, unsigned seed);
Buffer Snap(double velocity, unsigned seed);

// Adds a mono note into a stereo buffer at `frame`, panned (-1 left .. 1 right). With
// `wrap`, what runs past the end continues at the start, so loops carry their tails.
void Place(Buffer& into, const Buffer& note, size_t frame, double pan, double gain, bool wrap);

}  // namespace snd
