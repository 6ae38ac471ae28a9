#pragma once
// What stopped a write of a file, said the same way under every locale: the system's error
// (errno) of the call that failed, named from one fixed table, not from the C library's or the
// toolkit's texts, which follow the locale and the loaded translations (and say "Unknown error"
// where a layer in between lost the reason).

#include <QIODevice>
#include <QString>

namespace xl::xlsx {

// "Нет места на диске" for ENOSPC, and so on; an error the table does not hold is named by its
// symbol ("Ошибка записи (EXDEV)").
QString writeErrorText(int error);

// What stands under the name of a file to be written when it is no plain file: "На месте файла
// папка", "На месте файла ссылка" (whatever the link points to, if anything), "На месте файла
// файл другого вида" (a device, a pipe or a socket); empty when nothing or a plain file is there.
QString placeTakenText(const QString& path);

// A device whose writes are system calls: the errno of the first one that failed stays, and
// errorString() names it (writeErrorText). The temporary file of a write (AtomicFile.h) is one;
// so is a test's device that stands for a failing disk.
class SystemWriteDevice : public QIODevice {
 public:
  // 0 while nothing failed.
  int systemError() const { return m_systemError; }

 protected:
  // Keeps `error` unless an earlier one is kept.
  void keepSystemError(int error);

 private:
  int m_systemError = 0;
};

// The reason a device gives for its failure, or an empty text when it gives only the toolkit's
// default ("Unknown error", in whatever language the toolkit's texts are loaded).
QString deviceFailure(const QIODevice& device);

}  // namespace xl::xlsx
