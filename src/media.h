#ifndef SRC_MEDIA_H
#define SRC_MEDIA_H

#include "framework/audio/Sound.h"
#include "framework/audio/Track.h"
#include "framework/font/BmpFont.h"
#include "framework/font/TtfFont.h"
#include "framework/gfx/Animation.h"
#include "framework/gfx/Bmp.h"
#include "src/config.h"

// Every asset of the game, one global object or array each, so any part of the game can draw or play it by
// name. Inside these namespaces `gfx` and `font` name groups of assets, hence the framework's types
// are written from the global scope. Looks that come in pairs are indexed [disabled, enabled].
namespace media {

namespace gfx {

namespace gui {
extern ::gfx::Animation left;
extern ::gfx::Animation right;
extern ::gfx::Animation border;
extern ::gfx::Animation item[ITEM_TYPE_END];
extern ::gfx::Animation multiplier;
} // namespace gui

namespace mainmenu {
extern ::gfx::Animation background;
extern ::gfx::Animation title;
// The main row's entries. This is the name that a platform header's `#define main SDL_main` makes of
// `main`; written out, it is the same whether or not that macro is in force.
extern ::gfx::Animation SDL_main[MAINMENU_MAIN_END][2];
extern ::gfx::Animation sub[MAINMENU_SUB_END][2];
extern ::gfx::Animation howto[2];
} // namespace mainmenu

namespace pause {
extern ::gfx::Animation box;
extern ::gfx::Animation selection[PAUSE_SELECTION_END][2];
} // namespace pause

namespace player {
extern ::gfx::Animation normal;
extern ::gfx::Animation shooting;
} // namespace player

namespace splash {
extern ::gfx::Bmp splash[2];
} // namespace splash

extern ::gfx::Animation quad;
extern ::gfx::Animation cursor;
extern ::gfx::Animation rocket;
extern ::gfx::Animation item[ITEM_TYPE_END];
extern ::gfx::Animation new_highscore;
extern ::gfx::Bmp particle;
extern ::font::BmpFont font;

} // namespace gfx

namespace font {
extern ::font::TtfFont font;
extern ::font::TtfFont item_count;
extern ::font::TtfFont score;
extern ::font::TtfFont multiplier;
extern ::font::TtfFont new_highscore;
} // namespace font

namespace sfx {
extern audio::Sound block_explosion[3];
extern audio::Sound player_explosion;
extern audio::Sound shot;
extern audio::Sound accept;
extern audio::Sound deny;
extern audio::Sound item_rocket;
extern audio::Sound item_stop;
extern audio::Sound item_rapidfire;
extern audio::Sound item_bomb;
} // namespace sfx

namespace music {
extern audio::Track track[2];
} // namespace music

// Needs the framework open and the configuration loaded (the font sizes). Stops at the first failure,
// keeping what was loaded before it; the message names the group that failed.
void load();
// Releases the sounds and fonts, which must go while audio and fonts are still open; the rest is left to
// the destructors at exit.
void free();

} // namespace media

#endif
