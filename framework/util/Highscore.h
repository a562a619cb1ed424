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
    // What one list read from a document may hold, so that the game's three lists, saved, stay inside
    // the high-score file's read bound (util::HIGHSCORE_BYTES_MAX) whatever the file held.
    static constexpr u32 ENTRIES_MAX = 1000;
    static constexpr u32 NAME_BYTES_MAX = 32;
    // The highest score the written form holds: it is written as a signed 32-bit number, and a
    // negative one is refused on reading.
    static constexpr u32 SCORE_MAX = 2147483647;

    Highscore();
    Highscore(u32 count);
    Highscore(const xml::Xml& xml);
    Highscore(const Highscore& other);
    ~Highscore();

    Highscore& operator=(const Highscore& other);

    void load(u32 count);
    // Reads the "highscore" element under the document's cursor, which stays where it is. Refuses a
    // list of more than ENTRIES_MAX entries, a negative score and a name that would not be saved as it
    // was read: longer than NAME_BYTES_MAX, of a character other than printable ASCII, or holding
    // "&#x", which TinyXML writes out unescaped and then reads as a character reference.
    void load(const xml::Xml& xml);
    void load(const Highscore& other);
    void clear();

    u32 getMaxEntries() const;
    const std::string& getEntryName(u32 index) const;
    u32 getEntryScore(u32 index) const;
    void setEntryName(u32 index, const std::string& name);
    void removeEntry(u32 index);

    // The rank addEntry would give the score, or -1; a score only equal to the last one does not rank.
    // A score above SCORE_MAX ranks and enters as SCORE_MAX.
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
