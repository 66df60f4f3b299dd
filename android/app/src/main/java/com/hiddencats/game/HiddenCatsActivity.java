package com.hiddencats.game;

import org.libsdl.app.SDLActivity;

/**
 * The game's activity: SDL's own, which loads the libraries below in order and runs the
 * game's SDL_main on a thread of its own.
 */
public class HiddenCatsActivity extends SDLActivity {
    @Override
    protected String[] getLibraries() {
        // SDL first, then the game's library (libmain.so, with SDL_image, SDL_ttf and
        // SDL_mixer linked in); the last one named is where SDL_main is looked up.
        return new String[] {"SDL2", "main"};
    }
}
