#include "tests/support/Audio.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <thread>

namespace test {

namespace {

const u32 RATE = 22050;
const double PI = std::acos(-1.0);

void put(std::string& out, u32 value, int bytes) {
    out += littleEndian(value, bytes);
}

// Ogg's CRC-32: polynomial 0x04C11DB7, most significant bit first, no reflection, starting at 0.
u32 oggChecksum(const std::string& bytes, std::size_t at, std::size_t length) {
    u32 crc = 0;
    for (std::size_t i = 0; i < length; ++i) {
        crc ^= static_cast<u32>(static_cast<u8>(bytes[at + i])) << 24;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x80000000u) != 0 ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
    }
    return crc;
}

} // namespace

std::string littleEndian(u32 value, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
    return out;
}

void resealOggPages(std::string& ogg) {
    for (std::size_t at = ogg.find("OggS"); at != std::string::npos && ogg.size() - at >= 27;) {
        const std::size_t segments = static_cast<u8>(ogg[at + 26]);
        std::size_t length = 27 + segments;
        for (std::size_t i = 0; i < segments && at + 27 + i < ogg.size(); ++i)
            length += static_cast<u8>(ogg[at + 27 + i]);
        length = std::min(length, ogg.size() - at);
        ogg.replace(at + 22, 4, std::string(4, '\0'));
        ogg.replace(at + 22, 4, littleEndian(oggChecksum(ogg, at, length), 4));
        at = ogg.find("OggS", at + length);
    }
}

std::string writeWav(const TempDir& dir, const std::string& name, u32 milliseconds) {
    const u32 samples = RATE * milliseconds / 1000;
    std::string data;
    for (u32 i = 0; i < samples; ++i)
        put(data, static_cast<u16>(static_cast<s16>(8000 * std::sin(2 * PI * 440 * i / RATE))), 2);

    std::string wav = "RIFF";
    put(wav, 36 + static_cast<u32>(data.size()), 4);
    wav += "WAVEfmt ";
    put(wav, 16, 4);
    put(wav, 1, 2); // PCM
    put(wav, 1, 2); // mono
    put(wav, RATE, 4);
    put(wav, RATE * 2, 4);
    put(wav, 2, 2);
    put(wav, 16, 2);
    wav += "data";
    put(wav, static_cast<u32>(data.size()), 4);
    return dir.write(name, wav + data);
}

std::string writeOgg(const TempDir& dir, const std::string& name, u32 milliseconds) {
    const std::string wav = writeWav(dir, name + ".wav", milliseconds);
    std::string ogg = dir.file(name);
    const std::string command = "oggenc -Q -o '" + ogg + "' '" + wav + "'";
    if (std::system(command.c_str()) != 0)
        throw std::runtime_error("cannot encode " + ogg + " (is vorbis-tools installed?)");
    return ogg;
}

bool waitFor(const std::function<bool()>& done, u32 limit_ms) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limit_ms);
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

} // namespace test
