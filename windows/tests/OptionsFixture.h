#pragma once
// The settings dialog's tests: the title-block window's fixture (program folder, settings store,
// scripted messages and dialogs, the run's document class), a recorder of Apply's follow-ups,
// and the settings file read as keys and values.

#include <QMap>
#include <QSettings>

#include "frame/StdAbbrList.h"
#include "windows/options/OptionsApply.h"
#include "windows/options/OptionsModel.h"
#include "windows/options/frmOptions.h"
#include "windows/tests/TitleFixture.h"

namespace optionstest {

using namespace Qt::StringLiterals;

// Apply's follow-ups as calls: what the document class, the database class and the title-block
// window were handed.
class RecordingTargets : public windows::options::ApplyTargets {
 public:
  void ZonePreviewFocus() override { calls << u"ZonePreviewFocus"_s; }
  qint64 MaskToDB(const QString& note, const QString& column) override {
    calls << u"MaskToDB(%1|%2)"_s.arg(note, column);
    return maskResult;
  }
  void ShowApprovalNote(const QString& note) override { calls << u"ShowApprovalNote(%1)"_s.arg(note); }
  void VerticAlign(const QString& value) override { calls << u"VerticAlign(%1)"_s.arg(value); }
  void SpecHeadingAgain() override { calls << u"SpecHeadingAgain"_s; }
  QString ChangeNumber() override { return changeNumber; }
  QString ChangedSheets() override { return changedSheets; }
  void SetChangedSheets(const QString& text) override {
    calls << u"SetChangedSheets(%1)"_s.arg(text);
    changedSheets = text;
  }
  void LogoAddOrDelete() override { calls << u"LogoAddOrDelete"_s; }

  QStringList calls;
  qint64 maskResult = 1;
  QString changeNumber;
  QString changedSheets;
};

class OptionsFixture : public titletest::TitleFixture {
 protected:
  void TearDown() override {
    platform::settings::setWriteFault({});
    TitleFixture::TearDown();
  }

  // The section of the settings file as keys and values.
  static QMap<QString, QString> StoredKeys() {
    QMap<QString, QString> out;
    QFile f(platform::settings::filePath(frame::SettingsApplication()));
    if (!f.open(QIODevice::ReadOnly)) return out;
    for (const QString& line : QString::fromUtf8(f.readAll()).split(u'\n')) {
      const qsizetype eq = line.indexOf(u'=');
      if (eq > 0) out.insert(line.left(eq), line.mid(eq + 1));
    }
    return out;
  }
  // The keys whose stored values differ between two readings.
  static QStringList DifferingKeys(const QMap<QString, QString>& before,
                                   const QMap<QString, QString>& after) {
    QStringList out;
    QStringList keys = before.keys() + after.keys();
    keys.removeDuplicates();
    for (const QString& key : keys)
      if (before.value(key, u"\x01"_s) != after.value(key, u"\x01"_s)) out << key;
    return out;
  }
  // Records every key written, in order, from now on; `failing` fails instead.
  QStringList* RecordWrites(const QString& failing = QString()) {
    m_writes.clear();
    platform::settings::setWriteFault([this, failing](const QString& key) {
      if (key == failing) return true;
      m_writes << key;
      return false;
    });
    return &m_writes;
  }

 private:
  QStringList m_writes;
};

}  // namespace optionstest
