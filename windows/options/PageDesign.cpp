// Tab 1 "О&формление" (fraOptions(0)): the settings that shape every formed document: the
// change-registration sheet, heading separation, side fields, line weights, the font, vertical
// alignment, the organisation's code, the language of specification captions, the project index,
// windows on top, the PDF folder and the fields dated on PDF export.

#include <vector>

#include "frame/CommunPath.h"
#include "frame/Settings.h"
#include "platform/system/System.h"
#include "windows/options/OptionsControls.h"
#include "windows/options/OptionsLocks.h"
#include "windows/options/OptionsPages.h"
#include "windows/options/OptionsPictures.h"
#include "windows/options/OptionsRules.h"
#include "windows/options/PageKit.h"
#include "windows/options/frmOptions.h"

using namespace Qt::Literals::StringLiterals;

namespace windows::options {

namespace {

constexpr int kDesignPageIndex = 0;

// Serves both as the text shown for an empty path and as the tag by which UserPathChange knows its
// own inner change, so both uses must keep the same string.
const QString kDocumentFolder = u"Папка с документом"_s;
constexpr const char16_t* kWeights = u"Тончайшие|Тонкие|Средние|Толстые";

// `step` is the box's place in the column inside fraPdfDate, 240 units apart: step 0 lies at 300
// and step 6 at 1740, which with a height of 195 still fits the frame's 2055.
constexpr ControlDef DateBox(const char16_t* name, const char16_t* text, int step) {
  return FrameRow(u"fraPdfDate", -1, name, -1, Kind::CheckBox, text, 180, 300 + 240 * step, 1215, 195,
                  kRight);
}

// The chkBox rows form one control array, and it is the index, not the place in this table, that
// ties a box to its setting in kBoxes, DesignBoxes and FillDesign. A frame's row stands before the
// rows that name it as their container. The lists for fonts and line weights have no items here,
// because FillDesign supplies them.
constexpr ControlDef kDesignRows[] = {
    // The change-registration sheet lies behind the document's first sheet.
    PageRow(kDesignPageIndex, u"picLR", -1, Kind::Image, nullptr, 360, 360, 1275, 1515),
    PageRow(kDesignPageIndex, u"Picture1", 0, Kind::Image, nullptr, 120, 720, 1275, 1515),
    PageRow(kDesignPageIndex, u"chkBox", 4, Kind::CheckBox, u"Добавлять &лист регистрации изменений (ЛР)",
            1800, 240, 3855, 255, 0, u"Добавлять ЛР когда количество листов в документе больше двух"),
    PageRow(kDesignPageIndex, u"lblLRSheets", -1, Kind::Label, u"Когда листов больше, чем:", 2220, 540, 2055,
            195, 0, u"Добалять ЛР, кодгда листов больше, чем"),
    rows::Listing(
        PageRow(kDesignPageIndex, u"cboLRSheets", -1, Kind::DropDownList, nullptr, 4320, 480, 1395, 315),
        u"0|1|2|3|4|5|6|7|8"),
    PageRow(kDesignPageIndex, u"chkBox", 21, Kind::CheckBox, u"&Линованный", 2220, 780, 1575, 195, 0,
            u"Добавлять ЛР когда количество листов в документе больше двух"),
    PageRow(kDesignPageIndex, u"lblSepaHead", -1, Kind::Label, u"Способ выделеня головок таблиц", 1800, 1020,
            3855, 195, kCentred),
    rows::Listing(
        PageRow(kDesignPageIndex, u"cboSepaHead", -1, Kind::DropDownList, nullptr, 1800, 1260, 3915, 315),
        u"Нет выделения|Отделение двойной линией|Отделение двойной линией в ЛР"),
    PageRow(kDesignPageIndex, u"chkBox", 20, Kind::CheckBox, u"Графы &учета", 1800, 1620, 1455, 195),
    PageRow(kDesignPageIndex, u"chkBox", 1, Kind::CheckBox, u"Графы &заказчика", 3360, 1620, 1815, 195),
    PageRow(kDesignPageIndex, u"lblLinesExtWeight", -1, Kind::Label, u"Линии обводки:", 1800, 2040, 2235,
            195),
    PageRow(kDesignPageIndex, u"cboLinesExtWeight", -1, Kind::DropDownList, nullptr, 3900, 1920, 1815, 315),
    PageRow(kDesignPageIndex, u"lblLinesIntWeight", -1, Kind::Label, u"Горизонтальные линии:", 1800, 2340,
            2235, 195),
    PageRow(kDesignPageIndex, u"cboLinesIntWeight", -1, Kind::DropDownList, nullptr, 3900, 2280, 1815, 315),
    PageRow(kDesignPageIndex, u"lblFontName", -1, Kind::Label, u"Шрифт:", 1800, 2640, 2235, 315),
    PageRow(kDesignPageIndex, u"chkBox", 25, Kind::CheckBox, u"italic", 3420, 2700, 375, 315, kGraphical,
            u"Наклонный шрифт"),
    PageRow(kDesignPageIndex, u"cboFonts", -1, Kind::DropDownList, nullptr, 3900, 2700, 1815, 315),
    PageRow(kDesignPageIndex, u"chkBox", 6, Kind::CheckBox, nullptr, 1800, 3000, 255, 195, kHidden),

    PageRow(kDesignPageIndex, u"fraVerticalAlignment", -1, Kind::Frame,
            u"Вертикальное выравнивание текста документа", 60, 3180, 4155, 1095),
    FrameRow(u"fraVerticalAlignment", -1, u"optVerticalAlignment", 0, Kind::OptionButton,
             u"по низу (рекомендуется)", 120, 720, 3855, 255, 0, u"Рекомендуется"),
    FrameRow(u"fraVerticalAlignment", -1, u"optVerticalAlignment", 1, Kind::OptionButton, u"по центру", 120,
             480, 3855, 255),
    FrameRow(u"fraVerticalAlignment", -1, u"optVerticalAlignment", 2, Kind::OptionButton, u"по верху", 120,
             240, 3855, 255),

    PageRow(kDesignPageIndex, u"fraFirmCode", -1, Kind::Frame,
            u"Четырехбуквенный код организации-разработчика", 60, 4380, 4155, 1095),
    FrameRow(u"fraFirmCode", -1, u"txtFirmCode", -1, Kind::TextBox, nullptr, 180, 240, 855, 270, kCentred),
    FrameRow(u"fraFirmCode", -1, u"chkBox", 12, Kind::CheckBox,
             u"Указывать в графе \"№ докум.\" таблицы изменений основной надписи", 240, 600, 3315, 375,
             kMultiLine),

    PageRow(kDesignPageIndex, u"fraLang", -1, Kind::Frame, u"Язык граф спецификации", 60, 5940, 2415, 615),
    FrameRow(u"fraLang", -1, u"optLangSp", 0, Kind::OptionButton, u"Русский", 180, 240, 975, 255),
    FrameRow(u"fraLang", -1, u"optLangSp", 1, Kind::OptionButton, u"Англйский", 1200, 240, 1095, 255),

    PageRow(kDesignPageIndex, u"chkLoadTopMost", -1, Kind::CheckBox,
            u"Загрузка всех окон программы \"Поверх всех окон\"", 6300, 240, 5715, 255),

    PageRow(kDesignPageIndex, u"fraPaths", -1, Kind::Frame, u"Папки для файлов", 6240, 1020, 5715, 1875),
    FrameRow(u"fraPaths", -1, u"lblAdmins", -1, Kind::Label, u"Администраторы:", 120, 1560, 1400, 195,
             kHidden),
    FrameRow(u"fraPaths", -1, u"txtAdmins", -1, Kind::TextBox, nullptr, 1620, 1500, 3615, 315, kHidden),

    PageRow(kDesignPageIndex, u"fraCreatePDF", -1, Kind::Frame, u"При экспорте документа в формат PDF", 6240,
            2940, 5715, 2715),
    FrameRow(u"fraCreatePDF", -1, u"chkAddSheetsSizesToPDF", -1, Kind::CheckBox,
             u"Добавлять форматы листов в конец имени файла PDF", 240, 300, 4875, 195),
    FrameRow(u"fraCreatePDF", -1, u"fraPdfDate", -1, Kind::Frame, u"Проставлять текущую дату", 240, 540, 2415,
             2055),
    DateBox(u"chkIzmdPdf", u"Изм..", 0),
    DateBox(u"chkDesdPdf", u"Разраб.", 1),
    DateBox(u"chkChedPdf", u"Пров.", 2),
    DateBox(u"chkTcodPdf", u"Т. контр.", 3),
    DateBox(u"chkAdddPdf", u"Доб. поле", 4),
    DateBox(u"chkNcodPdf", u"Н. контр.", 5),
    DateBox(u"chkAppdPdf", u"Утв.", 6),
    FrameRow(u"fraPdfDate", -1, u"chkAllDatePdf", -1, Kind::CheckBox, u"Все", 1500, 840, 735, 255),

    PageRow(kDesignPageIndex, u"lblProjIndexName", -1, Kind::Label, u"Различительный индекс проекта это :",
            6420, 5820, 2955, 195),
    rows::Listing(PageRow(kDesignPageIndex, u"cboProjIndexName", -1, Kind::DropDownList, nullptr, 9540, 5760,
                          2355, 315, 0, u"Различительный индекс проекта"),
                  u"Код|Шифр"),
};

// The rows of the frame "Папки для файлов": label, default box, folder and "..." per kind of file;
// only the row of PDF files is offered, the others stay hidden.
constexpr const char16_t* kFolderNames[] = {u"PDF", u"STEP", u"DWG", u"DXF", u"JPG"};

// Builds four controls per kind of file, with the same index across the four names, so that a row
// number is enough to find the label, box, path and button that belong together. Rows are 300
// units apart: row 0 starts at 240, row 4 at 1440.
std::vector<ControlDef> FolderRows() {
  std::vector<ControlDef> out;
  for (int row = 0; row < static_cast<int>(std::size(kFolderNames)); ++row) {
    const int top = 240 + 300 * row;
    const std::uint32_t shown = row > 0 ? std::uint32_t{kHidden} : 0u;
    out.push_back(FrameRow(u"fraPaths", -1, u"lblPaths", row, Kind::Label, kFolderNames[row], 120, top + 30,
                           400, 255, shown));
    out.push_back(FrameRow(u"fraPaths", -1, u"chkDefPaths", row, Kind::CheckBox, u"По умолч.", 530, top + 30,
                           1080, 255, shown, u"По умолчанию - папка с документом"));
    out.push_back(
        FrameRow(u"fraPaths", -1, u"txtUserPaths", row, Kind::TextBox, nullptr, 1620, top, 3615, 315, shown));
    out.push_back(
        FrameRow(u"fraPaths", -1, u"cmdPaths", row, Kind::Button, u"...", 5220, top, 375, 315, shown));
  }
  return out;
}

// The folder rows are appended after kDesignRows because their frame fraPaths is declared there.
std::span<const ControlDef> DesignControls() {
  // Built at the first call and kept for the rest of the run: the returned span only points into
  // this vector, so a plain local would leave it dangling.
  static const std::vector<ControlDef> rows = [] {
    std::vector<ControlDef> out(std::begin(kDesignRows), std::end(kDesignRows));
    const std::vector<ControlDef> folders = FolderRows();
    out.insert(out.end(), folders.begin(), folders.end());
    return out;
  }();
  return rows;
}

// The seven date boxes of PDF export and their settings.
struct DateDef {
  const char16_t* box;
  // Points at the shared member itself. Reading through it gives the current value, and its
  // address is what identifies the setting when a value is recorded, so a copy of the bool would
  // not do.
  const bool* setting;
};
const DateDef kDates[] = {
    {u"chkIzmdPdf", &frame::settings.IzmdToPdf}, {u"chkDesdPdf", &frame::settings.DesdToPdf},
    {u"chkChedPdf", &frame::settings.ChedToPdf}, {u"chkTcodPdf", &frame::settings.TcodToPdf},
    {u"chkAdddPdf", &frame::settings.AdddToPdf}, {u"chkNcodPdf", &frame::settings.NcodToPdf},
    {u"chkAppdPdf", &frame::settings.AppdToPdf},
};

// The boxes of this page recorded as they stand at every click of the array.
struct BoxDef {
  int index;
  // As in DateDef, the address of the shared member identifies the setting to Record.
  const bool* setting;
};
// Boxes 4 and 21 are missing here because DesignBoxes records them itself, the second depending on
// the first. Box 6 is filled and wired but not recorded.
const BoxDef kBoxes[] = {
    {1, &frame::settings.CustomFields},
    {20, &frame::settings.AccountFields},
    {12, &frame::settings.FirmCodeToNdoc},
    {25, &frame::settings.FontItalic},
};

// The font sizes that fill the label's height, by font.
double PreviewFontSize(const QString& font) {
  // The names are compared exactly, letter case included; a font not named here, such as Arial,
  // gets 12.
  if (font == u"Calibri") return 13;
  if (font == u"GOST type A") return 14;
  return 12;
}

// Switching off clears the key as well as the image, so that the control does not go on naming a
// picture it no longer shows.
void ShowLR(frmOptions& dialog, bool on) {
  Control& picture = dialog(u"picLR");
  picture.setPictureKey(on ? u"LR"_s : QString());
  picture.setPicture(on ? LrPicture(PictureSize(picture)) : QImage());
}

// "Все" from the seven boxes; its own handler does nothing meanwhile.
void UpdateAllDatePdf(frmOptions& dialog) {
  // Counts the ticks afresh from the controls instead of keeping a tally, so the result does not
  // depend on which box was clicked. Three ticked boxes of seven give 2, the grey state; seven
  // give 1.
  int ticked = 0;
  for (const DateDef& date : kDates) ticked += Ticked(dialog(date.box)) ? 1 : 0;
  const int value = AllDatesValue(ticked, static_cast<int>(std::size(kDates)));
  // Without the guard, setting "Все" to grey would run its Click handler, which would push the
  // value 2 into the seven date boxes. The guard ends with this function, so the Record that
  // follows in a date box's handler takes effect.
  const LoadingRaised raised(dialog);
  Control& all = dialog(u"chkAllDatePdf");
  all.setValue(value);
  all.setForeColor(value == 2 ? vb::kGrayText : vb::kWindowText);
}

// Runs at each Change of the path box and records the text as it finally stands. For an emptied
// box that is the text of kDocumentFolder, not an empty string.
void UserPathChange(frmOptions& dialog, int row) {
  Control& box = dialog(u"txtUserPaths", row);
  // Emptied, the box shows the document's folder; the inner Change of that text does nothing.
  if (box.tag() == kDocumentFolder) {
    box.setTag(QString());
    return;
  }
  if (box.text().isEmpty()) {
    // The tag has to be set before the text. setText raises Change again; that inner call finds
    // the tag, clears it and returns, and then this outer call goes on to set the tooltip and
    // colour and to record. In the reverse order the inner call would do the same work too, and
    // the tag would remain to swallow the next real change.
    box.setTag(kDocumentFolder);
    box.setText(kDocumentFolder);
  }
  box.setToolTip(box.text());
  box.setForeColor(Commun::PathExistsCode(box.text()));
  dialog.Record(frame::settings.UserPath[static_cast<size_t>(row)], box.text());
}

// Ticking the default box disables the path field and its button but leaves the path's text in
// place, so unticking brings the same path back into use. While loading it does nothing, since
// FillDesign sets these states from the settings itself.
void DefPathsClick(frmOptions& dialog, int row) {
  if (dialog.bLoading()) return;
  const bool on = Ticked(dialog(u"chkDefPaths", row));
  // Runs UserPathChange on the present text, so an empty field is given the document-folder text
  // and the path is recorded along with the tick.
  if (on) dialog(u"txtUserPaths", row).raise(Event::Change);
  EnableField(dialog(u"txtUserPaths", row), !on);
  dialog(u"cmdPaths", row).setEnabled(!on);
  dialog.Record(frame::settings.DefaultPath[static_cast<size_t>(row)], on);
}

// Nothing is recorded here: putting the chosen folder into the text box raises its Change, and
// UserPathChange records it.
void PathsClick(frmOptions& dialog, int row) {
  const QString name = dialog(u"lblPaths", row).text();
  const QString folder = platform::system::pickFolder(u"Выберите папку для файлов "_s + name + u"+ ..."_s);
  // A cancelled choice keeps the folder shown.
  if (!folder.isEmpty()) dialog(u"txtUserPaths", row).setText(folder);
}

// Makes the label a sample of the chosen font. This part also runs while loading, when the closing
// Record has no effect.
void FontsClick(frmOptions& dialog) {
  Control& fonts = dialog(u"cboFonts");
  Control& label = dialog(u"lblFontName");
  const QString font = fonts.text();
  label.setFontName(font);
  label.setFontSize(PreviewFontSize(font));
  // The slant is read from box 25, so choosing another font keeps it.
  label.setItalic(Ticked(dialog(u"chkBox", 25)));
  label.setTop(fonts.top());
  fonts.setToolTip(font);
  dialog.Record(frame::settings.ExcelFontName, font);
}

// `setting` must be the member of frame::settings itself, passed by reference, because its address
// tells Record which setting is meant. The value recorded is the list index as text: "Толстые",
// the fourth item, becomes "3". While loading it returns at once, as FillDesign draws the previews
// at its end.
void WeightClick(frmOptions& dialog, Control& list, const QString& setting) {
  if (dialog.bLoading()) return;
  {
    // The inner block ends the guard before Record is called; with the guard still raised, the new
    // weight would not be recorded.
    const LoadingRaised raised(dialog);
    DrawPreviews(dialog);
  }
  dialog.Record(setting, QString::number(list.listIndex()));
}

// The handlers hold references to the dialog and its controls, so they must not run after the
// dialog is gone. Record is called even where the value has gone back to the shared one, since
// that is how a changed flag is cleared again.
void WireDesign(frmOptions& dialog) {
  for (int index : {4, 21, 20, 1, 25, 12, 6}) WireBox(dialog, index);
  Control& sheets = dialog(u"cboLRSheets");
  // The index can stand for the number of sheets because the items run from 0 to 8 without a gap.
  // Another item put in front would shift the recorded values.
  sheets.on(Event::Click, [&dialog, &sheets] {
    dialog.Record(frame::settings.AddLRIfSheetsCountGreateThan, sheets.listIndex());
  });
  Control& separation = dialog(u"cboSepaHead");
  separation.on(Event::Click, [&dialog, &separation] {
    dialog.Record(frame::settings.SeparationMethodHead, separation.listIndex());
  });
  Control& outline = dialog(u"cboLinesExtWeight");
  outline.on(Event::Click,
             [&dialog, &outline] { WeightClick(dialog, outline, frame::settings.LinesExtWeight); });
  Control& horizontal = dialog(u"cboLinesIntWeight");
  horizontal.on(Event::Click,
                [&dialog, &horizontal] { WeightClick(dialog, horizontal, frame::settings.LinesIntWeight); });
  dialog(u"cboFonts").on(Event::Click, [&dialog] { FontsClick(dialog); });
  Control& index = dialog(u"cboProjIndexName");
  // This list is recorded by its text, not its index, so the captions "Код" and "Шифр" are
  // themselves the stored values.
  index.on(Event::Click, [&dialog, &index] { dialog.Record(frame::settings.ProjIndexName, index.text()); });
  // `i` is captured by value, since the loop is over before a click comes. The index is what gets
  // stored, and it runs from bottom to top: "по центру" records "1", and "по верху", shown first
  // in the frame, records "2".
  for (int i = 0; i < 3; ++i)
    dialog(u"optVerticalAlignment", i).on(Event::Click, [&dialog, i] {
      dialog.Record(frame::settings.VerticalAlignment, QString::number(i));
    });
  // "Русский" records "0" and the second button "1"; FillDesign reads the same numbers back.
  for (int i = 0; i < 2; ++i)
    dialog(u"optLangSp", i).on(Event::Click, [&dialog, i] {
      dialog.Record(frame::settings.LanguageSpec, QString::number(i));
    });
  Control& code = dialog(u"txtFirmCode");
  code.on(Event::Change, [&dialog, &code] { dialog.Record(frame::settings.FirmCode, code.text()); });
  Control& top = dialog(u"chkLoadTopMost");
  top.on(Event::Click, [&dialog, &top] { dialog.Record(frame::settings.LoadTopMost, Ticked(top)); });
  Control& sizes = dialog(u"chkAddSheetsSizesToPDF");
  sizes.on(Event::Click,
           [&dialog, &sizes] { dialog.Record(frame::settings.AddSheetsSizesToPDF, Ticked(sizes)); });

  // Handlers are attached to row 0 alone, the one row of folders that is shown. Showing a further
  // row would also take its three handlers here and its filling in FillDesign.
  dialog(u"chkDefPaths", 0).on(Event::Click, [&dialog] { DefPathsClick(dialog, 0); });
  dialog(u"txtUserPaths", 0).on(Event::Change, [&dialog] { UserPathChange(dialog, 0); });
  dialog(u"cmdPaths", 0).on(Event::Click, [&dialog] { PathsClick(dialog, 0); });

  for (const DateDef& date : kDates) {
    Control& box = dialog(date.box);
    // The settings pointer is copied into the handler, while the box is held by reference so that
    // its value is read at the time of the click.
    box.on(Event::Click, [&dialog, &box, setting = date.setting] {
      UpdateAllDatePdf(dialog);
      dialog.Record(*setting, Ticked(box));
    });
  }
  Control& all = dialog(u"chkAllDatePdf");
  // A grey "Все" ticks all at a click, as a ticked one unticks all.
  all.setClickRule([](int value) { return value == 1 ? 0 : 1; });
  all.on(Event::Click, [&dialog, &all] {
    // Stops the click that UpdateAllDatePdf causes when it sets "Все" from the boxes; otherwise
    // the two would drive each other.
    if (dialog.bLoading()) return;
    // Taken before the loop because "Все" changes during it. With nothing ticked, a click gives 1;
    // once the first box is set, its handler turns "Все" to 2, and reading the value again would
    // pass grey on to the second box. After the seventh box it is 1 again. Each changed box
    // records its own setting.
    const int value = all.value();
    for (const DateDef& date : kDates) dialog(date.box).setValue(value);
  });
}

// Offers those of four known fonts that the screen has, each once, plus the font in the settings,
// so that opening the dialog does not lose a font missing on this machine.
void FillFonts(frmOptions& dialog) {
  Control& fonts = dialog(u"cboFonts");
  QStringList names;
  for (const QString& font : ScreenFonts())
    if ((font == u"Arial" || font == u"Calibri" || font == u"GOST type A" || font == u"Arial Narrow") &&
        !names.contains(font))
      names << font;
  // The font the settings keep is always offered.
  if (!frame::settings.ExcelFontName.isEmpty() && !names.contains(frame::settings.ExcelFontName))
    names << frame::settings.ExcelFontName;
  // Sorting has to come before the index is looked up, or the index would point at another font.
  // An empty font name is never in the list, so indexOf then gives -1.
  names.sort(Qt::CaseInsensitive);
  fonts.setItems(names);
  fonts.setListIndex(static_cast<int>(names.indexOf(frame::settings.ExcelFontName)));
}

// Reads the shared settings and not the dialog's copies. Where a setting decides whether a control
// is enabled, that is done before LockAtLoading, so that the lock is applied to the final state.
// List items are supplied before an index is chosen, and the previews come last because they
// depend on the weights and side fields set above.
void FillDesign(frmOptions& dialog) {
  // 1. The change-registration sheet.
  dialog(u"chkBox", 4).setValue(frame::settings.AddLR ? 1 : 0);
  ShowLR(dialog, frame::settings.AddLR);
  Control& sheetsLabel = dialog(u"lblLRSheets");
  sheetsLabel.setEnabled(frame::settings.AddLR);
  LockAtLoading(sheetsLabel);
  Control& sheets = dialog(u"cboLRSheets");
  sheets.setEnabled(frame::settings.AddLR);
  LockAtLoading(sheets);
  sheets.setBackColor(FieldBack(frame::settings.AddLR));
  dialog(u"chkBox", 21).setEnabled(frame::settings.AddLR);
  // The tick needs both settings: a stored LinedLR without AddLR shows as an unticked, disabled
  // box. DesignBoxes applies the same rule when recording.
  dialog(u"chkBox", 21).setValue(frame::settings.AddLR && frame::settings.LinedLR ? 1 : 0);
  // 2. Heading separation.
  for (const char16_t* name : {u"lblSepaHead", u"cboSepaHead"}) LockAtLoading(dialog(name));
  // The colour is taken from the control after the lock, so a locked list also looks disabled.
  dialog(u"cboSepaHead").setBackColor(FieldBack(dialog(u"cboSepaHead").enabled()));
  // 3. Side fields.
  dialog(u"chkBox", 20).setValue(frame::settings.AccountFields ? 1 : 0);
  dialog(u"chkBox", 1).setValue(frame::settings.CustomFields ? 1 : 0);
  // 4. The organisation's code.
  ShowText(dialog(u"txtFirmCode"), frame::settings.FirmCode);
  dialog(u"txtFirmCode").setFontSize(9.75);
  LockAtLoading(dialog(u"txtFirmCode"));
  dialog(u"chkBox", 12).setValue(frame::settings.FirmCodeToNdoc ? 1 : 0);
  LockAtLoading(dialog(u"chkBox", 12));
  // 5. The font.
  LockAtLoading(dialog(u"cboFonts"));
  FillFonts(dialog);
  // Set directly from the setting because FontsClick takes the slant from box 25, which is not
  // filled until below.
  dialog(u"lblFontName").setItalic(frame::settings.FontItalic);
  LockAtLoading(dialog(u"lblFontName"));
  dialog(u"chkBox", 25).setValue(frame::settings.FontItalic ? 1 : 0);
  LockAtLoading(dialog(u"chkBox", 25));
  // 6. Vertical alignment.
  for (int i = 0; i < 3; ++i) LockAtLoading(dialog(u"optVerticalAlignment", i));
  // toInt gives 0 for an empty or non-numeric text, which chooses "по низу". A number outside 0 to
  // 2, such as "5", fails the test below and no button is set.
  const int alignment = frame::settings.VerticalAlignment.toInt();
  if (alignment >= 0 && alignment <= 2) dialog(u"optVerticalAlignment", alignment).setValue(1);
  // 7. The box of a setting no page offers.
  dialog(u"chkBox", 6).setValue(frame::settings.New10LitInd ? 1 : 0);
  // 9. The PDF folder (row 0; rows 1 to 4 stay hidden).
  Control& byDefault = dialog(u"chkDefPaths", 0);
  byDefault.setValue(frame::settings.DefaultPath[0] ? 1 : 0);
  LockAtLoading(byDefault);
  Control& folder = dialog(u"txtUserPaths", 0);
  ShowText(folder, frame::settings.UserPath[0]);
  EnableField(folder, !frame::settings.DefaultPath[0]);
  LockAtLoading(folder);
  // Follows the field as it stands after the lock, not the setting, so the button cannot change a
  // path whose field is disabled.
  dialog(u"cmdPaths", 0).setEnabled(folder.enabled());
  dialog(u"cmdPaths", 0).setBold(true);
  // 10. PDF export.
  dialog(u"chkAddSheetsSizesToPDF").setValue(frame::settings.AddSheetsSizesToPDF ? 1 : 0);
  LockAtLoading(dialog(u"chkAddSheetsSizesToPDF"));
  for (const DateDef& date : kDates) dialog(date.box).setValue(*date.setting ? 1 : 0);
  // Computes "Все" from the finished set of boxes, without relying on a click having been raised
  // for each of them.
  UpdateAllDatePdf(dialog);
  // 11. Line weights.
  for (const char16_t* name :
       {u"lblLinesExtWeight", u"cboLinesExtWeight", u"lblLinesIntWeight", u"cboLinesIntWeight"})
    LockAtLoading(dialog(name));
  dialog(u"cboLinesExtWeight").setItems(QString::fromUtf16(kWeights).split(u'|'));
  // The setting is an index kept as text: "1" chooses "Тонкие", and a text that is no number gives
  // 0, the first item.
  dialog(u"cboLinesExtWeight").setListIndex(frame::settings.LinesExtWeight.toInt());
  dialog(u"cboLinesIntWeight").setItems(QString::fromUtf16(kWeights).split(u'|'));
  dialog(u"cboLinesIntWeight").setListIndex(frame::settings.LinesIntWeight.toInt());
  // 12. The project index.
  LockAtLoading(dialog(u"lblProjIndexName"));
  Control& indexName = dialog(u"cboProjIndexName");
  // The setting is looked up by caption; a stored text that matches neither item gives the index
  // -1.
  indexName.setListIndex(static_cast<int>(indexName.items().indexOf(frame::settings.ProjIndexName)));
  LockAtLoading(indexName);
  // 13. The lists of the sheet count and the heading separation.
  sheets.setListIndex(frame::settings.AddLRIfSheetsCountGreateThan);
  dialog(u"cboSepaHead").setListIndex(frame::settings.SeparationMethodHead);
  // 14. The language of specification captions.
  const int language = frame::settings.LanguageSpec.toInt();
  if (language >= 0 && language <= 1) dialog(u"optLangSp", language).setValue(1);
  LockAtLoading(dialog(u"optLangSp", 1));
  LockAtLoading(dialog(u"fraLang"));
  // 15. Windows on top.
  dialog(u"chkLoadTopMost").setValue(frame::settings.LoadTopMost ? 1 : 0);
  // 16. The previews.
  DrawPreviews(dialog);
}

}  // namespace

// Handles a click on the box array as a whole. The settings are recorded again whichever box was
// clicked, which does no harm: a flag is set by comparing with the shared value, so boxes left
// alone stay unchanged.
void DesignBoxes(frmOptions& dialog, int index) {
  const bool addLR = Ticked(dialog(u"chkBox", 4));
  dialog.Record(frame::settings.AddLR, addLR);
  ShowLR(dialog, addLR);
  for (const char16_t* name : {u"lblLRSheets", u"cboLRSheets"})
    dialog(name).setEnabled(addLR && !Locked(QString::fromUtf16(name), -1, LockEffect::Disabled, false));
  dialog(u"cboLRSheets").setBackColor(FieldBack(addLR));
  dialog(u"chkBox", 21).setEnabled(addLR);
  // Unticking box 4 records LinedLR as off although box 21 keeps its tick and is merely disabled.
  // Ticking box 4 again therefore brings the lined setting back.
  dialog.Record(frame::settings.LinedLR, Ticked(dialog(u"chkBox", 21)) && addLR);
  for (const char16_t* name : {u"lblSepaHead", u"cboSepaHead"})
    dialog(name).setEnabled(!Locked(QString::fromUtf16(name), -1, LockEffect::Disabled, false));
  dialog(u"cboSepaHead").setBackColor(FieldBack(dialog(u"cboSepaHead").enabled()));
  for (const BoxDef& box : kBoxes) dialog.Record(*box.setting, Ticked(dialog(u"chkBox", box.index)));
  // The label's slant depends on box 25 alone, so it is left as it is for the others.
  if (index == 25) dialog(u"lblFontName").setItalic(Ticked(dialog(u"chkBox", 25)));
}

const OptionsPage& PageDesign() {
  static const OptionsPage page{DesignControls, WireDesign, FillDesign};
  return page;
}

}  // namespace windows::options
