// The prints of the apportionment list: "Imprimir" (the selected row in its
// layout) and "Command1" (one PDF file per apportionment of up to 2022).
#include <QDir>

#include "costing/arMov_Prorrateos.h"
#include "costing/prorrateos.h"
#include "platform/base/formato.h"
#include "platform/base/valnumero.h"
#include "platform/db/conexion.h"
#include "platform/ui/seam.h"

namespace orv {

namespace {

void Prorratear(qint64 numero) {
    Ejecutar(Command::proc(QStringLiteral("ruxSetProrrateos")).p(QStringLiteral("OPCION"), "H").p(QStringLiteral("NUMERO"), numero));
}

// A date as the list shows it ("dd-MMM-yyyy", the formatter's month names);
// an invalid date when the text is not one.
QDate FechaListada(const QString& texto) {
    const QStringList partes = texto.trimmed().split(QLatin1Char('-'));
    if (partes.size() != 3) return {};
    for (int m = 1; m <= 12; ++m) {
        const QString mes = FormatoFecha(QDateTime(QDate(2000, m, 1), QTime()), QStringLiteral("MMM"));
        if (mes.compare(partes[1], Qt::CaseInsensitive) == 0) return QDate(partes[2].toInt(), m, partes[0].toInt());
    }
    return {};
}

}  // namespace

void frmMov_ProrrateosCon::Imprimir() {
    const QTreeWidgetItem* it = lvData->ListItems() > 0 ? lvData->selectedItem() : nullptr;
    if (!it) return;
    const qint64 numero = qint64(ValNumero(ListView::SubItem(it, 0)));
    Prorratear(numero);
    // From the list the currency line keeps its design text.
    ImprimirProrrateo(numero, QString(), DisenoDe(ListView::SubItem(it, 5)));
}

// Every listed apportionment dated up to the end of 2022, in the normal
// layout, to the folder of the batch; a file that cannot be written does not
// stop the others, and the ones missing are named at the end.
void frmMov_ProrrateosCon::ExportarPdfs() {
    const QDate limite(2022, 12, 31);
    const QString carpeta = CarpetaPdfProrrateos();
    QStringList fallidos;
    bool carpetaLista = false;
    for (int i = 1; i <= lvData->ListItems(); ++i) {
        const QTreeWidgetItem* it = lvData->Item(i);
        const QDate fecha = FechaListada(ListView::SubItem(it, 1));
        if (!fecha.isValid() || fecha > limite) continue;
        const QString texto = ListView::SubItem(it, 0);
        const qint64 numero = qint64(ValNumero(texto));
        Prorratear(numero);
        arMov_ProrrateosNormal r;
        LlenarProrrateo(r, numero, QString());
        if (!carpetaLista) carpetaLista = QDir().mkpath(carpeta);
        const QString archivo = QDir(carpeta).filePath(NombrePdfProrrateo(texto, ListView::SubItem(it, 4)));
        if (!carpetaLista || !r.exportPdf(archivo)) fallidos << texto;
    }
    if (!fallidos.isEmpty())
        MsgError(QStringLiteral("No se pudieron exportar a ") + QDir::toNativeSeparators(carpeta) +
                 QStringLiteral(" los prorrateos: ") + fallidos.join(QStringLiteral(", ")));
}

}  // namespace orv
