#ifndef HARNESS_DISKFAULTS_H
#define HARNESS_DISKFAULTS_H

#include <cerrno>
#include <cstdint>

// Makes the file calls of the code under test fail as a read-only file system, a folder that refuses new
// files, a full disk or a failing one makes them fail, or ends the process at one of them as a kill would.
// A binary that links `harness_disk` has open, mkstemp, write, posix_fallocate, ftruncate, fsync, close,
// renameat2 and unlink sent here (ld --wrap); a call with no fault set is passed on. Writes fail only on
// regular files: pipes and terminals still take what they are sent.
namespace test {

enum class DiskCall : uint8_t { OPEN, MKSTEMP, WRITE, FALLOCATE, FSYNC, CLOSE, RENAME, FTRUNCATE, COUNT };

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
// A disk with `bytes` free, or a quota (EDQUOT) of that many more: what writes and posix_fallocate add past
// a regular file's end is taken from them, and once they are used up such a call fails with `error` (a
// write writes what still fits first).
// Bytes written over a file's own are free, as its blocks are there; shortening a file with ftruncate and
// unlinking a file's last name give its bytes back. Sizes are counted in bytes, not in blocks.
void leaveRoom(uint64_t bytes, int error = ENOSPC);
// Ends the process with _exit(status) in place of the `call`th wrapped file call from now on (1 is the
// next one), of whatever kind: what is left on the disk is what a kill between that call and the one
// before it leaves.
void exitAtDiskCall(uint32_t call, int status);
// Every call passes again, the room is unbounded and no call ends the process.
void healDisk();

} // namespace test

#endif
