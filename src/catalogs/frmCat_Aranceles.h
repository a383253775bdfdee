#pragma once
// Tariff headings: the list, the editor (also opened by the order-line
// editor's "+", keeping its mode in the hidden label lNuevo) and the
// articles filed under a heading.
#include "catalogs/catalogo.h"

class QLabel;

namespace orv {

class frmCat_ArancelCon : public ListaCatalogo {
    Q_OBJECT
public:
    frmCat_ArancelCon();

    QPushButton* cArticulos = nullptr;

    // Empties the list and reads every heading again.
    Q_INVOKABLE void GetPartidas() { Leer(); }
    void Articulos();

protected:
    void AntesDeMostrar(Ventana* editor, bool nuevo) override;
};

class frmCat_ArancelesData : public EditorCatalogo {
    Q_OBJECT
public:
    frmCat_ArancelesData();

    QLabel* lNuevo = nullptr;

    void GetPartida();

protected:
    void Activar() override;
    void AlCerrar() override;
    QList<Validacion> Validaciones() override;
    Command Escritura() override;
    bool Escribir(const Command& c, Recordset& respuesta) override;

private:
    bool nuevo() const;
    bool m_leida = false;
};

class frmCat_ArancelArticulos : public Ventana {
    Q_OBJECT
public:
    frmCat_ArancelArticulos();

    QLabel* Partida = nullptr;
    QLabel* Descripcion = nullptr;
    ListView* lvData = nullptr;
    QPushButton* cAgregar = nullptr;
    QPushButton* cEliminar = nullptr;
    QPushButton* cSalida = nullptr;

    void GetArticulosPartida();

protected:
    void Activar() override { GetArticulosPartida(); }
    void AlCerrar() override;

private:
    void Agregar();
    void Eliminar();
};

}  // namespace orv
