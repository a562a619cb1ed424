/*
 * Every wrapped file call first goes through count(), which may end the process. It then checks
 * its own fault in armed and, for writes and allocation, the shared room budget, and only then
 * reaches its __real_ counterpart. Armed counts the calls, or written bytes, that passed since
 * failDisk. Room holds the free bytes: they are taken as a regular file grows and given back as a
 * file shrinks or is unlinked. Exit counts calls toward an _exit. All three are plain globals that
 * healDisk resets together.
 */
#include "harness/DiskFaults.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <iterator>

namespace {

struct Armed {
    bool set;
    test::DiskFault fault;
    // The calls, or for writes the bytes, that have gone through since the fault was set.
    uint32_t passed;
};

// One slot per DiskCall, indexed by its value. The slots are zero-initialised, so nothing is armed
// at start.
Armed armed[static_cast<int>(test::DiskCall::COUNT)] = {};

struct Room {
    bool bounded;
    uint64_t left;
    int error;
};

// Its zero state has bounded false, which leaves writes unlimited until leaveRoom is called.
Room room = {};

struct Exit {
    // 0: no call ends the process.
    uint32_t at;
    uint32_t calls;
    int status;
};

Exit ending = {};

Armed& of(test::DiskCall call) {
    return armed[static_cast<int>(call)];
}

// Whether this call fails, counting the calls that went through.
bool fails(test::DiskCall call) {
    Armed& a = of(call);
    if (!a.set)
        return false;
    // With allowed 2, the first two calls pass and raise passed to 2; the third call and every
    // later one fail.
    if (a.passed < a.fault.allowed) {
        ++a.passed;
        return false;
    }
    errno = a.fault.error;
    return true;
}

// Every wrapped call comes here first.
void count() {
    // An at of 0 turns this off. With at 1 the very next wrapped call exits before doing anything,
    // since calls goes from 0 to 1 there.
    if (ending.at != 0 && ++ending.calls == ending.at)
        _exit(ending.status);
}

bool isFile(int fd) {
    struct stat info;
    // A failed fstat counts as "not a regular file", so the write goes straight through unchecked.
    return ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
}

off_t sizeOf(int fd) {
    struct stat info;
    return ::fstat(fd, &info) == 0 ? info.st_size : 0;
}

// How many bytes reaching to `end` would add past the file's end.
uint64_t pastTheEnd(int fd, off_t end) {
    const off_t size = sizeOf(fd);
    // A 10-byte write at offset 95 of a 100-byte file reaches 105 and adds 5. A write that stays
    // inside the file adds 0.
    return end > size ? static_cast<uint64_t>(end - size) : 0;
}

// Takes from the room what the file grew by since it was `before` bytes long, or gives back what it shrank.
void account(int fd, off_t before) {
    const off_t after = sizeOf(fd);
    if (after > before)
        room.left -= std::min<uint64_t>(room.left, static_cast<uint64_t>(after - before));
    else
        room.left += static_cast<uint64_t>(before - after);
}

} // namespace

namespace test {

void failDisk(const DiskFault& fault) {
    // passed starts again at 0, so allowed counts from this call on.
    of(fault.call) = {true, fault, 0};
}

void leaveRoom(uint64_t bytes, int error) {
    room = {true, bytes, error};
}

void exitAtDiskCall(uint32_t call, int status) {
    ending = {call, 0, status};
}

void healDisk() {
    std::fill(std::begin(armed), std::end(armed), Armed{});
    room = {};
    ending = {};
}

} // namespace test

extern "C" {
int __real_open(const char* path, int flags, ...);
int __real_mkstemp(char* pattern);
ssize_t __real_write(int fd, const void* data, size_t size);
int __real_posix_fallocate(int fd, off_t offset, off_t length);
int __real_ftruncate(int fd, off_t length);
int __real_fsync(int fd);
int __real_close(int fd);
int __real_renameat2(int from_folder, const char* from, int to_folder, const char* to, unsigned flags);
int __real_unlink(const char* path);

int __wrap_open(const char* path, int flags, ...) {
    count();
    mode_t mode = 0;
    // The mode argument is only passed when a file may be created. O_TMPFILE is compared as a
    // whole mask because it is made of more than one bit.
    if ((flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE) {
        va_list rest;
        va_start(rest, flags);
        mode = static_cast<mode_t>(va_arg(rest, int));
        va_end(rest);
    }
    const bool writes = (flags & O_ACCMODE) != O_RDONLY || (flags & O_CREAT) != 0;
    // With writes_only set, read-only opens skip fails() entirely, so they do not use up the
    // allowed count either.
    if ((writes || !of(test::DiskCall::OPEN).fault.writes_only) && fails(test::DiskCall::OPEN))
        return -1;
    return __real_open(path, flags, mode);
}

int __wrap_mkstemp(char* pattern) {
    count();
    return fails(test::DiskCall::MKSTEMP) ? -1 : __real_mkstemp(pattern);
}

ssize_t __wrap_write(int fd, const void* data, size_t size) {
    count();
    if (!isFile(fd))
        return __real_write(fd, data, size);
    if (room.bounded) {
        // With O_APPEND the write lands at the file's end, whatever the current offset is.
        const off_t at = (::fcntl(fd, F_GETFL) & O_APPEND) != 0 ? sizeOf(fd) : ::lseek(fd, 0, SEEK_CUR);
        const uint64_t past = pastTheEnd(fd, at + static_cast<off_t>(size));
        if (past > room.left) {
            const uint64_t over = past - room.left;
            // Example: 5 bytes left and a 12-byte write wholly past the end gives past 12 and over
            // 7, so 5 bytes are written. When nothing fits, the write fails with no bytes written.
            if (over >= size) {
                errno = room.error;
                return -1;
            }
            size -= static_cast<size_t>(over);
        }
    }
    Armed& a = of(test::DiskCall::WRITE);
    if (a.set) {
        if (a.passed >= a.fault.allowed) {
            errno = a.fault.error;
            return -1;
        }
        // The write is trimmed to the bytes still allowed. With allowed 100 and 90 passed, a
        // 30-byte write writes 10, and the next write fails.
        size = std::min<size_t>(size, a.fault.allowed - a.passed);
    }
    // The size is measured right around the real write, after any trimming, so account sees only
    // what this write grew the file by.
    const off_t before = sizeOf(fd);
    const ssize_t done = __real_write(fd, data, size);
    if (a.set && done > 0)
        a.passed += static_cast<uint32_t>(done);
    if (room.bounded)
        account(fd, before);
    return done;
}

int __wrap_posix_fallocate(int fd, off_t offset, off_t length) {
    count();
    const Armed& a = of(test::DiskCall::FALLOCATE);
    // Here allowed bounds the end offset, not a count of calls: with allowed 4096, any request
    // reaching past 4096 fails, however many came before. The error is returned rather than set in
    // errno, as posix_fallocate itself does.
    if (a.set && offset + length > off_t(a.fault.allowed))
        return a.fault.error;
    if (room.bounded && pastTheEnd(fd, offset + length) > room.left)
        return room.error;
    const off_t before = sizeOf(fd);
    const int error = __real_posix_fallocate(fd, offset, length);
    if (room.bounded)
        account(fd, before);
    return error;
}

// A file made longer by ftruncate has a hole there, which takes no room.
int __wrap_ftruncate(int fd, off_t length) {
    count();
    if (fails(test::DiskCall::FTRUNCATE))
        return -1;
    const off_t before = sizeOf(fd);
    const int result = __real_ftruncate(fd, length);
    // Only shrinking gives room back. Growth by ftruncate leaves a hole and takes nothing.
    if (room.bounded && result == 0 && length < before)
        account(fd, before);
    return result;
}

int __wrap_fsync(int fd) {
    count();
    return fails(test::DiskCall::FSYNC) ? -1 : __real_fsync(fd);
}

// Closed all the same, as a close that reports a failure still frees the descriptor.
int __wrap_close(int fd) {
    count();
    const int closed = __real_close(fd);
    return fails(test::DiskCall::CLOSE) ? -1 : closed;
}

int __wrap_renameat2(int from_folder, const char* from, int to_folder, const char* to, unsigned flags) {
    count();
    return fails(test::DiskCall::RENAME) ? -1 : __real_renameat2(from_folder, from, to_folder, to, flags);
}

int __wrap_unlink(const char* path) {
    count();
    struct stat info;
    // Only removing a regular file's last link frees its bytes. lstat is taken before the unlink,
    // while the size can still be read.
    const bool frees =
        room.bounded && ::lstat(path, &info) == 0 && S_ISREG(info.st_mode) && info.st_nlink == 1;
    const int result = __real_unlink(path);
    if (frees && result == 0)
        room.left += static_cast<uint64_t>(info.st_size);
    return result;
}

} // extern "C"
