#ifndef SRC_GUI_H
#define SRC_GUI_H

#include "framework/etc/Timer.h"
#include "framework/font/TtfLabel.h"
#include "src/config.h"

class Level;

// The display over the level: side panels, failure line, item counts, score and multiplier. Its bar is a
// smoothed copy of the multiplier's that runs full before a rise of the factor and empty before a fall.
class Gui {
public:
    Gui();

    // Once the media are loaded.
    void load();
    // At the start of every run.
    void clear();

    void update(const Level& level);
    // Updates, then draws onto the screen.
    void draw(const Level& level);

private:
    // Never paused, so the bar still moves while the game is.
    Timer timer;
    struct {
        font::TtfLabel label_factor;
        double displayed_filling;
        double rel_factor;
    } multiplier;
    struct {
        font::TtfLabel label_count[ITEM_TYPE_END];
    } itemcount;
    struct {
        font::TtfLabel label_prefix;
        font::TtfLabel label_suffix;
    } score;
};

#endif
