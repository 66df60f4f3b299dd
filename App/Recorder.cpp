/*
 * Turns a played session into text lines for the driver, one for each input event and one for each
 * change of frame time. Until Open has succeeded the file handle is null and the other calls do
 * nothing. The destructor closes the file.
 */
#include "App/Recorder.h"

#include <algorithm>


namespace {
// Nine significant digits read back as the same float.
std::string Num(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
    return buf;
}
}  // namespace

bool Recorder::Open(const std::string& path, const std::string& replayOptions) {
    out_ = std::fopen(path.c_str(), "w");
    if (!out_) return false;
    std::fprintf(out_, "# replay: hiddencats %s --script %s\n", replayOptions.c_str(), path.c_str());
    return true;
}

Recorder::~Recorder() {
    if (out_) std::fclose(out_);
}

void Recorder::Event(long frame, const eng::InputEvent& e) {
    if (!out_) return;
    using K = eng::InputEvent::Kind;
    const std::string at = Num(e.position.x) + " " + Num(e.position.y);
    std::string line = std::to_string(frame) + " ";
    // A press with id 0 at (100.5, 40) on frame 12 gives "12 down 0 100.5 40". A cancel carries no
    // position.
    switch (e.kind) {
        case K::Down: line += "down " + std::to_string(e.id) + " " + at; break;
        case K::Move: line += "move " + std::to_string(e.id) + " " + at; break;
        case K::Up: line += "up " + std::to_string(e.id) + " " + at; break;
        case K::Cancel: line += "cancel " + std::to_string(e.id); break;
        case K::Key: line += "key " + eng::KeyName(e.key); break;
        case K::Wheel: line += "wheel " + at + " " + Num(e.notches); break;
        case K::Background: line += "background"; break;
        case K::Foreground: line += "foreground"; break;
    }
    std::fprintf(out_, "%s\n", line.c_str());
}

void Recorder::FrameTime(long frame, float seconds) {
    if (!out_) return;
    // The command takes (0, 1] seconds; the window's frames are never longer than 0.1 s.
    seconds = std::clamp(seconds, 1e-6f, 1.0f);
    // lastDt_ starts at -1, outside the clamped range, so the first call writes a line. Times of
    // 0.25, 0.25 and 0.5 write two.
    if (seconds == lastDt_) return;  // a frame time holds until the next dt
    lastDt_ = seconds;
    std::fprintf(out_, "%ld dt %s\n", frame, Num(seconds).c_str());
}
