#include "src/Gui.h"

#include "framework/geo/Point.h"
#include "framework/geo/coordinate_cast.h"
#include "framework/gfx/Color.h"
#include "framework/util/etc.h"
#include "src/Level.h"
#include "src/media.h"
#include "src/score_text.h"

#include <cmath>
#include <string>

namespace {

void prepare(font::TtfLabel& label, const font::TtfFont& font, const gfx::Color& color) {
    label.setFont(&font);
    label.setText("");
    label.setColor(color);
    label.setRendermode(font::TTF_SOLID);
}

// Drawn so that its right edge lies at `right`, by the width of the text it rendered last. Places that
// take in a label's size are summed in double, where no sum can overflow, and held to int once.
void drawRightAligned(font::TtfLabel& label, double right, double y) {
    label.drawByCorner(geo::Point<double>(right - label.getWidth(), y), nullptr);
}

} // namespace

Gui::Gui() {
    clear();
}

void Gui::load() {
    prepare(multiplier.label_factor, media::font::multiplier, gfx::WHITE);
    for (font::TtfLabel& label : itemcount.label_count)
        prepare(label, media::font::item_count, gfx::WHITE);
    prepare(score.label_prefix, media::font::score, score_text::ZEROS_COLOR);
    prepare(score.label_suffix, media::font::score, gfx::WHITE);
}

void Gui::clear() {
    timer.update();
    multiplier.displayed_filling = 0;
    multiplier.rel_factor = 1;
}

void Gui::update(const Level& level) {
    timer.update();

    const Multiplier& real = level.getMultiplier();
    const double factor = real.getFactor();
    const bool rising = factor > multiplier.rel_factor;
    const bool falling = factor < multiplier.rel_factor;
    const double target = rising ? 1 : (falling ? 0 : real.getRelativeFilling());
    const double d = target - multiplier.displayed_filling;
    const double speed = timer.getPerSecond(MULTIPLIER_FILL_SPEED);
    if (std::fabs(speed) > std::fabs(d)) {
        // Run full, the bar starts again from empty for the new factor; run empty, from full.
        multiplier.displayed_filling = rising ? 0 : (falling ? 1 : target);
        multiplier.rel_factor = factor;
    } else {
        multiplier.displayed_filling += speed * util::sgn(d);
    }

    multiplier.label_factor.setText(std::to_string(real.getFactor()));
    const Player& player = level.getPlayer();
    for (int type = 0; type < ITEM_TYPE_END; ++type)
        itemcount.label_count[type].setText(
            std::to_string(player.getItemCount(static_cast<ITEM_TYPE>(type))));

    // Unsigned throughout: the run's score can reach the top of the u32 range.
    const std::string digits = std::to_string(level.getScore());
    score.label_prefix.setText(score_text::zeros(digits, SCORE_DIGIT_COUNT));
    score.label_suffix.setText(digits);
}

void Gui::draw(const Level& level) {
    update(level);

    media::gfx::gui::left.drawByCorner(geo::Point<int>(GUI_LEFT_X, GUI_LEFT_Y), nullptr);
    media::gfx::gui::right.drawByCorner(geo::Point<int>(GUI_RIGHT_X, GUI_RIGHT_Y), nullptr);

    const double tw = level.getTileWidth();
    const double th = level.getTileHeight();
    const geo::Vector<double>& offset = level.getCamera().getOffset();
    // The shake may be as strong as any finite number: summed in double, cut toward zero, held to int.
    const geo::Point<int> border(
        geo::coordinate_cast<int>(std::trunc(tw * offset.x) + MAP_MIDDLE_X),
        geo::coordinate_cast<int>(std::trunc(th * offset.y) +
                                  std::trunc(double(MAP_RANGE_Y) + MAP_START_Y - th * BORDER_OFFSET)));
    media::gfx::gui::border.drawByCenter(border, nullptr);

    for (u32 type = 0; type < ITEM_TYPE_END; ++type)
        drawRightAligned(itemcount.label_count[type], ITEM_COUNT_RIGHT_X,
                         ITEM_COUNT_START_Y + static_cast<double>(type) * ITEM_COUNT_STEP_Y);

    score.label_prefix.drawByCorner(geo::Point<int>(SCORE_X, SCORE_Y), nullptr);
    score.label_suffix.drawByCorner(
        geo::Point<double>(static_cast<double>(SCORE_X) + score.label_prefix.getWidth(), SCORE_Y), nullptr);

    level.getMultiplier().draw(multiplier.displayed_filling);

    drawRightAligned(multiplier.label_factor, MULTIPLIER_FACTOR_RIGHT_X, MULTIPLIER_FACTOR_Y);
}
