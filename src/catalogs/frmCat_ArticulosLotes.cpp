/*
 * Edits one batch of an article in a fixed-size dialog: its number, optional production and expiry
 * dates and, outside receipt mode, a quantity. Activar shows or hides the quantity from the Tag,
 * where 1 means receipt mode. While m_preparar is set, Activar also blanks the fields for a new
 * batch or loads the batch whose id is in idLote. Grabar checks the number and dates, gets an id
 * from a central write for a new batch, then saves the full row with central-first writing and
 * closes. In receipt mode, closing hands back to the kOpener window, rereads its batches and
 * focuses its grid.
 */
#include "catalogs/frmCat_ArticulosLotes.h"

#include <QDate>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include "platform/ui/forma.h"

#include "catalogs/catalogo.h"
#include "core/session.h"
#include "platform/base/formato.h"
#include "platform/base/valnumero.h"
#include "platform/db/conexion.h"
#include "platform/ui/controls/maskededit.h"
#include "platform/ui/controls/teclado.h"

namespace orv {

namespace {

// Class of the window that AlCerrar reports back to in receipt mode.
const QString kOpener = QStringLiteral("frmMov_IngresosLotes");
// Date format for display and parsing; it matches the ##-##-#### mask of the date boxes.
const QString kFormato = QStringLiteral("dd-MM-yyyy");

// A date box: empty (no digit typed), a valid date, or filled but impossible.
enum class EstadoFecha { Vacia, Valida, Invalida };

EstadoFecha Estado(const MaskedEdit* caja, QDate& fecha) {
    // fecha is written only when the text is not empty.
    const QString texto = caja->Text();
    if (texto.isEmpty()) return EstadoFecha::Vacia;
    // An impossible date, such as day 31 of a 30-day month, parses to an invalid QDate and gives
    // Invalida.
    fecha = QDate::fromString(texto, kFormato);
    return fecha.isValid() ? EstadoFecha::Valida : EstadoFecha::Invalida;
}

}  // namespace

frmCat_ArticulosLotesData::frmCat_ArticulosLotesData() : Ventana(QStringLiteral("frmCat_ArticulosLotesData")) {
    setWindowTitle(QStringLiteral("Lotes - Informacion General"));
    // A dialog whose title bar shows no close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFont(QFont(QStringLiteral("Tahoma"), 9));
    setEnterComoTab(true);
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(tw(240), tw(120), tw(240), tw(160));
    auto* titulo = new QLabel(QStringLiteral("• Lotes"), this);
    titulo->setObjectName(QStringLiteral("lCatalogos(1)"));
    QFont f = titulo->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 3);
    titulo->setFont(f);
    raiz->addWidget(titulo);

    auto* g = new QGridLayout;
    g->setVerticalSpacing(tw(90));
    auto* articulo = new QHBoxLayout;
    IDARTICULOSRC = new QLabel(this);
    IDARTICULOSRC->setObjectName(QStringLiteral("IDARTICULOSRC"));
    DescripcionSrc = new QLabel(this);
    DescripcionSrc->setObjectName(QStringLiteral("DescripcionSrc"));
    articulo->addWidget(IDARTICULOSRC);
    articulo->addWidget(DescripcionSrc, 1);
    g->addWidget(RotuloFila(this, QStringLiteral("Artículo:")), 0, 0);
    g->addLayout(articulo, 0, 1);
    // The id box is disabled and shows Auto. until a saved or loaded batch gives it a real id;
    // Activar and Grabar both read the id from its text.
    idLote = new QLineEdit(QStringLiteral("Auto."), this);
    idLote->setObjectName(QStringLiteral("idLote"));
    idLote->setEnabled(false);
    idLote->setFixedWidth(tw(1400));
    g->addWidget(RotuloFila(this, QStringLiteral("CORRELATIVO:")), 1, 0);
    g->addWidget(idLote, 1, 1, Qt::AlignLeft);
    NUMERO_LOTE = new QLineEdit(this);
    NUMERO_LOTE->setObjectName(QStringLiteral("NUMERO_LOTE"));
    NUMERO_LOTE->setMaxLength(50);
    FiltrarTeclas(NUMERO_LOTE, {Filtro::Mayusculas});
    g->addWidget(RotuloFila(this, QStringLiteral("NUMERO:")), 2, 0);
    g->addWidget(NUMERO_LOTE, 2, 1);
    // Both date boxes share this mask, prompt and width, and kFormato parses what the mask shows.
    auto fecha = [this](const QString& nombre) {
        auto* m = new MaskedEdit(nombre, this);
        m->setMask(QStringLiteral("##-##-####"));
        m->setPromptChar(QLatin1Char('_'));
        m->setFixedWidth(tw(1400));
        return m;
    };
    Fecha_Produccion = fecha(QStringLiteral("Fecha_Produccion"));
    Fecha_Vencimiento = fecha(QStringLiteral("Fecha_Vencimiento"));
    g->addWidget(RotuloFila(this, QStringLiteral("F/PRODUCCION:")), 3, 0);
    g->addWidget(Fecha_Produccion, 3, 1, Qt::AlignLeft);
    g->addWidget(RotuloFila(this, QStringLiteral("F/VENCIMIENTO:")), 4, 0);
    g->addWidget(Fecha_Vencimiento, 4, 1, Qt::AlignLeft);
    // The CANTIDAD caption is a member so that Activar can hide it together with its box.
    LOL = RotuloFila(this, QStringLiteral("CANTIDAD:"));
    LOL->setObjectName(QStringLiteral("LOL"));
    CANTIDAD = new QLineEdit(this);
    CANTIDAD->setObjectName(QStringLiteral("CANTIDAD"));
    CANTIDAD->setMaxLength(50);
    CANTIDAD->setAlignment(Qt::AlignRight);
    CANTIDAD->setFixedWidth(tw(1400));
    FiltrarTeclas(CANTIDAD, {Filtro::Decimal});
    g->addWidget(LOL, 5, 0);
    g->addWidget(CANTIDAD, 5, 1, Qt::AlignLeft);
    g->setColumnStretch(1, 1);
    raiz->addLayout(g);
    raiz->addStretch(1);

    auto* botones = new QHBoxLayout;
    btDocumentos = new QPushButton(QStringLiteral("Documentos"), this);
    btDocumentos->setObjectName(QStringLiteral("btDocumentos"));
    btDocumentos->hide();  // there is no batch-documents window
    btActualizar = new QPushButton(style()->standardIcon(QStyle::SP_DialogSaveButton), QStringLiteral("Grabar"), this);
    btActualizar->setObjectName(QStringLiteral("btActualizar"));
    btRegresar = new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("Salir"), this);
    btRegresar->setObjectName(QStringLiteral("btRegresar"));
    botones->addWidget(btDocumentos);
    botones->addStretch(1);
    botones->addWidget(btActualizar);
    botones->addWidget(btRegresar);
    raiz->addLayout(botones);
    setFixedSize(tw(6200), tw(3900));
    setTabOrder(NUMERO_LOTE, Fecha_Produccion);
    setTabOrder(Fecha_Produccion, Fecha_Vencimiento);
    setTabOrder(Fecha_Vencimiento, CANTIDAD);

    on(btActualizar, &QPushButton::clicked, [this] { Grabar(); });
    on(btRegresar, &QPushButton::clicked, [this] { close(); });
}

void frmCat_ArticulosLotesData::Activar() {
    // Visibility is set on every activation; the quantity is hidden only when Tag is exactly 1.
    const bool recibo = Tag == QLatin1String("1");
    LOL->setVisible(!recibo);
    CANTIDAD->setVisible(!recibo);
    // The fields are prepared once per m_preparar, so activating the window again keeps what was
    // typed.
    if (!m_preparar) return;
    m_preparar = false;
    // A new batch blanks every field and clears m_creado, so the next Grabar asks for a fresh id.
    if (NuevoRegistro == -1) {
        idLote->setText(QStringLiteral("Auto."));
        NUMERO_LOTE->clear();
        Fecha_Produccion->Clear();
        Fecha_Vencimiento->Clear();
        CANTIDAD->clear();
        m_creado = false;
    } else {
        // A stored batch is read by option G with the id already in idLote, so the opener must put
        // it there before activation. With no row, the fields stay unchanged and the focus is not
        // moved.
        const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetLotes"))
                                          .p(QStringLiteral("OPCION"), "G")
                                          .p(QStringLiteral("IDLOTE"), IdSinComillas(idLote->text())));
        if (rs.vacio()) return;
        idLote->setText(rs[QStringLiteral("IDLOTE")].str());
        NUMERO_LOTE->setText(rs[QStringLiteral("NUMERO_LOTE")].str());
        for (auto [caja, col] : {std::pair{Fecha_Produccion, "FECHA_PRODUCCION"}, std::pair{Fecha_Vencimiento, "FECHA_VENCIMIENTO"}}) {
            const Campo c = rs[QLatin1String(col)];
            // A null date leaves the box empty, which Estado later treats as Vacia rather than
            // Invalida.
            caja->setText(c.esNulo() ? QString() : c.fechaHora().date().toString(kFormato));
        }
        CANTIDAD->setText(rs[QStringLiteral("CANTIDAD")].str());
    }
    NUMERO_LOTE->setFocus();
}

void frmCat_ArticulosLotesData::Grabar() {
    // The trimmed number is written back, so a number made only of spaces counts as empty.
    NUMERO_LOTE->setText(NUMERO_LOTE->text().trimmed());
    if (NUMERO_LOTE->text().isEmpty()) {
        MsgBox(QStringLiteral("DEBE INGRESAR UN NUMERO DE LOTE VALIDO"), QStringLiteral("ERROR"), MsgIcon::Information);
        return;
    }
    QDate produccion, vencimiento;
    const EstadoFecha ep = Estado(Fecha_Produccion, produccion);
    const EstadoFecha ev = Estado(Fecha_Vencimiento, vencimiento);
    // Empty dates are allowed. Only a filled but impossible date stops the save, with production
    // checked before expiry and the focus moved to the bad box.
    if (ep == EstadoFecha::Invalida) {
        MsgBox(QStringLiteral("LA FECHA DE PRODUCCION NO ES VALIDA"), QStringLiteral("ERROR"), MsgIcon::Information);
        Fecha_Produccion->setFocus();
        return;
    }
    if (ev == EstadoFecha::Invalida) {
        MsgBox(QStringLiteral("LA FECHA DE VENCIMIENTO NO ES VALIDA"), QStringLiteral("ERROR"), MsgIcon::Information);
        Fecha_Vencimiento->setFocus();
        return;
    }
    // Order is checked only when both dates are valid, and equal dates are rejected too.
    if (ep == EstadoFecha::Valida && ev == EstadoFecha::Valida && produccion >= vencimiento) {
        MsgBox(QStringLiteral("LA FECHA DE VENCIMIENTO DEBE SER MAYOR A LA DE PRODUCCION"), QStringLiteral("ERROR"),
               MsgIcon::Information);
        return;
    }
    const bool nuevo = NuevoRegistro == -1;
    // The creation step runs once: a retry keeps the id it gave.
    if (nuevo && !m_creado) {
        // On error, m_creado stays false and the next Grabar asks again. On success, IdLote fills
        // idLote, so a retry after a failed second write reuses that id.
        const Recordset rs = PedirIdCentral(Command::proc(QStringLiteral("ruxSetLotes"))
                                                .p(QStringLiteral("Opcion"), "01")
                                                .p(QStringLiteral("Numero_Lote"), NUMERO_LOTE->text())
                                                .p(QStringLiteral("IdArticulo"), IDARTICULOSRC->text()));
        const QString error = ErrorEscritura(rs);
        if (!error.isEmpty()) {
            MsgBox(error, QStringLiteral("Error"), MsgIcon::Information);
            return;
        }
        idLote->setText(rs[QStringLiteral("IdLote")].str());
        m_creado = true;
    }
    Command c = Command::proc(QStringLiteral("ruxSetLotes"));
    // Option 02 completes a batch created above, and 03 changes a stored one. CANTIDAD is sent
    // even when hidden in receipt mode, as the number ValNumero makes of its text.
    c.p(QStringLiteral("Opcion"), nuevo ? "02" : "03")
        .p(QStringLiteral("IdLote"), IdSinComillas(idLote->text()))
        .p(QStringLiteral("IDARTICULO"), IDARTICULOSRC->text())
        .p(QStringLiteral("NUMERO_LOTE"), NUMERO_LOTE->text())
        .p(QStringLiteral("CANTIDAD"), ValNumero(CANTIDAD->text()))
        .p(QStringLiteral("IDUSUARIO"), UsuarioActual);
    // A date goes as yyyy-MM-dd only when valid; an empty box sends no parameter.
    if (ep == EstadoFecha::Valida) c.p(QStringLiteral("FECHA_PRODUCCION"), produccion.toString(QStringLiteral("yyyy-MM-dd")));
    if (ev == EstadoFecha::Valida) c.p(QStringLiteral("FECHA_VENCIMIENTO"), vencimiento.toString(QStringLiteral("yyyy-MM-dd")));
    Recordset local;
    // A false return stops here with the window left open. An Error in the reply placed in local
    // is shown and also keeps the window open.
    if (!EscribirCentralPrimero(c, local, QStringLiteral("El lote ") + NUMERO_LOTE->text())) return;
    const QString error = ErrorEscritura(local);
    if (!error.isEmpty()) {
        MsgBox(error, QStringLiteral("Error"), MsgIcon::Information);
        return;
    }
    close();
}

void frmCat_ArticulosLotesData::AlCerrar() {
    // Acts only in receipt mode and only when the opener window is loaded.
    if (Tag != QLatin1String("1")) return;
    Ventana* opener = Ventanas::cargada(kOpener);
    if (!opener) return;
    Devolver(opener);
    // GetLotes is called by name and at once (DirectConnection), so the opener must expose it as a
    // slot or invokable method. Then its vsData grid, when found, takes the focus.
    QMetaObject::invokeMethod(opener, "GetLotes", Qt::DirectConnection);
    if (QWidget* grilla = opener->control(QStringLiteral("vsData"))) grilla->setFocus();
}

}  // namespace orv
