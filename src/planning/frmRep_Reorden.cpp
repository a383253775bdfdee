// The parameters of a new reorder run: stored on the server ("Grabar"),
// printed or opened in the grid without storing.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>

#include "core/datos.h"
#include "core/session.h"
#include "planning/arRep_ReOrden.h"
#include "planning/comun.h"
#include "planning/planning.h"
#include "platform/base/formato.h"
#include "platform/db/conexion.h"
#include "platform/ui/consulta.h"
#include "platform/ui/controls/datacombo.h"
#include "platform/ui/controls/datepicker.h"
#include "platform/ui/controls/grid.h"

namespace orv {

using namespace planning;

namespace {

// Creates a date picker shown as dd-MM-yyyy, with its position and size converted through tw.
DatePicker* Fecha(QWidget* padre, const QString& nombre, int x, int y) {
    auto* d = new DatePicker(nombre, padre);
    d->setCustomFormat(QStringLiteral("dd-MM-yyyy"));
    d->setGeometry(tw(x), tw(y), tw(1500), tw(315));
    return d;
}

// The server receives year-month-day whatever the picker displays.
QString Iso(const DatePicker* d) { return d->Value().toString(QStringLiteral("yyyy-MM-dd")); }

}  // namespace

frmRep_Reorden::frmRep_Reorden() : Ventana(kParametros) {
    setWindowTitle(QStringLiteral("Punto de Reorden"));
    setFixedSize(tw(7620), tw(5400));

    auto* ventas = new QGroupBox(QStringLiteral("PROMEDIO DE VENTAS"), this);
    ventas->setGeometry(tw(120), tw(90), tw(3600), tw(1140));
    Rotulo(ventas, QStringLiteral("Fecha Inicial:"), 120, 300, 1300);
    Inicial = Fecha(ventas, QStringLiteral("Inicial"), 1560, 270);
    Rotulo(ventas, QStringLiteral("Fecha Final:"), 120, 705, 1300);
    Final = Fecha(ventas, QStringLiteral("Final"), 1560, 675);

    auto* prog = new QGroupBox(QStringLiteral("PROGRAMACIONES"), this);
    prog->setGeometry(tw(3900), tw(90), tw(3600), tw(1140));
    Rotulo(prog, QStringLiteral("Fecha Inicial:"), 120, 300, 1300);
    pInicial = Fecha(prog, QStringLiteral("pInicial"), 1560, 270);
    Rotulo(prog, QStringLiteral("Fecha Final:"), 120, 705, 1300);
    pFinal = Fecha(prog, QStringLiteral("pFinal"), 1560, 675);

    Rotulo(this, QStringLiteral("Codigo Inicial:"), 120, 1395, 1500);
    cInicial = Nombrar(new QLineEdit(this), QStringLiteral("cInicial"));
    cInicial->setMaxLength(20);
    cInicial->setGeometry(tw(1680), tw(1365), tw(1900), tw(315));
    cInicial->setToolTip(QStringLiteral("Doble click para buscar el articulo"));
    Rotulo(this, QStringLiteral("Codigo Final:"), 3900, 1395, 1500);
    cFinal = Nombrar(new QLineEdit(this), QStringLiteral("cFinal"));
    cFinal->setMaxLength(20);
    cFinal->setGeometry(tw(5460), tw(1365), tw(1900), tw(315));
    cFinal->setToolTip(QStringLiteral("Doble click para buscar el articulo"));
    // Both code fields open the same chooser; they differ only in the code passed to
    // ElegirArticulo.
    alDobleClic(cInicial, [this] { ElegirArticulo(16); });
    alDobleClic(cFinal, [this] { ElegirArticulo(17); });

    Rotulo(this, QStringLiteral("Lista de Codigos:"), 120, 1875, 1560);
    cbLista = Nombrar(new QComboBox(this), QStringLiteral("cbLista"));
    cbLista->setGeometry(tw(1680), tw(1845), tw(3700), tw(330));
    cmdAdministrar = Boton(this, QStringLiteral("cmdAdministrar"), QStringLiteral("Administrar Listas"), 5460, 1830, 1900);
    on(cmdAdministrar, &QPushButton::clicked, [this] {
        if (auto* w = Ventanas::obtener(kListas)) AbrirHija(w);
    });

    Rotulo(this, QStringLiteral("Marca:"), 120, 2355, 1500);
    Marca = new DataCombo(QStringLiteral("Marca"), this);
    Marca->setGeometry(tw(1680), tw(2325), tw(3700), tw(330));
    // Each brand change stores column 1 of the chosen item as the combo's tag.
    on(Marca, &DataCombo::ItemChange, [this] { SetTag(Marca, Marca->Columns(1)); });

    chkInterno = Nombrar(new QCheckBox(QStringLiteral("Incluir Cliente Interno."), this), QStringLiteral("chkInterno"));
    chkInterno->setGeometry(tw(1680), tw(2790), tw(3000), tw(300));

    Rotulo(this, QStringLiteral("Descripcion"), 120, 3255, 1500);
    Descripcion = Nombrar(new QLineEdit(this), QStringLiteral("Descripcion"));
    Descripcion->setMaxLength(150);
    Descripcion->setGeometry(tw(1680), tw(3225), tw(5680), tw(315));

    cBodegas = Boton(this, QStringLiteral("cBodegas"), QStringLiteral("Bodegas"), 120, 3900, 1350, 450);
    btImprimir = Boton(this, QStringLiteral("btImprimir"), QStringLiteral("Imprimir"), 1620, 3900, 1350, 450);
    cGrid = Boton(this, QStringLiteral("cGrid"), QStringLiteral("Grid"), 3120, 3900, 1350, 450);
    cActualizar = Boton(this, QStringLiteral("cActualizar"), QStringLiteral("Grabar"), 4620, 3900, 1350, 450);
    cSalida = Boton(this, QStringLiteral("cSalida"), QStringLiteral("Salida"), 6120, 3900, 1350, 450);
    // The warehouse window is tagged with this window's report id, so the checked warehouses are
    // stored under it. Printing later passes the same id as clave.
    on(cBodegas, &QPushButton::clicked, [this] {
        auto* w = Ventanas::obtener<frmSys_Bodegas>(kSelBodegas);
        if (!w) return;
        FormaOrigen = this;
        w->Tag = IdReporte;
        w->Param1->setText(QStringLiteral("REORDEN"));
        AbrirHija(w);
    });
    on(btImprimir, &QPushButton::clicked, [this] { Imprimir(); });
    on(cGrid, &QPushButton::clicked, [this] { AbrirGrid(); });
    on(cActualizar, &QPushButton::clicked, [this] { Grabar(); });
    on(cSalida, &QPushButton::clicked, [this] { close(); });
}

void frmRep_Reorden::Cargar() {
    // Each load creates a new report id: "CR1-", the server time as MMddyyyyHHmmss, "-", then the
    // user. It is never a pure number, so the report always reads its warehouses by this id.
    IdReporte = QStringLiteral("CR1-") + FechaServidor().toString(QStringLiteral("MMddyyyyHHmmss")) + QLatin1Char('-') +
                UsuarioActual;
    const QDate hoy = QDate::currentDate();
    // All four date pickers start at today's date.
    for (DatePicker* d : {Inicial, Final, pInicial, pFinal}) d->setValue(hoy);
    chkInterno->setChecked(false);
    GetListasEnc();
    LlenarComboLista(Marca, QStringLiteral("Marca"), QStringLiteral("Marca"),
                     Command::sql(QStringLiteral("Select Distinct Descripcion As Marca From Articulos_Marcas Order By Descripcion")));
}

void frmRep_Reorden::GetListasEnc() {
    cbLista->clear();
    // The placeholder item parses to list 0 in ComandoCalculo.
    cbLista->addItem(QStringLiteral("0 - Seleccion"));
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxSetRepListas")).p(QStringLiteral("Opcion"), "02"));
    for (int r = 0; r < rs.RecordCount(); ++r)
        cbLista->addItem(rs.valor(r, "IdListaReporte").str() + QStringLiteral(" - ") + rs.valor(r, "Descripcion").str());
    cbLista->setCurrentIndex(0);
}

Command frmRep_Reorden::ComandoCalculo(bool grabar) const {
    const QString item = cbLista->currentText();
    // The list id is the text before " - ". Example: "12 - Compras" gives 12, and "0 - Seleccion"
    // gives 0.
    const qint64 lista = item.left(item.indexOf(QStringLiteral(" - "))).trimmed().toLongLong();
    Command c = Command::proc(QStringLiteral("ruxRep_Reorden"))
                    .p(QStringLiteral("OPCION"), "A")
                    .p(QStringLiteral("IDREPORTE"), IdReporte)
                    .p(QStringLiteral("FINICIAL"), Iso(Inicial))
                    .p(QStringLiteral("FFINAL"), Iso(Final))
                    .p(QStringLiteral("CINICIAL"), cInicial->text())
                    .p(QStringLiteral("CFINAL"), cFinal->text())
                    .p(QStringLiteral("INTERCOMPANY"), chkInterno->isChecked() ? "S" : "N")
                    .p(QStringLiteral("pInicial"), Iso(pInicial))
                    .p(QStringLiteral("pFinal"), Iso(pFinal))
                    .p(QStringLiteral("IdListaReporte"), lista);
    // Only a stored run sends the user, description and brand. Printing and the grid send the same
    // calculation without them.
    if (grabar)
        c.p(QStringLiteral("IdUsuario"), UsuarioActual)
            .p(QStringLiteral("Descripcion"), Descripcion->text())
            .p(QStringLiteral("Marca"), Marca->Text());
    return c;
}

void frmRep_Reorden::Grabar() {
    // A description shorter than five characters after trimming stops the save before anything is
    // sent.
    if (Descripcion->text().trimmed().size() < 5) {
        MsgBox(QStringLiteral("Debe ingresar una descripcion valida"), QStringLiteral("Error"), MsgIcon::Information);
        return;
    }
    const Command c = ComandoCalculo(true);
    // The window is disabled and shows a wait cursor during the call. Both are restored whether
    // the call succeeds or fails, and a failure is rethrown.
    setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        Ejecutar(c);
    } catch (...) {
        QApplication::restoreOverrideCursor();
        setEnabled(true);
        throw;
    }
    QApplication::restoreOverrideCursor();
    setEnabled(true);
    // After a save, the stored-runs window, if loaded, is asked by method name to reload with
    // GetPuntos.
    if (Ventana* w = Ventanas::cargada(kGrabados)) QMetaObject::invokeMethod(w, "GetPuntos");
    close();
}

void frmRep_Reorden::Imprimir() {
    // Printing uses the unsaved calculation and passes IdReporte as clave, so the report lists the
    // warehouses checked under that id.
    ImprimirReorden(ComandoCalculo(false),
                    QStringLiteral(" FECHA DEL: ") + FormatoFecha(QDateTime(Inicial->Value(), QTime()), QStringLiteral("Short Date")) +
                        QStringLiteral("  AL: ") + FormatoFecha(QDateTime(Final->Value(), QTime()), QStringLiteral("Short Date")),
                    QStringLiteral(" ARTICULOS DEL: ") + cInicial->text() + QStringLiteral("  AL: ") + cFinal->text(), IdReporte);
}

void frmRep_Reorden::AbrirGrid() {
    auto* w = Ventanas::obtener<frmRep_ReordenGrid>(kGrid);
    if (!w) return;
    const Command c = ComandoCalculo(false);
    // The grid receives the calculation both as its text, in Tag, and as the command itself; its
    // data grid is tagged with the report id.
    w->Tag = c.text();
    w->Calculo = c;
    SetTag(w->vsData, IdReporte);
    AbrirHija(w);
}

void frmRep_Reorden::ElegirArticulo(int codigo) {
    // The code is stored in the shared TipoConsultaListas before the chooser opens, so the chooser
    // finds it already set.
    TipoConsultaListas = short(codigo);
    Ventana* w = Ventanas::obtener(QStringLiteral("frmCat_ListasPreciosCliNew"));
    if (!w) return;
    AbrirHija(w);
}

void frmRep_Reorden::AlCerrar() {
    // On closing, this calls ruxSetBodegas option 'A' with the same report id the warehouse
    // selection used, then returns to the stored-runs window if it is loaded.
    Ejecutar(Command::proc(QStringLiteral("ruxSetBodegas")).p(QStringLiteral("IDREPORTE"), IdReporte).p(QStringLiteral("OPCION"), "A"));
    if (Ventana* w = Ventanas::cargada(kGrabados)) Devolver(w);
}

}  // namespace orv
