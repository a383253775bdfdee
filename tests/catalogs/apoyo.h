#pragma once
// What the catalog tests share: the installation, typing into a box as a
// user, pressing a button, and the window that a click has opened.
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidgetItem>

#include "catalogs/catalogo.h"
#include "core/session.h"
#include "core/sistema.h"
#include "platform/ui/controls/grid.h"
#include "platform/ui/controls/listview.h"
#include "support/harness.h"

namespace apoyo {

inline void Instalacion() {
    orv::IdAgencia = QStringLiteral("01");
    orv::IdCentral = QStringLiteral("01");
}

// Replaces a box's text by typing, as a user does (the box's key rules apply).
inline void Escribir(QLineEdit* caja, const QString& texto) {
    caja->setFocus();
    caja->selectAll();
    QTest::keyClick(caja, Qt::Key_Backspace);
    QTest::keyClicks(caja, texto);
}

inline void Clic(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }

// The window of a class once it is the active one (nullptr when not loaded).
template <class T = orv::Ventana>
T* Activa(const QString& clase) {
    auto* w = dynamic_cast<T*>(orv::Ventanas::cargada(clase));
    if (w) orvtest::esperarActiva(w);
    return w;
}

inline QLineEdit* Caja(QWidget* w, const QString& nombre) { return orvtest::ctl<QLineEdit>(w, nombre); }

// The texts of a list column, top to bottom.
inline QStringList Columna(orv::ListView* lv, int columna) {
    QStringList out;
    for (int i = 1; i <= lv->ListItems(); ++i) out << orv::ListView::SubItem(lv->Item(i), columna);
    return out;
}

// Selects the row whose column shows the text.
inline bool Seleccionar(orv::ListView* lv, const QString& texto, int columna) {
    QTreeWidgetItem* it = lv->FindItem(texto, columna);
    if (!it) return false;
    lv->setSelectedItem(it);
    return true;
}

// The texts of a column of a grid, below its heading row.
inline QStringList ColumnaGrid(orv::Grid* g, int c) {
    QStringList out;
    for (int r = 1; r < g->Rows(); ++r) out << g->TextMatrix(r, c);
    return out;
}

}  // namespace apoyo
