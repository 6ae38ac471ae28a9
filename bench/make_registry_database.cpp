// make_registry_database: the sample database of an office that has issued many designations, for
// timing the program against the plain sample database (registry_bench.sh).
//
//   make_registry_database [--count N] FILE
//
// FILE (replaced if it exists) is the sample database (ostrim-dbtool sample) with N designations
// more registered (50,000 by default): assemblies and parts of several organisation codes and
// projects, each with its document in DOCUS, their names drawn from a few hundred kept in NAIMS
// (those of two words with their line break). The rows are the same on every run.

#include <QCoreApplication>
#include <QStringList>
#include <QTextStream>

#include <cstdint>

#include "database/tools/DatabaseMaker.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"

using namespace Qt::StringLiterals;

namespace {

const QStringList kFirms{u"АБВГ"_s, u"ВГДЕ"_s, u"КЛМН"_s, u"ПРСТ"_s};
const QStringList kProjects{u"БП-24"_s, u"ШУ-21"_s, u"МС-19"_s, u"РК-23"_s, u"СП-22"_s};
const QStringList kAssemblyNouns{u"Блок"_s,   u"Плата"_s, u"Модуль"_s, u"Шкаф"_s,    u"Жгут"_s,
                                 u"Кабель"_s, u"Стойка"_s, u"Пульт"_s, u"Комплект"_s, u"Комплекс"_s};
const QStringList kPartNouns{u"Корпус"_s,    u"Крышка"_s, u"Панель"_s,   u"Кронштейн"_s, u"Радиатор"_s,
                             u"Втулка"_s,    u"Прокладка"_s, u"Ось"_s,    u"Вал"_s,       u"Планка"_s,
                             u"Основание"_s, u"Уголок"_s, u"Скоба"_s,    u"Шайба"_s,     u"Экран"_s};
const QStringList kQualifiers{u""_s,          u"передняя"_s, u"задняя"_s,  u"верхний"_s, u"нижний"_s,
                              u"боковая"_s,   u"основной"_s, u"левый"_s,   u"правый"_s,  u"малый"_s,
                              u"большой"_s,   u"промежуточный"_s, u"опорный"_s, u"защитный"_s,
                              u"монтажный"_s, u"управления"_s,    u"питания"_s, u"силовой"_s};

// A fixed sequence of numbers (a linear congruential generator): the same rows on every machine.
class Sequence {
 public:
  int below(int n) {
    m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
    return int((m_state >> 33) % std::uint64_t(n));
  }

 private:
  std::uint64_t m_state = 20240115;
};

QString name(const QString& noun, const QString& qualifier) {
  return qualifier.isEmpty() ? noun : noun + u' ' + qualifier;
}

void addDesignations(platform::db::Connection& conn, int count) {
  platform::db::Transaction tx(conn);
  // The names, each once, with the break after the noun where there is a second word.
  for (const QStringList* nouns : {&kAssemblyNouns, &kPartNouns})
    for (const QString& noun : *nouns)
      for (const QString& qualifier : kQualifiers)
        conn.execute(u"INSERT INTO NAIMS (NAIM, SP) VALUES (:naim, :sp)"_s,
                     {{u":naim"_s, name(noun, qualifier)},
                      {u":sp"_s, qualifier.isEmpty() ? QVariant() : QVariant(QString::number(noun.size() + 1))}});
  Sequence random;
  // Every organisation code numbers its classes apart; a class takes numbers 001 to 999 in turn.
  int serial = 0;
  for (int i = 0; i < count; ++i, ++serial) {
    const bool part = random.below(10) < 6;
    const int classNumber = serial / 999;
    const QString firm = kFirms.at(classNumber % kFirms.size());
    // Parts in the classes 71 to 76, assemblies in 30 to 46 (beside the sample's own).
    const QString code = part ? u"%1%2"_s.arg(71 + classNumber % 6).arg(1000 + classNumber * 7 % 9000, 4, 10,
                                                                        QChar(u'0'))
                              : u"%1%2"_s.arg(30 + classNumber % 17).arg(1000 + classNumber * 13 % 9000, 4,
                                                                         10, QChar(u'0'));
    const QString numb = u"%1"_s.arg(serial % 999 + 1, 3, 10, QChar(u'0'));
    const QStringList& nouns = part ? kPartNouns : kAssemblyNouns;
    const QString naim =
        name(nouns.at(random.below(int(nouns.size()))), kQualifiers.at(random.below(int(kQualifiers.size()))));
    const QString project = kProjects.at(random.below(int(kProjects.size())));
    const QString now = u"2023%1%2100000"_s.arg(1 + i % 12, 2, 10, QChar(u'0')).arg(1 + i % 28, 2, 10, QChar(u'0'));
    conn.execute(
        u"INSERT INTO REGISTRY (INDE, FIRM, CODE, NUMB, DESI, NAIM, DATA, USR, NOW) "
        u"VALUES (:proj, :firm, :code, :numb, 'Иванов', :naim, :data, 'designer', :now)"_s,
        {{u":proj"_s, project},
         {u":firm"_s, firm},
         {u":code"_s, code},
         {u":numb"_s, numb},
         {u":naim"_s, naim},
         {u":data"_s, now.left(8)},
         {u":now"_s, now}});
    conn.execute(u"INSERT INTO DOCUS (PROJ, OBOZ, NAIM, DESI, USR, NOW) "
                 u"VALUES (:proj, :oboz, :naim, 'Иванов', 'designer', :now)"_s,
                 {{u":proj"_s, project},
                  {u":oboz"_s, firm + u'.' + code + u'.' + numb},
                  {u":naim"_s, naim},
                  {u":now"_s, now}});
  }
  tx.commit();
}

int usage(QTextStream& err) {
  err << u"Usage: make_registry_database [--count N] FILE"_s << Qt::endl;
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTextStream err(stderr);
  QStringList args = app.arguments().mid(1);
  int count = 50000;
  if (const qsizetype at = args.indexOf(u"--count"_s); at >= 0) {
    bool ok = false;
    count = at + 1 < args.size() ? args.at(at + 1).toInt(&ok) : 0;
    if (!ok || count < 0) return usage(err);
    args.remove(at, 2);
  }
  if (args.size() != 1) return usage(err);
  const QString& file = args.at(0);
  try {
    database::MakeDatabase(file, database::DatabaseContent::Sample, true);
    platform::db::Connection conn;
    conn.open(file);
    addDesignations(conn, count);
  } catch (const std::exception& e) {
    err << u"make_registry_database: "_s << platform::describe(e) << Qt::endl;
    return 1;
  }
  return 0;
}
