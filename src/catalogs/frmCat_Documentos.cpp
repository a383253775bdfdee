/*
 * Defines the purchase document type catalog as two configured windows. The list reads every type
 * through ruxGetDocumentosCompra when it activates, and it opens the editor on a chosen row. The
 * editor checks the description and writes it through ruxSetDocumentosCompra. The shared
 * NuevoRegistro value decides whether the editor adds a type (OPCION A) or changes one (OPCION B).
 */
#include "catalogs/frmCat_Documentos.h"

#include <QLineEdit>

#include "core/session.h"

namespace orv {

// The list reads its rows on activation with OPCION A. The CODIGO column has width 0, so only the
// description shows. ordenarPor selects column index 1. The chosen code is handed to the editor's
// IdDocumento box, and column 1 is paired with the editor's Descripcion box.
frmCat_DocumentosCon::frmCat_DocumentosCon()
    : ListaCatalogo({
          .clase = QStringLiteral("frmCat_DocumentosCon"),
          .caption = QStringLiteral("Documentos de Compra"),
          .titulo = QStringLiteral("•  Documentos"),
          .lectura = LecturaLista::AlActivar,
          .leer = [](const QString&) { return Command::proc(QStringLiteral("ruxGetDocumentosCompra")).p(QStringLiteral("OPCION"), "A"); },
          .columnas = {{QStringLiteral("CODIGO"), QStringLiteral("IDDOCUMENTO"), 0},
                       {QStringLiteral("DESCRIPCION"), QStringLiteral("DESCRIPCION"), 5500}},
          .ordenarPor = 1,
          .editor = QStringLiteral("frmCat_DocumentosData"),
          .cajaId = QStringLiteral("IdDocumento"),
          .copiar = {{1, QStringLiteral("Descripcion")}},
      }) {}

// The code box is read-only and 1000 wide. The description takes up to 100 characters, is
// upper-cased and is selected on focus. After a save the user is asked about entering another
// type.
frmCat_DocumentosData::frmCat_DocumentosData()
    : EditorCatalogo({
          .clase = QStringLiteral("frmCat_DocumentosData"),
          .caption = QStringLiteral("Documentos Compra"),
          .titulo = QStringLiteral("•  Documentos"),
          .lista = QStringLiteral("frmCat_DocumentosCon"),
          .cajaId = QStringLiteral("IdDocumento"),
          .campos = {{QStringLiteral("IdDocumento"), QStringLiteral("CODIGO:"), 5, SoloLectura, {}, 1000},
                     {QStringLiteral("Descripcion"), QStringLiteral("DESCRIPCION:"), 100, SeleccionarTodo | Mayusculas}},
          .respuesta = Respuesta::ErrnumErrdesc,
          .tras = TrasGrabar::PreguntarOtro,
          .recortar = true,
          .tamano = QSize(7000, 2700),
      }) {}

QList<Validacion> frmCat_DocumentosData::Validaciones() {
    // The one rule: an empty description is refused with the message given.
    return {Vacio(QStringLiteral("Descripcion"), QStringLiteral("DEBE INGRESAR UNA DESCRIPCION VALIDA"))};
}

Command frmCat_DocumentosData::Escritura() {
    Command c = Command::proc(QStringLiteral("ruxSetDocumentosCompra"));
    c.p(QStringLiteral("DESCRIPCION"), caja(QStringLiteral("Descripcion"))->text());
    // A NuevoRegistro of -1 marks a new type. Any other value updates the type whose code is in
    // IdDocumento, with quotes removed by IdSinComillas.
    if (NuevoRegistro == -1)
        c.p(QStringLiteral("OPCION"), "A");
    else  // the type's code travels under the requirement catalog's parameter name
        c.p(QStringLiteral("OPCION"), "B").p(QStringLiteral("IDREQUISITO"), IdSinComillas(caja(QStringLiteral("IdDocumento"))->text()));
    return c;
}

void frmCat_DocumentosData::LimpiarCampos() {
    QLineEdit* d = caja(QStringLiteral("Descripcion"));
    d->clear();
    // The focus returns to the description, ready for the next entry.
    d->setFocus();
}

}  // namespace orv
