#include "frame/SettingsTable.h"

#include <QFileInfo>

#include "frame/AppInfo.h"
#include "frame/DrivePath.h"
#include "frame/EditionProfiles.h"
#include "frame/InstalledFonts.h"
#include "frame/Settings.h"
#include "platform/settings/SettingsStore.h"

using namespace Qt::Literals::StringLiterals;

namespace frame {

namespace {

namespace ed = frame::edition;

// One row; the modifiers below fill the optional columns of the row just added.
class TableBuilder {
 public:
  explicit TableBuilder(std::vector<SettingDef>& rows) : m_rows(rows) {}

  TableBuilder& group(int g) {
    m_group = g;
    return *this;
  }
  TableBuilder& add(const QString& key, const QString& defaultText, Rule rule, Slot slot) {
    SettingDef d;
    d.key = key;
    d.defaultText = defaultText;
    d.rule = rule;
    d.group = m_group;
    d.slot = slot;
    m_rows.push_back(std::move(d));
    return *this;
  }
  // Choice: `allowed` stay, any other text becomes `repair`.
  TableBuilder& choice(const QString& key, const QString& defaultText, const QStringList& allowed,
                       const QString& repair, Slot slot) {
    add(key, defaultText, Rule::Choice, slot);
    last().allowed = allowed;
    last().repair = repair;
    return *this;
  }
  TableBuilder& repair(const QString& text) {
    last().repair = text;
    return *this;
  }
  TableBuilder& list(int count, qint32 fallback) {
    last().count = count;
    last().fallback = fallback;
    return *this;
  }
  TableBuilder& fixed(std::function<std::optional<QString>()> f) {
    last().fixed = std::move(f);
    return *this;
  }
  TableBuilder& after(std::function<void(bool)> f) {
    last().after = std::move(f);
    return *this;
  }

 private:
  SettingDef& last() { return m_rows.back(); }
  std::vector<SettingDef>& m_rows;
  int m_group = 0;
};

QStringList Digits(int from, int to) {
  QStringList out;
  for (int d = from; d <= to; ++d) out << QString::number(d);
  return out;
}

QString InProgramFolder(const QString& relative) { return appInfo().folder + u'/' + relative; }

// The folder rule of the output folders: a folder of the user's that is not there gives the
// folder of the document. A folder test, so an existing folder survives a restart.
void CheckUserPath(int index, const QString& defaultUserPath) {
  const QString& folder = settings.UserPath[index];
  if (!folder.isEmpty() && QFileInfo(LocalPath(folder)).isDir()) return;
  settings.DefaultPath[index] = true;
  settings.UserPath[index] = defaultUserPath;
}

}  // namespace

QString SettingsSection() { return QStringLiteral("Settings"); }
QString SettingsApplication() { return appInfo().exeName; }
QString TopMostWindowValue() { return QStringLiteral("LoadTopMost"); }
QString DefaultDriveXFolder() { return QStringLiteral("/mnt/x"); }

QString keptKey(KeptKey key) {
  switch (key) {
    case KeptKey::IcusAlignmentIndex:
      return QStringLiteral("IcusAlignmentIndex");
    case KeptKey::IcusFontSize:
      return QStringLiteral("IcusFontSize");
    case KeptKey::SuppVisible:
      return QStringLiteral("SuppVisible");
    case KeptKey::TechVisible:
      return QStringLiteral("TechVisible");
    case KeptKey::FavourShow:
      return QStringLiteral("FavourShow");
    case KeptKey::RestListShow:
      return QStringLiteral("RestListShow");
    case KeptKey::LastTabOptionsSelecteted:
      return QStringLiteral("LastTabOptionsSelecteted");
  }
  return QString();
}

QString ReadStoreText(const QString& key, const QString& defaultText) {
  return platform::settings::read(SettingsApplication(), SettingsSection(), key, defaultText);
}

void WriteStoreText(const QString& key, const QString& text) {
  platform::settings::write(SettingsApplication(), SettingsSection(), key, text);
}

// The keys that hand their values to neighbours (SettingsNeighbours.cpp): the three families of
// every row of the catalogue of title-block attributes, and the list of standard abbreviations
// rebuilt after "AbbreviationsOfStandards".
void AppendCatalogueKeys(std::vector<SettingDef>& rows);
void RebuildStdAbbrList();

std::vector<SettingDef> SettingsTable() {
  using R = Rule;
  auto& s = settings;
  std::vector<SettingDef> rows;
  rows.reserve(260);
  TableBuilder t(rows);
  const QString n0 = QStringLiteral("0"), n1 = QStringLiteral("1"), n2 = QStringLiteral("2");
  const QString empty;

  // The folder standing for the drive "X:" comes first: later rules test paths on it.
  t.group(0).add(u"DriveXFolder"_s, DefaultDriveXFolder(), R::TextOrDefault, &s.DriveXFolder);

  t.group(1)
      .add(u"SaveFileTI"_s, n1, R::FlagUnlessZero, &s.SaveFileTI)
      .add(u"AddLR"_s, n1, R::FlagUnlessZero, &s.AddLR)
      .add(u"LinedLR"_s, n1, R::FlagUnlessZero, &s.LinedLR)
      .add(u"CustomFields"_s, n1, R::FlagUnlessZero, &s.CustomFields)
      .add(u"AccountFields"_s, n1, R::FlagUnlessZero, &s.AccountFields)
      .add(u"ZoneFields"_s, n1, R::FlagUnlessZero, &s.ZoneFields)
      .fixed(ed::ZoneFields);

  t.group(2)
      .add(u"ProjectsFolder"_s, empty, R::Text, &s.ProjectsFolder)
      .fixed(ed::ProjectsFolder)
      .add(u"LibrFolder"_s, empty, R::Text, &s.LibrFolder)
      .fixed([] { return ed::LibrFolder(settings.ProjectsFolder); })
      .add(u"FormatsFolder"_s, empty, R::Text, &s.FormatsFolder)
      .add(u"DrafStdFolder"_s, empty, R::Text, &s.DrafStdFolder);
  const struct {
    const char16_t* key;
    QString* target;
    const char16_t* file;
  } libraryFiles[] = {
      {u"LibrPathTables", &s.LibrPathTables, u"Sys/Graphic(Table).lyt"},
      {u"LibrPathTexts", &s.LibrPathTexts, u"Sys/Lighting(Text).lts"},
      {u"LibrPathLines", &s.LibrPathLines, u"Sys/Graphic(Line).lcs"},
      {u"LibrPathHatches", &s.LibrPathHatches, u"Sys/Graphic(Hatch).lhs"},
      {u"LibrPathMaterials", &s.LibrPathMaterials, u"Sys/Graphic(Material).dns"},
  };
  for (int i = 0; i < 5; ++i) {
    // Absent or empty: the file of the program folder.
    t.add(QString::fromUtf16(libraryFiles[i].key), InProgramFolder(QString::fromUtf16(libraryFiles[i].file)),
          R::TextOrDefault, libraryFiles[i].target)
        .fixed([i] { return ed::LibrPath(i); });
  }

  t.group(3)
      .add(u"FirmCode"_s, empty, R::Text, &s.FirmCode)
      .fixed(ed::FirmCode)
      .add(u"FirmCodeToNdoc"_s, n1, R::FlagOnlyOne, &s.FirmCodeToNdoc)
      .fixed(ed::FirmCodeToNdoc)
      .add(u"New10LitInd"_s, n0, R::FlagUnlessZero, &s.New10LitInd)
      .choice(u"LinesExtWeight"_s, n2, Digits(0, 3), n2, &s.LinesExtWeight)
      .fixed(ed::LinesExtWeight)
      .choice(u"LinesIntWeight"_s, n1, Digits(0, 3), n1, &s.LinesIntWeight)
      .add(u"FontItalic"_s, n1, R::FlagUnlessZero, &s.FontItalic)
      .fixed(ed::FontItalic)
      .choice(u"ExcelFontName"_s, u"Arial"_s, {u"Arial"_s, u"Calibri"_s, u"GOST type A"_s, u"Arial Narrow"_s},
              u"Arial"_s, &s.ExcelFontName)
      .fixed(ed::ExcelFontName)
      .after([](bool) {
        if (!FontIsInstalled(settings.ExcelFontName)) settings.ExcelFontName = QStringLiteral("Arial");
      });

  const QStringList dateChoices{n0, n1, n2};
  t.group(4)
      .choice(u"RenewProject"_s, n1, {n0, n1}, n1, &s.RenewProject)
      .fixed(ed::RenewProject)
      .choice(u"ProjIndexName"_s, u"Код"_s, {u"Код"_s, u"Шифр"_s}, u"Код"_s, &s.ProjIndexName)
      .fixed(ed::ProjIndexName)
      .choice(u"RenewIzmeDate"_s, n0, dateChoices, n0, &s.RenewIzmeDate)
      .choice(u"RenewDesiDate"_s, n0, dateChoices, n0, &s.RenewDesiDate)
      .choice(u"RenewChecDate"_s, n0, dateChoices, n0, &s.RenewChecDate)
      .choice(u"RenewTconDate"_s, n0, dateChoices, n0, &s.RenewTconDate)
      .choice(u"RenewAddfDate"_s, n0, dateChoices, n0, &s.RenewAddfDate)
      .choice(u"RenewNconDate"_s, n0, dateChoices, n0, &s.RenewNconDate)
      .choice(u"RenewApprDate"_s, n0, dateChoices, n0, &s.RenewApprDate);

  t.group(5)
      .add(u"OnlyEmloyees"_s, n0, R::FlagUnlessZero, &s.OnlyEmloyees)
      .fixed(ed::OnlyEmloyees)
      .add(u"PrivilegedSurname"_s, empty, R::Text, &s.PrivilegedSurname)
      .add(u"PrivilegedLogins"_s, empty, R::Text, &s.PrivilegedLogins)
      .choice(u"IzmlValue"_s, u"Зам."_s, {u"Зам."_s, u"Все"_s}, u"Зам."_s, &s.IzmlValue)
      .fixed(ed::IzmlValue)
      .add(u"AttrDrawDef"_s, n1, R::FlagOnlyOne, &s.AttrDrawDef);
  AppendCatalogueKeys(rows);

  t.group(6)
      .add(u"Logo9Add"_s, n0, R::FlagUnlessZero, &s.Logo9Add)
      .add(u"Logo9Path"_s, InProgramFolder(u"''Организация-разработчик''.bmp"_s), R::Text, &s.Logo9Path)
      .add(u"Logo27Add"_s, n0, R::FlagUnlessZero, &s.Logo27Add)
      .add(u"Logo27Path"_s, InProgramFolder(u"''Знак заказчика''.bmp"_s), R::Text, &s.Logo27Path);

  const QString documentFolder = QStringLiteral("Папка с документом");
  t.group(7);
  for (int i = 0; i < 5; ++i) {
    const QString index = QString::number(i);
    t.add(u"DefaultPath"_s + index, n1, R::FlagUnlessZero, &s.DefaultPath[i])
        .fixed(ed::DefaultPath)
        .add(u"UserPath"_s + index, documentFolder, R::Text, &s.UserPath[i])
        .fixed(ed::UserPath)
        .after([i, documentFolder](bool fixedByProfile) {
          if (!fixedByProfile) CheckUserPath(i, documentFolder);
        });
  }

  t.group(8)
      .add(u"AddSheetsSizesToPDF"_s, n0, R::FlagOnlyOne, &s.AddSheetsSizesToPDF)
      .fixed(ed::AddSheetsSizesToPDF)
      .add(u"IzmdToPdf"_s, n0, R::FlagUnlessZero, &s.IzmdToPdf)
      .add(u"DesdToPdf"_s, n0, R::FlagUnlessZero, &s.DesdToPdf)
      .add(u"ChedToPdf"_s, n0, R::FlagUnlessZero, &s.ChedToPdf)
      .add(u"TcodToPdf"_s, n0, R::FlagUnlessZero, &s.TcodToPdf)
      .add(u"AdddToPdf"_s, n0, R::FlagUnlessZero, &s.AdddToPdf)
      .add(u"NcodToPdf"_s, n0, R::FlagUnlessZero, &s.NcodToPdf)
      .add(u"AppdToPdf"_s, n0, R::FlagUnlessZero, &s.AppdToPdf)
      .add(u"OpenPdfAfterExport"_s, n1, R::FlagUnlessZero, &s.OpenPdfAfterExport);

  t.group(9)
      .choice(u"AddLRIfSheetsCountGreateThan"_s, n1, Digits(0, 9), n1, &s.AddLRIfSheetsCountGreateThan)
      .fixed(ed::AddLRIfSheetsCountGreateThan)
      .choice(u"SeparationMethodHead"_s, n0, Digits(0, 2), n0, &s.SeparationMethodHead)
      .fixed(ed::SeparationMethodHead)
      .add(u"UpdateBaseFormats"_s, n1, R::FlagUnlessZero, &s.UpdateBaseFormats)
      .add(u"UpdateMultipleFormats"_s, n1, R::FlagUnlessZero, &s.UpdateMultipleFormats)
      .add(u"PedaWithNewPage"_s, n0, R::FlagUnlessZero, &s.PedaWithNewPage)
      .add(u"ObozRecognition"_s, n1, R::FlagUnlessZero, &s.ObozRecognition)
      .add(u"FirstItem"_s, n1, R::WholeNumber, &s.FirstItem);

  t.group(10)
      .add(u"ItemsStepBeteenRecords"_s, u"1,1,1,1,1,1"_s, R::NumberList,
           std::span<qint32>(s.ItemsStepBeteenRecords))
      .list(6, 1)
      .add(u"ItemsReserveBeteenSections"_s, u"0,0,0,0,0,0"_s, R::NumberList,
           std::span<qint32>(s.ItemsReserveBeteenSections))
      .list(6, 0)
      .choice(u"VariantSpec"_s, n0, {n0, n1}, n0, &s.VariantSpec)
      .choice(u"ViewRenameOrder"_s, n0, {n0, n1}, n1, &s.ViewRenameOrder)
      .choice(u"LabelIndexType"_s, n0, {n0, n1}, n1, &s.LabelIndexType)
      .choice(u"VerticalAlignment"_s, n0, {n0, n1, n2}, n0, &s.VerticalAlignment)
      .fixed(ed::VerticalAlignment)
      .choice(u"LanguageSpec"_s, n0, {n0, n1}, n0, &s.LanguageSpec)
      .fixed(ed::LanguageSpec)
      .add(u"EmptyRowsBeteenRecords"_s, u"0,0,0,0,0,0,0,0"_s, R::NumberList,
           std::span<qint32>(s.EmptyRowsBeteenRecords))
      .list(8, 0)
      .add(u"EmptyRowsBeteenSections"_s, u"1,1,1,1,1,1,1,1,1"_s, R::NumberList,
           std::span<qint32>(s.EmptyRowsBeteenSections))
      .list(9, 1);

  const QString abbreviations = QStringLiteral("ГОСТ,ГОСТ Р,ОСТ,СТО,СТП,ANSI,BSI,DIN,GB,ISO,JIS");
  t.group(11)
      .add(u"TypesDocsMad"_s, u"-ЛУ,-УД,-УЛ"_s, R::TextList, &s.TypesDocsMad)
      .add(u"PageApprovalNote"_s, u"Размножать по указанию"_s, R::Text, &s.PageApprovalNote)
      .add(u"TypesDocsWiring"_s, u"МЭ,Э4,ТЭ4,ТБ"_s, R::Text, &s.TypesDocsWiring)
      .choice(u"MassForDetaLessDrawing"_s, n1, {n0, n1, n2}, n1, &s.MassForDetaLessDrawing)
      .add(u"Exec552D"_s, n0, R::FlagOnlyOne, &s.Exec552D)
      .add(u"MarkSymbols"_s, n1, R::FlagUnlessZero, &s.MarkSymbols)
      .choice(u"MarkSymbolsType"_s, n0, {n0, n1}, n0, &s.MarkSymbolsType)
      .add(u"SymbolOriginal"_s, n0, R::Text, &s.SymbolOriginal)
      .add(u"SymbolBorrow"_s, n1, R::Text, &s.SymbolBorrow)
      .add(u"SymbolPrimaryUsed"_s, n0, R::Text, &s.SymbolPrimaryUsed)
      .add(u"SymbolSecondaryUsed"_s, n1, R::Text, &s.SymbolSecondaryUsed)
      .add(u"SpecLenInMeters"_s, n1, R::FlagUnlessZero, &s.SpecLenInMeters)
      .add(u"SpecWeightInKg"_s, n0, R::FlagOnlyOne, &s.SpecWeightInKg)
      .add(u"RaisUnderHead"_s, n0, R::FlagOnlyOne, &s.RaisUnderHead)
      .fixed(ed::RaisUnderHead)
      .add(u"GroupStan"_s, n1, R::FlagUnlessZero, &s.GroupStan)
      .add(u"GroupPrch"_s, n1, R::FlagUnlessZero, &s.GroupPrch)
      .add(u"GroupMate"_s, n1, R::FlagUnlessZero, &s.GroupMate)
      .add(u"AbbreviationsOfStandards"_s, abbreviations, R::TextOrDefault, &s.AbbreviationsOfStandards)
      .fixed([abbreviations] { return ed::AbbreviationsOfStandards(abbreviations); })
      .after([](bool) { RebuildStdAbbrList(); })
      .choice(u"ObozSortBy"_s, n2, {n0, n1, n2}, n2, &s.ObozSortBy)
      .choice(u"PrchSortBy"_s, n0, {n0, n1}, n1, &s.PrchSortBy)
      .add(u"CarryOfRecords"_s, n0, R::FlagUnlessZero, &s.CarryOfRecords);

  t.group(12)
      .choice(u"ObozNaimFrom"_s, n1, Digits(0, 3), n1, &s.ObozNaimFrom)
      .choice(u"ObozNaimToPartNumber"_s, n0, Digits(0, 3), n0, &s.ObozNaimToPartNumber)
      .choice(u"AttrToNaim"_s, n0, Digits(0, 2), n0, &s.AttrToNaim)
      .add(u"TitleMassOnlyKg"_s, n1, R::FlagOnlyOne, &s.TitleMassOnlyKg)
      .choice(u"ViewDetaMass"_s, n0, {n0, n1}, n0, &s.ViewDetaMass)
      .choice(u"ViewDetaGeom"_s, n0, {n0, n1}, n0, &s.ViewDetaGeom)
      .choice(u"FormatLBH"_s, n1, {n0, n1}, n0, &s.FormatLBH)
      .choice(u"LBHSpaces"_s, n1, {n0, n1}, n0, &s.LBHSpaces)
      .choice(u"DrawLabelsIndex"_s, n0, Digits(0, 2), n0, &s.DrawLabelsIndex)
      .add(u"DrawUserLabels"_s, u"А Б В Г Д Е Ж И К Л М Н П Р С Т У Ф Ц Ш Щ Э Ю Я"_s, R::TrimmedOrDefault,
           &s.DrawUserLabels)
      .add(u"StatrtSpecWindow"_s, n0, R::Constant, &s.StatrtSpecWindow)
      .repair(n0)
      .add(u"DotBeforeLU"_s, n0, R::FlagUnlessZero, &s.DotBeforeLU)
      .fixed(ed::DotBeforeLU)
      .add(u"PartsListTitleForItem"_s, u"ITEM"_s, R::TextOrDefault, &s.PartsListTitleForItem)
      .add(u"PartsListTitleForPartNumber"_s, u"PART NUMBER"_s, R::TextOrDefault,
           &s.PartsListTitleForPartNumber)
      .add(u"PartsListTitleForDescription"_s, u"DESCRIPTION"_s, R::TextOrDefault,
           &s.PartsListTitleForDescription)
      .add(u"AttrNamesForLength"_s, u"L,PL,G_L"_s, R::Text, &s.AttrNamesFor[0])
      .add(u"AttrNamesForWidth"_s, u"Width"_s, R::Text, &s.AttrNamesFor[1])
      .add(u"AttrNamesForHeight"_s, u"Height"_s, R::Text, &s.AttrNamesFor[2])
      .add(u"AttrNamesForArea"_s, u"Area"_s, R::Text, &s.AttrNamesFor[3])
      .add(u"AttrNamesForVolume"_s, u"Volume"_s, R::Text, &s.AttrNamesFor[4])
      .choice(u"ViewChildCount"_s, n0, {n0, n1}, n0, &s.ViewChildCount)
      .choice(u"ViewPieces"_s, n0, {n0, n1}, n0, &s.ViewPieces);

  t.group(13);
  for (int i = 0; i < 16; ++i) {
    t.add(u"PoziSymbolWidth"_s + QString::number(i), u"3"_s, R::NumericTextOrDefault, &s.PoziSymbolWidth[i])
        .repair(u"3"_s);
  }
  t.add(u"HalvikLeaderElbowColor"_s, u"-1"_s, R::Text, &s.HalvikLeaderElbowColor)
      .add(u"FindNewVer"_s, n0, R::FlagOnlyOne, &s.FindNewVer)
      .choice(u"FindNewVerType"_s, n1, {n0, n1}, n0, &s.FindNewVerType)
      .add(u"KintorBomTableHidden"_s, n0, R::FlagUnlessZero, &s.KintorBomTableHidden)
      .fixed(ed::KintorBomTableHidden)
      .add(u"ImageOrderByGOST"_s, n0, R::FlagUnlessZero, &s.ImageOrderByGOST)
      .add(u"ShowViewRotated"_s, n1, R::FlagUnlessZero, &s.ShowViewRotated)
      .add(u"ShowViewAngle"_s, n1, R::FlagUnlessZero, &s.ShowViewAngle)
      .add(u"AutoAbbrWordsTT"_s, n1, R::FlagUnlessZero, &s.AutoAbbrWordsTT)
      .add(u"LoadTopMost"_s, n0, R::FlagOnlyOne, &s.LoadTopMost);
  for (int i = 1; i <= 4; ++i) {
    t.add(u"CreateMCAD"_s + QString::number(i), n0, R::FlagUnlessZero, &s.CreateMCAD[i - 1]);
    if (i == 1) t.fixed(ed::CreateMCAD1);
  }
  t.add(u"OnlyBaseFrames"_s, n1, R::FlagOnlyOne, &s.OnlyBaseFrames)
      .add(u"ShowFormatsComboboxes"_s, n0, R::FlagOnlyOne, &s.ShowFormatsComboboxes)
      .add(u"ComponentTransparency"_s, u"50"_s, R::RealOrDefault, &s.ComponentTransparency)
      .repair(u"50"_s)
      .choice(u"NumberSignificantDigitsIndex"_s, n2, Digits(0, 4), n2, &s.NumberSignificantDigitsIndex)
      .add(u"ReAutoPlacementTT"_s, n0, R::FlagUnlessZero, &s.ReAutoPlacementTT)
      .choice(u"AutoCADVersionIndex"_s, u"4"_s, Digits(4, 9), u"4"_s, &s.AutoCADVersionIndex)
      .choice(u"FormatSTEP"_s, u"203"_s, {u"203"_s, u"214"_s, u"242"_s}, u"203"_s, &s.FormatSTEP)
      .fixed(ed::FormatSTEP)
      .add(u"TextColor"_s, u"128"_s, R::FirstWholeNumber, &s.TextColor);

  return rows;
}

const SettingDef* findSetting(const std::vector<SettingDef>& table, const QString& key) {
  for (const SettingDef& d : table) {
    if (d.key == key) return &d;
  }
  return nullptr;
}

QString keyOf(const void* target) {
  const std::vector<SettingDef> table = SettingsTable();
  for (const SettingDef& d : table) {
    const bool here = std::visit(
        [target](const auto& slot) {
          using T = std::decay_t<decltype(slot)>;
          if constexpr (std::is_same_v<T, std::span<qint32>>) {
            const auto* p = static_cast<const qint32*>(target);
            return !slot.empty() && p >= slot.data() && p < slot.data() + slot.size();
          } else {
            return static_cast<const void*>(slot) == target;
          }
        },
        d.slot);
    if (here) return d.key;
  }
  return QString();
}

}  // namespace frame
