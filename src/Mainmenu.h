#ifndef SRC_MAINMENU_H
#define SRC_MAINMENU_H

#include "framework/etc/Timer.h"
#include "framework/etc/int.h"

class Highscore;

// The main row (start, how-to, quit), the difficulty row that start opens, and the two how-to pages.
class Mainmenu {
public:
    Mainmenu();
    ~Mainmenu();

    // Back to the main row with start and easy highlighted; the clock runs on.
    void clear();

    u32 getMainSelection() const;
    u32 getSubSelection() const;
    // Stays true once a difficulty or quit is confirmed, while input still moves the rows.
    bool isSelectionDone() const;

    // After input::Input::update(), once per frame.
    void update();
    // Draws the menu onto the screen with the high-score bar, which this advances.
    void draw(Highscore& highscore);

private:
    Mainmenu(const Mainmenu&);
    Mainmenu& operator=(const Mainmenu&);

    u32 mainselection;
    u32 subselection;
    bool sub_selected;
    bool howto_selected;
    bool selection_done;
    double block_offset;
    double howto_offset;
    s32 howto_shown;
    Timer timer;
};

#endif
