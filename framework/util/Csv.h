#ifndef FRAMEWORK_UTIL_CSV_H
#define FRAMEWORK_UTIL_CSV_H

#include "framework/etc/int.h"

#include <deque>
#include <string>
#include <string_view>
#include <vector>

class Path;

namespace util {

// Lines of cells split at any of a set of separator characters, kept as text. Typed reads of a missing
// or non-numeric cell give the object's defaults instead of failing.
class Csv {
public:
    Csv();
    Csv(const Path& path, const std::string& seperators);
    Csv(const std::string& text, const std::string& seperators);
    Csv(const Csv& csv);
    ~Csv();

    Csv& operator=(const Csv& csv);

    // A file above util::CSV_BYTES_MAX is refused unread.
    void load(const Path& path, const std::string& seperators);
    // Replaces the lines; the empty text changes nothing.
    void load(const std::string& text, const std::string& seperators);
    // Copies the lines only; the defaults stay this object's own.
    void load(const Csv& csv);
    void clear();

    u32 getLineCount() const;
    u32 getCellCount(u32 line) const;
    bool hasCell(u32 line, u32 cell) const;
    bool isInteger(u32 line, u32 cell) const;
    bool isFloat(u32 line, u32 cell) const;
    const std::string& getString(u32 line, u32 cell) const;
    // A negative value wraps; values from the s32 minimum to the u32 maximum read as written.
    u32 getInteger(u32 line, u32 cell) const;
    double getFloat(u32 line, u32 cell) const;

    // Grows the lines and cells as far as needed.
    void setString(u32 line, u32 cell, const std::string& _string);
    void setInteger(u32 line, u32 cell, int _integer);
    void setFloat(u32 line, u32 cell, double _float);

    void setDefaultString(const std::string& _string);
    void setDefaultInteger(int _integer);
    void setDefaultFloat(double _float);

    // Cells joined with ",", whatever they were split at.
    std::string toString() const;

private:
    struct Defaults {
        std::string _string;
        s32 _integer;
        double _float;
    };

    // A cell is a stretch of `text` until it needs a string of its own: when set, or handed out by
    // getString. So a large text costs its bytes and a few more per cell, not a string per cell.
    struct Cell {
        u64 begin;  // in `text`, or for a string of its own its index in `strings`
        u32 length; // a text of 4 GiB or more would be needed for a cell this long to clash
    };
    static constexpr u32 OWN_STRING = 0xFFFFFFFF;

    void init();
    // One past the index in `cells` of the line's last cell.
    u64 lineEnd(u32 line) const;
    // Where the cell's text lies, followed somewhere by a NUL; the number reads read it in place.
    std::string_view viewOf(u32 line, u32 cell) const;

    std::string text;
    // Every line's cells in a row; line i owns those from linestarts[i] to the next line's start.
    mutable std::vector<Cell> cells;
    std::vector<u64> linestarts;
    // Never moved once made, since getString hands out references to them.
    mutable std::deque<std::string> strings;
    Defaults def;
};

} // namespace util

#endif
