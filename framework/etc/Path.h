#ifndef FRAMEWORK_ETC_PATH_H
#define FRAMEWORK_ETC_PATH_H

#include "framework/etc/int.h"

#include <iosfwd>
#include <string>

// A file name held as text. Only '/' separates names; nothing checks or normalises the text beyond
// collapsing "/./" when paths are joined.
class Path {
public:
    // How `add` reads a path found inside a file: as is (from the working directory) or from that
    // file's folder. A path beginning with "./" is always read from the folder, one beginning with '/'
    // always as is.
    enum MODE { ABSOLUTE = 0, RELATIVE = 1 };

    Path();
    Path(const char* cstring);
    Path(const std::string& string);

    void load(const char* cstring);
    void load(const std::string& string);
    void clear();

    Path& operator=(const char* cstring);
    Path& operator=(const std::string& string);

    u32 getLength() const;
    bool isEmpty() const;
    operator std::string() const;

    // A text whose last name has no extension is taken to name a folder and stays as it is.
    Path& toDirectory();
    Path getDirectory() const;
    Path& add(const Path& addpath, MODE nolocmode);
    Path plus(const Path& addpath, MODE nolocmode) const;
    // The spelling that keys a file: repeated '/' and '.' names dropped, a trailing '/' kept. A ".." stays,
    // since the name before it may be a link to a folder elsewhere.
    Path getNormalised() const;
    bool setExtension(const std::string& ext);
    // True only for a regular file that opens for reading.
    bool exists() const;

    bool operator<(const Path& path) const;
    Path operator+(const std::string& string) const;
    Path& operator+=(const std::string& string);

private:
    void parseRelativeTokens();

    std::string string;
};

// The form every message prints a path in: [Path: 'text'].
std::ostream& operator<<(std::ostream& out, const Path& path);

#endif
