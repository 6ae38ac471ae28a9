// The drawing of a walk's next step: every step a user could take now, weighed by the state, one
// chosen.

#include <algorithm>

#include <QFileDialog>

#include "app/tests/wander/Desktop.h"
#include "app/tests/wander/Steps.h"

namespace wander {

using namespace Qt::StringLiterals;

namespace {

// Data the drawn steps type. The names of rows and documents share no text with the desk's
// workbooks, so that a text found on a sheet is the one the walk typed.
const QStringList kDesignations = {u"АБВГ.301261.001"_s,  u"АБВГ.468332.001ПЭ3"_s, u"АБВГ.436244.002"_s,
                                   u"АБВГ.301261.001СБ"_s, u"АБВГ.436234.001"_s,    u"АБВГ.436234.002ВП"_s,
                                   u"АБВГ.436234.002ВД"_s, u"АБВГ.436234.002ВС"_s};
const QStringList kNames = {u"Блок сопряжения"_s, u"Модуль связи"_s, u"Плата индикации"_s, u"Щит питания"_s};
const QStringList kPeople = {u"Иванов"_s, u"Петров"_s, u"Сидорова"_s, u"Кузнецов"_s, u"Орлова"_s};
const QStringList kDates = {u"10.12.26"_s, u"11.12.26"_s, u"14.12.26"_s};
const QStringList kSignatures = {u"txtDesi"_s, u"txtChec"_s, u"txtNcon"_s, u"txtAppr"_s};
const QStringList kRowNames = {u"Плата питания"_s, u"Плата индикации"_s, u"Кабель связи"_s, u"Разъём"_s};
const QStringList kPasteNames = {u"Стойка"_s, u"Уголок"_s, u"Скоба"_s};
// Fields of the title-block window beyond the title block's own: a click into them, and keys.
const QStringList kOtherFields = {u"txtFirm"_s, u"txtPerv"_s, u"txtProj"_s};
const QStringList kFirms = {u"ООО Гидромаш"_s, u"АО Сигнал"_s};
const QStringList kProjects = {u"ДП-26"_s, u"Стенд-3"_s};
// The boxes of the options dialog a user ticks: the change-registration sheet and the dates a PDF
// puts into the stamps.
const QStringList kSettingBoxes = {u"Добавлять лист регистрации изменений (ЛР)"_s, u"Разраб."_s, u"Утв."_s,
                                   u"Все"_s};

QString ColumnName(int column) {
  QString name;
  for (int c = column; c > 0; c = (c - 1) / 26) name.prepend(QChar(u'A' + (c - 1) % 26));
  return name;
}

QString RowDesignation(QRandomGenerator& random) {
  return u"АБВГ.3012%1.00%2"_s.arg(62 + random.bounded(8)).arg(1 + random.bounded(9));
}

struct Choice {
  double weight;
  std::function<Line()> make;
};

// The rows of a formed sheet a user edits: its document's lines (a row holding a designation or a
// name), the end of a page (the last of them before a stamp), and the stamp's change block (the
// rows just above the row of «Изм.»).
struct FormedRows {
  QList<int> lines, pageEnds, changeBlock;
  int firstHeadedColumn = 1;
};
FormedRows RowsOfFormed(const SheetPicture& sheet, const QStringList& headings) {
  FormedRows rows;
  const QList<int> headed = sheet.headedColumns();
  for (int c : headed)
    if (headings.contains(sheet.at(1, c))) {
      rows.firstHeadedColumn = c;
      break;
    }
  int designation = 0, name = 0;
  for (int c : headed) {
    if (sheet.at(1, c) == u"Обозначение" || sheet.at(1, c).startsWith(u"Поз.")) designation = designation ? designation : c;
    if (sheet.at(1, c) == u"Наименование") name = c;
  }
  QList<int> stamps;
  for (auto it = sheet.cells.begin(); it != sheet.cells.end(); ++it) {
    const int r = it.key().row;
    if (it.value() == u"Изм." && !stamps.contains(r)) stamps << r;
    if (r > 1 && (it.key().column == designation || it.key().column == name) && !rows.lines.contains(r) &&
        it.value() != u"Обозначение" && it.value() != u"Наименование")
      rows.lines << r;
  }
  for (int stamp : stamps) {
    for (int r = stamp - 3; r < stamp; ++r) rows.changeBlock << r;
    int end = 0;
    for (int line : rows.lines)
      if (line < stamp - 6 && line > end) end = line;
    if (end > 0) rows.pageEnds << end;
  }
  return rows;
}

}  // namespace

std::optional<Line> Draw(const Scene& s, const Memory& m, QRandomGenerator& random) {
  const auto pick = [&random](const QStringList& list) { return list.at(random.bounded(int(list.size()))); };
  const auto chance = [&random](double p) { return random.generateDouble() < p; };
  std::vector<Choice> choices;
  const auto add = [&choices](double weight, std::function<Line()> make) {
    if (weight > 0) choices.push_back({weight, std::move(make)});
  };
  // (The choices are made after the weighing: what they use lives here.)
  const auto group = [&] { return chance(0.3) ? QStringList{u"us"_s} : QStringList(); };
  const bool pending = s.picture && m.waiting.contains(ShownSheetId(*s.picture));
  const bool justNew = m.lastNewDocumentStep >= 0 && s.step - m.lastNewDocumentStep <= 8;
  const bool typedShown = s.picture && !m.typed.value(ShownSheetId(*s.picture)).isEmpty();
  const bool typedAnywhere =
      std::any_of(m.typed.cbegin(), m.typed.cend(), [](const ListRow& r) { return !r.isEmpty(); });
  // A block of two rows as another program copies them: the designations and names in their
  // columns of a data-entry layout. (The choices are made after the weighing: what they use lives
  // here.)
  const auto block = [&] {
    const int columns = std::max(std::max(s.designationColumn, s.nameColumn), 5);
    QStringList lines;
    for (int r = 0; r < 2; ++r) {
      QStringList cells(columns);
      cells[(s.designationColumn > 0 ? s.designationColumn : 4) - 1] =
          u"АБВГ.7451%1.00%2"_s.arg(10 + random.bounded(9)).arg(r + 1);
      cells[(s.nameColumn > 0 ? s.nameColumn : 5) - 1] = pick(kPasteNames);
      lines << cells.join(u'\t');
    }
    return lines.join(u'\n') + u'\n';
  };
  const SheetPicture* active = s.book() ? s.book()->sheet(s.activeSheetId) : nullptr;
  const bool document = active && IsDocumentName(s.activeSheet);

  if (!s.running) {
    add(8, [] { return Line{u"start"_s, {u"БП-24.xlsx"_s}}; });
    add(1, [] { return Line{u"start"_s, {u"Щит ЩУ-1.xlsx"_s}}; });
    add(1, [] { return Line{u"start"_s, {}}; });
  } else if (s.modal) {
    if (s.fileDialog) {
      auto* dialog = qobject_cast<QFileDialog*>(s.modal.data());
      const bool save = dialog && dialog->acceptMode() == QFileDialog::AcceptSave;
      add(7, [&, save] {
        return Line{u"file-dialog"_s,
                    {save ? pick({u"ДП-26.xlsx"_s, u"БП-24 копия.xlsx"_s})
                          : pick({u"Щит ЩУ-1.xlsx"_s, u"БП-24.xlsx"_s})}};
      });
      add(3, [] { return Line{u"box"_s, {u"Отмена"_s}}; });
    } else {
      // The buttons that answer or close weigh more than those that open something more.
      static const QStringList answers = {u"OK"_s, u"Отмена"_s, u"Да"_s, u"Нет"_s, u"Закрыть"_s};
      for (const QString& b : BoxButtons())
        add(answers.contains(b) ? 3 : 0.5, [b] { return Line{u"box"_s, {b}}; });
      add(1, [] { return Line{u"key"_s, {u"box"_s, u"Escape"_s}}; });
      // The options dialog: a setting ticked or unticked before its OK.
      for (const QString& b : kSettingBoxes)
        if (BoxButton(b)) add(1.5, [b] { return Line{u"box"_s, {b}}; });
    }
  } else if (s.popup) {
    add(4, [] { return Line{u"key"_s, {u"popup"_s, u"Escape"_s}}; });
    add(3, [] { return Line{u"key"_s, {u"popup"_s, u"Return"_s}}; });
  } else {
    // Right after Ctrl+N, the steps that leave the document and come back weigh more.
    const double away = justNew || pending ? 3 : 1;
    if (s.sheetWindow) {
      for (const QString& tab : s.tabs) {
        const bool document = tab != u"список" && tab != u"дерево";
        // A formed document is shown again more often: the steps on it come fewer and later.
        const SheetPicture* sheet = nullptr;
        if (s.book())
          for (const SheetPicture& p : s.book()->sheets)
            if (p.name == tab) sheet = &p;
        const double formed = document && sheet && sheet->kind == SheetKind::Other ? 2 : 1;
        add((document ? 3 : 2.5) * formed * away / std::max<qsizetype>(1, s.tabs.size() / 3), [tab] {
          return Line{u"click-tab"_s, {tab}};
        });
      }
      add(2 * away, [&] {
        return Line{u"key"_s, {u"sheet"_s, pick({u"ctrl+Page_Up"_s, u"ctrl+Page_Down"_s})}};
      });
      add(2.5 * away, [] { return Line{u"key"_s, {u"sheet"_s, u"ctrl+s"_s}}; });
      add(1.5 * away, [] { return Line{u"menu"_s, {u"sheet"_s, u"Файл"_s, u"Открыть..."_s}}; });
      if (s.picture && s.picture->books.size() > 1)
        add(1.5 * away, [&] {
          const int i = random.bounded(int(s.picture->books.size()));
          return Line{u"menu"_s,
                      {u"sheet"_s, u"Окно"_s, u"%1 %2"_s.arg(i + 1).arg(s.picture->books.at(i).name)}};
        });
      add(1, [] { return Line{u"menu"_s, {u"sheet"_s, u"Файл"_s, u"Закрыть книгу"_s}}; });
      add(0.6, [] { return Line{u"close-program"_s, {}}; });
      add(0.6, [] { return Line{u"menu"_s, {u"sheet"_s, u"Файл"_s, u"Сохранить как..."_s}}; });
      if (!s.titleWindow)
        add(1.5, [] { return Line{u"menu"_s, {u"sheet"_s, u"Острим"_s, u"Основная надпись"_s}}; });
      if (s.activeKind == SheetKind::Entry && s.designationColumn > 0) {
        add(6, [&] {
          const int row = s.lastRow + 1 + random.bounded(2);
          return Line{u"type-row"_s, {QString::number(row), RowDesignation(random), pick(kRowNames)}};
        });
        add(1, [&] { return Line{u"paste"_s, {QString::number(s.lastRow + 2), block()}}; });
        add(1.5, [] { return Line{u"key"_s, {u"sheet"_s, u"ctrl+z"_s}}; });
        // A cell edited in place: a row's name, or a cell below the last row.
        add(1, [&] {
          const int row = 2 + random.bounded(std::max(1, s.lastRow));
          return Line{u"type-cell"_s, {QString::number(row), ColumnName(s.nameColumn), pick(kRowNames)}};
        });
        add(0.6, [&] {
          return Line{u"address"_s, {QString::number(s.lastRow + 1), ColumnName(s.nameColumn), pick(kRowNames)}};
        });
      }
      // A document's name or project typed over in «список», not in the window.
      if (s.activeKind == SheetKind::List && s.book() && !s.book()->listRows.isEmpty())
        add(3, [&] {
          const QList<ListRow>& rows = s.book()->listRows;
          const QString sheet = rows.at(random.bounded(int(rows.size()))).value(u"Лист"_s);
          return chance(0.6) ? Line{u"list-cell"_s, {sheet, u"Наименование"_s, pick(kNames)}}
                             : Line{u"list-cell"_s, {sheet, u"Проект"_s, pick(kProjects)}};
        });
      if (document && s.activeKind == SheetKind::Other) {
        // A formed document edited as the user sees it: a line's cell typed, a block pasted at its
        // foot, rows deleted or inserted in its data, at a page's end or in a stamp's change block.
        const FormedRows formed = RowsOfFormed(*active, m.kept.value(s.activeSheetId).headings.values());
        const QString firstColumn = ColumnName(formed.firstHeadedColumn);
        if (!formed.lines.isEmpty()) {
          add(1.5, [&, formed] {
            const int row = formed.lines.at(random.bounded(int(formed.lines.size())));
            int column = formed.firstHeadedColumn;
            for (auto it = active->cells.lowerBound({row, 0}); it != active->cells.end() && it.key().row == row; ++it)
              if (it.key().column >= formed.firstHeadedColumn) column = it.key().column;
            return Line{u"type-cell"_s, {QString::number(row), ColumnName(column), pick(kRowNames)}};
          });
          add(1, [&, formed, firstColumn] {
            return Line{u"paste"_s, {QString::number(formed.lines.last() + 1), block(), firstColumn}};
          });
          add(1, [&, formed] {
            return Line{u"delete-rows"_s, {QString::number(formed.lines.at(random.bounded(int(formed.lines.size()))))}};
          });
        }
        if (!formed.pageEnds.isEmpty())
          add(1, [&, formed] {
            const int row = formed.pageEnds.at(random.bounded(int(formed.pageEnds.size())));
            return Line{random.bounded(2) ? u"delete-rows"_s : u"insert-rows"_s, {QString::number(row + 1)}};
          });
        if (!formed.changeBlock.isEmpty())
          add(1.2, [&, formed] {
            return Line{u"delete-rows"_s,
                        {QString::number(formed.changeBlock.at(random.bounded(int(formed.changeBlock.size()))))}};
          });
      }
      if (document && s.lastRow > 2) {
        add(0.8, [&] {
          return Line{u"delete-rows"_s, {QString::number(2 + random.bounded(s.lastRow - 1))}};
        });
        add(0.8, [&] {
          return Line{u"insert-rows"_s, {QString::number(2 + random.bounded(s.lastRow - 1))}};
        });
        if (s.activeKind == SheetKind::Entry)
          add(0.2, [&] { return Line{u"delete-column"_s, {pick({u"G"_s, u"C"_s, u"B"_s})}}; });
      }
    }
    if (s.titleWindow) {
      // Right after rows are typed a new document is often asked for; right after Ctrl+N its
      // designation is typed at once, where the focus is.
      const bool afterRows = m.lastRowsStep >= 0 && s.step - m.lastRowsStep <= 1;
      add(afterRows ? 6 : 3, [&] { return Line{u"key"_s, QStringList{u"title"_s, u"ctrl+n"_s} + group()}; });
      // The last row typed and a new document with its designation in one run of keys, the program
      // still taking the row's when Ctrl+N comes.
      if (s.activeKind == SheetKind::Entry && s.designationColumn > 0)
        add(afterRows ? 4 : 1.5, [&] {
          return Line{
              u"row-then-new"_s,
              {QString::number(s.lastRow + 1), RowDesignation(random), pick(kRowNames), pick(kDesignations)}};
        });
      // On a formed sheet, a line's name typed over and a new document asked for at once.
      if (const SheetPicture* formed = s.book() ? s.book()->sheet(s.activeSheetId) : nullptr;
          formed && s.activeKind == SheetKind::Other && s.designationColumn > 0 && IsDocumentName(s.activeSheet)) {
        const QList<int> lines = RowsOfFormed(*formed, m.kept.value(s.activeSheetId).headings.values()).lines;
        // Most of all when the window shows the formed sheet's fields in full.
        if (!lines.isEmpty())
          add(afterRows || TitleControl(u"txtOboz"_s) ? 4 : 1.5, [&, lines] {
            return Line{u"row-then-new"_s,
                        {QString::number(lines.at(random.bounded(int(lines.size())))), RowDesignation(random),
                         pick(kRowNames), pick(kDesignations)}};
          });
      }
      if (m.lastNewDocumentStep == s.step - 1 &&
          !m.typed.value(ShownSheetId(*s.picture)).contains(HeadingOf(u"txtOboz"_s)))
        add(6, [&] { return Line{u"type"_s, {u"title"_s, pick(kDesignations)}}; });
      // The window docked small shows no fields: Вид > Панель управления shows them.
      add(TitleControl(u"txtOboz"_s) ? 0.3 : 4, [] { return Line{u"key"_s, {u"title"_s, u"ctrl+e"_s}}; });
      add(pending ? 4 : 1, [&] { return Line{u"field"_s, {u"txtOboz"_s, pick(kDesignations)}}; });
      add(pending ? 2 : 0.5, [&] { return Line{u"field-keys"_s, {u"txtOboz"_s, pick(kDesignations)}}; });
      add(3, [&] { return Line{u"field"_s, {u"txtNaim"_s, pick(kNames)}}; });
      add(1.2, [&] {
        const QString field = pick(kOtherFields);
        return Line{u"field"_s, {field, field == u"txtFirm" ? pick(kFirms) : pick(kDesignations)}};
      });
      // A new document of no document code takes its kind from its boxes.
      if (pending) add(1, [&] { return Line{u"click"_s, {u"title"_s, pick({u"chkOD"_s, u"chkSpB"_s})}}; });
      add(0.6, [] { return Line{u"click"_s, {u"title"_s, u"chkTitPage"_s}}; });
      add(1.5, [&] { return Line{u"field"_s, {pick(kSignatures), pick(kPeople)}}; });
      add(1.5, [&] { return Line{u"tab-date"_s, {pick(kSignatures), pick(kDates)}}; });
      add(2, [&] {
        const QString person = pick(kPeople);
        return Line{u"pick-name"_s, {pick(kSignatures), person.left(2), QString::number(random.bounded(3))}};
      });
      add(4, [] { return Line{u"click"_s, {u"title"_s, u"cmdInput"_s}}; });
      add(1, [&] { return Line{u"key"_s, QStringList{u"title"_s, u"ctrl+i"_s} + group()}; });
      add(0.7, [] { return Line{u"click"_s, {u"title"_s, u"cmdInputAndPDF"_s}}; });
      add(0.7, [] { return Line{u"menu"_s, {u"title"_s, u"PDF"_s}}; });
      if (s.activeKind == SheetKind::Other) add(0.8, [] { return Line{u"menu"_s, {u"title"_s, u"PDF"_s}}; });
      add(1, [&] { return Line{u"key"_s, QStringList{u"title"_s, u"ctrl+d"_s} + group()}; });
      add(0.5, [] { return Line{u"menu"_s, {u"title"_s, u"Документ"_s, u"Удалить"_s}}; });
      add(2 * away, [&] { return Line{u"key"_s, QStringList{u"title"_s, u"ctrl+o"_s} + group()}; });
      // Fields typed and not yet entered: the picker opened over them and closed, then Ввод.
      add(typedShown ? 4 : 2 * away, [] { return Line{u"key"_s, {u"title"_s, u"F11"_s}}; });
      // A document in its data-entry layout is formed more often: the steps on formed sheets need it.
      add(s.activeKind == SheetKind::Entry && document ? 3 : 1.5, [] {
        return Line{u"key"_s, {u"title"_s, u"F2"_s}};
      });
      // A formed document is disbanded more often: its rows come back to be judged.
      add(s.activeKind == SheetKind::Other ? 2.5 : 0.8, [] { return Line{u"key"_s, {u"title"_s, u"F3"_s}}; });
      add(0.7, [&] {
        return Line{u"menu"_s,
                    {u"title"_s, u"Документ"_s,
                     pick({u"Новая спецификация по варианту А"_s, u"Новая спецификация по варианту Б"_s})}};
      });
      add(0.5, [] { return Line{u"click"_s, {u"title"_s, u"cmdExit"_s}}; });
    }
    if (s.pickerWindow) {
      for (const QString& section : s.pickerSections)
        if (section == u"Стандартные изделия" || section == u"Материалы" || section == u"Прочие изделия" ||
            section == u"Документация")
          add(1.5, [section] { return Line{u"picker-section"_s, {section}}; });
      if (s.pickerEntries > 0)
        add(3, [&] { return Line{u"picker-tick"_s, {QString::number(random.bounded(s.pickerEntries))}}; });
      add(typedAnywhere ? 6 : 3, [] { return Line{u"click"_s, {u"picker"_s, u"cmdClose"_s}}; });
      add(1, [&] { return Line{u"menu"_s, {u"picker"_s, u"База данных"_s, pick({u"Сверить"_s, u"Сбросить"_s})}}; });
    }
    // Other programs at the desk: a writer holding the database, a workbook's file replaced, a
    // workbook held by another user's run.
    add(0.25, [&] { return Line{u"hold-database"_s, {pick({u"immediate"_s, u"exclusive"_s})}}; });
    add(0.2, [&] { return Line{u"replace-file"_s, {pick({u"БП-24.xlsx"_s, u"Щит ЩУ-1.xlsx"_s})}}; });
    add(0.2, [&] { return Line{u"hold-workbook"_s, {pick({u"БП-24.xlsx"_s, u"Щит ЩУ-1.xlsx"_s})}}; });
  }
  // A choice whose step the user cannot take now (a field the window does not show) is drawn again.
  while (!choices.empty()) {
    double total = 0;
    for (const Choice& c : choices) total += c.weight;
    double at = random.generateDouble() * total;
    size_t i = 0;
    while (i + 1 < choices.size() && at >= choices[i].weight) at -= choices[i++].weight;
    const Line line = choices[i].make();
    const StepKind* kind = FindStep(line.name);
    if (kind && (!kind->can || kind->can(s, line))) return line;
    choices.erase(choices.begin() + i);
  }
  return std::nullopt;
}

std::optional<Line> DrawClickDuringCommand(const Scene& s, QRandomGenerator& random) {
  const int column = s.activeKind == SheetKind::Entry && s.nameColumn > 0 ? s.nameColumn : 5;
  const Line line{u"click-cell"_s,
                  {QString::number(2 + random.bounded(8)), ColumnName(column),
                   kRowNames.at(random.bounded(int(kRowNames.size())))}};
  const StepKind* kind = FindStep(line.name);
  if (kind && kind->can(s, line)) return line;
  return std::nullopt;
}

}  // namespace wander
