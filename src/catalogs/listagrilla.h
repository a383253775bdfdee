#pragma once
// Catalog lists on a grid `vsData` (heading row 0, a narrow fixed column 0)
// under a toolbar `Toolbar1` whose buttons are told apart by their keys, or
// under the grey strip of picture buttons cNuevo, cModificar, cEliminar,
// cSalida (keys "N", "M", "E", "S"). A double click on a data row acts as
// "M"; "S" closes the window; every other key reaches Accion.
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

#include "catalogs/catalogo.h"

class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace orv {

class Grid;
class Toolbar;

struct DescripcionGrilla {
    QString clase = {};
    QString caption = {};
    QString titulo = {};                 // the heading ("•  ..."); empty: none
    QList<BotonBarra> barra = {};        // empty: the picture buttons
    bool consulta = false;               // a search box `Consulta`; Enter searches
    int largoConsulta = 100;
    QStringList encabezados = {};        // column 0 first (the fixed one)
    QSize tamano = QSize(8000, 5500);    // twips
};

class ListaGrilla : public Ventana {
    Q_OBJECT
public:
    explicit ListaGrilla(DescripcionGrilla d);

    Grid* vsData = nullptr;
    Toolbar* Toolbar1 = nullptr;
    QLineEdit* Consulta = nullptr;
    QPushButton* cNuevo = nullptr;
    QPushButton* cModificar = nullptr;
    QPushButton* cEliminar = nullptr;
    QPushButton* cSalida = nullptr;

    // A data row is selected: the grid has one and its current row is one.
    bool HayFila() const;
    // The text of a column of the current row.
    QString Celda(int columna) const;

protected:
    // A button by its key ("S" closes before this runs), a double click ("M")
    // and Enter in the search box ("Buscar").
    virtual void Accion(const QString& clave) = 0;
    // The grid back to its heading row.
    void Vaciar();
    // Adds a row with these texts from column 1 on; gives its number.
    int AgregarFila(const QStringList& textos);
    QVBoxLayout* cuerpo() const { return m_cuerpo; }

private:
    QVBoxLayout* m_cuerpo = nullptr;
};

// A date column of a list: "dd-MMM-yyyy"; a null shows empty.
QString FechaLista(const Campo& c);

}  // namespace orv
