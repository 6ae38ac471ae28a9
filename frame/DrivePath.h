#pragma once
// Fixed Windows paths of the program ("X:\РАЗРАБОТКА\DATA\Инвентарная книга ГЛЕВ.txt") on this
// system: the drive "X:" (either letter case) stands for the folder of the setting
// "DriveXFolder" (default "/mnt/x"), and the rest of the path follows with "/" in place of "\".
// Paths that do not exist there behave as any missing file does.

#include <QString>

namespace frame {

// "X:\УКД\ДУБЛИКАТЫ" -> "/mnt/x/УКД/ДУБЛИКАТЫ"; "X:" -> "/mnt/x". Any other path keeps its
// shape with every "\" turned into "/" ("C:\a" -> "C:/a", "/home/u" unchanged).
QString LocalPath(const QString& windowsPath);

}  // namespace frame
