/*
 * Gives the fuzz targets their shared setup and their way of reading an input. The source and
 * scratch folders are function-local statics, built on first use and kept for the whole process,
 * so each input's files land in the same scratch folder and overwrite the previous input's.
 * openVideo runs its setup once in the same way. Input splits an input at its first NUL into the
 * file's bytes and a Bytes cursor over what follows, which a target then reads with next and
 * next16.
 */
#include "fuzz/support.h"

#include "framework/exception/Exception.h"
#include "framework/gfx/gfx.h"
#include "framework/util/Highscore.h"
#include "harness/TempDir.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace fuzz {

const std::string& sourceDir() {
    static const std::string dir = ORVEX_SOURCE_DIR;
    return dir;
}

const std::string& scratchDir() {
    // A static TempDir is removed only at process exit, so every run of the process reuses this
    // one folder.
    static const test::TempDir dir;
    return dir.path();
}

std::string writeScratch(const std::string& name, const uint8_t* data, size_t size) {
    std::string file = scratchDir() + "/" + name;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return file;
}

void copyToScratch(const std::string& source, const std::string& name) {
    std::filesystem::copy_file(sourceDir() + "/" + source, scratchDir() + "/" + name,
                               std::filesystem::copy_options::overwrite_existing);
}

void openVideo() {
    // The lambda runs on the first call only. The driver variable is set inside it, before the
    // video is opened, so the open sees it.
    static const bool opened = [] {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        gfx::_open(64, 48, 16, false, false);
        return true;
    }();
    (void)opened;
}

void expectingErrors(const std::function<void()>& read) {
    try {
        read();
    } catch (const exception::Exception&) {
    }
}

void requireSameEntries(const util::Highscore& written, const util::Highscore& read) {
    if (read.getMaxEntries() != written.getMaxEntries())
        std::abort();
    // Any size mismatch has already aborted by this point, so indexing read with i stays within
    // its entries.
    for (u32 i = 0; i < written.getMaxEntries(); ++i)
        if (read.getEntryScore(i) != written.getEntryScore(i) ||
            read.getEntryName(i) != written.getEntryName(i))
            std::abort();
}

Bytes::Bytes(const uint8_t* data, size_t size) : data(data), size(size) {}

uint8_t Bytes::next() {
    if (size == 0)
        return 0;
    --size;
    return *data++;
}

uint16_t Bytes::next16() {
    // High is read in its own statement because the order of two next() calls in one expression is
    // unspecified. Bytes 0x12 0x34 give 0x1234; with one byte left the low half reads as 0.
    const uint16_t high = next();
    return static_cast<uint16_t>(high << 8 | next());
}

bool Bytes::empty() const {
    return size == 0;
}

namespace {

size_t fileSize(const uint8_t* data, size_t size) {
    // With no bytes there is no NUL to look for, and the whole input, which may be empty, is the
    // file.
    const void* nul = size == 0 ? nullptr : std::memchr(data, 0, size);
    return nul == nullptr ? size : static_cast<size_t>(static_cast<const uint8_t*>(nul) - data);
}

} // namespace

// file_size is declared before tail, so it is set first and tail can use it. The tail starts one
// past the NUL. With no NUL, file_size is size, the min clamps to size and the tail is empty. For
// example, "ab\0xyz" of size 6 gives file_size 2 and a tail of 3 bytes.
Input::Input(const uint8_t* data, size_t size)
    : file(data), file_size(fileSize(data, size)),
      tail(data + std::min(size, file_size + 1), size - std::min(size, file_size + 1)) {}

} // namespace fuzz
