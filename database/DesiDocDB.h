#pragma once
// clsDesiDocDB: the database layer. Every other part of the program reaches the shared
// database file only through its one instance (gDesiDocDB).
//
// Takes: the program folder (ThisAppPath), what it needs of the settings (DesiDocDBSettings:
// edition profiles, the passwords to try) and the catalogue loaders (CatalogueLoaders, filled in
// by the reference catalogues).
// Gives: the connection bracket (ConnIsExist / ConnEnd) through which every database use
// passes, the generic table operations, schema upkeep, and the in-memory catalogue caches.
// Owns: the one connection while an outermost bracket is open (none between brackets), the
// caches, and the width-class table of characters.
//
// The bracket: a member that uses the database calls ConnIsExist with a flag of its own and
// works only when it returns true, and calls ConnEnd with that flag on every way out. Only the
// outermost bracket opens and closes: the file is opened when it begins and released when it
// ends; an inner ConnIsExist finds the connection held and gets false in its flag. ConnBracket is
// the same as a scope. The file is the one the start-up found (ThisAppPath): the search runs
// once, and every later bracket opens the file at that path, so a file another install puts in
// the search's way is never taken, while a file put in that file's place (rebuilt by the
// administrator) is. A run whose start-up found none searches again at each outermost bracket,
// and the first file found is the run's from then on, its catalogues read then. A failed opening
// is shown once and leaves no connection behind, so the next outermost bracket tries again. A file
// without the program's tables is never written to.
//
// Statements: table and column names come only from the schema's fixed lists
// (SchemaCatalog), every value is a bound parameter, so a text holding an apostrophe, a
// percent sign or SQL is stored and found as it is. Text comparisons ignore letter case
// (Cyrillic as Latin). A write of several statements runs in one transaction that takes the
// file's write lock first; transactions belong to the operations, never to the bracket, and a
// nested operation joins the open one.
//
// Failures: each member reports its own failure through the program's message box, as
// "Name: description" (see each member for the exact form), and returns its failure value; no
// exception leaves a member.
//
// The declaration is split by role over DesiDocDB.cpp (construction, start-up, letters cache),
// DesiDocDBConnection.cpp (finding and opening), DesiDocDBSchema.cpp (schema upkeep),
// DesiDocDBRecords.cpp (counting, finding, deleting, listing) and DesiDocDBTexts.cpp (storing
// texts with their line breaks); the members of each block below name their file (the reference
// catalogues: DesiDocDBRegistry.cpp, DesiDocDBSectionLists.cpp, DesiDocDBNames.cpp,
// DesiDocDBMates.cpp, DesiDocDBItemLists.cpp, DesiDocDBItemWrites.cpp, DocTypes.cpp, ObozParser.cpp,
// LineBreakMasks.cpp, DocumFromNaim.cpp).

#include <QChar>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>
#include <vector>

#include "database/CacheTable.h"
#include "database/CatalogueLoaders.h"
#include "database/DesiDocDBSettings.h"
#include "database/TextsWithBreaks.h"

namespace Commun {
class TakenFailures;
}

namespace platform::db {
class CommandWait;
class Connection;
class Field;
class Recordset;
}  // namespace platform::db

// Records read and written by the document, users and change-notice members.
class clsAttDoc;
class clsAttrECO;

class clsDesiDocDB {
 public:
  // One pair of the width-class table: a character and the class that stands for it in the mask
  // of a text ("0", "x", "X", "w", "W", "i", "I", "J", "t").
  struct CharClass {
    QChar character;
    QChar widthClass;
  };

  // The in-memory catalogues, read once at start-up so that lookups while the user types need
  // no query. Indexed [column, row] from 0. Empty until ThisAppPath has read them; the register,
  // which an office keeps by tens of thousands of entries, is read at its first use after
  // start-up (RegistryCache), so that a run that checks no designation does not read it.
  struct Caches {
    CacheTable arrUsers;     // LOGIN, LAST_NAME, DEPARTMENT
    CacheTable arrMask;      // SP ... OP break positions (0-9) and MASK (10)
    CacheTable arrRegistry;  // the designation registry, 9 columns (CatalogueColumns.h); RegistryCache
    CacheTable arrNaims;     // NAIM, NAIMS, SECT_VP
    CacheTable arrDocums;    // DOCUM, SECT_VP, CODE_VP, SUPP_VP, operation documents of PRCHS
    CacheTable arrProducts;  // PRODUCT, PROD_CODE, PROD_SAMPLE, PROD_SECT, PROD_SUPP, PROD_TECH, PROD_OPER
    CacheTable arrTDocDB;    // the document types, 14 columns
    CacheTable arrObozLite;  // designation (0) and the bare letter it received in a change notice (1)
  };

  class ConnBracket;
  class CommandWrites;

  explicit clsDesiDocDB(DesiDocDBSettings settings = {}, std::shared_ptr<CatalogueLoaders> loaders = {});
  ~clsDesiDocDB();
  clsDesiDocDB(const clsDesiDocDB&) = delete;
  clsDesiDocDB& operator=(const clsDesiDocDB&) = delete;

  void SetSettings(const DesiDocDBSettings& settings) { m_settings = settings; }
  const DesiDocDBSettings& Settings() const { return m_settings; }
  // Installs the catalogue loaders (null: none, every cache stays empty).
  void SetCatalogueLoaders(std::shared_ptr<CatalogueLoaders> loaders);

  // Declared for callers of the class; nothing in the class reads or writes it.
  QString sAppPath;
  // The name (without folder) of the file found by the last search; empty when none was found.
  QString flDB;

  // ---- Start-up and connection ----

  // Called once at start-up with the program folder: searches for the database file
  // (database/DatabaseSearch.h), opens it, fills the catalogue caches through the loaders (the
  // register's at its first use) and closes it. Without a database the caches stay empty until a
  // later bracket finds one (ADODB_ConnectedODBC). Reports nothing itself.
  void ThisAppPath(const QString& newAppPath);

  // Opens the class's connection on the database file found from the folder `appPath`: the
  // search runs the first time after the start-up was given the folder, and again at every call
  // until it has found a file; every later call opens the file found then, searching no more. A
  // search after the start-up's that finds the file has the caches read at that opening
  // (ConnIsExist). True when open; fnDB gets the file name and ffnDB the full path. No file
  // found: false without a message. The file found gone, or behind a folder the user may not
  // enter: false, said by the command under way (CommandWrites), else nothing. A file that cannot
  // be opened: "ADODB_ConnectedODBC: ", an empty line and the description; false. A database
  // whose DOCUS is missing, a view, or a table without the columns the program writes is not the
  // program's: "Файл <path> не является базой данных программы: нет таблицы DOCUS" (or "DOCUS в
  // нём не таблица, а представление", "в таблице DOCUS нет столбцов A, B"), said once for each
  // command, and outside commands only when not said since a file last opened well; false.
  // Another user holding the file longer than the wait, even against readers: false, said by the
  // command under way, outside commands "База данных занята: …" when not said since a file last
  // opened well. In a command, its first opening waits for the file's write lock (CommandWrites).
  bool ADODB_ConnectedODBC(const QString& appPath, QString& fnDB, QString& ffnDB);
  // The words that name a database without the program's table DOCUS (none of that name, a view,
  // or a table without the columns the program writes; DocusColumnsWritten), for the file shown as
  // `file`: "Файл <file> не является базой данных программы: нет таблицы DOCUS"; none for the
  // program's database.
  static std::optional<QString> NotTheProgramsDatabase(platform::db::Connection& connection,
                                                       const QString& file);
  // The opening half of the bracket: true when a connection is held or has just been opened;
  // bConn is set true only when this call opened it (fnMDB, ffnMDB then name the file).
  bool ConnIsExist(bool& bConn, QString& fnMDB, QString& ffnMDB);
  bool ConnIsExist(bool& bConn);
  // The closing half: releases the connection when bConn is true; bConn becomes false. Returns
  // false.
  bool ConnEnd(bool& bConn);
  // The connection held by the open bracket, or null. For the members of the database layer.
  platform::db::Connection* Connection() const { return m_connection.get(); }

  // The letters cache read from the change-notice contents: for each row of ECO_CONT with a
  // letter, in the order of OBOZ then IZME, the designation and the letter without its quotes.
  // At least one entry (two empty texts). Failure: "ECO_ArrayObozLite: " and the description;
  // the entries read so far are kept.
  CacheTable ECO_ArrayObozLite();

  // ---- Generic table operations ----
  // tbl and the column arguments are names of the schema (any letter case); values are texts.
  // "No connection" returns the value given first, a reported failure the second.

  // Rows where fld1 = vlu1 [and fld2 = vlu2] [and fld3 = vlu3] (a condition is added when its
  // column is given, whatever its value). Empty vlu1: -1 without a query. When exactly one row
  // counts and tbl is DOCUMS, MATES, NAIMS or PRCHS, rid gets its ID. -1 / -1, or the count when
  // it was read before the failure. Message: "RecordsCount: " description, tbl, fld1, vlu1.
  qint64 RecordsCount(const QString& tbl, const QString& fld1, const QString& vlu1, const QString& fld2,
                      const QString& vlu2, const QString& fld3, const QString& vlu3, qint64& rid);
  qint64 RecordsCount(const QString& tbl, const QString& fld1, const QString& vlu1,
                      const QString& fld2 = QString(), const QString& vlu2 = QString(),
                      const QString& fld3 = QString(), const QString& vlu3 = QString());
  // Deletes the rows whose fld equals rid; rows deleted. -1 / -1.
  qint64 RecordIsDelete(const QString& tbl, const QString& fld, qint64 rid);
  // Deletes the rows whose fld equals sVal; rows deleted. -1 / -1. Message:
  // "RecordDeleteByVal: ", two carriage returns, description.
  qint64 RecordDeleteByVal(const QString& tbl, const QString& fld, const QString& sVal);
  // Rows whose sFld equals sVlu. -1 / -1.
  qint64 RecordIsExist(const QString& sTbl, const QString& sFld, const QString& sVlu);
  // True when the table has a row. false / false.
  bool RecordsIsExist(const QString& sTbl);
  // The values of one column: with sFieldOrderBy empty the distinct values ordered by the
  // column, else every value ordered by sFieldOrderBy; only rows where sWhereFld = sWhereVal when
  // both are given. Null values are left out, empty texts kept. Never empty: no value gives one
  // empty text. bIsWorker only checks that USERS.WORKER exists. one empty text / the list read
  // so far.
  QStringList ExtractFromField(const QString& tbl, const QString& fld,
                               const QString& sFieldOrderBy = QString(), const QString& sWhereFld = QString(),
                               const QString& sWhereVal = QString(), bool bIsWorker = false);
  // The distinct non-empty surnames (LAST_NAME) of USERS marked WORKER, ordered; one empty text
  // when there is none or USERS lacks either column (no message then).
  QStringList ExtractWorkers();
  // The stored text txt of tbl.fld1 with its line breaks put back from the positions in fld2;
  // rid gets the row's fld1_ID. A text not in the table comes back unchanged (rid unchanged).
  // txt / the text as far as it was restored.
  QString TextFromDBWidthCrLf(const QString& tbl, const QString& fld1, const QString& fld2,
                              const QString& txt, qint64& rid);
  // Every text of tbl.fld1 with its positions in fld2, read in one statement, for looking up many
  // as TextFromDBWidthCrLf does (TextsWithBreaks.h). Without a database, or when the table cannot
  // be read (said once, as "TextFromDBWidthCrLf"), every look-up gives its text unchanged.
  TextsWithBreaks TextsFromDBWidthCrLf(const QString& tbl, const QString& fld1, const QString& fld2);
  // Stores a catalogue text (may hold line breaks) as one line with its break positions in
  // fldCrLf, after learning its breaks under its mask: an empty text deletes row rid; with rid 0
  // the row holding the text gets the positions, else a row is inserted; with rid >= 1 that
  // row gets text and positions. Then rid becomes the ID of the row holding the text when
  // exactly one does. Rows affected by the last statement. -1 / the last count, else -1.
  qint64 RecordInToDB(const QString& sTbl, const QString& sFld, const QString& fldCrLf,
                      const QString& sMultiLine, qint64& rid);
  // Adds sVal to a value list (sTbl.sFld) when it is not there yet; rows inserted. 0 / 0.
  qint64 AttrToDB(const QString& sTbl, const QString& sFld, const QString& sVal);
  // Sets tbl.fld to val in the rows where colWhere equals rid (sValWhere empty) or sValWhere;
  // rows changed. A condition without a column is refused. 0 / 0.
  qint64 FieldUpdate(const QString& tbl, const QString& fld, const QString& val, const QString& colWhere,
                     qint64 rid, const QString& sValWhere = QString());
  // Keeps one row per text in a value list: the text (line breaks as blanks, trimmed) with its
  // second column sFldCrLf and the stamps CMPU, USR, NOW. Missing: inserted; present once:
  // updated; present several times: the row with the lowest ID is kept and updated and the
  // others deleted. Empty text: -1 without a query. Rows affected; 0 when the count failed.
  // -1 / -1. Message: "TextInToDB:", two carriage returns, description.
  qint64 TextInToDB(const QString& sTbl, const QString& sFld, const QString& sFldCrLf, const QString& sTxt,
                    const QString& sNumCrLf, const QString& sCmpu, const QString& sUser);
  // The value of fldID in the first row whose fld equals txt; -1 when there is none or txt is
  // empty. -1 / -1.
  qint64 IDFromDB(const QString& tbl, const QString& fldID, const QString& fld, const QString& txt);
  // The highest value of tbl.fld; -1 when the table is empty or the highest is Null or 0, so
  // that the first new ID is 0. -1 / -1.
  qint64 MaxCounterValue(const QString& tbl, const QString& fld);

  // ---- Schema upkeep ----

  // Whether the file holds the table (any letter case). false / false.
  bool TableIsExist(const QString& tbl);
  // Whether the table has the column (any letter case). When it has not and sTypeData is given,
  // adds it and returns true; only the columns the program is known to add, with their fixed
  // types, can be added. false / false.
  bool ColumnIsExist(const QString& tbl, const QString& fld, const QString& sTypeData = QString());
  // Adds a column the program is known to add, when the table exists; true when the column is
  // there afterwards. false / false.
  bool FieldAdd(const QString& tbl, const QString& fld);

  // ==== Document records, per-computer defaults, users and change notices ====
  // DesiDocDBDocus.cpp, DesiDocDBDefaults.cpp, DesiDocDBUsers.cpp, DesiDocDBEco.cpp. Every
  // member brackets its database use and, without a database, returns its first failure value
  // without a message.

  // ---- Document records: one DOCUS row per document ----

  // Writes a document: first the value lists (PROJS.PROJ, JOBS.JOB4 and JOB7-9, FAMIS.FAM1-9,
  // NAIMS, MATES with CAD, MATEAI and DENSAI, FIRMS; an empty value adds nothing, each writer
  // reports its own failure and the next one runs), then the document's row, found by
  // DocumIsExist: inserted when missing, updated when present. Finding, removing duplicates and
  // writing are one transaction. sUser is stored nowhere. True when exactly one row was inserted
  // or changed. A record without key: "Документ в базу данных не добавлен"; duplicates that
  // could not be removed: "В базе данных более одной записи документа". false / false
  // ("AttribsToDB: ").
  bool AttribsToDB(const clsAttDoc& oAD, const QString& sCmpu, const QString& sUser);
  // The document's row: OBOZ = aOboz; without designation PROJ = aProj and FILEAI =
  // aFileNameCAD, both given. 1 with its DOCU_ID in rid; 0 when there is none. Several rows of
  // one key are duplicates: the oldest (lowest DOCU_ID) stays, the others are deleted, and the
  // answer is 1 with that row. -1 without a key or when the count failed; the count (2 or more)
  // when the duplicates could not be deleted. -1 / as said ("DocumIsExist: ").
  qint64 DocumIsExist(const clsAttDoc& attDoc, qint64& rid);
  // Inserts the document's row: the title-block, title-page and file columns (NAIM and MATE with
  // their lines joined by CR LF), the extra signature rows JOB7-9, FAM7-9, DAT7-9, CMPU and NOW.
  // sUser is not used. Rows inserted. -1 / -1 ("DocuAttribsInsert: ").
  qint64 DocuAttribsInsert(const clsAttDoc& oAD, const QString& sCmpu, const QString& sUser);
  // Reads a document's row into attDoc. sQueryType "Excel": the row of OBOZ = aOboz whose IZME
  // is aIzme or empty; the result stays -1. "FileAI" (any letter case): only when exactly one row
  // has PROJ = aProj, FILEAI = aFileNameCAD and, with a designation, OBOZ = aOboz; then 1, else 0
  // and nothing is read. A row found clears the record and sets every read column through the
  // plain setters (the as-read values stay cleared); LITE goes to aLit1-aLit3 (split at ":" when
  // it holds one, else at ","). No row: the record is unchanged. Any other type is refused.
  // -1 / the result so far ("AttribsFromDOCUS: ").
  qint64 AttribsFromDOCUS(clsAttDoc& attDoc, const QString& sQueryType);
  // MASS and SCAL of the document's row (DocumIsExist, which reduces duplicates), empty for no
  // value; sMass and sScal stay as they were when the row is not found uniquely.
  // ("MassScalFromDB: ").
  void MassScalFromDB(const clsAttDoc& attDoc, QString& sMass, QString& sScal);
  // For each designation of DOCUS with a first use (PERV), in the order of OBOZ: OBOZ (column 0)
  // and PERV (column 1) of its row with the highest change number (IZME as a whole number, empty
  // as 0; a tie goes to the later row). One empty pair closes the table; no row: one empty pair.
  // one empty pair / one empty pair ("PrimaryUsed: ").
  CacheTable PrimaryUsed();

  // ---- Per-computer default texts (SETTS, one row per computer) ----

  // Fills the empty attributes of oAD from the row of sCmpu through the plain setters, so each
  // filled default shows as a change. The computer's row is created (CMPU alone) when missing,
  // and then nothing is filled. NAIM, MATE and FIRM are tested on their one-line forms. LITE is
  // always taken: split at ":" when it holds one, else at ","; each non-empty part of the first
  // three, without commas, sets aLit1-aLit3. ICUS with bVelt089 gives "В". Empty sCmpu, no
  // database, or not exactly one row: nothing. ("AttribsGetByDefault: ").
  void AttribsGetByDefault(clsAttDoc& oAD, const QString& sCmpu, bool bVelt089);
  // Stores sVal as the default of the code sFld (a column of SETTS other than CMPU) for sCmpu,
  // creating the computer's row first when it is missing. Rows changed (1). -1 / the value held
  // ("AttribSetByDefault: ", description, CR LF, "sSQL = " and the statement).
  qint64 AttribSetByDefault(const QString& sFld, const QString& sVal, const QString& sCmpu);
  // The same by update first: when the update changed other than one row, the computer's row is
  // created and, when that inserted one row, the update runs again. The last count. -1 / -1
  // ("SaveSettingDB: ", description, CR LF, "sSQL1 = " and the update).
  qint64 SaveSettingDB(const QString& sFld, const QString& sVal, const QString& sCmpu);
  // The column sFld of the row of sCmpu as text; empty for no value or no row. "" / ""
  // ("GetSettingDB: ", description, CR LF, "sSQL = " and the statement).
  QString GetSettingDB(const QString& sFld, const QString& sCmpu);

  // ---- Users, administrators and project letters ----

  // oAD.LiteProj and oAD.AlitProj := LITE and ALIT of the project's row marked "rev" (both
  // empty when there is none). Without a database they stay as they were. ("LiteFromDB:", two
  // carriage returns, description).
  void LiteFromDB(clsAttDoc& oAD, const QString& sPj);
  // The letter the designation last received in a change notice, from the letters cache (blanks
  // ignored, letter case kept); between double quotes with bWithQuote; empty when it has none,
  // also when the cache was never filled (no database at start-up), without a message.
  // ("LastLiteDB:", an empty line, description).
  QString LastLiteDB(const QString& obd, bool bWithQuote) const;
  // The logins whose administrator flag sAdminField (a column of USERS ending in "_ADMIN") is
  // set, in ascending order; no login flagged gives one empty text, as do an empty column name,
  // no database and a failure. bRead tells whether the list was read: a column was named and
  // the query succeeded. Start-up fails closed on false. ("AdminsFromDB:", CR LF, description;
  // the logins read so far, at least one empty text).
  QStringList AdminsFromDB(const QString& sAdminField, bool& bRead);
  QStringList AdminsFromDB(const QString& sAdminField);
  // Sets the flag sAdminField of every user listed in arrAdmins (ignoring case) and clears it
  // for every other user, stamping each row with sCmpu, sUser and the time; a listed login that
  // USERS lacks is added with the flag set. Only an administrator (sUser in the list read
  // before, or that list empty) may do it; all rows are written in one transaction. arrAdmins
  // is not changed. The list as AdminsFromDB reads it afterwards. no element / no element
  // ("AdminsToDB: ").
  QStringList AdminsToDB(const QStringList& arrAdmins, const QString& sAdminField, const QString& sCmpu,
                         const QString& sUser);
  // Copies the database file fnDB (a file name in the folder of the last database found) into
  // that folder's subfolder "333", made when missing, as fnDB without ".sqlite", "_", the date
  // "yyyy.MM.dd", "_", the time "HH.mm.ss", ["_", sUserLastName, "_", sCmpu in upper case, when
  // both are given], "_", sAction, ".sqlite". Characters that cannot stand in a file name become
  // "_". The copy is a consistent snapshot, written whole or not at all. No folder known:
  // nothing. The subfolder cannot be made: "Папка для создания резервной копии БД недоступна";
  // any other failure is passed over.
  void BackupDB(const QString& sAction, const QString& fnDB, const QString& sUserLastName,
                const QString& sCmpu);
  // Adds a message for the program sAppName to APP_MESS with the stamps; rows added. 0 / 0
  // ("AppMessageToDB: ").
  qint64 AppMessageToDB(const QString& sAppName, const QString& sAppMess, const QString& sCmpu,
                        const QString& sUser);
  // Deletes the messages of sAppName left by sUser (sCmpu takes no part); rows deleted. 0 / 0
  // ("AppMessageDelDB: ").
  qint64 AppMessageDelDB(const QString& sAppName, const QString& sCmpu, const QString& sUser);
  // Fills the users cache (LOGIN, LAST_NAME, DEPARTMENT of every user with a login, by LOGIN)
  // and returns a copy. The cache first holds one empty entry, which stays when there is no row
  // or no database; the result then has no row. ("LoginAndSurname: ").
  CacheTable LoginAndSurname();
  // sLogin with the login of its cache entry (found ignoring case, sLogin trimmed) replaced by
  // the surname; sGroupName := the department, trimmed. No entry: sLogin unchanged.
  QString LoginToSurname(const QString& sLogin, QString& sGroupName) const;
  // The reverse: sSurname with the surname of its entry replaced by the login.
  QString SurnameToLogin(const QString& sSurname) const;

  // ---- Change notices (ECO_ATTR: notices; ECO_CONT: their documents) ----
  // A notice is open until VYPD holds a date.

  // Whether the document is annulled: the highest change number of the designation over all its
  // notices is above 999 or negative. false without ECO_CONT. false / false
  // ("ECO_ObozIsAnn: ").
  bool ECO_ObozIsAnn(const QString& sOboz);
  // The last change of a designation (typed, normalised by the designation parser) in an open
  // notice: "IZME   notice number   PAGES" of its highest change number; empty when there is
  // none or ECO_CONT, its rows or ECO_ATTR are missing. "" / the text so far ("LastEcoIzme:", CR
  // LF, description).
  QString LastIzmEcoPgs(const QString& sOboz);
  // The notice number of five parts: "АБВГ.3Д" + "-" + number; a four-character code, or one
  // with ".#", ".##", ".###", + "." + number, then "-" + year when given; both with "." + sNKit +
  // "/" + sCkit when sCkit is greater than "1" by character codes. Any other code: "".
  static QString EcoByParts(const QString& sCode, const QString& sNumb, const QString& sNKit,
                            const QString& sCkit, const QString& sYY);
  // Notices by ECO_ID: element i holds the number of the notice with the key i (built by
  // oAttEco's "EcoByParts", called by name), keys without a notice empty texts, element 0 at
  // least. bForEdit: open notices; with sUser, only those whose AUTHORS or ADMINS list holds
  // sUser as an item (comma or blank separated, ignoring case); each element is the number,
  // three blanks and AUTHORS. Else bForView: issued notices. Else every notice, all on element
  // 0 (code and number only). one empty text / the list so far ("ECO_EcoList: ").
  QStringList ECO_EcoList(clsAttrECO& oAttEco, bool bForEdit, bool bForView, const QString& sUser);
  // The designations of the notice nEcoID, trimmed, by OBOZ; one empty text for 0, no database
  // or no row. ("ECO_ListObozByEcoID: ").
  QStringList ECO_ListObozByEcoID(qint64 nEcoID);
  // Removes the designation from the notice; rows deleted, and when any, nLastIzme := its highest
  // change number in other notices (-1 for none). -1 / -1 ("ECO_ContentDelete: ").
  qint64 ECO_ContentDelete(qint64 nEcoID, const QString& sOboz, qint64& nLastIzme);
  // Adds the designation to the notice nEcoID with the next change number (one above its highest
  // from 1 to 999 in other notices, else 1) and CONT_ID the highest plus 1, then waits a second.
  // A designation already in an open notice is refused with a message and -1. nIzme := the
  // change number when one row was added. Rows added. -1 / -1 ("ECO_ContentInsert: ").
  qint64 ECO_ContentInsert(qint64 nEcoID, clsAttrECO& oAttEco, const QString& sOboz, qint64& nIzme,
                           const QString& sCmpu, const QString& sUser);
  // Whether the designation stands in an open notice; then, when its CODE is given, sEco := the
  // number (oAttEco's "EcoByParts" of eight parts) and nEcoID := its key. false / false
  // ("ECO_ObozIsEdit: ").
  bool ECO_ObozIsEdit(clsAttrECO& oAttEco, const QString& sOboz, QString& sEco, qint64& nEcoID);
  // A column of ECO_SETT of the user's row (SETT_ID 1 for an empty user) as text; "" / ""
  // ("sSQL = " statement, an empty line, "ECO_GetValEcoSett: ", description).
  QString ECO_GetValEcoSett(const QString& sFld, const QString& sUser);
  // The same as a flag, after adding the column when ECO_SETT lacks it; false when it is still
  // missing or there is no row. false / false ("ECO_bGetValEcoSett: ", description, CR LF,
  // "sSQL =" statement).
  bool ECO_bGetValEcoSett(const QString& sFld, const QString& sUser);
  // The notice code of a product (PRODS), with the two settings B_INDEP_NUMB_PI and
  // B_INDEP_NUMB_PR; "" for an empty product. ("ECO_CodeByProduct: ").
  QString ECO_CodeByProduct(const QString& sProd, bool& bIndeoNumbPI, bool& bIndeoNumbPR);
  // The notice code of a product; "" for an empty product. ("ECO_EcoCodeByProd: ").
  QString ECO_EcoCodeByProd(const QString& sProd);
  // The products (PROJS.PRODS) of a project; "" for an empty project. ("ECO_ProductByProject: ").
  QString ECO_ProductByProject(const QString& sProj);
  // Whether the designation stands in an open notice in another row than lContID; then, when its
  // CODE is given, sEco := its number of seven parts (no DSP). nDocs5000Count := the count of its
  // rows with IZME 5000 in open notices. false / false ("ECO_ObozIsEdit2: ").
  bool ECO_ObozIsEdit2(qint64 lContID, QString& sEco, const QString& sOboz, qint64& nDocs5000Count);

  // ---- Helpers shared by the members of the layer ----

  // A field's value as text: Null gives an empty text, a number its decimal form (decimal
  // comma), a Yes/No column its number. StrFromValue: the same for a value read without a
  // recordset (Connection::readRows).
  static QString StrFromField(const platform::db::Field& field);
  static QString StrFromValue(const QVariant& value);
  // An integer value's text, as StrFromValue gives it.
  static QString StrFromInteger(qint64 value);
  // The same for a field of the current row by name; any failure gives an empty text.
  static QString StrFromField(const platform::db::Recordset& rs, const QString& name);
  // A Yes/No field of the current row by name as "True" or "False" (any number but 0 is yes);
  // Null, or any failure, gives an empty text.
  static QString YesNoFromField(const platform::db::Recordset& rs, const QString& name);
  // A multi-line text (lines joined by CR LF) as one line (each CR LF a blank) and the comma list
  // of the 1-based positions where each CR LF began: "AB\r\nCD\r\nEF" gives "AB CD EF", "3,7".
  static void MultiLineToNumCrLf(const QString& sMultiLine, QString& text, QString& sNumCrLf);
  // The reverse: for each position p in order the text becomes its first p-1 characters, CR LF,
  // and the rest from p without leading blanks. An empty text or list changes nothing.
  static QString NumCrLfToMultiLine(const QString& text, const QString& sNumCrLf);
  // The local time as the stamp "YYYYMMDDHHMMSS".
  static QString TimeStamp();
  // n copies of the first character of text: StringRepeat(2, CR LF) gives two carriage returns.
  static QString StringRepeat(int n, const QString& text);

  // ---- Reference catalogues: document types (DocTypes.cpp; columns in DocTypes.h) ----

  // The catalogue of the document types that are not SPDS and have a name, in ESKD order (14
  // columns). Without a database, or when TDOCS holds no such type: 14 columns and no row, and no
  // message. Adds the column OSNA when the file lacks it. Failure: "DocTypeFromDB: " and the
  // description; an empty catalogue.
  CacheTable DocTypeFromDB();
  // The values of one TDOCS column (callers pass "TDOC") of every row in ESKD order, Null values
  // left out; a type name that two or more rows hold gets three blanks and the row's code
  // («Перечень элементов   ПЭ3»). One empty text without a database or without a value.
  QStringList DocTypeFromDB(const QString& fld);
  // Sorts rows l..h of a catalogue by its weight (column 12, compared by character code), in place.
  static void SortTDocByWeight(CacheTable& arrTDoc, int l, int h);
  // With sId and sNumb: NUMB of that type; rows changed. Otherwise sorts arrTDocDB by weight and
  // numbers its types "000", "001"... in that order, all or none (one transaction); the sum of the
  // rows changed. 0 without a database or after a failure ("DocTypeShift: ").
  qint64 DocTypeShift(const QString& sId, const QString& sNumb, CacheTable& arrTDocDB);
  // Sets (bAddToDb) or clears FAVOUR of the row `id` of TDOCS, PRCHS or MATES; rows changed, -1
  // without a database or after a failure ("FavourToDB: ").
  qint64 FavourToDB(const QString& tbl, const QString& id, bool bAddToDb);
  // The code of a type name. «name   CODE» (from the type list) gives CODE without a query; a
  // name held by several types gives sCdoc, the caller's current code; an unknown name "".
  QString DocumCodeByDocumType(const QString& sTDoc, const QString& sCdoc);
  // The type name of a code, cut before a "." at position 2 or later; "" when no type has it.
  QString DocumTypeByDocumCode(const QString& sCdoc);

  // ---- Designation parser (ObozParser.h), on the catalogue read at start-up ----

  QString ObozFromString(const QString& sStr, QString& sObozProd, QString& sCodeDoc, QString& sTypeDocOneLine,
                         QString& sTypeDocMultiLine, QString& sNaimen, QString& sObozWithSpace,
                         QString& sIzme, QString& sIzmRnd, QString& sStringDocTypes,
                         bool bDocTypeForON = false) const;
  bool ThisDocCode(const QString& sStr, QString& sDocCode, QString& sDocTypeOneLine,
                   QString& sDocTypeMultiLine, QString& sStringDocTypes, bool bDocTypeForON = false) const;

  // ---- Line-break masks (LineBreakMasks.h) ----

  // Learns where the multi-line text str breaks, for the column kind fldBR ("SP", "SP_PRMA",
  // ...), in MASKS and in arrMask. The rows changed (1 is success); -1 without a database or
  // when the update failed, 0 when the insert failed ("MaskToDB:", a line break, description).
  qint64 MaskToDB(const QString& str, const QString& fldBR);
  // The one-line text str with the breaks learned for its shape, read from MASKS; str itself
  // without a database, without a learned list or after a failure ("StringWithBreak: ").
  QString StringWithBreak(const QString& str, const QString& fldBR);
  // str made one line (clsFunc::SingleString), with the breaks learned for its shape put back
  // from arrMask as sBreakSign; no database access. Without masks it is the one-line text. A
  // stored position that is no whole number from 1 on throws platform::Error.
  QString StringWithBreak2(const QString& str, const QString& fld, const QString& sBreakSign) const;

  // ---- Names ----

  // Splits the document reference off a name (DocumFromNaim.cpp): sNaim gets straight double
  // quotes, loses " (Заготовка для …" (letter case ignored; that text, trimmed, goes to
  // *sZagotDlya), loses the reference to a standard or a designation at its end, which is
  // returned, and a plural kind of item at its start is made singular from the names catalogue
  // (the longest plural of arrNaims that is a run of its leading words, letter case ignored).
  QString DocumFromNaim(QString& sNaim, const QString& sSubtitle = QString(), QString* sZagotDlya = nullptr);

  // ---- Reference catalogues: the designation registry (DesiDocDBRegistry.cpp) ----
  // The register's form of a designation: four capital Cyrillic letters, a point, six digits
  // (the classification characteristic), a point and three digits, optionally "-" and an
  // execution number. The columns of the caches and lists are in database/CatalogueColumns.h.

  // Fills arrRegistry from REGISTRY in the order FIRM, CODE, NUMB: one row per entry that has all
  // three, one empty row when there is none or no table. The register is read as stored and
  // sorted in memory once (database/RowOrder.h). RegistryCache calls it through the loaders.
  // Failure: "RegistretedOboz: " and the description; the entries read so far stay.
  void RegistretedOboz(CacheTable& arrRegistry);
  // The register's cache (Caches::arrRegistry): read through the loaders ("RegistretedOboz") at
  // the first call after a start-up that found the database, in a bracket of its own.
  const CacheTable& RegistryCache();
  // Checks a designation as typed against the register (RegistryCache): 3 when it does not
  // begin as the register's form ("[А-Я][А-Я][А-Я][А-Я].######.", capitals; sNaimFromRegistry and
  // sProj are then left as given). Otherwise both are cleared and the designation, without its
  // document code, is looked up by its base designation, without the execution number (with
  // bBase false first the designation itself, "-00" added when it has none; letter case
  // ignored): 0 when the register lacks it (also without a database at start-up), 1 when the
  // entry has no developer (reserved), 2 when it has one. sProj := the entry's project;
  // sNaimFromRegistry := the entry's name when it differs from sNaim (letter case counts), except
  // for a designation with a document code or a name holding "(Все исполнения)". Reports nothing.
  int ObozIsRegistered(const QString& sOboz, const QString& sNaim, QString& sNaimFromRegistry, QString& sProj,
                       bool bBase = true);
  // Writes the documents of a specification (arrDocs: designation in column 0, name in column 1)
  // into DOCUS and REGISTRY, committed in groups under a write lock each (DocumentGroups). Both
  // tables are read once for the list, under the first group's lock, not searched for each
  // document; when another user has written the file since, the rest of the list is read again
  // under the next group's lock, so a document the read found missing is checked again under the
  // lock that adds it and two users never both add it. Every DOCUS row of the designation gets
  // the name, a designation DOCUS lacks gets a row with sCmpu, sUser and the time (its key
  // assigned by the database); a designation of the register's form whose FIRM, CODE and NUMB the
  // register lacks in every execution gets an entry with the name; an entry keeps its name.
  // Nothing when the first designation is empty; a later row without one is passed over. The
  // documents whose name was updated in exactly one DOCUS row. A group that fails (its commit
  // too) is undone and written again one document per commit, which finds the failing document:
  // the count so far, the documents before it written, its own writes undone and the rows after
  // it unwritten ("DocsToDB: документ «D» и следующие за ним не записаны в базу данных: " and the
  // cause). Another user's lock held longer than the wait and a full disk are no document's
  // fault: the group under way is undone, the rest is not written, and the failure is the
  // file's ("DocsToDB: " and the description; in a command, said by the command, which tells the
  // part written, CommandWrites).
  qint64 DocsToDB(const CacheTable& arrDocs, const QString& sCmpu, const QString& sUser);
  // How DocsToDB groups documents into commits: a group ends after `documents` documents, or
  // after the document during which `milliseconds` have passed since the group began (so that
  // other users do not wait long for the lock). A commit costs the disk's flushes, a document a
  // few statements; a failing group is written again a commit per document.
  struct DocumentGroups {
    int documents = 100;
    int milliseconds = 200;
  };
  // Sets the grouping of this object's later DocsToDB calls (the default above until then). For
  // tests and benchmarks.
  void SetDocumentGroups(DocumentGroups groups) { m_documentGroups = groups; }

  // ---- Designation lists by specification section (DesiDocDBSectionLists.cpp) ----

  // The designations and names of the section sSect ("Комплексы", "Сборочные единицы", "Детали",
  // "Комплекты") into arrList, at least one row (empty texts when nothing was found). From
  // REGISTRY, entries with FIRM, CODE and NUMB, by CODE and NUMB: a classification
  // characteristic from 71 to 769999 (as text) is a part, any other an assembly; complexes and
  // kits are assemblies whose name contains "Комплекс" / "Комплект" (letter case ignored); sProj
  // := the project of the last entry read. From DOCUS (ExtractObozNaimFromDocus) when bFromDocus,
  // when REGISTRY is missing or has no entry for the section. Without a database arrList stays
  // as it was. Failure: "ExtractObozNaim: " and the description; the entries read so far listed.
  void ExtractObozNaim(CacheTable& arrList, const QString& sSect, QString& sProj, bool bFromDocus);

  // ---- Names, reference documents and products (DesiDocDBNames.cpp) ----

  // The loaders of start-up: each fills its cache with the distinct rows of its table that have a
  // key (names: a singular and a plural), by key, from the first row on, and cuts it to the rows
  // read; the fifth column of arrDocums is not read. Failures: "ExtractFromNAIMS: ",
  // "ExtractFromDOCUMS:" or "ExtractFromPRODUCTS:" and a line break, and the description; the
  // rows read so far stay.
  void ExtractFromNAIMS(CacheTable& arrNaims);
  void ExtractFromDOCUMS(CacheTable& arrDocums);
  void ExtractFromPRODUCTS(CacheTable& arrProducts);
  // The kind of item sNaim (trimmed) begins with: the singular of arrNaims that is the longest
  // run of its leading words, letter case ignored, as stored; sNaimPlural and sSectVP := its
  // plural and section. Three empty texts when there is none.
  QString NameFromNaim(const QString& sNaim, QString& sNaimPlural, QString& sSectVP) const;
  // The supplier (PROD_SUPP) and the technology (PROD_TECH) of the first product of arrProducts
  // whose designation equals sProduct exactly; empty when there is none.
  QString GetProductSupp(const QString& sProduct) const;
  QString GetProductTech(const QString& sProduct) const;
  // Stores one value for the key sDocum: the first value argument, in the order sSectVP (DOCUMS
  // SECT_VP), sSuppPur (DOCUMS SUPP_VP), sCodeVP (PRODUCTS PROD_CODE), sSuppDse (PROD_SUPP),
  // sTechDse (PROD_TECH), sOperDse (PROD_OPER), sOperPur (PRCHS OPER_DOCS by PRCH), that is not
  // "•". The rows of the key (letter case ignored) are updated and the cache row of the key
  // follows; without one, key and value are inserted and the table's cache is read anew
  // (arrProducts, else arrDocums), both in one transaction. True when a row was changed or added;
  // false for an empty key, when every value is "•" and without a database (no query then). An
  // insert that adds nothing: the value in double quotes and " не назначено", false. Failure:
  // "SectCodeSuppTechOperToDB: ", two carriage returns and the description; true once written.
  bool SectCodeSuppTechOperToDB(const QString& sDocum, const QString& sSectVP, const QString& sCodeVP,
                                const QString& sSuppPur, const QString& sSuppDse, const QString& sTechDse,
                                const QString& sOperPur, const QString& sOperDse);

  // ---- Material picker lists (DesiDocDBMates.cpp) ----

  // The header rows of the list: each re-opens it with the group it names.
  static QString ASSIGNED_MATES();    // "---Назначенные материалы..."
  static QString LAST_ALL_MATES();    // "---Последние материалы..."
  static QString FREQUENT_MATES();    // "---Часто используемые материалы..."
  static QString INFREQUENT_MATES();  // "---Редко используемые материалы..."
  // The list of the column fld of the table tbl (callers: MATES, MATE): three header rows, the
  // groups not shown (bFrequent: assigned, last, rare; else bInfrequent: assigned, frequent,
  // last; else assigned, frequent, rare), then the materials, Null left out, an empty text kept:
  // with bLast every record, the one changed longest ago (NOW) first, of one time the higher
  // MATE_ID first; otherwise each value once by value, FREQUENT set with bFrequent, clear
  // without. sMateMCAD is not used. Three empty texts without a database and after a failure
  // ("FrequentMatesFromDB: ").
  QStringList FrequentMatesFromDB(const QString& tbl, const QString& fld, bool bFrequent, bool bInfrequent,
                                  bool bLast, const QString& sMateMCAD = QString());
  // The designations (MATE, distinct) of the materials whose MATEAI equals sMateAI; one empty
  // text when there is none, for an empty name (without asking the database), without a
  // database and after a failure ("MateAIByObozMate: ").
  QStringList MateObozByMateAI(const QString& sMateAI);

  // ---- Standard items, other purchased items and materials (DesiDocDBItemLists.cpp,
  // DesiDocDBItemWrites.cpp; the catalogues in ItemCatalogues.h, a list's columns in
  // CatalogueColumns.h) ----
  // A standard item is a PRCHS record whose name holds a standard abbreviation (HaveAbbrStd), an
  // other purchased item one whose name holds none; a material is a MATES record. A record whose
  // name is empty or holds "Загот" (letter case counts) is never listed.

  // Makes arrRec anew (10 columns, 5001 empty rows) and, with a database, fills it with the
  // records of tbl ("PRCHS" or "MATES"; fld the name column, fldCrLf its break positions) whose
  // name holds sFind anywhere as typed (letter case ignored; "%", "_" and apostrophes are plain
  // characters), by name, one row each, and cuts it to them (one row of empty texts for none).
  // sGroup: empty, every group; "Другие прочие изделия" (contained) or "Другие материалы" (equal),
  // the empty or Null group; any other text, that group (letter case ignored). bStan lists the
  // standard items instead, taken from the empty or Null group unless sGroup is empty: sGroup
  // "Стандартные изделия" every one, "Другие стандартные изделия" those whose name begins with no
  // kind of vArrStanName (column 0, letter case counts; an empty cell is no kind), another text
  // those whose name begins with it; the list is then sorted by SortStan. Makes sure of the
  // columns REST_LIST, REMARK, PATH and the group column first; when the group column can be
  // neither found nor added, every record of the table is read. A list holds every record it
  // keeps. Failure: "StanPrchMateFromDB: " and the description; the rows read so far stay, the
  // list not cut and not sorted. It processes no window events (the layer knows no window).
  void StanPrchMateFromDB(const QString& tbl, const QString& fld, const QString& fldCrLf, CacheTable& arrRec,
                          const QStringList& arrStd, bool bStan, const QString& sGroup, const QString& sFind,
                          const CacheTable& vArrStanName = CacheTable());
  // Whether sStr holds an abbreviation of arrStd (tried in order) after a blank or a dash, letter
  // case counting: "Винт М4-ОСТ 1 31502-80" holds "ОСТ", "Болт ГОСТ 7798-70" does not. An empty
  // first entry means none is known: false. Empty later entries are passed over.
  static bool HaveAbbrStd(const QString& sStr, const QStringList& arrStd);
  // Sorts a list of standard items in place: runs of consecutive rows of one kind of item
  // (NameFromNaim of the name, column 2) keep their order, and each run is sorted by SortByStd.
  // A list of one row stays as it is.
  void SortStan(CacheTable& arrStan, const QStringList& arrStd) const;
  // Sorts rows l..h by the standard (clsFunc::StanForSort: abbreviation, then number by value;
  // names without a known standard first), then each run of one standard by SortStanWithoutStd.
  // Rows exchange their columns 0 to ub1. Keys compare by character code; the quicksort is the
  // program's one (frame/SortTables.h), so rows with equal keys end where it leaves them. A row
  // or column outside the list throws platform::Error.
  static void SortByStd(CacheTable& arrStan, const QStringList& arrStd, int ub1, int l, int h);
  // Sorts rows l..h by the name without its standard (clsFunc::NaimWithoutStdForSort), as above.
  static void SortStanWithoutStd(CacheTable& arrStan, const QStringList& arrStd, int ub1, int l, int h);
  // Adds to PRCHS the names of arrPrch and to MATES those of arrMate that the catalogue lacks,
  // each as one line with its break positions (MultiLineToNumCrLf) and nothing else; before each
  // material MATEGR is made sure of. A name held once or more (letter case ignored) is present:
  // it keeps its stored text and break positions and is not added again. Each name is tested and
  // added in one transaction; an empty name is passed over, and so is an array whose first name
  // is empty. The count of names present after the call, found or added; 0 when both first names
  // are empty (without using the database) and without a database. Failure: "PrchMateToDB: " and
  // the description; the count so far, the names after the failing one unwritten.
  qint64 PrchMateToDB(const QStringList& arrPrch, const QStringList& arrMate);
  // Moves the record named sPrch from PRCHS to MATES, or the one named sMate from MATES to PRCHS
  // (exactly one of them given), as a new record of the name alone (group, unit, favourite mark,
  // REST_LIST, REMARK and PATH stay behind); removing and adding are one transaction, so a record
  // that cannot be added stays in its source. nDelCount := the rows the removal reported; rid :=
  // the key of the target's record when it holds exactly one of that name. True when it does.
  // False, nothing changed: both names or none, no database, a failed removal (after its own
  // message); nothing removed: "Не могу удалить запись из таблицы " and the source table; the add
  // failed: "Не могу добавить запись в таблицу " and the target table (after "PrchMateToDB: ").
  bool PrchMateTransfer(const QString& sPrch, const QString& sMate, qint64& nDelCount, qint64& rid);

  const Caches& CatalogueCaches() const { return m_caches; }
  // The caches for the catalogue members that keep them up to date (MaskToDB changes arrMask).
  Caches& CatalogueCachesForUpdate() { return m_caches; }
  // The 127 pairs of the width-class table, in their fixed order.
  const std::vector<CharClass>& CharClassTable() const { return arrCharClass; }

 private:
  // The DOCUS variant of ExtractObozNaim: the designations without a blank of a form of the
  // section (parts: a four- or three-letter code and class 71 to 76, a three-character code with
  // 7 to 9 third, КН. in four parts; others: assemblies of the same forms with another class, 1
  // to 6 third, КН. in three parts; letter case ignored), by designation, whose name (CR LF as a
  // blank, trimmed) is not empty and, for complexes and kits, holds "комплекс" / "комплект" as a
  // word among others. Failure: "ExtractObozNaimFromDocus: " and the description.
  void ExtractObozNaimFromDocus(CacheTable& arrList, const QString& sSect);

  // Sorts rows l..h by the standard only (SortByStd's first step).
  static void QuickSortStan(CacheTable& arrStan, const QStringList& arrStd, int ub1, int l, int h);

  // Why the file refused a command in a way the command says once (CommandWrites): out of reach
  // (gone, or behind a folder the user may not enter), not the program's database, held by
  // another user longer than the wait, on a full disk.
  enum class Refusal { None, Gone, Foreign, Busy, DiskFull };
  // Says an opening's refusal (`why`: what is out of reach, or the words naming another program's
  // database): to the command under way once, and then no later bracket of the command opens;
  // outside commands another program's database and a held file when they were not said since a
  // file last opened well, a file out of reach not at all.
  void Refuse(Refusal refusal, const QString& why = QString());
  // How much of its record the command under way has written: the title block's row, the
  // specification's documents.
  enum class Record { Nothing, Part, Whole };
  void Recorded(Record record);
  // The columns of DOCUS the program writes: its key, the attributes' columns and the stamps.
  static QStringList DocusColumnsWritten();
  // The start-up's steps that fill the catalogue caches through the loaders, while the database
  // is open.
  void ReadCaches();

  // Runs one loader step of the start-up, reporting anything it lets out under its name.
  template <typename F>
  void RunLoader(const QString& name, F&& step);

  // ==== Private members of the document, users and change-notice block ====
  // Updates the row rid from oAD (sUser is not used); rows changed. 0 / 0
  // ("DocuAttribsUpdate: ").
  qint64 DocuAttribsUpdate(const clsAttDoc& oAD, qint64 rid, const QString& sCmpu, const QString& sUser);
  // One above the highest change number of the designation in notices other than nEcoID, 1 when
  // it has none.
  qint64 ECO_NextIzme(qint64 nEcoID, const QString& sOboz);
  // The highest change number from 1 to 999 of the designation (blanks removed, normalised by the
  // designation parser) in notices other than nEcoID; -1 when none. ("ECO_LastIzme: ").
  qint64 ECO_LastIzme(qint64 nEcoID, const QString& sOboz);

  DesiDocDBSettings m_settings;
  std::shared_ptr<CatalogueLoaders> m_loaders;
  std::unique_ptr<platform::db::Connection> m_connection;  // oConnection
  QString sDBFolder;     // the folder the last search worked on, with a trailing "/"
  QString sThisAppPath;  // the program folder
  Caches m_caches;
  bool m_registryToRead = false;          // start-up found the database; RegistryCache reads the register
  std::optional<QString> m_searchedFrom;  // the program folder the search ran from; none: not yet
  QString m_startUpFile;                  // the file a search found; empty: the run has none (yet)
  bool m_cachesToRead = false;            // a search has just found the file: its opening reads the caches
  bool m_foreignSaid = false;         // a file without the program's tables was said since one opened well
  bool m_busySaid = false;            // a held file was said outside commands since one opened well
  CommandWrites* m_writes = nullptr;  // the outermost command whose writes are under way
  DocumentGroups m_documentGroups;    // how DocsToDB groups documents into commits
  std::vector<CharClass> arrCharClass;
};

// The bracket as a scope: ConnIsExist on construction, ConnEnd on destruction.
//   clsDesiDocDB::ConnBracket br(db);
//   if (!br) return failure;
//   br.connection().execute(...);
class clsDesiDocDB::ConnBracket {
 public:
  explicit ConnBracket(clsDesiDocDB& db) : m_db(db) { m_available = m_db.ConnIsExist(m_bConn); }
  ~ConnBracket() { m_db.ConnEnd(m_bConn); }
  ConnBracket(const ConnBracket&) = delete;
  ConnBracket& operator=(const ConnBracket&) = delete;

  explicit operator bool() const { return m_available; }
  // True when this bracket opened the connection (it is the outermost one).
  bool opened() const { return m_bConn; }
  platform::db::Connection& connection() const { return *m_db.Connection(); }

 private:
  clsDesiDocDB& m_db;
  bool m_bConn = false;
  bool m_available = false;
};

// The database writes of one command of the user (a button of a window, the picker's close),
// named for what they write. The command's statements wait for other users' locks until one
// deadline, the busy timeout after the command began (platform/db/CommandWait.h), and the
// command's first opening waits for the file's write lock before any member writes. When the
// database refuses the command, it is said once, and no later bracket of the command opens, so its
// writes do nothing, as without a database:
// - the file the start-up found is gone (a lost share, a file moved away): "<what> не записано в
//   базу данных: файл базы данных <path> не найден.", said at once; behind a folder the user may
//   not enter: "<what> не записано в базу данных: нет прав на доступ к папке <folder> (файл базы
//   данных <path>)."; nothing is created in its place (a run without a database stays quiet);
// - the file is a database without the program's tables: "Файл <path> не является базой данных
//   программы: …", said at once;
// - another user holds the file longer than the wait, against writers or readers, or the disk
//   under it is full (after which the command still reads, its writes failing): no member says it
//   (a failure the command takes, Commun::TakenFailures), and
//   the command's end says, with what the command kept elsewhere (setKept), "<kept>; в базу данных
//   изменения не записаны: база данных занята …" (or "…: на диске базы данных нет места …"),
//   "<what> не записано в базу данных: …" when it kept nothing, or "<what> записано в базу данных
//   не полностью: …" when part of its record was written; nothing when the record was written
//   whole and only a read after it was refused. A held file said so is not said again by the
//   reads outside commands until a file opens well.
// When the record was written whole and the command's other keeping did not keep it (setNotKept),
// its end says "<what> записано в базу данных; <not kept>".
// Scopes nest: the outermost one is the command.
//   clsDesiDocDB::CommandWrites writes(db, u"Содержание основной надписи «…»"_s);
class clsDesiDocDB::CommandWrites {
 public:
  CommandWrites(clsDesiDocDB& db, QString what);
  ~CommandWrites();
  CommandWrites(const CommandWrites&) = delete;
  CommandWrites& operator=(const CommandWrites&) = delete;

  // What the command kept apart from the database ("Книга сохранена"), for its message should
  // the database refuse it; empty: nothing.
  void setKept(const QString& kept);
  // What the command's keeping apart from the database did not keep of what the database took
  // ("книга не сохранена, …"), for its message should the database take the record; empty:
  // nothing to say.
  void setNotKept(const QString& notKept);

 private:
  friend class clsDesiDocDB;
  // The command's one line at its end; empty: nothing to say.
  QString Said() const;

  clsDesiDocDB& m_db;
  QString m_what;
  QString m_kept;
  QString m_notKept;
  bool m_outermost;
  bool m_waitedForLock = false;  // the command's first opening has waited for the write lock
  Refusal m_refusal = Refusal::None;
  Record m_recorded = Record::Nothing;
  std::unique_ptr<platform::db::CommandWait> m_wait;
  std::unique_ptr<Commun::TakenFailures> m_taken;
};
