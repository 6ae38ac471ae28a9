#pragma once
// The one list of clsAttDoc's members, in interface order. Everything that has to agree with it
// is generated from it: the declarations of the named accessors (clsAttDoc.h), the private
// storage, the definitions of the accessors that follow the plain pattern (AttDocFaces.cpp), the
// name table that answers get, let and call by name (AttDocNames.cpp) and the typed access by
// attribute and face (AttDocTyped.cpp). A member added here without its hand-written accessors
// does not link; one written by hand but missing here is not reachable by name, and the by-name
// tests list every name.
//
// An attribute member's stem is its enumerator in the catalogue of attributes
// (frame/attribs/AttributeRows.h: aOboz is attribs::Attribute::Oboz), and its set must give the
// faces its row names: AttDocTyped.cpp checks both at compile time, and that every row with faces
// has its member here.
//
// X(set, impl, name, stem)
//   set   which members the name brings (stem Perv, name aPerv):
//     Var     a public text variable `name`: get and let by name
//     Code    the read-only code property `name` returning the text of `stem` ("A_PROJ" -> "PROJ")
//     Array   a six-text array view `name` (indices 0 to 5): get and let
//     Full    aPerv get/let, aPervFirst get/let, aPervModified get, aPervRef get/let
//     NoRef   the first five of Full (no reference)
//     Plain   aPerv get/let only
//     Lines   aPerv get/let, aPervFirst get/let (the line values of a multi-line text)
//     Letter  the whole letter: aLite get, aLiteFirst get, aLiteModified get, aLiteRef get/let
//     Get     a read-only text `name`
//     OneLine a read-only text `name`: the one-line form of the attribute `stem` (its OneLine face)
//     Method  a method `name`, declared by hand, called by name through AttDocCall::name
//   impl  who writes the accessors:
//     Std  storage (Texts named m_<name>) and accessors generated from the set
//     Own  storage generated, accessors written by hand (a transform or another comparison)
//     Ext  no generated storage or accessors: public variables, codes, arrays, derived texts,
//          methods, the date family of the title page (its storage is the public mPostd
//          variables) and the CAD material name (a read of the one-line material may drop it)
//   stem  the name without its leading "a"; the let parameters are "new" + stem (+ "First",
//         + "Ref"): newPerv, newPervFirst, newPervRef. For OneLine, the attribute it belongs to.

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
  /* 5. Title page. */                                                                         \
  X(NoRef, Std, TitYes, TitYes)                                                                \
  X(Full, Std, TitDepa, TitDepa) X(Full, Std, TitCode, TitCode) X(Full, Std, TitMark, TitMark) \
  X(Full, Std, TitYear, TitYear)                                                               \
  X(Full, Std, Stamp0, Stamp0) X(Full, Std, Stamp1, Stamp1) X(Full, Std, Stamp2, Stamp2)       \
  X(Full, Std, Stamp3, Stamp3) X(Full, Std, Stamp4, Stamp4) X(Full, Std, Stamp5, Stamp5)       \
  X(Full, Std, Post0, Post0)   X(Full, Std, Post1, Post1)   X(Full, Std, Post2, Post2)         \
  X(Full, Std, Post3, Post3)   X(Full, Std, Post4, Post4)   X(Full, Std, Post5, Post5)         \
  X(Full, Std, Postf0, Postf0) X(Full, Std, Postf1, Postf1) X(Full, Std, Postf2, Postf2)       \
  X(Full, Std, Postf3, Postf3) X(Full, Std, Postf4, Postf4) X(Full, Std, Postf5, Postf5)       \
  X(Full, Ext, Postd0, Postd0) X(Full, Ext, Postd1, Postd1) X(Full, Ext, Postd2, Postd2)       \
  X(Full, Ext, Postd3, Postd3) X(Full, Ext, Postd4, Postd4) X(Full, Ext, Postd5, Postd5)       \
  /* 6. File and worksheet, signatures, change entry, first use, project, approval. */         \
  X(Plain, Std, aFile, File)  X(Plain, Std, aShee, Shee)                                       \
  X(Full, Std, aPerv, Perv)   X(Full, Own, aProj, Proj)   X(Full, Std, aSpra, Spra)            \
  X(Full, Std, aIzme, Izme)   X(NoRef, Std, aIzmk, Izmk)  X(Full, Std, aIzml, Izml)            \
  X(Full, Std, aNdoc, Ndoc)   X(Full, Std, aIzmd, Izmd)                                        \
  X(NoRef, Std, aJob1, Job1)  X(NoRef, Std, aJob2, Job2)  X(NoRef, Std, aJob3, Job3)           \
  X(NoRef, Std, aJob4, Job4)  X(NoRef, Std, aJob5, Job5)  X(NoRef, Std, aJob6, Job6)           \
  X(NoRef, Std, aJob7, Job7)  X(NoRef, Std, aJob8, Job8)  X(NoRef, Std, aJob9, Job9)           \
  X(Full, Std, aDesi, Desi)   X(Full, Std, aChec, Chec)   X(NoRef, Std, aTcon, Tcon)           \
  X(Full, Std, aAddb, Addb)   X(Full, Std, aAddf, Addf)   X(Full, Std, aNcon, Ncon)            \
  X(Full, Std, aAppr, Appr)                                                                    \
  X(NoRef, Std, aFam7, Fam7)  X(NoRef, Std, aFam8, Fam8)  X(NoRef, Std, aFam9, Fam9)           \
  X(Full, Std, aDesd, Desd)   X(Full, Std, aChed, Ched)   X(NoRef, Std, aTcod, Tcod)           \
  X(Full, Std, aAddd, Addd)   X(Full, Std, aNcod, Ncod)   X(Full, Std, aAppd, Appd)            \
  X(NoRef, Std, aDat7, Dat7)  X(NoRef, Std, aDat8, Dat8)  X(NoRef, Std, aDat9, Dat9)           \
  X(Full, Std, aAtop, Atop)   X(Full, Std, aAlit, Alit)   X(Full, Std, aAdoc, Adoc)            \
  X(Full, Std, aIcus, Icus)                                                                    \
  /* 7. Designation, name and multi-line texts; letters, sheets, mass, scale, inventory. */    \
  X(Full, Std, aOboz, Oboz)                                                                    \
  X(Get, Ext, ObozIzmeNaim, ObozIzmeNaim)                                                      \
  X(Full, Std, ObozLU, ObozLU)                                                                 \
  X(Full, Own, aNaim, Naim)                                                                    \
  X(Get, Ext, aNaimMultiLine, NaimMultiLine)                                                   \
  X(Get, Ext, aNaimSingleLine, NaimSingleLine)                                                 \
  X(Lines, Std, aNaim1, Naim1) X(Lines, Std, aNaim2, Naim2) X(Lines, Std, aNaim3, Naim3)       \
  X(OneLine, Ext, aNaimForDB, Naim)                                                           \
  X(Get, Ext, NaimCrLf, NaimCrLf)                                                              \
  X(NoRef, Own, aTdoc, Tdoc)                                                                   \
  X(Lines, Std, aTdoc1, Tdoc1) X(Lines, Std, aTdoc2, Tdoc2) X(Lines, Std, aTdoc3, Tdoc3)       \
  X(OneLine, Ext, aTdocDB, Tdoc)                                                                 \
  X(Get, Ext, TdocCrLf, TdocCrLf)                                                              \
  X(NoRef, Own, aMate, Mate)                                                                   \
  X(Lines, Std, aMate1, Mate1) X(Lines, Std, aMate2, Mate2) X(Lines, Std, aMate3, Mate3)       \
  X(OneLine, Ext, aMateForDB, Mate)                                                           \
  X(Get, Ext, MateCrLf, MateCrLf)                                                              \
  X(Lines, Ext, aMateMCAD, MateMCAD)                                                           \
  X(Plain, Std, aHatchStyleKO, HatchStyleKO)                                                   \
  X(Plain, Std, aMateDBSW, MateDBSW)                                                           \
  X(Plain, Own, aDensMCAD, DensMCAD)                                                           \
  X(Letter, Own, aLite, Lite)                                                                  \
  X(Full, Std, aLit1, Lit1) X(Full, Std, aLit2, Lit2) X(Full, Std, aLit3, Lit3)                \
  X(Method, Ext, LiteLast, LiteLast)                                                           \
  X(NoRef, Own, aMass, Mass)  X(NoRef, Own, aScal, Scal)                                       \
  X(Full, Own, aPage, Page)   X(NoRef, Std, aPags, Pags)                                       \
  X(Full, Own, aFirm, Firm)                                                                    \
  X(Lines, Std, aFirm1, Firm1) X(Lines, Std, aFirm2, Firm2) X(Lines, Std, aFirm3, Firm3)       \
  X(OneLine, Ext, aFirmForDB, Firm)                                                           \
  X(Get, Ext, FirmCrLf, FirmCrLf)                                                              \
  X(NoRef, Std, aFrmt, Frmt)                                                                   \
  X(Plain, Std, aForm, Form)                                                                   \
  X(Full, Std, aInpo, Inpo) X(Full, Std, aInpd, Inpd) X(Full, Std, aInvz, Invz)                \
  X(Full, Std, aIndu, Indu) X(Full, Std, aIndd, Indd)                                          \
  X(Plain, Std, aFileNameCAD, FileNameCAD)                                                     \
  /* 8. Methods. */                                                                            \
  X(Method, Ext, Clear, Clear)                                                                 \
  X(Method, Ext, SingleLine, SingleLine)                                                       \
  X(Method, Ext, OneSpace, OneSpace)
// clang-format on
