// The order query's own print of the printed order: English captions for an
// order from abroad (the signatures heading stays Spanish), no fax caption of
// installation 23 and never the authorization tools.
#include "core/session.h"
#include "core/sistema.h"
#include "orders/arOC.h"
#include "orders/query/frmCon_OrdenesCon.h"
#include "platform/db/conexion.h"

namespace orv {

// Prints one order by number. Option "L" reads the header row that decides captions, formats and
// watermark. The report then reads its own rows through option "F" on the session connection once
// it is shown.
void ImprimirOrdenConsulta(qint64 numero) {
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetOrdenesCompra"))
                                      .p(QStringLiteral("OPCION"), "L")
                                      .p(QStringLiteral("NUMERO"), numero));
    // No header row means no such order, and nothing is created or shown.
    if (rs.vacio()) return;
    auto* r = report::Report::fresh<arOC>();
    // A type of "E", trimmed and compared case-insensitively, swaps in the English captions and
    // the MonI currency caption. Any other type keeps the layout's Spanish captions and uses MonE.
    if (rs["TIPO"].str().trimmed().compare(QLatin1String("E"), Qt::CaseInsensitive) == 0) {
        static const char* const kIngles[][2] = {
            {"lOc", "P.O."}, {"lFecha", "DATE:"}, {"lSol", "REQUESTED BY:"}, {"lElab", "MADE BY:"},
            {"lAut", "APPROVED BY:"}, {"pMoneda", "Currency"}, {"lPro", "Principal Seller:"}, {"pDir", "Adress:"},
            {"pTel", "Tels:"}, {"pFax", "Fax:"}, {"pTo", "TO:"}, {"pDocumentos", "PLEASE INCLUDE THIS DOCUMENTATION"},
            {"dCodigo", "Item Id"}, {"dArticulo", "Descripcion"}, {"dCantidad", "Packing"},
            {"dPrecio", "Packing Price"}, {"PrecioK", "Unit Price"}, {"CantidadK", "Quantity"},
            {"pVenta", "Terms of Sale:"}, {"pPago", "Terms of Payment:"}};
        for (const auto& i : kIngles) r->label(QString::fromLatin1(i[0])).caption = QString::fromLatin1(i[1]);
        r->label(QStringLiteral("lMoneda")).caption = rs["MonI"].str();
    } else {
        r->label(QStringLiteral("lMoneda")).caption = rs["MonE"].str();
    }
    // The currency sign is quoted so the format prints it literally. With sign Q, prices get "Q"
    // ##,##0.0000 (four decimals) and totals get "Q" ##,##0.00 (two decimals).
    const QString signo = QStringLiteral("\"") + rs["Signo"].str() + QStringLiteral("\"");
    for (const char* f : {"fPrecio", "fPrecioK"}) r->field(QString::fromLatin1(f)).format(signo + QStringLiteral(" ##,##0.0000"));
    for (const char* f : {"fTotal", "tTotal"}) r->field(QString::fromLatin1(f)).format(signo + QStringLiteral(" ##,##0.00"));
    // A state of "A" takes list image 4 as the watermark; every other state takes image 9.
    r->picture(QStringLiteral("WMark")).picture =
        ImagenLista(rs["ESTADO"].str().trimmed().compare(QLatin1String("A"), Qt::CaseInsensitive) == 0 ? 4 : 9);
    r->picture(QStringLiteral("LogCorp")).picture = ImagenLista(LogoIndex);
    r->dcRepo.set(CadenaConexion, Command::proc(QStringLiteral("ruxGetOrdenesCompra"))
                                      .p(QStringLiteral("OPCION"), "F")
                                      .p(QStringLiteral("NUMERO"), numero));
    r->numero = QString::number(numero);
    r->label(QStringLiteral("lUsuario")).caption = UsuarioActual;
    // If showing fails, the report is unloaded before the error is rethrown, so the caller still
    // receives the original exception.
    try {
        r->show();
    } catch (...) {
        r->unload();
        throw;
    }
}

}  // namespace orv
