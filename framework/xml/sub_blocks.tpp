#include "framework/xml/Xml.h"

namespace xml {

namespace detail {

// A null name matches every block.
inline bool toSubBlock(Xml& xml, const std::string* name) {
    return name != nullptr ? xml.toSubBlock(*name) : xml.toSubBlock();
}

inline bool toNextBlock(Xml& xml, const std::string* name) {
    return name != nullptr ? xml.toNextBlock(*name) : xml.toNextBlock();
}

template <typename Visit> bool visitSubBlocks(Xml& xml, const std::string* name, bool all, Visit& visit) {
    if (!toSubBlock(xml, name))
        return false;
    try {
        for (unsigned n = 0;; ++n) {
            visit(n);
            if (!all || !toNextBlock(xml, name))
                break;
        }
    } catch (...) {
        xml.toBaseBlock();
        throw;
    }
    xml.toBaseBlock();
    return true;
}

} // namespace detail

template <typename Visit> bool for_first_sub_block(Xml& xml, const std::string& name, Visit visit) {
    const auto once = [&visit](unsigned) { visit(); };
    return detail::visitSubBlocks(xml, &name, false, once);
}

template <typename Visit> void for_each_sub_block(Xml& xml, const std::string& name, Visit visit) {
    detail::visitSubBlocks(xml, &name, true, visit);
}

template <typename Visit> void for_each_sub_block(Xml& xml, Visit visit) {
    detail::visitSubBlocks(xml, nullptr, true, visit);
}

} // namespace xml
