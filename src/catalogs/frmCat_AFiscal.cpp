/*
 * Defines the bonded-warehouse list and its editor mostly by configuration. The list reads every
 * warehouse through ruxGetAFiscal option 01 when it loads. The editor adds reading one record, two
 * checks and the write command. A record moves between the screen and the procedures through the
 * same six text fields, listed once in GetAFiscalData and again in Escritura, so a new field must
 * be added to both loops and to .campos.
 */
#include "catalogs/frmCat_AFiscal.h"

#include <QLabel>
#include <QLineEdit>

#include "core/funciones.h"
#include "core/session.h"
#include "platform/db/conexion.h"

namespace orv {

// The IdAFiscal column is given width 0, so each row carries its key without showing it.
frmCat_AFiscalCon::frmCat_AFiscalCon()
    : ListaCatalogo({
          .clase = QStringLiteral("frmCat_AFiscalCon"),
          .caption = QStringLiteral("Almacenes Fiscales"),
          .titulo = QString(),
          .lectura = LecturaLista::AlCargar,
          .leer = [](const QString&) { return Command::proc(QStringLiteral("ruxGetAFiscal")).p(QStringLiteral("Opcion"), "01"); },
          .columnas = {{QStringLiteral("IdAFiscal"), QStringLiteral("IdAFiscal"), 0},
                       {QStringLiteral("Almacen Fiscal"), QStringLiteral("AlmacenFiscal"), 4000}},
          .editor = QStringLiteral("frmCat_AFiscalData"),
          .cajaId = QStringLiteral("IdAFiscal"),
          .marcador = QString(),  // the editor writes its own at load
          .enterModifica = true,
          .tamano = QSize(6000, 5500),
      }) {}

frmCat_AFiscalData::frmCat_AFiscalData()
    : EditorCatalogo({
          .clase = QStringLiteral("frmCat_AFiscalData"),
          .caption = QStringLiteral("Almacenes Fiscales"),
          .titulo = QString(),
          .lista = QStringLiteral("frmCat_AFiscalCon"),
          .cajaId = QStringLiteral("IdAFiscal"),
          .campos = {{QStringLiteral("IdAFiscal"), QStringLiteral("Código:"), 0, SoloLectura, {}, 1200},
                     {QStringLiteral("AlmacenFiscal"), QStringLiteral("Descripción:"), 100},
                     {QStringLiteral("Direccion"), QStringLiteral("Dirección:"), 200},
                     {QStringLiteral("Telefonos"), QStringLiteral("Teléfonos:"), 50},
                     {QStringLiteral("webSite"), QStringLiteral("Página Web:"), 150, Minusculas},
                     {QStringLiteral("eMail"), QStringLiteral("e-mail:"), 150, Minusculas},
                     {QStringLiteral("Contacto"), QStringLiteral("Contacto:"), 100}},
          .respuesta = Respuesta::Error,
          .tituloError = QStringLiteral("Error"),
          .tras = TrasGrabar::Cerrar,
          .lectorLista = QStringLiteral("GetAFiscal"),
          .auditoria = true,
          .leerUnaVez = true,
          .tamano = QSize(7500, 5200),
      }) {}

// After the base load, a new record shows Auto... in the read-only code box. A new record has
// NuevoRegistro -1, the same value that makes Escritura send option 01, and that write carries no
// id.
void frmCat_AFiscalData::Cargar() {
    EditorCatalogo::Cargar();
    if (NuevoRegistro == -1) caja(QStringLiteral("IdAFiscal"))->setText(QStringLiteral("Auto..."));
}

// Reads one warehouse by option 02, keyed by the code box with IdSinComillas applied. An empty
// result leaves every box as it was.
void frmCat_AFiscalData::GetAFiscalData() {
    Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetAfiscal"))
                                .p(QStringLiteral("Opcion"), "02")
                                .p(QStringLiteral("IdAFiscal"), IdSinComillas(caja(QStringLiteral("IdAFiscal"))->text())));
    if (rs.vacio()) return;
    // IdAFiscal is not in this list, so the code box keeps the value it was opened with.
    for (const char* campo : {"AlmacenFiscal", "Direccion", "Telefonos", "eMail", "webSite", "Contacto"})
        caja(QLatin1String(campo))->setText(rs[QLatin1String(campo)].str());
    MostrarAuditoria(rs);
}

QList<Validacion> frmCat_AFiscalData::Validaciones() {
    // Each condition is true in the bad case. The description fails at three characters or fewer
    // after trimming, so ' ABC ' (3) fails and 'ABCD' (4) passes.
    return {{[this] { return caja(QStringLiteral("AlmacenFiscal"))->text().trimmed().size() <= 3; },
             QStringLiteral("La descripcion es obligatoria"), QStringLiteral("Error")},
            {[this] {
                 // A blank or all-space e-mail passes; only a non-blank address that EmailValido
                 // rejects trips the message.
                 const QString correo = caja(QStringLiteral("eMail"))->text();
                 return !correo.trimmed().isEmpty() && !EmailValido(correo);
             },
             QStringLiteral("El email es invalido"), QStringLiteral("Error")}};
}

Command frmCat_AFiscalData::Escritura() {
    Command c = Command::proc(QStringLiteral("ruxSetAFiscal"));
    // Option 01 goes without an id. Option 02 names the row to change by the code box, with
    // IdSinComillas applied as in GetAFiscalData.
    if (NuevoRegistro == -1)
        c.p(QStringLiteral("Opcion"), "01");
    else
        c.p(QStringLiteral("Opcion"), "02").p(QStringLiteral("IdAFiscal"), IdSinComillas(caja(QStringLiteral("IdAFiscal"))->text()));
    for (const char* campo : {"AlmacenFiscal", "Direccion", "Telefonos", "eMail", "webSite", "Contacto"})
        c.p(QLatin1String(campo), caja(QLatin1String(campo))->text());
    c.p(QStringLiteral("IdUsuario"), UsuarioActual);
    return c;
}

}  // namespace orv
