/*
 * Wraps a TinyXML document with a cursor, pollnode. The to*Block methods move the cursor among
 * elements and text nodes ("blocks"), and the attribute and block methods act on the node under
 * it. Loading pads the text with NULs and runs NestingScan over it before TinyXML parses. Any
 * failure clears the document before throwing, so no half-parsed content remains. Every load
 * starts with clear(), which makes a fresh document, and ends with toRootBlock(). Defaults in def
 * answer for missing attributes and declaration fields.
 */
#include "framework/xml/Xml.h"

#include "framework/exception/Exception.h"
#include "framework/util/file_bounds.h"
#include "framework/util/std.h"
#include "framework/util/string.h"
#include "framework/xml/NestingScan.h"
#include "framework/xml/XmlVisitor.h"

#include <tinyxml.h>

#include <memory>
#include <optional>
#include <utility>

namespace xml {

namespace {

// Only elements and text count as blocks, so navigation and counting step over comments,
// declarations and unknown nodes.
bool isBlock(const TiXmlNode* node) {
    return node->Type() == TiXmlNode::TINYXML_ELEMENT || node->Type() == TiXmlNode::TINYXML_TEXT;
}

bool isBlockOrDocument(const TiXmlNode* node) {
    return isBlock(node) || node->Type() == TiXmlNode::TINYXML_DOCUMENT;
}

// A null name matches every node.
bool isNamed(const TiXmlNode* node, const std::string* name) {
    // ValueStr is an element's tag name but a text node's content, so a name matches a text block
    // by its text.
    return name == nullptr || node->ValueStr() == *name;
}

// The first block from `node` on along its siblings.
TiXmlNode* findBlock(TiXmlNode* node, const std::string* name) {
    // Starts at `node` itself, so callers pass FirstChild() or NextSibling() to look beyond the
    // cursor.
    for (; node != nullptr; node = node->NextSibling())
        if (isBlock(node) && isNamed(node, name))
            return node;
    return nullptr;
}

// The first block or document from `node` on up its chain of parents.
TiXmlNode* findBase(TiXmlNode* node, const std::string* name) {
    // Includes `node` itself; callers pass Parent(), so the cursor never counts as its own base.
    for (; node != nullptr; node = node->Parent())
        if (isBlockOrDocument(node) && isNamed(node, name))
            return node;
    return nullptr;
}

// A null target leaves the cursor where it was, so a failed move changes nothing.
bool moveTo(TiXmlNode*& cursor, TiXmlNode* target) {
    if (target == nullptr)
        return false;
    cursor = target;
    return true;
}

// Counts direct children only, not deeper descendants.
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

// Any other type gives null, so the adders do nothing for a document or unknown block type.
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
    // The block is passed by reference and the parent links its own copy, so the unique_ptr still
    // frees this one.
    if (after)
        parent->InsertAfterChild(cursor, *block);
    else
        parent->InsertBeforeChild(cursor, *block);
}

// The appended block, or null when refused.
TiXmlNode* appendChild(TiXmlNode* cursor, const std::string& name, XML_BLOCK_TYPE type) {
    if (cursor == nullptr)
        return nullptr;
    // The document refuses a second block once it holds one. Comments or a declaration alone do
    // not count as one.
    if (cursor->Type() == TiXmlNode::TINYXML_DOCUMENT && findBlock(cursor->FirstChild(), nullptr) != nullptr)
        return nullptr;
    std::unique_ptr<TiXmlNode> block = makeBlock(name, type);
    if (block == nullptr)
        return nullptr;
    // LinkEndChild takes ownership of the node itself, so the pointer is released rather than
    // freed.
    return cursor->LinkEndChild(block.release());
}

const TiXmlDeclaration* declarationOf(const TiXmlDocument* doc) {
    const TiXmlNode* first = doc->FirstChild();
    // A declaration is seen only as the first child; one placed after a comment is not found.
    return first != nullptr ? first->ToDeclaration() : nullptr;
}

typedef const char* (TiXmlDeclaration::*DeclarationField)() const;

// The fallback when the document opens with no declaration or the declaration leaves the field empty.
std::string declarationText(const TiXmlDocument* doc, DeclarationField field, const std::string& fallback) {
    const TiXmlDeclaration* declaration = declarationOf(doc);
    const char* text = declaration != nullptr ? (declaration->*field)() : "";
    // Either no declaration or an empty field falls back to the given text.
    return *text != '\0' ? std::string(text) : fallback;
}

exception::Exception parseError(const TiXmlDocument& doc) {
    exception::Exception e;
    e << doc.ErrorDesc() << " row: " << doc.ErrorRow() << " column: " << doc.ErrorCol();
    return e;
}

// The text up to its first NUL, padded, in the string it came in: a file's bytes are read with room for
// the padding, so they are neither copied nor moved. A file's text also has its CR LF and lone CR turned
// into LF, as TinyXML's own file reader does.
std::string paddedText(std::string text, bool fromFile) {
    // `text` is taken by value, so file bytes moved in keep the room reserved for NUL_PADDING and
    // the append does not reallocate. Cutting at the first NUL before padding makes the scan and
    // the parser see the same end.
    const std::string::size_type nul = text.find('\0');
    if (nul != std::string::npos)
        text.erase(nul);
    if (fromFile)
        util::string_wrap_newlines(text);
    text.append(NUL_PADDING, '\0');
    return text;
}

// Parses padded text into `doc`, refusing too deep a nesting or too many attributes of one element with
// the parser's kind of description. Returns the refusal's description, or empty when the text went to
// TinyXML.
std::string parseChecked(TiXmlDocument& doc, const std::string& padded) {
    NestingScan scan(padded);
    // The scan runs first, so a refused text never reaches TinyXML. The message mirrors
    // parseError's " row: R column: C" form, so callers format both alike.
    const NestingScan::Refusal refusal = scan.refusal();
    if (refusal.kind != NestingScan::Refusal::NONE) {
        const std::pair<u32, u32> at = scan.rowAndColumn(refusal.at);
        exception::Exception e;
        if (refusal.kind == NestingScan::Refusal::TOO_DEEP)
            e << "Elements nested deeper than " << MAX_NESTING;
        else
            e << "Element with more than " << MAX_ATTRIBUTES << " attributes";
        e << " row: " << at.first << " column: " << at.second;
        return e.getDescription();
    }
    // An unknown encoding lets TinyXML settle it from a BOM or the declaration, which is the rule
    // NestingScan follows too.
    doc.Parse(padded.c_str(), nullptr, TIXML_ENCODING_UNKNOWN);
    return doc.Error() ? parseError(doc).getDescription() : std::string();
}

} // namespace

// init() makes a document, so every constructor but the Unconnected one leaves doc non-null, with
// the cursor on it.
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

// doc stays null until clear() or a load makes one; methods that read doc, such as toString or
// toRootBlock, need that first.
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

// The old nodes are freed, so any earlier cursor position is gone; init puts the cursor back on
// the new document.
void Xml::clear() {
    delete doc;
    init();
}

void Xml::load(const Path& path) {
    load(path, util::XML_BYTES_MAX);
}

void Xml::load(const Path& path, u64 size_max) {
    // Copied before clear(): the path may be this document's own, as in a reload.
    const Path loaded = path;
    const std::string file = loaded;
    clear();
    std::string error;
    // Read here rather than by TinyXML, which gives its parser the text unpadded and reads whatever
    // fopen accepts: a directory, a pipe, a file of any size.
    std::optional<util::FileBytes> content = util::file_to_bytes_if_present(loaded, size_max, NUL_PADDING);
    // Missing, unopenable and non-regular files all take TinyXML's file-opening error, so their
    // message reads as the parser's own. An oversized file instead throws from the read, leaving
    // the empty document made by clear().
    if (!content) {
        doc->SetError(TiXmlBase::TIXML_ERROR_OPENING_FILE, nullptr, nullptr, TIXML_ENCODING_UNKNOWN);
        error = parseError(*doc).getDescription();
    } else {
        doc->SetValue(file);
        error = parseChecked(*doc, paddedText(std::move(content->bytes), true));
    }
    if (error.empty()) {
        // The path is kept only on success; a failure leaves the one that clear() emptied.
        this->path = loaded;
        // A document without any block leaves the cursor on the document node, where init put it.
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
    // A text load keeps an empty path, and its line ends are not converted.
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
    // Returning early matters, because clear() would otherwise free the very document it is about
    // to copy.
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
    // The parent of a top-level block is the document, which findBase accepts, so this always
    // arrives somewhere.
    moveTo(pollnode, findBase(pollnode->Parent(), nullptr));
    return true;
}

bool Xml::toBaseBlock(const std::string& name) {
    return pollnode != nullptr && moveTo(pollnode, findBase(pollnode->Parent(), &name));
}

u32 Xml::getSubBlockCount() const {
    // Counts the cursor's direct child blocks; zero when the cursor is null.
    return countBlocks(pollnode, nullptr);
}

u32 Xml::getSubBlockCount(const std::string& name) const {
    return countBlocks(pollnode, &name);
}

bool Xml::hasAttribute(const std::string& name) const {
    return attributeOf(pollnode, name) != nullptr;
}

bool Xml::isString(const std::string& name) const {
    // Any attribute text at all counts as a string.
    return hasAttribute(name);
}

bool Xml::isInteger(const std::string& name) const {
    const std::string* text = attributeOf(pollnode, name);
    // An empty attribute counts as an integer, since the empty text reads as 0.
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
    // An attribute such as "abc", or a missing one, gives def._integer. One beyond the s32 range
    // gives the nearer limit.
    return isInteger(name) ? util::string_to_integer(*attributeOf(pollnode, name)) : def._integer;
}

double Xml::getFloat(const std::string& name) const {
    return isFloat(name) ? util::string_to_float(*attributeOf(pollnode, name)) : def._float;
}

std::string Xml::getBlockValue() const {
    // The tag name for an element, the text for a text block, and the file name for a document
    // loaded from a path.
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
    // True only when the declaration is first and the field is non-empty.
    return !declarationText(doc, &TiXmlDeclaration::Version, "").empty();
}

bool Xml::hasEncoding() const {
    return !declarationText(doc, &TiXmlDeclaration::Encoding, "").empty();
}

bool Xml::hasStandalone() const {
    return !declarationText(doc, &TiXmlDeclaration::Standalone, "").empty();
}

std::string Xml::getVersion() const {
    // def._string also serves as the fallback for a missing declaration field.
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
    // Only an element takes attributes; on any other block this does nothing.
    if (TiXmlElement* element = elementOf(pollnode))
        element->SetAttribute(name, value);
}

void Xml::setAttribute(const std::string& name, int value) {
    setAttribute(name, util::integer_to_string(value));
}

void Xml::setAttribute(const std::string& name, double value) {
    // Goes through float_to_string, so 0.1234567 is written as "0.123457".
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
    // Finds the first later sibling with this name. If the insert was refused, the cursor may
    // still move to an older sibling with the same name.
    toNextBlock(name);
}

void Xml::addSubBlock(const std::string& name, XML_BLOCK_TYPE type) {
    // The result is ignored, so the cursor stays where it is.
    appendChild(pollnode, name, type);
}

void Xml::addSubBlockAndFollow(const std::string& name, XML_BLOCK_TYPE type) {
    moveTo(pollnode, appendChild(pollnode, name, type));
}

void Xml::removeBlock() {
    // The document cannot be removed. Every other node has a parent, and the cursor moves there
    // because RemoveChild frees the removed node.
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
    // Prints the whole document, wherever the cursor stands.
    doc->Accept(&printer);
    return printer.Str();
}

} // namespace xml
