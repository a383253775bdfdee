/*
 * Shows one purchase quotation task, whose id is the form's Tag, where the buyer fills in the
 * quoted terms, decides on them and writes in the task's message thread. Cargar fills the seven
 * lookup combos and opens the first tab. Activar reads the task with option 04, and PonerBotones
 * then enables buttons from the first letter of EstadoTarea. Actualizar saves the terms and
 * Decidir changes the state; both post a message through Publicar, as the Enviar button does.
 * GetMensajes rebuilds the thread grid when the second tab is entered, after Enviar and after a
 * decision.
 */
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/datos.h"
#include "core/session.h"
#include "platform/base/formato.h"
#include "platform/base/valnumero.h"
#include "platform/db/conexion.h"
#include "platform/ui/controls/datacombo.h"
#include "platform/ui/controls/grid.h"
#include "platform/ui/controls/tabs.h"
#include "platform/ui/controls/teclado.h"
#include "platform/ui/forma.h"
#include "quotations/comun.h"
#include "quotations/cotizaciones.h"
#include "quotations/tareas.h"

namespace orv {

using namespace cotizaciones;

namespace {

// Builds a stored-procedure command with its Opcion parameter already set; every task call in this
// form starts from it.
Command Tareas(const char* proc, const char* opcion) {
    return Command::proc(QLatin1String(proc)).p(QStringLiteral("Opcion"), opcion);
}

// Quantity format, used when the task is loaded and when a quantity field is left.
const QString kCantidad = QStringLiteral("##,##0.00");

}  // namespace

frmTask_CotizarDetalle::frmTask_CotizarDetalle() : Ventana(QStringLiteral("frmTask_CotizarDetalle")) {
    setWindowTitle(QStringLiteral("Solicitud de Cotizacion"));
    auto* l = new QVBoxLayout(this);
    tabs = new Tabs(QStringLiteral("SSTab1"), this);
    l->addWidget(tabs);
    QWidget* t0 = tabs->AgregarTab(QStringLiteral("Corizacion"));
    QWidget* t1 = tabs->AgregarTab(QString::fromUtf8("Comunicación"));

    // The request.
    auto* l0 = new QVBoxLayout(t0);
    l0->addWidget(Titulo(t0, QStringLiteral("Se le Solicito Cotizar:")));
    auto* pedido = new QGridLayout;
    // Adds a caption at fila, col and a framed value label at col + 1 that spans ancho grid
    // columns.
    auto valor = [&](const char* caption, const char* nombre, int fila, int col, int ancho = 1) {
        pedido->addWidget(new QLabel(QString::fromUtf8(caption), t0), fila, col);
        auto* v = Control<QLabel>(t0, QLatin1String(nombre));
        v->setFrameShape(QFrame::StyledPanel);
        v->setMinimumWidth(tw(1500));
        pedido->addWidget(v, fila, col + 1, 1, ancho);
        return v;
    };
    sArticulo = valor("Articulo:", "sArticulo", 0, 0, 5);
    sProveedor = valor("Proveedor:", "sProveedor", 1, 0, 5);
    sCantidadEmpaque = valor("Cantidad:", "sCantidadEmpaque", 2, 0);
    sEmpaque = valor("Empaque:", "sEmpaque", 2, 2);
    sMedida = valor("Medida:", "sMedida", 2, 4);
    sCantidadGranel = valor("Cantidad en Kg./Uni:", "sCantidadGranel", 3, 0);
    sAgencia = valor("Para Agencia:", "sAgencia", 3, 2);
    EstadoTarea = valor("Estado:", "EstadoTarea", 3, 4);
    QFont negrita = EstadoTarea->font();
    negrita.setBold(true);
    EstadoTarea->setFont(negrita);
    pedido->setColumnStretch(1, 2);
    pedido->setColumnStretch(3, 2);
    pedido->setColumnStretch(5, 1);
    l0->addLayout(pedido);

    // The quoted terms.
    l0->addWidget(Titulo(t0, QStringLiteral("Ingrese la Informacion Cotizada:")));
    fCotizada = Control<QFrame>(t0, QStringLiteral("fCotizada"));
    fCotizada->setFrameShape(QFrame::StyledPanel);
    auto* g = new QGridLayout(fCotizada);
    int n = 0;
    auto poner = [&](const char* caption, QWidget* w) {
        // Fields flow down columns of seven. n = 0 to 6 fill rows 0 to 6 of grid columns 0 and 1,
        // and n = 7 (Destino) starts again at row 0 in columns 2 and 3, so the 14 fields make two
        // full columns.
        g->addWidget(new QLabel(QString::fromUtf8(caption), fCotizada), n % 7, (n / 7) * 2);
        g->addWidget(w, n % 7, (n / 7) * 2 + 1);
        ++n;
    };
    auto combo = [&](const char* nombre) {
        auto* c = new DataCombo(QLatin1String(nombre), fCotizada);
        // As in the request form, the chosen row's column 1 becomes the Tag, which is the id
        // Actualizar checks and sends.
        on(c, &DataCombo::ItemChange, [c](int fila) { SetTag(c, c->Columns(fila, 1)); });
        return c;
    };
    auto caja = [&](const char* nombre, std::initializer_list<Filtro> filtros) {
        auto* e = Control<QLineEdit>(fCotizada, QLatin1String(nombre));
        // An empty filter list leaves the field unfiltered, as for Destino.
        if (filtros.size()) FiltrarTeclas(e, filtros);
        return e;
    };
    CantidadC = caja("CantidadC", {Filtro::Entero});
    poner("Cantidad:", CantidadC);
    IdEmpaque = combo("IdEmpaque");
    poner("Empaque:", IdEmpaque);
    IdMedida = combo("IdMedida");
    poner("Medida:", IdMedida);
    Precio = caja("Precio", {Filtro::Decimal});
    poner("Precio:", Precio);
    IdTc = combo("IdTc");
    poner("Incoterm:", IdTc);
    IdMoneda = combo("IdMoneda");
    poner("Moneda:", IdMoneda);
    IdTp = combo("IdTp");
    poner("Terminos de Pago:", IdTp);
    Destino = caja("Destino", {});
    poner("Destino Cubierto:", Destino);
    MinimoDespacho = caja("MinimoDespacho", {Filtro::Entero});
    poner("Minimo de Despacho:", MinimoDespacho);
    CantidadContenedor = caja("CantidadContenedor", {Filtro::Entero});
    poner("Cantidad por Contenedor:", CantidadContenedor);
    IdPais = combo("IdPais");
    poner("Pais de Procedencia:", IdPais);
    DiasDespacho = caja("DiasDespacho", {Filtro::Entero});
    poner("Dias para Despachar:", DiasDespacho);
    DiasTransito = caja("DiasTransito", {Filtro::Entero});
    poner("Dias de Transito:", DiasTransito);
    IdTransporte = combo("IdTransporte");
    poner("Transporte a Utilizar:", IdTransporte);
    l0->addWidget(fCotizada);
    // These quantities are reformatted on leaving, so a typed 1500 becomes 1,500.00.
    for (QLineEdit* e : {CantidadC, MinimoDespacho, CantidadContenedor})
        alDesenfocar(e, [e] { e->setText(FormatoNumero(ValNumero(e->text()), kCantidad)); });

    auto* botones = new QHBoxLayout;
    auto boton = [&](const char* nombre, const char* texto, const char* tip) {
        auto* b = Boton(t0, QLatin1String(nombre), QString::fromUtf8(texto));
        b->setToolTip(QString::fromUtf8(tip));
        botones->addWidget(b);
        return b;
    };
    cActualizar = boton("cActualizar", "Actualizar", "Actualiza Informacion y Notifica al Solicitante");
    cRechazar = boton("cRechazar", "Rechazar", "Rechaza la Cotizacion y la elimina de los listados");
    cAutorizar = boton("cAutorizar", "Autorizar", "Autoriza la Cotizacion para que se Genere Orden de Compra");
    cHistorial = boton("cHistorial", "Historial", "Envia a Historial la cotizacion y no genera solicitud de orden de compra");
    cGenerar = boton("cGenerar", "Generar OC", "Genera orden de Compra a partir de esta cotizacion");
    l0->addLayout(botones);

    // The thread.
    auto* l1 = new QVBoxLayout(t1);
    vsData = new Grid(QStringLiteral("vsData"), t1);
    // Column 0 is a narrow blank column, and user, date and message sit in columns 1 to 3 under a
    // single fixed header row. That header row is what setRows(1) keeps when GetMensajes clears
    // the thread.
    vsData->setCols(4);
    vsData->setRows(1);
    vsData->setFixedRows(1);
    vsData->setFixedCols(0);
    vsData->setEditable(false);
    vsData->setTextMatrix(0, 1, QStringLiteral("Usuario"));
    vsData->setTextMatrix(0, 2, QStringLiteral("Fecha"));
    vsData->setTextMatrix(0, 3, QStringLiteral("Mensaje"));
    vsData->setColWidth(0, 240);
    vsData->setWordWrap(true);
    l1->addWidget(vsData, 1);
    auto* envio = new QHBoxLayout;
    envio->addWidget(new QLabel(QStringLiteral("Mensaje:"), t1));
    Mensaje = Control<QLineEdit>(t1, QStringLiteral("Mensaje"));
    envio->addWidget(Mensaje, 1);
    cEnviar = Boton(t1, QStringLiteral("cEnviar"), QStringLiteral("Enviar"));
    envio->addWidget(cEnviar);
    l1->addLayout(envio);
    resize(tw(12600), tw(8600));

    // The thread is reloaded only on the move from the first tab to the second, not on every tab
    // click.
    on(tabs, &Tabs::Click, [this](int anterior) {
        if (anterior == 0 && tabs->Tab() == 1) GetMensajes();
    });
    on(cActualizar, &QPushButton::clicked, [this] { Actualizar(); });
    on(cEnviar, &QPushButton::clicked, [this] {
        // An empty message is ignored. Otherwise the text is posted, the thread is reloaded to
        // show it, and the box is cleared.
        if (Mensaje->text().isEmpty()) return;
        Publicar(Mensaje->text());
        GetMensajes();
        Mensaje->clear();
    });
    // Each decision button passes the state letter that Decidir sends and that PonerBotones later
    // tests.
    on(cAutorizar, &QPushButton::clicked, [this] { Decidir(QStringLiteral("G")); });
    on(cHistorial, &QPushButton::clicked, [this] { Decidir(QStringLiteral("H")); });
    on(cRechazar, &QPushButton::clicked, [this] { Decidir(QStringLiteral("R")); });
    on(cGenerar, &QPushButton::clicked, [this] { AbrirOrden(); });
}

void frmTask_CotizarDetalle::Cargar() {
    const struct {
        DataCombo* combo;
        Command cmd;
        const char* mostrar;
        const char* id;
    } listas[] = {
        {IdEmpaque, Command::proc(QStringLiteral("ruxGetEmpaques")).p(QStringLiteral("OPCION"), "A").p(QStringLiteral("Consulta"), ""),
         "Descripcion", "IdEmpaque"},
        {IdMedida, Command::proc(QStringLiteral("ruxGetMedidas")).p(QStringLiteral("OPCION"), "A").p(QStringLiteral("Consulta"), ""),
         "Descripcion", "IdMedida"},
        {IdTc, Tareas("ruxGetTCCompra", "A"), "Iniciales", "IdTc"},
        {IdTp, Tareas("ruxGetTPCompra", "A"), "Descripcion", "IdTP"},
        {IdMoneda, Tareas("ruxGetMonedas", "A"), "Descripcion", "IdMoneda"},
        {IdTransporte, Tareas("ruxGetTransportesCompra", "A"), "Nombre", "IdTransporte"},
        {IdPais, Tareas("ruxGetPaises", "A"), "Nombre", "IdPais"},
    };
    // Each combo is filled from its own list, showing the mostrar column and keeping the id
    // column. None of these lists depends on the task id, unlike what Activar reads.
    for (const auto& x : listas) LlenarComboLista(x.combo, QLatin1String(x.mostrar), QLatin1String(x.id), x.cmd);
    // The form starts on the request tab, so the first move to the thread tab triggers
    // GetMensajes.
    tabs->setTab(0);
}

void frmTask_CotizarDetalle::Activar() {
    // The task id is kept as text in the form's Tag and sent as a whole number. An empty result
    // means the task was not found, so the form closes.
    const Recordset rs = Ejecutar(Tareas("ruxGetTareasCompras", "04").p(QStringLiteral("IdTareaCompra"), qint64(ValNumero(Tag))));
    if (rs.vacio()) {
        MsgInfo(QStringLiteral("No se encontro la tarea"));
        close();
        return;
    }
    // For example, a Precio of 12.5 shows as 12.5000 with four decimals, while quantities get two.
    auto num = [&](const char* col, const QString& formato) { return FormatoNumero(rs.valor(0, QLatin1String(col)).num(), formato); };
    CantidadC->setText(num("CantidadC", kCantidad));
    Precio->setText(num("Precio", QStringLiteral("##,##0.0000")));
    MinimoDespacho->setText(num("MinimoDespacho", kCantidad));
    CantidadContenedor->setText(num("CantidadContenedor", kCantidad));
    Destino->setText(rs.valor(0, "Destino").str());
    DiasDespacho->setText(rs.valor(0, "DiasDespacho").str());
    DiasTransito->setText(rs.valor(0, "DiasTransito").str());
    const struct {
        DataCombo* combo;
        const char* id;
        const char* nombre;
    } combos[] = {{IdMedida, "IdMedidaC", "Medida"}, {IdEmpaque, "IdEmpaque", "Empaque"}, {IdTc, "IdTc", "TC"},
                  {IdTp, "IdTp", "TP"},               {IdPais, "IdPais", "PAIS"},       {IdTransporte, "IdTransporte", "Transporte"},
                  {IdMoneda, "IdMoneda", "Moneda"}};
    for (const auto& c : combos) {
        // Each combo shows the stored name and keeps the stored id as its Tag; the measure id is
        // read from the IdMedidaC column.
        c.combo->setText(rs.valor(0, QLatin1String(c.nombre)).str());
        SetTag(c.combo, rs.valor(0, QLatin1String(c.id)).str());
    }
    EstadoTarea->setText(rs.valor(0, "EstadoTarea").str());
    PonerBotones();
}

void frmTask_CotizarDetalle::PonerBotones() {
    // All five buttons start disabled, so a state letter other than A, C, G, R, H or F leaves none
    // of them enabled.
    for (QPushButton* b : {cAutorizar, cRechazar, cHistorial, cGenerar, cActualizar}) b->setEnabled(false);
    // Only the first letter counts. Cotizada gives C, Generar OC gives G, Historial gives H and
    // Rechazada gives R, which is how the texts set by Actualizar and Decidir select the buttons.
    const QString e = EstadoTarea->text().left(1);
    // A: only the terms can be saved.
    if (e == QLatin1String("A")) {
        cActualizar->setEnabled(true);
    } else if (e == QLatin1String("C")) {
        for (QPushButton* b : {cRechazar, cHistorial, cAutorizar, cActualizar}) b->setEnabled(true);
    } else if (e == QLatin1String("G")) {
        cGenerar->setEnabled(true);
        fCotizada->setEnabled(false);
    } else if (e == QLatin1String("R") || e == QLatin1String("H") || e == QLatin1String("F")) {
        fCotizada->setEnabled(false);
        Mensaje->setEnabled(false);
        cEnviar->setEnabled(false);
    }
}

void frmTask_CotizarDetalle::GetMensajes() {
    // Setting the row count to 1 keeps only the header, so each call rebuilds the thread from
    // scratch in the order the rows come back.
    vsData->setRows(1);
    const Recordset rs = Ejecutar(Tareas("ruxGetTareasCompras", "03").p(QStringLiteral("IdTareaCompra"), qint64(ValNumero(Tag))));
    for (int r = 0; r < rs.RecordCount(); ++r) {
        const int fila = vsData->Rows();
        vsData->setRows(fila + 1);
        vsData->setTextMatrix(fila, 1, rs.valor(r, "IdUsuario").str());
        vsData->setTextMatrix(fila, 2, FormatoFecha(rs.valor(r, "Fecha").fechaHora(), QStringLiteral("dd-MMM-yyyy HH:MM:SS AMPM")));
        // A body's lines end with a carriage return alone: shown as line breaks.
        QString texto = rs.valor(r, "Mensaje").str();
        // CRLF is folded first so it gives one break, not two. For example, "a\r\nb\rc" shows a, b
        // and c on three lines.
        texto.replace(QStringLiteral("\r\n"), QStringLiteral("\r")).replace(QLatin1Char('\r'), QChar::LineSeparator);
        vsData->setTextMatrix(fila, 3, texto.trimmed());
    }
    // Columns 1 to 3 are sized to their content, and rows grow to fit wrapped messages.
    vsData->AutoSize(1, 3);
    vsData->resizeRowsToContents();
}

void frmTask_CotizarDetalle::Publicar(const QString& texto) {
    // Opcion 02 adds a message signed by the current user to the task thread; frmTask_Cotizar
    // creates the task itself with Opcion 01.
    Ejecutar(Tareas("ruxSetTareasCompras", "02")
                 .p(QStringLiteral("IdTareaCompra"), qint64(ValNumero(Tag)))
                 .p(QStringLiteral("Cuerpo"), texto)
                 .p(QStringLiteral("IdUsuario"), UsuarioActual));
}

void frmTask_CotizarDetalle::Actualizar() {
    // The checks run in this order and only the first failure is shown. A combo counts as chosen
    // only when its Tag holds a nonzero id, or non-empty text for currency and country.
    const std::pair<bool, const char*> pruebas[] = {
        {ValNumero(CantidadC->text()) == 0, "La cantidad cotizada debe ser mayor a cero"},
        {ValNumero(orv::Tag(IdEmpaque)) == 0, "El empaque es obligatorio"},
        {ValNumero(orv::Tag(IdMedida)) == 0, "La Medida es Obligatoria"},
        {ValNumero(orv::Tag(IdTc)) == 0, "El Incoterm es obligatorio"},
        {ValNumero(orv::Tag(IdTp)) == 0, "El tipo de pago es obligatorio"},
        {ValNumero(Precio->text()) == 0, "El precio es obligatorio"},
        {orv::Tag(IdMoneda).trimmed().isEmpty(), "La Moneda es Obligatoria"},
        {orv::Tag(IdPais).trimmed().isEmpty(), "El pais es obligatorio"},
    };
    for (const auto& [falla, mensaje] : pruebas)
        if (falla) {
            MsgInfo(QLatin1String(mensaje));
            return;
        }
    // Opcion 03 stores the quoted terms, sending ids from the combo Tags and numbers through
    // ValNumero; transport, destination and the day counts are not required.
    Ejecutar(Tareas("ruxSetTareasCompras", "03")
                 .p(QStringLiteral("IdTareaCompra"), qint64(ValNumero(Tag)))
                 .p(QStringLiteral("CantidadC"), ValNumero(CantidadC->text()))
                 .p(QStringLiteral("IdEmpaque"), qint64(ValNumero(orv::Tag(IdEmpaque))))
                 .p(QStringLiteral("IdMedida"), qint64(ValNumero(orv::Tag(IdMedida))))
                 .p(QStringLiteral("Precio"), ValNumero(Precio->text()))
                 .p(QStringLiteral("IdTc"), qint64(ValNumero(orv::Tag(IdTc))))
                 .p(QStringLiteral("Destino"), Destino->text())
                 .p(QStringLiteral("IdTp"), qint64(ValNumero(orv::Tag(IdTp))))
                 .p(QStringLiteral("IdMoneda"), orv::Tag(IdMoneda))
                 .p(QStringLiteral("MinimoDespacho"), ValNumero(MinimoDespacho->text()))
                 .p(QStringLiteral("CantidadContenedor"), ValNumero(CantidadContenedor->text()))
                 .p(QStringLiteral("IdPais"), orv::Tag(IdPais))
                 .p(QStringLiteral("DiasDespacho"), ValNumero(DiasDespacho->text()))
                 .p(QStringLiteral("DiasTransito"), ValNumero(DiasTransito->text()))
                 .p(QStringLiteral("IdTransporte"), orv::Tag(IdTransporte)));
    Publicar(QStringLiteral("He actualizado la informacion requerida"));
    // The state is set locally to Cotizada (first letter C), so PonerBotones offers the decisions
    // without reloading the task.
    EstadoTarea->setText(QStringLiteral("Cotizada"));
    PonerBotones();
    MsgInfo(QStringLiteral("Informacion Actualizada"));
}

void frmTask_CotizarDetalle::Decidir(const QString& letra) {
    struct Decision {
        const char* pregunta;
        const char* titulo;
        const char* mensaje;
        const char* estado;
    };
    // G authorizes, H sends to history, and any other letter is handled as a rejection.
    const Decision d = letra == QLatin1String("G")
                           ? Decision{"Desea autorizar esta cotizacion?", "Autorizar?",
                                      "Cotizacion Autorizada Generar Orden de Compra", "Generar OC"}
                       : letra == QLatin1String("H")
                           ? Decision{"Esta seguro de enviar a Historial esta cotizacion?", "Historial?",
                                      "Envie la orden a Historial", "Historial"}
                           : Decision{"Esta seguro de Rechazar esta cotizacion?", "Rechazar?",
                                      "Rechace la Cotizacion por el motivo: ", "Rechazada"};
    // Answering no ends the decision here with nothing sent.
    if (!Preguntar(QLatin1String(d.pregunta), QLatin1String(d.titulo))) return;
    QString mensaje = QLatin1String(d.mensaje);
    // For a rejection, the reason typed into the input box is appended after the colon of the
    // message.
    if (letra == QLatin1String("R"))
        mensaje += InputBox(QStringLiteral("Motivo:"), QStringLiteral("Ingrese el motivo del rechazo"), QString());
    // The state changes first: a refused decision leaves no message behind.
    const Recordset rs = Ejecutar(Tareas("ruxSetTareasCompras", "04")
                                      .p(QStringLiteral("EstadoTarea"), letra)
                                      .p(QStringLiteral("IdUsuario"), UsuarioActual)
                                      .p(QStringLiteral("IdTareaCompra"), qint64(ValNumero(Tag))));
    // An empty result counts as success. A non-blank Error in the first row is shown and stops the
    // message and state update.
    const QString error = rs.vacio() ? QString() : rs.valor(0, "Error").str();
    if (!error.trimmed().isEmpty()) {
        MsgError(error);
        return;
    }
    // The message, thread reload and local state change follow only a successful state change.
    Publicar(mensaje);
    GetMensajes();
    EstadoTarea->setText(QLatin1String(d.estado));
    PonerBotones();
}

void frmTask_CotizarDetalle::AbrirOrden() {
    Ventana* orden = Ventanas::obtener(QStringLiteral("frmMov_OrdenesNew"));
    if (!orden) return;
    // frmMov_OrdenesNew receives the task id in its Param1 label and G in Param2, each only when
    // that window has such a label, before it opens as a child.
    if (auto* p1 = orden->control<QLabel>(QStringLiteral("Param1"))) p1->setText(Tag);
    if (auto* p2 = orden->control<QLabel>(QStringLiteral("Param2"))) p2->setText(QStringLiteral("G"));
    AbrirHija(orden);
}

// Closing returns through Devolver to the loaded frmTask_Lista window.
void frmTask_CotizarDetalle::AlCerrar() { Devolver(Ventanas::cargada(QStringLiteral("frmTask_Lista"))); }

}  // namespace orv
