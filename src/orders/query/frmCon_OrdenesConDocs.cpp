/*
 * Manages the documents of one order, whose number is read from the window's Tag. GetDocumentos
 * lists them through option 16 of ruxGetOrdenesCompra, and the menu, double click and buttons
 * rename, delete, open or upload them. Activar refuses to run unless both XFTP and XHTTP are set,
 * and otherwise loads the list. Cargar first rewrites the host label inside XHTTP, so every
 * address Direccion builds afterwards uses the rewritten text. An upload passes Cargar_Click's
 * checks, then SubirDocumento connects to the store, takes a new document number, asks the
 * database whether the description is allowed, uploads, records, notifies and reloads the list.
 * m_ocupada, set only while SubirDocumento runs, blocks a second upload and the closing of the
 * window.
 */
#include "orders/query/frmCon_OrdenesConDocs.h"

#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QUrl>

#include "core/funciones.h"
#include "core/session.h"
#include "core/sistema.h"
#include "orders/query/almacen.h"
#include "platform/base/formato.h"
#include "platform/base/ini.h"
#include "platform/base/valnumero.h"
#include "platform/db/conexion.h"
#include "platform/ui/controls/encabezados.h"
#include "platform/ui/controls/listview.h"
#include "platform/ui/seam.h"

namespace orv {

namespace {

// Largest accepted file size in bytes, the 512KB of the refusal message; a file of exactly 512000
// bytes still passes, since the check is strictly greater.
const qint64 kTamanoMaximo = 512000;

// Get and Set build calls to the read and write procedures for orders with the option code in
// "Opcion"; callers chain further parameters with p.
Command Get(const char* opcion) {
    return Command::proc(QStringLiteral("ruxGetOrdenesCompra")).p(QStringLiteral("Opcion"), QString::fromLatin1(opcion));
}
Command Set(const char* opcion) {
    return Command::proc(QStringLiteral("ruxSetOrdenesCompra")).p(QStringLiteral("Opcion"), QString::fromLatin1(opcion));
}

// The address through which a stored document is read back.
QString Direccion(const QString& numero, const QString& archivo) {
    // Only the file name is percent-encoded, so a stored name such as "57 a.pdf" becomes
    // "57%20a.pdf"; the host and the order number are used as they stand.
    return QStringLiteral("http://") + XHTTP + QLatin1Char('/') + numero + QLatin1Char('/') +
           QString::fromUtf8(QUrl::toPercentEncoding(archivo));
}

}  // namespace

QString EtiquetaHostDocumentos() {
    return LeerINI(ArchivoINI, QStringLiteral("DOCUMENTOS"), QStringLiteral("EtiquetaHost"), QStringLiteral("docs"));
}

frmCon_OrdenesConDocs::frmCon_OrdenesConDocs() : Ventana(QStringLiteral("frmCon_OrdenesConDocs")) {
    setWindowTitle(QStringLiteral("Documentos"));
    setFixedSize(tw(9180), tw(6420));

    auto* barra = new QMenuBar(this);
    barra->setObjectName(QStringLiteral("mnBarra"));
    barra->setGeometry(0, 0, tw(9180), tw(300));
    QMenu* mnOpt = barra->addMenu(QStringLiteral("Opciones"));
    mnOpt->setObjectName(QStringLiteral("mnOpt"));
    QAction* cambiar = mnOpt->addAction(QStringLiteral("Cambiar Descripcion al Documento"));
    cambiar->setObjectName(QStringLiteral("mnOpx0"));
    QAction* eliminar = mnOpt->addAction(QStringLiteral("Eliminar Documento"));
    eliminar->setObjectName(QStringLiteral("mnOpx1"));

    lvData = new ListView(QStringLiteral("lvData"), this);
    lvData->setGeometry(tw(120), tw(420), tw(8940), tw(2895));
    lvData->AgregarColumna(QStringLiteral("IdDocumento"), 1100);
    lvData->AgregarColumna(QStringLiteral("Documento"), 2600);
    lvData->AgregarColumna(QStringLiteral("URL"), 2800);
    lvData->AgregarColumna(QStringLiteral("Usuario"), 900);
    lvData->AgregarColumna(QStringLiteral("Fecha"), 1200);
    EnsancharEncabezados(lvData);
    auto* Label1 = new QLabel(QStringLiteral("** Presione doble click en el documento para visualizarlo."), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(tw(120), tw(3360), tw(8940), tw(255));

    auto* frDocumentos = new QGroupBox(QStringLiteral("Carga de Documentos"), this);
    frDocumentos->setObjectName(QStringLiteral("frDocumentos"));
    frDocumentos->setGeometry(tw(120), tw(3660), tw(7260), tw(2595));
    auto* l2 = new QLabel(QStringLiteral("Documento a Cargar:"), frDocumentos);
    l2->setGeometry(tw(120), tw(360), tw(2040), tw(285));
    tOrigen = new QLineEdit(frDocumentos);
    tOrigen->setObjectName(QStringLiteral("tOrigen"));
    tOrigen->setReadOnly(true);
    tOrigen->setGeometry(tw(2220), tw(330), tw(3600), tw(315));
    auto* btExaminar = new QPushButton(QStringLiteral("Examinar"), frDocumentos);
    btExaminar->setObjectName(QStringLiteral("btExaminar"));
    btExaminar->setGeometry(tw(5940), tw(300), tw(1200), tw(375));
    auto* l3 = new QLabel(QStringLiteral("Descripcion del Doc.:"), frDocumentos);
    l3->setGeometry(tw(120), tw(840), tw(2040), tw(285));
    tDescripcion = new QLineEdit(frDocumentos);
    tDescripcion->setObjectName(QStringLiteral("tDescripcion"));
    tDescripcion->setMaxLength(50);
    tDescripcion->setGeometry(tw(2220), tw(810), tw(4920), tw(315));
    auto* btCargar = new QPushButton(QStringLiteral("Cargar"), frDocumentos);
    btCargar->setObjectName(QStringLiteral("btCargar"));
    btCargar->setGeometry(tw(5940), tw(1320), tw(1200), tw(375));
    pbUpload = new QProgressBar(frDocumentos);
    pbUpload->setObjectName(QStringLiteral("pbUpload"));
    pbUpload->setRange(0, 100);
    pbUpload->setGeometry(tw(120), tw(1860), tw(7020), tw(315));

    auto* cMarcar = new QPushButton(QStringLiteral("Marcar Varias"), this);
    cMarcar->setObjectName(QStringLiteral("cMarcar"));
    cMarcar->setGeometry(tw(7560), tw(3720), tw(1500), tw(735));
    // No window of the system takes the notifications of an order: the
    // button stays, disabled.
    auto* cNotifica = new QPushButton(QStringLiteral("Notificaciones"), this);
    cNotifica->setObjectName(QStringLiteral("cNotifica"));
    cNotifica->setGeometry(tw(7560), tw(4560), tw(1500), tw(735));
    cNotifica->setEnabled(false);

    on(btExaminar, &QPushButton::clicked, [this] { Examinar(); });
    on(btCargar, &QPushButton::clicked, [this] { Cargar_Click(); });
    // Marcar Varias opens the order picker as a child only when Ventanas::obtener returns it; the
    // picker reads its filter from the query window itself.
    on(cMarcar, &QPushButton::clicked, [this] {
        if (Ventana* picker = Ventanas::obtener(QStringLiteral("frmCon_OrdenesConVarias"))) AbrirHija(picker);
    });
    on(cambiar, &QAction::triggered, [this] { CambiarDescripcion(); });
    on(eliminar, &QAction::triggered, [this] { EliminarDocumento(); });
    on(lvData, &ListView::DblClick, [this] { AbrirDocumento(); });
}

void frmCon_OrdenesConDocs::Cargar() {
    // The web server of the documents answers under the host "oc".
    const QString etiqueta = EtiquetaHostDocumentos();
    // XHTTP is changed in place, and every case-sensitive occurrence of the label is replaced, so
    // every later Direccion call uses the rewritten text.
    if (!etiqueta.isEmpty()) XHTTP.replace(etiqueta, QStringLiteral("oc"), Qt::CaseSensitive);
}

void frmCon_OrdenesConDocs::Activar() {
    // Without both a store setting and a web address, no upload or open can work, so the window
    // warns and closes; the close is queued so it runs after Activar has returned instead of
    // inside the activation.
    if (XFTP.isEmpty() || XHTTP.isEmpty()) {
        MsgBox(QStringLiteral("Su equipo no esta configurado para manejo de documentos"), QStringLiteral("Error"),
               MsgIcon::Information);
        QMetaObject::invokeMethod(this, "close", Qt::QueuedConnection);
        return;
    }
    GetDocumentos();
}

void frmCon_OrdenesConDocs::AlCerrar() {
    // Hands control back to the query window only when that window is still loaded.
    if (Ventana* consulta = Ventanas::cargada(QStringLiteral("frmCon_OrdenesCon"))) Devolver(consulta);
}

void frmCon_OrdenesConDocs::GetDocumentos() {
    // Resets the upload form along with the list, so after an upload, rename or delete the path,
    // description and progress start empty.
    lvData->Clear();
    pbUpload->setValue(0);
    tOrigen->clear();
    tDescripcion->clear();
    // Tag holds the order number as text; ValNumero turns it into the number sent as "Numero".
    const Recordset rs = Ejecutar(Get("16").p(QStringLiteral("Numero"), qint64(ValNumero(Tag))));
    for (int r = 0; r < rs.RecordCount(); ++r) {
        const QString archivo = rs.valor(r, "NombreArchivo").str();
        const Campo f = rs.valor(r, "Fecha");
        // The document id goes in the first column, where CambiarDescripcion and EliminarDocumento
        // read it back; the item's tag keeps the bare file name, which AbrirDocumento uses to
        // build the local path or the address. A null date shows as an empty cell.
        auto* item = lvData->AgregarItem(
            rs.valor(r, "IdDocumento").str(),
            {rs.valor(r, "Descripcion").str(), Direccion(Tag, archivo), rs.valor(r, "IdUSuario").str(),
             f.esNulo() ? QString() : FormatoFecha(f.fechaHora(), QStringLiteral("dd-MMM-yyyy"))});
        ListView::setItemTag(item, archivo);
    }
}

void frmCon_OrdenesConDocs::Examinar() {
    FileDialogRequest req;
    req.filter = QStringLiteral("Documentos Permitidos (*.jpg *.gif *.pdf)");
    req.defaultName = tOrigen->text();
    const QString archivo = Seam::instance().fileDialog(req);
    // A dialog that returns an empty name keeps the previous choice.
    if (!archivo.isEmpty()) tOrigen->setText(archivo);
}

// While an upload runs, the window refuses to close, because SubirDocumento still writes to
// pbUpload and reloads the list.
bool frmCon_OrdenesConDocs::PedirCierre() { return !m_ocupada; }

void frmCon_OrdenesConDocs::Cargar_Click() {
    // Stops a second click on Cargar while SubirDocumento is still running.
    if (m_ocupada) return;
    if (tOrigen->text().isEmpty()) {
        MsgPlano(QStringLiteral("Debe seleccionar un archivo"));
        return;
    }
    const QFileInfo info(tOrigen->text());
    // A path that no longer exists or that names a folder is dropped without a message.
    if (!info.exists() || !info.isFile()) return;
    if (info.size() > kTamanoMaximo) {
        MsgPlano(QStringLiteral("No puede cargar archivos de mas de 512KB, Restructure su archivo"));
        return;
    }
    // A description made only of blanks counts as empty; SubirDocumento sends the text as typed.
    if (tDescripcion->text().trimmed().isEmpty()) {
        MsgPlano(QStringLiteral("Debe Ingresar una descripcion al nombre"));
        return;
    }
    SubirDocumento();
}

void frmCon_OrdenesConDocs::SubirDocumento() {
    const qint64 numero = qint64(ValNumero(Tag));
    const QString carpeta = QString::number(numero);
    // What the user chose, as it was when "Cargar" was pressed.
    const QString origen = tOrigen->text();
    const QString descripcion = tDescripcion->text();
    // The store's work runs off this window's thread: the window keeps
    // answering, and the user may cancel, however the server behaves.
    m_ocupada = true;
    // Libre resets m_ocupada whichever return SubirDocumento leaves by, so an error or a cancel
    // never leaves the window locked against closing.
    struct Libre {
        bool& ocupada;
        ~Libre() { ocupada = false; }
    } libre{m_ocupada};
    SesionAlmacen almacen(this, LeerAjustesAlmacen(XFTP));
    // The first step connects and moves into the order's folder, creating it first; only a failed
    // Conectar makes this step fail.
    const bool conectado = almacen.Ejecutar(QStringLiteral("Conectando con el almacen de documentos..."),
                                            [carpeta](AlmacenDocumentos& a, const std::function<void(int)>&) {
                                                if (!a.Conectar()) return false;
                                                a.CrearCarpeta(carpeta);
                                                a.CambiarCarpeta(carpeta);
                                                return true;
                                            });
    if (!conectado) {
        // A cancel by the user ends silently; any other failure shows the store's last error.
        if (!almacen.Cancelado()) MsgPlano(almacen.UltimoError());
        return;
    }
    const Recordset c = Ejecutar(Command::proc(QStringLiteral("ruxGetCorrelativo")).p(QStringLiteral("Tipo"), "DocOc"));
    // An empty answer from ruxGetCorrelativo leaves the document number at 0.
    const qint64 documento = c.vacio() ? 0 : c["Correlativo"].entero();
    // The number, a dot and the file's extension.
    const QString extension = QFileInfo(origen).suffix();
    // For example, document 57 taken from "factura.PDF" is stored as "57.PDF", and from a file
    // without extension as "57"; the user's own file name is not kept.
    const QString nombre = QString::number(documento) + (extension.isEmpty() ? QString() : QStringLiteral(".") + extension);
    // Option 17 gets the description and the order number and answers with an Error column; any
    // non-empty error stops before anything is uploaded, though the correlative has already been
    // taken.
    const Recordset permitido =
        Ejecutar(Get("17").p(QStringLiteral("Documento"), descripcion).p(QStringLiteral("Numero"), numero));
    const QString error = permitido.vacio() ? QString() : permitido["Error"].str();
    if (!error.isEmpty()) {
        MsgPlano(error);
        return;
    }
    // Progress from the store is forwarded to pbUpload, whose range is 0 to 100.
    const bool subido = almacen.Ejecutar(
        QStringLiteral("Cargando el documento..."),
        [origen, nombre](AlmacenDocumentos& a, const std::function<void(int)>& progreso) {
            return a.Subir(origen, nombre, progreso);
        },
        [this](int p) { pbUpload->setValue(p); });
    if (!subido) {
        if (!almacen.Cancelado()) MsgPlano(almacen.UltimoError());
        return;
    }
    // The document is recorded only after the store reports success, with the same number and file
    // name that were uploaded.
    Ejecutar(Set("04")
                 .p(QStringLiteral("Numero"), numero)
                 .p(QStringLiteral("IdDocumento"), documento)
                 .p(QStringLiteral("Descripcion"), descripcion)
                 .p(QStringLiteral("NombreArchivo"), nombre)
                 .p(QStringLiteral("IdUsuario"), UsuarioActual));
    // Option 19 gives the order's EMail and V_EMAIL; an empty answer leaves both empty.
    const Recordset dir = Ejecutar(Get("19").p(QStringLiteral("Numero"), numero));
    const QString email = dir.vacio() ? QString() : dir["EMail"].str();
    const QString vemail = dir.vacio() ? QString() : dir["V_EMAIL"].str();
    // With a valid V_EMAIL, option 08 gets both addresses and the file name; otherwise option 07
    // gets only EMail and the order number.
    if (EmailValido(vemail))
        Ejecutar(Set("08")
                     .p(QStringLiteral("EMail"), email)
                     .p(QStringLiteral("VEMail"), vemail)
                     .p(QStringLiteral("Numero"), numero)
                     .p(QStringLiteral("NombreArchivo"), nombre));
    else
        Ejecutar(Set("07").p(QStringLiteral("EMail"), email).p(QStringLiteral("Numero"), numero));
    // Reloading clears the form and shows the new document with its id.
    GetDocumentos();
}

void frmCon_OrdenesConDocs::AbrirDocumento() {
    if (lvData->ListItems() == 0) return;
    QTreeWidgetItem* item = lvData->selectedItem();
    if (!item) return;
    // The tag set in GetDocumentos gives the stored file name.
    const QString archivo = ListView::ItemTag(item);
    // A local store opens the stored file itself.
    const QString local = CarpetaAlmacenLocal(XFTP);
    // With a local store, the file is looked up as store folder, order number, file name; it is
    // opened only when it exists and its folder lies under the store's folder, otherwise the web
    // address is opened.
    if (!local.isEmpty()) {
        const QFileInfo f(QDir(local).filePath(QString::number(qint64(ValNumero(Tag))) + QLatin1Char('/') + archivo));
        if (f.exists() && f.absolutePath().startsWith(QDir(local).absolutePath())) {
            Seam::instance().openDocument(f.absoluteFilePath());
            return;
        }
    }
    Seam::instance().openDocument(Direccion(Tag, archivo));
}

void frmCon_OrdenesConDocs::CambiarDescripcion() {
    if (lvData->ListItems() == 0) return;
    QTreeWidgetItem* item = lvData->selectedItem();
    if (!item) return;
    // Column 1 holds the description shown in the list.
    const QString actual = ListView::SubItem(item, 1);
    QString nueva = InputBox(QStringLiteral("Ingrese una Descripcion"), QStringLiteral("Descripcion"), actual);
    // The comparison is made before trimming, so only text identical to the current description
    // ends here.
    if (nueva == actual) return;
    // The new text is cut to 200 characters and then trimmed.
    nueva = nueva.left(200).trimmed();
    const qint64 id = qint64(ValNumero(item->text(0)));
    // Option 18 checks the new description for this order and document and answers with an Error
    // column; a non-empty error stops before the change is written.
    const Recordset rs = Ejecutar(Get("18")
                                      .p(QStringLiteral("Documento"), nueva)
                                      .p(QStringLiteral("Numero"), qint64(ValNumero(Tag)))
                                      .p(QStringLiteral("IdDocumento"), id));
    const QString error = rs.vacio() ? QString() : rs["Error"].str();
    if (!error.isEmpty()) {
        MsgPlano(error);
        return;
    }
    // The write sends the document id and user, but not the order number.
    Ejecutar(Set("05")
                 .p(QStringLiteral("Descripcion"), nueva)
                 .p(QStringLiteral("IdDocumento"), id)
                 .p(QStringLiteral("IdUsuario"), UsuarioActual));
    GetDocumentos();
}

void frmCon_OrdenesConDocs::EliminarDocumento() {
    if (lvData->ListItems() == 0) return;
    QTreeWidgetItem* item = lvData->selectedItem();
    if (!item) return;
    // Nothing is sent unless the user confirms.
    if (!Preguntar(QStringLiteral("Esta seguro de eliminar el documento"), QStringLiteral("Eliminar?"))) return;
    // The id comes from the first column, as written by GetDocumentos.
    Ejecutar(Set("06")
                 .p(QStringLiteral("IdDocumento"), qint64(ValNumero(item->text(0))))
                 .p(QStringLiteral("IdUsuario"), UsuarioActual));
    GetDocumentos();
}

}  // namespace orv
