// A sound effect's file: loading it as the game loads its effects, then playing it as the game plays
// them, several at once, each to its end, on the dummy audio driver's mixing.
//
// The input: the file, byte for byte.
#include "framework/audio/Sound.h"
#include "framework/audio/SoundPlayer.h"
#include "framework/etc/Path.h"
#include "fuzz/audio.h"
#include "fuzz/support.h"

namespace {

// The game starts an effect again while it sounds (a shot after a shot): each start here comes a buffer
// after the one before.
const int STARTS = 3;
// A sample converts to at most 8 times its file's bytes, 4 bytes a frame.
const unsigned long FRAMES_PER_BYTE = 2;
const unsigned long FRAMES_MORE = 4ul * 1024;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::openAudio();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Path file(fuzz::writeScratch("sound.wav", data, size));
    audio::Sound sound;
    fuzz::expectingErrors([&] {
        sound.load(file);
        for (int start = 0; start < STARTS; ++start) {
            sound.play();
            fuzz::mixUntil([] { return false; }, 1);
        }
        fuzz::mixUntil([] { return audio::SoundPlayer::isHalted(); }, FRAMES_MORE + FRAMES_PER_BYTE * size);
    });
    audio::SoundPlayer::halt();
    return 0;
}
