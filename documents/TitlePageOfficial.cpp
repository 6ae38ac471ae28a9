// One approval block of the title page: heading, post, signature place, surname and date.

#include "documents/Ostrim.h"

using namespace Qt::StringLiterals;

void clsOstrim::TitlePagePostRangeMerge(const xl::Range&, const QString&) {}
void clsOstrim::TitlePageOfficialAdd(const xl::Range&, const QString&, const xl::Range&, const QString&,
                                     const xl::Range&, const xl::Range&, const QString&, const xl::Range&,
                                     const QString&) {}
bool clsOstrim::TitlePageStamp(const xl::Range&, const QString&) { return false; }
bool clsOstrim::TitlePagePost(const xl::Range&, const QString&) { return false; }
bool clsOstrim::TitlePagePosts(const xl::Range&, const QString&) { return false; }
bool clsOstrim::TitlePagePostf(const xl::Range&, const QString&) { return false; }
bool clsOstrim::TitlePagePostd(const xl::Range&, const QString&) { return false; }
