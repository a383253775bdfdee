/*
 * Lists supplier quotations whose provider matches the typed text (ruxGetCotizaciones option "B")
 * and acts on the selected row. Abrir passes the row's id to the editor through its Tag. Nuevo
 * opens the new-quotation window. Eliminar deletes after a confirmation (ruxSetCotizaciones option
 * "E") and then searches again. The file also defines two number-to-text helpers: TextoDecimal
 * drops trailing zeros, and TextoMilesima divides by 1000 by moving the decimal point.
 */
#include <QLocale>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidgetItem>
#include <QVBoxLayout>

#include "core/menu.h"
#include "core/session.h"
#include "platform/base/formato.h"
#include "platform/db/conexion.h"
#include "platform/ui/controls/listview.h"
#include "platform/ui/controls/teclado.h"
#include "platform/ui/forma.h"
#include "quotations/comun.h"
#include "quotations/cotizaciones.h"

namespace orv {

using namespace cotizaciones;

QString cotizaciones::TextoDecimal(double valor) {
    // The number is printed with 10 fixed decimals, then trailing zeros and a bare point are
    // stripped. So 2.5 gives "2.5000000000", then "2.5"; 3 gives "3". A tiny negative value
    // becomes "-0" and is returned as "0".
    QString s = QString::number(valor, 'f', 10);
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0'))) s.chop(1);
        if (s.endsWith(QLatin1Char('.'))) s.chop(1);
    }
    return s == QLatin1String("-0") ? QStringLiteral("0") : s;
}

QString cotizaciones::TextoMilesima(double valor) {
    // The shortest text that reads back as the number holds all its digits;
    // the decimal point moves three places, so no division rounds them.
    QString s = QString::number(valor, 'f', QLocale::FloatingPointShortest);
    // The sign is removed and put back at the end, so the point is moved on the digits alone.
    const bool negativo = s.startsWith(u'-');
    if (negativo) s.remove(0, 1);
    qsizetype punto = s.indexOf(u'.');
    if (punto < 0)
        punto = s.size();
    else
        s.remove(punto, 1);
    // Moving the point three places left divides by 1000. For 1250: the digits are "1250" with the
    // point at 4, it moves to 1, and "1.250" becomes "1.25".
    punto -= 3;
    // When fewer than four integer digits remain, zeros are prepended until one digit stays before
    // the point. For 5: the point lands at -2, three zeros are added to make "0005", and the
    // result is "0.005".
    if (punto < 1) {
        s.prepend(QString(1 - punto, u'0'));
        punto = 1;
    }
    s.insert(punto, u'.');
    while (s.endsWith(u'0')) s.chop(1);
    if (s.endsWith(u'.')) s.chop(1);
    while (s.size() > 1 && s.startsWith(u'0') && s.at(1) != u'.') s.remove(0, 1);
    // A value that reduces to "0" never gets a minus sign.
    return negativo && s != u"0" ? u'-' + s : s;
}

frmMov_CotizacionesCon::frmMov_CotizacionesCon() : Ventana(QStringLiteral("frmMov_CotizacionesCon")) {
    setWindowTitle(QStringLiteral("Consulta de Cotizaciones"));
    resize(tw(10800), tw(7200));
    auto* l = new QVBoxLayout(this);
    l->addWidget(Titulo(this, QString::fromUtf8("•  Cotizaciones")));
    auto* busca = new QHBoxLayout;
    busca->addWidget(new QLabel(QStringLiteral(" Proveedor:"), this));
    Proveedor = Control<QLineEdit>(this, QStringLiteral("Proveedor"));
    Proveedor->setMaxLength(100);
    busca->addWidget(Proveedor, 1);
    l->addLayout(busca);
    lvData = new ListView(QStringLiteral("lvData"), this);
    // This hidden column holds the quotation id that Abrir and Eliminar read from index 0.
    lvData->AgregarColumna(QStringLiteral("Int"), 0);
    lvData->AgregarColumna(QStringLiteral("Codigo"), 1000);
    lvData->AgregarColumna(QStringLiteral("Proveedor"), 5200);
    lvData->AgregarColumna(QStringLiteral("Numero"), 1300);
    lvData->AgregarColumna(QStringLiteral("Fecha"), 1400);
    l->addWidget(lvData, 1);
    auto* botones = new QHBoxLayout;
    auto boton = [&](const char* nombre, const char* texto) {
        auto* b = Boton(this, QLatin1String(nombre), QString::fromUtf8(texto));
        botones->addWidget(b);
        return b;
    };
    auto* cNuevo = boton("cNuevo", "Nuevo");
    auto* cModificar = boton("cModificar", "Modificar");
    auto* cEliminar = boton("cEliminar", "Eliminar");
    botones->addStretch(1);
    auto* cSalida = boton("cSalida", "Salida");
    l->addLayout(botones);

    SeleccionarAlEnfocar(Proveedor);
    FiltrarTeclas(Proveedor, {Filtro::Mayusculas});
    alTecla(Proveedor, FaseTecla::Abajo, [this](QKeyEvent* e) {
        if (EsEnter(e)) {
            BuscarCotizaciones();
            return true;
        }
        if (e->key() == Qt::Key_Escape) {
            close();
            return true;
        }
        if (e->key() == Qt::Key_Down) {
            // Down moves into the list only when it has rows, but the key is consumed either way.
            if (lvData->ListItems() > 0) lvData->setFocus();
            return true;
        }
        return false;
    });
    alTecla(lvData, FaseTecla::Abajo, [this](QKeyEvent* e) {
        if (EsEnter(e)) {
            Abrir();
            return true;
        }
        if (e->key() == Qt::Key_Escape) {
            Proveedor->setFocus();
            return true;
        }
        return false;
    });
    on(lvData, &ListView::DblClick, [this] { Abrir(); });
    on(cNuevo, &QPushButton::clicked, [this] { Nuevo(); });
    on(cModificar, &QPushButton::clicked, [this] { Abrir(); });
    on(cEliminar, &QPushButton::clicked, [this] { Eliminar(); });
    on(cSalida, &QPushButton::clicked, [this] { close(); });
}

// The provider filter starts empty each time Cargar runs.
void frmMov_CotizacionesCon::Cargar() { Proveedor->clear(); }

void frmMov_CotizacionesCon::AlCerrar() { MostrarMenu(); }

void frmMov_CotizacionesCon::BuscarCotizaciones() {
    // The query runs before the list is cleared, and every matching quotation is added in the
    // order returned.
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetCotizaciones"))
                                      .p(QStringLiteral("OPCION"), "B")
                                      .p(QStringLiteral("CONSULTA"), Proveedor->text()));
    lvData->Clear();
    for (int r = 0; r < rs.RecordCount(); ++r)
        lvData->AgregarItem(rs.valor(r, "IDCOTIZACION").str(),
                            {rs.valor(r, "IDPROVEEDOR").str(), rs.valor(r, "NOMBRE").str(), rs.valor(r, "NUMERO").str(),
                             FormatoFecha(rs.valor(r, "FECHA").fechaHora(), QStringLiteral("dd-MMM-yyyy"))});
}

void frmMov_CotizacionesCon::Abrir() {
    QTreeWidgetItem* it = lvData->ListItems() > 0 ? lvData->selectedItem() : nullptr;
    if (!it) return;
    Ventana* editor = Ventanas::obtener(QStringLiteral("frmMov_CotizacionesData"));
    if (!editor) return;
    // Tag is the only way the id reaches the editor, which reads it back, trimmed, in Activar,
    // GetDetalleCotizacion and through GrabarLinea.
    editor->Tag = it->text(0);
    AbrirHija(editor);
}

void frmMov_CotizacionesCon::Nuevo() {
    Ventana* nueva = Ventanas::obtener(QStringLiteral("frmMov_CotizacionesNew"));
    if (!nueva) return;
    // NuevoRegistro is set to -1 before the child opens, as the editor's Agregar also does.
    NuevoRegistro = -1;
    AbrirHija(nueva);
}

void frmMov_CotizacionesCon::Eliminar() {
    QTreeWidgetItem* it = lvData->ListItems() > 0 ? lvData->selectedItem() : nullptr;
    if (!it) return;
    // Declining the question leaves the quotation and the list as they are.
    if (!Preguntar(QStringLiteral("Desea eliminar la cotizacion seleccionada?"), QStringLiteral("Eliminar?"))) return;
    Ejecutar(Command::proc(QStringLiteral("ruxSetCotizaciones"))
                 .p(QStringLiteral("OPCION"), "E")
                 .p(QStringLiteral("USUARIO"), UsuarioActual)
                 .p(QStringLiteral("IDCOTIZACION"), it->text(0).toLongLong()));
    // The search runs again with the same filter, so the deleted row disappears.
    BuscarCotizaciones();
}

}  // namespace orv
