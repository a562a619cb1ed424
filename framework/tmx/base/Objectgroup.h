#ifndef FRAMEWORK_TMX_BASE_OBJECTGROUP_H
#define FRAMEWORK_TMX_BASE_OBJECTGROUP_H

#include "framework/etc/int.h"
#include "framework/tmx/base/Layer.h"
#include "framework/tmx/base/Properties.h"

#include <string>
#include <vector>

namespace xml {
class Xml;
}

namespace tmx::base {

class Map;
class Object;

// The layer of freely placed objects; its size is only recorded.
class Objectgroup : public Layer {
public:
    Objectgroup(const Map& map);
    Objectgroup(xml::Xml& xml, const Map& map);
    ~Objectgroup();

    Objectgroup() = delete;
    Objectgroup(const Objectgroup&) = delete;
    Objectgroup& operator=(const Objectgroup&) = delete;

    // Expects the cursor on an "objectgroup" element and leaves it there.
    void load(xml::Xml& xml);

    const std::string& getName() const;
    u32 getWidth() const;
    u32 getHeight() const;
    unsigned getObjectCount() const;
    Object& getObject(unsigned index) const;
    const Properties& getProperties() const;
    const Map& getMap() const;
    void setName(const std::string& name);

    Object* addObject(unsigned index);
    void removeObject(unsigned index);
    void removeObject(const Object* object);

private:
    friend class Map;

    // The map's copy: everything of `objectgroup`, a copy of each object, owned by `map`.
    Objectgroup(const Objectgroup& objectgroup, const Map& map);

    void init();
    void clear();

    void setWidth(unsigned width) override;
    void setHeight(unsigned height) override;

    std::string name;
    u32 width;
    u32 height;
    Properties properties;
    const Map& map;
    std::vector<Object*> objectvector;
};

} // namespace tmx::base

#endif
