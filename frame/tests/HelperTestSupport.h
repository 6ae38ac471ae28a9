#pragma once
// Small fixtures shared by the tests of the shared helpers: recorded message boxes, scripted
// dialogs, a fake of the catalogue services, and a scratch folder.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <memory>

#include "frame/CatalogueServices.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/MessageService.h"
#include "testsupport/TestSupport.h"

namespace helpertest {

// Installs a scripted message box for the scope and gives access to what it showed.
class RecordedMessages {
 public:
  const QList<platform::ui::Message>& shown() const { return m_service->shown(); }
  QStringList texts() const { return m_service->texts(); }
  void enqueue(int answer) { m_service->enqueue(answer); }

 private:
  platform::ui::ScriptedMessages m_service;
};

// Installs a scripted dialog service for the scope.
struct ScriptedDialogs {
  ScriptedDialogs() {
    auto s = std::make_unique<platform::ui::ScriptedDialogService>();
    service = s.get();
    previous = platform::ui::setDialogService(std::move(s));
  }
  ~ScriptedDialogs() { platform::ui::setDialogService(std::move(previous)); }
  platform::ui::ScriptedDialogService* service = nullptr;
  std::unique_ptr<platform::ui::DialogService> previous;
};

// Catalogue services answered by plain functions; unset functions find nothing.
class FakeCatalogue : public Commun::CatalogueServices {
 public:
  std::function<QString(const QString&, Commun::ObozParts&)> oboz;
  std::function<void(QString&)> documFromNaim;
  QStringList parsed;  // every text given to ObozFromString

  QString ObozFromString(const QString& sStr, Commun::ObozParts& parts, bool) override {
    parts = Commun::ObozParts();
    parsed << sStr;
    return oboz ? oboz(sStr, parts) : QString();
  }
  QString DocumFromNaim(QString& sNaim, const QString&, QString*) override {
    if (documFromNaim) documFromNaim(sNaim);
    return QString();
  }
};

// Installs catalogue services for the scope.
class InstalledCatalogue {
 public:
  explicit InstalledCatalogue(std::shared_ptr<Commun::CatalogueServices> services)
      : m_previous(Commun::setCatalogueServices(std::move(services))) {}
  ~InstalledCatalogue() { Commun::setCatalogueServices(m_previous); }

 private:
  std::shared_ptr<Commun::CatalogueServices> m_previous;
};

// A scratch folder inside the test sandbox with helpers to make files and folders in it.
class Scratch {
 public:
  Scratch() : m_dir(testsupport::sandboxDir() + QStringLiteral("/scratch-XXXXXX")) {}
  QString path() const { return m_dir.path(); }
  QString at(const QString& relative) const { return m_dir.path() + u'/' + relative; }
  QString file(const QString& relative, const QByteArray& content = QByteArray("x")) const {
    const QString p = at(relative);
    QDir().mkpath(QFileInfo(p).absolutePath());
    QFile f(p);
    f.open(QIODevice::WriteOnly);
    f.write(content);
    return p;
  }
  QString folder(const QString& relative) const {
    QDir().mkpath(at(relative));
    return at(relative);
  }

 private:
  QTemporaryDir m_dir;
};

inline QString backslashed(QString path) { return path.replace(u'/', u'\\'); }

}  // namespace helpertest
