#ifndef FUZZ_PLAY_H
#define FUZZ_PLAY_H

#include "fuzz/support.h"
#include "src/config.h"

class Highscore;
class Level;
class Path;

namespace fuzz {

// A start of play that depends on nothing but the input: the controlled clock of harness/Clock.h
// (linked in place of SDL's) at a fixed time, and the random values a fresh game draws. Before the
// level is made, as its clocks start from the time they are made.
void startPlay();

// Gives the player the items one byte holds, two bits each for the bomb, the stop, the rocket and the
// rapid fire (from the low bits up): 0 to 3 of each.
void giveItems(Level& level, uint8_t items);

// A run from the main menu, from one byte: bits 0-1 the difficulty (3 reads as hard), bits 2-3 the levels
// it holds less one, 1 to 4.
struct Run {
    explicit Run(uint8_t byte);

    LEVEL_DIFFICULTY difficulty;
    unsigned levels;
};

// Plays a loaded level as the game's driver does: its intro, its play loop one frame for each byte of the
// script until the level ends, then the one scene its end calls for (success, failure or quit). A script
// that runs out while the level plays, or passes MAX_FRAMES, quits it through the pause box, as a player
// would. A frame's byte:
//   bits 0-3: 1 left, 2 right, 3 up, 4 down: pressed if up, let go if down (in the pause box up and down
//             move the choice); 5 shoot (in the pause box it confirms the choice), 6 bomb, 7 stop,
//             8 rocket, 9 rapid fire: pressed and let go within the frame; 15 start, the pause: pressed
//             and let go, the frame drawn; 10-14 no key, the frame drawn; 0 no key;
//   bits 4-7: how far the clock moves before the frame, from 0 to 1000 ms (most often a frame's 17 ms).
// Every key is let go at the end, also when a frame throws, so that the next play starts with none held.
// A scene plays until it ends or for MAX_SCENE_FRAMES frames, most of 17 ms, now and then one of none, of
// a quarter second, of a second or of 15 s; every 16th frame and the last are drawn. With `highscore`, the
// run's end follows as the driver plays it: the level's score offered to its difficulty's table, which
// saves the tables when it ranks, and then the new high score's screen, played as the scenes are.
void play(Level& level, Bytes& script, Highscore* highscore = nullptr);

// A run of `run.levels` levels on one level object, as the driver plays a run: the map at `file` loaded
// into `level` for each (so that what a level leaves, its particles among them, meets the next load),
// numbered from DEBUG_STARTLEVEL, each played as `play` plays it, the script going on from one to the
// next, until one ends in failure or quit. Then the run's end, as `play` has it.
void playRun(Level& level, const Path& file, const Run& run, Bytes& script, Highscore* highscore = nullptr);

// Frames of all the levels of one play; the bytes past them are not played, so one input cannot run for
// long.
const unsigned MAX_FRAMES = 4096;
const unsigned MAX_SCENE_FRAMES = 1024;

} // namespace fuzz

#endif
