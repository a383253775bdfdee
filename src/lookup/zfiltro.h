#pragma once
// zFiltro: filters the rows of the caller's grid by one column (a date range,
// a text, or true/false) and marks the column's heading with "[F]". It only
// hides rows, so filters on several columns add up.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "platform/ui/controls/datepicker.h"
#include "platform/ui/controls/tabs.h"
#include "platform/ui/ventana.h"

namespace orv {

class Grid;

class zFiltro : public Ventana {
public:
    zFiltro();

protected:
    void Cargar() override;
    void AlCerrar() override;

private:
    void Filtrar();

    Tabs* SSTab1;
    DatePicker* fInicial;
    DatePicker* fFinal;
    QLineEdit* Texto;
    QRadioButton* opF;
    QRadioButton* opT;
    QCheckBox* Check1;
    QCheckBox* Check2;
    QPushButton* btActualizar;
    QPushButton* btRegresar;
};

// A grid cell's text read as a date: "yyyy-MM-dd", "dd-MMM-yyyy" (Spanish or
// English month abbreviations), "dd/MM/yyyy" or "dd-MM-yyyy"; invalid when none.
QDate LeerFechaCelda(const QString& texto);

}  // namespace orv
