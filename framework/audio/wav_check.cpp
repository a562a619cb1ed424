#include "framework/audio/wav_check.h"

#include "framework/audio/audio.h"
#include "framework/exception/Exception.h"
#include "framework/util/ByteReader.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <string>

namespace audio {

namespace {

const u32 FMT_BYTES = 16;
const u32 PCM = 1;
// What a sound costs whatever its size, measured: SDL's reading of the file, the pages the allocator rounds
// the blocks to, and its own records.
const u64 LOAD_SLACK = 256 << 10;

// SDL checks none of this before it allocates, converts and divides by it.
void checkFormat(const util::ByteReader& file, u64 at, u32 length) {
    if (length < FMT_BYTES)
        throw exception::Exception() << "its fmt chunk holds " << length << " bytes, less than " << FMT_BYTES;
    const u32 format = file.littleEndianAt(at, 2);
    const u32 channels = file.littleEndianAt(at + 2, 2);
    const u32 rate = file.littleEndianAt(at + 4, 4);
    const u32 block = file.littleEndianAt(at + 12, 2);
    const u32 bits = file.littleEndianAt(at + 14, 2);
    if (format != PCM)
        throw exception::Exception() << "its sample format " << format << " is not PCM (" << PCM << ")";
    _requireMixable(channels, rate);
    if (bits != 8 && bits != 16)
        throw exception::Exception() << "its samples have " << bits << " bits, not 8 or 16";
    if (block != channels * bits / 8)
        throw exception::Exception() << "its block size " << block << " is not " << channels * bits / 8
                                     << " bytes, its channels times their bytes";
}

// SDL_mixer converts the whole frames of the sample in one buffer of its length times SDL's factor for
// the conversion's steps, and keeps that buffer. The file's bytes, read and packed for SDL, are freed once
// it has loaded, but the allocator keeps their room.
u64 heldBytes(const util::ByteReader& file, const WaveChunk& format, const WaveChunk& data) {
    const u32 channels = file.littleEndianAt(format.at + 8 + 2, 2);
    const u32 rate = file.littleEndianAt(format.at + 8 + 4, 4);
    const u32 bits = file.littleEndianAt(format.at + 8 + 14, 2);
    const u16 sample_format = bits == 8 ? AUDIO_U8 : AUDIO_S16LSB;
    const u32 frame = channels * bits / 8;
    u64 buffer = data.length - data.length % frame;
    SDL_AudioCVT conversion;
    if (SDL_BuildAudioCVT(&conversion, sample_format, static_cast<Uint8>(channels), static_cast<int>(rate),
                          MIXER_FORMAT, MIXER_CHANNELS, MIXER_RATE) > 0)
        buffer *= static_cast<u64>(conversion.len_mult);
    return buffer + file.size() + sizeof(Mix_Chunk) + LOAD_SLACK;
}

} // namespace

// What SDL reads: "RIFF", a length it ignores and "WAVE", then chunks of a four-letter name and a 32-bit
// length. RIFF lets any chunk stand beside "fmt " and "data" (editors and recorders add JUNK, bext, LIST,
// fact, cue and more, before "fmt " too); SDL is given only those two, so the others are passed over.
// Every chunk up to "data" must lie inside the file.
Wave _checkWave(const std::string& bytes) {
    const util::ByteReader file(bytes);
    if (!file.holds(0, 12) || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
        throw exception::Exception() << "it is not a RIFF WAVE file";
    // SDL takes a RIFF length that reads "WAVE" for a file without its RIFF header and reads its chunks
    // from 4 bytes earlier; no sound of a size we accept has that length.
    if (bytes.compare(4, 4, "WAVE") == 0)
        throw exception::Exception() << "its RIFF length reads as 'WAVE'";
    Wave wave{};
    bool format_read = false;
    for (u64 at = 12;;) {
        if (!file.holds(at, 8))
            throw exception::Exception() << "it has no " << (format_read ? "data" : "fmt") << " chunk";
        const WaveChunk chunk{at, file.littleEndianAt(at + 4, 4)};
        const std::string name = bytes.substr(at, 4);
        at += 8;
        if (!file.holds(at, chunk.length))
            throw exception::Exception()
                << "its chunk at byte " << chunk.at << " runs past the end of the file";
        if (name == "data") {
            if (!format_read)
                throw exception::Exception()
                    << "its data chunk at byte " << chunk.at << " comes before its fmt chunk";
            wave.data = chunk;
            wave.held_bytes = heldBytes(file, wave.format, wave.data);
            return wave;
        }
        if (name == "fmt " && !format_read) {
            checkFormat(file, at, chunk.length);
            wave.format = chunk;
            format_read = true;
        }
        at += chunk.length;
        // RIFF pads a chunk of odd length with one byte; a last chunk may come without it.
        if (chunk.length % 2 != 0 && at < file.size())
            ++at;
    }
}

} // namespace audio
