#pragma once
// Shared steps of the requisition tests.
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "platform/ui/controls/datacombo.h"
#include "platform/ui/controls/grid.h"
#include "platform/ui/controls/listview.h"
#include "platform/ui/controls/toolbar.h"
#include "requisitions/existencias.h"
#include "requisitions/requisiciones.h"
#include "support/harness.h"

namespace orvtest {

// Picks the entry of a data combo whose shown text is `texto`, as a user does.
inline void Elegir(orv::DataCombo* combo, const QString& texto) {
    const int i = combo->findText(texto);
    QVERIFY2(i >= 0, qPrintable(texto));
    combo->setCurrentIndex(i);
    emit combo->activated(i);
}

inline orv::Ventana* Cargada(const char* clase) { return orv::Ventanas::cargada(QLatin1String(clase)); }

// The list, filtered with the defaults (the current month, everything).
inline orv::frmMov_RequisicionesCon* ListaFiltrada(Fixture& f) {
    auto* lista = f.abrir<orv::frmMov_RequisicionesCon>("frmMov_RequisicionesCon");
    lista->Toolbar1->Pulsar("F");
    auto* filtro = dynamic_cast<orv::frmMov_RequisicionesFiltro*>(Cargada("frmMov_RequisicionesFiltro"));
    if (!filtro) return lista;
    QTest::mouseClick(filtro->btActualizar, Qt::LeftButton);
    return lista;
}

// The row of the list with an internal number; -1 when absent.
inline int FilaDe(orv::frmMov_RequisicionesCon* lista, int numero) {
    return lista->vsData->FindRow(QString::number(numero), 1);
}

// Opens a requisition of the demo data in the editor from the list.
inline orv::frmMov_ReqData* AbrirEditor(Fixture& f, int numero) {
    auto* lista = ListaFiltrada(f);
    lista->vsData->setRow(FilaDe(lista, numero));
    lista->Toolbar1->Pulsar("M");
    auto* ed = dynamic_cast<orv::frmMov_ReqData*>(Cargada("frmMov_ReqData"));
    esperarActiva(ed);
    return ed;
}

inline void Tecla(QWidget* w, Qt::Key k) { QTest::keyClick(w, k); }

}  // namespace orvtest
