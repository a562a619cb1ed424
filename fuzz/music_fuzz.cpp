// A music track's file: loading it as the game loads its tracks, then playing it to the audio driver,
// where the mixing thread decodes it, to its end as the game does, or as far as a file of its size plays.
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

std::atomic<bool> ended(false);

void markEnded() {
    ended = true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::openAudio();
    audio::MusicPlayer::setTrackFinishedCallback(markEnded);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Path file(fuzz::writeScratch("track.ogg", data, size));
    audio::Track track;
    fuzz::expectingErrors([&] {
        track.load(file);
        ended = false;
        audio::MusicPlayer::play(&track, 0);
        fuzz::awaitEnd(ended, FRAMES_AT_LEAST + FRAMES_PER_BYTE * size);
    });
    audio::MusicPlayer::halt();
    return 0;
}
