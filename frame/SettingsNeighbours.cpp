// The keys of the settings table that hand their values to neighbours of the frame: the three
// families of every row of the catalogue of title-block attributes, and the list of standard
// abbreviations rebuilt from "AbbreviationsOfStandards".

#include "frame/AttribCatalog.h"
#include "frame/Func.h"
#include "frame/Settings.h"
#include "frame/SettingsTable.h"
#include "frame/StdAbbrList.h"

using namespace Qt::Literals::StringLiterals;

namespace frame {

// Row by row in index order; the index comes first in the key ("12AttrubuteDrawing"). At
// start-up the captions are still empty (the catalogue is filled after the settings), so an
// absent drawing attribute name stays empty.
void AppendCatalogueKeys(std::vector<SettingDef>& rows) {
  for (int i = 0; i < kAttribCatalogSize; ++i) {
    TitleAttrRecord& record = gAttribCatalog[static_cast<size_t>(i)];
    const QString index = QString::number(i);

    SettingDef drawing;
    drawing.key = index + u"AttrubuteDrawing"_s;
    drawing.defaultText = record.Caption;
    drawing.rule = Rule::TextOrDefault;
    drawing.group = 5;
    drawing.slot = &record.DrawingAttribute;
    drawing.after = [&record](bool) {
      record.ShownName = settings.AttrDrawDef ? record.Caption : record.DrawingAttribute;
    };
    rows.push_back(std::move(drawing));

    SettingDef toDrawing;
    toDrawing.key = index + u"AttrubuteToDrawing"_s;
    toDrawing.defaultText = u"1"_s;
    toDrawing.rule = Rule::Choice;
    toDrawing.allowed = {u"0"_s, u"1"_s};
    toDrawing.repair = u"1"_s;
    toDrawing.group = 5;
    toDrawing.slot = &record.ToDrawing;
    rows.push_back(std::move(toDrawing));

    SettingDef toModel;
    toModel.key = index + u"AttrubuteToModel"_s;
    toModel.rule = Rule::Text;
    toModel.group = 5;
    toModel.slot = &record.ModelProperty;
    rows.push_back(std::move(toModel));
  }
}

void RebuildStdAbbrList() { Commun::BuildStdAbbrList(); }

QString FirstWholeNumberText(const QString& text) {
  static const clsFunc func;  // the helper keeps no state between calls
  return func.ExtractNaturalNumber(text);
}

}  // namespace frame
