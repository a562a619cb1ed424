#ifndef TESTS_SRC_SCENARIO_DRIVER_H
#define TESTS_SRC_SCENARIO_DRIVER_H

#include <string>

// Plays the real game from a script, as a player at the keyboard would, in a binary linked with the
// wraps of SCENARIO_WRAPS in CMakeLists.txt. Every frame the wrapped SDL_Flip names the screen that
// the frame shows (from what the game drew in it), records it when it changed, and runs the script on:
// its key presses reach the game as SDL key events that the next frame's input update reads.
//
// Script, one command a line ('#' starts a comment):
//   until TEXT            wait until the screen, or an event of the frame, is TEXT (at most 3000 frames)
//   tap BUTTON...         press the buttons' keys in the next frame and release them in the one after
//   wait FRAMES           let that many frames pass
//   aim COLUMN            hold left or right until the player's target column is COLUMN
//   score POINTS          from now on, the level reports this score of the run
//   shot NAME             save this frame as NAME.bmp in the folder SCENARIO_SHOTS
// Buttons are the game's: up down left right a b x y l r start select.
//
// Screens: "intro", "menu start|howto|quit", "difficulty easy|medium|hard", "howto 0|1" (each once it
// rests), "level", "pause continue|quit", "scene intro|success|failure|quit", "highscore TEXT" (the
// score as shown). Events: "sound NAME" (a media::sfx name, block explosions as "block_explosion_I"),
// "music I". A script that waits too long ends the process with status 3, a game that runs 60000 frames
// with status 4, both after recording why.
//
// The record goes to the file SCENARIO_RECORD, the script comes from the file SCENARIO_SCRIPT.
namespace scenario {

// Writes one line to the record; safe from SDL_mixer's thread.
void record(const std::string& line);

} // namespace scenario

#endif
