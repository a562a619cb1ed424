#ifndef FUZZ_FAULTS_H
#define FUZZ_FAULTS_H

#include <cstdint>

// Makes the file calls of a save fail as a read-only folder or a full disk makes them fail. The target
// links open, mkstemp, write, posix_fallocate, fsync, close and rename to this file (ld --wrap); until a
// fault is armed every call is passed on.
namespace fuzz {

enum class Call : uint8_t { NONE, OPEN, MKSTEMP, WRITE, FSYNC, CLOSE, RENAME, END };

struct Fault {
    Call call;
    // EACCES, EIO or ENOSPC.
    int error;
    // The calls that still succeed before every later one fails; for writes, the bytes written before
    // the disk is full, the first failing write writing what still fits. A disk full (ENOSPC on writes)
    // also refuses to reserve more room than that.
    uint32_t allowed;
    // The folder refuses new files as well: every mkstemp fails with EACCES.
    bool no_new_files;
};

// Arms the fault until disarm(); one fault at a time.
void arm(const Fault& fault);
void disarm();

} // namespace fuzz

#endif
