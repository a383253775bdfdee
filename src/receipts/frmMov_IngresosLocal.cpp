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
#include "platform/ui/forma.h"
#include "receipts/comun.h"

namespace orv {

using namespace recepcion;

namespace {

const QString kBanco = QStringLiteral("frmMov_IngresosCon");
// An invoice number fits a whole number of 18 digits.
constexpr int kDigitosFactura = 18;

QString FechaIso(const MaskedEdit* caja) {
    const QDate f = caja->Fecha();
    return f.isValid() ? f.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

// A box the user reads but does not reach.
QLineEdit* SoloLectura(QLineEdit* e) {
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

}  // namespace

FacturaLocal::FacturaLocal(const QString& clase, bool conDocumento)
    : Ventana(clase), m_conDocumento(conDocumento) {
    setWindowTitle(conDocumento ? QStringLiteral("Form1") : QStringLiteral("Ingreso Local"));
    const int extra = conDocumento ? 840 : 0;
    setFixedSize(tw(7725), tw(5475 + extra));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, vbColor(0x00FFC0C0));
    setPalette(pal);
    setEnterComoTab(true);

    Negrita(Rotulo(this, QStringLiteral("NUMERO DE ORDEN:"), {120, 270, 2220, 285}));  // room for "FECHA VENCIMIENTO:"
    Numero = SoloLectura(Caja(this, QStringLiteral("Numero"), {2400, 240, 4935, 315}));
    Negrita(Rotulo(this, QStringLiteral("PROVEEDOR:"), {120, 690, 2220, 285}));
    Proveedor = SoloLectura(Caja(this, QStringLiteral("Proveedor"), {2400, 660, 4935, 315}));
    Negrita(Rotulo(this, QStringLiteral("MONEDA:"), {120, 1110, 2220, 285}));
    IdMoneda = SoloLectura(Caja(this, QStringLiteral("IdMoneda"), {2400, 1080, 4935, 315}));
    Negrita(Rotulo(this, QStringLiteral("TOTAL:"), {120, 1530, 2220, 285}));
    Total = SoloLectura(Caja(this, QStringLiteral("Total"), {2400, 1500, 4935, 315}));
    Total->setAlignment(Qt::AlignRight);
    // The document row, where there is one, moves the rows below it down.
    const int doc = conDocumento ? 420 : 0;
    if (conDocumento) {
        Negrita(Rotulo(this, QStringLiteral("DOCUMENTO:"), {120, 1950, 2220, 285}));
        IdDocGasto = Colocar(new DataCombo(QStringLiteral("IdDocGasto"), this), {2400, 1920, 4935, 315});
        on(IdDocGasto, &DataCombo::ItemChange, [this](int fila) { SetTag(IdDocGasto, IdDocGasto->Columns(fila, 1)); });
    }
    Negrita(Rotulo(this, QStringLiteral("SERIE:"), {120, 1950 + doc, 2220, 285}));
    SerieFactura = Caja(this, QStringLiteral("SerieFactura"), {2400, 1920 + doc, 4935, 315}, 20);
    Negrita(Rotulo(this, QStringLiteral("NUMERO:"), {120, 2370 + doc, 2220, 285}));
    NumeroFactura = Caja(this, QStringLiteral("NumeroFactura"), {2400, 2340 + doc, 4935, 315}, kDigitosFactura);
    FiltrarTeclas(NumeroFactura, {Filtro::Entero});
    SeleccionarAlEnfocar(SerieFactura);
    SeleccionarAlEnfocar(NumeroFactura);
    Negrita(Rotulo(this, conDocumento ? QStringLiteral("FECHA EMISION:") : QStringLiteral("FECHA:"),
                   {120, 2790 + doc, 2220, 285}));
    FechaFactura = Colocar(new MaskedEdit(QStringLiteral("FechaFactura"), this), {2400, 2760 + doc, 1500, 315});
    FechaFactura->setMask(QStringLiteral("##-##-####"));
    if (conDocumento) {
        Negrita(Rotulo(this, QStringLiteral("FECHA VENCIMIENTO:"), {120, 3210 + doc, 2220, 285}));
        Vence = Colocar(new MaskedEdit(QStringLiteral("Vence"), this), {2400, 3180 + doc, 1500, 315});
        Vence->setMask(QStringLiteral("##-##-####"));
    }

    auto* aviso = Rotulo(this,
                         QStringLiteral("EL TOTAL DE LA ORDEN DEBE CUADRAR CON EL TOTAL DE LA FACTURA DE LO CONTRARIO "
                                        "VERIFIQUE SU FACTURA CON SU ORDEN E INFORME LAS DIFERENCIAS AL "
                                        "DEPARTAMENTO DE COMPRAS"),
                         {240, 3240 + 2 * doc, 7095, 1000}, QStringLiteral("lAviso"));
    aviso->setWordWrap(true);
    aviso->setAlignment(Qt::AlignCenter);
    aviso->setAutoFillBackground(true);
    QPalette pa = aviso->palette();
    pa.setColor(QPalette::Window, vbColor(0x00C0FFFF));
    pa.setColor(QPalette::WindowText, vbColor(0x000000FF));
    aviso->setPalette(pa);
    Negrita(aviso);

    auto* btActualizar = Boton(this, QStringLiteral("btActualizar"), QStringLiteral("Grabar"), {4800, 4800 + extra, 1215, 435});
    auto* btRegresar = Boton(this, QStringLiteral("btRegresar"), QStringLiteral("Salir"), {6120, 4800 + extra, 1215, 435});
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
    if (IdDocGasto)
        LlenarComboLista(IdDocGasto, QStringLiteral("Descripcion"), QStringLiteral("IdDocGasto"),
                         Command::proc(QStringLiteral("ruxGetDocumentosGastos")).p(QStringLiteral("Opcion"), "01"));
}

void FacturaLocal::Activar() {
    GetOrden();
    if (IdDocGasto) IdDocGasto->setFocus();
}

void FacturaLocal::GetOrden() {
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetOrdenesCompra"))
                                      .p(QStringLiteral("Opcion"), "28")
                                      .p(QStringLiteral("Numero"), qint64(ValNumero(Tag))));
    if (!rs.vacio()) {
        Numero->setText(rs.valor(0, "OC").str());
        Proveedor->setText(rs.valor(0, "Proveedor").str());
        IdMoneda->setText(rs.valor(0, "IdMoneda").str());
        Total->setText(FormatoNumero(rs.valor(0, "Total").num(), QStringLiteral("##,##0.00")));
    }
    SerieFactura->setFocus();
}

qint64 FacturaLocal::NumeroTecleado() const {
    QString digitos;
    for (const QChar c : NumeroFactura->text())
        if (c.isDigit()) digitos += c;
    return digitos.left(kDigitosFactura).toLongLong();
}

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
    if (!rf.vacio() && !rf.valor(0, "Error").str().isEmpty()) {
        MsgError(rf.valor(0, "Error").str());
        return;
    }

    Command ingreso = Command::proc(QStringLiteral("ruxSetOrdenesCompra"))
                          .p(QStringLiteral("OPCION"), "18")
                          .p(QStringLiteral("NUMERO"), orden)
                          .p(QStringLiteral("IDUSUARIO"), UsuarioActual)
                          .p(QStringLiteral("FISCAL"), 0);
    if (!m_conDocumento) ingreso.p(QStringLiteral("NOTAS"), QString());
    const Recordset ri = Ejecutar(ingreso);
    const qint64 error = ri.vacio() ? 0 : ri.valor(0, "ERROR").entero();
    if (error == 1) {
        MsgBox(ri.valor(0, "ERRDESC").str(), QStringLiteral("ERROR"), MsgIcon::Information);
        return;
    }
    if (error == 2) {
        MsgBox(ri.valor(0, "ERRDESC").str(), QStringLiteral("Info"), MsgIcon::Information);
        return;
    }
    if (Ventana* banco = Ventanas::cargada(kBanco)) QMetaObject::invokeMethod(banco, "GetEnc", Qt::DirectConnection);
    close();
}

void FacturaLocal::AlCerrar() {
    if (Ventana* banco = Ventanas::cargada(kBanco)) Devolver(banco);
}

}  // namespace orv
