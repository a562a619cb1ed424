#ifndef HARNESS_DISKFAULTS_H
#define HARNESS_DISKFAULTS_H

#include <cstdint>

// Makes the file calls of the code under test fail as a read-only file system, a folder that refuses new
// files, a full disk or a failing one makes them fail. A binary that links `harness_disk` has open,
// mkstemp, write, posix_fallocate, fsync, close and rename sent here (ld --wrap); a call with no fault
// set is passed on. Writes fail only on regular files: pipes and terminals still take what they are sent.
namespace test {

enum class DiskCall : uint8_t { OPEN, MKSTEMP, WRITE, FALLOCATE, FSYNC, CLOSE, RENAME, COUNT };

struct DiskFault {
    DiskCall call;
    // The errno the call fails with; posix_fallocate returns it.
    int error;
    // The calls that still succeed before every later one fails. For writes, the bytes written before the
    // disk is full, the first failing write writing what still fits; for posix_fallocate, the size a file
    // may still be given room for.
    uint32_t allowed = 0;
    // Opens only: only those that could write or create a file fail, as on a read-only file system.
    bool writes_only = false;
};

// Sets the fault of its call in place of an earlier one, and starts its count again.
void failDisk(const DiskFault& fault);
// Every call passes again.
void healDisk();

} // namespace test

#endif
