#pragma once
// The shoe customer's template load: a workbook of articles to buy is read
// row by row, checked and stored as a numbered template, with each row's
// outcome written back into the workbook; the server then turns a template
// into codes ("Codigos") and into received orders ("Ingresar").
#include "platform/ui/ventana.h"

namespace orv {

class Grid;
class Toolbar;

class frmMov_PlantillaZandor : public Ventana {
    Q_OBJECT
public:
    frmMov_PlantillaZandor();
    Grid* grilla() const { return vsData; }
    void Listar();

protected:
    void Cargar() override;
    void AlCerrar() override;

private:
    void CargarPlantilla();
    void CargarLibro(const QString& ruta);
    void Eliminar();
    void Procesar(int opcion, const QStringList& procedimientos);
    qint64 Seleccionada() const;

    Toolbar* Toolbar1 = nullptr;
    Grid* vsData = nullptr;
};

}  // namespace orv
