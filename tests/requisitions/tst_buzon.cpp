// The purchase-request mailbox: today's received requests, the checks that
// mark new ones delivered with one sound each, the composer (new request and
// reply) and the reader, and the menu routine that opens the mailbox.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/ventanas.h"
#include "core/menu.h"
#include "core/solicitudes.h"
#include "platform/base/paths.h"
#include "platform/ui/controls/datacombo.h"
#include "platform/ui/controls/grid.h"
#include "platform/ui/controls/tabs.h"
#include "platform/ui/controls/temporizador.h"
#include "platform/ui/sonido.h"
#include "requisitions/buzon.h"
#include "support/harness.h"
#include "support/testmain.h"

using namespace orv;
using namespace orvtest;

namespace {

// Row 0 is the header, so the text is read from row 1 on.
QStringList Columna(Grid* g, int c) {
    QStringList t;
    for (int r = 1; r < g->Rows(); ++r) t << g->TextMatrix(r, c);
    return t;
}

// Column 4 holds the subject; it is bold while the request is unread.
bool Negrita(Grid* g, int r) { return g->Cell(PropCelda::FontBold, r, 4).toBool(); }

// Selects the row first, then double-clicks the centre of its column 3 cell, as a user would.
void DobleClic(Grid* g, int fila) {
    g->Select(fila, 1);
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(fila, 3)).center());
}

template <class T>
T* Cargada(const char* clase) {
    // Returns null when no window of that class is loaded or it is of another type.
    return dynamic_cast<T*>(Ventanas::cargada(QLatin1String(clase)));
}

// A request from luis to ana, not yet delivered, at a given hour of today.
void Nueva(Fixture& f, const QString& asunto, int hora) {
    // Sets the date to today's local midnight plus the given hours, so hora 11 is 11:00 today. No
    // delivered flag is set, so the next check finds the request as new.
    f.tabla("INSERT INTO Solicitud_Compra (Fecha, IdDe, IdPara, Asunto, Solicitud) VALUES "
            "(datetime('now', 'localtime', 'start of day', ?), 'luis', 'ana', ?, 'TEXTO')",
            {QString("+%1 hours").arg(hora), asunto});
}

}  // namespace

class TestBuzon : public QObject {
    Q_OBJECT
    QStringList sonidos;  // the sound files played
    // The sound player that was installed before the recorder, put back once all tests are done.
    ReproductorSonido m_previo;
private slots:
    void initTestCase() {
        RegistrarTodasLasVentanas();  // the program's player first, then the one that records
        // The recorder collects each played file name instead of playing it.
        m_previo = InstalarReproductorSonido([this](const QString& archivo) { sonidos << archivo; });
    }
    void cleanupTestCase() { InstalarReproductorSonido(m_previo); }
    // Every test starts counting sounds from zero.
    void init() { sonidos.clear(); }
    void cleanup() { Ventanas::descargarTodas(); }

    void abreConLosDeHoy() {
        Fixture f;
        auto* w = f.abrir<frmMov_SolicitudCompraCon>("frmMov_SolicitudCompraCon");
        QCOMPARE(w->windowTitle(), QString("Solicitudes de Compra (ana)"));
        const QString hoy = QDate::currentDate().toString("yyyy-MM-dd");
        // Option B with both ends of the range set to today's date.
        QCOMPARE(f.comandosCon("ruxGetSolicitudCompra"),
                 QStringList{QString("Exec ruxGetSolicitudCompra @Opcion='B', @IdUsuario='ana', @FechaDel='%1', "
                                     "@FechaAl='%1'").arg(hoy)});
        // Newest first; the unread ones in bold; one sound for the one not yet delivered.
        QCOMPARE(Columna(w->vsRecibidos, 4), (QStringList{"URGENTE: HARINA", "CAFE PARA OFICINAS", "COMPRA DE ARROZ"}));
        // The newest row comes up selected.
        QCOMPARE(w->vsRecibidos->Row(), 1);
        QVERIFY(Negrita(w->vsRecibidos, 1));
        QVERIFY(Negrita(w->vsRecibidos, 2));
        QVERIFY(!Negrita(w->vsRecibidos, 3));
        // Only one of the three is new, and the sound played is the program's Nuevo.wav.
        QCOMPARE(sonidos, QStringList{ArchivoPrograma("Nuevo.wav")});
        const QString id = w->vsRecibidos->TextMatrix(1, 1);
        // Exactly one update, aimed at the delivered request's id, read from row 1, column 1.
        QCOMPARE(f.comandosCon("Update Solicitud_Compra").size(), 1);
        QVERIFY(f.comandosCon("Update Solicitud_Compra").first().endsWith("Where IdSolicitud = " + id));
        // After opening, no request to ana is left with Recibida = 5.
        QCOMPARE(f.tabla("SELECT COUNT(*) FROM Solicitud_Compra WHERE IdPara = 'ana' AND Recibida = 5").valor(0, 0).i(), 0);
        // The check timer is running while the mailbox is open.
        QVERIFY(w->GetMail->Enabled());
        if (const QString carpeta = qEnvironmentVariable("ORV_CAPTURAS"); !carpeta.isEmpty())
            w->grab().save(carpeta + "/buzon.png");
    }

    void unSonidoPorRevision() {
        Fixture f;
        auto* w = f.abrir<frmMov_SolicitudCompraCon>("frmMov_SolicitudCompraCon");
        // The mailbox checks every 5000 ms.
        QCOMPARE(w->GetMail->Interval(), 5000);
        // 65535 keeps the timer from firing during the test, so only the explicit GetNuevos calls
        // run checks.
        w->GetMail->setInterval(65535);  // the test runs the checks itself
        sonidos.clear();
        f.olvidarComandos();
        w->GetNuevos();  // nothing new: no sound, nothing marked
        QVERIFY(sonidos.isEmpty());
        QVERIFY(f.comandosCon("Update Solicitud_Compra").isEmpty());

        Nueva(f, "PRIMERA", 11);
        Nueva(f, "SEGUNDA", 12);
        // Two new requests give two updates, one per request, but a single sound for the whole
        // check.
        w->GetNuevos();
        QCOMPARE(sonidos.size(), 1);
        QCOMPARE(f.comandosCon("Update Solicitud_Compra").size(), 2);
        // Newest first: SEGUNDA at 12:00 comes before PRIMERA at 11:00.
        QCOMPARE(Columna(w->vsRecibidos, 4).mid(0, 2), (QStringList{"SEGUNDA", "PRIMERA"}));
        QCOMPARE(w->vsRecibidos->Row(), 1);
        Nueva(f, "TERCERA", 1);  // appended whatever its date, sorted among the others
        w->GetNuevos();
        QCOMPARE(sonidos.size(), 2);
        // The header plus the three original rows and three new ones.
        QCOMPARE(w->vsRecibidos->Rows(), 7);
        QCOMPARE(Columna(w->vsRecibidos, 4).last(), QString("TERCERA"));
        QVERIFY(w->GetMail->Enabled());
        w->close();
        // Closing the mailbox stops its timer.
        QVERIFY(!w->GetMail->Enabled());
    }

    void redactarNueva() {
        Fixture f;
        auto* w = f.abrir<frmMov_SolicitudCompraCon>("frmMov_SolicitudCompraCon");
        QTest::mouseClick(w->cNuevo, Qt::LeftButton);
        auto* c = Cargada<frmMov_SolicitudCompra>("frmMov_SolicitudCompra");
        QVERIFY(esperarActiva(c));
        // The mailbox stays disabled while the composer is open.
        QVERIFY(!w->isEnabled());
        QCOMPARE(ModoBuzon, QString("Nuevo"));
        QCOMPARE(c->Por->text(), QString("ana"));
        QVERIFY(!c->Fecha->text().isEmpty());
        // No recipient is chosen at the start, so the first check fails on it.
        QCOMPARE(c->Compradores->Row(), -1);

        // The checks, in order: recipient, then subject and text (blanks count as empty).
        QTest::keyClicks(c->Asunto, "ALGO");
        QTest::mouseClick(c->btActualizar, Qt::LeftButton);
        // The errors show one at a time; this one has the title Error.
        QCOMPARE(f.seam.textos(), QStringList{"Debe seleccionar un comprador"});
        QCOMPARE(f.seam.mensajes[0].titulo, QString("Error"));
        const int i = c->Compradores->findText("LUIS FERNANDO CASTILLO");
        QVERIFY(i >= 0);
        c->Compradores->setCurrentIndex(i);
        emit c->Compradores->activated(i);
        // An all-blank subject is rejected as if empty.
        c->Asunto->setText("   ");
        QTest::mouseClick(c->btActualizar, Qt::LeftButton);
        c->Asunto->setText("PRECIO DE O'HIGGINS");
        c->Notas->setPlainText("  \n ");
        QTest::mouseClick(c->btActualizar, Qt::LeftButton);
        // Both blank-field errors, in order, and nothing was sent to the server.
        QCOMPARE(f.seam.textos().mid(1), (QStringList{"El asunto es obligatorio", "El cuerpo del mensaje es obligatorio"}));
        QVERIFY(f.comandosCon("ruxSetSolicitudCompra").isEmpty());

        c->Notas->setPlainText("Favor cotizar.");
        f.seam.limpiar();
        // Queues a Yes answer for the "send another" prompt, so the composer stays open and clears
        // itself.
        f.seam.respuestas.enqueue(MsgResult::Yes);
        QTest::mouseClick(c->btActualizar, Qt::LeftButton);
        QCOMPARE(f.seam.textos(), QStringList{"Mensaje enviado exitosamente, desea enviar otro mensaje?"});
        QCOMPARE(f.seam.mensajes[0].titulo, QString("Enviar Otro?"));
        // The apostrophe in the subject is doubled inside the SQL string literal.
        QCOMPARE(f.comandosCon("ruxSetSolicitudCompra"),
                 QStringList{"Exec ruxSetSolicitudCompra @Opcion='A', @IdUsuario='ana', @IdComprador='luis', "
                             "@Asunto='PRECIO DE O''HIGGINS', @Solicitud='Favor cotizar.'"});
        QCOMPARE(f.tabla("SELECT Asunto FROM Solicitud_Compra WHERE IdDe = 'ana' ORDER BY IdSolicitud DESC").valor(0, 0).str(),
                 QString("PRECIO DE O'HIGGINS"));
        QVERIFY(c->Asunto->text().isEmpty());
        QVERIFY(c->Notas->toPlainText().isEmpty());
        // The recipient is kept while subject and text are cleared for the next message.
        QCOMPARE(Tag(c->Compradores), QString("luis"));

        f.olvidarComandos();
        // Going back re-enables the mailbox and refreshes it once with option E, after which the
        // sent list shows the new request.
        QTest::mouseClick(c->btRegresar, Qt::LeftButton);
        QVERIFY(w->isEnabled());
        QCOMPARE(f.comandosCon("@Opcion='E'").size(), 1);
        QVERIFY(Columna(w->vsEnviados, 4).contains("PRECIO DE O'HIGGINS"));
    }

    void leerYResponder() {
        Fixture f;
        auto* w = f.abrir<frmMov_SolicitudCompraCon>("frmMov_SolicitudCompraCon");
        // Finds the row by subject, in column 4.
        const int fila = w->vsRecibidos->FindRow("CAFE PARA OFICINAS", 4);
        QVERIFY(Negrita(w->vsRecibidos, fila));
        DobleClic(w->vsRecibidos, fila);
        auto* r = Cargada<frmMov_SolicitudCompraData>("frmMov_SolicitudCompraData");
        QVERIFY(esperarActiva(r));
        // Opening a request marks it read, so its bold goes away.
        QVERIFY(!Negrita(w->vsRecibidos, fila));
        QVERIFY(!w->isEnabled());
        QCOMPARE(r->lblDePara->text(), QString("REQUERIDA POR:"));
        QCOMPARE(r->De->text(), QString("MARTA ELENA GIRON"));
        QCOMPARE(Tag(r->De), QString("marta"));
        QCOMPARE(r->Asunto->text(), QString("CAFE PARA OFICINAS"));
        QVERIFY(r->cmdResponder->isVisible());
        const QString fecha = r->Fecha->text();

        QTest::mouseClick(r->cmdResponder, Qt::LeftButton);
        // Replying closes the reader before the composer opens.
        QVERIFY(!Ventanas::cargada("frmMov_SolicitudCompraData"));
        auto* c = Cargada<frmMov_SolicitudCompra>("frmMov_SolicitudCompra");
        QVERIFY(esperarActiva(c));
        QVERIFY(!w->isEnabled());
        // A reply's recipient is the original sender and cannot be changed.
        QVERIFY(!c->Compradores->isEnabled());
        QCOMPARE(c->Compradores->currentText(), QString("MARTA ELENA GIRON"));
        QCOMPARE(c->Asunto->text(), QString("RE: CAFE PARA OFICINAS"));
        // The reply quotes the original's date, sender and text between >> and <<.
        QCOMPARE(c->Notas->toPlainText(), ">> Mensaje Original " + fecha +
                                              "   MARTA ELENA GIRON Escribio: Favor comprar cafe molido para las oficinas "
                                              "centrales. <<");
        f.seam.limpiar();
        QTest::mouseClick(c->btActualizar, Qt::LeftButton);
        QVERIFY(f.seam.textos().isEmpty());  // no "Enviar Otro?" for a reply
        QVERIFY(!Ventanas::cargada("frmMov_SolicitudCompra"));
        QVERIFY(w->isEnabled());
        QCOMPARE(f.tabla("SELECT COUNT(*) FROM Solicitud_Compra WHERE IdDe = 'ana' AND IdPara = 'marta' AND "
                         "Asunto = 'RE: CAFE PARA OFICINAS'").valor(0, 0).i(), 1);
    }

    void leerEnviado() {
        Fixture f;
        auto* w = f.abrir<frmMov_SolicitudCompraCon>("frmMov_SolicitudCompraCon");
        // Tab 1 holds the sent requests.
        w->tabMensajes->setTab(1);
        QCOMPARE(Columna(w->vsEnviados, 4), (QStringList{"AGUA PURA", "PRECIOS DE DETERGENTE"}));
        // Not yet delivered: italics; not yet read: bold.
        QVERIFY(w->vsEnviados->Cell(PropCelda::FontItalic, 1, 4).toBool());
        QVERIFY(Negrita(w->vsEnviados, 1));
        // The second sent request has been delivered, so it is not in italics.
        QVERIFY(!w->vsEnviados->Cell(PropCelda::FontItalic, 2, 4).toBool());
        DobleClic(w->vsEnviados, 1);
        auto* r = Cargada<frmMov_SolicitudCompraData>("frmMov_SolicitudCompraData");
        QVERIFY(esperarActiva(r));
        QCOMPARE(r->lblDePara->text(), QString("DIRIGIDA A:"));
        QCOMPARE(r->De->text(), QString("LUIS FERNANDO CASTILLO"));
        // Requests you sent offer no reply button.
        QVERIFY(!r->cmdResponder->isVisible());
        f.olvidarComandos();
        QTest::mouseClick(r->btRegresar, Qt::LeftButton);
        QVERIFY(w->isEnabled());
        QCOMPARE(f.comandosCon("@Opcion='E'").size(), 1);
    }

    void menuRevisaSolicitudes() {
        Fixture f;
        auto* menu = Ventanas::obtener<frmMenu>("frmMenu");
        QVERIFY(menu);
        RevisarSolicitudes();
        // The menu routine asks with option G whether ana has requests.
        QVERIFY(f.comandos().contains("Exec ruxGetSolicitudCompra @Opcion='G', @IdUsuario='ana'"));
        auto* w = Cargada<frmMov_SolicitudCompraCon>("frmMov_SolicitudCompraCon");
        QVERIFY(w && w->isVisible());
        w->close();
        QVERIFY(menu->tCompras->Enabled());  // the mailbox switches it on when it closes
        menu->tCompras->setEnabled(false);
        // With every request marked Leida = 6, the check opens no mailbox, yet it still switches
        // the menu's tCompras back on.
        f.tabla("UPDATE Solicitud_Compra SET Leida = 6");
        RevisarSolicitudes();
        QVERIFY(!Ventanas::cargada("frmMov_SolicitudCompraCon"));
        QVERIFY(menu->tCompras->Enabled());
    }
};
ORV_TEST(TestBuzon)
#include "tst_buzon.moc"
