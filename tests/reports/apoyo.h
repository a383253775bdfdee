#pragma once
// Helpers of the purchasing report tests.
#include <QApplication>
#include <QComboBox>
#include <QPushButton>

#include "platform/report/vistaprevia.h"
#include "reports/comun.h"
#include "reports/layouts.h"
#include "reports/reportes.h"
#include "support/harness.h"

namespace orvtest {

inline void Clic(QWidget* w, const char* nombre) {
    QTest::mouseClick(ctl<QPushButton>(w, QString::fromLatin1(nombre)), Qt::LeftButton);
}

// Chooses the entry of a list that starts with `inicio`, as a user does.
inline void Elegir(QComboBox* combo, const QString& inicio) {
    for (int i = 0; i < combo->count(); ++i)
        if (combo->itemText(i).startsWith(inicio)) {
            combo->setCurrentIndex(i);
            emit combo->activated(i);
            return;
        }
    QFAIL(qPrintable("no entry " + inicio));
}

inline QList<orv::report::VistaPrevia*> Previas() {
    QList<orv::report::VistaPrevia*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* v = qobject_cast<orv::report::VistaPrevia*>(w); v && v->isVisible()) out << v;
    return out;
}

// The pages of the one preview shown.
inline const orv::report::Document& Vista() {
    const auto previas = Previas();
    if (previas.size() != 1) qWarning("%d previews shown", int(previas.size()));
    return *previas.first()->documento();
}

inline void CerrarPrevias() {
    for (auto* v : Previas()) v->close();
    QApplication::processEvents();
}

// The background colours of a section's bands, in printing order.
inline QList<QColor> Fondos(const orv::report::Document& d, const QString& seccion) {
    QList<QColor> out;
    for (const auto& p : d.pages)
        for (const auto& it : p.items)
            if (it.section == seccion && it.control.isEmpty() && it.kind == orv::report::Item::Box) out << it.back;
    return out;
}

// Unloads every layout of the reports, so that the next test starts from
// their design.
inline void Descargar() {
    using orv::report::Report;
    CerrarPrevias();
    Report::instance<orv::arRep_OrdenesCompra>().unload();
    Report::instance<orv::arRep_OrdenesCompra2>().unload();
    Report::instance<orv::arRep_OrdenesCompra3>().unload();
    Report::instance<orv::arRep_arribos>().unload();
    Report::instance<orv::arRep_Importaciones>().unload();
    Report::instance<orv::arRep_ImportacionesPAF>().unload();
    Report::instance<orv::arRep_SinCompra>().unload();
    Report::instance<orv::arRep_IngresosCosteados>().unload();
}

}  // namespace orvtest
