#pragma once
// frmAbout, the about box of the title-block window's help menu: a fixed dialog captioned
// " О программе" (a leading blank), 3915 by 2400 twips, centred on its owner, without minimise
// and maximise buttons, holding from top to bottom the title and version (lblProgName, bold,
// centred), "Программа для оформления документации по ЕСКД" (lblVerSW), the file version
// (lblVer: "Версия файла 2.5.31"), the copyright (lblCopyRight), the maker's web address as an
// underlined green link (lblW3; the hand cursor over it, a click opens it) and the button
// cmdExit "OK", which raises frame::gModalClosed and closes the box.

#include <QDialog>
#include <QLabel>
#include <QPushButton>

class frmAbout : public QDialog {
  Q_OBJECT

 public:
  // The maker's web address; the link's text is the address.
  static const QString kWebAddress;

  // Shows the box modal over `owner` and unloads it when it closes.
  static void ShowModal(QWidget* owner);

  explicit frmAbout(QWidget* owner = nullptr);

  QLabel* lblProgName = nullptr;
  QLabel* lblVerSW = nullptr;
  QLabel* lblVer = nullptr;
  QLabel* lblCopyRight = nullptr;
  QLabel* lblW3 = nullptr;
  QPushButton* cmdExit = nullptr;

  void lblW3_Click();
  void cmdExit_Click();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Form_Load();
};
