#ifndef SRC_PAUSE_H
#define SRC_PAUSE_H

#include "framework/etc/int.h"

// The pause box's highlighted choice, a PAUSE_SELECTION. The driver keeps one for a level's whole play,
// so the highlight stays where it was from one pause to the next.
class Pause {
public:
    Pause();
    ~Pause();

    u32 getSelection() const;

    // Up, then down, each pressed in this frame, move the highlight within the two choices.
    void update();

    // Of the box's first frame; 0 when it has none.
    static int getBoxWidth();
    static int getBoxHeight();

private:
    Pause(const Pause&);
    Pause& operator=(const Pause&);

    u32 selection;
};

#endif
