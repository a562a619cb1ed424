#ifndef FRAMEWORK_UTIL_REPLACE_FILE_H
#define FRAMEWORK_UTIL_REPLACE_FILE_H

#include "framework/etc/Path.h"
#include "framework/etc/int.h"

#include <functional>
#include <string>

namespace util {

// How long a save waits for another process's save of the same file to end, in SDL's milliseconds.
constexpr u32 REPLACE_LOCK_WAIT_MAX = 2000;

// Replaces the file's text as a whole or not at all, for files whose loss costs the player something.
//
// Only a regular file is replaced, or one made where nothing stands: anything else at the path, reached
// through symbolic links or not (a folder, a device, a pipe, a socket), is left as it is. A symbolic link
// is written through: its target is replaced, in the target's folder, and the link stays.
//
// The text is written to a temporary file beside the file ("NAME.save-XXXXXX"), flushed to the disk and
// renamed over it, so that a crash or a kill at any moment leaves the old text or the new one. Temporary
// files that killed saves left beside the file are removed first. Where no temporary file can be made (a
// folder that refuses new files), or made and written for lack of room, a file that stands there is
// written in place instead: its room is reserved first, the new text goes over the old one padded with
// spaces to at least its length, in one write, and the file is cut to the new text's length only then,
// so that it holds the whole of one text or the other between any two calls. A kill inside that write
// can still tear a file of many pages, which the kernel copies a part at a time: that is why this is the
// fallback and the copy the way. A write in place that fails puts the old text back, which only a disk
// that keeps failing can prevent.
//
// `make` gives the text, told whether a file stands at the path. It is called with that file locked
// (flock) against every other save through here, and called again should the path name another file by
// the time the new one is in place (a program that does not lock replaced it): so a text that `make`
// builds from what the file holds, read through the path, loses nothing that another save wrote. What
// `make` throws propagates, and nothing is written.
//
// Throws exception::Exception, the file left as it was, with
//   "Couldn't open file " + path + ": '" + reason + "'" when nothing can be written: a missing folder, a
//     file that cannot be opened for writing, "Is a directory", "Not a regular file";
//   "Couldn't lock file " + path + ": '" + reason + "'" when another save holds the file for longer than
//     REPLACE_LOCK_WAIT_MAX;
//   "Couldn't write file " + path + ": '" + reason + "'" when the writing failed (a write in place: unless
//     the disk itself keeps failing), or with the reason "it was replaced at every attempt".
void string_replace_file(const Path& path, const std::function<std::string(bool exists)>& make);
// The same replace with a text that does not depend on the file's.
void string_replace_file(const std::string& string, const Path& path);

} // namespace util

#endif
