#include "payments/orden.h"

#include "core/session.h"
#include "core/sistema.h"
#include "orders/arOC.h"
#include "platform/db/conexion.h"
#include "platform/ui/seam.h"

namespace orv {

arOC* ImprimirOrdenGasto(qint64 numero) {
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetOrdenesCompra"))
                                      .p(QStringLiteral("OPCION"), "L")
                                      .p(QStringLiteral("NUMERO"), numero));
    if (rs.vacio()) {
        MsgError(QStringLiteral("NO SE ENCONTRO LA ORDEN %1; NO SE PUEDE IMPRIMIR.").arg(numero));
        return nullptr;
    }
    auto* r = report::Report::fresh<arOC>();
    if (rs["TIPO"].str().trimmed().compare(QLatin1String("E"), Qt::CaseInsensitive) == 0) {
        static const char* const kIngles[][2] = {
            {"lOc", "P.O."}, {"lFecha", "DATE:"}, {"lSol", "REQUESTED BY:"}, {"lElab", "MADE BY:"},
            {"lAut", "APPROVED BY:"}, {"pMoneda", "Currency"}, {"lPro", "Principal Seller:"}, {"pDir", "Adress:"},
            {"pTel", "Tels:"}, {"pFax", "Fax:"}, {"pTo", "TO:"}, {"pDocumentos", "PLEASE INCLUDE THIS DOCUMENTATION"},
            {"dCodigo", "ITEM ID"}, {"dArticulo", "DESCRIPTION"}, {"dCantidad", "QUANTITY"},
            {"dPrecio", "UNIT VALUE"}, {"pVenta", "Terms of Sale:"}, {"pPago", "Terms of Payment:"}};
        for (const auto& i : kIngles) r->label(QString::fromLatin1(i[0])).caption = QString::fromLatin1(i[1]);
        r->label(QStringLiteral("lMoneda")).caption = rs["MonI"].str();
    } else {
        r->label(QStringLiteral("lMoneda")).caption = rs["MonE"].str();
    }
    // The currency sign prints as a literal before each amount.
    const QString formato = QStringLiteral("\"") + rs["Signo"].str() + QStringLiteral("\" ##,##0.00");
    for (const char* f : {"fPrecio", "fTotal", "tTotal"}) r->field(QString::fromLatin1(f)).format(formato);
    r->picture(QStringLiteral("WMark")).picture =
        ImagenLista(rs["ESTADO"].str().trimmed().compare(QLatin1String("A"), Qt::CaseInsensitive) == 0 ? 4 : 9);
    r->picture(QStringLiteral("LogCorp")).picture = ImagenLista(LogoIndex);
    r->dcRepo.set(CadenaConexion, Command::proc(QStringLiteral("ruxGetOrdenesCompra"))
                                      .p(QStringLiteral("OPCION"), "6")
                                      .p(QStringLiteral("NUMERO"), numero));
    r->numero = QString::number(numero);
    r->label(QStringLiteral("lUsuario")).caption = UsuarioActual;
    try {
        r->show();
    } catch (...) {
        r->unload();
        throw;
    }
    return r;
}

}  // namespace orv
