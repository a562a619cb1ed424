#ifndef SRC_FONT_SIZES_H
#define SRC_FONT_SIZES_H

// The configured font sizes against the texts the game draws with each font: the display's counts, score
// and factor, the high-score bar, the new high score's screen.
namespace font_sizes {

// Throws exception::Exception naming the size's key when a text the game can draw with its font would
// not render at that size (font::TtfFont::requireRenderable), so that the game stops at start and not at
// the text's first frame. Needs the fonts loaded.
void check();

} // namespace font_sizes

#endif
