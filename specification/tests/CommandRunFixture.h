#pragma once
// The fixture of the tests of the commands that need a whole run: the specification fixture with
// the run's objects made anew (the application, the document class, the attributes), the program
// folder a temporary folder of the test, and the activity log read back as text.

#include <QString>
#include <QTemporaryDir>

#include <memory>

#include "attributes/clsAttDoc.h"
#include "frame/RunObjects.h"
#include "specification/tests/SpecFixture.h"
#include "testsupport/TestSupport.h"

namespace spec_test {

class CommandRunFixture : public SpecFixture {
 protected:
  // `folderName` names the program folder ("<sandbox>/<folderName>-XXXXXX").
  explicit CommandRunFixture(const QString& folderName)
      : dir(testsupport::sandboxDir() + QLatin1Char('/') + folderName + QStringLiteral("-XXXXXX")) {}

  void SetUp() override {
    SpecFixture::SetUp();
    ASSERT_TRUE(dir.isValid());
    frame::ClearRun();
    frame::gAppPath = dir.path();
    frame::gExeName = QStringLiteral("ostrim");
    frame::gUserName = QStringLiteral("user01");
    frame::gExcel = app;
    frame::gOstrim = std::make_shared<clsOstrim>();
    frame::gAttDoc = std::make_shared<clsAttDoc>();
  }
  void TearDown() override {
    frame::ClearRun();
    SpecFixture::TearDown();
  }

  // The common activity log so far.
  QString Log() const { return ActivityLog(dir.path()); }
  QStringList Shown() const {
    QStringList out;
    for (const auto& m : messages->shown()) out << m.text;
    return out;
  }

  QTemporaryDir dir;
};

}  // namespace spec_test
