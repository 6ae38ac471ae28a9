#include "frame/AttribCatalog.h"

#include "frame/attribs/AttributeRows.h"

std::array<TitleAttrRecord, kAttribCatalogSize> gAttribCatalog;

namespace Commun {

void FillAttribCatalog() {
  for (int i = 0; i < kAttribCatalogSize; ++i) {
    const attribs::AttributeRow& fixed = attribs::Row(static_cast<attribs::Attribute>(i));
    TitleAttrRecord& row = gAttribCatalog[i];
    row.Code = QString::fromUtf16(fixed.code);
    const attribs::TitleBlockFacts& titleBlock = fixed.titleBlock;
    row.Caption = QString::fromUtf16(titleBlock.caption);
    row.Description =
        QString::fromUtf16(titleBlock.description ? titleBlock.description : titleBlock.caption);
    row.FieldNumber = QString::number(titleBlock.fieldNumber);
  }
}

}  // namespace Commun
