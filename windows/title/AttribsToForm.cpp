/*
 * Fills the title-block window from an attribute record by running a fixed table of rows in order,
 * where a row names a rule function and usually the control it fills. The rules share one Transfer
 * holding the window, the record, the frame name and the texts taken from the workbook's file
 * name. Data does not flow one way only: the project, date and material rules also write what they
 * worked out back into the record. Order matters, because some rules read a control that an
 * earlier row filled, ticked or coloured. The Commun functions after the table start the run or
 * supply single values, such as a date or the parts of a file name.
 */
#include "windows/title/AttribsToForm.h"

#include <optional>

#include "attributes/clsAttDoc.h"
#include "database/DesiDocDB.h"
#include "documents/Ostrim.h"
#include "frame/CommunText.h"
#include "frame/ErrorHandler.h"
#include "frame/RunObjects.h"
#include "frame/Settings.h"
#include "frame/vb/Color.h"
#include "frame/vb/Like.h"
#include "frame/vb/Text.h"
#include "platform/ui/ScopeGuards.h"
#include "specification/InventoryBook.h"
#include "windows/controls/ControlAdapters.h"
#include "windows/title/FieldMarking.h"
#include "windows/title/TitleForm.h"
#include "windows/title/frmTitle1.h"

using attribs::Attribute;
using attribs::Face;
using windows::Control;

namespace {

using A = Attribute;

// One transfer: the window, the record, and what the workbook's file name gives.
struct Transfer {
  frmTitle1& window;
  // Not const, because Project, Date and Material store their results here as well as in the
  // window.
  clsAttDoc& record;
  QString frameName;
  // Fallbacks for a blank designation and name; both stay empty when the record has no file.
  QString fileOboz, fileNaim;

  Control& C(const char16_t* name, int index = -1) const {
    return window.Controls(QString::fromUtf16(name), index);
  }
  QString Value(A attribute) const { return record.value(attribute, Face::Current); }
  void Set(A attribute, const QString& text) { record.setValue(attribute, Face::Current, text); }
};

// Declared ahead because the Fill signature needs Row while Row itself holds a Fill.
struct Row;
using Fill = void (*)(Transfer&, const Row&);

struct Row {
  Fill fill;
  // Null for rows whose rule names its controls itself; such a rule must not read this member.
  const char16_t* control;
  int index = -1;
  // The attribute shown; none: the field's own (its row in the catalogue of controls).
  std::optional<A> attribute = std::nullopt;
  // Date rows: the signature's name field and its renew box. Colour rows: the field whose colour
  // the control takes. The title-page button: the box it follows.
  const char16_t* other = nullptr;
  const char16_t* renew = nullptr;
};

A AttributeOf(const Transfer& t, const Row& row) {
  // The control's attribute is dereferenced unchecked, so a row without its own attribute must
  // name a control that the catalogue pairs with one.
  return row.attribute ? *row.attribute : *t.C(row.control, row.index).attribute();
}

// Writes a text; a text the control holds already runs its change by name instead.
void WriteByName(Transfer& t, const Row& row, const QString& text) {
  // For txtMass holding "5" and a new text "5", txtMass_Change is called; for any other text
  // setText alone is used.
  Control& field = t.C(row.control);
  if (field.text() == text)
    t.window.CallByName(field.name() + QStringLiteral("_Change"));
  else
    field.setText(text);
}

// ---- the rules of the rows ----

void Text(Transfer& t, const Row& row) { t.C(row.control, row.index).setText(t.Value(AttributeOf(t, row))); }

// An empty sheet name leaves the panel's present text, where the Text rule would clear it.
void SheetName(Transfer& t, const Row& row) {
  const QString sheet = t.Value(AttributeOf(t, row));
  if (!sheet.isEmpty()) t.C(row.control, row.index).setText(sheet);
}

void FrameName(Transfer& t, const Row& row) { t.C(row.control, row.index).setText(t.frameName); }

// With chkProj at 0 the project is emptied in both record and field. Otherwise a stored project is
// kept, and only an empty one is replaced by the active project's name, which is then stored too.
// aProjFirst is emptied whenever the record's project is changed here, but not when the stored one
// is kept.
void Project(Transfer& t, const Row& row) {
  QString text;
  if (t.C(u"chkProj").value() == 0) {
    t.Set(A::Proj, QString());
    t.record.aProjFirst(QString());
  } else {
    text = t.Value(A::Proj);
    if (text.isEmpty()) {
      t.record.aProjFirst(QString());
      text = Commun::ActiveProjectName();
      t.Set(A::Proj, text);
    }
  }
  WriteByName(t, row, text);
}

// Any non-empty value ticks the box; AttribsFromForm stores "Да" for a ticked title-page box and
// an empty text otherwise.
void TickedWhenSet(Transfer& t, const Row& row) {
  t.C(row.control).setValue(t.Value(AttributeOf(t, row)).isEmpty() ? 0 : 1);
}

// The approval sheet's box: ticked for a designation of the sheet, and for a title page, whose
// dialog the approval sheet belongs to (its OK ticks the box, windows/title/TitleInput.cpp).
void ApprovalTicked(Transfer& t, const Row& row) {
  t.C(row.control).setValue(t.Value(A::ObozLU).isEmpty() && t.Value(A::TitYes).isEmpty() ? 0 : 1);
}

// Reads the box and not the record, so the row that ticks the box must come first.
void ShownWhenTicked(Transfer& t, const Row& row) {
  t.C(row.control).setVisible(t.C(row.other).value() == 1);
}

// The technical control's name stays out of a document whose designation ends in "ГЧ".
void TechnicalControl(Transfer& t, const Row& row) {
  t.C(row.control).setText(vb::Like(t.Value(A::Oboz), QStringLiteral("*ГЧ")) ? QString() : t.Value(A::Tcon));
}

// What FillDateField puts into the field also goes back into the record, so the two agree when the
// renew box has replaced the stored date with today's.
void Date(Transfer& t, const Row& row) {
  const A attribute = AttributeOf(t, row);
  t.Set(attribute, Commun::FillDateField(t.C(row.other), t.C(row.control), t.C(row.renew), t.Value(attribute),
                                         Commun::DateBy::Reading));
}

// Trimming serves the test only: a name of nothing but blanks counts as missing, while any other
// is shown exactly as stored. The fallback goes into the field, not into the record.
void NameOrFileName(Transfer& t, const Row& row) {
  const QString name = t.Value(A::Naim);
  t.C(row.control).setText(vb::Trim(name).isEmpty() ? t.fileNaim : name);
}

// InventoryNumber later looks up the text of this field, so a designation taken from the file name
// serves there too.
void DesignationOrFileName(Transfer& t, const Row& row) {
  const QString oboz = t.Value(A::Oboz);
  t.C(row.control).setText(vb::Trim(oboz).isEmpty() ? t.fileOboz : oboz);
}

// A change mark of "—" shows "Нов." in place of the stored sheet text, which stays as it is in the
// record.
void ChangeSheet(Transfer& t, const Row& row) {
  t.C(row.control)
      .setText(t.Value(A::Izme) == QStringLiteral("—") ? QStringLiteral("Нов.") : t.Value(A::Izml));
}

// A stored first use wins. Failing that, a designation containing a blank goes through SplitOboz,
// and only one without a blank falls back to WhereUsed, up to its first blank: "АБ.01 АБ.02" gives
// "АБ.01". With none of these the field is emptied.
void FirstUse(Transfer& t, const Row& row) {
  QString text = t.Value(A::Perv);
  const QString oboz = t.Value(A::Oboz);
  const QString whereUsed = t.record.WhereUsed;
  if (text.isEmpty()) {
    if (oboz.contains(u' ')) {
      text = Commun::SplitOboz(oboz);
    } else if (!whereUsed.isEmpty()) {
      const qsizetype blank = whereUsed.indexOf(u' ');
      text = blank >= 1 ? whereUsed.left(blank) : whereUsed;
    }
  }
  t.C(row.control).setText(text);
}

// The tip carries the whole WhereUsed text, of which FirstUse may show only the first part.
void WhereUsedTip(Transfer& t, const Row& row) { t.C(row.control).setToolTip(t.record.WhereUsed); }

// Tests the field and not the record, so a type already in the window is left alone.
void TypeWhenEmpty(Transfer& t, const Row& row) {
  Control& type = t.C(row.control);
  if (type.text().isEmpty()) type.setText(t.Value(A::Tdoc));
}

// A drawing's material; without one stored, the material of the model looked up, when the
// model names one.
void Material(Transfer& t, const Row& row) {
  // A record with a document type is not a drawing: its field is cleared, but the material in the
  // record is kept.
  if (!t.Value(A::Tdoc).isEmpty()) {
    t.C(row.control).setText(QString());
    return;
  }
  const QString model = t.Value(A::MateMCAD);
  if (t.Value(A::Mate).isEmpty() && !model.isEmpty() && frame::gDesiDocDB) {
    // Only the first designation found is used; value(0) yields an empty text when the list is
    // empty. The material found is stored in the record, so a later run does not look it up again.
    const QStringList designations = frame::gDesiDocDB->MateObozByMateAI(model);
    qint64 rid = 0;
    t.Set(A::Mate, frame::gDesiDocDB->TextFromDBWidthCrLf(QStringLiteral("MATES"), QStringLiteral("MATE"),
                                                          QStringLiteral("CAD"), designations.value(0), rid));
  }
  t.C(row.control).setText(t.Value(A::Mate));
}

// Runs before ModelMaterial, so whatever visibility that handler gives these controls stands.
void ModelMaterialHidden(Transfer& t, const Row&) {
  for (const char16_t* name : {u"cmdMateDens", u"icMates", u"icGrMates", u"lblGrMates", u"cmdNotepad"})
    t.C(name).setVisible(false);
}

// The handler is called even when the three values are empty; it takes them by position, so their
// order must be kept.
void ModelMaterial(Transfer& t, const Row&) {
  t.window.CallByName(QStringLiteral("MateMCADItemSelected"),
                      {t.Value(A::MateMCAD), t.Value(A::MateDBSW), t.Value(A::DensMCAD)});
}

void MaterialsLibraryTip(Transfer& t, const Row& row) {
  t.C(row.control).setToolTip(frame::settings.LibrPathMaterials);
}

void MaterialColour(Transfer& t, const Row& row) {
  Control& material = t.C(row.control);
  // The changed-field colour takes precedence and is never overwritten here. Otherwise the text
  // decides, with blanks removed first, so "Загот овка" still matches; the Material row must
  // therefore have run.
  if (material.backColor() == Commun::kChangedFieldColor) return;
  material.setBackColor(QString(material.text()).remove(u' ').contains(u"Загот")
                            ? Commun::BlankFieldColor()
                            : Commun::kUnchangedFieldColor);
}

// The letters; the change notices' last letter for the designation while the letters hold
// none of "И", "Э", "О", "А", "Б". A notice letter is never put among other letters.
void Letters(Transfer& t, const Row& row) {
  QString letters = t.Value(A::Lite);
  const QString notice =
      frame::gDesiDocDB ? frame::gDesiDocDB->LastLiteDB(t.Value(A::Oboz), false) : QString();
  bool stage = false;
  for (const QChar c : {u'И', u'Э', u'О', u'А', u'Б'}) stage = stage || letters.contains(c);
  // With the notice letter "А", stored letters ",," become "А,,", while "О,," stays because "О" is
  // one of the five. The result goes to the field only.
  if (!notice.isEmpty() && !stage) letters = notice + QStringLiteral(",,");
  // No letters at all are shown as ",,", the same three-part form that AttribsFromForm writes back
  // for an empty field.
  if (letters.isEmpty()) letters = QStringLiteral(",,");
  t.C(row.control).setText(letters);
}

// Copies the colour as it is at this moment, so the row must follow those that fill and colour the
// other field.
void ColourOf(Transfer& t, const Row& row) { t.C(row.control).setBackColor(t.C(row.other).backColor()); }

// The tip is more than a help text: AttribsFromForm reads txtPags back from its tip, so leaving it
// unset would lose the value.
void TextAndTip(Transfer& t, const Row& row) {
  const QString text = t.Value(AttributeOf(t, row));
  t.C(row.control).setText(text);
  t.C(row.control).setToolTip(text);
}

// The same record member is the fallback AttribsFromForm uses for an empty mass field; TrueScal
// plays that part for the scale.
void TrueMass(Transfer& t, const Row& row) { t.C(row.control).setText(t.record.TrueMass); }
void TrueScale(Transfer& t, const Row& row) { t.C(row.control).setText(t.record.TrueScal); }

// The unit is stripped for display only, and writing through WriteByName runs the change handler
// even when the mass is the same as before.
void Mass(Transfer& t, const Row& row) { WriteByName(t, row, vb::Trim(Commun::StripKg(t.Value(A::Mass)))); }

void Scale(Transfer& t, const Row& row) {
  // OneLine gets a local copy, so the record's own scale text is not touched.
  QString scale = t.Value(A::Scal);
  WriteByName(t, row, Commun::OneLine(scale));
}

// The project's value only stands in on screen; the record's Alit stays empty until the window is
// read back.
void ApprovalOrProject(Transfer& t, const Row& row) {
  const QString alit = t.Value(A::Alit);
  t.C(row.control).setText(alit.isEmpty() ? t.record.AlitProj : alit);
}

// The master copy's inventory number; none stored: the inventory book's for the designation.
void InventoryNumber(Transfer& t, const Row& row) {
  Control& number = t.C(row.control);
  number.setText(t.Value(A::Inpo));
  if (!number.text().isEmpty()) return;
  // Taken from the field, which may hold the file name's designation where the record has none.
  // The tip is set only on this lookup path.
  const QString oboz = t.C(u"txtOboz").text();
  QString second, fourth;
  number.setText(Commun::InventoryLookup(oboz, second, fourth));
  number.setToolTip(oboz + u' ' + fourth);
}

// The rows in their order: a row reads what the rows before it (and the handlers they ran) filled.
// clang-format off
const Row kRows[] = {
    {SheetName, u"sbStatus", 1, A::Shee},
    {FrameName, u"sbStatus", 2},
    {Text, u"txtPage"},
    {Text, u"txtIzmk"},
    {Project, u"txtProj"},
    {Text, u"txtSpra"},
    {TickedWhenSet, u"chkTitPage", -1, A::TitYes},
    {ShownWhenTicked, u"cmdTitPage", -1, std::nullopt, u"chkTitPage"},
    {Text, u"txtAddb"},
    {Text, u"txtDesi"},
    {Text, u"txtChec"},
    {TechnicalControl, u"txtTcon"},
    {Text, u"txtAddf"},
    {Text, u"txtNcon"},
    {Text, u"txtAppr"},
    {Date, u"txtDesd", -1, std::nullopt, u"txtDesi", u"chkDesd"},
    {Date, u"txtChed", -1, std::nullopt, u"txtChec", u"chkChed"},
    {Date, u"txtTcod", -1, std::nullopt, u"txtTcon", u"chkTcod"},
    {Date, u"txtAddd", -1, std::nullopt, u"txtAddf", u"chkAddd"},
    {Date, u"txtNcod", -1, std::nullopt, u"txtNcon", u"chkNcod"},
    {Date, u"txtAppd", -1, std::nullopt, u"txtAppr", u"chkAppd"},
    {NameOrFileName, u"txtNaim"},
    {DesignationOrFileName, u"txtOboz"},
    {Text, u"txtIzme"},
    {ChangeSheet, u"txtIzml"},
    {Text, u"txtNdoc"},
    {Date, u"txtIzmd", -1, std::nullopt, u"txtNdoc", u"chkIzmd"},
    {TechnicalControl, u"txtTcon"},
    {Text, u"txtObozLU"},
    {ApprovalTicked, u"chkLU"},
    {FirstUse, u"txtPerv"},
    {WhereUsedTip, u"txtPerv"},
    {TypeWhenEmpty, u"txtTdoc"},
    {Material, u"txtMate"},
    {ModelMaterialHidden, nullptr},
    {ModelMaterial, nullptr},
    {MaterialsLibraryTip, u"cmdNotepad"},
    {MaterialColour, u"txtMate"},
    {Letters, u"txtLite"},
    {ColourOf, u"lblLiteBG", -1, std::nullopt, u"txtLite"},
    {TextAndTip, u"txtPags"},
    {Text, u"txtPage"},
    {TrueMass, u"cmdTrueMass"},
    {Mass, u"txtMass"},
    {ColourOf, u"lblMassBG", -1, std::nullopt, u"txtMass"},
    {TrueScale, u"cmdTrueScal"},
    {Scale, u"txtScal"},
    {ColourOf, u"lblScalBG", -1, std::nullopt, u"txtScal"},
    {Text, u"txtFirm"},
    {Text, u"txtFrmt"},
    {Text, u"txtAtop"},
    {ApprovalOrProject, u"txtAlit"},
    {Text, u"txtAdoc"},
    {Text, u"txtIcus"},
    {InventoryNumber, u"txtInpo"},
    {Text, u"txtInpd"},
    {Text, u"txtInvz"},
    {Text, u"txtIndu"},
    {Text, u"txtIndd"},
};
// clang-format on
static_assert(std::size(kRows) == 59);

// The file name of the record's workbook without its folder and extension.
QString FileStem(QString file) {
  if (const qsizetype slash = file.indexOf(u'\\'); slash >= 0) file = file.mid(slash + 1);
  // Only the last point is cut, so "АБ.01 Корпус.xls" gives "АБ.01 Корпус"; a name whose only
  // point comes first is kept whole.
  if (const qsizetype dot = file.lastIndexOf(u'.'); dot > 0) file = file.left(dot);
  return file;
}

}  // namespace

namespace Commun {

void AttribsToForm(frmTitle1& window, clsAttDoc& record, const QString& frameName) {
  GuardVoid(
      QStringLiteral("AttribsToForm"),
      [&] {
        // Held until the lambda is left, also by an exception, so it covers all the rows.
        platform::ui::UpdateLock lock(window.form());
        const FileNameFill fill = FileNameFillOf(record);
        Transfer t{window, record, frameName, fill.oboz, fill.naim};
        // An exception ends the run at its row; what earlier rows wrote to the window and the
        // record remains.
        for (const Row& row : kRows) row.fill(t, row);
      },
      ErrSep::Blank);
}

FileNameFill FileNameFillOf(const clsAttDoc& record) {
  FileNameFill fill;
  if (!record.aFile().isEmpty()) FileNameToObozNaim(FileStem(record.aFile()), fill.oboz, fill.naim);
  return fill;
}

// Gives an empty name unless both Excel and the document object exist. The folder, specifications
// and workbook that ProjectName also fills are dropped.
QString ActiveProjectName() {
  if (!frame::gExcel || !frame::gOstrim) return QString();
  QString folder, specifications;
  std::optional<xl::Workbook> book;
  return frame::gOstrim->ProjectName(*frame::gExcel, folder, specifications, book);
}

QString FillDateField(Control&, Control& date, Control& renew, const QString& sDate, DateBy by) {
  QString result;
  // Renew at 1 means today's date whatever was stored; at 2, today's only if none is stored, else
  // the stored one. At 0 the stored date survives for DateBy::Reading and is otherwise dropped,
  // giving an empty field.
  if (renew.value() == 1 || (renew.value() == 2 && sDate.isEmpty())) {
    windows::TextBoxOf box(date);
    result = SetTodayDate(box);
  } else if (renew.value() == 2 || by == DateBy::Reading) {
    result = sDate;
  }
  date.setText(result);
  // A date that was given but ended up empty is marked against the first value in the global
  // record, so the control must have an attribute.
  if (result.isEmpty() && !sDate.isEmpty() && frame::gAttDoc)
    MarkFieldState(date, frame::gAttDoc->value(*date.attribute(), Face::First), false);
  return result;
}

void FileNameToObozNaim(const QString& sFileName, QString& sOboz, QString& sNaim) {
  sOboz.clear();
  sNaim.clear();
  QString t = vb::Trim(sFileName);
  if (t.isEmpty()) return;
  sOboz = t;
  if (const qsizetype slash = t.indexOf(u'\\'); slash >= 0) t = t.mid(slash + 1);
  const qsizetype open = t.indexOf(u'(');
  // A parenthesis in first position counts as none, since nothing would be left for the
  // designation.
  if (open <= 0) {
    OneLine(t);
    if (const qsizetype blank = t.indexOf(u' '); blank >= 0) {
      sOboz = t.left(blank);
      sNaim = vb::Trim(t.mid(blank + 1));
      // A name should start with a capital and a small letter. "АБ.01 Корпус" splits at its first
      // blank; in "АБ.01 СБ Корпус" the rest starts with "СБ", so the cut moves to the second
      // blank and gives "АБ.01 СБ" and "Корпус". "АБ.01 СБ" has no second blank and is all
      // designation.
      if (!vb::Like(sNaim, QStringLiteral("[А-Я][а-я]*"))) {
        if (const qsizetype second = t.indexOf(u' ', blank + 1); second >= 0) {
          sOboz = t.left(second);
          sNaim = vb::Trim(t.mid(second + 1));
        } else {
          sOboz = t;
          sNaim.clear();
        }
      }
    }
  } else {
    // "АБ.01(2)Корпус" gives "АБ.01" and "Корпус"; the part in parentheses is dropped. Without a
    // closing parenthesis, or with nothing after it, the name stays empty.
    sOboz = t.left(open);
    if (const qsizetype close = t.indexOf(u')', open + 1); close >= 0 && close < t.size() - 1)
      sNaim = vb::Trim(t.mid(close + 1));
  }
  // A name ending in a part in square brackets ("Корпус [A4, A3]") loses that part.
  if (sNaim.endsWith(u']') && sNaim.contains(u'[')) sNaim = vb::Trim(sNaim.left(sNaim.indexOf(u'[')));
}

int MarkInventoryNumber(Control& txtOboz, Control& txtInpo, Control& cmdMore) {
  QString second, fourth;
  const QString number = InventoryLookup(txtOboz.text(), second, fourth);
  // The plain look is restored first, so a mark from an earlier call goes away once the numbers
  // agree.
  cmdMore.setBackColor(vb::kButtonFace);
  txtInpo.setForeColor(vb::kWindowText);
  txtInpo.setBold(false);
  // An empty number on either side is not a difference; only two filled, unequal numbers are
  // marked.
  if (number != txtInpo.text() && !number.isEmpty() && !txtInpo.text().isEmpty()) {
    txtInpo.setForeColor(kDiffersColor);
    txtInpo.setBold(true);
    cmdMore.setBackColor(kDiffersColor);
  }
  return 0;
}

}  // namespace Commun
