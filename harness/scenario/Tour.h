#ifndef HARNESS_SCENARIO_TOUR_H
#define HARNESS_SCENARIO_TOUR_H

#include <string>
#include <vector>

// The real game played in this process through every screen a player reaches without losing a level: the
// intro, the main menu with its how-to pages and its difficulty row, a level's intro, play with a shot that
// clears a block, the pause box both ways, the quit scene, the new high score and the menu's high-score
// bar sliding on, then the quit. For the binaries that play it with one configuration after another (the
// sweep of the configuration's values, the configuration's fuzz target): linked with the scenario driver
// and its wraps (harness/scenario/Driver.h), with the framework open. Long frames (the script's pace) pass
// every wait a screen makes in a few hundred frames at most.
namespace scenario {

// The shipped tables, which a score of TOUR_SCORE enters.
const unsigned TOUR_SCORE = 99999;

// Makes the working directory a folder to play the tour in: dat/ links to every shipped file in `data` but
// the configuration, which each play writes, and the first easy level, which is the tour's own: two lone
// tiles, one in the ship's column that its first shot clears, one beside it that no play of the tour
// reaches.
void prepareTour(const std::string& data);

// Plays the tour once with `config` as dat/config.conf, without a saved hs.xml. What the game refuses
// throws its exception::Exception; a game that leaves the script's way (a level lost before its pause, a
// screen that does not come) throws Stopped, which ends that play. Returns the record.
std::vector<std::string> playTour(const std::string& config);

} // namespace scenario

#endif
