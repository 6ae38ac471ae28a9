/*
 * Holds the picker window's controls as one constant table and hands it out as a read-only span.
 * Each row starts as a Make, Menu or Separator call giving name, parent and text, and for Make
 * also kind and place; the wrappers Colored, Indexed, Listing and Sized then add to that row. The
 * window's code finds controls by these names, and by index where several share one, so names and
 * indexes are a contract with the event procedures. PickerForm also takes the places of its own
 * list and trees from here, which is why rows without a widget still need true measurements.
 */
#include "windows/picker/PickerControls.h"

#include "frame/vb/Color.h"
#include "windows/controls/CatalogueRows.h"

namespace windows::picker {

namespace {

using namespace windows::rows;

// Places are left, top, width and height in twips. PickerForm::PlaceDrawn divides them by the
// twips per pixel: at 15, lstNaim (60, 420, 5655, 5970) becomes 4, 28, 377 and 398 pixels. A row
// that names a parent stands below that parent's row; keep this when adding controls. Rows sharing
// a name differ by index, and the handlers act on that number: mnuDBCheck 1 resets the marks,
// mnuFav 0 switches the view, 2 adds favourites and 3 removes them. The separator holds mnuFav 1,
// so taking it out must not renumber the rest.
constexpr ControlDef kCatalogue[] = {
    Colored(Make(u"frmDB", Kind::Form, nullptr, u"База данных", 0, 0, kWidth, kHeight, kHidden),
            vb::kButtonFace),

    // ---- above the list ----
    Make(u"chkOnlySel", Kind::CheckBox, nullptr, u"&Отмеч.", 60, 60, 915, 330, kGraphical,
         u"Показывать только отмеченные"),
    Colored(Make(u"txtFind", Kind::TextBox, nullptr, u"Поиск", 900, 60, 1935, 315), kDefaultColor,
            vb::kGrayText),
    Make(u"cmdFindClear", Kind::Button, nullptr, u"X", 2820, 60, 255, 315, 0, u"Очистить поиск"),
    Colored(
        Make(u"chkFavour", Kind::CheckBox, nullptr, u"И&збр.", 3120, 60, 675, 315, kGraphical, u"Избранное"),
        vb::kInfoBackground),
    Make(u"chkRestList", Kind::CheckBox, nullptr, u"ОП", 3780, 60, 555, 315, kGraphical | kDisabled,
         u"Показать ограничительный перечень"),
    Indexed(Make(u"cmdArrow", Kind::PictureButton, nullptr, u"down", 4380, 60, 255, 315, kDisabled, u"Вниз"),
            0),
    Indexed(Make(u"cmdArrow", Kind::PictureButton, nullptr, u"up", 4620, 60, 255, 315, kDisabled, u"Вверх"),
            1),
    Make(u"cmdSequByESKD", Kind::Button, nullptr, u"По &ЕСКД", 4860, 60, 855, 315, 0,
         u"Порядок следования документов — по ЕСКД"),
    Colored(
        Make(u"lblVar", Kind::Label, nullptr, u"Постоянные данные", 6660, 0, 3795, 315, kFramed | kCentred),
        vb::kWhite),

    // ---- list, heading button, trees ----
    Make(u"lstNaim", Kind::ListBox, nullptr, nullptr, 60, 420, 5655, 5970, kNoWidget),
    Make(u"cmdSectName", Kind::Button, nullptr, u"Вставить заголовок раздела", 5760, 300, 4695, 555),
    Make(u"tvVar", Kind::PictureBox, nullptr, nullptr, 5760, 900, 4695, 2715, kNoWidget),
    Make(u"picLimitVar", Kind::PictureBox, nullptr, nullptr, 5820, 3600, 4575, 75, kBorderless),
    Make(u"tvSect", Kind::PictureBox, nullptr, nullptr, 5760, 3660, 4695, 2715, kNoWidget),

    // ---- under the list ----
    Colored(
        Make(u"txtListNaim", Kind::TextBox, nullptr, nullptr, 60, 6480, 10395, 285, kLocked | kBorderless),
        vb::kButtonFace),
    Make(u"lblCount", Kind::Label, nullptr, u"9999/9999", 0, 6840, 855, 195, kCentred),
    Make(u"icGroupTo", Kind::ImageCombo, nullptr, nullptr, 900, 6780, 4455, 375, 0, u"Переместить"),
    Make(u"cmdRepeat", Kind::PictureButton, nullptr, nullptr, 5400, 6780, 375, 375),
    Make(u"txtRepeat", Kind::TextBox, nullptr, u"Повторить группу", 5820, 6840, 4275, 285, kLocked),
    Make(u"tmrDropDown", Kind::Timer, nullptr, nullptr, 0, 0, 0, 0, kDisabled),

    // ---- entry fields of documents and parts ----
    Make(u"fraSect", Kind::Frame, nullptr, nullptr, 120, 7140, 5595, 795, kBorderless),
    Make(u"lblSize", Kind::Label, u"fraSect", u"&Формат", 0, 60, 700, 255, 0, u"Формат документа"),
    Listing(Make(u"cboSize", Kind::ComboBox, u"fraSect", nullptr, 720, 0, 1200, 315, 0, u"Формат документа"),
            u"|А4|А3|А2|А1|А0|А4, А3|БЧ|*)"),
    Colored(Make(u"txtBase", Kind::TextBox, u"fraSect", nullptr, 1980, 0, 3555, 315, kLocked),
            vb::kButtonFace),
    Make(u"lblIsp", Kind::Label, u"fraSect", u"И&сп.", 0, 450, 700, 255, 0,
         u"Номер исполнения неосновного документа"),
    Make(u"cboIsp", Kind::ComboBox, u"fraSect", u"00.00", 720, 400, 1200, 315, 0,
         u"Номер исполнения неосновного документа"),
    Make(u"chkLU", Kind::CheckBox, u"fraSect", u"ЛУ, УД", 1980, 420, 1500, 285, 0,
         u"Добавить/удвлить лист утверждения"),

    // ---- name, quantity, unit, note, catalogue buttons ----
    Make(u"picNaim", Kind::PictureBox, nullptr, nullptr, 60, 7860, 8535, 1755),
    Make(u"txtNaim", Kind::TextBox, u"picNaim", nullptr, 60, 60, 5595, 1100, kMultiLine),
    Make(u"lblQty", Kind::Label, u"picNaim", u"Кол.", 5760, 60, 700, 255, 0, u"Количество"),
    Sized(Listing(Make(u"cboQty", Kind::ComboBox, u"picNaim", nullptr, 6480, 0, 1000, 375, 0, u"Количество"),
                  u"|1|2|3|4|5|6|7|8|9|10"),
          12),
    Make(u"lblUnit", Kind::Label, u"picNaim", u"&Ед. изм.", 5760, 480, 700, 255, 0,
         u"Единицы измерения материала"),
    Sized(Listing(Make(u"cboUnit", Kind::DropDownList, u"picNaim", nullptr, 6480, 420, 1000, 375, 0,
                       u"Единицы измерения материала"),
                  u"|г|кг|т|мм|см|м|км|мм2|см2|м2|км2|мм3|см3|м3|км3"),
          12),
    Make(u"txtPrim", Kind::TextBox, u"picNaim", nullptr, 60, 1220, 5595, 450, kMultiLine),
    Indexed(Make(u"cmdDB", Kind::PictureButton, u"picNaim", u"dbchange", 5760, 1220, 450, 450, kDisabled,
                 u"Изменить в БД"),
            0),
    Indexed(Make(u"cmdDB", Kind::PictureButton, u"picNaim", u"dbadd", 6240, 1220, 450, 450, kDisabled,
                 u"Добавить в БД"),
            1),
    Indexed(Make(u"cmdDB", Kind::PictureButton, u"picNaim", u"dbdelete", 6720, 1220, 450, 450, kDisabled,
                 u"Удалить  из БД "),
            2),

    // ---- the notes block in the same place ----
    Make(u"picNote", Kind::PictureBox, nullptr, nullptr, 5760, 7260, 5715, 1695, kHidden),
    Make(u"lblNote", Kind::Label, u"picNote", u"П р и м е ч а н и е —", 60, 60, 5000, 255),
    Sized(
        [] {
          // The lambda is called on the spot and yields one ordinary row, which Sized then takes
          // with 9.75, where cboQty and cboUnit take 12. Being part of a constexpr array, it has
          // to remain a constant expression: a value known only at run time, such as a stored
          // setting, would not compile here and has to be set on the control after loading.
          ControlDef d =
              Make(u"txtNote", Kind::TextBox, u"picNote", nullptr, 60, 360, 7500, 1300, kMultiLine);
          return d;
        }(),
        9.75),
    Indexed(Make(u"cmdNote", Kind::Button, u"picNote", u"+", 7680, 360, 450, 450, 0,
                 u"Добавить/изменить примечание"),
            0),
    Indexed(Make(u"cmdNote", Kind::Button, u"picNote", u"X", 7680, 900, 450, 450, 0, u"Удалить примечание"),
            1),

    Make(u"cmdClear", Kind::Button, nullptr, u"О&чистить", 9000, 8520, 1035, 435, kHidden),
    Make(u"cmdClose", Kind::Button, nullptr, u"&Закрыть", 9000, 9060, 1035, 435),

    Make(u"sbStatus", Kind::StatusBar, nullptr, nullptr, 0, 0, kWidth, 330),
    Make(u"status", Kind::StatusPanel, u"sbStatus", nullptr, 0, 0, 6000, 330),
    Make(u"db", Kind::StatusPanel, u"sbStatus", nullptr, 0, 0, 3000, 330),

    // ---- menus ----
    Menu(u"mnuFile", nullptr, u"&Файл"),
    Menu(u"mnuFileClose", u"mnuFile", u"&Закрыть", u"Ctrl+Q"),
    Menu(u"mnuView", nullptr, u"&Вид"),
    Menu(u"mnuViewWtop", u"mnuView", u"&Поверх всех окон", u"Ctrl+W", kCheckable),
    Separator(u"mnuViewSEpa", u"mnuView"),
    Menu(u"mnuViewUpdate", u"mnuView", u"&Обновить", u"F5"),
    Menu(u"mnuDB", nullptr, u"&База данных"),
    Indexed(Menu(u"mnuDBCheck", u"mnuDB", u"&Сверить", u"F2"), 0),
    Indexed(Menu(u"mnuDBCheck", u"mnuDB", u"С&бросить", u"F3"), 1),
    Menu(u"mnuFavour", nullptr, u"&Избранное"),
    Indexed(Menu(u"mnuFav", u"mnuFavour", u"&Показать избранное", nullptr, kCheckable), 0),
    Indexed(Separator(u"mnuFav", u"mnuFavour"), 1),
    Indexed(Menu(u"mnuFav", u"mnuFavour", u"&Добавить отмеченные в избранное"), 2),
    Indexed(Menu(u"mnuFav", u"mnuFavour", u"&Удалить отмеченные из избранного"), 3),
    Menu(u"mnuRestrictive", nullptr, u"&ОП", nullptr, kDisabled),
    Indexed(Menu(u"mnuRest", u"mnuRestrictive", u"&Показать ограничительный перечень", nullptr, kCheckable),
            0),
    Indexed(Separator(u"mnuRest", u"mnuRestrictive"), 1),
    Indexed(Menu(u"mnuRest", u"mnuRestrictive", u"&Добавить отмеченные в ограичительный перечень"), 2),
    Indexed(Menu(u"mnuRest", u"mnuRestrictive", u"&Удалить отмеченные из ограничительного перечня"), 3),
    Menu(u"mnuTitle", nullptr, u"О&Н", nullptr, kBarCommand),
    Menu(u"mnuUser", nullptr, u"Пользователь", nullptr, kBarCommand | kDisabled),
};

}  // namespace

// The span points into the table itself, without a copy. The array has static storage, so the span
// stays valid for the whole run and callers need not keep or free anything. Its length is taken
// from the array, so a new row needs no count changed elsewhere. The elements are const: changes
// of text, value or state belong to the controls made from the rows, and the next load starts from
// the same values again.
std::span<const ControlDef> Catalogue() { return kCatalogue; }

}  // namespace windows::picker
