// The game as its executable runs it, in a binary that plays it from a script (see Driver.h).
#include "framework/audio/MusicPlayer.h"
#include "harness/DiskFaults.h"
#include "harness/scenario/Driver.h"
#include "src/main.h"

#include <cerrno>
#include <cstdlib>
#include <string>

namespace {

// The disk as the game sees it, SCENARIO_DISK set to
//   readonly   a read-only file system: no file can be made or opened for writing
//   nonew      a folder that refuses new files: no temporary file can be made, but a file that is there
//              may be written
//   full       a full disk: nothing more can be written to a file
// Unset, every call goes through.
void failDiskAsSet() {
    const char* set = std::getenv("SCENARIO_DISK");
    const std::string disk = set != nullptr ? set : "";
    if (disk == "readonly") {
        test::failDisk({test::DiskCall::OPEN, EROFS, 0, true});
        test::failDisk({test::DiskCall::MKSTEMP, EROFS});
    } else if (disk == "nonew") {
        test::failDisk({test::DiskCall::MKSTEMP, EACCES});
    } else if (disk == "full") {
        test::failDisk({test::DiskCall::WRITE, ENOSPC});
        test::failDisk({test::DiskCall::FALLOCATE, ENOSPC});
    }
}

} // namespace

int main(int argc, char* argv[]) {
    failDiskAsSet();
    const int status = SDL_main(argc, argv);
    scenario::finish(status);
    // After an error the framework stays open: this is what SDL_mixer's thread does when the track then
    // ends, and whatever the music player calls back is recorded.
    if (status != 0)
        audio::MusicPlayer::halt();
    return status;
}
