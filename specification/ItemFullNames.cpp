// The full name of a purchased item written under a group heading: the heading names the kind in
// the plural, the type and the supplying document («Конденсаторы К10-17б АБВГ.460.107 ТУ»), the
// item row only what differs («К10-17б Н90 0,1 мкФ»); the catalogue gets the whole name in the
// singular («Конденсатор К10-17б Н90 0,1 мкФ АБВГ.460.107 ТУ»).

#include "frame/AppInfo.h"
#include "frame/ErrorHandler.h"
#include "frame/Messages.h"
#include "frame/vb/Like.h"
#include "frame/vb/Text.h"
#include "platform/core/Error.h"
#include "specification/Specification.h"

using namespace Qt::StringLiterals;

namespace {

// Where the supplying document begins in a text that matches the rule's pattern.
enum class Cut {
  AtFirst,         // at the first occurrence of the marker
  AfterFirstDash,  // one character after the first occurrence of the marker (its dash)
  LastTwoWords,    // at the last blank but one
  LastWord,        // at the last blank
  AtLastInside,    // at the last occurrence that ends before the text's last character
  OpeningQuote,    // at the last double quote before the closing one
};

struct DocumentRule {
  QString pattern;
  Cut cut;
  QString marker;
  bool inItem;  // tried on the item's text as well
};

const DocumentRule kDocumentRules[] = {
    {u"* ГОСТ*"_s, Cut::AtFirst, u" ГОСТ"_s, true},
    {u"* ОСТ*"_s, Cut::AtFirst, u" ОСТ"_s, false},
    {u"*-ОСТ *"_s, Cut::AfterFirstDash, u"-ОСТ "_s, false},
    {u"* ТУ[ 0-9]*"_s, Cut::AtFirst, u" ТУ"_s, true},
    {u"* ТУ"_s, Cut::LastTwoWords, {}, true},
    {u"*[! ]ТУ"_s, Cut::LastWord, {}, true},
    {u"*фирма*"_s, Cut::AtLastInside, u"фирма"_s, true},
    {u"*ф.*"_s, Cut::AtLastInside, u"ф."_s, true},
    {u"*?\""_s, Cut::OpeningQuote, {}, true},
};

qsizetype CutPosition(const QString& text, const DocumentRule& rule) {
  switch (rule.cut) {
    case Cut::AtFirst:
      return text.indexOf(rule.marker);
    case Cut::AfterFirstDash:
      return text.indexOf(rule.marker) + 1;
    case Cut::LastTwoWords: {
      const qsizetype last = text.lastIndexOf(u' ');
      return last > 0 ? text.lastIndexOf(u' ', last - 1) : -1;
    }
    case Cut::LastWord:
      return text.lastIndexOf(u' ');
    case Cut::AtLastInside: {
      const qsizetype from = text.size() - 1 - rule.marker.size();
      return from >= 0 ? text.lastIndexOf(rule.marker, from) : -1;
    }
    case Cut::OpeningQuote:
      return text.size() >= 2 ? text.lastIndexOf(u'"', text.size() - 2) : -1;
  }
  return -1;
}

// The document the first matching rule finds in the text; none when no rule matches. A rule
// that matches without a place to cut fails.
std::optional<QString> DocumentIn(const QString& text, bool item) {
  for (const DocumentRule& rule : kDocumentRules) {
    if ((item && !rule.inItem) || !vb::Like(text, rule.pattern)) continue;
    const qsizetype at = CutPosition(text, rule);
    if (at < 0) throw platform::Error(u"Не найдено начало документа в тексте «%1»"_s.arg(text), 5);
    return vb::Trim(text.mid(at));
  }
  return std::nullopt;
}

// The text an item and its group heading share: the item's first word when the heading holds
// it after a blank, else its text before the first (or the second) "-" held that way; none for
// an item of one word.
QString CommonPart(const QString& item, const QString& heading) {
  const qsizetype blank = item.indexOf(u' ');
  if (blank < 0) return QString();
  const QString word = item.left(blank);
  if (!word.isEmpty() && heading.contains(u' ' + word)) return word;
  QString common;
  for (qsizetype dash = item.indexOf(u'-'), n = 0; dash > 0 && n < 2;
       dash = item.indexOf(u'-', dash + 1), ++n)
    if (heading.contains(u' ' + item.left(dash))) common = item.left(dash);
  return common;
}

// The kinds of item in the plural and the singular. `all`: every occurrence is made singular;
// otherwise the one at the start. Longer plurals stand before the shorter ones they begin with.
struct Plural {
  const char16_t* many;
  const char16_t* one;
  bool all;
};

const Plural kPlurals[] = {
    {u"Антенны ", u"Антенна ", false},
    {u"Болты ", u"Болт ", true},
    {u"Вентиляторы ", u"Вентилятор ", true},
    {u"Вилки ", u"Вилка", false},
    {u"Винты ", u"Винт ", true},
    {u"Вставки плавкие ", u"Вставка плавкая", false},
    {u"Гайки ", u"Гайка", false},
    {u"Генераторы кварцевые ", u"Генератор кварцевый ", true},
    {u"Генераторы ", u"Генератор ", true},
    {u"Джамперы ", u"Джампер ", true},
    {u"Диодные сборки ", u"Диодная сборка", false},
    {u"Диоды ", u"Диод ", true},
    {u"Дроссели ", u"Дроссель", false},
    {u"Заглушки ", u"Заглушка", false},
    {u"Индикаторы единичные ", u"Индикатор единичный ", true},
    {u"Индикаторы ", u"Индикатор ", true},
    {u"Кабели высокочастотные ", u"Кабель высокочастотный", false},
    {u"Кабели ", u"Кабель", false},
    {u"Кассеты ", u"Кассета", false},
    {u"Катушки ", u"Катушка", false},
    {u"Клеммники ", u"Клеммник ", true},
    {u"Кнопки тактовые ", u"Кнопка тактовая", false},
    {u"Кнопки ", u"Кнопка", false},
    {u"Кольца ", u"Кольцо", false},
    {u"Конденсаторы ", u"Конденсатор ", true},
    {u"Крышки ", u"Крышка", false},
    {u"Микросхемы ", u"Микросхема", false},
    {u"Модули оптические ", u"Модуль оптический", false},
    {u"Модули ", u"Модуль", false},
    {u"Оптопары транзисторные ", u"Оптопара транзисторная", false},
    {u"Оптические приемники ", u"Оптический приемник ", true},
    {u"Передние панели ", u"Передняя панель", false},
    {u"Переключатели ", u"Переключатель", false},
    {u"Радиаторы ", u"Радиатор ", true},
    {u"Разъемы ", u"Разъем ", true},
    {u"Резонаторы кварцевые ", u"Резонатор кварцевый ", true},
    {u"Резонаторы ", u"Резонатор ", true},
    {u"Розетки ", u"Розетка", false},
    {u"Резисторы ", u"Резистор ", true},
    {u"Резисторные сборки ", u"Резисторная сборка", false},
    {u"Соединители клеммные ", u"Соединитель клеммный ", true},
    {u"Соединители ", u"Соединитель", false},
    {u"Сборки резисторные ", u"Сборка резисторная", false},
    {u"Стойки ", u"Стойка", false},
    {u"Транзисторы ", u"Транзистор ", true},
    {u"Трубки термоусадочные ", u"Трубка термоусадочная", false},
    {u"Трубки термоусаживаемые ", u"Трубка термоусаживаемая", false},
    {u"Трубки ", u"Трубка", false},
    {u"Фильтры ", u"Фильтр ", true},
    {u"Фальш-панели ", u"Фальш-панель", false},
    {u"Шайбы ", u"Шайба", false},
    {u"Шнуры ", u"Шнур ", true},
    {u"Экстракторы ", u"Экстрактор ", true},
    {u"Этикетки ", u"Этикетка", false},
};

}  // namespace

void clsSpecification::Document(QString& Naim, const QString& sNaTyDoc, QString& sDoc) {
  sDoc.clear();
  if (Naim.isEmpty()) return;
  if (const qsizetype blank = Naim.indexOf(u"(Загот"_s, 0, Qt::CaseInsensitive); blank >= 0)
    Naim = vb::RTrim(Naim.left(blank));
  Commun::GuardWith(
      [](const QString& d) { Commun::ShowPlainMessage(u"Document: "_s + d, frame::appInfo().title); }, false,
      [&] {
        std::optional<QString> doc = DocumentIn(sNaTyDoc, false);
        if (!doc) doc = DocumentIn(Naim, true);
        if (doc) sDoc = *doc;
        return true;
      });
}

QString clsSpecification::FullName(const QString& Naim, const QString& sNaTyDoc) {
  QString name = Naim;
  if (!sNaTyDoc.isEmpty()) {
    const QString common = CommonPart(Naim, sNaTyDoc);
    QString item = Naim;
    QString doc;
    Document(item, sNaTyDoc, doc);
    if (!common.isEmpty()) {
      name = sNaTyDoc;
      name.replace(common, item);
    } else if (!doc.isEmpty() && sNaTyDoc.contains(doc)) {
      name = vb::Trim(QString(sNaTyDoc).remove(doc)) + u' ' + item + u' ' + doc;
    } else {
      name = sNaTyDoc + u' ' + item;
    }
  }
  return ManyToOne(name);
}

QString clsSpecification::ManyToOne(QString& strMany) {
  for (const Plural& p : kPlurals) {
    const QString many = QString::fromUtf16(p.many);
    if (!strMany.startsWith(many)) continue;
    const QString one = QString::fromUtf16(p.one);
    if (p.all)
      strMany.replace(many, one);
    else  // the blank after the kind stays
      strMany = vb::RTrim(one) + strMany.mid(many.size() - 1);
    break;
  }
  return strMany;
}
