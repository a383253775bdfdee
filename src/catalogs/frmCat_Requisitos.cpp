/*
 * Lists purchase requirements and edits one, each with a Spanish and an English description. The
 * list reads every requirement with option A when it is activated. It opens the editor with the
 * chosen row's code and both descriptions copied in. The editor checks both description boxes,
 * then writes with option A for a new requirement, or with option B and the code for an existing
 * one.
 */
#include "catalogs/frmCat_Requisitos.h"

#include <QLineEdit>

#include "core/session.h"

namespace orv {

// The code column has width 0, so each row shows only its two descriptions and is sorted by the
// first of them. copiar puts columns 1 and 2 into the editor's Descripcion_E and Descripcion_I
// boxes, and the code goes to IdRequisito.
frmCat_RequisitosCon::frmCat_RequisitosCon()
    : ListaCatalogo({
          .clase = QStringLiteral("frmCat_RequisitosCon"),
          .caption = QStringLiteral("Requisitos de Compra"),
          .titulo = QStringLiteral("•  Requisitos"),
          .lectura = LecturaLista::AlActivar,
          .leer = [](const QString&) { return Command::proc(QStringLiteral("ruxGetRequisitosCompra")).p(QStringLiteral("OPCION"), "A"); },
          .columnas = {{QStringLiteral("CODIGO"), QStringLiteral("IDREQUISITO"), 0},
                       {QStringLiteral("DESCRIPCION"), QStringLiteral("DESCRIPCION_E"), 3500},
                       {QStringLiteral("INGLES"), QStringLiteral("DESCRIPCION_I"), 3500}},
          .ordenarPor = 1,
          .editor = QStringLiteral("frmCat_RequisitosData"),
          .cajaId = QStringLiteral("IdRequisito"),
          .copiar = {{1, QStringLiteral("Descripcion_E")}, {2, QStringLiteral("Descripcion_I")}},
      }) {}

frmCat_RequisitosData::frmCat_RequisitosData()
    : EditorCatalogo({
          .clase = QStringLiteral("frmCat_RequisitosData"),
          .caption = QStringLiteral("Requisitos de Compra"),
          .titulo = QStringLiteral("•  Requisitos"),
          .lista = QStringLiteral("frmCat_RequisitosCon"),
          .cajaId = QStringLiteral("IdRequisito"),
          .campos = {{QStringLiteral("IdRequisito"), QStringLiteral("CODIGO:"), 5, SoloLectura, {}, 1000},
                     {QStringLiteral("Descripcion_E"), QStringLiteral("DESCRIPCION:"), 100, SeleccionarTodo | Mayusculas},
                     {QStringLiteral("Descripcion_I"), QStringLiteral("INGLES::"), 100, SeleccionarTodo | Mayusculas}},
          .respuesta = Respuesta::ErrnumErrdesc,
          .tras = TrasGrabar::PreguntarOtro,
          .recortar = true,
      }) {}

QList<Validacion> frmCat_RequisitosData::Validaciones() {
    return {Vacio(QStringLiteral("Descripcion_E"), QStringLiteral("DEBE INGRESAR UNA DESCRIPCION VALIDA")),
            Vacio(QStringLiteral("Descripcion_I"), QStringLiteral("DEBE INGRESAR UNA DESCRIPCION EN INGLES VALIDA"))};
}

// Both descriptions are sent as typed, whether the requirement is new or existing.
Command frmCat_RequisitosData::Escritura() {
    Command c = Command::proc(QStringLiteral("ruxSetRequisitosCompra"));
    c.p(QStringLiteral("DESCRIPCION_E"), caja(QStringLiteral("Descripcion_E"))->text())
        .p(QStringLiteral("DESCRIPCION_I"), caja(QStringLiteral("Descripcion_I"))->text());
    // NuevoRegistro -1 marks a new requirement, which is sent without an id. Any other value sends
    // option B with the code box's text passed through IdSinComillas.
    if (NuevoRegistro == -1)
        c.p(QStringLiteral("OPCION"), "A");
    else
        c.p(QStringLiteral("OPCION"), "B").p(QStringLiteral("IDREQUISITO"), IdSinComillas(caja(QStringLiteral("IdRequisito"))->text()));
    return c;
}

}  // namespace orv
