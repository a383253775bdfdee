#pragma once
// Choosing a country in the country lookup that a country box opened.
#include <QApplication>

#include "apoyo.h"
#include "platform/ui/controls/listview.h"

namespace apoyo {

// With the lookup open: searches the text and double-clicks the first row.
inline bool ElegirPais(const QString& busqueda) {
    auto* z = orv::Ventanas::cargada(QStringLiteral("zConsultas"));
    if (!z) return false;
    auto* consulta = orvtest::ctl<QLineEdit>(z, QStringLiteral("Consulta"));
    auto* lista = orvtest::ctl<orv::ListView>(z, QStringLiteral("lvData"));
    QTest::keyClicks(consulta, busqueda);
    QTest::keyClick(consulta, Qt::Key_Return);
    if (lista->ListItems() == 0) return false;
    QTest::mouseDClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(lista->Item(1)).center());
    QApplication::processEvents();
    return !orv::Ventanas::cargada(QStringLiteral("zConsultas"));
}

}  // namespace apoyo
