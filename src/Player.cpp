/*
 * Keeps the ship's drawn x in its point base and, apart from it, the column it stands on and the
 * column it glides to, plus a count for each ITEM_TYPE. Each update picks a target one column
 * beside the column stood on, then moves the drawn x toward it by PLAYER_SPEED_X over the timer's
 * last period. Until setColumnCount gives a nonzero count, right never moves the ship.
 */
#include "src/Player.h"

#include "framework/input/Input.h"
#include "src/media.h"

#include <cmath>

Player::Player()
    : geo::Point<double>(0, 0), x(0), tx(0), cc(0), itemcountvector(ITEM_TYPE_END, 0),
      item_fastcollect(false), state(PLAYER_NORMAL) {}

u32 Player::getTargetX() const {
    return tx;
}

void Player::setColumnCount(unsigned count) {
    cc = count;
}

void Player::setX(double v) {
    geo::Point<double>::x = v;
    x = tx = static_cast<u32>(v);
}

u32 Player::getItemCount(ITEM_TYPE type) const {
    return itemcountvector[type];
}

void Player::addItem(ITEM_TYPE type) {
    ++itemcountvector[type];
}

void Player::removeItem(ITEM_TYPE type) {
    if (itemcountvector[type] > 0)
        --itemcountvector[type];
}

PLAYER_STATE Player::getState() const {
    return state;
}

void Player::setState(PLAYER_STATE state) {
    this->state = state;
}

bool Player::isItemFastcollect() const {
    return item_fastcollect;
}

u32 Player::getWidth() {
    return media::gfx::player::normal.getFirstFrameWidth();
}

u32 Player::getHeight() {
    return media::gfx::player::normal.getFirstFrameHeight();
}

void Player::update() {
    Timer::update();
    item_fastcollect = input::Input::isButtonHold(input::BUTTON_DOWN);
    // Both targets come from the column stood on, not from tx, so a held button never sets a
    // target more than one column away. With left and right both held, right is checked last and
    // wins where it is allowed.
    if (input::Input::isButtonHold(input::BUTTON_LEFT) && x > 0)
        tx = x - 1;
    // Written so that a column count of 0 (no map yet) allows no column to the right.
    if (input::Input::isButtonHold(input::BUTTON_RIGHT) && x + 1 < cc)
        tx = x + 1;

    if (x == tx)
        return;
    // The point base's x, which the member x hides.
    double& position = geo::Point<double>::x;
    const double step = getPerSecond(PLAYER_SPEED_X);
    // Position 2.0, target 3 and a step of 0.4 give 2.4, then 2.8; the next step of 0.4 covers the
    // remaining 0.2, so the ship snaps onto 3 and the column becomes 3.
    if (step >= std::fabs(position - tx)) {
        x = tx;
        position = tx;
    } else {
        position += tx > x ? step : -step;
    }
}
