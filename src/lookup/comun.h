#pragma once
// What the pick lists share: writing a choice into an opener's control,
// values sent bare, and the shape of the list-style pick windows (a search
// box over a list).
#include <QLineEdit>
#include <QString>
#include <QVariant>

#include "platform/db/recordset.h"
#include "platform/ui/controls/listview.h"
#include "platform/ui/ventana.h"

namespace orv {

// Writes a text where a control shows it: a text box's text (a masked box
// through its mask), a label's caption. Nothing when the control is missing.
void PonerTexto(QWidget* control, const QString& texto);
// The text a control shows (a text box's text, a label's caption).
QString TextoDe(const QWidget* control);
// A control of a window by name; nullptr when the window or the control is missing.
QWidget* ControlDe(QWidget* ventana, const QString& nombre);

// Paints a window's background in its design colour; its lists, grids and
// text boxes keep the usual colours. Call once the controls exist.
void ColorDeFondo(QWidget* ventana, const QColor& color);

// An identifier of a chosen row, sent without quotes: a whole number as a
// number, a decimal as a decimal; any other text stays a bound text.
QVariant ValorDesnudo(const QString& texto);
// A number read with ValNumero, whole when it is whole ("12" is sent as 12).
QVariant NumeroDe(const QString& texto);

// A pick window with a search box over a list view. The subclasses give the
// search and the choice; the keys are the common ones of the pick lists:
// Enter in the search box searches and Esc closes it, Down released there
// moves into the list, Enter in the list chooses (when it has rows), Esc in
// the list goes back to the search box, a double click chooses.
class VentanaLista : public Ventana {
public:
    VentanaLista(const QString& clase, const QString& nombreBusqueda);

protected:
    virtual void Buscar() = 0;
    virtual void Elegir() = 0;
    // Esc in the list; by default the focus goes back to the search box.
    virtual void EscEnLista();

    // Places the search box and the list (twips) and sizes the window around them.
    void Colocar(int x, int y, int anchoBusqueda, int altoBusqueda, int yLista, int altoLista,
                 const QString& fuente, double puntosBusqueda, double puntosLista);
    // Adds one list row per result row: row text from the first field, sub-items from the others.
    void Llenar(const Recordset& rs, const QStringList& campos);
    bool HayFilas() const { return lvData->ListItems() > 0; }

    QLineEdit* Consulta;
    ListView* lvData;
    bool m_dobleClicElige = true;   // a double click in the list chooses
    bool m_bajarSiempre = false;    // Down moves into the list even when it is empty
};

}  // namespace orv
