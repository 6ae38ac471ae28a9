#pragma once
// The office the samples stand for: its project, organisation and staff, and the product it
// designs, a power supply unit, with the designations it has registered. The sample database
// (SampleData.cpp) holds them as that office's database would, and the sample project
// (specification/tools) writes its documents from them, so a sample document opened in the
// program finds its designation registered, its project known and its signatures among the staff.

#include <QList>
#include <QString>

namespace database::sample {

QString ProjectName();     // the project, also its folder and its specifications workbook
QString ProjectLetter();   // the project's current stage letter
QString Organisation();    // the developing organisation of the title blocks

// The staff who sign the sample documents, each an employee of the office.
struct Person {
  QString surname, login;
};
Person Developer();
Person Checker();
Person StandardsControl();
Person Approver();
QList<Person> Staff();

// A registered part of the product: its designation, its name ("¶" between the lines a
// specification shows), the sheet format of its drawing and how many the unit takes.
struct Unit {
  QString designation, name, format, quantity;
};
Unit PowerSupply();    // the unit itself, whose specification and list of elements are the samples
Unit Installation();   // the product the unit is first used in
QList<Unit> Assemblies();
QList<Unit> Parts();

// A purchased item or material of the unit's specification: its text (CR LF between the lines a
// specification shows), quantity, unit of measure (empty: pieces) and its group in the catalogue
// (standard items have none).
struct Item {
  QString text, quantity, unit, group;
};
QList<Item> StandardItems();
QList<Item> OtherItems();
QList<Item> Materials();

}  // namespace database::sample
