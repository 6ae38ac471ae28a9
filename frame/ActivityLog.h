#pragma once
// The activity log: Commun::WriteLog appends one line about what the program did to two text
// files, a common log of every user of the installation and a log of the current user. Nothing
// in the program reads them; writing never interrupts the user and a failure is never reported.
//
// Folder: "Log" in the program folder (gAppPath); with one of the edition profiles Telbisd,
// Sulma or Quend, "Log" beside the shared database file (gDbFullName up to its last separator;
// with no database found, "Log" relative to the current folder). When that folder cannot be
// written (an installed program whose folder belongs to the system), the user's state folder
// takes its place: $XDG_STATE_HOME/<executable>/Log, else the application's local data folder
// and "Log". Both files lie in a subfolder named after the executable (gExeName):
//   <executable>.log                 the common log
//   <executable>_<login>.log         the user's log
//
// Line: the local date and time (vb::GeneralDate) with every blank doubled, two blanks,
// "Пользователем", a blank, the login, two blanks, the text:
//   10.12.2024  22:15:03  Пользователем user01  открыто Острим 2.05.31
// In the user's log a line gets a leading tab unless its text begins with "открыто" or
// "закрыто" (letter case counts); the common log gets the line without tabs, trimmed of blanks.
// A text beginning with "закрыто" is followed by an empty line in both files. Lines end with
// CR LF and are written as UTF-8.
//
// Several processes may append to the same files at once: each file is opened for appending,
// the line (with its empty line) goes out in one write, and the file is closed. A file that cannot
// be opened loses that line; one that takes the line only in part (a full disk) gets that part
// taken back, so that it holds whole lines only and the next line does not run on from a broken
// one. Nothing is shown and the command that logs goes on as if the line were written.

#include <QDateTime>
#include <QFile>
#include <QIODevice>
#include <QString>

#include <functional>
#include <memory>

namespace Commun {

// Appends the line of `text` to both logs.
void WriteLog(const QString& text);

}  // namespace Commun

namespace frame {

// The two lines of a text at a moment: as the user's log and as the common log get them,
// each with its CR LF and, after a "закрыто" text, the empty line.
struct LogLines {
  QString user;
  QString common;
};
LogLines BuildLogLines(const QString& text, const QDateTime& moment, const QString& login);

// The folder that holds the two files (the subfolder named after the executable), created
// when missing; the fallback of the user's state folder when the chosen one cannot be written.
QString LogFolder();
// The folder "Log" the rules choose, before any fallback.
QString ChosenLogRoot();
// The fallback "Log" folder in the user's state folder.
QString UserStateLogRoot();

// A fault of the disk put in the way of the log's writes by tests, which cannot fill a disk:
// `device` stands between the line and its open file (one that takes some bytes and then fails is
// a full disk). Returns the fault there was; none by default.
using LogFault = std::function<std::unique_ptr<QIODevice>(QFile& file)>;
LogFault SetLogFault(LogFault fault);

}  // namespace frame
