#include "platform/spreadsheet/Hyperlinks.h"

#include <algorithm>

#include "platform/core/Error.h"
#include "platform/spreadsheet/store/FormatWriter.h"
#include "platform/spreadsheet/store/WorkbookStore.h"

namespace xl {

namespace {

bool anchoredAt(const store::Hyperlink& h, CellPos p) {
  return h.anchor.top == p.row && h.anchor.left == p.col;
}

}  // namespace

store::Hyperlink& Hyperlink::entry(store::SheetStore& sheet) const {
  for (store::Hyperlink& h : sheet.hyperlinks)
    if (anchoredAt(h, m_anchor)) return h;
  throw platform::Error(QStringLiteral("Гиперссылка удалена"), 1004);
}

Range Hyperlink::range() const {
  auto book = detail::lockBook(m_book);
  const store::Hyperlink& h = entry(detail::sheetIn(*book, m_sheet));
  return Range(m_book, m_sheet, {h.anchor});
}

#define XL_LINK_PROPERTY(getter, setter, field)             \
  QString Hyperlink::getter() const {                       \
    auto book = detail::lockBook(m_book);                   \
    return entry(detail::sheetIn(*book, m_sheet)).field;    \
  }                                                         \
  void Hyperlink::setter(const QString& v) const {          \
    auto book = detail::lockBook(m_book);                   \
    store::SheetStore& s = detail::sheetIn(*book, m_sheet); \
    s.keepPart(store::SheetPart::Links);                    \
    entry(s).field = v;                                     \
    book->touchLayout();                                    \
  }
XL_LINK_PROPERTY(address, setAddress, address)
XL_LINK_PROPERTY(subAddress, setSubAddress, subAddress)
XL_LINK_PROPERTY(screenTip, setScreenTip, screenTip)
#undef XL_LINK_PROPERTY

QString Hyperlink::textToDisplay() const {
  auto book = detail::lockBook(m_book);
  return entry(detail::sheetIn(*book, m_sheet)).textToDisplay;
}

void Hyperlink::setTextToDisplay(const QString& t) const {
  auto book = detail::lockBook(m_book);
  store::SheetStore& s = detail::sheetIn(*book, m_sheet);
  s.keepPart(store::SheetPart::Links);
  entry(s).textToDisplay = t;
  s.setConstant(m_anchor.row, m_anchor.col, Value(t));
}

void Hyperlink::deleteLink() const {
  auto book = detail::lockBook(m_book);
  store::SheetStore& s = detail::sheetIn(*book, m_sheet);
  s.keepPart(store::SheetPart::Links);
  auto& links = s.hyperlinks;
  links.erase(std::remove_if(links.begin(), links.end(),
                             [&](const store::Hyperlink& h) { return anchoredAt(h, m_anchor); }),
              links.end());
  book->touchLayout();
}

std::vector<store::Hyperlink*> Hyperlinks::list(store::SheetStore& sheet) const {
  std::vector<store::Hyperlink*> out;
  for (store::Hyperlink& h : sheet.hyperlinks)
    if (!m_within || m_within->contains({h.anchor.top, h.anchor.left})) out.push_back(&h);
  std::sort(out.begin(), out.end(), [](const store::Hyperlink* a, const store::Hyperlink* b) {
    return a->anchor.top != b->anchor.top ? a->anchor.top < b->anchor.top : a->anchor.left < b->anchor.left;
  });
  return out;
}

int Hyperlinks::count() const {
  auto book = detail::lockBook(m_book);
  return static_cast<int>(list(detail::sheetIn(*book, m_sheet)).size());
}

Hyperlink Hyperlinks::item(int index) const {
  auto book = detail::lockBook(m_book);
  const auto links = list(detail::sheetIn(*book, m_sheet));
  if (index < 1 || index > static_cast<int>(links.size()))
    throw platform::Error(QStringLiteral("Индекс выходит за пределы допустимого диапазона"), 9);
  const store::Hyperlink* h = links[static_cast<size_t>(index - 1)];
  return Hyperlink(m_book, m_sheet, {h->anchor.top, h->anchor.left});
}

Hyperlink Hyperlinks::add(const Range& anchor, const QString& address, const QString& subAddress,
                          const QString& screenTip, const QString& textToDisplay) const {
  auto book = detail::lockBook(m_book);
  store::SheetStore& s = anchor.sheetStore(*book);
  if (s.id != m_sheet)
    throw platform::Error(QStringLiteral("Гиперссылка ставится только на ячейку этого листа"), 1004);
  const RangeRect a = anchor.rect();
  const CellPos p{a.top, a.left};
  store::Hyperlink link;
  link.anchor = {p.row, p.col, p.row, p.col};
  link.address = address;
  link.subAddress = subAddress;
  link.screenTip = screenTip;
  link.textToDisplay = textToDisplay;
  auto& links = s.hyperlinks;
  // The same link on the cell already is no change; the cell's look and text are set as below,
  // each a change only where it differs.
  const bool same = std::count_if(links.begin(), links.end(), [&](const store::Hyperlink& h) {
                      return anchoredAt(h, p);
                    }) == 1 && std::find(links.begin(), links.end(), link) != links.end();
  if (!same) {
    s.keepPart(store::SheetPart::Links);
    links.erase(
        std::remove_if(links.begin(), links.end(), [&](const store::Hyperlink& h) { return anchoredAt(h, p); }),
        links.end());
    links.push_back(link);
  }
  // The cell takes the look of a link, as adding one in the spreadsheet does.
  store::applyFont(s, link.anchor, [] {
    FontDelta d;
    d.color = Color::theme(static_cast<int>(XlThemeColor::Hyperlink));
    d.underline = XlUnderlineStyle::Single;
    return d;
  }());
  if (!textToDisplay.isEmpty()) {
    s.setConstant(p.row, p.col, Value(textToDisplay));
  } else if (s.value(p.row, p.col).isEmpty()) {
    s.setConstant(p.row, p.col, Value(address.isEmpty() ? subAddress : address));
  }
  if (!same) book->touchLayout();
  return Hyperlink(m_book, m_sheet, p);
}

void Hyperlinks::deleteAll() const {
  auto book = detail::lockBook(m_book);
  store::SheetStore& s = detail::sheetIn(*book, m_sheet);
  s.keepPart(store::SheetPart::Links);
  auto& links = s.hyperlinks;
  links.erase(std::remove_if(links.begin(), links.end(),
                             [&](const store::Hyperlink& h) {
                               return !m_within || m_within->contains({h.anchor.top, h.anchor.left});
                             }),
              links.end());
  book->touchLayout();
}

}  // namespace xl
