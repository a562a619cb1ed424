#ifndef FRAMEWORK_UTIL_CONFIG_H
#define FRAMEWORK_UTIL_CONFIG_H

#include "framework/etc/int.h"

#include <map>
#include <string>

class Path;

namespace util {

// Lines of name = value, with '#' starting a comment. Values are kept as text and converted on every
// read; errors name the line (counted from 0) or the key.
class Config {
public:
    Config();
    Config(const Path& path);
    Config(const std::string& string);
    Config(const Config& config);
    ~Config();

    Config& operator=(const Config& config);

    // A file above util::CONFIG_BYTES_MAX is refused unread.
    void load(const Path& path);
    // Adds to what is there; a name read again replaces its value.
    void load(const std::string& string);
    void load(const Config& config);
    void clear();

    const std::string& getString(const std::string& name) const;
    s32 getInteger(const std::string& name) const;
    double getFloat(const std::string& name) const;

    void setValue(const std::string& name, const std::string& value);
    void setValue(const std::string& name, int value);
    void setValue(const std::string& name, double value);
    void remove(const std::string& name);

    std::string toString() const;

private:
    std::map<std::string, std::string> valuemap;
};

} // namespace util

#endif
