// Tab 3 "&Сп" (fraOptions(2)): the specification settings: the section "Переменные данные для
// исполнений" on a new sheet, the order of designations, the abbreviations of standards, the
// document codes marked "Размножать по указанию", the approval-sheet note and the dot before
// "Лист утверждения".

#include "database/DesiDocDB.h"
#include "frame/RunObjects.h"
#include "frame/Settings.h"
#include "frame/StdAbbrList.h"
#include "windows/options/OptionsControls.h"
#include "windows/options/OptionsPages.h"
#include "windows/options/OptionsRules.h"
#include "windows/options/PageKit.h"
#include "windows/options/frmOptions.h"

using namespace Qt::Literals::StringLiterals;

namespace windows::options {

namespace {

// Builds one tab of the settings dialog from a constant table of control rows and three functions
// that PageSpec bundles for the dialog. Wiring has to come before filling, because FillSpec relies
// on the Change handlers to set the tool tips while it shows the stored values. Each edit then
// ends in dialog.Record, which is given the setting and the new value; nothing here assigns to a
// setting directly. The list of standards is recorded whole, while box 11 goes through the handler
// shared by the chkBox array and comes back in SpecBoxes.
constexpr int kSpecPageIndex = 2;
constexpr std::int32_t kStandardsColor = 12583104;  // RGB 192, 0, 192

// Works on its own copy of the row, so coloured rows can still be built inside the constexpr
// table. Leaving out the back colour resets it to kDefaultColor.
constexpr ControlDef Colored(ControlDef d, std::int32_t fore, std::int32_t back = kDefaultColor) {
  d.foreColor = fore;
  d.backColor = back;
  return d;
}

// An index of -1 marks a control that is looked up by name alone, such as lstStd; the others need
// name and index. A row inside a frame is placed relative to that frame: fraPere stands at 5880 on
// the page, its box at 120 within it.
constexpr ControlDef kSpecRows[] = {
    PageRow(kSpecPageIndex, u"fraPere", -1, Kind::Frame, u"Раздел \"Переменные данные для исполнений\"", 5880,
            780, 6075, 975),
    FrameRow(u"fraPere", -1, u"chkBox", 11, Kind::CheckBox,
             u"в спецификациях по варианту А начинать с нового листа", 120, 180, 4875, 255),
    PageRow(kSpecPageIndex, u"fraSort", -1, Kind::Frame,
            u"Записи в разделах \"Комплексы\", \"Сборочные единицы\", \"Детали\"", 5880, 1740, 6075, 1275, 0,
            u"Сортировка обозначений в разделах \"Комплексы\", \"Сборочные единицы\" и \"Детали\""),
    FrameRow(u"fraSort", -1, u"optObozSortBy", 0, Kind::OptionButton,
             u"Располагать в алфавитном порядке обозначений", 120, 300, 4875, 195, 0,
             u"Располагать записи в алфавитном порядке обозначений"),
    FrameRow(u"fraSort", -1, u"optObozSortBy", 1, Kind::OptionButton,
             u"С ЧКОР из обозначения специф. размещать в конце раздела", 120, 600, 5775, 195, 0,
             u"Обозначения, не соответствующие обозначению в основной надписи, располагать в начале раздела"),
    FrameRow(u"fraSort", -1, u"optObozSortBy", 2, Kind::OptionButton,
             u"С ЧКОР из обозначения специф. размещать в начале раздела", 120, 900, 5715, 195, 0,
             u"Обозначения, не соответствующие обозначению в основной надписи, располагать в конце раздела"),
    PageRow(kSpecPageIndex, u"fraStartSpec", -1, Kind::Frame,
            u"Редактирование спецификации начинать с загрузки окна", 5880, 3000, 6075, 675),
    FrameRow(u"fraStartSpec", -1, u"optStartSpecWin", 0, Kind::OptionButton, u"*Загрузка*", 540, 300, 1935,
             195, kDisabled),
    FrameRow(u"fraStartSpec", -1, u"optStartSpecWin", 1, Kind::OptionButton, u"*Спецификация*", 3180, 300,
             1935, 195, kDisabled),
    PageRow(kSpecPageIndex, u"chkDotBeforeLU", -1, Kind::CheckBox,
            u"Запись \"Лист утверждения\" отделять точкой при вставке ЛУ в спецификацию", 6000, 3900, 3915,
            375, kMultiLine),
    Colored(
        PageRow(kSpecPageIndex, u"frmStan", 0, Kind::Frame, u"&Стандартные издел.", 120, 3720, 2055, 1035),
        kStandardsColor),
    Colored(FrameRow(u"frmStan", 0, u"lstStd", -1, Kind::ListBox, nullptr, 120, 240, 1455, 735, kCheckable,
                     u"Аббревиатура для раздела \"Стандартные изделия\""),
            kStandardsColor, 0xFFFFFF),
    FrameRow(u"frmStan", 0, u"cmdStdUpDown", 0, Kind::PictureButton, u"up", 1620, 300, 315, 315),
    FrameRow(u"frmStan", 0, u"cmdStdUpDown", 1, Kind::PictureButton, u"down", 1620, 600, 315, 315),
    PageRow(kSpecPageIndex, u"frmNote", -1, Kind::Frame, u"В графе \"Примечание\" указывать :", 2220, 3000,
            3555, 2505),
    FrameRow(u"frmNote", -1, u"lblMultiplyAsDirectedTDocs", -1, Kind::Label,
             u"Для документов с кодом (через запятую):", 60, 240, 3375, 255),
    FrameRow(u"frmNote", -1, u"txtTDocsMAD", -1, Kind::TextBox, nullptr, 60, 480, 2235, 675, kMultiLine),
    Colored(FrameRow(u"frmNote", -1, u"txtPageApprNote", -1, Kind::TextBox, nullptr, 2340, 480, 1155, 675,
                     kMultiLine),
            kDefaultColor, 0xFFFFFF),
};

std::span<const ControlDef> SpecControls() { return kSpecRows; }

// Takes texts and ticks in the order shown, so the position of a row is part of the result.
QList<AbbrRow> ListRows(const Control& list) {
  QList<AbbrRow> rows;
  for (int row = 0; row < list.items().size(); ++row)
    rows.append({list.items().at(row), list.itemChecked(row)});
  return rows;
}

// Records the whole list even for a single tick, since the setting holds order and ticks together.
void StdAbbrListChanged(frmOptions& dialog) {
  dialog.Record(frame::settings.AbbreviationsOfStandards, AbbrCopy(ListRows(dialog(u"lstStd"))));
}

// The texts go in first because ticks are set by row number and need the rows to exist. Setting
// ticks can raise ItemCheck, so call this only while bLoading is up, as both callers do.
void ShowRows(Control& list, const QList<AbbrRow>& rows) {
  QStringList texts;
  for (const AbbrRow& row : rows) texts << row.text;
  list.setItems(texts);
  for (int row = 0; row < rows.size(); ++row) list.setItemChecked(row, rows.at(row).on);
}

// Moves the current entry one place up (-1) or down (+1) with its tick.
void StdUpDown(frmOptions& dialog, int step) {
  Control& list = dialog(u"lstStd");
  const int at = list.listIndex();
  const int to = at + step;
  // Covers no current entry (-1), the first entry moved up (0 gives -1) and the last moved down
  // (in a list of five, 4 gives 5).
  if (at < 0 || to < 0 || to >= list.items().size()) return;
  // Read before the refill, because the scrolling rule below needs the old position.
  const int top = list.topIndex();
  {
    // Keeps the ItemCheck handler quiet while the rows are rebuilt; the block ends before the list
    // is recorded, so one move makes one record.
    const LoadingRaised raised(dialog);
    QList<AbbrRow> rows = ListRows(list);
    rows.swapItemsAt(at, to);
    ShowRows(list, rows);
    // The selection follows the entry, so repeated clicks carry it further. Entry 5 moved up in a
    // list scrolled to 3 lands on 4 with row 3 on top; moved down it lands on 6 with row 5 on top.
    list.setListIndex(to);
    // Up scrolls only a scrolled list, two rows above the entry's old place (never above the
    // first); down brings the old place to the top.
    list.setTopIndex(step < 0 ? (top != 0 ? std::max(0, at - 2) : 0) : at);
  }
  StdAbbrListChanged(dialog);
}

void WireSpec(frmOptions& dialog) {
  WireBox(dialog, 11);
  // The loop variable is captured by value because the handler outlives the loop. The stored text
  // is the button's index, "0" to "2", which FillSpec turns back into a number.
  for (int i = 0; i < 3; ++i)
    dialog(u"optObozSortBy", i).on(Event::Click, [&dialog, i] {
      dialog.Record(frame::settings.ObozSortBy, QString::number(i));
    });
  // During a refill the list is only partly ticked, and recording it then would keep a
  // half-finished state.
  dialog(u"lstStd").on(Event::ItemCheck, [&dialog] {
    if (!dialog.bLoading()) StdAbbrListChanged(dialog);
  });
  dialog(u"cmdStdUpDown", 0).on(Event::Click, [&dialog] { StdUpDown(dialog, -1); });
  dialog(u"cmdStdUpDown", 1).on(Event::Click, [&dialog] { StdUpDown(dialog, +1); });
  Control& codes = dialog(u"txtTDocsMAD");
  // The setting is a list of codes, so the text passes through CodesCopy; FillSpec joins the list
  // with commas for display.
  codes.on(Event::Change, [&dialog, &codes] {
    codes.setToolTip(codes.text());
    dialog.Record(frame::settings.TypesDocsMad, CodesCopy(codes.text()));
  });
  Control& note = dialog(u"txtPageApprNote");
  note.on(Event::Change, [&dialog, &note] {
    note.setToolTip(note.text());
    dialog.Record(frame::settings.PageApprovalNote, NoteCopy(note.text()));
  });
  Control& dot = dialog(u"chkDotBeforeLU");
  // This box is outside the chkBox array, so it records its own setting instead of relying on
  // SpecBoxes.
  dot.on(Event::Click, [&dialog, &dot] { dialog.Record(frame::settings.DotBeforeLU, Ticked(dot)); });
}

void FillSpec(frmOptions& dialog) {
  Control& pere = dialog(u"chkBox", 11);
  pere.setValue(frame::settings.PedaWithNewPage ? 1 : 0);
  // The box shows its stored value in either case, but can be changed only when VariantSpec is the
  // text "0".
  pere.setEnabled(frame::settings.VariantSpec == u"0");
  // ShowText runs the Change handler even when the box already holds this text, so the tool tip is
  // set for an empty list too.
  ShowText(dialog(u"txtTDocsMAD"), frame::settings.TypesDocsMad.join(u','));
  // The note with its line breaks where the database's masks keep them; one line without them.
  const QString note = frame::gDesiDocDB ? frame::gDesiDocDB->StringWithBreak2(
                                               frame::settings.PageApprovalNote, u"SP_PRMA"_s, u"\r\n"_s)
                                         : frame::settings.PageApprovalNote;
  ShowText(dialog(u"txtPageApprNote"), note);
  dialog(u"frmStan", 0).setBold(true);
  Control& list = dialog(u"lstStd");
  ShowRows(list, AbbrRows(frame::settings.AbbreviationsOfStandards, Commun::gStdAbbrList));
  // Gives the up and down buttons an entry to act on; without a current row StdUpDown returns at
  // once.
  list.setListIndex(0);
  // A text that is no number converts to 0 and selects the first button, while a number outside 0
  // to 2, such as "5", selects none.
  const int order = frame::settings.ObozSortBy.toInt();
  if (order >= 0 && order <= 2) dialog(u"optObozSortBy", order).setValue(1);
  Control& dot = dialog(u"chkDotBeforeLU");
  dot.setValue(frame::settings.DotBeforeLU ? 1 : 0);
  LockAtLoading(dot);
}

}  // namespace

// Takes no index, so it reads the tick afresh whichever box of the array was clicked.
void SpecBoxes(frmOptions& dialog) {
  dialog.Record(frame::settings.PedaWithNewPage, Ticked(dialog(u"chkBox", 11)));
}

// The function-local static is built on the first call, so frmOptions.cpp can take its address
// during static initialisation without depending on the order of the source files.
const OptionsPage& PageSpec() {
  static const OptionsPage page{SpecControls, WireSpec, FillSpec};
  return page;
}

}  // namespace windows::options
