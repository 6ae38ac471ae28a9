#include "platform/db/Recordset.h"

#include <QSqlRecord>

#include "platform/core/Error.h"
#include "platform/db/RecordsetState.h"

namespace platform::db {

void Recordset::State::run() {
  finish();
  query.emplace(db);
  query->setForwardOnly(true);
  try {
    prepareAndRun(*query, sql, binds);
  } catch (...) {
    query.reset();
    throw;
  }
  const QSqlRecord rec = query->record();
  names.clear();
  for (int i = 0; i < rec.count(); ++i) names << rec.fieldName(i);
  row = -1;
  bof = false;
  eof = false;
  next();
  if (eof) bof = true;  // no row: both ends at once
}

void Recordset::State::next() {
  if (query && query->next()) {
    ++row;
    values.clear();
    for (int i = 0; i < names.size(); ++i) values << (query->isNull(i) ? QVariant() : query->value(i));
    return;
  }
  eof = true;
  values.clear();
  finish();
}

void Recordset::State::finish() {
  if (!query) return;
  query->finish();
  query.reset();
}

void Recordset::State::detach() {
  finish();
  db = QSqlDatabase();
  closed = true;
}

Recordset::Recordset() = default;
Recordset::Recordset(std::shared_ptr<State> state) : m_state(std::move(state)) {}
Recordset::~Recordset() { close(); }
Recordset::Recordset(Recordset&&) noexcept = default;

Recordset& Recordset::operator=(Recordset&& other) noexcept {
  if (this != &other) {
    close();
    m_state = std::move(other.m_state);
  }
  return *this;
}

bool Recordset::isOpen() const { return m_state && !m_state->closed; }

bool Recordset::bof() const {
  if (!isOpen()) throw Error(kClosedObject);
  return m_state->bof;
}

bool Recordset::eof() const {
  if (!isOpen()) throw Error(kClosedObject);
  return m_state->eof;
}

void Recordset::moveFirst() {
  if (!isOpen()) throw Error(kClosedObject);
  if (m_state->bof && m_state->eof) throw Error(kNoCurrentRecord);
  if (m_state->row == 0 && !m_state->eof) return;
  // A forward-only cursor goes back to its start by running its statement again.
  m_state->run();
}

void Recordset::moveNext() {
  if (!isOpen()) throw Error(kClosedObject);
  if (m_state->eof) throw Error(kNoCurrentRecord);
  m_state->bof = false;
  m_state->next();
}

Field Recordset::field(const QString& name) const {
  if (!isOpen()) throw Error(kClosedObject);
  for (int i = 0; i < m_state->names.size(); ++i) {
    if (m_state->names.at(i).compare(name, Qt::CaseInsensitive) == 0) return field(i);
  }
  throw Error(kNoSuchField);
}

Field Recordset::field(int index) const {
  if (!isOpen()) throw Error(kClosedObject);
  if (index < 0 || index >= m_state->names.size()) throw Error(kNoSuchField);
  if (m_state->bof || m_state->eof) throw Error(kNoCurrentRecord);
  return Field(m_state->names.at(index), m_state->values.value(index));
}

int Recordset::fieldCount() const {
  if (!isOpen()) throw Error(kClosedObject);
  return static_cast<int>(m_state->names.size());
}

QStringList Recordset::fieldNames() const {
  if (!isOpen()) throw Error(kClosedObject);
  return m_state->names;
}

void Recordset::close() {
  if (!m_state) return;
  m_state->finish();
  m_state->closed = true;
  m_state.reset();
}

}  // namespace platform::db
