#include "frame/Main.h"

#include <QApplication>
#include <QTextStream>

#include "frame/Messages.h"

namespace frame {

int RunProgram(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
      qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // Start-up and the command-line switches arrive with the frame's start-up module.
  QTextStream(stdout) << Commun::TitleVersion() << Qt::endl;
  return 0;
}

}  // namespace frame
