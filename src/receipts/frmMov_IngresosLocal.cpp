/*
 * Records the supplier invoice of a local purchase order and then its receipt. The constructor
 * stacks labelled rows downward. The document-type combo and due date exist only when conDocumento
 * is true, and later code tests those pointers for null to know which variant it is in. Cargar
 * fills the combo, and each Activar rereads the order named by Tag. Grabar checks the input with
 * Verificar, then runs ruxSetOrdenesCompra twice, first option 17 for the invoice and then option
 * 18 for the receipt. Any error stops the sequence. On success Grabar refreshes the workbench
 * through GetEnc and closes, and AlCerrar hands back to that workbench.
 */
#include "receipts/frmMov_IngresosLocal.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "catalogs/cajacuenta.h"
#include "core/datos.h"
#include "core/session.h"
#include "platform/base/formato.h"
#include "platform/base/valnumero.h"
#include "platform/db/conexion.h"
#include "platform/ui/controls/datacombo.h"
#include "platform/ui/controls/maskededit.h"
#include "platform/ui/controls/teclado.h"

namespace orv {

namespace {

// Object name of the receipt workbench window, looked up to refresh it after a save and to return
// to it on close.
const QString kBanco = QStringLiteral("frmMov_IngresosCon");
// An invoice number fits a whole number of 18 digits.
constexpr int kDigitosFactura = 18;

// An unset or invalid date gives an empty string, which is sent as the parameter as it is.
QString FechaIso(const MaskedEdit* caja) {
    const QDate f = caja->Fecha();
    return f.isValid() ? f.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

}  // namespace

FacturaLocal::FacturaLocal(const QString& clase, bool conDocumento)
    : Ventana(clase), m_conDocumento(conDocumento) {
    setWindowTitle(conDocumento ? QStringLiteral("Form1") : QStringLiteral("Ingreso Local"));
    // The variant has two more rows, the document combo and the due date, at 420 each, so it is
    // 840 taller: 5475 + 840 = 6315.
    const int extra = conDocumento ? 840 : 0;
    setFixedSize(tw(7725), tw(5475 + extra));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, vbColor(0x00FFC0C0));
    setPalette(pal);
    setEnterComoTab(true);

    // y is the top of the next row, and caja and fecha move it down 420 after placing their field,
    // so the call order below is the on-screen order.
    int y = 240;
    auto etiqueta = [this, &y](const QString& texto) {
        auto* l = new QLabel(texto, this);
        l->setGeometry(tw(120), tw(y + 30), tw(2220), tw(285));  // room for "FECHA VENCIMIENTO:" in bold
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    };
    auto caja = [this, &y, &etiqueta](const char* nombre, const QString& texto, bool soloLectura) {
        etiqueta(texto);
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nombre));
        e->setGeometry(tw(2400), tw(y), tw(4935), tw(315));
        if (soloLectura) {
            e->setReadOnly(true);
            e->setFocusPolicy(Qt::NoFocus);
        }
        y += 420;
        return e;
    };
    auto fecha = [this, &y, &etiqueta](const char* nombre, const QString& texto) {
        etiqueta(texto);
        auto* m = new MaskedEdit(QString::fromLatin1(nombre), this);
        m->setMask(QStringLiteral("##-##-####"));
        m->setGeometry(tw(2400), tw(y), tw(1500), tw(315));
        y += 420;
        return m;
    };
    Numero = caja("Numero", QStringLiteral("NUMERO DE ORDEN:"), true);
    Proveedor = caja("Proveedor", QStringLiteral("PROVEEDOR:"), true);
    IdMoneda = caja("IdMoneda", QStringLiteral("MONEDA:"), true);
    Total = caja("Total", QStringLiteral("TOTAL:"), true);
    Total->setAlignment(Qt::AlignRight);
    if (conDocumento) {
        etiqueta(QStringLiteral("DOCUMENTO:"));
        IdDocGasto = new DataCombo(QStringLiteral("IdDocGasto"), this);
        IdDocGasto->setGeometry(tw(2400), tw(y), tw(4935), tw(315));
        y += 420;
        // The chosen item's column 1 value becomes the combo's tag, and Verificar and Grabar read
        // the document id from that tag.
        on(IdDocGasto, &DataCombo::ItemChange, [this](int fila) { SetTag(IdDocGasto, IdDocGasto->Columns(fila, 1)); });
    }
    SerieFactura = caja("SerieFactura", QStringLiteral("SERIE:"), false);
    SerieFactura->setMaxLength(20);
    NumeroFactura = caja("NumeroFactura", QStringLiteral("NUMERO:"), false);
    // With only digits allowed, 18 characters keep the number below the qint64 limit: 18 nines is
    // about 1e18, while the limit is about 9.22e18.
    NumeroFactura->setMaxLength(kDigitosFactura);
    FiltrarTeclas(NumeroFactura, {Filtro::Entero});
    SeleccionarAlEnfocar(SerieFactura);
    SeleccionarAlEnfocar(NumeroFactura);
    FechaFactura = fecha("FechaFactura", conDocumento ? QStringLiteral("FECHA EMISION:") : QStringLiteral("FECHA:"));
    // In the plain window Vence stays null, and that is how Verificar knows to skip the due-date
    // checks.
    if (conDocumento) Vence = fecha("Vence", QStringLiteral("FECHA VENCIMIENTO:"));

    auto* aviso = new QLabel(QStringLiteral("EL TOTAL DE LA ORDEN DEBE CUADRAR CON EL TOTAL DE LA FACTURA DE LO CONTRARIO "
                                            "VERIFIQUE SU FACTURA CON SU ORDEN E INFORME LAS DIFERENCIAS AL "
                                            "DEPARTAMENTO DE COMPRAS"),
                             this);
    aviso->setObjectName(QStringLiteral("lAviso"));
    aviso->setWordWrap(true);
    aviso->setAlignment(Qt::AlignCenter);
    aviso->setAutoFillBackground(true);
    QPalette pa = aviso->palette();
    pa.setColor(QPalette::Window, vbColor(0x00C0FFFF));
    pa.setColor(QPalette::WindowText, vbColor(0x000000FF));
    aviso->setPalette(pa);
    QFont fa = aviso->font();
    fa.setBold(true);
    aviso->setFont(fa);
    // The warning sits just under the last row placed, wherever y ended for this variant.
    aviso->setGeometry(tw(240), tw(y + 60), tw(7095), tw(1000));

    auto* btActualizar = new QPushButton(QStringLiteral("Grabar"), this);
    btActualizar->setObjectName(QStringLiteral("btActualizar"));
    // The buttons keep a fixed place, moved down by the same extra height as the window.
    btActualizar->setGeometry(tw(4800), tw(4800 + extra), tw(1215), tw(435));
    auto* btRegresar = new QPushButton(QStringLiteral("Salir"), this);
    btRegresar->setObjectName(QStringLiteral("btRegresar"));
    btRegresar->setGeometry(tw(6120), tw(4800 + extra), tw(1215), tw(435));
    on(btActualizar, &QPushButton::clicked, [this] { Grabar(); });
    on(btRegresar, &QPushButton::clicked, [this] { close(); });

    // The issue date keeps the focus while it is no date; "Salir" leaves
    // without the check and "Grabar" runs its own.
    AlValidar(this, FechaFactura, [this] {
        if (FechaFactura->Fecha().isValid()) return true;
        MsgError(QStringLiteral("Fecha Invalida"));
        return false;
    });
    SinValidar(btRegresar);
    SinValidar(btActualizar);
}

void FacturaLocal::Cargar() {
    // Only the variant has a combo. It lists option 01 of ruxGetDocumentosGastos, showing
    // Descripcion and keeping IdDocGasto.
    if (IdDocGasto)
        LlenarComboLista(IdDocGasto, QStringLiteral("Descripcion"), QStringLiteral("IdDocGasto"),
                         Command::proc(QStringLiteral("ruxGetDocumentosGastos")).p(QStringLiteral("Opcion"), "01"));
}

void FacturaLocal::Activar() {
    // The order is reread on every activation, so the header always matches the current Tag.
    GetOrden();
    if (IdDocGasto) IdDocGasto->setFocus();
}

void FacturaLocal::GetOrden() {
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetOrdenesCompra"))
                                      .p(QStringLiteral("Opcion"), "28")
                                      .p(QStringLiteral("Numero"), qint64(ValNumero(Tag))));
    // With no row the header boxes keep their old text, but the focus still moves to the series.
    if (!rs.vacio()) {
        Numero->setText(rs.valor(0, "OC").str());
        Proveedor->setText(rs.valor(0, "Proveedor").str());
        IdMoneda->setText(rs.valor(0, "IdMoneda").str());
        Total->setText(FormatoNumero(rs.valor(0, "Total").num(), QStringLiteral("##,##0.00")));
    }
    SerieFactura->setFocus();
}

// Non-digits are dropped and at most 18 digits kept before converting, so "00-123" gives 123. It
// avoids going through a double, which cannot hold every 18-digit number exactly.
qint64 FacturaLocal::NumeroTecleado() const {
    QString digitos;
    for (const QChar c : NumeroFactura->text())
        if (c.isDigit()) digitos += c;
    return digitos.left(kDigitosFactura).toLongLong();
}

// Checks run in order: document, number, issue date, then due date. The first failure shows its
// message, moves the focus to that field and stops.
bool FacturaLocal::Verificar() {
    auto falla = [](const QString& texto, QWidget* campo) {
        MsgError(texto);
        campo->setFocus();
        return false;
    };
    if (IdDocGasto && qint64(ValNumero(orv::Tag(IdDocGasto))) == 0)
        return falla(QStringLiteral("Debe selecciontar un tipo de documento"), IdDocGasto);
    if (NumeroTecleado() == 0) return falla(QStringLiteral("El numero no puede ser cero"), NumeroFactura);
    if (!FechaFactura->Fecha().isValid()) return falla(QStringLiteral("Fecha Invalida"), FechaFactura);
    if (Vence) {
        if (!Vence->Fecha().isValid()) return falla(QStringLiteral("Fecha de Vencimiento Invalida"), Vence);
        // Equal issue and due dates pass; only a due date earlier than the issue date fails.
        if (FechaFactura->Fecha() > Vence->Fecha())
            return falla(QStringLiteral("Error la fecha de vencimiento debe ser mayor o igual a la de emision"), Vence);
    }
    return true;
}

void FacturaLocal::Grabar() {
    if (!Verificar()) return;
    const qint64 orden = qint64(ValNumero(Tag));
    Command factura = Command::proc(QStringLiteral("ruxSetOrdenesCompra"))
                          .p(QStringLiteral("Opcion"), "17")
                          .p(QStringLiteral("Numero"), orden)
                          .p(QStringLiteral("NumeroFactura"), NumeroTecleado())
                          .p(QStringLiteral("SerieFactura"), SerieFactura->text())
                          .p(QStringLiteral("FechaFactura"), FechaIso(FechaFactura))
                          .p(QStringLiteral("IdUsuario"), UsuarioActual);
    if (m_conDocumento)
        factura.p(QStringLiteral("IdDocGasto"), qint64(ValNumero(orv::Tag(IdDocGasto))))
            .p(QStringLiteral("Vence"), FechaIso(Vence));
    const Recordset rf = Ejecutar(factura);
    // An Error column with text stops here, before the receipt call. An empty result counts as
    // success.
    if (!rf.vacio() && !rf.valor(0, "Error").str().isEmpty()) {
        MsgError(rf.valor(0, "Error").str());
        return;
    }

    Command ingreso = Command::proc(QStringLiteral("ruxSetOrdenesCompra"))
                          .p(QStringLiteral("OPCION"), "18")
                          .p(QStringLiteral("NUMERO"), orden)
                          .p(QStringLiteral("IDUSUARIO"), UsuarioActual)
                          .p(QStringLiteral("FISCAL"), 0);
    // Only the plain window sends an empty NOTAS; the variant sends no NOTAS at all.
    if (!m_conDocumento) ingreso.p(QStringLiteral("NOTAS"), QString());
    const Recordset ri = Ejecutar(ingreso);
    // An empty result reads as error 0, which is success.
    const qint64 error = ri.vacio() ? 0 : ri.valor(0, "ERROR").entero();
    // Codes 1 and 2 differ only in the box title. Both keep the window open after the option 17
    // invoice call has already run.
    if (error == 1) {
        MsgBox(ri.valor(0, "ERRDESC").str(), QStringLiteral("ERROR"), MsgIcon::Information);
        return;
    }
    if (error == 2) {
        MsgBox(ri.valor(0, "ERRDESC").str(), QStringLiteral("Info"), MsgIcon::Information);
        return;
    }
    // A direct call makes the workbench reread its orders before this window closes.
    if (Ventana* banco = Ventanas::cargada(kBanco)) QMetaObject::invokeMethod(banco, "GetEnc", Qt::DirectConnection);
    close();
}

void FacturaLocal::AlCerrar() {
    // Returns to the workbench only when it is loaded.
    if (Ventana* banco = Ventanas::cargada(kBanco)) Devolver(banco);
}

}  // namespace orv
