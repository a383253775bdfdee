/*
 * Maintains import and purchase quotas in three windows that pass the selected quota id through
 * Tag. The list reads every quota with ruxGetArticulosCuotas option "01". "Nuevo" opens the editor
 * with NuevoRegistro set to -1, and "Modificar" sets it to 0 and puts the quota id in the editor's
 * Tag. The editor reads the record once, shows the order types I, E and L as check boxes, and
 * writes with ruxSetArticulosCuotas option "01" for a new quota or "02" for an update. The
 * articles window lists the articles of the quota in its Tag, starts additions through the shared
 * query window and deletes single rows by table id.
 */
#include "catalogs/frmCat_Cuotas.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "core/menu.h"
#include "core/session.h"
#include "platform/base/formato.h"
#include "platform/base/valnumero.h"
#include "platform/db/conexion.h"
#include "platform/ui/consulta.h"
#include "platform/ui/controls/grid.h"

namespace orv {

namespace {

const QString kListaCuotas = QStringLiteral("frmCat_ArticulosCuotasCon");
const QString kEditorCuotas = QStringLiteral("frmCat_ArticulosCuotasData");
const QString kArticulosCuota = QStringLiteral("frmCat_ArticulosCuotasArt");

}  // namespace

// ================================================================ list

frmCat_ArticulosCuotasCon::frmCat_ArticulosCuotasCon()
    : ListaGrilla({
          .clase = kListaCuotas,
          .caption = QStringLiteral("Coutas Maximas de Importacion/Compras"),
          .titulo = QString(),
          .barra = {{QStringLiteral("N"), QStringLiteral("Nuevo"), QStringLiteral("Agregar registro")},
                    {QStringLiteral("M"), QStringLiteral("Modificar"), QStringLiteral("Modificar registro")},
                    {QStringLiteral("E"), QStringLiteral("Eliminar"), QStringLiteral("Eliminar Registro")},
                    {QStringLiteral("A"), QStringLiteral("Articulos"), QString()},
                    {QStringLiteral("S"), QStringLiteral("Salida"), QStringLiteral("Menu Princupal")}},
          .consulta = false,
          .largoConsulta = 100,
          .encabezados = {QString(), QStringLiteral("IdCuota"), QStringLiteral("Descripcion"), QStringLiteral("Couta"),
                          QStringLiteral("Ordenes"), QStringLiteral("Estado")},
          .tamano = QSize(8500, 5500),
      }) {
    // Column 1 holds the quota id and is hidden, but Celda(1) still reads it for the editor and
    // the articles window.
    vsData->setColHidden(1, true);
    vsData->setColAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
    // Only the quota column, column 3, is right-aligned and shown with thousands separators.
    vsData->setColFormat(3, QStringLiteral("#,###.##"));
}

void frmCat_ArticulosCuotasCon::getCuotas() {
    // Emptying the grid first makes each call a full reload.
    Vaciar();
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetArticulosCuotas")).p(QStringLiteral("Opcion"), "01"));
    // The five values fill columns 1 to 5 in heading order, starting with the hidden id.
    for (int r = 0; r < rs.RecordCount(); ++r)
        AgregarFila({rs.valor(r, "IdCuota").str(), rs.valor(r, "Descripcion").str(), rs.valor(r, "Cuota").str(),
                     rs.valor(r, "TipoOrden").str(), rs.valor(r, "Estado").str()});
    vsData->AutoSize(1, vsData->Cols() - 1);
}

void frmCat_ArticulosCuotasCon::Accion(const QString& clave) {
    if (clave == QLatin1String("N")) {
        // -1 makes the editor's Escritura send option "01" without an IdCuota.
        NuevoRegistro = -1;
        // The list waits for the new quota too: "Modificar" must not retarget it.
        if (Ventana* editor = Ventanas::obtener(kEditorCuotas)) AbrirHija(editor);
    } else if (clave == QLatin1String("M")) {
        ModificarCuota();
    } else if (clave == QLatin1String("A")) {
        // "Articulos" needs a selected data row. Its id goes into the articles window's Tag, which
        // that window reads on each activation.
        if (!HayFila()) return;
        const QString id = Celda(1);
        if (Ventana* w = Ventanas::obtener(kArticulosCuota)) {
            w->Tag = id;
            AbrirHija(w);
        }
    }
    // "Eliminar" has no action: quotas are not deleted here.
}

void frmCat_ArticulosCuotasCon::ModificarCuota() {
    if (!HayFila()) return;
    // 0 turns the editor's write into an update of the quota whose id goes into Tag below.
    NuevoRegistro = 0;
    const QString id = Celda(1);
    if (Ventana* editor = Ventanas::obtener(kEditorCuotas)) {
        editor->Tag = id;
        AbrirHija(editor);
    }
}

// Closing the quota list brings back the main menu.
void frmCat_ArticulosCuotasCon::AlCerrar() { MostrarMenu(); }

// ============================================================== editor

frmCat_ArticulosCuotasData::frmCat_ArticulosCuotasData()
    : EditorCatalogo({
          .clase = kEditorCuotas,
          .caption = QStringLiteral("Cuotas de Importacion/Compra"),
          .titulo = QString(),
          .lista = kListaCuotas,
          .cajaId = QString(),
          .campos = {{QStringLiteral("Descripcion"), QStringLiteral("Descripcion:"), 50, SeleccionarTodo},
                     {QStringLiteral("Cuota"), QStringLiteral("Cuota (Kg.):"), 14, SeleccionarTodo | Decimal, {}, 1800}},
          .respuesta = Respuesta::Error,
          .tituloError = QStringLiteral("Error"),
          .tras = TrasGrabar::Cerrar,
          .lectorLista = QStringLiteral("getCuotas"),
          .auditoria = true,
          .auditoriaNA = true,
          .leerUnaVez = true,
          .tamano = QSize(6800, 4600),
      }) {
    // Right alignment matches the four-decimal number that GetCuota puts in this box.
    caja(QStringLiteral("Cuota"))->setAlignment(Qt::AlignRight);
    QGridLayout* g = rejilla();
    int fila = g->rowCount();
    auto* ordenes = new QHBoxLayout;
    const char* captions[3] = {"(I) Interna", "(E) del Exterior", "(L) Local"};
    const char* letras[3] = {"I", "E", "L"};
    QWidget* anterior = caja(QStringLiteral("Cuota"));
    // Each box keeps its letter in its tag, which GetCuota and TiposOrden read. The tab order runs
    // Cuota, I, E, L and then Estado.
    for (int i = 0; i < 3; ++i) {
        chkOrden[i] = new QCheckBox(QString::fromUtf8(captions[i]), this);
        chkOrden[i]->setObjectName(QStringLiteral("chkOrden_%1").arg(i));
        SetTag(chkOrden[i], QString::fromLatin1(letras[i]));
        ordenes->addWidget(chkOrden[i]);
        setTabOrder(anterior, chkOrden[i]);
        anterior = chkOrden[i];
    }
    ordenes->addStretch(1);
    auto* lOrdenes = new QLabel(QStringLiteral("Ordenes:"), this);
    lOrdenes->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    g->addWidget(lOrdenes, fila, 0);
    // Both new rows go under the generated fields, from the grid's current row count on.
    g->addLayout(ordenes, fila++, 1);
    Estado = new QCheckBox(this);
    Estado->setObjectName(QStringLiteral("Estado"));
    setTabOrder(anterior, Estado);
    auto* lEstado = new QLabel(QStringLiteral("Activo:"), this);
    lEstado->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    g->addWidget(lEstado, fila, 0);
    g->addWidget(Estado, fila++, 1);
}

void frmCat_ArticulosCuotasData::GetCuota() {
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetArticulosCuotas"))
                                      .p(QStringLiteral("Opcion"), "02")
                                      .p(QStringLiteral("IdCuota"), qint64(ValNumero(Tag))));
    if (rs.vacio()) return;
    caja(QStringLiteral("Descripcion"))->setText(rs["Descripcion"].str());
    // The quota is shown with four decimals and group separators.
    caja(QStringLiteral("Cuota"))->setText(FormatoNumero(rs["Cuota"].num(), QStringLiteral("##,##0.0000")));
    Estado->setChecked(rs["Estado"].str() == QLatin1String("A"));
    const QString tipos = rs["TipoOrden"].str();
    for (QCheckBox* c : chkOrden)
        if (tipos.contains(orv::Tag(c), Qt::CaseInsensitive)) c->setChecked(true);
    MostrarAuditoria(rs);
}

QString frmCat_ArticulosCuotasData::TiposOrden() const {
    QStringList letras;
    for (QCheckBox* c : chkOrden)
        if (c->isChecked()) letras << orv::Tag(c);
    return letras.join(QLatin1Char(','));
}

QList<Validacion> frmCat_ArticulosCuotasData::Validaciones() {
    // Each test returns true when the value is wrong. A description needs at least 3 characters,
    // the quota can't be zero, and at least one order type is needed.
    return {{[this] { return caja(QStringLiteral("Descripcion"))->text().size() < 3; }, QStringLiteral("Ingrese una descripcion válida"),
             QStringLiteral("Error"), QStringLiteral("Descripcion")},
            {[this] { return ValNumero(caja(QStringLiteral("Cuota"))->text()) == 0; }, QStringLiteral("La cuota no puede ser CERO"),
             QStringLiteral("Error"), QStringLiteral("Cuota")},
            {[this] { return TiposOrden().isEmpty(); }, QStringLiteral("Debe seleccionar al menos un tipo de orden de compra"),
             QStringLiteral("Error")}};
}

Command frmCat_ArticulosCuotasData::Escritura() {
    Command c = Command::proc(QStringLiteral("ruxSetArticulosCuotas"));
    // A new quota carries no IdCuota. An update takes it from Tag, set by ModificarCuota.
    if (NuevoRegistro == -1)
        c.p(QStringLiteral("Opcion"), "01");
    else
        c.p(QStringLiteral("Opcion"), "02").p(QStringLiteral("IdCuota"), qint64(ValNumero(Tag)));
    return c.p(QStringLiteral("Descripcion"), caja(QStringLiteral("Descripcion"))->text())
        .p(QStringLiteral("TipoOrden"), TiposOrden())
        .p(QStringLiteral("Estado"), Estado->isChecked() ? QStringLiteral("A") : QStringLiteral("I"))
        .p(QStringLiteral("Cuota"), ValNumero(caja(QStringLiteral("Cuota"))->text()))
        .p(QStringLiteral("IdUsuario"), UsuarioActual);
}

// ============================================================ articles

frmCat_ArticulosCuotasArt::frmCat_ArticulosCuotasArt()
    : ListaGrilla({
          .clase = kArticulosCuota,
          .caption = QStringLiteral("Articulos en la cuota seleccionada"),
          .titulo = QString(),
          .barra = {{QStringLiteral("N"), QStringLiteral("Nuevo"), QStringLiteral("Agregar Registro")},
                    {QStringLiteral("E"), QStringLiteral("Eliminar"), QStringLiteral("Eliminar Registro")},
                    {QStringLiteral("S"), QStringLiteral("Salida"), QString()}},
          .consulta = false,
          .largoConsulta = 100,
          .encabezados = {QString(), QStringLiteral("IdTabla"), QStringLiteral("Codigo"), QStringLiteral("Articulo"),
                          QStringLiteral("Tipo")},
          .tamano = QSize(8000, 5500),
      }) {
    // Column 1 holds the table id of the link and is hidden. Deletion uses it, not the article
    // code.
    vsData->setColHidden(1, true);
}

void frmCat_ArticulosCuotasArt::GetArticulosCuota() {
    Vaciar();
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetArticulosCuotas"))
                                      .p(QStringLiteral("Opcion"), "03")
                                      .p(QStringLiteral("IdCuota"), qint64(ValNumero(Tag))));
    for (int r = 0; r < rs.RecordCount(); ++r)
        AgregarFila({rs.valor(r, "IdTabla").str(), rs.valor(r, "IdArticulo").str(), rs.valor(r, "Descripcion").str(),
                     rs.valor(r, "Tipo").str()});
    vsData->AutoSize(1, vsData->Cols() - 1);
}

void frmCat_ArticulosCuotasArt::Accion(const QString& clave) {
    if (clave == QLatin1String("N")) {
        // These shared settings are set just before zConsultas is opened, with this window as
        // FormaOrigen.
        TipoConsulta = 13;
        FormaOrigen = this;
        ModoConsulta = QStringLiteral("ATP");
        if (Ventana* consulta = Ventanas::obtener(QStringLiteral("zConsultas"))) AbrirHija(consulta);
    } else if (clave == QLatin1String("E")) {
        if (!HayFila()) return;
        if (!Preguntar(QStringLiteral("Desea eliminar el registro seleccionado?"), QStringLiteral("Eliminar?"))) return;
        // Option "04" removes one article link by its table id. The result is not checked, and the
        // list is read again either way.
        Ejecutar(Command::proc(QStringLiteral("ruxSetArticulosCuotas"))
                     .p(QStringLiteral("Opcion"), "04")
                     .p(QStringLiteral("IdTabla"), qint64(ValNumero(Celda(1)))));
        GetArticulosCuota();
    }
}

// Closing hands control back to the quota list.
void frmCat_ArticulosCuotasArt::AlCerrar() { Devolver(Ventanas::cargada(kListaCuotas)); }

}  // namespace orv
