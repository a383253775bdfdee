// The article picker, the line editor and the temporary articles of a
// quotation: the chain that adds one line to the quotation editor.
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidgetItem>
#include <QVBoxLayout>

#include "core/session.h"
#include "platform/base/formato.h"
#include "platform/base/valnumero.h"
#include "platform/db/conexion.h"
#include "platform/ui/consulta.h"
#include "platform/ui/controls/listview.h"
#include "platform/ui/controls/teclado.h"
#include "platform/ui/forma.h"
#include "quotations/comun.h"
#include "quotations/cotizaciones.h"

namespace orv {

using namespace cotizaciones;

namespace {

// Looks the quotation editor up only among loaded windows, so it never opens one. GrabarLinea
// checks the result for null before reading its Tag.
Ventana* Editor() { return Ventanas::cargada(QStringLiteral("frmMov_CotizacionesData")); }

}  // namespace

// ---------------------------------------------------------------- picker

frmMov_CotArtCon::frmMov_CotArtCon() : Ventana(QStringLiteral("frmMov_CotArtCon")) {
    setWindowTitle(QString::fromUtf8("Agregar artículos"));
    // With CustomizeWindowHint and only WindowTitleHint, Qt shows a title bar without close
    // buttons. The picker is therefore closed by Escape in the search box or by the line editor
    // after a save.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* l = new QVBoxLayout(this);
    l->addWidget(new QLabel(QStringLiteral("Ingrese una parte de la descripcion del articulo a buscar y presione [Enter]"), this));
    Articulo = Control<QLineEdit>(this, QStringLiteral("Articulo"));
    Articulo->setMaxLength(100);
    l->addWidget(Articulo);
    lvArticulos = new ListView(QStringLiteral("lvArticulos"), this);
    lvArticulos->AgregarColumna(QStringLiteral("Codigo"), 0);
    lvArticulos->AgregarColumna(QStringLiteral("Tipo"), 0);
    lvArticulos->AgregarColumna(QStringLiteral("Catalogo"), 0);
    lvArticulos->AgregarColumna(QStringLiteral("Descripcion"), 7000);
    l->addWidget(lvArticulos, 1);
    l->addWidget(new QLabel(
        QStringLiteral("Si el articulo a cotizar no existe, presione [Insert] para adicionarlo a un catalogo temporal."), this));
    resize(tw(8000), tw(6000));
    SeleccionarAlEnfocar(Articulo);
    // The search text is typed in upper case.
    FiltrarTeclas(Articulo, {Filtro::Mayusculas});
}

bool frmMov_CotArtCon::TeclaVentana(QKeyEvent* e, FaseTecla fase) {
    // Insert is taken on the key-up phase whatever has focus. It returns true even when the
    // temporary-article window cannot be obtained, so the key never reaches the base handler.
    if (fase == FaseTecla::Arriba && e->key() == Qt::Key_Insert) {
        // The temporary-article window opens beside the picker, which stays enabled.
        if (Ventana* temporal = Ventanas::obtener(QStringLiteral("frmMov_CotArtNew"))) {
            // The temporary-article window is placed 8 pixels to the right of the picker's outer
            // frame.
            temporal->move(RectanguloExterior(this).topRight() + QPoint(8, 0));
            temporal->Mostrar();
        }
        return true;
    }
    // The other keys act only on the key-down phase and depend on whether the search box or the
    // list has focus. Keys not handled here return false.
    if (fase != FaseTecla::Abajo) return false;
    if (Articulo->hasFocus()) {
        if (EsEnter(e)) {
            GetArticulos();
            return true;
        }
        if (e->key() == Qt::Key_Escape) {
            close();
            return true;
        }
        if (e->key() == Qt::Key_Down) {
            lvArticulos->setFocus();
            return true;
        }
    } else if (lvArticulos->hasFocus()) {
        if (EsEnter(e)) {
            Elegir();
            return true;
        }
        if (e->key() == Qt::Key_Escape) {
            Articulo->setFocus();
            return true;
        }
    }
    return false;
}

// Also called by frmMov_CotArtNew::Grabar after it puts the new description in Articulo, so a
// newly saved temporary article shows up at once.
void frmMov_CotArtCon::GetArticulos() {
    lvArticulos->Clear();
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetCotizaciones"))
                                      .p(QStringLiteral("OPCION"), "F")
                                      .p(QStringLiteral("CONSULTA"), Articulo->text()));
    for (int r = 0; r < rs.RecordCount(); ++r)
        lvArticulos->AgregarItem(rs.valor(r, "IDARTICULO").str(), {rs.valor(r, "TIPO").str(), rs.valor(r, "CATALOGO").str(),
                                                                   rs.valor(r, "DESCRIPCION").str()});
}

// Copies the four columns of the selected row into the line editor: code, type and catalog go into
// its hidden labels, and the description into the visible one. The indexes 0..3 must match
// AgregarItem in GetArticulos.
void frmMov_CotArtCon::Elegir() {
    QTreeWidgetItem* it = lvArticulos->ListItems() > 0 ? lvArticulos->selectedItem() : nullptr;
    if (!it) return;
    auto* linea = Ventanas::obtener<frmMov_CotArtData>(QStringLiteral("frmMov_CotArtData"));
    if (!linea) return;
    linea->IdArticulo->setText(it->text(0));
    linea->Tipo->setText(it->text(1));
    linea->Catalogo->setText(it->text(2));
    linea->Descripcion->setText(it->text(3));
    // Opened as a child, so the line editor's AlCerrar gives control back to this picker or to the
    // quotation editor.
    AbrirHija(linea);
}

// ---------------------------------------------------------------- line editor

frmMov_CotArtData::frmMov_CotArtData() : Ventana(QStringLiteral("frmMov_CotArtData")) {
    setWindowTitle(QStringLiteral("Ingrese cantidad a operar"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // Enter on Precio is caught in TeclaVentana before the base handler, so there it saves the
    // line instead.
    setEnterComoTab(true);
    auto* g = new QGridLayout(this);
    g->addWidget(RotuloFila(this, QLatin1String("ARTICULO:")), 0, 0);
    Descripcion = Control<QLabel>(this, QStringLiteral("Descripcion"));
    g->addWidget(Descripcion, 0, 1, 1, 2);
    g->addWidget(RotuloFila(this, QLatin1String("EMPAQUE:")), 1, 0);
    IdEmpaque = Control<QLineEdit>(this, QStringLiteral("IdEmpaque"));
    IdEmpaque->setMaxLength(5);
    EmpaqueDescripcion = Control<QLineEdit>(this, QStringLiteral("EmpaqueDescripcion"));
    EmpaqueDescripcion->setMaxLength(50);
    g->addWidget(IdEmpaque, 1, 1);
    g->addWidget(EmpaqueDescripcion, 1, 2);
    g->addWidget(RotuloFila(this, QLatin1String("MEDIDA:")), 2, 0);
    IdMedida = Control<QLineEdit>(this, QStringLiteral("IdMedida"));
    IdMedida->setMaxLength(5);
    MedidaDescripcion = Control<QLineEdit>(this, QStringLiteral("MedidaDescripcion"));
    MedidaDescripcion->setMaxLength(50);
    g->addWidget(IdMedida, 2, 1);
    g->addWidget(MedidaDescripcion, 2, 2);
    g->addWidget(RotuloFila(this, QLatin1String("PRECIO TM:")), 3, 0);
    // Despite its name, CANTIDAD holds the price per ton (row "PRECIO TM"). It is sent as the
    // CANTIDAD parameter, and Precio holds the price per kilo or unit.
    CANTIDAD = Control<QLineEdit>(this, QStringLiteral("CANTIDAD"));
    CANTIDAD->setMaxLength(15);
    g->addWidget(CANTIDAD, 3, 1);
    g->addWidget(RotuloFila(this, QLatin1String("PRECIO KG / UN:")), 4, 0);
    Precio = Control<QLineEdit>(this, QStringLiteral("Precio"));
    Precio->setMaxLength(15);
    g->addWidget(Precio, 4, 1);
    // These hidden labels carry the chosen article from Elegir to GrabarLinea and are never shown.
    IdArticulo = Control<QLabel>(this, QStringLiteral("IdArticulo"));
    Tipo = Control<QLabel>(this, QStringLiteral("Tipo"));
    Catalogo = Control<QLabel>(this, QStringLiteral("Catalogo"));
    for (QLabel* h : {IdArticulo, Tipo, Catalogo}) h->setVisible(false);
    g->setColumnStretch(2, 1);
    resize(tw(7600), tw(2900));

    // The descriptions are not typed: only ValidarCodigo fills or clears them.
    for (QLineEdit* e : {EmpaqueDescripcion, MedidaDescripcion}) e->setEnabled(false);
    // Only the two code fields, which open a lookup, get this background.
    for (QLineEdit* e : {IdEmpaque, IdMedida}) ColorFondo(e, 0x0080C0FF);
    for (QLineEdit* e : {CANTIDAD, Precio}) {
        e->setAlignment(Qt::AlignRight);
        FiltrarTeclas(e, {Filtro::Decimal});
        SeleccionarAlEnfocar(e);
    }
    setTabOrder(IdEmpaque, IdMedida);
    setTabOrder(IdMedida, CANTIDAD);
    setTabOrder(CANTIDAD, Precio);
    // Each code field passes its number to AbrirConsulta on a double-click or F1. AbrirConsulta
    // stores it in TipoConsulta before opening frmConsultas.
    const std::pair<QLineEdit*, short> consultas[] = {{IdEmpaque, 38}, {IdMedida, 39}};
    for (auto [campo, codigo] : consultas) {
        alDobleClic(campo, [this, codigo] { AbrirConsulta(codigo); });
        alTecla(campo, FaseTecla::Abajo, [this, codigo](QKeyEvent* e) {
            if (e->key() != Qt::Key_F1) return false;
            AbrirConsulta(codigo);
            return true;
        });
    }
    // Codes are checked when focus leaves the field, but only while this window is enabled.
    // Opening the lookup as a child also takes focus away, and checking then would clear a code
    // that is still being chosen.
    alDesenfocar(IdEmpaque, [this] {
        if (isEnabled()) ValidarEmpaque();
    });
    alDesenfocar(IdMedida, [this] {
        if (isEnabled()) ValidarMedida();
    });
    // Each time the ton price is left, the kilogram price becomes ton / 1000.
    alDesenfocar(CANTIDAD, [this] {
        // Skipped while closing, so Escape on CANTIDAD does not overwrite Precio on its way out.
        if (!isEnabled() || m_cerrar) return;
        const double ton = ValNumero(CANTIDAD->text());
        // Each time this runs, any typed Precio is replaced. For example, "1,250.00" reads as
        // 1250, so Precio becomes "1.25" and CANTIDAD is rewritten as "1,250.00".
        Precio->setText(TextoMilesima(ton));
        CANTIDAD->setText(FormatoNumero(ton, QStringLiteral("##,##0.00")));
    });
    alDesenfocar(Precio, [this] {
        if (!isEnabled() || m_cerrar) return;
        Precio->setText(FormatoNumero(ValNumero(Precio->text()), QStringLiteral("##,##0.00")));
    });
    IdEmpaque->setFocus();
}

bool frmMov_CotArtData::TeclaVentana(QKeyEvent* e, FaseTecla fase) {
    // Escape closes only when CANTIDAD has focus. Elsewhere it goes to the base handler like every
    // other key not handled here.
    if (fase == FaseTecla::Abajo && e->key() == Qt::Key_Escape && CANTIDAD->hasFocus()) {
        m_cerrar = true;
        close();
        return true;
    }
    if (fase == FaseTecla::Abajo && EsEnter(e) && Precio->hasFocus()) {
        GrabarLinea();
        return true;
    }
    return Ventana::TeclaVentana(e, fase);
}

// Marks the window as closing before allowing the close, so the focus-out handlers that fire
// during it leave the prices untouched.
bool frmMov_CotArtData::PedirCierre() {
    m_cerrar = true;
    return true;
}

void frmMov_CotArtData::AbrirConsulta(short codigo) {
    Ventana* consulta = Ventanas::obtener(QStringLiteral("frmConsultas"));
    if (!consulta) return;
    // TipoConsulta is shared, so it must be set before frmConsultas is opened.
    TipoConsulta = codigo;
    AbrirHija(consulta);
}

namespace {

// Checks a typed code against its catalog: the description, or both emptied.
void ValidarCodigo(const char* proc, const char* parametro, QLineEdit* codigo, QLineEdit* descripcion) {
    const Recordset rs = Ejecutar(Command::proc(QLatin1String(proc))
                                      .p(QStringLiteral("OPCION"), "G")
                                      .p(QLatin1String(parametro), qint64(ValNumero(codigo->text()))));
    // A code with no matching row, for example a mistyped one, empties both fields, so the line is
    // saved with the cleared code rather than the wrong one.
    if (rs.vacio()) {
        codigo->clear();
        descripcion->clear();
    } else {
        // Only the first row's description is used.
        descripcion->setText(rs.valor(0, "DESCRIPCION").str());
    }
}

}  // namespace

void frmMov_CotArtData::ValidarEmpaque() { ValidarCodigo("ruxGetEmpaques", "IDEMPAQUE", IdEmpaque, EmpaqueDescripcion); }

void frmMov_CotArtData::ValidarMedida() { ValidarCodigo("ruxGetMedidas", "IDMEDIDA", IdMedida, MedidaDescripcion); }

void frmMov_CotArtData::GrabarLinea() {
    // Both codes are checked again here, because the focus-out checks are skipped while the window
    // is disabled or closing.
    ValidarEmpaque();
    ValidarMedida();
    const double ton = ValNumero(CANTIDAD->text()), kilo = ValNumero(Precio->text());
    // The line is refused only when both prices are zero. A ton price of 1200 with a kilo price of
    // 0 is accepted.
    if (ton == 0 && kilo == 0) {
        MsgBox(QStringLiteral("Debe ingresar precio, ya sea por tonelada o por kilo/unidad"), QStringLiteral("Error"),
               MsgIcon::Information);
        return;
    }
    Ventana* editor = Editor();
    // Catalog "C" sends the code as IDARTICULO text with IDTEM 0. Catalog "T" sends an empty
    // IDARTICULO with the numeric code as IDTEM. Any other catalog sends both empty or 0.
    const bool catalogo = Catalogo->text() == QLatin1String("C");
    const bool temporal = Catalogo->text() == QLatin1String("T");
    Ejecutar(Command::proc(QStringLiteral("ruxSetCotizaciones"))
                 .p(QStringLiteral("OPCION"), "B")
                 .p(QStringLiteral("IDCOTIZACION"), editor ? editor->Tag.trimmed().toLongLong() : 0)
                 .p(QStringLiteral("IDARTICULO"), catalogo ? IdArticulo->text() : QString())
                 .p(QStringLiteral("IDTEM"), temporal ? qint64(ValNumero(IdArticulo->text())) : 0)
                 .p(QStringLiteral("IDTIPOARTICULO"), qint64(ValNumero(Tipo->text())))
                 .p(QStringLiteral("IDMEDIDA"), qint64(ValNumero(IdMedida->text())))
                 .p(QStringLiteral("IDEMPAQUE"), qint64(ValNumero(IdEmpaque->text())))
                 .p(QStringLiteral("CANTIDAD"), ton)
                 .p(QStringLiteral("PRECIO"), kilo)
                 .p(QStringLiteral("CATALOGO"), Catalogo->text()));
    // Both flags are set before close, so AlCerrar sees the saved line and the focus-out handlers
    // do nothing.
    m_cerrar = true;
    m_grabada = true;
    close();
}

void frmMov_CotArtData::AlCerrar() {
    // The picker is looked up only among loaded windows. After a save it is unloaded; otherwise
    // control returns to it.
    Ventana* picker = Ventanas::cargada(QStringLiteral("frmMov_CotArtCon"));
    if (m_grabada) {
        // The picker closes too and gives the quotation editor back.
        if (picker) picker->Descargar();
        else Devolver(Editor());
        return;
    }
    Devolver(picker);
}

// ---------------------------------------------------------------- temporary articles

frmMov_CotArtNew::frmMov_CotArtNew() : Ventana(QStringLiteral("frmMov_CotArtNew")) {
    setWindowTitle(QStringLiteral("Articulos Temporales"));
    // Enter moves between the fields; only the Grabar button saves.
    setEnterComoTab(true);
    auto* l = new QVBoxLayout(this);
    l->addWidget(Titulo(this, QString::fromUtf8("•  Articulos Temporales")));
    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("DESCRIPCION:"), this), 0, 0);
    Descripcion = Control<QLineEdit>(this, QStringLiteral("Descripcion"));
    Descripcion->setMaxLength(100);
    g->addWidget(Descripcion, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("TIPO:"), this), 1, 0);
    Tipo = Control<QLineEdit>(this, QStringLiteral("Tipo"));
    Tipo->setMaxLength(50);
    g->addWidget(Tipo, 1, 1);
    l->addLayout(g);
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    auto* btActualizar = Boton(this, QStringLiteral("btActualizar"), QStringLiteral("Grabar"));
    auto* btRegresar = Boton(this, QStringLiteral("btRegresar"), QStringLiteral("Salir"));
    botones->addWidget(btActualizar);
    botones->addWidget(btRegresar);
    l->addLayout(botones);
    resize(tw(6600), tw(2400));
    on(btActualizar, &QPushButton::clicked, [this] { Grabar(); });
    on(btRegresar, &QPushButton::clicked, [this] { close(); });
}

void frmMov_CotArtNew::Grabar() {
    // A description made only of spaces is refused, and nothing is sent.
    if (Descripcion->text().trimmed().isEmpty()) {
        MsgBox(QStringLiteral("Debe ingresar una descripcion valida"), QStringLiteral("Error"), MsgIcon::Information);
        return;
    }
    // The type is sent as typed and may be empty.
    Ejecutar(Command::proc(QStringLiteral("ruxSetCotizaciones"))
                 .p(QStringLiteral("OPCION"), "F")
                 .p(QStringLiteral("ARTICULO"), Descripcion->text())
                 .p(QStringLiteral("TIPO"), Tipo->text()));
    // If the picker is loaded, its search box gets the new description and the search runs again,
    // so the new temporary article can be chosen at once. The dynamic_cast skips this when the
    // loaded window is not a picker.
    if (auto* picker = Ventanas::cargada(QStringLiteral("frmMov_CotArtCon"))) {
        if (auto* p = dynamic_cast<frmMov_CotArtCon*>(picker)) {
            p->Articulo->setText(Descripcion->text());
            p->GetArticulos();
        }
    }
    close();
}

}  // namespace orv

namespace orv {

// When the picker closes, control returns to the loaded quotation editor.
void frmMov_CotArtCon::AlCerrar() { Devolver(Ventanas::cargada(QStringLiteral("frmMov_CotizacionesData"))); }

}  // namespace orv
