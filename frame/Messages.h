#pragma once
// The one message box of the program and the small shared texts around it: the title with its
// version, window captions, the status-panel text and the developer-mode test.

#include <QList>
#include <QString>

#include <functional>

#include "platform/ui/MessageService.h"
#include "platform/ui/StatusPanel.h"

namespace Commun {

// Shows `text` with the button set (0 OK, 1 OK/Cancel, 4 Yes/No, 5 Retry/Cancel), always with
// the exclamation icon and the caption TitleVersion(); returns the button pressed
// (1 OK, 2 Cancel, 4 Retry, 6 Yes, 7 No). `defaultAnswer` is the button Enter presses (0: the
// set's first).
int ShowMessage(const QString& text, int buttons = platform::ui::kOK, int defaultAnswer = 0);
// The plain box: a caption of the caller's and the exclamation icon or none.
int ShowPlainMessage(const QString& text, const QString& caption, int buttons = platform::ui::kOK,
                     platform::ui::Icon icon = platform::ui::Icon::Exclamation, int defaultAnswer = 0);

// Collects the messages with the OK button alone that a command's steps say and shows them as
// one box once the steps are done, each text once, in the order they came: a command whose steps
// report their own failures and go on says them together. One collected message keeps its own
// box (its caption and icon); more are joined by an empty line under the usual caption. A message
// that asks (any other button set) shows what was collected first, then asks.
class MessageCollector {
 public:
  MessageCollector() = default;
  MessageCollector(const MessageCollector&) = delete;
  MessageCollector& operator=(const MessageCollector&) = delete;

  // Runs the steps with the boxes they say (on this thread) collected here, then shows what was
  // collected, also when a step throws. Steps run while another collector collects say theirs
  // through that one, which shows them all at its end.
  void collect(const std::function<void()>& steps);
  // Adds a message with the OK button alone, unless its text was collected already.
  void add(const platform::ui::Message& message);
  // Shows what was collected, as one box, and forgets it.
  void show();

  // The collector the steps now running on this thread say their messages through, or none.
  static MessageCollector* collecting();

 private:
  QList<platform::ui::Message> m_messages;
};

// "Острим 2.05.31": title, major, minor with a leading zero when it has one digit, revision.
QString TitleVersion();
// "Острим 2.05": the same without the revision.
QString TitleVersionShort();
// TitleVersion(), three blanks and the text.
QString CaptionWithTitle(const QString& text);

// The worksheet-and-workbook text of a document for the log: "(лист: ", the worksheet, a blank,
// "файл: ", the workbook's file name and ")". The text of the shared attribute record is
// Commun::SheetFileText() (attributes/SheetFileText.h).
QString SheetFileText(const QString& aShee, const QString& aFile);

// Puts the text into the panel and processes pending events; no panel, nothing happens.
void SetStatusText(platform::ui::StatusPanel* panel, const QString& text);

// True when the program folder holds "<executable>.pro", the developer-mode marker: error
// handlers then try a failing step once more after their message.
bool IsDevMode();

}  // namespace Commun

namespace CommunOstrimAndMcad {

// The same test as Commun::IsDevMode.
bool IsDevMode();
// `count` copies of the first character of `text`: 2 and CR LF give two carriage returns.
QString StringRepeat(int count, const QString& text);

}  // namespace CommunOstrimAndMcad
