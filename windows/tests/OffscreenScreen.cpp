// The windows' tests on an offscreen screen as large as a designer's (the toolkit's own is
// 800 x 600): the program keeps its windows on the screen, and the stand-in spreadsheet windows of
// these tests are larger than that. Set before main() makes the application.

#include <QByteArray>
#include <QString>

#include "testsupport/TestSupport.h"

namespace {

const bool kLargeScreen = [] {
  const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
  if (platform.isEmpty() || platform == "offscreen")
    qputenv("QT_QPA_PLATFORM",
            "offscreen:configfile=" +
                (testsupport::sourceDir() + QStringLiteral("/windows/tests/offscreen-screen.json")).toLocal8Bit());
  return true;
}();

}  // namespace
