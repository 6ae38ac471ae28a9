#pragma once
// frmTitlePage, the modal dialog "Титульный лист": the title-page members of the shared record
// (frame::gAttDoc) drawn like the page they fill. A white sheet holds borderless boxes where the
// texts of a title page stand, each showing the name of its field in grey while it is empty (its
// hint); six signature blocks (heading, post, name, date) each with a box that says whether the
// block is used; "Утвержден" with the approval sheet's designation in place of everything else.
//
// Opening fills it from the record (re-reading the document's list row only when the record
// holds another worksheet's document, so an earlier OK not yet entered stays); OK writes every
// box into the record, all six elements of each block array, and marks the document as having a
// title page ("Да"); Cancel, Esc and the close box write nothing. Every way of closing raises
// frame::gModalClosed. A heading box is either empty or shows the heading its block stores
// ("УТВЕРЖДАЮ" for block 0, "СОГЛАСОВАНО" for blocks 1 to 5); a heading typed into the list
// sheet by hand shows ticked with its own text and is stored unchanged until its box is clicked.

#include <QDialog>
#include <QHash>

#include <array>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class frmTitlePage : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kBlocks = 6;
  static constexpr qint32 kHintColor = 12632256;  // RGB(192, 192, 192)

  // `nameText` and `nameBackColor`: the title-block window's name field as it shows now.
  explicit frmTitlePage(QWidget* owner = nullptr, const QString& nameText = QString(),
                        qint32 nameBackColor = 0xFFFFFF);
  ~frmTitlePage() override;

  // Fills the dialog from frame::gAttDoc (called by the constructor).
  void AttribsToFormTitlePage();

  // The text of a box (line breaks as CR LF), its hint shown or not.
  static QString BoxText(const QWidget* box);
  // Types into a box as a person would (its change handling runs).
  static void SetBoxText(QWidget* box, const QString& text);
  // The hint of a box; empty for a box without one.
  QString Hint(const QWidget* box) const { return m_hints.value(box); }
  // True while the box shows its text in the hint colour.
  static bool ShowsGrey(const QWidget* box);

  QFrame* fraTitPg = nullptr;
  QPlainTextEdit* txtDepa = nullptr;
  QCheckBox* chkApprByLU = nullptr;
  QLineEdit* txtObozLU = nullptr;
  QLineEdit* txtCode = nullptr;
  QLineEdit* txtMark = nullptr;
  QLabel* lblNaim = nullptr;
  QLabel* lblTdoc = nullptr;
  QLabel* lblOboz = nullptr;
  QPlainTextEdit* txtYear = nullptr;
  QPushButton* btnInput = nullptr;
  QPushButton* btnExit = nullptr;
  std::array<QCheckBox*, kBlocks> chkSign{};
  std::array<QCheckBox*, kBlocks> chkStamp{};
  std::array<QPlainTextEdit*, kBlocks> txtPost{};
  std::array<QLineEdit*, kBlocks> txtPostf{};
  std::array<QLineEdit*, kBlocks> txtPostd{};

  // The heading block i stores while its box is ticked.
  static QString BlockHeading(int block);

  void chkApprByLU_Click();
  void chkSign_Click(int block);
  // The user's click on a heading box: empty <-> the block's heading.
  void chkStamp_Click(int block);
  void btnInput_Click();
  void btnExit_Click();

  void done(int result) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Build(const QString& nameText, qint32 nameBackColor);
  QLineEdit* LineBox(const QString& name, int left, int top, int width, int height, const QString& hint);
  QPlainTextEdit* TextBox(const QString& name, int left, int top, int width, int height, const QString& hint);
  void Hinted(QWidget* box, const QString& hint);
  void TextBoxChange(QWidget* box);
  void TextBoxGotFocus(QWidget* box);
  void TextBoxLostFocus(QWidget* box);
  // The post, name and date of block i against their as-read values.
  void MarkBlockBox(QWidget* box, int block);
  void txtObozLU_Change();
  void ShowPage();
  void StampShows(int block, const QString& heading);
  void FormTitlePageToAttribs();
  QRect Twips(int left, int top, int width, int height) const;

  QHash<const QWidget*, QString> m_hints;
  // What a ticked heading box stores: the block's heading, or a hand-stored heading not clicked.
  std::array<QString, kBlocks> m_stampText;
  bool m_loading = false;
};
