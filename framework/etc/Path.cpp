#include "framework/etc/Path.h"

#include <filesystem>
#include <fstream>
#include <ostream>

namespace {

// The position of the dot that starts the last name's extension, or npos when that name has none
// (a dot before the last '/' belongs to a folder name).
std::string::size_type extensionDot(const std::string& text) {
    const std::string::size_type dot = text.rfind('.');
    const std::string::size_type slash = text.rfind('/');
    if (dot == std::string::npos || (slash != std::string::npos && slash > dot))
        return std::string::npos;
    return dot;
}

// Cuts the text right after its last '/', or to nothing when it has none.
void cutAfterLastSlash(std::string& text) {
    const std::string::size_type slash = text.rfind('/');
    text.erase(slash == std::string::npos ? 0 : slash + 1);
}

} // namespace

Path::Path() {}

Path::Path(const char* cstring) {
    load(cstring);
}

Path::Path(const std::string& string) {
    load(string);
}

// A null text is taken as the empty path rather than read.
void Path::load(const char* cstring) {
    string = cstring != nullptr ? cstring : "";
}

void Path::load(const std::string& string) {
    this->string = string;
}

void Path::clear() {
    string.clear();
}

Path& Path::operator=(const char* cstring) {
    load(cstring);
    return *this;
}

Path& Path::operator=(const std::string& string) {
    load(string);
    return *this;
}

u32 Path::getLength() const {
    return static_cast<u32>(string.size());
}

bool Path::isEmpty() const {
    return string.empty();
}

Path::operator std::string() const {
    return string;
}

Path& Path::toDirectory() {
    if (extensionDot(string) == std::string::npos)
        return *this;
    if (string.find('/') == std::string::npos)
        string = "./";
    else
        cutAfterLastSlash(string);
    return *this;
}

Path Path::getDirectory() const {
    return Path(*this).toDirectory();
}

Path& Path::add(const Path& addpath, MODE nolocmode) {
    // Copied first: addpath may be this path.
    const std::string added = addpath.string;
    toDirectory();
    // A path from the root names the same file from every folder.
    if (added.compare(0, 1, "/") != 0 && (added.compare(0, 2, "./") == 0 || nolocmode == RELATIVE)) {
        cutAfterLastSlash(string);
        string += added;
    } else {
        string = added;
    }
    parseRelativeTokens();
    return *this;
}

// add() reduces the copy to its folder first.
Path Path::plus(const Path& addpath, MODE nolocmode) const {
    return Path(*this).add(addpath, nolocmode);
}

Path Path::getNormalised() const {
    const bool absolute = string.compare(0, 1, "/") == 0;
    std::string normalised;
    std::string last;
    std::string::size_type start = 0;
    while (start <= string.size()) {
        std::string::size_type end = string.find('/', start);
        if (end == std::string::npos)
            end = string.size();
        last = string.substr(start, end - start);
        if (!last.empty() && last != ".") {
            if (!normalised.empty())
                normalised += '/';
            normalised += last;
        }
        start = end + 1;
    }
    if (normalised.empty())
        return Path(absolute ? "/" : string.empty() ? "" : ".");
    // A last name of "" or "." says the text names a folder, as a trailing '/' does.
    if (last.empty() || last == ".")
        normalised += '/';
    return Path(absolute ? "/" + normalised : normalised);
}

bool Path::setExtension(const std::string& ext) {
    const std::string::size_type dot = extensionDot(string);
    if (dot == std::string::npos)
        return false;
    string.replace(dot + 1, std::string::npos, ext);
    parseRelativeTokens();
    return true;
}

// On Linux a folder opens for reading too, so the kind of file is checked first.
bool Path::exists() const {
    std::error_code error;
    if (!std::filesystem::is_regular_file(string, error))
        return false;
    std::ifstream file(string);
    return file.is_open();
}

bool Path::operator<(const Path& path) const {
    return string < path.string;
}

Path Path::operator+(const std::string& string) const {
    return Path(this->string + string);
}

Path& Path::operator+=(const std::string& string) {
    this->string += string;
    return *this;
}

// One pass, in place: the kept text never holds "/./", so a '/' that completes one can only end it, and
// dropping its "./" gives what replacing the first "/./" again and again gives.
void Path::parseRelativeTokens() {
    std::string::size_type kept = 0;
    for (std::string::size_type read = 0; read < string.size(); ++read) {
        string[kept++] = string[read];
        if (string[read] == '/' && kept >= 3 && string[kept - 2] == '.' && string[kept - 3] == '/')
            kept -= 2;
    }
    string.resize(kept);
}

std::ostream& operator<<(std::ostream& out, const Path& path) {
    return out << "[Path: '" << static_cast<std::string>(path) << "']";
}
