/*
 * Lets code read another xml::Xml's document without owning or changing it. connect copies the
 * source's document pointer, cursor, path and fallback values into this object. Moving this cursor
 * later leaves the source's cursor where it was. Every reading method first calls assert_doc and
 * then forwards to the same method of the privately inherited Xml. A visitor whose document
 * pointer is null throws on every read until it is assigned from a connected one.
 */
#include "framework/xml/XmlVisitor.h"

#include "framework/exception/Exception.h"

namespace xml {

XmlVisitor::XmlVisitor() : Xml(Unconnected()) {}

XmlVisitor::XmlVisitor(const Xml& xml) : Xml(Unconnected()) {
    connect(xml);
}

XmlVisitor::XmlVisitor(const XmlVisitor& visitor) : Xml(Unconnected()) {
    // Copies share the document, but each then moves its own cursor from the point where the copy
    // was made.
    load(visitor);
}

// The base would free the document otherwise; it belongs to the xml::Xml this visitor came from.
XmlVisitor::~XmlVisitor() {
    clear();
}

XmlVisitor& XmlVisitor::operator=(const XmlVisitor& visitor) {
    load(visitor);
    return *this;
}

void XmlVisitor::load(const XmlVisitor& visitor) {
    if (this != &visitor)
        connect(visitor);
}

void XmlVisitor::clear() {
    path.clear();
    // The pointers are only set to null and nothing is freed, so any later read fails in
    // assert_doc instead of touching a released document.
    doc = nullptr;
    pollnode = nullptr;
    // The fallbacks go back to the struct's initial values: an empty string, 0 and 0.0.
    def = Defaults();
}

void XmlVisitor::connect(const Xml& xml) {
    path = xml.path;
    doc = xml.doc;
    // Only the pointer is copied, so the visitor starts on the source's current node but walks
    // independently.
    pollnode = xml.pollnode;
    def = xml.def;
}

void XmlVisitor::assert_doc() const {
    // This check runs before the base method can dereference the null document.
    if (doc == nullptr)
        throw exception::Exception() << "Not connected with xml";
}

bool XmlVisitor::toRootBlock() {
    assert_doc();
    return Xml::toRootBlock();
}

bool XmlVisitor::toRootBlock(const std::string& name) {
    assert_doc();
    return Xml::toRootBlock(name);
}

bool XmlVisitor::toSubBlock() {
    assert_doc();
    return Xml::toSubBlock();
}

bool XmlVisitor::toSubBlock(const std::string& name) {
    assert_doc();
    return Xml::toSubBlock(name);
}

bool XmlVisitor::toNextBlock() {
    assert_doc();
    return Xml::toNextBlock();
}

bool XmlVisitor::toNextBlock(const std::string& name) {
    assert_doc();
    return Xml::toNextBlock(name);
}

bool XmlVisitor::toBaseBlock() {
    assert_doc();
    return Xml::toBaseBlock();
}

bool XmlVisitor::toBaseBlock(const std::string& name) {
    assert_doc();
    return Xml::toBaseBlock(name);
}

u32 XmlVisitor::getSubBlockCount() const {
    assert_doc();
    return Xml::getSubBlockCount();
}

u32 XmlVisitor::getSubBlockCount(const std::string& name) const {
    assert_doc();
    return Xml::getSubBlockCount(name);
}

bool XmlVisitor::hasAttribute(const std::string& name) const {
    assert_doc();
    return Xml::hasAttribute(name);
}

bool XmlVisitor::isString(const std::string& name) const {
    assert_doc();
    return Xml::isString(name);
}

bool XmlVisitor::isInteger(const std::string& name) const {
    assert_doc();
    return Xml::isInteger(name);
}

bool XmlVisitor::isFloat(const std::string& name) const {
    assert_doc();
    return Xml::isFloat(name);
}

std::string XmlVisitor::getString(const std::string& name) const {
    assert_doc();
    return Xml::getString(name);
}

s32 XmlVisitor::getInteger(const std::string& name) const {
    assert_doc();
    return Xml::getInteger(name);
}

double XmlVisitor::getFloat(const std::string& name) const {
    assert_doc();
    return Xml::getFloat(name);
}

std::string XmlVisitor::getBlockValue() const {
    assert_doc();
    return Xml::getBlockValue();
}

XML_BLOCK_TYPE XmlVisitor::getBlockType() const {
    assert_doc();
    return Xml::getBlockType();
}

bool XmlVisitor::hasDeclaration() const {
    assert_doc();
    return Xml::hasDeclaration();
}

bool XmlVisitor::hasVersion() const {
    assert_doc();
    return Xml::hasVersion();
}

bool XmlVisitor::hasEncoding() const {
    assert_doc();
    return Xml::hasEncoding();
}

bool XmlVisitor::hasStandalone() const {
    assert_doc();
    return Xml::hasStandalone();
}

std::string XmlVisitor::getVersion() const {
    assert_doc();
    return Xml::getVersion();
}

std::string XmlVisitor::getEncoding() const {
    assert_doc();
    return Xml::getEncoding();
}

std::string XmlVisitor::getStandalone() const {
    assert_doc();
    return Xml::getStandalone();
}

std::string XmlVisitor::convertDocumentToString() const {
    assert_doc();
    // Xml::toString is hidden by the private base and is not brought in with using, so this is the
    // visitor's only public way to print the shared document.
    return toString();
}

} // namespace xml
