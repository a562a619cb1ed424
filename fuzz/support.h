#ifndef FUZZ_SUPPORT_H
#define FUZZ_SUPPORT_H

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

// Shared by the fuzz targets: one process runs millions of inputs, so everything here is set up once.
namespace util {
class Highscore;
}

namespace fuzz {

// The repository, where the game's data lives.
const std::string& sourceDir();
// A private folder for this process's files, removed when the process ends.
const std::string& scratchDir();
// Writes the input to `name` inside the scratch folder; returns the full name.
std::string writeScratch(const std::string& name, const uint8_t* data, size_t size);
// Copies a file of the repository into the scratch folder under `name`.
void copyToScratch(const std::string& source, const std::string& name);
// Video on the dummy driver, opened on the first call.
void openVideo();
// Runs `read`; the readers' own errors are expected answers to hostile input, anything else escapes.
void expectingErrors(const std::function<void()>& read);
// Aborts, a finding, unless `read` holds what `written` held: a high-score list read back from its save.
void requireSameEntries(const util::Highscore& written, const util::Highscore& read);

// The bytes that steer a target, read front to back; once they run out every read is 0, so that a
// short input still means something.
class Bytes {
public:
    Bytes(const uint8_t* data, size_t size);

    uint8_t next();
    // Big-endian.
    uint16_t next16();
    bool empty() const;

private:
    const uint8_t* data;
    size_t size;
};

// A target's file is its input up to the first NUL, which no text file of the game holds, so every seed
// is a file as it is; the bytes after the NUL steer the target.
struct Input {
    Input(const uint8_t* data, size_t size);

    const uint8_t* file;
    size_t file_size;
    Bytes tail;
};

} // namespace fuzz

#endif
