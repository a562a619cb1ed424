#ifndef FRAMEWORK_TMX_BASE_OBJECT_H
#define FRAMEWORK_TMX_BASE_OBJECT_H

#include "framework/geo/Rect.h"
#include "framework/tmx/base/Properties.h"

#include <string>

namespace xml {
class Xml;
}

namespace tmx::base {

class Objectgroup;

// A named rectangle of an object group, in the file's own units.
class Object : public geo::Rect<double, double> {
public:
    Object(const Objectgroup& objectgroup);
    Object(xml::Xml& xml, const Objectgroup& objectgroup);
    ~Object();

    Object() = delete;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Expects the cursor on an "object" element and leaves it there.
    void load(xml::Xml& xml);

    const std::string& getName() const;
    const std::string& getType() const;
    Properties& getProperties();
    const Objectgroup& getObjectgroup() const;
    void setName(const std::string& name);
    void setType(const std::string& type);

private:
    friend class Objectgroup;

    // The group's copy: everything of `object`, owned by `objectgroup`.
    Object(const Object& object, const Objectgroup& objectgroup);

    void clear();

    std::string name;
    std::string type;
    Properties properties;
    const Objectgroup& objectgroup;
};

} // namespace tmx::base

#endif
