#pragma once
// The fixture of the tests of positions, sorting and rows added or deleted: the specification
// fixture with the run's application (frame::gExcel, for operations given no worksheet) and an
// activity log of its own, read back as text.

#include <QDir>
#include <QTemporaryDir>

#include "frame/RunObjects.h"
#include "specification/tests/SpecFixture.h"

namespace spec_test {

class RowOperationsFixture : public SpecFixture {
 protected:
  void SetUp() override {
    SpecFixture::SetUp();
    m_previousAppPath = frame::gAppPath;
    m_previousExeName = frame::gExeName;
    frame::gAppPath = m_folder.path();
    frame::gExeName = QStringLiteral("ostrim");
    frame::gExcel = app;
  }
  void TearDown() override {
    frame::gExcel.reset();
    frame::gAppPath = m_previousAppPath;
    frame::gExeName = m_previousExeName;
    SpecFixture::TearDown();
  }

  // The common activity log so far.
  QString Log() const { return ActivityLog(m_folder.path()); }

  void ExpectApplicationRestored() const {
    EXPECT_TRUE(app.screenUpdating());
    EXPECT_TRUE(app.enableEvents());
    EXPECT_EQ(app.calculation(), xl::XlCalculation::Automatic);
  }

  // The displayed texts of column c, rows first..last.
  static Lines Column(const xl::Worksheet& ws, qint32 c, int first, int last) {
    Lines out;
    for (int r = first; r <= last; ++r) out.push_back(ws.cells(r, c).text().value_or(QString()));
    return out;
  }

 private:
  QTemporaryDir m_folder;
  QString m_previousAppPath, m_previousExeName;
};

}  // namespace spec_test
