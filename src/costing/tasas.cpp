// The exchange rates of a new apportionment and its creation, from import
// orders or from a settlement of the bonded warehouse.
#include "core/funciones.h"
#include "core/session.h"
#include "costing/comun.h"
#include "costing/prorrateos.h"
#include "platform/base/valnumero.h"
#include "platform/db/conexion.h"

namespace orv {

namespace {

// The class name of the settlement window. frmMov_LiquidacionFiscalTasas reads that window's grid
// when it creates the apportionment, and its AlCerrar either returns to that window or unloads it.
const QString kLiquidacion = QStringLiteral("frmMov_LiquidacionFiscal");

// Columns of the rate grid; column 0 is the fixed column. cTipoPago has width 0 and CargarTasas
// always leaves it blank.
enum Col { cCodigo = 1, cMoneda = 2, cTipoPago = 3, cTasa = 4, cFactor = 5, cFactor2 = 6 };

// Every apportionment write in this file except Deshacer goes through ruxSetProrrateos with
// OPCION: 'A' creates the apportionment, 'Q' stores one rate, 'B' adds one order and 'T' adds the
// settlement.
Command setProrrateos(const char* opcion) {
    return Command::proc(QStringLiteral("ruxSetProrrateos")).p(QStringLiteral("OPCION"), opcion);
}

// Asks ruxGetTasas, option 'E', for the factor that converts currency de into a at the given rate.
// When no row comes back, the factor is the text "0". BuscarFactores calls it once in each
// direction.
QString factor(const QString& de, const QString& a, double tasa) {
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetTasas"))
                                      .p(QStringLiteral("DE"), de)
                                      .p(QStringLiteral("A"), a)
                                      .p(QStringLiteral("TASA"), tasa)
                                      .p(QStringLiteral("OPCION"), "E"));
    return rs.RecordCount() > 0 ? rs.valor(0, "FACTOR").str() : QStringLiteral("0");
}

void avisoCreado(qint64 numero) {
    MsgBox(QStringLiteral("SE GENERO EL PRORRATEO NUMERO: ") + QString::number(numero), QStringLiteral("INFO"),
           MsgIcon::Information, MsgButtons::Ok);
}

}  // namespace

// ---------------------------------------------------------------- the rate grid

TasasProrrateo::TasasProrrateo(const QString& clase) : Ventana(clase) {
    setWindowTitle(QStringLiteral("Nuevo Prorrateo"));
    setFixedSize(tw(7000), tw(4300));
    Label1 = new QLabel(QStringLiteral("Moneda Prorrateo:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(tw(120), tw(150), tw(1900), tw(285));
    lMoneda = new QLabel(this);
    lMoneda->setObjectName(QStringLiteral("lMoneda"));
    lMoneda->setGeometry(tw(2040), tw(150), tw(4800), tw(285));

    vsData = new Grid(QStringLiteral("vsData"), this);
    // Seven columns, matching Col, with one heading row. CargarTasas sets the data rows.
    vsData->setCols(7);
    vsData->setRows(1);
    vsData->setFixedRows(1);
    vsData->setFixedCols(1);
    const char* const titulos[] = {"", "Codigo", "Moneda", "IdTipoPago", "Tasa de Cambio", "Factor", "Factor 2"};
    // IdTipoPago has width 0, so it is out of sight. Both factor columns are very narrow, so only
    // the code, currency and rate really show.
    const int anchos[] = {150, 1095, 1845, 0, 1485, 15, 15};
    for (int c = 0; c < 7; ++c) {
        vsData->setTextMatrix(0, c, QString::fromLatin1(titulos[c]));
        vsData->setColWidth(c, anchos[c]);
    }
    vsData->setColFormat(cTasa, QStringLiteral("#,###.######"));
    vsData->setColAlignment(cTasa, Qt::AlignRight | Qt::AlignVCenter);
    vsData->setColFormat(cFactor, QStringLiteral("#,###.############"));
    vsData->setColFormat(cFactor2, QStringLiteral("#,###.############"));
    vsData->setEditable(true);
    vsData->setGeometry(tw(120), tw(600), tw(6760), tw(2700));

    btActualizar = new QPushButton(QStringLiteral("Grabar"), this);
    btActualizar->setObjectName(QStringLiteral("btActualizar"));
    btActualizar->setGeometry(tw(3900), tw(3500), tw(1400), tw(450));
    btRegresar = new QPushButton(QStringLiteral("Salir"), this);
    btRegresar->setObjectName(QStringLiteral("btRegresar"));
    btRegresar->setGeometry(tw(5460), tw(3500), tw(1400), tw(450));

    // Only the currency description is locked. The code, the rate and both factors can still be
    // typed into.
    on(vsData, &Grid::BeforeEdit, [](int, int col, bool& cancel) {
        if (col == cMoneda) cancel = true;
    });
    // A changed rate recomputes both factors of its row straight away, with two server calls.
    on(vsData, &Grid::AfterEdit, [this](int fila, int col) {
        if (col == cTasa) BuscarFactores(fila);
    });
    on(btActualizar, &QPushButton::clicked, [this] { Grabar(); });
    on(btRegresar, &QPushButton::clicked, [this] { close(); });
}

// Each load assumes that closing goes back to the opener. Only a successful Grabar clears
// m_regresar.
void TasasProrrateo::Cargar() { m_regresar = true; }

// Each Activar rebuilds the grid from the server, which puts every rate and factor back to "0".
void TasasProrrateo::Activar() { CargarTasas(); }

// Reads the Tag rather than the caption, so comparisons and server calls get the whole code,
// trimmed.
QString TasasProrrateo::MonedaProrrateo() const { return orv::Tag(lMoneda).trimmed(); }

void TasasProrrateo::CargarTasas() {
    // Option 'F' lists the currencies that need a rate. Each one gets a row with rate, factor and
    // factor 2 set to "0".
    const Recordset monedas = Ejecutar(Command::proc(QStringLiteral("ruxGetTasas")).p(QStringLiteral("OPCION"), "F"));
    vsData->setRows(1 + monedas.RecordCount());
    for (int r = 0; r < monedas.RecordCount(); ++r) {
        vsData->setTextMatrix(r + 1, cCodigo, monedas.valor(r, "IDMONEDA").str());
        vsData->setTextMatrix(r + 1, cMoneda, monedas.valor(r, "DESCRIPCION").str());
        vsData->setTextMatrix(r + 1, cTipoPago, QString());
        for (int c : {int(cTasa), int(cFactor), int(cFactor2)}) vsData->setTextMatrix(r + 1, c, QStringLiteral("0"));
    }
    // Option 'G' gives the apportionment's own currency. With no row, both the code and the
    // description stay empty.
    const Recordset base = Ejecutar(Command::proc(QStringLiteral("ruxGetTasas")).p(QStringLiteral("OPCION"), "G"));
    const QString codigo = base.RecordCount() > 0 ? base.valor(0, "IDMONEDA").str() : QString();
    const QString descripcion = base.RecordCount() > 0 ? base.valor(0, "DESCRIPCION").str() : QString();
    // The caption holds five characters of the code; the Tag the whole code.
    lMoneda->setText(AlinearTexto(codigo, 5, QStringLiteral("D")) + QStringLiteral(" - ") + descripcion);
    SetTag(lMoneda, codigo);
}

void TasasProrrateo::BuscarFactores(int fila) {
    // Skips the heading row and any row outside the grid.
    if (fila < 1 || fila >= vsData->Rows()) return;
    const QString moneda = vsData->TextMatrix(fila, cCodigo).trimmed();
    // Factor goes from the apportionment currency to the row's currency, and Factor 2 the other
    // way. The server computes both from the typed rate.
    const double tasa = ValNumero(vsData->TextMatrix(fila, cTasa));
    vsData->setTextMatrix(fila, cFactor, factor(MonedaProrrateo(), moneda, tasa));
    vsData->setTextMatrix(fila, cFactor2, factor(moneda, MonedaProrrateo(), tasa));
}

// A rate of 0 or below is refused: a negative rate would give negative costs.
bool TasasProrrateo::TasasCompletas() {
    // Starts at row 1, past the heading. A grid with no currency rows passes this check.
    for (int r = 1; r < vsData->Rows(); ++r) {
        if (ValNumero(vsData->TextMatrix(r, cTasa)) <= 0) {
            MsgBox(QStringLiteral("Debe ingresar una tasa para cada moneda"), QStringLiteral("Error"), MsgIcon::Information,
                   MsgButtons::Ok);
            return false;
        }
    }
    return true;
}

// Option 'A' returns the new number in CORRE. A missing or non-positive value throws DbError
// before anything else is written. Both callers call this outside their try block, so a failed
// creation has nothing to undo.
qint64 TasasProrrateo::NuevoProrrateo() {
    const Recordset rs = Ejecutar(setProrrateos("A"));
    const qint64 numero = rs.RecordCount() > 0 ? rs.valor(0, "CORRE").entero() : 0;
    if (numero <= 0) throw DbError(QStringLiteral("No se pudo crear el prorrateo"));
    // The Tag holds the number until Deshacer clears it.
    Tag = QString::number(numero);
    return numero;
}

// One 'Q' call per currency row, pairing the apportionment currency with the row's currency. Every
// value is parsed again from its cell text, so a factor that reads "0" is stored as 0.
void TasasProrrateo::GrabarTasas(qint64 numero) {
    for (int r = 1; r < vsData->Rows(); ++r)
        Ejecutar(setProrrateos("Q")
                     .p(QStringLiteral("MON1"), MonedaProrrateo())
                     .p(QStringLiteral("MON2"), vsData->TextMatrix(r, cCodigo).trimmed())
                     .p(QStringLiteral("NUMERO"), numero)
                     .p(QStringLiteral("TASA"), ValNumero(vsData->TextMatrix(r, cTasa)))
                     .p(QStringLiteral("FACTOR1"), ValNumero(vsData->TextMatrix(r, cFactor)))
                     .p(QStringLiteral("FACTOR2"), ValNumero(vsData->TextMatrix(r, cFactor2))));
}

// Option 'R' uses its own parameter names, Opcion and IdProrrateo, instead of the OPCION and
// NUMERO that setProrrateos and the other calls use.
void TasasProrrateo::Deshacer(qint64 numero, const QString& error) {
    try {
        Ejecutar(Command::proc(QStringLiteral("ruxSetProrrateos"))
                     .p(QStringLiteral("Opcion"), "R")
                     .p(QStringLiteral("IdProrrateo"), numero));
    } catch (const DbError&) {
        // The first failure is the one to show.
    }
    // The Tag is cleared whether or not the removal succeeded.
    Tag.clear();
    MsgError(error);
}

// ---------------------------------------------------------------- from orders

frmMov_ProrrateosNew2::frmMov_ProrrateosNew2() : TasasProrrateo(QStringLiteral("frmMov_ProrrateosNew2")) {}

void frmMov_ProrrateosNew2::Grabar() {
    // An incomplete rate grid stops the save here, before anything is written.
    if (!TasasCompletas()) return;
    // The order selection must still be loaded. Without it the save stops silently.
    auto* seleccion = dynamic_cast<frmMov_ProrrateosNew*>(Ventanas::cargada(kSeleccionProrrateo));
    if (!seleccion) return;
    const QString base = MonedaProrrateo();
    struct Orden {
        QString numero;
        double tasa;
        double factor;
    };
    // Every ticked order's currency needs a rate before anything is written.
    QVector<Orden> ordenes;
    ListView* lv = seleccion->lvCab;
    for (int i = 1; i <= lv->ListItems(); ++i) {
        QTreeWidgetItem* it = lv->Item(i);
        if (!ListView::Checked(it)) continue;
        const QString numero = ListView::SubItem(it, 0);
        const QString moneda = ListView::SubItem(it, 4).trimmed();
        // An order already in the apportionment currency needs no grid row and is sent with rate 1
        // and factor 1.
        if (moneda.compare(base, Qt::CaseInsensitive) == 0) {
            ordenes.append({numero, 1, 1});
            continue;
        }
        // Looks for the order's currency among the grid codes, ignoring case; the first match
        // wins. If there is no match, nothing has been written yet.
        int fila = -1;
        for (int r = 1; r < vsData->Rows() && fila < 0; ++r)
            if (vsData->TextMatrix(r, cCodigo).trimmed().compare(moneda, Qt::CaseInsensitive) == 0) fila = r;
        if (fila < 0) {
            MsgBox(QStringLiteral("LA ORDEN %1 ESTA EN %2, QUE NO TIENE TASA").arg(numero, moneda), QStringLiteral("Error"),
                   MsgIcon::Information, MsgButtons::Ok);
            return;
        }
        // Each order carries only Factor, from the apportionment currency to the order's currency.
        // Factor 2 reaches the server only through GrabarTasas.
        ordenes.append({numero, ValNumero(vsData->TextMatrix(fila, cTasa)), ValNumero(vsData->TextMatrix(fila, cFactor))});
    }
    // With no ticked order, nothing is created and no message is shown.
    if (ordenes.isEmpty()) return;

    // Called outside the try block: a failure here propagates, and there is no apportionment to
    // take away.
    const qint64 numero = NuevoProrrateo();
    try {
        GrabarTasas(numero);
        // gProrrateoFiscal, set by the list, decides the handling sent with every order: 'F' when
        // it is non-zero, 'N' otherwise.
        const QString manejo = gProrrateoFiscal ? QStringLiteral("F") : QStringLiteral("N");
        // The order number is taken from the list text, parsed as a number and truncated to a
        // whole number.
        for (const Orden& o : ordenes)
            Ejecutar(setProrrateos("B")
                         .p(QStringLiteral("NUMERO"), numero)
                         .p(QStringLiteral("ORDEN"), qint64(ValNumero(o.numero)))
                         .p(QStringLiteral("TASA"), o.tasa)
                         .p(QStringLiteral("FACTOR"), o.factor)
                         .p(QStringLiteral("IDUSUARIO"), UsuarioActual)
                         .p(QStringLiteral("IDMONEDA"), base)
                         .p(QStringLiteral("MANEJO"), manejo));
    } catch (const DbError& e) {
        // A failure in any rate or order takes away the half-made apportionment and leaves both
        // windows open.
        Deshacer(numero, e.texto());
        return;
    }
    avisoCreado(numero);
    // Set before the windows are unloaded, so that AlCerrar goes to the list instead of the
    // selection.
    m_regresar = false;
    seleccion->Descargar();
    Descargar();
}

void frmMov_ProrrateosNew2::AlCerrar() {
    // No creation: back to the order selection. After a creation: to the apportionment list.
    Devolver(Ventanas::cargada(m_regresar ? kSeleccionProrrateo : kListaProrrateos));
}

// ---------------------------------------------------------------- from a settlement

frmMov_LiquidacionFiscalTasas::frmMov_LiquidacionFiscalTasas()
    : TasasProrrateo(QStringLiteral("frmMov_LiquidacionFiscalTasas")) {}

// The settlement is recorded once the apportionment exists, and before 'T'
// takes it; a failure after 'A' takes the new apportionment away.
void frmMov_LiquidacionFiscalTasas::Grabar() {
    if (!TasasCompletas()) return;
    // The settlement window must be loaded and must have a grid named vsData; otherwise the save
    // stops silently.
    Ventana* liquidacion = Ventanas::cargada(kLiquidacion);
    Grid* filas = liquidacion ? liquidacion->control<Grid>(QStringLiteral("vsData")) : nullptr;
    if (!filas) return;
    // ruxGetFiscal option "02" gives CORRE and MOFIS, both 0 without a row. They are read once,
    // before 'A', so every "03" call and the 'T' call share the same values.
    const Recordset corr = Ejecutar(Command::proc(QStringLiteral("ruxGetFiscal")).p(QStringLiteral("Opcion"), "02"));
    const qint64 corre = corr.RecordCount() > 0 ? corr.valor(0, "CORRE").entero() : 0;
    const qint64 mofis = corr.RecordCount() > 0 ? corr.valor(0, "MOFIS").entero() : 0;
    const qint64 numero = NuevoProrrateo();
    try {
        GrabarTasas(numero);
        // Runs over the rows below the fixed rows. Column 8 is sent as Cantidad and column 1 as
        // IdTabla. A row whose column 8 is 0 or below, or unreadable, is skipped.
        for (int r = filas->FixedRows(); r < filas->Rows(); ++r) {
            const double cantidad = ValNumero(filas->TextMatrix(r, 8));
            if (cantidad <= 0) continue;
            Ejecutar(Command::proc(QStringLiteral("ruxGetFiscal"))
                         .p(QStringLiteral("Opcion"), "03")
                         .p(QStringLiteral("IdTabla"), qint64(ValNumero(filas->TextMatrix(r, 1))))
                         .p(QStringLiteral("Corre"), corre)
                         .p(QStringLiteral("Mofis"), mofis)
                         .p(QStringLiteral("Cantidad"), cantidad)
                         .p(QStringLiteral("IdUsuario"), UsuarioActual));
        }
        // A single 'T' call passes the settlement's CORRE as ORDEN, with rate 1 and factor 1, the
        // apportionment currency, and handling 'N' whatever gProrrateoFiscal holds.
        Ejecutar(setProrrateos("T")
                     .p(QStringLiteral("NUMERO"), numero)
                     .p(QStringLiteral("ORDEN"), corre)
                     .p(QStringLiteral("TASA"), 1)
                     .p(QStringLiteral("FACTOR"), 1)
                     .p(QStringLiteral("IDUSUARIO"), UsuarioActual)
                     .p(QStringLiteral("IDMONEDA"), MonedaProrrateo())
                     .p(QStringLiteral("MANEJO"), "N"));
    } catch (const DbError& e) {
        Deshacer(numero, e.texto());
        return;
    }
    avisoCreado(numero);
    m_regresar = false;
    Descargar();
}

void frmMov_LiquidacionFiscalTasas::AlCerrar() {
    // If the settlement window is no longer loaded, closing does nothing more.
    Ventana* liquidacion = Ventanas::cargada(kLiquidacion);
    if (!liquidacion) return;
    if (m_regresar) {
        Devolver(liquidacion);
    } else {
        // After a creation, the settlement window is unloaded with its Tag set to "E" rather than
        // returned to.
        liquidacion->Tag = QStringLiteral("E");
        liquidacion->Descargar();
    }
}

}  // namespace orv
