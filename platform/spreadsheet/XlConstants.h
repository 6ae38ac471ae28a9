#pragma once
// The spreadsheet's numeric constants, as enums whose values are the numbers programs pass
// (-4108 centre, -4131 left, -4142 none, ...), so a call written with a number maps one to one:
// static_cast<xl::XlHAlign>(-4108) is XlHAlign::Center.

namespace xl {

enum class XlHAlign : int {
  General = 1,
  Left = -4131,
  Center = -4108,
  Right = -4152,
  Fill = 5,
  Justify = -4130,
  CenterAcrossSelection = 7,
  Distributed = -4117,
};

enum class XlVAlign : int {
  Top = -4160,
  Center = -4108,
  Bottom = -4107,
  Justify = -4130,
  Distributed = -4117,
};

// Text orientation constants; Range::setOrientation also takes degrees -90..90.
enum class XlOrientation : int {
  Horizontal = -4128,
  Upward = -4171,    // 90 degrees
  Downward = -4170,  // -90 degrees
  Vertical = -4166,  // letters stacked top to bottom
};

enum class XlReadingOrder : int { Context = -5002, LeftToRight = -5003, RightToLeft = -5004 };

enum class XlLineStyle : int {
  Continuous = 1,
  Dash = -4115,
  DashDot = 4,
  DashDotDot = 5,
  Dot = -4118,
  Double = -4119,
  SlantDashDot = 13,
  None = -4142,
};

enum class XlBorderWeight : int { Hairline = 1, Thin = 2, Medium = -4138, Thick = 4 };

enum class XlBordersIndex : int {
  DiagonalDown = 5,
  DiagonalUp = 6,
  EdgeLeft = 7,
  EdgeTop = 8,
  EdgeBottom = 9,
  EdgeRight = 10,
  InsideVertical = 11,
  InsideHorizontal = 12,
};

enum class XlUnderlineStyle : int {
  None = -4142,
  Single = 2,
  Double = -4119,
  SingleAccounting = 4,
  DoubleAccounting = 5,
};

// Special colour indexes; 1..56 index the palette.
enum class XlColorIndex : int { Automatic = -4105, None = -4142 };

// Theme colours as programs number them: 1 is the light background colour (white in the
// default Office theme), 2 the dark text colour (black).
enum class XlThemeColor : int {
  Dark1 = 1,
  Light1 = 2,
  Dark2 = 3,
  Light2 = 4,
  Accent1 = 5,
  Accent2 = 6,
  Accent3 = 7,
  Accent4 = 8,
  Accent5 = 9,
  Accent6 = 10,
  Hyperlink = 11,
  FollowedHyperlink = 12,
};

enum class XlPattern : int {
  Automatic = -4105,
  None = -4142,
  Solid = 1,
  Checker = 9,
  CrissCross = 16,
  Down = -4121,
  Gray16 = 17,
  Gray25 = -4124,
  Gray50 = -4125,
  Gray75 = -4126,
  Gray8 = 18,
  Grid = 15,
  Horizontal = -4128,
  LightDown = 13,
  LightHorizontal = 11,
  LightUp = 14,
  LightVertical = 12,
  SemiGray75 = 10,
  Up = -4162,
  Vertical = -4166,
};

enum class XlCalculation : int { Automatic = -4105, Manual = -4135, SemiAutomatic = 2 };

enum class XlMousePointer : int { Default = -4143, Wait = 2, IBeam = 3, NorthwestArrow = 1 };

enum class XlCutCopyMode : int { None = 0, Copy = 1, Cut = 2 };

enum class XlPageOrientation : int { Portrait = 1, Landscape = 2 };

enum class XlPaperSize : int {
  Letter = 1,
  LetterSmall = 2,
  Tabloid = 3,
  Ledger = 4,
  Legal = 5,
  Statement = 6,
  Executive = 7,
  A3 = 8,
  A4 = 9,
  A4Small = 10,
  A5 = 11,
  B4 = 12,
  B5 = 13,
  Folio = 14,
  Quarto = 15,
  Paper10x14 = 16,
  Paper11x17 = 17,
  Note = 18,
};

enum class XlOrder : int { DownThenOver = 1, OverThenDown = 2 };

enum class XlWindowState : int { Normal = -4143, Minimized = -4140, Maximized = -4137 };

enum class XlWindowView : int { Normal = 1, PageBreakPreview = 2, PageLayout = 3 };

enum class XlDirection : int { Down = -4121, Up = -4162, ToLeft = -4159, ToRight = -4161 };

enum class XlPageBreak : int { Automatic = -4105, Manual = -4135, None = -4142 };

enum class XlInsertShiftDirection : int { ShiftDown = -4121, ShiftToRight = -4161 };
enum class XlDeleteShiftDirection : int { ShiftUp = -4162, ShiftToLeft = -4159 };
enum class XlInsertFormatOrigin : int { FromLeftOrAbove = 0, FromRightOrBelow = 1 };

enum class XlFindLookIn : int { Formulas = -4123, Values = -4163 };
enum class XlLookAt : int { Whole = 1, Part = 2 };
enum class XlSearchOrder : int { ByRows = 1, ByColumns = 2 };
enum class XlSearchDirection : int { Next = 1, Previous = 2 };

enum class XlSortOrder : int { Ascending = 1, Descending = 2 };
enum class XlYesNoGuess : int { Guess = 0, Yes = 1, No = 2 };
enum class XlSortOrientation : int { TopToBottom = 1, LeftToRight = 2 };

enum class XlAutoFillType : int {
  FillDefault = 0,
  FillCopy = 1,
  FillSeries = 2,
  FillFormats = 3,
  FillValues = 4
};

enum class XlPasteType : int { All = -4104, Formats = -4122, Values = -4163, Formulas = -4123 };
enum class XlPasteSpecialOperation : int { None = -4142 };

enum class XlSheetVisibility : int { Visible = -1, Hidden = 0, VeryHidden = 2 };

enum class XlReferenceStyle : int { A1 = 1, R1C1 = -4150 };

}  // namespace xl
