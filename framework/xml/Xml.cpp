#include "framework/xml/Xml.h"

#include "framework/exception/Exception.h"
#include "framework/util/string.h"
#include "framework/xml/XmlVisitor.h"

#include <tinyxml.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string_view>
#include <system_error>
#include <vector>

namespace xml {

namespace {

bool isBlock(const TiXmlNode* node) {
    return node->Type() == TiXmlNode::TINYXML_ELEMENT || node->Type() == TiXmlNode::TINYXML_TEXT;
}

bool isBlockOrDocument(const TiXmlNode* node) {
    return isBlock(node) || node->Type() == TiXmlNode::TINYXML_DOCUMENT;
}

// A null name matches every node.
bool isNamed(const TiXmlNode* node, const std::string* name) {
    return name == nullptr || node->ValueStr() == *name;
}

// The first block from `node` on along its siblings.
TiXmlNode* findBlock(TiXmlNode* node, const std::string* name) {
    for (; node != nullptr; node = node->NextSibling())
        if (isBlock(node) && isNamed(node, name))
            return node;
    return nullptr;
}

// The first block or document from `node` on up its chain of parents.
TiXmlNode* findBase(TiXmlNode* node, const std::string* name) {
    for (; node != nullptr; node = node->Parent())
        if (isBlockOrDocument(node) && isNamed(node, name))
            return node;
    return nullptr;
}

bool moveTo(TiXmlNode*& cursor, TiXmlNode* target) {
    if (target == nullptr)
        return false;
    cursor = target;
    return true;
}

u32 countBlocks(const TiXmlNode* parent, const std::string* name) {
    if (parent == nullptr)
        return 0;
    u32 count = 0;
    for (const TiXmlNode* node = parent->FirstChild(); node != nullptr; node = node->NextSibling())
        if (isBlock(node) && isNamed(node, name))
            ++count;
    return count;
}

const std::string* attributeOf(const TiXmlNode* node, const std::string& name) {
    const TiXmlElement* element = node != nullptr ? node->ToElement() : nullptr;
    return element != nullptr ? element->Attribute(name) : nullptr;
}

TiXmlElement* elementOf(TiXmlNode* node) {
    return node != nullptr ? node->ToElement() : nullptr;
}

std::unique_ptr<TiXmlNode> makeBlock(const std::string& name, XML_BLOCK_TYPE type) {
    if (type == XML_BLOCK_ELEMENT)
        return std::make_unique<TiXmlElement>(name);
    if (type == XML_BLOCK_TEXT)
        return std::make_unique<TiXmlText>(name);
    return nullptr;
}

// A document holds a single top-level block, so nothing is put beside one.
void insertSibling(TiXmlNode* cursor, const std::string& name, XML_BLOCK_TYPE type, bool after) {
    if (cursor == nullptr || cursor->Type() == TiXmlNode::TINYXML_DOCUMENT)
        return;
    TiXmlNode* parent = cursor->Parent();
    if (parent == nullptr || parent->Type() == TiXmlNode::TINYXML_DOCUMENT)
        return;
    const std::unique_ptr<TiXmlNode> block = makeBlock(name, type);
    if (block == nullptr)
        return;
    if (after)
        parent->InsertAfterChild(cursor, *block);
    else
        parent->InsertBeforeChild(cursor, *block);
}

// The appended block, or null when refused.
TiXmlNode* appendChild(TiXmlNode* cursor, const std::string& name, XML_BLOCK_TYPE type) {
    if (cursor == nullptr)
        return nullptr;
    if (cursor->Type() == TiXmlNode::TINYXML_DOCUMENT && findBlock(cursor->FirstChild(), nullptr) != nullptr)
        return nullptr;
    std::unique_ptr<TiXmlNode> block = makeBlock(name, type);
    if (block == nullptr)
        return nullptr;
    return cursor->LinkEndChild(block.release());
}

const TiXmlDeclaration* declarationOf(const TiXmlDocument* doc) {
    const TiXmlNode* first = doc->FirstChild();
    return first != nullptr ? first->ToDeclaration() : nullptr;
}

typedef const char* (TiXmlDeclaration::*DeclarationField)() const;

// The fallback when the document opens with no declaration or the declaration leaves the field empty.
std::string declarationText(const TiXmlDocument* doc, DeclarationField field, const std::string& fallback) {
    const TiXmlDeclaration* declaration = declarationOf(doc);
    const char* text = declaration != nullptr ? (declaration->*field)() : "";
    return *text != '\0' ? std::string(text) : fallback;
}

exception::Exception parseError(const TiXmlDocument& doc) {
    exception::Exception e;
    e << doc.ErrorDesc() << " row: " << doc.ErrorRow() << " column: " << doc.ErrorCol();
    return e;
}

// The parser reads whatever fopen accepts; a directory there makes it allocate its bogus size and throw
// std::bad_alloc, and a pipe blocks it. Only regular files (or names that fail to open anyway) go through.
bool isOpenable(const std::string& file) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(file, error);
    return !std::filesystem::exists(status) || std::filesystem::is_regular_file(status);
}

// TinyXML steps over a UTF-8 sequence whole, even when the text ends inside it, and so reads past the
// terminating NUL. The text it gets ends at its first NUL and is followed by more NULs than a sequence is
// long, so that every such step lands on one.
const std::string::size_type NUL_PADDING = 8;

// TinyXML recurses once per nested element, without a bound: deep enough nesting overflows the stack,
// and long before that the parse slows down quadratically. No file of ours comes near this depth.
const std::size_t MAX_NESTING = 256;

// The text up to its first NUL, padded; a file's text also has its CR LF and lone CR turned into LF, as
// TinyXML's own file reader does.
std::string paddedText(std::string_view text, bool fromFile) {
    text = text.substr(0, text.find('\0'));
    if (!fromFile || text.find('\r') == std::string_view::npos)
        return std::string(text).append(NUL_PADDING, '\0');
    std::string padded(text.size() + NUL_PADDING, '\0');
    char* out = &padded[0];
    for (std::string_view::size_type i = 0; i < text.size(); ++i) {
        const char c = text[i];
        *out++ = c == '\r' ? '\n' : c;
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
    }
    padded.resize(out - padded.data() + NUL_PADDING);
    return padded;
}

// The whole file, or false when it cannot be read.
bool readFile(const std::string& file, std::string& content) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    const std::streamoff size = in.is_open() ? static_cast<std::streamoff>(in.tellg()) : -1;
    if (size < 0)
        return false;
    in.seekg(0);
    content.resize(static_cast<std::string::size_type>(size));
    in.read(&content[0], size);
    content.resize(static_cast<std::string::size_type>(in.gcount()));
    return true;
}

// Finds where a text nests elements deeper than MAX_NESTING, before TinyXML sees it. The scan follows
// TinyXML's own grammar step for step (which bytes each construct consumes, where UTF-8 sequences are
// stepped over whole, where the parse gives up), so that it meets exactly the elements TinyXML would
// open; it stops wherever TinyXML would stop with an error. The text is padded as paddedText() pads it.
class NestingScan {
public:
    explicit NestingScan(const std::string& padded) : start(padded.data()), p(padded.data()) {}

    // The position of the first element too deep, or null.
    const char* tooDeep() {
        if (starts(UTF8_BOM, false))
            utf8 = encodingKnown = true;
        skipSpace();
        while (*p == '<' && !deepest) {
            const bool declaration = starts("<?xml", true);
            std::string_view encoding;
            if (!node(encoding))
                break;
            // As TinyXML does: the first top-level declaration settles the encoding, if a BOM has not.
            if (declaration && !encodingKnown) {
                utf8 = encoding.empty() || startsWithNoCase(encoding, "UTF-8") ||
                       startsWithNoCase(encoding, "UTF8");
                encodingKnown = true;
            }
            skipSpace();
        }
        return deepest;
    }

    // Row and column of a position, counted from 1.
    std::pair<u32, u32> rowAndColumn(const char* at) const {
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

private:
    static constexpr const char* UTF8_BOM = "\xef\xbb\xbf";

    static bool isSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
    // TinyXML takes every byte from 127 up for a letter.
    static bool isAlpha(char c) {
        const unsigned char b = static_cast<unsigned char>(c);
        return b >= 127 || std::isalpha(b) != 0;
    }
    static bool isNameChar(char c) {
        const unsigned char b = static_cast<unsigned char>(c);
        return b >= 127 || std::isalnum(b) != 0 || c == '_' || c == '-' || c == '.' || c == ':';
    }
    static bool startsWithNoCase(std::string_view text, std::string_view prefix) {
        if (text.size() < prefix.size())
            return false;
        for (std::string_view::size_type i = 0; i < prefix.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(text[i])) !=
                std::tolower(static_cast<unsigned char>(prefix[i])))
                return false;
        return true;
    }

    bool starts(const char* prefix, bool ignoreCase) const {
        const std::size_t length = std::strlen(prefix);
        for (std::size_t i = 0; i < length; ++i) {
            if (p[i] == '\0')
                return false;
            const unsigned char a = static_cast<unsigned char>(p[i]),
                                b = static_cast<unsigned char>(prefix[i]);
            if (ignoreCase ? std::tolower(a) != std::tolower(b) : a != b)
                return false;
        }
        return true;
    }

    // One character of text or of a quoted value: a UTF-8 sequence is taken whole, NULs and all, and so is
    // an entity; false where TinyXML gives up on a malformed one.
    bool stepChar() {
        if (*p == '&')
            return stepEntity();
        p += utf8 ? TiXmlBase::utf8ByteTable[static_cast<unsigned char>(*p)] : 1;
        return true;
    }

    // A numeric entity ends at the first ';' after it and is taken when the digits run back from there to
    // the nearest '#' (or 'x', in hexadecimal) - which need not be its own, so it may take in anything
    // between, quotes and tags too. Named entities and a lone '&' hold none of the bytes that matter here.
    bool stepEntity() {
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

    void skipSpace() {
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
    bool skipPast(const char* end) {
        while (*p != '\0' && !starts(end, false))
            ++p;
        if (*p == '\0')
            return false;
        p += std::strlen(end);
        return true;
    }

    std::string_view name() {
        const char* start = p;
        if (*p == '\0' || !(isAlpha(*p) || *p == '_'))
            return {};
        while (*p != '\0' && isNameChar(*p))
            ++p;
        return std::string_view(start, p - start);
    }

    // name = value, the value quoted or not; false where TinyXML gives up.
    bool attribute(std::string_view& attributename, std::string_view& value) {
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

    bool declaration(std::string_view& encoding) {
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
    bool skipText() {
        for (;;) {
            const char* next = p + std::strcspn(p, "<&");
            const char* lead =
                utf8 ? std::find_if(p, next, [](char c) { return static_cast<unsigned char>(c) >= 0xC0; })
                     : next;
            p = lead;
            if (lead == next && *p != '&')
                return *p != '\0';
            if (!stepChar())
                return false;
        }
    }

    // One node from its '<'; false where TinyXML's parse ends.
    bool node(std::string_view& encoding) {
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
    bool element() {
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
            for (;;) {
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
                    deepest = tag;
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

    const char* const start;
    const char* p;
    bool utf8 = false;
    bool encodingKnown = false;
    const char* deepest = nullptr;
};

// Parses padded text into `doc`, refusing too deep a nesting with the parser's kind of description.
// Returns the refusal's description, or empty when the text went to TinyXML.
std::string parseChecked(TiXmlDocument& doc, const std::string& padded) {
    NestingScan scan(padded);
    if (const char* deep = scan.tooDeep()) {
        const std::pair<u32, u32> at = scan.rowAndColumn(deep);
        exception::Exception e;
        e << "Elements nested deeper than " << MAX_NESTING << " row: " << at.first
          << " column: " << at.second;
        return e.getDescription();
    }
    doc.Parse(padded.c_str(), nullptr, TIXML_ENCODING_UNKNOWN);
    return doc.Error() ? parseError(doc).getDescription() : std::string();
}

} // namespace

Xml::Xml() : doc(nullptr), pollnode(nullptr) {
    init();
}

Xml::Xml(const Path& path) : Xml() {
    load(path);
}

Xml::Xml(const std::string& text) : Xml() {
    load(text);
}

Xml::Xml(const Xml& xml) : Xml() {
    load(xml);
}

Xml::Xml(Unconnected) : doc(nullptr), pollnode(nullptr) {}

// Not clear(): that would leave a fresh empty document behind.
Xml::~Xml() {
    delete doc;
}

Xml& Xml::operator=(const Xml& xml) {
    load(xml);
    return *this;
}

void Xml::init() {
    path.clear();
    def = Defaults();
    doc = new TiXmlDocument();
    pollnode = doc;
}

void Xml::clear() {
    delete doc;
    init();
}

void Xml::load(const Path& path) {
    // Copied before clear(): the path may be this document's own, as in a reload.
    const Path loaded = path;
    const std::string file = loaded;
    clear();
    std::string content, error;
    if (!isOpenable(file) || !readFile(file, content)) {
        doc->SetError(TiXmlBase::TIXML_ERROR_OPENING_FILE, nullptr, nullptr, TIXML_ENCODING_UNKNOWN);
        error = parseError(*doc).getDescription();
    } else {
        // Read here rather than by TinyXML, which gives its parser the text unpadded.
        doc->SetValue(file);
        error = parseChecked(*doc, paddedText(content, true));
    }
    if (error.empty()) {
        this->path = loaded;
        toRootBlock();
        return;
    }
    exception::Exception e;
    e << "Error in doc '" << file << "': " << error;
    // Whatever the parser built before it stopped is no content of ours.
    clear();
    throw e;
}

void Xml::load(const std::string& text) {
    clear();
    const std::string error = parseChecked(*doc, paddedText(text, false));
    if (!error.empty()) {
        exception::Exception e;
        e << "Error in xmldata: " << error;
        clear();
        throw e;
    }
    toRootBlock();
}

void Xml::load(const Xml& xml) {
    if (this == &xml)
        return;
    clear();
    *doc = *xml.doc;
    path = xml.path;
    def = xml.def;
    toRootBlock();
}

const Path& Xml::getPath() const {
    return path;
}

bool Xml::toRootBlock() {
    return moveTo(pollnode, findBlock(doc->FirstChild(), nullptr));
}

bool Xml::toRootBlock(const std::string& name) {
    return moveTo(pollnode, findBlock(doc->FirstChild(), &name));
}

bool Xml::toSubBlock() {
    return pollnode != nullptr && moveTo(pollnode, findBlock(pollnode->FirstChild(), nullptr));
}

bool Xml::toSubBlock(const std::string& name) {
    return pollnode != nullptr && moveTo(pollnode, findBlock(pollnode->FirstChild(), &name));
}

bool Xml::toNextBlock() {
    return pollnode != nullptr && moveTo(pollnode, findBlock(pollnode->NextSibling(), nullptr));
}

bool Xml::toNextBlock(const std::string& name) {
    return pollnode != nullptr && moveTo(pollnode, findBlock(pollnode->NextSibling(), &name));
}

// On the document node there is nowhere further up, which still counts as having arrived.
bool Xml::toBaseBlock() {
    if (pollnode == nullptr)
        return false;
    moveTo(pollnode, findBase(pollnode->Parent(), nullptr));
    return true;
}

bool Xml::toBaseBlock(const std::string& name) {
    return pollnode != nullptr && moveTo(pollnode, findBase(pollnode->Parent(), &name));
}

u32 Xml::getSubBlockCount() const {
    return countBlocks(pollnode, nullptr);
}

u32 Xml::getSubBlockCount(const std::string& name) const {
    return countBlocks(pollnode, &name);
}

bool Xml::hasAttribute(const std::string& name) const {
    return attributeOf(pollnode, name) != nullptr;
}

bool Xml::isString(const std::string& name) const {
    return hasAttribute(name);
}

bool Xml::isInteger(const std::string& name) const {
    const std::string* text = attributeOf(pollnode, name);
    return text != nullptr && util::string_is_integer(*text);
}

bool Xml::isFloat(const std::string& name) const {
    const std::string* text = attributeOf(pollnode, name);
    return text != nullptr && util::string_is_float(*text);
}

std::string Xml::getString(const std::string& name) const {
    const std::string* text = attributeOf(pollnode, name);
    return text != nullptr ? *text : def._string;
}

s32 Xml::getInteger(const std::string& name) const {
    return isInteger(name) ? util::string_to_integer(*attributeOf(pollnode, name)) : def._integer;
}

double Xml::getFloat(const std::string& name) const {
    return isFloat(name) ? util::string_to_float(*attributeOf(pollnode, name)) : def._float;
}

std::string Xml::getBlockValue() const {
    return pollnode != nullptr ? pollnode->ValueStr() : std::string();
}

XML_BLOCK_TYPE Xml::getBlockType() const {
    if (pollnode == nullptr)
        return XML_BLOCK_UNKNOWN;
    switch (pollnode->Type()) {
    case TiXmlNode::TINYXML_DOCUMENT:
        return XML_BLOCK_DOCUMENT;
    case TiXmlNode::TINYXML_ELEMENT:
        return XML_BLOCK_ELEMENT;
    case TiXmlNode::TINYXML_TEXT:
        return XML_BLOCK_TEXT;
    default:
        return XML_BLOCK_UNKNOWN;
    }
}

bool Xml::hasDeclaration() const {
    return declarationOf(doc) != nullptr;
}

bool Xml::hasVersion() const {
    return !declarationText(doc, &TiXmlDeclaration::Version, "").empty();
}

bool Xml::hasEncoding() const {
    return !declarationText(doc, &TiXmlDeclaration::Encoding, "").empty();
}

bool Xml::hasStandalone() const {
    return !declarationText(doc, &TiXmlDeclaration::Standalone, "").empty();
}

std::string Xml::getVersion() const {
    return declarationText(doc, &TiXmlDeclaration::Version, def._string);
}

std::string Xml::getEncoding() const {
    return declarationText(doc, &TiXmlDeclaration::Encoding, def._string);
}

std::string Xml::getStandalone() const {
    return declarationText(doc, &TiXmlDeclaration::Standalone, def._string);
}

void Xml::setDefaultString(const std::string& _string) {
    def._string = _string;
}

void Xml::setDefaultInteger(int _integer) {
    def._integer = _integer;
}

void Xml::setDefaultFloat(double _float) {
    def._float = _float;
}

void Xml::setAttribute(const std::string& name, const std::string& value) {
    if (TiXmlElement* element = elementOf(pollnode))
        element->SetAttribute(name, value);
}

void Xml::setAttribute(const std::string& name, int value) {
    setAttribute(name, util::integer_to_string(value));
}

void Xml::setAttribute(const std::string& name, double value) {
    setAttribute(name, util::float_to_string(value));
}

void Xml::removeAttribute(const std::string& name) {
    if (TiXmlElement* element = elementOf(pollnode))
        element->RemoveAttribute(name);
}

void Xml::setBlockValue(const std::string& value) {
    if (pollnode != nullptr)
        pollnode->SetValue(value);
}

void Xml::addBlockBefore(const std::string& name, XML_BLOCK_TYPE type) {
    insertSibling(pollnode, name, type, false);
}

void Xml::addBlockAfter(const std::string& name, XML_BLOCK_TYPE type) {
    insertSibling(pollnode, name, type, true);
}

void Xml::addBlockAfterAndFollow(const std::string& name, XML_BLOCK_TYPE type) {
    addBlockAfter(name, type);
    toNextBlock(name);
}

void Xml::addSubBlock(const std::string& name, XML_BLOCK_TYPE type) {
    appendChild(pollnode, name, type);
}

void Xml::addSubBlockAndFollow(const std::string& name, XML_BLOCK_TYPE type) {
    moveTo(pollnode, appendChild(pollnode, name, type));
}

void Xml::removeBlock() {
    if (pollnode == nullptr || pollnode->Type() == TiXmlNode::TINYXML_DOCUMENT)
        return;
    TiXmlNode* parent = pollnode->Parent();
    parent->RemoveChild(pollnode);
    pollnode = parent;
}

XmlVisitor Xml::getVisitor() const {
    return XmlVisitor(*this);
}

std::string Xml::toString() const {
    TiXmlPrinter printer;
    doc->Accept(&printer);
    return printer.Str();
}

} // namespace xml
