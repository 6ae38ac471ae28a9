#pragma once
// A step of a walk as one line: `12 click-tab "АБВГ.436234.001ПЭ3"`, its number, its name and its
// arguments (bare words, or texts in double quotes with \" \\ \t \n); `hurried` before the name
// when the step is taken without waiting for the program after the step before. A list of lines
// replays a walk; `#` starts a comment.

#include <QString>
#include <QStringList>

#include <optional>

namespace wander {

struct Line {
  QString name;
  QStringList args;
  // Taken as soon as the step before has given its input, the program not waited for (a user who
  // clicks the title-block window and presses Ctrl+N right after typing a row).
  bool hurried = false;

  QString arg(int i) const { return i < args.size() ? args[i] : QString(); }
  // The line without its number, as the walk writes it after the number ("hurried" first when it is).
  QString Text() const;
  // A line as written ("12 key title ctrl+n"; the number may be missing); none for a comment,
  // an empty line or one that does not parse.
  static std::optional<Line> Parse(const QString& text);
};

}  // namespace wander
