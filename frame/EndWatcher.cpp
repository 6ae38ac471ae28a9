#include "frame/EndWatcher.h"

#include "frame/ActivityLog.h"
#include "frame/Forms.h"
#include "frame/Main.h"
#include "frame/Messages.h"

QPointer<frmEnd> frmEnd::s_instance;

frmEnd::frmEnd() : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("frmEnd"));
  setAttribute(Qt::WA_DontShowOnScreen);
  tmrEnd = new QTimer(this);
  tmrEnd->setObjectName(QStringLiteral("tmrEnd"));
  tmrEnd->setInterval(5000);
  connect(tmrEnd, &QTimer::timeout, this, &frmEnd::tmrEnd_Timer);
  tmrEnd->start();
  frame::RegisterForm(this);
}

frmEnd::~frmEnd() {
  m_unloading = true;
  frame::UnloadAllForms(this);
}

frmEnd* frmEnd::Load() {
  if (!s_instance) s_instance = new frmEnd();
  return s_instance;
}

void frmEnd::Unload() {
  frmEnd* f = s_instance;
  if (!f || f->m_unloading) return;
  s_instance = nullptr;
  frame::UnloadForm(f);
}

frmEnd* frmEnd::Instance() { return s_instance; }

void frmEnd::tmrEnd_Timer() {
  if (frame::AnyFormVisible()) return;
  Commun::WriteLog(QStringLiteral("закрыто ") + Commun::TitleVersion());
  tmrEnd->stop();
  frame::EndRun();
}
