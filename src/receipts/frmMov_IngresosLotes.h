#pragma once
// "Seleccion de Lotes": splits one line of the order being received into a
// lot of its article and a receiving warehouse. Each save records one split
// and closes; the line's remainder is split by opening the window again.
#include <QElapsedTimer>

#include "platform/ui/ventana.h"

class QLabel;
class QLineEdit;

namespace orv {

class Grid;
class ListView;

class frmMov_IngresosLotes : public Ventana {
    Q_OBJECT
public:
    frmMov_IngresosLotes();

    // Reloads the lots of the article filtered by Consulta (called by the
    // lot editor when it closes).
    Q_INVOKABLE void GetLotes();

    Grid* vsData = nullptr;
    ListView* lvBodegas = nullptr;

protected:
    void Activar() override;
    void AlCerrar() override;

private:
    bool GetPendiente();  // false when nothing is left to split
    void CargarBodegas();
    void Grabar();
    void AgregarLote();
    // Opens the customs-declaration list on behalf of this window.
    void AbrirDuas();
    bool BuscarAlEscribir(QKeyEvent* e);

    QLabel* Codigo = nullptr;
    QLabel* Articulo = nullptr;
    QLabel* Presentacion = nullptr;
    QLineEdit* Cantidad = nullptr;
    QLineEdit* Consulta = nullptr;
    bool m_enEditor = false;  // the lot editor is open on this window's behalf
    QString m_buscado;        // type-ahead text of the grid
    QElapsedTimer m_tecleo;
};

}  // namespace orv
