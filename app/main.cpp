// The executable: hands the command line to the frame's Main.

#include <QApplication>

#include "frame/Main.h"

int main(int argc, char** argv) { return frame::RunProgram(argc, argv); }
