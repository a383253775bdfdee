/*
 * Creates or changes one expense payment request. The constructor builds the form and its key
 * rules, and Cargar fills the currency and payment-form lists and clears the ids kept in the
 * controls' Tags. Activar reads a stored request once when the window is opened to modify one.
 * Grabar validates the input and sends it to ruxSetSeguimientos. The expense and the supplier are
 * set only through frmConsultas (codes 40 and 42), which writes the chosen id into the box's Tag
 * and the description into its text. m_nuevo and m_leido carry the mode from Cargar through
 * Activar to Grabar.
 */
#include "followup/frmMov_SeguimientosGData.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "core/datos.h"
#include "core/session.h"
#include "followup/comun.h"
#include "platform/base/formato.h"
#include "platform/base/valnumero.h"
#include "platform/db/conexion.h"
#include "platform/ui/consulta.h"
#include "platform/ui/controls/datacombo.h"
#include "platform/ui/controls/teclado.h"
#include "platform/ui/forma.h"

namespace orv {

namespace {

}  // namespace

frmMov_SeguimientosGData::frmMov_SeguimientosGData() : Ventana(QStringLiteral("frmMov_SeguimientosGData")) {
    setWindowTitle(QStringLiteral("Pago de Gastos"));
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(tw(7560), tw(5040));
    // Enter moves to the next field as Tab does, which is why the key filters below let Return
    // pass.
    setEnterComoTab(true);

    Rotulo(this, QStringLiteral("Gasto:"), {120, 165, 1560, 285});
    IdGasto = Caja(this, QStringLiteral("IdGasto"), {1800, 120, 5520, 330});
    Rotulo(this, QStringLiteral("Proveedor:"), {120, 585, 1560, 285});
    IDPROVEEDOR = Caja(this, QStringLiteral("IDPROVEEDOR"), {1800, 540, 5520, 330});
    Rotulo(this, QStringLiteral("Moneda:"), {120, 1005, 1560, 285});
    cbMoneda = Control<QComboBox>(this, QStringLiteral("cbMoneda"), {1800, 960, 3600, 330});
    Rotulo(this, QStringLiteral("Forma de Pago:"), {120, 1425, 1560, 285});
    TipoPago = Colocar(new DataCombo(QStringLiteral("TipoPago"), this), {1800, 1380, 3600, 330});
    TipoPago->setSoloLista(true);
    Rotulo(this, QStringLiteral("A Nombre de:"), {120, 1845, 1560, 285});
    Nombre = Caja(this, QStringLiteral("Nombre"), {1800, 1800, 5520, 330});
    Nombre->setMaxLength(100);
    Rotulo(this, QStringLiteral("Valor:"), {120, 2265, 1560, 285});
    Valor = Caja(this, QStringLiteral("Valor"), {1800, 2220, 1800, 330});
    Valor->setMaxLength(12);
    Valor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Rotulo(this, QStringLiteral("Notas:"), {120, 2685, 1560, 285});
    Notas = Control<QPlainTextEdit>(this, QStringLiteral("Notas"), {1800, 2640, 5520, 1215});

    btActualizar = new QPushButton(QStringLiteral("Grabar"), this);
    btActualizar->setObjectName(QStringLiteral("btActualizar"));
    btActualizar->setGeometry(tw(4680), tw(4200), tw(1215), tw(495));
    btRegresar = new QPushButton(QStringLiteral("Salir"), this);
    btRegresar->setObjectName(QStringLiteral("btRegresar"));
    btRegresar->setGeometry(tw(6000), tw(4200), tw(1215), tw(495));

    // The expense and the supplier come only from their pick lists.
    const std::pair<QLineEdit*, short> consultas[] = {{IdGasto, 40}, {IDPROVEEDOR, 42}};
    for (auto [caja, codigo] : consultas) {
        FiltrarTeclas(caja, {Filtro::Ninguna});
        caja->setContextMenuPolicy(Qt::NoContextMenu);
        // F1 is let through on press so that the release handler below still receives it and can
        // open the pick list.
        alTecla(caja, FaseTecla::Abajo, [](QKeyEvent* e) {
            // Every key but the moves between fields is discarded.
            const int k = e->key();
            return k != Qt::Key_Return && k != Qt::Key_Enter && k != Qt::Key_Escape && k != Qt::Key_Tab &&
                   k != Qt::Key_Backtab && k != Qt::Key_F1;
        });
        // On release, F1 opens this box's list: code 40 for the expense and code 42 for the
        // supplier. Returning true marks the key as handled.
        alTecla(caja, FaseTecla::Arriba, [this, codigo](QKeyEvent* e) {
            if (e->key() != Qt::Key_F1) return false;
            AbrirConsulta(codigo);
            return true;
        });
        alDobleClic(caja, [this, codigo] { AbrirConsulta(codigo); });
    }
    // The currency is chosen with the arrows or the mouse, never typed.
    alTecla(cbMoneda, FaseTecla::Presionada, [](QKeyEvent* e) { return !e->text().isEmpty() && e->text().at(0).isPrint(); });
    // Column 1 of the chosen row becomes TipoPago's Tag, which Grabar checks and sends as
    // IdTipoPagoSG.
    on(TipoPago, &DataCombo::ItemChange, [this](int fila) { SetTag(TipoPago, TipoPago->Columns(fila, 1)); });
    FiltrarTeclas(Nombre, {Filtro::Mayusculas});
    // An empty payee takes the supplier text that is shown, so a request is normally made out to
    // the supplier.
    alDesenfocar(Nombre, [this] {
        if (Nombre->text().isEmpty()) Nombre->setText(IDPROVEEDOR->text());
    });
    FiltrarTeclas(Valor, {Filtro::Decimal});
    SeleccionarAlEnfocar(Valor);
    // Leaving the box reformats the amount, e.g. typed 1234.5 becomes 1,234.50; Grabar reads it
    // back with ValNumero.
    alDesenfocar(Valor, [this] { Valor->setText(FormatoNumero(ValNumero(Valor->text()), QStringLiteral("##,##0.00"))); });

    on(btActualizar, &QPushButton::clicked, [this] { Grabar(); });
    on(btRegresar, &QPushButton::clicked, [this] { close(); });
}

void frmMov_SeguimientosGData::Cargar() {
    // NuevoRegistro -1 opens a new request; any other value means a request is to be changed, with
    // its id in Tag.
    m_nuevo = NuevoRegistro == -1;
    CargarMonedas(cbMoneda);
    // The first currency is the default; -1 leaves the combo empty when no currencies were loaded.
    cbMoneda->setCurrentIndex(cbMoneda->count() > 0 ? 0 : -1);
    LlenarComboLista(TipoPago, QStringLiteral("TipoPagoSG"), QStringLiteral("IdTipoPagoSG"),
                     Command::proc(QStringLiteral("ruxGetSeguimientos")).p(QStringLiteral("Opcion"), "F"));
    // The hidden ids are cleared so that no id from an earlier choice is sent with this request.
    TipoPago->setCurrentRow(-1);
    SetTag(TipoPago, QString());
    SetTag(IdGasto, QString());
    SetTag(IDPROVEEDOR, QString());
    // Reset so that Activar reads the stored request once after this load.
    m_leido = false;
}

void frmMov_SeguimientosGData::Activar() {
    // Activations that follow a return from a pick list must not re-read the request and overwrite
    // what the user changed.
    if (m_nuevo || m_leido) return;
    // Without a request to change there is nothing to read: a new request.
    if (ValNumero(Tag) == 0) {
        // A Tag of 0 switches to new mode, so Grabar takes a new number and uses option "C".
        m_nuevo = true;
        return;
    }
    // Set before reading so that a failed read, which closes the window, is not attempted again.
    m_leido = true;
    LeerGasto();
}

void frmMov_SeguimientosGData::LeerGasto() {
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetSeguimientos"))
                                      .p(QStringLiteral("OPCION"), "02")
                                      .p(QStringLiteral("IDTABLA"), qint64(ValNumero(Tag))));
    // An empty result gives an empty status, which fails the check below, so the message is shown
    // and the window closes.
    const QString estado = rs.RecordCount() > 0 ? rs.valor(0, "ESTADO").str() : QString();
    if (estado != QLatin1String("N") && estado != QLatin1String("P")) {
        MsgBox(QStringLiteral("SOLO PUEDE MODIFICAR GASTOS CON STATUS N ó P"), QStringLiteral("ERROR"), MsgIcon::Critical);
        close();
        return;
    }
    SetTag(IDPROVEEDOR, rs.valor(0, "IDPROVEEDOR").str());
    IDPROVEEDOR->setText(rs.valor(0, "PROVEEDOR").str());
    SetTag(IdGasto, rs.valor(0, "IDGASTO").str());
    IdGasto->setText(rs.valor(0, "GASTO").str());
    // Currency entries read as the id padded to five characters, " - ", then the name; e.g. "ABC"
    // becomes "ABC   - " plus the name. If nothing matches, the default currency stays selected.
    const QString moneda = rs.valor(0, "IDMONEDA").str().leftJustified(5, QLatin1Char(' ')) + QStringLiteral(" - ") +
                           rs.valor(0, "MONEDA").str();
    const int i = cbMoneda->findText(moneda);
    if (i >= 0) cbMoneda->setCurrentIndex(i);
    Valor->setText(FormatoNumero(rs.valor(0, "VALOR").num(), QStringLiteral("##,##0.00")));
    Nombre->setText(rs.valor(0, "Nombre").str());
    SetTag(TipoPago, rs.valor(0, "IdTipoPagoSG").str());
    // When the stored name is not in the list, findText gives -1 and the row is cleared, but the
    // Tag already holds the stored id, so that id is still sent.
    const int fila = TipoPago->findText(rs.valor(0, "TipoPagoSG").str());
    TipoPago->setCurrentRow(fila);
    Notas->setPlainText(rs.valor(0, "Notas").str());
}

void frmMov_SeguimientosGData::AbrirConsulta(short codigo) {
    // TipoConsulta is the shared value that frmConsultas reads to pick its list and the control
    // that receives the choice.
    TipoConsulta = codigo;
    Ventana* consulta = Ventanas::obtener(QStringLiteral("frmConsultas"));
    if (!consulta) return;
    AbrirHija(consulta);
}

void frmMov_SeguimientosGData::Grabar() {
    // falta returns void, so "return falta(...)" shows the message, focuses the field and ends
    // Grabar.
    auto falta = [](const QString& mensaje, QWidget* foco) {
        MsgBox(mensaje, QStringLiteral("ERROR"), MsgIcon::Information);
        foco->setFocus(Qt::OtherFocusReason);
    };
    // Checks run in form order and the first failure stops Grabar. The expense is checked by its
    // Tag id, the supplier only by its visible text.
    if (ValNumero(orv::Tag(IdGasto)) == 0) return falta(QStringLiteral("DEBE SELECCIONAR UN GASTO"), IdGasto);
    if (IDPROVEEDOR->text().trimmed().isEmpty())
        return falta(QStringLiteral("DEBE SELECCIONAR UN PROVEEDOR"), IDPROVEEDOR);
    if (ValNumero(Valor->text()) == 0) return falta(QStringLiteral("INGRESE UN VALOR"), Valor);
    if (ValNumero(orv::Tag(TipoPago)) == 0) return falta(QStringLiteral("SELECCIONE UNA FORMA DE PAGO"), TipoPago);

    if (m_nuevo) m_idTabla = Correlativo(QStringLiteral("SGTO"));
    // The order number is taken from the Tag of the OC label of the expense list window, when that
    // window is loaded.
    const QLabel* oc = nullptr;
    if (Ventana* lista = Ventanas::cargada(QStringLiteral("frmMov_SeguimientoGastos")))
        oc = lista->control<QLabel>(QStringLiteral("OC"));
    // Option "C" stores a new request under m_idTabla, and option "P" changes the one in Tag. The
    // currency id is the first five characters of the entry, trimmed.
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxSetSeguimientos"))
                                      .p(QStringLiteral("OPCION"), m_nuevo ? "C" : "P")
                                      .p(QStringLiteral("IDTABLA"), m_nuevo ? m_idTabla : qint64(ValNumero(Tag)))
                                      .p(QStringLiteral("NUMERO"), qint64(ValNumero(orv::Tag(oc))))
                                      .p(QStringLiteral("IDGASTO"), qint64(ValNumero(orv::Tag(IdGasto))))
                                      .p(QStringLiteral("IDPROVEEDOR"), orv::Tag(IDPROVEEDOR))
                                      .p(QStringLiteral("TIPO_GASTO"), "D")
                                      .p(QStringLiteral("SERIE"), "")
                                      .p(QStringLiteral("IDMONEDA"), cbMoneda->currentText().left(5).trimmed())
                                      .p(QStringLiteral("VALOR"), NumeroDesnudo(ValNumero(Valor->text())))
                                      .p(QStringLiteral("NOTAS"), Notas->toPlainText())
                                      .p(QStringLiteral("IdUsuario"), UsuarioActual)
                                      .p(QStringLiteral("IdTipoPagoSG"), qint64(ValNumero(orv::Tag(TipoPago))))
                                      .p(QStringLiteral("Nombre"), Nombre->text()));
    // A refusal of the server is shown and the input stays.
    if (rs.RecordCount() > 0 && rs.tieneColumna(QStringLiteral("Error"))) {
        const QString error = rs.valor(0, "Error").str();
        if (!error.isEmpty()) {
            MsgBox(error, QStringLiteral("ERROR"), MsgIcon::Information);
            return;
        }
    }
    // The window closes only after the server has accepted the request; AlCerrar then hands
    // control to the list.
    close();
}

void frmMov_SeguimientosGData::AlCerrar() {
    // Control goes back to the expense list only when it is loaded; otherwise no window is
    // returned to.
    if (Ventana* lista = Ventanas::cargada(QStringLiteral("frmMov_SeguimientoGastos"))) Devolver(lista);
}

}  // namespace orv
