// The children of the apportionment editor: the order price of a line, the
// expense editors, the costing-document editor and the pending follow-up
// expenses with their kind chooser.
#include <QKeyEvent>

#include "catalogs/cajacuenta.h"
#include "core/datos.h"
#include "core/funciones.h"
#include "core/session.h"
#include "core/sistema.h"
#include "costing/comun.h"
#include "costing/editor.h"
#include "lookup/comun.h"
#include "platform/base/formato.h"
#include "platform/base/valnumero.h"
#include "platform/db/conexion.h"
#include "platform/ui/consulta.h"
#include "platform/ui/controls/teclado.h"
#include "platform/ui/forma.h"

namespace orv {

namespace {

// The registered name of the pending-expenses list. The kind chooser uses it to find that list and
// to return to it.
const QString kPendientes = QStringLiteral("frmMov_ProrrateosLG");

// The loaded apportionment editor, or null when none is loaded or the loaded window is of another
// type. Every caller here checks for null.
frmMov_ProrrateosData* editor() { return dynamic_cast<frmMov_ProrrateosData*>(Ventanas::cargada(kEditorProrrateos)); }

// Empty when no editor is loaded. The document editor then sends an empty number.
QString numeroProrrateo() {
    const frmMov_ProrrateosData* e = editor();
    return e ? e->Numero->text() : QString();
}

// A number as the server takes it: whole numbers bare, others as decimals.
QVariant NumeroSql(double v) {
    // Example: 12.0 equals its 64-bit cast, so it is sent as the integer 12. 12.5 does not, so it
    // stays a double.
    if (v == double(qint64(v))) return QVariant(qint64(v));
    return QVariant(v);
}

// A box filled only by its pick list: every key is swallowed but the moves
// between fields; F1 opens the list on key-up, as a double click does.
void cajaConsulta(Ventana* v, QLineEdit* c, std::function<void()> abrir) {
    // No filter is applied, so typing cannot change the box's text. Only the pick list fills it,
    // through the text and the Tag.
    FiltrarTeclas(c, {Filtro::Ninguna});
    c->setContextMenuPolicy(Qt::NoContextMenu);
    // The orange background marks the boxes that take their value from a lookup.
    c->setStyleSheet(QStringLiteral("background-color: #FFC080;"));
    // Returning true on key-down swallows every key except Enter, Escape, Tab, Backtab and F1, so
    // focus moves and F1 still work.
    v->alTecla(c, FaseTecla::Abajo, [](QKeyEvent* e) {
        const int k = e->key();
        return k != Qt::Key_Return && k != Qt::Key_Enter && k != Qt::Key_Escape && k != Qt::Key_Tab &&
               k != Qt::Key_Backtab && k != Qt::Key_F1;
    });
    v->alTecla(c, FaseTecla::Arriba, [abrir](QKeyEvent* e) {
        if (e->key() != Qt::Key_F1) return false;
        abrir();
        return true;
    });
    v->alDobleClic(c, abrir);
}

void llamarEditor(const char* rutina) {
    // Calls the named Q_INVOKABLE method of the editor synchronously. With no editor loaded
    // nothing happens. The name must be one of the editor's Q_INVOKABLE methods, such as GetDet or
    // GetGD, for the call to reach anything.
    if (frmMov_ProrrateosData* e = editor()) QMetaObject::invokeMethod(e, rutina, Qt::DirectConnection);
}

}  // namespace

// ---------------------------------------------------------------- order price of a line

frmMov_ProrrateosDataPrecioOC::frmMov_ProrrateosDataPrecioOC() : Ventana(QStringLiteral("frmMov_ProrrateosDataPrecioOC")) {
    setWindowTitle(QStringLiteral("Modificacion de Precio OC"));
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(tw(6000), tw(3900));
    setEnterComoTab(true);
    IdArticulo = Rotulo(this, QStringLiteral("IdArticulo"), {120, 120, 5760, 285}, QStringLiteral("IdArticulo"));
    Articulo = Rotulo(this, QStringLiteral("Descripcion"), {120, 480, 5760, 285}, QStringLiteral("Articulo"));
    Presentacion = Rotulo(this, QStringLiteral("Presentacion"), {120, 840, 5760, 285}, QStringLiteral("Presentacion"));
    Proveedor = Rotulo(this, QStringLiteral("Proveedor"), {120, 1200, 5760, 285}, QStringLiteral("Proveedor"));
    Rotulo(this, QStringLiteral(" Precio Actual:"), {120, 1620, 1800, 285});
    Precio = Caja(this, QStringLiteral("Precio"), {2040, 1590, 1800, 315});
    // The current price is display-only and takes no focus, so only nPrecio takes input.
    Precio->setReadOnly(true);
    Precio->setFocusPolicy(Qt::NoFocus);
    Precio->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Rotulo(this, QStringLiteral(" Nuevo Precio:"), {120, 2040, 1800, 285});
    nPrecio = Caja(this, QStringLiteral("nPrecio"), {2040, 2010, 1800, 315}, 15);
    nPrecio->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The new price accepts only decimal input.
    FiltrarTeclas(nPrecio, {Filtro::Decimal});
    btActualizar = Boton(this, QStringLiteral("btActualizar"), QStringLiteral("Grabar"), {3960, 2760, 850, 850});
    btRegresar = Boton(this, QStringLiteral("btRegresar"), QStringLiteral("Salir"), {4920, 2760, 850, 850});
    setTabOrder(nPrecio, btActualizar);
    setTabOrder(btActualizar, btRegresar);
    on(btActualizar, &QPushButton::clicked, [this] { Grabar(); });
    on(btRegresar, &QPushButton::clicked, [this] { close(); });
}

// m_leido makes the record read only once for this window object. This class has no Cargar that
// resets it.
void frmMov_ProrrateosDataPrecioOC::Activar() {
    if (m_leido) return;
    m_leido = true;
    nPrecio->setFocus();
    // Option "09" with the line id that AbrirHijaPorNombre put into Tag.
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetProrrateos"))
                                      .p(QStringLiteral("Opcion"), QStringLiteral("09"))
                                      .p(QStringLiteral("IdTabla"), EnteroBare(Tag)));
    // A line removed in the meantime closes the window after the message.
    if (rs.RecordCount() == 0) {
        MsgBox(QStringLiteral("EL REGISTRO YA NO EXISTE"), QStringLiteral("ERROR"), MsgIcon::Information);
        close();
        return;
    }
    IdArticulo->setText(QStringLiteral(" ") + rs.valor(0, "IdArticulo").str());
    Articulo->setText(QStringLiteral(" ") + rs.valor(0, "Articulo").str());
    Presentacion->setText(QStringLiteral(" ") + rs.valor(0, "Presentacion").str());
    Proveedor->setText(QStringLiteral(" ") + rs.valor(0, "Proveedor").str());
    // Four decimals, the same as the Precio column of the line list.
    Precio->setText(FormatoNumero(rs.valor(0, "Precio").num(), QStringLiteral("##,##0.0000")));
}

void frmMov_ProrrateosDataPrecioOC::Grabar() {
    // A blank or unparseable price gives 0 and is refused.
    const double nuevo = ValNumero(nPrecio->text());
    if (nuevo == 0) {
        MsgError(QStringLiteral("Ingreso un precio valido"));
        return;
    }
    const double actual = ValNumero(Precio->text());
    // The server is called only when the price changes. Example: current "1,234.5000" and typed
    // 1234.5 both parse to 1234.5, so the window just closes. Otherwise option "07" gets both
    // prices and the line list is reread.
    if (nuevo != actual) {
        Ejecutar(Command::proc(QStringLiteral("ruxSetProrrateos"))
                     .p(QStringLiteral("Opcion"), QStringLiteral("07"))
                     .p(QStringLiteral("IdUsuario"), UsuarioActual)
                     .p(QStringLiteral("IdTabla"), EnteroBare(Tag))
                     .p(QStringLiteral("Precio"), NumeroSql(actual))
                     .p(QStringLiteral("nPrecio"), NumeroSql(nuevo)));
        llamarEditor("GetDet");
    }
    close();
}

// Focus goes back to the editor, or to null when none is loaded.
void frmMov_ProrrateosDataPrecioOC::AlCerrar() { Devolver(editor()); }

// ---------------------------------------------------------------- expense editors

GastoProrrateoData::GastoProrrateoData(const VarianteGasto& v) : Ventana(QString::fromLatin1(v.clase)), m_v(v) {
    // The variant supplies the class name, caption, background color and expense kind. m_v keeps
    // it for directo() and the lookup codes.
    setWindowTitle(QString::fromLatin1(v.caption));
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The direct variant is 510 shorter because it has no Tipo Prorrateo row.
    setFixedSize(tw(6030), tw(directo() ? 6225 : 6735));
    setEnterComoTab(true);
    ColorDeFondo(this, vbColor(v.color));

    auto rotuloCampo = [](QLabel* l) {
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QFont f(QStringLiteral("Arial Narrow"), 10);
        f.setBold(true);
        l->setFont(f);
        return l;
    };
    rotuloCampo(Rotulo(this, QStringLiteral("Gasto:"), {120, 270, 1440, 285}));
    IdGasto = Caja(this, QStringLiteral("IdGasto"), {1680, 240, 4095, 315});
    rotuloCampo(Rotulo(this, QStringLiteral("Proveedor:"), {120, 750, 1440, 285}));
    IDPROVEEDOR = Caja(this, QStringLiteral("IDPROVEEDOR"), {1680, 720, 4095, 315});
    rotuloCampo(Rotulo(this, QStringLiteral("Documento:"), {120, 1230, 1440, 285}));
    IdDocGasto = Caja(this, QStringLiteral("IdDocGasto"), {1680, 1200, 4095, 315});
    rotuloCampo(Rotulo(this, QStringLiteral("Serie:"), {120, 1710, 1440, 285}));
    Serie = Caja(this, QStringLiteral("Serie"), {1680, 1680, 1095, 315}, 5);
    rotuloCampo(Rotulo(this, QStringLiteral("Numero:"), {120, 2190, 1440, 285}));
    Numero = Caja(this, QStringLiteral("Numero"), {1680, 2160, 1455, 315}, 12);
    Numero->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    rotuloCampo(Rotulo(this, QStringLiteral("Moneda:"), {120, 2670, 1440, 285}));
    cbMoneda = new QComboBox(this);
    cbMoneda->setObjectName(QStringLiteral("cbMoneda"));
    cbMoneda->setEditable(true);
    cbMoneda->setFont(QFont(QStringLiteral("Courier New"), 8));
    cbMoneda->setGeometry(tw(1680), tw(2640), tw(4095), tw(315));
    // The rate box is hidden yet still used: Grabar writes the rate into its text and the factor
    // into its Tag.
    QLabel* lTasa = rotuloCampo(Rotulo(this, QStringLiteral("Tasa:"), {120, 3150, 1440, 285}));
    Tasa = Caja(this, QStringLiteral("Tasa"), {1680, 3120, 1455, 315});
    lTasa->hide();
    Tasa->hide();
    // The value, VAT and total: the two hidden boxes take their places.
    rotuloCampo(Rotulo(this, QStringLiteral("Valor:"), {120, 3150, 1440, 285}));
    Valor = Caja(this, QStringLiteral("Valor"), {1680, 3120, 1455, 315}, 12);
    Valor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Iva and Total share one spot and both start hidden. Grabar fills them from the server before
    // saving.
    QLabel* lIva = rotuloCampo(Rotulo(this, QStringLiteral("Iva:"), {120, 3630, 1440, 285}));
    Iva = Caja(this, QStringLiteral("Iva"), {1680, 3600, 1455, 315});
    QLabel* lTotal = rotuloCampo(Rotulo(this, QStringLiteral("Total:"), {120, 3630, 1440, 285}));
    Total = Caja(this, QStringLiteral("Total"), {1680, 3600, 1455, 315});
    for (QWidget* w : {static_cast<QWidget*>(lIva), static_cast<QWidget*>(Iva), static_cast<QWidget*>(lTotal),
                       static_cast<QWidget*>(Total)})
        w->hide();
    // Buttons sit at 4200 for the direct variant. Global and reference variants add the Tipo row
    // at 3600, over the hidden Iva and Total, and push the buttons to 4680.
    int yBotones = 4200;
    if (!directo()) {
        rotuloCampo(Rotulo(this, QStringLiteral("Tipo Prorrateo:"), {120, 3630, 1440, 285}));
        cbTipo = new QComboBox(this);
        cbTipo->setObjectName(QStringLiteral("cbTipo"));
        cbTipo->setGeometry(tw(1680), tw(3600), tw(4095), tw(315));
        yBotones = 4680;
    }
    btActualizar = Boton(this, QStringLiteral("btActualizar"), QStringLiteral("Grabar"), {3960, yBotones, 850, 850});
    btRegresar = Boton(this, QStringLiteral("btRegresar"), QStringLiteral("Salir"), {4920, yBotones, 850, 850});
    setTabOrder(IdGasto, IDPROVEEDOR);
    setTabOrder(IDPROVEEDOR, IdDocGasto);
    setTabOrder(IdDocGasto, Serie);
    setTabOrder(Serie, Numero);
    setTabOrder(Numero, cbMoneda);
    setTabOrder(cbMoneda, Valor);
    // Tab order skips the hidden boxes. Without cbTipo, Valor leads straight to Grabar.
    setTabOrder(Valor, cbTipo ? static_cast<QWidget*>(cbTipo) : btActualizar);
    if (cbTipo) setTabOrder(cbTipo, btActualizar);
    setTabOrder(btActualizar, btRegresar);

    // The expense lookup sets FormaOrigen, ControlDestino, TAG mode, BuscarAlAbrir and type 11,
    // then opens zConsultas2.
    cajaConsulta(this, IdGasto, [this] {
        FormaOrigen = this;
        ControlDestino = IdGasto;
        ModoConsulta = QStringLiteral("TAG");
        BuscarAlAbrir = -1;
        TipoConsulta = 11;
        if (Ventana* z = Ventanas::obtener(QStringLiteral("zConsultas2"))) AbrirHija(z);
    });
    // The provider and document lookups use the variant's codes. AbrirConsulta does not use the
    // box it is given.
    cajaConsulta(this, IDPROVEEDOR, [this] { AbrirConsulta(m_v.consultaProveedor, IDPROVEEDOR); });
    cajaConsulta(this, IdDocGasto, [this] { AbrirConsulta(m_v.consultaDocumento, IdDocGasto); });
    // Serie is forced to upper case, Numero to whole numbers and Valor to decimals. Each is
    // selected on entry so typing replaces it.
    FiltrarTeclas(Serie, {Filtro::Mayusculas});
    FiltrarTeclas(Numero, {Filtro::Entero});
    FiltrarTeclas(Valor, {Filtro::Decimal});
    for (QLineEdit* e : {Serie, Numero, Valor}) SeleccionarAlEnfocar(e);
    // The currency is chosen with the arrows or the list, never typed.
    FiltrarTeclas(cbMoneda, {Filtro::Ninguna});
    // Leaving the value rewrites it; "Salir" takes the focus without it.
    AlValidar(this, Valor, [this] {
        // Example: "1234.5" becomes "1,234.50". Any unparseable text becomes "0.00".
        Valor->setText(FormatoNumero(ValNumero(Valor->text()), QStringLiteral("##,##0.00")));
        return true;
    });
    SinValidar(btRegresar);

    on(btActualizar, &QPushButton::clicked, [this] { Grabar(); });
    on(btRegresar, &QPushButton::clicked, [this] { close(); });
}

// Reloads the currencies and the two prorrateo kinds. The default is "V - POR VALOR" when
// IdCliente is 23 and "P - POR PESO" otherwise.
void GastoProrrateoData::Cargar() {
    CargarMonedas(cbMoneda);
    if (cbTipo) {
        cbTipo->clear();
        cbTipo->addItems({QStringLiteral("P - POR PESO"), QStringLiteral("V - POR VALOR")});
        cbTipo->setCurrentIndex(IdCliente == 23 ? 1 : 0);
    }
    // Clears the ids in the three lookup Tags so a new expense cannot reuse them. Grabar refuses
    // while the expense Tag is 0.
    for (QLineEdit* e : {IdGasto, IDPROVEEDOR, IdDocGasto}) SetTag(e, QString());
    // Lets Activar read the record again after each Cargar.
    m_leido = false;
}

void GastoProrrateoData::Activar() {
    // Without an expense to change there is nothing to read: a new expense.
    if (m_leido || NuevoRegistro != 0 || ValNumero(Tag) == 0) return;
    m_leido = true;
    LeerGasto();
}

// Option "E" reads a direct expense and "G" the others, by the id in Tag. A missing record closes
// the editor.
void GastoProrrateoData::LeerGasto() {
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetProrrateos"))
                                      .p(QStringLiteral("OPCION"), directo() ? "E" : "G")
                                      .p(QStringLiteral("IDTABLA"), EnteroBare(Tag)));
    if (rs.RecordCount() == 0) {
        MsgBox(QStringLiteral("EL REGISTRO YA NO EXISTE"), QStringLiteral("ERROR"), MsgIcon::Information);
        close();
        return;
    }
    auto v = [&](const char* c) { return rs.valor(0, c); };
    // Each lookup box gets its id in the Tag and the readable name in its text, the same split the
    // pick lists produce.
    SetTag(IDPROVEEDOR, v("IDPROVEEDOR").str());
    IDPROVEEDOR->setText(v("PROVEEDOR").str());
    SetTag(IdGasto, v("IDGASTO").str());
    IdGasto->setText(v("GASTO").str());
    SetTag(IdDocGasto, v("IDDOCGASTO").str());
    IdDocGasto->setText(v("DOCUMENTO").str());
    Serie->setText(v("SERIE").str());
    Numero->setText(v("NUMERO").str());
    // Rebuilds the combo text as the id padded to five by AlinearTexto, then " - " and the name. A
    // text not found in the list is still shown as edit text.
    const QString moneda = AlinearTexto(v("IDMONEDA").str(), 5, QStringLiteral("D")) + QStringLiteral(" - ") + v("MONEDA").str();
    const int i = cbMoneda->findText(moneda);
    if (i >= 0) cbMoneda->setCurrentIndex(i);
    else cbMoneda->setEditText(moneda);
    Valor->setText(FormatoNumero(v("VALOR").num(), QStringLiteral("##,##0.00")));
    Tasa->setText(FormatoNumero(v("TASA").num(), QStringLiteral("##,##0.00")));
    // The factor is kept in the hidden rate box's Tag, where Grabar reads it.
    SetTag(Tasa, v("FACTOR").str());
    Iva->setText(FormatoNumero(v("IVA").num(), QStringLiteral("##,##0.00")));
    Total->setText(FormatoNumero(v("TOTAL").num(), QStringLiteral("##,##0.00")));
    // "P" selects "P - POR PESO"; any other value selects "V - POR VALOR".
    if (cbTipo) cbTipo->setCurrentIndex(v("TIPO_PRORRATEO").str() == QLatin1String("P") ? 0 : 1);
}

// Only TipoConsulta is set before frmConsultas opens as a child.
void GastoProrrateoData::AbrirConsulta(short codigo, QLineEdit*) {
    TipoConsulta = codigo;
    if (Ventana* consulta = Ventanas::obtener(QStringLiteral("frmConsultas"))) AbrirHija(consulta);
}

void GastoProrrateoData::Grabar() {
    // Shows the error and moves focus to the field at fault when one is given. Each check returns
    // through it, so the first failing check stops the save.
    auto falta = [](const QString& mensaje, QWidget* foco) {
        MsgBox(mensaje, QStringLiteral("ERROR"), MsgIcon::Information);
        if (foco) foco->setFocus(Qt::OtherFocusReason);
    };
    const frmMov_ProrrateosData* ed = editor();
    // Nothing is saved when no editor is loaded, because the number, currency and line all come
    // from it.
    if (!ed) return;
    // The expense is checked by the id in its Tag, but the provider only by its visible text.
    if (ValNumero(orv::Tag(IdGasto)) == 0) return falta(QStringLiteral("DEBE SELECCIONAR UN GASTO"), IdGasto);
    if (IDPROVEEDOR->text().trimmed().isEmpty()) return falta(QStringLiteral("DEBE SELECCIONAR UN PROVEEDOR"), IDPROVEEDOR);
    if (directo() && ValNumero(Valor->text()) == 0) return falta(QStringLiteral("INGRESE UN VALOR"), Valor);
    // A direct expense belongs to a line: a totals row is no line.
    const QString linea = directo() ? ed->LineaSeleccionada() : QString();
    if (directo() && linea.isEmpty()) return falta(QStringLiteral("SELECCIONE LA LINEA DEL GASTO DIRECTO"), nullptr);

    // The first five characters of the "id - name" text, trimmed, give the currency code, matching
    // the layout LeerGasto builds.
    const QString moneda = cbMoneda->currentText().left(5).trimmed();
    const QString monedaProrrateo = ed->Moneda->text().trimmed();
    // A currency other than the apportionment's needs a rate from option "L"; a missing or zero
    // rate stops the save. The same currency sets rate and factor to 1.
    if (moneda.compare(monedaProrrateo, Qt::CaseInsensitive) != 0) {
        const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetProrrateos"))
                                          .p(QStringLiteral("OPCION"), "L")
                                          .p(QStringLiteral("DE"), moneda)
                                          .p(QStringLiteral("A"), monedaProrrateo)
                                          .p(QStringLiteral("NUMERO"), EnteroBare(ed->Numero->text())));
        if (rs.RecordCount() == 0 || rs.valor(0, "TASA").num() == 0)
            return falta(QStringLiteral("EL PRORRATEO NO TIENE TASA PARA LA MONEDA ") + moneda, cbMoneda);
        Tasa->setText(rs.valor(0, "TASA").str());
        SetTag(Tasa, QString::number(rs.valor(0, "FACTOR").num(), 'g', 17));
    } else {
        Tasa->setText(QStringLiteral("1"));
        SetTag(Tasa, QStringLiteral("1"));
    }
    // For global and reference expenses, ruxGetTasas option "E" recomputes the factor from the
    // apportionment's currency to the expense's, using the rate. No row gives factor 0. Their
    // missing value is only reported after these lookups.
    if (!directo()) {
        const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetTasas"))
                                          .p(QStringLiteral("DE"), monedaProrrateo)
                                          .p(QStringLiteral("A"), moneda)
                                          .p(QStringLiteral("OPCION"), "E")
                                          .p(QStringLiteral("TASA"), NumeroSql(ValNumero(Tasa->text()))));
        SetTag(Tasa, QString::number(rs.RecordCount() > 0 ? rs.valor(0, "FACTOR").num() : 0, 'g', 17));
        if (ValNumero(Valor->text()) == 0) return falta(QStringLiteral("INGRESE UN VALOR"), Valor);
    }
    const double factor = ValNumero(orv::Tag(Tasa));
    // Option "C" returns VAT and total for the document and the converted value. Example: value
    // 100 with factor 0.5 sends VALOR 50, as an integer through NumeroSql.
    const Recordset iva = Ejecutar(Command::proc(QStringLiteral("ruxGetProrrateos"))
                                       .p(QStringLiteral("OPCION"), "C")
                                       .p(QStringLiteral("IDDOCGASTO"), EnteroBare(orv::Tag(IdDocGasto)))
                                       .p(QStringLiteral("VALOR"), NumeroSql(ValNumero(Valor->text()) * factor)));
    Iva->setText(FormatoNumero(iva.RecordCount() > 0 ? iva.valor(0, "IVA").num() : 0, QStringLiteral("##,##0.00")));
    Total->setText(FormatoNumero(iva.RecordCount() > 0 ? iva.valor(0, "TOTAL").num() : 0, QStringLiteral("##,##0.00")));

    // A record is new when it was opened for adding or has no id in Tag.
    const bool nuevo = NuevoRegistro == -1 || ValNumero(Tag) == 0;
    // Direct expenses use "C" to insert and "D" to update; the others use "F" and "G". Only
    // updates send IDTABLA.
    const char* opcion = directo() ? (nuevo ? "C" : "D") : (nuevo ? "F" : "G");
    Command cmd = Command::proc(QStringLiteral("ruxSetProrrateos")).p(QStringLiteral("OPCION"), QString::fromLatin1(opcion));
    if (!nuevo) cmd.p(QStringLiteral("IDTABLA"), EnteroBare(Tag));
    cmd.p(QStringLiteral("NUMERO"), EnteroBare(ed->Numero->text()))
        .p(QStringLiteral("IDGASTO"), EnteroBare(orv::Tag(IdGasto)))
        .p(QStringLiteral("IDDOCGASTO"), EnteroBare(orv::Tag(IdDocGasto)))
        .p(QStringLiteral("IDPROVEEDOR"), orv::Tag(IDPROVEEDOR))
        .p(QStringLiteral("TIPO_GASTO"), QString(QLatin1Char(m_v.tipo)));
    // Only the first letter of the kind, "P" or "V", is sent.
    if (cbTipo) cmd.p(QStringLiteral("TIPO_PRORRATEO"), cbTipo->currentText().left(1));
    cmd.p(QStringLiteral("SERIE"), Serie->text())
        .p(QStringLiteral("IDMONEDA"), moneda)
        .p(QStringLiteral("NUMDOC"), NumeroSql(ValNumero(Numero->text())))
        .p(QStringLiteral("VALOR"), NumeroSql(ValNumero(Valor->text())))
        .p(QStringLiteral("IVA"), NumeroSql(ValNumero(Iva->text())))
        .p(QStringLiteral("TOTAL"), NumeroSql(ValNumero(Total->text())))
        .p(QStringLiteral("TASA"), NumeroSql(ValNumero(Tasa->text())))
        .p(QStringLiteral("FACTOR"), NumeroSql(factor));
    // A direct expense is tied to the line selected in the editor through IDAFECTA.
    if (directo()) cmd.p(QStringLiteral("IDAFECTA"), EnteroBare(linea));
    Ejecutar(cmd);
    // The editor rereads the list named by the variant's lector before this window closes.
    llamarEditor(m_v.lector);
    close();
}

// Origen is a QPointer, so a deleted origin reads as null and focus falls back to the editor.
void GastoProrrateoData::AlCerrar() { Devolver(Origen ? Origen.data() : editor()); }

frmMov_ProrrateosGRData::frmMov_ProrrateosGRData()
    : GastoProrrateoData({"frmMov_ProrrateosGRData", "Gastos de Referencia", 0x00C0FFC0, 'R', 22, 23, "GetGastosReferencia"}) {}

frmMov_ProrrateosGGData::frmMov_ProrrateosGGData()
    : GastoProrrateoData({"frmMov_ProrrateosGGData", "Gastos Globales", 0x00FFC0C0, 'G', 19, 20, "GetGastosGlobales"}) {}

frmMov_ProrrateosGDData::frmMov_ProrrateosGDData()
    : GastoProrrateoData({"frmMov_ProrrateosGDData", "Gastos Directos", 0x00FFFFC0, 'D', 16, 17, "GetGD"}) {}

// ---------------------------------------------------------------- costing documents

frmMov_ProrrateosDocData::frmMov_ProrrateosDocData() : Ventana(QStringLiteral("frmMov_ProrrateosDocData")) {
    setWindowTitle(QStringLiteral("Documentos"));
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(tw(6540), tw(3840));
    setEnterComoTab(true);
    ColorDeFondo(this, vbColor(0x00C0FFC0));
    auto rotuloCampo = [](QLabel* l) {
        QFont f(QStringLiteral("Tahoma"), 10);
        f.setBold(true);
        l->setFont(f);
        l->setStyleSheet(QStringLiteral("background-color: #FFFFC0;"));
    };
    rotuloCampo(Rotulo(this, QStringLiteral("Documento:"), {120, 285, 1815, 285}));
    Documento = Caja(this, QStringLiteral("Documento"), {2160, 240, 4215, 315}, 50);
    rotuloCampo(Rotulo(this, QStringLiteral("Identificador 1:"), {120, 765, 1815, 285}));
    Id1 = Caja(this, QStringLiteral("Id1"), {2160, 720, 4215, 315}, 50);
    rotuloCampo(Rotulo(this, QStringLiteral("Identificador 2:"), {120, 1245, 1815, 285}));
    Id2 = Caja(this, QStringLiteral("Id2"), {2160, 1200, 4215, 315}, 50);
    rotuloCampo(Rotulo(this, QStringLiteral("Identificador 3:"), {120, 1725, 1815, 285}));
    Id3 = Caja(this, QStringLiteral("Id3"), {2160, 1680, 4215, 315}, 50);
    rotuloCampo(Rotulo(this, QStringLiteral("Fecha:"), {120, 2205, 1815, 285}));
    Fecha = new MaskedEdit(QStringLiteral("Fecha"), this);
    Fecha->setGeometry(tw(2160), tw(2160), tw(1815), tw(285));
    // The mask accepts dd-MM-yyyy typed digits with '_' as the blank. Activar writes dates in that
    // same form.
    Fecha->setMask(QStringLiteral("##-##-####"));
    Fecha->setPromptChar(QLatin1Char('_'));
    Fecha->setFormatoFecha(QStringLiteral("dd-MMM-yyyy"));
    btActualizar = Boton(this, QStringLiteral("btActualizar"), QStringLiteral("Grabar"), {2480, 2830, 850, 850});
    btRegresar = Boton(this, QStringLiteral("btRegresar"), QStringLiteral("Salir"), {3380, 2830, 850, 850});
    // Salir takes focus without triggering validation.
    SinValidar(btRegresar);
    // The document is picked from a lookup only; its id goes into Documento's Tag.
    cajaConsulta(this, Documento, [this] { AbrirConsulta(); });
    for (QLineEdit* e : {Id1, Id2, Id3, static_cast<QLineEdit*>(Fecha)}) SeleccionarAlEnfocar(e);
    on(btActualizar, &QPushButton::clicked, [this] { Grabar(); });
    on(btRegresar, &QPushButton::clicked, [this] { close(); });
}

void frmMov_ProrrateosDocData::Cargar() {
    m_leido = false;
    // Tag "0" makes Grabar refuse until a document has been picked.
    SetTag(Documento, QStringLiteral("0"));
    for (QLineEdit* e : {Documento, Id1, Id2, Id3}) e->clear();
    Fecha->setText(QStringLiteral("__-__-____"));
}

void frmMov_ProrrateosDocData::Activar() {
    // Reads only an existing record, once per Cargar, by option "J".
    if (m_leido || NuevoRegistro != 0 || ValNumero(Tag) == 0) return;
    m_leido = true;
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetProrrateos"))
                                      .p(QStringLiteral("OPCION"), "J")
                                      .p(QStringLiteral("IDTABLA"), EnteroBare(Tag)));
    if (rs.RecordCount() == 0) {
        MsgBox(QStringLiteral("EL REGISTRO YA NO EXISTE"), QStringLiteral("ERROR"), MsgIcon::Information);
        close();
        return;
    }
    SetTag(Documento, rs.valor(0, "IDDOCUMENTO").str());
    Documento->setText(rs.valor(0, "DESCRIPCION").str());
    Id1->setText(rs.valor(0, "ID1").str());
    Id2->setText(rs.valor(0, "ID2").str());
    Id3->setText(rs.valor(0, "ID3").str());
    const Campo f = rs.valor(0, "FECHA");
    // A null date shows the empty mask. Otherwise the date is written as dd-MM-yyyy to fit the
    // mask.
    Fecha->setText(f.esNulo() ? QStringLiteral("__-__-____") : f.fechaHora().date().toString(QStringLiteral("dd-MM-yyyy")));
}

void frmMov_ProrrateosDocData::AbrirConsulta() {
    // Type 11 with frmConsultas; the expense editor's IdGasto lookup also uses 11, but through
    // zConsultas2.
    TipoConsulta = 11;
    if (Ventana* consulta = Ventanas::obtener(QStringLiteral("frmConsultas"))) AbrirHija(consulta);
}

void frmMov_ProrrateosDocData::Grabar() {
    if (ValNumero(orv::Tag(Documento)) == 0) {
        MsgBox(QStringLiteral("DEBE SELECCIONAR UN DOCUMENTO VALIDO"), QStringLiteral("ERROR"), MsgIcon::Information);
        return;
    }
    Command cmd = Command::proc(QStringLiteral("ruxSetProrrateos"))
                      .p(QStringLiteral("IDDOCUMENTO"), EnteroBare(orv::Tag(Documento)))
                      .p(QStringLiteral("NUMERO"), EnteroBare(numeroProrrateo()))
                      .p(QStringLiteral("ID1"), Id1->text())
                      .p(QStringLiteral("ID2"), Id2->text())
                      .p(QStringLiteral("ID3"), Id3->text());
    // The masked text is parsed as dd-MM-yyyy. A blank or invalid date leaves FECHA out; a valid
    // one is sent as yyyy-MM-dd.
    const QDate fecha = QDate::fromString(Fecha->Text(), QStringLiteral("dd-MM-yyyy"));
    if (fecha.isValid()) cmd.p(QStringLiteral("FECHA"), fecha.toString(QStringLiteral("yyyy-MM-dd")));
    // Option "J" inserts a new document. Option "N" with IDTABLA updates the one in Tag.
    if (NuevoRegistro == -1 || ValNumero(Tag) == 0)
        cmd.p(QStringLiteral("OPCION"), "J");
    else
        cmd.p(QStringLiteral("IDTABLA"), EnteroBare(Tag)).p(QStringLiteral("OPCION"), "N");
    Ejecutar(cmd);
    close();
}

void frmMov_ProrrateosDocData::AlCerrar() {
    frmMov_ProrrateosData* ed = editor();
    Devolver(ed);
    // The document list is reread every time this editor closes, whether or not anything was
    // saved. The reread runs through Ventana::guard after Devolver.
    if (ed) Ventana::guard([ed] { ed->GetDocs(); });
}

// ---------------------------------------------------------------- pending follow-up expenses

frmMov_ProrrateosLG::frmMov_ProrrateosLG() : Ventana(kPendientes) {
    setWindowTitle(QStringLiteral("Lista de Gastos"));
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(tw(7710), tw(4620));
    ColorDeFondo(this, vbColor(0x00C0FFC0));
    lvData = new ListView(QStringLiteral("lvData"), this);
    lvData->AgregarColumna(QStringLiteral("Id"), 900);
    lvData->AgregarColumna(QStringLiteral("Gasto"), 3000);
    lvData->AgregarColumna(QStringLiteral("Moneda"), 1500);
    lvData->AgregarColumna(QStringLiteral("Valor"), 1500, QString(), Qt::AlignRight);
    lvData->setGeometry(tw(120), tw(120), tw(7455), tw(4335));
    // Enter on key-down opens the kind chooser only when an item is selected, and is swallowed
    // either way.
    alTecla(lvData, FaseTecla::Abajo, [this](QKeyEvent* e) {
        if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter) return false;
        if (lvData->ListItems() > 0 && lvData->selectedItem())
            if (Ventana* sg = Ventanas::obtener(QStringLiteral("frmMov_ProrrateosSG"))) AbrirHija(sg);
        return true;
    });
}

// Rereads on every activation, so the list refreshes when a saved expense editor returns focus
// here through Origen.
void frmMov_ProrrateosLG::Activar() { GetGastosPendientes(); }

void frmMov_ProrrateosLG::GetGastosPendientes() {
    // Option "W" lists the pending expenses of the apportionment whose number is in Tag.
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetSeguimientos"))
                                      .p(QStringLiteral("Opcion"), "W")
                                      .p(QStringLiteral("IdProrrateo"), EnteroBare(Tag)));
    lvData->Clear();
    for (int r = 0; r < rs.RecordCount(); ++r)
        lvData->AgregarItem(rs.valor(r, "IdTabla").str(),
                            {rs.valor(r, "Gasto").str(), rs.valor(r, "Moneda").str(),
                             FormatoNumero(rs.valor(r, "Valor").num(), QStringLiteral("##,##0.00"))});
    if (lvData->ListItems() > 0) lvData->setSelectedItem(lvData->Item(1));
}

// Rereads before deciding. An empty list lets the window close normally. Otherwise Yes closes it
// and marks the editor to close too, and No keeps it open.
bool frmMov_ProrrateosLG::PedirCierre() {
    GetGastosPendientes();
    // Reset on every request so an earlier Yes does not carry over.
    m_cerrarEditor = false;
    if (lvData->ListItems() == 0) return true;
    if (MsgBox(QStringLiteral("Debe asignar los gastos, o desea salir del prorrateo?"), QString(),
               MsgIcon::Question, MsgButtons::YesNo) != MsgResult::Yes)
        return false;
    m_cerrarEditor = true;
    return true;
}

void frmMov_ProrrateosLG::AlCerrar() {
    frmMov_ProrrateosData* ed = editor();
    if (!ed) return;
    if (m_cerrarEditor) {
        // The editor is enabled again before its close is queued. The queued call runs after this
        // window has finished closing.
        ed->setEnabled(true);
        QMetaObject::invokeMethod(ed, "close", Qt::QueuedConnection);
    } else {
        // Without the Yes answer, focus simply returns to the editor.
        Devolver(ed);
    }
}

frmMov_ProrrateosSG::frmMov_ProrrateosSG() : Ventana(QStringLiteral("frmMov_ProrrateosSG")) {
    setWindowTitle(QStringLiteral("Seleccione Tipo de Gasto"));
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(tw(3015), tw(2070));
    lvData = new ListView(QStringLiteral("lvData"), this);
    lvData->AgregarColumna(QStringLiteral("Tipo de Gasto"), 2500);
    lvData->setGeometry(tw(120), tw(120), tw(2775), tw(1815));
    // Escape returns to the pending list without choosing. Enter, or any key that produces text,
    // picks the currently selected kind, not the letter typed. Keys without text, such as the
    // arrows, pass through to move the selection.
    alTecla(lvData, FaseTecla::Abajo, [this](QKeyEvent* e) {
        if (e->key() == Qt::Key_Escape) {
            Devolver(Ventanas::cargada(kPendientes));
            return true;
        }
        if (e->text().isEmpty() && e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter) return false;
        Elegir();
        return true;
    });
}

void frmMov_ProrrateosSG::Cargar() {
    lvData->Clear();
    // The first character of each entry is the kind that Elegir reads.
    for (const char* t : {"G - Global", "D - Directo", "R - Referencia"}) lvData->AgregarItem(QString::fromLatin1(t));
    lvData->setSelectedItem(lvData->Item(1));
}

void frmMov_ProrrateosSG::Elegir() {
    auto* lista = dynamic_cast<frmMov_ProrrateosLG*>(Ventanas::cargada(kPendientes));
    const QTreeWidgetItem* pendiente = lista && lista->lvData->ListItems() > 0 ? lista->lvData->selectedItem() : nullptr;
    const QTreeWidgetItem* tipo = lvData->selectedItem();
    // Nothing happens without the pending list, a selected pending expense or a selected kind.
    if (!lista || !pendiente || !tipo) return;
    NuevoRegistro = -1;
    // Option "Y" reads the chosen pending expense. If that row no longer exists, only the chooser
    // closes.
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetSeguimientos"))
                                      .p(QStringLiteral("Opcion"), "Y")
                                      .p(QStringLiteral("IdTabla"), EnteroBare(ListView::SubItem(pendiente, 0))));
    if (rs.RecordCount() == 0) {
        close();
        return;
    }
    // 'D' opens the direct editor and 'R' the reference editor. Anything else, which here means
    // 'G', opens the global editor.
    const QChar clase = ListView::SubItem(tipo, 0).at(0);
    const QString nombre = clase == QLatin1Char('D')   ? QStringLiteral("frmMov_ProrrateosGDData")
                           : clase == QLatin1Char('R') ? QStringLiteral("frmMov_ProrrateosGRData")
                                                       : QStringLiteral("frmMov_ProrrateosGGData");
    auto* g = dynamic_cast<GastoProrrateoData*>(Ventanas::obtener(nombre));
    if (!g) return;
    g->IDPROVEEDOR->setText(rs.valor(0, "Proveedor").str());
    SetTag(g->IDPROVEEDOR, rs.valor(0, "IdProveedor").str());
    g->IdGasto->setText(rs.valor(0, "Gasto").str());
    SetTag(g->IdGasto, rs.valor(0, "IdGasto").str());
    // The currency text is built as id, " - ", name, from the pending expense's data.
    g->cbMoneda->setEditText(AlinearTexto(rs.valor(0, "IdMoneda").str(), 5, QStringLiteral("I")) + QStringLiteral(" - ") +
                             rs.valor(0, "Moneda").str());
    g->Valor->setText(rs.valor(0, "Valor").str());
    // The editor returns focus to the pending list on close. The list is disabled while the editor
    // is open.
    g->Origen = lista;
    lista->setEnabled(false);
    // The editor is shown with Mostrar rather than AbrirHija, then the chooser closes.
    g->Mostrar();
    close();
}

}  // namespace orv
