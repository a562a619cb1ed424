// A music track's file: loading it as the game loads its two tracks (both from this file), then playing
// the first to its end on the dummy audio driver's mixing, whose music-finished hook starts the second
// from the mixing thread as the game's does, and that to its end too, or each as far as a file of its size
// plays.
//
// The input: the file, byte for byte.
#include "framework/audio/MusicPlayer.h"
#include "framework/audio/Track.h"
#include "framework/etc/Path.h"
#include "fuzz/audio.h"
#include "fuzz/support.h"

#include <atomic>

namespace {

// The shipped tracks play about 3 frames for each of their bytes; a track of a few bytes may hold a
// second of silence.
const unsigned long FRAMES_PER_BYTE = 32;
const unsigned long FRAMES_AT_LEAST = 22050;

audio::Track* tracks = nullptr;
std::atomic<int> ends(0);

// As the game's hook: the other track, once.
void playNext() {
    if (++ends == 1)
        audio::MusicPlayer::play(&tracks[1], 0);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::openAudio();
    audio::MusicPlayer::setTrackFinishedCallback(playNext);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Path file(fuzz::writeScratch("track.ogg", data, size));
    audio::Track loaded[2];
    tracks = loaded;
    fuzz::expectingErrors([&] {
        loaded[0].load(file);
        loaded[1].load(file);
        ends = 0;
        audio::MusicPlayer::play(&loaded[0], 0);
        fuzz::mixUntil([] { return ends >= 2; }, 2 * (FRAMES_AT_LEAST + FRAMES_PER_BYTE * size));
    });
    ends = 2;
    audio::MusicPlayer::halt();
    return 0;
}
