// The name field of the title-block window (its font by its lines, the line marks, the
// registry's name), the document-type field under it (its height by its lines, the code of its
// type written into the designation) and the check of the first-use field.

#include <QGuiApplication>

#include "attributes/clsAttDoc.h"
#include "database/DesiDocDB.h"
#include "frame/CommunText.h"
#include "frame/RunObjects.h"
#include "frame/vb/Color.h"
#include "frame/vb/Like.h"
#include "frame/vb/Text.h"
#include "platform/ui/ScopeGuards.h"
#include "windows/controls/KeyCodes.h"
#include "windows/title/FieldMarking.h"
#include "windows/title/TitleForm.h"
#include "windows/title/TitleShared.h"
#include "windows/title/frmTitle1.h"

using windows::Control;
using windows::title::Func;

namespace {

constexpr QChar kLineMark = u'¶';
using windows::keys::kBackspace;
using windows::keys::kDelete;
using windows::keys::kEnter;

// The name's font by its number of lines (a line break at the end counts an empty line).
double NameFontSize(qsizetype lines) {
  if (lines <= 3) return 14;
  if (lines == 4) return 12;
  if (lines == 5) return 10;
  return 8;
}

// The type field's height in twips by its number of lines; an empty type as five.
int TypeHeight(const QString& type) {
  const qsizetype lines = type.isEmpty() ? 5 : type.split(vb::kCrLf).size();
  return qRound(325 + 162.5 * static_cast<double>(std::min<qsizetype>(lines, 5) - 1));
}

// Program documents: their first use is never their own base designation.
bool IsProgramCode(const QString& code) { return code == u"ПО" || code == u"СПО" || code == u"ВПО"; }

}  // namespace

QString frmTitle1::NaimLinesMark(const QString& text) {
  if (text.isEmpty()) return text;
  QStringList lines = text.split(vb::kCrLf);
  if (lines.size() == 1) return text;
  for (QString& line : lines) line = Func().SingleString(line);
  return lines.join(QString(kLineMark) + vb::kCrLf);
}

std::optional<int> frmTitle1::NaimMarkCaret(const QString& text, int caret, int key) {
  if (key == kEnter) return caret + 1;
  if (key != kBackspace && key != kDelete) return std::nullopt;
  if (key == kBackspace && caret <= 0) return std::nullopt;
  // Delete at the very start has no character before the caret: only what follows is tested.
  if (caret > 0 && caret <= text.size() && text.at(caret - 1) == kLineMark) return caret - 1;
  if (caret >= 0 && text.mid(caret, 2) == vb::kCrLf) return caret;
  return std::nullopt;
}

void frmTitle1::txtNaim_Change() {
  Control& naim = C(u"txtNaim");
  const QString text = naim.text();
  if (!text.isEmpty()) naim.setFontSize(NameFontSize(text.split(vb::kCrLf).size()));
  if (m_vars.bNaimMarking) return;
  if (m_vars.bActivating) {
    // Read from the document: the lines are marked; the nested change only sizes the font.
    m_vars.bNaimMarking = true;
    naim.setText(NaimLinesMark(text));
    m_vars.bNaimMarking = false;
    return;
  }
  CommandToObozVisible();

  QString registryName, project;
  if (frame::gDesiDocDB)
    frame::gDesiDocDB->ObozIsRegistered(C(u"txtOboz").text(), Func().SingleString(naim.text()), registryName,
                                        project, true);
  const bool differs = !registryName.isEmpty();
  naim.setForeColor(differs ? Commun::kDiffersColor : vb::kBlack);
  naim.setToolTip(differs ? QStringLiteral("В реестре: ") + registryName : QString());
  C(u"cmdToNaim").setVisible(differs);
  C(u"cmdToRegistry").setVisible(differs);
  C(u"cmdToNaim").setToolTip(registryName);

  // The type field under the name takes the name's colour (the marking's follower).
  MarkField(naim);
}

void frmTitle1::txtNaim_KeyUp(int key) {
  Control& naim = C(u"txtNaim");
  const std::optional<int> caret = NaimMarkCaret(naim.text(), naim.selStart(), key);
  if (!caret) return;
  const QString text = naim.text();
  if (text.isEmpty()) return;
  m_vars.bNaimMarking = true;
  naim.setText(NaimLinesMark(text));
  m_vars.bNaimMarking = false;
  naim.setSelStart(std::max(0, *caret));
}

void frmTitle1::txtTdoc_Change() {
  Control& tdoc = C(u"txtTdoc");
  const QString type = tdoc.text();
  tdoc.setToolTip(type);
  tdoc.setHeight(TypeHeight(type));
  if (m_vars.bTdocFromOboz) return;
  QString oboz = C(u"txtOboz").text();
  if (oboz.isEmpty()) return;
  if (!type.isEmpty()) {
    const qsizetype blank = oboz.indexOf(u' ');
    const QString current = blank >= 0 ? vb::Trim(oboz.mid(blank)) : QString();
    const QString code =
        frame::gDesiDocDB ? frame::gDesiDocDB->DocumCodeByDocumType(type, current) : QString();
    // The designation ends with the code already (an unknown type gives none): nothing to write.
    if (vb::Like(oboz, u'*' + vb::LikeLiteral(code))) return;
    if (blank >= 0) oboz = vb::Trim(oboz.left(blank + 1));
    oboz = vb::Trim(oboz + u' ' + code);
  }
  C(u"txtOboz").setText(oboz);
}

void frmTitle1::PervCheck() {
  // The wait cursor and the lock only when no command shows the wait cursor already.
  std::optional<platform::ui::WaitCursor> wait;
  std::optional<platform::ui::UpdateLock> lock;
  if (!platform::ui::WaitCursor::shown()) {
    wait.emplace();
    windows::title::Yield();
    lock.emplace(m_form.data());
  }
  Control& perv = C(u"txtPerv");
  const QString first = perv.text();
  const QString oboz = vb::Trim(C(u"txtOboz").text());
  bool good = false;
  if (!first.isEmpty() && !oboz.isEmpty()) {
    QString base, code;
    Commun::SplitOboz(oboz, &base, nullptr, &code);
    if (first == base && !code.isEmpty() && !IsProgramCode(code)) {
      good = true;
    } else if (frame::gAttDoc) {
      const QString reference =
          frame::gAttDoc->WhereUsed.isEmpty() ? frame::gAttDoc->aPerv() : frame::gAttDoc->WhereUsed;
      good = reference.startsWith(first, Qt::CaseInsensitive);
    }
  }
  perv.setForeColor(good ? vb::kBlack : Commun::kDiffersColor);
  perv.setBold(!good);
  if (!good) perv.setToolTip(QStringLiteral("Уточните Перв. примен."));
}
