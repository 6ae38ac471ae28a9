#pragma once
// What forming takes from the user's settings, in one value: the forming command fills it from
// the settings of the run in one call; tests set the fields they vary. The defaults are those of
// the settings.

#include <QString>
#include <QStringList>

#include <optional>

namespace frame {
struct Settings;
}

struct FormingOptions {
  QString projIndexName = QStringLiteral("Код");  // caption of the project index (group specification)
  bool customFields = true;                       // the customer's fields above the title block
  bool accountFields = true;                      // the accounting side fields in A:B
  bool forPrint = true;                           // print setup and page breaks
  bool addLR = true;                              // a change-registration sheet may be added
  qint16 lrSheets = 1;                            // ... past this many sheets (at it with a title page)
  bool linedLR = true;                            // ruled change-registration sheet
  QString linesIntWeight = QStringLiteral("1");   // line-weight codes of inner and outer lines
  QString linesExtWeight = QStringLiteral("2");
  QString fontName = QStringLiteral("Arial");  // the document font
  bool fontItalic = true;
  bool pageSplitterUpdate = false;  // marks redrawn after moving execution groups (group specification)
  bool pedaWithNewPage = false;     // the variable-data section starts a new sheet
  QString logo9Path, logo27Path;    // emblems of the developer's and the customer's field; empty: none
  // Document-type suffixes of documents copied on demand (group specification).
  std::optional<QStringList> typesDocsMad =
      QStringList{QStringLiteral("-ЛУ"), QStringLiteral("-УД"), QStringLiteral("-УЛ")};
  qint16 sepaHead = 0;  // 1: a double line over the first content row of every sheet

  // The options of the settings of the run: forming for print, no redraw of the marks, an
  // emblem only when its setting adds it.
  static FormingOptions fromSettings(const frame::Settings& settings);
};
