/*
 * Parses separated text into one flat array of cells that point into a kept copy of the text, plus
 * the index of each line's first cell. A cell stays a view of the text until getString or
 * setString moves it into the strings list. That cell then gets length OWN_STRING, and its begin
 * becomes an index into that list. Reads of a missing cell return the defaults.
 */
#include "framework/util/Csv.h"

#include "framework/etc/Path.h"
#include "framework/exception/Exception.h"
#include "framework/util/file_bounds.h"
#include "framework/util/std.h"
#include "framework/util/string.h"

namespace util {

namespace {

// A cell's view is followed by a NUL somewhere, as reading in place needs.
bool readInteger(std::string_view cell, s32& value) {
    return string_read_integer(cell.data(), cell.size(), value);
}

bool readFloat(std::string_view cell, double& value) {
    return string_read_float(cell.data(), cell.size(), value);
}

} // namespace

Csv::Csv() {
    init();
}

// Delegates to the default constructor so the defaults are set before loading.
Csv::Csv(const Path& path, const std::string& seperators) : Csv() {
    load(path, seperators);
}

Csv::Csv(const std::string& text, const std::string& seperators) : Csv() {
    load(text, seperators);
}

Csv::Csv(const Csv& csv) : Csv() {
    load(csv);
}

Csv::~Csv() {
    clear();
}

Csv& Csv::operator=(const Csv& csv) {
    load(csv);
    return *this;
}

void Csv::init() {
    // Zeroes the default integer and float; clear also empties the default string before calling
    // this.
    def._integer = 0;
    def._float = 0.0;
}

void Csv::load(const Path& path, const std::string& seperators) {
    load(file_to_string(path, CSV_BYTES_MAX), seperators);
}

// One pass over the text: a line ends at LF, CR or CR LF, a cell at any separator.
void Csv::load(const std::string& text, const std::string& seperators) {
    // Empty text returns before anything is replaced, so earlier content stays.
    if (text.empty())
        return;
    // Marks each separator byte, plus CR and LF, as a cell end, indexed by unsigned byte value.
    bool ends[256] = {};
    for (char c : seperators)
        ends[static_cast<unsigned char>(c)] = true;
    ends[static_cast<unsigned char>('\r')] = ends[static_cast<unsigned char>('\n')] = true;
    // Built aside: the text may be one of this object's own cells. Counted first, so that the cells are
    // allocated once.
    std::string copy = text;
    const char* data = copy.data();
    const u64 size = copy.size();
    // One more than the number of end bytes, an upper bound on the cell count. For "a,b\r\nc" it
    // is 4, because CR LF counts twice but closes one cell, and the resize below trims the array
    // to 3.
    u64 count = 1;
    for (u64 i = 0; i < size; ++i)
        count += ends[static_cast<unsigned char>(data[i])];
    // Every byte writes the cell that is open, and only an end moves on to the next: cells of a few
    // bytes would make a branch per end mispredict half the time.
    std::vector<Cell> newcells(count);
    Cell* out = newcells.data();
    std::vector<u64> newstarts(1, 0);
    u64 n = 0, begin = 0;
    for (u64 i = 0; i < size; ++i) {
        const char c = data[i];
        const bool end = ends[static_cast<unsigned char>(c)];
        // Rewrites the open cell on every byte. On an end byte the length i - begin leaves that
        // byte out. For "a,b" the comma sets cell 0 to {0,1} and opens the next cell at 2.
        out[n] = Cell{begin, static_cast<u32>(i - begin)};
        n += end;
        begin = end ? i + 1 : begin;
        if (c == '\r' || c == '\n') {
            // For CR LF the LF is skipped and the next cell begins after it; newstarts records n,
            // the first cell of the new line.
            if (c == '\r' && i + 1 < size && data[i + 1] == '\n')
                begin = ++i + 1;
            newstarts.push_back(n);
        }
    }
    // Closes the last cell. Text ending in a line end therefore gives a final line holding one
    // empty cell: "a\n" yields two lines.
    out[n] = Cell{begin, static_cast<u32>(size - begin)};
    newcells.resize(n + 1);
    // The new data replaces the old only once the whole text is parsed.
    this->text.swap(copy);
    cells.swap(newcells);
    linestarts.swap(newstarts);
    // Old own strings belonged to cells that are now gone.
    strings.clear();
}

void Csv::load(const Csv& csv) {
    if (this == &csv)
        return;
    text = csv.text;
    cells = csv.cells;
    linestarts = csv.linestarts;
    strings = csv.strings;
}

void Csv::clear() {
    text.clear();
    cells.clear();
    linestarts.clear();
    strings.clear();
    def._string.clear();
    init();
}

u32 Csv::getLineCount() const {
    return static_cast<u32>(linestarts.size());
}

u32 Csv::getCellCount(u32 line) const {
    if (line >= getLineCount())
        throw exception::Exception() << "No such line '" << line << "', linecount is '" << getLineCount()
                                     << "'";
    // A line's cells run from its start to the next line's start, and the last line runs to the
    // end of cells.
    return static_cast<u32>(lineEnd(line) - linestarts[line]);
}

u64 Csv::lineEnd(u32 line) const {
    return line + 1 < linestarts.size() ? linestarts[line + 1] : cells.size();
}

bool Csv::hasCell(u32 line, u32 cell) const {
    return line < linestarts.size() && linestarts[line] + cell < lineEnd(line);
}

std::string_view Csv::viewOf(u32 line, u32 cell) const {
    const Cell& c = cells[linestarts[line] + cell];
    if (c.length == OWN_STRING)
        return strings[c.begin];
    return std::string_view(text.c_str() + c.begin, c.length);
}

bool Csv::isInteger(u32 line, u32 cell) const {
    s32 value;
    return hasCell(line, cell) && readInteger(viewOf(line, cell), value);
}

bool Csv::isFloat(u32 line, u32 cell) const {
    double value;
    return hasCell(line, cell) && readFloat(viewOf(line, cell), value);
}

const std::string& Csv::getString(u32 line, u32 cell) const {
    if (!hasCell(line, cell))
        return def._string;
    // The first read copies the cell out of text into strings and repoints the cell there; later
    // reads return that same entry.
    Cell& c = cells[linestarts[line] + cell];
    if (c.length != OWN_STRING) {
        strings.push_back(text.substr(c.begin, c.length));
        c = Cell{strings.size() - 1, OWN_STRING};
    }
    return strings[c.begin];
}

// Read as unsigned, so that a tile number with its top bit set keeps the value the text gives it.
u32 Csv::getInteger(u32 line, u32 cell) const {
    // Starts from the default integer, which is returned when the cell does not exist.
    u32 value = static_cast<u32>(def._integer);
    if (hasCell(line, cell)) {
        const std::string_view text = viewOf(line, cell);
        string_read_unsigned(text.data(), text.size(), value);
    }
    return value;
}

double Csv::getFloat(u32 line, u32 cell) const {
    double value = def._float;
    if (hasCell(line, cell))
        readFloat(viewOf(line, cell), value);
    return value;
}

void Csv::setString(u32 line, u32 cell, const std::string& _string) {
    // Writing past the last line appends empty lines, each starting at the current end of cells.
    while (linestarts.size() <= line)
        linestarts.push_back(cells.size());
    const u32 count = getCellCount(line);
    if (cell >= count) {
        const u64 end = linestarts[line] + count;
        // Pads the line with empty cells up to cell + 1 and shifts every later line start by the
        // same count. A line of 2 cells set at cell 4 gains 3 cells, and later starts move by 3.
        cells.insert(cells.begin() + end, u64(cell) + 1 - count, Cell{0, 0});
        for (u64 later = line + 1; later < linestarts.size(); ++later)
            linestarts[later] += u64(cell) + 1 - count;
    }
    Cell& c = cells[linestarts[line] + cell];
    // An own string is overwritten in place; a view cell gets a new entry appended to strings.
    if (c.length == OWN_STRING) {
        strings[c.begin] = _string;
        return;
    }
    strings.push_back(_string);
    c = Cell{strings.size() - 1, OWN_STRING};
}

void Csv::setInteger(u32 line, u32 cell, int _integer) {
    setString(line, cell, integer_to_string(_integer));
}

void Csv::setFloat(u32 line, u32 cell, double _float) {
    setString(line, cell, float_to_string(_float));
}

void Csv::setDefaultString(const std::string& _string) {
    def._string = _string;
}

void Csv::setDefaultInteger(int _integer) {
    def._integer = _integer;
}

void Csv::setDefaultFloat(double _float) {
    def._float = _float;
}

std::string Csv::toString() const {
    std::string joined;
    for (u32 line = 0; line < getLineCount(); ++line) {
        for (u32 cell = 0; cell < getCellCount(line); ++cell) {
            // Always joins cells with commas, whatever separators were loaded, and ends each line
            // with LF.
            joined += cell > 0 ? "," : "";
            joined += viewOf(line, cell);
        }
        joined += "\n";
    }
    return joined;
}

} // namespace util
