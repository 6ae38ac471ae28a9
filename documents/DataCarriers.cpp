// The register of files on data carriers: UpdateVN rebuilds the rows of a VN register from the
// project's folder "ТЕХФАЙЛЫ", one carrier heading per disc folder and, per file, its name, its
// size in bytes, its CRC-32 and the program that reads it.
//
// Paths are "/"-separated: the workbook ".../<project>/Тексты/<book>.xlsx" has its register
// folder in ".../<project>/ТЕХФАЙЛЫ/<book>*". Symbolic links are never followed, so a link
// loop below the folder ends the walk rather than hanging it.

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <vector>

#include "documents/FormingCommands.h"
#include "documents/Ostrim.h"
#include "documents/kinds/DocumentKind.h"
#include "frame/CatalogueServices.h"
#include "frame/ErrorHandler.h"
#include "frame/FileSearch.h"
#include "frame/Messages.h"
#include "frame/vb/Like.h"
#include "platform/ui/ScreenCatchUp.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kTwoCr = QStringLiteral("\r\r");

// Every file below the folder and the folder's own files first, each folder's files in name
// order before its subfolders in name order. Links and hidden entries are skipped.
void ListFiles(const QString& folder, QStringList& out) {
  const QDir dir(folder);
  const QDir::SortFlags order = QDir::Name | QDir::IgnoreCase;
  for (const QFileInfo& fi : dir.entryInfoList(QDir::Files | QDir::NoDotAndDotDot, order))
    if (!fi.isSymLink()) out.push_back(fi.filePath());
  for (const QFileInfo& fi : dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, order))
    if (!fi.isSymLink()) ListFiles(fi.filePath(), out);
}

// The designation and change number ("(2)") the parser finds in a name; "" without a parser.
QString NameKey(const QString& name) {
  const auto parser = Commun::catalogueServices();
  if (!parser) return QString();
  Commun::ObozParts parts;
  const QString oboz = parser->ObozFromString(name, parts, false);
  return oboz + parts.sIzmRnd;
}

// The program that reads a file, by the extension of its path; a second line after "\n".
QString ProgramByExtension(const clsOstrim& o, const QString& ffn) {
  const qsizetype dot = ffn.lastIndexOf(u'.');
  const QString ext = dot < 0 ? QString() : ffn.mid(dot).toUpper();
  if (ext == u".PCBDOC") return QStringLiteral("AD 2019");
  if (ext == u".DWG") return QStringLiteral("AutoCAD ") + o.AutoCADVer(ffn);
  if (ext == u".PCB") return QStringLiteral("P-CAD");
  if (ext == u".DOC" || ext == u".DOCX" || ext == u".DOCM") return QStringLiteral("Word");
  if (ext == u".XLS" || ext == u".XLSX" || ext == u".XLSB" || ext == u".XLSM") return QStringLiteral("Excel");
  if (ext == u".ZIP") return QStringLiteral("WinZip");
  if (ext == u".7Z") return QStringLiteral("7-Zip");
  if (ext == u".STL") return QStringLiteral("3D-печать");
  if (ext == u".STP" || ext == u".STEP") return QStringLiteral("3D-модель\nизделия");
  return QString();
}

// A growing table of register rows, counted from 0 (the table itself counts from 1), columns 1
// to the note column.
class RegisterTable {
 public:
  explicit RegisterTable(qint32 cols) : m_cols(cols) { Grow(500); }
  void Set(qint32 row, qint32 col, const xl::Value& v) {
    if (row < 0) throw platform::Error(QStringLiteral("Индекс вне диапазона"), 9);
    if (row >= m_table.rows()) Grow(qMax<qsizetype>(row + 1, m_table.rows() * 2));
    m_table(row + 1, col) = v;
  }
  xl::Value Get(qint32 row, qint32 col) const {
    return row < m_table.rows() ? m_table(row + 1, col) : xl::Value();
  }
  const platform::Array2D<xl::Value>& Table() const { return m_table; }

 private:
  void Grow(qsizetype rows) { m_table.resize(rows, m_cols, xl::Value()); }
  qint32 m_cols;
  platform::Array2D<xl::Value> m_table;
};

}  // namespace

QString clsOstrim::LastFolderName(const QString& ffn) const {
  const QString path = frame::ToSlashes(ffn);
  const qsizetype last = path.lastIndexOf(u'/');
  if (last <= 0) return QString();
  const qsizetype before = path.lastIndexOf(u'/', last - 1);
  return path.mid(before + 1, last - before - 1);
}

QString clsOstrim::LastFolderPath(const QString& ffn) const {
  const QString path = frame::ToSlashes(ffn);
  return path.left(path.lastIndexOf(u'/') + 1);
}

// The release is the six-byte tag at the start of a DWG file ("AC1032" for 2018 to 2024 files
// shown as 2023, and so on); reading the header alone keeps large drawings cheap.
QString clsOstrim::AutoCADVer(const QString& ffn) const {
  if (!vb::Like(FileNameWithExtention(ffn), QStringLiteral("*.[dD][wW][gG]"))) return QString();
  QFile file(ffn);
  if (!file.open(QIODevice::ReadOnly)) return QString();
  const QByteArray tag = file.read(6);
  static const std::pair<const char*, const char*> kYears[] = {
      {"AC1032", "2023"}, {"AC1027", "2017"}, {"AC1024", "2012"},
      {"AC1021", "2009"}, {"AC1018", "2006"}, {"AC1015", "2002"},
  };
  for (const auto& [t, year] : kYears)
    if (tag == t) return QString::fromLatin1(year);
  return QString();
}

// The register table's next file block (name, size, checksum) never starts on one of the last
// two rows of a printed sheet, where it would be split: it starts on the second row of the next
// sheet instead, as a carried section does. The sheet ends are those of the register's own sheet
// geometry, the one the page-boundary marks draw and disbanding keeps. p is the table row before
// the block; table row n is sheet row n + 2.
qint32 clsOstrim::VnBlockRowBefore(qint32 p) const {
  constexpr qint32 kFirstTableRow = 3;  // the sheet row of table row 1
  const SheetGeometry& g = kinds::KindOfEntry(DocumentState::VN_EDIT)->geometry;
  const qint32 start = p + kFirstTableRow;  // the sheet row the block would start on
  const qint32 k = g.sheetOf(start);
  const qint32 end = g.firstRowOf(k + 1) - 1;
  if (start < end - 1) return p;
  return g.firstRowOf(k + 1) + g.landingOffset - kFirstTableRow;
}

bool clsOstrim::UpdateVN(const std::optional<xl::Worksheet>& oWorksheet) {
  if (!oWorksheet) return false;
  const xl::Worksheet ws = *oWorksheet;
  return Commun::Guard(
      QStringLiteral("UpdateVN"), false,
      [&] {
        const qint32 state = StateOfDocument(ws);
        if (state != DocumentState::VN_EDIT && state != DocumentState::VN_FORM) {
          Commun::ShowMessage(QStringLiteral("Загрузите ") +
                              QStringLiteral("Ведомость документов на носителях данных").toLower());
          return false;
        }
        const xl::Workbook book = ws.parent();
        const QString fullName = frame::ToSlashes(book.fullName());
        const qsizetype texts = fullName.indexOf(QStringLiteral("/Тексты/"), 0, Qt::CaseInsensitive);
        if (texts < 0) {
          Commun::ShowMessage(QStringLiteral("Книга") + kTwoCr + fullName + kTwoCr +
                              QStringLiteral("лежит не в папке \"Тексты\" проекта") + kCrLf +
                              QStringLiteral("Ведомость не будет обновлена"));
          return false;
        }
        // A formed register is disbanded and formed again around the update; without the
        // commands that do so, the update refuses rather than write into a formed layout.
        const std::shared_ptr<documents::FormingCommands> forming =
            state == DocumentState::VN_FORM ? documents::formingCommands() : nullptr;
        if (state == DocumentState::VN_FORM && !forming) {
          Commun::ShowMessage(QStringLiteral("Ведомость сформирована.") + kTwoCr +
                              QStringLiteral("Расформируйте её и повторите обновление."));
          return false;
        }
        const QString bookName = book.name();
        const qsizetype dot = bookName.lastIndexOf(u'.');
        const QString stem = dot < 0 ? bookName : bookName.left(dot);
        const QString tech = fullName.left(texts) + QStringLiteral("/ТЕХФАЙЛЫ/");
        const QString pattern = tech + stem + u'*';
        const QString found = frame::FindFirstEntry(pattern, frame::SearchFor::Folders);
        if (found.isEmpty()) {
          Commun::ShowMessage(QStringLiteral("Папка") + kTwoCr + pattern + kTwoCr +
                              QStringLiteral("не обнаружена") + kCrLf +
                              QStringLiteral("Ведомость не будет обновлена"));
          return false;
        }
        const QString folder = tech + found;
        QStringList files;
        ListFiles(folder, files);
        if (files.isEmpty()) {
          Commun::ShowMessage(QStringLiteral("Файлы в папке") + kTwoCr + found + kTwoCr +
                              QStringLiteral("не обнаружены") + kTwoCr +
                              QStringLiteral("Ведомость не будет обновлена"));
          return false;
        }

        // Sift: a file keyed as its own folder is the folder's document itself.
        QStringList listed;
        QString list, lastFolder;
        for (const QString& f : files) {
          const QString folderName = LastFolderName(f);
          const QString fileName = FileNameWithExtention(f);
          if (QString::compare(NameKey(fileName), NameKey(folderName), Qt::CaseInsensitive) == 0) continue;
          listed.push_back(f);
          if (QString::compare(folderName, lastFolder, Qt::CaseInsensitive) != 0 || listed.size() == 1)
            list += kTwoCr + folderName;
          lastFolder = folderName;
          const qsizetype n = listed.size();
          list += QStringLiteral("\r   ") + (n < 10 ? QStringLiteral("  ") : QString()) + QString::number(n) +
                  u' ' + fileName;
        }
        platform::ui::catchUpScreen();
        if (listed.isEmpty()) {
          Commun::ShowMessage(QStringLiteral("В папке") + kCrLf + folder + kCrLf +
                              QStringLiteral("файлов для обновления ведомости не обнаружено"));
          return false;
        }
        const int answer = Commun::ShowMessage(QStringLiteral("В папке") + kCrLf + found + kCrLf +
                                                   QStringLiteral("обнаружены файлы в количестве ") +
                                                   QString::number(listed.size()) + QStringLiteral(" шт.") +
                                                   kTwoCr + QStringLiteral("Обновить ведомость?") + list,
                                               platform::ui::kYesNo);
        if (answer != platform::ui::kAnswerYes) return false;
        std::optional<xl::Worksheet> sheet = ws;
        // A register that could not be disbanded (said so there) is not written into.
        if (forming && !forming->Disband(sheet)) return false;

        // The three columns, by the captions of their data-entry heading in row 1.
        const QString hOboz = kinds::HeadingText(DocumentState::VN_EDIT, QStringLiteral("B1"));
        const QString hNaim = kinds::HeadingText(DocumentState::VN_EDIT, QStringLiteral("C1"));
        const QString hPrim = kinds::HeadingText(DocumentState::VN_EDIT, QStringLiteral("D1"));
        const xl::Range used = ws.usedRange();
        const qint32 lastCol = used.column() + used.columnsCount() - 1;
        const qint32 lastRow = used.row() + used.rowsCount() - 1;
        qint32 cOboz = 0, cNaim = 0, cPrim = 0;
        for (qint32 c = 1; c <= lastCol && !(cOboz && cNaim && cPrim); ++c) {
          const xl::Value v = ws.cells(1, c).value();
          if (v.type() != xl::Value::Type::Text) continue;
          const QString h = v.text();
          if (h == hOboz && !cOboz)
            cOboz = c;
          else if (h == hNaim && !cNaim)
            cNaim = c;
          else if (h == hPrim && !cPrim)
            cPrim = c;
        }
        if (!cOboz || !cNaim || !cPrim) {
          Commun::ShowMessage(
              QStringLiteral("В первой строке листа нет заголовка столбца") + kTwoCr +
              (cOboz ? (cNaim ? QStringLiteral("Примечание") : QStringLiteral("Наименование")) : hOboz) +
              kTwoCr + QStringLiteral("Ведомость не будет обновлена"));
          return false;
        }

        RegisterTable table(cPrim);
        qint32 p = -1, h = 1;
        std::vector<qint32> checksumRows;  // sheet rows
        for (const QString& f : listed) {
          const QString program = ProgramByExtension(*this, f);
          const QString folderName = DoubleSpacesRemove(LastFolderName(f));
          QString key = folderName, rest;
          if (folderName.contains(u' ')) {
            key.clear();
            if (const auto parser = Commun::catalogueServices()) {
              Commun::ObozParts parts;
              key = parser->ObozFromString(folderName, parts, false);
              rest = parts.sNaimen;
            }
          }
          if (!rest.isEmpty()) rest += QStringLiteral("_Носитель данных");
          const xl::Value head = table.Get(h - 1, cOboz);
          const QString headText = head.type() == xl::Value::Type::Text ? head.text() : QString();
          if (QString::compare(key, headText, Qt::CaseInsensitive) != 0 || p < 0) {
            p += 2;
            h = p;
            table.Set(p - 1, cOboz, key);
            const QStringList lines = rest.isEmpty() ? QStringList() : rest.split(u'_');
            for (qsizetype k = 0; k < lines.size(); ++k) table.Set(p - 1 + qint32(k), cNaim, lines[k]);
            table.Set(p - 1, cPrim, QStringLiteral("Оптический"));
            p += 1;
            table.Set(p - 1, cPrim, QStringLiteral("диск"));
            if (lines.size() > 2) p += qint32(lines.size()) - 2;
            p += 1;
          }
          p = VnBlockRowBefore(p);
          p += 1;
          table.Set(p - 1, cOboz, FileNameWithExtention(f));
          if (!program.isEmpty()) {
            const QStringList lines = program.split(u'\n');
            table.Set(p - 1, cPrim, lines[0]);
            if (lines.size() > 1) table.Set(p, cPrim, lines[1]);
          }
          p += 1;
          table.Set(p - 1, cOboz, static_cast<double>(QFileInfo(f).size()));
          p += 1;
          const std::optional<qint32> crc = m_crc.CalculateFile(f);
          table.Set(
              p - 1, cOboz,
              QString::number(static_cast<quint32>(crc.value_or(0)), 16).toUpper().rightJustified(8, u'0'));
          table.Set(p - 1, cPrim, QStringLiteral("CRC32"));
          checksumRows.push_back(p + 2);
          p += 1;
        }

        ExcelOptimizeScope bulk(ApplicationOf(ws));
        const qint32 rows = static_cast<qint32>(table.Table().rows());
        if (lastRow >= 3) ws.range(ws.cells(3, 1), ws.cells(lastRow, cPrim)).clearContents();
        // A checksum is eight hexadecimal digits, kept as text: «00123456» read as a number
        // would lose its zeros. The other cells of the column take what they are given.
        ws.range(ws.cells(3, cOboz), ws.cells(qMax(lastRow, rows + 2), cOboz))
            .setNumberFormat(QStringLiteral("General"));
        for (const qint32 r : checksumRows) ws.cells(r, cOboz).setNumberFormat(QStringLiteral("@"));
        ws.range(ws.cells(3, 1), ws.cells(rows + 2, cPrim)).setValuesLiteral(table.Table());
        if (forming) forming->StartForm(sheet, nullptr);
        return true;
      },
      Commun::ErrSep::TwoCr);
}
