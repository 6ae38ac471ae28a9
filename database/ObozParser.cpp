#include "database/ObozParser.h"

#include <QStringList>

#include "database/CacheTable.h"
#include "database/DesiDocDB.h"
#include "database/DocTypes.h"
#include "frame/CommunText.h"
#include "frame/ErrorHandler.h"
#include "frame/Func.h"
#include "frame/vb/Like.h"
#include "frame/vb/Text.h"

using namespace Qt::StringLiterals;
using vb::InStr;
using vb::Left;
using vb::Like;
using vb::Mid;
using vb::Trim;

namespace database {

namespace {

const QString kBlank = u" "_s;
const QString kIzm = u"изм."_s;
const QString kBullet = u"•"_s;
// "1М" with the Cyrillic letter, the form the code takes in the catalogue.
const QString kCode1MUd = u"1\u041C-УД"_s;

// The helper object of the parser; its members used here keep no state between calls.
const clsFunc& func() {
  static const clsFunc f;
  return f;
}

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

bool isLetter(QChar c) {
  const char16_t u = c.unicode();
  return (u >= u'А' && u <= u'я') || u == u'Ё' || u == u'ё' || (u >= u'A' && u <= u'Z') ||
         (u >= u'a' && u <= u'z');
}

bool hasLetter(const QString& s) {
  for (QChar c : s)
    if (isLetter(c)) return true;
  return false;
}

// The text between the first `mark` (letter case ignored) and the next one, or the end.
QString afterFirst(const QString& s, const QString& mark) {
  const qsizetype p = InStr(s, mark, vb::Compare::Text);
  if (p == 0) return QString();
  const qsizetype from = p + mark.size();
  const qsizetype q = InStr(from, s, mark, vb::Compare::Text);
  return q == 0 ? Mid(s, from) : Mid(s, from, q - from);
}

// The change number written after "изм." in s: its first run of digits without leading zeros.
QString izmAfterMark(const QString& s) { return func().ExtractNaturalNumber(afterFirst(s, kIzm)); }

// The code 1М made a word of its own: «АБВГ.123456.0011М» and «АБВГ.123456.001 1М(2)» become
// «АБВГ.123456.001 1М», «… 1М(2)»; «…СБ 1М-УД» is the code «СБ1М-УД»; «… 1M-УД» with a Latin M
// is «… 1М-УД». Only the first rule whose pattern the whole text matches is applied, in any
// letter case. A rule touches the designation's own suffix alone: the 1М of the first three
// rules is set apart only when the text before it is one word (the designation), so a name that
// merely ends in digits and 1М («АБВГ.123456.001 Кабель 21М») keeps every character and blank.
QString separateCode1M(const QString& s) {
  const QString upper = s.toUpper();
  // The designation before the last n characters, a blank and those characters.
  const auto setApart = [&](qsizetype n) {
    const QString head = Trim(s.left(s.size() - n));
    return head.isEmpty() || head.contains(u' ') ? s : head + kBlank + s.right(n);
  };
  if (Like(upper, u"*[ 0-9]1[\u041CM]"_s)) return setApart(2);
  if (Like(upper, u"*[ 0-9]1[\u041CM](#)"_s)) return setApart(5);
  if (Like(upper, u"*##[ 0-9]1[\u041CM](##)"_s)) return setApart(6);
  if (Like(upper, u"*СБ 1[M\u041C]-УД*"_s)) {
    const QString joined = u"СБ1\u041C-УД"_s;
    return QString(s)
        .replace(u"СБ 1M-УД"_s, joined, Qt::CaseInsensitive)
        .replace(u"СБ 1\u041C-УД"_s, joined, Qt::CaseInsensitive);
  }
  if (Like(upper, u"*[ 0-9]1[M\u041C]-УД*"_s)) {
    const QString t = QString(s).replace(u"1M-УД"_s, kCode1MUd, Qt::CaseInsensitive);
    const qsizetype first = t.indexOf(kCode1MUd, 0, Qt::CaseInsensitive);
    const qsizetype from = first + kCode1MUd.size();
    const qsizetype next = t.indexOf(kCode1MUd, from, Qt::CaseInsensitive);
    return Trim(t.left(first)) + kBlank + kCode1MUd + t.mid(from, next < 0 ? -1 : next - from);
  }
  return s;
}

bool isInventory(const QString& type) {
  return type == u"Опись папки"_s || type == u"Опись альбома"_s || type == u"Опись футляра"_s;
}

}  // namespace

bool ObozParser::ThisDocCode(const QString& sStr, QString& sDocCode, QString& sDocTypeOneLine,
                             QString& sDocTypeMultiLine, QString& sStringDocTypes,
                             bool /*bDocTypeForON*/) const {
  sDocCode.clear();
  sDocTypeOneLine.clear();
  sDocTypeMultiLine.clear();
  return Commun::Guard(
      u"ThisDocCode"_s, false,
      [&] {
        // Codes are read in capitals (a suffix "-лу" is "-ЛУ"); the code keeps its letters as typed.
        QString s = Commun::DesignationBlanks(sStr), suffix, sheet;
        // The tests run one after another on what the one before left: «СБ-УЛ-ЛУ» loses both
        // suffixes and keeps the second, "-УЛ".
        if (Like(s.toUpper(), u"*?*-[ЛУ][ДЛУ]"_s)) {
          const struct {
            const char16_t* pattern;
            const char16_t* sheet;
          } suffixes[] = {{u"*?*-ЛУ", u"Лист утверждения"},
                          {u"*?*-УЛ", u"Удостоверяющий лист"},
                          {u"*?*-УД", u"Удостоверяющий лист"}};
          for (const auto& x : suffixes)
            if (Like(s.toUpper(), QString::fromUtf16(x.pattern))) {
              suffix = s.right(3);
              sheet = QString::fromUtf16(x.sheet);
              s.chop(3);
            }
        }
        if (const qsizetype p = InStr(s, u"."_s)) s = Left(s, p - 1);
        if (const qsizetype p = InStr(s, u"/"_s)) s = Left(s, p - 1);

        const QString withDigit3 = vb::Replace(s.toUpper(), u"З"_s, u"3"_s);
        // A catalogue never read, or read empty, simply holds no code.
        const bool usable = m_catalogue && m_catalogue->columns() >= tdoc::kColumns;
        const int rows = usable ? m_catalogue->rows() : 0;
        for (int r = 0; r < rows; ++r) {
          const QString& code = (*m_catalogue)(tdoc::kCode, r);
          if (!vb::TextEquals(code, s) && !vb::TextEquals(code, withDigit3)) continue;
          sDocCode = s + suffix;
          sDocTypeOneLine = (*m_catalogue)(tdoc::kType, r);
          sDocTypeMultiLine = (*m_catalogue)(tdoc::kTypeMultiLine, r);
          if (!sheet.isEmpty()) {
            sDocTypeOneLine += u". "_s + sheet;
            sDocTypeMultiLine += u"."_s + vb::kCrLf + sheet;
          }
          sStringDocTypes += kBullet + sDocTypeOneLine;
        }
        sStringDocTypes += kBullet;
        return !sDocTypeOneLine.isEmpty() && !sDocTypeMultiLine.isEmpty();
      },
      Commun::ErrSep::TwoCrLf);
}

QString ObozParser::ObozFromString(const QString& sStr, QString& sObozProd, QString& sCodeDoc,
                                   QString& sTypeDocOneLine, QString& sTypeDocMultiLine, QString& sNaimen,
                                   QString& sObozWithSpace, QString& sIzme, QString& sIzmRnd,
                                   QString& sStringDocTypes, bool bDocTypeForON) const {
  QString result;
  for (QString* out :
       {&sObozProd, &sCodeDoc, &sTypeDocOneLine, &sTypeDocMultiLine, &sNaimen, &sIzme, &sIzmRnd})
    out->clear();
  Commun::GuardVoid(
      u"ObozFromString"_s,
      [&] {
        QString s = Trim(Commun::DesignationBlanks(sStr));
        if (s.isEmpty()) return;
        while (s.contains(u"  "_s)) s.replace(u"  "_s, kBlank);
        s = separateCode1M(s);
        if (InStr(s, kIzm, vb::Compare::Text) > 0) sIzme = izmAfterMark(s);

        // The working text: the whole text when the second word is a code, else the first word.
        QString working = s;
        const QStringList words = vb::Split(s, kBlank);
        bool codeWord = false;
        if (words.size() >= 2) {
          QString second = words.at(1);
          // «СБ(2)»: the change in parentheses is taken off the code word; «(1234)» stays whole.
          const qsizetype paren = InStr(second, u"("_s);
          const QString secondWhole = second;
          if (paren > 1) second = Left(second, paren - 1);
          QString code, multiLine;
          if (ThisDocCode(second, code, sTypeDocOneLine, multiLine, sStringDocTypes, false)) {
            codeWord = true;
            sObozProd = words.at(0);
            sCodeDoc = second;
            if (words.size() >= 3) sNaimen = words.mid(2).join(kBlank);
            sObozWithSpace = Trim(sObozProd + kBlank + sCodeDoc);
            result = sObozProd + sCodeDoc;
            if (paren > 1) {
              const QString inside = Mid(secondWhole, paren + 1);
              const qsizetype close = InStr(inside, u")"_s);
              if (close == 0)
                sIzme.clear();
              else
                sIzme += Left(inside, close - 1);
            }
          } else {
            sTypeDocOneLine.clear();
            QStringList rest = words.mid(1);
            rest[0] = second;
            sNaimen = rest.join(kBlank);
            working = words.at(0);
          }
        }

        if (!codeWord) {
          // A change in parentheses of one to three digits: «…СБ(2)», «…(12) Корпус». A bracket
          // that is never closed before the next "(" («А.1((2)») carries no change number.
          bool taken = false;
          if (Like(working, u"*(#)*"_s) || Like(working, u"*(##)*"_s) || Like(working, u"*(###)*"_s)) {
            const QString piece = vb::Split(working, u"("_s).value(1);
            const qsizetype close = InStr(piece, u")"_s);
            if (close > 0) {
              sIzmRnd = piece;
              sIzme = Left(piece, close - 1);
              taken = true;
            }
          }
          if (!taken && !sNaimen.isEmpty() && InStr(sNaimen, kIzm, vb::Compare::Text) > 0)
            sIzme = izmAfterMark(sNaimen);

          const qsizetype paren = InStr(working, u"("_s);
          const QString head = paren > 0 ? Left(working, paren - 1) : working;
          if (head.isEmpty()) return;
          const QStringList parts = vb::Split(head, u"."_s);
          if (parts.size() < 2) {
            sNaimen = head;  // a word without a point is no designation
            return;
          }

          // The firm part, then the parts without letters; the first part with a letter holds
          // the serial number's digits (and an execution "-01") and, from its first other
          // character on, the document code.
          QStringList numbers;
          QString digitRun;
          for (qsizetype i = 1; i < parts.size(); ++i) {
            const QString& part = parts.at(i);
            if (!hasLetter(part)) {
              numbers << part;
              continue;
            }
            qsizetype k = 0;
            while (k < part.size() && (isDigit(part.at(k)) || part.at(k) == u'-')) ++k;
            digitRun = part.left(k);
            sCodeDoc = part.mid(k);
            QString code;
            if (!ThisDocCode(sCodeDoc, code, sTypeDocOneLine, sTypeDocMultiLine, sStringDocTypes,
                             bDocTypeForON)) {
              sTypeDocOneLine.clear();
              sTypeDocMultiLine.clear();
            }
            if (i + 1 < parts.size()) {
              // «…ОП.2»: the number of the folder, album or case goes into the type too.
              const QString& next = parts.at(i + 1);
              sCodeDoc += u"."_s + next;
              if (isInventory(sTypeDocOneLine)) sTypeDocOneLine += u" № "_s + next;
            }
            break;
          }
          sObozProd = parts.at(0);
          if (!numbers.isEmpty()) sObozProd += u"."_s + numbers.join(u"."_s);
          if (!digitRun.isEmpty()) sObozProd += u"."_s + digitRun;
          sObozWithSpace = Trim(sObozProd + kBlank + sCodeDoc);
          result = sObozProd + sCodeDoc;
        }

        if (sIzme.isEmpty())
          sIzme = QString::number(func().IzmFromFFN(result, working, &sNaimen));
        else
          sIzmRnd = u"("_s + sIzme + u")"_s;

        if (sNaimen.isEmpty()) {
          const QString plain = result + sIzmRnd;
          const QString spaced = sObozProd + kBlank + sCodeDoc + sIzmRnd;
          if (working.startsWith(plain, Qt::CaseInsensitive))
            sNaimen = working.mid(plain.size());
          else if (working.startsWith(spaced, Qt::CaseInsensitive))
            sNaimen = working.mid(spaced.size());
        }
        sNaimen = Trim(sNaimen);

        if (sTypeDocOneLine.isEmpty() && sCodeDoc.isEmpty()) {
          sTypeDocOneLine =
              Like(sObozProd, u"[А-Я][А-Я][А-Я][А-Я].7[1-6]*"_s) ? u"Чертеж детали"_s : u"Спецификация"_s;
        }
        if (sTypeDocMultiLine.isEmpty()) sTypeDocMultiLine = sTypeDocOneLine;
      },
      Commun::ErrSep::TwoCr);
  return result;
}

}  // namespace database

QString clsDesiDocDB::ObozFromString(const QString& sStr, QString& sObozProd, QString& sCodeDoc,
                                     QString& sTypeDocOneLine, QString& sTypeDocMultiLine, QString& sNaimen,
                                     QString& sObozWithSpace, QString& sIzme, QString& sIzmRnd,
                                     QString& sStringDocTypes, bool bDocTypeForON) const {
  return database::ObozParser(&m_caches.arrTDocDB)
      .ObozFromString(sStr, sObozProd, sCodeDoc, sTypeDocOneLine, sTypeDocMultiLine, sNaimen, sObozWithSpace,
                      sIzme, sIzmRnd, sStringDocTypes, bDocTypeForON);
}

bool clsDesiDocDB::ThisDocCode(const QString& sStr, QString& sDocCode, QString& sDocTypeOneLine,
                               QString& sDocTypeMultiLine, QString& sStringDocTypes,
                               bool bDocTypeForON) const {
  return database::ObozParser(&m_caches.arrTDocDB)
      .ThisDocCode(sStr, sDocCode, sDocTypeOneLine, sDocTypeMultiLine, sStringDocTypes, bDocTypeForON);
}
