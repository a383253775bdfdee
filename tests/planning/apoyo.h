#pragma once
// Helpers of the planning tests.
#include <QApplication>
#include <QPushButton>

#include "planning/arRep_ReOrden.h"
#include "planning/planning.h"
#include "platform/report/vistaprevia.h"
#include "platform/ui/controls/datacombo.h"
#include "platform/ui/controls/grid.h"
#include "platform/ui/controls/listview.h"
#include "platform/ui/controls/toolbar.h"
#include "support/harness.h"

namespace orvtest {

// Picks the entry of a data combo whose shown text is `texto`, as a user does.
inline void Elegir(orv::DataCombo* combo, const QString& texto) {
    const int i = combo->findText(texto);
    QVERIFY2(i >= 0, qPrintable(texto));
    combo->setCurrentIndex(i);
    emit combo->activated(i);
}

inline orv::Ventana* Cargada(const QString& clase) { return orv::Ventanas::cargada(clase); }

inline void Clic(QWidget* w, const char* nombre) {
    QTest::mouseClick(ctl<QPushButton>(w, QString::fromLatin1(nombre)), Qt::LeftButton);
}

inline orv::frmRep_ReordenGrabados* Grabados(Fixture& f) {
    return f.abrir<orv::frmRep_ReordenGrabados>(QStringLiteral("frmRep_ReordenGrabados"));
}

// The row of the saved-runs list that shows a run.
inline int FilaRun(orv::frmRep_ReordenGrabados* w, int run) {
    return w->vsData->FindRow(QString::number(run), 1, 1);
}

// Makes a row of the saved-runs list current, as a click does.
inline void ElegirRun(orv::frmRep_ReordenGrabados* w, int run) {
    const int r = FilaRun(w, run);
    QVERIFY(r > 0);
    w->vsData->setRow(r);
}

// The grid of a saved run, loaded with "Cargar Información".
inline orv::frmRep_ReordenGrid* GridDe(Fixture& f, orv::frmRep_ReordenGrabados* w, int run, const char* boton = "Grid") {
    ElegirRun(w, run);
    w->tbPrincipal->Pulsar(QString::fromLatin1(boton));
    auto* g = dynamic_cast<orv::frmRep_ReordenGrid*>(Cargada(QStringLiteral("frmRep_ReordenGrid")));
    if (g) esperarActiva(g);
    Q_UNUSED(f)
    return g;
}

inline QList<orv::report::VistaPrevia*> Previas() {
    QList<orv::report::VistaPrevia*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* v = qobject_cast<orv::report::VistaPrevia*>(w); v && v->isVisible()) out << v;
    return out;
}

inline void CerrarPrevias() {
    for (auto* v : Previas()) v->close();
    QApplication::processEvents();
}

}  // namespace orvtest
