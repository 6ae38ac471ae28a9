// The accessors of every attribute that follows the plain pattern (impl Std in the catalogue of
// attributes, frame/attribs/Attributes.def):
//   get            the current value
//   let            stores the text unchanged
//   First get      the as-read value
//   First let      the plain let, then the current value becomes the as-read value and, where the
//                  attribute has a reference, the reference is emptied
//   Modified       current and as-read differ, ordinal and case-sensitive ("A" vs "A " differ)
//   Ref get / let  the reference, or the current value while it is empty / stores the formula
// The line values of a multi-line text (set Lines) have no changed flag and no reference.

#include "attributes/clsAttDoc.h"

// clang-format off
#define OSTRIM_ATTDOC_DEF(set, impl, name, stem) OSTRIM_ATTDOC_DEF_##impl(set, name, stem)
#define OSTRIM_ATTDOC_DEF_Own(set, name, stem)
#define OSTRIM_ATTDOC_DEF_Ext(set, name, stem)
#define OSTRIM_ATTDOC_DEF_Std(set, name, stem) OSTRIM_ATTDOC_DEF_##set(name, stem)

#define OSTRIM_ATTDOC_DEF_Plain(name, stem)                                              \
  QString clsAttDoc::name() const { return m_##name.cur; }                               \
  void clsAttDoc::name(const QString& new##stem) { m_##name.cur = new##stem; }

#define OSTRIM_ATTDOC_DEF_Lines(name, stem)                                              \
  OSTRIM_ATTDOC_DEF_Plain(name, stem)                                                    \
  QString clsAttDoc::name##First() const { return m_##name.first; }                      \
  void clsAttDoc::name##First(const QString& new##stem##First) {                         \
    name(new##stem##First);                                                              \
    m_##name.first = m_##name.cur;                                                       \
  }

#define OSTRIM_ATTDOC_DEF_NoRef(name, stem)                                              \
  OSTRIM_ATTDOC_DEF_Lines(name, stem)                                                    \
  bool clsAttDoc::name##Modified() const { return m_##name.cur != m_##name.first; }

#define OSTRIM_ATTDOC_DEF_Full(name, stem)                                               \
  OSTRIM_ATTDOC_DEF_Plain(name, stem)                                                    \
  QString clsAttDoc::name##First() const { return m_##name.first; }                      \
  void clsAttDoc::name##First(const QString& new##stem##First) {                         \
    name(new##stem##First);                                                              \
    m_##name.first = m_##name.cur;                                                       \
    m_##name.ref.clear();                                                                \
  }                                                                                      \
  bool clsAttDoc::name##Modified() const { return m_##name.cur != m_##name.first; }      \
  QString clsAttDoc::name##Ref() const { return m_##name.refOrCurrent(); }               \
  void clsAttDoc::name##Ref(const QString& new##stem##Ref) { m_##name.ref = new##stem##Ref; }
// clang-format on

#define ATTRIBUTE(name, member, accessors, impl, facts) OSTRIM_ATTDOC_DEF(accessors, impl, member, name)
#include "frame/attribs/Attributes.def"
#undef ATTRIBUTE
