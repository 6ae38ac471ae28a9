#include "frame/WinAPI.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFileInfo>
#include <QFontMetrics>
#include <QScreen>
#include <QSysInfo>
#include <QTimer>
#include <QWidget>

#include <cmath>

#include "frame/FileSearch.h"
#include "frame/WindowPlacement.h"
#include "frame/vb/Like.h"
#include "frame/vb/Text.h"
#include "platform/system/System.h"
#include "platform/ui/WindowOwner.h"

namespace WinAPI {

namespace {

bool HasWildcard(const QString& mask) { return mask.contains(u'*') || mask.contains(u'?'); }

bool IsDirectory(const QString& path) { return QFileInfo(path).isDir(); }

int Nearest(double value) { return static_cast<int>(std::lround(value)); }

DropWidthInput WidthInput(QWidget& window, QComboBox& combo, double limit, bool image) {
  DropWidthInput in;
  in.imageCombo = image;
  in.itemCount = combo.count();
  const QFontMetrics metrics(window.font());
  for (int i = 0; i < combo.count(); ++i)
    in.widestItemPixels = std::max<double>(in.widestItemPixels, metrics.horizontalAdvance(combo.itemText(i)));
  in.controlWidthPixels = combo.width();
  in.widthLimitTwips = limit;
  in.twipsPerPixelX = Commun::TwipsPerPixel(window);
  return in;
}

void FitDrop(QWidget& window, QComboBox& combo, QTimer& timer, double limit, bool image) {
  combo.view()->setMinimumWidth(DropWidthPixels(WidthInput(window, combo, limit, image)));
  timer.setInterval(30);
  timer.start();
}

void FitHeight(QWidget& window, QComboBox& combo, QWidget* frame, bool image) {
  const double k = Commun::TwipsPerPixel(window);
  DropHeightInput in;
  in.imageCombo = image;
  in.itemCount = combo.count();
  const QScreen* screen = window.screen();
  in.screenHeightTwips = screen ? screen->geometry().height() * k : 0;
  in.windowTopTwips = window.geometry().top() * k;
  in.frameTopTwips = frame ? frame->geometry().top() * k : 0;
  in.controlTopTwips = combo.geometry().top() * k;
  in.controlHeightTwips = combo.height() * k;
  in.twipsPerPixelY = k;
  const int height = DropHeightPixels(in);
  if (height < 0) return;
  QWidget* list = combo.view()->window();
  if (!list || list == &window) return;
  list->setGeometry(list->x(), list->y(), list->width(), height);
}

}  // namespace

QString ComputerAndUserName(QString& login) {
  login = platform::system::loginName();
  return platform::system::computerName();
}

bool SetTopMost(QWidget& window, bool topMost) {
  platform::ui::setStaysOnTop(window, topMost);
  window.show();
  return window.isVisible();
}

QString BrowseForFolder(QWidget* owner, const QString& title) {
  Q_UNUSED(owner);
  return platform::system::pickFolder(title);
}

QString VersionText(const VersionRecord& r) {
  QString platform;
  switch (r.platformId) {
    case 0:
      platform = QStringLiteral("Windows 3.1 (Win32s) ");
      break;
    case 1:
      platform = (r.major > 4 || (r.major == 4 && r.minor > 0)) ? QStringLiteral("Windows 98 ")
                                                                : QStringLiteral("Windows 95 ");
      break;
    case 2:
      platform = QStringLiteral("Windows NT ");
      break;
    default:
      platform = r.platformName.isEmpty() ? QString() : r.platformName + u' ';
  }
  return platform + QString::number(r.major) + u'.' + QString::number(r.minor) + QStringLiteral(" (build:") +
         QString::number(r.build) + u' ' + vb::Trim(StripNull(r.servicePack)) + u')';
}

QString WindowsVersionText() {
  // The kernel version "6.1.0-18-amd64": major 6, minor 1, build 0, the rest "-18-amd64".
  const QString kernel = QSysInfo::kernelVersion();
  VersionRecord r;
  r.platformName = QSysInfo::prettyProductName();
  qsizetype i = 0;
  int* parts[] = {&r.major, &r.minor, &r.build};
  for (int* part : parts) {
    qsizetype j = i;
    while (j < kernel.size() && kernel.at(j).isDigit()) ++j;
    *part = kernel.mid(i, j - i).toInt();
    i = (j < kernel.size() && kernel.at(j) == u'.') ? j + 1 : j;
    if (j >= kernel.size() || kernel.at(j) != u'.') break;
  }
  r.servicePack = kernel.mid(i);
  return VersionText(r);
}

int DropWidthPixels(const DropWidthInput& in) {
  const double natural = in.itemCount > 0 ? in.widestItemPixels + 50 : in.controlWidthPixels;
  if (in.widthLimitTwips <= 0) return Nearest(natural);
  const double limit = in.widthLimitTwips / in.twipsPerPixelX - 3;
  if (in.imageCombo) return Nearest(limit);
  return Nearest(std::min(natural, limit));
}

int DropHeightPixels(const DropHeightInput& in) {
  if (in.itemCount < (in.imageCombo ? 10 : 9)) return -1;
  const int wanted = Nearest(50.0 / 3.1 * in.itemCount);
  const int room = Nearest((in.screenHeightTwips - (in.windowTopTwips + in.frameTopTwips +
                                                    in.controlTopTwips + 3.1 * in.controlHeightTwips)) /
                           in.twipsPerPixelY);
  return std::min(wanted, room);
}

void FitImageComboDrop(QWidget& window, QComboBox& combo, QTimer& timer, double widthLimitTwips) {
  FitDrop(window, combo, timer, widthLimitTwips, true);
}

void FitComboDrop(QWidget& window, QComboBox& combo, QTimer& timer, double widthLimitTwips) {
  FitDrop(window, combo, timer, widthLimitTwips, false);
}

void FitImageComboHeight(QWidget& window, QComboBox& combo) { FitHeight(window, combo, nullptr, true); }

void FitComboHeight(QWidget& window, QComboBox& combo, QWidget* frame) {
  FitHeight(window, combo, frame, false);
}

void FindFiles(QString& folder, const QString& mask, bool recurse, QStringList& list, int depth) {
  folder = AddBackslash(frame::ToSlashes(folder));
  if (depth == 0) list = QStringList{QString()};
  const bool exact = !HasWildcard(mask);
  const QStringList entries = platform::system::listEntries(folder, mask, platform::system::EntryKind::Both);
  for (const QString& name : entries) {
    const QString path = folder + name;
    if (!IsDirectory(path)) {
      if (list.first().isEmpty())
        list.first() = path;
      else
        list.append(path);
    }
    if (exact) return;
  }
  if (!recurse) return;
  const QStringList folders =
      platform::system::listEntries(folder, QStringLiteral("*"), platform::system::EntryKind::Folders);
  for (const QString& name : folders) {
    QString sub = folder + name + u'/';
    FindFiles(sub, mask, recurse, list, depth + 1);
    if (exact && !list.first().isEmpty()) return;
  }
}

void FindFilesToList(const QString& folder, const QString& mask, bool filesOnly, bool recurse,
                     const QString& pattern, QStringList& list) {
  const QString base = AddBackslash(frame::ToSlashes(folder));
  QStringList subFolders;
  if (recurse) {
    for (const QString& name :
         platform::system::listEntries(base, QStringLiteral("*"), platform::system::EntryKind::Folders))
      if (IsFolder(base + name)) subFolders << base + name;
  }
  for (const QString& name : platform::system::listEntries(base, mask, platform::system::EntryKind::Both)) {
    if (filesOnly && IsFolder(base + name)) continue;
    if (name.startsWith(QStringLiteral("~$"))) continue;
    if (!vb::Like(vb::UCase(name), pattern)) continue;
    list.append(name);
  }
  for (const QString& sub : subFolders) FindFilesToList(sub, mask, filesOnly, recurse, pattern, list);
}

bool IsFolder(const QString& path) {
  // The owner's write bit stands for the read-only attribute, whoever runs the program.
  const QFileInfo info(path);
  const platform::system::FileFacts f = platform::system::fileFacts(path);
  return f.exists && f.isFolder && !f.isSymLink && !f.hidden && info.permission(QFileDevice::WriteOwner);
}

QString AddBackslash(const QString& folder) {
  if (folder.isEmpty() || folder.endsWith(u'/') || folder.endsWith(u'\\')) return folder;
  return folder + u'/';
}

QString StripNull(const QString& text) {
  const qsizetype nul = text.indexOf(QChar(u'\0'));
  return nul < 0 ? text : text.left(nul);
}

void StripNullRef(QString& text) { text = StripNull(text); }

}  // namespace WinAPI
