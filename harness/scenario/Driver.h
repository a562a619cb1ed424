#ifndef HARNESS_SCENARIO_DRIVER_H
#define HARNESS_SCENARIO_DRIVER_H

#include <stdexcept>
#include <string>
#include <vector>

// Plays the real game from a script, as a player at the keyboard would, in a binary linked with the
// scenario_driver library of CMakeLists.txt and its wraps. Every frame the wrapped SDL_Flip names the
// screen that the frame shows (from what the game drew in it), records it when it changed, and runs the
// script on: its key presses reach the game as SDL key events that the next frame's input update reads.
//
// Script, one command a line ('#' starts a comment):
//   until TEXT            wait until the screen, or an event of the frame, is TEXT (see patience)
//   tap BUTTON...         press the buttons' keys in the next frame and release them in the one after
//   wait FRAMES           let that many frames pass
//   aim COLUMN            hold left or right until the player's target column is COLUMN
//   score POINTS          from now on, the level reports this score of the run
//   shot NAME             save this frame as NAME.bmp in the folder SCENARIO_SHOTS
//   close                 close the window, which ends the game in the next frame's input update
//   pace MILLISECONDS     from now on every frame lasts that long on the clock, or the game's own 16 ms
//                         where that is longer (0, the default): long frames pass long waits in few of them
//   patience FRAMES       from now on an until waits that many frames at most (3000, the default)
//   soak FRAMES SEED      press seeded random keys for FRAMES frames without ever quitting the game (each
//                         frame maybe one button, from the keys that matter on the screen shown), record
//                         "soak done after N frames", then steer back to the main menu and quit
// Buttons are the game's: up down left right a b x y l r start select.
//
// Screens: "intro", "menu start|howto|quit", "difficulty easy|medium|hard", "howto 0|1" (each once it
// rests), "level", "pause continue|quit", "scene intro|success|failure|quit", "highscore TEXT" (the
// score as shown; "highscore TEXT / LINE" with the line of the game's font shown under it). Events: "sound
// NAME" (a media::sfx name, block explosions as "block_explosion_I"), "music I", and "loaded DIFFICULTY
// NUMBER" (easy|medium|hard) as a level's intro begins. A script that waits too long ends the process with
// status 3, a game that runs 60000 frames more than its soaks with status 4, both after recording why.
//
// The game's end is recorded as "frames N in all", then, after a soak, the resident memory of the process
// as "rss last-frame N kB" (a soak has recorded "rss first-level N kB" when the first level it plays
// ended), then "exit STATUS".
//
// The record goes to the file SCENARIO_RECORD, the script comes from the file SCENARIO_SCRIPT. When
// SCENARIO_PULSE names an open file descriptor, a byte goes to it every PULSE_FRAMES frames, so a watcher
// sees that frames still come.
//
// A binary that plays the game more than once in its own process (the sweep of the configuration's values,
// its fuzz target) starts each play with restart(): the script is given, the record is kept in memory too,
// and a script that waits too long throws Stopped out of the frame, which ends that play of the game.
namespace scenario {

// Frames between two bytes of the pulse.
const unsigned PULSE_FRAMES = 100;

// Writes one line to the record; safe from SDL_mixer's thread.
void record(const std::string& line);
// Records the end of the game with its exit status.
void finish(int status);

// Plays `script` from the next frame on, afresh: no key held, no frame counted, the record empty.
void restart(const std::string& script);
// The record's lines since restart().
std::vector<std::string> recorded();

// What a restarted play throws when its script cannot go on.
struct Stopped : std::runtime_error {
    using std::runtime_error::runtime_error;
};

} // namespace scenario

#endif
