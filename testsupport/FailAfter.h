#pragma once
// A device that takes `limit` bytes and then fails as a full disk does, over the real file of a
// save: the fault the tests put in a save's way through the writer's fault hook
// (platform/spreadsheet/xlsx/AtomicFile.h), since a test cannot fill a disk.

#include <QIODevice>
#include <QString>

namespace testsupport {

// With `partial` a write that crosses the limit first puts the bytes that still fit, as a disk
// does, and answers their count; the next write fails.
class FailAfter : public QIODevice {
 public:
  FailAfter(QIODevice& inner, qint64 limit, bool partial = false)
      : m_inner(inner), m_limit(limit), m_partial(partial) {
    open(QIODevice::WriteOnly);
  }
  bool isSequential() const override { return false; }
  bool seek(qint64 pos) override { return QIODevice::seek(pos) && m_inner.seek(pos); }
  qint64 size() const override { return m_inner.size(); }

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 n) override {
    if (m_written + n > m_limit) {
      if (m_partial && m_written < m_limit) {
        const qint64 fit = m_limit - m_written;
        m_written = m_limit;
        return m_inner.write(data, fit);
      }
      setErrorString(QStringLiteral("нет места на диске"));
      return -1;
    }
    m_written += n;
    return m_inner.write(data, n);
  }

 private:
  QIODevice& m_inner;
  qint64 m_limit;
  bool m_partial;
  qint64 m_written = 0;
};

}  // namespace testsupport
