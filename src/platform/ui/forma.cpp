#include "platform/ui/forma.h"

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
    if (largo > 0) e->setMaxLength(largo);
    return e;
}

}  // namespace orv
