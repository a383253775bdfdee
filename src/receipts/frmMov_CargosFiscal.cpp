/*
 * Spreads a charge typed in local currency over the bonded-warehouse stock entries the user
 * checks, weighting each entry by its stock value, and records the charge with each entry's old
 * and new unit costs. Choosing a warehouse fills the grid through GetExistencias. Checking a row,
 * or leaving Monto or Tasa, reruns CalcularCargo, which rewrites the two new-cost columns. Grabar
 * recalculates, saves a header, then saves one line per checked row. The grid's text is the only
 * store of the figures, so every number is read back from the displayed cells.
 */
#include "receipts/frmMov_CargosFiscal.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidgetItem>

#include "catalogs/cajacuenta.h"
#include "core/funciones.h"
#include "core/menu.h"
#include "core/session.h"
#include "platform/base/formato.h"
#include "platform/base/valnumero.h"
#include "platform/db/conexion.h"
#include "platform/ui/controls/listview.h"
#include "platform/ui/controls/teclado.h"
#include "platform/ui/forma.h"
#include "receipts/comun.h"

namespace orv {

using namespace recepcion;

namespace {

// Every rejection in this window goes through here, as an information box titled "Error".
void Aviso(const QString& texto) { MsgBox(texto, QStringLiteral("Error"), MsgIcon::Information); }

// Reads one grid cell back as a number, so the figures used are the ones shown, already cut to the
// displayed decimals.
double Valor(const QTreeWidgetItem* it, int col) { return ValNumero(ListView::SubItem(it, col)); }

}  // namespace

frmMov_CargosFiscal::frmMov_CargosFiscal() : Ventana(QStringLiteral("frmMov_CargosFiscal")) {
    setWindowTitle(QStringLiteral("Cargos a bodegas Fiscales"));
    setFixedSize(tw(12630), tw(6825));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, vbColor(0x00FFC0C0));
    setPalette(pal);

    Rotulo(this, QStringLiteral("Bodega:"), {120, 150, 2280, 285});
    // GetExistencias reads the warehouse id from the first five characters of this combo's text,
    // so the entries Cargar writes must keep that five-wide prefix.
    IdBodega = Control<QComboBox>(this, QStringLiteral("IdBodega"), {2400, 120, 6000, 315});
    IdBodega->setEditable(false);
    Rotulo(this, QStringLiteral("Descripcion del Cargo:"), {120, 570, 2280, 285});
    Descripcion = Caja(this, QStringLiteral("Descripcion"), {2400, 540, 8000, 315}, 100);
    Rotulo(this, QStringLiteral("Monto (Moneda Local):"), {120, 990, 2280, 285});
    Monto = Caja(this, QStringLiteral("Monto"), {2400, 960, 1800, 315}, 15);
    Rotulo(this, QStringLiteral("Tasa de Cambio:"), {120, 1410, 2280, 285});
    Tasa = Caja(this, QStringLiteral("Tasa"), {2400, 1380, 1800, 315}, 15);
    for (QLineEdit* e : {Monto, Tasa}) {
        e->setAlignment(Qt::AlignRight);
        FiltrarTeclas(e, {Filtro::Decimal});
    }

    lvData = new ListView(QStringLiteral("lvData"), this);
    lvData->setCheckboxes(true);
    lvData->AgregarColumna(QStringLiteral("Articulo"), 7056);
    lvData->AgregarColumna(QStringLiteral("Existencia"), 1764, QString(), Qt::AlignRight);
    lvData->AgregarColumna(QStringLiteral("Fecha Ingreso"), 2540, QString(), Qt::AlignCenter);
    lvData->AgregarColumna(QStringLiteral("Costo Local"), 2117, QString(), Qt::AlignRight);
    lvData->AgregarColumna(QStringLiteral("Costo US$."), 2117, QString(), Qt::AlignRight);
    // IdTabla is hidden at width 0. It carries each stock entry's key to the line records written
    // by Grabar.
    lvData->AgregarColumna(QStringLiteral("IdTabla"), 0);
    lvData->AgregarColumna(QStringLiteral("Nuevo CL."), 2117, QString(), Qt::AlignRight);
    lvData->AgregarColumna(QStringLiteral("Nuevo C$"), 2117, QString(), Qt::AlignRight);
    lvData->setGeometry(tw(120), tw(1860), tw(12390), tw(4200));
    // Checking or unchecking a row selects it and reapportions the charge at once, so the new-cost
    // columns follow the current checks.
    on(lvData, &ListView::ItemCheck, [this](QTreeWidgetItem* it) {
        lvData->setSelectedItem(it);
        CalcularCargo();
    });

    auto* btActualizar = Boton(this, QStringLiteral("btActualizar"), QStringLiteral("Grabar"), {9960, 6210, 1215, 435});
    auto* btRegresar = Boton(this, QStringLiteral("btRegresar"), QStringLiteral("Salir"), {11280, 6210, 1215, 435});
    on(btActualizar, &QPushButton::clicked, [this] { Grabar(); });
    on(btRegresar, &QPushButton::clicked, [this] { close(); });

    // Leaving a field runs its check; "Grabar" runs every check itself.
    AlValidar(this, IdBodega, [this] {
        // Leaving the warehouse combo reloads the grid, which drops any earlier checks. This check
        // never holds the focus.
        GetExistencias();
        return true;
    });
    AlValidar(this, Descripcion, [this] { return CheckDescripcion(); });
    AlValidar(this, Monto, [this] {
        if (!CheckMonto()) return false;
        // The amount is reformatted only after it passes its check; for example "1500" becomes
        // "1,500.00". The rate below keeps five decimals.
        Monto->setText(FormatoNumero(ValNumero(Monto->text()), kFormato));
        CalcularCargo();
        return true;
    });
    AlValidar(this, Tasa, [this] {
        if (!CheckTasa()) return false;
        Tasa->setText(FormatoNumero(ValNumero(Tasa->text()), QStringLiteral("##,##0.00000")));
        CalcularCargo();
        return true;
    });
    // Both buttons are left out of the leave-field checks, so pressing Salir is not held up by a
    // field that fails.
    SinValidar(btRegresar);
    SinValidar(btActualizar);
}

void frmMov_CargosFiscal::Cargar() {
    IdBodega->clear();
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetBodegas")).p(QStringLiteral("OPCION"), "K"));
    // Each entry reads as the id padded to five characters, then " - ", then the name. The first
    // entry is preselected when there is one.
    for (int r = 0; r < rs.RecordCount(); ++r)
        IdBodega->addItem(AlinearTexto(rs.valor(r, "IdBodega").valor(), 5, QStringLiteral("D")) + QStringLiteral(" - ") +
                          rs.valor(r, "Nombre").str());
    if (IdBodega->count() > 0) IdBodega->setCurrentIndex(0);
}

void frmMov_CargosFiscal::GetExistencias() {
    lvData->Clear();
    const QString bodega = IdBodega->currentText().left(5).trimmed();
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetExistencias"))
                                      .p(QStringLiteral("Opcion"), "G")
                                      .p(QStringLiteral("IdBodega"), bodega));
    for (int r = 0; r < rs.RecordCount(); ++r) {
        const Campo f = rs.valor(r, "Fecha");
        // The new-cost columns start at "0.00" until CalcularCargo fills them. A null entry date
        // shows as empty.
        lvData->AgregarItem(rs.valor(r, "Articulo").str(),
                            {FormatoNumero(rs.valor(r, "Cantidad").num(), kFormato),
                             f.esNulo() ? QString() : FormatoFecha(f.fechaHora(), QStringLiteral("dd-MMM-yyyy")),
                             FormatoNumero(rs.valor(r, "Costo_Local").num(), kFormato),
                             FormatoNumero(rs.valor(r, "Costo_US").num(), kFormato), rs.valor(r, "IdTabla").str(),
                             QStringLiteral("0.00"), QStringLiteral("0.00")});
    }
}

void frmMov_CargosFiscal::CalcularCargo() {
    const double monto = ValNumero(Monto->text());
    const double tasa = ValNumero(Tasa->text());
    double valor = 0;
    // First pass: reset every row's new costs and total the stock value (quantity times local
    // cost) of the checked rows. ListView items are numbered from 1.
    for (int i = 1; i <= lvData->ListItems(); ++i) {
        QTreeWidgetItem* it = lvData->Item(i);
        lvData->setSubItem(it, cNuevoLocal, QStringLiteral("0"));
        lvData->setSubItem(it, cNuevoUS, QStringLiteral("0"));
        if (ListView::Checked(it)) valor += Valor(it, cExistencia) * Valor(it, cCostoLocal);
    }
    // With nothing checked, or only checked rows worth zero, every row stays at "0" and nothing is
    // spread.
    if (valor == 0) return;
    for (int i = 1; i <= lvData->ListItems(); ++i) {
        QTreeWidgetItem* it = lvData->Item(i);
        if (!ListView::Checked(it)) continue;
        const double q = Valor(it, cExistencia);
        const double cL = Valor(it, cCostoLocal);
        const double cU = Valor(it, cCostoUS);
        // parte is the row's share of the checked stock value. Example: Monto 1,000 over A (10
        // units at 20, worth 200) and B (5 units at 160, worth 800). A's share is 0.2, giving
        // 1,000×0.2/10 + 20 = 40 a unit; B's share is 0.8, giving 800/5 + 160 = 320. With Tasa 50,
        // A's USD cost rises by 20×0.2/10 = 0.4.
        const double parte = q * cL / valor;
        // A row without quantity bears nothing; without a rate there is no
        // USD cost to show.
        const double local = q == 0 ? cL : monto * parte / q + cL;
        const double usd = tasa == 0 ? 0 : (q == 0 ? cU : (monto / tasa) * parte / q + cU);
        lvData->setSubItem(it, cNuevoLocal, FormatoNumero(local, kFormato));
        lvData->setSubItem(it, cNuevoUS, FormatoNumero(usd, kFormato));
    }
}

bool frmMov_CargosFiscal::CheckDescripcion() {
    if (!Descripcion->text().trimmed().isEmpty()) return true;
    Aviso(QStringLiteral("La descripcion es obligatoria"));
    return false;
}

bool frmMov_CargosFiscal::CheckMonto() {
    // Only a zero amount fails here.
    if (ValNumero(Monto->text()) != 0) return true;
    Aviso(QStringLiteral("El monto debe ser mayor que cero"));
    return false;
}

bool frmMov_CargosFiscal::CheckTasa() {
    if (ValNumero(Tasa->text()) != 0) return true;
    Aviso(QStringLiteral("Ingrese una tasa valida"));
    return false;
}

void frmMov_CargosFiscal::Grabar() {
    if (!Preguntar(QStringLiteral("Esta seguro de operar el cargo, este movimiento NO TIENE REVERSION"),
                   QStringLiteral("Continuar")))
        return;
    // All three checks run before any result is tested, so each failing field shows its own
    // message.
    const bool d = CheckDescripcion();
    const bool m = CheckMonto();
    const bool t = CheckTasa();
    if (!d || !m || !t) return;
    QList<QTreeWidgetItem*> marcadas;
    // Only checked rows are saved, and at least one is required.
    for (int i = 1; i <= lvData->ListItems(); ++i)
        if (ListView::Checked(lvData->Item(i))) marcadas << lvData->Item(i);
    if (marcadas.isEmpty()) {
        Aviso(QStringLiteral("Debe seleccionar al menos un articulo"));
        return;
    }
    // The new costs follow the amount and rate being saved.
    CalcularCargo();
    // The header goes first: Opcion "01" records the charge and must return a Correlativo, which
    // keys every line.
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxSetMovFiscal"))
                                      .p(QStringLiteral("Opcion"), "01")
                                      .p(QStringLiteral("Descripcion"), Descripcion->text())
                                      .p(QStringLiteral("Monto"), ValNumero(Monto->text()))
                                      .p(QStringLiteral("Tasa"), ValNumero(Tasa->text()))
                                      .p(QStringLiteral("IdUsuario"), UsuarioActual));
    // An empty result, or a correlative of 0 or less, stops the save before any line is written.
    // The procedure's Error text is shown when it sends one.
    const qint64 cargo = rs.vacio() ? 0 : rs.valor(0, "Correlativo").entero();
    if (cargo <= 0) {
        if (rs.tieneColumna(QStringLiteral("Error")) && !rs.valor(0, "Error").str().isEmpty())
            Aviso(rs.valor(0, "Error").str());
        return;
    }
    // One Opcion "02" call per checked row sends the entry key from the hidden column, the
    // quantity, and the old and new costs as displayed.
    for (QTreeWidgetItem* it : marcadas)
        Ejecutar(Command::proc(QStringLiteral("ruxSetMovFiscal"))
                     .p(QStringLiteral("Opcion"), "02")
                     .p(QStringLiteral("IdMovimiento"), cargo)
                     .p(QStringLiteral("IdTabla"), qint64(Valor(it, cIdTabla)))
                     .p(QStringLiteral("Cantidad"), Valor(it, cExistencia))
                     .p(QStringLiteral("CostoALoc"), Valor(it, cCostoLocal))
                     .p(QStringLiteral("CostoAUsd"), Valor(it, cCostoUS))
                     .p(QStringLiteral("CostoNLoc"), Valor(it, cNuevoLocal))
                     .p(QStringLiteral("CostoNUsd"), Valor(it, cNuevoUS)));
    close();
}

// Closing the window returns to the main menu.
void frmMov_CargosFiscal::AlCerrar() { MostrarMenu(); }

}  // namespace orv
