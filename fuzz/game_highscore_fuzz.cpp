// The game's high-score file, read as the game reads it ("hs.xml" under the working directory). A file it
// accepts, entered by a run of the highest score, must read back with the same entries once the game has
// saved it; and a save that a read-only folder or a full disk makes fail must leave the old file as it
// was, byte for byte, and say so. A file reached through a symbolic link is saved through it, and the link
// stays. A second game that saved its own entry after the first game read the file keeps it.
//
// The input: the file up to the first NUL (a file alone is an input as it is), then 2 bytes:
//   byte 0: the call of the first save that fails (bits 0-2: 1 open, 2 mkstemp, 3 write, 4 fsync, 5 close,
//           6 rename; 0 and 7 none), with ENOSPC
//           (bit 3 set) or else EACCES (open, mkstemp, rename) or EIO (write, fsync, close: the disk
//           itself failing); bit 4 set: the folder refuses new files as well; bit 5
//           set: "hs.xml" is a symbolic link to the file in the folder "linked"; bit 6 set: a second
//           game reads the file with the first and saves an entry of its own to each list first;
//   byte 1: the calls of that kind that still succeed before it, or for writes the bytes written, in
//           units of 16;
// missing bytes read as 0. The second save runs with no fault.
#include "framework/exception/Exception.h"
#include "fuzz/support.h"
#include "harness/DiskFaults.h"
#include "src/Highscore.h"
#include "src/config.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>

namespace {

std::string contentOf(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

const char* const LINKED_FOLDER = "linked";

// Everything beside the file, or the file the link names, that its name starts with: what a save left
// behind.
bool hasLeftovers() {
    for (const std::string& folder : {fuzz::scratchDir(), fuzz::scratchDir() + "/" + LINKED_FOLDER})
        for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            if (name != HIGHSCORE_PATH && name.compare(0, HIGHSCORE_PATH.size(), HIGHSCORE_PATH) == 0)
                return true;
        }
    return false;
}

// The file as the input has it, reached through a link or not; the previous input's file and link gone.
void placeFile(const fuzz::Input& input, bool linked) {
    const std::string file = std::string(LINKED_FOLDER) + "/" + HIGHSCORE_PATH;
    std::filesystem::remove(HIGHSCORE_PATH);
    std::filesystem::remove(file);
    fuzz::writeScratch(linked ? file : HIGHSCORE_PATH, input.file, input.file_size);
    if (linked)
        std::filesystem::create_symlink(file, HIGHSCORE_PATH);
}

// Saves; whether the save told of a failure, by throwing or on the standard error stream, which it keeps
// from the fuzzer's log.
bool saveReportsFailure(Highscore& highscore) {
    std::stringbuf told;
    std::streambuf* const err = std::cerr.rdbuf(&told);
    bool thrown = false;
    try {
        highscore.save();
    } catch (const exception::Exception&) {
        thrown = true;
    }
    std::cerr.rdbuf(err);
    return thrown || !told.str().empty();
}

// The fault that the input names, if any, and whether the folder refuses new files as well.
struct Fault {
    std::optional<test::DiskFault> fault;
    bool no_new_files;

    bool is(test::DiskCall call) const { return fault && fault->call == call; }

    // A full disk also refuses to give a file more room than the writes it lets through.
    void arm() const {
        if (fault)
            test::failDisk(*fault);
        if (is(test::DiskCall::WRITE) && fault->error == ENOSPC)
            test::failDisk({test::DiskCall::FALLOCATE, ENOSPC, fault->allowed});
        if (no_new_files)
            test::failDisk({test::DiskCall::MKSTEMP, EACCES});
    }
};

Fault faultOf(uint8_t kind, fuzz::Bytes& bytes) {
    using test::DiskCall;
    static const DiskCall CALLS[] = {DiskCall::OPEN,  DiskCall::MKSTEMP, DiskCall::WRITE,
                                     DiskCall::FSYNC, DiskCall::CLOSE,   DiskCall::RENAME};
    const uint8_t allowed = bytes.next();
    const bool no_new_files = (kind & 16) != 0;
    const std::size_t number = kind & 7;
    if (number == 0 || number > std::size(CALLS))
        return {std::nullopt, no_new_files};
    const DiskCall call = CALLS[number - 1];
    const bool on_disk = call == DiskCall::WRITE || call == DiskCall::FSYNC || call == DiskCall::CLOSE;
    int error = on_disk ? EIO : EACCES;
    if (kind & 8)
        error = ENOSPC;
    return {test::DiskFault{call, error, call == DiskCall::WRITE ? allowed * 16u : allowed}, no_new_files};
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::filesystem::create_directories(fuzz::scratchDir() + "/dat");
    std::filesystem::create_directories(fuzz::scratchDir() + "/" + LINKED_FOLDER);
    fuzz::copyToScratch("dat/config.conf", "dat/config.conf");
    std::filesystem::current_path(fuzz::scratchDir());
    config::load();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input input(data, size);
    const uint8_t kind = input.tail.next();
    const bool linked = kind & 32;
    placeFile(input, linked);
    Highscore highscore;
    Highscore other;
    bool loaded = false;
    fuzz::expectingErrors([&] {
        highscore.load();
        other.load();
        loaded = true;
    });
    if (!loaded)
        return 0;
    bool entered[LEVEL_DIFFICULTY_END] = {};
    for (LEVEL_DIFFICULTY difficulty : {LEVEL_EASY, LEVEL_MEDIUM, LEVEL_HARD})
        entered[difficulty] = highscore.getHighscore(difficulty).addEntry(4294967295u, "ingame") >= 0;
    if (kind & 64) {
        for (LEVEL_DIFFICULTY difficulty : {LEVEL_EASY, LEVEL_MEDIUM, LEVEL_HARD})
            other.getHighscore(difficulty).addEntry(2147483646u, "other");
        other.save();
    }
    const std::string old = contentOf(HIGHSCORE_PATH);

    const Fault fault = faultOf(kind, input.tail);
    // Where no temporary file can be made the file is written in place; a disk that keeps failing writes
    // once some of the new text went over the old may cost the old text, which the save cannot help,
    // though it must still say so.
    const bool may_tear = (fault.no_new_files || fault.is(test::DiskCall::MKSTEMP)) &&
                          fault.is(test::DiskCall::WRITE) && fault.fault->error == EIO &&
                          fault.fault->allowed > 0;
    fault.arm();
    const bool reported = saveReportsFailure(highscore);
    test::healDisk();
    const std::string after = contentOf(HIGHSCORE_PATH);

    // A file torn that way is one the start refuses, and the save leaves it as it is.
    bool saved_again = false;
    fuzz::expectingErrors([&] {
        highscore.save();
        saved_again = true;
    });
    const std::string saved = contentOf(HIGHSCORE_PATH);
    if (!saved_again && !(may_tear && reported && saved == after))
        std::abort();
    // Either file whole, never a part; and a save that kept the old file has said so.
    if (after != old && after != saved && !may_tear)
        std::abort();
    if (after != saved && !reported)
        std::abort();
    if (hasLeftovers() || std::filesystem::is_symlink(HIGHSCORE_PATH) != linked)
        std::abort();
    if (!saved_again)
        return 0;

    // The tables read back as the game holds them: the second game's entries, then the first game's.
    Highscore again;
    again.load();
    for (LEVEL_DIFFICULTY difficulty : {LEVEL_EASY, LEVEL_MEDIUM, LEVEL_HARD}) {
        util::Highscore expected = other.getHighscore(difficulty);
        if (entered[difficulty])
            expected.addEntry(4294967295u, "ingame");
        fuzz::requireSameEntries(expected, again.getHighscore(difficulty));
        fuzz::requireSameEntries(highscore.getHighscore(difficulty), again.getHighscore(difficulty));
    }
    return 0;
}
