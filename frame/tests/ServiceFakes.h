#pragma once
// Fakes of the services the frame calls on other subsystems: each records its calls as short
// texts and answers from plain fields.

#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

#include "frame/DocumentServices.h"
#include "frame/Forms.h"
#include "frame/RunObjects.h"
#include "frame/WindowServices.h"
#include "platform/core/Error.h"

namespace runtest {

class FakeDocuments : public frame::DocumentClass {
 public:
  QStringList calls;
  bool noApplication = false;
  int formState = -1;  // DocumIsForm's answer
  qint32 sod = 0;
  bool result = true;
  qint32 pages = 4;

  void Func(std::shared_ptr<clsFunc> func) override { calls << (func ? "Func" : "Func none"); }
  void VerticAlign(const QString& text) override { calls << "VerticAlign " + text; }
  void IcusAlignIndex(const QString& text) override { calls << "IcusAlignIndex " + text; }
  void IcusFontSize(const QString& text) override { calls << "IcusFontSize " + text; }
  std::optional<xl::Application> GetVisibleObjectExcel() override {
    if (noApplication) return std::nullopt;
    return DocumentClass::GetVisibleObjectExcel();
  }
  int DocumIsForm(const xl::Worksheet& ws, qint32* s) override {
    calls << "DocumIsForm " + ws.name();
    if (s) *s = sod;
    return formState;
  }
  bool DocumentIsDelete(const xl::Worksheet& ws) override {
    calls << "DocumentIsDelete " + Name(ws);
    return result;
  }
  bool UpdateTree(bool& bDisableEvents, const QString&, platform::ui::StatusPanel* panel,
                  const xl::Worksheet& ws, QWidget* yellow) override {
    calls << "UpdateTree " + Name(ws);
    bDisableEvents = true;
    eventsOffDuringTree = frame::gEventsOff;
    if (panel) panel->setText(QStringLiteral("Сбор дерева..."));
    if (yellow) yellow->show();
    if (duringTree) duringTree();
    bDisableEvents = false;
    return result;
  }
  bool UpdateVN(const xl::Worksheet& ws) override {
    calls << "UpdateVN " + Name(ws);
    return result;
  }
  bool PageSpliterUpdate(const xl::Worksheet& ws, bool carry, qint32& nPages, qint32& s,
                         const QStringList& tdocs) override {
    calls << QStringLiteral("PageSpliterUpdate %1 carry=%2 tdocs=%3")
                 .arg(Name(ws))
                 .arg(carry)
                 .arg(tdocs.join(u','));
    nPages = pages;
    s = sod;
    return result;
  }
  bool PageSpliterDelete(const xl::Worksheet& ws) override {
    calls << "PageSpliterDelete " + Name(ws);
    return result;
  }

  bool eventsOffDuringTree = false;
  std::function<void()> duringTree;

  static QString Name(const xl::Worksheet& ws) { return ws.isValid() ? ws.name() : QStringLiteral("<none>"); }
};

class FakeOperations : public frame::DocumentOperations {
 public:
  QStringList calls;
  bool result = true;
  bool newSpecMade = true;
  bool throwFailure = false;

  bool StartForm(platform::ui::StatusPanel* panel) override {
    return Did(panel ? "StartForm panel" : "StartForm");
  }
  bool Disband() override { return Did("Disband"); }
  bool NewSpecification(bool a, bool b, QString& sheetName) override {
    calls << QStringLiteral("NewSpecification %1 %2").arg(a).arg(b);
    if (newSpecMade) sheetName = QStringLiteral("АБВГ.436234.001");
    return newSpecMade;
  }
  bool RowsAdd() override { return Did("RowsAdd"); }
  bool RowsDelete() override { return Did("RowsDelete"); }
  bool RenumberItems() override { return Did("RenumberItems"); }
  bool CreatePdfWithDuplicate(QWidget* form, bool sizes, QString& sText, const frame::PdfDates& d) override {
    return Did(QStringLiteral("CreatePdf form=%1 sizes=%2 dates=%3%4%5%6%7%8")
                   .arg(form != nullptr)
                   .arg(sizes)
                   .arg(d.izmd)
                   .arg(d.desd)
                   .arg(d.ched)
                   .arg(d.addd)
                   .arg(d.ncod)
                   .arg(d.appd));
  }

 private:
  bool Did(const QString& call) {
    calls << call;
    if (throwFailure) throw platform::Error(QStringLiteral("сбой"));
    return result;
  }
};

// The title-block window: a plain registered widget.
class FakeTitle : public frame::TitleWindow {
 public:
  QStringList calls;
  // The worksheet of the window's document, as its activation binds it.
  std::optional<xl::Worksheet> document;

  void Load() override {
    calls << "Load";
    Make();
  }
  void Show() override {
    Make();
    calls << "Show";
    m_form->show();
  }
  void Make() {
    if (!m_form) {
      m_form = new QWidget();
      m_form->setObjectName(QStringLiteral("frmTitle1"));
      frame::RegisterForm(m_form);
    }
  }
  void Unload() override {
    calls << "Unload";
    frame::UnloadForm(m_form);
  }
  bool IsLoaded() const override { return m_form; }
  QWidget* Window() const override { return m_form; }
  std::optional<xl::Worksheet> DocumentSheet() const override {
    return document && document->isValid() ? document : std::nullopt;
  }
  bool DocumentGone() const override { return document && !document->isValid(); }
  qint32 TextBoxPagesCount(qint32 n, bool title) override {
    calls << QStringLiteral("TextBoxPagesCount %1 %2").arg(n).arg(title);
    return n;
  }
  QWidget* Form() const { return m_form; }
  bool Activating() const override { return activating; }
  bool activating = false;  // as while the window's activation runs

 private:
  QPointer<QWidget> m_form;
};

class FakePicker : public frame::PickerWindow {
 public:
  QString sectionAtLoad;

  QWidget& Form() override {
    if (!m_form) {
      sectionAtLoad = frame::gPickerSection;
      m_form = new QWidget();
      m_form->setObjectName(QStringLiteral("frmDB"));
      m_form->resize(300, 400);
      frame::RegisterForm(m_form);
      m_form->show();
    }
    return *m_form;
  }
  QWidget* Loaded() const { return m_form; }
  QWidget* Window() const override { return m_form; }

 private:
  QPointer<QWidget> m_form;
};

}  // namespace runtest
