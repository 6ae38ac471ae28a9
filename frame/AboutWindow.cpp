#include "frame/AboutWindow.h"

#include <QEvent>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "frame/AppInfo.h"
#include "frame/Forms.h"
#include "frame/Messages.h"
#include "frame/OwnedForms.h"
#include "frame/RunObjects.h"
#include "frame/WindowPlacement.h"
#include "platform/system/System.h"

const QString frmAbout::kWebAddress = QStringLiteral("https://ostrim.example");

frmAbout::frmAbout(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                         Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName(QStringLiteral("frmAbout"));
  setWindowTitle(QStringLiteral(" О программе"));
  const double k = Commun::TwipsPerPixel(*this);
  setFixedSize(qRound(3915 / k), qRound(2400 / k));

  auto* layout = new QVBoxLayout(this);
  auto label = [&](const QString& name, const QString& text = QString()) {
    auto* l = new QLabel(text, this);
    l->setObjectName(name);
    l->setAlignment(Qt::AlignCenter);
    layout->addWidget(l);
    return l;
  };
  lblProgName = label(QStringLiteral("lblProgName"));
  QFont bold = lblProgName->font();
  bold.setBold(true);
  lblProgName->setFont(bold);
  lblVerSW =
      label(QStringLiteral("lblVerSW"), QStringLiteral("Программа для оформления документации по ЕСКД"));
  lblVerSW->setWordWrap(true);
  lblVer = label(QStringLiteral("lblVer"));
  lblCopyRight = label(QStringLiteral("lblCopyRight"));
  lblW3 = label(QStringLiteral("lblW3"), kWebAddress);
  QFont underlined = lblW3->font();
  underlined.setUnderline(true);
  lblW3->setFont(underlined);
  QPalette palette = lblW3->palette();
  palette.setColor(QPalette::WindowText, QColor(0x00, 0x80, 0x00));  // &H00008000
  lblW3->setPalette(palette);
  lblW3->setCursor(Qt::PointingHandCursor);
  lblW3->installEventFilter(this);
  cmdExit = new QPushButton(QStringLiteral("OK"), this);
  cmdExit->setObjectName(QStringLiteral("cmdExit"));
  cmdExit->setDefault(true);
  layout->addWidget(cmdExit, 0, Qt::AlignHCenter);
  connect(cmdExit, &QPushButton::clicked, this, &frmAbout::cmdExit_Click);

  if (owner) move(owner->geometry().center() - rect().center());
  frame::RegisterForm(this);
  Form_Load();
}

void frmAbout::Form_Load() {
  lblProgName->setText(Commun::TitleVersion());
  lblCopyRight->setText(frame::appInfo().copyright);
  lblVer->setText(QStringLiteral("Версия файла ") + frame::gAppVersion + u'.' +
                  QString::number(frame::appInfo().revision));
}

bool frmAbout::eventFilter(QObject* watched, QEvent* event) {
  if (watched == lblW3 && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    lblW3_Click();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void frmAbout::lblW3_Click() { platform::system::openWithAssociatedProgram(kWebAddress); }

void frmAbout::cmdExit_Click() {
  frame::gModalClosed = true;
  accept();
}

void frmAbout::ShowModal(QWidget* owner) {
  Commun::ShowModalDialog(new frmAbout(owner));
}
