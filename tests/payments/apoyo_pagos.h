#pragma once
// What the tests of the payment windows share: the requests of the demo data
// by state, the lists' columns and the preview on the screen.
#include <QApplication>
#include <QPushButton>

#include "platform/report/vistaprevia.h"
#include "platform/ui/controls/listview.h"
#include "support/harness.h"

namespace orvtest::pagos {

inline void clic(QWidget* w, const char* boton) {
    QTest::mouseClick(ctl<QPushButton>(w, QString::fromLatin1(boton)), Qt::LeftButton);
}

// The texts of a list's column, top to bottom.
inline QStringList columna(orv::ListView* lv, int c) {
    QStringList t;
    for (int i = 1; i <= lv->ListItems(); ++i) t << orv::ListView::SubItem(lv->Item(i), c);
    return t;
}

inline orv::Ventana* activa(const QString& clase) {
    orv::Ventana* v = orv::Ventanas::cargada(clase);
    if (v) esperarActiva(v);
    return v;
}

inline orv::report::VistaPrevia* previaVisible() {
    for (QWidget* t : QApplication::topLevelWidgets())
        if (auto* v = qobject_cast<orv::report::VistaPrevia*>(t); v && v->isVisible()) return v;
    return nullptr;
}

inline QString estadoDe(Fixture& f, qint64 id) {
    const orv::Recordset rs = f.tabla("SELECT ESTADO FROM Seguimientos_GD WHERE IDTABLA = ?", {id});
    return rs.RecordCount() > 0 ? rs.valor(0, 0).str() : QString();
}

}  // namespace orvtest::pagos
