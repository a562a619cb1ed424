#include "framework/util/replace_file.h"

#include "framework/exception/Exception.h"
#include "framework/util/std.h"

#include <SDL_timer.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>

namespace util {

namespace {

namespace fs = std::filesystem;

// As many links as the kernel follows in one path.
const int LINK_LIMIT = 40;
// mkstemp fills in the six X.
const char* const TEMPORARY_SUFFIX = ".save-";
const std::size_t RANDOM_LENGTH = 6;
// A save starts again when the file it locked was replaced before its own text was in place; only a
// program that keeps replacing the file without locking it makes it start this often.
const int ATTEMPTS_MAX = 8;
const u32 LOCK_POLL = 10;

const char* const OPENING = "Couldn't open file ";
const char* const WRITING = "Couldn't write file ";

exception::Exception failure(const char* what, const Path& path, const char* reason) {
    return exception::Exception() << what << path << ": '" << reason << "'";
}

exception::Exception failure(const char* what, const Path& path, int error) {
    return failure(what, path, std::strerror(error));
}

// The file a chain of links ends at, which need not exist yet; the file itself when it is no link.
std::string throughLinks(const Path& path) {
    fs::path file = static_cast<std::string>(path);
    for (int hops = 0;; ++hops) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(file, error)))
            return file.string();
        const fs::path target = fs::read_symlink(file, error);
        if (error)
            throw failure(OPENING, path, error.value());
        if (hops == LINK_LIMIT)
            throw failure(OPENING, path, ELOOP);
        file = target.is_absolute() ? target : file.parent_path() / target;
    }
}

FileIdentity identityOf(const struct stat& info) {
    return FileIdentity{static_cast<u64>(info.st_dev), static_cast<u64>(info.st_ino)};
}

// What the path led to as a save began.
struct Target {
    // The name its links end at.
    std::string file;
    bool exists = false;
    FileIdentity identity;
};

// Whether the path still leads to what the save found there: the same regular file, or still nothing.
bool leadsTo(const Path& path, const Target& target) {
    if (throughLinks(path) != target.file)
        return false;
    struct stat info;
    if (::lstat(target.file.c_str(), &info) != 0)
        return errno == ENOENT && !target.exists;
    return target.exists && S_ISREG(info.st_mode) && identityOf(info) == target.identity;
}

bool isTemporaryOf(const std::string& name, const std::string& base) {
    const std::string prefix = base + TEMPORARY_SUFFIX;
    if (name.size() != prefix.size() + RANDOM_LENGTH || name.compare(0, prefix.size(), prefix) != 0)
        return false;
    for (std::size_t i = prefix.size(); i < name.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(name[i])))
            return false;
    return true;
}

// A save killed between making its temporary file and renaming it leaves the file behind; without this
// they would pile up. Only names this function makes are touched.
void removeLeftovers(const std::string& file) {
    const fs::path folder = fs::path(file).parent_path();
    const std::string base = fs::path(file).filename().string();
    std::error_code error;
    for (fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, error), end; !error && it != end;
         it.increment(error)) {
        if (isTemporaryOf(it->path().filename().string(), base) && it->is_regular_file(error) &&
            !it->is_symlink(error))
            ::unlink(it->path().c_str());
    }
}

// Writes the whole text; false, with errno set, when a write fails. `done` counts the bytes that went out.
bool writeAll(int fd, const std::string& text, std::size_t& done) {
    done = 0;
    while (done < text.size()) {
        const ssize_t written = ::write(fd, text.data() + done, text.size() - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written == 0)
            errno = EIO;
        if (written <= 0)
            return false;
        done += static_cast<std::size_t>(written);
    }
    return true;
}

bool readAll(int fd, std::string& text) {
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            return true;
        text.append(buffer, static_cast<std::size_t>(got));
    }
}

// Waits, on SDL's clock, for another save of the file to end. A file system that keeps no locks still
// takes the save.
void lock(int fd, const Path& path) {
    const u32 start = SDL_GetTicks();
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR)
            continue;
        if (errno != EWOULDBLOCK)
            return;
        if (SDL_GetTicks() - start >= REPLACE_LOCK_WAIT_MAX)
            throw failure("Couldn't lock file ", path, EWOULDBLOCK);
        SDL_Delay(LOCK_POLL);
    }
}

enum class Outcome { WRITTEN, CHANGED };

// After a failed write in place, the old text back as far as the disk takes it: the reserved room given
// back, and where the write had begun, the old text over it padded as the new one was, then cut, so that
// even a cut that fails leaves only spaces after it.
void restore(int fd, const std::string& old, std::size_t overwritten, std::size_t padded) {
    std::string back = old;
    if (back.size() < padded)
        back.append(padded - back.size(), ' ');
    std::size_t done = 0;
    if ((overwritten == 0 || (::lseek(fd, 0, SEEK_SET) == 0 && writeAll(fd, back, done))) &&
        ::ftruncate(fd, static_cast<off_t>(old.size())) == 0)
        ::fsync(fd);
}

// Through the locked descriptor. Between any two of its calls the file reads as the old text or the new
// one: the room reserved first may add zero bytes after the old text, where every reader of ours stops;
// the new text covers all of the old in one write, the spaces after it then read as the end of the file,
// and the cut comes last.
Outcome writeInPlace(const std::string& text, const Path& path, const Target& target, int fd) {
    if (!leadsTo(path, target))
        return Outcome::CHANGED;
    std::string old;
    if (!(::lseek(fd, 0, SEEK_SET) == 0 && readAll(fd, old)))
        throw failure(WRITING, path, errno);
    std::string padded = text;
    if (old.size() > padded.size())
        padded.append(old.size() - padded.size(), ' ');
    // For the whole padded text: a file system that copies on write needs room even where bytes are there.
    int error = padded.empty() ? 0 : ::posix_fallocate(fd, 0, static_cast<off_t>(padded.size()));
    std::size_t done = 0;
    if (error == 0 && !(::lseek(fd, 0, SEEK_SET) == 0 && writeAll(fd, padded, done) &&
                        ::ftruncate(fd, static_cast<off_t>(text.size())) == 0 && ::fsync(fd) == 0))
        error = errno;
    if (error != 0) {
        restore(fd, old, done, padded.size());
        throw failure(WRITING, path, error);
    }
    return Outcome::WRITTEN;
}

// The temporary file's text, flushed and closed: 0, or the errno of the call that failed.
int fill(int fd, const std::string& text) {
    // mkstemp makes the file private to its owner; the file it replaces should be as readable as any other.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    std::size_t done = 0;
    int error = 0;
    if (::fchmod(fd, 0666 & ~mask) != 0)
        error = errno;
    else if (!text.empty())
        error = ::posix_fallocate(fd, 0, static_cast<off_t>(text.size()));
    if (error == 0 && !(writeAll(fd, text, done) && ::fsync(fd) == 0))
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    return error;
}

bool isLackOfRoom(int error) {
    return error == ENOSPC || error == EDQUOT;
}

// Through a temporary copy, or in place where no copy can be made or written for lack of room.
Outcome writeFile(const std::string& text, const Path& path, const Target& target, int held) {
    removeLeftovers(target.file);
    std::string temporary = target.file + TEMPORARY_SUFFIX + std::string(RANDOM_LENGTH, 'X');
    const int fd = ::mkstemp(&temporary[0]);
    if (fd < 0) {
        if (!target.exists)
            throw failure(OPENING, path, errno);
        return writeInPlace(text, path, target, held);
    }
    const int error = fill(fd, text);
    if (error != 0) {
        ::unlink(temporary.c_str());
        // With the copy gone, its room is free again for the file's own growth.
        if (target.exists && isLackOfRoom(error))
            return writeInPlace(text, path, target, held);
        throw failure(WRITING, path, error);
    }
    if (!leadsTo(path, target)) {
        ::unlink(temporary.c_str());
        return Outcome::CHANGED;
    }
    // Where nothing stood, nothing that another program has made there since may be replaced.
    const unsigned flags = target.exists ? 0 : RENAME_NOREPLACE;
    int renamed = ::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, target.file.c_str(), flags);
    if (renamed != 0 && errno == EINVAL && flags != 0)
        renamed = ::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, target.file.c_str(), 0);
    if (renamed != 0) {
        const int failed = errno;
        ::unlink(temporary.c_str());
        // EEXIST: a file was made there; ENOENT: a save that found nothing there either removed ours.
        if (failed == EEXIST || failed == ENOENT)
            return Outcome::CHANGED;
        throw failure(WRITING, path, failed);
    }
    // The new file is in place; syncing its folder only makes the rename itself outlast a power cut, so a
    // failure there is no failure of the save.
    const fs::path folder = fs::path(target.file).parent_path();
    const Descriptor synced(
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (synced.fd >= 0)
        ::fsync(synced.fd);
    return Outcome::WRITTEN;
}

// What the path leads to, or nothing when its end was made a link since its links were followed. O_PATH
// looks at the file without opening it, so that no device or pipe is opened.
std::optional<Target> targetOf(const Path& path) {
    Target target;
    target.file = throughLinks(path);
    const Descriptor probe(::open(target.file.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    if (probe.fd < 0) {
        if (errno != ENOENT)
            throw failure(OPENING, path, errno);
        return target;
    }
    struct stat info;
    if (::fstat(probe.fd, &info) != 0)
        throw failure(OPENING, path, errno);
    if (S_ISLNK(info.st_mode))
        return std::nullopt;
    if (S_ISDIR(info.st_mode))
        throw failure(OPENING, path, EISDIR);
    if (!S_ISREG(info.st_mode))
        throw failure(OPENING, path, "Not a regular file");
    target.exists = true;
    target.identity = identityOf(info);
    return target;
}

// One attempt: the file found, locked, made and written, or found replaced on the way.
Outcome replace(const Path& path, const std::function<std::string(bool exists)>& make) {
    const std::optional<Target> target = targetOf(path);
    if (!target)
        return Outcome::CHANGED;
    const Descriptor held(
        target->exists ? ::open(target->file.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC) : -1);
    if (target->exists) {
        if (held.fd < 0 && errno == ELOOP)
            return Outcome::CHANGED;
        if (held.fd < 0)
            throw failure(OPENING, path, errno);
        struct stat info;
        if (::fstat(held.fd, &info) != 0 || !S_ISREG(info.st_mode) || !(identityOf(info) == target->identity))
            return Outcome::CHANGED;
        lock(held.fd, path);
        // Replaced by the save that held the lock.
        if (!leadsTo(path, *target))
            return Outcome::CHANGED;
    }
    return writeFile(make(target->exists), path, *target, held.fd);
}

} // namespace

void string_replace_file(const Path& path, const std::function<std::string(bool exists)>& make) {
    for (int attempt = 0; attempt < ATTEMPTS_MAX; ++attempt)
        if (replace(path, make) == Outcome::WRITTEN)
            return;
    throw failure(WRITING, path, "it was replaced at every attempt");
}

void string_replace_file(const std::string& string, const Path& path) {
    string_replace_file(path, [&](bool) { return string; });
}

} // namespace util
