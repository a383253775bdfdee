#pragma once
// The country box of the agency and port editors: orange, with its tool tip;
// it takes no typing, and F1 (on key-up) or a double click opens the country
// lookup, which writes the country's id into the box's Tag and its name into
// its text.
#include <QKeyEvent>
#include <QLineEdit>

#include "platform/ui/consulta.h"
#include "platform/ui/controls/teclado.h"
#include "platform/ui/medidas.h"
#include "platform/ui/ventana.h"

namespace orv {

inline void ConsultaPais(Ventana* ventana, QLineEdit* IdPais) {
    TipoConsulta = 1;
    ModoConsulta = QStringLiteral("TAG");
    FormaOrigen = ventana;
    ControlDestino = IdPais;
    ventana->AbrirHija(Ventanas::obtener(QStringLiteral("zConsultas")));
}

inline void PrepararCajaPais(Ventana* ventana, QLineEdit* IdPais) {
    QPalette p = IdPais->palette();
    p.setColor(QPalette::Base, vbColor(0x0080C0FF));
    IdPais->setPalette(p);
    IdPais->setToolTip(QStringLiteral("Doble Click para Seleccionar un Pais"));
    IdPais->setReadOnly(true);
    FiltrarTeclas(IdPais, {Filtro::Ninguna});
    // Moves between the fields (Tab, and Enter or Esc through the window) still work.
    auto descartar = [](QKeyEvent* e) {
        switch (e->key()) {
        case Qt::Key_Tab: case Qt::Key_Backtab: case Qt::Key_Return: case Qt::Key_Enter: case Qt::Key_Escape: return false;
        default: return true;
        }
    };
    ventana->alTecla(IdPais, FaseTecla::Abajo, descartar);
    ventana->alTecla(IdPais, FaseTecla::Presionada, descartar);
    ventana->alTecla(IdPais, FaseTecla::Arriba, [ventana, IdPais](QKeyEvent* e) {
        if (e->key() == Qt::Key_F1) ConsultaPais(ventana, IdPais);
        return true;
    });
    ventana->alDobleClic(IdPais, [ventana, IdPais] { ConsultaPais(ventana, IdPais); });
}

}  // namespace orv
