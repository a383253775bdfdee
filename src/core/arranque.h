#pragma once
class QApplication;

namespace orv {
// The program's entry: reads the command line, fixes the program's identity
// and shows the login window; then runs the event loop.
int SubMain(QApplication& app);
}  // namespace orv
