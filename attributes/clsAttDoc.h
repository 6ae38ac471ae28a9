#pragma once
// clsAttDoc: the attribute record of one design document: title block (designation, name,
// document type, material, letters, mass, scale, sheet number and count, organisation,
// signatures and dates), change entry, first-use and reference fields, inventory numbers,
// fields above the title block, title page, and the workbook file and worksheet of the document.
// Every value is a text; the empty text means "not set".
//
// Faces of an attribute (aPerv for the code PERV):
//   aPerv          current value        QString aPerv() const;   void aPerv(const QString& newPerv);
//   aPervFirst     as-read value        QString aPervFirst() const;
//                                       void aPervFirst(const QString& newPervFirst);
//   aPervModified  changed flag         bool aPervModified() const;
//   aPervRef       reference formula    QString aPervRef() const; void aPervRef(const QString& newPervRef);
// A getter and its let share the member's name (the let is the overload taking the new value).
// The plain let stores the current value (after the attribute's transform, if any); the as-read
// let runs the plain let, makes the result the as-read value and empties the reference. Loaders
// use the as-read lets, so nothing shows as changed; editors and default texts use the plain lets.
// The reference getter gives the current value while no formula is set. Which faces an attribute
// has is its row in the catalogue of attributes (frame/attribs/Attributes.def); the members that
// are not faces (codes, arrays, derived texts, methods, the public variables) are the member list
// in attributes/AttDocMembers.h.
//
// Code reaches an attribute by its enumerator and a face: value(Attribute::Oboz, Face::First) is
// aObozFirst(). The list-sheet transfer, the database layer and the page builders go this way, from
// the rows of the catalogue of attributes (frame/attribs/AttributeRows.h). Every member answers by
// its exact name too (GetByName, LetByName, CallByName), for the names that arrive as text (window
// tags, the default-text mode); an unknown name throws platform::Error.
//
// Multi-line texts carry CR LF inside the record. Nothing here checks or rejects a value; the
// class reports nothing of its own, a failure (memory) reaches the caller's handler.
//
// Owns: all its texts. One shared instance holds the document being edited; a caller may make a
// temporary one (the default texts of a computer).

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include "attributes/AttDocMembers.h"
#include "attributes/ByName.h"
#include "frame/attribs/Attribute.h"

namespace attributes {

// The texts kept for one attribute: current value, as-read value, reference formula. An
// attribute without a reference (or a plain pair) leaves the fields it lacks empty.
struct Texts {
  QString cur;
  QString first;
  QString ref;
  QString refOrCurrent() const { return ref.isEmpty() ? cur : ref; }
};

}  // namespace attributes

// Declarations generated from the member list and the rows of the catalogue of attributes: see
// AttDocMembers.h for the sets.
// clang-format off
#define OSTRIM_ATTDOC_DECL(set, impl, name, stem) OSTRIM_ATTDOC_DECL_##set(name, stem)
#define OSTRIM_ATTDOC_DECL_Var(name, stem) QString name;
#define OSTRIM_ATTDOC_DECL_Code(name, stem) static QString name();
#define OSTRIM_ATTDOC_DECL_Array(name, stem) \
  QStringList name() const; void name(const QStringList& new##stem);
#define OSTRIM_ATTDOC_DECL_Plain(name, stem) \
  QString name() const; void name(const QString& new##stem);
#define OSTRIM_ATTDOC_DECL_Lines(name, stem) \
  OSTRIM_ATTDOC_DECL_Plain(name, stem) \
  QString name##First() const; void name##First(const QString& new##stem##First);
#define OSTRIM_ATTDOC_DECL_NoRef(name, stem) \
  OSTRIM_ATTDOC_DECL_Lines(name, stem) \
  bool name##Modified() const;
#define OSTRIM_ATTDOC_DECL_Full(name, stem) \
  OSTRIM_ATTDOC_DECL_NoRef(name, stem) \
  QString name##Ref() const; void name##Ref(const QString& new##stem##Ref);
#define OSTRIM_ATTDOC_DECL_Letter(name, stem) \
  QString name() const; QString name##First() const; bool name##Modified() const; \
  QString name##Ref() const; void name##Ref(const QString& new##stem##Ref);
#define OSTRIM_ATTDOC_DECL_Get(name, stem) QString name() const;
#define OSTRIM_ATTDOC_DECL_OneLine(name, stem) QString name() const;
#define OSTRIM_ATTDOC_DECL_Method(name, stem)
#define OSTRIM_ATTDOC_DECL_None(name, stem)

#define OSTRIM_ATTDOC_STORE(set, impl, name, stem) OSTRIM_ATTDOC_STORE_##impl(name)
#define OSTRIM_ATTDOC_STORE_Std(name) attributes::Texts m_##name;
#define OSTRIM_ATTDOC_STORE_Own(name) attributes::Texts m_##name;
#define OSTRIM_ATTDOC_STORE_Ext(name)
// clang-format on

class clsAttDoc {
 public:
  // Construction clears the record (sheet number "1").
  clsAttDoc();

  OSTRIM_ATTDOC_MEMBERS(OSTRIM_ATTDOC_DECL)
  // The attributes: the named accessors of every row of the catalogue.
#define ATTRIBUTE(name, member, accessors, impl, facts) OSTRIM_ATTDOC_DECL(accessors, impl, member, name)
#include "frame/attribs/Attributes.def"
#undef ATTRIBUTE

  // What construction runs: Clear.
  void Class_Initialize();

  // The last non-empty comma-separated part of a whole-letter text, unchanged ("О1,А," -> "А").
  static QString LiteLast(const QString& sLiteString);
  // Empties the record; see the definition for what it keeps.
  void Clear();
  // The text on one line: CR and LF become blanks, then OneSpace.
  static QString SingleLine(const QString& text);
  // Folds blank runs to one blank, drops blanks beside CR LF, trims the ends (blanks only).
  static void OneSpace(QString& text);

  // Typed access: the face of an attribute as its named accessor gives and takes it, transforms
  // and the as-read let's emptying of the reference included. A face the attribute lacks throws
  // platform::Error 438, a let of a read-only face 383, as the same use by name does; value() of
  // Face::Modified is the flag as "True" or "False".
  QString value(attribs::Attribute attribute, attribs::Face face) const;
  void setValue(attribs::Attribute attribute, attribs::Face face, const QString& text);
  bool isModified(attribs::Attribute attribute) const;

  // Late binding. GetByName reads a property (a text, a changed flag as bool, an array as
  // QStringList); LetByName writes one (a text, or a QStringList for an array); CallByName runs a
  // method with its arguments in `args` and writes by-reference arguments back into it.
  QVariant GetByName(const QString& name) const;
  void LetByName(const QString& name, const QVariant& value);
  QVariant CallByName(const QString& name, QVariantList& args);
  static const attributes::MemberTable<clsAttDoc>& Members();

 private:
  OSTRIM_ATTDOC_MEMBERS(OSTRIM_ATTDOC_STORE)
#define ATTRIBUTE(name, member, accessors, impl, facts) OSTRIM_ATTDOC_STORE(accessors, impl, member, name)
#include "frame/attribs/Attributes.def"
#undef ATTRIBUTE
  // Current and as-read CAD material name. aMateForDB, a read, drops it for a workpiece for good.
  mutable attributes::Texts m_aMateMCAD;
};
