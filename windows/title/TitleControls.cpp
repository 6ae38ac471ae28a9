/*
 * Describes the title-block window as data: one compile-time table with a row for each control,
 * menu item, toolbar button and timer, and a second table with the tab order. Small constexpr
 * builders turn column and row constants into ControlDef values, so related controls share their
 * geometry, colours and tag rule. Rows refer to each other by name, with an index where several
 * share one, and a child gives its parent's name. Nothing here creates a window or reacts to
 * input; callers get both tables as read-only spans through Catalogue() and TabOrder().
 */
#include "windows/title/TitleControls.h"

#include "frame/vb/Color.h"
#include "windows/controls/CatalogueRows.h"

namespace windows::title {

namespace {

using namespace windows::rows;
using A = attribs::Attribute;

// Parent name given to the controls of the title block. It has to equal the name of the Frame row
// in kCatalogue, which spells the literal out again, so a rename must touch both. Coordinates of
// these children count from the frame, not the window: the frame sits at y 255, so a row at 1700
// appears at 1955 in the window.
constexpr const char16_t* kTitle = u"fraTitle1";
// Parent name for the command strip, with the same tie to its Frame row. That frame is placed at
// 255 + kFrameFull, directly under the title frame, so its children keep small local coordinates
// whatever the height above them.
constexpr const char16_t* kCmd = u"fraCmd";

// Columns of the title block (twips inside fraTitle1).
constexpr int kClearX = 30, kClearW = 240;   // clear buttons at the window's left edge
// Ends at 300 + 1030 = 1330, exactly where the names begin. The change row splits the same width
// into 425 + 605 = 1030, so a new kLblW means new numbers in the rows that use that split.
constexpr int kLblX = 300, kLblW = 1030;     // captions (change row: "Изм." 425 and "Лист" 605)
// Ends at 2725, which leaves 25 twips before the renew boxes.
constexpr int kNameX = 1330, kNameW = 1395;  // names ("№ докум.")
// Two narrow box columns between name and date: 2750 to 2990 and 3000 to 3240. Widening kBoxW by
// more than 10 would make the renew box run into the PDF box.
constexpr int kRenewX = 2750, kPdfX = 3000, kBoxW = 240;
// Ends at 3265 + 975 = 4240, which is kMidX. Fields that span the whole left block take their
// width from this edge, for example kDateX + kDateW - kNameX = 2910 for txtPerv.
constexpr int kDateX = 3265, kDateW = 975;
// Ends at 4240 + 4240 = 8480, where the right block starts. The position and the width are equal
// only by coincidence of the layout, so change them separately.
constexpr int kMidX = 4240, kMidW = 4240;      // name and document type
// Ends at 8480 + 2710 = 11190, the right edge that other rows write as a plain 11190. The block is
// divided into letter, sheet and sheet count as 910 + 900 + 900 = 2710, so these widths have to
// move together.
constexpr int kRightX = 8480, kRightW = 2710;  // letter, sheets, organisation
// Must stay below the spacing of the signature rows, which are 335 apart (1700, 2035, 2370, 2705,
// 3040). At 330 there are 5 twips between neighbours; above 335 the fields would overlap.
constexpr int kRowH = 330;

// Rows (tops inside fraTitle1).
constexpr int kTopStrip = 185;  // approval-sheet box
// The change row stands above its own headings: fields from 1120 to 1450, headings 250 high from
// 1450 to 1700, then the first signature row. Moving kIzme, kIzmeHead or kDesi alone opens a gap
// or an overlap. The name and organisation fields compute their height from kDesi and kAppr, so
// they follow when those two change.
constexpr int kProj = 485, kPerv = 785, kIzme = 1120, kIzmeHead = 1450, kDesi = 1700, kChec = 2035,
              kAddf = 2370, kNcon = 2705, kAppr = 3040, kAllDates = 3390, kSupp = 3700, kTech = 4020;
// Some rows placed from kHiddenRow downwards, such as txtIzmk and txtJob7, do not carry kHidden.
// For them the offset alone keeps them out of view, so moving this value up into the frame would
// uncover them.
constexpr int kTcon = 7000, kHiddenRow = 7400;  // rows this host never shows (below the frame)
// The custom row holds a field 780 high, from 4440 to 5220, and beside it two lines that start 450
// apart. The accounting row begins at 5380 and reaches 5380 + 265 + 330 = 5975.
constexpr int kCustom = 4440, kAccount = 5380;  // extra fields

// A caption label: white, framed, grey text until its field has the focus.
constexpr ControlDef Caption(const char16_t* name, const char16_t* text, int x, int y, int w, int h = kRowH,
                             std::uint32_t flags = 0, const char16_t* tip = nullptr) {
  // The frame flag is always added and flags can only add more, so a label without a border has to
  // be built with Make directly, as lblTarvid is. The tag is not set here: captions that need a
  // rule of their own are wrapped in Tagged by the table.
  return Colored(Make(name, Kind::Label, kTitle, text, x, y, w, h, kFramed | flags, tip), vb::kWhite,
                 vb::kGrey);
}
// A field showing an attribute; its tag follows the attribute (its code, or "NODEF").
constexpr ControlDef Field(const char16_t* name, A attribute, int x, int y, int w, int h, std::uint32_t flags,
                           const char16_t* tip, double points = 0) {
  // The text argument is null, so a field starts without text unless its table row assigns d.text
  // afterwards, as txtNaim does.
  ControlDef d = Make(name, Kind::TextBox, kTitle, nullptr, x, y, w, h, flags, tip);
  // Links the control to the attribute it shows. Name, Date and AccountField all come through
  // here, so none of them has to set the link itself.
  d.attribute = attribute;
  // This is the default for fields only. Rows wrapped in Tagged choose another rule, for example
  // TagRule::None for txtTdoc and for txtDat7 to txtDat9.
  d.tag = TagRule::FromAttribute;
  // Callers that do not name a size pass 0. The sizes given explicitly are 18 for the designation,
  // 13.5 for the name and 9.75 for several fields of the right block and the material.
  d.fontSize = points;
  return d;
}
// Builds a button that starts hidden and has no flags parameter, so callers cannot ask for a
// visible one. That is why cmdTconClear needs no extra flag, unlike the other controls of its row.
// rowTop is the top of the field's row, not of the button; x moves the button away from the left
// edge for fields further right.
constexpr ControlDef Clear(const char16_t* name, int rowTop, int x = kClearX) {
  // The 45 centres the button in a normal row: (330 - 240) / 2. The project row is only 300 high,
  // so its caller passes kProj - 15, which gives 470 + 45 = 515, again 30 below the row's top and
  // 30 above its end. Beside the taller txtAtop the button lines up with the top 330 twips, not
  // with the middle.
  return Make(name, Kind::PictureButton, kTitle, u"clear", x, rowTop + 45, kClearW, kClearW, kHidden,
              u"Очистить");
}
// A signature row's name, date, renew box and PDF-date box.
constexpr ControlDef Renew(const char16_t* name, int rowTop, std::uint32_t flags = 0) {
  // The box is 220 high and starts 80 below the row top, so it ends at 300 and stays inside the
  // 330 of the row. For kDesi that is 1780 to 2000. The chkDate box for all dates uses its own row
  // top directly, without the 80.
  return Make(name, Kind::CheckBox, kTitle, nullptr, kRenewX, rowTop + 80, kBoxW, kBoxW - 20, flags,
              u"Обновлять дату до текущей");
}
// Mirrors Renew in the next column. A row that is hidden has to pass kHidden to both boxes, as the
// kTcon row does, because neither looks at its neighbours.
constexpr ControlDef PdfBox(const char16_t* name, int rowTop, std::uint32_t flags = 0) {
  // Keep the 80 and the kBoxW - 20 equal to those in Renew, otherwise the two boxes of one row no
  // longer line up.
  return Make(name, Kind::CheckBox, kTitle, nullptr, kPdfX, rowTop + 80, kBoxW, kBoxW - 20, flags,
              u"Проставлять текущую дату при экспорте документа в формат PDF");
}
// The tip is optional because the signature dates have none; only the date of the change row
// passes one.
constexpr ControlDef Date(const char16_t* name, A attribute, int rowTop, std::uint32_t flags = 0,
                          const char16_t* tip = nullptr) {
  // Position, width and height are fixed here, so a date column stays straight in every row and
  // callers choose just the row top.
  return Field(name, attribute, kDateX, rowTop, kDateW, kRowH, flags, tip);
}
// For plain name fields without a tool tip. A field in the same column that needs one, such as
// txtNdoc, calls Field with kNameX and kNameW itself.
constexpr ControlDef Name(const char16_t* name, A attribute, int rowTop, std::uint32_t flags = 0) {
  // Uses the same rowTop as the Job, Date, Renew and PdfBox calls of its row; that shared value is
  // all that holds a signature row together.
  return Field(name, attribute, kNameX, rowTop, kNameW, kRowH, flags, nullptr);
}
// The fixed role caption of a signature row. The kAddf row has no such call: txtAddb, an editable
// field with the same position and size, takes the place of the caption there.
constexpr ControlDef Job(const char16_t* name, const char16_t* text, int rowTop, std::uint32_t flags = 0) {
  return Caption(name, text, kLblX, rowTop, kLblW, kRowH, flags);
}
// An extra field of the accounting row: caption above, field below; column i of six.
constexpr int AccountX(int i) { return kLblX + i * 1815; }
// Counts i from 0 to 5. Columns are 1815 apart, so column 2 starts at 300 + 2 * 1815 = 3930.
// Column 5 starts at 9375, and a column 6 would start at 11190, already on the right edge.
constexpr ControlDef AccountCaption(const char16_t* name, const char16_t* text, int i) {
  // A width of 1790 in a step of 1815 leaves 25 twips between columns, and the last one ends at
  // 11165. The height 265 is also the offset at which AccountField puts its field.
  return Caption(name, text, AccountX(i), kAccount, 1790, 265, kCentred);
}
// Pass the same i as for the caption above it; nothing else pairs the two.
constexpr ControlDef AccountField(const char16_t* name, A attribute, int i, std::uint32_t flags,
                                  const char16_t* tip) {
  // The field starts where the caption ends, at 5380 + 265 = 5645. The clear buttons of this row
  // repeat kAccount + 265 in the table, so a new caption height has to be entered there as well.
  return Field(name, attribute, AccountX(i), kAccount + 265, 1790, kRowH, flags, tip);
}
// For controls that must exist in the table by name but have no place in the layout. Every call
// passes kNoWidget as the extra flag.
constexpr ControlDef Hidden(const char16_t* name, Kind kind, std::uint32_t flags = 0) {
  // All of these share one rectangle, 600 by 330 at (30, 7400), so they would lie on top of each
  // other if shown. One that is to become visible needs its own row with real coordinates.
  return Make(name, kind, kTitle, nullptr, kClearX, kHiddenRow, 600, kRowH, kHidden | flags);
}
// A toolbar button: its key, the key of its picture and its tool tip.
constexpr ControlDef Tool(const char16_t* key, const char16_t* picture, const char16_t* tip,
                          std::uint32_t flags = 0) {
  // The text argument of Make carries the picture key here, as it does for picture buttons such as
  // "clear". Key and picture may differ: "disband" uses the picture "rollback", and separators
  // have neither picture nor tip. Position and size stay 0. A shortcut in the tip is plain text;
  // the menu row gives it separately, as with Ctrl+N on mnuDocuNew, so change both.
  return Make(key, Kind::ToolButton, u"tbSp", picture, 0, 0, 0, 0, flags, tip);
}

// Each parent stands before its children, from the toolbar and frames to the menus; keep that
// order when adding rows. A name may occur more than once only if an index tells the rows apart:
// imgLogo 9 is the organisation's picture and imgLogo 27 the customer's mark. The index is an
// identity, not a position, so the alignment buttons run 0, 2, 1 from left to right. Because the
// array is constexpr, every builder and lambda used in it has to work at compile time.
constexpr ControlDef kCatalogue[] = {
    Colored(Make(u"frmTitle1", Kind::Form, nullptr, u"Основная надпись", 0, 0, kFullWidth, 6080, kHidden),
            vb::kButtonFace),

    // ---- toolbar ----
    Make(u"tbSp", Kind::Toolbar, nullptr, nullptr, 0, 0, 11220, 420),
    Tool(u"view", u"view", u"Показать панель управления"),
    Tool(u"new", u"new", u"Новый документ   Ctrl + N"),
    Tool(u"delete", u"delete", u"Удалить документ   Ctrl + D"),
    Tool(u"sepa1", nullptr, nullptr, kSeparator),
    Tool(u"wtop", u"wtop", u"Поверх всех окон   Ctrl + W", kCheckable),
    Tool(u"pdf", u"pdf", u"Экспорт в PDF   Ctrl + P"),
    Tool(u"preview", u"preview", u"Предварительный просмотр"),
    Tool(u"sepa2", nullptr, nullptr, kSeparator),
    Tool(u"forprint", u"forprint", u"Сформировать или пересформировать  F2"),
    Tool(u"disband", u"rollback", u"Расформировать   F3"),
    Tool(u"forview", nullptr, u"Оформить для просмотра"),
    Tool(u"sepa3", nullptr, nullptr, kSeparator),
    Tool(u"db", u"db", u"База данных"),
    Tool(u"renumber", u"renumber", u"Проставить номера позиций", kDropDown),
    Tool(u"sepa4", nullptr, nullptr, kSeparator),
    Tool(u"sett", u"sett", u"Параметры   Ctrl + O"),
    Tool(u"help", u"help", u"О программе   Ctrl + A"),
    Tool(u"exit", u"exit", u"Выход   Alt + F4"),
    Menu(u"step0", u"renumber", u" "),
    Menu(u"step1", u"renumber", u"Шаг 1"),
    Menu(u"step2", u"renumber", u"Шаг 2"),
    Menu(u"step3", u"renumber", u"Шаг 3"),
    Menu(u"step4", u"renumber", u"Шаг 4"),
    Menu(u"step5", u"renumber", u"Шаг 5"),

    Colored(Make(u"lblTarvid", Kind::Label, nullptr,
                 u"Тарвид — документооборот конструкторской документации в электронном виде", 0, 20, 11220,
                 235, kCentred),
            vb::kButtonFace, vb::kGrey),
    Make(u"fraTitle1", Kind::Frame, nullptr, nullptr, 0, 255, 11220, kFrameFull),

    // ---- designation block ----
    Colored(Make(u"lblOboz", Kind::Label, kTitle, nullptr, kMidX, kPerv - 10, 11190 - kMidX, 935, kFramed),
            vb::kWhite, vb::kGrayText),
    Field(u"txtOboz", A::Oboz, kMidX + 60, kPerv + 215, 11190 - kMidX - 420, 480, kBorderless | kCentred,
          u"Обозначение документа", 18),
    Tagged(Indexed(Make(u"cmdToObozNaim", Kind::PictureButton, kTitle, u"fromfile", 10890, kPerv - 10, 270,
                        270, kHidden, u"Вставить из имени файла"),
                   0),
           TagRule::Nodef),
    Tagged(Indexed(Make(u"cmdToObozNaim", Kind::PictureButton, kTitle, u"fromprops", 10890, kPerv + 260, 270,
                        270, kHidden, u"Вставить из свойств документа"),
                   1),
           TagRule::Nodef),
    Tagged(Indexed(Make(u"cmdToObozNaim", Kind::PictureButton, kTitle, u"fromclipboard", 10890, kPerv + 530,
                        270, 270, 0, u"Вставить из буфера обмена"),
                   2),
           TagRule::Nodef),
    Make(u"chkLU", Kind::CheckBox, kTitle, u"&ЛУ", kLblX, kTopStrip, 600, 300, kRight,
         u"Утвержден листом утверждения"),
    Field(u"txtObozLU", A::ObozLU, kLblX + 640, kTopStrip, kDateX + kDateW - kLblX - 640, 300,
          kBorderless | kCentred | kHidden, u"Обозначение ЛУ"),
    Make(u"chkOD", Kind::CheckBox, kTitle, u"Об&щие данные", kMidX + 60, kProj, 1700, 280, kDisabled),
    // The counts of executions of a group specification: the list index times ten.
    [] {
      // The builders take no list items, so rows that need some fill a local copy in a lambda that
      // is called on the spot. The list starts disabled and lies at x 4240 + 3400 = 7640, on the
      // line of the other boxes above the designation.
      ControlDef d = Colored(Make(u"cboVarsCount", Kind::DropDownList, kTitle, nullptr, kMidX + 3400,
                                  kProj - 20, 900, 300, kDisabled, u"Количество исполнений"),
                             vb::kButtonFace);
      // The leading bar makes the first entry empty, and the rule of index times ten depends on
      // it: index 0 is blank, index 3 is 30. Without that bar index 3 would be 40.
      d.items = u"|10|20|30|40|50";
      return d;
    }(),
    Make(u"chkSpB", Kind::CheckBox, kTitle, u"Вариант &Б", kMidX + 1900, kProj, 1400, 280, kDisabled),

    // ---- name block ----
    // Until the activation fills it, the name shows that the window waits for the document.
    [] {
      // The height is 3040 + 330 - 1700 + 10 = 1680, so the field covers all five signature rows
      // and ends at 3380, level with txtFirm. The document type, txtTdoc, lies inside this area
      // from 2885 to 3350 and has no border of its own.
      ControlDef d = Field(u"txtNaim", A::Naim, kMidX, kDesi, kMidW, kAppr + kRowH - kDesi + 10,
                           kMultiLine | kCentred, u"Наименование изделия", 13.5);
      // The line breaks put the words on the second line of the field, which works only together
      // with kMultiLine above. The text is a placeholder and not a product name, so code that
      // reads the field before it is filled must not take it for one.
      d.text = u"\r\nОЖИДАЕМ...\r\n";
      return d;
    }(),
    Tagged(Field(u"txtTdoc", A::Tdoc, kMidX + 30, kDesi + 1185, kMidW - 60, 465,
                 kMultiLine | kBorderless | kCentred | kLocked, u"Вид документа"),
           TagRule::None),
    Make(u"cmdToNaim", Kind::PictureButton, kTitle, u"toname", kRightX - 300, kDesi + 30, 270, 270, kHidden,
         u"Вставить наименование из реестра"),
    Make(u"cmdToRegistry", Kind::PictureButton, kTitle, u"toregistry", kRightX - 300, kDesi + 300, 270, 270,
         kHidden, u"Исправить наименование в реестре"),
    Field(u"txtMate", A::Mate, kMidX, kHiddenRow, kMidW, 600, kMultiLine | kCentred | kHidden,
          u"Обозначение материала детали (графу заполняют только на чертежах деталей)", 9.75),

    // ---- right block: letter, sheets, organisation ----
    Tagged(Caption(u"lblLite", u"Лит.", kRightX, kDesi, 910, 315, kCentred), TagRule::Nodef),
    Field(u"txtLite", A::Lite, kRightX, kDesi + 315, 910, 315, kMultiLine | kCentred,
          u"Литера, присвоенная данному документу", 9.75),
    Make(u"lblLiteBG", Kind::Label, kTitle, nullptr, kRightX, kHiddenRow, 910, 315, kFramed | kHidden,
         u"Литера, присвоенная данному документу"),
    Tagged(Caption(u"lblList", u"  Лист", kRightX + 910, kDesi, 900, 315, kCentred,
                   u"Порядковый номер листа (на документах, состоящих из одного листа, графу не заполняют)"),
           TagRule::Nodef),
    Field(u"txtPage", A::Page, kRightX + 910, kDesi + 315, 900, 315, kCentred | kLocked, nullptr, 9.75),
    Tagged(Caption(u"lblListov", u"  Листов", kRightX + 1810, kDesi, 900, 315, kCentred,
                   u"Общее количество листов документа (графу заполняют только на первом листе)"),
           TagRule::Nodef),
    Colored(
        Field(u"txtPags", A::Pags, kRightX + 1810, kDesi + 315, 900, 315, kCentred | kLocked, nullptr, 9.75),
        vb::kWhite, vb::kGrey),
    Tagged(Caption(u"lblMass", u"Масса", kRightX, kHiddenRow, 900, 315, kCentred | kHidden), TagRule::Nodef),
    Make(u"lblMassBG", Kind::Label, kTitle, nullptr, kRightX, kHiddenRow, 900, 315, kFramed | kHidden),
    Field(u"txtMass", A::Mass, kRightX, kHiddenRow, 900, 315, kBorderless | kCentred | kHidden,
          u"Масса изделия, если в килограммах, то без указания единицы измерения"),
    Make(u"cmdTrueMass", Kind::PictureButton, kTitle, u"truemass", kRightX, kHiddenRow, 270, 270, kHidden,
         u"Истинная масса"),
    Tagged(Caption(u"lblScal", u"Масштаб", kRightX + 900, kHiddenRow, 900, 315, kCentred | kHidden),
           TagRule::Nodef),
    Make(u"lblScalBG", Kind::Label, kTitle, nullptr, kRightX + 900, kHiddenRow, 900, 315, kFramed | kHidden),
    Field(u"txtScal", A::Scal, kRightX + 900, kHiddenRow, 900, 315, kBorderless | kCentred | kHidden,
          u"Масштаб"),
    Make(u"cmdTrueScal", Kind::PictureButton, kTitle, u"truescale", kRightX + 900, kHiddenRow, 270, 270,
         kHidden, u"Истинный масштаб"),
    Field(u"txtFirm", A::Firm, kRightX, kDesi + 630, kRightW, kAppr + kRowH - kDesi - 630 + 10,
          kMultiLine | kCentred, u"Наименование или различительный индекс предприятия, выпускающего документ",
          9.75),
    Indexed(Make(u"imgLogo", Kind::Image, kTitle, nullptr, kRightX, kDesi + 630, kRightW, 1070, kFramed,
                 u"Изображение \"Организация-разработчик\""),
            9),
    Colored(Field(u"txtFrmt", A::Frmt, kRightX, kTopStrip, kRightW, 280, kBorderless | kRight | kLocked,
                  u"Форматы листов"),
            vb::kButtonFace),

    // ---- left block: the rows of the title block ----
    Caption(u"lblProj", u" Проект", kLblX, kProj, kLblW, 300),
    Field(u"txtProj", A::Proj, kNameX, kProj, 2000, 300, 0, u"Различительный индекс проекта"),
    Make(u"chkProj", Kind::CheckBox, kTitle, nullptr, kNameX + 2080, kProj + 30, kBoxW, kBoxW, 0,
         u"Добавлять в графу \"Перв. примен.\" индекс (код, шифр) проекта"),
    Clear(u"cmdProjClear", kProj - 15),
    Caption(u"lblPerv", u" Перв. прим.", kLblX, kPerv, kLblW),
    Field(u"txtPerv", A::Perv, kNameX, kPerv, kDateX + kDateW - kNameX, kRowH, 0,
          u"Обозначение соответствующего документа, в котором впервые записан данный документ"),
    Clear(u"cmdPervClear", kPerv),
    Caption(u"lblIzme", u"Изм.", kLblX, kIzmeHead, 425, 250, kCentred),
    Caption(u"lblIzml", u"Лист", kLblX + 425, kIzmeHead, 605, 250, kCentred),
    Caption(u"lblNdoc", u"№ докум.", kNameX, kIzmeHead, kNameW, 250, kCentred),
    Caption(u"lblDate", u"Дата", kDateX, kIzmeHead, kDateW, 250, kCentred),
    Field(u"txtIzme", A::Izme, kLblX, kIzme, 425, kRowH, kCentred | kLocked,
          u"Порядковый номер изменения документа"),
    Field(u"txtIzml", A::Izml, kLblX + 425, kIzme, 605, kRowH, kCentred | kLocked,
          u"Действие над документом  при изменении"),
    Field(u"txtNdoc", A::Ndoc, kNameX, kIzme, kNameW, kRowH, kCentred, u"Обозначение ИИ"),
    Date(u"txtIzmd", A::Izmd, kIzme, 0, u"Дата внесения изменения"),
    Renew(u"chkIzmd", kIzme),
    PdfBox(u"chkIzmdPdf", kIzme),
    Clear(u"cmdIzmeClear", kIzme),
    Job(u"lblJob1", u" Разраб.", kDesi),
    Name(u"txtDesi", A::Desi, kDesi),
    Date(u"txtDesd", A::Desd, kDesi),
    Renew(u"chkDesd", kDesi),
    PdfBox(u"chkDesdPdf", kDesi),
    Clear(u"cmdDesiClear", kDesi),
    Job(u"lblJob2", u" Пров.", kChec),
    Name(u"txtChec", A::Chec, kChec),
    Date(u"txtChed", A::Ched, kChec),
    Renew(u"chkChed", kChec),
    PdfBox(u"chkChedPdf", kChec),
    Clear(u"cmdChecClear", kChec),
    Job(u"lblJob3", u" Т. контр.", kTcon, kHidden),
    Name(u"txtTcon", A::Tcon, kTcon, kHidden),
    Date(u"txtTcod", A::Tcod, kTcon, kHidden),
    Renew(u"chkTcod", kTcon, kHidden),
    PdfBox(u"chkTcodPdf", kTcon, kHidden),
    Clear(u"cmdTconClear", kTcon),
    Field(u"txtAddb", A::Addb, kLblX, kAddf, kLblW, kRowH, 0, nullptr),
    Name(u"txtAddf", A::Addf, kAddf),
    Date(u"txtAddd", A::Addd, kAddf),
    Renew(u"chkAddd", kAddf),
    PdfBox(u"chkAdddPdf", kAddf),
    Clear(u"cmdAddfClear", kAddf),
    Job(u"lblJob5", u" Н. контр.", kNcon),
    Name(u"txtNcon", A::Ncon, kNcon),
    Date(u"txtNcod", A::Ncod, kNcon),
    Renew(u"chkNcod", kNcon),
    PdfBox(u"chkNcodPdf", kNcon),
    Clear(u"cmdNconClear", kNcon),
    Job(u"lblJob6", u" Утв.", kAppr),
    Name(u"txtAppr", A::Appr, kAppr),
    Date(u"txtAppd", A::Appd, kAppr),
    Renew(u"chkAppd", kAppr),
    PdfBox(u"chkAppdPdf", kAppr),
    Clear(u"cmdApprClear", kAppr),
    Make(u"chkDate", Kind::CheckBox, kTitle, nullptr, kRenewX, kAllDates, kBoxW, kBoxW - 20, 0, u"Все даты"),
    Make(u"chkDatePdf", Kind::CheckBox, kTitle, nullptr, kPdfX, kAllDates, kBoxW, kBoxW - 20, 0,
         u"Все даты при экспорте документа"),

    // ---- boxes under the title block ----
    Make(u"chkSupp", Kind::CheckBox, kTitle, u"Поставщик (изготовитель) изделия", kLblX, kSupp, 3900, 280, 0,
         u"Поставщик (изготовитель) изделия"),
    Make(u"cboSupp", Kind::ComboBox, kTitle, u"Поставщик (изготовитель) изделия", kMidX, kSupp - 20,
         11190 - kMidX, 300, kHidden, u"Поставщик (изготовитель) изделия"),
    Make(u"chkTech", Kind::CheckBox, kTitle, u"Основные технологические операции", kLblX, kTech, 3900, 280, 0,
         u"Основные технологические операции"),
    Make(u"cboTech", Kind::ComboBox, kTitle, u"Технология изготовления", kMidX, kTech - 20, 11190 - kMidX,
         300, kHidden, u"Основные технологические операции"),

    // ---- extra fields ----
    AccountCaption(u"lblInpo", u"Инв. № подл.", 0),
    AccountField(u"txtInpo", A::Inpo, 0, 0, u"Инвентарный номер подлинника"),
    Clear(u"cmdInpoClear", kAccount + 265),
    AccountCaption(u"lblInpd", u"Подп. и дата", 1),
    AccountField(u"txtInpd", A::Inpd, 1, kRight, u"Дата приемки подлинника"),
    AccountCaption(u"lblInvz", u"Взам. инв. №", 2),
    AccountField(u"txtInvz", A::Invz, 2, 0,
                 u"Инвентарный номер подлинника документа, взамен которого выпущен данный подлинник"),
    AccountCaption(u"lblIndu", u"Инв. № дубл.", 3),
    AccountField(u"txtIndu", A::Indu, 3, 0, u"Инвентарный номер дубликата"),
    AccountCaption(u"lblIndd", u"Подп. и дата", 4),
    AccountField(u"txtIndd", A::Indd, 4, kRight, u"Дата приемки дубликата"),
    AccountCaption(u"lblSpra", u"Справ. №", 5),
    AccountField(u"txtSpra", A::Spra, 5, 0,
                 u"Обозначение документа, в замен или на основании которого выпущен данный документ"),
    Clear(u"cmdSpraClear", kAccount + 265, 11220 - kClearW - 15),
    Field(u"txtAtop", A::Atop, kLblX, kCustom, kDateX + kDateW - kLblX, 780, kMultiLine | kCentred,
          u"Поле над ОН"),
    Clear(u"cmdAtopClear", kCustom),
    Indexed(Make(u"imgLogo", Kind::Image, kTitle, nullptr, kMidX + 60, kCustom, 900, 780, kFramed,
                 u"Изображение \"Знак заказчика\""),
            27),
    Field(u"txtAlit", A::Alit, kMidX + 1080, kCustom, 2900, kRowH, kCentred,
          u"Номер Решения и год утверждения документации соответствующей литеры"),
    Clear(u"cmdAlitClear", kCustom, kMidX + 4000),
    Field(u"txtAdoc", A::Adoc, kMidX + 1080, kCustom + 450, 2900, kRowH, kCentred,
          u"Номер Решения и год утверждения документации"),
    Clear(u"cmdAdocClear", kCustom + 450, kMidX + 4000),
    Make(u"picIcusAlign", Kind::PictureBox, kTitle, nullptr, kRightX, kCustom, kRightW, kRowH),
    Indexed(Make(u"optIcusAlign", Kind::OptionButton, u"picIcusAlign", u"alignLeft", 0, 0, 330, kRowH,
                 kGraphical, u"Слева"),
            0),
    Indexed(Make(u"optIcusAlign", Kind::OptionButton, u"picIcusAlign", u"alignCentre", 345, 0, 330, kRowH,
                 kGraphical, u"По центру"),
            2),
    Indexed(Make(u"optIcusAlign", Kind::OptionButton, u"picIcusAlign", u"alignRight", 690, 0, 330, kRowH,
                 kGraphical, u"Справа"),
            1),
    [] {
      // Coordinates count from picIcusAlign, not from the title frame. The three alignment buttons
      // end at 690 + 330 = 1020, and the list runs from 1120 to 2020 within the 2710 of the box.
      ControlDef d = Make(u"cboIcusFontSize", Kind::DropDownList, u"picIcusAlign", nullptr, 1120, 0, 900,
                          kRowH, 0, u"Высота шрифта");
      // No leading bar here, so there is no empty choice and index 0 is 8. The sizes rise by two:
      // index 3 gives 8 + 3 * 2 = 14. Code that turns an index into a size depends on this even
      // step.
      d.items = u"8|10|12|14|16|18|20|22";
      return d;
    }(),
    Field(u"txtIcus", A::Icus, kRightX, kCustom + 450, kRightW - 300, kRowH, 0,
          u"Индекс Заказчика в соответствии с нормативно-технической документацией"),
    Clear(u"cmdIcusClear", kCustom + 450, 11220 - kClearW - 15),

    // ---- command strip ----
    Make(u"fraCmd", Kind::Frame, nullptr, nullptr, 0, 255 + kFrameFull, 11220, 1000),
    Make(u"fraSepa", Kind::Frame, kCmd, nullptr, 0, 0, 11220, 30, kFramed),
    Make(u"cmdMore", Kind::Button, kCmd, u">>", kLblX, 110, 600, 420, kGraphical),
    Make(u"chkTitPage", Kind::CheckBox, kCmd, u"  Титульный лист", 1100, 170, 1800, 300),
    Make(u"cmdTitPage", Kind::Button, kCmd, u"Титул&ьный лист", 3000, 110, 1500, 420, kHidden),
    TaggedText(Make(u"chkSaveFile", Kind::CheckBox, kCmd, u"Со&хранять по вводу", 4700, 170, 2100, 300, 0,
                    u"Сохранять по вводу"),
               u"Со&хранять по вводу"),
    TaggedText(Sized(Make(u"cmdInput", Kind::Button, kCmd, u"Вв&од", 7000, 60, 1300, 560, kGraphical,
                          u"Ввод данных диалогового окна в документ   Ctrl+I"),
                     9.75),
               u"&Ввод"),
    TaggedText(Sized(Make(u"cmdInputAndPDF", Kind::Button, kCmd, u"Ввод\r\n+ P&DF", 8400, 60, 1300, 560,
                          kGraphical, u"Ввод данных диалогового окна в документ и создание файла PDF"),
                     9.75),
               u"Ввод\r\n+ P&DF"),
    Make(u"cmdExit", Kind::Button, kCmd, u"В&ыход", 9800, 60, 1300, 560, kCancel),

    // ---- status bar ----
    Make(u"sbStatus", Kind::StatusBar, nullptr, nullptr, 0, 0, 11220, 330),
    Indexed(Make(u"sbStatus", Kind::StatusPanel, u"sbStatus", nullptr, 0, 0, 5000, 330), 1),
    Indexed(Make(u"sbStatus", Kind::StatusPanel, u"sbStatus", nullptr, 0, 0, 1500, 330), 2),
    Indexed(
        Make(u"sbStatus", Kind::StatusPanel, u"sbStatus", u"База данных", 0, 0, 2500, 330, 0, u"База данных"),
        3),

    // ---- the floating list, the spin control, timers ----
    [] {
      // Starts hidden over the project row, from x 300 to 2300, and has no attribute of its own
      // because it is made with Make and not Field. Its initial text is its own name, so that is
      // not a value to store.
      ControlDef d = Make(u"cboFloat", Kind::ComboBox, kTitle, u"cboFloat", kLblX, kProj, 2000, 300, kHidden);
      // Set by hand on the copy; rows built as a single expression use Sized for the same purpose,
      // as cmdInput does.
      d.fontSize = 8.25;
      return d;
    }(),
    Make(u"scrNumb", Kind::SpinButton, kTitle, nullptr, kDateX, kIzme, 180, kRowH, kHidden),
    Make(u"Timer2", Kind::Timer, nullptr, nullptr, 0, 0, 0, 0),
    Make(u"Timer1", Kind::Timer, nullptr, nullptr, 0, 0, 0, 0),
    Make(u"tmrImage", Kind::Timer, nullptr, nullptr, 0, 0, 0, 0, kDisabled),

    // ---- what this host never shows ----
    Field(u"txtIzme2", A::Izme2, kLblX, kHiddenRow, 425, kRowH, kHidden | kDisabled, nullptr),
    Field(u"txtIzml2", A::Izml2, kLblX + 425, kHiddenRow, 605, kRowH, kHidden, nullptr),
    Field(u"txtNdoc2", A::Ndoc2, kNameX, kHiddenRow, kNameW, kRowH, kHidden, nullptr),
    Field(u"txtIzmd2", A::Izmd2, kDateX, kHiddenRow, kDateW, kRowH, kHidden, nullptr),
    Clear(u"cmdIzme2Clear", kHiddenRow),
    Field(u"txtIzmk", A::Izmk, kLblX, kHiddenRow + 400, 425, kRowH, 0, nullptr),
    Tagged(Make(u"lblIzmk", Kind::Label, kTitle, u"Кол.уч", kLblX, kHiddenRow + 800, 600, 250), TagRule::Lbl),
    Tagged(Make(u"lblIzmk2", Kind::Label, kTitle, nullptr, kLblX + 600, kHiddenRow + 800, 600, 250),
           TagRule::Lbl),
    Tagged(Make(u"lblAdju", Kind::Label, kTitle, u"Согласовано", kLblX + 1200, kHiddenRow + 800, 1200, 250),
           TagRule::Lbl),
    Field(u"txtJob7", A::Job7, kLblX, kHiddenRow + 1200, kLblW, kRowH, 0, nullptr),
    Field(u"txtJob8", A::Job8, kLblX, kHiddenRow + 1530, kLblW, kRowH, 0, nullptr),
    Field(u"txtJob9", A::Job9, kLblX, kHiddenRow + 1860, kLblW, kRowH, 0, nullptr),
    [] {
      // The three name fields and the txtJob7 to txtJob9 fields share the offsets 1200, 1530 and
      // 1860 below kHiddenRow, one row height apart. They are not flagged as hidden, so they
      // depend on that offset to stay out of sight.
      ControlDef d = Field(u"txtFam7", A::Fam7, kNameX, kHiddenRow + 1200, kNameW, kRowH, 0, nullptr);
      // The starting text is the control's own name, not null as in most fields, so an untouched
      // field does not look empty. The same holds for the other two names and the three dates
      // below.
      d.text = u"txtFam7";
      return d;
    }(),
    [] {
      ControlDef d = Field(u"txtFam8", A::Fam8, kNameX, kHiddenRow + 1530, kNameW, kRowH, 0, nullptr);
      d.text = u"txtFam8";
      return d;
    }(),
    [] {
      ControlDef d = Field(u"txtFam9", A::Fam9, kNameX, kHiddenRow + 1860, kNameW, kRowH, 0, nullptr);
      d.text = u"txtFam9";
      return d;
    }(),
    [] {
      // Unlike the names beside it, a date of these rows gives up the tag that Field derives from
      // the attribute. The attribute itself stays set, so the control is still tied to A::Dat7.
      ControlDef d = Tagged(Field(u"txtDat7", A::Dat7, kDateX, kHiddenRow + 1200, kDateW, kRowH, 0, nullptr),
                            TagRule::None);
      d.text = u"txtDat7";
      return d;
    }(),
    [] {
      ControlDef d = Tagged(Field(u"txtDat8", A::Dat8, kDateX, kHiddenRow + 1530, kDateW, kRowH, 0, nullptr),
                            TagRule::None);
      d.text = u"txtDat8";
      return d;
    }(),
    [] {
      // The lowest row of the table: it starts at 7400 + 1860 = 9260 and ends at 9590.
      ControlDef d = Tagged(Field(u"txtDat9", A::Dat9, kDateX, kHiddenRow + 1860, kDateW, kRowH, 0, nullptr),
                            TagRule::None);
      d.text = u"txtDat9";
      return d;
    }(),
    Hidden(u"icMates", Kind::ImageCombo, kNoWidget),
    Hidden(u"icGrMates", Kind::ImageCombo, kNoWidget),
    Hidden(u"lblGrMates", Kind::Label, kNoWidget),
    Hidden(u"cmdMateDens", Kind::Button, kNoWidget),
    Hidden(u"cmdNotepad", Kind::Button, kNoWidget),
    Hidden(u"ilMate", Kind::ImageList, kNoWidget),
    Hidden(u"picOboz180", Kind::PictureBox, kNoWidget),
    Hidden(u"ilTbrIco", Kind::ImageList, kNoWidget),
    Hidden(u"dilTbrIco", Kind::ImageList, kNoWidget),
    Hidden(u"hilTbrIco", Kind::ImageList, kNoWidget),
    Hidden(u"ilMenu", Kind::ImageList, kNoWidget),

    // ---- menus ----
    Menu(u"mnuFile", nullptr, u"&Файл"),
    Menu(u"mnuFileLoad", u"mnuFile", u"&Загрузить", u"Ctrl+L"),
    Separator(u"mnuFileSepa0", u"mnuFile"),
    Menu(u"mnuFileInput", u"mnuFile", u"&Ввод", u"Ctrl+I"),
    Separator(u"mnuFileSepa1", u"mnuFile"),
    Menu(u"mnuFilePreview", u"mnuFile", u"П&редварительный просмотр"),
    Separator(u"mnuFileSepa2", u"mnuFile"),
    Menu(u"mnuFileExit", u"mnuFile", u"В&ыход", u"Ctrl+Q"),
    Menu(u"mnuView", nullptr, u"&Вид"),
    Menu(u"mnuViewPanel", u"mnuView", u"П&анель управления", u"Ctrl+E"),
    Menu(u"mnuViewFields", u"mnuView", u"Доп.& графы", nullptr, kCheckable),
    Separator(u"mnuViewSepa", u"mnuView"),
    Menu(u"mnuViewWtop", u"mnuView", u"&Поверх всех окон", u"Ctrl+W", kCheckable),
    Indexed(Separator(u"mnuViewUpdate", u"mnuView"), 0),
    Indexed(Menu(u"mnuViewUpdate", u"mnuView", u"&Обновить (перезагрузить) ОН", u"F5"), 1),
    Menu(u"mnuDocu", nullptr, u"&Документ"),
    Menu(u"mnuDocuNew", u"mnuDocu", u"&Новый", u"Ctrl+N"),
    Menu(u"mnuDocuDelete", u"mnuDocu", u"&Удалить", u"Ctrl+D"),
    Separator(u"mnuDocuSepa1", u"mnuDocu"),
    Menu(u"mnuDocuPrint", u"mnuDocu", u"С&формировать, переформировать", u"F2"),
    Menu(u"mnuDocuDisband", u"mnuDocu", u"Р&асформировать", u"F3"),
    Menu(u"mnuDocuSplit", u"mnuDocu", u"&Границы листов", u"F4"),
    Menu(u"mnuDocuRowsAdd", u"mnuDocu", u"Д&обавить строки", u"F6"),
    Menu(u"mnuDocuRowsDel", u"mnuDocu", u"У&далить строки", u"F7"),
    Menu(u"mnuDocuView", u"mnuDocu", u"К &просмотру", nullptr, kHidden | kDisabled),
    Separator(u"mnuDocuSepa2", u"mnuDocu"),
    Menu(u"mnuDocuRenumber", u"mnuDocu", u"Но&мера позиций"),
    Indexed(Menu(u"mnuDocuRenumb", u"mnuDocuRenumber", u""), 0),
    Indexed(Menu(u"mnuDocuRenumb", u"mnuDocuRenumber", u"Шаг &1"), 1),
    Indexed(Menu(u"mnuDocuRenumb", u"mnuDocuRenumber", u"Шаг &2"), 2),
    Indexed(Menu(u"mnuDocuRenumb", u"mnuDocuRenumber", u"Шаг &3"), 3),
    Indexed(Menu(u"mnuDocuRenumb", u"mnuDocuRenumber", u"Шаг &4"), 4),
    Indexed(Menu(u"mnuDocuRenumb", u"mnuDocuRenumber", u"Шаг &5"), 5),
    Menu(u"mnuDocuSortOboz", u"mnuDocu", u"&Сортировать комплексы, сб. ед., дет.", u"F8"),
    Indexed(Separator(u"mnuDocuNewSp", u"mnuDocu"), 0),
    Indexed(Menu(u"mnuDocuNewSp", u"mnuDocu", u"Новая спецификация по варианту А"), 1),
    Indexed(Menu(u"mnuDocuNewSp", u"mnuDocu", u"Новая спецификация по варианту Б"), 2),
    Separator(u"mnuDocuPeSepa", u"mnuDocu"),
    Menu(u"mnuDocuToDB", u"mnuDocu", u"Обновить &базу данных записями из специф.", u"F9"),
    Menu(u"mnuDocuSect", u"mnuDocu", u"База данных", u"F11"),
    Separator(u"mnuDocuUpdateSepa", u"mnuDocu"),
    Menu(u"mnuDocuUpdateVN", u"mnuDocu", u"Обновить &ВН", u"F12"),
    Menu(u"mnuDocuUpdateTree", u"mnuDocu", u"Обновить &дерево", u"Shift+F5"),
    Indexed(Separator(u"mnuDocuToEco", u"mnuDocu"), 0),
    Indexed(Menu(u"mnuDocuToEco", u"mnuDocu", u"Поместить документ в извещение"), 1),
    Indexed(Under(Menu(u"mnuDocuEco", u"mnuDocuToEco", u"ИИ 0"), 1), 0),
    Indexed(Under(Menu(u"mnuDocuEco", u"mnuDocuToEco", u"ИИ 1"), 1), 1),
    Menu(u"mnuRegistrar", nullptr, u"&Рег-тор", nullptr, kBarCommand | kHidden),
    Menu(u"mnuEco", nullptr, u"&ИИ", nullptr, kBarCommand | kHidden),
    Menu(u"mnuSett", nullptr, u"Н&астройка"),
    Menu(u"mnuSettDefu", u"mnuSett", u"&Текст по умолчанию", u"Ctrl+B", kCheckable),
    Menu(u"mnuSettOpt", u"mnuSett", u"&Параметры...", u"Ctrl+O"),
    Menu(u"mnuSettFrame", u"mnuSett", u"&Рамка...", nullptr, kHidden),
    Menu(u"mnuHelp", nullptr, u"&?"),
    Menu(u"mnuHelpManual", u"mnuHelp", u"&Руководство пользователя", u"F1"),
    Separator(u"mnuHelpSepa", u"mnuHelp"),
    Menu(u"mnuHelpAbout", u"mnuHelp", u"О &программе...", u"Ctrl+A"),
    Menu(u"mnuPDF", nullptr, u"&PDF", nullptr, kBarCommand),
};

// clang-format off
constexpr TabStop kTabOrder[] = {
    {u"txtOboz"},
    {u"txtDesi"}, {u"txtDesd"}, {u"txtChec"}, {u"txtChed"}, {u"txtTcon"}, {u"txtTcod"},
    {u"txtAddb"}, {u"txtAddf"}, {u"txtAddd"}, {u"txtNcon"}, {u"txtNcod"}, {u"txtAppr"}, {u"txtAppd"},
    {u"txtNaim"}, {u"txtLite"}, {u"txtPage"}, {u"txtPags"}, {u"txtFirm"},
    {u"chkSupp"}, {u"cboSupp"}, {u"chkTech"}, {u"cboTech"},
    {u"txtAtop"}, {u"txtAlit"}, {u"txtAdoc"},
    {u"optIcusAlign", 0}, {u"optIcusAlign", 2}, {u"optIcusAlign", 1}, {u"cboIcusFontSize"}, {u"txtIcus"},
    {u"txtInpo"}, {u"txtInpd"}, {u"txtInvz"}, {u"txtIndu"}, {u"txtIndd"}, {u"txtSpra"},
    {u"cmdMore"}, {u"chkTitPage"}, {u"cmdTitPage"}, {u"chkSaveFile"}, {u"cmdInput"}, {u"cmdInputAndPDF"},
    {u"cmdExit"},
    {u"chkLU"}, {u"txtObozLU"},
    {u"txtProj"}, {u"chkProj"}, {u"txtPerv"}, {u"txtIzme"}, {u"txtIzml"}, {u"txtNdoc"}, {u"txtIzmd"},
    {u"chkOD"}, {u"chkSpB"}, {u"cboVarsCount"},
};
// clang-format on

}  // namespace

// The span points at a constant with static storage, so it stays valid for the whole run and the
// caller owns nothing. Look rows up by name and index together: mnuDocuToEco, for instance, is a
// separator at index 0 and a submenu at index 1, and the mnuDocuEco items name index 1 through
// Under to reach the right one.
std::span<const ControlDef> Catalogue() { return kCatalogue; }
// The tab order is kept apart from the catalogue because it does not follow it: the designation
// comes first, then each signature row from name to date, and the project and change rows come
// near the end. Entries match catalogue rows by name, plus an index for optIcusAlign, so a rename
// has to be made in both tables. Controls that start hidden, such as txtTcon and cboSupp, are
// listed too, so an entry does not mean that the control can be seen.
std::span<const TabStop> TabOrder() { return kTabOrder; }

}  // namespace windows::title
