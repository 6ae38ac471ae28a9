// The ordered table of heading signatures: every kind's signatures at their places in the order
// of the tests, then the inventory-book heading. A data-entry signature tests the captions the
// kind's heading writes, letter for letter, at the first cell of each.

#include "documents/kinds/Signatures.h"

#include <algorithm>

#include "documents/kinds/KindData.h"

using namespace Qt::StringLiterals;

namespace kinds {

namespace {

std::vector<HeadingCellTest> EntryTests(const Heading& heading, bool english) {
  std::vector<HeadingCellTest> tests;
  for (const HeadingCell& cell : heading.cells) {
    if (cell.text.isEmpty() || !cell.tested) continue;
    const bool translated = english && !cell.english.isEmpty();
    HeadingCellTest test{{data::At(cell.cells)}, {translated ? cell.english : cell.text}};
    if (!english) {
      test.texts += cell.alsoAccepted;
      test.trimmed = cell.trimmed;
    }
    tests.push_back(std::move(test));
  }
  return tests;
}

std::vector<HeadingSignature> BuildSignatureTable() {
  std::vector<std::pair<int, HeadingSignature>> placed;
  for (const DocumentKind& kind : Kinds())
    for (const KindSignature& s : kind.signatures)
      placed.push_back({s.order,
                        {s.label, s.formed ? kind.formedCode : kind.editCode,
                         s.formed ? kind.formedHeadRows : kind.headRows, s.cFr, s.cPr, false,
                         s.formed ? s.cells : EntryTests(kind.heading, s.english)}});
  std::sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (size_t i = 1; i < placed.size(); ++i)
    if (placed[i].first == placed[i - 1].first)
      throw platform::Error(u"Heading signatures \"%1\" and \"%2\" share their place %3"_s
                                .arg(QString::fromLatin1(placed[i - 1].second.label),
                                     QString::fromLatin1(placed[i].second.label))
                                .arg(placed[i].first));

  std::vector<HeadingSignature> table;
  for (auto& p : placed) table.push_back(std::move(p.second));
  // The inventory book is no document: tested after every kind, its code by its borders.
  table.push_back(
      {"inventory book", DocumentState::INV_BOOK, 1, 0, 0, true,
       data::Tests({u"A1"_s, u"B1"_s, u"C1"_s, u"D1"_s, u"E1"_s, u"F1"_s, u"G1"_s, u"H1"_s, u"I1"_s},
                   {u"Инвен-\nтарный\nномер"_s, u"Дата"_s, u"Обозначение"_s, u"Кол.\nлистов"_s, u"Формат"_s,
                    u"Наименование"_s, u"Кем\nвыпу-\nщен"_s, u"Подпись о\nприемке\nдокумента"_s,
                    u"Приме-\nчание"_s})});
  return table;
}

}  // namespace

}  // namespace kinds

const std::vector<HeadingSignature>& HeadingSignatures() {
  static const std::vector<HeadingSignature> table = kinds::BuildSignatureTable();
  return table;
}
