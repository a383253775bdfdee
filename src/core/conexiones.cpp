/*
 * Edits the connection profiles kept in Pelk.ini as sections CONEXION1 to CONEXIONn, with their
 * count under GENERAL/CONEXIONES. The list window loads every profile into the grid vsData. New,
 * change, delete and reorder act only on that grid, and each change sets the list's Tag to "S".
 * The detail window writes its fields straight into the list's grid: pTag "N" appends a row, and
 * "M" overwrites the row whose number is held in its Tag. When the list closes with Tag "S",
 * GuardarConexiones rewrites the sections from the grid, and the login window reloads its list.
 */
#include "core/conexiones.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include "core/login.h"
#include "core/session.h"
#include "platform/base/ini.h"
#include "platform/base/paths.h"
#include "platform/base/valnumero.h"
#include "platform/ui/controls/teclado.h"
#include "platform/ui/forma.h"

namespace orv {

namespace {

// Grid column indexes; column 0 is the fixed selector column and holds no data.
enum ColumnaPerfil { kNumero = 1, kEmpresa = 2, kServidor = 3, kWS1 = 4, kWS2 = 5, kWebService = 6 };

// Prefers the login window handed to the editor. If that pointer is null or its window is gone, it
// falls back to the loaded fLogin. Callers still test the result for null.
LoginBase* LoginDe(const QPointer<LoginBase>& login) {
    if (login) return login;
    return qobject_cast<LoginBase*>(Ventanas::cargada(QStringLiteral("fLogin")));
}

}  // namespace

// ---------------------------------------------------------------- list

frmCat_Conexiones::frmCat_Conexiones() : Ventana(QStringLiteral("frmCat_Conexiones")) {
    setWindowTitle(QStringLiteral("Empresas"));
    resize(640, 340);

    Toolbar1 = new Toolbar(QStringLiteral("Toolbar1"), this);
    Toolbar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    Toolbar1->AgregarBoton(QStringLiteral("Nueva"), QStringLiteral("N"), QStringLiteral("Agregar Conexion"));
    Toolbar1->AgregarBoton(QStringLiteral("Modificar"), QStringLiteral("M"), QStringLiteral("Modificar Conexion"));
    Toolbar1->AgregarBoton(QStringLiteral("Eliminar"), QStringLiteral("E"), QStringLiteral("Eliminar Conexion"));
    Toolbar1->AgregarSeparador();
    Toolbar1->AgregarBoton(QStringLiteral("Subir"), QStringLiteral("U"), QStringLiteral("Subir Prioriodad"));
    Toolbar1->AgregarBoton(QStringLiteral("Bajar"), QStringLiteral("B"), QStringLiteral("Bajar Prioridad"));
    Toolbar1->AgregarSeparador();
    Toolbar1->AgregarBoton(QStringLiteral("Regresar"), QStringLiteral("S"), QStringLiteral("Regresar"));

    vsData = new Grid(QStringLiteral("vsData"), this);
    vsData->setCols(7);
    vsData->setRows(1);
    vsData->setFixedRows(1);
    vsData->setFixedCols(1);
    const QStringList titulos{QString(), QStringLiteral("#"), QStringLiteral("Empresa"), QStringLiteral("Servidor"),
                              QStringLiteral("WS1"), QStringLiteral("WS2"), QStringLiteral("WebService")};
    // One width per column, including the selector column, in the same order as the titles.
    const int anchos[] = {135, 645, 1065, 1575, 960, 960, 960};
    for (int c = 0; c < 7; ++c) {
        vsData->setTextMatrix(0, c, titulos[c]);
        vsData->setColWidth(c, anchos[c]);
    }
    vsData->setColDataType(kWebService, TipoDato::Booleano);
    vsData->setEditable(false);
    vsData->setSeleccionPorFila(true);
    vsData->horizontalHeader()->setStretchLastSection(true);

    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(6, 6, 6, 6);
    l->addWidget(Toolbar1);
    l->addWidget(vsData, 1);

    on(Toolbar1, &Toolbar::ButtonClick, [this](const QString& key) {
        if (key == QLatin1String("N")) NuevaConexion();
        else if (key == QLatin1String("M")) ModificarConexion();
        else if (key == QLatin1String("E")) EliminarConexion();
        else if (key == QLatin1String("U")) SubirConexion();
        else if (key == QLatin1String("B")) BajarConexion();
        else if (key == QLatin1String("S")) close();
    });
}

void frmCat_Conexiones::Cargar() {
    // Tag "N" marks the list as unchanged. Any edit sets "S", which AlCerrar tests before writing.
    Tag = QStringLiteral("N");
    CargarConexionesLista();
}

void frmCat_Conexiones::CargarConexionesLista() {
    ArchivoINI = ArchivoPrograma(QStringLiteral("Pelk.ini"));
    const int n = LeerCuentaINI(ArchivoINI, QStringLiteral("GENERAL"), QStringLiteral("CONEXIONES"),
                                QStringLiteral("CONEXION"));
    // Keeps only the heading row, so a reload does not duplicate the profiles.
    vsData->setRows(1);
    for (int k = 1; k <= n; ++k) {
        const QString s = QStringLiteral("CONEXION") + QString::number(k);
        vsData->AddItem();
        // The added row is always the last one, so row k holds profile k.
        const int r = vsData->Rows() - 1;
        vsData->setTextMatrix(r, kNumero, QString::number(k));
        vsData->setTextMatrix(r, kEmpresa, LeerINI(ArchivoINI, s, QStringLiteral("NOMBRE"), QString()));
        vsData->setTextMatrix(r, kServidor, LeerINI(ArchivoINI, s, QStringLiteral("SERVER"), QString()));
        vsData->setTextMatrix(r, kWS1, LeerINI(ArchivoINI, s, QStringLiteral("WS1"), QString()));
        vsData->setTextMatrix(r, kWS2, LeerINI(ArchivoINI, s, QStringLiteral("WS2"), QString()));
        // Only the exact text "1" checks the box; a missing key reads as "0".
        vsData->setCellChecked(r, kWebService,
                               LeerINI(ArchivoINI, s, QStringLiteral("WEBSERVICE"), QStringLiteral("0")) ==
                                   QLatin1String("1"));
    }
    vsData->AutoSize(kNumero, kWebService);
}

int frmCat_Conexiones::FilaElegida() const {
    const int r = vsData->Row();
    // Returns -1 when there are no profiles, or when the current row is the heading or out of
    // range, so each caller bails out with one test.
    return Perfiles() > 0 && r >= 1 && r < vsData->Rows() ? r : -1;
}

void frmCat_Conexiones::Renumerar() {
    for (int r = 1; r < vsData->Rows(); ++r) vsData->setTextMatrix(r, kNumero, QString::number(r));
}

void frmCat_Conexiones::NuevaConexion() {
    auto* d = Ventanas::obtener<frmCat_ConexionesData>(QStringLiteral("frmCat_ConexionesData"));
    // The next number equals the row count including the heading: with 3 profiles there are 4
    // rows, so the new one gets 4; with none it gets 1.
    d->Correlativo->setText(Perfiles() == 0 ? QStringLiteral("1") : QString::number(vsData->Rows()));
    d->pTag->setText(QStringLiteral("N"));
    AbrirHija(d);
}

void frmCat_Conexiones::ModificarConexion() {
    const int r = FilaElegida();
    if (r < 0) return;
    auto* d = Ventanas::obtener<frmCat_ConexionesData>(QStringLiteral("frmCat_ConexionesData"));
    d->pTag->setText(QStringLiteral("M"));
    // The grid row travels in the detail window's Tag, and Grabar reads it back to know which row
    // to overwrite.
    d->Tag = QString::number(r);
    d->Correlativo->setText(vsData->TextMatrix(r, kNumero));
    d->Descripcion->setText(vsData->TextMatrix(r, kEmpresa));
    d->Servidor->setText(vsData->TextMatrix(r, kServidor));
    d->WS1->setText(vsData->TextMatrix(r, kWS1));
    d->WS2->setText(vsData->TextMatrix(r, kWS2));
    d->WebService->setChecked(vsData->CellChecked(r, kWebService));
    AbrirHija(d);
}

void frmCat_Conexiones::EliminarConexion() {
    const int r = FilaElegida();
    if (r < 0) return;
    if (!Preguntar(QStringLiteral("Desea eliminar la conexion [") + vsData->TextMatrix(r, kEmpresa) +
                       QStringLiteral("]?"),
                   QStringLiteral("Eliminar?")))
        return;
    // The profile is removed from the grid only; Pelk.ini changes when the list closes.
    vsData->RemoveItem(r);
    // The rows below the removed one move up, so column 1 is numbered again to match the row
    // indexes.
    Renumerar();
    Tag = QStringLiteral("S");
}

void frmCat_Conexiones::Mover(int desde, int hasta) {
    // Swaps the two rows cell by cell from Empresa to WebService. The check column is swapped
    // through its checked state, and the number column is not swapped but rewritten by Renumerar.
    for (int c = kEmpresa; c <= kWebService; ++c) {
        if (c == kWebService) {
            const bool a = vsData->CellChecked(desde, c);
            vsData->setCellChecked(desde, c, vsData->CellChecked(hasta, c));
            vsData->setCellChecked(hasta, c, a);
        } else {
            const QString a = vsData->TextMatrix(desde, c);
            vsData->setTextMatrix(desde, c, vsData->TextMatrix(hasta, c));
            vsData->setTextMatrix(hasta, c, a);
        }
    }
    Renumerar();
    // The selection follows the moved profile, so repeated Subir or Bajar keeps moving the same
    // entry.
    vsData->setRow(hasta);
    Tag = QStringLiteral("S");
}

void frmCat_Conexiones::SubirConexion() {
    const int r = FilaElegida();
    // Row 1 is already the top, and -1 means no valid row; both leave the grid unchanged.
    if (r <= 1) return;
    Mover(r, r - 1);
}

void frmCat_Conexiones::BajarConexion() {
    const int r = FilaElegida();
    // The last row, Rows()-1, cannot go lower, and a -1 from FilaElegida is refused as well.
    if (r < 1 || r >= vsData->Rows() - 1) return;
    Mover(r, r + 1);
}

void frmCat_Conexiones::GuardarConexiones() {
    ArchivoINI = ArchivoPrograma(QStringLiteral("Pelk.ini"));
    // Each profile is written under the section named after its current row, so the grid order
    // becomes the order in the file: after Subir on row 2, that profile is written as CONEXION1.
    const int n = Perfiles();
    for (int k = 1; k <= n; ++k) {
        const QString s = QStringLiteral("CONEXION") + QString::number(k);
        EscribirINI(ArchivoINI, s, QStringLiteral("NOMBRE"), vsData->TextMatrix(k, kEmpresa));
        EscribirINI(ArchivoINI, s, QStringLiteral("SERVER"), vsData->TextMatrix(k, kServidor));
        // DATABASE is always written with the same fixed value; the detail window has no field for
        // it.
        EscribirINI(ArchivoINI, s, QStringLiteral("DATABASE"), QStringLiteral("OrvantaOne"));
        EscribirINI(ArchivoINI, s, QStringLiteral("WS1"), vsData->TextMatrix(k, kWS1));
        EscribirINI(ArchivoINI, s, QStringLiteral("WS2"), vsData->TextMatrix(k, kWS2));
        EscribirINI(ArchivoINI, s, QStringLiteral("WEBSERVICE"),
                    vsData->CellChecked(k, kWebService) ? QStringLiteral("1") : QStringLiteral("0"));
    }
    // The count is written after the sections it covers.
    EscribirINI(ArchivoINI, QStringLiteral("GENERAL"), QStringLiteral("CONEXIONES"), QString::number(n));
    // The login window reloads its list here, and AlCerrar reloads it once more after handing
    // control back.
    if (LoginBase* login = LoginDe(Login)) login->CargarConexiones();
}

void frmCat_Conexiones::AlCerrar() {
    // Writes only when something changed, so closing an unchanged list leaves Pelk.ini untouched.
    if (Tag == QLatin1String("S")) GuardarConexiones();
    if (LoginBase* login = LoginDe(Login)) {
        Devolver(login);
        login->CargarConexiones();
    }
}

// ---------------------------------------------------------------- detail

frmCat_ConexionesData::frmCat_ConexionesData() : Ventana(QStringLiteral("frmCat_ConexionesData")) {
    setWindowTitle(QStringLiteral("Detalle de Conexion"));
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setEnterComoTab(true);
    Correlativo = Caja(this, QStringLiteral("Correlativo"), 254);
    // The number is set by the list window; the user can neither edit it nor reach it with Tab.
    Correlativo->setReadOnly(true);
    Correlativo->setFocusPolicy(Qt::NoFocus);
    Correlativo->setMaximumWidth(60);
    Descripcion = Caja(this, QStringLiteral("Descripcion"), 254);
    Servidor = Caja(this, QStringLiteral("Servidor"), 254);
    WS1 = Caja(this, QStringLiteral("WS1"), 254);
    WS2 = Caja(this, QStringLiteral("WS2"), 254);
    WebService = new QCheckBox(this);
    WebService->setObjectName(QStringLiteral("WebService"));
    btActualizar = new QPushButton(QStringLiteral("Grabar"), this);
    btActualizar->setObjectName(QStringLiteral("btActualizar"));
    btRegresar = new QPushButton(QStringLiteral("Salir"), this);
    btRegresar->setObjectName(QStringLiteral("btRegresar"));
    pTag = new QLabel(this);
    pTag->setObjectName(QStringLiteral("pTag"));
    pTag->hide();
    for (QLineEdit* e : {Descripcion, Servidor, WS1, WS2}) {
        e->setMinimumWidth(300);
        SeleccionarAlEnfocar(e);
    }

    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->addRow(QStringLiteral("Correlativo:"), Correlativo);
    form->addRow(QStringLiteral("Empresa:"), Descripcion);
    form->addRow(QStringLiteral("Servidor:"), Servidor);
    form->addRow(QStringLiteral("WS1:"), WS1);
    form->addRow(QStringLiteral("WS2:"), WS2);
    form->addRow(QStringLiteral("WebService:"), WebService);
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(btActualizar);
    botones->addWidget(btRegresar);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(14, 14, 14, 12);
    l->addLayout(form);
    l->addSpacing(8);
    l->addLayout(botones);
    l->addWidget(pTag);

    // The tab order runs down the form and then to Grabar and Salir, skipping the read-only
    // number.
    setTabOrder(Descripcion, Servidor);
    setTabOrder(Servidor, WS1);
    setTabOrder(WS1, WS2);
    setTabOrder(WS2, WebService);
    setTabOrder(WebService, btActualizar);
    setTabOrder(btActualizar, btRegresar);

    on(btActualizar, &QPushButton::clicked, [this] { Grabar(); });
    on(btRegresar, &QPushButton::clicked, [this] { close(); });
}

void frmCat_ConexionesData::Grabar() {
    // Lengths of 5 or less are refused: "ABCDE" fails, while "ABCDEF" passes. The checks run
    // before the grid is touched, so a refused entry changes nothing and keeps the window open.
    if (Descripcion->text().size() <= 5) {
        MsgError(QStringLiteral("La descripcion debe ser mayor a 5 caracteres"));
        return;
    }
    if (Servidor->text().size() <= 5) {
        MsgError(QStringLiteral("El servidor debe contener mas de 5 caracteres"));
        return;
    }
    // Writes into the list window's grid directly, rather than through the list's own methods.
    auto* lista = Ventanas::obtener<frmCat_Conexiones>(QStringLiteral("frmCat_Conexiones"));
    Grid* g = lista->vsData;
    int r;
    // Any mode other than "M" appends a row, numbered with the value NuevaConexion placed in
    // Correlativo.
    if (pTag->text() != QLatin1String("M")) {
        g->AddItem();
        r = g->Rows() - 1;
        g->setTextMatrix(r, kNumero, Correlativo->text());
    } else {
        r = Tag.toInt();
        // A row number in Tag outside 1 to Rows()-1 makes the save return silently, with the
        // window still open.
        if (r < 1 || r >= g->Rows()) return;
    }
    g->setTextMatrix(r, kEmpresa, Descripcion->text());
    g->setTextMatrix(r, kServidor, Servidor->text());
    g->setTextMatrix(r, kWS1, WS1->text());
    g->setTextMatrix(r, kWS2, WS2->text());
    g->setCellChecked(r, kWebService, WebService->isChecked());
    g->AutoSize(kNumero, kWebService);
    // Marks the list as changed, so the new values reach Pelk.ini when the list closes.
    lista->Tag = QStringLiteral("S");
    close();
}

void frmCat_ConexionesData::AlCerrar() {
    // Hands control back to the list window only when that window is loaded.
    if (Ventana* lista = Ventanas::cargada(QStringLiteral("frmCat_Conexiones"))) Devolver(lista);
}

}  // namespace orv
