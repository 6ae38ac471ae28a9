#include "windows/title/AttribsFromForm.h"

#include <optional>

#include "attributes/clsAttDoc.h"
#include "database/DesiDocDB.h"
#include "documents/Ostrim.h"
#include "frame/CommunText.h"
#include "frame/ErrorHandler.h"
#include "frame/RunObjects.h"
#include "frame/Settings.h"
#include "frame/vb/Text.h"
#include "windows/controls/ControlAdapters.h"
#include "windows/title/FieldMarking.h"
#include "windows/title/frmTitle1.h"

using attribs::Attribute;
using attribs::Face;
using windows::Control;

namespace {

// The rules that read the window's fields back into the record, one per kind of field, and
// their table.
namespace reading {

using A = Attribute;

struct Transfer {
  frmTitle1& window;
  clsAttDoc& record;

  Control& C(const char16_t* name, int index = -1) const {
    return window.Controls(QString::fromUtf16(name), index);
  }
  void Set(A attribute, const QString& text) { record.setValue(attribute, Face::Current, text); }
};

struct Row;
using Rule = void (*)(Transfer&, const Row&);

struct Row {
  Rule read;
  const char16_t* control;
  int index = -1;
  // The member set; none: the attribute of the field (its row in the catalogue of controls).
  std::optional<A> attribute = std::nullopt;
};

A AttributeOf(const Transfer& t, const Row& row) {
  return row.attribute ? *row.attribute : *t.C(row.control, row.index).attribute();
}
QString TextOf(const Transfer& t, const Row& row) { return t.C(row.control, row.index).text(); }

// ---- the rules of the rows ----

void Text(Transfer& t, const Row& row) { t.Set(AttributeOf(t, row), TextOf(t, row)); }

void Trimmed(Transfer& t, const Row& row) { t.Set(AttributeOf(t, row), vb::Trim(TextOf(t, row))); }

// The workbook's file name between the caption's first "[" and its first "]".
void FileFromCaption(Transfer& t, const Row& row) {
  const QString caption = TextOf(t, row);
  const qsizetype open = caption.indexOf(u'[');
  const qsizetype close = caption.indexOf(u']');
  t.Set(AttributeOf(t, row), open >= 0 && close > open ? caption.mid(open + 1, close - open - 1) : QString());
}

// A notice number beginning with this firm's four-letter code and a point loses them, in the
// record and in the field, unless the code is to stay in the number.
void NoticeNumber(Transfer& t, const Row& row) {
  Control& field = t.C(row.control);
  QString text = field.text();
  const QString prefix = frame::settings.FirmCode + u'.';
  if (!frame::settings.FirmCodeToNdoc && prefix.size() == 5 && text.startsWith(prefix)) {
    text = text.mid(prefix.size());
    field.setText(text);
  }
  t.Set(AttributeOf(t, row), text);
}

// The approval sheet's designation belongs to the title-page dialog once the document has a
// title page.
void ApprovalWithoutTitlePage(Transfer& t, const Row& row) {
  if (t.record.TitYes().isEmpty()) Trimmed(t, row);
}

// Without "¶" and without the empty lines it begins with; inner line breaks stay.
void Name(Transfer& t, const Row& row) {
  QString text = TextOf(t, row).remove(u'¶');
  while (text.startsWith(vb::kCrLf)) text.remove(0, 2);
  t.Set(AttributeOf(t, row), text);
}

// Up to three letters split at commas, written back as "a,b,c"; a letter followed by another
// goes in lower case. "См." CR LF "табл." is a letter of its own.
void Letters(Transfer& t, const Row& row) {
  Control& field = t.C(row.control);
  QString text = field.text();
  QString parts[3];
  if (text.isEmpty()) {
    text = QStringLiteral(",,");
  } else if (text == QStringLiteral("См.") + vb::kCrLf + QStringLiteral("табл.")) {
    parts[0] = QStringLiteral("См.");
    parts[1] = QStringLiteral("та");
    parts[2] = QStringLiteral("бл.");
  } else {
    const QStringList pieces = text.split(u',');
    for (int i = 0; i < 3; ++i) parts[i] = pieces.value(i);
    text = parts[0] + u',' + parts[1] + u',' + parts[2];
  }
  field.setText(text);
  t.Set(A::Lit1, parts[1].isEmpty() ? parts[0] : parts[0].toLower());
  t.Set(A::Lit2, parts[2].isEmpty() ? parts[1] : parts[1].toLower());
  t.Set(A::Lit3, parts[2]);
}

void ToolTip(Transfer& t, const Row& row) {
  t.Set(AttributeOf(t, row), t.C(row.control, row.index).toolTip());
}

void Mass(Transfer& t, const Row& row) {
  windows::TextBoxOf box(t.C(row.control));
  t.Set(AttributeOf(t, row), Commun::FieldTextOrDefault(box, t.record.TrueMass));
}

void Scale(Transfer& t, const Row& row) {
  windows::TextBoxOf box(t.C(row.control));
  t.Set(AttributeOf(t, row), Commun::FieldTextOrDefault(box, t.record.TrueScal));
}

void Ticked(Transfer& t, const Row& row) {
  t.Set(AttributeOf(t, row), t.C(row.control).value() == 1 ? QStringLiteral("Да") : QString());
}

// The frame name shown in the panel, from its first capital Latin "A": "ESKD_A4v1" gives "A4v1".
void FrameFromPanel(Transfer& t, const Row& row) {
  const QString text = TextOf(t, row);
  const qsizetype a = text.indexOf(u'A');
  t.Set(AttributeOf(t, row), a >= 0 ? text.mid(a) : QString());
}

void LfBreaks(Transfer& t, const Row& row) {
  t.Set(AttributeOf(t, row), TextOf(t, row).replace(vb::kCrLf, vb::kLf));
}

// The rows in their order: the approval sheet's designation is read before the title-page box
// sets TitYes, and a field written back is read by no later row.
// clang-format off
const Row kRows[] = {
    {FileFromCaption, u"frmTitle1", -1, A::File},
    {Text, u"txtIzme"},
    {Text, u"txtIzml"},
    {NoticeNumber, u"txtNdoc"},
    {Text, u"txtIzmd"},
    {Trimmed, u"txtOboz"},
    {Text, u"txtPage"},
    {ApprovalWithoutTitlePage, u"txtObozLU"},
    {Text, u"txtIzmk"},
    {Text, u"txtProj"},
    {Text, u"txtPerv"},
    {Text, u"txtAddb"},
    {Text, u"txtDesi"},
    {Text, u"txtChec"},
    {Text, u"txtTcon"},
    {Text, u"txtAddf"},
    {Text, u"txtNcon"},
    {Text, u"txtAppr"},
    {Text, u"txtDesd"},
    {Text, u"txtChed"},
    {Text, u"txtTcod"},
    {Text, u"txtAddd"},
    {Text, u"txtNcod"},
    {Text, u"txtAppd"},
    {Name, u"txtNaim"},
    {Text, u"txtTdoc"},
    {Letters, u"txtLite"},
    {Text, u"txtPage"},
    {ToolTip, u"txtPags"},
    {Mass, u"txtMass"},
    {Scale, u"txtScal"},
    {Text, u"txtFirm"},
    {Ticked, u"chkTitPage", -1, A::TitYes},
    {FrameFromPanel, u"sbStatus", 2, A::Form},
    {Text, u"txtInpo"},
    {Text, u"txtInpd"},
    {Text, u"txtInvz"},
    {Text, u"txtIndu"},
    {Text, u"txtIndd"},
    {Text, u"txtSpra"},
    {Text, u"txtAlit"},
    {Text, u"txtAdoc"},
    {Text, u"txtIcus"},
    {LfBreaks, u"txtAtop"},
};
// clang-format on
static_assert(std::size(kRows) == 44);

}  // namespace reading

}  // namespace

namespace Commun {

void AttribsFromForm(frmTitle1& window, clsAttDoc& record, const QString&, bool) {
  GuardVoid(
      QStringLiteral("AttribsFromForm"),
      [&] {
        reading::Transfer t{window, record};
        for (const reading::Row& row : reading::kRows) row.read(t, row);
      },
      ErrSep::Blank);
}

bool AttribsFromFormToDocument(frmTitle1& window, clsAttDoc& record) {
  bool written = false;
  GuardVoid(
      QStringLiteral("AttribsFromFormToDocument"),
      [&] {
        AttribsFromForm(window, record, window.vars().gFrameName, false);
        // A refused database write does not keep the list row from being written.
        if (frame::gDesiDocDB) frame::gDesiDocDB->AttribsToDB(record, frame::gComputerName, QString());
        if (!frame::gOstrim) throw platform::Error(QStringLiteral("Объект класса документов не создан"), 91);
        // The window's document only: without one nothing is written.
        std::optional<xl::Worksheet> sheet = window.session().sheet();
        written = sheet && frame::gOstrim->AttribsToSPIS(sheet, record, frame::settings.ExcelFontName,
                                                         frame::settings.FontItalic);
        MarkModifiedFields(window, record);
      },
      ErrSep::TwoCrLf);
  return written;
}

}  // namespace Commun
