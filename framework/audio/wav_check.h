#ifndef FRAMEWORK_AUDIO_WAV_CHECK_H
#define FRAMEWORK_AUDIO_WAV_CHECK_H

#include "framework/etc/int.h"

#include <string>

namespace audio {

// The chunks of a RIFF WAVE file that SDL reads, each from the first byte of its header.
struct WaveChunk {
    u64 at;
    u32 length;
};
struct Wave {
    WaveChunk format;
    WaveChunk data;
    // What the program holds for the sample while it is loaded, an upper estimate: SDL_mixer's conversion
    // buffer, sized for every step of the conversion to the mixer's format, the chunk around it, and the
    // room of the file's bytes read to load it.
    u64 held_bytes;
};

// Throws the reason when `bytes` is no RIFF WAVE file of PCM samples the mixer can take, or a chunk SDL
// reads would run past the file; the loader names the file around it. Returns the chunks SDL reads.
Wave _checkWave(const std::string& bytes);

} // namespace audio

#endif
