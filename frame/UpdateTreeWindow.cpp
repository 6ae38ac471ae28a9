#include "frame/UpdateTreeWindow.h"

#include <QApplication>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

#include <memory>

#include "frame/DocumentServices.h"
#include "frame/Forms.h"
#include "frame/RunAssembly.h"
#include "frame/RunObjects.h"
#include "frame/WinAPI.h"
#include "frame/WindowPlacement.h"
#include "platform/system/System.h"

namespace {

const QColor kGreen(0x00, 0x80, 0x00);  // &H00008000

// The first panel of the status bar as the progress texts reach it.
class StatusBarPanel : public platform::ui::StatusPanel {
 public:
  explicit StatusBarPanel(QStatusBar* bar) : m_bar(bar) {}
  void setText(const QString& text) override {
    m_text = text;
    m_bar->showMessage(text);
  }
  QString text() const override { return m_text; }

 private:
  QStatusBar* m_bar;
  QString m_text;
};

// A small tree drawn in one colour: grey while collecting, green when done, yellow when shown in
// front by the rebuild.
QPixmap TreePicture(const QColor& colour) {
  QPixmap pixmap(48, 48);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(colour.darker(160), 2));
  p.setBrush(colour);
  p.drawLine(12, 10, 12, 38);
  p.drawLine(12, 20, 28, 20);
  p.drawLine(12, 36, 28, 36);
  p.drawRect(4, 4, 16, 10);
  p.drawRect(28, 15, 16, 10);
  p.drawRect(28, 31, 16, 10);
  return pixmap;
}

// The wait cursor for a scope.
struct WaitCursor {
  WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitCursor() { Restore(); }
  void Restore() {
    if (active) QApplication::restoreOverrideCursor();
    active = false;
  }
  bool active = true;
};

}  // namespace

frmUpdateTree::frmUpdateTree() : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("frmUpdateTree"));
  const double k = Commun::TwipsPerPixel(*this);
  setFixedSize(qRound(6810 / k), qRound(3615 / k));

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* pictures = new QWidget(this);
  pictures->setFixedSize(48, 48);
  const QColor colours[] = {Qt::gray, kGreen, QColor(0xFF, 0xD7, 0x00)};
  for (int i = 0; i < 3; ++i) {
    imgTree[i] = new QLabel(pictures);
    imgTree[i]->setObjectName(QStringLiteral("imgTree%1").arg(i));
    imgTree[i]->setPixmap(TreePicture(colours[i]));
    imgTree[i]->setGeometry(0, 0, 48, 48);
  }
  imgTree[1]->hide();
  imgTree[2]->hide();
  layout->addStretch();
  layout->addWidget(pictures, 0, Qt::AlignHCenter);
  lblWait = new QLabel(QStringLiteral("Ожидаем..."), this);
  lblWait->setObjectName(QStringLiteral("lblWait"));
  lblWait->setAlignment(Qt::AlignCenter);
  lblWait->setFont(QFont(QStringLiteral("MS Sans Serif"), 18));
  layout->addWidget(lblWait);
  layout->addStretch();
  sbStatus = new QStatusBar(this);
  sbStatus->setObjectName(QStringLiteral("sbStatus"));
  sbStatus->setSizeGripEnabled(false);
  layout->addWidget(sbStatus);

  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->geometry().center() - rect().center());
  frame::RegisterForm(this);
}

frmUpdateTree::~frmUpdateTree() = default;

bool frmUpdateTree::Form_Load(const xl::Worksheet& activeSheet) {
  imgTree[1]->setGeometry(imgTree[0]->geometry());
  imgTree[2]->setGeometry(imgTree[0]->geometry());
  WaitCursor cursor;
  imgTree[0]->show();
  imgTree[1]->hide();
  show();
  WinAPI::SetTopMost(*this, true);

  StatusBarPanel panel(sbStatus);
  const bool done =
      frame::Documents().UpdateTree(frame::gEventsOff, QString(), &panel, activeSheet, imgTree[2]);

  cursor.Restore();
  QPalette palette = lblWait->palette();
  palette.setColor(QPalette::WindowText, kGreen);
  lblWait->setPalette(palette);
  imgTree[0]->hide();
  imgTree[1]->show();
  imgTree[1]->raise();
  imgTree[2]->hide();
  panel.setText(QStringLiteral("Обновлено!"));
  lblWait->setText(QStringLiteral("Дерево обновлено!"));
  lblWait->repaint();
  platform::system::pause(1000);
  return done;
}

bool frmUpdateTree::ShowModeless(const xl::Worksheet& activeSheet) {
  std::unique_ptr<frmUpdateTree, void (*)(frmUpdateTree*)> window(
      new frmUpdateTree(), [](frmUpdateTree* w) { frame::UnloadForm(w); });
  return window->Form_Load(activeSheet);
}
