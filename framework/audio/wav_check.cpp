#include "framework/audio/wav_check.h"

#include "framework/audio/audio.h"
#include "framework/exception/Exception.h"
#include "framework/util/ByteReader.h"

#include <string>

namespace audio {

namespace {

const u32 FMT_BYTES = 16;
const u32 PCM = 1;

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

} // namespace

// What SDL reads: "RIFF", a length it ignores and "WAVE", then chunks of a four-letter name and a 32-bit
// length: any "fact" and "LIST" chunks, "fmt ", then any chunks up to "data". SDL allocates every chunk's
// length before it reads it, so each must lie inside the file.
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
        if (format_read && name == "data") {
            wave.data = chunk;
            return wave;
        }
        if (!format_read && name == "fmt ") {
            checkFormat(file, at, chunk.length);
            wave.format = chunk;
            format_read = true;
        } else if (!format_read && name != "fact" && name != "LIST") {
            throw exception::Exception() << "its chunk at byte " << chunk.at << " comes before the fmt chunk";
        }
        at += chunk.length;
        // RIFF pads a chunk of odd length with one byte; a last chunk may come without it.
        if (chunk.length % 2 != 0 && at < file.size())
            ++at;
    }
}

} // namespace audio
