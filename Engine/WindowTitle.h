// The window title in the form every window manager reads (the X11 legacy title as UTF-8).
#pragma once
#include <string>

struct SDL_Window;

namespace eng {

// Sets the title's legacy copies where the platform keeps some; nothing elsewhere.
void SetUtf8LegacyTitle(SDL_Window* window, const std::string& title);

}  // namespace eng
