/*
 * Lists purchase terms and edits one, each with a description and initials. The list reads every
 * term with option A when it is activated. It opens the editor with the row's code, description
 * and initials copied in. The editor checks both boxes, then writes with option A for a new term,
 * or with option B and the code for an existing one.
 */
#include "catalogs/frmCat_TC.h"

#include <QLineEdit>

#include "core/session.h"

namespace orv {

// Column 0 holds IDTC at width 0. copiar maps the visible columns 1 and 2 into the editor's
// Descripcion and Iniciales boxes.
frmCat_TCCon::frmCat_TCCon()
    : ListaCatalogo({
          .clase = QStringLiteral("frmCat_TCCon"),
          .caption = QStringLiteral("Terminos de Compra"),
          .titulo = QStringLiteral("•  Terminos de Compra"),
          .lectura = LecturaLista::AlActivar,
          .leer = [](const QString&) { return Command::proc(QStringLiteral("ruxGetTCCompra")).p(QStringLiteral("OPCION"), "A"); },
          .columnas = {{QStringLiteral("CODIGO"), QStringLiteral("IDTC"), 0},
                       {QStringLiteral("DESCRIPCION"), QStringLiteral("DESCRIPCION"), 5000},
                       {QStringLiteral("INICIALES"), QStringLiteral("INICIALES"), 1440}},
          .editor = QStringLiteral("frmCat_TCData"),
          .cajaId = QStringLiteral("IdTC"),
          .copiar = {{1, QStringLiteral("Descripcion")}, {2, QStringLiteral("Iniciales")}},
      }) {}

// The code box is read-only, so its text comes from the list row, not from typing.
frmCat_TCData::frmCat_TCData()
    : EditorCatalogo({
          .clase = QStringLiteral("frmCat_TCData"),
          .caption = QStringLiteral("Terminos de Compra"),
          .titulo = QStringLiteral("•  Terminos de Compra"),
          .lista = QStringLiteral("frmCat_TCCon"),
          .cajaId = QStringLiteral("IdTC"),
          .campos = {{QStringLiteral("IdTC"), QStringLiteral("CODIGO:"), 5, SoloLectura, {}, 1000},
                     {QStringLiteral("Descripcion"), QStringLiteral("DESCRIPCION:"), 100, SeleccionarTodo | Mayusculas},
                     {QStringLiteral("Iniciales"), QStringLiteral("INICIALES:"), 5, SeleccionarTodo | Mayusculas, {}, 1000}},
          .respuesta = Respuesta::ErrnumErrdesc,
          .tras = TrasGrabar::PreguntarOtro,
          .recortar = true,
      }) {}

QList<Validacion> frmCat_TCData::Validaciones() {
    return {Vacio(QStringLiteral("Descripcion"), QStringLiteral("DEBE INGRESAR UNA DESCRIPCION VALIDA")),
            Vacio(QStringLiteral("Iniciales"), QStringLiteral("DEBE INGRESAR UNA INICIAL VALIDA"))};
}

// Description and initials are sent as typed for both new and existing terms.
Command frmCat_TCData::Escritura() {
    Command c = Command::proc(QStringLiteral("ruxSetTCCompra"));
    c.p(QStringLiteral("DESCRIPCION"), caja(QStringLiteral("Descripcion"))->text())
        .p(QStringLiteral("INICIALES"), caja(QStringLiteral("Iniciales"))->text());
    // A new term (NuevoRegistro -1) is sent with option A and no id. Otherwise option B carries
    // the code box's text through IdSinComillas.
    if (NuevoRegistro == -1)
        c.p(QStringLiteral("OPCION"), "A");
    else
        c.p(QStringLiteral("OPCION"), "B").p(QStringLiteral("IDTC"), IdSinComillas(caja(QStringLiteral("IdTC"))->text()));
    return c;
}

}  // namespace orv
