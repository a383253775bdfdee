#pragma once
// What the tests of the board's child windows share: the demo orders they
// work on, the board showing one order, and the driving of pick lists.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "followup/frmMov_SeguimientoCon.h"
#include "platform/ui/controls/grid.h"
#include "platform/ui/controls/listview.h"
#include "support/harness.h"

namespace orvtest::hijos {

struct Orden {
    qint64 numero = 0;
    QString oc;
};

// The n-th authorized order (from 1) that meets a condition.
inline Orden orden(Fixture& f, const QString& condicion, int n = 1) {
    const orv::Recordset rs = f.tabla(QStringLiteral("SELECT NUMERO, OC FROM ORDEN_COMPRA WHERE ESTADO = 'A' AND %1 "
                                                     "ORDER BY NUMERO LIMIT 1 OFFSET %2")
                                          .arg(condicion)
                                          .arg(n - 1));
    return {rs.valor(0, 0).entero(), rs.valor(0, 1).str()};
}

// The first authorized import order: requests in every state, documents and
// paid advances in the demo data.
inline Orden importacion(Fixture& f) { return orden(f, QStringLiteral("TIPO = 'E'")); }

// The board showing only this order, on its row.
inline orv::frmMov_SeguimientoCon* tableroDe(Fixture& f, const Orden& o) {
    auto* w = f.abrir<orv::frmMov_SeguimientoCon>(QStringLiteral("frmMov_SeguimientoCon"));
    w->IdAgencia->setCurrentIndex(w->IdAgencia->findText(o.oc.left(2), Qt::MatchStartsWith));
    w->cbBusqueda->setCurrentIndex(1);
    w->Consulta->setText(o.oc);
    QTest::keyClick(w->Consulta, Qt::Key_Return);
    w->vsData->setCurrentCell(1, 3);
    return w;
}

inline orv::Ventana* activa(const QString& clase) {
    orv::Ventana* v = orv::Ventanas::cargada(clase);
    if (v) esperarActiva(v);
    return v;
}

inline void clic(QWidget* w, const char* boton) {
    QTest::mouseClick(ctl<QPushButton>(w, QString::fromLatin1(boton)), Qt::LeftButton);
}

// Chooses the pick-list row whose column holds the text, with Enter.
inline void elegirEn(orv::Ventana* consulta, const QString& texto, int columna) {
    auto* lv = ctl<orv::ListView>(consulta, QStringLiteral("lvData"));
    QTreeWidgetItem* it = lv->FindItem(texto, columna);
    QVERIFY2(it, qPrintable(texto));
    lv->setFocus();
    lv->setSelectedItem(it);
    QTest::keyClick(lv, Qt::Key_Return);
}

// The texts of a list's column, top to bottom.
inline QStringList columna(orv::ListView* lv, int c) {
    QStringList t;
    for (int i = 1; i <= lv->ListItems(); ++i) t << orv::ListView::SubItem(lv->Item(i), c);
    return t;
}

}  // namespace orvtest::hijos
