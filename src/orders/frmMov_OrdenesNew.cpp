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

namespace orv {

namespace {

// The text a control of another window shows (label, text box or combo).
QString textoDe(const QWidget* w) {
    if (auto* l = qobject_cast<const QLabel*>(w)) return l->text();
    return w ? TextoCampo(w) : QString();
}

}  // namespace

frmMov_OrdenesNew::frmMov_OrdenesNew() : Ventana(QStringLiteral("frmMov_OrdenesNew")) {
    setWindowTitle(QStringLiteral("Nueva orden de compra"));
    setFixedSize(tw(8100), tw(7260));
    setEnterComoTab(true);

    constexpr int xL = 240, xC = 2400, wC = 5400, h = 345, paso = 440;
    int y = 240;
    auto caption = [&](const QString& texto) {
        auto* l = new QLabel(texto, this);
        l->setGeometry(tw(xL), tw(y), tw(xC - xL - 60), tw(h));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    };
    auto fila = [&](const QString& texto, QWidget* w, int ancho = 5400) {
        caption(texto);
        w->setGeometry(tw(xC), tw(y), tw(ancho), tw(h));
        y += paso;
    };
    auto linea = [&](const char* nombre, int max) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(nombre));
        if (max > 0) e->setMaxLength(max);
        return e;
    };
    auto combo = [&](const char* nombre) {
        auto* c = new QComboBox(this);
        c->setObjectName(QLatin1String(nombre));
        return c;
    };
    auto dato = [&](const char* nombre) {
        auto* l = new QLabel(this);
        l->setObjectName(QLatin1String(nombre));
        l->setFrameShape(QFrame::StyledPanel);
        return l;
    };
    const QColor consulta = vbColor(0x0080C0FF);
    auto colorConsulta = [&](QLineEdit* e) {
        QPalette p = e->palette();
        p.setColor(QPalette::Base, consulta);
        e->setPalette(p);
    };

    Usuario = dato("Usuario");
    fila(QStringLiteral("Usuario:"), Usuario, 1800);
    Fecha = dato("Fecha");
    fila(QStringLiteral("Fecha:"), Fecha, 1800);
    IdProveedor = linea("IdProveedor", 5);
    NombreProveedor = dato("NombreProveedor");
    NombreProveedor->setGeometry(tw(xC + 1000), tw(y), tw(wC - 1000), tw(h));
    fila(QStringLiteral("Proveedor:"), IdProveedor, 900);
    IdTC = linea("IdTC", 0);
    fila(QStringLiteral("Tipo de Precio:"), IdTC);
    Destino = linea("Destino", 100);
    fila(QStringLiteral("Destino Cubierto:"), Destino);
    IdTp = linea("IdTp", 0);
    fila(QStringLiteral("Terminos de Pago:"), IdTp);
    IdPais = linea("IdPais", 0);
    fila(QStringLiteral("Pais de Procedencia:"), IdPais);
    cbMoneda = combo("cbMoneda");
    cbMoneda->setFont(QFont(QStringLiteral("Courier New"), 9));
    fila(QStringLiteral("Moneda:"), cbMoneda, 3600);
    Invoice = linea("Invoice", 100);
    fila(QStringLiteral("Invoice / Cotizacion:"), Invoice);
    TipoContenedor = combo("TipoContenedor");
    fila(QStringLiteral("Tipo Contenedor:"), TipoContenedor, 3000);
    Agencia = combo("Agencia");
    fila(QStringLiteral("Agencia Destino:"), Agencia, 3000);
    Ano = combo("Ano");
    fila(QString::fromUtf8("Año de Operacion:"), Ano, 1500);
    TipoOrden = combo("TipoOrden");
    fila(QStringLiteral("Tipo de Orden:"), TipoOrden, 3000);
    ChkIVA = new QCheckBox(QStringLiteral("El Precio Incluye Impuesto Sobre Ventas (Compras Locales)"), this);
    ChkIVA->setObjectName(QStringLiteral("ChkIVA"));
    ChkIVA->setGeometry(tw(xC), tw(y), tw(wC + 300), tw(h));
    y += paso + 120;

    for (QLineEdit* e : {IdProveedor, IdTC, IdTp, IdPais}) colorConsulta(e);
    // Terms and country are filled only by their lookups.
    for (QLineEdit* e : {IdTC, IdTp, IdPais}) e->setReadOnly(true);

    auto* barra = new QFrame(this);
    barra->setGeometry(0, tw(y), width(), height() - tw(y));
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
    for (QLabel* p : {Param1, Param2, Param3}) p->setVisible(false);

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
    const std::pair<QLineEdit*, short> consultas[] = {{IdProveedor, 3}, {IdTC, 4}, {IdTp, 5}, {IdPais, 6}};
    for (auto [campo, codigo] : consultas) {
        alDobleClic(campo, [this, codigo] { AbrirConsulta(codigo); });
        alTecla(campo, FaseTecla::Arriba, [this, codigo](QKeyEvent* e) {
            if (e->key() != Qt::Key_F1) return false;
            AbrirConsulta(codigo);
            return true;
        });
    }
    alDesenfocar(IdProveedor, [this] {
        if (isEnabled()) ValidarProveedor(IdProveedor, NombreProveedor);
    });
    on(TipoContenedor, &QComboBox::activated,
       [this](int i) { SetTag(TipoContenedor, TipoContenedor->itemData(i).toString()); });
    on(TipoOrden, &QComboBox::activated, [this](int i) { SetTag(TipoOrden, TipoOrden->itemData(i).toString()); });
    on(btActualizar, &QPushButton::clicked, [this] { Grabar(); });
    on(btRegresar, &QPushButton::clicked, [this] { close(); });
}

void frmMov_OrdenesNew::Cargar() {
    CargarMonedas(cbMoneda);
    OrdenGrabada = false;
    CargarAgencias();
    CargarAnos();
    LlenarComboLista(TipoOrden, QStringLiteral("Descripcion"), QStringLiteral("idTipoOC"),
                     Command::sql(QStringLiteral("SELECT IDTIPOOC, IDTIPOOC + ' - ' + TIPOOC AS DESCRIPCION FROM TIPOSOC "
                                                 "WHERE ISNULL(SELECTABLE,0) = 1 ORDER BY IDTIPOOC")));
    TipoOrden->setCurrentIndex(TipoOrden->findText(QStringLiteral("L - Local")));
    SetTag(TipoOrden, QStringLiteral("L"));
    TipoContenedor->clear();
    SetTag(TipoContenedor, QStringLiteral("0"));
    TipoContenedor->addItem(QStringLiteral("Contenedor Completo"), QStringLiteral("1"));
    TipoContenedor->addItem(QStringLiteral("Carga Consolidada"), QStringLiteral("2"));
    TipoContenedor->setCurrentIndex(-1);
}

void frmMov_OrdenesNew::CargarAgencias() {
    Agencia->clear();
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetAgencias")).p(QStringLiteral("OPCION"), "A"));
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
    Ano->setCurrentIndex(Ano->count() ? 0 : -1);
}

void frmMov_OrdenesNew::Activar() {
    Usuario->setText(UsuarioActual);
    Fecha->setText(FormatoFecha(FechaServidor(), QStringLiteral("dd-MMM-yyyy")));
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
        if (campo->isEnabled()) campo->setFocus();
    };
    if (IdProveedor->text().trimmed().isEmpty()) return falta(QStringLiteral("DEBE SELECCIONAR UN PROVEEDOR VALIDO"), IdProveedor);
    if (orv::Tag(IdTC).trimmed().isEmpty()) return falta(QStringLiteral("DEBE SELECCIONAR UN TIPO DE PRECIO"), IdTC);
    if (orv::Tag(IdTp).trimmed().isEmpty()) return falta(QStringLiteral("DEBE SELECCIONAR UN TIPO DE PAGO"), IdTp);
    if (orv::Tag(IdPais).trimmed().isEmpty()) return falta(QStringLiteral("DEBE SELECCIONAR UN PAIS DE PROCEDENCIA"), IdPais);
    if (Ano->currentIndex() < 0) return falta(QString::fromUtf8("NO HAY UN AÑO DE OPERACION PARA SELECCIONAR"), Ano);
    if (Agencia->currentIndex() < 0) return falta(QStringLiteral("NO HAY UNA AGENCIA DESTINO PARA SELECCIONAR"), Agencia);

    const QString tipo = orv::Tag(TipoOrden);
    const bool iva = tipo == QLatin1String("L") && ChkIVA->isChecked();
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
    if (rs.vacio() || rs["ERROR"].entero() != 0) {
        MsgBox(rs.vacio() ? QStringLiteral("EL SERVIDOR NO CONFIRMO LA CREACION DE LA ORDEN") : rs["ERRDESC"].str(),
               QStringLiteral("INFO"), MsgIcon::Information);
        return;
    }
    Tag = QString::number(rs["NUMERO"].entero());
    OrdenGrabada = true;
    close();
}

void frmMov_OrdenesNew::AlCerrar() {
    const bool desdeTarea = Param2->text() == QLatin1String("G");
    Ventana* origen = Ventanas::cargada(desdeTarea ? QStringLiteral("frmTask_CotizarDetalle") : QStringLiteral("frmMov_OrdenesCon"));
    if (OrdenGrabada) {
        // The order editor opens on the new order; the opener stays disabled
        // until the editor closes.
        if (Ventana* editor = Ventanas::obtener(QStringLiteral("frmMov_OrdenesData"))) {
            editor->Tag = QStringLiteral("N");
            if (desdeTarea) editor->setProperty("Origen", QStringLiteral("frmTask_CotizarDetalle"));
            if (auto* n = editor->control<QLabel>(QStringLiteral("Numero"))) n->setText(Tag);
            editor->Mostrar();
            return;
        }
    }
    Devolver(origen);
}

}  // namespace orv
