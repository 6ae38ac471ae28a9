// The lines of a walk: each step written as a line reads back as the same step, so that a list
// replays the walk.

#include <gtest/gtest.h>

#include "app/tests/wander/Line.h"
#include "testsupport/QStringPrinting.h"

namespace {

using namespace wander;
using namespace Qt::StringLiterals;

TEST(Line, WrittenStepsReadBackAsTheSameSteps) {
  const struct {
    QString written;
    Line step;
  } cases[] = {
      {u"start"_s, {u"start"_s, {}}},
      {u"click-tab \"АБВГ.436234.001ПЭ3\""_s, {u"click-tab"_s, {u"АБВГ.436234.001ПЭ3"_s}}},
      {u"key title ctrl+n us"_s, {u"key"_s, {u"title"_s, u"ctrl+n"_s, u"us"_s}}},
      {u"hurried key title ctrl+Page_Down"_s, {u"key"_s, {u"title"_s, u"ctrl+Page_Down"_s}, true}},
      {u"menu sheet \"Файл\" \"Сохранить как...\""_s,
       {u"menu"_s, {u"sheet"_s, u"Файл"_s, u"Сохранить как..."_s}}},
      {u"paste 12 \"\\t\\tА \\\"Б\\\"\\\\В\\n\""_s, {u"paste"_s, {u"12"_s, u"\t\tА \"Б\"\\В\n"_s}}},
      {u"type-row 5 \"\" \"Сборочные единицы\""_s,
       {u"type-row"_s, {u"5"_s, QString(), u"Сборочные единицы"_s}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.written.toStdString());
    EXPECT_EQ(c.step.Text(), c.written);
    const std::optional<Line> read = Line::Parse(u"12 "_s + c.written + u"  # a comment"_s);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->name, c.step.name);
    EXPECT_EQ(read->args, c.step.args);
    EXPECT_EQ(read->hurried, c.step.hurried);
  }
}

TEST(Line, CommentsEmptyAndBrokenLinesAreNoSteps) {
  for (const QString& text : {u""_s, u"   "_s, u"# the fault it shows"_s, u"12"_s, u"3 click-tab \"список"_s})
    EXPECT_FALSE(Line::Parse(text)) << text.toStdString();
}

}  // namespace
