// The catalogues of the sample database: what a new office needs to start with.
//
// Document types: the design documents of ГОСТ 2.102 with their codes, and the schemes of
// ГОСТ 2.701 for every kind (Э electrical, Г hydraulic, П pneumatic, Х gas, К kinematic,
// В vacuum, Л optical, Р power, Е division, С combined) and type (1 structural, 2 functional,
// 3 circuit, 4 connection, 5 wiring, 6 general, 7 layout, 0 combined), with lists of elements.
// WDOC places each type in the ESKD order by a text key that starts with the group of the
// picker's tree ("1" drawings, "2,K" schemes of kind K, "3,0" registers, "3,1".."3,6" texts,
// "3,8" data carriers, "4" operating, "5" repair documents); NUMB numbers the types in that order.

#include <QList>
#include <QString>

#include <algorithm>

#include "database/tools/DatabaseMaker.h"
#include "platform/db/Connection.h"

using namespace Qt::StringLiterals;

namespace database {

namespace {

struct DocType {
  DocType(QString c, QString n, QString w, QString f, QString b = QString(), bool fav = false)
      : code(std::move(c)),
        name(std::move(n)),
        weight(std::move(w)),
        format(std::move(f)),
        breaks(std::move(b)),
        favourite(fav) {}
  QString code;    // CDOC
  QString name;    // TDOC
  QString weight;  // WDOC
  QString format;  // SDOC
  QString breaks;  // OSNA: where the name breaks in the title block
  bool favourite;
};

QList<DocType> documentTypes() {
  QList<DocType> types = {
      // Drawings.
      {u"СБ"_s, u"Сборочный чертеж"_s, u"1,0"_s, u"А1"_s, QString(), true},
      {u"ВО"_s, u"Чертеж общего вида"_s, u"1,1"_s, u"А1"_s},
      {u"ТЧ"_s, u"Теоретический чертеж"_s, u"1,2"_s, u"А1"_s},
      {u"ГЧ"_s, u"Габаритный чертеж"_s, u"1,3"_s, u"А2"_s},
      {u"МЭ"_s, u"Электромонтажный чертеж"_s, u"1,4"_s, u"А2"_s},
      {u"МЧ"_s, u"Монтажный чертеж"_s, u"1,5"_s, u"А2"_s},
      {u"УЧ"_s, u"Упаковочный чертеж"_s, u"1,6"_s, u"А3"_s},
      // Registers.
      {u"ВС"_s, u"Ведомость спецификаций"_s, u"3,0,0"_s, u"А3"_s},
      {u"ВД"_s, u"Ведомость ссылочных документов"_s, u"3,0,1"_s, u"А3"_s},
      {u"ВП"_s, u"Ведомость покупных изделий"_s, u"3,0,2"_s, u"А3"_s},
      {u"ВИ"_s, u"Ведомость разрешения применения покупных изделий"_s, u"3,0,3"_s, u"А3"_s},
      {u"ДП"_s, u"Ведомость держателей подлинников"_s, u"3,0,4"_s, u"А3"_s},
      {u"ПТ"_s, u"Ведомость технического предложения"_s, u"3,0,5"_s, u"А4"_s},
      {u"ЭП"_s, u"Ведомость эскизного проекта"_s, u"3,0,6"_s, u"А4"_s},
      {u"ТП"_s, u"Ведомость технического проекта"_s, u"3,0,7"_s, u"А4"_s},
      // Texts.
      {u"ПЗ"_s, u"Пояснительная записка"_s, u"3,1"_s, u"А4"_s},
      {u"ТУ"_s, u"Технические условия"_s, u"3,2,0"_s, u"А4"_s},
      {u"ПМ"_s, u"Программа и методика испытаний"_s, u"3,2,1"_s, u"А4"_s},
      {u"ТБ"_s, u"Таблицы"_s, u"3,3"_s, u"А4"_s},
      {u"РР"_s, u"Расчеты"_s, u"3,4"_s, u"А4"_s},
      {u"И1"_s, u"Инструкция"_s, u"3,5"_s, u"А4"_s},
      {u"Д1"_s, u"Документ прочий"_s, u"3,6"_s, u"А4"_s},
      // Data carriers.
      {u"ВДЭ"_s, u"Ведомость электронных документов"_s, u"3,8"_s, u"А4"_s},
      // Operating documents.
      {u"РЭ"_s, u"Руководство по эксплуатации"_s, u"4,0"_s, u"А4"_s},
      {u"ФО"_s, u"Формуляр"_s, u"4,1"_s, u"А4"_s},
      {u"ПС"_s, u"Паспорт"_s, u"4,2"_s, u"А4"_s},
      {u"ЭТ"_s, u"Этикетка"_s, u"4,3"_s, u"А4"_s},
      {u"ВЭ"_s, u"Ведомость эксплуатационных документов"_s, u"4,4"_s, u"А4"_s},
      {u"ЗИ"_s, u"Ведомость ЗИП"_s, u"4,5"_s, u"А4"_s},
      // Repair documents.
      {u"РК"_s, u"Руководство по ремонту"_s, u"5,0"_s, u"А4"_s},
  };

  struct Kind {
    QString letter, adjective;
  } kinds[] = {{u"Э"_s, u"электрическая"_s},  {u"Г"_s, u"гидравлическая"_s}, {u"П"_s, u"пневматическая"_s},
               {u"Х"_s, u"газовая"_s},        {u"К"_s, u"кинематическая"_s}, {u"В"_s, u"вакуумная"_s},
               {u"Л"_s, u"оптическая"_s},     {u"Р"_s, u"энергетическая"_s}, {u"Е"_s, u"деления"_s},
               {u"С"_s, u"комбинированная"_s}};
  struct SchemeType {
    QString digit, name, order;
  } schemeTypes[] = {{u"1"_s, u"структурная"_s, u"1"_s},    {u"2"_s, u"функциональная"_s, u"2"_s},
                     {u"3"_s, u"принципиальная"_s, u"3"_s}, {u"4"_s, u"соединений"_s, u"4"_s},
                     {u"5"_s, u"подключения"_s, u"5"_s},    {u"6"_s, u"общая"_s, u"6"_s},
                     {u"7"_s, u"расположения"_s, u"7"_s},   {u"0"_s, u"объединенная"_s, u"8"_s}};
  for (int k = 0; k < 10; ++k) {
    const Kind& kind = kinds[k];
    const QString first = u"Схема "_s + kind.adjective;  // the first line in the title block
    for (const SchemeType& t : schemeTypes) {
      const QString weight = u"2,%1,%2"_s.arg(k).arg(t.order);
      types.append({kind.letter + t.digit, first + u' ' + t.name, weight, u"А3"_s,
                    QString::number(first.size() + 1), kind.letter == u"Э"_s && t.digit == u"3"_s});
      // The list of elements follows its circuit scheme; its code is П and the scheme's code.
      if (t.digit == u"3"_s && (kind.letter == u"Э"_s || kind.letter == u"Г"_s || kind.letter == u"П"_s))
        types.append({u"П"_s + kind.letter + u"3"_s, u"Перечень элементов"_s, weight + u",1"_s, u"А4"_s});
    }
  }
  // The ESKD order is the order of the weights compared as texts.
  std::sort(types.begin(), types.end(),
            [](const DocType& a, const DocType& b) { return a.weight < b.weight; });
  return types;
}

struct Material {
  QString name, group;
  bool frequent;
};

const Material kMaterials[] = {
    {u"Сталь 20 ГОСТ 1050-2013"_s, u"Стали"_s, true},
    {u"Сталь 45 ГОСТ 1050-2013"_s, u"Стали"_s, true},
    {u"Сталь 12Х18Н10Т ГОСТ 5632-2014"_s, u"Стали"_s, false},
    {u"Д16Т ГОСТ 4784-2019"_s, u"Алюминиевые сплавы"_s, true},
    {u"Латунь ЛС59-1 ГОСТ 15527-2004"_s, u"Медные сплавы"_s, false},
    {u"Фторопласт-4 ГОСТ 10007-80"_s, u"Пластмассы"_s, false},
    {u"Припой ПОС 61 ГОСТ 21931-76"_s, u"Припои"_s, false},
    {u"Эмаль ПФ-115 ГОСТ 6465-76"_s, u"Лакокрасочные материалы"_s, false},
};

struct Item {
  QString name, group;  // standard items have no group
};

const Item kItems[] = {
    {u"Болт М6-6gх20.58.016 ГОСТ 7798-70"_s, {}},
    {u"Винт М4-6gх10.48.016 ГОСТ 17473-80"_s, {}},
    {u"Гайка М6-6Н.5.016 ГОСТ 5915-70"_s, {}},
    {u"Шайба 6 65Г 016 ГОСТ 6402-70"_s, {}},
    {u"Шайба 6.01.016 ГОСТ 11371-78"_s, {}},
    {u"Шплинт 2х16.016 ГОСТ 397-79"_s, {}},
    {u"Подшипник 180201 ГОСТ 8882-75"_s, {}},
    {u"Резистор С2-33Н-0,25-1 кОм±5%"_s, u"Резисторы"_s},
    {u"Резистор С2-33Н-0,5-10 кОм±5%"_s, u"Резисторы"_s},
    {u"Конденсатор К10-17Б-Н90-0,1 мкФ"_s, u"Конденсаторы"_s},
    {u"Конденсатор К50-35-25 В-100 мкФ"_s, u"Конденсаторы"_s},
};

struct Stage {
  QString stage, letter;
};

const Stage kStages[] = {
    {u"Техническое предложение"_s, u"П"_s},
    {u"Эскизный проект"_s, u"Э"_s},
    {u"Технический проект"_s, u"Т"_s},
    {u"Рабочая документация опытного образца"_s, u"О"_s},
    {u"Рабочая документация опытного образца, откорректированная по результатам испытаний"_s, u"О1"_s},
    {u"Рабочая документация серийного производства"_s, u"А"_s},
    {u"Рабочая документация установившегося серийного производства"_s, u"Б"_s},
};

QVariant orNull(const QString& text) { return text.isEmpty() ? QVariant() : QVariant(text); }

}  // namespace

void FillSampleData(platform::db::Connection& conn) {
  const QList<DocType> types = documentTypes();
  for (qsizetype i = 0; i < types.size(); ++i) {
    const DocType& t = types.at(i);
    conn.execute(
        u"INSERT INTO TDOCS (TDOC, CDOC, SDOC, WDOC, NUMB, FAVOUR, SPDS, OSNA) "
        u"VALUES (:tdoc, :cdoc, :sdoc, :wdoc, :numb, :favour, 0, :osna)"_s,
        {{u":tdoc"_s, t.name},
         {u":cdoc"_s, t.code},
         {u":sdoc"_s, t.format},
         {u":wdoc"_s, t.weight},
         {u":numb"_s, u"%1"_s.arg(i, 3, 10, QChar(u'0'))},
         {u":favour"_s, t.favourite ? 1 : 0},
         {u":osna"_s, orNull(t.breaks)}});
  }
  for (const Material& m : kMaterials) {
    conn.execute(
        u"INSERT INTO MATES (MATE, MATEGR, UNIT, FREQUENT) VALUES (:mate, :group, 'кг', :frequent)"_s,
        {{u":mate"_s, m.name}, {u":group"_s, m.group}, {u":frequent"_s, m.frequent ? 1 : 0}});
  }
  for (const Item& item : kItems) {
    conn.execute(u"INSERT INTO PRCHS (PRCH, PRCHGR, UNIT) VALUES (:prch, :group, 'шт')"_s,
                 {{u":prch"_s, item.name}, {u":group"_s, orNull(item.group)}});
  }
  for (const Stage& s : kStages) {
    conn.execute(u"INSERT INTO LITS (STAGE, LIT) VALUES (:stage, :lit)"_s,
                 {{u":stage"_s, s.stage}, {u":lit"_s, s.letter}});
  }
  // One user, a designer whose surname is offered for signatures. Nobody is marked as this
  // program's administrator, so every user is one until an administrator is named.
  conn.execute(
      u"INSERT INTO USERS (LOGIN, LAST_NAME, DEPARTMENT, WORKER, OSTRIM_ADMIN) "
      u"VALUES ('designer', 'Иванов', 'Конструкторский отдел', 1, 0)"_s);
}

}  // namespace database
