/*
 * Builds and saves a new quotation header. The constructor lays out the fields and wires key
 * filters, lookups and focus checks. Cargar fills the currency list and shows the next correlative
 * from ruxGetCotizaciones, and Grabar validates the form and sends it to ruxSetCotizaciones. The
 * supplier, price type and payment terms are picked through the shared frmConsultas window, which
 * is chosen by the code stored in TipoConsulta before it opens. NuevoRegistro decides where
 * closing leads: Grabar zeroes it after a save, so AlCerrar shows the frmMov_CotizacionesData
 * editor with the new correlative in its Tag; otherwise AlCerrar returns to
 * frmMov_CotizacionesCon.
 */
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/datos.h"
#include "core/session.h"
#include "platform/base/valnumero.h"
#include "platform/db/conexion.h"
#include "platform/ui/consulta.h"
#include "platform/ui/controls/maskededit.h"
#include "platform/ui/controls/teclado.h"
#include "platform/ui/forma.h"
#include "quotations/comun.h"
#include "quotations/cotizaciones.h"

namespace orv {

using namespace cotizaciones;

frmMov_CotizacionesNew::frmMov_CotizacionesNew() : Ventana(QStringLiteral("frmMov_CotizacionesNew")) {
    setWindowTitle(QStringLiteral("Nueva Cotizacion"));
    setEnterComoTab(true);
    auto* l = new QVBoxLayout(this);
    l->addWidget(Titulo(this, QString::fromUtf8("•  Nueva Cotizacion")));
    auto* g = new QGridLayout;
    int fila = 0;
    // Correlativo is a read-only label. Cargar fills its text, which Grabar then sends as
    // IDCOTIZACION and hands to the data editor as its Tag.
    Correlativo = Nombrar(new QLabel(QStringLiteral("00000"), this), QStringLiteral("Correlativo"));
    Correlativo->setFrameShape(QFrame::StyledPanel);
    FilaRejilla(g, fila++, QString::fromUtf8("Correlativo:"), Correlativo);
    Numero = Control<QLineEdit>(this, QStringLiteral("Numero"));
    Numero->setMaxLength(20);
    FilaRejilla(g, fila++, QString::fromUtf8("Numero:"), Numero);
    Fecha = new MaskedEdit(QStringLiteral("Fecha"), this);
    Fecha->setMask(QStringLiteral("##-##-####"));
    Fecha->setPromptChar(QLatin1Char('_'));
    Fecha->setFormatoFecha(QStringLiteral("dd-MMM-yyyy"));
    FilaRejilla(g, fila++, QString::fromUtf8("Fecha:"), Fecha);
    IDPROVEEDOR = Control<QLineEdit>(this, QStringLiteral("IDPROVEEDOR"));
    IDPROVEEDOR->setMaxLength(5);
    FilaRejilla(g, fila++, QString::fromUtf8("Proveedor:"), IDPROVEEDOR);
    ProveedorNombre = Control<QLabel>(this, QStringLiteral("ProveedorNombre"));
    FilaRejilla(g, fila++, QString::fromUtf8(""), ProveedorNombre);
    cbMoneda = Nombrar(new QComboBox(this), QStringLiteral("cbMoneda"));
    cbMoneda->setFont(QFont(QStringLiteral("Courier New"), 9));
    FilaRejilla(g, fila++, QString::fromUtf8("Moneda:"), cbMoneda);
    IdTp = Control<QLineEdit>(this, QStringLiteral("IdTp"));
    FilaRejilla(g, fila++, QString::fromUtf8("Terminos de Pago:"), IdTp);
    IdTc = Control<QLineEdit>(this, QStringLiteral("IdTc"));
    FilaRejilla(g, fila++, QString::fromUtf8("Tipo de Precio:"), IdTc);
    Destino = Control<QLineEdit>(this, QStringLiteral("Destino"));
    Destino->setMaxLength(50);
    FilaRejilla(g, fila++, QString::fromUtf8("Destino Cubierto:"), Destino);
    Transito = Control<QLineEdit>(this, QStringLiteral("Transito"));
    Transito->setMaxLength(3);
    FilaRejilla(g, fila++, QString::fromUtf8("Dias de Transito:"), Transito);
    Validez = Control<QLineEdit>(this, QStringLiteral("Validez"));
    Validez->setMaxLength(3);
    FilaRejilla(g, fila++, QString::fromUtf8("Dias de Validez:"), Validez);
    l->addLayout(g);
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    auto* btActualizar = Boton(this, QStringLiteral("btActualizar"), QStringLiteral("Grabar"));
    auto* btRegresar = Boton(this, QStringLiteral("btRegresar"), QStringLiteral("Salir"));
    botones->addWidget(btActualizar);
    botones->addWidget(btRegresar);
    l->addLayout(botones);
    resize(tw(7200), tw(6000));

    QWidget* orden[] = {Numero, Fecha, IDPROVEEDOR, cbMoneda, IdTp, IdTc, Destino, Transito, Validez, btActualizar, btRegresar};
    // Chains each widget to the next, so 11 entries give 10 setTabOrder calls from Numero through
    // btRegresar. The read-only Correlativo and ProveedorNombre labels stay out of the tab path.
    for (size_t i = 0; i + 1 < std::size(orden); ++i) setTabOrder(orden[i], orden[i + 1]);
    // ColorFondo gives the three lookup-backed fields one shared background.
    for (QLineEdit* e : {IDPROVEEDOR, IdTc, IdTp}) ColorFondo(e, 0x0080C0FF);
    for (QWidget* w : std::initializer_list<QWidget*>{Numero, Fecha, IDPROVEEDOR, IdTc, Destino}) SeleccionarAlEnfocar(w);
    FiltrarTeclas(IDPROVEEDOR, {Filtro::Mayusculas});
    // Transito and Validez are capped at 3 characters and filtered as Entero. Grabar converts
    // their text with ValNumero.
    FiltrarTeclas(Transito, {Filtro::Entero});
    FiltrarTeclas(Validez, {Filtro::Entero});
    // At most 20 typed characters; the lookup may write a longer description.
    FiltrarTeclas(IdTp, [](QWidget* campo, int& key) {
        auto* e = static_cast<QLineEdit*>(campo);
        if (key >= 32 && e->text().size() >= 20 && !e->hasSelectedText()) key = 0;
    });
    // The price type is set only through its lookup.
    IdTc->setReadOnly(true);
    // With the context menu removed as well, the double-click and F1 handlers below are the
    // field's only actions.
    IdTc->setContextMenuPolicy(Qt::NoContextMenu);

    // Each lookup field carries the code that AbrirConsulta stores in TipoConsulta: 1 for
    // IDPROVEEDOR, 2 for IdTc and 37 for IdTp. Double-click and F1 open the same lookup.
    const std::pair<QLineEdit*, short> consultas[] = {{IDPROVEEDOR, 1}, {IdTc, 2}, {IdTp, 37}};
    for (auto [campo, codigo] : consultas) {
        alDobleClic(campo, [this, codigo] { AbrirConsulta(codigo); });
        alTecla(campo, FaseTecla::Abajo, [this, codigo](QKeyEvent* e) {
            // Any other key returns false and goes on to the field. F1 is consumed once the lookup
            // has been opened.
            if (e->key() != Qt::Key_F1) return false;
            AbrirConsulta(codigo);
            return true;
        });
    }
    // Leaving the supplier code runs ValidarProveedor against ProveedorNombre unless the form is
    // disabled. Grabar accepts the supplier only when that label holds text, not by reading the
    // typed code.
    alDesenfocar(IDPROVEEDOR, [this] {
        if (isEnabled()) ValidarProveedor(IDPROVEEDOR, ProveedorNombre);
    });
    alDesenfocar(Fecha, [this] {
        // An incomplete or impossible date is wiped on leaving the field instead of staying half
        // typed. Grabar still rejects the cleared date.
        if (!Fecha->Fecha().isValid()) Fecha->Clear();
    });
    on(btActualizar, &QPushButton::clicked, [this] { Grabar(); });
    on(btRegresar, &QPushButton::clicked, [this] { close(); });
}

void frmMov_CotizacionesNew::Cargar() {
    CargarMonedas(cbMoneda);
    // Index -1 leaves no currency chosen, and Grabar sends that as a null string unless the user
    // picks one.
    cbMoneda->setCurrentIndex(-1);
    // The first row of ruxGetCotizaciones with OPCION A supplies the correlative shown for the new
    // quotation.
    const Recordset rs =
        Ejecutar(Command::proc(QStringLiteral("ruxGetCotizaciones")).p(QStringLiteral("OPCION"), "A"));
    Correlativo->setText(rs.valor(0, "CORRELATIVO").str());
}

void frmMov_CotizacionesNew::AbrirConsulta(short codigo) {
    Ventana* consulta = Ventanas::obtener(QStringLiteral("frmConsultas"));
    // A null window from Ventanas::obtener leaves the form as it was.
    if (!consulta) return;
    // TipoConsulta is written before AbrirHija, so the code is already in place when the lookup
    // window opens.
    TipoConsulta = codigo;
    AbrirHija(consulta);
}

void frmMov_CotizacionesNew::Grabar() {
    // Each failed check shows its message, moves focus to the field that needs fixing, and ends
    // Grabar without sending anything.
    auto falta = [](const QString& mensaje, QWidget* campo) {
        MsgBox(mensaje, QStringLiteral("ERROR"), MsgIcon::Information);
        campo->setFocus();
    };
    // The checks run in order (date, supplier, price type), and only the first failure is
    // reported.
    const QDate fecha = Fecha->Fecha();
    if (!fecha.isValid()) return falta(QStringLiteral("INGRESE UNA FECHA VALIDA"), Fecha);
    if (ProveedorNombre->text().trimmed().isEmpty()) return falta(QStringLiteral("INGRESE UN PROVEEDOR VALIDO"), IDPROVEEDOR);
    if (IdTc->text().trimmed().isEmpty()) return falta(QStringLiteral("INGRESE UN TIPO DE PRECIO DE COMPRA"), IdTc);

    // With no currency selected the id is a null string. Otherwise the first five characters of
    // the combo's row text are sent as the currency id.
    const QString moneda = cbMoneda->currentIndex() < 0 ? QString() : cbMoneda->currentText().left(5);
    // IdTc and IdTp send the id kept in their Tag, not their visible text, so a lookup must have
    // set that Tag. The correlative is parsed as a whole number, and the typed numbers go through
    // ValNumero.
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxSetCotizaciones"))
                                      .p(QStringLiteral("OPCION"), "A")
                                      .p(QStringLiteral("IDCOTIZACION"), Correlativo->text().trimmed().toLongLong())
                                      .p(QStringLiteral("NUMERO"), ValNumero(Numero->text()))
                                      .p(QStringLiteral("FECHA"), fecha)
                                      .p(QStringLiteral("IDPROVEEDOR"), IDPROVEEDOR->text())
                                      .p(QStringLiteral("IDTC"), qint64(ValNumero(orv::Tag(IdTc))))
                                      .p(QStringLiteral("TRANSITO"), ValNumero(Transito->text()))
                                      .p(QStringLiteral("VALIDEZ"), ValNumero(Validez->text()))
                                      .p(QStringLiteral("IDTP"), qint64(ValNumero(orv::Tag(IdTp))))
                                      .p(QStringLiteral("IDMONEDA"), moneda)
                                      .p(QStringLiteral("TC_EX"), Destino->text())
                                      .p(QStringLiteral("USUARIO"), UsuarioActual));
    // The server refuses an unknown supplier or a number already used.
    if (rs.tieneColumna(QStringLiteral("Error")) && !rs.vacio() && !rs["Error"].str().trimmed().isEmpty()) {
        MsgBox(rs["Error"].str(), QStringLiteral("ERROR"), MsgIcon::Information);
        return;
    }
    // Zeroing NuevoRegistro tells AlCerrar that a record was saved, so closing opens the data
    // editor instead of returning to the list.
    NuevoRegistro = 0;
    // The data editor receives the saved correlative in its Tag before close() runs AlCerrar,
    // which then shows it.
    if (Ventana* editor = Ventanas::obtener(QStringLiteral("frmMov_CotizacionesData"))) editor->Tag = Correlativo->text();
    close();
}

void frmMov_CotizacionesNew::AlCerrar() {
    // A nonzero NuevoRegistro means nothing was saved here, so the loaded frmMov_CotizacionesCon
    // window takes control back.
    if (NuevoRegistro != 0) {
        Devolver(Ventanas::cargada(QStringLiteral("frmMov_CotizacionesCon")));
        return;
    }
    if (Ventana* editor = Ventanas::obtener(QStringLiteral("frmMov_CotizacionesData"))) editor->Mostrar();
}

}  // namespace orv
