#pragma once
// Making database files from the schema's DDL, for the maintenance tool and for tests. The
// program itself never creates a table.

#include <QString>
#include <QStringList>

#include <optional>

namespace platform::db {
class Connection;
}

namespace database {

enum class DatabaseContent {
  Blank,   // the tables, no rows
  Sample,  // the tables and the sample catalogues (SampleData.cpp)
};

// Writes a new database file at `path`: it is built under a temporary name in the same folder
// and renamed over `path` only when complete, so a failure leaves no half-made file and an
// existing file untouched. An existing file is replaced only with `overwrite`, and the new file
// takes its mode and group, and its owner where the system allows (a database an office shares
// stays writable for the group of its users). A sample database
// names `admin` its one administrator (by default the login of the user who makes it; an empty
// text names none). Throws platform::Error on failure.
void MakeDatabase(const QString& path, DatabaseContent content, bool overwrite,
                  const std::optional<QString>& admin = std::nullopt);

// Checks the database file at `path` as the program opens it (its collation and functions
// registered): SQLite's integrity check of every table and index, and whether it has the
// program's tables. What is wrong, a line each; empty when the file is sound. Throws
// platform::Error when the file cannot be opened as a database.
QStringList CheckDatabase(const QString& path);

// Fills the sample catalogues into an open database made from the DDL: the document types of
// ESKD (general documents, drawings, schemes of every kind and type, registers, texts, operating
// and repair documents), stage letters, a few materials, standard and purchased items, and the
// office of the samples (SampleOffice.h): its staff, organisation and project, the designations
// of its product registered and its documents entered, with `admin` the one administrator of
// the program (none when empty).
void FillSampleData(platform::db::Connection& connection, const QString& admin);

}  // namespace database
