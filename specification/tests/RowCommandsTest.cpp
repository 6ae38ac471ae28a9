// The commands on the run's current worksheet: they take the application's active worksheet when
// the current one is empty and keep it, and a failure is shown under the command's name and
// answered with false.

#include "frame/RunObjects.h"
#include "specification/RowCommands.h"
#include "specification/tests/RowOperationsFixture.h"

using namespace Qt::StringLiterals;
using namespace spec_test;

namespace {

class RowCommands : public RowOperationsFixture {
 protected:
  // These globals outlive the test object, so a worksheet kept by one test would be taken as the
  // current one by the next. They are emptied before the base class tears down.
  void TearDown() override {
    frame::gActiveSheet.reset();
    frame::gSpecification.reset();
    frame::gOstrim.reset();
    RowOperationsFixture::TearDown();
  }
};

TEST_F(RowCommands, CurrentWorksheetTakenFromTheApplication) {
  frame::gSpecification = std::make_shared<clsSpecification>();
  frame::gOstrim = std::make_shared<clsOstrim>();
  const xl::Worksheet ws = NewDocument(kSpecA);
  Lay(ws, 2,
      {H(u"Детали"_s), E(), R(u"БЧ"_s, u"АБВГ.741124.001"_s, u"Ось"_s, u"2"_s),
       R(u"БЧ"_s, u"АБВГ.741124.002"_s, u"Вал"_s, u"1"_s)});
  ws.activate();
  // The row commands take no arguments and work from the selection: RowsAdd puts an empty row at 5
  // and moves the second part down to 6, then RowsDelete removes that row again.
  ws.range(u"5:5"_s).select();

  // The current worksheet is still empty here, so this first command has to fetch the active one;
  // the two row commands below then find it already kept.
  EXPECT_TRUE(CommunOstrimAndMcad::RenumberItems());
  ASSERT_TRUE(frame::gActiveSheet);
  EXPECT_EQ(frame::gActiveSheet->name(), ws.name());
  EXPECT_EQ(Column(ws, 3, 4, 5), (Lines{u"1"_s, u"2"_s}));

  EXPECT_TRUE(CommunOstrimAndMcad::RowsAdd());
  EXPECT_EQ(Rows(ws, 4, 6),
            (Lines{u"БЧ|АБВГ.741124.001|Ось|2|"_s, QString(), u"БЧ|АБВГ.741124.002|Вал|1|"_s}));
  EXPECT_TRUE(CommunOstrimAndMcad::RowsDelete());
  EXPECT_EQ(Rows(ws, 4, 5), (Lines{u"БЧ|АБВГ.741124.001|Ось|2|"_s, u"БЧ|АБВГ.741124.002|Вал|1|"_s}));
  // Success shows nothing, which also means that the texts compared at the end come only from the
  // three refused calls.
  EXPECT_TRUE(messages->shown().isEmpty());

  // A sheet the commands leave alone: false, and each says why.
  frame::gActiveSheet = book.addWorksheet();
  frame::gActiveSheet->range(u"A1"_s).setValueLiteral(u"заметки"_s);
  const QString name = frame::gActiveSheet->name();
  EXPECT_FALSE(CommunOstrimAndMcad::RowsAdd());
  EXPECT_FALSE(CommunOstrimAndMcad::RowsDelete());
  EXPECT_FALSE(CommunOstrimAndMcad::RenumberItems());
  EXPECT_EQ(messages->texts(),
            (QStringList{u"Лист \"%1\" не является документом."_s.arg(name),
                         u"Лист \"%1\" не является документом."_s.arg(name),
                         u"Лист \"%1\" не является спецификацией: позиции не проставлены."_s.arg(name)}));
}

TEST_F(RowCommands, FailureShownUnderTheCommandsName) {
  frame::gSpecification = std::make_shared<clsSpecification>();
  frame::gOstrim = std::make_shared<clsOstrim>();
  // The other two objects are set and no current worksheet is, so the absent application is the
  // one thing that can make the commands fail.
  frame::gExcel.reset();  // no application: no worksheet to work on
  const struct {
    const char* name;
    bool (*command)();
  } cases[] = {
      {"RenumberItems:", CommunOstrimAndMcad::RenumberItems},
      {"RowsAdd:", CommunOstrimAndMcad::RowsAdd},
      {"RowsDelete:", CommunOstrimAndMcad::RowsDelete},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Messages pile up over the loop, so each command is measured against the count before it and
    // must add exactly one.
    const qsizetype before = messages->shown().size();
    EXPECT_FALSE(c.command());
    // Stops the test if nothing was added, since last() must not be called on an empty list.
    ASSERT_EQ(messages->shown().size(), before + 1);
    EXPECT_TRUE(messages->shown().last().text.startsWith(QString::fromLatin1(c.name)));
  }
  // A failed command leaves no line in the log; the failure is only shown.
  EXPECT_TRUE(Log().isEmpty());
}

}  // namespace
