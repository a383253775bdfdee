/*
 * Registers the check list of one purchase order in a WMS warehouse and prints it. The workbench
 * writes the order's internal number into the Numero label before opening this window. Activar
 * fills the warehouse combo and reads the user's remembered warehouse from the INI file; then
 * GetCheckList loads the order and GetAlmacenChk picks the warehouse to show. Imprimir either
 * registers an unregistered list or calls Opcion "22", and prints only if m_continuar is still
 * set. The combo's tag holds the chosen warehouse id, and m_referencia holds the one a change is
 * measured against.
 */
#include "receipts/frmMov_IngresosCheckList.h"

#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>

#include "core/datos.h"
#include "core/session.h"
#include "core/sistema.h"
#include "core/zcommon.h"
#include "platform/base/ini.h"
#include "platform/base/valnumero.h"
#include "platform/db/conexion.h"
#include "platform/ui/controls/datacombo.h"
#include "platform/ui/forma.h"
#include "receipts/arMov_OrdenesIngresosCHK.h"
#include "receipts/comun.h"

namespace orv {

using namespace recepcion;

std::function<int(int, int)> frmMov_IngresosCheckList::Sorteo = [](int lo, int hi) {
    // bounded excludes its upper limit, hence hi + 1: Sorteo(11, 99) yields 11 to 99 inclusive.
    return int(QRandomGenerator::global()->bounded(lo, hi + 1));
};

frmMov_IngresosCheckList::frmMov_IngresosCheckList() : Ventana(QStringLiteral("frmMov_IngresosCheckList")) {
    setWindowTitle(QStringLiteral("Check List de Ingresos"));
    setFixedSize(tw(6600), tw(2820));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, vbColor(0x00C0FFC0));
    setPalette(pal);

    Rotulo(this, QStringLiteral("Interno:"), {120, 150, 1200, 285});
    // The object names let other windows find these labels; frmMov_IngresosCon sets "Numero" by
    // name.
    Numero = Resaltar(Rotulo(this, QString(), {1380, 150, 1500, 285}, QStringLiteral("Numero")));
    Rotulo(this, QStringLiteral("O.C.:"), {3000, 150, 700, 285});
    OC = Resaltar(Rotulo(this, QString(), {3720, 150, 2700, 285}, QStringLiteral("OC")));
    Rotulo(this, QStringLiteral("Proveedor:"), {120, 540, 1200, 285});
    Proveedor = Resaltar(Rotulo(this, QString(), {1380, 540, 5100, 285}, QStringLiteral("Proveedor")));
    Rotulo(this, QStringLiteral("Almacen:"), {120, 960, 1200, 285});
    IdAlmacen = Colocar(new DataCombo(QStringLiteral("IdAlmacen"), this), {1380, 930, 5100, 315});
    IdAlmacen->setSoloLista(true);
    Rotulo(this, QStringLiteral("No. Check:"), {120, 1380, 1200, 285});
    IdChk = Resaltar(Rotulo(this, QString(), {1380, 1380, 2400, 285}, QStringLiteral("IdChk")));

    auto* cImprimir = Boton(this, QStringLiteral("cImprimir"), QStringLiteral("Imprimir"), {3960, 2220, 1215, 435});
    auto* cSalida = Boton(this, QStringLiteral("cSalida"), QStringLiteral("Salida"), {5265, 2220, 1215, 435});
    on(cImprimir, &QPushButton::clicked, [this] { Imprimir(); });
    on(cSalida, &QPushButton::clicked, [this] { close(); });
    // Picking a row goes through ElegirAlmacen, which keeps the tag and the reference in step.
    on(IdAlmacen, &DataCombo::ItemChange, [this](int fila) { ElegirAlmacen(fila); });
}

// Remembered settings are kept per user, in a section named "Compras-" followed by the current
// user.
QString frmMov_IngresosCheckList::ClaveIni() const { return QStringLiteral("Compras-") + UsuarioActual; }

void frmMov_IngresosCheckList::Activar() {
    LlenarComboLista(IdAlmacen, QStringLiteral("Almacen"), QStringLiteral("IdAlmacen"),
                     Command::proc(QStringLiteral("ruxGetWmsAlmacenes"))
                         .p(QStringLiteral("Opcion"), "17")
                         .p(QStringLiteral("IdUsuario"), UsuarioActual));
    m_recordado = LeerINI(ArchivoINI, ClaveIni(), QStringLiteral("IdAlmacen"), QString());
    // The order matters: GetAlmacenChk decides from m_registrado, which GetCheckList sets.
    GetCheckList();
    GetAlmacenChk();
}

void frmMov_IngresosCheckList::GetCheckList() {
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetOrdenesCompra"))
                                      .p(QStringLiteral("Opcion"), "41")
                                      .p(QStringLiteral("Numero"), qint64(ValNumero(Numero->text()))));
    // With no result, the labels and fields keep their earlier values.
    if (rs.vacio()) return;
    Proveedor->setText(rs.valor(0, "Proveedor").str());
    OC->setText(rs.valor(0, "OC").str());
    IdChk->setText(rs.valor(0, "IdChk").str());
    m_registrado = rs.valor(0, "IdAlmacen").entero();
    m_almacenRegistrado = rs.valor(0, "Almacen").str();
}

void frmMov_IngresosCheckList::GetAlmacenChk() {
    // A nonzero registered warehouse means the list is registered already. That warehouse is
    // shown, tagged, locked and made the reference.
    if (m_registrado != 0) {
        IdAlmacen->setText(m_almacenRegistrado);
        SetTag(IdAlmacen, QString::number(m_registrado));
        IdAlmacen->setEnabled(false);
        m_referencia = int(m_registrado);
        return;
    }
    IdAlmacen->setEnabled(true);
    // Otherwise the remembered warehouse, if there is one, becomes the reference and is looked up
    // by name. With none, the combo stays empty and the reference keeps its value.
    const int recordado = int(ValNumero(m_recordado));
    if (recordado == 0) return;
    m_referencia = recordado;
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetWMSAlmacenes"))
                                      .p(QStringLiteral("Opcion"), "18")
                                      .p(QStringLiteral("IdAlmacen"), qint64(recordado)));
    if (rs.vacio()) return;
    IdAlmacen->setText(rs.valor(0, "Almacen").str());
    SetTag(IdAlmacen, rs.valor(0, "IdAlmacen").str());
}

void frmMov_IngresosCheckList::ElegirAlmacen(int fila) {
    // The reference follows the user's previous choice.
    m_referencia = int(ValNumero(orv::Tag(IdAlmacen)));
    // Column 1 of the chosen row holds the warehouse id.
    SetTag(IdAlmacen, IdAlmacen->Columns(fila, 1));
}

void frmMov_IngresosCheckList::Imprimir() {
    // Reset on each click; RegistrarCheckList clears it to stop the printing.
    m_continuar = true;
    // "Automatico" in IdChk means no check list is registered yet. Otherwise only Opcion "22" is
    // called for the order before printing.
    if (IdChk->text() == QLatin1String("Automatico")) {
        RegistrarCheckList();
    } else {
        Ejecutar(Command::proc(QStringLiteral("ruxSetOrdenesCompra"))
                     .p(QStringLiteral("Opcion"), "22")
                     .p(QStringLiteral("Numero"), qint64(ValNumero(Numero->text())))
                     .p(QStringLiteral("IdUsuario"), UsuarioActual));
    }
    if (m_continuar) ImprimirCheckList();
}

void frmMov_IngresosCheckList::RegistrarCheckList() {
    const int almacen = int(ValNumero(orv::Tag(IdAlmacen)));
    if (almacen == 0) {
        MsgError(QStringLiteral("Debe seleccionar un almacen"));
        m_continuar = false;
        return;
    }
    if (almacen != m_referencia) {
        QString codigo;
        // Three two-digit draws always make a six-digit code; for example 23, 57 and 90 give
        // "235790". The reply must match it exactly.
        for (int i = 0; i < 3; ++i) codigo += QString::number(Sorteo(11, 99));
        const QString respuesta = InputBox(QStringLiteral("Ingrese el numero: ") + codigo,
                                           QStringLiteral("Se detecto cambio en el Almacen, Confirmar"), QString());
        if (respuesta != codigo) {
            MsgError(QStringLiteral("No se recibio el codigo correcto"));
            m_continuar = false;
            return;
        }
    }
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxSetOrdenesCompra"))
                                      .p(QStringLiteral("Opcion"), "21")
                                      .p(QStringLiteral("Numero"), qint64(ValNumero(Numero->text())))
                                      .p(QStringLiteral("IdUsuario"), UsuarioActual)
                                      .p(QStringLiteral("IdAlmacen"), qint64(almacen)));
    // An empty result counts as a failure with a fixed message. Otherwise an empty Error column
    // means success.
    const QString error = rs.vacio() ? QStringLiteral("No se registro el check list") : rs.valor(0, "Error").str();
    if (!error.isEmpty()) {
        MsgError(error);
        m_continuar = false;
        return;
    }
    // Only a registered check list moves the remembered warehouse and locks
    // the combo.
    EscribirINI(ArchivoINI, ClaveIni(), QStringLiteral("IdAlmacen"), QString::number(almacen));
    // The new IdChk is no longer "Automatico", so the next Imprimir takes the other branch.
    IdChk->setText(rs.valor(0, "IdChk").str());
    IdAlmacen->setText(rs.valor(0, "Almacen").str());
    IdAlmacen->setEnabled(false);
}

void frmMov_IngresosCheckList::ImprimirCheckList() {
    // The report is a shared instance. Its data source is the order's Opcion "42" query on the
    // current connection, and its company name, logo and user caption are set before it is shown.
    auto& r = report::Report::instance<arMov_OrdenesIngresosCHK>();
    r.dcRepo.set(CadenaConexion, Command::proc(QStringLiteral("ruxGetOrdenesCompra"))
                                     .p(QStringLiteral("Opcion"), "42")
                                     .p(QStringLiteral("Numero"), qint64(ValNumero(Numero->text()))));
    r.label(QStringLiteral("NomCorp")).caption = NomCorp;
    r.picture(QStringLiteral("LogCorp")).picture = LogoEmpresa().toImage();
    r.label(QStringLiteral("lUsuario")).caption = UsuarioActual;
    r.show();
}

void frmMov_IngresosCheckList::AlCerrar() {
    // Control is handed back to the workbench only when that window is still loaded.
    if (Ventana* con = Ventanas::cargada(QStringLiteral("frmMov_IngresosCon"))) Devolver(con);
}

}  // namespace orv
