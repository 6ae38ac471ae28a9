#pragma once
// Devices that fail as a disk does, over the real file of a save: the faults the tests put in a
// save's way through the writer's fault hook (platform/spreadsheet/xlsx/AtomicFile.h), since a
// test cannot fill a disk. Each fails as a system call fails: with its errno, which the save
// names to the user, and the C library's text for it in the process's locale, which it does not.

#include <QIODevice>
#include <QString>

#include <cerrno>
#include <cstring>

#include "platform/spreadsheet/xlsx/WriteErrors.h"

namespace testsupport {

// A device over the real file of a save that passes what it is given on; a subclass fails as the
// system does where it chooses.
class FaultyDisk : public xl::xlsx::SystemWriteDevice {
 public:
  explicit FaultyDisk(QIODevice& inner) : m_inner(inner) { open(QIODevice::WriteOnly); }
  bool isSequential() const override { return false; }
  bool seek(qint64 pos) override { return QIODevice::seek(pos) && m_inner.seek(pos); }
  qint64 size() const override { return m_inner.size(); }

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  void fail(int error) {
    keepSystemError(error);
    setErrorString(QString::fromLocal8Bit(std::strerror(error)));
  }

  QIODevice& m_inner;
};

// Takes `limit` bytes and then fails with a full disk (ENOSPC). With `partial` a write that
// crosses the limit first puts the bytes that still fit, as a disk does, and answers their count;
// the next write fails.
class FailAfter : public FaultyDisk {
 public:
  FailAfter(QIODevice& inner, qint64 limit, bool partial = false)
      : FaultyDisk(inner), m_limit(limit), m_partial(partial) {}

 protected:
  qint64 writeData(const char* data, qint64 n) override {
    if (m_written + n > m_limit) {
      if (m_partial && m_written < m_limit) {
        const qint64 fit = m_limit - m_written;
        m_written = m_limit;
        return m_inner.write(data, fit);
      }
      fail(ENOSPC);
      return -1;
    }
    m_written += n;
    return m_inner.write(data, n);
  }

 private:
  qint64 m_limit;
  bool m_partial;
  qint64 m_written = 0;
};

// Fails its `failing`-th write (counted from 1) and every one after it with `error`; 0 fails none.
// `count`, when given, is the number of writes it was asked for.
class FailAtWrite : public FaultyDisk {
 public:
  FailAtWrite(QIODevice& inner, int failing, int error, int* count = nullptr)
      : FaultyDisk(inner), m_failing(failing), m_error(error), m_count(count) {
    if (m_count) *m_count = 0;
  }

 protected:
  qint64 writeData(const char* data, qint64 n) override {
    ++m_writes;
    if (m_count) *m_count = m_writes;
    if (m_failing > 0 && m_writes >= m_failing) {
      fail(m_error);
      return -1;
    }
    return m_inner.write(data, n);
  }

 private:
  int m_failing;
  int m_error;
  int* m_count;
  int m_writes = 0;
};

}  // namespace testsupport
