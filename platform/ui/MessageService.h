#pragma once
// The message box of the program, in three forms behind one interface:
//   - WindowMessageService: a modal QMessageBox over its owner window (platform/ui/WindowOwner.h),
//     when a display is there;
//   - TerminalMessageService: the text on stderr, the question answered on the terminal when
//     stdin is one, else the safe answer (Cancel for OK/Cancel, Yes/No/Cancel and Retry/Cancel, No for
//     Yes/No);
//   - ScriptedMessageService: for tests; records every box and answers from a queue.
// Button sets and results use the classic codes, so callers compare with the numbers they know.

#include <QQueue>
#include <QString>
#include <QStringList>

#include <memory>

namespace platform::ui {

// Button sets.
enum Buttons : int { kOK = 0, kOKCancel = 1, kYesNoCancel = 3, kYesNo = 4, kRetryCancel = 5 };
// Results.
enum Answer : int { kAnswerOK = 1, kAnswerCancel = 2, kAnswerRetry = 4, kAnswerYes = 6, kAnswerNo = 7 };

enum class Icon { None, Exclamation, Information };

struct Message {
  QString text;
  QString caption;
  int buttons = kOK;
  Icon icon = Icon::Exclamation;
  int defaultAnswer = 0;  // the button Enter presses, by its result; 0: the set's first
  // The buttons' own texts, in the set's order, in place of the toolkit's ("Перезаписать" for Yes);
  // empty: the toolkit's.
  QStringList buttonTexts;
};

class MessageService {
 public:
  virtual ~MessageService() = default;
  // Shows the message and returns the code of the button pressed.
  virtual int show(const Message& message) = 0;
};

// The answer that takes no action for a button set (used where nobody can answer).
int safeAnswer(int buttons);
// The first button of a set (what Enter would press).
int defaultAnswer(int buttons);

class WindowMessageService : public MessageService {
 public:
  int show(const Message& message) override;
};

class TerminalMessageService : public MessageService {
 public:
  // `interactive`: stdin is a terminal, so a question is asked there.
  explicit TerminalMessageService(bool interactive);
  int show(const Message& message) override;

  // Test seams: where the text goes and where answers come from.
  void setStreams(FILE* out, FILE* in) {
    m_out = out;
    m_in = in;
  }

 private:
  bool m_interactive;
  FILE* m_out = stderr;
  FILE* m_in = stdin;
};

class ScriptedMessageService : public MessageService {
 public:
  int show(const Message& message) override;

  // Answers given in order; when the queue is empty a box gets its default button.
  void enqueue(int answer) { m_answers.enqueue(answer); }
  const QList<Message>& shown() const { return m_shown; }
  QStringList texts() const;
  void clear() {
    m_shown.clear();
    m_answers.clear();
  }

 private:
  QQueue<int> m_answers;
  QList<Message> m_shown;
};

// A scripted service in place of the one in use for as long as the object lives (tests, with what
// the boxes would show kept and their answers queued); the one before it is back when it goes,
// also when a test ends early.
class ScriptedMessages {
 public:
  ScriptedMessages();
  ~ScriptedMessages();
  ScriptedMessages(const ScriptedMessages&) = delete;
  ScriptedMessages& operator=(const ScriptedMessages&) = delete;

  ScriptedMessageService* operator->() const { return m_service; }

 private:
  ScriptedMessageService* m_service = nullptr;
  std::unique_ptr<MessageService> m_previous;
};

// The service in use. Until one is installed, the window form is used when the application
// has a real display, else the terminal form.
MessageService& messageService();
// Installs a service (tests, batch runs); returns the previous one.
std::unique_ptr<MessageService> setMessageService(std::unique_ptr<MessageService> service);
// True when the running Qt platform can show windows to a person (not offscreen or minimal).
bool hasDisplay();

}  // namespace platform::ui
