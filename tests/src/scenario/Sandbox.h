#ifndef TESTS_SRC_SCENARIO_SANDBOX_H
#define TESTS_SRC_SCENARIO_SANDBOX_H

#include "harness/TempDir.h"

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace scenario {

// What one play of the game left behind.
struct Play {
    int status = -1;
    // The game sent no frame for a while: it was killed.
    bool stalled = false;
    // Frames the game reported while it ran, in steps of the driver's pulse.
    unsigned long frames = 0;
    std::string out;
    std::string err;
    std::vector<std::string> record;
    // Files the game made in the folder, by their names within it.
    std::set<std::string> written;
};

// A working folder for the scenario runner: dat/ links to the shipped files, the configuration is the
// shipped one with short screen times, and any file can be replaced without writing into the repository.
class Sandbox {
public:
    Sandbox();

    // Replaces the file (never writing through a link into the shipped data).
    void put(const std::string& name, const std::string& content) const;
    void remove(const std::string& name) const;
    // Sets one value of the folder's configuration; the key must be there already.
    void configure(const std::string& key, const std::string& value) const;
    std::string read(const std::string& name) const;
    bool has(const std::string& name) const;

    // Runs `runner` on the script in the folder, with `environment` added to the test's own. A game that
    // sends no frame for `stall_seconds` is killed; that is a watchdog against a hang, not a limit on how
    // fast the game runs.
    Play play(const std::string& runner, const std::string& script, int stall_seconds,
              const std::vector<std::string>& arguments = {},
              const std::vector<std::pair<std::string, std::string>>& environment = {}) const;

private:
    test::TempDir dir;
    std::string run;
};

// The text of a file, empty when it cannot be read.
std::string readFile(const std::string& path);

} // namespace scenario

#endif
