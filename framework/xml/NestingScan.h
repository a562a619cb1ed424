#ifndef FRAMEWORK_XML_NESTINGSCAN_H
#define FRAMEWORK_XML_NESTINGSCAN_H

#include "framework/etc/int.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace xml {

// TinyXML recurses once per nested element, without a bound: deep enough nesting overflows the stack,
// and long before that the parse slows down quadratically. No file of ours comes near this depth.
const std::size_t MAX_NESTING = 256;

// TinyXML looks each attribute of an element up among those before it: an element with very many costs
// time quadratic in their number. Ours hold a handful; a megabyte of elements that hold this many each
// still loads in a fraction of a second (docs/benchmarks.md, `text_bench`).
const std::size_t MAX_ATTRIBUTES = 256;

// TinyXML steps over a UTF-8 sequence whole, even when the text ends inside it, and so reads past the
// terminating NUL. The text it and the scan get ends at its first NUL and is followed by this many NULs,
// more than a sequence is long, so that every such step lands on one.
const std::string::size_type NUL_PADDING = 8;

// Finds where a text nests elements deeper than MAX_NESTING or gives one element more than MAX_ATTRIBUTES
// attributes, before TinyXML sees it. The scan follows TinyXML's own grammar step for step (which bytes
// each construct consumes, where UTF-8 sequences are stepped over whole, where the parse gives up), so
// that it meets exactly the elements and attributes TinyXML would read; it stops wherever TinyXML would
// stop with an error. The fuzz target fuzz/xml_fuzz.cpp guards
// that agreement: whatever the scan lets through, TinyXML must not build deeper or wider.
class NestingScan {
public:
    // The first element refused, at the '<' of its start tag.
    struct Refusal {
        enum Kind { NONE, TOO_DEEP, TOO_MANY_ATTRIBUTES };
        Kind kind = NONE;
        const char* at = nullptr;
    };

    // `padded` ends in NUL_PADDING NULs after its first NUL and outlives the scan.
    explicit NestingScan(const std::string& padded);

    Refusal refusal();

    // Row and column of a position, counted from 1.
    std::pair<u32, u32> rowAndColumn(const char* at) const;

private:
    bool starts(const char* prefix, bool ignoreCase) const;
    bool stepChar();
    bool stepEntity();
    void skipSpace();
    bool skipPast(const char* end);
    std::string_view name();
    bool attribute(std::string_view& attributename, std::string_view& value);
    bool declaration(std::string_view& encoding);
    bool skipText();
    bool node(std::string_view& encoding);
    bool element();

    const char* const start;
    const char* p;
    bool utf8 = false;
    bool encodingKnown = false;
    Refusal refused;
};

} // namespace xml

#endif
