#ifndef FRAMEWORK_XML_SUB_BLOCKS_H
#define FRAMEWORK_XML_SUB_BLOCKS_H

#include <string>

namespace xml {

class Xml;

// The walks of a reader over the children of the cursor's node. `visit` is called with the cursor on each
// child block and leaves it there; afterwards the cursor is back on the node, also when `visit` throws,
// so that a reader refusing a child still ends where it began.

// The first child block named `name`, if there is one; false when there is none.
template <typename Visit> bool for_first_sub_block(Xml& xml, const std::string& name, Visit visit);

// Every child block named `name` in document order, `visit(n)` numbering them from 0.
template <typename Visit> void for_each_sub_block(Xml& xml, const std::string& name, Visit visit);

// Every child block, whatever its name, `visit(n)` numbering them from 0.
template <typename Visit> void for_each_sub_block(Xml& xml, Visit visit);

} // namespace xml

#include "framework/xml/sub_blocks.tpp"

#endif
