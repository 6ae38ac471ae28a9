/*
 * Builds the picker's section tree and works out, from a clicked node's key and path, its section,
 * what the form shows and which group or kind code the list is filled with. BuildTree lists the
 * nodes, PathOf climbs their parent keys to make a path, and SwitchFor puts key and path through
 * SectionOfPath and the group tests into one SectionSwitch. The group lists both create keys and
 * later recognise them, so a changed text alters both sides. No state is kept between calls beyond
 * constant lists.
 */
#include "windows/picker/PickerSections.h"

#include <algorithm>

namespace picker {

namespace {

using namespace Qt::StringLiterals;

// Initialisation within a file runs top down and kSections copies these strings, so they must stay
// above it.
const QString kStan = u"Стандартные изделия"_s;
const QString kPrch = u"Прочие изделия"_s;
const QString kMate = u"Материалы"_s;
const QString kKomt = u"Комплекты"_s;

// The sections in the order a path is tested against them, after "Документация".
const QStringList kSections = {u"Комплексы"_s, u"Сборочные единицы"_s,
                               u"Детали"_s,    u"Программные изделия и базы данных"_s,
                               kStan,          kPrch,
                               kMate,          kKomt};

// The words of the documentation subtree's keys that give the format list.
const QStringList kDocWords = {
    u"Чертежи"_s,        u"Схемы"_s,          u"Электрические"_s,  u"Гидравлические"_s,
    u"Пневматические"_s, u"Газовые"_s,        u"Кинематические"_s, u"Вакуумные"_s,
    u"Оптические"_s,     u"Энергетические"_s, u"Деления"_s,        u"Комбинированные"_s,
    u"Тексты"_s,         u"Производство"_s,   u"Эксплуатация"_s,   u"Ремонт"_s};

// A kind code by the first word of the node's key; the production node refined by its child.
struct KindRule {
  const char16_t* word;
  const char16_t* code;
};
// The first match wins, so order matters: a key holding both "Схемы" and "Электрические" would
// give "2", not "2,0". The nodes under schemes and texts avoid this by having keys without their
// parent's word.
constexpr KindRule kKindRules[] = {
    {u"Чертежи", u"1"},
    {u"Схемы", u"2"},
    {u"Электрические", u"2,0"},
    {u"Гидравлические", u"2,1"},
    {u"Пневматические", u"2,2"},
    {u"Газовые", u"2,3"},
    {u"Кинематические", u"2,4"},
    {u"Вакуумные", u"2,5"},
    {u"Оптические", u"2,6"},
    {u"Энергетические", u"2,7"},
    {u"Деления", u"2,8"},
    {u"Комбинированные", u"2,9"},
    {u"Носители данных", u"3,8"},
    {u"Тексты", u"3"},
    {u"Производство", u"3"},
    {u"Эксплуатация", u"4"},
    {u"Ремонт", u"5"},
};
constexpr KindRule kProductionRules[] = {{u"Ведомости", u"3,0"}, {u"ТУ и ПМ", u"3,2"}, {u"Таблицы", u"3,3"},
                                         {u"Расчеты", u"3,4"},   {u"И...", u"3,5"},    {u"Д...", u"3,6"}};

// Must equal the word in kKindRules: DocKindCode compares the two before it looks for a
// refinement, and on a mismatch every production child would fall back to "3".
const QString kProduction = u"Производство"_s;

}  // namespace

// Built on the first call and kept to the end of the program, so the reference stays valid. The
// plural goes into the node's key; the singular is what IsStanGroup hands back.
const QList<StanKind>& StanKinds() {
  static const QList<StanKind> kinds = {
      {u"Болт", u"Болты", u"bolt"},
      {u"Вал", u"Валы", u"stan"},
      {u"Винт", u"Винты", u"vint"},
      {u"Втулка", u"Втулки", u"stan"},
      {u"Гайка", u"Гайки", u"nut"},
      {u"Заклепка", u"Заклепки", u"rivet"},
      {u"Кольцо", u"Кольца", u"ring"},
      {u"Лепесток", u"Лепестки", u"stan"},
      {u"Ось", u"Оси", u"stan"},
      {u"Пломба", u"Пломбы", u"stan"},
      {u"Подшипник", u"Подшипники", u"bearing"},
      {u"Трубка", u"Трубки", u"stan"},
      {u"Шайба", u"Шайбы", u"washer"},
      {u"Шпилька", u"Шпильки", u"sbolt"},
      {u"Штифт", u"Штифты", u"pin"},
      {u"Шуруп", u"Шурупы", u"stan"},
  };
  return kinds;
}

const QStringList& PrchGroups() {
  static const QStringList groups = {u"Инструменты и оснастка"_s,
                                     u"Компьютеры и их части"_s,
                                     u"Крепежные изделия"_s,
                                     u"Мебель и фурнитура"_s,
                                     u"Несущие конструкции"_s,
                                     u"Оптические изделия"_s,
                                     u"Приборы измерительные"_s,
                                     u"Приборы полупроводниковые"_s,
                                     u"Приборы радиоэлектронные"_s,
                                     u"Сетевое оборудование"_s,
                                     u"Системы"_s,
                                     u"Упаковка и ее части"_s,
                                     u"Устройства (стойки, шкафы)"_s,
                                     u"ЭРИ (Кроме соединителей)"_s,
                                     u"ЭРИ (Соединители)"_s,
                                     u"Электротехнические изделия"_s};
  return groups;
}

const QStringList& MateGroups() {
  static const QStringList groups = {u"Металлы черные"_s,
                                     u"Магнитоэлектрки и ферромагнетики"_s,
                                     u"Металлы цветные, благородные, редкие"_s,
                                     u"Кабели, провода, шнуры"_s,
                                     u"Пластмасса, пресс-материалы"_s,
                                     u"Бумага, текстиль"_s,
                                     u"Лесоматериалы"_s,
                                     u"Резина, кожа"_s,
                                     u"Минералы, керамика, стекло"_s,
                                     u"Лаки, краски, нефтепродукты, химикаты"_s};
  return groups;
}

// Keys differ in form by depth: with an empty prefix the drawings node is "Документация_Чертежи",
// a scheme kind just "Электрические", a production child "ПроизводствоВедомости" with no
// separator. The section therefore cannot be told from the key alone, and SectionOfPath works on
// the path.
QList<SectNode> FillingTreeViewDocu(const QString& root, const QString& prefix) {
  const QString top = prefix + root;
  QList<SectNode> nodes{{top, kDocs, u"doku"_s, QString()}};
  // Puts the prefix before the key but not before the parent, so a parent passed in must already
  // carry it, as top, schemes and texts do.
  const auto add = [&](const QString& key, const QString& text, const char16_t* picture,
                       const QString& parent) {
    nodes.append({prefix + key, text, QString::fromUtf16(picture), parent});
  };
  const auto below = [&](const QString& text) { return root + u'_' + text; };
  add(below(u"Чертежи"_s), u"Чертежи"_s, u"dokudwg", top);
  add(below(u"Схемы"_s), u"Схемы"_s, u"dokusch", top);
  const QString schemes = prefix + below(u"Схемы"_s);
  const struct {
    const char16_t* text;
    const char16_t* picture;
  } kinds[] = {{u"Электрические", u"dokuelec"},  {u"Гидравлические", u"dokuhydr"},
               {u"Пневматические", u"dokupneu"}, {u"Газовые", u"dokugas"},
               {u"Кинематические", u"dokukine"}, {u"Вакуумные", u"dokuvacu"},
               {u"Оптические", u"dokuopti"},     {u"Энергетические", u"dokuener"},
               {u"Деления", u"dokudivi"},        {u"Комбинированные", u"dokucomb"}};
  for (const auto& kind : kinds)
    add(QString::fromUtf16(kind.text), QString::fromUtf16(kind.text), kind.picture, schemes);
  add(below(u"Тексты"_s), u"Тексты"_s, u"dokutxt", top);
  const QString texts = prefix + below(u"Тексты"_s);
  add(kProduction, kProduction, u"dokuman", texts);
  for (const KindRule& rule : kProductionRules)
    add(kProduction + QString::fromUtf16(rule.word), QString::fromUtf16(rule.word), u"dokuman",
        prefix + kProduction);
  add(u"Эксплуатация"_s, u"Эксплуатация"_s, u"dokuexp", texts);
  add(u"Ремонт"_s, u"Ремонт"_s, u"dokurep", texts);
  add(below(u"Носители данных"_s), u"Носители данных"_s, u"dokutxt", top);
  return nodes;
}

QList<SectNode> BuildTree(bool hasNotes) {
  QList<SectNode> tree = FillingTreeViewDocu(kDocs);
  const auto top = [&](const QString& text, const char16_t* picture) {
    tree.append({text, text, QString::fromUtf16(picture), QString()});
  };
  const auto child = [&](const QString& parent, const QString& text, const QString& picture,
                         bool underscore = true) {
    // "Стандартные изделия" and "Болты" give "Стандартные изделия_Болты". ItemGroupOf and the
    // rest-group test in IsStanGroup look for this underscore, so it cannot change on its own.
    tree.append({parent + (underscore ? u"_"_s : QString()) + text, text, picture, parent});
  };
  top(u"Комплексы"_s, u"koms");
  top(u"Сборочные единицы"_s, u"sbor");
  top(u"Детали"_s, u"deta");
  top(u"Программные изделия и базы данных"_s, u"pibd");
  top(kStan, u"stan");
  for (const StanKind& kind : StanKinds())
    child(kStan, QString::fromUtf16(kind.plural), QString::fromUtf16(kind.picture));
  child(kStan, kOtherStan, u"stanother"_s);
  top(kPrch, u"prch");
  for (const QString& group : PrchGroups()) child(kPrch, group, u"prch"_s);
  child(kPrch, kOtherPrch, u"prchother"_s);
  top(kMate, u"mate");
  for (const QString& group : MateGroups()) child(kMate, group, u"mate"_s);
  child(kMate, kOtherMate, u"mateother"_s);
  top(kKomt, u"komt");
  const struct {
    const char16_t* text;
    const char16_t* picture;
  } kits[] = {{u"Ведомость эксплуатацилннох документов", u"dokuexp"},
              {u"Ведомость документов для  ремонта", u"dokurep"},
              {u"Комплект монтажных частей", u"komt"},
              {u"Комплект сменных частей", u"komt"},
              {u"Комплект запасных частей", u"komt"},
              {u"Комплект инструмента и принадлежностей", u"komt"},
              {u"Комплект укладочных средств", u"komt"},
              {u"Программная продукция", u"komt"},
              {u"Прочие комплекты", u"komt"},
              {u"Упаковка", u"komt"}};
  // The key "Комплекты_Упаковка" is not taken for the purchased group "Упаковка и ее части",
  // because IsPrchGroup needs the group's whole text in the key.
  for (const auto& kit : kits) child(kKomt, QString::fromUtf16(kit.text), QString::fromUtf16(kit.picture));
  tree.append({kNotesNode, kNotesNode, hasNotes ? u"note"_s : u"nonote"_s, QString()});
  return tree;
}

// Climbs from the node to the root, putting each text in front: "Электрические" becomes
// "Документация\Схемы\Электрические". The parent links must end in an empty key, since a loop
// among them would never finish.
QString PathOf(const QList<SectNode>& tree, const QString& key) {
  QStringList texts;
  QString at = key;
  while (!at.isEmpty()) {
    const auto node = std::find_if(tree.begin(), tree.end(), [&](const SectNode& n) { return n.key == at; });
    // An unknown parent on the way up also gives an empty path, not a partial one.
    if (node == tree.end()) return QString();
    texts.prepend(node->text);
    at = node->parent;
  }
  return texts.join(kPathSeparator);
}

// Tests run from the bare section to the kinds to the rest group. "Стандартные изделия_Болты"
// gives "Болт" and true. A key that matches nothing still leaves kOtherStan in group, so only the
// returned value tells whether the node is a standard one.
bool IsStanGroup(const QString& key, QString& group) {
  if (key == kStan) {
    group = kStan;
    return true;
  }
  for (const StanKind& kind : StanKinds())
    if (key.contains(QString::fromUtf16(kind.plural))) {
      group = QString::fromUtf16(kind.singular);
      return true;
    }
  group = kOtherStan;
  return key.contains(kStan + u'_' + kOtherStan);
}

// The bare section is compared for equality, the groups by containment, so a key with other text
// around the group's name still matches.
bool IsPrchGroup(const QString& key) {
  if (key == kPrch || key.contains(kOtherPrch)) return true;
  return std::any_of(PrchGroups().begin(), PrchGroups().end(),
                     [&](const QString& g) { return key.contains(g); });
}

bool IsMateGroup(const QString& key) {
  if (key == kMate || key.contains(kOtherMate)) return true;
  return std::any_of(MateGroups().begin(), MateGroups().end(),
                     [&](const QString& g) { return key.contains(g); });
}

// A section name in front is cut off with its underscore: "Прочие изделия_Системы" loses 15
// characters and gives "Системы".
QString ItemGroupOf(const QString& key) {
  for (const QString& section : {kPrch, kMate}) {
    if (key == section) return QString();
    if (key.startsWith(section + u'_')) return key.mid(section.size() + 1);
  }
  // Here neither section starts the key; the section name with its underscore is removed wherever
  // it occurs, and a key without it comes back unchanged.
  return QString(key).remove(kPrch + u'_').remove(kMate + u'_');
}

// Compares only the start of the path, so a node at any depth gets its top-level section. An empty
// path, which PathOf gives for an unknown key, matches none and hands the key back.
QString SectionOfPath(const QString& path, const QString& key, const QString& notesHeading) {
  if (path.startsWith(kDocs)) return kDocs;
  for (const QString& section : kSections)
    if (path.startsWith(section)) return section;
  if (path.startsWith(kNotesNode)) return notesHeading;
  return key;
}

// The root is tested by equality, as its text also begins keys such as "Документация_Схемы", which
// gives "2". "ПроизводствоТУ и ПМ" matches "Производство" and is refined to "3,2"; "Производство"
// alone finds no child word and gives "3". A key with no known word gives an empty string.
QString DocKindCode(const QString& key) {
  if (key == kDocs) return u"0"_s;
  for (const KindRule& rule : kKindRules) {
    if (!key.contains(QString::fromUtf16(rule.word))) continue;
    if (rule.word == kProduction)
      for (const KindRule& refined : kProductionRules)
        if (key.contains(QString::fromUtf16(refined.word))) return QString::fromUtf16(refined.code);
    return QString::fromUtf16(rule.code);
  }
  return QString();
}

// The section comes from the path, while the format box, favourites view and combo are chosen
// mainly by the key. Where a branch leaves size, favourView or groupTo unset, the default tells
// the form to keep that control as it is.
SectionSwitch SwitchFor(const QString& key, const QString& path, const QString& notesHeading, bool favourShow,
                        bool onlySelected) {
  SectionSwitch s;
  s.section = SectionOfPath(path, key, notesHeading);
  const bool docs = s.section == kDocs;
  s.orderButtons = docs && !onlySelected;
  // Off for the three catalogue sections; groupTools below is its exact opposite, so one of the
  // two sets is on for every node.
  s.fraSect = s.section != kMate && s.section != kPrch && s.section != kStan;
  s.quantity = !docs;
  s.unit = s.section == kMate;
  s.approval = path.contains(kDocs);
  // Tested by key because s.section already holds notesHeading for this node.
  s.notes = key == kNotesNode;
  s.groupTools = !s.fraSect;

  // The format box, the favourites view and the combo, by the first row that matches. The words
  // of the documentation subtree are tested on its own keys only: a group of other items such
  // as "Оптические изделия" is no scheme.
  QString group;
  if (key == kDocs || (docs && std::any_of(kDocWords.begin(), kDocWords.end(),
                                           [&](const QString& w) { return key.contains(w); }))) {
    s.size = SizeBox::Formats;
  } else if (key == u"Комплексы" || key == u"Сборочные единицы") {
    s.size = SizeBox::A4Fixed;
    s.favourView = false;
  } else if (key == u"Детали") {
    s.size = SizeBox::Formats;
    s.favourView = false;
  } else if (key == u"Программные изделия и базы данных") {
    // size is not set, so the format box stays as the previous node left it.
    s.favourView = false;
  } else if (IsStanGroup(key, group)) {
    s.size = SizeBox::EmptyFixed;
    s.favourView = favourShow;
    s.groupTo = std::pair{true, false};
  } else if (IsPrchGroup(key)) {
    s.size = SizeBox::EmptyFixed;
    s.favourView = favourShow;
    s.groupTo = std::pair{false, true};
  } else if (IsMateGroup(key)) {
    s.favourView = favourShow;
    // Both flags on give the longest combo: 1 standard, 17 purchased and 11 material items, 29 in
    // all.
    s.groupTo = std::pair{true, true};
  } else if (key.startsWith(kKomt) || key == kNotesNode) {
    s.size = SizeBox::EmptyFixed;
    s.favourView = false;
  }
  return s;
}

// Standard items come in as the single section, not by kind, while purchased items and materials
// come group by group, each set closed by its rest group.
QList<GroupItem> FillingGroupTo(bool stan, bool prch) {
  QList<GroupItem> items;
  if (stan) items.append({kStan, u"stan"_s});
  if (prch) {
    for (const QString& g : PrchGroups()) items.append({g, u"prch"_s});
    items.append({kOtherPrch, u"prchother"_s});
  }
  for (const QString& g : MateGroups()) items.append({g, u"mate"_s});
  items.append({kOtherMate, u"mateother"_s});
  return items;
}

// Kept by hand: a picture newly named in BuildTree, StanKinds or FillingGroupTo must be added here
// for the list to stay complete.
const QStringList& PictureKeys() {
  static const QStringList keys = {
      u"doku"_s,     u"dokudwg"_s,   u"dokusch"_s,  u"dokuelec"_s,  u"dokuhydr"_s, u"dokupneu"_s,
      u"dokugas"_s,  u"dokukine"_s,  u"dokuvacu"_s, u"dokuopti"_s,  u"dokuener"_s, u"dokudivi"_s,
      u"dokucomb"_s, u"dokutxt"_s,   u"dokuman"_s,  u"dokuexp"_s,   u"dokurep"_s,  u"koms"_s,
      u"sbor"_s,     u"deta"_s,      u"pibd"_s,     u"stan"_s,      u"bolt"_s,     u"vint"_s,
      u"nut"_s,      u"rivet"_s,     u"ring"_s,     u"bearing"_s,   u"washer"_s,   u"sbolt"_s,
      u"pin"_s,      u"stanother"_s, u"prch"_s,     u"prchother"_s, u"mate"_s,     u"mateother"_s,
      u"komt"_s,     u"note"_s,      u"nonote"_s};
  return keys;
}

}  // namespace picker
