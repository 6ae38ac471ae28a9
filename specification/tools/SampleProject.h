#pragma once
// The sample project of the demo: a project tree as an office keeps it and a specifications
// workbook whose documents are laid by the program's own blanks and filled through the
// specification sheet model, ready for forming and PDF export. Its documents are those of the
// office the sample database holds (database/tools/SampleOffice.h).
//
//   <folder>/РАЗРАБОТКА/БП-24/БП-24.xlsx                the specifications workbook, named after
//                                                      the project in its folder: "список", the
//                                                      specification and its list of elements
//   <folder>/РАЗРАБОТКА/БП-24/Чертежи, Схемы, Тексты/  the folders of the project's documents
//   <folder>/РАЗРАБОТКА/БП-24/ДУБЛИКАТЫ/Конструкторы/  where the PDF duplicates go

#include <QString>
#include <QStringList>

namespace sample_project {

// The project's name (its folder and the workbook's name).
QString ProjectName();
// The designations of the two documents, which are also the names of their worksheets:
// the specification (variant A) and the list of elements.
QString SpecificationSheet();
QString ListOfElementsSheet();

struct Made {
  QString workbook;         // full path of the workbook written
  QString duplicates;       // full path of the designers' duplicates folder
  QStringList documents;    // the document worksheets, in tab order
};

// Makes the tree under `folder` (created when missing) and writes the workbook, whole or not at
// all. An existing workbook is replaced only with `overwrite`. Anything the program's operations
// report while the workbook is made is a failure. Throws platform::Error on failure.
Made MakeSampleProject(const QString& folder, bool overwrite);

}  // namespace sample_project
