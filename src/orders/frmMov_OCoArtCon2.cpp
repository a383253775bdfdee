/*
 * Searches presentations by the typed text and shows them in a ten-column grid. Enter in the query
 * runs ruxGetArticulos option "42", filtered by the open order's supplier. Enter on a row fills
 * the line editor as a new line and opens it as a child. The window size is kept per user in the
 * COMPRAS section of the INI file, in twips, and is never allowed below a minimum; reglaTamano
 * enforces the minimum and stores the size on every resize once Cargar has run.
 */
#include "orders/frmMov_OCoArtCon2.h"

#include <QLineEdit>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "core/session.h"
#include "orders/frmMov_OcoArtData.h"
#include "orders/frmMov_OrdenesData.h"
#include "orders/frmMov_OrdenesData_comun.h"
#include "platform/base/formato.h"
#include "platform/base/ini.h"
#include "platform/base/paths.h"
#include "platform/db/conexion.h"
#include "platform/ui/controls/grid.h"
#include "platform/ui/controls/teclado.h"

namespace orv {

using namespace ordenes;

namespace {

// The smallest width and height the window may have, in twips.
const int kAnchoMinimo = 10260;  // twips
const int kAltoMinimo = 5370;

// The program's Pelk.ini is used only when ArchivoINI is empty.
QString ArchivoTamano() { return ArchivoINI.isEmpty() ? ArchivoPrograma(QStringLiteral("Pelk.ini")) : ArchivoINI; }
// Each key is prefixed by the user, so for a user "X" the width is stored under "X-OCONW".
QString Clave(const char* sufijo) { return UsuarioActual + QString::fromLatin1(sufijo); }

// A stored size; a missing or unreadable value reads as 0.
int LeerTwips(const char* sufijo) {
    // With no stored value this reads 0, and reglaTamano then raises 0 by 0 to the minimum.
    return LeerINI(ArchivoTamano(), QStringLiteral("COMPRAS"), Clave(sufijo), QStringLiteral("0")).trimmed().toInt();
}

}  // namespace

frmMov_OCoArtCon2::frmMov_OCoArtCon2() : Ventana(QStringLiteral("frmMov_OCoArtCon2")) {
    setWindowTitle(QStringLiteral("Agregar Articulos a Orden de Compra"));
    Fondo(this, 0x00C0FFFF);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(tw(80), tw(80), tw(80), tw(80));
    l->addWidget(new QLabel(QStringLiteral("Ingrese el Criterio de Busqueda y Presione [Enter]"), this));
    Consulta = Control<QLineEdit>(this, QStringLiteral("Consulta"));
    Consulta->setMaxLength(100);
    l->addWidget(Consulta);
    vsData = new Grid(QStringLiteral("vsData"), this);
    // Row 0 is the heading row. Column 0 is a narrow blank column, and columns 1 to 9 hold the
    // data.
    vsData->setCols(10);
    vsData->setRows(1);
    const QStringList titulos = {QString(),
                                 QStringLiteral("IdPresentacion"),
                                 QStringLiteral("Barra"),
                                 QStringLiteral("Codigo"),
                                 QStringLiteral("Articulo"),
                                 QStringLiteral("Presentacion"),
                                 QStringLiteral("Proveedor"),
                                 QStringLiteral("Codigo Proveedor"),
                                 QStringLiteral("Descripcion Proveedor"),
                                 QStringLiteral("Ultimo Precio")};
    for (int c = 0; c < titulos.size(); ++c) vsData->setTextMatrix(0, c, titulos[c]);
    vsData->setColWidth(0, 105);
    vsData->setColAlignment(9, Qt::AlignRight | Qt::AlignVCenter);
    vsData->setSeleccionPorFila(true);
    l->addWidget(vsData, 1);

    SeleccionarAlEnfocar(Consulta);
    cajaBusqueda(Consulta, [this] { BuscarArticulosEan(); });
    alTecla(Consulta, FaseTecla::Arriba, [this](QKeyEvent* e) {
        // Down does nothing while only the heading row exists. Otherwise it selects the first data
        // row from column 1 to the last column.
        if (e->key() != Qt::Key_Down || vsData->Rows() < 2) return false;
        vsData->setFocus();
        vsData->Select(1, 1);
        vsData->setRangeSelected(QTableWidgetSelectionRange(1, 1, 1, vsData->Cols() - 1), true);
        return true;
    });
    alTecla(vsData, FaseTecla::Abajo, [this](QKeyEvent* e) {
        // Up on the first data row, or Esc anywhere in the grid, returns to the query.
        if ((e->key() == Qt::Key_Up && vsData->Row() == 1) || e->key() == Qt::Key_Escape) {
            Consulta->setFocus();
            return true;
        }
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            SeleccionarArticulo();
            return true;
        }
        return false;
    });
}

void frmMov_OCoArtCon2::Cargar() {
    vsData->setRows(1);
    vsData->AutoSize(1, 9);
    const int ancho = LeerTwips("-OCONW");
    const int alto = LeerTwips("-OCONH");
    // Set before resize so the resize event already applies the size rule. The explicit call below
    // covers a resize that produces no event because the size did not change.
    m_cargado = true;
    // On a first open the stored 0 by 0 becomes, after reglaTamano, 10260 by 5370 twips, and those
    // values are written back.
    resize(tw(ancho), tw(alto));
    reglaTamano();
    Consulta->setFocus();
}

void frmMov_OCoArtCon2::resizeEvent(QResizeEvent* e) {
    Ventana::resizeEvent(e);
    if (m_cargado) reglaTamano();
}

void frmMov_OCoArtCon2::reglaTamano() {
    // The resize inside this method raises another resizeEvent; m_ajustando stops that nested
    // call. A minimized window is skipped so that its size is never stored.
    if (m_ajustando || isMinimized()) return;
    m_ajustando = true;
    int ancho = aTwips(width());
    int alto = aTwips(height());
    if (ancho < kAnchoMinimo || alto < kAltoMinimo) {
        ancho = std::max(ancho, kAnchoMinimo);
        alto = std::max(alto, kAltoMinimo);
        resize(tw(ancho), tw(alto));
    }
    // The size is written on every resize after loading, so the last size the user left is the one
    // read next time.
    EscribirINI(ArchivoTamano(), QStringLiteral("COMPRAS"), Clave("-OCONW"), QString::number(ancho));
    EscribirINI(ArchivoTamano(), QStringLiteral("COMPRAS"), Clave("-OCONH"), QString::number(alto));
    m_ajustando = false;
}

void frmMov_OCoArtCon2::AlCerrar() {
    // Closed by Esc or by its frame, the picker always gives the editor back.
    frmMov_OrdenesData::DevolverALineas();
}

void frmMov_OCoArtCon2::BuscarArticulosEan() {
    // With no order editor open, the supplier parameter is empty.
    frmMov_OrdenesData* ed = frmMov_OrdenesData::abierta();
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetArticulos"))
                                      .p(QStringLiteral("OPCION"), QStringLiteral("42"))
                                      .p(QStringLiteral("CONSULTA"), Consulta->text())
                                      .p(QStringLiteral("IdProveedor"), ed ? orv::Tag(ed->Proveedor) : QString()));
    // Resets the grid to the heading row before appending one row per record.
    vsData->setRows(1);
    const char* columnas[] = {"IdPresentacion", "Ean", "IdArticulo", "Articulo", "Presentacion",
                              "Proveedor",      "CPro", "DPro"};
    for (int i = 0; i < rs.RecordCount(); ++i) {
        const int r = vsData->Rows();
        vsData->setRows(r + 1);
        // Record fields map to grid columns 1 to 8 in this order; LPrecio goes to column 9 with
        // two decimals.
        for (int c = 0; c < 8; ++c) vsData->setTextMatrix(r, c + 1, rs.valor(i, QString::fromLatin1(columnas[c])).str());
        vsData->setTextMatrix(r, 9, FormatoNumero(rs.valor(i, QStringLiteral("LPrecio")).num(), QStringLiteral("##,##0.00")));
    }
    vsData->AutoSize(1, 9);
}

void frmMov_OCoArtCon2::SeleccionarArticulo() {
    const int r = vsData->Row();
    // Row 0 is the heading, so a valid choice needs a data row to exist and to be selected.
    if (r < 1 || vsData->Rows() < 2) return;
    auto* ed = Ventanas::obtener<frmMov_OcoArtData>(QStringLiteral("frmMov_OcoArtData"));
    if (!ed) return;
    // NuevoRegistro -1 makes the line editor store a new line. Tag "1" makes Esc in that editor
    // return to this EAN picker.
    NuevoRegistro = -1;
    ed->Tag = QStringLiteral("1");
    ed->IdArticulo->setText(vsData->TextMatrix(r, 3));
    ed->Descripcion->setText(vsData->TextMatrix(r, 4));
    ed->Presentacion->setText(vsData->TextMatrix(r, 5));
    // The presentation's id from column 1 travels in the tag; GrabarLinea reads it back as
    // IDPRESENTACION.
    SetTag(ed->Presentacion, vsData->TextMatrix(r, 1));
    ed->CODIGO_PROVEEDOR->setText(vsData->TextMatrix(r, 7));
    ed->DESCRIPCION_PROVEEDOR->setText(vsData->TextMatrix(r, 8));
    // The last price is prefilled as the text shown in column 9.
    ed->Precio->setText(vsData->TextMatrix(r, 9));
    // This picker gives no tariff heading, so the line editor hides that row and its first focus
    // goes to the supplier code.
    ed->OcultarArancel();
    AbrirHija(ed);
}

}  // namespace orv
