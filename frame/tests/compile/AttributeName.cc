// Compiled by ctest only (frame/CMakeLists.txt): names an attribute by the enumerator the test
// passes as NAMED_ATTRIBUTE. A known one compiles; a misspelt one is a compile error.
#include "frame/attribs/AttributeRows.h"

constexpr attribs::Attribute kNamed = attribs::Attribute::NAMED_ATTRIBUTE;
static_assert(attribs::Row(kNamed).id == kNamed);

int main() { return 0; }
