#pragma once
// Small helpers shared by the quotation and task windows.
#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QString>

#include "platform/ui/forma.h"
#include "platform/ui/medidas.h"

namespace orv::cotizaciones {

// Paints a control's text background with a colour written as &H00BBGGRR&.
inline void ColorFondo(QWidget* w, quint32 bgr) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, vbColor(bgr));
    p.setColor(QPalette::Window, vbColor(bgr));
    w->setPalette(p);
}

inline QLabel* Titulo(QWidget* parent, const QString& texto) {
    auto* l = new QLabel(texto, parent);
    QFont f = l->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() + 2);
    l->setFont(f);
    return l;
}

inline bool EsEnter(const QKeyEvent* e) { return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter; }

// A number as plain decimal text, with all its digits and no thousands separators.
QString TextoDecimal(double valor);
// A number divided by 1000 as plain decimal text: every digit of the number
// is kept (a ton price of 1.23456789 gives 0.00123456789).
QString TextoMilesima(double valor);

}  // namespace orv::cotizaciones
