/*
 * Lists the follow-up documents of one purchase order and lets the user add or delete them.
 * GetDocumentos reads the order number from the OC label's tag and asks ruxGetSeguimientos for
 * option A rows, each shown keyed by IDTABLA. The same reload also reads option J to refresh the
 * global IdDocumentoFactura. Activar runs the reload, so the list is current again after the
 * editor or a deletion. Cargar loads the column widths and AlCerrar saves them, both under the
 * list code SGDOC for the current user.
 */
#include "followup/frmMov_SeguimientoDocumentos.h"

#include <QLabel>
#include <QPushButton>

#include "core/session.h"
#include "platform/base/formato.h"
#include "platform/base/valnumero.h"
#include "platform/db/conexion.h"
#include "platform/ui/controls/listview.h"

namespace orv {

namespace {

// Cargar and AlCerrar must use this same code, or widths saved on close are never found on the
// next load.
const QString kCodigoLista = QStringLiteral("SGDOC");

// Every label gets the same height of 285 before scaling. The label is returned so the three value
// labels can be kept as members.
QLabel* etiqueta(QWidget* padre, const QString& nombre, const QString& texto, int x, int y, int w) {
    auto* l = new QLabel(texto, padre);
    l->setObjectName(nombre);
    l->setGeometry(tw(x), tw(y), tw(w), tw(285));
    return l;
}

}  // namespace

frmMov_SeguimientoDocumentos::frmMov_SeguimientoDocumentos() : Ventana(QStringLiteral("frmMov_SeguimientoDocumentos")) {
    setWindowTitle(QStringLiteral("Control de Documentos"));
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(tw(10080), tw(6240));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, vbColor(0x00C0FFC0));
    setPalette(pal);

    etiqueta(this, QStringLiteral("Label1"), QStringLiteral("Orden de Compra:"), 120, 120, 1680);
    etiqueta(this, QStringLiteral("Label2"), QStringLiteral("Fecha:"), 120, 450, 1600);
    etiqueta(this, QStringLiteral("Label3"), QStringLiteral("Proveedor:"), 120, 780, 1600);
    // The three value labels start empty for the opener to fill. OC's tag carries the order number
    // that GetDocumentos reads.
    OC = etiqueta(this, QStringLiteral("OC"), QString(), 1800, 120, 4000);
    Fecha = etiqueta(this, QStringLiteral("Fecha"), QString(), 1800, 450, 3000);
    Proveedor = etiqueta(this, QStringLiteral("Proveedor"), QString(), 1800, 780, 8000);
    for (QLabel* l : {OC, Fecha, Proveedor}) l->setFont(QFont(QStringLiteral("Tahoma"), 9, QFont::Bold));
    etiqueta(this, QStringLiteral("Label4"), QStringLiteral("LISTADO DE DOCUMENTOS"), 120, 1200, 4000);

    lvDocs = new ListView(QStringLiteral("lvDocs"), this);
    lvDocs->setGeometry(tw(120), tw(1500), tw(9840), tw(3855));
    // The ID column has width 0, so it is hidden but still holds IDTABLA. Eliminar reads it back
    // as subitem 0 to know which row to delete.
    lvDocs->AgregarColumna(QStringLiteral("ID"), 0, QStringLiteral("C1"));
    lvDocs->AgregarColumna(QStringLiteral("Documento"), 3000, QStringLiteral("C2"));
    lvDocs->AgregarColumna(QStringLiteral("Identificador - 1"), 1800, QStringLiteral("C3"));
    lvDocs->AgregarColumna(QStringLiteral("Identificador - 2"), 1800, QStringLiteral("C4"));
    lvDocs->AgregarColumna(QStringLiteral("Identificador - 3"), 1800, QStringLiteral("C5"));
    lvDocs->AgregarColumna(QStringLiteral("Fecha"), 1200, QStringLiteral("C6"));

    struct Boton {
        const char* nombre;
        const char* texto;
    };
    const Boton botones[] = {{"cNuevo", "Nuevo"}, {"cModificar", "Modificar"}, {"cEliminar", "Eliminar"},
                             {"cSalida", "Salida"}};
    // The buttons sit in one row starting at x 4920, each 1215 wide and 1290 apart, so they land
    // at 4920, 6210, 7500 and 8790.
    int x = 4920;
    QList<QPushButton*> b;
    for (const Boton& d : botones) {
        auto* p = new QPushButton(QString::fromLatin1(d.texto), this);
        p->setObjectName(QString::fromLatin1(d.nombre));
        p->setGeometry(tw(x), tw(5520), tw(1215), tw(495));
        x += 1290;
        b << p;
    }
    // Handlers are bound by position in the botones array: 0 is Nuevo, 2 is Eliminar and 3 is
    // Salida. Reordering the array changes what each button does.
    on(b[0], &QPushButton::clicked, [this] { Nuevo(); });
    on(b[2], &QPushButton::clicked, [this] { Eliminar(); });
    on(b[3], &QPushButton::clicked, [this] { close(); });
}

void frmMov_SeguimientoDocumentos::Cargar() { CargarAnchosColumnas(lvDocs, kCodigoLista, UsuarioActual); }

void frmMov_SeguimientoDocumentos::Activar() { GetDocumentos(); }

// The list is cleared before the query, so an empty result leaves it empty. A null FECHA becomes
// an empty cell instead of a formatted date.
void frmMov_SeguimientoDocumentos::GetDocumentos() {
    lvDocs->Clear();
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetSeguimientos"))
                                      .p(QStringLiteral("OPCION"), "A")
                                      .p(QStringLiteral("NUMERO"), qint64(ValNumero(orv::Tag(OC)))));
    for (int r = 0; r < rs.RecordCount(); ++r) {
        const Campo fecha = rs.valor(r, "FECHA");
        lvDocs->AgregarItem(rs.valor(r, "IDTABLA").str(),
                            {rs.valor(r, "DESCRIPCION").str(), rs.valor(r, "ID1").str(), rs.valor(r, "ID2").str(),
                             rs.valor(r, "ID3").str(),
                             fecha.esNulo() ? QString() : FormatoFecha(fecha.fechaHora(), QStringLiteral("dd-MMM-yyyy"))});
    }
    // Option J is called with only Opcion. Its first row's IdDocumentoFactura becomes the global,
    // and an empty result resets the global to 0.
    const Recordset j = Ejecutar(Command::proc(QStringLiteral("ruxGetSeguimientos")).p(QStringLiteral("Opcion"), "J"));
    IdDocumentoFactura = j.RecordCount() > 0 ? int(j.valor(0, "IdDocumentoFactura").entero()) : 0;
}

void frmMov_SeguimientoDocumentos::Nuevo() {
    // This does nothing when the document editor is not registered. NuevoRegistro is set to -1
    // before the editor is obtained and opened as a child.
    if (!Ventanas::registrada(QStringLiteral("frmMov_SeguimientoDocData"))) return;
    NuevoRegistro = -1;
    if (Ventana* editor = Ventanas::obtener(QStringLiteral("frmMov_SeguimientoDocData"))) AbrirHija(editor);
}

void frmMov_SeguimientoDocumentos::Eliminar() {
    // With no rows nothing happens. Otherwise the selected row is used, or the item at index 1
    // when none is selected.
    if (lvDocs->ListItems() == 0) return;
    QTreeWidgetItem* item = lvDocs->selectedItem() ? lvDocs->selectedItem() : lvDocs->Item(1);
    // The prompt names the document by subitem 1, the Documento column. Declining returns without
    // calling the server.
    if (!Preguntar(QStringLiteral("DESEA ELIMINAR EL DOCUMENTO: ") + ListView::SubItem(item, 1) + QStringLiteral("?"),
                   QStringLiteral("ELIMINAR?")))
        return;
    // Option D of ruxSetSeguimientos deletes by the IdTabla from the hidden subitem 0. The list is
    // then reloaded from the server.
    Ejecutar(Command::proc(QStringLiteral("ruxSetSeguimientos"))
                 .p(QStringLiteral("Opcion"), "D")
                 .p(QStringLiteral("IdTabla"), qint64(ValNumero(ListView::SubItem(item, 0)))));
    GetDocumentos();
}

// Widths are saved first. Control goes back to the board only when the board is loaded; otherwise
// only the widths are saved.
void frmMov_SeguimientoDocumentos::AlCerrar() {
    GuardarAnchosColumnas(lvDocs, kCodigoLista, UsuarioActual);
    if (Ventana* tablero = Ventanas::cargada(QStringLiteral("frmMov_SeguimientoCon"))) Devolver(tablero);
}

}  // namespace orv
