#pragma once
// Small helpers shared by the quotation and task windows.
#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QString>

#include "platform/ui/medidas.h"

namespace orv::cotizaciones {

// A named control.
template <class T>
T* Nombrar(T* w, const QString& nombre) {
    w->setObjectName(nombre);
    return w;
}

// A text box with its name and maximum length.
inline QLineEdit* Caja(QWidget* parent, const QString& nombre, int max = 0) {
    auto* e = Nombrar(new QLineEdit(parent), nombre);
    if (max > 0) e->setMaxLength(max);
    return e;
}

// A named label (a caption written by the program or a hand-over value).
inline QLabel* Rotulo(QWidget* parent, const QString& nombre, const QString& texto = QString()) {
    return Nombrar(new QLabel(texto, parent), nombre);
}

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
