#ifndef FRAMEWORK_XML_XML_H
#define FRAMEWORK_XML_XML_H

#include "framework/etc/Path.h"
#include "framework/etc/int.h"

#include <string>

class TiXmlDocument;
class TiXmlNode;

namespace xml {

enum XML_BLOCK_TYPE {
    XML_BLOCK_UNKNOWN = 0,
    XML_BLOCK_DOCUMENT = 1,
    XML_BLOCK_ELEMENT = 2,
    XML_BLOCK_TEXT = 3,
};

class XmlVisitor;

// One parsed document and a cursor on one of its nodes. Readers walk the blocks (elements and texts) with
// the cursor and read typed attributes that fall back to preset values instead of failing.
class Xml {
public:
    Xml();
    Xml(const Path& path);
    Xml(const std::string& text);
    Xml(const Xml& xml);
    ~Xml();

    Xml& operator=(const Xml& xml);

    // A file up to util::XML_BYTES_MAX bytes.
    void load(const Path& path);
    // A file up to `size_max` bytes, the bound of its kind (framework/util/file_bounds.h); a larger one
    // is refused unread.
    void load(const Path& path, u64 size_max);
    void load(const std::string& text);
    void load(const Xml& xml);
    void clear();

    const Path& getPath() const;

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

    void setDefaultString(const std::string& _string);
    void setDefaultInteger(int _integer);
    void setDefaultFloat(double _float);

    void setAttribute(const std::string& name, const std::string& value);
    void setAttribute(const std::string& name, int value);
    void setAttribute(const std::string& name, double value);
    void removeAttribute(const std::string& name);
    void setBlockValue(const std::string& value);
    void addBlockBefore(const std::string& name, XML_BLOCK_TYPE type);
    void addBlockAfter(const std::string& name, XML_BLOCK_TYPE type);
    void addBlockAfterAndFollow(const std::string& name, XML_BLOCK_TYPE type);
    void addSubBlock(const std::string& name, XML_BLOCK_TYPE type);
    void addSubBlockAndFollow(const std::string& name, XML_BLOCK_TYPE type);
    void removeBlock();

    XmlVisitor getVisitor() const;
    std::string toString() const;

private:
    friend class XmlVisitor;

    struct Defaults {
        std::string _string;
        s32 _integer = 0;
        double _float = 0.0;
    };

    // The base of a visitor: no document of its own, since it only ever points into another one's.
    struct Unconnected {};
    explicit Xml(Unconnected);

    void init();

    Path path;
    TiXmlDocument* doc;
    TiXmlNode* pollnode;
    Defaults def;
};

} // namespace xml

#endif
