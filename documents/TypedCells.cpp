// Typed cells of data-entry rows brought into their fixed forms: unit exponents, section
// headings, the format column, the remark of documents copied on demand, and the position of an
// execution number. The page-boundary walk applies them row by row.

#include "documents/Ostrim.h"
#include "frame/ErrorHandler.h"
#include "frame/vb/Like.h"
#include "frame/vb/Text.h"

using namespace Qt::StringLiterals;

namespace {

// Each unit begins with a blank; its last character is the exponent digit.
const QString kUnits[] = {u" мм2"_s, u" мм3"_s, u" см2"_s, u" см3"_s, u" дм2"_s,
                          u" дм3"_s, u" м2"_s,  u" м3"_s,  u" км2"_s, u" км3"_s};

// Section names and every input that stands for each (digit, abbreviation, both typed in the
// Latin keyboard layout).
struct Section {
  QString name;
  QString inputs[5];
};
const Section kSections[] = {
    {u"Документация"_s, {u"0"_s, u"До"_s, u"Ljrevtynfwbz"_s, u"Lj"_s, u"Документация"_s}},
    {u"Комплексы"_s, {u"1"_s, u"Кс"_s, u"Rjvgktrcs"_s, u"Rc"_s, u"Комплексы"_s}},
    {u"Сборочные единицы"_s, {u"2"_s, u"Сб"_s, u"C,jhjxyst tlbybws"_s, u"C,"_s, u"Сборочные единицы"_s}},
    {u"Детали"_s, {u"3"_s, u"Де"_s, u"Ltnfkb"_s, u"Lt"_s, u"Детали"_s}},
    {u"Стандартные изделия"_s,
     {u"4"_s, u"Ст"_s, u"Cnfylfhnyst bpltkbz"_s, u"Cn"_s, u"Стандартные изделия"_s}},
    {u"Прочие изделия"_s, {u"5"_s, u"Пр"_s, u"Ghjxbt bpltkbz"_s, u"Gh"_s, u"Прочие изделия"_s}},
    {u"Материалы"_s, {u"6"_s, u"Ма"_s, u"Vfnthbfks"_s, u"Vf"_s, u"Материалы"_s}},
    {u"Комплекты"_s, {u"7"_s, u"Кт"_s, u"Rjvgktrns"_s, u"Rn"_s, u"Комплекты"_s}},
};

QString CellText(const xl::Range& cell) {
  const xl::Value v = cell.value2();
  if (v.isEmpty() || v.isError()) return QString();
  if (v.isText()) return v.text();
  return cell.text().value_or(QString());
}

// The cell beside, or the empty text at the sheet's edge.
QString TextBeside(const xl::Range& cell, int dCol) {
  if (cell.column() + dCol < 1) return QString();
  return CellText(cell.offset(0, dCol));
}

}  // namespace

void clsOstrim::UnitPowersSuperscript(const std::optional<xl::Range>& oCell) const {
  if (!oCell) return;
  const QString text = CellText(*oCell);
  if (vb::Trim(text).isEmpty()) return;
  // Every occurrence of every unit: "м2" followed later by "мм2" keeps both exponents raised.
  for (const QString& unit : kUnits) {
    for (qsizetype at = text.indexOf(unit); at >= 0; at = text.indexOf(unit, at + 1))
      oCell->characters(int(at + unit.size()), 1).font().setSuperscript(true);
  }
}

qint32 clsOstrim::IspSuffixPos(const QString& sObozRemembered, const QString& sOboz) const {
  if (sObozRemembered == sOboz || !ObozSameBase(sObozRemembered, sOboz)) return 0;
  qsizetype p = vb::InStrRev(sOboz, u"-"_s);
  if (p == 0) p = vb::InStrRev(sOboz, u"—"_s);
  if (p == 0 || p == sOboz.size()) return 0;
  const QString rest = vb::Mid(sOboz, p + 1);
  for (const QString& form : {u"###"_s, u"##"_s, u"#.##"_s, u"##.##"_s, u"###.##"_s})
    if (vb::Like(rest, form)) return static_cast<qint32>(p);
  return 0;
}

void clsOstrim::MultiplyAsDirected(const std::optional<QStringList>& vArrTdocsMAD, const xl::Range& oFrmt,
                                   const xl::Range& oOboz, const xl::Range& oPrim, qint32& r) {
  Commun::GuardWith(
      [](const QString& description) { Commun::ShowMessage(u"MultiplyAsDirected\r\r"_s + description); },
      false,
      [&] {
        if (!vArrTdocsMAD) return false;
        QString d = vb::Trim(CellText(oOboz));
        d.remove(u' ');
        if (d.isEmpty()) return false;
        QString f = oFrmt.text().value_or(QString());
        QString line1, line2;
        const bool carrier = vb::Like(d, u"*[ 0-9]ДН"_s) || vb::Like(d, u"*[ 0-9]ДН#"_s);
        if (carrier) {
          line1 = u"*) Диск"_s;
          line2 = u"оптический"_s;
          f = u"*)"_s;
        } else {
          bool match = false;
          for (const QString& code : *vArrTdocsMAD) {
            if (code.isEmpty()) continue;
            const QString lit = vb::LikeLiteral(code);
            if (code.startsWith(u'-') ? vb::Like(d, u"*"_s + lit) : vb::Like(d, u"*#"_s + lit)) {
              match = true;
              break;
            }
          }
          if (!match) return false;
          line1 = u"Размножать"_s;
          line2 = u"по указанию"_s;
          if (f != u"*)"_s) f = u"А4"_s;
        }
        const xl::Application app = ApplicationOf(oFrmt.worksheet());
        ExcelOptimizeScope bulk(app);
        app.setScreenUpdating(true);
        oFrmt.setValueLiteral(f);
        xl::Range prim = oPrim;
        if (f == u"*)"_s && !carrier) {
          prim = oPrim.offset(1, 0);
          ++r;
        }
        prim.setValueLiteral(line1);
        const xl::Worksheet ws = oPrim.worksheet();
        if (!CellText(ws.cells(prim.row() + 1, oOboz.column())).isEmpty()) {
          ++r;
          RowInsert(ws, prim.row() + 1, QString(), std::nullopt);
        }
        prim.offset(1, 0).setValueLiteral(line2);
        bulk.end();
        return true;
      });
}

void clsOstrim::FormatFromInput(const xl::Range& oFrmt, const xl::Range& oOboz, const xl::Range& oPrim) {
  const QString o = CellText(oOboz);
  if (o.isEmpty()) return;
  const QString typed = CellText(oFrmt);
  QString f = typed;
  f.remove(u' ');
  const QString m = CellText(oPrim);

  QString v;
  // A sheet of several formats ("А4х3": Latin or Cyrillic letters, blanks anywhere) is kept, in
  // its one written form; it is neither "А3" nor forced to "А4".
  const bool multiple = vb::Like(f, u"[AaАа]#[xXхХ]#"_s);
  if (multiple) {
    v = u"А"_s + f.at(1) + u"х"_s + f.at(3);
  } else if (f.isEmpty()) {
  } else if (vb::Like(f, u"А[0-5]"_s) && f.size() == 2) {
    v = f;  // «А 4» is written "А4"; an unchanged text is not rewritten below
  } else {
    for (const QChar digit : u"012345"_s) {
      if (f.contains(digit)) {
        v = u"А"_s + digit;
        break;
      }
    }
    if (v.isEmpty() && f != u"*)"_s && (f.contains(u'*') || f.contains(u')'))) v = u"*)"_s;
  }
  if (!multiple && f != u"А4"_s) {
    const QString p12 = u"[А-Я][А-Я][А-Я][А-Я].######.###"_s;
    const QString p34 = u"[А-Яа-я0-9][А-Яа-я0-9][1-6].###.###"_s;
    const QString q12 = u"[А-Я][А-Я][А-Я][А-Я].7[123456]####.###"_s;
    const QString q34 = u"[А-Яа-я0-9][А-Яа-я0-9][789].###.###"_s;
    const QString isp = u"[-—]##"_s;
    const auto any = [&](const QString& a, const QString& b) {
      return vb::Like(o, a) || vb::Like(o, a + isp) || vb::Like(o, b) || vb::Like(o, b + isp);
    };
    if (any(p12, p34) && !any(q12, q34)) v = u"А4"_s;
  }
  if (!v.isEmpty() && v != typed) {
    ExcelOptimizeScope bulk(ApplicationOf(oFrmt.worksheet()));
    oFrmt.setValueLiteral(v);
    bulk.end();
  }
  if (v == u"*)"_s && !m.startsWith(u"*)"_s)) {
    ExcelOptimizeScope bulk(ApplicationOf(oPrim.worksheet()));
    oPrim.setValueLiteral(u"*)"_s + m);
    bulk.end();
  }
}

void clsOstrim::SectionNameFromInput(const xl::Range& oNaim) {
  const QString t = CellText(oNaim);
  if (t.isEmpty()) return;
  const QString l = TextBeside(oNaim, -1);
  const QString r = TextBeside(oNaim, 1);
  if (oNaim.font().underline() == xl::XlUnderlineStyle::Single)
    oNaim.setHorizontalAlignment(xl::XlHAlign::Center);
  for (const Section& s : kSections) {
    for (const QString& input : s.inputs) {
      if (t != input) continue;
      ExcelOptimizeScope bulk(ApplicationOf(oNaim.worksheet()));
      oNaim.setVerticalAlignment(VerticAlignByUser());
      oNaim.setHorizontalAlignment(xl::XlHAlign::Center);
      oNaim.font().setUnderline(xl::XlUnderlineStyle::Single);
      oNaim.setValueLiteral(s.name.left(1).toUpper() + s.name.mid(1).toLower());
      bulk.end();
      return;
    }
  }
  if (l.isEmpty() && r.isEmpty()) return;
  const QString capital = t.left(1).toUpper() + t.mid(1);
  if (capital != t) {
    ExcelOptimizeScope bulk(ApplicationOf(oNaim.worksheet()));
    oNaim.setValueLiteral(capital);
    bulk.end();
  }
}
