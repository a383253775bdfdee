// The order editor: window, header record, change tracking, keys, closing.
// The lines, required documents and freight tabs are in
// frmMov_OrdenesData_lineas.cpp; the state buttons in frmMov_OrdenesData_estados.cpp.
#include "orders/frmMov_OrdenesData.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/funciones.h"
#include "core/datos.h"
#include "core/session.h"
#include "orders/frmMov_OrdenesData_comun.h"
#include "core/sistema.h"
#include "orders/plantilla.h"
#include "platform/base/formato.h"
#include "platform/db/conexion.h"
#include "platform/ui/consulta.h"
#include "platform/ui/controls/datacombo.h"
#include "platform/ui/controls/grid.h"
#include "platform/ui/controls/listview.h"
#include "platform/ui/controls/maskededit.h"
#include "platform/ui/controls/tabs.h"
#include "platform/ui/controls/teclado.h"

namespace orv {

using namespace ordenes;

namespace {

// Background colour shared by the lookup fields (IdTC, IdTp, IdPais and IdPaf), so they stand
// apart from the fields the buyer types into.
const quint32 kColorConsulta = 0x0080C0FF;  // fields filled by their lookup
// File and key under which lvData's column widths are kept per user: Cargar reads them and
// AlCerrar writes them back.
const char* const kArchivoAnchos = "QvConfig.Ini";
const char* const kCodigoAnchos = "OCDA";

// Turns the one-letter state of the header record into the text shown in Estado. Any other letter
// gives an empty string, and aplicarEstado then leaves Estado's text as it was.
QString TextoEstado(const QString& letra) {
    if (letra == QLatin1String("P")) return QStringLiteral("P - En Proceso");
    if (letra == QLatin1String("S")) return QStringLiteral("S - Solicitando Autorizacion");
    if (letra == QLatin1String("A")) return QStringLiteral("A - Autorizada");
    if (letra == QLatin1String("D")) return QStringLiteral("D - Denegada");
    if (letra == QLatin1String("N")) return QStringLiteral("N - Anulada");
    if (letra == QLatin1String("H")) return QStringLiteral("H - En Historial");
    return QString();
}

// A date of the header record as the "##-##-####" mask takes it.
QString FechaMascara(const Campo& c) {
    // A null field gives empty text, so the masked edit stays blank instead of showing a default
    // date.
    if (c.esNulo()) return QString();
    const QDate d = c.fecha();
    // Day and month take two digits and the year four, matching the "##-##-####" mask set on FDP
    // and ETAR. An invalid date is also left blank.
    return d.isValid() ? d.toString(QStringLiteral("dd-MM-yyyy")) : QString();
}

}  // namespace

// The object name given to Ventana here is the one abierta() looks up among the loaded windows.
frmMov_OrdenesData::frmMov_OrdenesData() : Ventana(QStringLiteral("frmMov_OrdenesData")) {
    setWindowTitle(QStringLiteral("Ordenes de Compra"));
    construir();
}

// Returns null when no window of that name is loaded, or when the loaded one is not an
// frmMov_OrdenesData, because dynamic_cast fails.
frmMov_OrdenesData* frmMov_OrdenesData::abierta() {
    return dynamic_cast<frmMov_OrdenesData*>(Ventanas::cargada(QStringLiteral("frmMov_OrdenesData")));
}

// The order number is read back from the Numero label, and text that is not a number gives 0.
// cargarEncabezado and GrabarEncabezado both send this value as NUMERO.
qint64 frmMov_OrdenesData::numeroOrden() const { return Numero->text().trimmed().toLongLong(); }

// True once aplicarEstado has written "P - En Proceso" into Estado. Any other state text, or an
// empty label, gives false.
bool frmMov_OrdenesData::enProceso() const { return Estado->text().startsWith(QLatin1Char('P')); }

// ------------------------------------------------------------------ layout

void frmMov_OrdenesData::construir() {
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(tw(120), tw(120), tw(120), tw(120));

    // Header strip.
    auto* cabecera = new QFrame(this);
    cabecera->setFrameShape(QFrame::StyledPanel);
    auto* g = new QGridLayout(cabecera);
    // Builds each bold, fixed-minimum-width value label of the header strip. The marker text stays
    // until cargarEncabezado or outside code sets the label.
    auto dato = [&](const QString& nombre, const QString& marcador) {
        auto* l = Nombrar(new QLabel(marcador, cabecera), nombre);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        l->setMinimumWidth(tw(1500));
        return l;
    };
    Numero = dato(QStringLiteral("Numero"), QStringLiteral("Usuario:"));
    Fecha = dato(QStringLiteral("Fecha"), QStringLiteral("Fecha:"));
    Proveedor = dato(QStringLiteral("Proveedor"), QString());
    OC = dato(QStringLiteral("OC"), QStringLiteral("Usuario:"));
    Estado = dato(QStringLiteral("Estado"), QStringLiteral("Fecha:"));
    tModificada = dato(QStringLiteral("tModificada"), QStringLiteral("Fecha:"));
    // Tipo is never shown. It keeps the order type from the header record, and cargarEncabezado
    // reads it to decide whether ChkIVA can be used.
    Tipo = Control<QLabel>(cabecera, QStringLiteral("Tipo"));
    Tipo->hide();
    g->addWidget(RotuloFila(cabecera, QStringLiteral("Numero Int.:")), 0, 0);
    g->addWidget(Numero, 0, 1);
    g->addWidget(RotuloFila(cabecera, QStringLiteral("Fecha:")), 0, 2);
    g->addWidget(Fecha, 0, 3);
    g->addWidget(RotuloFila(cabecera, QStringLiteral("Proveedor:")), 0, 4);
    g->addWidget(Proveedor, 0, 5);
    g->addWidget(RotuloFila(cabecera, QStringLiteral("O. C. No.:")), 1, 0);
    g->addWidget(OC, 1, 1);
    g->addWidget(RotuloFila(cabecera, QStringLiteral("E/Sis:")), 1, 2);
    g->addWidget(Estado, 1, 3);
    g->addWidget(RotuloFila(cabecera, QStringLiteral("Modificada:")), 1, 4);
    g->addWidget(tModificada, 1, 5);
    g->setColumnStretch(5, 1);
    raiz->addWidget(cabecera);

    // Tab indexes follow the caption order, 0 Generales through 5 Fechas. TeclaVentana, the Click
    // handler and the alEnfocar handlers all rely on these numbers.
    sTab = new Tabs(QStringLiteral("sTab"), this);
    const QStringList captions = {QStringLiteral("[F4] - Generales"), QStringLiteral("[F5] - Articulos"),
                                  QStringLiteral("[F6] - Requisitos"), QStringLiteral("[F7] - Notas"),
                                  QStringLiteral("[F8] - Flete"), QStringLiteral("[F9] - Fechas")};
    // The pages are built here in tab order, so every field and list they wire up exists before
    // vsData and the Click handler are created.
    QWidget* contenidos[] = {construirGenerales(), construirArticulos(), construirRequisitos(),
                             construirNotas(), construirFlete(), construirFechas()};
    for (int i = 0; i < 6; ++i) {
        QWidget* pagina = sTab->AgregarTab(captions[i]);
        auto* l = new QVBoxLayout(pagina);
        l->addWidget(contenidos[i]);
    }
    raiz->addWidget(sTab, 1);
    raiz->addWidget(construirBotones());

    // The lines as the template of the lines takes them; never shown.
    vsData = new Grid(QStringLiteral("vsData"), this);
    // Hidden grid with nine columns, where row 0 holds the titles. It carries the lines in the
    // column order the lines template uses.
    vsData->setCols(9);
    vsData->setRows(1);
    const QStringList titulos = {QString(),           QStringLiteral("SKU"),         QStringLiteral("Codigo"),
                                 QStringLiteral("Descripcion"), QStringLiteral("Presentacion"),
                                 QStringLiteral("Codigo Proveedor"), QStringLiteral("Descripcion Proveedor"),
                                 QStringLiteral("Cantidad"), QStringLiteral("Precio")};
    for (int c = 0; c < titulos.size(); ++c) vsData->setTextMatrix(0, c, titulos[c]);
    vsData->hide();

    // The required documents are reloaded only when the buyer moves into tab 2 from another tab.
    // Clicking the tab that is already current does not reload them.
    on(sTab, &Tabs::Click, [this](int anterior) {
        if (sTab->Tab() == 2 && anterior != 2) GetRequisitos();
    });
    resize(tw(14600), tw(9800));
}

QWidget* frmMov_OrdenesData::construirGenerales() {
    // fGenerales is also enabled or disabled as a whole by aplicarEstado, so every control placed
    // in it follows the order's state.
    fGenerales = Nombrar(new QFrame, QStringLiteral("fGenerales"));
    auto* g = new QGridLayout(fGenerales);
    g->setColumnMinimumWidth(0, tw(2200));
    g->setVerticalSpacing(tw(90));

    Usuario = Control<QLabel>(fGenerales, QStringLiteral("Usuario"));
    IdTC = Control<QLineEdit>(fGenerales, QStringLiteral("IdTC"));
    IdTC->setMaxLength(5);
    Destino = Control<QLineEdit>(fGenerales, QStringLiteral("Destino"));
    Destino->setMaxLength(100);
    IdTp = Control<QLineEdit>(fGenerales, QStringLiteral("IdTp"));
    IdPais = Control<QLineEdit>(fGenerales, QStringLiteral("IdPais"));
    cbMoneda = Nombrar(new QComboBox(fGenerales), QStringLiteral("cbMoneda"));
    cbMoneda->setFont(QFont(QStringLiteral("Courier New")));
    Invoice = Control<QLineEdit>(fGenerales, QStringLiteral("Invoice"));
    Invoice->setMaxLength(100);
    TipoContenedor = new DataCombo(QStringLiteral("TipoContenedor"), fGenerales);
    TipoContenedor->setSoloLista(true);
    ChkIVA = Nombrar(new QCheckBox(QStringLiteral("El Precio Incluye Impuesto Sobre Ventas (Compras Locales)"),
                                   fGenerales),
                     QStringLiteral("ChkIVA"));

    // Label and control pairs go one per grid row. ChkIVA takes the row after the last pair and
    // the row after it stretches: with these eight pairs, ChkIVA sits in row 8 and row 9 takes the
    // slack.
    const QList<QPair<QString, QWidget*>> filas = {
        {QStringLiteral("Usuario:"), Usuario},
        {QStringLiteral("Tipo de Precio:"), IdTC},
        {QStringLiteral("Destino Cubierto:"), Destino},
        {QStringLiteral("Terminos de Pago:"), IdTp},
        {QStringLiteral("Pais de Procedencia:"), IdPais},
        {QStringLiteral("Moneda:"), cbMoneda},
        {QStringLiteral("Invoice / Cotizacion:"), Invoice},
        {QStringLiteral("Tipo Contenedor:"), TipoContenedor},
    };
    for (int i = 0; i < filas.size(); ++i) {
        g->addWidget(RotuloFila(fGenerales, filas[i].first), i, 0);
        g->addWidget(filas[i].second, i, 1);
    }
    g->addWidget(ChkIVA, int(filas.size()), 1);
    g->setColumnStretch(2, 1);
    g->setRowStretch(int(filas.size()) + 1, 1);
    IdTC->setFixedWidth(tw(1200));
    // These controls share one minimum width so their left edges line up in column 1, while IdTC
    // above keeps its narrow fixed width.
    for (QWidget* w : {static_cast<QWidget*>(Destino), static_cast<QWidget*>(IdTp), static_cast<QWidget*>(IdPais),
                       static_cast<QWidget*>(cbMoneda), static_cast<QWidget*>(Invoice),
                       static_cast<QWidget*>(TipoContenedor)})
        w->setMinimumWidth(tw(6000));

    // Lookup fields take no typing; F1 or a double click opens their lookup.
    const QList<QPair<QLineEdit*, short>> consultas = {{IdTC, 28}, {IdTp, 29}, {IdPais, 30}};
    // Each lookup field gets the lookup colour, a key filter, F1 and double-click handlers that
    // open its lookup with its own code, and change tracking.
    for (const auto& [campo, codigo] : consultas) {
        Fondo(campo, kColorConsulta);
        // Returning true at key down swallows the key. Only Tab and Backtab reach the field, so
        // its text changes only through its lookup or while loading.
        alTecla(campo, FaseTecla::Abajo, [](QKeyEvent* e) {
            return e->key() != Qt::Key_Tab && e->key() != Qt::Key_Backtab;
        });
        // The lookup code is captured by value, so each field opens the lookup with its own entry
        // from the consultas list.
        alTecla(campo, FaseTecla::Arriba, [this, tipo = codigo](QKeyEvent* e) {
            if (e->key() != Qt::Key_F1) return false;
            abrirConsulta(tipo);
            return true;
        });
        alDobleClic(campo, [this, tipo = codigo] { abrirConsulta(tipo); });
        // Text written by cargarEncabezado does not count as a change, because marcarCambio
        // ignores changes while m_cargando is set.
        on(campo, &QLineEdit::textChanged, [this] { marcarCambio(); });
    }
    FiltrarTeclas(Destino, {Filtro::Mayusculas});
    FiltrarTeclas(Invoice, {Filtro::Mayusculas});
    on(Destino, &QLineEdit::textChanged, [this] { marcarCambio(); });
    on(Invoice, &QLineEdit::textChanged, [this] { marcarCambio(); });

    // The currency changes only with the arrow keys and the mouse.
    alTecla(cbMoneda, FaseTecla::Abajo, [](QKeyEvent* e) {
        const int k = e->key();
        return k != Qt::Key_Up && k != Qt::Key_Down && k != Qt::Key_Tab && k != Qt::Key_Backtab;
    });
    // This also fires while CargarMonedas fills the combo. Cargar sets m_cargando around that call
    // so the filling does not set HayCambios.
    on(cbMoneda, &QComboBox::currentIndexChanged, [this] { marcarCambio(); });

    // Column 1 of the picked row becomes the container tag, which GrabarEncabezado passes through
    // ValNumero as TIPOCONTENEDOR.
    on(TipoContenedor, &DataCombo::ItemChange, [this](int fila) {
        SetTag(TipoContenedor, TipoContenedor->Columns(fila, 1));
        marcarCambio();
    });
    on(ChkIVA, &QCheckBox::clicked, [this] { marcarCambio(); });
    return fGenerales;
}

QWidget* frmMov_OrdenesData::construirArticulos() {
    auto* w = new QWidget;
    auto* l = new QVBoxLayout(w);
    lvData = new ListView(QStringLiteral("lvData"), w);
    const QList<QPair<QString, QString>> columnas = {
        {QStringLiteral("IDTABLA"), QStringLiteral("C1")},      {QStringLiteral("CODIGO"), QStringLiteral("C2")},
        {QStringLiteral("ARTICULO"), QStringLiteral("C3")},     {QStringLiteral("PRESENTACION"), QStringLiteral("C4")},
        {QStringLiteral("COD. PROV."), QStringLiteral("C5")},   {QStringLiteral("DESC. PROV."), QStringLiteral("C6")},
        {QStringLiteral("CANTIDAD"), QStringLiteral("C7")},     {QStringLiteral("PRECIO"), QStringLiteral("C8")},
        {QStringLiteral("IdArancel"), QString()},               {QStringLiteral("Arancel"), QString()},
    };
    // Every column starts 1440 wide, and only index 6 (CANTIDAD) and index 7 (PRECIO) align right.
    // Column 0 (IDTABLA) is collapsed to width 0 in Cargar and again in AlCerrar.
    for (int i = 0; i < columnas.size(); ++i) {
        const bool numero = i == 6 || i == 7;
        lvData->AgregarColumna(columnas[i].first, 1440, columnas[i].second,
                               numero ? Qt::AlignRight : Qt::AlignLeft);
    }
    l->addWidget(lvData, 1);

    auto* panel = Control<QFrame>(w, QStringLiteral("Picture2"));
    auto* pl = new QGridLayout(panel);
    // Gives each template and line button a tooltip and a common minimum width before the row of
    // buttons is laid out.
    auto boton = [&](const QString& nombre, const QString& caption, const QString& tip) {
        auto* b = Boton(panel, nombre, caption);
        b->setToolTip(tip);
        b->setMinimumWidth(tw(1800));
        return b;
    };
    cCargarPlantilla = boton(QStringLiteral("cCargarPlantilla"), QStringLiteral("Cargar Plantilla"),
                             QStringLiteral("Cargar la plantilla de excel"));
    cDescargarPlantilla = boton(QStringLiteral("cDescargarPlantilla"), QStringLiteral("Descargar Plantilla"),
                                QStringLiteral("Descarga una plantilla de Excel para modificar"));
    cExportar = boton(QStringLiteral("cExportar"), QStringLiteral("Verificar"),
                      QStringLiteral("Abre la pantalla de verificación"));
    cLimpiar = boton(QStringLiteral("cLimpiar"), QStringLiteral("Limpiar"),
                     QStringLiteral("Eliminar todos los articulos que contiene esta orden"));
    cImportarCentral = boton(QStringLiteral("cImportarCentral"), QStringLiteral("Importar"),
                             QStringLiteral("Importa articulos desde la central, segun numeros de factura"));
    auto* botones = new QHBoxLayout;
    for (QPushButton* b : {cCargarPlantilla, cDescargarPlantilla, cExportar, cLimpiar, cImportarCentral})
        botones->addWidget(b);
    botones->addStretch(1);
    pl->addLayout(botones, 0, 0, 1, 2);
    auto* titulo = new QLabel(QStringLiteral("TECLAS (EL NOMBRE ENTRE CORCHETES ES UNA TECLA DEL TECLADO):"), panel);
    QFont f = titulo->font();
    f.setBold(true);
    titulo->setFont(f);
    pl->addWidget(titulo, 1, 0, 1, 2);
    pl->addWidget(new QLabel(QStringLiteral(" [Ins] o [Insert]  Agregar un artículo"), panel), 2, 0);
    pl->addWidget(new QLabel(QStringLiteral(" [Del] o [Supr]  Eliminar artículo"), panel), 2, 1);
    pl->addWidget(new QLabel(QStringLiteral(" [Enter]  Modificar Linea"), panel), 3, 0);
    l->addWidget(panel);

    // At key up, Insert adds a line and Delete removes the current one. Any other key returns
    // false and goes on to the window's own key handling.
    alTecla(lvData, FaseTecla::Arriba, [this](QKeyEvent* e) {
        if (e->key() == Qt::Key_Insert) {
            agregarLinea();
            return true;
        }
        if (e->key() == Qt::Key_Delete) {
            eliminarLinea();
            return true;
        }
        return false;
    });
    // Enter and Return are taken at key down, and returning true keeps them from also being
    // handled as a move to the next field.
    alTecla(lvData, FaseTecla::Abajo, [this](QKeyEvent* e) {
        if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter) return false;
        modificarLinea();
        return true;
    });
    // Focusing the list from anywhere switches to the Articulos tab, so the list with the focus is
    // always the one on show.
    alEnfocar(lvData, [this] { sTab->setTab(1); });
    on(cLimpiar, &QPushButton::clicked, [this] { limpiarLineas(); });
    // The template load and download work on the whole editor, which is passed to them so they can
    // reach its controls.
    on(cCargarPlantilla, &QPushButton::clicked, [this] { CargarPlantilla(this); });
    on(cDescargarPlantilla, &QPushButton::clicked, [this] { DescargarPlantilla(this); });
    on(cExportar, &QPushButton::clicked, [this] { verificar(); });
    on(cImportarCentral, &QPushButton::clicked, [this] { importar(); });
    return w;
}

QWidget* frmMov_OrdenesData::construirRequisitos() {
    auto* w = new QWidget;
    auto* l = new QVBoxLayout(w);
    lvDocumentos = new ListView(QStringLiteral("lvDocumentos"), w);
    // Two description columns and an ID column with check boxes. Each check goes to
    // marcarRequisito, and aplicarEstado disables the list outside state P.
    lvDocumentos->AgregarColumna(QStringLiteral("Documentos"), 5000);
    lvDocumentos->AgregarColumna(QStringLiteral("Documents"), 5000);
    lvDocumentos->AgregarColumna(QStringLiteral("ID"), 900);
    lvDocumentos->setCheckboxes(true);
    l->addWidget(lvDocumentos);
    on(lvDocumentos, &ListView::ItemCheck, [this](QTreeWidgetItem* it) { marcarRequisito(it); });
    return w;
}

QWidget* frmMov_OrdenesData::construirNotas() {
    auto* w = new QWidget;
    auto* l = new QVBoxLayout(w);
    nInterna = Nombrar(new QPlainTextEdit(w), QStringLiteral("nInterna"));
    nProveedor = Nombrar(new QPlainTextEdit(w), QStringLiteral("nProveedor"));
    l->addWidget(new QLabel(QStringLiteral("Notas Internas:"), w));
    l->addWidget(nInterna, 1);
    l->addWidget(new QLabel(QStringLiteral("Notas al Proveedor:"), w));
    l->addWidget(nProveedor, 1);
    on(nInterna, &QPlainTextEdit::textChanged, [this] { marcarCambio(); });
    on(nProveedor, &QPlainTextEdit::textChanged, [this] { marcarCambio(); });
    // Only nProveedor switches to the Notas tab on focus. F7 already switches the tab before it
    // focuses nInterna.
    alEnfocar(nProveedor, [this] { sTab->setTab(3); });
    return w;
}

QWidget* frmMov_OrdenesData::construirFlete() {
    auto* w = new QWidget;
    auto* l = new QVBoxLayout(w);
    auto* arriba = new QHBoxLayout;
    // The freight grid has eight columns: column 1 (IdTabla) is hidden, column 5 (Valor) is
    // right-aligned, and a click selects the whole row.
    vsFlete = new Grid(QStringLiteral("vsFlete"), w);
    vsFlete->setCols(8);
    vsFlete->setRows(1);
    const QStringList titulos = {QString(),                QStringLiteral("IdTabla"), QStringLiteral("Transporte"),
                                 QStringLiteral("Tipo"),   QStringLiteral("Destino"), QStringLiteral("Valor"),
                                 QStringLiteral("Moneda"), QStringLiteral("Incluido")};
    for (int c = 0; c < titulos.size(); ++c) vsFlete->setTextMatrix(0, c, titulos[c]);
    vsFlete->setColWidth(0, 105);
    vsFlete->setColHidden(1, true);
    vsFlete->setColAlignment(5, Qt::AlignRight | Qt::AlignVCenter);
    vsFlete->setSeleccionPorFila(true);
    arriba->addWidget(vsFlete, 1);
    auto* botones = new QVBoxLayout;
    cFleteAdd = Boton(w, QStringLiteral("cFleteAdd"), QStringLiteral("Agregar"));
    cFleteModi = Boton(w, QStringLiteral("cFleteModi"), QStringLiteral("Modificar"));
    cFleteDel = Boton(w, QStringLiteral("cFleteDel"), QStringLiteral("Eliminar"));
    for (QPushButton* b : {cFleteAdd, cFleteModi, cFleteDel}) botones->addWidget(b);
    botones->addStretch(1);
    arriba->addLayout(botones);
    l->addLayout(arriba, 1);

    auto* fTran = Control<QFrame>(w, QStringLiteral("fTran"));
    fTran->setFrameShape(QFrame::StyledPanel);
    auto* g = new QGridLayout(fTran);
    IdPaf = Control<QLineEdit>(fTran, QStringLiteral("IdPaf"));
    // IdPaf cannot be typed into. Only the zConsultas lookup opened by a double click fills it,
    // through ControlDestino and ModoConsulta "TAG".
    IdPaf->setReadOnly(true);
    Fondo(IdPaf, kColorConsulta);
    IdPaf->setMinimumWidth(tw(5000));
    DiasLibres = Control<QLineEdit>(fTran, QStringLiteral("DiasLibres"));
    // Two digits at most, and only whole numbers. The text is selected on focus so a new value
    // replaces the old.
    DiasLibres->setMaxLength(2);
    DiasLibres->setAlignment(Qt::AlignRight);
    DiasLibres->setFixedWidth(tw(700));
    g->addWidget(RotuloFila(fTran, QStringLiteral("Puerto, Aeropuerto ó Frontera Destino:")), 0, 0);
    g->addWidget(IdPaf, 0, 1);
    g->addWidget(RotuloFila(fTran, QStringLiteral("Días libres (Demoras):")), 1, 0);
    g->addWidget(DiasLibres, 1, 1, Qt::AlignLeft);
    g->setColumnStretch(2, 1);
    l->addWidget(fTran);

    on(cFleteAdd, &QPushButton::clicked, [this] { agregarFlete(); });
    on(cFleteModi, &QPushButton::clicked, [this] { modificarFlete(); });
    on(cFleteDel, &QPushButton::clicked, [this] { eliminarFlete(); });
    alDobleClic(IdPaf, [this] { abrirConsultaPaf(); });
    on(IdPaf, &QLineEdit::textChanged, [this] { marcarCambio(); });
    FiltrarTeclas(DiasLibres, {Filtro::Entero});
    SeleccionarAlEnfocar(DiasLibres);
    alEnfocar(DiasLibres, [this] { sTab->setTab(4); });
    // On leaving the field, the text is rewritten as the number ValNumero reads from it, which is
    // also the value GrabarEncabezado sends as DIAS_LIBRES.
    alDesenfocar(DiasLibres, [this] { DiasLibres->setText(QString::number(ValNumero(DiasLibres->text()))); });
    on(DiasLibres, &QLineEdit::textChanged, [this] { marcarCambio(); });
    return w;
}

QWidget* frmMov_OrdenesData::construirFechas() {
    auto* w = new QWidget;
    auto* g = new QGridLayout(w);
    FDP = new MaskedEdit(QStringLiteral("FDP"), w);
    ETAR = new MaskedEdit(QStringLiteral("ETAR"), w);
    // Both dates share the mask that FechaMascara produces. GrabarEncabezado reads them back
    // through Fecha() and sends only valid ones.
    for (MaskedEdit* m : {FDP, ETAR}) {
        m->setMask(QStringLiteral("##-##-####"));
        m->setFormatoFecha(QStringLiteral("dd-MMM-yyyy"));
        m->setFixedWidth(tw(1800));
    }
    g->addWidget(RotuloFila(w, QStringLiteral("Fecha Proyectada:")), 0, 0);
    g->addWidget(FDP, 0, 1);
    g->addWidget(RotuloFila(w, QStringLiteral("ETA Requerido:")), 1, 0);
    g->addWidget(ETAR, 1, 1);
    g->setColumnStretch(2, 1);
    g->setRowStretch(2, 1);
    on(FDP, &QLineEdit::textChanged, [this] { marcarCambio(); });
    // A date typed into ETA Requerido alone is a change of the header as well.
    on(ETAR, &QLineEdit::textChanged, [this] { marcarCambio(); });
    return w;
}

QWidget* frmMov_OrdenesData::construirBotones() {
    auto* barra = new QWidget(this);
    auto* l = new QHBoxLayout(barra);
    l->setContentsMargins(0, 0, 0, 0);
    cNotifica = Boton(barra, QStringLiteral("cNotifica"), QStringLiteral("Notificaciones"));
    l->addWidget(cNotifica, 0, Qt::AlignBottom);
    l->addStretch(1);
    auto* panel = Control<QFrame>(barra, QStringLiteral("Picture1"));
    panel->setFrameShape(QFrame::StyledPanel);
    auto* pl = new QHBoxLayout(panel);
    pl->setContentsMargins(tw(60), tw(60), tw(60), tw(60));
    // Builds one square state button. Its tag holds the code that botonEstado reads for that
    // button, and cSalida gets an empty tag.
    auto boton = [&](const QString& nombre, const QString& caption, const QString& tag, QStyle::StandardPixmap icono) {
        auto* b = Control<QToolButton>(panel, nombre);
        b->setText(caption);
        b->setIcon(style()->standardIcon(icono));
        b->setIconSize(QSize(24, 24));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setFixedSize(tw(855), tw(855));
        b->setFont(QFont(QStringLiteral("Arial Narrow"), 8));
        SetTag(b, tag);
        pl->addWidget(b);
        return b;
    };
    cSolicitar = boton(QStringLiteral("cSolicitar"), QStringLiteral("Solicitar"), QStringLiteral("S"),
                       QStyle::SP_ArrowForward);
    cReactivar = boton(QStringLiteral("cReactivar"), QStringLiteral("Reactivar"), QStringLiteral("R"),
                       QStyle::SP_BrowserReload);
    cAnular = boton(QStringLiteral("cAnular"), QStringLiteral("Anular"), QStringLiteral("A"),
                    QStyle::SP_DialogCancelButton);
    cHistorial = boton(QStringLiteral("cHistorial"), QStringLiteral("Historial"), QStringLiteral("H"),
                       QStyle::SP_DirClosedIcon);
    cAutorizar = boton(QStringLiteral("cAutorizar"), QStringLiteral("Autorizar"), QStringLiteral("Au"),
                       QStyle::SP_DialogApplyButton);
    cRechazar = boton(QStringLiteral("cRechazar"), QStringLiteral("Rechazar"), QStringLiteral("Re"),
                      QStyle::SP_DialogNoButton);
    cSalida = boton(QStringLiteral("cSalida"), QStringLiteral("Salida"), QString(), QStyle::SP_DialogCloseButton);
    l->addWidget(panel);

    // cAutorizar and cRechazar pass "OCA1" to botonEstado, while the other four state buttons pass
    // an empty string.
    on(cSolicitar, &QToolButton::clicked, [this] { botonEstado(cSolicitar, QString()); });
    on(cReactivar, &QToolButton::clicked, [this] { botonEstado(cReactivar, QString()); });
    on(cAnular, &QToolButton::clicked, [this] { botonEstado(cAnular, QString()); });
    on(cHistorial, &QToolButton::clicked, [this] { botonEstado(cHistorial, QString()); });
    on(cAutorizar, &QToolButton::clicked, [this] { botonEstado(cAutorizar, QStringLiteral("OCA1")); });
    on(cRechazar, &QToolButton::clicked, [this] { botonEstado(cRechazar, QStringLiteral("OCA1")); });
    // close() goes through PedirCierre, so leaving with Salida saves any pending header changes
    // first.
    on(cSalida, &QToolButton::clicked, [this] { close(); });
    on(cNotifica, &QPushButton::clicked, [this] { notificaciones(); });
    return barra;
}

// ------------------------------------------------------------------ load

void frmMov_OrdenesData::Cargar() {
    // Column widths are read before column 0 is collapsed, so the hidden IDTABLA column stays
    // hidden whatever width was stored for it.
    CargarAnchosColumnasEn(QString::fromLatin1(kArchivoAnchos), lvData, QString::fromLatin1(kCodigoAnchos),
                           UsuarioActual);
    lvData->setAnchoColumna(0, 0);
    sTab->setTab(0);
    m_cargando = true;
    CargarMonedas(cbMoneda);
    m_cargando = false;
    // For this IdCliente value the clear and import buttons are hidden. GrabarEncabezado also
    // skips asking for a reason when it sees the same value.
    if (IdCliente == 23) {
        cLimpiar->hide();
        cImportarCentral->hide();
    }
    // The notifications button is usable only when a window of that name is registered.
    cNotifica->setEnabled(Ventanas::registrada(QStringLiteral("frmMov_OrdenesNotificaciones")));
    // Arms the first Activar so it loads the header and the freight once. The change flag starts
    // clear.
    PrimeraActivacion = true;
    HayCambios = false;
}

void frmMov_OrdenesData::DevolverALineas() {
    // Works on whatever editor is loaded, and does nothing when none is.
    frmMov_OrdenesData* ed = abierta();
    if (!ed) return;
    // A window that disables itself loses its focused control; one the buyer
    // took while the editor stayed enabled (beside the quota alert) is kept.
    QWidget* foco = ed->focusWidget();
    // Falls back to the Articulos tab and lvData when the focused control is missing, is the
    // editor itself, or is disabled or hidden.
    if (!foco || foco == ed || !foco->isEnabled() || !foco->isVisible()) {
        ed->sTab->setTab(1);
        foco = ed->lvData;
    }
    Devolver(ed, foco);
}

void frmMov_OrdenesData::Activar() {
    // The lines and the container list are refreshed on every activation. The header and the
    // freight are loaded only on the first one.
    GetLineas();
    llenarContenedores();
    if (!PrimeraActivacion) return;
    cargarEncabezado();
    PrimeraActivacion = false;
    // Clears any change flagged while the header was being filled, so a freshly opened order does
    // not count as modified.
    HayCambios = false;
    GetFletes();
}

void frmMov_OrdenesData::llenarContenedores() {
    // The tag and text are saved before Clear, so on later activations the refilled list keeps the
    // buyer's current choice.
    const QString tag = orv::Tag(TipoContenedor);
    const QString texto = TipoContenedor->Text();
    TipoContenedor->Clear();
    TipoContenedor->AddItem(QStringLiteral("Contenedor Completo;1"));
    TipoContenedor->AddItem(QStringLiteral("Carga Consolidada;2"));
    if (PrimeraActivacion) {
        // On the first activation the tag is set to "0" and the text left blank. cargarEncabezado,
        // which runs right after, then puts the stored value in.
        SetTag(TipoContenedor, QStringLiteral("0"));
        TipoContenedor->setText(QString());
    } else {
        SetTag(TipoContenedor, tag);
        TipoContenedor->setText(texto);
    }
}

void frmMov_OrdenesData::cargarEncabezado() {
    // OPCION "B" reads the header of the order in Numero. With no rows the method returns at once,
    // leaving every field and button state as it was.
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetOrdenesCompra"))
                                      .p(QStringLiteral("OPCION"), QStringLiteral("B"))
                                      .p(QStringLiteral("NUMERO"), numeroOrden()));
    if (rs.vacio()) return;
    // While this flag is set, the textChanged and index handlers do not mark the header as
    // changed.
    m_cargando = true;
    Fecha->setText(FormatoFecha(rs[QStringLiteral("Fecha")].fechaHora(), QStringLiteral("dd-MMM-yyyy")));
    // Each lookup field keeps its id in the tag and its description in the text, and
    // GrabarEncabezado sends the tags.
    SetTag(Proveedor, rs[QStringLiteral("IDPROVEEDOR")].str());
    Proveedor->setText(rs[QStringLiteral("Proveedor")].str());
    Tipo->setText(rs[QStringLiteral("Tipo")].str());
    OC->setText(rs[QStringLiteral("OC")].str());
    const QString estado = rs[QStringLiteral("Estado")].str();
    Usuario->setText(rs[QStringLiteral("IdUsuario")].str());
    SetTag(IdTC, rs[QStringLiteral("IdTc")].str());
    IdTC->setText(rs[QStringLiteral("TC")].str());
    SetTag(IdTp, rs[QStringLiteral("IdTp")].str());
    IdTp->setText(rs[QStringLiteral("TP")].str());
    Destino->setText(rs[QStringLiteral("Destino")].str());
    SetTag(IdPais, rs[QStringLiteral("IdPais")].str());
    IdPais->setText(rs[QStringLiteral("PAIS")].str());

    const QString idMoneda = rs[QStringLiteral("IdMoneda")].str();
    // The item is matched first by its full text, the id aligned to 5 characters plus " - " plus
    // the name. Failing that, it is matched by the trimmed first five characters compared with the
    // id, ignoring case. Failing both, the text is appended as a new item.
    const QString moneda = AlinearTexto(idMoneda, 5, QStringLiteral("D")) + QStringLiteral(" - ") +
                           rs[QStringLiteral("Moneda")].str();
    int i = cbMoneda->findText(moneda);
    if (i < 0) {
        for (int k = 0; k < cbMoneda->count() && i < 0; ++k)
            if (cbMoneda->itemText(k).left(5).trimmed().compare(idMoneda.trimmed(), Qt::CaseInsensitive) == 0) i = k;
    }
    if (i < 0) {
        cbMoneda->addItem(moneda);
        i = cbMoneda->count() - 1;
    }
    cbMoneda->setCurrentIndex(i);
    // Trimmed and cut to five characters the same way monedaActual is, so PedirCierre can compare
    // the two directly.
    MonedaOriginal = idMoneda.left(5).trimmed();

    Invoice->setText(rs[QStringLiteral("Invoice")].str());
    const QString contenedor = rs[QStringLiteral("TipoContenedor")].str();
    SetTag(TipoContenedor, contenedor);
    // Only tags "1" and "2" get a container text; any other stored value leaves the combo text
    // empty.
    if (contenedor == QLatin1String("1"))
        TipoContenedor->setText(QStringLiteral("Contenedor Completo"));
    else if (contenedor == QLatin1String("2"))
        TipoContenedor->setText(QStringLiteral("Carga Consolidadada"));
    else
        TipoContenedor->setText(QString());
    nInterna->setPlainText(rs[QStringLiteral("nInterna")].str());
    nProveedor->setPlainText(rs[QStringLiteral("nProveedor")].str());
    // Only orders of type "L" can use the tax check box. Other orders have it unchecked and
    // disabled, so GrabarEncabezado sends IVA as "N" for them.
    if (Tipo->text() == QLatin1String("L")) {
        ChkIVA->setEnabled(true);
        ChkIVA->setChecked(rs[QStringLiteral("Iva")].str() == QLatin1String("S"));
    } else {
        ChkIVA->setChecked(false);
        ChkIVA->setEnabled(false);
    }
    DiasLibres->setText(rs[QStringLiteral("DIAS_LIBRES")].str());
    IdPaf->setText(rs[QStringLiteral("PAF")].str());
    const Campo idPaf = rs[QStringLiteral("IdPaf")];
    // A null IdPaf becomes tag "0", which ValNumero sends as IDPAF when the header is saved.
    SetTag(IdPaf, idPaf.esNulo() ? QStringLiteral("0") : idPaf.str());
    FDP->setText(FechaMascara(rs[QStringLiteral("FDP")]));
    ETAR->setText(FechaMascara(rs[QStringLiteral("ETAR")]));
    const Campo fechaModifica = rs[QStringLiteral("FechaModifica")];
    // Shows the modifying user's id, trimmed, then a space, then the date, or nothing after the
    // space when the date is null.
    tModificada->setText(rs[QStringLiteral("IdUsuarioModifica")].str().trimmed() + QLatin1Char(' ') +
                         (fechaModifica.esNulo()
                              ? QString()
                              : FormatoFecha(fechaModifica.fechaHora(), QStringLiteral("dd-MMM-yyyy"))));
    // The state is applied last, while m_cargando is still set, after every field it enables or
    // disables has been filled.
    aplicarEstado(estado);
    m_cargando = false;
}

void frmMov_OrdenesData::aplicarEstado(const QString& estado) {
    const QString texto = TextoEstado(estado);
    if (!texto.isEmpty()) Estado->setText(texto);
    // The state buttons that each state leaves out.
    struct Regla {
        const char* estado;
        QList<QToolButton*> apagados;
    };
    const QList<Regla> reglas = {
        {"P", {cReactivar, cAnular, cHistorial, cAutorizar, cRechazar}},
        {"S", {cSolicitar, cAnular, cHistorial}},
        {"A", {cSolicitar, cAutorizar, cRechazar}},
        {"D", {cSolicitar, cAutorizar, cRechazar}},
        {"N", {cSolicitar, cAnular, cHistorial, cAutorizar, cRechazar}},
        {"H", {cSolicitar, cAnular, cHistorial, cAutorizar, cRechazar}},
    };
    // All six state buttons are enabled first, and then the rule for the current state disables
    // its list. A state with no rule leaves all six enabled, and cSalida is never touched.
    for (QToolButton* b : {cSolicitar, cReactivar, cAnular, cHistorial, cAutorizar, cRechazar}) b->setEnabled(true);
    for (const Regla& r : reglas)
        if (estado == QLatin1String(r.estado))
            for (QToolButton* b : r.apagados) b->setEnabled(false);
    // Only state P enables the general fields, both notes and the documents list; every other
    // state, including an empty one, disables them.
    const bool editable = estado == QLatin1String("P");
    for (QWidget* w : {static_cast<QWidget*>(fGenerales), static_cast<QWidget*>(nInterna),
                       static_cast<QWidget*>(nProveedor), static_cast<QWidget*>(lvDocumentos)})
        w->setEnabled(editable);
}

// ------------------------------------------------------------------ changes

void frmMov_OrdenesData::marcarCambio() {
    // Changes made while the form is being filled are ignored; otherwise HayCambios stays set
    // until PedirCierre saves it or Activar clears it.
    if (!m_cargando) HayCambios = true;
}

QString frmMov_OrdenesData::monedaActual() const { return cbMoneda->currentText().left(5).trimmed(); }

void frmMov_OrdenesData::abrirConsulta(short tipo) {
    // The lookup code is set before the child window opens. The three codes come from the
    // consultas list in construirGenerales.
    TipoConsulta = tipo;
    AbrirHija(Ventanas::obtener(QStringLiteral("frmConsultas")));
}

void frmMov_OrdenesData::abrirConsultaPaf() {
    // FormaOrigen, ControlDestino and ModoConsulta are all set before zConsultas opens, so the
    // lookup knows where to write its result.
    TipoConsulta = 5;
    FormaOrigen = this;
    ControlDestino = IdPaf;
    ModoConsulta = QStringLiteral("TAG");
    AbrirHija(Ventanas::obtener(QStringLiteral("zConsultas")));
}

void frmMov_OrdenesData::GrabarEncabezado() {
    QString motivo;
    // A reason is asked for unless the window's Tag is "N" or IdCliente is 23. The reply is
    // prefixed and cut to 200 characters, so an empty reply still sends the bare prefix.
    if (Tag != QLatin1String("N") && IdCliente != 23) {
        const QString respuesta =
            InputBox(QStringLiteral("Motivo"), QStringLiteral("Ingrese el motivo de las modificaciones"), QString());
        motivo = (QStringLiteral("MODIFICACION: ") + respuesta).left(200);
    }
    Command c = Command::proc(QStringLiteral("ruxSetOrdenesCompra"));
    // OPCION "H" writes the header. Lookup fields send their tags, with IdBare applied to IDTC and
    // IDTP, and the currency sends the first five characters of the combo text.
    c.p(QStringLiteral("OPCION"), QStringLiteral("H"))
        .p(QStringLiteral("NUMERO"), numeroOrden())
        .p(QStringLiteral("IDTC"), IdBare(orv::Tag(IdTC)))
        .p(QStringLiteral("DESTINO"), Destino->text())
        .p(QStringLiteral("IDTP"), IdBare(orv::Tag(IdTp)))
        .p(QStringLiteral("IDPAIS"), orv::Tag(IdPais))
        .p(QStringLiteral("IDMONEDA"), cbMoneda->currentText().left(5))
        .p(QStringLiteral("INVOICE"), Invoice->text())
        .p(QStringLiteral("NINTERNA"), nInterna->toPlainText())
        .p(QStringLiteral("NPROVEEDOR"), nProveedor->toPlainText())
        .p(QStringLiteral("IVA"), ChkIVA->isChecked() ? QStringLiteral("S") : QStringLiteral("N"))
        .p(QStringLiteral("DIAS_LIBRES"), ValNumero(DiasLibres->text()))
        .p(QStringLiteral("TIPOCONTENEDOR"), ValNumero(orv::Tag(TipoContenedor)))
        .p(QStringLiteral("IDPAF"), ValNumero(orv::Tag(IdPaf)))
        .p(QStringLiteral("IDUSUARIO"), UsuarioActual)
        .p(QStringLiteral("SLOG"), motivo);
    // A date that does not parse is left out of the call entirely rather than sent as an empty
    // value.
    if (FDP->Fecha().isValid()) c.p(QStringLiteral("FDP"), FDP->Fecha());
    if (ETAR->Fecha().isValid()) c.p(QStringLiteral("ETAR"), ETAR->Fecha());
    // The result of the call is not read here.
    Ejecutar(c);
}

// ------------------------------------------------------------------ keys

bool frmMov_OrdenesData::TeclaVentana(QKeyEvent* e, FaseTecla fase) {
    // The tab is read once, so both key phases below act on the tab that was current when the key
    // arrived.
    const int tab = sTab->Tab();
    if (fase == FaseTecla::Abajo) {
        const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
        const bool esc = e->key() == Qt::Key_Escape;
        // On the Generales, Flete and Fechas tabs, Enter and Escape move between fields instead of
        // acting on the window.
        if ((enter || esc) && (tab == 0 || tab == 4 || tab == 5)) {
            QWidget* foco = focusWidget();
            // A push button takes its own Enter; check boxes and the freight
            // grid move on like the fields.
            if (foco && qobject_cast<QAbstractButton*>(foco) && !qobject_cast<QCheckBox*>(foco)) return false;
            // Enter moves focus forward and Escape moves it back, since focusNextPrevChild takes
            // true for next and false for previous.
            focusNextPrevChild(enter);
            return true;
        }
        return false;
    }
    // The F keys act at key up. F5, F6, F7 and F9 also move the focus into their tab, while F4 and
    // F8 only switch the tab.
    if (fase != FaseTecla::Arriba) return false;
    switch (e->key()) {
    case Qt::Key_F4:
        sTab->setTab(0);
        return true;
    case Qt::Key_F5:
        sTab->setTab(1);
        lvData->setFocus();
        return true;
    case Qt::Key_F6:
        sTab->setTab(2);
        lvDocumentos->setFocus();
        return true;
    case Qt::Key_F7:
        sTab->setTab(3);
        nInterna->setFocus();
        return true;
    case Qt::Key_F8:
        sTab->setTab(4);
        return true;
    case Qt::Key_F9:
        sTab->setTab(5);
        FDP->setFocus();
        return true;
    default:
        return false;
    }
}

// ------------------------------------------------------------------ closing

// The header is saved before the window goes: a save that fails (the error
// is shown) keeps the editor open with the values as typed.
bool frmMov_OrdenesData::PedirCierre() {
    // The currency is also compared with the one loaded, but only after the header has been loaded
    // at least once.
    if (!PrimeraActivacion && monedaActual() != MonedaOriginal) HayCambios = true;
    // Nothing is saved when the window closes through a state change or before the first
    // activation. HayCambios is cleared once the save call returns.
    if (HayCambios && !m_cierrePorEstado && !PrimeraActivacion) {
        GrabarEncabezado();
        HayCambios = false;
    }
    return true;
}

void frmMov_OrdenesData::AlCerrar() {
    // Column 0 is collapsed again before the widths are stored, so the hidden IDTABLA column is
    // saved with no width.
    lvData->setAnchoColumna(0, 0);
    GuardarAnchosColumnasEn(QString::fromLatin1(kArchivoAnchos), lvData, QString::fromLatin1(kCodigoAnchos),
                            UsuarioActual);
    // Back to the window the new order came from (a quotation task), else the list.
    const QString origen = property("Origen").toString();
    // An empty "Origen" property falls back to the order list window.
    Devolver(Ventanas::cargada(origen.isEmpty() ? QStringLiteral("frmMov_OrdenesCon") : origen));
}

}  // namespace orv
