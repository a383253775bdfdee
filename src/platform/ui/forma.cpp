/*
 * Makes labels, push buttons and text boxes on a parent widget and names them through Nombrar, so
 * an empty name leaves the object name unset. The overloads that take a Twips also place the
 * control with Colocar, which turns each twip value into pixels (e.g. 840 twips become 56 px). The
 * overloads without one leave placement to a Qt layout, and FilaRejilla puts a right-aligned
 * caption and its control on a grid row.
 */
#include "platform/ui/forma.h"

#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace orv {

QLabel* Rotulo(QWidget* padre, const QString& texto, const Twips& t, const QString& nombre) {
    return Colocar(Nombrar(new QLabel(texto, padre), nombre), t);
}

QPushButton* Boton(QWidget* padre, const QString& nombre, const QString& texto, const Twips& t) {
    return Colocar(Nombrar(new QPushButton(texto, padre), nombre), t);
}

QPushButton* BotonImagen(QWidget* padre, const QString& nombre, const QString& texto, const QIcon& imagen,
                         const Twips& t) {
    return Colocar(Nombrar(new QPushButton(imagen, texto, padre), nombre), t);
}

QLineEdit* Caja(QWidget* padre, const QString& nombre, const Twips& t, int largo) {
    auto* e = Colocar(Nombrar(new QLineEdit(padre), nombre), t);
    // A largo of 0 or less keeps Qt's own maximum length.
    if (largo > 0) e->setMaxLength(largo);
    return e;
}

QLabel* RotuloFila(QWidget* padre, const QString& texto) {
    auto* l = new QLabel(texto, padre);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

QPushButton* Boton(QWidget* padre, const QString& nombre, const QString& texto) {
    return Nombrar(new QPushButton(texto, padre), nombre);
}

QPushButton* BotonImagen(QWidget* padre, const QString& nombre, const QString& texto, const QIcon& imagen) {
    return Nombrar(new QPushButton(imagen, texto, padre), nombre);
}

QLineEdit* Caja(QWidget* padre, const QString& nombre, int largo) {
    auto* e = Nombrar(new QLineEdit(padre), nombre);
    if (largo > 0) e->setMaxLength(largo);
    return e;
}

QLabel* FilaRejilla(QGridLayout* g, int fila, const QString& rotulo, QWidget* control, int columnas) {
    // The caption is made on the control's parent widget, so the control should already sit on its
    // window when this runs.
    QLabel* l = RotuloFila(control->parentWidget(), rotulo);
    g->addWidget(l, fila, 0);
    g->addWidget(control, fila, 1, 1, columnas);
    return l;
}

}  // namespace orv
