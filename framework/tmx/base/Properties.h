#ifndef FRAMEWORK_TMX_BASE_PROPERTIES_H
#define FRAMEWORK_TMX_BASE_PROPERTIES_H

#include <map>
#include <string>

namespace xml {
class Xml;
}

namespace tmx::base {

// The free-form name and value pairs a map element carries; values stay text for the caller to read.
class Properties {
public:
    Properties();
    Properties(xml::Xml& xml);
    Properties(const Properties& properties);
    ~Properties();

    Properties& operator=(const Properties& properties);

    // Expects the cursor on a "properties" element and leaves it there, also when it fails.
    void load(xml::Xml& xml);
    void load(const Properties& properties);
    // Expects the cursor on the element that owns the properties: reads its first "properties" child, if
    // any, and returns to the element; a failure returns too and is raised behind `prefix`.
    void loadFromSubBlock(xml::Xml& xml, const std::string& prefix);
    void clear();

    bool hasValue(const std::string& name) const;
    const std::string& getValue(const std::string& name) const;
    void addProperty(const std::string& name, const std::string& value);
    void removeProperty(const std::string& name);

    // Null when there is no such property.
    const std::string* operator[](const std::string& name) const;

private:
    std::map<std::string, std::string> valuemap;
};

} // namespace tmx::base

#endif
