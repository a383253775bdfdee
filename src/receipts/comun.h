#pragma once
// What the receipt windows share besides the layout kit: the fonts of their
// captions and values, the Enter key, and how dates and amounts read.
#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QString>

#include "platform/base/formato.h"
#include "platform/db/recordset.h"
#include "platform/ui/forma.h"

namespace orv::recepcion {

// Amounts as the receipt lists show them.
inline const QString kFormato = QStringLiteral("##,##0.00");

// A caption in the bold of its own font.
inline QLabel* Negrita(QLabel* l) {
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

// A value or heading in bold Tahoma 8.
inline QLabel* Resaltar(QLabel* l) {
    l->setFont(QFont(QStringLiteral("Tahoma"), 8, QFont::Bold));
    return l;
}

inline bool EsEnter(const QKeyEvent* e) { return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter; }

// A date of a result as the lists show it; a null or empty one shows empty.
inline QString Fecha(const Campo& c) {
    return c.esNulo() || c.str().isEmpty() ? QString() : FormatoFecha(c.fechaHora(), QStringLiteral("dd-MMM-yyyy"));
}

// A text that reads as a number (thousands separators allowed).
inline bool EsNumero(const QString& texto) {
    QString t = texto.trimmed();
    t.remove(QLatin1Char(','));
    bool ok = false;
    t.toDouble(&ok);
    return ok;
}

}  // namespace orv::recepcion
