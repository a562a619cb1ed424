// A sound effect's file: loading it as the game loads its effects, then playing it to the dummy audio
// driver until the mixing thread has mixed it.
//
// The input: the file, byte for byte.
#include "framework/audio/Sound.h"
#include "framework/audio/SoundPlayer.h"
#include "framework/etc/Path.h"
#include "fuzz/audio.h"
#include "fuzz/support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::openAudio();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Path file(fuzz::writeScratch("sound.wav", data, size));
    audio::Sound sound;
    fuzz::expectingErrors([&] {
        sound.load(file);
        sound.play();
        fuzz::awaitMixing();
    });
    audio::SoundPlayer::halt();
    return 0;
}
