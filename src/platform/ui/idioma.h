#pragma once
// The dialogs that Qt draws (file, print, colour and input dialogs) speak
// Spanish, dates included. The program's own numbers and dates are written by
// its formatter (platform/base/formato.h), which no locale setting changes.
#include <QLocale>
#include <QString>
#include <memory>

class QFileDialog;
class QWidget;

namespace orv {

struct FileDialogRequest;

// The locale of Qt's dialogs: Spanish of Latin America, which writes numbers
// as the program does ("1,234.50").
QLocale LocaleDialogos();

// Makes it the default locale (the file types and sizes that Qt's dialogs
// show) and adds the Spanish texts that Qt's own translation lacks (the
// folder and drive types of the file dialog). Qt's translation itself is
// loaded at start-up (CargarTraduccionQt). Safe to call more than once.
void DialogosEnEspanol();

// A file dialog for a request, as the desktop seam shows it: Qt's own
// dialog shows its dates as "14-dic-2026 09:30".
std::unique_ptr<QFileDialog> CrearDialogoArchivo(const FileDialogRequest& request, QWidget* parent = nullptr);

}  // namespace orv
