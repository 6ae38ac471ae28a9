#pragma once
// Specifications of variant A filled as a designer fills them, for the tests of the sections read
// back and of the contents handed to the database:
//   SheetOne: every section with documents by type, an assembly on three rows, parts up to the
//     next heading, screws and capacitors under group headings, a ring for a blank, materials up
//     to the last row;
//   SheetTwo: names on two lines (one ending in "-"), a kit, and a block of variable data that
//     repeats "Стандартные изделия" and "Прочие изделия".

#include <QDir>
#include <QTemporaryDir>

#include "database/DesiDocDB.h"
#include "database/tools/DatabaseMaker.h"
#include "platform/db/Connection.h"
#include "specification/tests/SpecFixture.h"

namespace spec_test {

inline const QString kListOboz = QStringLiteral("АБВГ.301261.001");

class ContentsFixture : public SpecFixture {
 protected:
  // A new document whose list row names the designation kListOboz.
  xl::Worksheet Document(const Layout& layout) {
    const xl::Worksheet ws = NewDocument(layout);
    book.findSheet(QStringLiteral("список"))->cells(2, 2).setValueLiteral(kListOboz);
    return ws;
  }

  xl::Worksheet SheetOne(const Layout& layout = kSpecA) {
    using namespace Qt::StringLiterals;
    const xl::Worksheet ws = Document(layout);
    Lay(ws, 3,
        {
            H(u"Документация"_s),                                                                // 3
            E(),                                                                                 // 4
            R(u"A4"_s, u"АБВГ.301261.001СБ"_s, u"Сборочный чертеж"_s),                           // 5
            R(u"*)"_s, u"АБВГ.301261.001ПЗ"_s, u"Пояснительная записка"_s, {}, u"*) A4, A3"_s),  // 6
            R(u"A4"_s, u"АБВГ.301261.001Д1"_s, u"Расчет"_s),                                     // 7
            E(),                                                                                 // 8
            H(u"Сборочные единицы"_s),                                                           // 9
            E(),                                                                                 // 10
            R(u"A3"_s, u"АБВГ.301261.010"_s, u"Блок"_s, u"1"_s),                                 // 11
            R({}, {}, u"питания"_s),                                                             // 12
            R({}, {}, u"основной"_s),                                                            // 13
            R(u"A4"_s, u"АБВГ.301261.020"_s, u"Кронштейн [2]"_s, u"2"_s),                        // 14
            E(),                                                                                 // 15
            H(u"Детали"_s),                                                                      // 16
            E(),                                                                                 // 17
            R(u"БЧ"_s, u"АБВГ.741234.005"_s, u"Вал"_s, u"1"_s),                                  // 18
            R(u"БЧ"_s, u"АБВГ.741234.006"_s, u"Втулка"_s, u"2"_s),                               // 19
            H(u"Стандартные изделия"_s),                                                         // 20
            E(),                                                                                 // 21
            R({}, {}, u"Винты ГОСТ 17473-80"_s),                                                 // 22
            R({}, {}, u"А.М3-6gх8.58.016"_s, u"8"_s),                                            // 23
            R({}, {}, u"А.М3-6gх10.58.016"_s, u"4"_s),                                           // 24
            E(),                                                                                 // 25
            H(u"Прочие изделия"_s),                                                              // 26
            E(),                                                                                 // 27
            R({}, {}, u"Конденсаторы К10-17б АБВГ.460.107 ТУ"_s),                                // 28
            R({}, {}, u"К10-17б Н90 0,1 мкФ"_s, u"3"_s),                                         // 29
            R({}, {}, u"К10-17б Н90 0,47 мкФ"_s, u"2"_s),                                        // 30
            E(),                                                                                 // 31
            R({}, {}, u"Кольцо 10х2 (Заготовка для дет. 5)"_s, u"1"_s),                          // 32
            E(),                                                                                 // 33
            H(u"Материалы"_s),                                                                   // 34
            E(),                                                                                 // 35
            R({}, {}, u"Тесьма"_s, u"2"_s, u"м"_s),                                              // 36
            R({}, {}, u"киперная 20 мм"_s),                                                      // 37
            R({}, {}, u"Припой ПОС 61"_s, u"0,1"_s, u"кг"_s),                                    // 38
        });
    return ws;
  }

  xl::Worksheet SheetTwo() {
    using namespace Qt::StringLiterals;
    const xl::Worksheet ws = Document(kSpecA);
    Lay(ws, 2,
        {
            H(u"Стандартные изделия"_s),                           // 2
            E(),                                                   // 3
            R({}, {}, u"Болт М6-6gx20"_s, u"4"_s),                 // 4
            R({}, {}, u"ГОСТ 7798-70"_s),                          // 5
            R({}, {}, u"Гайка М6-6Н ГОСТ 5915-70"_s, u"4"_s),      // 6
            E(),                                                   // 7
            H(u"Прочие изделия"_s),                                // 8
            E(),                                                   // 9
            R({}, {}, u"Реле РЭС-49"_s, u"1"_s),                   // 10
            E(),                                                   // 11
            H(u"Материалы"_s),                                     // 12
            E(),                                                   // 13
            R({}, {}, u"Лента-"_s, u"0,5"_s, u"м"_s),              // 14
            R({}, {}, u"шнур ЛШ-20"_s),                            // 15
            E(),                                                   // 16
            H(u"Комплекты"_s),                                     // 17
            E(),                                                   // 18
            R(u"A3"_s, u"АБВГ.305111.010"_s, u"Блок-"_s, u"1"_s),  // 19
            R({}, {}, u"питания"_s),                               // 20
            R({}, {}, u"сменный"_s),                               // 21
            E(),                                                   // 22
            R({}, u"Переменные данные для исполнений"_s, {}),      // 23
            E(),                                                   // 24
            H(u"Стандартные изделия"_s),                           // 25
            E(),                                                   // 26
            R({}, {}, u"Шайба 6 ГОСТ 11371-78"_s, u"2"_s),         // 27
            E(),                                                   // 28
            H(u"Прочие изделия"_s),                                // 29
            E(),                                                   // 30
            R({}, {}, u"Реле РЭС-49"_s, u"2"_s),                   // 31
        });
    return ws;
  }

  // Whether every cell of the range carries the mark of an entry the list lacks, or every cell
  // that of an entry it holds.
  static bool Marked(const xl::Range& cells) {
    for (const xl::Range& cell : Cells(cells))
      if (cell.font().color() != clsSpecification::kMissingColor || !cell.font().italic()) return false;
    return true;
  }
  static bool Unmarked(const xl::Range& cells) {
    for (const xl::Range& cell : Cells(cells))
      if (cell.font().color() != 0 || cell.font().italic()) return false;
    return true;
  }

 private:
  static std::vector<xl::Range> Cells(const xl::Range& range) {
    std::vector<xl::Range> out;
    for (int r = 1; r <= range.rowsCount(); ++r)
      for (int c = 1; c <= range.columnsCount(); ++c) out.push_back(range.cells(r, c));
    return out;
  }
};

// The same with a blank database of its own, beside a program folder, opened by `db`.
class ContentsDatabaseFixture : public ContentsFixture {
 protected:
  void SetUp() override {
    ContentsFixture::SetUp();
    ASSERT_TRUE(QDir().mkpath(program));
    database::MakeDatabase(file, database::DatabaseContent::Blank, true);
    db.ThisAppPath(program);
  }

  // The first column of every row the statement gives.
  QStringList Column(const QString& sql) const {
    platform::db::Connection c;
    c.open(file);
    QStringList out;
    for (auto rs = c.openRecordset(sql, {}); !rs.eof(); rs.moveNext()) out << rs.field(0).text();
    return out;
  }

  QTemporaryDir dir;
  QString program = dir.path() + QStringLiteral("/prog");
  QString file = program + QStringLiteral("/BAZA.sqlite");
  clsDesiDocDB db;
};

}  // namespace spec_test
