#ifndef FRAMEWORK_FONT_TTFLABEL_H
#define FRAMEWORK_FONT_TTFLABEL_H

#include "framework/font/TtfFont.h"
#include "framework/gfx/Bmp.h"
#include "framework/gfx/Color.h"

#include <string>

namespace font {

// A bitmap of rendered text that renders again only when font, text, colour or render mode asked for
// differ from what it shows. It points at its font, which must outlive it.
class TtfLabel : public gfx::Bmp {
public:
    TtfLabel();
    TtfLabel(const TtfFont* font, const std::string& text, const gfx::Color& color,
             TTF_RENDERMODE rendermode);
    TtfLabel(const TtfLabel& other);
    ~TtfLabel();

    TtfLabel& operator=(const TtfLabel& other);

    void load(const TtfFont* font, const std::string& text, const gfx::Color& color,
              TTF_RENDERMODE rendermode);
    void load(const TtfLabel& other);
    void clear();

    // Each setter only asks; the next draw (or render) shows it.
    void setFont(const TtfFont* font);
    void setText(const std::string& text);
    void setColor(const gfx::Color& color);
    void setRendermode(TTF_RENDERMODE rendermode);

    // What is shown, not what was asked for.
    const TtfFont* getFont() const;
    const std::string& getText() const;
    const gfx::Color& getColor() const;
    TTF_RENDERMODE getRendermode() const;

    // On the bitmap's own transparent colour, so only the glyphs show when drawn with transparency on.
    void render();
    void renderIfChanged();

    void drawByCorner(const geo::Point<int>& corner, gfx::Bmp* target);
    void drawByCenter(const geo::Point<int>& center, gfx::Bmp* target);
    // Draw what is shown, without rendering again.
    void drawByCornerConst(const geo::Point<int>& corner, gfx::Bmp* target) const;
    void drawByCenterConst(const geo::Point<int>& center, gfx::Bmp* target) const;

private:
    void init();

    struct {
        const TtfFont* font;
        std::string text;
        gfx::Color color;
        TTF_RENDERMODE rendermode;
    } current, requested;
};

} // namespace font

#endif
