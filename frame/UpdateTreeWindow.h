#pragma once
// frmUpdateTree, the small window of the switch "-tree": borderless, not in the taskbar, 6810 by
// 3615 twips, centred on the screen, with the status bar sbStatus at the bottom, the label
// lblWait ("Ожидаем...", MS Sans Serif 18, centred) and three pictures of one size: imgTree[0]
// the tree being collected, imgTree[1] the tree done, imgTree[2] the yellow tree the rebuild
// brings to the front once the tree has been collected.
//
// Its load does the whole work: it shows itself on top with the wait cursor, has the document
// class rebuild the tree sheet of the active worksheet's workbook (frame::gEventsOff raised
// meanwhile, progress in the status bar), shows "Обновлено!" and "Дерево обновлено!" in green,
// pauses one second and unloads itself. The window lives only during its load.

#include <QLabel>
#include <QStatusBar>
#include <QWidget>

#include <array>

#include "platform/spreadsheet/Worksheet.h"

class frmUpdateTree : public QWidget {
  Q_OBJECT

 public:
  // Loads the window, which rebuilds the tree of `activeSheet`'s workbook and unloads itself.
  // Returns the rebuild's result; a failure of the rebuild passes to the caller after the window
  // is gone.
  static bool ShowModeless(const xl::Worksheet& activeSheet);

  QStatusBar* sbStatus = nullptr;
  QLabel* lblWait = nullptr;
  std::array<QLabel*, 3> imgTree{};

  ~frmUpdateTree() override;

 private:
  frmUpdateTree();
  bool Form_Load(const xl::Worksheet& activeSheet);
};
