#pragma once
// CFileInfo: the facts of one file (names, sizes, times, attribute bits, display and type name,
// small icon), with setters for its times and attributes and two display formats.
//
// Setting FullPathName fills the object; Refresh reads every fact again. Nothing here reports a
// failure: a path that cannot be resolved, a missing file or a change the system refuses leaves
// the object as it was (a refresh that does not find the file only clears FileExists).
//
// On this system: the short names are the long names; the attribute bits come from the file
// (16 folder, 1 not writable, 2 hidden name, i.e. one starting with "."); the creation time is
// the birth time where the file system keeps one, else the time of the last change of the
// file's status; the type name comes from the MIME database and the icon from the desktop's
// icon provider; folders end in "/". Sizes are 64-bit: FileSize and FileSizeHigh are the low and
// high 32 bits of FileSize64.

#include <QDateTime>
#include <QIcon>
#include <QPixmap>
#include <QString>

class CFileInfo {
 public:
  CFileInfo() = default;
  ~CFileInfo() = default;  // the icon goes with the object

  // Set: the path made absolute (against the current folder) and cleaned; an empty path changes
  // nothing; otherwise it is stored and Refresh runs. A fixed Windows path on "X:" is taken
  // where that drive is mapped (frame/DrivePath.h).
  void FullPathName(const QString& path);
  QString FullPathName() const { return m_fullPathName; }

  QString Filename() const { return m_filename; }
  QString FilePath() const { return m_filePath; }
  QString FileExtension() const { return m_fileExtension; }
  QString ShortPathName() const { return m_shortPathName; }
  QString ShortName() const { return m_shortName; }
  QString ShortPath() const { return m_shortPath; }
  QString DisplayName() const { return m_displayName; }
  QString TypeName() const { return m_typeName; }

  bool FileExists() const { return m_fileExists; }
  bool PathExists() const { return m_pathExists; }

  qint32 FileSize() const { return LowHalf(m_size); }
  qint32 FileSizeHigh() const { return HighHalf(m_size); }
  qint32 CompressedFileSize() const { return LowHalf(m_compressedSize); }
  qint32 CompressedFileSizeHigh() const { return HighHalf(m_compressedSize); }
  qint64 FileSize64() const { return m_size; }
  qint64 CompressedFileSize64() const { return m_compressedSize; }  // the space taken on disk

  // Set: writes that one time of an existing file, then Refresh when the system took it. The
  // creation time cannot be written here, so setting it changes nothing.
  QDateTime CreationTime() const { return m_creationTime; }
  void CreationTime(const QDateTime& value);
  QDateTime LastAccessTime() const { return m_lastAccessTime; }
  void LastAccessTime(const QDateTime& value);
  QDateTime ModifyTime() const { return m_modifyTime; }
  void ModifyTime(const QDateTime& value);

  // Set: nothing when equal to the stored value; else, for a file that exists, the bits are
  // written and Refresh runs when the system took them. Only the read-only bit (1) can be
  // written here (the write permissions of everybody taken away, or the owner's given back); a
  // change of any other bit is refused.
  qint32 Attributes() const { return m_attributes; }
  void Attributes(qint32 value);

  bool attrReadOnly() const { return (m_attributes & 1) != 0; }
  void attrReadOnly(bool on) { SetBit(1, on); }
  bool attrHidden() const { return (m_attributes & 2) != 0; }
  void attrHidden(bool on) { SetBit(2, on); }
  bool attrSystem() const { return (m_attributes & 4) != 0; }
  void attrSystem(bool on) { SetBit(4, on); }
  bool attrArchive() const { return (m_attributes & 32) != 0; }
  void attrArchive(bool on) { SetBit(32, on); }
  bool attrTemporary() const { return (m_attributes & 256) != 0; }
  void attrTemporary(bool) {}
  bool attrCompressed() const { return (m_attributes & 2048) != 0; }
  void attrCompressed(bool) {}

  // The file's small icon (null while there is none).
  const QIcon& hIcon() const { return m_icon; }

  void Refresh();

  // bLong: the long date and the long time of the Russian conventions, a blank between;
  // otherwise "yyyy.MM.dd  HH:mm:ss" (two blanks).
  QString FormatFileDate(const QDateTime& dt, bool bLong) const;
  // Below 1024 "1 023 bytes"; above, the scaled value, its unit, and the bytes in brackets:
  // 1536 gives "1,50KB (1 536 bytes)" (decimal comma, U+00A0 between thousands).
  QString FormatFileSize(qint64 Size) const;
  // The icon of any file as a picture: icon_size 0 the large (32 pixels), 1 the small (16) one;
  // a null picture when it cannot be made.
  QPixmap GetIcon(const QString& ffn, int icon_size) const;

 private:
  static qint32 LowHalf(qint64 v) { return static_cast<qint32>(static_cast<quint32>(v & 0xFFFFFFFF)); }
  static qint32 HighHalf(qint64 v) { return static_cast<qint32>(v >> 32); }
  void SetBit(qint32 bit, bool on) { Attributes(on ? (m_attributes | bit) : (m_attributes & ~bit)); }
  enum class TimeKind { Access, Modify };
  bool SetFileTime(TimeKind kind, const QDateTime& value) const;
  bool SetFileAttributes(qint32 value) const;

  QString m_fullPathName;
  QString m_filename;
  QString m_filePath;
  QString m_fileExtension;
  QString m_shortPathName;
  QString m_shortName;
  QString m_shortPath;
  QString m_displayName;
  QString m_typeName;
  bool m_fileExists = false;
  bool m_pathExists = false;
  qint64 m_size = 0;
  qint64 m_compressedSize = 0;
  qint32 m_attributes = 0;
  QDateTime m_creationTime;
  QDateTime m_lastAccessTime;
  QDateTime m_modifyTime;
  QIcon m_icon;
};
