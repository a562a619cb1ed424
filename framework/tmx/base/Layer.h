#ifndef FRAMEWORK_TMX_BASE_LAYER_H
#define FRAMEWORK_TMX_BASE_LAYER_H

namespace tmx::base {

enum LAYERTYPE {
    LAYER_TILELAYER = 0,
    LAYER_OBJECTGROUP = 1,
};

// What a map needs of any of its layers: the kind, resizing, and deletion through this base.
class Layer {
public:
    Layer(LAYERTYPE type);
    Layer(const Layer& layer);
    virtual ~Layer();

    Layer() = delete;
    Layer& operator=(const Layer&) = delete;

    virtual void setWidth(unsigned width) = 0;
    virtual void setHeight(unsigned height) = 0;

    LAYERTYPE getType() const;

private:
    const LAYERTYPE type;
};

// The layer as the class of its kind, TileLayer or Objectgroup; null when it is of the other kind.
template <typename T> T* layer_cast(Layer& layer) {
    return dynamic_cast<T*>(&layer);
}

template <typename T> const T* layer_cast(const Layer& layer) {
    return dynamic_cast<const T*>(&layer);
}

} // namespace tmx::base

#endif
