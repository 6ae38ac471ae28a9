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
#include <QStringList>

#include <algorithm>

#include "database/DesiDocDB.h"
#include "database/tools/DatabaseMaker.h"
#include "database/tools/SampleOffice.h"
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
      // The inventories of a folder, an album and a case (the number of the folder follows the
      // code: «…ОП.2»), and the data carrier, whose code 1М the designations write after the
      // serial number.
      {u"ОП"_s, u"Опись папки"_s, u"3,0,8,0"_s, u"А4"_s},
      {u"ОА"_s, u"Опись альбома"_s, u"3,0,8,1"_s, u"А4"_s},
      {u"ОФ"_s, u"Опись футляра"_s, u"3,0,8,2"_s, u"А4"_s},
      {u"1М"_s, u"Носитель данных"_s, u"3,8,1"_s, u"А4"_s},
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

// Groups are the texts of the picker's tree, where each group lists its records.
const Material kMaterials[] = {
    {u"Сталь 20 ГОСТ 1050-2013"_s, u"Металлы черные"_s, true},
    {u"Сталь 45 ГОСТ 1050-2013"_s, u"Металлы черные"_s, true},
    {u"Сталь 12Х18Н10Т ГОСТ 5632-2014"_s, u"Металлы черные"_s, false},
    {u"Д16Т ГОСТ 4784-2019"_s, u"Металлы цветные, благородные, редкие"_s, true},
    {u"Латунь ЛС59-1 ГОСТ 15527-2004"_s, u"Металлы цветные, благородные, редкие"_s, false},
    {u"Фторопласт-4 ГОСТ 10007-80"_s, u"Пластмасса, пресс-материалы"_s, false},
    {u"Припой ПОС 61 ГОСТ 21931-76"_s, u"Металлы цветные, благородные, редкие"_s, false},
    {u"Эмаль ПФ-115 ГОСТ 6465-76"_s, u"Лаки, краски, нефтепродукты, химикаты"_s, false},
};

struct Item {
  QString name, group;  // standard items have no group
};

// Elements are named as a list of elements writes them, without the word of their kind, which
// stands in the list's heading ("Резисторы").
const Item kItems[] = {
    {u"Болт М6-6gх20.58.016 ГОСТ 7798-70"_s, {}},
    {u"Винт М4-6gх10.48.016 ГОСТ 17473-80"_s, {}},
    {u"Гайка М6-6Н.5.016 ГОСТ 5915-70"_s, {}},
    {u"Шайба 6 65Г 016 ГОСТ 6402-70"_s, {}},
    {u"Шайба 6.01.016 ГОСТ 11371-78"_s, {}},
    {u"Шплинт 2х16.016 ГОСТ 397-79"_s, {}},
    {u"Подшипник 180201 ГОСТ 8882-75"_s, {}},
    {u"С2-33Н-0,25-1 кОм±5% ОЖ0.467.093 ТУ"_s, u"ЭРИ (Кроме соединителей)"_s},
    {u"С2-33Н-0,5-10 кОм±5% ОЖ0.467.093 ТУ"_s, u"ЭРИ (Кроме соединителей)"_s},
    {u"К10-17б-Н90-0,1 мкФ ОЖ0.460.107 ТУ"_s, u"ЭРИ (Кроме соединителей)"_s},
    {u"К73-17-630 В-0,1 мкФ±10% ОЖ0.461.104 ТУ"_s, u"ЭРИ (Кроме соединителей)"_s},
    {u"К50-35-63 В-2200 мкФ±20%"_s, u"ЭРИ (Кроме соединителей)"_s},
    {u"КР142ЕН12А бК0.348.634-09 ТУ"_s, u"ЭРИ (Кроме соединителей)"_s},
    {u"КД213А ТТ3.362.126 ТУ"_s, u"Приборы полупроводниковые"_s},
};

// The kinds of standard items, singular and plural, by which the picker groups them: those of
// its tree.
const std::pair<QString, QString> kStandardKinds[] = {
    {u"Болт"_s, u"Болты"_s},
    {u"Вал"_s, u"Валы"_s},
    {u"Винт"_s, u"Винты"_s},
    {u"Втулка"_s, u"Втулки"_s},
    {u"Гайка"_s, u"Гайки"_s},
    {u"Заклепка"_s, u"Заклепки"_s},
    {u"Кольцо"_s, u"Кольца"_s},
    {u"Лепесток"_s, u"Лепестки"_s},
    {u"Ось"_s, u"Оси"_s},
    {u"Пломба"_s, u"Пломбы"_s},
    {u"Подшипник"_s, u"Подшипники"_s},
    {u"Трубка"_s, u"Трубки"_s},
    {u"Шайба"_s, u"Шайбы"_s},
    {u"Шпилька"_s, u"Шпильки"_s},
    {u"Штифт"_s, u"Штифты"_s},
    {u"Шуруп"_s, u"Шурупы"_s},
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

// When the sample office registered its designations and entered its documents.
const QString kRegistered = u"15.01.24"_s;
const QString kEntered = u"2024-01-15 10:00:00"_s;

// A name as one line: the lines a specification shows joined by blanks.
QString OneLine(const QString& name) { return QString(name).replace(u'¶', u' '); }

// The office of the samples (SampleOffice.h): its staff as employees offered for the signatures,
// its organisation, its project with the current letter, the product's designations registered
// and entered (the specification's documents, assemblies and parts, as entering the specification
// and closing the picker record them), and the items and materials of the specification in the
// catalogues.
void FillSampleOffice(platform::db::Connection& conn, const QString& admin) {
  // One administrator of this program, who keeps the shared catalogues: one of the staff or a
  // login of its own; every other user edits no catalogue.
  bool adminIsStaff = false;
  for (const sample::Person& p : sample::Staff()) {
    const bool isAdmin = !admin.isEmpty() && p.login.compare(admin, Qt::CaseInsensitive) == 0;
    adminIsStaff = adminIsStaff || isAdmin;
    conn.execute(
        u"INSERT INTO USERS (LOGIN, LAST_NAME, DEPARTMENT, WORKER, OSTRIM_ADMIN) "
        u"VALUES (:login, :name, 'Конструкторский отдел', 1, :admin)"_s,
        {{u":login"_s, p.login}, {u":name"_s, p.surname}, {u":admin"_s, isAdmin ? 1 : 0}});
  }
  if (!admin.isEmpty() && !adminIsStaff)
    conn.execute(u"INSERT INTO USERS (LOGIN, WORKER, OSTRIM_ADMIN) VALUES (:login, 0, 1)"_s,
                 {{u":login"_s, admin}});
  // Who may sign in each row: the developer's and the checker's rows offer both designers.
  conn.execute(u"INSERT INTO FAMIS (FAM1, FAM2, FAM5, FAM6) VALUES (:d, :c, :n, :a)"_s,
               {{u":d"_s, sample::Developer().surname},
                {u":c"_s, sample::Checker().surname},
                {u":n"_s, sample::StandardsControl().surname},
                {u":a"_s, sample::Approver().surname}});
  conn.execute(u"INSERT INTO FAMIS (FAM1, FAM2) VALUES (:d, :c)"_s,
               {{u":d"_s, sample::Checker().surname}, {u":c"_s, sample::Developer().surname}});
  conn.execute(u"INSERT INTO FIRMS (FIRM, NOW) VALUES (:firm, :now)"_s,
               {{u":firm"_s, sample::Organisation()}, {u":now"_s, kEntered}});
  conn.execute(u"INSERT INTO PROJS (PROJ, LITE, STATUS) VALUES (:proj, :lite, 'rev')"_s,
               {{u":proj"_s, sample::ProjectName()}, {u":lite"_s, sample::ProjectLetter()}});

  QList<sample::Unit> registered{sample::Installation(), sample::PowerSupply()};
  registered << sample::Assemblies() << sample::Parts();
  for (const sample::Unit& u : registered) {
    // FIRM.CODE.NUMB, as the register keeps a designation.
    const QStringList parts = u.designation.split(u'.');
    conn.execute(
        u"INSERT INTO REGISTRY (INDE, FIRM, CODE, NUMB, DESI, NAIM, DATA, USR, NOW) "
        u"VALUES (:proj, :firm, :code, :numb, :desi, :naim, :data, :usr, :now)"_s,
        {{u":proj"_s, sample::ProjectName()},
         {u":firm"_s, parts.value(0)},
         {u":code"_s, parts.value(1)},
         {u":numb"_s, parts.value(2)},
         {u":desi"_s, sample::Developer().surname},
         {u":naim"_s, OneLine(u.name)},
         {u":data"_s, kRegistered},
         {u":usr"_s, sample::Developer().login},
         {u":now"_s, kEntered}});
  }

  // The specification and its list of elements with their title blocks; then its assemblies and
  // parts by designation and name.
  const sample::Unit unit = sample::PowerSupply();
  for (const QString& document : {unit.designation, unit.designation + u"ПЭ3"_s})
    conn.execute(
        u"INSERT INTO DOCUS (FILE, SHEE, PROJ, PERV, OBOZ, NAIM, DESI, CHEC, NCON, APPR, LITE, FIRM, "
        u"USR, NOW) VALUES (:file, :shee, :proj, :perv, :oboz, :naim, :desi, :chec, :ncon, :appr, :lite, "
        u":firm, :usr, :now)"_s,
        {{u":file"_s, sample::ProjectName() + u".xlsx"_s},
         {u":shee"_s, document},
         {u":proj"_s, sample::ProjectName()},
         {u":perv"_s, document == unit.designation ? sample::Installation().designation : QString()},
         {u":oboz"_s, document},
         {u":naim"_s, unit.name},
         {u":desi"_s, sample::Developer().surname},
         {u":chec"_s, sample::Checker().surname},
         {u":ncon"_s, sample::StandardsControl().surname},
         {u":appr"_s, sample::Approver().surname},
         {u":lite"_s, sample::ProjectLetter() + u",,"_s},
         {u":firm"_s, sample::Organisation()},
         {u":usr"_s, sample::Developer().login},
         {u":now"_s, kEntered}});
  for (const QList<sample::Unit>& units : {sample::Assemblies(), sample::Parts()})
    for (const sample::Unit& u : units)
      conn.execute(u"INSERT INTO DOCUS (OBOZ, NAIM, USR, NOW) VALUES (:oboz, :naim, :usr, :now)"_s,
                   {{u":oboz"_s, u.designation},
                    {u":naim"_s, OneLine(u.name)},
                    {u":usr"_s, sample::Developer().login},
                    {u":now"_s, kEntered}});

  // The catalogues keep a text on one line with the places of its line breaks, once.
  const auto addItem = [&conn](const QString& table, const QString& column, const QString& groupColumn,
                               const sample::Item& item, const QString& unit) {
    QString oneLine, breaks;
    clsDesiDocDB::MultiLineToNumCrLf(item.text, oneLine, breaks);
    if (conn.scalar(u"SELECT COUNT(*) FROM %1 WHERE %2 = :name"_s.arg(table, column), {{u":name"_s, oneLine}})
            .toLongLong() > 0)
      return;
    conn.execute(u"INSERT INTO %1 (%2, SP, %3, UNIT) VALUES (:name, :sp, :group, :unit)"_s.arg(table, column,
                                                                                               groupColumn),
                 {{u":name"_s, oneLine},
                  {u":sp"_s, orNull(breaks)},
                  {u":group"_s, orNull(item.group)},
                  {u":unit"_s, unit}});
  };
  for (const QList<sample::Item>& items : {sample::StandardItems(), sample::OtherItems()})
    for (const sample::Item& item : items) addItem(u"PRCHS"_s, u"PRCH"_s, u"PRCHGR"_s, item, u"шт"_s);
  for (const sample::Item& item : sample::Materials())
    addItem(u"MATES"_s, u"MATE"_s, u"MATEGR"_s, item, item.unit);
}

}  // namespace

void FillSampleData(platform::db::Connection& conn, const QString& admin) {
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
  for (const auto& [singular, plural] : kStandardKinds)
    conn.execute(u"INSERT INTO NAIMS (NAIM, NAIMS) VALUES (:naim, :naims)"_s,
                 {{u":naim"_s, singular}, {u":naims"_s, plural}});
  for (const Stage& s : kStages) {
    conn.execute(u"INSERT INTO LITS (STAGE, LIT) VALUES (:stage, :lit)"_s,
                 {{u":stage"_s, s.stage}, {u":lit"_s, s.letter}});
  }
  FillSampleOffice(conn, admin);
}

}  // namespace database
