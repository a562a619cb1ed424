/*
 * Keeps the layer's kind, which is fixed at construction; a copy keeps the source's kind.
 */
#include "framework/tmx/base/Layer.h"

namespace tmx::base {

Layer::Layer(LAYERTYPE type) : type(type) {}

Layer::Layer(const Layer& layer) : type(layer.type) {}

Layer::~Layer() {}

LAYERTYPE Layer::getType() const {
    return type;
}

} // namespace tmx::base
