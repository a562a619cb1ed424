#ifndef FRAMEWORK_FONT_FONT_H
#define FRAMEWORK_FONT_FONT_H

namespace font {

// Starts SDL_ttf unless it runs already.
void _open();
void _close();

} // namespace font

#endif
