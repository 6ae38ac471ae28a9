#pragma once
// The designation parser under hostile input: the fuzz target "designation" and the test that
// reads its kept inputs run every input through DesignationInput::run.
//
// The parser works on the document types of the sample database (made once, in `folder`, and
// read at start-up as the program reads them): without them it finds no code and does little.
// An input is UTF-8 text (bytes that are none become U+FFFD), read as typed into the designation
// field: the whole text, then each of its lines, go through the parser, the document-code
// recogniser and the splitting of a designation into base, execution and code.
//
// What must hold: no text makes the parser fail (it reports anything unforeseen as a message,
// which counts as a finding here).

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QStringList>

#include <memory>

#include "database/CatalogueServicesImpl.h"
#include "database/DesiDocDB.h"
#include "database/ReferenceCatalogueLoaders.h"
#include "database/tools/DatabaseMaker.h"
#include "frame/CommunText.h"
#include "platform/ui/MessageService.h"

namespace fuzzing {

class DesignationInput {
 public:
  explicit DesignationInput(const QString& folder) {
    QDir().mkpath(folder);
    database::MakeDatabase(folder + QStringLiteral("/BAZA.sqlite"), database::DatabaseContent::Sample, true);
    m_db.SetCatalogueLoaders(std::make_shared<ReferenceCatalogueLoaders>());
    m_db.ThisAppPath(folder);
    m_previous = Commun::setCatalogueServices(std::make_shared<DesiDocDBCatalogueServices>(m_db));
  }
  ~DesignationInput() { Commun::setCatalogueServices(m_previous); }
  DesignationInput(const DesignationInput&) = delete;
  DesignationInput& operator=(const DesignationInput&) = delete;

  // Whether the document types were read (the sample database has them).
  bool hasTypes() {
    QString code, one, multi, list;
    return m_db.ThisDocCode(QStringLiteral("СБ"), code, one, multi, list);
  }

  QString run(const QByteArray& input) {
    auto recorded = std::make_unique<platform::ui::ScriptedMessageService>();
    platform::ui::ScriptedMessageService* messages = recorded.get();
    std::unique_ptr<platform::ui::MessageService> previous =
        platform::ui::setMessageService(std::move(recorded));
    const QString text = QString::fromUtf8(input);
    parse(text);
    for (const QString& line : text.split(u'\n')) parse(line);
    QString finding;
    if (!messages->texts().isEmpty()) finding = QStringLiteral("a message: ") + messages->texts().join(u'|');
    platform::ui::setMessageService(std::move(previous));
    return finding;
  }

 private:
  // The outputs are not judged: a finding is only a failure the parser reports.
  void parse(const QString& text) {
    QString prod, code, one, multi, naimen, withSpace, izme, izmRnd, types;
    m_db.ObozFromString(text, prod, code, one, multi, naimen, withSpace, izme, izmRnd, types, false);
    m_db.ObozFromString(text, prod, code, one, multi, naimen, withSpace, izme, izmRnd, types, true);
    m_db.ThisDocCode(text, code, one, multi, types);
    QString base, execution, docCode;
    Commun::SplitOboz(text, &base, &execution, &docCode);
  }

  clsDesiDocDB m_db;
  std::shared_ptr<Commun::CatalogueServices> m_previous;
};

}  // namespace fuzzing
