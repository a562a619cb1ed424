/*
 * Reads one object's rectangle, name, type and properties from the cursor's element, or holds them
 * as the caller sets them. The object keeps a reference to its group for its whole life, so it
 * cannot be copied freely; only the group copies one into itself, through the private constructor.
 */
#include "framework/tmx/base/Object.h"

#include "framework/exception/Exception.h"
#include "framework/xml/Xml.h"

namespace tmx::base {

Object::Object(const Objectgroup& objectgroup) : objectgroup(objectgroup) {}

Object::Object(xml::Xml& xml, const Objectgroup& objectgroup) : objectgroup(objectgroup) {
    load(xml);
}

Object::Object(const Object& object, const Objectgroup& objectgroup)
    : geo::Rect<double, double>(object), name(object.name), type(object.type), properties(object.properties),
      objectgroup(objectgroup) {}

Object::~Object() {
    clear();
}

void Object::clear() {
    properties.clear();
    name.clear();
    type.clear();
}

void Object::load(xml::Xml& xml) {
    // Clearing first matters for the properties: they are read only when a "properties" child
    // exists, so a reload without one would otherwise keep the old ones.
    clear();
    // These fallbacks stay on the cursor for whatever the document reads next.
    xml.setDefaultString("Not set");
    xml.setDefaultInteger(0);
    xml.setDefaultFloat(0.0);
    // Only x and y are checked, and as integers, yet all four values are read as floats.
    if (!xml.isInteger("x") || !xml.isInteger("y"))
        throw exception::Exception() << "Missing or wrong typed attribute";
    name = xml.getString("name");
    type = xml.getString("type");
    x = xml.getFloat("x");
    y = xml.getFloat("y");
    width = xml.getFloat("width");
    height = xml.getFloat("height");
    properties.loadFromSubBlock(xml, "Error whilst loading properties: ");
}

const std::string& Object::getName() const {
    return name;
}

const std::string& Object::getType() const {
    return type;
}

Properties& Object::getProperties() {
    return properties;
}

const Objectgroup& Object::getObjectgroup() const {
    return objectgroup;
}

void Object::setName(const std::string& name) {
    this->name = name;
}

void Object::setType(const std::string& type) {
    this->type = type;
}

} // namespace tmx::base
