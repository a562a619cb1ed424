#include "framework/xml/NestingScan.h"

#include <tinyxml.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <vector>

namespace xml {

namespace {

constexpr const char* UTF8_BOM = "\xef\xbb\xbf";

bool isSpace(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}
// TinyXML takes every byte from 127 up for a letter.
bool isAlpha(char c) {
    const unsigned char b = static_cast<unsigned char>(c);
    return b >= 127 || std::isalpha(b) != 0;
}
bool isNameChar(char c) {
    const unsigned char b = static_cast<unsigned char>(c);
    return b >= 127 || std::isalnum(b) != 0 || c == '_' || c == '-' || c == '.' || c == ':';
}
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size())
        return false;
    for (std::string_view::size_type i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) !=
            std::tolower(static_cast<unsigned char>(prefix[i])))
            return false;
    return true;
}

} // namespace

NestingScan::NestingScan(const std::string& padded) : start(padded.data()), p(padded.data()) {}

NestingScan::Refusal NestingScan::refusal() {
    if (starts(UTF8_BOM, false))
        utf8 = encodingKnown = true;
    skipSpace();
    while (*p == '<' && refused.kind == Refusal::NONE) {
        const bool declaration = starts("<?xml", true);
        std::string_view encoding;
        if (!node(encoding))
            break;
        // As TinyXML does: the first top-level declaration settles the encoding, if a BOM has not.
        if (declaration && !encodingKnown) {
            utf8 =
                encoding.empty() || startsWithNoCase(encoding, "UTF-8") || startsWithNoCase(encoding, "UTF8");
            encodingKnown = true;
        }
        skipSpace();
    }
    return refused;
}

std::pair<u32, u32> NestingScan::rowAndColumn(const char* at) const {
    u32 row = 1, column = 1;
    for (const char* c = start; c < at; ++c)
        if (*c == '\n') {
            ++row;
            column = 1;
        } else {
            ++column;
        }
    return {row, column};
}

bool NestingScan::starts(const char* prefix, bool ignoreCase) const {
    const std::size_t length = std::strlen(prefix);
    for (std::size_t i = 0; i < length; ++i) {
        if (p[i] == '\0')
            return false;
        const unsigned char a = static_cast<unsigned char>(p[i]), b = static_cast<unsigned char>(prefix[i]);
        if (ignoreCase ? std::tolower(a) != std::tolower(b) : a != b)
            return false;
    }
    return true;
}

// One character of text or of a quoted value: a UTF-8 sequence is taken whole, NULs and all, and so is
// an entity; false where TinyXML gives up on a malformed one.
bool NestingScan::stepChar() {
    if (*p == '&')
        return stepEntity();
    p += utf8 ? TiXmlBase::utf8ByteTable[static_cast<unsigned char>(*p)] : 1;
    return true;
}

// A numeric entity ends at the first ';' after it and is taken when the digits run back from there to
// the nearest '#' (or 'x', in hexadecimal) - which need not be its own, so it may take in anything
// between, quotes and tags too. Named entities and a lone '&' hold none of the bytes that matter here.
bool NestingScan::stepEntity() {
    if (p[1] != '#' || p[2] == '\0') {
        ++p;
        return true;
    }
    const bool hex = p[2] == 'x';
    if (hex && p[3] == '\0')
        return false;
    const char* end = std::strchr(p + (hex ? 3 : 2), ';');
    if (end == nullptr)
        return false;
    for (const char* digit = end - 1; *digit != (hex ? 'x' : '#'); --digit)
        if (!(hex ? std::isxdigit(static_cast<unsigned char>(*digit))
                  : std::isdigit(static_cast<unsigned char>(*digit))))
            return false;
    p = end + 1;
    return true;
}

void NestingScan::skipSpace() {
    for (;;) {
        if (utf8 &&
            (starts(UTF8_BOM, false) || starts("\xef\xbf\xbe", false) || starts("\xef\xbf\xbf", false)))
            p += 3;
        else if (*p != '\0' && isSpace(*p))
            ++p;
        else
            return;
    }
}

// Moves past `end`, byte by byte; false when the text ends first.
bool NestingScan::skipPast(const char* end) {
    while (*p != '\0' && !starts(end, false))
        ++p;
    if (*p == '\0')
        return false;
    p += std::strlen(end);
    return true;
}

std::string_view NestingScan::name() {
    const char* start = p;
    if (*p == '\0' || !(isAlpha(*p) || *p == '_'))
        return {};
    while (*p != '\0' && isNameChar(*p))
        ++p;
    return std::string_view(start, p - start);
}

// name = value, the value quoted or not; false where TinyXML gives up.
bool NestingScan::attribute(std::string_view& attributename, std::string_view& value) {
    skipSpace();
    attributename = name();
    if (attributename.empty() || *p == '\0')
        return false;
    skipSpace();
    if (*p != '=')
        return false;
    ++p;
    skipSpace();
    if (*p == '\0')
        return false;
    const char* start = p;
    if (*p == '\'' || *p == '"') {
        const char quote[] = {*p, '\0'};
        start = ++p;
        while (*p != '\0' && *p != quote[0])
            if (!stepChar())
                return false;
        value = std::string_view(start, p - start);
        if (*p == '\0')
            return false;
        ++p;
        return true;
    }
    for (; *p != '\0' && !isSpace(*p) && *p != '/' && *p != '>'; ++p)
        if (*p == '\'' || *p == '"')
            return false;
    value = std::string_view(start, p - start);
    return true;
}

bool NestingScan::declaration(std::string_view& encoding) {
    p += 5;
    while (*p != '\0') {
        if (*p == '>') {
            ++p;
            return true;
        }
        skipSpace();
        if (starts("version", true) || starts("encoding", true) || starts("standalone", true)) {
            const bool isEncoding = starts("encoding", true);
            std::string_view attributename, value;
            if (!attribute(attributename, value))
                return false;
            if (isEncoding)
                encoding = value;
        } else {
            while (*p != '\0' && *p != '>' && !isSpace(*p))
                ++p;
        }
    }
    return false;
}

// Text up to the next '<' that TinyXML sees as one. White space and every byte below a UTF-8 lead
// byte are single characters; a lead byte or an entity before the '<' may take it in.
bool NestingScan::skipText() {
    for (;;) {
        const char* next = p + std::strcspn(p, "<&");
        const char* lead =
            utf8 ? std::find_if(p, next, [](char c) { return static_cast<unsigned char>(c) >= 0xC0; }) : next;
        p = lead;
        if (lead == next && *p != '&')
            return *p != '\0';
        if (!stepChar())
            return false;
    }
}

// One node from its '<'; false where TinyXML's parse ends.
bool NestingScan::node(std::string_view& encoding) {
    if (starts("<?xml", true))
        return declaration(encoding);
    if (starts("<!--", false))
        return (p += 4, skipPast("-->"));
    if (starts("<![CDATA[", false))
        return (p += 9, skipPast("]]>"));
    if (starts("<!", false) || !(isAlpha(p[1]) || p[1] == '_'))
        return skipPast(">");
    return element();
}

// An element and everything inside it, without recursion: the open elements are kept on a stack.
bool NestingScan::element() {
    std::vector<std::string_view> open;
    for (;;) {
        // At the '<' of a start tag.
        const char* tag = p;
        // As TinyXML: in UTF-8, a byte order mark (and its two kin) after the '<' counts as white space.
        ++p;
        skipSpace();
        const std::string_view tagname = name();
        if (tagname.empty() || *p == '\0')
            return false;
        bool empty = false;
        for (std::size_t attributes = 0;; ++attributes) {
            if (attributes > MAX_ATTRIBUTES) {
                refused = {Refusal::TOO_MANY_ATTRIBUTES, tag};
                return false;
            }
            skipSpace();
            if (*p == '\0')
                return false;
            if (*p == '/') {
                if (*++p != '>')
                    return false;
                ++p;
                empty = true;
                break;
            }
            if (*p == '>') {
                ++p;
                break;
            }
            std::string_view attributename, value;
            if (!attribute(attributename, value) || *p == '\0')
                return false;
        }
        if (!empty) {
            open.push_back(tagname);
            if (open.size() > MAX_NESTING) {
                refused = {Refusal::TOO_DEEP, tag};
                return false;
            }
        }
        // The content of the innermost open element, up to its next child or its end tag.
        for (;;) {
            if (open.empty())
                return true;
            skipSpace();
            if (*p == '\0')
                return false;
            if (*p != '<') {
                if (!skipText())
                    return false;
                continue;
            }
            if (starts("</", false)) {
                p += 2;
                if (std::strncmp(p, open.back().data(), open.back().size()) != 0)
                    return false;
                p += open.back().size();
                skipSpace();
                if (*p != '>')
                    return false;
                ++p;
                open.pop_back();
                continue;
            }
            if (!starts("<?xml", true) && !starts("<!", false) && (isAlpha(p[1]) || p[1] == '_'))
                break;
            std::string_view ignored;
            if (!node(ignored))
                return false;
        }
    }
}

} // namespace xml
