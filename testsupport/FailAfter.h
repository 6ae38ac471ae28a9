#pragma once
// A device that takes `limit` bytes and then fails as a full disk does, over the real file of a
// save: the fault the tests put in a save's way through the writer's fault hook
// (platform/spreadsheet/xlsx/AtomicFile.h), since a test cannot fill a disk.

#include <QIODevice>
#include <QString>

namespace testsupport {

class FailAfter : public QIODevice {
 public:
  FailAfter(QIODevice& inner, qint64 limit) : m_inner(inner), m_limit(limit) { open(QIODevice::WriteOnly); }
  bool isSequential() const override { return false; }
  bool seek(qint64 pos) override { return QIODevice::seek(pos) && m_inner.seek(pos); }
  qint64 size() const override { return m_inner.size(); }

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 n) override {
    if (m_written + n > m_limit) {
      setErrorString(QStringLiteral("нет места на диске"));
      return -1;
    }
    m_written += n;
    return m_inner.write(data, n);
  }

 private:
  QIODevice& m_inner;
  qint64 m_limit;
  qint64 m_written = 0;
};

}  // namespace testsupport
