#pragma once
// What the receipt tests share: opening the workbench in a mode, clicking
// its items and opening the lot window on a line.
#include <QTreeWidget>

#include "platform/ui/controls/listview.h"
#include "receipts/frmMov_IngresosCon.h"
#include "receipts/frmMov_IngresosLotes.h"
#include "support/harness.h"

namespace receipts_test {

using namespace orv;
using namespace orvtest;

inline frmMov_IngresosCon* abrirBanco(Fixture&, const QString& modo) {
    auto* w = Ventanas::obtener<frmMov_IngresosCon>(QStringLiteral("frmMov_IngresosCon"));
    if (!w) return nullptr;
    w->Tag = modo;
    w->Mostrar();
    esperarActiva(w);
    return w;
}

inline QTreeWidgetItem* itemCon(ListView* lv, int col, const QString& texto) {
    for (int i = 1; i <= lv->ListItems(); ++i)
        if (lv->Item(i)->text(col) == texto) return lv->Item(i);
    return nullptr;
}

inline void clicItem(ListView* lv, QTreeWidgetItem* it) {
    QVERIFY(it);
    lv->scrollToItem(it);
    QTest::mouseClick(lv->viewport(), Qt::LeftButton, {}, lv->visualItemRect(it).center());
}

inline void elegirOrden(frmMov_IngresosCon* w, const QString& oc) { clicItem(w->lvCab, itemCon(w->lvCab, 1, oc)); }

// Enter on the line of the article given (the first line when empty).
inline frmMov_IngresosLotes* abrirLotes(frmMov_IngresosCon* w, const QString& articulo = QString()) {
    QTreeWidgetItem* it = articulo.isEmpty() ? w->lvDet->Item(1) : itemCon(w->lvDet, 1, articulo);
    if (!it) return nullptr;
    clicItem(w->lvDet, it);
    w->lvDet->setFocus();
    QTest::keyClick(w->lvDet, Qt::Key_Return);
    auto* l = dynamic_cast<frmMov_IngresosLotes*>(Ventanas::cargada(QStringLiteral("frmMov_IngresosLotes")));
    esperarActiva(l);
    return l;
}

inline bool cerrada(const char* clase) {
    return QTest::qWaitFor([clase] { return Ventanas::cargada(QString::fromLatin1(clase)) == nullptr; }, 3000);
}

}  // namespace receipts_test
