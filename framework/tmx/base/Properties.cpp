#include "framework/tmx/base/Properties.h"

#include "framework/exception/Exception.h"
#include "framework/xml/Xml.h"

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
    if (xml.toSubBlock("property")) {
        do {
            if (!xml.isString("name") || !xml.isString("value")) {
                xml.toBaseBlock();
                throw exception::Exception() << "Missing or wrong typed attribute";
            }
            valuemap[xml.getString("name")] = xml.getString("value");
        } while (xml.toNextBlock("property"));
        xml.toBaseBlock();
    }
}

void Properties::load(const Properties& properties) {
    if (this != &properties)
        valuemap = properties.valuemap;
}

void Properties::loadFromSubBlock(xml::Xml& xml, const std::string& prefix) {
    if (!xml.toSubBlock("properties"))
        return;
    try {
        load(xml);
    } catch (const exception::Exception& e) {
        xml.toBaseBlock();
        throw exception::Exception() << prefix << e.getDescription();
    }
    xml.toBaseBlock();
}

void Properties::clear() {
    valuemap.clear();
}

bool Properties::hasValue(const std::string& name) const {
    return (*this)[name] != nullptr;
}

const std::string& Properties::getValue(const std::string& name) const {
    const std::string* value = (*this)[name];
    if (value == nullptr)
        throw exception::Exception() << "No such property '" << name << "'";
    return *value;
}

void Properties::addProperty(const std::string& name, const std::string& value) {
    valuemap[name] = value;
}

void Properties::removeProperty(const std::string& name) {
    valuemap.erase(name);
}

const std::string* Properties::operator[](const std::string& name) const {
    const auto found = valuemap.find(name);
    return found == valuemap.end() ? nullptr : &found->second;
}

} // namespace tmx::base
