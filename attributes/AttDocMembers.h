#pragma once
// The members of clsAttDoc that are not attributes: the public variables, the code properties, the
// array views of the title page, the derived texts and the methods, in interface order. The
// attributes themselves (aOboz with aObozFirst, aObozModified, aObozRef ...) are the rows of the
// catalogue of attributes, frame/attribs/Attributes.def; the name table registers them after
// these members, in the catalogue's order.
//
// Everything that has to agree with the two lists is generated from them: the declarations of the
// named accessors and the private storage (clsAttDoc.h), the definitions of the accessors that
// follow the plain pattern (AttDocFaces.cpp), the name table that answers get, let and call by
// name (AttDocNames.cpp) and the typed access by attribute and face (AttDocTyped.cpp). A member
// added without its hand-written accessors does not link; the by-name tests list every name.
//
// X(set, impl, name, stem) here; a row of Attributes.def, ATTRIBUTE(name, member, accessors, impl,
// facts), takes the same macros as X(accessors, impl, member, name):
//   set   which members the name brings (stem Perv, name aPerv):
//     Var     a public text variable `name`: get and let by name
//     Code    the read-only code property `name` returning the text of `stem` ("A_PROJ" -> "PROJ")
//     Array   a six-text array view `name` (indices 0 to 5): get and let
//     Full    aPerv get/let, aPervFirst get/let, aPervModified get, aPervRef get/let
//     NoRef   the first five of Full (no reference)
//     Plain   aPerv get/let only
//     Lines   aPerv get/let, aPervFirst get/let (the line values of a multi-line text)
//     Letter  the whole letter: aLite get, aLiteFirst get, aLiteModified get, aLiteRef get/let
//     None    nothing (an attribute code the record has no member for)
//     Get     a read-only text `name`
//     OneLine a read-only text `name`: the one-line form of the attribute `stem` (its OneLine face)
//     Method  a method `name`, declared by hand, called by name through AttDocCall::name
//   impl  who writes the accessors:
//     Std  storage (Texts named m_<name>) and accessors generated from the set
//     Own  storage generated, accessors written by hand (a transform or another comparison)
//     Ext  no generated storage or accessors: public variables, codes, arrays, derived texts,
//          methods, the date family of the title page (its storage is the public mPostd
//          variables) and the CAD material name (a read of the one-line material may drop it)
//   stem  the name without its leading "a" (the attribute's enumerator); the let parameters are
//         "new" + stem (+ "First", + "Ref"): newPerv, newPervFirst, newPervRef.

// clang-format off
#define OSTRIM_ATTDOC_MEMBERS(X)                                                               \
  /* 1. Public variables. */                                                                   \
  X(Var, Ext, WhereUsed, WhereUsed)                                                            \
  X(Var, Ext, CodeDoc, CodeDoc)                                                                \
  X(Var, Ext, LiteProj, LiteProj)                                                              \
  X(Var, Ext, TrueMass, TrueMass)                                                              \
  X(Var, Ext, TrueScal, TrueScal)                                                              \
  X(Var, Ext, AlitProj, AlitProj)                                                              \
  X(Var, Ext, TitAppr, TitAppr)                                                                \
  X(Var, Ext, TitAgre, TitAgre)                                                                \
  X(Var, Ext, TitHead, TitHead)                                                                \
  X(Var, Ext, TitReli, TitReli)                                                                \
  X(Var, Ext, mPostd0, mPostd0) X(Var, Ext, mPostd0First, mPostd0First) X(Var, Ext, mPostd0Ref, mPostd0Ref) \
  X(Var, Ext, mPostd1, mPostd1) X(Var, Ext, mPostd1First, mPostd1First) X(Var, Ext, mPostd1Ref, mPostd1Ref) \
  X(Var, Ext, mPostd2, mPostd2) X(Var, Ext, mPostd2First, mPostd2First) X(Var, Ext, mPostd2Ref, mPostd2Ref) \
  X(Var, Ext, mPostd3, mPostd3) X(Var, Ext, mPostd3First, mPostd3First) X(Var, Ext, mPostd3Ref, mPostd3Ref) \
  X(Var, Ext, mPostd4, mPostd4) X(Var, Ext, mPostd4First, mPostd4First) X(Var, Ext, mPostd4Ref, mPostd4Ref) \
  X(Var, Ext, mPostd5, mPostd5) X(Var, Ext, mPostd5First, mPostd5First) X(Var, Ext, mPostd5Ref, mPostd5Ref) \
  /* 2. What construction runs (Clear). */                                                     \
  X(Method, Ext, Class_Initialize, Class_Initialize)                                           \
  /* 3. The attribute codes. */                                                                \
  X(Code, Ext, A_PROJ, PROJ)   X(Code, Ext, A_INDE, INDE)   X(Code, Ext, A_PERV, PERV)         \
  X(Code, Ext, A_SPRA, SPRA)   X(Code, Ext, A_IZME, IZME)   X(Code, Ext, A_IZMK, IZMK)         \
  X(Code, Ext, A_IZML, IZML)   X(Code, Ext, A_NDOC, NDOC)   X(Code, Ext, A_IZMD, IZMD)         \
  X(Code, Ext, A_IZME2, IZME2) X(Code, Ext, A_IZMK2, IZMK2) X(Code, Ext, A_IZML2, IZML2)       \
  X(Code, Ext, A_NDOC2, NDOC2) X(Code, Ext, A_IZMD2, IZMD2) X(Code, Ext, A_DESI, DESI)         \
  X(Code, Ext, A_CHEC, CHEC)   X(Code, Ext, A_TCON, TCON)   X(Code, Ext, A_ADDB, ADDB)         \
  X(Code, Ext, A_ADDF, ADDF)   X(Code, Ext, A_NCON, NCON)   X(Code, Ext, A_APPR, APPR)         \
  X(Code, Ext, A_DESD, DESD)   X(Code, Ext, A_CHED, CHED)   X(Code, Ext, A_TCOD, TCOD)         \
  X(Code, Ext, A_ADDD, ADDD)   X(Code, Ext, A_NCOD, NCOD)   X(Code, Ext, A_APPD, APPD)         \
  X(Code, Ext, A_APLU, APLU)   X(Code, Ext, A_OBLU, OBLU)   X(Code, Ext, A_OBOZ, OBOZ)         \
  X(Code, Ext, A_NAIM, NAIM)   X(Code, Ext, A_NAIM1, NAIM1) X(Code, Ext, A_NAIM2, NAIM2)       \
  X(Code, Ext, A_NAIM3, NAIM3) X(Code, Ext, A_TDOC, TDOC)   X(Code, Ext, A_TDOC1, TDOC1)       \
  X(Code, Ext, A_TDOC2, TDOC2) X(Code, Ext, A_TDOC3, TDOC3) X(Code, Ext, A_MATE, MATE)         \
  X(Code, Ext, A_MATE1, MATE1) X(Code, Ext, A_MATE2, MATE2) X(Code, Ext, A_MATE3, MATE3)       \
  X(Code, Ext, A_LITE, LITE)   X(Code, Ext, A_L1, L1)       X(Code, Ext, A_L2, L2)             \
  X(Code, Ext, A_L3, L3)       X(Code, Ext, A_MASS, MASS)   X(Code, Ext, A_SCAL, SCAL)         \
  X(Code, Ext, A_PAGE, PAGE)   X(Code, Ext, A_PAGS, PAGS)   X(Code, Ext, A_FIRM, FIRM)         \
  X(Code, Ext, A_FIRM1, FIRM1) X(Code, Ext, A_FIRM2, FIRM2) X(Code, Ext, A_FIRM3, FIRM3)       \
  X(Code, Ext, A_FRMT, FRMT)   X(Code, Ext, A_INPO, INPO)   X(Code, Ext, A_INPD, INPD)         \
  X(Code, Ext, A_INVZ, INVZ)   X(Code, Ext, A_INDU, INDU)   X(Code, Ext, A_INDD, INDD)         \
  X(Code, Ext, A_ATOP, ATOP)   X(Code, Ext, A_ALIT, ALIT)   X(Code, Ext, A_ADOC, ADOC)         \
  X(Code, Ext, A_ICUS, ICUS)                                                                   \
  /* 4. Array views of the title page's signature blocks. */                                   \
  X(Array, Ext, Stamp, Stamp) X(Array, Ext, Post, Post) X(Array, Ext, Postf, Postf)            \
  X(Array, Ext, Postd, Postd)                                                                  \
  /* 5. Derived texts of the designation, name and multi-line attributes. */                \
  X(Get, Ext, ObozIzmeNaim, ObozIzmeNaim)                                                      \
  X(Get, Ext, aNaimMultiLine, NaimMultiLine)                                                   \
  X(Get, Ext, aNaimSingleLine, NaimSingleLine)                                                 \
  X(OneLine, Ext, aNaimForDB, Naim)                                                            \
  X(Get, Ext, NaimCrLf, NaimCrLf)                                                              \
  X(OneLine, Ext, aTdocDB, Tdoc)                                                               \
  X(Get, Ext, TdocCrLf, TdocCrLf)                                                              \
  X(OneLine, Ext, aMateForDB, Mate)                                                            \
  X(Get, Ext, MateCrLf, MateCrLf)                                                              \
  X(Method, Ext, LiteLast, LiteLast)                                                           \
  X(OneLine, Ext, aFirmForDB, Firm)                                                            \
  X(Get, Ext, FirmCrLf, FirmCrLf)                                                              \
  /* 6. Methods. */                                                                            \
  X(Method, Ext, Clear, Clear)                                                                 \
  X(Method, Ext, SingleLine, SingleLine)                                                       \
  X(Method, Ext, OneSpace, OneSpace)
// clang-format on
