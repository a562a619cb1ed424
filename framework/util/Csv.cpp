#include "framework/util/Csv.h"

#include "framework/etc/Path.h"
#include "framework/exception/Exception.h"
#include "framework/util/std.h"
#include "framework/util/string.h"

namespace util {

namespace {

std::vector<std::string> splitCells(const std::string& line, const std::string& seperators) {
    std::vector<std::string> cells;
    std::string::size_type begin = 0;
    for (std::string::size_type end; (end = line.find_first_of(seperators, begin)) != std::string::npos;
         begin = end + 1)
        cells.push_back(line.substr(begin, end - begin));
    cells.push_back(line.substr(begin));
    return cells;
}

} // namespace

Csv::Csv() {
    init();
}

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
    def._integer = 0;
    def._float = 0.0;
}

void Csv::load(const Path& path, const std::string& seperators) {
    load(file_to_string(path), seperators);
}

void Csv::load(const std::string& text, const std::string& seperators) {
    if (text.empty())
        return;
    // Built aside: the text may be one of this object's own cells.
    std::vector<std::vector<std::string>> lines;
    std::string::size_type begin = 0;
    for (;;) {
        const std::string::size_type end = text.find_first_of("\r\n", begin);
        lines.push_back(splitCells(text.substr(begin, end - begin), seperators));
        if (end == std::string::npos)
            break;
        begin = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    linevector.swap(lines);
}

void Csv::load(const Csv& csv) {
    if (this != &csv)
        linevector = csv.linevector;
}

void Csv::clear() {
    linevector.clear();
    def._string.clear();
    init();
}

u32 Csv::getLineCount() const {
    return static_cast<u32>(linevector.size());
}

u32 Csv::getCellCount(u32 line) const {
    if (line >= getLineCount())
        throw exception::Exception() << "No such line '" << line << "', linecount is '" << getLineCount()
                                     << "'";
    return static_cast<u32>(linevector[line].size());
}

bool Csv::hasCell(u32 line, u32 cell) const {
    return line < getLineCount() && cell < linevector[line].size();
}

bool Csv::isInteger(u32 line, u32 cell) const {
    return hasCell(line, cell) && string_is_integer(linevector[line][cell]);
}

bool Csv::isFloat(u32 line, u32 cell) const {
    return hasCell(line, cell) && string_is_float(linevector[line][cell]);
}

const std::string& Csv::getString(u32 line, u32 cell) const {
    return hasCell(line, cell) ? linevector[line][cell] : def._string;
}

u32 Csv::getInteger(u32 line, u32 cell) const {
    const s32 value = isInteger(line, cell) ? string_to_integer(linevector[line][cell]) : def._integer;
    return static_cast<u32>(value);
}

double Csv::getFloat(u32 line, u32 cell) const {
    return isFloat(line, cell) ? string_to_float(linevector[line][cell]) : def._float;
}

void Csv::setString(u32 line, u32 cell, const std::string& _string) {
    if (line >= linevector.size())
        linevector.resize(line + 1);
    std::vector<std::string>& cells = linevector[line];
    if (cell >= cells.size())
        cells.resize(cell + 1);
    cells[cell] = _string;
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
    std::string text;
    for (const std::vector<std::string>& cells : linevector) {
        for (std::vector<std::string>::size_type i = 0; i < cells.size(); ++i)
            text += (i > 0 ? "," : "") + cells[i];
        text += "\n";
    }
    return text;
}

} // namespace util
