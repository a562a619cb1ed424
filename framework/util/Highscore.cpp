/*
 * Keeps the list ordered best first by score. Loading from a document sorts it. addEntry finds the
 * rank with checkEntryPosition, inserts there and drops the last entry, so the list keeps the
 * length load gave it. Entries are reached by rank through entryAt, which walks the list and
 * throws past its end. getXml writes the entries in rank order as sibling "entry" elements under
 * "highscore", the form load(const xml::Xml&) reads back.
 */
#include "framework/util/Highscore.h"

#include "framework/exception/Exception.h"
#include "framework/xml/Xml.h"
#include "framework/xml/XmlVisitor.h"

#include <algorithm>
#include <iterator>

namespace util {

namespace {

// The position at that rank, for the constant and the changing list alike.
template <typename List> auto entryAt(List& list, u32 index) -> decltype(list.begin()) {
    // Walks from the front, so a read costs its rank in steps. An index equal to the size is
    // refused too, e.g. 3 in a list of 3.
    if (index >= list.size())
        throw exception::Exception() << "No such entry with index '" << index << "' in list of size '"
                                     << list.size() << "'";
    return std::next(list.begin(), index);
}

// The entry by its number in the document, and the document by its file when it came from one.
exception::Exception entryError(const xml::XmlVisitor& visitor, u32 number) {
    // Only the start of the message; the caller adds which rule the entry broke.
    exception::Exception e;
    e << "Entry " << number;
    if (!visitor.getPath().isEmpty())
        e << " of " << visitor.getPath();
    return e;
}

// A name TinyXML writes back so that it reads as the same name: the printable ASCII characters are
// each escaped or kept, but "&#x" is written as it is and read as the start of a character reference.
bool isSavedAsRead(const std::string& name) {
    // Space through tilde is exactly the printable ASCII range; a byte of 128 or above falls
    // outside it whether char is signed or not.
    for (const char c : name)
        if (c < ' ' || c > '~')
            return false;
    return name.find("&#x") == std::string::npos;
}

} // namespace

Highscore::Highscore() {}

Highscore::Highscore(u32 count) {
    load(count);
}

Highscore::Highscore(const xml::Xml& xml) {
    load(xml);
}

Highscore::Highscore(const Highscore& other) {
    load(other);
}

Highscore::~Highscore() {
    clear();
}

Highscore& Highscore::operator=(const Highscore& other) {
    load(other);
    return *this;
}

void Highscore::load(u32 count) {
    // Every entry starts at score 0 with an empty name, so any positive score ranks until better
    // ones fill the list.
    entrylist.assign(count, Entry(0, ""));
}

void Highscore::load(const xml::Xml& xml) {
    xml::XmlVisitor visitor = xml.getVisitor();
    // Cleared first, and again before each throw, so a refused document leaves an empty list
    // rather than part of one.
    clear();
    if (visitor.getBlockValue() != "highscore" || visitor.getBlockType() != xml::XML_BLOCK_ELEMENT)
        throw exception::Exception() << "Element blocks name must be 'highscore'";
    u32 number = 0;
    // number counts the entries already read; it reaches ENTRIES_MAX only at the 1001st entry, so
    // exactly ENTRIES_MAX entries are accepted.
    for (bool more = visitor.toSubBlock("entry"); more; more = visitor.toNextBlock("entry"), ++number) {
        if (!visitor.isInteger("score")) {
            clear();
            throw exception::Exception() << "No such integer attribute 'score' in entry";
        }
        if (!visitor.isString("name")) {
            clear();
            throw exception::Exception() << "No such attribute 'name' in entry";
        }
        const s32 score = visitor.getInteger("score");
        const std::string name = visitor.getString("name");
        if (number >= ENTRIES_MAX || score < 0 || name.size() > NAME_BYTES_MAX || !isSavedAsRead(name)) {
            clear();
            exception::Exception e = entryError(visitor, number);
            if (number >= ENTRIES_MAX)
                e << " is past the " << ENTRIES_MAX << " entries a list holds";
            else if (score < 0)
                e << " has a negative score '" << score << "'";
            else if (name.size() > NAME_BYTES_MAX)
                e << " has a name of " << name.size() << " bytes, more than " << NAME_BYTES_MAX;
            else
                e << " has a name of other than printable ASCII characters or holding '&#x'";
            throw e;
        }
        // The cast keeps the value, since a negative score was refused above.
        entrylist.push_back(Entry(static_cast<u32>(score), name));
    }
    // The list's own sort is stable: equal scores keep the document's order.
    entrylist.sort(cmp);
}

void Highscore::load(const Highscore& other) {
    if (this != &other)
        entrylist = other.entrylist;
}

void Highscore::clear() {
    entrylist.clear();
}

u32 Highscore::getMaxEntries() const {
    return static_cast<u32>(entrylist.size());
}

const std::string& Highscore::getEntryName(u32 index) const {
    return entryAt(entrylist, index)->second;
}

u32 Highscore::getEntryScore(u32 index) const {
    return entryAt(entrylist, index)->first;
}

void Highscore::setEntryName(u32 index, const std::string& name) {
    entryAt(entrylist, index)->second = name;
}

void Highscore::removeEntry(u32 index) {
    entrylist.erase(entryAt(entrylist, index));
}

s32 Highscore::checkEntryPosition(u32 score) const {
    // Clamped first, so a score above SCORE_MAX ranks as SCORE_MAX would, matching what addEntry
    // stores.
    score = std::min(score, SCORE_MAX);
    s32 rank = 0;
    for (const Entry& entry : entrylist) {
        // Strictly below: with scores 50, 30, 30, a score of 40 gets rank 1, while 30 passes every
        // entry and gets -1. An empty list ranks nothing.
        if (entry.first < score)
            return rank;
        ++rank;
    }
    return -1;
}

s32 Highscore::addEntry(u32 score, const std::string& name) {
    const s32 rank = checkEntryPosition(score);
    if (rank < 0)
        return rank;
    // rank is below the size here, so the inserted entry is never the one popped, and the list
    // keeps its length.
    entrylist.insert(std::next(entrylist.begin(), rank), Entry(std::min(score, SCORE_MAX), name));
    entrylist.pop_back();
    return rank;
}

xml::Xml Highscore::getXml() const {
    xml::Xml document;
    document.addSubBlock("highscore", xml::XML_BLOCK_ELEMENT);
    document.toSubBlock();
    if (entrylist.empty())
        return document;
    document.addSubBlock("entry", xml::XML_BLOCK_ELEMENT);
    document.toSubBlock();
    // The first entry fills the element made above, and a sibling is added only when another entry
    // follows, so no empty "entry" element is left at the end.
    for (std::list<Entry>::const_iterator entry = entrylist.begin(); entry != entrylist.end();) {
        // Scores are at most SCORE_MAX by load and addEntry, so the cast to s32 keeps them.
        document.setAttribute("score", static_cast<s32>(entry->first));
        document.setAttribute("name", entry->second);
        if (++entry != entrylist.end())
            document.addBlockAfterAndFollow("entry", xml::XML_BLOCK_ELEMENT);
    }
    return document;
}

bool Highscore::cmp(const Entry& first, const Entry& second) {
    // Strict, as list::sort needs, and descending, so the highest score sorts first.
    return first.first > second.first;
}

} // namespace util
