// A part of the interface that changes now and then (the level's top bar: its counters, clock and
// buttons) drawn once into a picture of its own and copied onto every software frame while it
// shows the same: one copy instead of a dozen blended pictures and outlined labels.
// Blended pictures drawn onto transparent pixels leave colour times coverage there, so the picture
// holds premultiplied colour and goes onto the frame as such (colour plus the frame times one less
// its alpha), by the blit here: its soft edges keep the brightness they have when drawn straight
// onto the frame, where SDL's blend would multiply them by their alpha once more.
// (On a GPU the parts are drawn as they are: blending is what it does best, and on llvmpipe the
// kept picture, through a premultiplied blend mode, made the frame slower, not faster.)
#pragma once
#include <cstdint>

#include "Engine/DrawList.h"
#include "Engine/Math.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace eng {

class UiLayer {
public:
    // A software renderer (its frame in Texture::PixelFormat()).
    explicit UiLayer(SDL_Renderer* renderer) : renderer_(renderer), revision_(NextRevision()) {}
    ~UiLayer();
    UiLayer(const UiLayer&) = delete;
    UiLayer& operator=(const UiLayer&) = delete;

    // This frame's commands, as the renderer records them (screen pixels).
    DrawList& commands() { return commands_; }
    // After recording: what it shows, a number that changes whenever the commands differ from
    // the last frame's.
    std::uint64_t EndRecording();
    // The commands recorded last (after EndRecording).
    const DrawList& recorded() const { return previous_; }

    // Whether the picture holds the commands of `revision`.
    bool Holds(std::uint64_t revision) const { return builtRevision_ != 0 && builtRevision_ == revision; }
    // Starts drawing the picture anew at `bounds` (whole screen pixels): the renderer's target
    // becomes the cleared picture, whose origin is the bounds' corner. False when it cannot
    // (then the commands are drawn straight onto the frame).
    bool BeginBuild(int x, int y, int w, int h);
    // Back to the frame; the picture now holds `revision`. False when it could not be read back
    // (then it holds nothing, and the commands are drawn straight onto the frame).
    bool EndBuild(std::uint64_t revision);
    // The picture onto the frame's pixels.
    void DrawOnto(SDL_Surface* frame);

    // Marks for the renderer's clean-up of layers no longer drawn.
    long lastUsed = 0;

private:
    static std::uint64_t NextRevision();
    SDL_Renderer* renderer_;
    DrawList commands_, previous_;
    std::uint64_t revision_, builtRevision_ = 0;  // revisions count from 1: 0 is none built
    SDL_Texture* target_ = nullptr;
    SDL_Texture* before_ = nullptr;  // the target while building
    SDL_Surface* pixels_ = nullptr;  // the picture read back, premultiplied
    int x_ = 0, y_ = 0, w_ = 0, h_ = 0;
};

// Premultiplied `source` onto the opaque `frame` (same 32-bit format, alpha in the top byte) with its
// corner at (x, y); what lies outside the frame is cut off.
void BlitPremultiplied(const SDL_Surface* source, SDL_Surface* frame, int x, int y);

}  // namespace eng
