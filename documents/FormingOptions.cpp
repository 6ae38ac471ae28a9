#include "documents/FormingOptions.h"

#include "frame/Settings.h"

FormingOptions FormingOptions::fromSettings(const frame::Settings& s) {
  FormingOptions o;
  o.projIndexName = s.ProjIndexName;
  o.customFields = s.CustomFields;
  o.accountFields = s.AccountFields;
  o.forPrint = true;
  o.addLR = s.AddLR;
  o.lrSheets = static_cast<qint16>(s.AddLRIfSheetsCountGreateThan);
  o.linedLR = s.LinedLR;
  o.linesIntWeight = s.LinesIntWeight;
  o.linesExtWeight = s.LinesExtWeight;
  o.fontName = s.ExcelFontName;
  o.fontItalic = s.FontItalic;
  o.pageSplitterUpdate = false;
  o.pedaWithNewPage = s.PedaWithNewPage;
  o.logo9Path = s.Logo9Add ? s.Logo9Path : QString();
  o.logo27Path = s.Logo27Add ? s.Logo27Path : QString();
  o.typesDocsMad = s.TypesDocsMad;
  o.sepaHead = static_cast<qint16>(s.SeparationMethodHead);
  return o;
}
