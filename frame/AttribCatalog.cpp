#include "frame/AttribCatalog.h"

std::array<TitleAttrRecord, kAttribCatalogSize> gAttribCatalog;

namespace Commun {

namespace {

struct FixedPart {
  const char* code;
  const char* caption;
  const char* description;  // nullptr: the caption
  const char* fieldNumber;
};

// Column numbers of ГОСТ 2.104: a column of several cells is its number followed by the cell's
// index (110..115 and 130..135 are the surname and date cells of columns 11 and 13 in the order
// developer, checker, technical control, additional field, standards control, approver; 40..42 the
// letter cells of column 4; 140, 150, 160, 180 the change row; 201 and 231 the date cells beside
// the inventory numbers of columns 19 and 22). 0 is the letter as a whole; 328..334 number the
// attributes that the standard title block has no column for.
// clang-format off
const FixedPart kRows[kAttribCatalogSize] = {
    {"PROJ", "Проект",            "Индекс (код, шифр) проекта",   "333"},
    {"PERV", "Перв. примен.",     "Первичная применяемость",      "25"},
    {"SPRA", "Справ. №",          nullptr,                        "24"},
    {"INPO", "Инв. № подл.",      "Инвентарный номер подлинника", "19"},
    {"INPD", "Инв. № подл. Дата", nullptr,                        "201"},
    {"INVZ", "Взам. инв. №",      nullptr,                        "21"},
    {"INDU", "Инв. № дубл.",      "Инвентарный номер дубликата",  "22"},
    {"INDD", "Инв. № дубл. Дата", nullptr,                        "231"},
    {"IZME", "Изм.",              "Порядковый номер изменения",   "140"},
    {"IZML", "Изм. Лист",         nullptr,                        "150"},
    {"NDOC", "Изм. № докум.",     nullptr,                        "160"},
    {"IZMD", "Изм. Дата",         nullptr,                        "180"},
    {"DESI", "Разраб.",           nullptr,                        "110"},
    {"DESD", "Разраб. Дата",      nullptr,                        "130"},
    {"CHEC", "Пров.",             nullptr,                        "111"},
    {"CHED", "Пров. Дата",        nullptr,                        "131"},
    {"TCON", "Т. контр.",         nullptr,                        "112"},
    {"TCOD", "Т. контр. Дата",    nullptr,                        "132"},
    {"ADDB", "Доб. поле",         nullptr,                        "10"},
    {"ADDF", "Доб. поле Фамилия", nullptr,                        "113"},
    {"ADDD", "Доб. поле Дата",    nullptr,                        "133"},
    {"NCON", "Н. контр.",         nullptr,                        "114"},
    {"NCOD", "Н. контр. Дата",    nullptr,                        "134"},
    {"APPR", "Утв.",              nullptr,                        "115"},
    {"APPD", "Утв. Дата",         nullptr,                        "135"},
    {"OBOZ", "Обозначение",       nullptr,                        "2"},
    {"NAIM", "Наименование",      "Наименование изделия",         "1"},
    {"TDOC", "Документ",          "Наименование документа",       "334"},
    {"MATE", "Материал",          "Обозначение материала детали", "3"},
    {"LITE", "Лит.",              nullptr,                        "0"},
    {"L1",   "Лит. 1",            nullptr,                        "40"},
    {"L2",   "Лит. 2",            nullptr,                        "41"},
    {"L3",   "Лит. 3",            nullptr,                        "42"},
    {"MASS", "Масса",             "Масса изделия",                "5"},
    {"SCAL", "Масштаб",           "Масштаб главного вида",        "6"},
    {"PAGE", "Лист1",             "Графа \"Лист\"",               "7"},
    {"PAGS", "Листов",            "Общее количество листов документа", "8"},
    {"FIRM", "Организация",       "Наименование или код организации, выпускающей документ", "9"},
    {"FRMT", "Форматы листов",    "Форматы листов документа, в порядке увеличения площади", "32"},
    {"ICUS", "Индекс Заказчика",  nullptr,                        "330"},
    {"ALIT", "Номер Реш. и год утв. док-ции соотв. литеры",
             "Номер Решения и год утверждения документации соотвующей литеры", "328"},
    {"ADOC", "Номер Реш. и год утв. док-ции", "Номер Решения и год утверждения документации", "329"},
    {"ATOP", "Над штампом",       nullptr,                        "331"},
    {"APLU", "Утвержден ЛУ",      nullptr,                        "332"},
};
// clang-format on

}  // namespace

void FillAttribCatalog() {
  for (int i = 0; i < kAttribCatalogSize; ++i) {
    const FixedPart& fixed = kRows[i];
    TitleAttrRecord& row = gAttribCatalog[i];
    row.Code = QString::fromUtf8(fixed.code);
    row.Caption = QString::fromUtf8(fixed.caption);
    row.Description = QString::fromUtf8(fixed.description ? fixed.description : fixed.caption);
    row.FieldNumber = QString::fromUtf8(fixed.fieldNumber);
  }
}

}  // namespace Commun
