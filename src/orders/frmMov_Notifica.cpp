/*
 * Runs an unattended two-step loop. Timer1 fetches the pending orders into the list and arms
 * Timer2. Timer2 renders the first order not yet skipped to a PDF through the arOC layout, marks
 * it on the server once the file exists, and arms Timer1 again. Each timer disables itself before
 * working, so only one step runs at a time and the steps strictly alternate, five seconds apart.
 * Orders that fail go into m_omitidas with their reason; this both refills the Motivo column after
 * each fetch and stops Timer2 from retrying them. Closing the window stops both timers.
 */
#include "orders/frmMov_Notifica.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>

#include "core/menu.h"
#include "core/sistema.h"
#include "orders/arOC.h"
#include "platform/db/conexion.h"
#include "platform/ui/controls/listview.h"
#include "platform/ui/controls/temporizador.h"

namespace orv {

namespace {
// Motivo is the seventh heading added in the constructor, after Firma at index 0, so its index is
// 6.
constexpr int kMotivo = 6;  // the column of the reason an order was skipped
}

// Both timers start disabled, so nothing is fetched until Cargar runs.
frmMov_Notifica::frmMov_Notifica() : Ventana(QStringLiteral("frmMov_Notifica")) {
    setWindowTitle(QStringLiteral("Form1"));
    resize(tw(9600), tw(3600));
    lvData = new ListView(QStringLiteral("lvData"), this);
    for (const char* h : {"Firma", "Numero", "Signo", "Descripcion", "VEmail", "EMail", "Motivo"})
        lvData->AgregarColumna(QString::fromLatin1(h), 1300);
    lvData->setGeometry(tw(120), tw(120), tw(9360), tw(3000));
    lblEstado = new QLabel(this);
    lblEstado->setObjectName(QStringLiteral("lblEstado"));
    lblEstado->setGeometry(tw(120), tw(3180), tw(9360), tw(285));
    Timer1 = new Temporizador(QStringLiteral("Timer1"), this);
    Timer1->setInterval(5000);
    Timer1->setEnabled(false);
    Timer2 = new Temporizador(QStringLiteral("Timer2"), this);
    Timer2->setInterval(5000);
    Timer2->setEnabled(false);
    on(Timer1, &Temporizador::Timer, [this] { Timer1_Timer(); });
    on(Timer2, &Temporizador::Timer, [this] { Timer2_Timer(); });
}

// Only Timer1 is armed here; Timer2 is armed at the end of each fetch.
void frmMov_Notifica::Cargar() { Timer1->setEnabled(true); }

// Fetch: the pending orders, in the server's order.
void frmMov_Notifica::Timer1_Timer() {
    // Disabling first makes the timer fire once per arming, which is what keeps fetch and render
    // from overlapping.
    Timer1->setEnabled(false);
    try {
        const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetOrdenesCompra")).p(QStringLiteral("Opcion"), 14));
        // The list is rebuilt from scratch, but m_omitidas survives the refill; value() gives an
        // empty reason for an order that was never skipped.
        lvData->Clear();
        for (int r = 0; r < rs.RecordCount(); ++r) {
            const QString numero = rs.valor(r, "Numero").str();
            lvData->AgregarItem(rs.valor(r, "Firma").str(),
                                {numero, rs.valor(r, "Signo").str(), rs.valor(r, "DescripcionE").str(),
                                 rs.valor(r, "V_Email").str(), rs.valor(r, "EMail").str(), m_omitidas.value(numero)});
        }
        lblEstado->clear();
    } catch (const std::exception& e) {
        // The window works unattended: the failure is shown and the cycle goes on.
        lblEstado->setText(QString::fromUtf8(e.what()));
    }
    // Armed after a failed fetch as well, so the loop never stops on a server error.
    Timer2->setEnabled(true);
}

// Render: the first order not skipped.
void frmMov_Notifica::Timer2_Timer() {
    Timer2->setEnabled(false);
    QTreeWidgetItem* item = nullptr;
    // ListView items are counted from 1 here, and column 1 holds Numero, the key of m_omitidas.
    for (int i = 1; i <= lvData->ListItems() && !item; ++i)
        if (!m_omitidas.contains(lvData->Item(i)->text(1))) item = lvData->Item(i);
    if (!item) {
        // With no order left to render, the loop goes straight back to fetching.
        Timer1->setEnabled(true);
        return;
    }
    lvData->setSelectedItem(item);
    const QString numero = item->text(1);
    QString motivo;
    try {
        motivo = GenerarPdfOrden(item->text(0), numero.toLongLong(), item->text(2), item->text(3));
        // The order is marked with option "02" only when GenerarPdfOrden returned no reason, that
        // is, only after a file was written. A skipped order stays pending on the server.
        if (motivo.isEmpty())
            Ejecutar(Command::proc(QStringLiteral("ruxSetOrdenesCompra"))
                         .p(QStringLiteral("Opcion"), "02")
                         .p(QStringLiteral("Numero"), numero.toLongLong()));
    } catch (const std::exception& e) {
        // A failure in either the render or the marking becomes the reason, so the order is
        // skipped from now on rather than retried every cycle.
        motivo = QString::fromUtf8(e.what());
    }
    if (!motivo.isEmpty()) {
        m_omitidas.insert(numero, motivo);
        item->setText(kMotivo, motivo);
    }
    Timer1->setEnabled(true);
}

// Returns an empty string on success; otherwise returns the reason no file was written.
QString frmMov_Notifica::GenerarPdfOrden(const QString& firma, qint64 numero, const QString& signo,
                                         const QString& descripcion) {
    const QString archivo = arOC::ArchivoPdf(firma);
    if (archivo.isEmpty()) return QStringLiteral("La orden no tiene nombre de archivo (Firma)");
    if (!QDir().mkpath(arOC::CarpetaPdf())) return QStringLiteral("No se pudo crear la carpeta ") + arOC::CarpetaPdf();
    // The old file is removed first, so the existence check after run() proves that this run wrote
    // the file.
    QFile::remove(archivo);

    arOC r;
    // Pairs of label name and caption. The nullptr entry gives lMoneda the caller's descripcion
    // instead of a fixed text.
    static const char* const kCaptions[][2] = {
        {"lOc", "P.O."}, {"lFecha", "DATE:"}, {"lSol", "REQUESTED BY:"}, {"lElab", "MADE BY:"},
        {"lAut", "APPROVED BY:"}, {"pMoneda", "Currency"}, {"lMoneda", nullptr}, {"lPro", "Principal Seller:"},
        {"pDir", "Adress:"}, {"pTel", "Tels:"}, {"pFax", "Fax:"}, {"pTo", "TO:"},
        {"pDocumentos", "PLEASE INCLUDE THIS DOCUMENTATION"}, {"dCodigo", "Item Id"}, {"dArticulo", "Descripcion"},
        {"dCantidad", "Packing"}, {"dPrecio", "Packing Price"}, {"PrecioK", "Unit Price"}, {"CantidadK", "Quantity"},
        {"pVenta", "Terms of Sale:"}, {"pPago", "Terms of Payment:"}};
    for (const auto& c : kCaptions)
        r.label(QString::fromLatin1(c[0])).caption = c[1] ? QString::fromLatin1(c[1]) : descripcion;
    // Signo goes inside double quotes so the number formats carry it as quoted text ahead of the
    // digits; for example, signo "US$" gives "\"US$\" ##,##0.00".
    const QString literal = QStringLiteral("\"") + signo + QStringLiteral("\"");
    r.field(QStringLiteral("fPrecio")).format(literal + QStringLiteral(" ##,##0.0000"));
    r.field(QStringLiteral("fTotal")).format(literal + QStringLiteral(" ##,##0.00"));
    r.field(QStringLiteral("tTotal")).format(literal + QStringLiteral(" ##,##0.00"));
    r.field(QStringLiteral("fPrecioK")).format(literal + QStringLiteral(" ##,##0.0000"));
    r.label(QStringLiteral("lblReporte")).caption = firma;
    r.picture(QStringLiteral("WMark")).picture = ImagenLista(4);
    r.picture(QStringLiteral("LogCorp")).picture = ImagenLista(LogoIndex);
    // The layout's data comes from ruxGetOrdenesCompra option "F" for this one order number.
    r.dcRepo.set(CadenaConexion, Command::proc(QStringLiteral("ruxGetOrdenesCompra"))
                                     .p(QStringLiteral("OPCION"), "F")
                                     .p(QStringLiteral("NUMERO"), numero));
    r.numero = QString::number(numero);
    r.label(QStringLiteral("lUsuario")).caption = QStringLiteral("sys");
    r.run();  // the layout writes the file at the end of its run
    if (!QFileInfo::exists(archivo)) return QStringLiteral("No se pudo escribir ") + archivo;
    return QString();
}

void frmMov_Notifica::AlCerrar() {
    // Both timers stop before the menu returns, so no fetch or render fires after the window is
    // closed.
    Timer1->setEnabled(false);
    Timer2->setEnabled(false);
    MostrarMenu();
}

}  // namespace orv
