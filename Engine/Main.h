// Include in the one file that defines main(). Where SDL starts the program itself (on Android
// its activity loads the game's library and calls SDL_main there), main becomes that entry;
// elsewhere this changes nothing.
#pragma once
#ifdef __ANDROID__
#include <SDL_main.h>
#endif
