// Document worksheets: a new one for a new document (DocumentIsNew), its name kept in step
// with its designation and change number (NewWorksheetName), and a document deleted with its
// list row (DocumentIsDelete). The service sheets "список" and "дерево" are never renamed,
// moved or deleted here.
//
// Sheet names sort by ordinal comparison of their UTF-16 code units: «АБВГ.1.10» comes before
// «АБВГ.1.2».

#include <algorithm>

#include "attributes/clsAttDoc.h"
#include "documents/Ostrim.h"
#include "frame/CatalogueServices.h"
#include "frame/CommunText.h"
#include "frame/ErrorHandler.h"
#include "frame/Func.h"
#include "frame/Messages.h"
#include "frame/vb/Like.h"
#include "platform/spreadsheet/SheetRedraw.h"

namespace {

const QString kSpis = QStringLiteral("список");
const QString kTree = QStringLiteral("дерево");

bool IsServiceSheet(const QString& name) {
  return QString::compare(name, kSpis, Qt::CaseInsensitive) == 0 ||
         QString::compare(name, kTree, Qt::CaseInsensitive) == 0;
}

// Whether a designation has the parts of one: an organisation code, a classification
// characteristic and a serial number («АБВГ.436234.001», an execution or a document code may
// follow). A caption with a point («Перв. примен.») has none of them.
bool HasDesignationParts(const QString& oboz) {
  const auto digit = [](QChar c) { return c >= u'0' && c <= u'9'; };
  const QStringList parts = oboz.split(u'.');
  if (parts.size() < 3 || parts[0].isEmpty() || parts[1].isEmpty() || parts[2].isEmpty()) return false;
  return std::all_of(parts[1].begin(), parts[1].end(), digit) && digit(parts[2].front());
}

// Whether a selected text is a designation: the designation parser finds one with all its parts
// in it (without a parser, the text itself has them and no blank).
bool IsDesignation(const QString& text) {
  if (text.isEmpty()) return false;
  if (const std::shared_ptr<Commun::CatalogueServices> parser = Commun::catalogueServices()) {
    Commun::ObozParts parts;
    return !parser->ObozFromString(text, parts, false).isEmpty() && HasDesignationParts(parts.sObozProd);
  }
  return !text.contains(u' ') && HasDesignationParts(text);
}

QString ValueText(const xl::Value& v) {
  if (v.isText()) return v.text();
  if (v.isNumber()) return QString::number(v.number(), 'g', 15);
  return QString();
}

}  // namespace

qint32 clsOstrim::SpisRowOfSheet(const xl::CellValues& vSpis, qint32 cSh, const QString& sSheetName) {
  const QString key = sSheetName.trimmed();
  qint32 row = 0, matches = 0;
  for (qsizetype r = 2; r <= vSpis.rows(); ++r) {
    if (cSh < 1 || cSh > vSpis.cols()) break;
    if (QString::compare(ValueText(vSpis(r, cSh)).trimmed(), key, Qt::CaseInsensitive) != 0) continue;
    row = qint32(r);
    ++matches;
  }
  return matches == 1 ? row : 0;
}

bool clsOstrim::DocumentIsDelete(const xl::Worksheet& oWorksheet) {
  const xl::Workbook book = oWorksheet.parent();
  const QString notFound =
      QStringLiteral("Строка атрибутов в листе ") + kSpis + QStringLiteral(" не найдена");
  const std::optional<xl::Worksheet> spis = WorksheetByName(book, kSpis);
  if (!spis) {
    Commun::ShowMessage(notFound);
    return false;
  }
  const xl::Range used = spis->usedRange();
  const qint32 lastRow = used.row() + used.rowsCount() - 1;
  const qint32 lastCol = used.column() + used.columnsCount() - 1;
  const xl::CellValues v = spis->range(spis->cells(1, 1), spis->cells(lastRow, lastCol)).cellValues();
  qint32 cSh = 0, cOb = 0, cNa = 0;
  for (qsizetype c = 1; c <= v.cols(); ++c) {
    const QString h = ValueText(v(1, c)).trimmed();
    if (h == u"Лист" && !cSh) cSh = qint32(c);
    if (h == u"Обозначение" && !cOb) cOb = qint32(c);
    if (h == u"Наименование" && !cNa) cNa = qint32(c);
  }
  if (!cSh || !cOb || !cNa) throw platform::Error(QStringLiteral("Не найден столбец списка"), 91);
  const qint32 row = SpisRowOfSheet(v, cSh, oWorksheet.name());
  if (row == 0) {
    Commun::ShowMessage(notFound);
    return false;
  }
  const QString oboz = ValueText(v(row, cOb));
  const QString naim = ValueText(v(row, cNa));
  const QString crlf = QStringLiteral("\r\n");
  const int answer = Commun::ShowMessage(QStringLiteral("Вы действительно хотите") + crlf + crlf +
                                             QStringLiteral("безвозвратно удалить документ") + crlf + crlf +
                                             oboz + u' ' + naim + u'?',
                                         platform::ui::kOKCancel);
  if (answer != platform::ui::kAnswerOK) return false;
  const xl::Application app = ApplicationOf(oWorksheet);
  const bool alerts = app.displayAlerts();
  if (alerts) app.setDisplayAlerts(false);
  spis->rows(row).deleteCells();
  oWorksheet.deleteSheet();
  if (alerts) app.setDisplayAlerts(true);
  return true;
}

void clsOstrim::NewWorksheetName(std::optional<xl::Worksheet>& oSheetSpec, clsAttDoc& oAD,
                                 const QString& sOboz, const QString& sIzme, const QString& sShee,
                                 qint32& nObozForeColor, bool bExcelDocIsNew, const QString& sFontName,
                                 bool& bDisableEvents) {
  Q_UNUSED(sShee);
  if (!oSheetSpec || IsServiceSheet(oSheetSpec->name())) return;
  const xl::Worksheet ws = *oSheetSpec;
  try {
    // A name the sheet has already, or one refused, with the "Лист" cell naming the sheet as it
    // is and the sheet in its sorted place, changes nothing: a saved workbook stays saved.
    const xl::ChangeJudgedByResult unchanged(ws);
    const std::optional<xl::Range> cell = SpisSheetCell(oSheetSpec, bDisableEvents);
    if (!bExcelDocIsNew && !cell) return;
    QString name = sIzme.isEmpty() ? sOboz : sOboz + u'(' + sIzme + u')';
    const xl::Workbook book = ws.parent();
    if (!sOboz.isEmpty()) {
      try {
        ws.setName(name);
      } catch (const platform::Error&) {
        nObozForeColor = 255;  // a name another sheet has, or no valid sheet name
      }
      oAD.aShee(ws.name());
      // The "Лист" cell keeps naming the sheet as it is, so its row stays findable.
      name = ws.name();
    } else {
      name = QStringLiteral("Ничего");
      try {
        ws.setName(name);
      } catch (const platform::Error&) {
        nObozForeColor = 255;
        name = ws.name();
      }
      if (const auto spis = WorksheetByName(book, kSpis)) ws.moveAfter(*spis);
      if (const auto tree = WorksheetByName(book, kTree)) ws.moveAfter(*tree);
    }
    bDisableEvents = true;
    if (cell) {
      cell->setValueLiteral(name);
      cell->worksheet().hyperlinks().add(*cell, QString(), u'\'' + name + QStringLiteral("'!A1"), QString(),
                                         name);
      cell->font().setItalic(m_docFontItalic);
      cell->font().setName(sFontName);
      cell->font().setSize(FontSizeByFontName(sFontName, 14, 12, 15, 14, 0));
      cell->entireColumn().autoFit();
    }
    bDisableEvents = false;
    SortDocumentSheet(ws);
  } catch (...) {
    bDisableEvents = false;
  }
}

// Moves the document worksheet to its sorted place among the document sheets: after the last
// sheet that sorts before it when the next one sorts after it, or, when every document sheet
// sorts after it, before the first of them; "список" and "дерево" keep their places. A sheet
// already in its place is not moved.
void clsOstrim::SortDocumentSheet(const xl::Worksheet& ws) {
  const xl::Workbook book = ws.parent();
  const QString name = ws.name();
  std::vector<xl::Worksheet> docs;
  for (int i = 1; i <= book.worksheetsCount(); ++i) {
    const xl::Worksheet s = book.worksheets(i);
    if (!IsServiceSheet(s.name()) && !(s == ws)) docs.push_back(s);
  }
  if (docs.empty()) return;
  for (size_t i = 0; i < docs.size(); ++i) {
    if (docs[i].name() >= name) continue;
    if (i + 1 == docs.size() || docs[i + 1].name() > name) {
      if (ws.index() != docs[i].index() + 1) ws.moveAfter(docs[i]);
      return;
    }
  }
  for (const xl::Worksheet& s : docs) {
    if (s.name() > name) {
      if (ws.index() + 1 != s.index()) ws.moveBefore(s);
      return;
    }
  }
}

bool clsOstrim::DocumentIsNew(const xl::Worksheet& oActiveWorksheet, const QString& sFontName,
                              bool bFontItalic, std::optional<xl::Worksheet>& oNewWorkSheet, bool bNewSpecA,
                              bool bNewSpecB, QString& sNaim, bool bDesignationNeeded) {
  oNewWorkSheet.reset();
  return Commun::Guard(
      QStringLiteral("DocumentIsNew"), false,
      [&] {
        const xl::Workbook book = oActiveWorksheet.parent();
        const xl::Application app = ApplicationOf(oActiveWorksheet);
        ExcelOptimizeScope bulk(app);
        QString name = QStringLiteral("Новый");
        std::optional<xl::Range> selected;
        QString oboz;
        if (bNewSpecA || bNewSpecB) {
          selected = app.selection();
          if (selected) {
            oboz =
                Commun::DesignationBlanks(selected->count() == 1 ? selected->text().value_or(QString())
                                                                 : ValueText(selected->cells(1, 1).value()))
                    .trimmed();
          }
          // A heading ("Формат"), a name or an empty cell names no document to specify.
          if (IsDesignation(oboz)) {
            // The designation names the new worksheet: one that no sheet can bear is refused
            // before anything is written, or the sheet would keep a name of its own ("Лист1").
            if (const QString problem = xl::Worksheet::nameProblem(oboz); !problem.isEmpty()) {
              Commun::ShowMessage(QStringLiteral("Обозначение \"%1\" не может быть именем листа "
                                                 "спецификации.\r\n%2")
                                      .arg(oboz, problem));
              return false;
            }
            name = oboz;
            sNaim = NaimBesideSelection(*selected);
          } else if (bDesignationNeeded) {
            Commun::ShowMessage(
                QStringLiteral("Выделите обозначение изделия, для которого создаётся спецификация."));
            return false;
          } else {
            oboz.clear();
            name = QStringLiteral("ОБОЗ.НАЧЕНИЯ.НЕТ");
          }
          if (!vb::Like(book.name(), QStringLiteral("*.[xX][lL][sS][bBmMxX]")) &&
              !vb::Like(book.name(), QStringLiteral("*.[xX][lL][sS]"))) {
            Commun::ShowMessage(QStringLiteral("Для продолжения сохраните один раз файл для спецификаций"));
            return false;
          }
        }
        bool events = false;
        FindSPISOK(book, sFontName, bFontItalic, events);
        try {
          oNewWorkSheet = WorksheetByName(book, name);
        } catch (...) {
        }
        // The title-block window binds a new document to the sheet it gets and its first input
        // writes that sheet's list row: a sheet the list sheet holds a document of is never given
        // to it. A designation selected that names such a sheet is refused; without one, the new
        // document gets a sheet of its own (the name being taken, the sheet keeps the one it is
        // given).
        std::optional<xl::Worksheet> found = oNewWorkSheet;
        if (!bDesignationNeeded && found && SpisSheetCell(found, events)) {
          oNewWorkSheet.reset();
          if (!oboz.isEmpty()) {
            Commun::ShowMessage(QStringLiteral("Документ «%1» уже есть в книге: новый документ на его листе "
                                               "не создаётся.")
                                    .arg(name));
            return false;
          }
        }
        try {
          if (!oNewWorkSheet)
            oNewWorkSheet = book.addWorksheet(std::nullopt, book.sheets(book.sheetsCount()));
        } catch (...) {
        }
        try {
          if (oNewWorkSheet && oNewWorkSheet->name() != name) oNewWorkSheet->setName(name);
        } catch (...) {
        }
        try {
          if (oNewWorkSheet && selected && !oboz.isEmpty())
            SetHyperlinkOboz(selected->cells(1, 1), QString(),
                             u'\'' + oNewWorkSheet->name() + QStringLiteral("'!A1"), oboz);
        } catch (...) {
        }
        return oNewWorkSheet.has_value();
      },
      Commun::ErrSep::TwoCr);
}

// The document name beside a selected designation: the name cells from the selected row down
// while a row has a name and no quantity (the selected row's own name is always taken for one
// cell), made one line.
QString clsOstrim::NaimBesideSelection(const xl::Range& selected) const {
  QString naim;
  const xl::Worksheet ws = selected.worksheet();
  const qint32 col = selected.column() + 1;
  qint32 row = selected.row();
  const auto nameAt = [&](qint32 r) { return ws.cells(r, col).text().value_or(QString()); };
  const auto quantityEmpty = [&](qint32 r) { return ws.cells(r, col + 1).value().isEmpty(); };
  if (selected.count() == 1) {
    naim = nameAt(row).trimmed();
    ++row;
    while (!nameAt(row).isEmpty() && quantityEmpty(row))
      naim = Commun::JoinNameLine(naim, nameAt(row++).trimmed());
  } else {
    while (!ws.cells(row, col).value().isEmpty() && quantityEmpty(row))
      naim = Commun::JoinNameLine(naim, ValueText(ws.cells(row++, col).value()).trimmed());
  }
  return m_func ? m_func->SingleString(naim) : naim.simplified();
}
