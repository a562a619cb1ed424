#ifndef FUZZ_PLAY_H
#define FUZZ_PLAY_H

#include "fuzz/support.h"

class Highscore;
class Level;

namespace fuzz {

// A start of play that depends on nothing but the input: the controlled clock of harness/Clock.h
// (linked in place of SDL's) at a fixed time, and the random values a fresh game draws. Before the
// level is made, as its clocks start from the time they are made.
void startPlay();

// Gives the player the items one byte holds, two bits each for the bomb, the stop, the rocket and the
// rapid fire (from the low bits up): 0 to 3 of each.
void giveItems(Level& level, uint8_t items);

// Plays a loaded level through the scenes of a run as the game's driver does: the intro, then one frame
// of play for each byte of the script, then three frames of 17 ms with no new key, drawn, then the
// success, the failure and the quit scene one after another, so that every scene meets the level and the
// configuration. A frame's byte:
//   bits 0-3: 1 left, 2 right, 3 up, 4 down: pressed if up, let go if down; 5 shoot, 6 bomb, 7 stop,
//             8 rocket, 9 rapid fire: pressed and let go within the frame; 10-15 no key, the frame drawn;
//             0 no key;
//   bits 4-7: how far the clock moves before the frame, from 0 to 1000 ms (most often a frame's 17 ms).
// Bytes past MAX_FRAMES are not played, so one input cannot run for long. Every key is let go at the
// end, also when a frame throws, so that the next play starts with none held. A scene plays until it
// ends or for MAX_SCENE_FRAMES frames, most of 17 ms, now and then one of none, of a quarter second, of a
// second or of 15 s; every 16th frame and the last are drawn. With `highscore`, the run's end follows as
// the driver plays it: the level's score offered to its difficulty's table, which saves the tables when it
// ranks, and then the new high score's screen, played as the scenes are.
void play(Level& level, Bytes& script, Highscore* highscore = nullptr);

const unsigned MAX_FRAMES = 4096;
const unsigned MAX_SCENE_FRAMES = 1024;

} // namespace fuzz

#endif
