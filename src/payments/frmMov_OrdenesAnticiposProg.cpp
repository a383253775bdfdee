/*
 * Keeps the payment schedule of one order's advance, and shows an order's lines read only. The
 * schedule window swaps a list frame and an edit frame in the same place. Agregar and Modificar
 * fill the edit fields and show that frame. Grabar checks the amount against Limite, stores the
 * line through ruxSetOrdenesCompra, rereads the list and asks the orders list to reread. The
 * Programado label is rebuilt from the listed amounts on every read, and Limite is computed from
 * it. NuevoRegistro, m_idLinea and m_montoLinea carry the line being edited from Modificar to
 * Grabar.
 */
#include "payments/frmMov_OrdenesAnticiposProg.h"

#include <QDate>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <cmath>

#include "core/session.h"
#include "payments/formulario.h"
#include "platform/base/formato.h"
#include "platform/base/valnumero.h"
#include "platform/db/conexion.h"
#include "platform/ui/consulta.h"
#include "platform/ui/controls/datepicker.h"
#include "platform/ui/controls/fechatexto.h"
#include "platform/ui/controls/listview.h"
#include "platform/ui/controls/teclado.h"
#include "platform/ui/forma.h"

namespace orv {

frmMov_OrdenesAnticiposProg::frmMov_OrdenesAnticiposProg() : Ventana(QStringLiteral("frmMov_OrdenesAnticiposProg")) {
    setWindowTitle(QStringLiteral("Programacion de Pago"));
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(tw(7575), tw(7845));
    setEnterComoTab(true);

    // Each header row pairs a caption with a value label that the opener fills. Rows marked monto
    // get a narrower, right-aligned value label for amounts.
    struct Dato {
        const char* caption;
        QLabel** etiqueta;
        const char* nombre;
        bool monto;
    };
    const Dato datos[] = {{"Proveedor:", &Proveedor, "Proveedor", false},
                          {"OC:", &OC, "OC", false},
                          {"Producto:", &Producto, "Producto", false},
                          {"Valor:", &Valor, "Valor", true},
                          {"% Anticipar:", &Por, "Por", true},
                          {"Monto Anticipar:", &MontoAnticipar, "MontoAnticipar", true},
                          {"Monto Anticipado:", &MontoAnticipado, "MontoAnticipado", true},
                          {"Saldo:", &Saldo, "Saldo", true},
                          {"Programado:", &Programado, "Programado", true}};
    // Rows start at 120 and step 300, so the nine rows sit at 120 through 2520. The last one ends
    // at 2805, just above the list frame at 2940.
    int y = 120;
    int n = 0;
    for (const Dato& d : datos) {
        Rotulo(this, QString::fromLatin1(d.caption), {120, y, 1700, 285}, QStringLiteral("Label%1").arg(++n));
        *d.etiqueta = Rotulo(this, QString(), {1860, y, d.monto ? 1800 : 5500, 285}, QString::fromLatin1(d.nombre));
        if (d.monto) (*d.etiqueta)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        (*d.etiqueta)->setFont(QFont(QStringLiteral("Tahoma"), 9, QFont::Bold));
        y += 300;
    }

    fList = Control<QFrame>(this, QStringLiteral("fList"), {120, 2940, 7335, 4125});
    fList->setFrameShape(QFrame::StyledPanel);
    lvData = Colocar(new ListView(QStringLiteral("lvData"), fList), {60, 60, 7215, 4005});
    // The ID column is zero wide and hides the table id, which Modificar and Eliminar read back as
    // sub-item 0. Fecha, Monto and Instrucciones follow as sub-items 1, 2 and 3.
    lvData->AgregarColumna(QStringLiteral("ID"), 0);
    lvData->AgregarColumna(QStringLiteral("Fecha"), 1300);
    lvData->AgregarColumna(QStringLiteral("Monto"), 1400, QString(), Qt::AlignRight);
    lvData->AgregarColumna(QStringLiteral("Instrucciones"), 4300);

    fData = new QFrame(this);
    fData->setObjectName(QStringLiteral("fData"));
    fData->setFrameShape(QFrame::StyledPanel);
    // The edit frame takes the list frame's exact place; MostrarDatos shows one and hides the
    // other.
    fData->setGeometry(fList->geometry());
    Rotulo(fData, QStringLiteral("Fecha:"), {120, 180, 1300, 285}, QStringLiteral("lFecha"));
    Fecha = Colocar(new DatePicker(QStringLiteral("Fecha"), fData), {1500, 150, 1900, 315});
    Fecha->setCustomFormat(QStringLiteral("dd-MMM-yyyy"));
    Rotulo(fData, QStringLiteral("Monto:"), {120, 600, 1300, 285}, QStringLiteral("lMonto"));
    Monto = Caja(fData, QStringLiteral("Monto"), {1500, 570, 1900, 315}, 15);
    Monto->setAlignment(Qt::AlignRight);
    Rotulo(fData, QStringLiteral("%:"), {3600, 600, 400, 285}, QStringLiteral("lPorcentaje"));
    Porcentaje = Caja(fData, QStringLiteral("Porcentaje"), {4050, 570, 1200, 315}, 15);
    Porcentaje->setAlignment(Qt::AlignRight);
    Rotulo(fData, QStringLiteral("Instrucciones:"), {120, 1020, 1300, 285}, QStringLiteral("lInstrucciones"));
    Instrucciones = Control<QPlainTextEdit>(fData, QStringLiteral("Instrucciones"), {120, 1320, 7095, 2040});
    cGrabar = Boton(fData, QStringLiteral("cGrabar"), QString(), {5400, 3480, 780, 495});
    cGrabar->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    cGrabar->setToolTip(QStringLiteral("Guardar Cambios"));
    cCancelar = Boton(fData, QStringLiteral("cCancelar"), QString(), {6300, 3480, 780, 495});
    cCancelar->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    cCancelar->setToolTip(QStringLiteral("Cancelar y Regresar al Listado"));
    fData->hide();

    SeleccionarAlEnfocar(Monto);
    SeleccionarAlEnfocar(Porcentaje);
    FiltrarTeclas(Monto, {Filtro::Decimal});
    FiltrarTeclas(Porcentaje, {Filtro::Decimal});
    // Leaving Monto runs ValidarMonto, which turns a zero into the room left.
    alDesenfocar(Monto, [this] { ValidarMonto(); });

    cNuevo = Boton(this, QStringLiteral("cNuevo"), QStringLiteral("Agregar"), {120, 7200, 1455, 495});
    cModificar = Boton(this, QStringLiteral("cModificar"), QStringLiteral("Modificar"), {1680, 7200, 1455, 495});
    cEliminar = Boton(this, QStringLiteral("cEliminar"), QStringLiteral("Eliminar"), {3240, 7200, 1455, 495});
    cRegresar = Boton(this, QStringLiteral("cRegresar"), QStringLiteral("Regresar"), {6000, 7200, 1455, 495});
    on(cNuevo, &QPushButton::clicked, [this] { Agregar(); });
    on(cModificar, &QPushButton::clicked, [this] { Modificar(); });
    on(cEliminar, &QPushButton::clicked, [this] { Eliminar(); });
    on(cRegresar, &QPushButton::clicked, [this] { close(); });
    on(cGrabar, &QPushButton::clicked, [this] { Grabar(); });
    on(cCancelar, &QPushButton::clicked, [this] { MostrarDatos(false); });
}

// Each activation rereads the schedule, so the lines and the Programado total are current before
// any amount is checked.
void frmMov_OrdenesAnticiposProg::Activar() { GetProgramacion(); }

void frmMov_OrdenesAnticiposProg::GetProgramacion() {
    lvData->Clear();
    double suma = 0;
    // Option 2 with the order number from the Tag returns that order's scheduled lines.
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetOrdenesCompra"))
                                      .p(QStringLiteral("Opcion"), "2")
                                      .p(QStringLiteral("Numero"), Tag));
    for (int i = 0; i < rs.RecordCount(); ++i) {
        const Campo fecha = rs.valor(i, "FECHA");
        lvData->AgregarItem(rs.valor(i, "IdTabla").str(),
                            {fecha.esNulo() ? QString() : FormatoFecha(fecha.fechaHora(), QStringLiteral("dd-MMM-yyyy")),
                             FormatoNumero(rs.valor(i, "MONTO").num(), kFormatoMonto), rs.valor(i, "INSTRUCCIONES").str()});
        // The sum uses the raw MONTO rather than the formatted text and ends up in Programado,
        // which Limite parses back. Lines of 250.00 and 350.00 show 600.00.
        suma += rs.valor(i, "MONTO").num();
    }
    Programado->setText(FormatoNumero(suma, kFormatoMonto));
}

void frmMov_OrdenesAnticiposProg::MostrarDatos(bool datos) {
    fData->setVisible(datos);
    fList->setVisible(!datos);
    // While a line is written, the list's actions wait.
    for (QPushButton* b : {cNuevo, cModificar, cEliminar}) b->setEnabled(!datos);
    if (datos) Fecha->setFocus();
}

double frmMov_OrdenesAnticiposProg::Limite() const {
    // Both labels are parsed back from their formatted text. With Saldo 1,000.00 and Programado
    // 600.00, a new line may take 400.00.
    const double limite = ValNumero(Saldo->text()) - ValNumero(Programado->text());
    // A line being changed already counts inside Programado, so its own amount is added back.
    // Editing a 200.00 line in the case above allows up to 600.00.
    return NuevoRegistro == -1 ? limite : limite + m_montoLinea;
}

void frmMov_OrdenesAnticiposProg::Agregar() {
    // -1 marks a new line for Limite and Grabar. The edited line's amount and id are cleared so
    // they add nothing to the limit.
    NuevoRegistro = -1;
    m_montoLinea = 0;
    m_idLinea.clear();
    Fecha->setValue(QDate::currentDate());
    Monto->setText(QStringLiteral("0.00"));
    Porcentaje->setText(QStringLiteral("0.00"));
    Instrucciones->clear();
    MostrarDatos(true);
}

void frmMov_OrdenesAnticiposProg::Modificar() {
    QTreeWidgetItem* item = lvData->selectedItem();
    if (lvData->ListItems() == 0 || !item) return;
    // 0 marks a change, so Grabar sends option Q with the id kept here instead of adding a line to
    // the order.
    NuevoRegistro = 0;
    m_idLinea = ListView::SubItem(item, 0);
    // The amount is parsed from the shown, formatted cell; Limite adds it back while this line is
    // edited.
    m_montoLinea = ValNumero(ListView::SubItem(item, 2));
    const QDate fecha = LeerFecha(ListView::SubItem(item, 1));
    // A date cell that does not parse leaves the picker at its previous value.
    if (fecha.isValid()) Fecha->setValue(fecha);
    Monto->setText(FormatoNumero(m_montoLinea, kFormatoMonto));
    Instrucciones->setPlainText(ListView::SubItem(item, 3));
    MostrarDatos(true);
}

void frmMov_OrdenesAnticiposProg::ValidarMonto() {
    // Focus can leave Monto while the edit frame is hidden; then nothing is rewritten.
    if (!fData->isVisible()) return;
    double monto = ValNumero(Monto->text());
    // A zero entry becomes the room left, floored at 0. With 400.00 free it becomes 400.00. With
    // the schedule already over the balance it becomes 0.00, which Grabar then refuses.
    if (monto == 0) monto = std::max(0.0, Limite());
    Monto->setText(FormatoNumero(monto, kFormatoMonto));
}

void frmMov_OrdenesAnticiposProg::Grabar() {
    // The limit is taken before anything is sent, from the labels as they were last read.
    const double limite = Limite();
    const double monto = ValNumero(Monto->text());
    if (monto == 0) {
        MsgError(QStringLiteral("Ingrese un Monto Válido!"));
        return;
    }
    // Both sides go through Centavos before they are compared, and the amount sent is
    // Centavos(monto) / 100, so the stored value is the one that passed this check. With Saldo
    // 1,000.00, Programado 600.00 and a new 450.00, the check fails and the box is reset to
    // 400.00.
    if (Centavos(monto) > Centavos(limite)) {
        MsgError(QStringLiteral("El maximo anticipar es el saldo actual menos lo programado"));
        Monto->setText(FormatoNumero(std::max(0.0, limite), kFormatoMonto));
        return;
    }
    Command c = Command::proc(QStringLiteral("ruxSetOrdenesCompra"));
    // A new line is tied to the order by its number in the Tag (option P); a change targets the
    // line's own id (option Q).
    if (NuevoRegistro == -1)
        c.p(QStringLiteral("Opcion"), "P").p(QStringLiteral("Numero"), Tag);
    else
        c.p(QStringLiteral("Opcion"), "Q").p(QStringLiteral("IdTabla"), qint64(ValNumero(m_idLinea)));
    c.p(QStringLiteral("Fecha"), Fecha->Value())
        .p(QStringLiteral("Monto"), double(Centavos(monto)) / 100.0)
        .p(QStringLiteral("Instrucciones"), Instrucciones->toPlainText())
        .p(QStringLiteral("IdUsuario"), UsuarioActual);
    Ejecutar(c);
    // After the write the window goes back to the list and rereads it, so Programado includes the
    // new amount. Then the orders list rereads its balances.
    MostrarDatos(false);
    GetProgramacion();
    AvisarOrigen();
}

void frmMov_OrdenesAnticiposProg::Eliminar() {
    QTreeWidgetItem* item = lvData->selectedItem();
    if (lvData->ListItems() == 0 || !item) return;
    // The delete needs a yes. The id comes from the hidden first column of the selected row.
    if (!Preguntar(QStringLiteral("Esta seguro de eliminar el registro seleccionado?"), QStringLiteral("Eliminar")))
        return;
    Ejecutar(Command::proc(QStringLiteral("ruxSetOrdenesCompra"))
                 .p(QStringLiteral("Opcion"), "R")
                 .p(QStringLiteral("IdTabla"), qint64(ValNumero(ListView::SubItem(item, 0)))));
    GetProgramacion();
    AvisarOrigen();
}

void frmMov_OrdenesAnticiposProg::AvisarOrigen() {
    // The orders list is called only if it is loaded. invokeMethod finds GetAnticipos by name, so
    // it must stay Q_INVOKABLE under that name, or the call does nothing.
    if (Ventana* lista = Ventanas::cargada(QStringLiteral("frmMov_OrdenesAnticipos")))
        QMetaObject::invokeMethod(lista, "GetAnticipos");
}

void frmMov_OrdenesAnticiposProg::AlCerrar() {
    // Closing hands back to the orders list when it is loaded.
    if (Ventana* lista = Ventanas::cargada(QStringLiteral("frmMov_OrdenesAnticipos"))) Devolver(lista);
}

// ---------------------------------------------------------------- order detail

frmMov_OrdenesAnticiposCon::frmMov_OrdenesAnticiposCon() : Ventana(QStringLiteral("frmMov_OrdenesAnticiposCon")) {
    setWindowTitle(QStringLiteral("Detalle de Orden de Compra"));
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(tw(8880), tw(4800));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, vbColor(0x00C0FFC0));
    setPalette(pal);
    lvData = Colocar(new ListView(QStringLiteral("lvData"), this), {120, 120, 8640, 3900});
    lvData->AgregarColumna(QStringLiteral("Codigo"), 1200);
    lvData->AgregarColumna(QStringLiteral("Articulo"), 3300);
    lvData->AgregarColumna(QStringLiteral("Presentacion"), 1600);
    lvData->AgregarColumna(QStringLiteral("Cantidad"), 1100, QString(), Qt::AlignRight);
    lvData->AgregarColumna(QStringLiteral("Precio"), 1100, QString(), Qt::AlignRight);
    cRegresar = Boton(this, QStringLiteral("cRegresar"), QStringLiteral("Regresar"), {7305, 4140, 1455, 495});
    on(cRegresar, &QPushButton::clicked, [this] { close(); });
}

// Each activation rereads the order's lines: option 1 with the Tag turned into a number, giving
// article, presentation, quantity and price.
void frmMov_OrdenesAnticiposCon::Activar() {
    lvData->Clear();
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetOrdenesCompra"))
                                      .p(QStringLiteral("Opcion"), "1")
                                      .p(QStringLiteral("Numero"), qint64(ValNumero(Tag))));
    for (int i = 0; i < rs.RecordCount(); ++i)
        lvData->AgregarItem(rs.valor(i, "IDARTICULO").str(),
                            {rs.valor(i, "ARTICULO").str(), rs.valor(i, "PRESENTACION").str(),
                             FormatoNumero(rs.valor(i, "CANTIDAD").num(), kFormatoMonto),
                             FormatoNumero(rs.valor(i, "PRECIO").num(), kFormatoMonto)});
}

void frmMov_OrdenesAnticiposCon::AlCerrar() {
    // Returns to whichever window set FormaOrigen; with none set, the window just closes.
    if (FormaOrigen) Devolver(FormaOrigen);
}

}  // namespace orv
