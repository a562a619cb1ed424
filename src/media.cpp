#include "src/media.h"

#include "framework/etc/Path.h"
#include "framework/exception/Exception.h"
#include "framework/exception/with_prefix.h"
#include "framework/util/string.h"
#include "src/font_sizes.h"

#include <string>

namespace media {

namespace gfx {

namespace gui {
::gfx::Animation left;
::gfx::Animation right;
::gfx::Animation border;
::gfx::Animation item[ITEM_TYPE_END];
::gfx::Animation multiplier;
} // namespace gui

namespace mainmenu {
::gfx::Animation background;
::gfx::Animation title;
::gfx::Animation SDL_main[MAINMENU_MAIN_END][2];
::gfx::Animation sub[MAINMENU_SUB_END][2];
::gfx::Animation howto[2];
} // namespace mainmenu

namespace pause {
::gfx::Animation box;
::gfx::Animation selection[PAUSE_SELECTION_END][2];
} // namespace pause

namespace player {
::gfx::Animation normal;
::gfx::Animation shooting;
} // namespace player

namespace splash {
::gfx::Bmp splash[2];
} // namespace splash

::gfx::Animation quad;
::gfx::Animation cursor;
::gfx::Animation rocket;
::gfx::Animation item[ITEM_TYPE_END];
::gfx::Animation new_highscore;
::gfx::Bmp particle;
::font::BmpFont font;

} // namespace gfx

namespace font {
::font::TtfFont font;
::font::TtfFont item_count;
::font::TtfFont score;
::font::TtfFont multiplier;
::font::TtfFont new_highscore;
} // namespace font

namespace sfx {
audio::Sound block_explosion[3];
audio::Sound player_explosion;
audio::Sound shot;
audio::Sound accept;
audio::Sound deny;
audio::Sound item_rocket;
audio::Sound item_stop;
audio::Sound item_rapidfire;
audio::Sound item_bomb;
} // namespace sfx

namespace music {
audio::Track track[2];
} // namespace music

namespace {

// The lists that load and free share, so both walk the same objects in the same order.
struct SizedFont {
    ::font::TtfFont& font;
    const u32& size; // read when loading: the configuration is loaded after these globals are built
};
const SizedFont FONTS[] = {
    {font::font, FONT_NORMAL_SIZE},
    {font::item_count, ITEM_COUNT_FONT_SIZE},
    {font::score, SCORE_FONT_SIZE},
    {font::multiplier, MULTIPLIER_FONT_SIZE},
    {font::new_highscore, LEVEL_SCENE_NEW_HIGHSCORE_FONT_SIZE},
};
const Path FONT_FILE("dat/font/FreeUniversal-Bold.ttf");

struct SoundFile {
    audio::Sound& sound;
    const char* path;
};
const SoundFile SOUNDS[] = {
    {sfx::player_explosion, "dat/sfx/player_explosion.wav"},
    {sfx::shot, "dat/sfx/shot.wav"},
    {sfx::accept, "dat/sfx/accept.wav"},
    {sfx::deny, "dat/sfx/deny.wav"},
    {sfx::item_rocket, "dat/sfx/item_rocket.wav"},
    {sfx::item_stop, "dat/sfx/item_stop.wav"},
    {sfx::item_rapidfire, "dat/sfx/item_rapidfire.wav"},
    {sfx::item_bomb, "dat/sfx/item_bomb.wav"},
};

// The animations whose frames the game measures, so an empty one must stop the game here and not mid-play.
struct RequiredFrames {
    const ::gfx::Animation& animation;
    const char* message;
};
const RequiredFrames REQUIRED_FRAMES[] = {
    {gfx::player::normal, "Player(normal) has no frames, has to have at least one"},
    {gfx::player::shooting, "Player(shooting) has no frames, has to have at least one"},
    {gfx::pause::box, "Pause/box has no frames, has to have at least one"},
    {gfx::gui::multiplier, "Multiplier has no frames, has to have at least one"},
};

// Drawn whole or in long rows, neither read nor drawn on (and so are the menu's entries): run-length encoded,
// SDL copies the rows between their transparent runs, the pixels its keyed blit shows, in a fraction of its
// time. Sprite sheets and tilesets drawn a small part at a time stay as they are: SDL walks every run above
// and beside the part.
::gfx::Animation* const RUN_LENGTH_ENCODED[] = {
    &gfx::gui::left,          &gfx::gui::right,           &gfx::gui::border,
    &gfx::gui::multiplier,    &gfx::mainmenu::background, &gfx::mainmenu::title,
    &gfx::mainmenu::howto[0], &gfx::mainmenu::howto[1],
};

Path numbered(const std::string& head, u32 index, const std::string& tail) {
    return Path(head + util::integer_to_string(static_cast<s32>(index)) + tail);
}

// `stem` without the look: "dat/pause/0" loads "dat/pause/0_disabled.ani" and "dat/pause/0_enabled.ani".
void loadLooks(::gfx::Animation (&looks)[2], const std::string& stem) {
    looks[0].load(Path(stem + "_disabled.ani"));
    looks[1].load(Path(stem + "_enabled.ani"));
}

void loadImages() {
    gfx::gui::left.load(Path("dat/gui/left.ani"));
    gfx::gui::right.load(Path("dat/gui/right.ani"));
    gfx::gui::border.load(Path("dat/gui/border.ani"));
    for (u32 i = 0; i < ITEM_TYPE_END; ++i)
        gfx::gui::item[i].load(numbered("dat/gui/item_", i, ".ani"));
    gfx::gui::multiplier.load(Path("dat/gui/multiplier.ani"));

    gfx::mainmenu::background.load(Path("dat/mainmenu/background.ani"));
    gfx::mainmenu::title.load(Path("dat/mainmenu/title.ani"));
    for (u32 i = 0; i < MAINMENU_MAIN_END; ++i)
        loadLooks(gfx::mainmenu::SDL_main[i], numbered("dat/mainmenu/main_", i, ""));
    for (u32 i = 0; i < MAINMENU_SUB_END; ++i)
        loadLooks(gfx::mainmenu::sub[i], numbered("dat/mainmenu/sub_", i, ""));
    for (u32 i = 0; i < 2; ++i)
        gfx::mainmenu::howto[i].load(numbered("dat/mainmenu/howto_", i, ".ani"));

    gfx::pause::box.load(Path("dat/pause/box.ani"));
    for (u32 i = 0; i < PAUSE_SELECTION_END; ++i)
        loadLooks(gfx::pause::selection[i], numbered("dat/pause/", i, ""));

    gfx::player::normal.load(Path("dat/player/normal.ani"));
    gfx::player::shooting.load(Path("dat/player/shooting.ani"));

    for (u32 i = 0; i < 2; ++i)
        gfx::splash::splash[i].load(numbered("dat/splash/splash_", i, ".png"));

    gfx::quad.load(Path("dat/quad.ani"));
    gfx::cursor.load(Path("dat/cursor.ani"));
    gfx::rocket.load(Path("dat/rocket.ani"));
    for (u32 i = 0; i < ITEM_TYPE_END; ++i)
        gfx::item[i].load(numbered("dat/item/", i, ".ani"));
    gfx::new_highscore.load(Path("dat/new_highscore.ani"));
    gfx::particle.load(Path("dat/particle.bmp"));
    gfx::font.load(Path("dat/font.bmp"));

    for (::gfx::Animation* animation : RUN_LENGTH_ENCODED)
        animation->setRleAccelerationActive(true);
    const auto encodeLooks = [](auto& entries) {
        for (::gfx::Animation(&looks)[2] : entries)
            for (::gfx::Animation& look : looks)
                look.setRleAccelerationActive(true);
    };
    encodeLooks(gfx::mainmenu::SDL_main);
    encodeLooks(gfx::mainmenu::sub);
}

void loadFonts() {
    for (const SizedFont& entry : FONTS)
        entry.font.load(FONT_FILE, entry.size);
}

void loadSounds() {
    for (u32 i = 0; i < 3; ++i)
        sfx::block_explosion[i].load(numbered("dat/sfx/block_explosion_", i, ".wav"));
    for (const SoundFile& entry : SOUNDS)
        entry.sound.load(Path(entry.path));
}

void loadMusic() {
    for (u32 i = 0; i < 2; ++i)
        music::track[i].load(numbered("dat/music/track_", i, ".ogg"));
}

void verify() {
    for (const RequiredFrames& entry : REQUIRED_FRAMES)
        if (entry.animation.getFrameCount() == 0)
            throw exception::Exception() << entry.message;
}

} // namespace

void load() {
    exception::with_prefix("Error whilst loading media: ", loadImages);
    exception::with_prefix("Error whilst loading fonts: ", loadFonts);
    exception::with_prefix("Error whilst loading sounds: ", loadSounds);
    exception::with_prefix("Error whilst loading music: ", loadMusic);
    exception::with_prefix("Error whilst verifying media: '", verify, "'");
    exception::with_prefix("Error whilst checking font sizes: ", font_sizes::check);
}

void free() {
    for (audio::Sound& sound : sfx::block_explosion)
        sound.clear();
    for (const SoundFile& entry : SOUNDS)
        entry.sound.clear();
    for (const SizedFont& entry : FONTS)
        entry.font.clear();
}

} // namespace media
