// --record: writes a window run down as a driver script, so that the same binary replays it
// headless to the same state. Every raw input event goes in with the frame it belongs to, and
// every frame's time with the dt command; the first line, a comment, gives the replay options.
#pragma once
#include <cstdio>
#include <string>

#include "Engine/Input.h"

class Recorder {
public:
    // Opens the file and writes the options line; false when it cannot be written.
    bool Open(const std::string& path, const std::string& replayOptions);
    ~Recorder();
    // An input event handed in before frame `frame` is formed.
    void Event(long frame, const eng::InputEvent& e);
    // The time frame `frame` lasted.
    void FrameTime(long frame, float seconds);

private:
    std::FILE* out_ = nullptr;
    float lastDt_ = -1;
};
