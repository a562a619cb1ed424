#ifndef SRC_PLAYER_H
#define SRC_PLAYER_H

#include "framework/etc/Timer.h"
#include "framework/etc/int.h"
#include "framework/geo/Point.h"
#include "src/config.h"

#include <vector>

// The player's ship. The point base is its position in tiles (x glides between columns, y is the row of
// its centre); the timer base is the clock of the glide.
class Player : public geo::Point<double>, public Timer {
public:
    Player();

    u32 getTargetX() const;
    void setColumnCount(unsigned count);
    // Places the ship on the column `v` truncated, with no glide pending.
    void setX(double v);

    u32 getItemCount(ITEM_TYPE type) const;
    void addItem(ITEM_TYPE type);
    void removeItem(ITEM_TYPE type);

    PLAYER_STATE getState() const;
    void setState(PLAYER_STATE state);
    bool isItemFastcollect() const;

    // Frame 0 of the normal animation; 0 without frames.
    static u32 getWidth();
    static u32 getHeight();

    // Reads the left, right and down buttons and glides toward the target column.
    void update();

private:
    // The column stood on; changes only on arrival at the target column `tx`.
    u32 x;
    u32 tx;
    u32 cc;
    std::vector<u32> itemcountvector;
    bool item_fastcollect;
    PLAYER_STATE state;
};

#endif
