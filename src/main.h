#ifndef SRC_MAIN_H
#define SRC_MAIN_H

// The game's entry, called with the command line by the process entry; 0 after a normal end, 1 after an
// error, which it reports on the standard error stream. The arguments are not read.
extern "C" int SDL_main(int argc, char* argv[]);

// Plays the whole game: one Game constructed and destroyed.
void run();

#endif
