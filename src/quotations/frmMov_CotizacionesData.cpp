/*
 * Shows one quotation, whose id the list put in Tag. Activar loads the header (ruxGetCotizaciones
 * option "C") into the named labels and then the lines (option "D"). Insert opens the article
 * picker, whose line editor adds a line. Delete, while the line list has focus, removes the
 * selected line (ruxSetCotizaciones option "D") and reloads the lines. Escape or Salida closes the
 * window and returns control to the loaded quotation list.
 */
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidgetItem>
#include <QVBoxLayout>

#include "core/session.h"
#include "platform/base/formato.h"
#include "platform/db/conexion.h"
#include "platform/ui/controls/listview.h"
#include "platform/ui/forma.h"
#include "quotations/comun.h"
#include "quotations/cotizaciones.h"

namespace orv {

using namespace cotizaciones;

namespace {

// The hint labels of the keys; a click does what the key does.
const char* const kHints[] = {" [Ins] o [Insert]  Agregar un artículo", " [Del] o [Supr]  Eliminar artículo",
                              " [Esc] o [Escape]  Salir"};

}  // namespace

frmMov_CotizacionesData::frmMov_CotizacionesData() : Ventana(QStringLiteral("frmMov_CotizacionesData")) {
    setWindowTitle(QStringLiteral("Cotizaciones"));
    auto* l = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    // Each value label is named so that Activar can find it by that name. Position i goes to row i
    // % 5 and column (i / 5) * 2: the first five fill columns 0 and 1, and "DESTINO CUBIERTO" (i =
    // 5) starts column 2 at row 0.
    const std::pair<const char*, const char*> cabecera[] = {
        {"NUMERO:", "Numero"}, {"FECHA:", "Fecha"},     {"PROVEEDOR:", "Proveedor"},
        {"MONEDA:", "Moneda"}, {"TIPO DE PRECIO:", "TC"}, {"DESTINO CUBIERTO:", "TC_EX"},
        {"T / PAGO:", "TP"},   {"TRANSITO:", "Transito"}, {"VALIDEZ:", "Validez"}};
    int i = 0;
    for (auto [caption, nombre] : cabecera) {
        auto* c = new QLabel(QLatin1String(caption), this);
        QFont f = c->font();
        f.setBold(true);
        c->setFont(f);
        g->addWidget(c, i % 5, (i / 5) * 2);
        g->addWidget(Control<QLabel>(this, QLatin1String(nombre)), i % 5, (i / 5) * 2 + 1);
        ++i;
    }
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    l->addLayout(g);
    lvData = new ListView(QStringLiteral("lvData"), this);
    // This hidden column holds the line id that EliminarLinea sends.
    lvData->AgregarColumna(QStringLiteral("IDTABLA"), 0);
    lvData->AgregarColumna(QStringLiteral("Articulo"), 4800);
    lvData->AgregarColumna(QStringLiteral("Empaque"), 1600);
    lvData->AgregarColumna(QStringLiteral("Medida"), 1600);
    lvData->AgregarColumna(QStringLiteral("Precio TM"), 1400, QString(), Qt::AlignRight);
    lvData->AgregarColumna(QStringLiteral("Precio Kg/Un"), 1400, QString(), Qt::AlignRight);
    l->addWidget(lvData, 1);
    auto* abajo = new QHBoxLayout;
    auto* hints = new QVBoxLayout;
    hints->addWidget(new QLabel(QStringLiteral("Las teclas se indican entre corchetes [ ]"), this));
    for (int k = 0; k < 3; ++k) {
        auto* h = Nombrar(new QPushButton(QString::fromUtf8(kHints[k]), this), QStringLiteral("KeyMenu"));
        // The Escape hint gets Index 3, not 2.
        h->setProperty("Index", k == 2 ? 3 : k);
        h->setFlat(true);
        // Clicking a hint does not take focus, so lvData keeps it and the Delete key still works
        // there.
        h->setFocusPolicy(Qt::NoFocus);
        h->setStyleSheet(QStringLiteral("text-align: left"));
        hints->addWidget(h);
        if (k == 0) on(h, &QPushButton::clicked, [this] { Agregar(); });
        if (k == 1) on(h, &QPushButton::clicked, [this] { EliminarLinea(); });
    }
    abajo->addLayout(hints);
    abajo->addStretch(1);
    auto* cSalida = Boton(this, QStringLiteral("cSalida"), QStringLiteral("Salida"));
    abajo->addWidget(cSalida, 0, Qt::AlignBottom);
    l->addLayout(abajo);
    resize(tw(11400), tw(7800));
    on(cSalida, &QPushButton::clicked, [this] { close(); });
}

void frmMov_CotizacionesData::Activar() {
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetCotizaciones"))
                                      .p(QStringLiteral("OPCION"), "C")
                                      .p(QStringLiteral("IDCOTIZACION"), Tag.trimmed().toLongLong()));
    auto poner = [this](const char* nombre, const QString& texto) {
        if (auto* l = control<QLabel>(QLatin1String(nombre))) l->setText(texto);
    };
    // Every value except the number, transit and validity starts with one space.
    const QString b = QStringLiteral(" ");
    poner("Numero", rs.valor(0, "NUMERO").str());
    poner("Fecha", b + FormatoFecha(rs.valor(0, "FECHA").fechaHora(), QStringLiteral("dd-MMM-yyyy")));
    poner("Proveedor", b + rs.valor(0, "PROVEEDOR").str());
    poner("Moneda", b + rs.valor(0, "MONEDA").str());
    poner("TC", b + rs.valor(0, "TC").str());
    poner("TC_EX", b + rs.valor(0, "TC_EX").str());
    poner("TP", b + rs.valor(0, "TP").str());
    // Transit and validity get a unit suffix, so 30 shows as "30 DIAS".
    poner("Transito", rs.valor(0, "TRANSITO").str() + QStringLiteral(" DIAS"));
    poner("Validez", rs.valor(0, "VALIDEZ").str() + QStringLiteral(" DIAS"));
    // The lines are reloaded whenever Activar runs.
    GetDetalleCotizacion();
}

void frmMov_CotizacionesData::GetDetalleCotizacion() {
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetCotizaciones"))
                                      .p(QStringLiteral("OPCION"), "D")
                                      .p(QStringLiteral("IDCOTIZACION"), Tag.trimmed().toLongLong()));
    // The list is cleared only after the query has returned.
    lvData->Clear();
    const QString f = QStringLiteral("##,##0.00");
    for (int r = 0; r < rs.RecordCount(); ++r)
        lvData->AgregarItem(rs.valor(r, "IDTABLA").str(),
                            {rs.valor(r, "ARTICULO").str(), rs.valor(r, "EMPAQUE").str(), rs.valor(r, "MEDIDA").str(),
                             FormatoNumero(rs.valor(r, "CANTIDAD").num(), f), FormatoNumero(rs.valor(r, "PRECIO").num(), f)});
}

bool frmMov_CotizacionesData::TeclaVentana(QKeyEvent* e, FaseTecla fase) {
    // Insert is taken on the key-up phase wherever focus is, while Delete counts only when lvData
    // has focus. Escape closes on the key-down phase, and other keys go to the base handler.
    if (fase == FaseTecla::Arriba && e->key() == Qt::Key_Insert) {
        Agregar();
        return true;
    }
    if (fase == FaseTecla::Arriba && e->key() == Qt::Key_Delete && lvData->hasFocus()) {
        EliminarLinea();
        return true;
    }
    if (fase == FaseTecla::Abajo && e->key() == Qt::Key_Escape) {
        close();
        return true;
    }
    return Ventana::TeclaVentana(e, fase);
}

void frmMov_CotizacionesData::Agregar() {
    Ventana* picker = Ventanas::obtener(QStringLiteral("frmMov_CotArtCon"));
    if (!picker) return;
    // NuevoRegistro is set to -1 before the picker opens, as the list's Nuevo does.
    NuevoRegistro = -1;
    AbrirHija(picker);
}

void frmMov_CotizacionesData::EliminarLinea() {
    // With no rows or no selection nothing is sent. Unlike the list's Eliminar, a line is deleted
    // without confirmation.
    if (lvData->ListItems() == 0) return;
    QTreeWidgetItem* it = lvData->selectedItem();
    if (!it) return;
    Ejecutar(Command::proc(QStringLiteral("ruxSetCotizaciones"))
                 .p(QStringLiteral("OPCION"), "D")
                 .p(QStringLiteral("IDTABLA"), it->text(0).toLongLong()));
    GetDetalleCotizacion();
}

// Control returns to the quotation list only if it is still loaded.
void frmMov_CotizacionesData::AlCerrar() { Devolver(Ventanas::cargada(QStringLiteral("frmMov_CotizacionesCon"))); }

}  // namespace orv
