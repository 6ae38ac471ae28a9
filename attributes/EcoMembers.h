#pragma once
// The one list of clsAttrECO's properties and public variables, in interface order; the
// declarations (clsAttrECO.h), the plain accessors (EcoRecord.cpp) and the name table
// (EcoNames.cpp) are generated from it. The functions (EcoCode ... EcoByParts, Clear) are declared
// by hand and registered through their adapters in EcoNames.cpp.
//
// X(kind, name, stem)
//   Var     public text variable
//   Text    let and get, the text stored unchanged
//   Zero    let and get; the getter gives "0" while nothing is stored (page counts)
//   Renew   let and get; the getter gives "1" only for a stored "1", else "0"
//   Own     let and get written by hand (EcoRecord.cpp)
//   GetText read-only text written by hand
//   GetBool read-only flag written by hand
// The let parameter is "new" + stem: aEco -> newEco.

// clang-format off
#define OSTRIM_ECO_MEMBERS(X)                                                                  \
  X(Var, Status00, Status00) X(Var, Status01, Status01) X(Var, Status02, Status02)             \
  X(Var, Status03, Status03) X(Var, Status04, Status04) X(Var, Status05, Status05)             \
  X(Var, Status06, Status06) X(Var, Status07, Status07) X(Var, Status08, Status08)             \
  X(Var, Status09, Status09) X(Var, Status10, Status10) X(Var, Status11, Status11)             \
  X(Var, Status12, Status12) X(Var, Status13, Status13) X(Var, Status14, Status14)             \
  X(Var, Status15, Status15) X(Var, Status16, Status16)                                        \
  X(Var, ActArchNumb, ActArchNumb) X(Var, ActArchDate, ActArchDate)                            \
  X(Var, SuffixPdf, SuffixPdf) X(Var, Admins, Admins) X(Var, Authors, Authors)                 \
  X(Var, Remark, Remark)                                                                       \
  X(Var, AddTop0, AddTop0) X(Var, AddTop1, AddTop1) X(Var, AddTop2, AddTop2)                   \
  X(Var, AddTop3, AddTop3)                                                                     \
  X(Own, aEco, Eco)                                                                            \
  X(Own, aEcoID, EcoID)                                                                        \
  X(Own, aEcoCreated, EcoCreated)                                                              \
  X(Own, aEcoCreator, EcoCreator)                                                              \
  X(Own, AttrLastModifiedDateTime, AttrLastModifiedDateTime)                                   \
  X(Own, AttrLastModifiedUser, AttrLastModifiedUser)                                           \
  X(Text, EcoLastModified, EcoLastModified)                                                    \
  X(GetText, FileNamePdfWithoutExtention, FileNamePdfWithoutExtention)                         \
  X(Text, aFirm, Firm) X(Text, aDivi, Divi)                                                    \
  X(Own, aCode, Code) X(Own, aNumb, Numb) X(Own, aNKit, NKit) X(Own, aCKit, CKit)              \
  X(Own, aYear, Year) X(Own, aZhio, Zhio) X(Own, aSuff, Suff)                                  \
  X(Text, aOboz, Oboz) X(Text, aVypd, Vypd) X(Text, aIzsr, Izsr) X(Text, aSideInfo, SideInfo)  \
  X(Text, aPisr, Pisr)                                                                         \
  X(Zero, aPagsTitle, PagsTitle) X(Zero, aPags, Pags) X(Zero, aPagsAdded, PagsAdded)           \
  X(Text, aCaus, Caus) X(Text, aCauc, Cauc) X(Text, aZade, Zade) X(Text, aVned, Vned)          \
  X(Text, aPrim, Prim) X(Text, aSlat, Slat) X(Text, aPril, Pril)                               \
  X(Text, aUchNumDSP, UchNumDSP) X(Text, aRazrabDSP, RazrabDSP)                                \
  X(GetBool, IsDSP, IsDSP)                                                                     \
  X(Text, aEcoNote, EcoNote)                                                                   \
  X(Text, aJob0, Job0) X(Text, aJob1, Job1) X(Text, aJob2, Job2) X(Text, aJob3, Job3)          \
  X(Text, aJob4, Job4) X(Text, aJob5, Job5) X(Text, aJob6, Job6)                               \
  X(Text, aFam0, Fam0) X(Text, aFam1, Fam1) X(Text, aFam2, Fam2) X(Text, aFam3, Fam3)          \
  X(Text, aFam4, Fam4) X(Text, aFam5, Fam5) X(Text, aFam6, Fam6)                               \
  X(Text, aDat0, Dat0) X(Text, aDat1, Dat1) X(Text, aDat2, Dat2) X(Text, aDat3, Dat3)          \
  X(Text, aDat4, Dat4) X(Text, aDat5, Dat5) X(Text, aDat6, Dat6)                               \
  X(Renew, aRenewDat0, RenewDat0) X(Renew, aRenewDat1, RenewDat1)                              \
  X(Renew, aRenewDat2, RenewDat2) X(Renew, aRenewDat3, RenewDat3)                              \
  X(Renew, aRenewDat4, RenewDat4) X(Renew, aRenewDat5, RenewDat5)                              \
  X(Renew, aRenewDat6, RenewDat6)                                                              \
  X(Text, aEcoComment, EcoComment) X(Text, aEcoRemark, EcoRemark) X(Text, aStatus, Status)     \
  X(Own, OrderBy, OrderBy)
// clang-format on
