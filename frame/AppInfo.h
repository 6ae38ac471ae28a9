#pragma once
// The program's application information: title, version numbers, the folder of the executable
// and its name without extension. Read from the running executable; tests may replace it.

#include <QString>

namespace frame {

struct AppInfo {
  QString title;  // the product name
  int major = 0;
  int minor = 0;
  int revision = 0;
  QString folder;     // program folder, without a trailing separator
  QString exeName;    // executable name without extension
  QString copyright;  // the copyright text of the version information
};

const AppInfo& appInfo();
// Replaces the information (tests); returns the previous one.
AppInfo setAppInfo(const AppInfo& info);

}  // namespace frame
