#pragma once
// The layout kit of the windows. A form gives each control's left, top,
// width and height in twips; these place a control there, named as the
// window and the pick lists find it. A name left empty leaves the control
// unnamed.
//
//     Rotulo(this, QStringLiteral("Numero:"), {120, 360, 840, 285});
//     Numero = Caja(this, QStringLiteral("Numero"), {960, 360, 1500, 285});
//     cGrabar = Boton(this, QStringLiteral("cGrabar"), QStringLiteral("Grabar"), {120, 4200, 1215, 375});
#include <QString>
#include <QWidget>

#include "platform/ui/medidas.h"

class QGridLayout;
class QIcon;
class QLabel;
class QLineEdit;
class QPushButton;

namespace orv {

// A place on a form, in twips.
struct Twips {
    int x = 0;
    int y = 0;
    int ancho = 0;
    int alto = 0;
};

template <class W>
W* Nombrar(W* w, const QString& nombre) {
    if (!nombre.isEmpty()) w->setObjectName(nombre);
    return w;
}

template <class W>
W* Colocar(W* w, const Twips& t) {
    w->setGeometry(tw(t.x), tw(t.y), tw(t.ancho), tw(t.alto));
    return w;
}

// Any control: made on `padre`, named and placed.
template <class W>
W* Control(QWidget* padre, const QString& nombre, const Twips& t) {
    return Colocar(Nombrar(new W(padre), nombre), t);
}

QLabel* Rotulo(QWidget* padre, const QString& texto, const Twips& t, const QString& nombre = QString());
QPushButton* Boton(QWidget* padre, const QString& nombre, const QString& texto, const Twips& t);
// A picture button: the picture above or beside its caption.
QPushButton* BotonImagen(QWidget* padre, const QString& nombre, const QString& texto, const QIcon& imagen,
                         const Twips& t);
// A text box; `largo` is its MaxLength (0: no limit).
QLineEdit* Caja(QWidget* padre, const QString& nombre, const Twips& t, int largo = 0);

// A caption and its control on one row: the caption at `xRotulo`, `anchoRotulo`
// wide, at the control's top and height; the control placed at `t`.
template <class W>
W* Fila(QWidget* padre, const QString& rotulo, int xRotulo, int anchoRotulo, W* control, const Twips& t) {
    Rotulo(padre, rotulo, {xRotulo, t.y, anchoRotulo, t.alto});
    return Colocar(control, t);
}

// The same controls for a window that Qt's layouts arrange: made and named,
// the layout places them.
template <class W>
W* Control(QWidget* padre, const QString& nombre) {
    return Nombrar(new W(padre), nombre);
}
// A caption of a layout's row, aligned right against its control.
QLabel* RotuloFila(QWidget* padre, const QString& texto);
QPushButton* Boton(QWidget* padre, const QString& nombre, const QString& texto);
QPushButton* BotonImagen(QWidget* padre, const QString& nombre, const QString& texto, const QIcon& imagen);
QLineEdit* Caja(QWidget* padre, const QString& nombre, int largo = 0);
// A row of a grid layout: the caption (made beside the control, aligned right)
// in column 0, the control from column 1 over `columnas` columns.
QLabel* FilaRejilla(QGridLayout* g, int fila, const QString& rotulo, QWidget* control, int columnas = 1);

}  // namespace orv
