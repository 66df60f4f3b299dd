// The game's sounds, each made from scratch by code.
#pragma once
#include "Dsp.h"

namespace snd {

// Every effect peaks here; the music sits at -16 LUFS integrated.
constexpr double kEffectPeakDb = -6;
constexpr double kMusicLufs = -16;

// Nine meows for a find (1-9) and three grumpy or sad ones for a wrong tap (1-3).
Buffer Meow(int which);
Buffer GrumpyMeow(int which);

// The interface's effects.
Buffer Tick();     // the last seconds' ticking: 30 s of tick-tock
Buffer Pop();      // a panel opens
Buffer Click();    // an ordinary button
Buffer Victory();  // all cats found
Buffer Failure();  // the time ran out

// Music tracks that loop without a seam: 0 main menu, 1 challenge, 2-5 levels.
Buffer Track(int which);

}  // namespace snd
