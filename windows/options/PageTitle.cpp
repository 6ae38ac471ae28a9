// Tab 2 "&ОН" (fraOptions(1)): the title-block settings: what the change row's sheet field gets,
// the surname lists, the developer's logo (field 9) and the customer's mark (field 27); the
// kilogram-only mass is shown, not offered.

#include <QImageReader>

#include "frame/AppInfo.h"
#include "frame/Settings.h"
#include "windows/options/OptionsControls.h"
#include "windows/options/OptionsPages.h"
#include "windows/options/OptionsRules.h"
#include "windows/options/PageKit.h"
#include "windows/options/frmOptions.h"

using namespace Qt::Literals::StringLiterals;

namespace windows::options {

namespace {

// Runs the title-block tab, whose two logo groups share one set of functions driven by the kLogos
// table. A path reaches its setting one way: typing, browsing or loading changes the text box, and
// LogoPathChange checks the path, updates the preview and calls Record. A tick goes through the
// shared chkBox handler to TitleBoxes, which records it and shows or clears the preview. FillTitle
// repeats the enabling and clearing itself, because TitleBoxes is not run while the dialog loads.
constexpr int kTitlePageIndex = 1;

// In the logo groups the control index is the field number, 9 or 27, for the frame, tick, picture,
// path and button alike. LogoGroup::field finds all five through it, so a new group must keep to
// this numbering.
constexpr ControlDef kTitleRows[] = {
    PageRow(kTitlePageIndex, u"lblEditInfo", -1, Kind::Label, u"Cмена имени по клавише Insert", 3120, 180,
            2475, 195, kRight),
    PageRow(kTitlePageIndex, u"fraIzml", -1, Kind::Frame, u"В таблице изменений при загрузке указывать:", 120,
            2280, 4035, 675, 0, u"В графе \"Лист\" таблицы изменений указывать"),
    FrameRow(u"fraIzml", -1, u"cboIzml", -1, Kind::DropDownList, nullptr, 120, 240, 3795, 315),
    PageRow(kTitlePageIndex, u"frmMass", -1, Kind::Frame, u"Графа \"&Масса\"", 4200, 2280, 1515, 675,
            kDisabled),
    FrameRow(u"frmMass", -1, u"chkBox", 16, Kind::CheckBox, u"Только в кг", 120, 240, 1335, 315, kDisabled,
             u"Массу в ОН чертежа всегда указывать только в килограммах"),
    PageRow(kTitlePageIndex, u"chkBox", 28, Kind::CheckBox,
            u"Выпадающие списки фамилий только из фамилий сотрудников", 240, 3060, 5655, 255, 0,
            u"Фамили работающих помечаются в базе данных"),

    PageRow(kTitlePageIndex, u"fraLogo", 9, Kind::Frame, nullptr, 120, 3420, 5595, 915, kFramed),
    FrameRow(u"fraLogo", 9, u"chkBox", 9, Kind::CheckBox,
             u"Вставлять эмблему в графу &9 \"Организация-разработчик\" ", 120, 0, 4815, 195),
    FrameRow(u"fraLogo", 9, u"imgLogo", 9, Kind::Image, nullptr, 120, 360, 1215, 375, kFramed),
    FrameRow(u"fraLogo", 9, u"txtLogoPath", 9, Kind::TextBox, nullptr, 1380, 420, 3735, 315),
    FrameRow(u"fraLogo", 9, u"cmdLogoPath", 9, Kind::Button, u"...", 5160, 420, 375, 315),

    PageRow(kTitlePageIndex, u"fraLogo", 27, Kind::Frame, nullptr, 120, 4440, 5595, 915, kFramed),
    FrameRow(u"fraLogo", 27, u"chkBox", 27, Kind::CheckBox, u"Вставлять знак в графу &27 \"Знак заказчика\"",
             120, 0, 3795, 195),
    FrameRow(u"fraLogo", 27, u"imgLogo", 27, Kind::Image, nullptr, 480, 300, 495, 495, kFramed),
    FrameRow(u"fraLogo", 27, u"txtLogoPath", 27, Kind::TextBox, nullptr, 1380, 420, 3735, 315),
    FrameRow(u"fraLogo", 27, u"cmdLogoPath", 27, Kind::Button, u"...", 5160, 420, 375, 315),

    PageRow(kTitlePageIndex, u"Label1", -1, Kind::Label, u"Код документа-носителя данных для", 300, 6240,
            2955, 195, kDisabled),
    rows::Listing(PageRow(kTitlePageIndex, u"cboNaimsDN", -1, Kind::DropDownList, nullptr, 3240, 6180, 975,
                          315, kDisabled),
                  u"ПП|МПП|ПО|СПО|ТПО|ФПО"),
    rows::Listing(PageRow(kTitlePageIndex, u"cboCodeDN", -1, Kind::DropDownList, nullptr, 4440, 6180, 975,
                          315, kDisabled),
                  u"ДН|СБ1М|1М"),
};

std::span<const ControlDef> TitlePageControls() { return kTitleRows; }

// FillTitle selects these entries by position and IzmlClick recognises them by their text, so a
// change of order or wording has to be carried into both.
const QStringList kIzmlEntries{u"\"Все\" на заглавном листе"_s, u"\"Зам.\" на всех листах"_s,
                               u"\"—\" на заглавном листе"_s};

// The picture files the browse buttons offer: name and patterns.
struct PictureFilter {
  const char16_t* name;
  // Several patterns are separated by semicolons; SelectFile turns these into the spaces Qt
  // expects.
  const char16_t* patterns;
};
const PictureFilter kPictureFilters[] = {
    {u"Расширенный метафайл Windows", u"*.emf"},
    {u"Метафайл Windows", u"*.wmf"},
    {u"Формат JPEG", u"*.jpg;*.jpeg;*.jfif;*.jpe"},
    {u"Формат PNG", u"*.png"},
    {u"Точечный рисунок Windows (BMP)", u"*.bmp;*.dib;*.rle;*.bmz"},
    {u"Формат GIF", u"*.gif;*.gfa"},
    {u"Сжатый расширенный метафайл Windows", u"*.emz"},
    {u"Сжатый метафайл Windows", u"*.wmz"},
    {u"Сжатый Macintosh PICT", u"*.pcz"},
    {u"Формат TIFF", u"*.tif;*.tiff"},
    {u"Формат CGM", u"*.cgm"},
    {u"Формат EPC", u"*.epc"},
    {u"Формат Macintosh PICT", u"*.pct;*.pict"},
    {u"Формат WordPerfect Graphics", u"*.wpg"},
};

// Gives name and patterns in turn, split by "|": first the entry for all pictures with every
// pattern joined, then "Расширенный метафайл Windows|*.emf|" and so on. SelectFile reads the parts
// in pairs, so no name or pattern may contain "|".
QString PictureFilterList() {
  QStringList all, pairs;
  for (const PictureFilter& f : kPictureFilters) {
    all << QString::fromUtf16(f.patterns);
    pairs << QString::fromUtf16(f.name) << QString::fromUtf16(f.patterns);
  }
  return (QStringList{u"Все рисунки"_s, all.join(u';')} + pairs).join(u'|');
}

// The settings of a logo group, by the field's number.
struct LogoGroup {
  int field;
  // Points at the live setting, so a read gives its present value; being const, it leaves changes
  // to Record.
  const bool* add;
  const QString* path;
};
const LogoGroup kLogos[] = {{9, &frame::settings.Logo9Add, &frame::settings.Logo9Path},
                            {27, &frame::settings.Logo27Add, &frame::settings.Logo27Path}};

// A logo's path: colour, tool tip and preview; then the copy.
void LogoPathChange(frmOptions& dialog, const LogoGroup& group) {
  Control& box = dialog(u"txtLogoPath", group.field);
  Control& preview = dialog(u"imgLogo", group.field);
  box.setToolTip(box.text());
  // The check governs only colour and preview. An invalid path is recorded as well, so the setting
  // always follows the text in the box.
  const bool valid = LogoPathValid(box.text());
  box.setForeColor(valid ? 0 : 255);
  if (valid) {
    // A file Qt cannot read as a picture (or too large for the reader's allocation limit)
    // leaves the preview as it was.
    QImageReader reader(box.text());
    const QImage picture = reader.read();
    if (!picture.isNull()) preview.setPicture(picture);
  } else {
    // An invalid path clears the picture, so the preview of an earlier file does not stand beside
    // it.
    preview.setPicture(QImage());
  }
  dialog.Record(*group.path, box.text());
}

// The tick box is left out, since it must stay usable to switch the group on again.
void ShowGroupEnabled(frmOptions& dialog, const LogoGroup& group, bool on) {
  EnableField(dialog(u"txtLogoPath", group.field), on);
  dialog(u"cmdLogoPath", group.field).setEnabled(on);
}

// Only sets the text; the Change this raises lets LogoPathChange do the checking and recording, as
// for a typed path.
void LogoPathClick(frmOptions& dialog, const LogoGroup& group) {
  const QString path = dialog.SelectFile(PictureFilterList(), frame::appInfo().folder, u"Выбор логотипа"_s);
  // A cancelled choice keeps the path shown.
  if (!path.isEmpty()) dialog(u"txtLogoPath", group.field).setText(path);
}

void IzmlClick(frmOptions& dialog) {
  Control& list = dialog(u"cboIzml");
  // Set before the loading test, so the tool tip is right from the moment the dialog opens.
  list.setToolTip(list.text());
  if (dialog.bLoading()) return;
  // Drops the opening quotation mark, leaving for the first entry: Все" на заглавном листе. The
  // tests below depend on case: the second entry contains "всех", which a search ignoring case
  // would take for "Все".
  const QString entry = list.text().mid(1);
  // The third entry has no stored value: it records nothing.
  if (entry.contains(u"Все"_s))
    dialog.Record(frame::settings.IzmlValue, u"Все"_s);
  else if (entry.contains(u"Зам."_s))
    dialog.Record(frame::settings.IzmlValue, u"Зам."_s);
}

void WireTitle(frmOptions& dialog) {
  for (int index : {16, 28, 9, 27}) WireBox(dialog, index);
  dialog(u"cboIzml").on(Event::Click, [&dialog] { IzmlClick(dialog); });
  // The handlers keep a reference to the group after this function returns. That holds because
  // kLogos is a static array; a loop over copies would leave them dangling.
  for (const LogoGroup& group : kLogos) {
    dialog(u"txtLogoPath", group.field).on(Event::Change, [&dialog, &group] {
      LogoPathChange(dialog, group);
    });
    dialog(u"cmdLogoPath", group.field).on(Event::Click, [&dialog, &group] { LogoPathClick(dialog, group); });
  }
}

void FillTitle(frmOptions& dialog) {
  dialog(u"lblEditInfo").setVisible(!frame::settings.AttrDrawDef);
  dialog(u"chkBox", 28).setValue(frame::settings.OnlyEmloyees ? 1 : 0);
  LockAtLoading(dialog(u"chkBox", 28));
  Control& izml = dialog(u"cboIzml");
  izml.setItems(kIzmlEntries);
  // Any stored value other than "Зам.", an empty one included, shows the first entry.
  izml.setListIndex(frame::settings.IzmlValue == u"Зам." ? 1 : 0);
  LockAtLoading(izml);
  dialog(u"chkBox", 16).setValue(frame::settings.TitleMassOnlyKg ? 1 : 0);
  for (const LogoGroup& group : kLogos) {
    dialog(u"fraLogo", group.field).setVisible(true);
    dialog(u"chkBox", group.field).setValue(*group.add ? 1 : 0);
    // Runs LogoPathChange, which may load a picture even for a group that is switched off; the
    // clearing two steps below must therefore come after it.
    ShowText(dialog(u"txtLogoPath", group.field), *group.path);
    ShowGroupEnabled(dialog, group, *group.add);
    if (!*group.add) dialog(u"imgLogo", group.field).setPicture(QImage());
    dialog(u"cmdLogoPath", group.field).setBold(true);
  }
}

}  // namespace

// Handles both groups on each call, whichever box was clicked, so it has to give the same result
// when a group has not changed.
void TitleBoxes(frmOptions& dialog) {
  for (const LogoGroup& group : kLogos) {
    const bool on = Ticked(dialog(u"chkBox", group.field));
    dialog.Record(*group.add, on);
    // Raising Change by hand reloads the preview from the path still in the box. Unticking clears
    // only the picture, so ticking again brings the same logo back.
    if (on)
      dialog(u"txtLogoPath", group.field).raise(Event::Change);
    else
      dialog(u"imgLogo", group.field).setPicture(QImage());
    ShowGroupEnabled(dialog, group, on);
  }
  dialog.Record(frame::settings.OnlyEmloyees, Ticked(dialog(u"chkBox", 28)));
}

// The order in the braces is controls, wiring, filling. FillTitle needs the handlers of WireTitle
// in place, or the previews and path colours would be missing on opening.
const OptionsPage& PageTitle() {
  static const OptionsPage page{TitlePageControls, WireTitle, FillTitle};
  return page;
}

}  // namespace windows::options
