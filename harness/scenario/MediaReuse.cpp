// For a binary that plays the game again and again in its own process (the configuration's sweep and its
// fuzz target), linked with the wraps of media::load and media::free (CMakeLists.txt, media_reuse): each
// play's media::load loads again only where a value it reads of the configuration has changed since the
// last load that succeeded, and media::free, at each play's end, keeps what was loaded for the next. A play
// then meets media::load with every value it would, without paying a load of every image, font and sound
// for each.
#include "src/config.h"

#include <algorithm>
#include <iterator>
#include <optional>

namespace {

// What media::load reads of the configuration: the fonts' sizes and what the texts drawn at them hold.
struct MediaValues {
    u32 values[7];
    bool operator==(const MediaValues& other) const {
        return std::equal(std::begin(values), std::end(values), std::begin(other.values));
    }
};

MediaValues mediaValues() {
    return {{FONT_NORMAL_SIZE, ITEM_COUNT_FONT_SIZE, SCORE_FONT_SIZE, MULTIPLIER_FONT_SIZE,
             LEVEL_SCENE_NEW_HIGHSCORE_FONT_SIZE, MULTIPLIER_MAX_FACTOR, SCORE_DIGIT_COUNT}};
}

// The values of the last load that succeeded, none after one that failed.
std::optional<MediaValues> loaded;

} // namespace

extern "C" void __real__ZN5media4loadEv();
extern "C" void __wrap__ZN5media4loadEv() {
    if (loaded && *loaded == mediaValues())
        return;
    loaded.reset();
    __real__ZN5media4loadEv();
    loaded = mediaValues();
}

extern "C" void __wrap__ZN5media4freeEv() {}
