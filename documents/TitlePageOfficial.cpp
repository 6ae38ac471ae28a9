// One approval block of the title page: heading ("УТВЕРЖДАЮ" or "СОГЛАСОВАНО"), post, signature
// place, surname and date. Each text is a reference into the list sheet or a plain text; a plain
// text is written as it is, never as a formula.

#include "documents/Ostrim.h"
#include "frame/vb/Text.h"
#include "platform/spreadsheet/RangeFormat.h"

using namespace Qt::StringLiterals;

namespace {

// Whether the first cell shows a text. A reference to an empty list cell gives 0, which a formed
// sheet does not display: such a cell shows nothing.
bool ShowsText(const xl::Range& range) { return !range.cells(1, 1).text().value_or(QString()).isEmpty(); }

}  // namespace

void clsOstrim::TitlePagePostRangeMerge(const xl::Range& oPostRange, const QString& sFontName) {
  (void)sFontName;  // three lines take size 13 in every font
  const QString post = VarToText(oPostRange.cells(1, 1).value2(), false);
  oPostRange.merge();
  oPostRange.setWrapText(true);
  if (post.split(u'\n').size() - 1 > 1) oPostRange.font().setSize(13);
}

void clsOstrim::TitlePageOfficialAdd(const xl::Range& oStamp, const QString& sStamp, const xl::Range& oPost,
                                     const QString& sPost, const xl::Range& oPosts, const xl::Range& oPostf,
                                     const QString& sPostf, const xl::Range& oPostd, const QString& sPostd) {
  bool shows = TitlePageStamp(oStamp, sStamp);
  shows = TitlePagePost(oPost, sPost) || shows;
  shows = TitlePagePosts(oPosts, QString()) || shows;
  shows = TitlePagePostf(oPostf, sPostf) || shows;
  shows = TitlePagePostd(oPostd, sPostd) || shows;
  if (shows) return;
  oPosts.borders().setLineStyle(xl::XlLineStyle::None);
  oPostd.borders().setLineStyle(xl::XlLineStyle::None);
}

bool clsOstrim::TitlePageStamp(const xl::Range& oStampRange, const QString& sStamp) {
  if (sStamp.isEmpty()) return false;
  oStampRange.setHorizontalAlignment(xl::XlHAlign::Left);
  oStampRange.merge();
  PutUpper(oStampRange, sStamp);
  const bool shows = ShowsText(oStampRange);
  oStampRange.setVerticalAlignment(VerticAlignByUser());
  return shows;
}

bool clsOstrim::TitlePagePost(const xl::Range& oPostRange, const QString& sPost) {
  oPostRange.setNumberFormat(u"General"_s);
  oPostRange.setHorizontalAlignment(xl::XlHAlign::Left);
  oPostRange.merge();
  PutRefOrText(oPostRange, sPost);
  const bool shows = ShowsText(oPostRange);
  oPostRange.setVerticalAlignment(xl::XlVAlign::Center);
  return shows;
}

bool clsOstrim::TitlePagePosts(const xl::Range& oPostsRange, const QString& /*sPosts*/) {
  oPostsRange.setHorizontalAlignment(xl::XlHAlign::Left);
  oPostsRange.merge();
  oPostsRange.setVerticalAlignment(VerticAlignByUser());
  return false;
}

bool clsOstrim::TitlePagePostf(const xl::Range& oPostfRange, const QString& sPostf) {
  oPostfRange.setHorizontalAlignment(xl::XlHAlign::Left);
  oPostfRange.merge();
  PutRefOrText(oPostfRange, sPostf);
  const bool shows = ShowsText(oPostfRange);
  oPostfRange.setVerticalAlignment(VerticAlignByUser());
  oPostfRange.setWrapText(true);
  return shows;
}

bool clsOstrim::TitlePagePostd(const xl::Range& oPostdRange, const QString& sPostd) {
  oPostdRange.setHorizontalAlignment(xl::XlHAlign::Left);
  oPostdRange.merge();
  PutRefOrText(oPostdRange, sPostd);
  const bool shows = ShowsText(oPostdRange);
  oPostdRange.setVerticalAlignment(VerticAlignByUser());
  return shows;
}
