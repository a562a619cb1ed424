// The game as its executable runs it, in a binary that plays it from a script (see Driver.h).
#include "framework/audio/MusicPlayer.h"
#include "harness/scenario/Driver.h"
#include "src/main.h"

#include <string>

int main(int argc, char* argv[]) {
    const int status = SDL_main(argc, argv);
    scenario::finish(status);
    // After an error the framework stays open: this is what SDL_mixer's thread does when the track then
    // ends, and whatever the music player calls back is recorded.
    if (status != 0)
        audio::MusicPlayer::halt();
    return status;
}
