/*
 * Shows purchase statuses in a grid, each row painted in its stored colour, and edits one status's
 * description, value and colour. The list reads the statuses again on every activation. It opens
 * the editor on N for a new status, or on M or Enter for the selected row, passing only the code;
 * the editor then reads that status by code with option B. The colour lives in the editor's
 * m_color, kept to 24 bits, shown as the background of a clickable box and sent with the write.
 */
#include "catalogs/frmCat_Status.h"

#include <QFont>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <functional>

#include "core/menu.h"
#include "core/session.h"
#include "platform/base/formato.h"
#include "platform/base/valnumero.h"
#include "platform/db/conexion.h"
#include "platform/ui/controls/grid.h"

namespace orv {

namespace {

// Colour given by PonerColor to a new editor and to one cleared for another status.
constexpr long kBlanco = 16777215;

// A widget paints its palette's Window colour only while autoFillBackground is on, so that flag is
// set before the colour.
void Fondo(QWidget* w, quint32 bgr) {
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, vbColor(bgr));
    w->setPalette(p);
}

// A label that takes a click.
class EtiquetaClic : public QLabel {
public:
    using QLabel::QLabel;
    std::function<void()> alClic;

protected:
    // The base handler runs first. The callback fires only for a left button released inside the
    // label, so pressing and then dragging off the label does nothing.
    void mouseReleaseEvent(QMouseEvent* e) override {
        QLabel::mouseReleaseEvent(e);
        if (e->button() == Qt::LeftButton && alClic && rect().contains(e->position().toPoint())) Ventana::guard(alClic);
    }
};

}  // namespace

// ================================================================ list

frmCat_StatusCon::frmCat_StatusCon()
    : ListaGrilla({
          .clase = QStringLiteral("frmCat_StatusCon"),
          .caption = QStringLiteral("Status Compras"),
          .titulo = QString(),
          .barra = {},
          .consulta = false,
          .largoConsulta = 100,
          .encabezados = {QString(), QStringLiteral("Codigo"), QStringLiteral("Estado"), QStringLiteral("Valor")},
          .tamano = QSize(8310, 4785),
      }) {
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setFixedSize(tw(8310), tw(4785));
    Fondo(this, 0x0080FF80);
    auto* titulo = new QLabel(QStringLiteral("•  Status"), this);
    titulo->setObjectName(QStringLiteral("lTitulo"));
    QFont fuente(QStringLiteral("Arial Narrow"));
    fuente.setPointSizeF(15.75);
    titulo->setFont(fuente);
    cuerpo()->insertWidget(0, titulo);
    cNuevo->setToolTip(QStringLiteral("Agregar Sub Familia"));
    vsData->setColWidth(1, 825);
    vsData->setColWidth(2, 4215);
    vsData->setColWidth(3, 1140);
    vsData->setColAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    vsData->setColAlignment(2, Qt::AlignLeft | Qt::AlignVCenter);
    vsData->setColAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
    // Only Return and Enter are taken; they act like the M key and open the selected status. Every
    // other key returns false.
    alTecla(vsData, FaseTecla::Abajo, [this](QKeyEvent* e) {
        if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter) return false;
        Accion(QStringLiteral("M"));
        return true;
    });
}

// Empties the grid, reads every status with option A and adds one row per record: code,
// description, and value in two decimals.
void frmCat_StatusCon::GetStatus() {
    Vaciar();
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetStatusCompra")).p(QStringLiteral("OPCION"), "A"));
    for (int r = 0; r < rs.RecordCount(); ++r) {
        const int f = AgregarFila({rs.valor(r, "IDSTATUS").str(), rs.valor(r, "DESCRIPCION").str(),
                                   FormatoNumero(rs.valor(r, "VALOR").num(), QStringLiteral("##,##0.00"))});
        // Only the low 24 bits of COLOR are kept, so any higher bits in the stored number do not
        // change the painted colour.
        const QColor color = vbColor(quint32(rs.valor(r, "COLOR").entero()) & 0x00FFFFFFu);
        vsData->setCell(PropCelda::BackColor, f, 1, f, 3, QVariant::fromValue(color));
    }
    // Row 0 holds the headers, so the first status is selected only when at least one exists.
    if (vsData->Rows() > 1) vsData->Select(1, 1);
}

// N opens a blank editor (NuevoRegistro -1). M needs a status row, because Rows() counts the
// header, and it marks a modification (0).
void frmCat_StatusCon::Accion(const QString& clave) {
    if (clave == QLatin1String("N")) {
        NuevoRegistro = -1;
    } else if (clave == QLatin1String("M")) {
        if (vsData->Rows() < 2) return;
        NuevoRegistro = 0;
    } else {
        return;  // "Eliminar" has no action
    }
    Ventana* editor = Ventanas::obtener(QStringLiteral("frmCat_StatusData"));
    if (!editor) return;
    if (NuevoRegistro == 0) {
        // A current row below 1 (none, or the header) falls back to the first status.
        int fila = vsData->Row();
        if (fila < 1) fila = 1;
        // Only the code is passed; the editor's Activar reads the rest.
        editor->control<QLineEdit>(QStringLiteral("IdStatus"))->setText(vsData->TextMatrix(fila, 1));
    }
    AbrirHija(editor);
}

void frmCat_StatusCon::AlCerrar() { MostrarMenu(); }

// ============================================================== editor

frmCat_StatusData::frmCat_StatusData()
    : EditorCatalogo({
          .clase = QStringLiteral("frmCat_StatusData"),
          .caption = QStringLiteral("Status Compras"),
          .titulo = QStringLiteral("•  Status Compra"),
          .lista = QStringLiteral("frmCat_StatusCon"),
          .cajaId = QStringLiteral("IdStatus"),
          .campos = {{QStringLiteral("IdStatus"), QStringLiteral("CODIGO:"), 5, 0, {}, 1200},
                     {QStringLiteral("Descripcion"), QStringLiteral("DESCRIPCION:"), 100, Mayusculas},
                     {QStringLiteral("Valor"), QStringLiteral("VALOR:"), 5, Entero, {}, 1200}},
          .respuesta = Respuesta::ErrnumError,
          .tituloError = QStringLiteral("Info"),
          .tras = TrasGrabar::Cerrar,
          .lectorLista = QString(),
          .auditoria = false,
          .leerUnaVez = false,
          .tamano = QSize(6240, 3600),
      }) {
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    Fondo(this, 0x0080FF80);
    auto* fila = new QHBoxLayout;
    auto* etiqueta = new QLabel(QStringLiteral("COLOR:"), this);
    auto* color = new EtiquetaClic(this);
    color->alClic = [this] { ElegirColorEstado(); };
    Color = color;
    Color->setObjectName(QStringLiteral("Color"));
    Color->setFrameShape(QFrame::Box);
    Color->setFixedSize(tw(1200), tw(285));
    Color->setCursor(Qt::PointingHandCursor);
    fila->addWidget(etiqueta);
    fila->addWidget(Color);
    fila->addStretch(1);
    zona()->addLayout(fila);
    PonerColor(kBlanco);
}

void frmCat_StatusData::PonerColor(long color) {
    // Bits above the low 24 are dropped, the same masking GetStatus applies, so m_color holds only
    // a 24-bit colour number.
    m_color = color & 0x00FFFFFF;
    Fondo(Color, quint32(m_color));
}

void frmCat_StatusData::ElegirColorEstado() {
    // ElegirColor receives elegido. Its result decides whether elegido or the earlier colour is
    // applied, and in both cases the box is repainted.
    const long antes = m_color;
    long elegido = antes;
    PonerColor(ElegirColor(elegido) ? elegido : antes);
}

void frmCat_StatusData::Activar() {
    QLineEdit* id = caja(QStringLiteral("IdStatus"));
    // A new status reads nothing, and its code box is disabled and shows Auto... in place of a
    // code.
    if (NuevoRegistro == -1) {
        id->setMaxLength(7);  // the placeholder is longer than an id
        id->setText(QStringLiteral("Auto..."));
        id->setEnabled(false);
        return;
    }
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetStatusCompra"))
                                      .p(QStringLiteral("OPCION"), "B")
                                      .p(QStringLiteral("IDSTATUS"), IdSinComillas(id->text())));
    // If the code finds no record, the boxes and the colour keep what they held.
    if (rs.vacio()) return;
    caja(QStringLiteral("Descripcion"))->setText(rs["DESCRIPCION"].str());
    PonerColor(long(rs["COLOR"].entero()));
    caja(QStringLiteral("Valor"))->setText(rs["VALOR"].str());
}

QList<Validacion> frmCat_StatusData::Validaciones() {
    // A blank description, or a value that ValNumero reads as 0, stops the save, so 0 is never
    // accepted as a value.
    return {{[this] { return caja(QStringLiteral("Descripcion"))->text().trimmed().isEmpty(); },
             QStringLiteral("Debe ingresar una descripcion valida"), QStringLiteral("Error"), QStringLiteral("Descripcion")},
            {[this] { return ValNumero(caja(QStringLiteral("Valor"))->text()) == 0; },
             QStringLiteral("Debe ingresar un valor valido"), QStringLiteral("Error"), QStringLiteral("Valor")}};
}

Command frmCat_StatusData::Escritura() {
    // The description is sent trimmed, value and colour as 64-bit integers, and IDUSUARIO carries
    // the current user on both insert and update.
    Command c = Command::proc(QStringLiteral("ruxSetStatusCompra"))
                    .p(QStringLiteral("DESCRIPCION"), caja(QStringLiteral("Descripcion"))->text().trimmed())
                    .p(QStringLiteral("VALOR"), qint64(ValNumero(caja(QStringLiteral("Valor"))->text())))
                    .p(QStringLiteral("COLOR"), qint64(m_color))
                    .p(QStringLiteral("IDUSUARIO"), UsuarioActual);
    if (NuevoRegistro == -1) return c.p(QStringLiteral("OPCION"), "A");
    return c.p(QStringLiteral("OPCION"), "B").p(QStringLiteral("IDSTATUS"), IdSinComillas(caja(QStringLiteral("IdStatus"))->text()));
}

// An insert that succeeds asks for another; every other answer shows ERROR.
bool frmCat_StatusData::Escribir(const Command& c, Recordset& respuesta) {
    // Success means a non-empty answer whose ERRNUM is 0.
    respuesta = Ejecutar(c);
    const bool ok = !respuesta.vacio() && respuesta["ERRNUM"].entero() == 0;
    // After a successful insert the user chooses: yes clears the boxes for another status, no
    // closes the editor. Both paths return false.
    if (ok && NuevoRegistro == -1) {
        if (Preguntar(QStringLiteral("REGISTRO OPERADO EXITOSAMENTE, DESEA INGRESAR UN NUEVO REGISTRO?"), QStringLiteral("NUEVO?")))
            LimpiarCampos();
        else
            close();
        return false;
    }
    MsgBox(respuesta.vacio() ? QString() : respuesta["ERROR"].str(), QStringLiteral("Info"), MsgIcon::Information);
    return false;
}

// The code box is left as it is, so it keeps the Auto... placeholder from Activar while the next
// status is entered.
void frmCat_StatusData::LimpiarCampos() {
    caja(QStringLiteral("Descripcion"))->clear();
    caja(QStringLiteral("Valor"))->clear();
    PonerColor(kBlanco);
    caja(QStringLiteral("Descripcion"))->setFocus();
}

}  // namespace orv
