// The column spread of each A4 kind: which whole columns forming inserts after the side columns,
// which column groups a table row then merges, whether rows are numbered, and the document-type
// title the first sheet shows.

#include "documents/FormingA4Kinds.h"

#include "documents/DocumentState.h"

using namespace Qt::StringLiterals;

namespace {

// Each data-entry column lands on the first column of one group; the inserted ranges are applied
// one after the other, each shifting everything at and right of it.
const A4KindSpread kKinds[] = {
    {DocumentState::SPA_EDIT,
     {u"F", u"H:O", u"Q:U", u"W", u"Y:Z"},
     {u"E:F", u"G:O", u"P:U", u"V:W", u"X:Z"},
     false},
    {DocumentState::PE_EDIT_Z, {u"E:G", u"I:T", u"V", u"X:Z"}, {u"D:G", u"H:T", u"U:V", u"W:Z"}, false},
    {DocumentState::PE_EDIT, {u"D:F", u"H:T", u"V", u"X:Z"}, {u"C:F", u"G:T", u"U:V", u"W:Z"}, false},
    {DocumentState::VD_OP_EDIT, {u"E:M", u"O:Z"}, {u"D:M", u"N:Z"}, true},
    {DocumentState::OP1_EDIT, {u"E:M", u"O:S", u"U", u"W:Z"}, {u"D:M", u"N:S", u"T:U", u"V:Z"}, true},
    {DocumentState::PT_EP_TP_EDIT,
     {u"F:M", u"O:S", u"U", u"W", u"Y:Z"},
     {u"E:M", u"N:S", u"T:U", u"V:W", u"X:Z"},
     true},
    {DocumentState::VN_EDIT, {u"E:O", u"Q:V", u"X:Z"}, {u"D:O", u"P:V", u"W:Z"}, true},
    {DocumentState::TB_EDIT,
     {u"D:F", u"H", u"J:O", u"Q:R", u"T:V", u"X:Z"},
     {u"C:F", u"G:H", u"I:O", u"P:R", u"S:V", u"W:Z"},
     false},
    {DocumentState::VE_EDIT,
     {u"D:L", u"N:R", u"T", u"V", u"X:Z"},
     {u"C:L", u"M:R", u"S:T", u"U:V", u"W:Z"},
     false},
    {DocumentState::VF_EDIT, {u"E:O", u"Q:V", u"X:Z"}, {u"D:O", u"P:V", u"W:Z"}, true},
    {DocumentState::VDZ_EDIT, {u"E:N", u"P:V", u"X:Z"}, {u"D:N", u"O:V", u"W:Z"}, true},
    {DocumentState::UD_EDIT,
     {u"D:K", u"M:O", u"Q", u"S:U", u"W:Z"},
     {u"C:K", u"L:O", u"P:Q", u"R:U", u"V:Z"},
     false},
    {DocumentState::OD_EDIT, {u"F:N", u"P:T", u"V", u"X:Z"}, {u"E:N", u"O:T", u"U:V", u"W:Z"}, true},
    {DocumentState::VK_EDIT, {u"F:N", u"P:T", u"V", u"X:Z"}, {u"E:N", u"O:T", u"U:V", u"W:Z"}, true},
    {DocumentState::CHU_EDIT,
     {u"D", u"F:N", u"P:T", u"V", u"X:Z"},
     {u"C:D", u"E:N", u"O:T", u"U:V", u"W:Z"},
     false},
    {DocumentState::CHU1_EDIT,
     {u"D", u"F:N", u"P:T", u"V", u"X:Z"},
     {u"C:D", u"E:N", u"O:T", u"U:V", u"W:Z"},
     false},
};

}  // namespace

const A4KindSpread* A4KindSpreadOf(qint32 sod) {
  for (const A4KindSpread& k : kKinds)
    if (k.sod == sod) return &k;
  return nullptr;
}

QString A4KindTitle(qint32 sod, const QString& aTdoc, const QString& sTypeDocMultiLine) {
  switch (sod) {
    case DocumentState::SPA_EDIT:
    case DocumentState::OP1_EDIT:
      return aTdoc;
    case DocumentState::PE_EDIT_Z:
    case DocumentState::PE_EDIT:
      return u"Перечень элементов"_s;
    case DocumentState::VD_OP_EDIT:
      return aTdoc == u"Ведомость ссылочных документов"_s ? u"Ведомость ссылочных\nдокументов"_s : aTdoc;
    case DocumentState::PT_EP_TP_EDIT:
      if (aTdoc == u"Ведомость технического предложения"_s) return u"Ведомость технического\nпредложения"_s;
      if (aTdoc == u"Ведомость эскизного проекта"_s) return u"Ведомость эскизного\nпроекта"_s;
      if (aTdoc == u"Ведомость технического проекта"_s) return u"Ведомость технического\nпроекта"_s;
      return aTdoc;
    case DocumentState::VN_EDIT:
      return u"Ведомость документов\nна носителях данных"_s;
    case DocumentState::TB_EDIT:
      return u"Таблица соединений"_s;
    case DocumentState::VE_EDIT:
      return sTypeDocMultiLine;
    case DocumentState::VF_EDIT:
      return u"Ведомость файлов"_s;
    case DocumentState::VDZ_EDIT:
      return u"Ведомость допустимых\nзамен"_s;
    case DocumentState::UD_EDIT:
      return u"Носитель данных.\nУдостоверяющий лист"_s;
    case DocumentState::OD_EDIT:
      return u"Общие данные"_s;
    case DocumentState::VK_EDIT:
      return u"Ведомость основного\nкомплекта"_s;
    case DocumentState::CHU_EDIT:
      return u"Чертеж установки\nоборудования и\nметаллоконструкций"_s;
    case DocumentState::CHU1_EDIT:
      return u"Чертеж прокладки\nкабелей"_s;
    default:
      return QString();
  }
}
