/*
 * Supplies the fixed values of the sample office, each call building them anew, with no shared
 * state. FillSampleOffice writes them into the tables, joining people, project and designations
 * across rows, so a value changed here changes in every row that uses it.
 */
#include "database/tools/SampleOffice.h"

using namespace Qt::StringLiterals;

namespace database::sample {

QString ProjectName() { return u"БП-24"_s; }
// Stored as is in PROJS, but with two commas appended in DOCUS: "О1" becomes "О1,,".
QString ProjectLetter() { return u"О1"_s; }
QString Organisation() { return u"АО «НПП Вектор»"_s; }

Person Developer() { return {u"Иванов"_s, u"designer"_s}; }
Person Checker() { return {u"Петров"_s, u"checker"_s}; }
Person StandardsControl() { return {u"Сидорова"_s, u"normcontrol"_s}; }
Person Approver() { return {u"Кузнецов"_s, u"chief"_s}; }
// The administrator's login is compared with these logins ignoring case; a login that matches none
// gets a USERS row of its own.
QList<Person> Staff() { return {Developer(), Checker(), StandardsControl(), Approver()}; }

Unit PowerSupply() { return {u"АБВГ.436234.001"_s, u"Блок питания"_s, u"А4"_s, u"1"_s}; }
// Registered like the unit, but gets no DOCUS row; its designation fills PERV of the unit's
// specification.
Unit Installation() { return {u"АБВГ.421457.001"_s, u"Шкаф управления"_s, u"А4"_s, u"1"_s}; }

// An assembly's format is that of its own specification.
QList<Unit> Assemblies() {
  return {
      {u"АБВГ.467144.001"_s, u"Плата управления"_s, u"А4"_s, u"1"_s},
      {u"АБВГ.468332.001"_s, u"Модуль силовой"_s, u"А4"_s, u"1"_s},
      {u"АБВГ.671111.001"_s, u"Трансформатор"_s, u"А4"_s, u"1"_s},
      {u"АБВГ.685621.001"_s, u"Жгут"_s, u"А4"_s, u"1"_s},
  };
}

// Designations need three parts separated by dots: "АБВГ.741124.002" is registered as FIRM "АБВГ",
// CODE "741124", NUMB "002". The name "Панель¶передняя" is stored as "Панель передняя".
QList<Unit> Parts() {
  return {
      {u"АБВГ.735311.001"_s, u"Корпус"_s, u"А3"_s, u"1"_s},
      {u"АБВГ.741124.001"_s, u"Крышка"_s, u"А3"_s, u"1"_s},
      {u"АБВГ.741124.002"_s, u"Панель¶передняя"_s, u"А4"_s, u"1"_s},
      {u"АБВГ.741124.003"_s, u"Панель задняя"_s, u"А4"_s, u"1"_s},
      {u"АБВГ.745422.001"_s, u"Кронштейн"_s, u"А4"_s, u"2"_s},
      {u"АБВГ.752694.001"_s, u"Радиатор"_s, u"А4"_s, u"1"_s},
      {u"АБВГ.711141.001"_s, u"Втулка"_s, u"А4"_s, u"4"_s},
      {u"АБВГ.754152.001"_s, u"Прокладка"_s, u"А4"_s, u"2"_s},
  };
}

// The omitted group stays empty and is stored as NULL; the empty unit is not read, since the
// filler writes "шт".
QList<Item> StandardItems() {
  return {
      {u"Винт М3-6gx8.36.016\r\nГОСТ 17473-80"_s, u"8"_s, {}},
      {u"Гайка М3-6Н.5.016\r\nГОСТ 5927-70"_s, u"8"_s, {}},
      {u"Шайба 3.01.016\r\nГОСТ 11371-78"_s, u"8"_s, {}},
      {u"Шайба 3 65Г 016\r\nГОСТ 6402-70"_s, u"8"_s, {}},
  };
}

QList<Item> OtherItems() {
  return {
      {u"Вилка 2РМ18Б4Ш1В1\r\nГЕО.364.126 ТУ"_s, u"1"_s, {}, u"ЭРИ (Соединители)"_s},
      {u"Вставка плавкая\r\nВП2Б-1В 2 А 250 В\r\nОЮ0.481.005 ТУ"_s,
       u"1"_s,
       {},
       u"Электротехнические изделия"_s},
      {u"Индикатор АЛ307БМ\r\nаА0.336.076 ТУ"_s, u"1"_s, {}, u"Приборы полупроводниковые"_s},
      {u"Тумблер МТ1 ОЮ0.360.016 ТУ"_s, u"1"_s, {}, u"Электротехнические изделия"_s},
  };
}

// Unlike the purchased items, the unit here goes into MATES, so it must be given.
QList<Item> Materials() {
  return {
      {u"Лист АМг2.М 1,5\r\nГОСТ 21631-2019"_s, u"0,8"_s, u"кг"_s, u"Металлы цветные, благородные, редкие"_s},
      {u"Стеклотекстолит СФ-2-1,5\r\nГОСТ 10316-78"_s, u"0,05"_s, u"м2"_s, u"Пластмасса, пресс-материалы"_s},
      {u"Провод МГТФ 0,35\r\nТУ 16-505.185-71"_s, u"3"_s, u"м"_s, u"Кабели, провода, шнуры"_s},
      {u"Припой ПОС 61\r\nГОСТ 21931-76"_s, u"0,05"_s, u"кг"_s, u"Металлы цветные, благородные, редкие"_s},
  };
}

}  // namespace database::sample
