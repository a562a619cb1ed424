/*
 * Keeps the view's unshaken position and its shake offset apart, so the scenes can measure against
 * the position alone while getX and getY sum both.
 */
#include "src/Camera.h"

Camera::Camera() : position(0, 0), offset(0, 0) {}

const geo::Point<double>& Camera::getPosition() const {
    return position;
}

void Camera::setPosition(const geo::Point<double>& position) {
    this->position = position;
}

const geo::Vector<double>& Camera::getOffset() const {
    return offset;
}

void Camera::setOffset(const geo::Vector<double>& offset) {
    this->offset = offset;
}

// For example, position x 3 with offset x 0.5 gives 3.5.
double Camera::getX() const {
    return position.x + offset.x;
}

double Camera::getY() const {
    return position.y + offset.y;
}
