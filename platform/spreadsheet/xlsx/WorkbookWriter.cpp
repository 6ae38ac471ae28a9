#include "platform/spreadsheet/xlsx/WorkbookWriter.h"

#include <QDir>
#include <QSet>

#include "platform/core/Error.h"
#include "platform/spreadsheet/Address.h"
#include "platform/spreadsheet/xlsx/AtomicFile.h"
#include "platform/spreadsheet/xlsx/ContentTypes.h"
#include "platform/spreadsheet/xlsx/DocPropsPart.h"
#include "platform/spreadsheet/xlsx/DrawingPart.h"
#include "platform/spreadsheet/xlsx/Extras.h"
#include "platform/spreadsheet/xlsx/KeptParts.h"
#include "platform/spreadsheet/xlsx/Package.h"
#include "platform/spreadsheet/xlsx/Relationships.h"
#include "platform/spreadsheet/xlsx/SharedStringsAhead.h"
#include "platform/spreadsheet/xlsx/SheetSaver.h"
#include "platform/spreadsheet/xlsx/SheetTables.h"
#include "platform/spreadsheet/xlsx/StylesPart.h"
#include "platform/spreadsheet/xlsx/ThemePart.h"
#include "platform/spreadsheet/xlsx/UsedFormats.h"
#include "platform/spreadsheet/xlsx/WorkbookPart.h"

namespace xl::xlsx {

namespace {

const QString kWorkbookPart = QStringLiteral("xl/workbook.xml");
const QString kStylesPart = QStringLiteral("xl/styles.xml");
const QString kStringsPart = QStringLiteral("xl/sharedStrings.xml");
const QString kThemePart = QStringLiteral("xl/theme/theme1.xml");
const QString kVbaPart = QStringLiteral("xl/vbaProject.bin");
const QString kCorePart = QStringLiteral("docProps/core.xml");
const QString kAppPart = QStringLiteral("docProps/app.xml");
const QString kApplicationName = QStringLiteral("Ostrim");

QString mediaType(const QString& format) {
  if (format == QStringLiteral("jpeg")) return QStringLiteral("image/jpeg");
  return QStringLiteral("image/") + format;
}

QString mediaExtension(const QString& format) {
  return format == QStringLiteral("jpeg") ? QStringLiteral("jpeg") : format;
}

// "'Лист 1'!$A$1:$B$2,'Лист 1'!$D$4"
QString qualifiedAreas(const QString& sheet, const std::vector<RangeRect>& areas) {
  QStringList parts;
  for (const RangeRect& r : areas) parts.append(quoteSheetName(sheet) + u'!' + formatA1(r));
  return parts.join(u',');
}

QString quotedText(QString text) { return u'"' + text.replace(u'"', QStringLiteral("\"\"")) + u'"'; }

// One worksheet's parts, named before anything is written.
struct SheetPlan {
  store::SheetStore* sheet = nullptr;
  QString part;
  QString drawingPart;
  std::vector<QString> mediaParts;  // one per picture
  std::vector<KeptPart> kept;       // a chart or other sheet
  // The tables written as tables, with their parts.
  std::vector<std::pair<const store::Table*, QString>> tables;
};

QString keptSheetLinkType(store::SheetKind kind) {
  switch (kind) {
    case store::SheetKind::Chart:
      return QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/chartsheet");
    case store::SheetKind::Dialog:
      return QStringLiteral(
          "http://schemas.openxmlformats.org/officeDocument/2006/relationships/dialogsheet");
    case store::SheetKind::Macro:
    case store::SheetKind::Worksheet:
      break;
  }
  return QStringLiteral("http://schemas.microsoft.com/office/2006/relationships/xlMacrosheet");
}

// A macro sheet kept from the file names formats by their numbers there; the reader interned the
// file's formats in order, so the pool's ids keep those numbers (where the file repeats no
// format). A workbook holding one writes every format of the pool under its own id.
StyleId keptFormatIds(const store::WorkbookStore& book) {
  for (const store::SheetStore* s : book.tabOrder())
    if (s->kind == store::SheetKind::Macro) return static_cast<StyleId>(book.styles.count());
  return 1;
}

class Writer {
 public:
  Writer(store::WorkbookStore& book, Container container)
      : m_book(book), m_container(container), m_formats(book.styles, keptFormatIds(book)) {}

  void write(QIODevice& device, const QDateTime& modified, const PackageLimits& limits) {
    plan();
    PackageWriter package(device, modified, PackageWriter::kDefaultLevel, limits);
    package.add(QStringLiteral("[Content_Types].xml"), contentTypes().write());
    package.add(Relationships::partFor(QString()), rootRelationships().write());
    package.add(kAppPart, writeAppProperties(kApplicationName));
    package.add(kCorePart, writeCoreProperties(coreProperties(modified)));
    package.add(kWorkbookPart, writeWorkbook(workbookData()));
    package.add(Relationships::partFor(kWorkbookPart), m_workbookRels.write());
    std::vector<const store::SheetStore*> written;
    for (const SheetPlan& p : m_sheets)
      if (p.kept.empty()) written.push_back(p.sheet);
    SharedStringsAhead strings(std::move(written), kStringsPart);
    for (SheetPlan& p : m_sheets) writeSheet(package, p, strings);
    package.add(kStringsPart, strings.part());
    package.add(kStylesPart, styles());
    package.add(kThemePart, theme());
    if (withMacros()) package.add(kVbaPart, m_book.extras.value(extras::kVbaProject).toByteArray());
    package.finish();
    m_book.savingNotes = m_notes;
  }

 private:
  bool withMacros() const { return hasMacros(m_container) && m_book.extras.contains(extras::kVbaProject); }

  QString freeName(const QString& pattern, int& counter) {
    for (;;) {
      const QString name = pattern.arg(++counter);
      if (!m_taken.contains(name.toLower())) {
        m_taken.insert(name.toLower());
        return name;
      }
    }
  }

  void plan() {
    // Parts kept from the file keep their names; ours take the numbers left free.
    for (store::SheetStore* s : m_book.tabOrder())
      for (const KeptPart& k : keptPartsFromVariant(s->extras.value(extras::kPartTree)))
        m_taken.insert(k.name.toLower());
    int sheetNo = 0, drawingNo = 0, imageNo = 0, tableNo = 0;
    for (store::SheetStore* s : m_book.tabOrder()) {
      SheetPlan p;
      p.sheet = s;
      const QString keptName = s->extras.value(extras::kPartName).toString();
      if (s->kind != store::SheetKind::Worksheet && !keptName.isEmpty()) {
        p.part = keptName;
        p.kept = keptPartsFromVariant(s->extras.value(extras::kPartTree));
      } else {
        p.part = freeName(QStringLiteral("xl/worksheets/sheet%1.xml"), sheetNo);
        planTables(p, tableNo);
        if (!s->pictures.empty()) {
          p.drawingPart = freeName(QStringLiteral("xl/drawings/drawing%1.xml"), drawingNo);
          for (const store::Picture& pic : s->pictures)
            p.mediaParts.push_back(
                freeName(QStringLiteral("xl/media/image%1.") + mediaExtension(pic.format), imageNo));
        }
      }
      m_sheets.push_back(std::move(p));
    }
    for (const SheetPlan& p : m_sheets) {
      // The link type of a kept sheet follows the kind its link had when read (its part's
      // content type may be missing from a damaged file).
      QString type = QString::fromLatin1(rel::kWorksheet);
      if (!p.kept.empty()) type = keptSheetLinkType(p.sheet->kind);
      m_sheetRelIds.push_back(m_workbookRels.add(type, Relationships::relativeTarget(kWorkbookPart, p.part)));
    }
    m_workbookRels.add(QString::fromLatin1(rel::kStyles),
                       Relationships::relativeTarget(kWorkbookPart, kStylesPart));
    m_workbookRels.add(QString::fromLatin1(rel::kTheme),
                       Relationships::relativeTarget(kWorkbookPart, kThemePart));
    m_workbookRels.add(QString::fromLatin1(rel::kSharedStrings),
                       Relationships::relativeTarget(kWorkbookPart, kStringsPart));
    if (withMacros())
      m_workbookRels.add(QString::fromLatin1(rel::kVbaProject),
                         Relationships::relativeTarget(kWorkbookPart, kVbaPart));
  }

  // A table that can stand as one in the spreadsheet gets a part; one that cannot goes as the
  // plain cells it covers, the references to it as references to those cells, and the save says so.
  void planTables(SheetPlan& p, int& tableNo) {
    for (const store::Table& t : p.sheet->tables) {
      const QString why = tableUnsound(m_book, *p.sheet, t);
      if (why.isEmpty()) {
        p.tables.emplace_back(&t, freeName(QStringLiteral("xl/tables/table%1.xml"), tableNo));
        continue;
      }
      m_tablesAsRanges.insert(t.shape.id);
      m_notes << tableAsRangeNote(m_book, *p.sheet, t, why);
    }
  }

  ContentTypes contentTypes() const {
    ContentTypes t;
    t.setDefault(QStringLiteral("rels"), QString::fromLatin1(ct::kRelationships));
    t.setDefault(QStringLiteral("xml"), QString::fromLatin1(ct::kXml));
    t.setOverride(kWorkbookPart, QString::fromLatin1(workbookContentType(m_container)));
    t.setOverride(kStylesPart, QString::fromLatin1(ct::kStyles));
    t.setOverride(kStringsPart, QString::fromLatin1(ct::kSharedStrings));
    t.setOverride(kThemePart, QString::fromLatin1(ct::kTheme));
    t.setOverride(kCorePart, QString::fromLatin1(ct::kCoreProperties));
    t.setOverride(kAppPart, QString::fromLatin1(ct::kExtendedProperties));
    if (withMacros()) t.setOverride(kVbaPart, QString::fromLatin1(ct::kVbaProject));
    for (const SheetPlan& p : m_sheets) {
      if (!p.kept.empty()) {
        for (const KeptPart& k : p.kept)
          if (!k.contentType.isEmpty()) t.setOverride(k.name, k.contentType);
        continue;
      }
      t.setOverride(p.part, QString::fromLatin1(ct::kWorksheet));
      for (const auto& [table, part] : p.tables) t.setOverride(part, QString::fromLatin1(ct::kTable));
      if (!p.drawingPart.isEmpty()) t.setOverride(p.drawingPart, QString::fromLatin1(ct::kDrawing));
      for (size_t i = 0; i < p.mediaParts.size(); ++i)
        t.setOverride(p.mediaParts[i], mediaType(p.sheet->pictures[i].format));
    }
    return t;
  }

  Relationships rootRelationships() const {
    Relationships r;
    r.add(QString::fromLatin1(rel::kOfficeDocument), kWorkbookPart);
    r.add(QString::fromLatin1(rel::kCoreProperties), kCorePart);
    r.add(QString::fromLatin1(rel::kExtendedProperties), kAppPart);
    return r;
  }

  CoreProperties coreProperties(const QDateTime& modified) const {
    const QVariantMap kept = m_book.extras.value(extras::kCore).toMap();
    CoreProperties p;
    p.title = kept.value(QStringLiteral("title")).toString();
    p.subject = kept.value(QStringLiteral("subject")).toString();
    p.creator = kept.value(QStringLiteral("creator")).toString();
    p.keywords = kept.value(QStringLiteral("keywords")).toString();
    p.description = kept.value(QStringLiteral("description")).toString();
    p.created = kept.value(QStringLiteral("created")).toDateTime();
    if (!p.created.isValid()) p.created = modified;
    p.modified = modified;
    return p;
  }

  WorkbookData workbookData() const {
    WorkbookData data;
    const auto& order = m_book.tabOrder();
    for (size_t i = 0; i < order.size(); ++i)
      data.sheets.push_back(
          {order[i]->name, static_cast<int>(i) + 1, m_sheetRelIds[i], order[i]->visibility});
    data.activeTab = std::max(0, m_book.tabIndex(m_book.activeSheet));
    for (size_t i = 0; i < order.size(); ++i) {
      const store::SheetStore& s = *order[i];
      const store::PageSetupData& page = s.pageSetup;
      if (!page.printArea.empty())
        data.names.push_back({QString::fromLatin1(kPrintArea), static_cast<int>(i), false,
                              qualifiedAreas(s.name, page.printArea), QString()});
      std::vector<RangeRect> titles;
      if (page.titleColumns) titles.push_back(*page.titleColumns);
      if (page.titleRows) titles.push_back(*page.titleRows);
      if (!titles.empty())
        data.names.push_back({QString::fromLatin1(kPrintTitles), static_cast<int>(i), false,
                              qualifiedAreas(s.name, titles), QString()});
    }
    for (const store::DefinedName& n : m_book.names) {
      WorkbookName w;
      w.name = n.name;
      if (n.scope) {
        const int index = m_book.tabIndex(*n.scope);
        if (index < 0) continue;
        w.localSheetId = index;
      }
      w.hidden = !n.visible;
      w.comment = n.comment;
      if (n.textConstant) {
        w.formula = quotedText(*n.textConstant);
      } else if (!n.formula.isNull()) {
        // A name has no host cell: references without a sheet are written with the name's sheet.
        const formula::Formula written =
            m_tablesAsRanges.isEmpty()
                ? n.formula
                : n.formula.withTablesAsRanges([this](int t) { return m_tablesAsRanges.contains(t); },
                                               n.hostSheet, {1, 1}, m_book);
        w.formula = written.toA1Qualified(n.hostSheet, {1, 1}, m_book);
        if (w.formula.startsWith(u'=')) w.formula.remove(0, 1);
      } else {
        continue;
      }
      data.names.push_back(w);
    }
    for (const QVariant& v : m_book.extras.value(extras::kRawNames).toList()) {
      const QVariantMap m = v.toMap();
      WorkbookName w;
      w.name = m.value(QStringLiteral("name")).toString();
      const QString sheet = m.value(QStringLiteral("sheet")).toString();
      if (!sheet.isEmpty()) {
        const store::SheetStore* s = m_book.sheetByName(sheet);
        if (!s) continue;
        w.localSheetId = m_book.tabIndex(s->id);
      }
      w.hidden = m.value(QStringLiteral("hidden")).toBool();
      w.comment = m.value(QStringLiteral("comment")).toString();
      w.formula = m.value(QStringLiteral("formula")).toString();
      data.names.push_back(w);
    }
    return data;
  }

  void writeSheet(PackageWriter& package, SheetPlan& p, SharedStringsAhead& strings) {
    if (!p.kept.empty()) {
      for (const KeptPart& k : p.kept) package.add(k.name, k.data);
      return;
    }
    store::SheetStore& s = *p.sheet;
    WorksheetLayout layout = layoutOf(s, s.id == m_book.activeSheet, m_formats);
    Relationships rels;
    for (const store::Hyperlink& h : s.hyperlinks) {
      HyperlinkRecord rec;
      rec.ref = h.anchor;
      if (!h.address.isEmpty()) rec.relId = rels.add(QString::fromLatin1(rel::kHyperlink), h.address, true);
      rec.location = h.subAddress;
      rec.display = h.textToDisplay;
      rec.tooltip = h.screenTip;
      layout.hyperlinks.push_back(rec);
    }
    if (!p.drawingPart.isEmpty())
      layout.drawingRelId =
          rels.add(QString::fromLatin1(rel::kDrawing), Relationships::relativeTarget(p.part, p.drawingPart));

    for (const auto& [table, part] : p.tables)
      layout.tableRelIds.push_back(
          rels.add(QString::fromLatin1(rel::kTable), Relationships::relativeTarget(p.part, part)));

    SheetSaver cells(s, strings, m_formats, m_tablesAsRanges);
    writeWorksheet(package.begin(p.part), p.part, layout, cells);
    package.end();
    if (!rels.items.empty()) package.add(Relationships::partFor(p.part), rels.write());
    for (const auto& [table, part] : p.tables) package.add(part, writeTable(tablePartOf(m_book, *table)));
    if (!p.drawingPart.isEmpty()) writeDrawingParts(package, p);
  }

  void writeDrawingParts(PackageWriter& package, const SheetPlan& p) {
    Relationships rels;
    std::vector<DrawingPicture> pictures;
    const auto& list = p.sheet->pictures;
    for (size_t i = 0; i < list.size(); ++i) {
      const store::Picture& pic = list[i];
      DrawingPicture d;
      d.anchor = DrawingPicture::Anchor::OneCell;
      d.from = {pic.anchorCol - 1, pic.anchorRow - 1, qRound64(pic.offsetX * kEmuPerPoint),
                qRound64(pic.offsetY * kEmuPerPoint)};
      d.cx = qRound64(pic.width * kEmuPerPoint);
      d.cy = qRound64(pic.height * kEmuPerPoint);
      d.id = static_cast<int>(i) + 2;
      d.name = pic.name;
      d.lockAspectRatio = pic.lockAspectRatio;
      d.imageRelId = rels.add(QString::fromLatin1(rel::kImage),
                              Relationships::relativeTarget(p.drawingPart, p.mediaParts[i]));
      pictures.push_back(d);
      package.add(p.mediaParts[i], pic.data);
    }
    package.add(p.drawingPart, writeDrawing(pictures));
    package.add(Relationships::partFor(p.drawingPart), rels.write());
  }

  // Written after the sheets: the formats they used.
  QByteArray styles() const { return writeStyles(m_formats.formats()); }

  QByteArray theme() const {
    const QByteArray kept = m_book.extras.value(extras::kTheme).toByteArray();
    return kept.isEmpty() ? writeDefaultTheme(m_book.standardFont().name) : kept;
  }

  store::WorkbookStore& m_book;
  Container m_container;
  UsedFormats m_formats;
  QSet<QString> m_taken;
  std::vector<SheetPlan> m_sheets;
  Relationships m_workbookRels;
  std::vector<QString> m_sheetRelIds;
  QSet<int> m_tablesAsRanges;  // tables written as plain cells
  QStringList m_notes;
};

}  // namespace

QDateTime nextModifiedTime(const store::WorkbookStore& book) {
  QDateTime now = QDateTime::currentDateTimeUtc();
  now.setTime(QTime(now.time().hour(), now.time().minute(), now.time().second()));
  const QDateTime previous = book.extras.value(extras::kModified).toDateTime();
  if (previous.isValid() && now <= previous) now = previous.toUTC().addSecs(1);
  return now;
}

void writeWorkbook(store::WorkbookStore& book, QIODevice& device, Container container,
                   const QDateTime& modified, const PackageLimits& limits) {
  Writer(book, container).write(device, modified, limits);
}

platform::system::FileStamp writeWorkbookFile(store::WorkbookStore& book, const QString& path,
                                              Container container,
                                              const std::function<void()>& beforeReplace) {
  const QDateTime modified = nextModifiedTime(book);
  platform::system::FileStamp written;
  try {
    written = writeFileAtomically(
        path, [&](QIODevice& device) { writeWorkbook(book, device, container, modified); }, beforeReplace);
  } catch (const platform::Error& e) {
    const QString shown = QDir::toNativeSeparators(path);
    if (e.description().contains(shown)) throw;
    throw platform::Error(QStringLiteral("Не удалось сохранить книгу \"%1\": %2").arg(shown, e.description()),
                          1004);
  }
  book.extras.insert(extras::kModified, modified);
  // The first save of a workbook is its creation, for the saves that follow.
  QVariantMap core = book.extras.value(extras::kCore).toMap();
  if (!core.value(QStringLiteral("created")).toDateTime().isValid()) {
    core.insert(QStringLiteral("created"), modified);
    book.extras.insert(extras::kCore, core);
  }
  return written;
}

}  // namespace xl::xlsx
