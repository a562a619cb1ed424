// The process entry, which SDL 1.2 does not provide on this platform. It includes no SDL header, so
// SDL_main.h's `#define main SDL_main` can never rename it.
#include "src/main.h"

int main(int argc, char* argv[]) {
    return SDL_main(argc, argv);
}
