#pragma once
// The heading texts of the register of materials (VM) and of the register of cable products
// (D27): the layout writers (LayoutVM_D27.cpp) write them and recognition (SignaturesVM_D27.cpp)
// tests them, letter for letter. Every letter is Cyrillic.

#include <QString>
#include <QStringList>

namespace headings_vm_d27 {

inline const QString kPosition = QStringLiteral("Позиция");

// VM, columns A to I.
inline const QStringList kVm = {
    kPosition,
    QStringLiteral("Наименование и техническая характеристика"),
    QStringLiteral("Тип, марка,\nобозначение документа,\nопросного листа"),
    QStringLiteral("Код оборудо-\nвания, изделия,\nматериала"),
    QStringLiteral("Завод-\nизготовитель"),
    QStringLiteral("Единица\nизмере-\nния"),
    QStringLiteral("Коли-\nчество"),
    QStringLiteral("Масса\nединицы,\nкг"),
    QStringLiteral("Примечания"),
};

// D27. The heading of column B has a blank before its second line feed.
inline const QString kD27Name = QStringLiteral(
    "Наименование и техническая характеристика оборудования\nи материалов. Завод-изготовитель "
    "(для импортного оборудования - \nстрана, фирма)");
inline const QString kD27Type =
    QStringLiteral("Тип, марка\nоборудования.\nОбозначение\nдокумента и номер\nопросного листа");
inline const QString kD27Unit = QStringLiteral("Единица\nизмерения");      // over D1:E1
inline const QString kD27UnitName = QStringLiteral("Наи-\nмено-\nвание");  // D2
inline const QString kD27UnitCode = QStringLiteral("Код");                 // E2
inline const QString kD27MakerCode = QStringLiteral("Код\nзавода-\nизготовителя");
inline const QString kD27ItemCode = QStringLiteral("Код\nоборудования,\nматериала");
inline const QString kD27Price = QStringLiteral("Цена\nединицы\nоборудо-\nвания,\nтыс. рубл.");
inline const QString kD27Quantity = QStringLiteral("Коли-\nчество");
inline const QString kD27Mass = QStringLiteral("Масса\nединицы\nоборудо-\nвания, кг");

}  // namespace headings_vm_d27
