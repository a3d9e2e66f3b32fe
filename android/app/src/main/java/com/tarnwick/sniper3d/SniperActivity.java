package com.tarnwick.sniper3d;

import android.os.Bundle;

import org.libsdl.app.SDLActivity;

/**
 * The game's activity: SDL's activity, which loads the native libraries and runs the game's
 * SDL_main on its own thread, with the platform bridge told which activity is in front.
 */
public class SniperActivity extends SDLActivity {
    @Override
    protected String[] getLibraries() {
        // SDL and its mixer first: libmain (the game) links both.
        return new String[] {"c++_shared", "SDL2", "SDL2_mixer", "main"};
    }

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        super.onCreate(savedInstanceState);
        PlatformBridge.attach(this);
    }

    @Override
    protected void onDestroy() {
        PlatformBridge.detach(this);
        super.onDestroy();
    }
}
