#pragma once
// The columns of the reference catalogues that the database class keeps in memory or hands out,
// each a CacheTable indexed [column, row] from 0: the designation registry, the designation
// lists of the specification sections, the item names, the reference documents, the products and
// the lists of purchased items and materials. And the one lookup of a kind of item by the leading words of a
// text, which the item names (clsDesiDocDB::NameFromNaim) and the singular of a plural name (DocumFromNaim)
// share.

#include <QString>

class CacheTable;

namespace database {

// arrRegistry: one row per entry of REGISTRY that has FIRM, CODE and NUMB, in that order.
namespace registry {
inline constexpr int kColumns = 9;
inline constexpr int kProject = 0;      // INDE
inline constexpr int kDesignation = 1;  // FIRM.CODE.NUMB[-ISPO]; "RU." firms without the point before NUMB
inline constexpr int kName = 2;         // NAIM
inline constexpr int kDeveloper = 3;    // DESI, empty while the number is only reserved
inline constexpr int kDate = 4;         // DATA
inline constexpr int kFirm = 5;
inline constexpr int kCode = 6;
inline constexpr int kNumber = 7;  // NUMB
inline constexpr int kId = 8;      // REG_ID
// An entry's designation: FIRM.CODE.NUMB and "-" ISPO when there is one, the point before NUMB left
// out when `point` is false; made in one piece, as a read of tens of thousands of entries makes it.
QString designation(QStringView firm, QStringView code, QStringView numb, QStringView ispo = {},
                    bool point = true);
}  // namespace registry

// The designation list of a specification section (clsDesiDocDB::ExtractObozNaim).
namespace sectionlist {
inline constexpr int kColumns = 5;
inline constexpr int kId = 0;           // the NAIMS row of the name (register), DOCU_ID (DOCUS)
inline constexpr int kDesignation = 1;  // FIRM.CODE.NUMB (register), OBOZ (DOCUS)
inline constexpr int kName = 2;         // the name on one line
inline constexpr int kNameLines = 3;    // the name with the line breaks NAIMS keeps for it
// column 4 stays empty
}  // namespace sectionlist

// arrNaims: kinds of items that have both a singular and a plural name.
namespace naims {
inline constexpr int kColumns = 3;
inline constexpr int kSingular = 0;  // NAIM
inline constexpr int kPlural = 1;    // NAIMS
inline constexpr int kSection = 2;   // SECT_VP, the section in the register of purchased items
}  // namespace naims

// arrDocums: reference documents.
namespace documents {
inline constexpr int kColumns = 5;
inline constexpr int kDocument = 0;  // DOCUM
inline constexpr int kSection = 1;   // SECT_VP
inline constexpr int kCode = 2;      // CODE_VP
inline constexpr int kSupplier = 3;  // SUPP_VP
// The operation documents of a purchased item of that name (PRCHS.OPER_DOCS) as last written in
// this run; never loaded.
inline constexpr int kOperations = 4;
inline constexpr int kLoaded = 4;  // the columns read from DOCUMS
}  // namespace documents

// arrProducts: products by designation.
namespace products {
inline constexpr int kColumns = 7;
inline constexpr int kProduct = 0;     // PRODUCT
inline constexpr int kCode = 1;        // PROD_CODE
inline constexpr int kSample = 2;      // PROD_SAMPLE
inline constexpr int kSection = 3;     // PROD_SECT
inline constexpr int kSupplier = 4;    // PROD_SUPP, the supplier or maker
inline constexpr int kTechnology = 5;  // PROD_TECH, the main technological operations
inline constexpr int kOperations = 6;  // PROD_OPER, the operation documents
}  // namespace products

// The list of standard items, other purchased items or materials (clsDesiDocDB::StanPrchMateFromDB),
// one row per record.
namespace itemlist {
inline constexpr int kColumns = 10;
inline constexpr int kStartRows = 5001;  // the rows a list is made with before it is read
inline constexpr int kId = 0;            // PRCH_ID or MATE_ID
// PRCHGR or MATEGR without outer blanks, the other items' or other materials' group for an empty
// one; empty for standard items.
inline constexpr int kGroup = 1;
inline constexpr int kName = 2;       // the name as stored, on one line
inline constexpr int kNameLines = 3;  // the name with its line breaks put back
inline constexpr int kUnit = 4;       // UNIT, materials only
inline constexpr int kCompare = 5;    // the comparison form of the name (clsFunc::StringForCompare)
inline constexpr int kFavour = 6;     // FAVOUR, "True" or "False"
inline constexpr int kRestList = 7;   // REST_LIST
inline constexpr int kRemark = 8;     // REMARK
inline constexpr int kPath = 9;       // PATH
}  // namespace itemlist

// The row of `names` whose text in `column` is the longest run of leading words of `text`: the
// cell equals, ignoring letter case, the start of `text` up to a blank or to its end. Of cells of
// one length the first row wins; empty cells never match. -1 when none does (also for a table
// without that column).
int LeadingNameRow(const QString& text, const CacheTable& names, int column);

}  // namespace database
