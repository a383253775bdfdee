#pragma once
// What the purchasing report windows and their layouts share: the header
// with logo, company and title lines, the page footer, the small builders of
// the dialogs, and the hand-over that shows a layout.
#include <QLabel>
#include <QPushButton>
#include <QStringList>

#include "platform/report/convenciones.h"
#include "platform/ui/forma.h"

namespace orv {
class DatePicker;
}

namespace orv::reportes {

// The logo `LogCorp` at the top left and, at 1530, one line under another
// (360 twips apart, `ancho` wide): `NomCorp` and the labels given as
// {name, design caption}. The first two lines print larger and bold.
void Encabezado(report::Section& s, int ancho, const QList<QPair<QString, QString>>& lineas);

// The page footer: the report date, the user, "PAGINA: n DE: m" at the right
// edge `ancho`, a fixed line naming the program, and the hidden Excel-mode
// flag `Exported` when the layout carries the "Excel" tool.
void PieDePagina(report::Section& s, int ancho, bool exportado, bool regla = false);

// A heading label of a column.
report::Label& Titulo(report::Section& s, const QString& nombre, const QString& texto, int left, int top, int width,
                      bool numero = false);

// Hands a layout its rows and header texts (the company, logo and user of
// the session) and shows it in its preview; the window stays usable. A run
// that fails unloads the layout before the error goes on.
void Mostrar(report::Report& r, const Command& fuente, const QList<QPair<QString, QString>>& captions);

// "dd-MMM-yyyy" with the Spanish month abbreviations.
QString Fecha(const QDate& d);

// A date box of the dialogs, shown as dd-MMM-yyyy.
DatePicker* Calendario(QWidget* padre, const QString& nombre, const Twips& t);

}  // namespace orv::reportes
