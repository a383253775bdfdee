/*
 * Captures the import invoice amounts of an order and posts them as a supplier payable in the
 * accounting store. Each amount box is reformatted when the user leaves it; Total is the sum of
 * the four amounts and TLocal is Total times Tasa. Grabar recomputes both, validates them, and
 * takes the order number from the loaded documents list and the invoice number and date from the
 * loaded document editor. It then reads options K, L and M and, in one transaction, writes the
 * payable header, its detail and, when there is an advance, an offsetting row. On success the new
 * 15-digit number is left in Tag, and AlCerrar offers it to the editor.
 */
#include "followup/frmMov_SeguimientosFactura.h"

#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTime>

#include "core/session.h"
#include "followup/comun.h"
#include "followup/frmMov_SeguimientoDocData.h"
#include "payments/conta.h"
#include "platform/base/formato.h"
#include "platform/base/valnumero.h"
#include "platform/db/conexion.h"
#include "platform/ui/controls/maskededit.h"
#include "platform/ui/controls/teclado.h"

namespace orv {

namespace {

const QString kMonto = QStringLiteral("##,##0.00");
const QString kTasa = QStringLiteral("##,##0.0000");

// Every calculation goes through this helper, so each box's current text drives Total, TLocal and
// Grabar.
double Valor(const QLineEdit* e) { return ValNumero(e->text()); }

// The first row of an option of the order's invoice data; a missing row is
// said by its option and nothing is written.
Recordset Opcion(const char* opcion, qint64 numero) {
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetSeguimientos"))
                                      .p(QStringLiteral("Opcion"), opcion)
                                      .p(QStringLiteral("Numero"), numero));
    // K, L and M are all read before the accounting store is opened. A throw from any of them
    // stops Grabar with nothing posted.
    if (rs.RecordCount() == 0)
        throw DbError(QStringLiteral("La orden de compra no devolvio datos de factura (opcion %1); no se contabilizo nada.")
                          .arg(QString::fromLatin1(opcion)));
    return rs;
}

}  // namespace

frmMov_SeguimientosFactura::frmMov_SeguimientosFactura() : Ventana(QStringLiteral("frmMov_SeguimientosFactura")) {
    setWindowTitle(QStringLiteral("Factura de Importacion"));
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(tw(5160), tw(3960));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, vbColor(0x00C0FFC0));
    setPalette(pal);
    setEnterComoTab(true);

    struct Campo {
        QLineEdit** campo;
        const char* nombre;
        const char* etiqueta;
    };
    // Pointers to the member fields let one loop create each label and box pair and store the box
    // in its member.
    const Campo campos[] = {{&Mercaderia, "Mercaderia", "Valor Mercaderias:"},
                            {&Flete, "Flete", "Valor Flete:"},
                            {&Seguro, "Seguro", "Valor Seguro:"},
                            {&Otros, "Otros", "Otros SERVICIOS:"},
                            {&Total, "Total", "Total Factura:"},
                            {&Tasa, "Tasa", "Tasa de Cambio:"},
                            {&TLocal, "TLocal", "Total Moneda Local:"}};
    // Rows start at y 120 and step 420. The hidden Otros row does not advance y, so Total sits at
    // 1380, where Otros would have been.
    int y = 120;
    for (const Campo& c : campos) {
        auto* l = new QLabel(QString::fromLatin1(c.etiqueta), this);
        l->setObjectName(QStringLiteral("l") + QString::fromLatin1(c.nombre));
        l->setGeometry(tw(120), tw(y + 45), tw(2040), tw(285));
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(c.nombre));
        e->setGeometry(tw(2280), tw(y), tw(2640), tw(330));
        e->setMaxLength(15);
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        *c.campo = e;
        if (c.campo == &Otros) {
            // Other services are not asked for: the box stays empty and counts as 0.
            l->setVisible(false);
            e->setVisible(false);
            continue;
        }
        y += 420;
    }
    // Total and TLocal are derived values, so the user cannot type into them.
    Total->setReadOnly(true);
    TLocal->setReadOnly(true);

    btActualizar = new QPushButton(QStringLiteral("Grabar"), this);
    btActualizar->setObjectName(QStringLiteral("btActualizar"));
    btActualizar->setGeometry(tw(2280), tw(3240), tw(1215), tw(495));
    btRegresar = new QPushButton(QStringLiteral("Salir"), this);
    btRegresar->setObjectName(QStringLiteral("btRegresar"));
    btRegresar->setGeometry(tw(3600), tw(3240), tw(1215), tw(495));

    // Only the boxes the user types into get the decimal key filter and select-on-focus.
    for (QLineEdit* e : {Mercaderia, Flete, Seguro, Otros, Tasa}) {
        FiltrarTeclas(e, {Filtro::Decimal});
        SeleccionarAlEnfocar(e);
    }
    // Each lambda captures its own box e by value, so each box formats only itself.
    for (QLineEdit* e : {Mercaderia, Flete, Seguro, Otros})
        alDesenfocar(e, [e] { e->setText(FormatoNumero(Valor(e), kMonto)); });
    alDesenfocar(Tasa, [this] { SalirTasa(); });
    alEnfocar(Total, [this] { CalcularTotal(); });
    // Entering TLocal recomputes it from the current Total and Tasa text.
    alEnfocar(TLocal, [this] { TLocal->setText(FormatoNumero(Valor(Total) * Valor(Tasa), kMonto)); });

    on(btActualizar, &QPushButton::clicked, [this] { Grabar(); });
    on(btRegresar, &QPushButton::clicked, [this] { close(); });
}

void frmMov_SeguimientosFactura::Cargar() {
    // Each load starts unposted with an empty Tag, so AlCerrar cannot pass on a number from an
    // earlier posting.
    m_contabilizada = false;
    Tag.clear();
}

void frmMov_SeguimientosFactura::CalcularTotal() {
    // Otros stays empty and counts as 0, so the total is goods plus freight plus insurance; for
    // example, 1000 + 150 + 25 gives 1,175.00.
    Total->setText(FormatoNumero(Valor(Mercaderia) + Valor(Flete) + Valor(Seguro) + Valor(Otros), kMonto));
}

void frmMov_SeguimientosFactura::SalirTasa() {
    Tasa->setText(FormatoNumero(Valor(Tasa), kTasa));
    // For example, a Total of 1,175.00 at a rate of 7.8 gives 9,165.00.
    TLocal->setText(FormatoNumero(Valor(Total) * Valor(Tasa), kMonto));
}

void frmMov_SeguimientosFactura::Grabar() {
    // Both derived boxes are recomputed first, so the checks and the posting match the amounts on
    // screen.
    CalcularTotal();
    SalirTasa();
    const double total = Valor(Total);
    const double tasa = Valor(Tasa);
    if (total == 0) {
        MsgBox(QStringLiteral("Debe ingresar los valores respectivos"), QStringLiteral("Error"), MsgIcon::Information);
        return;
    }
    if (tasa == 0) {
        MsgBox(QStringLiteral("Debe Ingresar una tasa valida"), QStringLiteral("Error"), MsgIcon::Information);
        return;
    }
    Ventana* lista = Ventanas::cargada(QStringLiteral("frmMov_SeguimientoDocumentos"));
    auto* editor = qobject_cast<frmMov_SeguimientoDocData*>(Ventanas::cargada(QStringLiteral("frmMov_SeguimientoDocData")));
    // If the documents list or the editor is not loaded, the control lookup gets a null pointer,
    // the invoice number is empty and the date is null.
    const qint64 numero = qint64(ValNumero(orv::Tag(lista ? lista->control(QStringLiteral("OC")) : nullptr)));
    const QString factura = editor ? editor->Id1->text() : QString();
    const QDate fechaFactura = editor ? editor->Fecha->Fecha() : QDate();

    const Recordset k = Opcion("K", numero);
    // The invoice may not be smaller than K's ValidaValor. For example, 900 against 1,000 is
    // refused.
    if (total < k.valor(0, "ValidaValor").num()) {
        MsgBox(QStringLiteral("El valor de la factura debe ser mayor o igual a la orden de compra"),
               QStringLiteral("Error"), MsgIcon::Information);
        return;
    }
    // Codigo is the supplier's code in accounting; without it nothing is posted.
    const QString codigo = k.valor(0, "Codigo").str();
    if (codigo.isEmpty()) {
        MsgBox(QStringLiteral("El proveedor no esta linkeado con la contabilidad, no se puede continuar"),
               QStringLiteral("Error"), MsgIcon::Critical);
        return;
    }
    const Recordset l = Opcion("L", numero);
    const Recordset m = Opcion("M", numero);
    // The advance comes from option M, and only a positive value adds the offsetting row.
    const double anticipo = m.valor(0, "Anticipo").num();

    // Goods go into the goods amount and freight plus insurance into the services amount. Otros
    // counts only in the total.
    const double mercaderia = Valor(Mercaderia), servicios = Valor(Flete) + Valor(Seguro);
    const QDate hoy = QDate::currentDate();
    const QTime ahora = QTime::currentTime();
    QString partida;
    {
        // The number is read and the rows written in one write transaction:
        // no other workstation takes the same number, and a failure leaves
        // nothing behind.
        conta::Conta cc = conta::Conta::Abrir();
        conta::Transaccion tx(cc);
        const Recordset prv = cc.Ejecutar(
            QStringLiteral("select nombre_prv, diascr_prv from Cccatalogoproveedores where codigo_prv = ?"), {codigo});
        // A code missing from the supplier catalogue returns before Confirmar, so the transaction
        // is never confirmed.
        if (prv.RecordCount() == 0) {
            MsgBox(QStringLiteral("El proveedor %1 no existe en el catalogo de proveedores de la contabilidad, no se "
                                  "puede continuar")
                       .arg(codigo),
                   QStringLiteral("Error"), MsgIcon::Critical);
            return;
        }
        const Recordset ultimo = cc.Ejecutar(
            QStringLiteral("SELECT MAX(NUMERO_CCP) AS ACTUAL FROM CccxpTransacciones WHERE SISTEMA_CCP = 'P' AND "
                           "MODULO_CCP = '0' AND TIPODOC_CCP = 'F'"));
        // The next number is the highest existing P/0/F number plus one, padded to 15 digits. For
        // example, 41 gives 000000000000042.
        const qint64 n = qint64(ValNumero(ultimo.valor(0, "ACTUAL").str())) + 1;
        partida = QStringLiteral("%1").arg(n, 15, 10, QLatin1Char('0'));
        const QString nombre = prv.valor(0, "nombre_prv").str();
        const qint64 dias = prv.valor(0, "diascr_prv").entero();

        // The payable header row carries today's date, the supplier code, the catalogue's credit
        // days, the invoice date, the split amounts, the total and the rate. The current user and
        // time are recorded as both creator and modifier.
        cc.Ejecutar(QStringLiteral("Insert Into CccxpTransacciones(Sistema_ccp,Modulo_ccp,TipoDoc_ccp,Numero_ccp,"
                                   "Fecha_ccp,Grupol_ccp,Codprv_ccp,Diascr_ccp,docprv_ccp,fecprv_ccp,Monbie_ccp,"
                                   "Monser_ccp,Monexe_ccp,Monret_ccp,Monto_ccp,Tasacam_ccp,QuienGrabo,QuienModifico,"
                                   "HoraGrabado,HoraModificado) Values('P','0','F',?,?,'003',?,?,'?',?,?,?,0,0,?,?,?,?,?,?)"),
                    {partida, hoy, codigo, dias, fechaFactura, NumeroDesnudo(mercaderia), NumeroDesnudo(servicios), NumeroDesnudo(total),
                     NumeroDesnudo(tasa), UsuarioActual, UsuarioActual, ahora, ahora});
        // The detail row ties the same number to the supplier name, the invoice number and date,
        // option L's transit account and its order reference.
        cc.Ejecutar(QStringLiteral("Insert Into CccxpDetalle(Modulo_cpd,Tipodoc_cpd,Numero_cpd,codPrv_cpd,NomPrv_cpd,"
                                   "Tipfac_cpd,Numfac_cpd,FecFac_cpd,Monbie_cpd,Monser_cpd,MonExe_cpd,MonRet_cpd,"
                                   "Monto_cpd,Codcue_cpd,Codcdc_cpd,Expli_cpd) Values('0','F',?,?,?,4,?,?,?,?,0,0,?,?,'',?)"),
                    {partida, codigo, nombre, factura, fechaFactura, NumeroDesnudo(mercaderia), NumeroDesnudo(servicios),
                     NumeroDesnudo(total), l.valor(0, "CUENTATRANSITO").str(), l.valor(0, "OC").str()});
        if (anticipo > 0)
            cc.Ejecutar(QStringLiteral("Insert Into CccxpTransacciones(TipoDoc_ccp,Monto_ccp,Tasacam_ccp,TdRef_ccp,"
                                       "Numdocr_ccp) Values('P',?,?,'F',?)"),
                        {NumeroDesnudo(-anticipo), NumeroDesnudo(tasa), QStringLiteral("P0") + partida + factura});
        // The transaction is confirmed only after every row is written.
        tx.Confirmar();
    }  // the store is closed here
    // Tag and the posted flag are set before close(), so AlCerrar can read them.
    Tag = partida;
    m_contabilizada = true;
    close();
}

void frmMov_SeguimientosFactura::AlCerrar() {
    auto* editor = qobject_cast<frmMov_SeguimientoDocData*>(Ventanas::cargada(QStringLiteral("frmMov_SeguimientoDocData")));
    if (!editor) return;
    // When the invoice was posted, the editor is asked to store the document with code C; if it
    // accepts, control stays with it. Otherwise, or when nothing was posted, control returns to
    // the editor.
    if (m_contabilizada && editor->IngresarDocumento(QStringLiteral("C"), this)) return;
    Devolver(editor);
}

}  // namespace orv
