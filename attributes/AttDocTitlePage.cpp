// The title page: TitYes, TitDepa, TitCode, TitMark, TitYear and six signature blocks of four
// members each (block i: Stamp<i> heading, Post<i> post, Postf<i> signer, Postd<i> date). All but
// the date family follow the plain pattern (AttDocFaces.cpp); TitYes has no reference.
//
// The dates keep their texts in the public variables mPostd<i>, mPostd<i>First, mPostd<i>Ref: a
// member and its variable are one text (writing mPostd3 is writing Postd3).
//
// The array views Stamp, Post, Postf and Postd hold nothing: a read builds a fresh six-text array
// (index i = block i) from the current values, a write hands elements 0 to 5 to the members'
// plain lets and leaves as-read values and references alone.

#include "attributes/clsAttDoc.h"
#include "platform/core/Error.h"

// clang-format off
#define OSTRIM_ATTDOC_POSTD(n)                                                                  \
  QString clsAttDoc::Postd##n() const { return mPostd##n; }                                     \
  void clsAttDoc::Postd##n(const QString& newPostd##n) { mPostd##n = newPostd##n; }             \
  QString clsAttDoc::Postd##n##First() const { return mPostd##n##First; }                       \
  void clsAttDoc::Postd##n##First(const QString& newPostd##n##First) {                          \
    Postd##n(newPostd##n##First);                                                               \
    mPostd##n##First = mPostd##n;                                                               \
    mPostd##n##Ref.clear();                                                                     \
  }                                                                                             \
  bool clsAttDoc::Postd##n##Modified() const { return mPostd##n != mPostd##n##First; }          \
  QString clsAttDoc::Postd##n##Ref() const { return mPostd##n##Ref.isEmpty() ? mPostd##n : mPostd##n##Ref; } \
  void clsAttDoc::Postd##n##Ref(const QString& newPostd##n##Ref) { mPostd##n##Ref = newPostd##n##Ref; }
// clang-format on

OSTRIM_ATTDOC_POSTD(0)
OSTRIM_ATTDOC_POSTD(1)
OSTRIM_ATTDOC_POSTD(2)
OSTRIM_ATTDOC_POSTD(3)
OSTRIM_ATTDOC_POSTD(4)
OSTRIM_ATTDOC_POSTD(5)

namespace {

// The one caller always passes six texts. A shorter array is refused before anything changes,
// so a block is never half written ("Индекс вне диапазона", the classic number 9).
void requireSixTexts(const QStringList& texts) {
  if (texts.size() < 6) {
    throw platform::Error(
        QStringLiteral("Индекс вне диапазона: нужно шесть текстов, передано %1").arg(texts.size()), 9);
  }
}

}  // namespace

QStringList clsAttDoc::Stamp() const { return {Stamp0(), Stamp1(), Stamp2(), Stamp3(), Stamp4(), Stamp5()}; }
void clsAttDoc::Stamp(const QStringList& newStamp) {
  requireSixTexts(newStamp);
  Stamp0(newStamp.at(0));
  Stamp1(newStamp.at(1));
  Stamp2(newStamp.at(2));
  Stamp3(newStamp.at(3));
  Stamp4(newStamp.at(4));
  Stamp5(newStamp.at(5));
}

QStringList clsAttDoc::Post() const { return {Post0(), Post1(), Post2(), Post3(), Post4(), Post5()}; }
void clsAttDoc::Post(const QStringList& newPost) {
  requireSixTexts(newPost);
  Post0(newPost.at(0));
  Post1(newPost.at(1));
  Post2(newPost.at(2));
  Post3(newPost.at(3));
  Post4(newPost.at(4));
  Post5(newPost.at(5));
}

QStringList clsAttDoc::Postf() const { return {Postf0(), Postf1(), Postf2(), Postf3(), Postf4(), Postf5()}; }
void clsAttDoc::Postf(const QStringList& newPostf) {
  requireSixTexts(newPostf);
  Postf0(newPostf.at(0));
  Postf1(newPostf.at(1));
  Postf2(newPostf.at(2));
  Postf3(newPostf.at(3));
  Postf4(newPostf.at(4));
  Postf5(newPostf.at(5));
}

QStringList clsAttDoc::Postd() const { return {Postd0(), Postd1(), Postd2(), Postd3(), Postd4(), Postd5()}; }
void clsAttDoc::Postd(const QStringList& newPostd) {
  requireSixTexts(newPostd);
  Postd0(newPostd.at(0));
  Postd1(newPostd.at(1));
  Postd2(newPostd.at(2));
  Postd3(newPostd.at(3));
  Postd4(newPostd.at(4));
  Postd5(newPostd.at(5));
}
