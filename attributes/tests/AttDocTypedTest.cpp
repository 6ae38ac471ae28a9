// Typed access to the record by attribute and face, over every row of the catalogue of
// attributes: it reaches the same member as the name does, refuses the faces an attribute lacks
// as the name does, and the code property of every code row gives the row's code.

#include <gtest/gtest.h>

#include <functional>

#include "attributes/clsAttDoc.h"
#include "frame/attribs/AttributeRows.h"
#include "platform/core/Error.h"

using namespace Qt::StringLiterals;
using attribs::Attribute;
using attribs::AttributeRow;
using attribs::Face;

namespace {

// A row may have no text in a column, so a null pointer becomes a null string instead of being
// read.
QString S(const char16_t* text) { return text ? QString::fromUtf16(text) : QString(); }

struct FaceName {
  Face face;
  const char* suffix;
};
// These faces are named by adding a suffix to the member. Face::OneLine is missing because its
// names follow no single suffix: aNaimForDB, but aTdocDB.
const FaceName kNamedFaces[] = {
    {Face::Current, ""}, {Face::First, "First"}, {Face::Modified, "Modified"}, {Face::Ref, "Ref"}};

// Returns the number of the platform::Error thrown, or 0 when nothing was thrown, so comparing
// with an expected code also catches a call that wrongly succeeds. Exceptions of other types pass
// through.
int errorOf(const std::function<void()>& use) {
  try {
    use();
  } catch (const platform::Error& e) {
    return e.number();
  }
  return 0;
}

}  // namespace

TEST(AttDocTyped, EveryFaceOfEveryRowIsTheMemberOfThatName) {
  for (const AttributeRow& row : attribs::kRows) {
    // Such a row offers no face to read or write, so there is no member to compare.
    if (row.faces == attribs::kNoFaces) continue;
    const QString member = S(row.member);
    SCOPED_TRACE(member.toStdString());
    // A fresh record for each row keeps lets on one attribute from affecting the next. The faces
    // of a row share it, so later faces see what earlier ones wrote.
    clsAttDoc record;
    for (const FaceName& f : kNamedFaces) {
      const QString name = member + QString::fromLatin1(f.suffix);
      SCOPED_TRACE(name.toStdString());
      const bool has = attribs::Has(row.faces, f.face);
      // The catalogue and the name table must agree in both directions: a face the row has is
      // readable by name, and one it lacks is not.
      EXPECT_EQ(clsAttDoc::Members().canGet(name), has);
      if (!has) {
        EXPECT_EQ(errorOf([&] { record.value(row.id, f.face); }), attributes::kErrNoMember);
        EXPECT_EQ(errorOf([&] { record.setValue(row.id, f.face, u"x"_s); }), attributes::kErrNoMember);
        continue;
      }
      // A let through the type is a let by name, and the other way round.
      if (clsAttDoc::Members().canLet(name)) {
        // The two routes write different texts, so a let that did nothing would leave the other
        // route's text behind. The getters are compared with each other and not with the text
        // written, because a let may reshape it, as the project's does.
        record.setValue(row.id, f.face, u"по типу "_s + name);
        EXPECT_EQ(record.GetByName(name).toString(), record.value(row.id, f.face));
        record.LetByName(name, u"по имени "_s + name);
        EXPECT_EQ(record.value(row.id, f.face), record.GetByName(name).toString());
      } else {
        // The face exists but has no let, which is a different error from a face that is absent.
        EXPECT_EQ(errorOf([&] { record.setValue(row.id, f.face, u"x"_s); }), attributes::kErrReadOnly);
      }
      if (f.face == Face::Modified) {
        EXPECT_EQ(record.isModified(row.id), record.GetByName(name).toBool());
        // By name the flag is a bool; through the typed getter, which returns text, it is spelled
        // "True" or "False".
        EXPECT_EQ(record.value(row.id, f.face), record.isModified(row.id) ? u"True"_s : u"False"_s);
      } else {
        EXPECT_EQ(record.value(row.id, f.face), record.GetByName(name).toString());
      }
    }
  }
}

TEST(AttDocTyped, OneLineFormsOfTheMultiLineAttributes) {
  clsAttDoc record;
  record.aNaim(u"Корпус\r\nверхний"_s);
  record.aTdoc(u"Сборочный\r\nчертеж"_s);
  record.aMate(u"Лист\r\nБ-ПН"_s);
  record.aFirm(u"ООО\r\nЗавод"_s);
  struct Case {
    Attribute attribute;
    const char* member;
  } cases[] = {{Attribute::Naim, "aNaimForDB"},
               {Attribute::Tdoc, "aTdocDB"},
               {Attribute::Mate, "aMateForDB"},
               {Attribute::Firm, "aFirmForDB"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.member);
    EXPECT_EQ(record.value(c.attribute, Face::OneLine),
              record.GetByName(QString::fromLatin1(c.member)).toString());
    // Each text was set with a CR LF, so a getter that returned the stored form would fail here.
    EXPECT_FALSE(record.value(c.attribute, Face::OneLine).contains(u'\n'));
    EXPECT_EQ(errorOf([&] { record.setValue(c.attribute, Face::OneLine, u"x"_s); }),
              attributes::kErrReadOnly);
  }
  // The designation has no one-line face at all, hence "no member" and not "read only".
  EXPECT_EQ(errorOf([&] { record.value(Attribute::Oboz, Face::OneLine); }), attributes::kErrNoMember);
}

TEST(AttDocTyped, TheAsReadLetKeepsItsRules) {
  clsAttDoc record;
  record.setValue(Attribute::Proj, Face::Ref, u"список!R2C5"_s);
  record.setValue(Attribute::Proj, Face::First, u"ABC_12"_s);  // the project's transform
  EXPECT_EQ(record.aProj(), u"ABC"_s);
  EXPECT_EQ(record.aProjRef(), u"ABC"_s) << "the as-read let empties the reference";
  // An empty page read from the document becomes page 1.
  record.setValue(Attribute::Page, Face::First, QString());
  EXPECT_EQ(record.aPage(), u"1"_s);
  // The text let into Lit1 comes back as the as-read value of Lite with its trailing comma, and
  // Lite counts as unchanged.
  record.setValue(Attribute::Lit1, Face::First, u"О1,А,"_s);
  EXPECT_EQ(record.value(Attribute::Lite, Face::First), u"О1,А,"_s);
  EXPECT_FALSE(record.isModified(Attribute::Lite));
}

TEST(AttDocTyped, CodePropertiesGiveTheCodesOfTheRows) {
  const clsAttDoc record;
  int codes = 0;
  for (const AttributeRow& row : attribs::kRows) {
    // Rows without a code have no A_ property to ask for.
    if (!row.code) continue;
    ++codes;
    const QString code = S(row.code);
    EXPECT_EQ(record.GetByName(u"A_"_s + code).toString(), code);
  }
  // The fixed count keeps the loop from passing on an empty or shortened catalogue; it has to
  // change together with the number of rows that carry a code.
  EXPECT_EQ(codes, 64);
}
