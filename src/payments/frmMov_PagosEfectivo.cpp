/*
 * Petty-cash payment window on PagoDiario: it adds custodian and fund combos, lists the funds from
 * option 'R', refuses to go on through Completo until both are chosen, and builds the 'G' record
 * from their tags.
 */
#include "payments/frmMov_PagosEfectivo.h"

#include <QPushButton>

#include "core/session.h"
#include "payments/formulario.h"
#include "platform/base/valnumero.h"
#include "platform/db/conexion.h"
#include "platform/ui/controls/datacombo.h"
#include "platform/ui/forma.h"

namespace orv {

frmMov_PagosEfectivo::frmMov_PagosEfectivo()
    : PagoDiario(QStringLiteral("frmMov_PagosEfectivo"), QStringLiteral("Pagos Efectivo Cajas Chicas"), "CuentaCaja",
                 QStringLiteral("No se contabilizara el pago por carecer de cuenta de caja chica")) {
    Custodio = new DataCombo(QStringLiteral("Custodio"), this);
    Custodio->setSoloLista(true);
    nCustodio = Boton(this, QStringLiteral("nCustodio"), QStringLiteral("+"), {6840, 2920, 400, 315});
    nCustodio->setToolTip(QStringLiteral("Agregar Custodio"));
    CajaChica = new DataCombo(QStringLiteral("CajaChica"), this);
    CajaChica->setSoloLista(true);
    FilasFormulario(this, {
        {QStringLiteral("Se entregara a:"), Custodio, 4800},
        {QStringLiteral("Caja Chica:"), CajaChica, 4800},
    }, 7);
    Colocar(btActualizar, {3960, 3840, 1500, 450});
    Colocar(btRegresar, {5640, 3840, 1500, 450});
    setFixedSize(tw(7560), tw(4500));
    // Both tags start at "0", which Completo treats as nothing chosen.
    SetTag(Custodio, QStringLiteral("0"));
    SetTag(CajaChica, QStringLiteral("0"));

    // Each choice stores the row's second column, its id, as the tag that Completo and Registro
    // read.
    on(Custodio, &DataCombo::ItemChange, [this](int fila) { SetTag(Custodio, Custodio->Columns(fila, 1)); });
    on(CajaChica, &DataCombo::ItemChange, [this](int fila) { SetTag(CajaChica, CajaChica->Columns(fila, 1)); });
    on(nCustodio, &QPushButton::clicked, [this] { AgregarCustodio(); });
}

void frmMov_PagosEfectivo::Cargar() {
    CargarCustodios();
    CargarCajasChicas();
}

void frmMov_PagosEfectivo::CargarCustodios() { LlenarCustodios(Custodio); }

void frmMov_PagosEfectivo::CargarCajasChicas() {
    CajaChica->Clear();
    // The tag is reset because the previous choice may not be in the reloaded list.
    SetTag(CajaChica, QStringLiteral("0"));
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetSeguimientos")).p(QStringLiteral("Opcion"), "R"));
    for (int i = 0; i < rs.RecordCount(); ++i)
        CajaChica->AddItem(QStringList{rs.valor(i, "CCCOMPRAS").str(), rs.valor(i, "IdCCCompras").str()});
}

void frmMov_PagosEfectivo::AgregarCustodio() {
    PedirCustodio();
    // Reloaded so that a custodian just added can be chosen.
    CargarCustodios();
}

// The fund is checked before the custodian, so with neither chosen only the fund message shows.
bool frmMov_PagosEfectivo::Completo() {
    if (ValNumero(orv::Tag(CajaChica)) == 0) {
        MsgError(QStringLiteral("Debe seleccionar una caja chica"));
        return false;
    }
    if (ValNumero(orv::Tag(Custodio)) == 0) {
        MsgError(QStringLiteral("Debe seleccionar un responsable de recibir el dinero"));
        return false;
    }
    return true;
}

// The fund and custodian ids are sent as integers parsed from the tags.
Command frmMov_PagosEfectivo::Registro() const {
    return Command::proc(QStringLiteral("ruxSetSeguimientos"))
        .p(QStringLiteral("Opcion"), "G")
        .p(QStringLiteral("IdTabla"), IdGasto())
        .p(QStringLiteral("IdCCCompras"), qint64(ValNumero(orv::Tag(CajaChica))))
        .p(QStringLiteral("IdCustodio"), qint64(ValNumero(orv::Tag(Custodio))))
        .p(QStringLiteral("IdUsuario"), UsuarioActual)
        .p(QStringLiteral("TasaPago"), TasaPago());
}

}  // namespace orv
