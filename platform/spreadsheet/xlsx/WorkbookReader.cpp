#include "platform/spreadsheet/xlsx/WorkbookReader.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QVariantList>

#include <atomic>
#include <exception>
#include <functional>
#include <thread>

#include "platform/core/Error.h"
#include "platform/spreadsheet/Address.h"
#include "platform/spreadsheet/FontMetrics.h"
#include "platform/spreadsheet/values/ValueRules.h"
#include "platform/spreadsheet/xlsx/Container.h"
#include "platform/spreadsheet/xlsx/ContentTypes.h"
#include "platform/spreadsheet/xlsx/DocPropsPart.h"
#include "platform/spreadsheet/xlsx/Extras.h"
#include "platform/spreadsheet/xlsx/KeptParts.h"
#include "platform/spreadsheet/xlsx/Relationships.h"
#include "platform/spreadsheet/xlsx/SheetLoader.h"
#include "platform/spreadsheet/xlsx/SheetTables.h"
#include "platform/spreadsheet/xlsx/StylesPart.h"
#include "platform/spreadsheet/xlsx/WorkbookPart.h"

namespace xl::xlsx {

namespace {

constexpr double k1904Offset = 1462;  // days from 1900-based to 1904-based serials

// Runs a streaming read of a part; a stream cut short by the package (too large, damaged)
// reports the package's reason rather than the XML reader's "premature end".
template <typename F>
auto streamed(PackageReader& package, const QString& part, F read) {
  auto device = package.open(part);
  try {
    auto result = read(device.get());
    device.reset();
    package.check();
    return result;
  } catch (const FormatError&) {
    device.reset();
    package.check();
    throw;
  }
}

// Splits "'A'!$A$1:$B$2,'A'!$D$4" at the commas outside quotes.
QStringList splitAreas(const QString& text) {
  QStringList parts;
  QString current;
  bool quoted = false;
  for (QChar c : text) {
    if (c == u'\'') quoted = !quoted;
    if (c == u',' && !quoted) {
      parts.append(current);
      current.clear();
    } else {
      current.append(c);
    }
  }
  parts.append(current);
  return parts;
}

// The areas of a print area or print titles name; none when it is not plain areas.
std::optional<std::vector<RangeRect>> nameAreas(const QString& formula) {
  std::vector<RangeRect> areas;
  for (const QString& part : splitAreas(formula)) {
    auto q = tryParseQualifiedA1(part);
    if (!q) return std::nullopt;
    areas.insert(areas.end(), q->areas.begin(), q->areas.end());
  }
  return areas;
}

// "\"text\"" with doubled quotes inside -> the text; none when the formula is anything else.
std::optional<QString> textConstant(const QString& formula) {
  const QString f = formula.trimmed();
  if (f.size() < 2 || !f.startsWith(u'"') || !f.endsWith(u'"')) return std::nullopt;
  const QString inner = f.mid(1, f.size() - 2);
  QString out;
  for (qsizetype i = 0; i < inner.size(); ++i) {
    if (inner[i] == u'"') {
      if (i + 1 < inner.size() && inner[i + 1] == u'"') {
        out.append(u'"');
        ++i;
        continue;
      }
      return std::nullopt;  // a quote that ends the literal before the end
    }
    out.append(inner[i]);
  }
  return out;
}

class Loader {
 public:
  Loader(store::WorkbookStore& book, const QString& path, const PackageLimits& limits)
      : m_book(book), m_package(path, limits), m_limits(limits) {}
  ~Loader() {
    if (m_stringsThread.joinable()) m_stringsThread.join();
  }
  Loader(const Loader&) = delete;
  Loader& operator=(const Loader&) = delete;

  void load(const QString& path) {
    m_types = m_package.contains(QStringLiteral("[Content_Types].xml"))
                  ? ContentTypes::read(m_package.read(QStringLiteral("[Content_Types].xml")))
                  : ContentTypes();
    findWorkbookPart();
    m_workbookRels = readRels(m_workbookPart);
    loadStyles();
    loadSharedStrings(path);
    const WorkbookData data = readWorkbook(m_package.read(m_workbookPart), m_workbookPart);
    keepWorkbookParts(path);
    createSheets(data);
    // Formulas of every sheet name tables: they are read before the cells.
    QStringList definedNames;
    for (const WorkbookName& n : data.names) definedNames << n.name;
    TableReading tables(definedNames);
    for (size_t i = 0; i < data.sheets.size(); ++i) loadTables(tables, m_sheetIds[i]);
    for (size_t i = 0; i < data.sheets.size(); ++i) loadSheet(data.sheets[i], m_sheetIds[i]);
    m_book.openingNotes << tables.notes(m_book);
    // The cells hold the texts they name; the items no cell names go.
    strings();
    m_strings.release();
    loadNames(data);
    if (data.activeTab >= 0 && data.activeTab < static_cast<int>(m_sheetIds.size()))
      m_book.activeSheet = m_sheetIds[static_cast<size_t>(data.activeTab)];
    if (data.date1904) shiftDates();
    noteCustomXml();
    m_book.saved = true;
  }

 private:
  Relationships readRels(const QString& source) {
    const QString part = Relationships::partFor(source);
    if (!m_package.contains(part)) return Relationships();
    return Relationships::read(m_package.read(part), part);
  }

  void findWorkbookPart() {
    const Relationships root = readRels(QString());
    const Relationship* office = root.firstOf("officeDocument");
    m_workbookPart =
        office ? Relationships::resolve(QString(), office->target) : QStringLiteral("xl/workbook.xml");
    if (m_workbookPart.endsWith(QStringLiteral(".bin"), Qt::CaseInsensitive))
      throw FormatError(QStringLiteral("это двоичная книга (.xlsb), она здесь не читается"));
    if (!m_package.contains(m_workbookPart))
      throw FormatError(QStringLiteral("нет части %1: файл не является книгой").arg(m_workbookPart));
  }

  QString target(const Relationship& rel) const { return Relationships::resolve(m_workbookPart, rel.target); }

  void loadStyles() {
    StylesData styles;
    if (const Relationship* rel = m_workbookRels.firstOf("styles"); rel && m_package.contains(target(*rel)))
      styles = readStyles(m_package.read(target(*rel)), target(*rel));
    else
      styles.cellXfs.push_back(fileDefaultFormat());
    // The first format of the file is the workbook's standard format: its font sets the
    // geometry of rows and columns nobody sized.
    m_book.openingNotes << styles.numberNotes.lines(QStringLiteral("Форматы книги: "));
    const CellFormat& standard = styles.cellXfs.front();
    m_book.styles = StylePool(standard);
    m_book.metrics = standardFontMetrics(standard.font.name, standard.font.size);
    m_xfStyles.reserve(styles.cellXfs.size());
    for (const CellFormat& f : styles.cellXfs) m_xfStyles.push_back(m_book.styles.intern(f));
  }

  // The shared strings are read on a thread of their own, from a second reader of the archive,
  // while the sheets are read: the cells that name them get their texts once both are read, or
  // as they come once the strings are in.
  void loadSharedStrings(const QString& path) {
    const Relationship* rel = m_workbookRels.firstOf("sharedStrings");
    if (!rel || !m_package.contains(target(*rel))) return;
    const QString part = target(*rel);
    m_stringsThread = std::thread([this, part, path] {
      try {
        PackageReader package(path, m_package);
        m_strings = streamed(package, part,
                             [&](QIODevice* d) { return SharedStringTable::read(d, part, m_stringsPool); });
      } catch (...) {
        m_stringsFailure = std::current_exception();
      }
      m_stringsRead.store(true, std::memory_order_release);
    });
  }

  // Whether strings() answers without waiting and without failing.
  bool stringsReady() const {
    return !m_stringsThread.joinable() ||
           (m_stringsRead.load(std::memory_order_acquire) && !m_stringsFailure);
  }

  // The shared strings, in the workbook's pool; waits for them the first time.
  const SharedStringTable& strings() {
    if (m_stringsThread.joinable()) {
      m_stringsThread.join();
      if (m_stringsFailure) std::rethrow_exception(m_stringsFailure);
      m_strings.moveTo(m_book.texts);
      m_book.openingNotes << m_strings.numberNotes().lines(QStringLiteral("Общие строки книги: "));
    }
    return m_strings;
  }

  void keepWorkbookParts(const QString& path) {
    const std::optional<Container> container = containerOf(path);
    m_book.extras.insert(extras::kContainer, extensionOf(container.value_or(Container::Xlsx)));
    if (const Relationship* rel = m_workbookRels.firstOf("theme"); rel && m_package.contains(target(*rel)))
      m_book.extras.insert(extras::kTheme, m_package.read(target(*rel)));
    if (const Relationship* rel = m_workbookRels.firstOf("vbaProject");
        rel && m_package.contains(target(*rel)))
      m_book.extras.insert(extras::kVbaProject, m_package.read(target(*rel)));
    const Relationships root = readRels(QString());
    if (const Relationship* rel = root.firstOf("core-properties")) {
      const QString part = Relationships::resolve(QString(), rel->target);
      if (m_package.contains(part)) {
        const CoreProperties p = readCoreProperties(m_package.read(part), part);
        m_book.extras.insert(extras::kCore, QVariantMap{{QStringLiteral("title"), p.title},
                                                        {QStringLiteral("subject"), p.subject},
                                                        {QStringLiteral("creator"), p.creator},
                                                        {QStringLiteral("keywords"), p.keywords},
                                                        {QStringLiteral("description"), p.description},
                                                        {QStringLiteral("created"), p.created}});
        if (p.modified.isValid()) m_book.extras.insert(extras::kModified, p.modified);
      }
    }
  }

  void createSheets(const WorkbookData& data) {
    int position = 0;
    for (const WorkbookSheet& s : data.sheets) {
      const Relationship* rel = m_workbookRels.byId(s.relId);
      if (!rel) throw FormatError(QStringLiteral("у листа \"%1\" нет связи %2").arg(s.name, s.relId));
      store::SheetKind kind = store::SheetKind::Worksheet;
      if (rel->external)
        // A sheet whose content the file places outside the workbook: nothing outside is read.
        m_book.openingNotes << QStringLiteral(
                                   "Лист \"%1\": его часть указана вне книги (\"%2\") и не прочитана; лист "
                                   "открыт пустым")
                                   .arg(s.name, rel->target);
      else if (rel->isA("chartsheet"))
        kind = store::SheetKind::Chart;
      else if (rel->isA("dialogsheet"))
        kind = store::SheetKind::Dialog;
      else if (rel->isA("macrosheet") || rel->isA("xlMacrosheet") || rel->isA("xlIntlMacrosheet"))
        kind = store::SheetKind::Macro;
      else if (!rel->isA("worksheet"))
        throw FormatError(QStringLiteral("у листа \"%1\" неизвестный вид %2").arg(s.name, rel->type));
      store::SheetStore& sheet = m_book.addSheet(s.name, position++, kind);
      sheet.visibility = s.visibility;
      m_sheetIds.push_back(sheet.id);
      m_sheetParts.push_back(rel->external ? QString() : target(*rel));
    }
  }

  void loadTables(TableReading& tables, store::SheetId id) {
    store::SheetStore& sheet = m_book.requireSheet(id);
    const QString part = m_sheetParts[static_cast<size_t>(m_book.tabIndex(id))];
    if (sheet.kind != store::SheetKind::Worksheet || part.isEmpty()) return;
    tables.readSheetTables(sheet, m_package, part, readRels(part));
  }

  void loadSheet(const WorkbookSheet& entry, store::SheetId id) {
    store::SheetStore& sheet = m_book.requireSheet(id);
    const QString part = m_sheetParts[static_cast<size_t>(m_book.tabIndex(id))];
    if (part.isEmpty()) return;  // placed outside the workbook: it stays empty
    if (sheet.kind != store::SheetKind::Worksheet) {
      if (!m_package.contains(part))
        throw FormatError(QStringLiteral("нет части %1 листа \"%2\"").arg(part, entry.name));
      sheet.extras.insert(extras::kPartName, part);
      sheet.extras.insert(extras::kPartTree, keptPartsToVariant(collectPartTree(m_package, m_types, part)));
      return;
    }
    SheetLoader loader(
        sheet, [this]() -> const SharedStringTable& { return strings(); }, [this] { return stringsReady(); },
        m_xfStyles, m_limits.minCellRoom + m_package.declaredSize(part) / 4);
    const WorksheetLayout layout =
        streamed(m_package, part, [&](QIODevice* d) { return readWorksheet(d, part, loader); });
    loader.resolveSharedTexts();
    loader.applyLayout(layout);
    m_book.openingNotes << loader.notes();
    const Relationships rels = readRels(part);
    loadHyperlinks(sheet, layout, rels);
    int drawn = 0;  // charts and shapes, which the engine does not keep
    if (!layout.drawingRelId.isEmpty())
      if (const Relationship* rel = rels.byId(layout.drawingRelId); rel && !rel->external) {
        const QString drawing = Relationships::resolve(part, rel->target);
        NumberNotes numbers;
        if (m_package.contains(drawing)) drawn = loadPictures(sheet, m_package, drawing, numbers);
        m_book.openingNotes << numbers.lines(QStringLiteral("Лист \"%1\", рисунки: ").arg(sheet.name));
      }
    noteLeftOut(sheet.name, rels, drawn, layout);
  }

  // What a worksheet holds that the engine does not read, and a save will therefore lose.
  void noteLeftOut(const QString& sheetName, const Relationships& rels, int drawn,
                   const WorksheetLayout& layout) {
    int comments = 0;
    for (const Relationship& r : rels.items)
      if (r.isA("comments") || r.isA("threadedComment")) ++comments;
    const QString sheet = QStringLiteral("Лист \"%1\": ").arg(sheetName);
    const QString lost = QStringLiteral(" не открыты, при сохранении книги они будут потеряны");
    if (comments > 0) m_book.openingNotes << sheet + QStringLiteral("примечания к ячейкам") + lost;
    if (drawn > 0) m_book.openingNotes << sheet + QStringLiteral("диаграммы и фигуры (%1)").arg(drawn) + lost;
    // Data validation and conditional formats: one note naming those the sheet has.
    const QString rules =
        layout.dataValidation && layout.conditionalFormats
            ? QStringLiteral("проверка данных и условное форматирование") + lost
        : layout.dataValidation
            ? QStringLiteral("проверка данных не открыта, при сохранении книги она будет потеряна")
        : layout.conditionalFormats
            ? QStringLiteral("условное форматирование не открыто, при сохранении книги оно будет потеряно")
            : QString();
    if (!rules.isEmpty()) m_book.openingNotes << sheet + rules;
    if (layout.autoFilter)
      m_book.openingNotes << sheet + QStringLiteral(
                                         "автофильтр не открыт, при сохранении книги он будет потерян");
    if (layout.sparklines) m_book.openingNotes << sheet + QStringLiteral("спарклайны") + lost;
  }

  // Custom XML data of the workbook, which no save writes back.
  void noteCustomXml() {
    for (const QString& name : m_package.partNames())
      if (name.startsWith(QStringLiteral("customXml/"), Qt::CaseInsensitive)) {
        m_book.openingNotes << QStringLiteral(
            "Пользовательские данные XML книги не открыты, при сохранении книги они будут потеряны");
        return;
      }
  }

  void loadNames(const WorkbookData& data) {
    QVariantList raw;
    const store::SheetId firstSheet = m_sheetIds.empty() ? 0 : m_sheetIds.front();
    // The names taken so far, by scope and name ignoring case: a file may hold hundreds of
    // thousands, and only the first of a name counts.
    QSet<std::pair<int, QString>> taken;
    for (const WorkbookName& n : data.names) {
      std::optional<store::SheetId> scope;
      if (n.localSheetId) {
        if (*n.localSheetId < 0 || *n.localSheetId >= static_cast<int>(m_sheetIds.size())) continue;
        scope = m_sheetIds[static_cast<size_t>(*n.localSheetId)];
      }
      if (scope && loadPrintName(n, *scope)) continue;
      store::DefinedName d;
      d.name = n.name;
      d.scope = scope;
      d.visible = !n.hidden;
      d.comment = n.comment;
      d.hostSheet = scope.value_or(firstSheet);
      if (auto text = textConstant(n.formula)) {
        d.textConstant = *text;
      } else {
        try {
          d.formula =
              formula::Formula::parse(u'=' + n.formula, formula::Notation::A1, d.hostSheet, {1, 1}, m_book);
        } catch (const platform::Error&) {
          // Kept as the file wrote it (an outside workbook, a function the engine cannot read).
          raw.append(QVariantMap{{QStringLiteral("name"), n.name},
                                 {QStringLiteral("sheet"), scope ? m_book.sheetName(*scope) : QString()},
                                 {QStringLiteral("hidden"), n.hidden},
                                 {QStringLiteral("comment"), n.comment},
                                 {QStringLiteral("formula"), n.formula}});
          continue;
        }
      }
      const std::pair<int, QString> key{d.scope ? static_cast<int>(*d.scope) : -1, d.name.toCaseFolded()};
      if (taken.contains(key)) continue;
      taken.insert(key);
      m_book.names.push_back(d);
    }
    if (!raw.isEmpty()) m_book.extras.insert(extras::kRawNames, raw);
  }

  // The print area and print titles of a sheet; false when the name is something else.
  bool loadPrintName(const WorkbookName& n, store::SheetId scope) {
    const bool area = n.name.compare(QLatin1StringView(kPrintArea), Qt::CaseInsensitive) == 0;
    const bool titles = n.name.compare(QLatin1StringView(kPrintTitles), Qt::CaseInsensitive) == 0;
    if (!area && !titles) return false;
    const auto areas = nameAreas(n.formula);
    if (!areas) return false;
    store::PageSetupData& page = m_book.requireSheet(scope).pageSetup;
    if (area) {
      page.printArea = *areas;
      return true;
    }
    for (const RangeRect& r : *areas) {
      if (isWholeRows(r))
        page.titleRows = r;
      else if (isWholeColumns(r))
        page.titleColumns = r;
    }
    return true;
  }

  void shiftDates() {
    for (store::SheetStore* s : m_book.tabOrder()) {
      for (int r = 1; r <= s->grid.rowLimit(); ++r) {
        store::Row* row = s->grid.row(r);
        if (!row) continue;
        for (size_t i = 0; i < row->cells.size(); ++i) {
          store::Cell& c = row->cells[i];
          const int col = row->firstCol + static_cast<int>(i);
          if (c.kind != store::CellKind::Number && c.kind != store::CellKind::Formula) continue;
          if (!values::isDateFormat(s->formatAt(r, col).numberFormat)) continue;
          if (c.kind == store::CellKind::Number) {
            c.number += k1904Offset;
          } else {
            store::FormulaSlot& f = s->grid.formula(c.slot);
            if (f.cached.isNumber()) f.cached = Value(f.cached.number() + k1904Offset);
          }
        }
      }
    }
    m_book.touch();
  }

  store::WorkbookStore& m_book;
  PackageReader m_package;
  PackageLimits m_limits;
  ContentTypes m_types;
  QString m_workbookPart;
  Relationships m_workbookRels;
  std::vector<StyleId> m_xfStyles;
  SharedStringTable m_strings;
  store::TextPool m_stringsPool;  // where the thread reads them; moved into the workbook's after
  std::thread m_stringsThread;
  std::exception_ptr m_stringsFailure;
  std::atomic<bool> m_stringsRead{false};
  std::vector<store::SheetId> m_sheetIds;
  std::vector<QString> m_sheetParts;
};

}  // namespace

void readWorkbookFile(store::WorkbookStore& book, const QString& path, const PackageLimits& limits) {
  const QString shown = QDir::toNativeSeparators(path);
  const QFileInfo info(path);
  if (!info.exists()) throw platform::Error(QStringLiteral("Файл \"%1\" не найден").arg(shown), 1004);
  if (!info.isFile()) throw platform::Error(QStringLiteral("\"%1\" не является файлом").arg(shown), 1004);
  refuseBinaryWorkbook(path);
  try {
    Loader loader(book, path, limits);
    loader.load(path);
  } catch (const platform::Error& e) {
    throw platform::Error(QStringLiteral("Не удалось открыть книгу \"%1\": %2").arg(shown, e.description()),
                          1004);
  }
}

}  // namespace xl::xlsx
