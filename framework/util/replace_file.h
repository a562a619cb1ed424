#ifndef FRAMEWORK_UTIL_REPLACE_FILE_H
#define FRAMEWORK_UTIL_REPLACE_FILE_H

#include "framework/etc/Path.h"

#include <string>

namespace util {

// Replaces the file's text as a whole or not at all, for files whose loss costs the player something:
// the text is written to a temporary file beside it ("NAME.save-XXXXXX"), flushed to the disk and renamed
// over the file, so a crash or a full disk at any moment leaves the old text or the new one. Temporary
// files that killed saves left beside the file are removed first. A symbolic link is written through:
// its target is replaced, in the target's folder, and the link stays.
// Where no temporary file can be made (a folder that refuses new files) an existing file is written in
// place, its room on the disk reserved first, so that a full disk still leaves the old text, and the old
// text is put back when a write fails after that.
// Throws exception::Exception with "Couldn't open file " + path + ": '" + reason + "'" when nothing can be
// written (a folder, a read-only file, a missing folder) or with "Couldn't write file " + path + ": '" +
// reason + "'" when the writing failed; either way the old file is left as it was (written in place,
// unless the disk itself keeps failing).
void string_replace_file(const std::string& string, const Path& path);

} // namespace util

#endif
