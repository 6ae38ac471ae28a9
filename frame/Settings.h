#pragma once
// The shared settings of the run: one variable per setting, each named by its key in the
// per-user store ("SaveFileTI" -> frame::settings.SaveFileTI). Commun::GetSettingReg fills them
// once at start-up from the store (frame/SettingsReader.cpp), after the rules of the one table
// of keys (frame/SettingsTable.cpp); the settings dialog and a few window controls change them
// later together with the store.
//
// Before the reading every setting holds its initial value: an empty text, false, zero or an
// empty list. Tests reset them with ResetSettings().
//
// Families of keys (stem + index) are arrays: settings.DefaultPath[3] is the key DefaultPath3.
// "CreateMCAD" counts its keys from 1, so CreateMCAD1 is settings.CreateMCAD[0].

#include <QString>
#include <QStringList>

#include <array>

namespace frame {

struct Settings {
  // The folder that stands for the drive "X:" of fixed Windows paths (frame/DrivePath.h).
  QString DriveXFolder;

  // Documents, forming and specifications.
  bool SaveFileTI = false;
  bool AddLR = false;
  bool LinedLR = false;
  bool CustomFields = false;
  bool AccountFields = false;
  bool ZoneFields = false;

  // Folders of drawings and models.
  QString ProjectsFolder;
  QString LibrFolder;
  QString FormatsFolder;
  QString DrafStdFolder;
  QString LibrPathTables;
  QString LibrPathTexts;
  QString LibrPathLines;
  QString LibrPathHatches;
  QString LibrPathMaterials;

  QString FirmCode;
  bool FirmCodeToNdoc = false;
  bool New10LitInd = false;
  QString LinesExtWeight;
  QString LinesIntWeight;
  bool FontItalic = false;
  QString ExcelFontName;

  // Title-block window: check boxes and dates.
  QString RenewProject;
  QString ProjIndexName;
  QString RenewIzmeDate;
  QString RenewDesiDate;
  QString RenewChecDate;
  QString RenewTconDate;
  QString RenewAddfDate;
  QString RenewNconDate;
  QString RenewApprDate;

  bool OnlyEmloyees = false;
  // Who may edit the title-block window's supplier and technology lists under the edition that
  // restricts them: one surname, and logins separated by commas; empty by default (nobody).
  QString PrivilegedSurname;
  QString PrivilegedLogins;
  QString IzmlValue;
  bool AttrDrawDef = false;

  bool Logo9Add = false;
  QString Logo9Path;
  bool Logo27Add = false;
  QString Logo27Path;

  // Output folders of PDF (0), STEP (1), DWG (2), DXF (3) and JPG (4) files.
  std::array<bool, 5> DefaultPath{};
  std::array<QString, 5> UserPath;

  // PDF export.
  bool AddSheetsSizesToPDF = false;
  bool IzmdToPdf = false;
  bool DesdToPdf = false;
  bool ChedToPdf = false;
  bool TcodToPdf = false;
  bool AdddToPdf = false;
  bool NcodToPdf = false;
  bool AppdToPdf = false;
  // The PDF just written is opened with the desktop's viewer (runs with a display only).
  bool OpenPdfAfterExport = true;

  qint32 AddLRIfSheetsCountGreateThan = 0;
  qint32 SeparationMethodHead = 0;
  bool UpdateBaseFormats = false;
  bool UpdateMultipleFormats = false;
  bool PedaWithNewPage = false;
  bool ObozRecognition = false;
  qint32 FirstItem = 0;

  // Specifications: position numbers and empty rows (the four number lists).
  std::array<qint32, 6> ItemsStepBeteenRecords{};
  std::array<qint32, 6> ItemsReserveBeteenSections{};
  QString VariantSpec;
  QString ViewRenameOrder;
  QString LabelIndexType;
  QString VerticalAlignment;
  QString LanguageSpec;
  std::array<qint32, 8> EmptyRowsBeteenRecords{};
  std::array<qint32, 9> EmptyRowsBeteenSections{};

  QStringList TypesDocsMad;
  QString PageApprovalNote;
  QString TypesDocsWiring;
  QString MassForDetaLessDrawing;
  bool Exec552D = false;
  bool MarkSymbols = false;
  QString MarkSymbolsType;
  QString SymbolOriginal;
  QString SymbolBorrow;
  QString SymbolPrimaryUsed;
  QString SymbolSecondaryUsed;
  bool SpecLenInMeters = false;
  bool SpecWeightInKg = false;
  bool RaisUnderHead = false;
  bool GroupStan = false;
  bool GroupPrch = false;
  bool GroupMate = false;
  QString AbbreviationsOfStandards;
  QString ObozSortBy;
  QString PrchSortBy;
  bool CarryOfRecords = false;

  QString ObozNaimFrom;
  QString ObozNaimToPartNumber;
  QString AttrToNaim;
  bool TitleMassOnlyKg = false;
  QString ViewDetaMass;
  QString ViewDetaGeom;
  QString FormatLBH;
  QString LBHSpaces;
  QString DrawLabelsIndex;
  QString DrawUserLabels;
  QString StatrtSpecWindow;
  bool DotBeforeLU = false;
  QString PartsListTitleForItem;
  QString PartsListTitleForPartNumber;
  QString PartsListTitleForDescription;
  // The keys AttrNamesForLength, ...Width, ...Height, ...Area, ...Volume, in this order.
  std::array<QString, 5> AttrNamesFor;
  QString ViewChildCount;
  QString ViewPieces;

  std::array<QString, 16> PoziSymbolWidth;
  QString HalvikLeaderElbowColor;
  bool FindNewVer = false;
  QString FindNewVerType;
  bool KintorBomTableHidden = false;
  bool ImageOrderByGOST = false;
  bool ShowViewRotated = false;
  bool ShowViewAngle = false;
  bool AutoAbbrWordsTT = false;
  bool LoadTopMost = false;
  std::array<bool, 4> CreateMCAD{};  // keys CreateMCAD1 to CreateMCAD4
  bool OnlyBaseFrames = false;
  bool ShowFormatsComboboxes = false;
  double ComponentTransparency = 0;
  qint32 NumberSignificantDigitsIndex = 0;
  bool ReAutoPlacementTT = false;
  qint32 AutoCADVersionIndex = 0;
  qint32 FormatSTEP = 0;
  qint32 TextColor = 0;
};

// The one set of settings of the run.
inline Settings settings;

// Back to the initial values (tests, and nothing else).
inline void ResetSettings() { settings = Settings{}; }

}  // namespace frame

namespace Commun {

// Reads every key of the settings table once, in its order, into frame::settings: an absent
// key takes its default, a value outside its allowed set its repair, and the edition profile in
// force its fixed values. Never writes the store. A value that fails its conversion takes the
// key's default and the reading goes on; the first such failure is reported once at the end as
// "GetSettingReg:" CR LF and its description (none for the keys of the last group, whose
// failures pass silently).
void GetSettingReg();

// The four number lists, read again from the store (the settings dialog calls them after it has
// saved the lists; the start-up reading passes 1, 0, 0 and 1). A text with another count of
// parts than the list holds gives `fallback` in every element. A part that is not a whole number
// gives the fallback in every element too, and the failure goes to the caller (platform::Error).
void ReadItemsStep(qint32 fallback);
void ReadItemsReserve(qint32 fallback);
void ReadEmptyRowsRecords(qint32 fallback);
void ReadEmptyRowsSections(qint32 fallback);

}  // namespace Commun
