#ifndef FRAMEWORK_UTIL_HIGHSCORE_H
#define FRAMEWORK_UTIL_HIGHSCORE_H

#include "framework/etc/int.h"

#include <list>
#include <string>
#include <utility>

namespace xml {
class Xml;
}

namespace util {

// A fixed-length list of (score, name), best first; an entry that ranks pushes the last one out.
class Highscore {
public:
    Highscore();
    Highscore(u32 count);
    Highscore(const xml::Xml& xml);
    Highscore(const Highscore& other);
    ~Highscore();

    Highscore& operator=(const Highscore& other);

    void load(u32 count);
    // Reads the "highscore" element under the document's cursor, which stays where it is.
    void load(const xml::Xml& xml);
    void load(const Highscore& other);
    void clear();

    u32 getMaxEntries() const;
    const std::string& getEntryName(u32 index) const;
    u32 getEntryScore(u32 index) const;
    void setEntryName(u32 index, const std::string& name);
    void removeEntry(u32 index);

    // The rank addEntry would give the score, or -1; a score only equal to the last one does not rank.
    s32 checkEntryPosition(u32 score) const;
    s32 addEntry(u32 score, const std::string& name);

    xml::Xml getXml() const;

private:
    typedef std::pair<u32, std::string> Entry;

    static bool cmp(const Entry& first, const Entry& second);

    std::list<Entry> entrylist;
};

} // namespace util

#endif
