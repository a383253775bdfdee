#pragma once
// The expense requests of one order: each expense of the order with its
// supplier, currency, amount, state and authorization batch. A request is
// entered in the request editor, asked for authorization, deleted while the
// server allows it, and once authorized its batch's sheet is printed. The
// board fills OC (the order's internal number in its Tag), Proveedor and
// Fecha.
#include "platform/ui/ventana.h"

class QLabel;
class QPushButton;

namespace orv {

class ListView;
class Toolbar;

class frmMov_SeguimientoGastos : public Ventana {
    Q_OBJECT
public:
    frmMov_SeguimientoGastos();

    // Reads the order's requests again.
    Q_INVOKABLE void GetGastosSeguimiento();

    Toolbar* Toolbar1 = nullptr;
    QLabel* OC = nullptr;
    QLabel* Proveedor = nullptr;
    QLabel* Fecha = nullptr;
    ListView* lvData = nullptr;

protected:
    void Activar() override;
    void AlCerrar() override;

private:
    void Comando(const QString& key);
    void Nuevo();
    void Eliminar();
    void Solicitar();
    void Imprimir();
    void Log();
    QString Celda(int columna) const;  // of the selected row
};

}  // namespace orv
