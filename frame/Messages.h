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

// Collects the messages with the OK button alone that a command's steps say and shows them once
// the steps are done, in the order they came: a command whose steps report their own failures and
// go on says them together. A step is the outermost guarded procedure (MessageStep) the command
// runs; what the command says outside one is its own. A text the same step says again is dropped;
// one another step says again is kept, so that each failed step is said. The messages are joined
// by icon: those of one icon come as one box, joined by an empty line under the usual caption, the
// boxes in the order their icons first came, so that every message keeps its icon (a box shows
// one). A box of one message keeps its own caption. A message that asks (any other button set)
// shows what was collected first, then asks.
class MessageCollector {
 public:
  MessageCollector() = default;
  MessageCollector(const MessageCollector&) = delete;
  MessageCollector& operator=(const MessageCollector&) = delete;

  // Runs the steps with the boxes they say (on this thread) collected here, then shows what was
  // collected, also when a step throws. Steps run while another collector collects say theirs
  // through that one, which shows them all at its end.
  void collect(const std::function<void()>& steps);
  // Adds a message with the OK button alone to the step under way, unless that step said its text
  // already.
  void add(const platform::ui::Message& message);
  // Shows what was collected, a box for each icon, and forgets it.
  void show();

  // The collector the steps now running on this thread say their messages through, or none.
  static MessageCollector* collecting();

 private:
  friend class MessageStep;

  struct Said {
    platform::ui::Message message;
    int step = 0;  // 0: the command's own, outside any step
  };
  QList<Said> m_said;
  int m_steps = 0;  // the steps begun so far
  int m_depth = 0;  // how many steps are under way, one within another
};

// Marks the run of one step of the command under way (Commun::Guard makes one for each guarded
// procedure): what is said while it lives, also by the steps it runs, belongs to the outermost
// one for the collector that collects. Without a collector it does nothing.
class MessageStep {
 public:
  MessageStep();
  ~MessageStep();
  MessageStep(const MessageStep&) = delete;
  MessageStep& operator=(const MessageStep&) = delete;

 private:
  MessageCollector* const m_collector;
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
