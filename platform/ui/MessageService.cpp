/*
 * Turns a Message into one answer code, by a box, by the terminal or from a queue of scripted
 * answers. The window and terminal forms both take their buttons from buttonsOf, whose order
 * decides the default answer and which custom text belongs to which button. Callers reach the form
 * in use through messageService, which picks one at the first call and keeps it in a static slot.
 * setMessageService swaps that slot, and ScriptedMessages does so for the length of a scope.
 */
#include "platform/ui/MessageService.h"

#include <QAbstractButton>
#include <QApplication>
#include <QIcon>
#include <QMessageBox>

#include "platform/ui/ScreenCatchUp.h"
#include "platform/ui/WindowOwner.h"

#include <unistd.h>
#include <cstdio>

namespace platform::ui {

namespace {

// Returned by reference so that the getter and the setter below work on the same slot; it stays
// empty until one of them fills it.
std::unique_ptr<MessageService>& currentMessageService() {
  static std::unique_ptr<MessageService> service;
  return service;
}

struct ButtonInfo {
  int answer;
  const char* label;  // what the terminal form offers
  char key;
};

// The order counts: the first entry is the set's default, and Message::buttonTexts is matched by
// position. A code not listed gives the single OK button, so the list is never empty and first()
// can be called on it.
QList<ButtonInfo> buttonsOf(int set) {
  switch (set) {
    case kOKCancel:
      return {{kAnswerOK, "OK", 'o'}, {kAnswerCancel, "Cancel", 'c'}};
    case kYesNo:
      return {{kAnswerYes, "Yes", 'y'}, {kAnswerNo, "No", 'n'}};
    case kYesNoCancel:
      return {{kAnswerYes, "Yes", 'y'}, {kAnswerNo, "No", 'n'}, {kAnswerCancel, "Cancel", 'c'}};
    case kRetryCancel:
      return {{kAnswerRetry, "Retry", 'r'}, {kAnswerCancel, "Cancel", 'c'}};
    default:
      return {{kAnswerOK, "OK", 'o'}};
  }
}

// kAnswerCancel has no case of its own and takes the default branch.
QMessageBox::StandardButton standardButtonOf(int answer) {
  switch (answer) {
    case kAnswerOK:
      return QMessageBox::Ok;
    case kAnswerYes:
      return QMessageBox::Yes;
    case kAnswerNo:
      return QMessageBox::No;
    case kAnswerRetry:
      return QMessageBox::Retry;
    default:
      return QMessageBox::Cancel;
  }
}

}  // namespace

int safeAnswer(int buttons) {
  switch (buttons) {
    case kOKCancel:
    case kYesNoCancel:
    case kRetryCancel:
      return kAnswerCancel;
    case kYesNo:
      return kAnswerNo;
    default:
      return kAnswerOK;
  }
}

int defaultAnswer(int buttons) { return buttonsOf(buttons).first().answer; }

int WindowMessageService::show(const Message& message) {
  // Above its owner, which leaves the band of windows that stay on top while the box is open.
  QWidget* owner = ownerWindow();
  // Declared before the box, so it is destroyed after it: the pause covers the whole time the box
  // exists.
  const StaysOnTopPause pause(owner);
  QMessageBox box(owner);
  // A run without a window of its own yet: above every window, with the keyboard.
  if (!owner) showAboveAll(box);
  box.setWindowTitle(message.caption);
  // Texts come from files and databases (a workbook's name, a trigger's message): shown as they are
  // written, never as markup the toolkit would draw.
  box.setTextFormat(Qt::PlainText);
  // The pairs go first: were lone carriage returns replaced before them, "a\r\nb" would show an
  // empty line between a and b.
  box.setText(
      QString(message.text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n'));
  box.setIcon(message.icon == Icon::Exclamation   ? QMessageBox::Warning
              : message.icon == Icon::Information ? QMessageBox::Information
                                                  : QMessageBox::NoIcon);
  QMessageBox::StandardButtons standard;
  switch (message.buttons) {
    case kOKCancel:
      standard = QMessageBox::Ok | QMessageBox::Cancel;
      break;
    case kYesNo:
      standard = QMessageBox::Yes | QMessageBox::No;
      break;
    case kYesNoCancel:
      standard = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
      break;
    case kRetryCancel:
      standard = QMessageBox::Retry | QMessageBox::Cancel;
      break;
    default:
      standard = QMessageBox::Ok;
  }
  // Must come before the loop below, since box.button() finds only buttons already added.
  box.setStandardButtons(standard);
  const QList<ButtonInfo> set = buttonsOf(message.buttons);
  // Stops at the shorter list: with one text for Yes/No/Cancel only Yes is renamed, and the others
  // keep the toolkit's wording.
  for (qsizetype i = 0; i < set.size() && i < message.buttonTexts.size(); ++i)
    if (QAbstractButton* button = box.button(standardButtonOf(set[i].answer))) {
      button->setText(message.buttonTexts[i]);
      button->setIcon(QIcon());  // the toolkit's picture says yes or no, which the text may not
    }
  if (message.defaultAnswer == kAnswerNo || message.defaultAnswer == kAnswerCancel)
    box.setDefaultButton(standardButtonOf(message.defaultAnswer));
  // It takes the keys typed once it is on the screen; those typed before wait for the command.
  const BoxKeys keys(box);
  // A pressed Cancel has no case here; it reaches the default branch together with a closed box.
  switch (box.exec()) {
    case QMessageBox::Ok:
      return kAnswerOK;
    case QMessageBox::Yes:
      return kAnswerYes;
    case QMessageBox::No:
      return kAnswerNo;
    case QMessageBox::Retry:
      return kAnswerRetry;
    default:
      // Closing the box is Cancel, or the only button of an OK box.
      return message.buttons == kOK ? kAnswerOK : (message.buttons == kYesNo ? kAnswerNo : kAnswerCancel);
  }
}

TerminalMessageService::TerminalMessageService(bool interactive) : m_interactive(interactive) {}

int TerminalMessageService::show(const Message& message) {
  QString text = message.text;
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
  std::fprintf(m_out, "%s\n", text.toUtf8().constData());
  const QList<ButtonInfo> buttons = buttonsOf(message.buttons);
  // With a single button there is nothing to ask, so even an interactive terminal is not read.
  if (buttons.size() == 1) {
    std::fflush(m_out);
    return buttons.first().answer;
  }
  if (!m_interactive) {
    std::fflush(m_out);
    return safeAnswer(message.buttons);
  }
  for (;;) {
    QStringList offer;
    for (qsizetype i = 0; i < buttons.size(); ++i)
      offer << QStringLiteral("%1 [%2]")
                   .arg(i < message.buttonTexts.size() ? message.buttonTexts[i]
                                                       : QLatin1String(buttons[i].label))
                   .arg(QLatin1Char(buttons[i].key));
    std::fprintf(m_out, "%s? ", offer.join(QStringLiteral(" / ")).toUtf8().constData());
    std::fflush(m_out);
    char line[64];
    // End of input or a read error ends the loop here; otherwise the question would be repeated
    // forever.
    if (!std::fgets(line, sizeof line, m_in)) return safeAnswer(message.buttons);
    // Only the first character counts, in either case: "Yes" gives y and matches. An empty line
    // gives the line break, matches no key, and the question is asked again. The keys stay those
    // of buttonsOf even where buttonTexts replaces the labels.
    const char c = static_cast<char>(QChar::fromLatin1(line[0]).toLower().toLatin1());
    for (const auto& b : buttons)
      if (c == b.key) return b.answer;
  }
}

// The message is recorded before the answer is chosen. A queued answer is returned as it is,
// without a check that the box has such a button.
int ScriptedMessageService::show(const Message& message) {
  m_shown.append(message);
  if (m_answers.isEmpty())
    return message.defaultAnswer ? message.defaultAnswer : defaultAnswer(message.buttons);
  return m_answers.dequeue();
}

QStringList ScriptedMessageService::texts() const {
  QStringList out;
  for (const auto& m : m_shown) out << m.text;
  return out;
}

// Without a QApplication, as in a console program or before one is created, the cast gives null
// and the answer is false.
bool hasDisplay() {
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return false;
  const QString name = QGuiApplication::platformName();
  return name != u"offscreen" && name != u"minimal";
}

MessageService& messageService() {
  auto& s = currentMessageService();
  // The choice is made once: a terminal form picked before the QApplication exists stays in use
  // afterwards, until another service is installed.
  if (!s) {
    if (hasDisplay())
      s = std::make_unique<WindowMessageService>();
    else
      s = std::make_unique<TerminalMessageService>(isatty(STDIN_FILENO) == 1);
  }
  return *s;
}

// Ownership of the old service passes to the caller, so references from messageService() to it
// last only as long as the caller keeps it. Installing null empties the slot, and the next
// messageService() call chooses a form anew.
std::unique_ptr<MessageService> setMessageService(std::unique_ptr<MessageService> service) {
  auto previous = std::move(currentMessageService());
  currentMessageService() = std::move(service);
  return previous;
}

ScriptedMessages::ScriptedMessages() {
  auto scripted = std::make_unique<ScriptedMessageService>();
  // Taken before the move, which leaves the local pointer empty; the slot owns the object from
  // then on.
  m_service = scripted.get();
  m_previous = setMessageService(std::move(scripted));
}

// The scripted service handed back here is dropped and so destroyed. Nested objects have to end in
// reverse order for each to restore the right predecessor.
ScriptedMessages::~ScriptedMessages() { setMessageService(std::move(m_previous)); }

}  // namespace platform::ui
