// The whole member list of clsAttDoc, written out here independently of the record's own list:
// each attribute with its accessor set, its comparison form and what Clear does to it, all
// exercised by name, the way the list-sheet transfer, the window and the page builders reach
// the record.

#include <QSet>

#include <gtest/gtest.h>

#include "attributes/clsAttDoc.h"
#include "platform/core/Error.h"
#include "testsupport/Utf8.h"

namespace {

enum class Set { Full, NoRef, Plain, Lines, Letter };
// How the changed flag compares current and as-read value.
enum class Cmp { Ordinal, OneLine, NoBlanks, Letters, None };
// What Clear leaves in the attribute.
enum class Clr {
  Empty,         // current, as-read and reference empty
  One,           // the sheet number: current and as-read "1"
  KeepFirstRef,  // title page: current empty, as-read and reference kept
  Untouched,     // current and as-read kept (aFrmt, the name's line values)
  LinesCur,      // line of a split text: current emptied with its text, as-read copy kept
  KeepRef,       // the whole letter: assembled from the emptied cells, its reference kept
};

struct Row {
  const char* name;
  Set set;
  Cmp cmp;
  Clr clr;
};

// clang-format off
const Row kRows[] = {
    {"TitYes",  Set::NoRef, Cmp::Ordinal, Clr::KeepFirstRef},
    {"TitDepa", Set::Full,  Cmp::Ordinal, Clr::KeepFirstRef},
    {"TitCode", Set::Full,  Cmp::Ordinal, Clr::KeepFirstRef},
    {"TitMark", Set::Full,  Cmp::Ordinal, Clr::KeepFirstRef},
    {"TitYear", Set::Full,  Cmp::Ordinal, Clr::KeepFirstRef},
    {"Stamp0", Set::Full, Cmp::Ordinal, Clr::KeepFirstRef}, {"Stamp1", Set::Full, Cmp::Ordinal, Clr::KeepFirstRef},
    {"Stamp2", Set::Full, Cmp::Ordinal, Clr::KeepFirstRef}, {"Stamp3", Set::Full, Cmp::Ordinal, Clr::KeepFirstRef},
    {"Stamp4", Set::Full, Cmp::Ordinal, Clr::KeepFirstRef}, {"Stamp5", Set::Full, Cmp::Ordinal, Clr::KeepFirstRef},
    {"Post0",  Set::Full, Cmp::Ordinal, Clr::KeepFirstRef}, {"Post1",  Set::Full, Cmp::Ordinal, Clr::KeepFirstRef},
    {"Post2",  Set::Full, Cmp::Ordinal, Clr::KeepFirstRef}, {"Post3",  Set::Full, Cmp::Ordinal, Clr::KeepFirstRef},
    {"Post4",  Set::Full, Cmp::Ordinal, Clr::KeepFirstRef}, {"Post5",  Set::Full, Cmp::Ordinal, Clr::KeepFirstRef},
    {"Postf0", Set::Full, Cmp::Ordinal, Clr::KeepFirstRef}, {"Postf1", Set::Full, Cmp::Ordinal, Clr::KeepFirstRef},
    {"Postf2", Set::Full, Cmp::Ordinal, Clr::KeepFirstRef}, {"Postf3", Set::Full, Cmp::Ordinal, Clr::KeepFirstRef},
    {"Postf4", Set::Full, Cmp::Ordinal, Clr::KeepFirstRef}, {"Postf5", Set::Full, Cmp::Ordinal, Clr::KeepFirstRef},
    {"Postd0", Set::Full, Cmp::Ordinal, Clr::KeepFirstRef}, {"Postd1", Set::Full, Cmp::Ordinal, Clr::KeepFirstRef},
    {"Postd2", Set::Full, Cmp::Ordinal, Clr::KeepFirstRef}, {"Postd3", Set::Full, Cmp::Ordinal, Clr::KeepFirstRef},
    {"Postd4", Set::Full, Cmp::Ordinal, Clr::KeepFirstRef}, {"Postd5", Set::Full, Cmp::Ordinal, Clr::KeepFirstRef},

    {"aFile", Set::Plain, Cmp::None,    Clr::Empty},
    {"aShee", Set::Plain, Cmp::None,    Clr::Empty},
    {"aPerv", Set::Full,  Cmp::Ordinal, Clr::Empty},
    {"aProj", Set::Full,  Cmp::Ordinal, Clr::Empty},
    {"aSpra", Set::Full,  Cmp::Ordinal, Clr::Empty},
    {"aIzme", Set::Full,  Cmp::Ordinal, Clr::Empty},
    {"aIzmk", Set::NoRef, Cmp::Ordinal, Clr::Empty},
    {"aIzml", Set::Full,  Cmp::Ordinal, Clr::Empty},
    {"aNdoc", Set::Full,  Cmp::Ordinal, Clr::Empty},
    {"aIzmd", Set::Full,  Cmp::Ordinal, Clr::Empty},
    {"aJob1", Set::NoRef, Cmp::Ordinal, Clr::Empty}, {"aJob2", Set::NoRef, Cmp::Ordinal, Clr::Empty},
    {"aJob3", Set::NoRef, Cmp::Ordinal, Clr::Empty}, {"aJob4", Set::NoRef, Cmp::Ordinal, Clr::Empty},
    {"aJob5", Set::NoRef, Cmp::Ordinal, Clr::Empty}, {"aJob6", Set::NoRef, Cmp::Ordinal, Clr::Empty},
    {"aJob7", Set::NoRef, Cmp::Ordinal, Clr::Empty}, {"aJob8", Set::NoRef, Cmp::Ordinal, Clr::Empty},
    {"aJob9", Set::NoRef, Cmp::Ordinal, Clr::Empty},
    {"aDesi", Set::Full,  Cmp::Ordinal, Clr::Empty},
    {"aChec", Set::Full,  Cmp::Ordinal, Clr::Empty},
    {"aTcon", Set::NoRef, Cmp::Ordinal, Clr::Empty},
    {"aAddb", Set::Full,  Cmp::Ordinal, Clr::Empty},
    {"aAddf", Set::Full,  Cmp::Ordinal, Clr::Empty},
    {"aNcon", Set::Full,  Cmp::Ordinal, Clr::Empty},
    {"aAppr", Set::Full,  Cmp::Ordinal, Clr::Empty},
    {"aFam7", Set::NoRef, Cmp::Ordinal, Clr::Empty}, {"aFam8", Set::NoRef, Cmp::Ordinal, Clr::Empty},
    {"aFam9", Set::NoRef, Cmp::Ordinal, Clr::Empty},
    {"aDesd", Set::Full,  Cmp::Ordinal, Clr::Empty},
    {"aChed", Set::Full,  Cmp::Ordinal, Clr::Empty},
    {"aTcod", Set::NoRef, Cmp::Ordinal, Clr::Empty},
    {"aAddd", Set::Full,  Cmp::Ordinal, Clr::Empty},
    {"aNcod", Set::Full,  Cmp::Ordinal, Clr::Empty},
    {"aAppd", Set::Full,  Cmp::Ordinal, Clr::Empty},
    {"aDat7", Set::NoRef, Cmp::Ordinal, Clr::Empty}, {"aDat8", Set::NoRef, Cmp::Ordinal, Clr::Empty},
    {"aDat9", Set::NoRef, Cmp::Ordinal, Clr::Empty},
    {"aAtop", Set::Full,  Cmp::Ordinal, Clr::Empty},
    {"aAlit", Set::Full,  Cmp::Ordinal, Clr::Empty},
    {"aAdoc", Set::Full,  Cmp::Ordinal, Clr::Empty},
    {"aIcus", Set::Full,  Cmp::Ordinal, Clr::Empty},

    {"aOboz",  Set::Full,  Cmp::Ordinal, Clr::Empty},
    {"ObozLU", Set::Full,  Cmp::Ordinal, Clr::Empty},
    {"aNaim",  Set::Full,  Cmp::OneLine, Clr::Empty},
    {"aNaim1", Set::Lines, Cmp::None,    Clr::Untouched},
    {"aNaim2", Set::Lines, Cmp::None,    Clr::Untouched},
    {"aNaim3", Set::Lines, Cmp::None,    Clr::Untouched},
    {"aTdoc",  Set::NoRef, Cmp::OneLine, Clr::Empty},
    {"aTdoc1", Set::Lines, Cmp::None,    Clr::LinesCur},
    {"aTdoc2", Set::Lines, Cmp::None,    Clr::LinesCur},
    {"aTdoc3", Set::Lines, Cmp::None,    Clr::LinesCur},
    {"aMate",  Set::NoRef, Cmp::OneLine, Clr::Empty},
    {"aMate1", Set::Lines, Cmp::None,    Clr::LinesCur},
    {"aMate2", Set::Lines, Cmp::None,    Clr::LinesCur},
    {"aMate3", Set::Lines, Cmp::None,    Clr::LinesCur},
    {"aMateMCAD",     Set::Lines, Cmp::None, Clr::Empty},
    {"aHatchStyleKO", Set::Plain, Cmp::None, Clr::Empty},
    {"aMateDBSW",     Set::Plain, Cmp::None, Clr::Empty},
    {"aDensMCAD",     Set::Plain, Cmp::None, Clr::Empty},
    {"aLite",  Set::Letter, Cmp::Letters, Clr::KeepRef},
    {"aLit1",  Set::Full,  Cmp::Ordinal, Clr::Empty},
    {"aLit2",  Set::Full,  Cmp::Ordinal, Clr::Empty},
    {"aLit3",  Set::Full,  Cmp::Ordinal, Clr::Empty},
    {"aMass",  Set::NoRef, Cmp::NoBlanks, Clr::Empty},
    {"aScal",  Set::NoRef, Cmp::NoBlanks, Clr::Empty},
    {"aPage",  Set::Full,  Cmp::Ordinal, Clr::One},
    {"aPags",  Set::NoRef, Cmp::Ordinal, Clr::Empty},
    {"aFirm",  Set::Full,  Cmp::OneLine, Clr::Empty},
    {"aFirm1", Set::Lines, Cmp::None,    Clr::LinesCur},
    {"aFirm2", Set::Lines, Cmp::None,    Clr::LinesCur},
    {"aFirm3", Set::Lines, Cmp::None,    Clr::LinesCur},
    {"aFrmt",  Set::NoRef, Cmp::Ordinal, Clr::Untouched},
    {"aForm",  Set::Plain, Cmp::None,    Clr::Empty},
    {"aInpo",  Set::Full,  Cmp::Ordinal, Clr::Empty},
    {"aInpd",  Set::Full,  Cmp::Ordinal, Clr::Empty},
    {"aInvz",  Set::Full,  Cmp::Ordinal, Clr::Empty},
    {"aIndu",  Set::Full,  Cmp::Ordinal, Clr::Empty},
    {"aIndd",  Set::Full,  Cmp::Ordinal, Clr::Empty},
    {"aFileNameCAD", Set::Plain, Cmp::None, Clr::Empty},
};
// clang-format on

const char* const kPublicVariables[] = {
    "WhereUsed",  "CodeDoc", "LiteProj",     "TrueMass",   "TrueScal", "AlitProj",
    "TitAppr",    "TitAgre", "TitHead",      "TitReli",    "mPostd0",  "mPostd0First",
    "mPostd0Ref", "mPostd1", "mPostd1First", "mPostd1Ref", "mPostd2",  "mPostd2First",
    "mPostd2Ref", "mPostd3", "mPostd3First", "mPostd3Ref", "mPostd4",  "mPostd4First",
    "mPostd4Ref", "mPostd5", "mPostd5First", "mPostd5Ref"};
const char* const kDerivedTexts[] = {"ObozIzmeNaim", "aNaimMultiLine", "aNaimSingleLine", "aNaimForDB",
                                     "NaimCrLf",     "aTdocDB",        "TdocCrLf",        "aMateForDB",
                                     "MateCrLf",     "aFirmForDB",     "FirmCrLf"};
const char* const kArrays[] = {"Stamp", "Post", "Postf", "Postd"};
const char* const kMethods[] = {"Class_Initialize", "LiteLast", "Clear", "SingleLine", "OneSpace"};

using testsupport::U;
QString get(const clsAttDoc& r, const QString& name) { return r.GetByName(name).toString(); }
bool flag(const clsAttDoc& r, const QString& name) { return r.GetByName(name).toBool(); }

bool hasFirst(Set s) { return s != Set::Plain; }
bool hasModified(Set s) { return s == Set::Full || s == Set::NoRef || s == Set::Letter; }
bool hasRef(Set s) { return s == Set::Full || s == Set::Letter; }

// The names one row brings, with whether each can be let.
QList<QPair<QString, bool>> namesOf(const Row& row) {
  const QString n = U(row.name);
  if (row.set == Set::Letter) {
    return {{n, false}, {n + "First", false}, {n + "Modified", false}, {n + "Ref", true}};
  }
  QList<QPair<QString, bool>> out{{n, true}};
  if (hasFirst(row.set)) out.append({n + "First", true});
  if (hasModified(row.set)) out.append({n + "Modified", false});
  if (hasRef(row.set)) out.append({n + "Ref", true});
  return out;
}

// A value that passes every transform (no "_", blank or comma; numeric for the density).
QString sample(const Row& row, int variant) {
  if (QString::fromLatin1(row.name) == u"aDensMCAD") return QString::number(7850 + variant);
  return QStringLiteral("Q%1").arg(variant);
}

}  // namespace

TEST(AttDocMembers, TableCoversExactlyTheRecordsNames) {
  QSet<QString> expected;
  for (const Row& row : kRows)
    for (const auto& [name, canLet] : namesOf(row)) expected.insert(name);
  for (const char* n : kPublicVariables) expected.insert(U(n));
  for (const char* n : kDerivedTexts) expected.insert(U(n));
  for (const char* n : kArrays) expected.insert(U(n));
  for (const char* n : kMethods) expected.insert(U(n));
  for (const QString& n : clsAttDoc::Members().names())
    if (n.startsWith(u"A_")) expected.insert(n);  // the codes have their own test

  const QStringList names = clsAttDoc::Members().names();
  const QSet<QString> actual(names.begin(), names.end());
  EXPECT_EQ(names.size(), actual.size()) << "a name registered twice";
  for (const QString& n : expected - actual) ADD_FAILURE() << "missing: " << n.toStdString();
  for (const QString& n : actual - expected)
    ADD_FAILURE() << "not a member of the record: " << n.toStdString();
}

TEST(AttDocMembers, SetCounts) {
  int full = 0, noRef = 0, plain = 0;
  for (const Row& row : kRows) {
    const QString n = U(row.name);
    // The signature, change, first-use, project, approval, file and worksheet attributes.
    static const QStringList partOne = {
        "aFile", "aShee", "aPerv", "aProj", "aSpra", "aIzme", "aIzmk", "aIzml", "aNdoc", "aIzmd", "aJob1",
        "aJob2", "aJob3", "aJob4", "aJob5", "aJob6", "aJob7", "aJob8", "aJob9", "aDesi", "aChec", "aTcon",
        "aAddb", "aAddf", "aNcon", "aAppr", "aFam7", "aFam8", "aFam9", "aDesd", "aChed", "aTcod", "aAddd",
        "aNcod", "aAppd", "aDat7", "aDat8", "aDat9", "aAtop", "aAlit", "aAdoc", "aIcus"};
    if (!partOne.contains(n)) continue;
    full += row.set == Set::Full;
    noRef += row.set == Set::NoRef;
    plain += row.set == Set::Plain;
  }
  EXPECT_EQ(full, 22);
  EXPECT_EQ(noRef, 18);
  EXPECT_EQ(plain, 2);
}

TEST(AttDocMembers, EveryNameAnswersForWhatItSupports) {
  const auto& table = clsAttDoc::Members();
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.name);
    for (const auto& [name, canLet] : namesOf(row)) {
      SCOPED_TRACE(name.toStdString());
      EXPECT_TRUE(table.canGet(name));
      EXPECT_EQ(table.canLet(name), canLet);
      EXPECT_FALSE(table.canCall(name));
    }
    // The faces a set lacks are no members at all.
    const QString n = U(row.name);
    if (!hasRef(row.set)) {
      EXPECT_FALSE(table.canGet(n + "Ref"));
    }
    if (!hasModified(row.set)) {
      EXPECT_FALSE(table.canGet(n + "Modified"));
    }
    if (!hasFirst(row.set)) {
      EXPECT_FALSE(table.canGet(n + "First"));
    }
  }
  for (const char* n : kPublicVariables) {
    EXPECT_TRUE(table.canGet(U(n)) && table.canLet(U(n))) << n;
  }
  for (const char* n : kDerivedTexts) {
    EXPECT_TRUE(table.canGet(U(n)) && !table.canLet(U(n))) << n;
  }
  for (const char* n : kArrays) {
    EXPECT_TRUE(table.canGet(U(n)) && table.canLet(U(n))) << n;
  }
  for (const char* n : kMethods) {
    EXPECT_TRUE(table.canCall(U(n)) && !table.canGet(U(n))) << n;
  }
}

TEST(AttDocMembers, FirstEmptiesRefAndRefFallsBackToCurrent) {
  for (const Row& row : kRows) {
    if (!hasRef(row.set) || row.set == Set::Letter) continue;
    SCOPED_TRACE(row.name);
    const QString n = U(row.name);
    clsAttDoc r;
    r.LetByName(n + "First", sample(row, 1));
    EXPECT_EQ(get(r, n + "Ref"), sample(row, 1));  // no formula: the current value
    r.LetByName(n, sample(row, 2));
    EXPECT_EQ(get(r, n + "Ref"), sample(row, 2));  // follows the current value
    r.LetByName(n + "Ref", "=список!R5C7");
    EXPECT_EQ(get(r, n + "Ref"), "=список!R5C7");
    EXPECT_EQ(get(r, n), sample(row, 2));  // the formula is no value
    r.LetByName(n + "First", sample(row, 3));
    EXPECT_EQ(get(r, n + "Ref"), sample(row, 3));  // the formula is gone
  }
}

TEST(AttDocMembers, FirstSetsCurrentAndAsRead) {
  for (const Row& row : kRows) {
    if (!hasFirst(row.set) || row.set == Set::Letter) continue;
    SCOPED_TRACE(row.name);
    const QString n = U(row.name);
    clsAttDoc r;
    r.LetByName(n, sample(row, 9));
    r.LetByName(n + "First", sample(row, 1));
    EXPECT_EQ(get(r, n), sample(row, 1));
    EXPECT_EQ(get(r, n + "First"), sample(row, 1));
    if (hasModified(row.set)) {
      EXPECT_FALSE(flag(r, n + "Modified"));
    }
  }
}

TEST(AttDocMembers, ModifiedComparesAsEachAttributeSays) {
  struct Step {
    const char* value;
    bool modified;
  };
  struct Form {
    Cmp cmp;
    const char* asRead;
    std::vector<Step> steps;
  };
  // clang-format off
  const Form forms[] = {
      {Cmp::Ordinal,  "Q1 W2",  {{"Q1 W2", false}, {"q1 W2", true}, {"Q1 W2 ", true}, {"Q1  W2", true},
                                 {"Q1\r\nW2", true}, {"", true}}},
      {Cmp::OneLine,  "Q1 W2",  {{"Q1 W2", false}, {"Q1\r\nW2", false}, {"Q1  W2 ", false}, {"Q1\nW2", false},
                                 {"q1 W2", true}, {"Q1W2", true}, {"", true}}},
      {Cmp::NoBlanks, "1 250",  {{"1250", false}, {" 1 2 5 0 ", false}, {"1251", true}, {"1250.0", true}}},
  };
  // clang-format on
  for (const Row& row : kRows) {
    if (row.cmp == Cmp::None || row.cmp == Cmp::Letters) continue;
    for (const Form& form : forms) {
      if (form.cmp != row.cmp) continue;
      SCOPED_TRACE(row.name);
      const QString n = U(row.name);
      clsAttDoc r;
      r.LetByName(n + "First", U(form.asRead));
      EXPECT_FALSE(flag(r, n + "Modified"));
      for (const Step& step : form.steps) {
        SCOPED_TRACE(step.value);
        r.LetByName(n, U(step.value));
        EXPECT_EQ(flag(r, n + "Modified"), step.modified);
      }
    }
  }
}

TEST(AttDocMembers, ModifiedOfTheWholeLetterComparesTheAssembledLetters) {
  clsAttDoc r;
  r.aLit1First(U("О1,А,"));  // a whole letter as the list sheet holds it
  EXPECT_FALSE(r.aLiteModified());
  r.aLit1(U("О1"));
  r.aLit2(U("А"));
  EXPECT_FALSE(r.aLiteModified());  // "О1,А," assembled from the cells: no change
  EXPECT_TRUE(r.aLit1Modified());   // while the cell itself differs
  r.aLit3(U("Б"));
  EXPECT_TRUE(r.GetByName("aLiteModified").toBool());
}

TEST(AttDocMembers, ClearKeepsAndResetsAsTheRecordSays) {
  for (const Row& row : kRows) {
    if (row.set == Set::Letter) continue;
    SCOPED_TRACE(row.name);
    const QString n = U(row.name);
    const QString asRead = sample(row, 1), current = sample(row, 2), formula = "=список!R3C4";
    clsAttDoc r;
    if (hasFirst(row.set)) r.LetByName(n + "First", asRead);
    if (hasRef(row.set)) r.LetByName(n + "Ref", formula);
    r.LetByName(n, current);

    r.Clear();

    switch (row.clr) {
      case Clr::Empty:
        EXPECT_EQ(get(r, n), "");
        if (hasFirst(row.set)) {
          EXPECT_EQ(get(r, n + "First"), "");
        }
        if (hasRef(row.set)) {
          EXPECT_EQ(get(r, n + "Ref"), "");
        }
        if (hasModified(row.set)) {
          EXPECT_FALSE(flag(r, n + "Modified"));
        }
        break;
      case Clr::One:
        EXPECT_EQ(get(r, n), "1");
        EXPECT_EQ(get(r, n + "First"), "1");
        EXPECT_EQ(get(r, n + "Ref"), "1");
        EXPECT_FALSE(flag(r, n + "Modified"));
        break;
      case Clr::KeepFirstRef:
        EXPECT_EQ(get(r, n), "");
        EXPECT_EQ(get(r, n + "First"), asRead);
        if (hasRef(row.set)) {
          EXPECT_EQ(get(r, n + "Ref"), formula);
        }
        EXPECT_TRUE(flag(r, n + "Modified"));
        break;
      case Clr::Untouched:
        EXPECT_EQ(get(r, n), current);
        EXPECT_EQ(get(r, n + "First"), asRead);
        break;
      case Clr::LinesCur:
        EXPECT_EQ(get(r, n), "");
        EXPECT_EQ(get(r, n + "First"), asRead);
        break;
      case Clr::KeepRef:
        break;
    }
  }
}

TEST(AttDocMembers, ClearOfTheWholeLetterAndThePublicVariables) {
  clsAttDoc r;
  r.aLit1First(U("О1"));
  r.aLiteRef(U("=список!R2C30"));
  for (const char* n : kPublicVariables) r.LetByName(U(n), U("v"));
  r.Clear();

  EXPECT_EQ(r.aLite(), ",,");
  EXPECT_EQ(r.aLiteFirst(), ",,");
  EXPECT_EQ(r.aLiteRef(), "=список!R2C30");  // Clear keeps the whole letter's reference

  // Emptied: the where-used text, the four title-page texts, the dates' current values.
  for (const char* n : {"WhereUsed", "TitAppr", "TitAgre", "TitHead", "TitReli", "mPostd0", "mPostd1",
                        "mPostd2", "mPostd3", "mPostd4", "mPostd5"}) {
    EXPECT_EQ(get(r, U(n)), "") << n;
  }
  // Kept: texts of the project and of a model, the dates' as-read values and references.
  for (const char* n : {"CodeDoc", "LiteProj", "TrueMass", "TrueScal", "AlitProj", "mPostd0First",
                        "mPostd0Ref", "mPostd5First", "mPostd5Ref"}) {
    EXPECT_EQ(get(r, U(n)), "v") << n;
  }
}

TEST(AttDocMembers, ANewRecordIsCleared) {
  clsAttDoc r;
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.name);
    const QString n = U(row.name);
    const QString expected = row.clr == Clr::One ? "1" : (row.set == Set::Letter ? ",," : "");
    EXPECT_EQ(get(r, n), expected);
    if (hasModified(row.set)) {
      EXPECT_FALSE(flag(r, n + "Modified"));
    }
  }
  for (const char* n : kPublicVariables) EXPECT_EQ(get(r, U(n)), "") << n;
}

TEST(AttDocMembers, ByNameFailuresAreReported) {
  clsAttDoc r;
  struct Case {
    const char* what;
    std::function<void()> act;
    int number;
  };
  QVariantList none, one{QString("x")};
  const Case cases[] = {
      {"unknown name", [&] { r.GetByName("aFoo"); }, 438},
      {"empty name", [&] { r.GetByName(""); }, 438},
      {"other letter case", [&] { r.GetByName("aoboz"); }, 438},
      {"unknown let", [&] { r.LetByName("aObozref", "x"); }, 438},
      {"face the set lacks", [&] { r.GetByName("aIzmkRef"); }, 438},
      {"let of a changed flag", [&] { r.LetByName("aObozModified", "x"); }, 383},
      {"let of a derived text", [&] { r.LetByName("aNaimForDB", "x"); }, 383},
      {"let of a code", [&] { r.LetByName("A_PROJ", "PROJ"); }, 383},
      {"let of the whole letter", [&] { r.LetByName("aLite", "О1,,"); }, 383},
      {"get of a method", [&] { r.GetByName("Clear"); }, 438},
      {"call of a property", [&] { r.CallByName("aOboz", none); }, 438},
      {"too few arguments", [&] { r.CallByName("LiteLast", none); }, 450},
      {"too many arguments", [&] { r.CallByName("Clear", one); }, 450},
      {"let of a non-text", [&] { r.LetByName("aOboz", QVariant::fromValue(QStringList{"a"})); }, 13},
      {"array let of a text", [&] { r.LetByName("Stamp", QString("a")); }, 13},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      c.act();
      ADD_FAILURE() << "no failure";
    } catch (const platform::Error& e) {
      EXPECT_EQ(e.number(), c.number);
      EXPECT_FALSE(e.description().isEmpty());
    }
  }
}

TEST(AttDocMembers, MethodsByName) {
  clsAttDoc r;
  QVariantList args{U("О1,А,")};
  EXPECT_EQ(r.CallByName("LiteLast", args).toString(), U("А"));

  args = {U("A\r\n B")};
  EXPECT_EQ(r.CallByName("SingleLine", args).toString(), "A B");

  args = {U("  A  \r\n  B  ")};
  EXPECT_FALSE(r.CallByName("OneSpace", args).isValid());
  EXPECT_EQ(args.at(0).toString(), "A\r\nB");  // by reference

  r.aObozFirst("X");
  args.clear();
  r.CallByName("Clear", args);
  EXPECT_EQ(r.aOboz(), "");
  EXPECT_EQ(r.aPage(), "1");
}

TEST(AttDocMembers, LetsConvertNumbersAndEmptyValues) {
  clsAttDoc r;
  r.LetByName("aMass", 1250);
  EXPECT_EQ(r.aMass(), "1250");
  r.LetByName("aMass", 12.5);
  EXPECT_EQ(r.aMass(), "12,5");
  r.LetByName("aMass", QVariant());
  EXPECT_EQ(r.aMass(), "");
  r.LetByName("Post", QVariantList{"a", "b", "c", "d", "e", "f"});
  EXPECT_EQ(r.Post5(), "f");
}
