// The windows that nothing in the program opens, reached through the
// registry, and the SOAP routine of the older login.
#include <QTcpServer>
#include <QTcpSocket>

#include "ayuda.h"
#include "core/arranque.h"
#include "core/latentes.h"
#include "core/pelkws.h"
#include "core/session.h"
#include "platform/base/ini.h"
#include "support/testmain.h"

using namespace orv;
using namespace orvtest;

namespace {

// A one-shot HTTP server that records the request and answers with a text.
class ServidorHttp : public QObject {
public:
    // listen() without a port takes one the system chooses on the loopback address. direccion()
    // reads that port back.
    explicit ServidorHttp(QByteArray respuesta) : m_respuesta(std::move(respuesta)) {
        m_srv.listen(QHostAddress::LocalHost);
        connect(&m_srv, &QTcpServer::newConnection, this, [this] {
            QTcpSocket* s = m_srv.nextPendingConnection();
            connect(s, &QTcpSocket::readyRead, this, [this, s] {
                // Each readyRead appends to pedido, so a request that arrives in several chunks
                // builds up in full before any answer is sent.
                pedido += s->readAll();
                const int fin = pedido.indexOf("\r\n\r\n");
                if (fin < 0) return;
                // The search is case-insensitive and reads 8 bytes after the 15-character
                // "content-length:". For example, " 512\r\nHo" is trimmed to "512\r\nHo", cut at
                // '\r' to "512", giving 512.
                const int largo = pedido.mid(pedido.toLower().indexOf("content-length:") + 15, 8).trimmed().split('\r').value(0).toInt();
                // The answer waits until the blank line, its 4 bytes and the declared body have
                // all arrived.
                if (pedido.size() < fin + 4 + largo) return;
                // It sends one 200 answer with the fixed body and Connection: close, then
                // disconnects, so each connection gets a single reply.
                s->write("HTTP/1.1 200 OK\r\nContent-Type: text/xml; charset=utf-8\r\nContent-Length: " +
                         QByteArray::number(m_respuesta.size()) + "\r\nConnection: close\r\n\r\n" + m_respuesta);
                s->disconnectFromHost();
            });
        });
    }
    // The path /ws appears only in the URL, since the server answers whatever path is asked.
    QString direccion() const { return QStringLiteral("http://127.0.0.1:%1/ws").arg(m_srv.serverPort()); }
    // Public so that tests can search the raw request bytes, headers included.
    QByteArray pedido;

private:
    QTcpServer m_srv;
    QByteArray m_respuesta;
};

// The tblWS row has four children in this order: user id, name, an empty Error and Reset "1".
const QByteArray kRespuestaWs =
    "<?xml version=\"1.0\"?><soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
    "<wsGetUsuariosResponse><wsGetUsuariosResult><NewDataSet><tblWS><IdUsuario>ana</IdUsuario>"
    "<Nombre>ANA DESDE EL SERVICIO</Nombre><Error></Error><Reset>1</Reset></tblWS></NewDataSet>"
    "</wsGetUsuariosResult></wsGetUsuariosResponse></soap:Body></soap:Envelope>";

}  // namespace

class TestLatentes : public QObject {
    Q_OBJECT
private slots:
    void init() { LeerLineaComandos(QString()); }

    void registradasSinAbrir() {
        Fixture f;
        // Each of these names is known to the registry, yet opening the fixture loads none of
        // them.
        for (const char* c : {"frmLogin", "frmCon_Usuarios", "frmPermisosCon", "zGenInfo", "zXML"}) {
            QVERIFY(Ventanas::registrada(QLatin1String(c)));
            QVERIFY(!Ventanas::cargada(QLatin1String(c)));
        }
    }

    // The request escapes what was typed; the answer's node is read by position.
    void mensajeYRespuesta() {
        // The password holds <, >, & and an apostrophe. The check below shows the first three
        // escaped and the apostrophe kept as is.
        const QString m = MensajeWsGetUsuarios(QStringLiteral("ana"), QStringLiteral("a<b>&'c"), QStringLiteral("TOKEN"));
        QVERIFY(m.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?> \r\n<soap:Envelope")));
        QVERIFY(m.contains(QStringLiteral("<Clave>a&lt;b&gt;&amp;'c</Clave>\r\n")));
        QVERIFY(m.contains(QStringLiteral("<SecurityID>TOKEN</SecurityID>")));
        QVERIFY(m.contains(QStringLiteral("<wsGetUsuarios xmlns=\"http://tempuri.org/\">")));
        QStringList hijos;
        // PrimerNodo finds tblWS under NewDataSet and returns its children's texts in order, empty
        // ones included.
        QVERIFY(PrimerNodo(QString::fromUtf8(kRespuestaWs), QStringLiteral("NewDataSet"), QStringLiteral("tblWS"), &hijos));
        QCOMPARE(hijos, (QStringList{"ana", "ANA DESDE EL SERVICIO", "", "1"}));
        // It returns false when tblWS is not inside NewDataSet, and also for empty input.
        QVERIFY(!PrimerNodo(QStringLiteral("<a><tblWS><x/></tblWS></a>"), QStringLiteral("NewDataSet"),
                            QStringLiteral("tblWS"), &hijos));
        QVERIFY(!PrimerNodo(QString(), QStringLiteral("NewDataSet"), QStringLiteral("tblWS"), &hijos));
    }

    // The older login through a web-service profile: the SOAP request with
    // its headers and token from the settings; the answer logs the user in
    // without the version panel.
    void loginWebService() {
        Fixture f{QString()};
        ServidorHttp ws(kRespuestaWs);
        // The SecurityID comes from this variable. It is removed right after the click so later
        // tests do not see it.
        qputenv("ORVANTA_WS_SECURITYID", "PRUEBA-TOKEN-0000001");
        const QString s = QStringLiteral("CONEXION1");
        // Turns the fixture's CONEXION1 into a web-service profile whose WS1 points at the local
        // server.
        EscribirINI(ArchivoINI, s, QStringLiteral("WEBSERVICE"), QStringLiteral("1"));
        EscribirINI(ArchivoINI, s, QStringLiteral("WS1"), ws.direccion());
        auto* w = f.abrir<frmLogin>(QStringLiteral("frmLogin"));
        QCOMPARE(w->tVersion->text(), QStringLiteral("Version: 1.0.1.150"));
        w->tUsuario->setText(QStringLiteral("ana"));
        w->tClave->setText(QStringLiteral("ana123"));
        QTest::mouseClick(w->cLogIn, Qt::LeftButton);
        qunsetenv("ORVANTA_WS_SECURITYID");
        // On failure, QVERIFY2 prints the texts of every message shown, joined by '|'.
        QVERIFY2(f.seam.mensajes.isEmpty(), qPrintable(f.seam.textos().join('|')));
        QVERIFY(ws.pedido.contains("SOAPAction: http://tempuri.org/wsGetUsuarios"));
        QVERIFY(ws.pedido.contains("text/xml; charset=utf-8"));
        QVERIFY(ws.pedido.contains("<SecurityID>PRUEBA-TOKEN-0000001</SecurityID>"));
        // No ruxGetUsuarios ran: the user came only from the service's answer.
        QVERIFY(f.comandosCon(QStringLiteral("ruxGetUsuarios")).isEmpty());
        // The name and Reset "1" in the answer set NombreUsuario and ReiniciarClave.
        // WebServicePerfil records that this route was taken.
        QCOMPARE(NombreUsuario, QStringLiteral("ANA DESDE EL SERVICIO"));
        QVERIFY(ReiniciarClave);
        QVERIFY(WebServicePerfil);
        auto* m = qobject_cast<frmMenu*>(Ventanas::cargada(QStringLiteral("frmMenu")));
        QVERIFY(m && m->isVisible());
        QCOMPARE(m->SBMain->Panel(3), QString());
    }

    // The older login through the database sends the fixed module "Ventas"
    // and shows a failure in a plain box.
    void loginBaseDatos() {
        Fixture f{QString()};
        auto* w = f.abrir<frmLogin>(QStringLiteral("frmLogin"));
        w->tUsuario->setText(QStringLiteral("luis"));
        w->tClave->setText(QStringLiteral("luis123"));
        QTest::mouseClick(w->cLogIn, Qt::LeftButton);
        // Id and password are placed inside quotes in the command text, and the module is the
        // fixed 'Ventas'.
        QVERIFY(f.comandos().contains(QStringLiteral(
            "Exec ruxGetUsuarios @Opcion='03', @IdUsuario='luis', @Contrasena='luis123', @Modulo='Ventas'")));
        QCOMPARE(UsuarioActual, QStringLiteral("luis"));
        // A second fixture, g, collects this case's messages apart from f's.
        Fixture g{QString()};
        auto* w2 = g.abrir<frmLogin>(QStringLiteral("frmLogin"));
        EscribirINI(ArchivoINI, QStringLiteral("CONEXION1"), QStringLiteral("SERVER"), QStringLiteral("local:no valido"));
        // CargarConexiones rereads the profiles, so the click below uses the changed, invalid
        // server.
        w2->CargarConexiones();
        QTest::mouseClick(w2->cLogIn, Qt::LeftButton);
        QCOMPARE(g.seam.mensajes.size(), 1);
        QCOMPARE(g.seam.mensajes[0].titulo, QStringLiteral("Error"));  // from AbrirConexion
    }

    // The user picker lists the users of SQLUsuarios (set at login) and, on
    // a choice, runs the command with the chosen id as a bound value.
    void selectorDeUsuarios() {
        Fixture f;
        auto* origen = f.abrir(QStringLiteral("frmPermisosCon"));
        // SQLAgregar is the command the picker runs once a user is chosen. It is set here and
        // reset at the end so no other test inherits it.
        SQLAgregar = Command::proc(QStringLiteral("ruxGetBodegas")).p(QStringLiteral("OPCION"), "27");
        QTest::mouseClick(origen->control<QPushButton>(QStringLiteral("cNuevo")), Qt::LeftButton);
        auto* u = qobject_cast<frmCon_Usuarios*>(Ventanas::cargada(QStringLiteral("frmCon_Usuarios")));
        QVERIFY(esperarActiva(u));
        // The source window stays disabled while the picker is open and is enabled again after the
        // choice.
        QVERIFY(!origen->isEnabled());
        QCOMPARE(u->vsData->Clip(1, 1, 3, 1), QStringLiteral("ana\nluis\nmarta"));
        // Row 2 is luis, and Return on the grid makes the choice.
        u->vsData->setRow(2);
        QTest::keyClick(u->vsData, Qt::Key_Return);
        // The chosen id is added as @IDUSUARIO after the preset @OPCION.
        QVERIFY(f.comandos().contains(QStringLiteral("Exec ruxGetBodegas @OPCION='27', @IDUSUARIO='luis'")));
        QTRY_VERIFY(!Ventanas::cargada(QStringLiteral("frmCon_Usuarios")));
        QVERIFY(origen->isEnabled());
        SQLAgregar = Command();
    }

    // The wait window: the red mark walks right, then jumps back to the first.
    void ventanaDeEspera() {
        Fixture f;
        auto* z = f.abrir<zGenInfo>(QStringLiteral("zGenInfo"));
        // Timer1 is stopped so that the test drives each tick itself by emitting Timer().
        z->Timer1->setEnabled(false);
        for (int i = 0; i < 8; ++i) emit z->Timer1->Timer();
        // Eight ticks walk the mark from 0 to 8. Mark 8 turns red and mark 0 goes back to #ffff80.
        QCOMPARE(z->Posicion(), 8);
        QVERIFY(z->Marcas[8]->styleSheet().contains(QStringLiteral("#ff0000")));
        QVERIFY(z->Marcas[0]->styleSheet().contains(QStringLiteral("#ffff80")));
        // After those ticks Timer2 is running. Its tick returns the mark to 0 and restarts Timer1.
        QVERIFY(z->Timer2->Enabled());
        emit z->Timer2->Timer();
        QCOMPARE(z->Posicion(), 0);
        QVERIFY(z->Timer1->Enabled());
    }

    void facturaElectronicaSinDireccion() {
        Fixture f;
        auto* z = f.abrir<zXML>(QStringLiteral("zXML"));
        z->txtXML->setPlainText(QStringLiteral("<a/>"));
        QTest::mouseClick(z->cInCae, Qt::LeftButton);
        // With no URL in the environment, the click shows one message.
        QCOMPARE(f.seam.mensajes.size(), 1);
        ServidorHttp srv("<respuesta>ok</respuesta>");
        // The URL is read from this variable at click time and removed afterwards.
        qputenv("ORVANTA_EINVOICE_URL", srv.direccion().toUtf8());
        QTest::mouseClick(z->cInCae, Qt::LeftButton);
        qunsetenv("ORVANTA_EINVOICE_URL");
        QCOMPARE(z->rXML->toPlainText(), QStringLiteral("<respuesta>ok</respuesta>"));
        // The SOAPAction header carries the service URL itself.
        QVERIFY(srv.pedido.contains(QByteArray("SOAPAction: ") + srv.direccion().toUtf8()));
    }
};

ORV_TEST(TestLatentes)
#include "test_latentes.moc"
