#pragma once
// The database picker's sections without widgets: the tree of sections and catalogue groups, the
// tests that tell a node's catalogue group, and the section switch as one table (what a click on
// a node decides before the list is filled).
//
// Keys and texts are the ones the tree shows and the catalogues store ("Магнитоэлектрки" as
// spelled there). All text tests are exact and case-sensitive; a key "contains" a text when the
// text occurs anywhere in it.

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

namespace picker {

// A standard-part kind: singular (the group the list is filled with), plural (the node's text),
// picture key.
struct StanKind {
  const char16_t* singular;
  const char16_t* plural;
  const char16_t* picture;
};
// The sixteen kinds in the tree's order (arrStan).
const QList<StanKind>& StanKinds();

// The groups of other purchased items and of materials, in the tree's order, without their
// "Другие ..." rest group.
const QStringList& PrchGroups();
const QStringList& MateGroups();
inline const QString kOtherStan = QStringLiteral("Другие стандартные изделия");
inline const QString kOtherPrch = QStringLiteral("Другие прочие изделия");
inline const QString kOtherMate = QStringLiteral("Другие материалы");
inline const QString kNotesNode = QStringLiteral("Примечание");
inline const QString kDocs = QStringLiteral("Документация");
inline const QString kPathSeparator = QStringLiteral("\\");

// One node of the section tree.
struct SectNode {
  QString key;
  QString text;
  QString picture;
  QString parent;  // the parent's key; empty for a top-level node
};

// The document subtree (FillingTreeViewDocu): the root with the key `root` (the prefix before it)
// and its descendants, every key starting with the prefix, each parent before its children.
QList<SectNode> FillingTreeViewDocu(const QString& root, const QString& prefix = QString());
// The whole tree as a load builds it: the document subtree, the sections with their groups, the
// kits and the notes node, whose picture is "note" with notes on the worksheet, else "nonote".
QList<SectNode> BuildTree(bool hasNotes);
// The texts from the top-level node down to the node joined by kPathSeparator; empty for a key
// the tree does not hold.
QString PathOf(const QList<SectNode>& tree, const QString& key);

// The node's standard-item group: the section itself, a kind's singular or the rest group; `group`
// is written on every path.
bool IsStanGroup(const QString& key, QString& group);
bool IsPrchGroup(const QString& key);
bool IsMateGroup(const QString& key);

// The catalogue group a node of other items or materials lists: empty for the section node.
QString ItemGroupOf(const QString& key);

// The section a node's path belongs to; the notes node gives the notes heading.
QString SectionOfPath(const QString& path, const QString& key, const QString& notesHeading);

// The kind code a node of the document subtree lists ("0" lists every type).
QString DocKindCode(const QString& key);

// What the format box does after a switch.
enum class SizeBox { Unchanged, Formats, A4Fixed, EmptyFixed };

// The switch for a node: the section and the fields of the section, the format box, the
// favourites view and the move-to-group combo.
struct SectionSwitch {
  QString section;
  bool orderButtons = false;  // cmdArrow(0), cmdArrow(1), cmdSequByESKD
  bool fraSect = false;       // format, variant and approval sheet
  bool quantity = false;
  bool unit = false;
  bool approval = false;    // chkLU
  bool notes = false;       // picNote in place of picNaim
  bool groupTools = false;  // lblCount, icGroupTo, cmdRepeat, txtRepeat
  SizeBox size = SizeBox::Unchanged;
  std::optional<bool> favourView;  // none: the favourites view stays as it is
  // The move-to-group combo refilled with (standard items, other items); none: unchanged.
  std::optional<std::pair<bool, bool>> groupTo;
};
SectionSwitch SwitchFor(const QString& key, const QString& path, const QString& notesHeading, bool favourShow,
                        bool onlySelected);

// An item of the move-to-group combo: its text and picture.
struct GroupItem {
  QString text;
  QString picture;
};
// The combo's items (FillingGroupTo): "Стандартные изделия" with standard items, the other items'
// groups with theirs, the material groups always.
QList<GroupItem> FillingGroupTo(bool stan, bool prch);

// Every picture key the picker uses.
const QStringList& PictureKeys();

}  // namespace picker
