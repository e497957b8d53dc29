package org.brimwick.brimwick;

import org.libsdl.app.SDLActivity;

/** The game's activity: SDL's, loading the game's native library. */
public class BrimwickActivity extends SDLActivity {
    @Override
    protected String[] getLibraries() {
        // SDL2 is shared (SDL's Java side loads it by name); everything else is linked into libmain.
        return new String[] {"c++_shared", "SDL2", "main"};
    }

    @Override
    protected String[] getArguments() {
        return new String[0];
    }
}
