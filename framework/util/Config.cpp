#include "framework/util/Config.h"

#include "framework/etc/Path.h"
#include "framework/exception/Exception.h"
#include "framework/exception/with_prefix.h"
#include "framework/util/file_bounds.h"
#include "framework/util/std.h"
#include "framework/util/string.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace util {

namespace {

bool isBlank(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

std::string::size_type firstNonBlank(const std::string& text) {
    for (std::string::size_type i = 0; i < text.size(); ++i)
        if (!isBlank(text[i]))
            return i;
    return std::string::npos;
}

bool isAllBlank(const std::string& text) {
    return firstNonBlank(text) == std::string::npos;
}

// The first word: from the first non-blank up to the next blank.
std::string firstWord(const std::string& text) {
    const std::string::size_type begin = firstNonBlank(text);
    std::string::size_type end = begin;
    while (end < text.size() && !isBlank(text[end]))
        ++end;
    return text.substr(begin, end - begin);
}

std::string trimmed(const std::string& text) {
    const std::string::size_type begin = firstNonBlank(text);
    std::string::size_type end = text.size();
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

exception::Exception lineError(u32 number, const std::string& line) {
    exception::Exception e;
    e << "Error in line '" << number << "'('" << line << "'): ";
    return e;
}

// Conversion failures and missing names alike are reported under the key that was asked for.
template <typename Read>
auto readAs(const char* kind, const std::string& name, Read read) -> decltype(read()) {
    return exception::with_prefix(std::string("Error whilst reading ") + kind + " '" + name + "': ", read);
}

} // namespace

Config::Config() {}

Config::Config(const Path& path) {
    load(path);
}

Config::Config(const std::string& string) {
    load(string);
}

Config::Config(const Config& config) {
    load(config);
}

Config::~Config() {
    clear();
}

Config& Config::operator=(const Config& config) {
    load(config);
    return *this;
}

void Config::load(const Path& path) {
    load(file_to_string(path, CONFIG_BYTES_MAX));
}

// Line by line, each cut out as it comes: a file of millions of lines is never held as a list of them.
// A line ends at LF, CR or CR LF, and a final line end adds no empty line.
void Config::load(const std::string& string) {
    // The text may be one of this object's own values, which its lines may replace while they are read.
    for (const std::pair<const std::string, std::string>& entry : valuemap)
        if (&entry.second == &string) {
            load(std::string(string));
            return;
        }
    u32 number = 0;
    for (std::string::size_type begin = 0; begin < string.size();) {
        const std::string::size_type end = std::min(string.find_first_of("\r\n", begin), string.size());
        const std::string line = string.substr(begin, end - begin);
        begin = end + (string.compare(end, 2, "\r\n") == 0 ? 2 : 1);
        const std::string content = line.substr(0, line.find('#'));
        if (!isAllBlank(content)) {
            const std::vector<std::string> sides = string_split_to_vector(content, "=");
            if (sides.size() != 2)
                throw lineError(number, line) << "Illegal or missing '='";
            for (const std::string& side : sides)
                if (isAllBlank(side))
                    throw lineError(number, line) << "Illegal or missing name/value '" << side << "'";
            valuemap[firstWord(sides[0])] = trimmed(sides[1]);
        }
        ++number;
    }
}

void Config::load(const Config& config) {
    if (this != &config)
        valuemap = config.valuemap;
}

void Config::clear() {
    valuemap.clear();
}

const std::string& Config::getString(const std::string& name) const {
    const std::map<std::string, std::string>::const_iterator entry = valuemap.find(name);
    if (entry == valuemap.end())
        throw exception::Exception() << "No such entry '" << name << "'";
    return entry->second;
}

s32 Config::getInteger(const std::string& name) const {
    return readAs("integer", name, [&] { return string_to_integer(getString(name)); });
}

double Config::getFloat(const std::string& name) const {
    return readAs("float", name, [&] { return string_to_float(getString(name)); });
}

void Config::setValue(const std::string& name, const std::string& value) {
    valuemap[name] = value;
}

void Config::setValue(const std::string& name, int value) {
    setValue(name, integer_to_string(value));
}

void Config::setValue(const std::string& name, double value) {
    setValue(name, float_to_string(value));
}

void Config::remove(const std::string& name) {
    valuemap.erase(name);
}

std::string Config::toString() const {
    std::string text;
    for (const std::pair<const std::string, std::string>& entry : valuemap)
        text += entry.first + "=" + entry.second + "\n";
    return text;
}

} // namespace util
