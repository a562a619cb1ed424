/*
 * An object layer that owns its objects through pointers and records a size without using it.
 * Loading reads the required name and size, then each "object" child in order, then the first
 * "properties" child. Every object refers back to its group, so copying a group rebuilds each
 * object with the new group as owner. Constructors that load or copy delete whatever they made
 * before rethrowing.
 */
#include "framework/tmx/base/Objectgroup.h"

#include "framework/exception/Exception.h"
#include "framework/exception/with_prefix.h"
#include "framework/tmx/base/Object.h"
#include "framework/xml/Xml.h"
#include "framework/xml/sub_blocks.h"

#include <string>

namespace tmx::base {

Objectgroup::Objectgroup(const Map& map) : Layer(LAYER_OBJECTGROUP), map(map) {
    init();
}

Objectgroup::Objectgroup(xml::Xml& xml, const Map& map) : Layer(LAYER_OBJECTGROUP), map(map) {
    init();
    try {
        load(xml);
    } catch (...) {
        clear();
        throw;
    }
}

Objectgroup::Objectgroup(const Objectgroup& objectgroup, const Map& map)
    : Layer(objectgroup), name(objectgroup.name), width(objectgroup.width), height(objectgroup.height),
      properties(objectgroup.properties), map(map) {
    try {
        // Sharing the pointers instead would leave two groups deleting the same objects.
        for (const Object* object : objectgroup.objectvector)
            objectvector.push_back(new Object(*object, *this));
    } catch (...) {
        clear();
        throw;
    }
}

Objectgroup::~Objectgroup() {
    clear();
}

void Objectgroup::init() {
    width = 0;
    height = 0;
}

// The vector owns its objects, so each one is deleted before the pointers are dropped; init then
// sets the size back to 0.
void Objectgroup::clear() {
    for (Object* object : objectvector)
        delete object;
    objectvector.clear();
    properties.clear();
    name.clear();
    init();
}

void Objectgroup::load(xml::Xml& xml) {
    clear();
    if (!xml.isString("name") || !xml.isInteger("width") || !xml.isInteger("height"))
        throw exception::Exception() << "Missing or wrong type attribute";
    name = xml.getString("name");
    width = static_cast<u32>(xml.getInteger("width"));
    height = static_cast<u32>(xml.getInteger("height"));
    xml::for_each_sub_block(xml, "object", [&](unsigned n) {
        exception::with_prefix("Error whilst loading object " + std::to_string(n) + ": ",
                               [&] { objectvector.push_back(new Object(xml, *this)); });
    });
    properties.loadFromSubBlock(xml, "Error whilst loading properties: ");
}

const std::string& Objectgroup::getName() const {
    return name;
}

u32 Objectgroup::getWidth() const {
    return width;
}

u32 Objectgroup::getHeight() const {
    return height;
}

unsigned Objectgroup::getObjectCount() const {
    return objectvector.size();
}

// The group's constness does not reach its objects: a const group still hands out an object that
// can be changed.
Object& Objectgroup::getObject(unsigned index) const {
    if (index >= objectvector.size())
        throw exception::Exception() << "No such object with index '" << index << "', vectorsize is '"
                                     << objectvector.size() << "'";
    return *objectvector[index];
}

const Properties& Objectgroup::getProperties() const {
    return properties;
}

const Map& Objectgroup::getMap() const {
    return map;
}

void Objectgroup::setName(const std::string& name) {
    this->name = name;
}

// The width and height are only stored; no object is moved or dropped.
void Objectgroup::setWidth(unsigned width) {
    this->width = width;
}

void Objectgroup::setHeight(unsigned height) {
    this->height = height;
}

Object* Objectgroup::addObject(unsigned index) {
    Object* object = new Object(*this);
    // An index past the end appends: with 3 objects, index 1 inserts before the second, and index
    // 7 adds a fourth at the end.
    const auto at = index < objectvector.size() ? objectvector.begin() + index : objectvector.end();
    objectvector.insert(at, object);
    return object;
}

void Objectgroup::removeObject(unsigned index) {
    if (index >= objectvector.size())
        throw exception::Exception() << "No object '" << index
                                     << "' there. vector.size() = " << objectvector.size();
    delete objectvector[index];
    objectvector.erase(objectvector.begin() + index);
}

// Matched by address; a pointer the group does not hold throws, and nothing is deleted.
void Objectgroup::removeObject(const Object* object) {
    for (auto it = objectvector.begin(); it != objectvector.end(); ++it)
        if (*it == object) {
            delete *it;
            objectvector.erase(it);
            // Returning straight after erase matters, since erase invalidates the iterator.
            return;
        }
    throw exception::Exception() << "No such object '" << object << "'";
}

} // namespace tmx::base
