#pragma once
// docProps/core.xml and docProps/app.xml: who made the workbook and when. The modified time
// matters beyond display: programs judge whether a save happened by the file's length and CRC,
// so a save always writes a new modified time (see WorkbookWriter), and an in-place save of an
// unchanged workbook still changes the file's bytes.

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace xl::xlsx {

struct CoreProperties {
  QString title;
  QString subject;
  QString creator;
  QString keywords;
  QString description;
  QString lastModifiedBy;
  QDateTime created;   // UTC; invalid when unknown
  QDateTime modified;  // UTC; invalid when unknown
};

CoreProperties readCoreProperties(const QByteArray& xml, const QString& partName);
QByteArray writeCoreProperties(const CoreProperties& props);
// The extended properties: the name of the program that wrote the file.
QByteArray writeAppProperties(const QString& application);

// The W3CDTF form the file uses ("2024-05-01T10:20:30Z"), seconds precision.
QString w3cdtf(const QDateTime& utc);

}  // namespace xl::xlsx
