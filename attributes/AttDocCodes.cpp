// The 64 attribute codes, each a read-only property "A_" + code returning the code
// (A_PROJ -> "PROJ", A_L1 -> "L1", A_IZME2 -> "IZME2"). The codes name the entries of the catalogue
// of title-block attributes, the attribute columns of the document table and the tags of the
// title-block window's fields; they do not depend on the record's state.

#include "attributes/clsAttDoc.h"

// clang-format off
#define OSTRIM_ATTDOC_CODE(set, impl, name, stem) OSTRIM_ATTDOC_CODE_##set(name, stem)
#define OSTRIM_ATTDOC_CODE_Code(name, stem) QString clsAttDoc::name() { return QStringLiteral(#stem); }
#define OSTRIM_ATTDOC_CODE_Var(name, stem)
#define OSTRIM_ATTDOC_CODE_Array(name, stem)
#define OSTRIM_ATTDOC_CODE_Get(name, stem)
#define OSTRIM_ATTDOC_CODE_OneLine(name, stem)
#define OSTRIM_ATTDOC_CODE_Method(name, stem)
// clang-format on

OSTRIM_ATTDOC_MEMBERS(OSTRIM_ATTDOC_CODE)
