/*
 * Runs the window that creates the header of a new purchase order. Cargar fills the currency,
 * agency, year, order type and container combos. Activar shows the user and the server date, and
 * when Param2 reads "G" it copies supplier, price type, payment terms, country, destination,
 * currency and agency from the loaded frmTask_CotizarDetalle window and locks those controls. The
 * code boxes open frmConsultas on a double-click or F1, with the kind of lookup passed in
 * TipoConsulta. Grabar validates the header, calls option "O" of ruxSetOrdenesCompra and keeps the
 * returned number in Tag; AlCerrar then opens frmMov_OrdenesData on that number, or otherwise
 * passes the opener to Devolver.
 */
#include "orders/frmMov_OrdenesNew.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/datos.h"
#include "core/funciones.h"
#include "core/session.h"
#include "platform/base/formato.h"
#include "platform/db/conexion.h"
#include "platform/ui/consulta.h"
#include "platform/ui/controls/teclado.h"
#include "platform/ui/forma.h"

namespace orv {

namespace {

// The text a control of another window shows (label, text box or combo).
QString textoDe(const QWidget* w) {
    // A label's text is read directly and any other control goes through TextoCampo; a null widget
    // gives an empty string, for example when the task window has no control by that name.
    if (auto* l = qobject_cast<const QLabel*>(w)) return l->text();
    return w ? TextoCampo(w) : QString();
}

}  // namespace

frmMov_OrdenesNew::frmMov_OrdenesNew() : Ventana(QStringLiteral("frmMov_OrdenesNew")) {
    setWindowTitle(QStringLiteral("Nueva orden de compra"));
    setFixedSize(tw(8100), tw(7260));
    setEnterComoTab(true);

    // Captions right-aligned at 240, 2100 wide; the boxes at 2400; rows 440 apart.
    const Qt::Alignment der = Qt::AlignRight | Qt::AlignVCenter;
    // Gives display-only labels a panel frame, so they look like boxes next to the editable
    // fields.
    auto dato = [](QLabel* l) {
        l->setFrameShape(QFrame::StyledPanel);
        return l;
    };
    const QColor consulta = vbColor(0x0080C0FF);
    // The four lookup-backed boxes get this background; the loop below applies it.
    auto colorConsulta = [&](QLineEdit* e) {
        QPalette p = e->palette();
        p.setColor(QPalette::Base, consulta);
        e->setPalette(p);
    };

    Usuario = dato(Rotulo(this, QString(), {2400, 240, 1800, 345}, QStringLiteral("Usuario")));
    Rotulo(this, QStringLiteral("Usuario:"), {240, 240, 2100, 345})->setAlignment(der);
    Fecha = dato(Rotulo(this, QString(), {2400, 680, 1800, 345}, QStringLiteral("Fecha")));
    Rotulo(this, QStringLiteral("Fecha:"), {240, 680, 2100, 345})->setAlignment(der);
    IdProveedor = Caja(this, QStringLiteral("IdProveedor"), {2400, 1120, 900, 345}, 5);
    NombreProveedor = dato(Rotulo(this, QString(), {3400, 1120, 4400, 345}, QStringLiteral("NombreProveedor")));
    Rotulo(this, QStringLiteral("Proveedor:"), {240, 1120, 2100, 345})->setAlignment(der);
    IdTC = Caja(this, QStringLiteral("IdTC"), {2400, 1560, 5400, 345});
    Rotulo(this, QStringLiteral("Tipo de Precio:"), {240, 1560, 2100, 345})->setAlignment(der);
    Destino = Caja(this, QStringLiteral("Destino"), {2400, 2000, 5400, 345}, 100);
    Rotulo(this, QStringLiteral("Destino Cubierto:"), {240, 2000, 2100, 345})->setAlignment(der);
    IdTp = Caja(this, QStringLiteral("IdTp"), {2400, 2440, 5400, 345});
    Rotulo(this, QStringLiteral("Terminos de Pago:"), {240, 2440, 2100, 345})->setAlignment(der);
    IdPais = Caja(this, QStringLiteral("IdPais"), {2400, 2880, 5400, 345});
    Rotulo(this, QStringLiteral("Pais de Procedencia:"), {240, 2880, 2100, 345})->setAlignment(der);
    cbMoneda = Control<QComboBox>(this, QStringLiteral("cbMoneda"), {2400, 3320, 3600, 345});
    cbMoneda->setFont(QFont(QStringLiteral("Courier New"), 9));
    Rotulo(this, QStringLiteral("Moneda:"), {240, 3320, 2100, 345})->setAlignment(der);
    Invoice = Caja(this, QStringLiteral("Invoice"), {2400, 3760, 5400, 345}, 100);
    Rotulo(this, QStringLiteral("Invoice / Cotizacion:"), {240, 3760, 2100, 345})->setAlignment(der);
    TipoContenedor = Control<QComboBox>(this, QStringLiteral("TipoContenedor"), {2400, 4200, 3000, 345});
    Rotulo(this, QStringLiteral("Tipo Contenedor:"), {240, 4200, 2100, 345})->setAlignment(der);
    Agencia = Control<QComboBox>(this, QStringLiteral("Agencia"), {2400, 4640, 3000, 345});
    Rotulo(this, QStringLiteral("Agencia Destino:"), {240, 4640, 2100, 345})->setAlignment(der);
    Ano = Control<QComboBox>(this, QStringLiteral("Ano"), {2400, 5080, 1500, 345});
    Rotulo(this, QString::fromUtf8("Año de Operacion:"), {240, 5080, 2100, 345})->setAlignment(der);
    TipoOrden = Control<QComboBox>(this, QStringLiteral("TipoOrden"), {2400, 5520, 3000, 345});
    Rotulo(this, QStringLiteral("Tipo de Orden:"), {240, 5520, 2100, 345})->setAlignment(der);
    ChkIVA = Control<QCheckBox>(this, QStringLiteral("ChkIVA"), {2400, 5960, 5700, 345});
    ChkIVA->setText(QStringLiteral("El Precio Incluye Impuesto Sobre Ventas (Compras Locales)"));

    // IdProveedor gets the lookup colour but stays editable: a supplier code can be typed, and it
    // is checked when focus leaves the box.
    for (QLineEdit* e : {IdProveedor, IdTC, IdTp, IdPais}) colorConsulta(e);
    // Terms and country are filled only by their lookups.
    for (QLineEdit* e : {IdTC, IdTp, IdPais}) e->setReadOnly(true);

    auto* barra = new QFrame(this);
    // This runs after setFixedSize, so width() and height() already hold the final size. The bar
    // fills the window from y 6520 to the bottom, and both buttons are placed from its right edge.
    barra->setGeometry(0, tw(6520), width(), height() - tw(6520));
    barra->setFrameShape(QFrame::StyledPanel);
    auto* btActualizar = new QPushButton(QStringLiteral("Grabar"), barra);
    btActualizar->setObjectName(QStringLiteral("btActualizar"));
    btActualizar->setGeometry(width() - tw(2700), tw(150), tw(1200), tw(420));
    auto* btRegresar = new QPushButton(QStringLiteral("Salir"), barra);
    btRegresar->setObjectName(QStringLiteral("btRegresar"));
    btRegresar->setGeometry(width() - tw(1400), tw(150), tw(1200), tw(420));

    // The hand-over of the quotation task.
    Param1 = new QLabel(QStringLiteral("Param1"), this);
    Param1->setObjectName(QStringLiteral("Param1"));
    Param2 = new QLabel(QStringLiteral("Param2"), this);
    Param2->setObjectName(QStringLiteral("Param2"));
    Param3 = new QLabel(QStringLiteral("Param3"), this);
    Param3->setObjectName(QStringLiteral("Param3"));
    // Only Param2 is read in this file: "G" switches Activar and AlCerrar to the quotation-task
    // path. Param1 and Param3 are never read here.
    for (QLabel* p : {Param1, Param2, Param3}) p->setVisible(false);

    // Tabbing follows the rows top to bottom, then the Grabar and Salir buttons.
    setTabOrder(IdProveedor, IdTC);
    setTabOrder(IdTC, Destino);
    setTabOrder(Destino, IdTp);
    setTabOrder(IdTp, IdPais);
    setTabOrder(IdPais, cbMoneda);
    setTabOrder(cbMoneda, Invoice);
    setTabOrder(Invoice, TipoContenedor);
    setTabOrder(TipoContenedor, Agencia);
    setTabOrder(Agencia, Ano);
    setTabOrder(Ano, TipoOrden);
    setTabOrder(TipoOrden, ChkIVA);
    setTabOrder(ChkIVA, btActualizar);
    setTabOrder(btActualizar, btRegresar);

    // Keys and lookups.
    SeleccionarAlEnfocar(IdProveedor);
    SeleccionarAlEnfocar(Destino);
    FiltrarTeclas(Destino, {Filtro::Mayusculas});
    // Each code box opens its own lookup code on a double-click or on F1 key release; returning
    // true consumes F1, and any other key returns false and is not handled here.
    const std::pair<QLineEdit*, short> consultas[] = {{IdProveedor, 3}, {IdTC, 4}, {IdTp, 5}, {IdPais, 6}};
    for (auto [campo, codigo] : consultas) {
        alDobleClic(campo, [this, codigo] { AbrirConsulta(codigo); });
        alTecla(campo, FaseTecla::Arriba, [this, codigo](QKeyEvent* e) {
            if (e->key() != Qt::Key_F1) return false;
            AbrirConsulta(codigo);
            return true;
        });
    }
    // Validation is skipped while the window is disabled, so focus moving away during that time
    // does not check the supplier or show its name.
    alDesenfocar(IdProveedor, [this] {
        if (isEnabled()) ValidarProveedor(IdProveedor, NombreProveedor);
    });
    // The tag holds the chosen item's data, "1" or "2"; Grabar sends it as TIPOCONTENEDOR. It
    // starts as "0" in Cargar, so with no choice 0 is sent.
    on(TipoContenedor, &QComboBox::activated,
       [this](int i) { SetTag(TipoContenedor, TipoContenedor->itemData(i).toString()); });
    on(TipoOrden, &QComboBox::activated, [this](int i) { SetTag(TipoOrden, TipoOrden->itemData(i).toString()); });
    on(btActualizar, &QPushButton::clicked, [this] { Grabar(); });
    on(btRegresar, &QPushButton::clicked, [this] { close(); });
}

void frmMov_OrdenesNew::Cargar() {
    CargarMonedas(cbMoneda);
    // Reset on each load, so AlCerrar opens the order editor only for an order saved since this
    // load.
    OrdenGrabada = false;
    CargarAgencias();
    CargarAnos();
    LlenarComboLista(TipoOrden, QStringLiteral("Descripcion"), QStringLiteral("idTipoOC"),
                     Command::sql(QStringLiteral("SELECT IDTIPOOC, IDTIPOOC + ' - ' + TIPOOC AS DESCRIPCION FROM TIPOSOC "
                                                 "WHERE ISNULL(SELECTABLE,0) = 1 ORDER BY IDTIPOOC")));
    // If no item reads exactly "L - Local", findText gives -1 and the combo shows nothing, yet the
    // tag below is still "L".
    TipoOrden->setCurrentIndex(TipoOrden->findText(QStringLiteral("L - Local")));
    SetTag(TipoOrden, QStringLiteral("L"));
    TipoContenedor->clear();
    SetTag(TipoContenedor, QStringLiteral("0"));
    TipoContenedor->addItem(QStringLiteral("Contenedor Completo"), QStringLiteral("1"));
    TipoContenedor->addItem(QStringLiteral("Carga Consolidada"), QStringLiteral("2"));
    // No container type starts selected, which leaves the tag at "0".
    TipoContenedor->setCurrentIndex(-1);
}

void frmMov_OrdenesNew::CargarAgencias() {
    Agencia->clear();
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetAgencias")).p(QStringLiteral("OPCION"), "A"));
    // The selected row is the last one whose IDAGENCIA equals its AGC, or the first row when none
    // does. An empty result leaves index -1, which Grabar rejects.
    int elegida = 0;
    for (int r = 0; r < rs.RecordCount(); ++r) {
        Agencia->addItem(rs.valor(r, "IDAGENCIA").str() + QStringLiteral(" - ") + rs.valor(r, "NOMBRE").str());
        if (rs.valor(r, "IDAGENCIA").str() == rs.valor(r, "AGC").str()) elegida = r;
    }
    Agencia->setCurrentIndex(Agencia->count() ? elegida : -1);
}

void frmMov_OrdenesNew::CargarAnos() {
    Ano->clear();
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetAgencias")).p(QStringLiteral("OPCION"), "B"));
    for (int r = 0; r < rs.RecordCount(); ++r) Ano->addItem(rs.valor(r, "IDANO").str());
    // The first year returned is selected; with no rows the index stays -1 and Grabar refuses to
    // save.
    Ano->setCurrentIndex(Ano->count() ? 0 : -1);
}

void frmMov_OrdenesNew::Activar() {
    Usuario->setText(UsuarioActual);
    Fecha->setText(FormatoFecha(FechaServidor(), QStringLiteral("dd-MMM-yyyy")));
    // Outside the task path, focus moves to the supplier only on the first activation, so coming
    // back from a lookup keeps focus where it was.
    if (Param2->text() == QLatin1String("G")) PrellenarDesdeTarea();
    else if (activaciones() == 1) IdProveedor->setFocus();
}

void frmMov_OrdenesNew::PrellenarDesdeTarea() {
    Ventana* tarea = Ventanas::cargada(QStringLiteral("frmTask_CotizarDetalle"));
    if (!tarea) return;
    auto de = [tarea](const char* nombre) { return tarea->control(QLatin1String(nombre)); };
    IdProveedor->setText(orv::Tag(de("sProveedor")));
    NombreProveedor->setText(textoDe(de("sProveedor")));
    const std::pair<QLineEdit*, const char*> campos[] = {{IdTC, "IdTc"}, {IdTp, "IdTp"}, {IdPais, "IdPais"}};
    for (auto [campo, nombre] : campos) {
        SetTag(campo, orv::Tag(de(nombre)));
        campo->setText(textoDe(de(nombre)));
    }
    Destino->setText(textoDe(de("Destino")));
    // The currency is matched against the first five characters of each item, trimmed; the last
    // match wins, and with no match the first item is selected. Grabar sends the same five
    // characters back as IDMONEDA.
    const QString moneda = orv::Tag(de("IdMoneda")).trimmed();
    int m = 0;
    for (int i = 0; i < cbMoneda->count(); ++i)
        if (cbMoneda->itemText(i).left(5).trimmed() == moneda) m = i;
    cbMoneda->setCurrentIndex(cbMoneda->count() ? m : -1);
    const QString agencia = orv::Tag(de("sAgencia"));
    int a = 0;
    for (int i = 0; i < Agencia->count(); ++i)
        if (Agencia->itemText(i).left(2) == agencia) a = i;
    Agencia->setCurrentIndex(Agencia->count() ? a : -1);
    // The copied values are locked; Invoice, container, year, order type and the tax box stay
    // editable.
    for (QWidget* w : std::initializer_list<QWidget*>{IdProveedor, IdTC, Destino, IdTp, IdPais, cbMoneda, Agencia})
        w->setEnabled(false);
    if (activaciones() == 1) Invoice->setFocus();
}

void frmMov_OrdenesNew::AbrirConsulta(short codigo) {
    // The hand-over comes first: the lookup sets itself up as it loads.
    TipoConsulta = codigo;
    AbrirHija(Ventanas::obtener(QStringLiteral("frmConsultas")));
}

void frmMov_OrdenesNew::Grabar() {
    auto falta = [](const QString& mensaje, QWidget* campo) {
        MsgBox(mensaje, QStringLiteral("ERROR"), MsgIcon::Information);
        // Focus moves only to an enabled control, because in the task path most of the checked
        // fields are disabled.
        if (campo->isEnabled()) campo->setFocus();
    };
    // Checks run in order and stop at the first failure. The supplier is checked by its text;
    // price type, terms and country are checked by the tags that the lookups or the task set.
    if (IdProveedor->text().trimmed().isEmpty()) return falta(QStringLiteral("DEBE SELECCIONAR UN PROVEEDOR VALIDO"), IdProveedor);
    if (orv::Tag(IdTC).trimmed().isEmpty()) return falta(QStringLiteral("DEBE SELECCIONAR UN TIPO DE PRECIO"), IdTC);
    if (orv::Tag(IdTp).trimmed().isEmpty()) return falta(QStringLiteral("DEBE SELECCIONAR UN TIPO DE PAGO"), IdTp);
    if (orv::Tag(IdPais).trimmed().isEmpty()) return falta(QStringLiteral("DEBE SELECCIONAR UN PAIS DE PROCEDENCIA"), IdPais);
    if (Ano->currentIndex() < 0) return falta(QString::fromUtf8("NO HAY UN AÑO DE OPERACION PARA SELECCIONAR"), Ano);
    if (Agencia->currentIndex() < 0) return falta(QStringLiteral("NO HAY UNA AGENCIA DESTINO PARA SELECCIONAR"), Agencia);

    const QString tipo = orv::Tag(TipoOrden);
    // The tax flag is sent as "S" only for local orders ("L"); the checkbox is ignored for every
    // other type.
    const bool iva = tipo == QLatin1String("L") && ChkIVA->isChecked();
    // Year, price type and terms are parsed with toLongLong, so text that is not a number is sent
    // as 0.
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxSetOrdenesCompra"))
                                      .p(QStringLiteral("OPCION"), "O")
                                      .p(QStringLiteral("IDANO"), Ano->currentText().trimmed().toLongLong())
                                      .p(QStringLiteral("IDTC"), orv::Tag(IdTC).trimmed().toLongLong())
                                      .p(QStringLiteral("IDTP"), orv::Tag(IdTp).trimmed().toLongLong())
                                      .p(QStringLiteral("DESTINO"), Destino->text())
                                      .p(QStringLiteral("IDPROVEEDOR"), IdProveedor->text())
                                      .p(QStringLiteral("INVOICE"), Invoice->text())
                                      .p(QStringLiteral("TIPOCONTENEDOR"), ValNumero(orv::Tag(TipoContenedor)))
                                      .p(QStringLiteral("IDUSUARIO"), UsuarioActual)
                                      .p(QStringLiteral("IDMONEDA"), cbMoneda->currentText().left(5))
                                      .p(QStringLiteral("TIPO"), tipo)
                                      .p(QStringLiteral("IDPAIS"), orv::Tag(IdPais))
                                      .p(QStringLiteral("IDAGENCIA"), Agencia->currentText().left(2))
                                      .p(QStringLiteral("IVA"), iva ? "S" : "N"));
    // An empty result or a nonzero ERROR shows ERRDESC, or a fixed message when no row came back,
    // and keeps the window open for correction.
    if (rs.vacio() || rs["ERROR"].entero() != 0) {
        MsgBox(rs.vacio() ? QStringLiteral("EL SERVIDOR NO CONFIRMO LA CREACION DE LA ORDEN") : rs["ERRDESC"].str(),
               QStringLiteral("INFO"), MsgIcon::Information);
        return;
    }
    // The new order number stays in Tag for AlCerrar to pass to the editor.
    Tag = QString::number(rs["NUMERO"].entero());
    OrdenGrabada = true;
    close();
}

void frmMov_OrdenesNew::AlCerrar() {
    const bool desdeTarea = Param2->text() == QLatin1String("G");
    // The opener is the task window in the quotation path and the order list otherwise; it is
    // looked up only if loaded, so it can be null.
    Ventana* origen = Ventanas::cargada(desdeTarea ? QStringLiteral("frmTask_CotizarDetalle") : QStringLiteral("frmMov_OrdenesCon"));
    if (OrdenGrabada) {
        // The order editor opens on the new order; the opener stays disabled
        // until the editor closes.
        if (Ventana* editor = Ventanas::obtener(QStringLiteral("frmMov_OrdenesData"))) {
            // Tag "N" and the Numero label are set before Mostrar; the return skips Devolver.
            editor->Tag = QStringLiteral("N");
            if (desdeTarea) editor->setProperty("Origen", QStringLiteral("frmTask_CotizarDetalle"));
            if (auto* n = editor->control<QLabel>(QStringLiteral("Numero"))) n->setText(Tag);
            editor->Mostrar();
            return;
        }
    }
    // Reached when nothing was saved, or when the order editor could not be obtained.
    Devolver(origen);
}

}  // namespace orv
