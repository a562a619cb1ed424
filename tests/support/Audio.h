#ifndef TESTS_SUPPORT_AUDIO_H
#define TESTS_SUPPORT_AUDIO_H

#include "framework/etc/int.h"
#include "harness/TempDir.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace test {

// A 16-bit WAV of a 440 Hz tone lasting `milliseconds`, mono at 22050 Hz unless told; returns its full name.
std::string writeWav(const TempDir& dir, const std::string& name, u32 milliseconds, u32 rate = 22050,
                     u32 channels = 1);
// The same tone encoded as Ogg Vorbis with oggenc (Debian's vorbis-tools), with its `options` (a quality,
// comments) if any.
std::string writeOgg(const TempDir& dir, const std::string& name, u32 milliseconds, u32 rate = 22050,
                     u32 channels = 1, const std::string& options = "");
// The little-endian `value` in `bytes` bytes, as WAV and Ogg headers hold numbers.
std::string littleEndian(u32 value, int bytes);
// The fields of a WAV file's fmt chunk; by default those of the shipped effects.
struct WavFormat {
    u32 format = 1; // PCM
    u32 channels = 1;
    u32 rate = 22050;
    u32 bits = 16;
    u32 block = 2;
};
// 40 ms of silence at 22050 Hz in the shipped effects' format.
extern const std::string WAV_SAMPLES;
// A RIFF chunk of `name` holding `body`.
std::string riffChunk(const std::string& name, const std::string& body);
std::string fmtChunk(const WavFormat& format);
// A RIFF WAVE file of `chunks`.
std::string riff(const std::string& chunks);
// A WAV file of `format` and `samples`.
std::string wave(const WavFormat& format, const std::string& samples = WAV_SAMPLES);

// Where the first page's identification header of an Ogg Vorbis file states the channels and the rate.
std::size_t oggIdentification(const std::string& ogg);
// The file with its first stream's channels and rate changed; sealed.
std::string withOggFormat(std::string ogg, u32 channels, u32 rate);

// Gives every page of an Ogg file edited by a test its checksum again, so that a decoder reads the pages
// as the test wrote them.
void resealOggPages(std::string& ogg);

// Fields packed as Vorbis packs its headers, from the least significant bit of each byte on.
class VorbisBits {
public:
    void put(u32 value, u32 count);
    const std::string& bytes() const;

private:
    std::string packed;
    u32 used = 0;
};

// One Ogg stream of `packets`, its first packet alone on the page that begins the stream, the others laced
// over pages of at most `segments_per_page` segments; sealed.
std::string oggStream(u32 serial, const std::vector<std::string>& packets, std::size_t segments_per_page);
// The three header packets of an encoded Ogg Vorbis file of one stream.
std::vector<std::string> vorbisHeaders(const std::string& ogg);
// The file again with its headers laced over pages of at most `segments_per_page` segments and the pages
// after them numbered on; sealed.
std::string respanVorbisHeaders(const std::string& ogg, std::size_t segments_per_page);

// SDL's mixing thread runs on real time whatever the test clock says: polls `done` until it holds or
// `limit_ms` of real time have passed, and answers whether it held.
bool waitFor(const std::function<bool()>& done, u32 limit_ms = 5000);

} // namespace test

#endif
