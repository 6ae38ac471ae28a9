/*
 * Lets the user edit a document's title page on a scaled picture of the sheet and copies the
 * result into frame::gAttDoc on OK. The constructor builds the widgets, then
 * AttribsToFormTitlePage loads them from the record with m_loading set. An empty hinted box really
 * contains its hint as text, so loading, focus handling, marking and saving compare against
 * m_hints to tell a hint from a value. Edits travel through textChanged to the colouring methods,
 * while the check box handlers end up in StampShows and ShowPage. Check boxes are wired to
 * clicked, which setChecked does not emit, so code that ticks a box must call the handler itself
 * if it wants the effects.
 */
#include "windows/title/frmTitlePage.h"

#include <QCheckBox>
#include <QDate>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "attributes/clsAttDoc.h"
#include "database/DesiDocDB.h"
#include "documents/Ostrim.h"
#include "frame/CommunText.h"
#include "frame/Messages.h"
#include "frame/RunObjects.h"
#include "frame/WindowPlacement.h"
#include "frame/vb/Color.h"
#include "frame/vb/Date.h"
#include "frame/vb/Text.h"
#include "windows/title/FieldMarking.h"
#include "windows/title/TitleShared.h"

using namespace Qt::StringLiterals;

namespace {

const QString kApproval = u"УТВЕРЖДАЮ"_s;
const QString kAgreement = u"СОГЛАСОВАНО"_s;
const QString kPostHint = u"Должность"_s;
const QString kNameHint = u"И. О. Фамилия"_s;
const QString kDateHint = u"Дата"_s;
const QString kYearHint = u"Год"_s;

// Where block i stands on the sheet: its heading's top, its text boxes' left, its heading box's
// left and its sign box's left (twips).
struct BlockPlace {
  int top, textLeft, headingLeft, signLeft;
};
// The index is the block number used throughout: the same i selects the widgets here and the
// element in the record's Stamp, Post, Postf and Postd lists. Reordering rows would move stored
// signatures to other places on the sheet.
constexpr BlockPlace kPlaces[frmTitlePage::kBlocks] = {
    {1860, 3840, 3900, 6480},  // 0: top right, the approval
    {1860, 240, 300, 2940},    // 1: top left
    {5580, 3840, 3900, 6480},  // 2: middle right
    {7260, 3840, 3900, 6480},  // 3: bottom right
    {5580, 180, 240, 2880},    // 4: middle left
    {7260, 180, 240, 2880},    // 5: bottom left
};

// Sets both roles because text boxes paint with Text while check boxes and labels paint with
// WindowText. TextColor reads only the Text role, so that one must be kept in step for ShowsGrey
// to work.
void SetTextColor(QWidget* w, qint32 colour) {
  QPalette p = w->palette();
  const QColor c = vb::ToQColor(colour);
  p.setColor(QPalette::Text, c);
  p.setColor(QPalette::WindowText, c);
  w->setPalette(p);
}

qint32 TextColor(const QWidget* w) {
  const QColor c = w->palette().color(QPalette::Text);
  return vb::RGB(c.red(), c.green(), c.blue());
}

// Base is the background of text boxes, Window that of labels, frames and the dialog. A plain
// child widget paints its Window colour only with autoFillBackground on.
void SetBackColor(QWidget* w, qint32 colour) {
  QPalette p = w->palette();
  p.setColor(QPalette::Base, vb::ToQColor(colour));
  p.setColor(QPalette::Window, vb::ToQColor(colour));
  w->setPalette(p);
  w->setAutoFillBackground(true);
}

// The value, or the hint when it is empty after trimming blanks.
QString OrHint(const QString& value, const QString& hint) { return vb::Trim(value).isEmpty() ? hint : value; }

}  // namespace

QString frmTitlePage::BlockHeading(int block) { return block == 0 ? kApproval : kAgreement; }

frmTitlePage::frmTitlePage(QWidget* owner, const QString& nameText, qint32 nameBackColor) : QDialog(owner) {
  setObjectName(u"frmTitlePage"_s);
  // While this is set, a stored approval-sheet designation ticks its check box and is not replaced
  // by a generated one. It has to cover the whole load and be cleared before the user can click.
  m_loading = true;
  setWindowTitle(Commun::CaptionWithTitle(u"Титульный лист"_s));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  Build(nameText, nameBackColor);
  AttribsToFormTitlePage();
  m_loading = false;
}

// Repeats what done() does, so the flag is also raised when the dialog is destroyed without having
// been closed through done().
frmTitlePage::~frmTitlePage() { frame::gModalClosed = true; }

// Converts a rectangle in twips to pixels, rounding each of the four numbers separately. With 15
// twips to the pixel, a button of 1215 by 375 becomes 81 by 25 pixels.
QRect frmTitlePage::Twips(int left, int top, int width, int height) const {
  const double k = Commun::TwipsPerPixel(*this);
  return QRect(qRound(left / k), qRound(top / k), qRound(width / k), qRound(height / k));
}

// Registration in m_hints is what makes eventFilter treat the widget as a hinted box, so focus and
// double-click handling depend on this call. The box is still empty here; the hint text itself
// arrives when the record is loaded.
void frmTitlePage::Hinted(QWidget* box, const QString& hint) {
  m_hints.insert(box, hint);
  box->installEventFilter(this);
  SetTextColor(box, kHintColor);
  SetBackColor(box, vb::kWhite);
}

QLineEdit* frmTitlePage::LineBox(const QString& name, int left, int top, int width, int height,
                                 const QString& hint) {
  auto* box = new QLineEdit(fraTitPg);
  box->setObjectName(name);
  box->setFrame(false);
  box->setGeometry(Twips(left, top, width, height));
  // A box made without a hint gets no event filter, no colouring and no TextBoxChange. txtObozLU
  // is built this way and has its own change handler.
  if (!hint.isEmpty()) {
    Hinted(box, hint);
    connect(box, &QLineEdit::textChanged, this, [this, box] { TextBoxChange(box); });
  }
  return box;
}

QPlainTextEdit* frmTitlePage::TextBox(const QString& name, int left, int top, int width, int height,
                                      const QString& hint) {
  auto* box = new QPlainTextEdit(fraTitPg);
  box->setObjectName(name);
  box->setFrameShape(QFrame::NoFrame);
  box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  box->setGeometry(Twips(left, top, width, height));
  Hinted(box, hint);
  // A plain text edit receives mouse events on its viewport but focus events on itself, so both
  // need the filter for double-clicks and focus to be seen.
  box->viewport()->installEventFilter(this);
  connect(box, &QPlainTextEdit::textChanged, this, [this, box] { TextBoxChange(box); });
  return box;
}

void frmTitlePage::Build(const QString& nameText, qint32 nameBackColor) {
  setFixedSize(Twips(0, 0, 8970, 10500).size());
  SetBackColor(this, vb::RGB(171, 171, 171));
  fraTitPg = new QFrame(this);
  fraTitPg->setObjectName(u"fraTitPg"_s);
  fraTitPg->setGeometry(Twips(240, 180, 7000, 9900));
  SetBackColor(fraTitPg, vb::kWhite);
  fraTitPg->installEventFilter(this);

  txtDepa = TextBox(u"txtDepa"_s, 240, 120, 6555, 465, u"Наименование\r\nведомства"_s);
  txtDepa->document()->setDefaultTextOption(QTextOption(Qt::AlignHCenter));
  chkApprByLU = new QCheckBox(u"Утвержден"_s, fraTitPg);
  chkApprByLU->setObjectName(u"chkApprByLU"_s);
  chkApprByLU->setGeometry(Twips(300, 720, 1455, 255));
  SetTextColor(chkApprByLU, kHintColor);
  connect(chkApprByLU, &QCheckBox::clicked, this, [this] { chkApprByLU_Click(); });
  txtObozLU = LineBox(u"txtObozLU"_s, 540, 960, 2715, 315, QString());
  // Set before textChanged is connected, so this placeholder does not run txtObozLU_Change and
  // tick the approval box.
  txtObozLU->setText(u"Обозначение ЛУ"_s);
  txtObozLU->setVisible(false);
  connect(txtObozLU, &QLineEdit::textChanged, this, [this] { txtObozLU_Change(); });
  txtCode = LineBox(u"txtCode"_s, 240, 1380, 3015, 255, u"Код по классификатору"_s);
  txtMark = LineBox(u"txtMark"_s, 3840, 1380, 2955, 255, u"Специальные отметки"_s);

  const auto label = [this](const QString& name, int top, int height, double points, const QString& text) {
    auto* l = new QLabel(text, fraTitPg);
    l->setObjectName(name);
    l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    l->setWordWrap(true);
    l->setGeometry(Twips(240, top, 6555, height));
    QFont f = l->font();
    f.setPointSizeF(points);
    l->setFont(f);
    return l;
  };
  // The pilcrow characters are removed from the name before it is shown in capitals.
  lblNaim = label(u"lblNaim"_s, 3600, 675, 9.75, QString(nameText).remove(u'¶').toUpper());
  SetBackColor(lblNaim, nameBackColor);
  lblTdoc = label(u"lblTdoc"_s, 4320, 315, 8.25, u"Вид документа"_s);
  lblOboz = label(u"lblOboz"_s, 4680, 315, 9.75, u"ОБОЗНАЧЕНИЕ ИЗДЕЛИЯ"_s);

  for (int i = 0; i < kBlocks; ++i) {
    const BlockPlace& at = kPlaces[i];
    const QString n = QString::number(i);
    chkSign[i] = new QCheckBox(fraTitPg);
    chkSign[i]->setObjectName(u"chkSign("_s + n + u')');
    chkSign[i]->setGeometry(Twips(at.signLeft, at.top - 60, 255, 255));
    chkSign[i]->setToolTip(i == 0 ? u"Утверждение"_s : u"Согласование"_s);
    connect(chkSign[i], &QCheckBox::clicked, this, [this, i] { chkSign_Click(i); });
    chkStamp[i] = new QCheckBox(BlockHeading(i), fraTitPg);
    chkStamp[i]->setObjectName(u"chkStamp("_s + n + u')');
    chkStamp[i]->setGeometry(Twips(at.headingLeft, at.top, 1755, 255));
    connect(chkStamp[i], &QCheckBox::clicked, this, [this, i] { chkStamp_Click(i); });
    txtPost[i] = TextBox(u"txtPost("_s + n + u')', at.textLeft, at.top + 300, 2955, 435, kPostHint);
    txtPostf[i] = LineBox(u"txtPostf("_s + n + u')', at.textLeft, at.top + 780, 2955, 255, kNameHint);
    txtPostf[i]->setAlignment(Qt::AlignRight);
    txtPostd[i] = LineBox(u"txtPostd("_s + n + u')', at.textLeft, at.top + 1080, 2955, 255, kDateHint);
    // A second connection on top of the one made in TextBox or LineBox. Qt calls slots in the
    // order they were connected, so TextBoxChange sets the text colour first and MarkBlockBox then
    // sets the background.
    for (QWidget* box : {static_cast<QWidget*>(txtPost[i]), static_cast<QWidget*>(txtPostf[i]),
                         static_cast<QWidget*>(txtPostd[i])}) {
      if (auto* line = qobject_cast<QLineEdit*>(box))
        connect(line, &QLineEdit::textChanged, this, [this, box, i] { MarkBlockBox(box, i); });
      else
        connect(static_cast<QPlainTextEdit*>(box), &QPlainTextEdit::textChanged, this,
                [this, box, i] { MarkBlockBox(box, i); });
    }
    StampShows(i, QString());
  }
  txtYear = TextBox(u"txtYear"_s, 180, 9180, 6615, 495, kYearHint);
  txtYear->document()->setDefaultTextOption(QTextOption(Qt::AlignHCenter));

  btnInput = new QPushButton(u"&OK"_s, this);
  btnInput->setObjectName(u"btnInput"_s);
  btnInput->setGeometry(Twips(7500, 9060, 1215, 375));
  btnInput->setToolTip(u"Выйти с сохранением реквизитов титульного листа"_s);
  connect(btnInput, &QPushButton::clicked, this, [this] { btnInput_Click(); });
  btnExit = new QPushButton(u"О&тмена"_s, this);
  btnExit->setObjectName(u"btnExit"_s);
  btnExit->setGeometry(Twips(7500, 9540, 1215, 375));
  btnExit->setToolTip(u"Выйти без сохранения реквизитов титульного листа"_s);
  connect(btnExit, &QPushButton::clicked, this, [this] { btnExit_Click(); });
  // The dialog filters its own events too, so that eventFilter sees mouse presses on the area
  // around the sheet.
  installEventFilter(this);
}

// ---- the boxes ----

QString frmTitlePage::BoxText(const QWidget* box) {
  if (const auto* line = qobject_cast<const QLineEdit*>(box)) return line->text();
  // The widget separates lines with LF, while the hints and the record's texts are handled with CR
  // LF. Without this conversion the two-line hint of txtDepa would never equal the box's text and
  // would be saved as a value.
  if (const auto* text = qobject_cast<const QPlainTextEdit*>(box))
    return text->toPlainText().replace(u'\n', u"\r\n"_s);
  return QString();
}

void frmTitlePage::SetBoxText(QWidget* box, const QString& text) {
  // QLineEdit emits textChanged only if the text really differs, so setting the same text again
  // leaves colours and tooltip as they were.
  if (auto* line = qobject_cast<QLineEdit*>(box))
    line->setText(text);
  else if (auto* edit = qobject_cast<QPlainTextEdit*>(box))
    edit->setPlainText(QString(text).replace(u"\r\n"_s, u"\n"_s));
}

bool frmTitlePage::ShowsGrey(const QWidget* box) { return TextColor(box) == kHintColor; }

void frmTitlePage::TextBoxChange(QWidget* box) {
  const QString text = BoxText(box);
  // Empty text leaves the colour alone: after the hint is cleared on focus the box stays grey
  // until the first character turns it black. Text typed exactly like the hint turns grey and
  // counts as empty.
  if (!text.isEmpty()) SetTextColor(box, text == Hint(box) ? kHintColor : vb::kBlack);
  box->setToolTip(QString(text).replace(u"\r\n"_s, u" "_s));
}

void frmTitlePage::TextBoxGotFocus(QWidget* box) {
  // Removes the hint so that typing starts in an empty box. Real text stays and is merely selected
  // below.
  if (BoxText(box) == Hint(box) && ShowsGrey(box)) SetBoxText(box, QString());
  if (auto* line = qobject_cast<QLineEdit*>(box)) {
    line->setFrame(true);
    line->selectAll();
  } else if (auto* edit = qobject_cast<QPlainTextEdit*>(box)) {
    edit->setFrameShape(QFrame::Box);
    edit->selectAll();
  }
}

void frmTitlePage::TextBoxLostFocus(QWidget* box) {
  if (auto* line = qobject_cast<QLineEdit*>(box))
    line->setFrame(false);
  else if (auto* edit = qobject_cast<QPlainTextEdit*>(box))
    edit->setFrameShape(QFrame::NoFrame);
  // Only a completely empty box gets its hint back. One holding just blanks keeps them here,
  // though loading the same value again through OrHint would show the hint.
  if (BoxText(box).isEmpty()) {
    SetBoxText(box, Hint(box));
    SetTextColor(box, kHintColor);
  }
}

void frmTitlePage::MarkBlockBox(QWidget* box, int block) {
  using attribs::Attribute;
  if (!frame::gAttDoc) return;
  // Picks the attribute of block 0 for this kind of box; Nth then steps from it to the given
  // block. A box in none of the three arrays' first two is taken for a date, so callers must pass
  // only post, name or date boxes.
  const Attribute first = box == txtPost[block]    ? Attribute::Post0
                          : box == txtPostf[block] ? Attribute::Postf0
                                                   : Attribute::Postd0;
  const QString asRead = frame::gAttDoc->value(attribs::Nth(first, block), attribs::Face::First);
  // A box showing its hint holds nothing.
  const QString text = BoxText(box);
  SetBackColor(box, Commun::FieldStateColor(text == Hint(box) ? QString() : text, asRead));
  Commun::InputButtonsFollowTitleFields();
}

bool frmTitlePage::eventFilter(QObject* watched, QEvent* event) {
  QWidget* box = qobject_cast<QWidget*>(watched);
  // A double-click on a text box arrives from its viewport, which is not in m_hints, so the edit
  // that owns it is looked up instead. Other viewport events are not redirected.
  if (box && qobject_cast<QWidget*>(box->parent()) && box->parent()->inherits("QPlainTextEdit") &&
      event->type() == QEvent::MouseButtonDblClick)
    box = static_cast<QWidget*>(box->parent());  // the viewport of a text box
  if (box && m_hints.contains(box)) {
    switch (event->type()) {
      case QEvent::FocusIn:
        TextBoxGotFocus(box);
        break;
      case QEvent::FocusOut:
        TextBoxLostFocus(box);
        break;
      case QEvent::MouseButtonDblClick: {
        const QDate today = vb::Today();
        if (box == txtYear) {
          SetBoxText(box, today.toString(u"yyyy"_s));
          // Returning true stops the event, so the box does not go on to apply its own
          // double-click selection to the new text.
          return true;
        }
        for (QLineEdit* date : txtPostd)
          if (box == date) {
            SetBoxText(box, today.toString(u"dd.MM.yyyy"_s));
            return true;
          }
        break;
      }
      default:
        break;
    }
  } else if ((watched == this || watched == fraTitPg) && event->type() == QEvent::MouseButtonPress) {
    // Pressing on the empty sheet or the dialog's background takes the focus from the box being
    // edited, which then gets FocusOut and restores its frame and hint.
    btnInput->setFocus();
  }
  return QDialog::eventFilter(watched, event);
}

// ---- the page ----

void frmTitlePage::AttribsToFormTitlePage() {
  using namespace frame;
  if (!gAttDoc) return;
  clsAttDoc& ad = *gAttDoc;
  // The list row is read again only for another worksheet's document: an earlier OK's values,
  // not yet entered, stay in the record.
  std::optional<xl::Worksheet> sheet = windows::title::ActiveWorksheet();
  if (sheet && gOstrim && ad.aShee() != sheet->name())
    gOstrim->AttribsFromSPIS(ad, sheet, nullptr, gEventsOff);
  QString code;
  Commun::SplitOboz(ad.aOboz(), nullptr, nullptr, &code);
  // Written to the record on opening, not on OK. A designation that yields no code leaves the
  // record's type as it is.
  if (!code.isEmpty() && gDesiDocDB) ad.aTdoc(gDesiDocDB->DocumTypeByDocumCode(code));

  // The loop below reads these four lists with at(), which does not tolerate a bad index, so each
  // must hold at least kBlocks elements.
  const QStringList stamps = ad.Stamp();
  const QStringList posts = ad.Post();
  const QStringList names = ad.Postf();
  const QStringList dates = ad.Postd();
  SetBoxText(txtDepa, OrHint(ad.TitDepa(), Hint(txtDepa)));
  SetBoxText(txtCode, OrHint(ad.TitCode(), Hint(txtCode)));
  SetBoxText(txtMark, OrHint(ad.TitMark(), Hint(txtMark)));
  SetBoxText(txtYear, OrHint(ad.TitYear(), kYearHint));
  lblOboz->setText(ad.aOboz());
  lblTdoc->setText(ad.aTdocDB());
  for (int i = 0; i < kBlocks; ++i) {
    StampShows(i, stamps.at(i));
    SetBoxText(txtPost[i], OrHint(posts.at(i), kPostHint));
    SetBoxText(txtPostf[i], OrHint(names.at(i), kNameHint));
    SetBoxText(txtPostd[i], OrHint(dates.at(i), kDateHint));
    // A block counts as used if it has a post, a name or a heading other than "СОГЛАСОВАНО". A
    // lone "СОГЛАСОВАНО" leaves it unused, a lone "УТВЕРЖДАЮ" makes it used, and a date by itself
    // is not considered.
    const bool used = (!vb::Trim(posts.at(i)).isEmpty() && posts.at(i) != kPostHint) ||
                      (!vb::Trim(names.at(i)).isEmpty() && names.at(i) != kNameHint) ||
                      (!stamps.at(i).isEmpty() && stamps.at(i) != kAgreement);
    chkSign[i]->setChecked(used);
  }
  txtObozLU->setText(ad.ObozLU());
  // Called directly because setText emits nothing when the text is unchanged, and the approval box
  // must be brought into line with the stored value in that case too.
  txtObozLU_Change();
  ShowPage();
}

void frmTitlePage::StampShows(int block, const QString& heading) {
  QCheckBox* box = chkStamp[block];
  // A stored heading of either kind is the block's own; another (typed into the list sheet by
  // hand) shows as itself until the box is clicked.
  m_stampText[block] =
      heading.isEmpty() || heading == kApproval || heading == kAgreement ? BlockHeading(block) : heading;
  // An unticked box still displays the block's own heading, in grey, so the tick and not the
  // caption tells whether a heading is stored. For example, "УТВЕРЖДАЮ" stored in block 2 shows as
  // "СОГЛАСОВАНО", and OK saves it that way.
  box->setText(m_stampText[block]);
  box->setChecked(!heading.isEmpty());
  SetTextColor(box, heading.isEmpty() ? kHintColor : vb::kBlack);
}

void frmTitlePage::chkStamp_Click(int block) {
  // The toolkit has reversed the box: ticked shows the block's heading, unticked nothing.
  StampShows(block, chkStamp[block]->isChecked() ? BlockHeading(block) : QString());
}

void frmTitlePage::chkSign_Click(int block) {
  // Unticking discards the block's contents at once: with the hints back in place, OK stores empty
  // strings for it. Ticking only reveals the block and leaves its heading box unticked.
  if (!chkSign[block]->isChecked()) {
    StampShows(block, QString());
    SetBoxText(txtPost[block], kPostHint);
    SetBoxText(txtPostf[block], kNameHint);
    SetBoxText(txtPostd[block], kDateHint);
  }
  ShowPage();
}

void frmTitlePage::chkApprByLU_Click() {
  const bool on = chkApprByLU->isChecked();
  SetTextColor(chkApprByLU, on ? vb::kBlack : kHintColor);
  if (!m_loading) {
    const QString oboz = frame::gAttDoc ? frame::gAttDoc->aOboz() : QString();
    // Without the blocker, clearing the text would re-enter this method through txtObozLU_Change.
    // Ticking builds the designation from the document's own, so "АБВ.1" gives "АБВ.1-ЛУ".
    const QSignalBlocker quiet(txtObozLU);
    txtObozLU->setText(on ? oboz + u"-ЛУ"_s : QString());
  }
  ShowPage();
}

void frmTitlePage::txtObozLU_Change() {
  // Erasing the designation, or leaving only blanks, switches the approval sheet off and brings
  // the rest of the page back. Typing other text after loading needs no action, since the box is
  // already ticked when the field is visible.
  if (vb::Trim(txtObozLU->text()).isEmpty()) {
    chkApprByLU->setChecked(false);
    chkApprByLU_Click();
  } else if (m_loading) {
    // A stored approval-sheet designation is kept as stored.
    chkApprByLU->setChecked(true);
    chkApprByLU_Click();
  }
}

// Changes visibility only. Hidden boxes keep their contents, and FormTitlePageToAttribs saves them
// regardless of whether they are shown.
void frmTitlePage::ShowPage() {
  const bool approved = chkApprByLU->isChecked();
  txtObozLU->setVisible(approved);
  for (QWidget* box : {static_cast<QWidget*>(txtDepa), static_cast<QWidget*>(txtCode),
                       static_cast<QWidget*>(txtMark), static_cast<QWidget*>(txtYear)})
    box->setVisible(!approved);
  for (int i = 0; i < kBlocks; ++i) {
    chkSign[i]->setVisible(!approved);
    const bool block = !approved && chkSign[i]->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(chkStamp[i]), static_cast<QWidget*>(txtPost[i]),
                       static_cast<QWidget*>(txtPostf[i]), static_cast<QWidget*>(txtPostd[i])})
      w->setVisible(block);
  }
}

// ---- closing ----

void frmTitlePage::FormTitlePageToAttribs() {
  // Dereferenced without a check, so the caller must make sure the record exists, as
  // btnInput_Click does.
  clsAttDoc& ad = *frame::gAttDoc;
  // Turns a displayed hint back into an empty string, so hints do not reach the record as values.
  const auto typed = [this](const QWidget* box) {
    const QString text = BoxText(box);
    return text == Hint(box) ? QString() : text;
  };
  ad.TitDepa(typed(txtDepa));
  ad.ObozLU(txtObozLU->text());
  ad.TitCode(typed(txtCode));
  ad.TitMark(typed(txtMark));
  QStringList stamps, posts, names, dates;
  for (int i = 0; i < kBlocks; ++i) {
    // m_stampText is used instead of the block's standard heading so that a hand-typed one
    // survives an OK if nobody clicked its box.
    stamps << (chkStamp[i]->isChecked() ? m_stampText[i] : QString());
    posts << typed(txtPost[i]);
    names << typed(txtPostf[i]);
    dates << typed(txtPostd[i]);
  }
  ad.Stamp(stamps);
  ad.Post(posts);
  ad.Postf(names);
  ad.Postd(dates);
  ad.TitYear(typed(txtYear));
  ad.TitYes(u"Да"_s);
}

void frmTitlePage::btnInput_Click() {
  if (frame::gAttDoc) FormTitlePageToAttribs();
  accept();
}

void frmTitlePage::btnExit_Click() { reject(); }

void frmTitlePage::done(int result) {
  // accept() and reject() both end here, and Esc and the close box arrive through reject(). The
  // flag goes up before the base class finishes the dialog, so it is already set when finished()
  // is emitted.
  frame::gModalClosed = true;
  QDialog::done(result);
}
