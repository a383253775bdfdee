// The documents of an order: the list with its web addresses, the checks of
// "Cargar", the upload to the local store of the demo and to an FTP server on
// loopback with its notice rows, rename, delete and opening a document.
#include <QDir>
#include <QElapsedTimer>
#include <QPointer>
#include <QProgressDialog>
#include <QTimer>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>

#include "core/session.h"
#include "core/sistema.h"
#include "orders/query/frmCon_OrdenesCon.h"
#include "orders/query/frmCon_OrdenesConDocs.h"
#include "platform/base/ini.h"
#include "platform/base/paths.h"
#include "platform/ui/controls/listview.h"
#include "servidor_ftp.h"
#include "support/harness.h"
#include "support/testmain.h"
#include "captura.h"

using namespace orv;
using namespace orvtest;

namespace {

// The documents of an order, opened from the query as "Transf." opens them.
frmCon_OrdenesConDocs* Documentos(Fixture& f, qint64 numero) {
    auto* consulta = f.abrir<frmCon_OrdenesCon>("frmCon_OrdenesCon");
    auto* docs = Ventanas::obtener<frmCon_OrdenesConDocs>("frmCon_OrdenesConDocs");
    docs->Tag = QString::number(numero);
    consulta->AbrirHija(docs);
    esperarActiva(docs);
    return docs;
}

QString Archivo(Fixture& f, const QString& nombre, qint64 bytes) {
    const QString ruta = QDir(f.carpeta()).filePath(nombre);
    QFile a(ruta);
    a.open(QIODevice::WriteOnly);
    a.write(QByteArray(bytes, 'x'));
    return ruta;
}

void Cargar(frmCon_OrdenesConDocs* w, Fixture& f, const QString& ruta, const QString& descripcion) {
    f.seam.archivos.enqueue(ruta);
    QTest::mouseClick(ctl<QPushButton>(w, "btExaminar"), Qt::LeftButton);
    ctl<QLineEdit>(w, "tDescripcion")->setText(descripcion);
    QTest::mouseClick(ctl<QPushButton>(w, "btCargar"), Qt::LeftButton);
}

QAction* Opcion(QWidget* w, const char* nombre) { return w->findChild<QAction*>(QString::fromLatin1(nombre)); }

qint64 Siguiente(Fixture& f) {
    return f.tabla("SELECT CORRELATIVO FROM Correlativos WHERE TIPO = 'DocOc'").valor(0, 0).entero() + 1;
}

qint64 Registrados(Fixture& f, qint64 numero) {
    return f.tabla("SELECT COUNT(*) FROM ORDEN_COMPRA_DOCUMENTOS WHERE Numero = ?", {numero}).valor(0, 0).entero();
}

void Ajuste(const QString& clave, const QString& valor) {
    EscribirINI(ArchivoINI, "DOCUMENTOS", clave, valor);
}

// Watches the window's thread while the user waits: the longest time it
// went without running its events, when the progress dialog first showed,
// and, if asked, the user's "Cancelar" as soon as the dialog shows.
struct Vigia {
    QTimer tic;
    QElapsedTimer reloj, desde;
    qint64 mayorPausa = 0, dialogo = -1, fin = -1;
    bool cancelar = false;
    explicit Vigia(QWidget* ventana, bool cancelarAlVer = false) : cancelar(cancelarAlVer) {
        tic.setInterval(10);
        QObject::connect(&tic, &QTimer::timeout, [this, ventana] {
            mayorPausa = qMax(mayorPausa, desde.restart());
            auto* d = ventana->findChild<QProgressDialog*>("dlgProgreso");
            if (d && d->isVisible() && dialogo < 0) {
                dialogo = reloj.elapsed();
                CapturaPantalla("documentos-progreso");
                if (cancelar) QTest::mouseClick(d->findChild<QPushButton*>(), Qt::LeftButton);
            }
        });
        reloj.start();
        desde.start();
        tic.start();
    }
    void terminar() {
        fin = reloj.elapsed();
        tic.stop();
    }
};

}  // namespace

class TestDocumentosOrden : public QObject {
    Q_OBJECT
private slots:
    // The list, with the web address under the host "oc"; the rewrite of
    // XHTTP happens once; a double click opens the stored file of the local
    // store, or the address when the file is not there.
    void listaYApertura() {
        Fixture f;
        XHTTP = "docs.orvanta.local/docs";
        auto* w = Documentos(f, 1013);
        QCOMPARE(XHTTP, QStringLiteral("oc.orvanta.local/oc"));
        auto* lv = w->lista();
        QCOMPARE(lv->ListItems(), 2);
        QCOMPARE(lv->Item(1)->text(0), QStringLiteral("1401"));
        QCOMPARE(ListView::SubItem(lv->Item(1), 1), QStringLiteral("FACTURA PROFORMA"));
        QCOMPARE(ListView::SubItem(lv->Item(1), 2), QStringLiteral("http://oc.orvanta.local/oc/1013/1401.pdf"));
        QCOMPARE(ListView::SubItem(lv->Item(2), 3), QStringLiteral("luis"));
        QVERIFY(!ctl<QPushButton>(w, "cNotifica")->isEnabled());
        w->close();
        QVERIFY(esperarActiva(Ventanas::cargada("frmCon_OrdenesCon")));
        w = Documentos(f, 1013);
        QCOMPARE(XHTTP, QStringLiteral("oc.orvanta.local/oc"));

        const QString carpeta = ArchivoPrograma("data/documentos/1013");
        QDir().mkpath(carpeta);
        QFile(QDir(carpeta).filePath("1402.jpg")).open(QIODevice::WriteOnly);
        w->lista()->setSelectedItem(w->lista()->Item(2));
        w->AbrirDocumento();
        w->lista()->setSelectedItem(w->lista()->Item(1));
        w->AbrirDocumento();
        QCOMPARE(f.seam.documentos, QStringList({QDir(carpeta).absoluteFilePath("1402.jpg"),
                                                 "http://oc.orvanta.local/oc/1013/1401.pdf"}));
    }

    // Without a store the window says so and gives the query back.
    void sinAlmacen() {
        Fixture f;
        XFTP.clear();
        QPointer<QWidget> w = Documentos(f, 1013);
        QTRY_VERIFY(w.isNull() || !w->isVisible());
        QCOMPARE(f.seam.textos(), QStringList({"Su equipo no esta configurado para manejo de documentos"}));
        QCOMPARE(f.seam.mensajes.first().titulo, QStringLiteral("Error"));
        QVERIFY(Ventanas::cargada("frmCon_OrdenesCon")->isEnabled());
    }

    // The checks of "Cargar", in their order; a file of exactly 512000 bytes
    // passes.
    void chequeos() {
        Fixture f;
        auto* w = Documentos(f, 1014);
        QTest::mouseClick(ctl<QPushButton>(w, "btCargar"), Qt::LeftButton);
        Cargar(w, f, Archivo(f, "grande.pdf", 512001), "GRANDE");
        Cargar(w, f, Archivo(f, "justo.pdf", 512000), "   ");
        QCOMPARE(f.seam.textos(), QStringList({"Debe seleccionar un archivo",
                                               "No puede cargar archivos de mas de 512KB, Restructure su archivo",
                                               "Debe Ingresar una descripcion al nombre"}));
        QCOMPARE(f.seam.mensajes.first().titulo, QString::fromLatin1(kTituloAplicacion));
        QCOMPARE(f.seam.dialogos.first().filter, QStringLiteral("Documentos Permitidos (*.jpg *.gif *.pdf)"));
        QFile::remove(QDir(f.carpeta()).filePath("justo.pdf"));
        QTest::mouseClick(ctl<QPushButton>(w, "btCargar"), Qt::LeftButton);  // gone: nothing
        QCOMPARE(f.seam.mensajes.size(), 3);
        QVERIFY(f.comandosCon("ruxGetCorrelativo").isEmpty());
    }

    // The demo's local store: the file stored as number, dot and extension
    // in the order's folder, the record with the description as typed, and
    // the notice to both addresses.
    void subirLocal() {
        Fixture f;
        const qint64 doc = Siguiente(f);
        auto* w = Documentos(f, 1014);
        f.olvidarComandos();
        Cargar(w, f, Archivo(f, "foto embalaje.jpeg", 512000), " EMBALAJE ");
        QVERIFY(f.seam.mensajes.isEmpty());
        const QString nombre = QString::number(doc) + ".jpeg";
        QVERIFY(QFile::exists(ArchivoPrograma("data/documentos/1014/" + nombre)));
        QCOMPARE(QFileInfo(ArchivoPrograma("data/documentos/1014/" + nombre)).size(), 512000);
        const QStringList c = f.comandos();
        const QString comprador = f.tabla("SELECT u.Email FROM ORDEN_COMPRA o JOIN Usuarios u ON u.IdUsuario = o.IDUSUARIO WHERE o.NUMERO = 1014").valor(0, 0).str();
        const QString proveedor = f.tabla("SELECT p.EMAIL FROM ORDEN_COMPRA o JOIN Proveedores p ON p.IDPROVEEDOR = o.IDPROVEEDOR WHERE o.NUMERO = 1014").valor(0, 0).str();
        QVERIFY(!comprador.isEmpty() && !proveedor.isEmpty());
        QCOMPARE(c.filter("ruxSetOrdenesCompra"),
                 QStringList({"Exec ruxSetOrdenesCompra @Opcion='04', @Numero=1014, @IdDocumento=" + QString::number(doc) +
                                  ", @Descripcion=' EMBALAJE ', @NombreArchivo='" + nombre + "', @IdUsuario='ana'",
                              "Exec ruxSetOrdenesCompra @Opcion='08', @EMail='" + comprador + "', @VEMail='" + proveedor +
                                  "', @Numero=1014, @NombreArchivo='" + nombre + "'"}));
        QCOMPARE(f.tabla("SELECT COUNT(*) FROM SISTEMA_RUX.WEB_MAIL_QUERYS WHERE BODY LIKE ?", {"%" + nombre + "%"}).valor(0, 0).entero(), 2);
        QCOMPARE(w->lista()->ListItems(), 2);
        QCOMPARE(ctl<QLineEdit>(w, "tOrigen")->text(), QString());
        Captura(w, "documentos");
        QCOMPARE(ctl<QProgressBar>(w, "pbUpload")->value(), 0);

        // A description already used is refused after the number was drawn.
        Cargar(w, f, Archivo(f, "otra.pdf", 10), "embalaje");
        QCOMPARE(f.seam.textos(), QStringList({"YA EXISTE UN DOCUMENTO CON ESA DESCRIPCION EN LA ORDEN."}));
        QCOMPARE(Siguiente(f), doc + 2);
        QCOMPARE(w->lista()->ListItems(), 2);
    }

    // A supplier without a well-formed address gets no notice: '07' to the
    // buyer alone.
    void avisoSoloComprador() {
        Fixture f;
        f.tabla("UPDATE Proveedores SET EMAIL = 'sin correo' WHERE IDPROVEEDOR = (SELECT IDPROVEEDOR FROM ORDEN_COMPRA WHERE NUMERO = 1014)");
        auto* w = Documentos(f, 1014);
        f.olvidarComandos();
        Cargar(w, f, Archivo(f, "a.pdf", 100), "CARTA");
        const QString comprador = f.tabla("SELECT u.Email FROM ORDEN_COMPRA o JOIN Usuarios u ON u.IdUsuario = o.IDUSUARIO WHERE o.NUMERO = 1014").valor(0, 0).str();
        QCOMPARE(f.comandosCon("@Opcion='07'"),
                 QStringList({"Exec ruxSetOrdenesCompra @Opcion='07', @EMail='" + comprador + "', @Numero=1014"}));
        QVERIFY(f.comandosCon("@Opcion='08'").isEmpty());
    }

    // A real FTP server on loopback: the folder of the order, the file, the
    // progress, and the session always ended; a refused login shows the
    // server's text, never the password, and draws no number.
    void subirFtp() {
        Fixture f;
        QTemporaryDir raiz;
        ServidorFtp srv(raiz.path(), "ocdocs", "Clave123");
        qputenv("ORVANTA_DOCS_PASSWORD", "Clave123");
        XFTP = QStringLiteral("127.0.0.1:%1").arg(srv.puerto());
        const qint64 doc = Siguiente(f);
        auto* w = Documentos(f, 1014);
        QList<int> progreso;
        connect(ctl<QProgressBar>(w, "pbUpload"), &QProgressBar::valueChanged, [&](int v) { progreso << v; });
        Cargar(w, f, Archivo(f, "scan.pdf", 300000), "ESCANEO");
        QVERIFY2(f.seam.mensajes.isEmpty(), qPrintable(f.seam.textos().join("|")));
        QFile guardado(QDir(raiz.path()).filePath("1014/" + QString::number(doc) + ".pdf"));
        QVERIFY(guardado.exists());
        QCOMPARE(guardado.size(), 300000);
        QVERIFY(progreso.contains(100));
        QTRY_VERIFY(srv.comandos().contains("QUIT"));
        const QStringList c = srv.comandos();
        QVERIFY(c.indexOf("USER ocdocs") >= 0 && c.indexOf("PASS ***") == c.indexOf("USER ocdocs") + 1);
        QCOMPARE(srv.enClaro(), QStringList({"AUTH TLS"}));  // the rest went over TLS
        QVERIFY(c.contains("MKD 1014") && c.contains("CWD 1014"));
        QVERIFY(c.contains("STOR " + QString::number(doc) + ".pdf"));
        QCOMPARE(f.tabla("SELECT COUNT(*) FROM ORDEN_COMPRA_DOCUMENTOS WHERE IdDocumento = ?", {doc}).valor(0, 0).entero(), 1);

        // A refused put: the server's text, no record, the session ended.
        srv.rechazarStor = true;
        Cargar(w, f, Archivo(f, "scan2.pdf", 10), "OTRO");
        QCOMPARE(f.seam.textos(), QStringList({"553 no se permite"}));
        QTRY_COMPARE(srv.comandos().count("QUIT"), 2);
        QCOMPARE(f.tabla("SELECT COUNT(*) FROM ORDEN_COMPRA_DOCUMENTOS WHERE Numero = 1014").valor(0, 0).entero(), 2);

        // A wrong password.
        f.seam.limpiar();
        qputenv("ORVANTA_DOCS_PASSWORD", "Otra999x");
        f.olvidarComandos();
        QTest::mouseClick(ctl<QPushButton>(w, "btCargar"), Qt::LeftButton);
        QCOMPARE(f.seam.textos(), QStringList({"530 Login incorrect."}));
        QVERIFY(!f.seam.textos().join(' ').contains("Otra999x"));
        QVERIFY(f.comandosCon("ruxGetCorrelativo").isEmpty());
        qunsetenv("ORVANTA_DOCS_PASSWORD");
    }

    // A server without TLS gets neither the user nor the password, unless
    // the documents setting allows plain FTP (a server on this machine).
    void sinTls() {
        Fixture f;
        QTemporaryDir raiz;
        ServidorFtp srv(raiz.path(), "ocdocs", "Clave123", ServidorFtp::Modo::Normal, false);
        qputenv("ORVANTA_DOCS_PASSWORD", "Clave123");
        XFTP = srv.direccion();
        auto* w = Documentos(f, 1014);
        Cargar(w, f, Archivo(f, "a.pdf", 100), "PLANO");
        QCOMPARE(f.seam.textos(), QStringList({"El servidor FTP 127.0.0.1 no acepta conexiones cifradas (AUTH TLS): no "
                                               "se le envio el usuario ni la clave."}));
        QCOMPARE(srv.comandos(), QStringList({"AUTH TLS", "QUIT"}));
        QVERIFY(f.comandosCon("ruxGetCorrelativo").isEmpty());

        f.seam.limpiar();
        Ajuste("FtpSinCifrar", "1");
        QTest::mouseClick(ctl<QPushButton>(w, "btCargar"), Qt::LeftButton);
        QVERIFY2(f.seam.mensajes.isEmpty(), qPrintable(f.seam.textos().join("|")));
        QCOMPARE(Registrados(f, 1014), 2);
        QVERIFY(srv.enClaro().contains("USER ocdocs"));
        qunsetenv("ORVANTA_DOCS_PASSWORD");
    }

    // A slow server: the window keeps running its events, the progress
    // dialog shows after half a second, and the upload ends well.
    void servidorLento() {
        Fixture f;
        QTemporaryDir raiz;
        ServidorFtp srv(raiz.path(), "ocdocs", "Clave123", ServidorFtp::Modo::Lenta);
        qputenv("ORVANTA_DOCS_PASSWORD", "Clave123");
        XFTP = srv.direccion();
        auto* w = Documentos(f, 1014);
        Vigia v(w);
        Cargar(w, f, Archivo(f, "scan.pdf", 300000), "LENTO");
        v.terminar();
        QVERIFY2(f.seam.mensajes.isEmpty(), qPrintable(f.seam.textos().join("|")));
        QCOMPARE(Registrados(f, 1014), 2);
        QVERIFY2(v.fin > 1000, qPrintable(QString::number(v.fin)));  // slow indeed
        QVERIFY2(v.dialogo >= 500 && v.dialogo < 900, qPrintable(QString::number(v.dialogo)));
        QVERIFY2(v.mayorPausa < 500, qPrintable(QString::number(v.mayorPausa)));
        QVERIFY(!w->findChild<QProgressDialog*>("dlgProgreso"));
    }

    // A server that takes the connection and never answers: the time-out
    // of the documents setting, or the user's "Cancelar", ends the wait;
    // the window runs its events meanwhile and nothing is drawn.
    void servidorMudo() {
        Fixture f;
        QTemporaryDir raiz;
        ServidorFtp srv(raiz.path(), "ocdocs", "Clave123", ServidorFtp::Modo::Muda);
        qputenv("ORVANTA_DOCS_PASSWORD", "Clave123");
        XFTP = srv.direccion();
        auto* w = Documentos(f, 1014);
        Ajuste("EsperaFtp", "1");
        {
            Vigia v(w);
            Cargar(w, f, Archivo(f, "a.pdf", 100), "MUDO");
            v.terminar();
            QCOMPARE(f.seam.textos(), QStringList({"El servidor FTP no respondio a tiempo."}));
            QVERIFY2(v.fin >= 1000 && v.fin < 3000, qPrintable(QString::number(v.fin)));
            QVERIFY2(v.mayorPausa < 500, qPrintable(QString::number(v.mayorPausa)));
        }
        f.seam.limpiar();
        Ajuste("EsperaFtp", "60");
        Vigia v(w, true);
        QTest::mouseClick(ctl<QPushButton>(w, "btCargar"), Qt::LeftButton);
        v.terminar();
        QVERIFY(f.seam.mensajes.isEmpty());
        QVERIFY2(v.fin < 2000, qPrintable(QString::number(v.fin)));
        QVERIFY2(v.mayorPausa < 500, qPrintable(QString::number(v.mayorPausa)));
        QVERIFY(f.comandosCon("ruxGetCorrelativo").isEmpty());
        QCOMPARE(ctl<QLineEdit>(w, "tDescripcion")->text(), QString("MUDO"));  // to try again
        qunsetenv("ORVANTA_DOCS_PASSWORD");
    }

    // The server stops in the middle of an upload. What it holds is asked
    // for on a new session: a whole file is recorded, a part deleted; a
    // cancelled upload leaves nothing. No file stays without its record.
    void subidaEstancada() {
        struct Caso {
            const char* nombre;
            qint64 tomar;      // bytes the server takes before it stops (-1: all)
            bool cancelar;
            bool registrado;
        };
        const Caso casos[] = {{"entero", -1, false, true}, {"parte", 100000, false, false}, {"cancelada", -1, true, false}};
        for (const Caso& c : casos) {
            Fixture f;
            QTemporaryDir raiz;
            ServidorFtp srv(raiz.path(), "ocdocs", "Clave123", ServidorFtp::Modo::Estancada);
            srv.tomarAntes = c.tomar;
            qputenv("ORVANTA_DOCS_PASSWORD", "Clave123");
            XFTP = srv.direccion();
            Ajuste("EsperaFtp", c.cancelar ? "60" : "1");
            const qint64 doc = Siguiente(f);
            auto* w = Documentos(f, 1014);
            Vigia v(w, c.cancelar);
            Cargar(w, f, Archivo(f, "scan.pdf", 300000), "ESTANCADO");
            v.terminar();
            const QString nombre = QString::number(doc) + ".pdf";
            QVERIFY2(v.mayorPausa < 500, qPrintable(QString::number(v.mayorPausa)));
            QCOMPARE(QFile::exists(QDir(raiz.path()).filePath("1014/" + nombre)), c.registrado);
            QCOMPARE(Registrados(f, 1014), c.registrado ? 2 : 1);
            QVERIFY2(srv.comandos().contains("SIZE " + nombre), c.nombre);
            QCOMPARE(srv.comandos().contains("DELE " + nombre), !c.registrado);
            const QStringList esperados = c.registrado || c.cancelar ? QStringList()
                                                                     : QStringList({"El servidor FTP no respondio a tiempo."});
            QCOMPARE(f.seam.textos(), esperados);
        }
        qunsetenv("ORVANTA_DOCS_PASSWORD");
    }

    // Hostile servers. A greeting of endless continuation lines, short or
    // long, one line that never ends, or a line now and then, each well
    // within the wait, for longer than the wait: the client gives up at the
    // reply's bound of lines, bytes or time, with the reason, and drops the
    // connection without a word more. A PASV reply whose port number is
    // above 255 is not understood, rather than wrapped round to a port the
    // server never named.
    void servidorHostil() {
        struct Caso {
            const char* nombre;
            ServidorFtp::Modo modo;
            int largoLinea;
            const char* espera;  // EsperaFtp
            const char* texto;
            qint64 desde, hasta;  // the failure comes between, in ms
        };
        const char* const larga = "La respuesta del servidor FTP es demasiado larga.";
        const Caso casos[] = {
            {"lineas", ServidorFtp::Modo::Charlatana, 8, "5", "La respuesta del servidor FTP tiene demasiadas lineas.", 0,
             2000},
            {"bytes", ServidorFtp::Modo::Charlatana, 3000, "5", larga, 0, 2000},
            {"sin fin", ServidorFtp::Modo::Interminable, 0, "5", larga, 0, 2000},
            {"goteo", ServidorFtp::Modo::Goteo, 8, "1", "El servidor FTP no respondio a tiempo.", 1000, 2500},
        };
        qputenv("ORVANTA_DOCS_PASSWORD", "Clave123");
        for (const Caso& c : casos) {
            Fixture f;
            QTemporaryDir raiz;
            ServidorFtp srv(raiz.path(), "ocdocs", "Clave123", c.modo);
            srv.largoLinea = c.largoLinea;
            XFTP = srv.direccion();
            Ajuste("EsperaFtp", c.espera);
            auto* w = Documentos(f, 1014);
            Vigia v(w);
            Cargar(w, f, Archivo(f, "a.pdf", 100), "HOSTIL");
            v.terminar();
            QVERIFY2(f.seam.textos() == QStringList({c.texto}), qPrintable(c.nombre + (": " + f.seam.textos().join("|"))));
            QVERIFY2(v.fin >= c.desde && v.fin < c.hasta, qPrintable(c.nombre + (": " + QString::number(v.fin))));
            QVERIFY2(v.mayorPausa < 500, qPrintable(QString::number(v.mayorPausa)));
            QTRY_COMPARE(srv.terminadas(), 1);
            QVERIFY2(srv.comandos().isEmpty(), qPrintable(c.nombre + (": " + srv.comandos().join("|"))));
            QVERIFY(f.comandosCon("ruxGetCorrelativo").isEmpty());
        }

        Fixture f;
        QTemporaryDir raiz;
        ServidorFtp srv(raiz.path(), "ocdocs", "Clave123", ServidorFtp::Modo::PasvFuera);
        XFTP = srv.direccion();
        const qint64 doc = Siguiente(f);
        auto* w = Documentos(f, 1014);
        Cargar(w, f, Archivo(f, "a.pdf", 100), "PASV");
        const QStringList textos = f.seam.textos();
        QVERIFY2(textos.size() == 1 &&
                     textos[0].startsWith("Respuesta PASV no reconocida: 227 Entering Passive Mode (127,0,0,1,"),
                 qPrintable(textos.join("|")));
        QVERIFY(!srv.comandos().contains("STOR " + QString::number(doc) + ".pdf"));
        QVERIFY(!QFile::exists(QDir(raiz.path()).filePath("1014/" + QString::number(doc) + ".pdf")));
        QCOMPARE(Registrados(f, 1014), 1);
        qunsetenv("ORVANTA_DOCS_PASSWORD");
    }

    // Rename: the same text sends nothing, Cancel sends an empty text that
    // the server refuses, a long text is cut to 200 and trimmed. Delete asks
    // first and removes the record only.
    void renombrarYEliminar() {
        Fixture f;
        auto* w = Documentos(f, 1013);
        auto* lv = w->lista();
        f.olvidarComandos();
        f.seam.entradas.enqueue("FACTURA PROFORMA");
        f.seam.entradas.enqueue("");
        f.seam.entradas.enqueue("  " + QString(199, 'N') + "XYZ");
        for (int i = 0; i < 3; ++i) {
            lv->setSelectedItem(lv->Item(1));
            Opcion(w, "mnOpx0")->trigger();
        }
        QVERIFY(f.seam.textos().contains("DEBE INGRESAR UNA DESCRIPCION PARA EL DOCUMENTO."));
        QCOMPARE(f.comandosCon("@Opcion='18'"),
                 QStringList({"Exec ruxGetOrdenesCompra @Opcion='18', @Documento='', @Numero=1013, @IdDocumento=1401",
                              "Exec ruxGetOrdenesCompra @Opcion='18', @Documento='" + QString(198, 'N') +
                                  "', @Numero=1013, @IdDocumento=1401"}));
        QCOMPARE(ListView::SubItem(lv->Item(1), 1), QString(198, 'N'));

        const QString carpeta = ArchivoPrograma("data/documentos/1013");
        QDir().mkpath(carpeta);
        QFile(QDir(carpeta).filePath("1402.jpg")).open(QIODevice::WriteOnly);
        f.seam.respuestas.enqueue(MsgResult::No);
        lv->setSelectedItem(lv->Item(2));
        Opcion(w, "mnOpx1")->trigger();
        QCOMPARE(lv->ListItems(), 2);
        lv->setSelectedItem(lv->Item(2));
        Opcion(w, "mnOpx1")->trigger();
        QCOMPARE(f.seam.mensajes.last().titulo, QStringLiteral("Eliminar?"));
        QCOMPARE(f.seam.mensajes.last().texto, QStringLiteral("Esta seguro de eliminar el documento"));
        QCOMPARE(f.comandosCon("@Opcion='06'"), QStringList({"Exec ruxSetOrdenesCompra @Opcion='06', @IdDocumento=1402, @IdUsuario='ana'"}));
        QCOMPARE(lv->ListItems(), 1);
        QVERIFY(QFile::exists(QDir(carpeta).filePath("1402.jpg")));
    }
};

ORV_TEST(TestDocumentosOrden)
#include "tst_documentos.moc"
