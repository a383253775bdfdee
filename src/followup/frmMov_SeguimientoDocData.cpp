/*
 * Edits one follow-up document and stores it through the ruxSetSeguimientos procedure. Cargar
 * clears the fields only for a new record; the document type's id lives in the Tag of Documento
 * and is set from a pick list opened by F1 or a double click. Grabar checks the choice and either
 * stores at once or, for the invoice type, warns and opens the invoice window, which later calls
 * IngresarDocumento("C"). Each store sends option A for a new record or B with the window's Tag as
 * IDTABLA, and closing hands control back to the documents list when it is loaded.
 */
#include "followup/frmMov_SeguimientoDocData.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/session.h"
#include "followup/comun.h"
#include "followup/frmMov_SeguimientoDocumentos.h"
#include "platform/base/formato.h"
#include "platform/base/valnumero.h"
#include "platform/db/conexion.h"
#include "platform/ui/consulta.h"
#include "platform/ui/controls/maskededit.h"
#include "platform/ui/controls/teclado.h"
#include "platform/ui/forma.h"

namespace orv {

namespace {

// Written into TipoConsulta just before frmConsultas opens, so the pick list knows which list to
// show.
constexpr short kConsultaDocumentos = 43;

// Grabar joins these lines with '\r' and adds "Desea continuar?" to form the confirmation shown
// before an invoice is entered.
const char* const kPregunta[] = {
    "El sistema detecto que ingresara la factura de compra, se abrira una ventana",
    "en donde se le pedira detalle alguna informacion, si no la posee consulte",
    "el documento que la contenga, si aun asi no se siente seguro de ingresarla,",
    "cancele el proceso, ya que el sistema procedera a contabilizar la factura",
    "y si ésta informacion está mala, ya no podra regenerarse, debera de modificar",
    "la contabilidad manualmente.",
    "",
    "Debe tener a la mano, Valor de Mercaderia, Flete, Seguro y Tasa de Cambio",
};

}  // namespace

frmMov_SeguimientoDocData::frmMov_SeguimientoDocData() : Ventana(QStringLiteral("frmMov_SeguimientoDocData")) {
    setWindowTitle(QStringLiteral("Documentos"));
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(tw(7080), tw(3360));
    setEnterComoTab(true);

    Rotulo(this, QStringLiteral("Documento:"), {120, 165, 1560, 285});
    Documento = Caja(this, QStringLiteral("Documento"), {1800, 120, 5040, 330});
    Rotulo(this, QStringLiteral("Identificador 1:"), {120, 585, 1560, 285});
    Id1 = Caja(this, QStringLiteral("Id1"), {1800, 540, 3600, 330});
    Rotulo(this, QStringLiteral("Identificador 2:"), {120, 1005, 1560, 285});
    Id2 = Caja(this, QStringLiteral("Id2"), {1800, 960, 3600, 330});
    Rotulo(this, QStringLiteral("Identificador 3:"), {120, 1425, 1560, 285});
    Id3 = Caja(this, QStringLiteral("Id3"), {1800, 1380, 3600, 330});
    Rotulo(this, QStringLiteral("Fecha:"), {120, 1845, 1560, 285});
    Fecha = new MaskedEdit(QStringLiteral("Fecha"), this);
    Fecha->setGeometry(tw(1800), tw(1800), tw(1560), tw(330));
    Fecha->setMask(QStringLiteral("##-##-####"));
    Fecha->setPromptChar(QLatin1Char('_'));
    Fecha->setFormatoFecha(QStringLiteral("dd-MMM-yyyy"));

    btActualizar = new QPushButton(QStringLiteral("Grabar"), this);
    btActualizar->setObjectName(QStringLiteral("btActualizar"));
    btActualizar->setGeometry(tw(4320), tw(2640), tw(1215), tw(495));
    btRegresar = new QPushButton(QStringLiteral("Salir"), this);
    btRegresar->setObjectName(QStringLiteral("btRegresar"));
    btRegresar->setGeometry(tw(5640), tw(2640), tw(1215), tw(495));

    // The type is only chosen, never typed.
    FiltrarTeclas(Documento, {Filtro::Ninguna});
    Documento->setContextMenuPolicy(Qt::NoContextMenu);
    // F1 opens the pick list and consumes the key; every other key except Return, Enter, Escape,
    // Tab and Backtab is swallowed, so Enter-as-tab and focus moves still work while typing is
    // blocked.
    alTecla(Documento, FaseTecla::Abajo, [this](QKeyEvent* e) {
        const int k = e->key();
        if (k == Qt::Key_F1) {
            AbrirConsulta();
            return true;
        }
        return k != Qt::Key_Return && k != Qt::Key_Enter && k != Qt::Key_Escape && k != Qt::Key_Tab &&
               k != Qt::Key_Backtab;
    });
    alDobleClic(Documento, [this] { AbrirConsulta(); });
    for (QLineEdit* e : {Id1, Id2, Id3, static_cast<QLineEdit*>(Fecha)}) SeleccionarAlEnfocar(e);

    on(btActualizar, &QPushButton::clicked, [this] { Grabar(); });
    on(btRegresar, &QPushButton::clicked, [this] { close(); });
}

void frmMov_SeguimientoDocData::Cargar() {
    // NuevoRegistro of -1 marks a new record; otherwise the fields and the window Tag keep what
    // the caller set, and the Tag is later sent as IDTABLA.
    m_nuevo = NuevoRegistro == -1;
    if (!m_nuevo) return;
    // A Tag of "0" makes Grabar refuse to store until a type is picked.
    SetTag(Documento, QStringLiteral("0"));
    for (QLineEdit* e : {Documento, Id1, Id2, Id3}) e->clear();
    // The empty mask gives an invalid date, so IngresarDocumento leaves FECHA out.
    Fecha->setText(QStringLiteral("__-__-____"));
}

void frmMov_SeguimientoDocData::AbrirConsulta() {
    TipoConsulta = kConsultaDocumentos;
    Ventana* consulta = Ventanas::obtener(QStringLiteral("frmConsultas"));
    if (!consulta) return;
    AbrirHija(consulta);
}

void frmMov_SeguimientoDocData::Grabar() {
    // A zero id means no type was picked.
    const qint64 tipo = qint64(ValNumero(orv::Tag(Documento)));
    if (tipo == 0) {
        MsgBox(QStringLiteral("DEBE SELECCIONAR UN DOCUMENTO VALIDO"), QStringLiteral("ERROR"), MsgIcon::Information);
        return;
    }
    // Ordinary documents are stored without further checks; only the invoice type demands a number
    // and a valid date, because it leads to a posting.
    if (tipo != IdDocumentoFactura) {
        IngresarDocumento(QStringLiteral("S"));
        return;
    }
    if (Id1->text().trimmed().isEmpty()) {
        MsgBox(QStringLiteral("Debe ingresar el numero del documenmto"), QStringLiteral("Error"), MsgIcon::Information);
        return;
    }
    if (!Fecha->Fecha().isValid()) {
        MsgBox(QStringLiteral("Debe ingresar una fecha valida"), QStringLiteral("Error"), MsgIcon::Information);
        return;
    }
    QString pregunta;
    for (const char* linea : kPregunta) pregunta += QString::fromUtf8(linea) + QLatin1Char('\r');
    pregunta += QStringLiteral("Desea continuar?");
    if (!Preguntar(pregunta, QStringLiteral("Continuar?"))) return;
    // When the invoice window is not registered, nothing happens and no message is shown.
    if (!Ventanas::registrada(QStringLiteral("frmMov_SeguimientosFactura"))) return;
    if (Ventana* factura = Ventanas::obtener(QStringLiteral("frmMov_SeguimientosFactura"))) AbrirHija(factura);
}

bool frmMov_SeguimientoDocData::IngresarDocumento(const QString& tipo, const Ventana* factura) {
    // The order number comes from the Tag of the documents list's OC control.
    const QWidget* oc = nullptr;
    if (Ventana* lista = Ventanas::cargada(QStringLiteral("frmMov_SeguimientoDocumentos")))
        oc = lista->control(QStringLiteral("OC"));
    Command cmd = Command::proc(QStringLiteral("ruxSetSeguimientos"))
                      .p(QStringLiteral("IDDOCUMENTO"), qint64(ValNumero(orv::Tag(Documento))))
                      .p(QStringLiteral("NUMERO"), qint64(ValNumero(orv::Tag(oc))))
                      .p(QStringLiteral("ID1"), Id1->text())
                      .p(QStringLiteral("ID2"), Id2->text())
                      .p(QStringLiteral("ID3"), Id3->text())
                      .p(QStringLiteral("IDUSUARIO"), UsuarioActual);
    const QDate fecha = Fecha->Fecha();
    // A blank or invalid date sends no FECHA parameter at all.
    if (fecha.isValid()) cmd.p(QStringLiteral("FECHA"), fecha);
    // New records send OPCION "A"; edits send the window Tag as IDTABLA with OPCION "B".
    if (m_nuevo)
        cmd.p(QStringLiteral("OPCION"), "A");
    else
        cmd.p(QStringLiteral("IDTABLA"), qint64(ValNumero(Tag))).p(QStringLiteral("OPCION"), "B");
    const bool esFactura = tipo == QLatin1String("C");
    QString partida;
    if (esFactura) {
        // A given invoice window wins over the loaded one. If neither exists, each amount is taken
        // from empty text and the payable number is empty.
        const Ventana* f = factura ? factura : Ventanas::cargada(QStringLiteral("frmMov_SeguimientosFactura"));
        auto valor = [f](const char* nombre) {
            const auto* e = f ? f->control<QLineEdit>(QString::fromLatin1(nombre)) : nullptr;
            return NumeroDesnudo(ValNumero(e ? e->text() : QString()));
        };
        // The five amounts go out under the same names as the invoice window's controls.
        for (const char* n : {"Mercaderia", "Flete", "Seguro", "Otros", "Tasa"})
            cmd.p(QString::fromLatin1(n), valor(n));
        partida = f ? f->Tag : QString();
        cmd.p(QStringLiteral("Numero_ccp"), partida);
    }
    // After a posting the user learns which payable is waiting for its document.
    auto fallo = [&](const QString& texto) {
        if (esFactura)
            MsgBox(QStringLiteral("La factura se contabilizo con la partida por pagar %1, pero el documento no se "
                                  "grabo:\r%2")
                       .arg(partida, texto),
                   QStringLiteral("Error"), MsgIcon::Critical);
        else
            MsgBox(texto, QStringLiteral("Error"), MsgIcon::Information);
        return false;
    };
    Recordset rs;
    try {
        rs = Ejecutar(cmd);
    } catch (const DbError& e) {
        // Errors of an ordinary document propagate to the caller; for an invoice they are reported
        // here, since the payable has already been posted.
        if (!esFactura) throw;
        return fallo(e.texto());
    }
    // The server signals a refusal through a non-empty Error column in the first row; an empty
    // result or a blank Error counts as success.
    if (rs.RecordCount() > 0 && rs.tieneColumna(QStringLiteral("Error")) && !rs.valor(0, "Error").str().isEmpty())
        return fallo(rs.valor(0, "Error").str());
    close();
    return true;
}

void frmMov_SeguimientoDocData::AlCerrar() {
    // Only acts when the documents list is loaded; otherwise closing returns nowhere.
    if (Ventana* lista = Ventanas::cargada(QStringLiteral("frmMov_SeguimientoDocumentos"))) Devolver(lista);
}

}  // namespace orv
