#ifndef SRC_FONT_SIZES_H
#define SRC_FONT_SIZES_H

#include "framework/etc/int.h"

// The configured font sizes against the texts the game draws with each font: the display's counts, score
// and factor, the high-score bar, the new high score's screen.
namespace font_sizes {

// Throws exception::Exception naming the size's key when a text the game can draw with its font would
// not render at that size (font::TtfFont::requireRenderable): its fixed texts, and every number of as
// many digits as it can show, of any digits (font::TtfFont::requireEveryTextRenderable), so that the
// game stops at start and not at the text's first frame. Needs the fonts loaded.
void check();

// An upper estimate of the bytes the five fonts hold once each has drawn every character of its texts
// (font::TtfFont::getHeldBytes); 0 for a font not open.
u64 heldBytes();

} // namespace font_sizes

#endif
