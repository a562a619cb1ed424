#include "src/main.h"

#include "framework/audio/MusicPlayer.h"
#include "framework/exception/Exception.h"
#include "framework/framework/framework.h"
#include "src/Game.h"
#include "src/config.h"

#include <iostream>
#include <new>

namespace {

// The error paths leave the framework open, so SDL_mixer's thread may still end a track while the
// tracks are destroyed at exit; without the callback it starts no other.
int fail() {
    audio::MusicPlayer::setTrackFinishedCallback(nullptr);
    return 1;
}

} // namespace

extern "C" int SDL_main(int, char*[]) {
    try {
        orvex::open(SCREEN_WIDTH, SCREEN_HEIGHT, 16, FULLSCREEN, false);
        run();
        orvex::close();
        return 0;
    } catch (const exception::Exception& e) {
        std::cerr << "Error: " << e.getDescription() << std::endl;
        return fail();
    } catch (const std::bad_alloc&) {
        std::cerr << "Error: Out of memory" << std::endl;
        return fail();
    } catch (...) {
        std::cerr << "Unknown error" << std::endl;
        return fail();
    }
}

void run() {
    Game game;
}
