/*
 * Keeps a bitmap of text drawn by a TtfFont and two records: requested, filled by the setters and
 * load, and current, what the bitmap shows. renderIfChanged compares them field by field and calls
 * render on any difference. Only a render that finishes copies requested into current, so a
 * fontless or refused render is tried again on the next non-const draw.
 */
#include "framework/font/TtfLabel.h"

namespace font {

TtfLabel::TtfLabel() {
    init();
}

TtfLabel::TtfLabel(const TtfFont* font, const std::string& text, const gfx::Color& color,
                   TTF_RENDERMODE rendermode) {
    init();
    load(font, text, color, rendermode);
}

TtfLabel::TtfLabel(const TtfLabel& other) : gfx::Bmp() {
    init();
    load(other);
}

TtfLabel::~TtfLabel() {
    clear();
}

TtfLabel& TtfLabel::operator=(const TtfLabel& other) {
    if (&other != this)
        load(other);
    return *this;
}

void TtfLabel::load(const TtfFont* font, const std::string& text, const gfx::Color& color,
                    TTF_RENDERMODE rendermode) {
    // Each setter only writes requested; reloading with the values already shown keeps the bitmap
    // as it is.
    setFont(font);
    setText(text);
    setColor(color);
    setRendermode(rendermode);
    renderIfChanged();
}

void TtfLabel::load(const TtfLabel& other) {
    if (&other == this)
        return;
    clear();
    // requested is copied too, so a change the other label asked for but has not drawn is drawn on
    // this label's next draw.
    current = other.current;
    requested = other.requested;
    gfx::Bmp::load(other);
}

void TtfLabel::clear() {
    gfx::Bmp::clear();
    init();
}

void TtfLabel::setFont(const TtfFont* font) {
    requested.font = font;
}

void TtfLabel::setText(const std::string& text) {
    requested.text = text;
}

void TtfLabel::setColor(const gfx::Color& color) {
    requested.color = color;
}

void TtfLabel::setRendermode(TTF_RENDERMODE rendermode) {
    requested.rendermode = rendermode;
}

const TtfFont* TtfLabel::getFont() const {
    return current.font;
}

const std::string& TtfLabel::getText() const {
    return current.text;
}

const gfx::Color& TtfLabel::getColor() const {
    return current.color;
}

TTF_RENDERMODE TtfLabel::getRendermode() const {
    return current.rendermode;
}

void TtfLabel::render() {
    // Cleared first: with no font, or when requireRenderable throws, the label is left with no
    // bitmap and current unchanged.
    gfx::Bmp::clear();
    if (requested.font == nullptr)
        return;
    requested.font->requireRenderable(requested.text);
    // Sized by the font's own measure of the text, which drawByCorner then fills from (0, 0).
    gfx::Bmp::load(requested.font->getTextWidth(requested.text),
                   requested.font->getTextHeight(requested.text));
    fillEntirely(gfx::Color(getTransparentColor()));
    requested.font->drawByCorner(geo::Point<int>(0, 0), requested.text, requested.color, requested.rendermode,
                                 this);
    current = requested;
}

void TtfLabel::renderIfChanged() {
    if (requested.font != current.font || requested.text != current.text ||
        requested.color != current.color || requested.rendermode != current.rendermode)
        render();
}

void TtfLabel::drawByCorner(const geo::Point<int>& corner, gfx::Bmp* target) {
    renderIfChanged();
    gfx::Bmp::drawByCorner(corner, target);
}

void TtfLabel::drawByCenter(const geo::Point<int>& center, gfx::Bmp* target) {
    renderIfChanged();
    gfx::Bmp::drawByCenter(center, target);
}

void TtfLabel::drawByCornerConst(const geo::Point<int>& corner, gfx::Bmp* target) const {
    gfx::Bmp::drawByCorner(corner, target);
}

void TtfLabel::drawByCenterConst(const geo::Point<int>& center, gfx::Bmp* target) const {
    gfx::Bmp::drawByCenter(center, target);
}

void TtfLabel::init() {
    current.font = nullptr;
    current.text.clear();
    current.color.clear();
    current.rendermode = TTF_SOLID;
    // A fresh label asks for what it shows, so it has nothing pending.
    requested = current;
}

} // namespace font
