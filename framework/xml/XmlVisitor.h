#ifndef FRAMEWORK_XML_XMLVISITOR_H
#define FRAMEWORK_XML_XMLVISITOR_H

#include "framework/xml/Xml.h"

namespace xml {

// A read-only cursor of its own on the document of an xml::Xml. It points into that document and never
// owns or frees it, so it is valid only while that object lives and has not been cleared or loaded
// again; copies point into the same document.
class XmlVisitor : private Xml {
public:
    XmlVisitor();
    XmlVisitor(const XmlVisitor& visitor);
    ~XmlVisitor();

    XmlVisitor& operator=(const XmlVisitor& visitor);

    void load(const XmlVisitor& visitor);
    void clear();

    using Xml::getPath;
    using Xml::setDefaultFloat;
    using Xml::setDefaultInteger;
    using Xml::setDefaultString;

    bool toRootBlock();
    bool toRootBlock(const std::string& name);
    bool toSubBlock();
    bool toSubBlock(const std::string& name);
    bool toNextBlock();
    bool toNextBlock(const std::string& name);
    bool toBaseBlock();
    bool toBaseBlock(const std::string& name);
    u32 getSubBlockCount() const;
    u32 getSubBlockCount(const std::string& name) const;

    bool hasAttribute(const std::string& name) const;
    bool isString(const std::string& name) const;
    bool isInteger(const std::string& name) const;
    bool isFloat(const std::string& name) const;
    std::string getString(const std::string& name) const;
    s32 getInteger(const std::string& name) const;
    double getFloat(const std::string& name) const;
    std::string getBlockValue() const;
    XML_BLOCK_TYPE getBlockType() const;

    bool hasDeclaration() const;
    bool hasVersion() const;
    bool hasEncoding() const;
    bool hasStandalone() const;
    std::string getVersion() const;
    std::string getEncoding() const;
    std::string getStandalone() const;

    std::string convertDocumentToString() const;

private:
    friend class Xml;

    explicit XmlVisitor(const Xml& xml);

    // Points at the document, cursor, path and fallbacks of `xml`; takes none of it over.
    void connect(const Xml& xml);

    void assert_doc() const;
};

} // namespace xml

#endif
