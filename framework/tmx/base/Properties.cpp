/*
 * Holds name-to-text pairs in a sorted map. Loading from XML replaces all of them, and a copy
 * replaces the whole map. Lookups go through operator[], which returns null for an unknown name
 * rather than inserting it, so reading never adds entries.
 */
#include "framework/tmx/base/Properties.h"

#include "framework/exception/Exception.h"
#include "framework/exception/with_prefix.h"
#include "framework/xml/Xml.h"
#include "framework/xml/sub_blocks.h"

namespace tmx::base {

Properties::Properties() {}

Properties::Properties(xml::Xml& xml) {
    load(xml);
}

Properties::Properties(const Properties& properties) {
    load(properties);
}

Properties::~Properties() {
    clear();
}

Properties& Properties::operator=(const Properties& properties) {
    load(properties);
    return *this;
}

void Properties::load(xml::Xml& xml) {
    clear();
    // A repeated name keeps its last value; a failing property leaves the ones before it in the
    // map.
    xml::for_each_sub_block(xml, "property", [&](unsigned) {
        if (!xml.isString("name") || !xml.isString("value"))
            throw exception::Exception() << "Missing or wrong typed attribute";
        valuemap[xml.getString("name")] = xml.getString("value");
    });
}

void Properties::load(const Properties& properties) {
    if (this != &properties)
        valuemap = properties.valuemap;
}

void Properties::loadFromSubBlock(xml::Xml& xml, const std::string& prefix) {
    xml::for_first_sub_block(xml, "properties", [&] { exception::with_prefix(prefix, [&] { load(xml); }); });
}

void Properties::clear() {
    valuemap.clear();
}

bool Properties::hasValue(const std::string& name) const {
    // Going through operator[] rather than valuemap[] keeps an unknown name from being inserted
    // with a default value.
    return (*this)[name] != nullptr;
}

const std::string& Properties::getValue(const std::string& name) const {
    const std::string* value = (*this)[name];
    if (value == nullptr)
        throw exception::Exception() << "No such property '" << name << "'";
    return *value;
}

void Properties::addProperty(const std::string& name, const std::string& value) {
    // An existing name gets the new value.
    valuemap[name] = value;
}

void Properties::removeProperty(const std::string& name) {
    // An unknown name is ignored.
    valuemap.erase(name);
}

const std::string* Properties::operator[](const std::string& name) const {
    const auto found = valuemap.find(name);
    return found == valuemap.end() ? nullptr : &found->second;
}

} // namespace tmx::base
