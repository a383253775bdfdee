/*
 * Keeps the supplier catalog: a list window that searches suppliers and an editor window that
 * reads, checks and writes one supplier with its bank lines and default expenses. The list hands a
 * row to the editor in PasarFila and, in consult mode, hides every write button there by object
 * name. The editor reads the supplier once per Cargar when Activar sees an existing record. Grabar
 * checks the required boxes and asks for a new code once; on a branch it writes to the central
 * server before the local one, then writes the accounts, refreshes the list and closes. The bank
 * lines switch one tab page between a list and a form, and the default expenses are reread each
 * time their tab becomes current.
 */
#include "catalogs/frmCat_Proveedores.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidgetItem>
#include <QVBoxLayout>
#include "platform/ui/forma.h"

#include "catalogs/cajacuenta.h"
#include "core/datos.h"
#include "core/session.h"
#include "platform/base/valnumero.h"
#include "platform/db/conexion.h"
#include "platform/db/recordset.h"
#include "platform/ui/consulta.h"
#include "platform/ui/controls/datacombo.h"
#include "platform/ui/controls/listview.h"
#include "platform/ui/controls/maskededit.h"
#include "platform/ui/controls/tabs.h"
#include "platform/ui/controls/toolbar.h"

namespace orv {

namespace {

// Window class names. The list links to the editor through the first, and the editor finds the
// open list through the second, both on close and after a save.
const QString kEditorProveedores = QStringLiteral("frmCat_ProveedoresNData");
const QString kListaProveedores = QStringLiteral("frmCat_ProveedoresNCon");

// The boxes the supplier record fills as text: (box, column of the read).
const QList<QPair<const char*, const char*>> kTextos = {
    {"NOMBRE", "Nombre"}, {"RazonSocial", "RazonSocial"}, {"DIRECCION", "Direccion"}, {"ESTADO", "Estado"},
    {"CIUDAD", "CIUDAD"}, {"IdPais", "IdPais"}, {"PAIS", "PAIS"}, {"CODIGO_POSTAL", "CODIGO_POSTAL"},
    {"TELEFONOS", "Telefonos"}, {"EMAIL", "eMail"}, {"WEB_SITE", "WEB_SITE"}, {"V_NOMBRE", "V_NOMBRE"},
    {"V_TELEFONO", "V_TELEFONO"}, {"V_MOVIL", "V_MOVIL"}, {"V_EMAIL", "V_EMAIL"}, {"Nit", "Nit"},
    {"CardCode", "CardCode"}, {"FEIDTipoDocumento", "FEIDTipoDocumento"}, {"FETipoDocumento", "FETipoDocumento"},
    {"FENumeroDocumento", "FENumeroDocumento"}, {"IdActividad", "IdActividad"}, {"Actividad", "Actividad"},
    {"NRC", "NRC"}, {"FESVZip", "FESVZip"}};

// Turns a check into "S" or "N", the flag form the write procedure takes. GetProveedor reads flags
// back by comparing with "S", so any other stored value shows unchecked.
QString SN(const QCheckBox* c) { return c->isChecked() ? QStringLiteral("S") : QStringLiteral("N"); }

}  // namespace

// ================================================================= list

frmCat_ProveedoresNCon::frmCat_ProveedoresNCon()
    : ListaCatalogo({
          .clase = kListaProveedores,
          .caption = QStringLiteral("Catalogo de Proveedores"),
          .titulo = QString(),
          .aspecto = AspectoLista::Barra,
          .lectura = LecturaLista::AlBuscar,
          .leer = [](const QString& consulta) {
              // Option "B" with the typed search text. With LecturaLista::AlBuscar the list is
              // read from this call only when a search runs.
              return Command::proc(QStringLiteral("ruxGetProveedores")).p(QStringLiteral("Opcion"), "B").p(QStringLiteral("Consulta"), consulta);
          },
          .columnas = {{QStringLiteral("CODIGO"), QStringLiteral("IdProveedor"), 0},
                       {QStringLiteral("NOMBRE"), QStringLiteral("Nombre"), 5000},
                       {QStringLiteral("RAZON SOCIAL"), QStringLiteral("RazonSocial"), 5000},
                       {QStringLiteral("NIT"), QStringLiteral("Nit"), 1440}},
          .editor = kEditorProveedores,
          .cajaId = QStringLiteral("IDPROVEEDOR"),
          .marcador = QString(),  // the editor's code box shows its design text "Auto."
          .barra = {{QStringLiteral("N"), QStringLiteral("Nuevo"), QStringLiteral("Agregar Rango")},
                    {QStringLiteral("M"), QStringLiteral("Modificar"), QStringLiteral("Modificar Rango")},
                    {QStringLiteral("E"), QStringLiteral("Eliminar"), QStringLiteral("Eliminar Rango")},
                    {QStringLiteral("C"), QStringLiteral("Consultar"), QString()},
                    {QStringLiteral("S"), QStringLiteral("Salir"), QStringLiteral("Menu Principal")}},
          .largoConsulta = 100,
          .tamano = QSize(12500, 6500),
      }) {}

// Clears the consult flag so a row opened to edit keeps its write buttons, even right after a
// consult.
void frmCat_ProveedoresNCon::ModificarProveedor() {
    m_consulta = false;
    Modificar();
}

// The flag only counts while Modificar runs, since PasarFila reads it then. It is cleared straight
// after, so a row passed later gets its write buttons back.
void frmCat_ProveedoresNCon::ConsultarProveedor() {
    m_consulta = true;
    Modificar();
    m_consulta = false;
}

// Only the "C" key is handled here. Any other key does nothing in this method.
void frmCat_ProveedoresNCon::Accion(const QString& clave) {
    if (clave == QLatin1String("C")) ConsultarProveedor();
}

// The base class passes the row first. Only after that are the buttons hidden, and only for a
// consult.
void frmCat_ProveedoresNCon::PasarFila(Ventana* editor, QTreeWidgetItem* fila) {
    ListaCatalogo::PasarFila(editor, fila);
    // The names hidden below are the object names the editor gives its save, bank-line and expense
    // buttons. A name with no control is skipped by the null check.
    if (!m_consulta) return;
    // A read-only consult: nothing of the supplier, its bank lines or its
    // default expenses can be written.
    for (const char* boton : {"btActualizar", "cNuevo", "cModificar", "cEliminar", "cGastosAdd", "cGastosDel"})
        if (QWidget* b = editor->control(QLatin1String(boton))) b->hide();
}

// =============================================================== editor

frmCat_ProveedoresNData::frmCat_ProveedoresNData() : Ventana(kEditorProveedores) {
    setWindowTitle(QStringLiteral("Proveedores"));
    setFont(QFont(QStringLiteral("Tahoma"), 9));
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(tw(180), tw(120), tw(180), tw(120));


    // A box filled from its pick list, never typed into.
    auto bloqueada = [](QLineEdit* e) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::ClickFocus);
        return e;
    };

    // Above the tabs: code, names, active flag and the two buttons.
    auto* cabeza = new QGridLayout;
    // The code box shows "Auto." until a code is read or requested. Grabar's required check trims
    // this text, and "Auto." is not empty, so a new supplier passes that check before it has a
    // code.
    IDPROVEEDOR = bloqueada(Caja(this, QStringLiteral("IDPROVEEDOR"), 5));
    IDPROVEEDOR->setText(QStringLiteral("Auto."));
    IDPROVEEDOR->setFixedWidth(tw(1200));
    NOMBRE = Caja(this, QStringLiteral("NOMBRE"), 100);
    RazonSocial = Caja(this, QStringLiteral("RazonSocial"), 100);
    Activo = new QCheckBox(QStringLiteral("Proveedor Activo"), this);
    Activo->setObjectName(QStringLiteral("Activo"));
    btActualizar = new QPushButton(style()->standardIcon(QStyle::SP_DialogSaveButton), QStringLiteral("Grabar"), this);
    btActualizar->setObjectName(QStringLiteral("btActualizar"));
    btRegresar = new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("Salir"), this);
    btRegresar->setObjectName(QStringLiteral("btRegresar"));
    // Leaves "Salir" with no check of its own; its click goes straight to close().
    SinValidar(btRegresar);
    cabeza->addWidget(RotuloFila(this, QStringLiteral("Código:")), 0, 0);
    cabeza->addWidget(IDPROVEEDOR, 0, 1, Qt::AlignLeft);
    cabeza->addWidget(Activo, 0, 2);
    cabeza->addWidget(RotuloFila(this, QStringLiteral("Nombre Comercial:")), 1, 0);
    cabeza->addWidget(NOMBRE, 1, 1, 1, 2);
    cabeza->addWidget(RotuloFila(this, QStringLiteral("Razón Social:")), 2, 0);
    cabeza->addWidget(RazonSocial, 2, 1, 1, 2);
    auto* botones = new QVBoxLayout;
    botones->addWidget(btActualizar);
    botones->addWidget(btRegresar);
    botones->addStretch(1);
    // The two buttons share column 3 and span all three header rows. Column 2 stretches, so the
    // names fill the width.
    cabeza->addLayout(botones, 0, 3, 3, 1);
    cabeza->setColumnStretch(2, 1);
    raiz->addLayout(cabeza);

    // The audit block.
    auto* grupo = new QGroupBox(QStringLiteral("Informacion de Auditoria"), this);
    auto* al = new QGridLayout(grupo);
    // GetProveedor fills these labels. A null user is shown as "N/A", and a date is passed to
    // FechaAuditoria with "N/A" as its fallback.
    IdUsuarioCrea = Control<QLabel>(grupo, QStringLiteral("IdUsuarioCrea"));
    FechaCrea = Control<QLabel>(grupo, QStringLiteral("FechaCrea"));
    IdUsuarioModifica = Control<QLabel>(grupo, QStringLiteral("IdUsuarioModifica"));
    FechaModifica = Control<QLabel>(grupo, QStringLiteral("FechaModifica"));
    al->addWidget(RotuloFila(grupo, QStringLiteral("Generado Por:")), 0, 0);
    al->addWidget(IdUsuarioCrea, 0, 1);
    al->addWidget(FechaCrea, 0, 2);
    al->addWidget(RotuloFila(grupo, QStringLiteral("Ultima Modificación:")), 1, 0);
    al->addWidget(IdUsuarioModifica, 1, 1);
    al->addWidget(FechaModifica, 1, 2);
    al->setColumnStretch(2, 1);
    raiz->addWidget(grupo);

    // Tab order counts. Indices run 0 Generales, 1 Contactos, 2 Contable, 3 Transferencias, 4
    // Cuenta por Pagar, 5 FE Salvador. Activar hides 3 and 4 by number, and the currentChanged
    // handler loads expenses on 4.
    SSTab1 = new Tabs(QStringLiteral("SSTab1"), this);
    raiz->addWidget(SSTab1, 1);
    // Adds a tab page with a grid and returns both, so each block below lays out its page the same
    // way.
    auto pagina = [this](const QString& caption) {
        QWidget* p = SSTab1->AgregarTab(caption);
        auto* g = new QGridLayout(p);
        g->setVerticalSpacing(tw(90));
        return std::pair{p, g};
    };

    {  // Generales
        auto [p, g] = pagina(QStringLiteral("Generales"));
        FilaRejilla(g, 0, QStringLiteral("DIRECCION:"), Caja(p, QStringLiteral("DIRECCION"), 100), 2);
        FilaRejilla(g, 1, QStringLiteral("ESTADO:"), Caja(p, QStringLiteral("ESTADO"), 50), 2);
        FilaRejilla(g, 2, QStringLiteral("CIUDAD:"), Caja(p, QStringLiteral("CIUDAD"), 50), 2);
        // Filled only from the country pick list (zConsultas, type 1), which gets IdPais and PAIS
        // as its two targets. Grabar requires this box.
        auto* idPais = bloqueada(Caja(p, QStringLiteral("IdPais"), 5));
        idPais->setFixedWidth(tw(900));
        {
            QWidget* segundo = bloqueada(Caja(p, QStringLiteral("PAIS"), 50));
            // No span is given here, so the row's box stays in column 1 and the name box goes
            // beside it in column 2.
            FilaRejilla(g, 3, QStringLiteral("PAIS:"), idPais);
            g->addWidget(segundo, 3, 2);
        }
        FilaRejilla(g, 4, QStringLiteral("ZIP / CP:"), Caja(p, QStringLiteral("CODIGO_POSTAL"), 10), 2);
        FilaRejilla(g, 5, QStringLiteral("TELEFONOS:"), Caja(p, QStringLiteral("TELEFONOS"), 50), 2);
        FilaRejilla(g, 6, QStringLiteral("PAGINA WEB:"), Caja(p, QStringLiteral("WEB_SITE"), 200), 2);
        FilaRejilla(g, 7, QStringLiteral("E-MAIL:"), Caja(p, QStringLiteral("EMAIL"), 200), 2);
        // List-only combo. Its ItemChange stores column 1 of the chosen row as the tag, and
        // Escritura sends that tag as a number.
        TipoProveedor = new DataCombo(QStringLiteral("TipoProveedor"), p);
        TipoProveedor->setSoloLista(true);
        FilaRejilla(g, 8, QStringLiteral("TIPO PROVEEDOR:"), TipoProveedor, 2);
        g->setColumnStretch(2, 1);
        g->setRowStretch(9, 1);
    }
    {  // Contactos
        auto [p, g] = pagina(QStringLiteral("Contactos"));
        FilaRejilla(g, 0, QStringLiteral("CONTACTO:"), Caja(p, QStringLiteral("V_NOMBRE"), 100), 2);
        FilaRejilla(g, 1, QStringLiteral("TELEFONO:"), Caja(p, QStringLiteral("V_TELEFONO"), 50), 2);
        FilaRejilla(g, 2, QStringLiteral("MOVIL:"), Caja(p, QStringLiteral("V_MOVIL"), 50), 2);
        FilaRejilla(g, 3, QStringLiteral("E-MAIL:"), Caja(p, QStringLiteral("V_EMAIL"), 200), 2);
        g->setColumnStretch(2, 1);
        g->setRowStretch(4, 1);
    }
    {  // Contable
        auto [p, g] = pagina(QStringLiteral("Contable"));
        lblCuentaPagos = new QLabel(p);
        lblCuentaPagos->setObjectName(QStringLiteral("lblCuentaPagos"));
        lblCuentaAnticipos = new QLabel(p);
        lblCuentaAnticipos->setObjectName(QStringLiteral("lblCuentaAnticipos"));
        // Both account boxes are created with the window and then moved onto the page so they sit
        // in the tab's grid. Each one is given the label that shows its account name.
        CuentaPagos = CrearCajaCuenta(this, QStringLiteral("CuentaPagos"), lblCuentaPagos);
        CuentaAnticipos = CrearCajaCuenta(this, QStringLiteral("CuentaAnticipos"), lblCuentaAnticipos);
        CuentaPagos->setParent(p);
        CuentaAnticipos->setParent(p);
        CuentaPagos->setFixedWidth(tw(1800));
        CuentaAnticipos->setFixedWidth(tw(1800));
        {
            QWidget* segundo = lblCuentaPagos;
            FilaRejilla(g, 0, QStringLiteral("Cuenta para Pagos:"), CuentaPagos);
            g->addWidget(segundo, 0, 2);
        }
        {
            QWidget* segundo = lblCuentaAnticipos;
            FilaRejilla(g, 1, QStringLiteral("Cuenta para Anticipos:"), CuentaAnticipos);
            g->addWidget(segundo, 1, 2);
        }
        FilaRejilla(g, 2, QStringLiteral("Numero de Id. Tributaria:"), Caja(p, QStringLiteral("Nit"), 20), 2);
        // Three tax flags kept apart by the toggled handlers at the end of the constructor.
        chkRetenedor = new QCheckBox(p);
        chkRetenedor->setObjectName(QStringLiteral("chkRetenedor"));
        chkISR = new QCheckBox(p);
        chkISR->setObjectName(QStringLiteral("chkISR"));
        chkPC = new QCheckBox(p);
        chkPC->setObjectName(QStringLiteral("chkPC"));
        FilaRejilla(g, 3, QStringLiteral("Agente Retenedor:"), chkRetenedor, 2);
        FilaRejilla(g, 4, QStringLiteral("Retener ISR:"), chkISR, 2);
        FilaRejilla(g, 5, QStringLiteral("Pequeño Contribuyente:"), chkPC, 2);
        FilaRejilla(g, 6, QStringLiteral("Codigo SAP:"), Caja(p, QStringLiteral("CardCode"), 15), 2);
        g->setColumnStretch(2, 1);
        g->setRowStretch(7, 1);
    }
    {  // Transferencias: the bank lines
        // The list panel and the form panel share one page, and only one is shown at a time.
        // Agregar and Modificar swap to the form; Grabar, Cancelar and each reread swap back.
        QWidget* p = SSTab1->AgregarTab(QStringLiteral("Transferencias"));
        auto* v = new QVBoxLayout(p);
        auto* b = new QHBoxLayout;
        cNuevo = Boton(p, QStringLiteral("cNuevo"), QStringLiteral("Agregar"));
        cModificar = Boton(p, QStringLiteral("cModificar"), QStringLiteral("Modificar"));
        cEliminar = Boton(p, QStringLiteral("cEliminar"), QStringLiteral("Eliminar"));
        b->addWidget(cNuevo);
        b->addWidget(cModificar);
        b->addWidget(cEliminar);
        b->addStretch(1);
        v->addLayout(b);
        fList = new QWidget(p);
        fList->setObjectName(QStringLiteral("fList"));
        auto* lv = new QVBoxLayout(fList);
        lv->setContentsMargins(0, 0, 0, 0);
        lvData = new ListView(QStringLiteral("lvData"), fList);
        // The ID column is sub-item 0 and holds IdTabla, the key sent to update or delete a line.
        // Sub-items 1 to 4 feed Banco, Cuenta, Nombre and Detalle back into the form.
        lvData->AgregarColumna(QStringLiteral("ID"), 0, QStringLiteral("IdTabla"));
        lvData->AgregarColumna(QStringLiteral("Banco"), 3000, QStringLiteral("Banco"));
        lvData->AgregarColumna(QStringLiteral("Cuenta"), 3000, QStringLiteral("Cuenta"));
        lvData->AgregarColumna(QStringLiteral("Nombre"), 3000, QStringLiteral("Nombre"));
        lvData->AgregarColumna(QStringLiteral("Detalle"), 0, QStringLiteral("Detalle"));
        lv->addWidget(lvData);
        v->addWidget(fList, 1);
        fData = new QWidget(p);
        fData->setObjectName(QStringLiteral("fData"));
        auto* gd = new QGridLayout(fData);
        Banco = Caja(fData, QStringLiteral("Banco"), 50);
        Cuenta = Caja(fData, QStringLiteral("Cuenta"), 50);
        NombreCuenta = Caja(fData, QStringLiteral("NombreCuenta"), 50);
        Detalle = new QPlainTextEdit(fData);
        Detalle->setObjectName(QStringLiteral("Detalle"));
        // Tab moves focus out of the detail box instead of typing a tab character.
        Detalle->setTabChangesFocus(true);
        gd->addWidget(RotuloFila(fData, QStringLiteral("Banco:")), 0, 0);
        gd->addWidget(Banco, 0, 1);
        gd->addWidget(RotuloFila(fData, QStringLiteral("No. Cta:")), 1, 0);
        gd->addWidget(Cuenta, 1, 1);
        gd->addWidget(RotuloFila(fData, QStringLiteral("Nombre:")), 2, 0);
        gd->addWidget(NombreCuenta, 2, 1);
        gd->addWidget(RotuloFila(fData, QStringLiteral("Detalle:")), 3, 0, Qt::AlignTop | Qt::AlignRight);
        gd->addWidget(Detalle, 3, 1);
        cGrabar = new QPushButton(style()->standardIcon(QStyle::SP_DialogSaveButton), QString(), fData);
        cGrabar->setObjectName(QStringLiteral("cGrabar"));
        cGrabar->setToolTip(QStringLiteral("Guardar Cambios"));
        cCancelar = new QPushButton(style()->standardIcon(QStyle::SP_ArrowBack), QString(), fData);
        cCancelar->setObjectName(QStringLiteral("cCancelar"));
        cCancelar->setToolTip(QStringLiteral("Cancelar y Regresar al Listado"));
        auto* bd = new QVBoxLayout;
        bd->addWidget(cGrabar);
        bd->addWidget(cCancelar);
        bd->addStretch(1);
        gd->addLayout(bd, 0, 2, 4, 1);
        v->addWidget(fData, 1);
        // The form starts hidden, so the page opens on the list.
        fData->hide();
    }
    {  // Cuenta por Pagar: the default expenses
        QWidget* p = SSTab1->AgregarTab(QStringLiteral("Cuenta por Pagar"));
        auto* v = new QVBoxLayout(p);
        auto* titulo = new QLabel(QStringLiteral("Listado de Gastos por Defecto"), p);
        QFont f = titulo->font();
        f.setBold(true);
        titulo->setFont(f);
        v->addWidget(titulo);
        auto* explica = new QLabel(
            QStringLiteral("En esta lista debera ingresar los gastos que nos factura este proveedor para facilitar la "
                           "validacion de documentos, si no le igresa gastos el sistema mostrara todos."),
            p);
        explica->setWordWrap(true);
        v->addWidget(explica);
        auto* h = new QHBoxLayout;
        // Sub-item 0 holds IdGasto, the key EliminarGasto sends.
        lvGastos = new ListView(QStringLiteral("lvGastos"), p);
        lvGastos->AgregarColumna(QStringLiteral("IdGasto"), 0, QStringLiteral("IdGasto"));
        lvGastos->AgregarColumna(QStringLiteral("Gasto"), 5000, QStringLiteral("Gasto"));
        h->addWidget(lvGastos, 1);
        auto* bg = new QVBoxLayout;
        cGastosAdd = Boton(p, QStringLiteral("cGastosAdd"), QStringLiteral("Agregar"));
        cGastosDel = Boton(p, QStringLiteral("cGastosDel"), QStringLiteral("Eliminar"));
        bg->addWidget(cGastosAdd);
        bg->addWidget(cGastosDel);
        bg->addStretch(1);
        h->addLayout(bg);
        v->addLayout(h, 1);
    }
    {  // FE Salvador
        auto [p, g] = pagina(QStringLiteral("FE Salvador"));
        FilaRejilla(g, 0, QStringLiteral("NRC:"), Caja(p, QStringLiteral("NRC"), 20), 2);
        // The document type pairs its code box with its name box; both are filled by zConsultas2,
        // type 10.
        auto* tipoDoc = bloqueada(Caja(p, QStringLiteral("FEIDTipoDocumento"), 5));
        tipoDoc->setFixedWidth(tw(900));
        {
            QWidget* segundo = bloqueada(Caja(p, QStringLiteral("FETipoDocumento"), 0));
            FilaRejilla(g, 1, QStringLiteral("Tipo Documento:"), tipoDoc);
            g->addWidget(segundo, 1, 2);
        }
        FilaRejilla(g, 2, QStringLiteral("Numero Documento:"), Caja(p, QStringLiteral("FENumeroDocumento"), 50), 2);
        auto* actividad = bloqueada(Caja(p, QStringLiteral("IdActividad"), 5));
        actividad->setFixedWidth(tw(900));
        {
            QWidget* segundo = bloqueada(Caja(p, QStringLiteral("Actividad"), 0));
            FilaRejilla(g, 3, QStringLiteral("Actividad:"), actividad);
            g->addWidget(segundo, 3, 2);
        }
        // The zip pick (zConsultas2, type 9) has only this box as its target; its second target is
        // null.
        auto* zip = bloqueada(Caja(p, QStringLiteral("FESVZip"), 12));
        zip->setFixedWidth(tw(1400));
        FilaRejilla(g, 4, QStringLiteral("Codigo Dept./Muni:"), zip, 2);
        g->setColumnStretch(2, 1);
        g->setRowStretch(5, 1);
    }
    resize(tw(10500), tw(8200));

    on(btActualizar, &QPushButton::clicked, [this] { Grabar(); });
    on(btRegresar, &QPushButton::clicked, [this] { close(); });
    // Stores column 1 of the picked row as the combo's tag. GetProveedor sets the tag straight
    // from the read instead.
    on(TipoProveedor, &DataCombo::ItemChange, [this](int fila) { SetTag(TipoProveedor, TipoProveedor->Columns(fila, 1)); });
    // The tax flags: a small taxpayer neither withholds nor is withheld.
    on(chkPC, &QCheckBox::toggled, [this](bool marcado) {
        if (!marcado) return;
        chkISR->setChecked(false);
        chkRetenedor->setChecked(false);
    });
    for (QCheckBox* c : {chkISR, chkRetenedor})
        on(c, &QCheckBox::toggled, [this](bool marcado) {
            if (marcado) chkPC->setChecked(false);
        });
    // Pick lists.
    auto consulta = [this](const QString& control, std::function<void()> abrir) {
        QWidget* w = Texto(control);
        alDobleClic(w, abrir);
        alTecla(w, FaseTecla::Abajo, [abrir](QKeyEvent* e) {
            if (e->key() != Qt::Key_F1) return false;
            abrir();
            return true;
        });
    };
    // Country: zConsultas, type 1, mode "TXT", with the code box and the name box as targets.
    consulta(QStringLiteral("IdPais"), [this] {
        AbrirConsulta(QStringLiteral("zConsultas"), 1, QStringLiteral("TXT"), Texto(QStringLiteral("IdPais")), Texto(QStringLiteral("PAIS")));
    });
    consulta(QStringLiteral("IdActividad"), [this] {
        AbrirConsulta(QStringLiteral("zConsultas2"), 8, QStringLiteral("TEXT"), Texto(QStringLiteral("IdActividad")),
                      Texto(QStringLiteral("Actividad")));
    });
    consulta(QStringLiteral("FEIDTipoDocumento"), [this] {
        AbrirConsulta(QStringLiteral("zConsultas2"), 10, QStringLiteral("TEXT"), Texto(QStringLiteral("FEIDTipoDocumento")),
                      Texto(QStringLiteral("FETipoDocumento")));
    });
    consulta(QStringLiteral("FESVZip"), [this] {
        AbrirConsulta(QStringLiteral("zConsultas2"), 9, QStringLiteral("TEXT0"), Texto(QStringLiteral("FESVZip")), nullptr);
    });
    // Bank lines and default expenses.
    on(cNuevo, &QPushButton::clicked, [this] { AgregarBanco(); });
    on(cModificar, &QPushButton::clicked, [this] { ModificarBanco(); });
    on(cEliminar, &QPushButton::clicked, [this] { EliminarBanco(); });
    on(cGrabar, &QPushButton::clicked, [this] { GrabarBanco(); });
    // Drops the form without writing and goes back to the list. The form boxes keep their text
    // until the next Agregar or Modificar.
    on(cCancelar, &QPushButton::clicked, [this] {
        fData->hide();
        fList->show();
    });
    on(cGastosAdd, &QPushButton::clicked, [this] { AgregarGasto(); });
    on(cGastosDel, &QPushButton::clicked, [this] { EliminarGasto(); });
    // Index 4 is "Cuenta por Pagar". Its list is read again every time that tab becomes current,
    // not when the supplier loads.
    on(SSTab1, &Tabs::currentChanged, [this](int i) {
        if (i == 4) getGastosProv();
    });
}

// Finds a child line edit by object name. Every name used with it comes from a Caja call in the
// constructor.
QLineEdit* frmCat_ProveedoresNData::Texto(const QString& nombre) const { return control<QLineEdit>(nombre); }

// Fills the type combo from option "09" and sets both account masks. Clearing m_cargado makes the
// next Activar read the supplier again, and the window opens on the first tab.
void frmCat_ProveedoresNData::Cargar() {
    LlenarComboLista(TipoProveedor, QStringLiteral("nTipoProveedor"), QStringLiteral("TipoProveedor"),
                     Command::proc(QStringLiteral("ruxGetProveedores")).p(QStringLiteral("Opcion"), "09"));
    CuentaPagos->setMask(ContaFormatoCuentas);
    CuentaAnticipos->setMask(ContaFormatoCuentas);
    m_cargado = false;
    SSTab1->setTab(0);
}

// NuevoRegistro 0 is an existing supplier, read once per Cargar. Grabar treats -1 as new; for a
// new record the bank and expense tabs are hidden, since both read and write by an IdProveedor
// that does not exist yet.
void frmCat_ProveedoresNData::Activar() {
    if (NuevoRegistro == 0 && !m_cargado) {
        GetProveedor();
        m_cargado = true;
    }
    if (NuevoRegistro == -1) {
        SSTab1->setTabVisible(3, false);
        SSTab1->setTabVisible(4, false);
    }
}

// Hands control back to the open supplier list on close.
void frmCat_ProveedoresNData::AlCerrar() { Devolver(Ventanas::cargada(kListaProveedores)); }

// Sets the five shared pick values and then opens the pick window as a child. AgregarGasto sets
// its values in the same order before its own AbrirHija.
void frmCat_ProveedoresNData::AbrirConsulta(const QString& lista, short tipo, const QString& modo, QWidget* destino,
                                            QWidget* destino2) {
    TipoConsulta = tipo;
    ModoConsulta = modo;
    FormaOrigen = this;
    ControlDestino = destino;
    ControlDestino2 = destino2;
    AbrirHija(Ventanas::obtener(lista));
}

// Option "03" by the code in the box. An empty read returns early and leaves every box as it was,
// including the bank lines.
void frmCat_ProveedoresNData::GetProveedor() {
    IDPROVEEDOR->setReadOnly(true);
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetProveedores"))
                                      .p(QStringLiteral("Opcion"), "03")
                                      .p(QStringLiteral("IdProveedor"), IDPROVEEDOR->text()));
    if (rs.vacio()) return;
    // Each text box in kTextos takes its column from the read. Box and column names differ only
    // where the table lists them apart, such as TELEFONOS from Telefonos.
    for (const auto& [caja, columna] : kTextos) Texto(QLatin1String(caja))->setText(rs[QLatin1String(columna)].str());
    // No box shows the fax. The read value is kept and sent back by Escritura, so a save leaves it
    // unchanged.
    m_fax = rs[QStringLiteral("Fax")].str();
    Activo->setChecked(rs[QStringLiteral("Activo")].str() == QLatin1String("S"));
    chkRetenedor->setChecked(rs[QStringLiteral("Retenedor")].str() == QLatin1String("S"));
    chkISR->setChecked(rs[QStringLiteral("ISR")].str() == QLatin1String("S"));
    chkPC->setChecked(rs[QStringLiteral("PCont")].str() == QLatin1String("S"));
    CuentaAnticipos->setText(rs[QStringLiteral("CuentaAnticipos")].str());
    // Each account label takes the c-prefixed column from the read, not the account code.
    lblCuentaAnticipos->setText(rs[QStringLiteral("cCuentaAnticipos")].str());
    CuentaPagos->setText(rs[QStringLiteral("CuentaPagos")].str());
    lblCuentaPagos->setText(rs[QStringLiteral("cCuentaPagos")].str());
    const QString na = QStringLiteral("N/A");
    IdUsuarioCrea->setText(rs[QStringLiteral("IdUsuarioCrea")].esNulo() ? na : rs[QStringLiteral("IdUsuarioCrea")].str());
    FechaCrea->setText(FechaAuditoria(rs[QStringLiteral("FechaCrea")], na));
    IdUsuarioModifica->setText(rs[QStringLiteral("IdUsuarioModifica")].esNulo() ? na : rs[QStringLiteral("IdUsuarioModifica")].str());
    FechaModifica->setText(FechaAuditoria(rs[QStringLiteral("FechaModifica")], na));
    // The combo's shown text and its tag come from two columns. A reload without ItemChange still
    // sends the right type number.
    TipoProveedor->setText(rs[QStringLiteral("nTipoProveedor")].str());
    SetTag(TipoProveedor, rs[QStringLiteral("TipoProveedor")].str());
    // The bank lines are read last, with the same code.
    GetCuentasBancarias();
}

// Builds the ruxSetProveedores call for "04" new or "05" change; Grabar uses it for both the
// central and local writes. Some parameter names differ from their box names, for example IDPAIS
// from IdPais and FEIdTipoDocumento from FEIDTipoDocumento.
Command frmCat_ProveedoresNData::Escritura(const QString& opcion) const {
    auto t = [this](const char* caja) { return Texto(QLatin1String(caja))->text(); };
    Command c = Command::proc(QStringLiteral("ruxSetProveedores"));
    c.p(QStringLiteral("Opcion"), opcion)
        .p(QStringLiteral("IDPROVEEDOR"), IDPROVEEDOR->text())
        .p(QStringLiteral("NOMBRE"), NOMBRE->text())
        .p(QStringLiteral("DIRECCION"), t("DIRECCION"))
        .p(QStringLiteral("ESTADO"), t("ESTADO"))
        .p(QStringLiteral("CIUDAD"), t("CIUDAD"))
        .p(QStringLiteral("IDPAIS"), t("IdPais"))
        .p(QStringLiteral("CODIGO_POSTAL"), t("CODIGO_POSTAL"))
        .p(QStringLiteral("TELEFONOS"), t("TELEFONOS"))
        .p(QStringLiteral("FAX"), m_fax)
        .p(QStringLiteral("WEB_SITE"), t("WEB_SITE"))
        .p(QStringLiteral("EMAIL"), t("EMAIL"))
        .p(QStringLiteral("V_NOMBRE"), t("V_NOMBRE"))
        .p(QStringLiteral("V_TELEFONO"), t("V_TELEFONO"))
        .p(QStringLiteral("V_MOVIL"), t("V_MOVIL"))
        .p(QStringLiteral("V_EMAIL"), t("V_EMAIL"))
        .p(QStringLiteral("IDUSUARIO"), UsuarioActual)
        .p(QStringLiteral("CuentaPagos"), ValorCuenta(CuentaPagos))
        .p(QStringLiteral("CuentaAnticipos"), ValorCuenta(CuentaAnticipos))
        .p(QStringLiteral("RazonSocial"), RazonSocial->text())
        .p(QStringLiteral("Nit"), t("Nit"))
        .p(QStringLiteral("Retenedor"), SN(chkRetenedor))
        .p(QStringLiteral("ISR"), SN(chkISR))
        .p(QStringLiteral("PCont"), SN(chkPC))
        .p(QStringLiteral("Activo"), SN(Activo))
        .p(QStringLiteral("TipoProveedor"), static_cast<qint64>(ValNumero(orv::Tag(TipoProveedor))))
        .p(QStringLiteral("CardCode"), t("CardCode"))
        .p(QStringLiteral("NRC"), t("NRC"))
        .p(QStringLiteral("FEIdTipoDocumento"), t("FEIDTipoDocumento"))
        .p(QStringLiteral("FENumeroDocumento"), t("FENumeroDocumento"))
        .p(QStringLiteral("IdActividad"), t("IdActividad"))
        .p(QStringLiteral("FESVZip"), t("FESVZip"));
    return c;
}

// Checks the required boxes in order and shows only the first empty one. For example, an empty
// name with an empty Nit shows only the name message.
void frmCat_ProveedoresNData::Grabar() {
    const struct {
        QString valor;
        const char* mensaje;
    } requeridos[] = {
        {IDPROVEEDOR->text(), "El Codigo es un campo Obligatorio"},
        {NOMBRE->text(), "El Nombre Comercial es un campo obligatorio"},
        {Texto(QStringLiteral("Nit"))->text(), "El Numero de indentificacion tributaria es Obligatorio"},
        {Texto(QStringLiteral("IdPais"))->text(), "El pais es un campo obligatorio"},
    };
    for (const auto& r : requeridos) {
        if (!r.valor.trimmed().isEmpty()) continue;
        MsgBox(QString::fromUtf8(r.mensaje), QStringLiteral("Error"), MsgIcon::Information);
        return;
    }
    // An account that the catalog does not know stops the save.
    if (!CuentaAlGrabar(CuentaAnticipos, lblCuentaAnticipos)) return;
    if (!CuentaAlGrabar(CuentaPagos, lblCuentaPagos)) return;

    // NuevoRegistro -1 marks a new supplier. The same value picks "04" over "05" below.
    const bool nuevo = NuevoRegistro == -1;
    // A new supplier takes its code once: a retry after a refusal keeps it.
    if (nuevo && !m_codigoPedido) {
        // Option "06" asks for the next code through PedirIdCentral. No row or an empty code
        // returns without a message and with nothing written.
        const Recordset rs = PedirIdCentral(Command::proc(QStringLiteral("ruxSetProveedores")).p(QStringLiteral("Opcion"), "06"));
        const QString codigo = rs.vacio() ? QString() : rs[QStringLiteral("IdProveedor")].str();
        if (codigo.isEmpty()) return;
        IDPROVEEDOR->setText(codigo);
        m_codigoPedido = true;
    }
    // Yields the Error column of the first row, or an empty string when that column or any row is
    // missing.
    auto error = [](const Recordset& rs) {
        return rs.tieneColumna(QStringLiteral("Error")) && !rs.vacio() ? rs[QStringLiteral("Error")].str() : QString();
    };
    const QString opcion = nuevo ? QStringLiteral("04") : QStringLiteral("05");
    // A worked retry: on the first Grabar the central server takes "04", m_centralGrabado is set,
    // and the local write fails. On the second Grabar the central server takes "05" and the local
    // one "04" again.
    if (EsSucursal()) {
        // The central server first; a new supplier it already holds (a retry)
        // is changed there.
        AbrirConexionCentral();
        const Recordset central = ConexionCentral.Execute(Escritura(nuevo && m_centralGrabado ? QStringLiteral("05") : opcion));
        CerrarConexionCentral();
        const QString rechazo = error(central);
        if (!rechazo.isEmpty()) {
            MsgBox(rechazo, QStringLiteral("Error"), MsgIcon::Information);
            return;
        }
        if (nuevo) m_centralGrabado = true;
        // The central server holds the supplier now: a refusal or a failure
        // here leaves the two servers different until "Grabar" again.
        const QString registro = QStringLiteral("El proveedor ") + IDPROVEEDOR->text();
        QString e;
        try {
            // Only the local write is guarded. A DbError there is reported together with the
            // supplier's code.
            e = error(Ejecutar(Escritura(opcion)));
        } catch (const DbError& x) {
            AvisarSoloEnCentral(QString::fromUtf8(x.what()), registro);
            return;
        }
        if (!e.isEmpty()) {
            AvisarSoloEnCentral(e, registro);
            return;
        }
    } else {
        const QString e = error(Ejecutar(Escritura(opcion)));
        if (!e.isEmpty()) {
            MsgBox(e, QStringLiteral("Error"), MsgIcon::Information);
            return;
        }
    }
    // Option "09" writes both accounts once more through Ejecutar, after the supplier write has
    // succeeded.
    Ejecutar(Command::proc(QStringLiteral("ruxSetProveedores"))
                 .p(QStringLiteral("Opcion"), "09")
                 .p(QStringLiteral("IdProveedor"), IDPROVEEDOR->text())
                 .p(QStringLiteral("CuentaAnticipos"), ValorCuenta(CuentaAnticipos))
                 .p(QStringLiteral("CuentaPagos"), ValorCuenta(CuentaPagos)));
    // Only when the list is open: its search box gets the new name, and GetProvCat is invoked by
    // name. If no method of that name is found, invokeMethod returns false and nothing is
    // refreshed.
    if (auto* lista = dynamic_cast<frmCat_ProveedoresNCon*>(Ventanas::cargada(kListaProveedores))) {
        lista->Consulta->setText(NOMBRE->text());
        QMetaObject::invokeMethod(lista, "GetProvCat", Qt::DirectConnection);
    }
    close();
}

// ------------------------------------------------------------ bank lines

void frmCat_ProveedoresNData::GetCuentasBancarias() {
    // Hides the form, clears the list and reads the bank lines with option "G". GetProveedor calls
    // it, and so does every bank write and delete.
    fData->hide();
    lvData->Clear();
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetProveedores"))
                                      .p(QStringLiteral("Opcion"), "G")
                                      .p(QStringLiteral("IdProveedor"), IDPROVEEDOR->text()));
    // Each row's key is its IdTabla, followed by the four columns in list order.
    for (int i = 0; i < rs.RecordCount(); ++i)
        lvData->AgregarItem(rs.valor(i, QStringLiteral("IdTabla")).str(),
                            {rs.valor(i, QStringLiteral("Banco")).str(), rs.valor(i, QStringLiteral("Cuenta")).str(),
                             rs.valor(i, QStringLiteral("Nombre")).str(), rs.valor(i, QStringLiteral("Detalle")).str()});
    fList->show();
}

void frmCat_ProveedoresNData::AgregarBanco() {
    // -1 marks an insert for GrabarBanco; Modificar sets 0 for an update.
    m_modoBanco = -1;
    Banco->clear();
    Cuenta->clear();
    NombreCuenta->clear();
    Detalle->clear();
    fList->hide();
    fData->show();
    Banco->setFocus();
}

void frmCat_ProveedoresNData::ModificarBanco() {
    QTreeWidgetItem* fila = lvData->selectedItem();
    // Nothing happens with an empty list or no selection.
    if (lvData->ListItems() == 0 || !fila) return;
    m_modoBanco = 0;
    Banco->setText(ListView::SubItem(fila, 1));
    Cuenta->setText(ListView::SubItem(fila, 2));
    NombreCuenta->setText(ListView::SubItem(fila, 3));
    Detalle->setPlainText(ListView::SubItem(fila, 4));
    fData->show();
    fList->hide();
    Banco->setFocus();
}

// Banco and Detalle are required; the account number and name may be empty.
void frmCat_ProveedoresNData::GrabarBanco() {
    if (Banco->text().trimmed().isEmpty()) {
        MsgBox(QStringLiteral("El Banco es obligatorio"), QStringLiteral("Error"), MsgIcon::Information);
        return;
    }
    if (Detalle->toPlainText().trimmed().isEmpty()) {
        MsgBox(QStringLiteral("Ingrese un Detalle Valido"), QStringLiteral("Error"), MsgIcon::Information);
        return;
    }
    Command c = Command::proc(QStringLiteral("ruxSetProveedores"));
    // Insert is option "G" with the supplier code. Update is option "H" with the IdTabla of the
    // row selected now, or an empty one if none is selected.
    if (m_modoBanco == -1) {
        c.p(QStringLiteral("Opcion"), "G").p(QStringLiteral("IdProveedor"), IDPROVEEDOR->text());
    } else {
        QTreeWidgetItem* fila = lvData->selectedItem();
        c.p(QStringLiteral("Opcion"), "H").p(QStringLiteral("IdTabla"), IdSinComillas(fila ? ListView::SubItem(fila, 0) : QString()));
    }
    c.p(QStringLiteral("Banco"), Banco->text())
        .p(QStringLiteral("Detalle"), Detalle->toPlainText())
        .p(QStringLiteral("Cuenta"), Cuenta->text())
        .p(QStringLiteral("NombreCuenta"), NombreCuenta->text());
    // The list is read again before any Error is shown, so the message appears over the refreshed
    // lines.
    const Recordset rs = Ejecutar(c);
    fData->hide();
    fList->show();
    GetCuentasBancarias();
    if (rs.tieneColumna(QStringLiteral("Error")) && !rs.vacio() && !rs[QStringLiteral("Error")].str().isEmpty())
        MsgBox(rs[QStringLiteral("Error")].str(), QStringLiteral("Error"), MsgIcon::Information);
}

void frmCat_ProveedoresNData::EliminarBanco() {
    QTreeWidgetItem* fila = lvData->selectedItem();
    if (lvData->ListItems() == 0 || !fila) return;
    // Asks before deleting; a "no" leaves the line as it was.
    if (!Preguntar(QStringLiteral("Esta seguro de eliminar el registro seleccionado?"), QStringLiteral("Eliminar"))) return;
    Ejecutar(Command::proc(QStringLiteral("ruxSetProveedores"))
                 .p(QStringLiteral("Opcion"), "I")
                 .p(QStringLiteral("IdTabla"), IdSinComillas(ListView::SubItem(fila, 0))));
    GetCuentasBancarias();
}

// ------------------------------------------------------ default expenses

void frmCat_ProveedoresNData::getGastosProv() {
    // Option "06" of ruxGetProveedores reads this supplier's expenses. The same number on
    // ruxSetProveedores asks for a new code.
    lvGastos->Clear();
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetProveedores"))
                                      .p(QStringLiteral("Opcion"), "06")
                                      .p(QStringLiteral("IdProveedor"), IDPROVEEDOR->text()));
    for (int i = 0; i < rs.RecordCount(); ++i)
        lvGastos->AgregarItem(rs.valor(i, QStringLiteral("IdGasto")).str(), {rs.valor(i, QStringLiteral("Gasto")).str()});
}

// Opens the expense pick (zConsultas, type 18, mode "ESP10") with no target boxes. This method
// does not reread the list; that happens when tab 4 becomes current.
void frmCat_ProveedoresNData::AgregarGasto() {
    TipoConsulta = 18;
    FormaOrigen = this;
    ModoConsulta = QStringLiteral("ESP10");
    AbrirHija(Ventanas::obtener(QStringLiteral("zConsultas")));
}

// Removes the selected expense with option "08" and no confirmation, then rereads the list. An
// empty list or no selection does nothing.
void frmCat_ProveedoresNData::EliminarGasto() {
    QTreeWidgetItem* fila = lvGastos->selectedItem();
    if (lvGastos->ListItems() == 0 || !fila) return;
    Ejecutar(Command::proc(QStringLiteral("ruxSetProveedores"))
                 .p(QStringLiteral("Opcion"), "08")
                 .p(QStringLiteral("IdProveedor"), IDPROVEEDOR->text())
                 .p(QStringLiteral("IdGasto"), IdSinComillas(ListView::SubItem(fila, 0))));
    getGastosProv();
}

}  // namespace orv
