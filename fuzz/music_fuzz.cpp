// A music track's file: loading it as the game loads its tracks, then playing it to the dummy audio
// driver, where the mixing thread decodes it, until a buffer of it has been mixed.
//
// The input: the file, byte for byte.
#include "framework/audio/MusicPlayer.h"
#include "framework/audio/Track.h"
#include "framework/etc/Path.h"
#include "fuzz/audio.h"
#include "fuzz/support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::openAudio();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Path file(fuzz::writeScratch("track.ogg", data, size));
    audio::Track track;
    fuzz::expectingErrors([&] {
        track.load(file);
        audio::MusicPlayer::play(&track, 0);
        fuzz::awaitMixing();
    });
    audio::MusicPlayer::halt();
    return 0;
}
