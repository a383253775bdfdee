// The stock check of a presentation in another agency, with its totals, and
// the reservations and goods in transit it opens on that agency's server.
#include <QLineEdit>

#include "apoyo.h"
#include "core/session.h"
#include "core/sistema.h"
#include "platform/base/formato.h"
#include "platform/db/conexion.h"
#include "support/testmain.h"

using namespace orv;
using namespace orvtest;

namespace {

// Keeps the picker together with the stock window it opened, so tests can check both and return to
// the picker.
struct Abierta {
    frmMov_ReqArtCon* picker;
    frmMov_RequisicionesExistencias* w;
};

// The picker with presentation 1 (10001 FARDO 25 X 1 LB) selected, then F2.
Abierta abrirExistencias(Fixture& f) {
    // Requisition 1 is in state P, so Insert in its editor opens the picker.
    auto* ed = AbrirEditor(f, 1);
    ed->lvData->setFocus();
    Tecla(ed->lvData, Qt::Key_Insert);
    auto* p = dynamic_cast<frmMov_ReqArtCon*>(Cargada("frmMov_ReqArtCon"));
    esperarActiva(p);
    p->Articulo->setFocus();
    QTest::keyClicks(p->Articulo, "ARROZ BLANCO EXTRA 1");
    Tecla(p->Articulo, Qt::Key_Return);
    p->lvArticulos->setFocus();
    // Row "1" is presentation 1, the one the search for ARROZ BLANCO EXTRA 1 brings up.
    p->lvArticulos->setSelectedItem(p->lvArticulos->FindItem("1"));
    // Commands are cleared before F2, so each test sees only what the stock window sends from then
    // on.
    f.olvidarComandos();
    Tecla(p->lvArticulos, Qt::Key_F2);
    auto* w = dynamic_cast<frmMov_RequisicionesExistencias*>(Cargada("frmMov_RequisicionesExistencias"));
    esperarActiva(w);
    return {p, w};
}

// Keeps, in the order they were sent, the texts of commands whose server name contains the given
// name in any letter case.
QStringList enServidor(Fixture& f, const QString& servidor) {
    QStringList out;
    for (const auto& c : f.enviados)
        if (c.servidor.contains(servidor, Qt::CaseInsensitive)) out << c.texto;
    return out;
}

}  // namespace

// Checks the stock window of a presentation: the agency choice, lots with subtotals and totals,
// fiscal columns, errors, and the reservation and transit lists.
class TestExistencias : public QObject {
    Q_OBJECT
private slots:
    // Before an agency is chosen the grid has only its header row, transit shows 0.00, and only
    // the agency list is read; columns 1, 3 and 9 are hidden.
    void opensEmptyAndReadsTheChosenAgency() {
        Fixture f;
        auto [p, w] = abrirExistencias(f);
        QVERIFY(w && !p->isEnabled());
        QCOMPARE(w->IdPresentacion->text(), QString("1"));
        QCOMPARE(w->IdArticulo->text(), QString("10001"));
        QCOMPARE(w->vsData->Rows(), 1);
        QCOMPARE(w->lTransito->text(), QString("0.00"));
        QCOMPARE(w->IdAgencia->Text(), QString());
        QCOMPARE(f.comandos(), QStringList{"SELECT NOMBRE, IP1 FROM AGENCIAS ORDER BY INDICE"});
        QVERIFY(w->vsData->ColHidden(1) && w->vsData->ColHidden(3) && w->vsData->ColHidden(9));

        f.olvidarComandos();
        // Choosing AGENCIA NORTE sends both reads to that agency's server: the lots with
        // reservations and transit for user 'ana', and the article data with option '21'.
        Elegir(w->IdAgencia, "AGENCIA NORTE");
        QCOMPARE(enServidor(f, "Agencia02"),
                 (QStringList{"Exec ruxGetLotes @OPCION='I', @DETRES='V', @TRANSITO='T', @IDARTICULO='10001', "
                              "@IDPRESENTACION=1, @IDUSUARIO='ana'",
                              "Exec ruxGetArticulos @OPCION='21', @IDPRESENTACION=1"}));
        // The connection string the window keeps for the agency has no password in it.
        QVERIFY(!w->CadenaAgencia.contains("Password", Qt::CaseInsensitive));
        // 103: one lot and its subtotal; 106: two lots and theirs; the total last.
        Grid* g = w->vsData;
        QCOMPARE(g->Rows(), 7);
        QCOMPARE(g->TextMatrix(1, 2), QString("BODEGA DE MATERIA PRIMA"));
        QCOMPARE(g->TextMatrix(1, 5), QString("N/A"));  // a lot without dates
        QCOMPARE(g->TextMatrix(1, 6), QString("N/A"));
        QVERIFY(g->TextMatrix(1, 9).isEmpty());          // not in fiscal mode
        // Subtotals are yellow and the total green, both with black text that is not bold; the
        // total adds reserved 2 + 5 = 7 and available 10 + 70 = 80.
        const QColor verde(192, 255, 192), amarillo(255, 255, 192);
        struct Total {
            int fila;
            const char* caption;
            double reservado, disponible;
            QColor fondo;
        } totales[] = {{2, "BODEGA DE MATERIA PRIMA", 2, 10, amarillo},
                       {5, "BODEGA XELA", 5, 70, amarillo},
                       {6, "TOTAL", 7, 80, verde}};
        for (const Total& t : totales) {
            QVERIFY(g->EsSubtotal(t.fila));
            QVERIFY2(g->TextMatrix(t.fila, 2).contains(t.caption), qPrintable(g->TextMatrix(t.fila, 2)));
            QCOMPARE(g->ValueMatrix(t.fila, 7), t.reservado);
            QCOMPARE(g->ValueMatrix(t.fila, 8), t.disponible);
            QCOMPARE(g->Cell(PropCelda::BackColor, t.fila, 7).value<QColor>(), t.fondo);
            QCOMPARE(g->Cell(PropCelda::ForeColor, t.fila, 7).value<QColor>(), QColor(Qt::black));
            QCOMPARE(g->Cell(PropCelda::FontBold, t.fila, 7).toBool(), false);
        }
        QCOMPARE(g->TextMatrix(6, 2), QString("TOTAL"));
        // The TOTAL caption appears only in column 2, not repeated in column 4.
        QCOMPARE(g->TextMatrix(6, 4), QString());  // one caption only

        // Another agency replaces rows, totals and transit.
        const double transito = f.tabla("SELECT IFNULL(SUM(d.CANTIDAD - IFNULL(d.CANTIDAD_RECIBIDA, 0)), 0) AS t "
                                        "FROM ORDEN_COMPRA_DET d JOIN ORDEN_COMPRA o ON "
                                        "o.NUMERO = d.NUMERO WHERE d.IDPRESENTACION = 1 AND o.TIPO = 'E' AND "
                                        "o.ESTADO IN ('P','S','A')")["t"].num();
        Elegir(w->IdAgencia, "CENTRAL");
        // CENTRAL replaces all rows; the available sum in the last row is 330 + 120 + 64.5 + 50 =
        // 564.5.
        QCOMPARE(g->ValueMatrix(g->Rows() - 1, 8), 330 + 120 + 64.5 + 50);
        QCOMPARE(w->lTransito->text(), FormatoNumero(transito, "##,##0.00"));
        QVERIFY(f.seam.mensajes.isEmpty());

        // Esc closes the stock window and returns to the picker with presentation 10001 still
        // selected.
        Tecla(w->vsData, Qt::Key_Escape);
        QVERIFY(!Cargada("frmMov_RequisicionesExistencias"));
        QVERIFY(esperarActiva(p));
        QCOMPARE(ListView::SubItem(p->lvArticulos->selectedItem(), 1), QString("10001"));
    }

    // In fiscal mode the lot's document (DUA-1002) and column 10 are filled while column 9 stays
    // hidden.
    void fiscalModeFillsTheHiddenColumns() {
        Fixture f;
        auto [p, w] = abrirExistencias(f);
        // FMode is global, so its value is saved and put back right after the choice; the rows are
        // filled at the choice, so the checks that follow still see the fiscal columns.
        const QString previo = FMode;
        FMode = "F";
        Elegir(w->IdAgencia, "AGENCIA NORTE");
        FMode = previo;
        QCOMPARE(w->vsData->TextMatrix(1, 9), QString("DUA-1002"));
        QVERIFY(!w->vsData->TextMatrix(1, 10).isEmpty());
        QVERIFY(w->vsData->ColHidden(9));
    }

    void anErrorIsShownAndTheRowsReadStay() {
        Fixture f;
        // Dropping ORDEN_COMPRA_DET on the agency's server makes part of the read fail there.
        f.tabla("DROP TABLE ORDEN_COMPRA_DET", {}, "Agencia02");
        auto [p, w] = abrirExistencias(f);
        Elegir(w->IdAgencia, "AGENCIA NORTE");
        // The failure shows one critical "Error" message, while the 7 rows already read stay,
        // transit stays 0.00 and the window stays open.
        QCOMPARE(f.seam.mensajes.size(), 1);
        QCOMPARE(f.seam.mensajes[0].titulo, QString("Error"));
        QCOMPARE(f.seam.mensajes[0].icono, MsgIcon::Critical);
        QCOMPARE(w->vsData->Rows(), 7);
        QCOMPARE(w->lTransito->text(), QString("0.00"));
        QVERIFY(w->isVisible());
    }

    void reservationsAndTransitOnTheAgency() {
        Fixture f;
        auto [p, w] = abrirExistencias(f);
        Elegir(w->IdAgencia, "AGENCIA NORTE");
        f.olvidarComandos();
        // F10 in the grid opens the reservations, read on the chosen agency's server, with the
        // stock window disabled meanwhile.
        Tecla(w->vsData, Qt::Key_F10);
        auto* r = dynamic_cast<frmCon_Reservas*>(Cargada("frmCon_Reservas"));
        QVERIFY(esperarActiva(r));
        QVERIFY(!w->isEnabled());
        QCOMPARE(enServidor(f, "Agencia02"), QStringList{"Exec ruxGetReservas @IDPRESENTACION=1"});
        QCOMPARE(r->Producto->text(), QString("10001 - ARROZ BLANCO EXTRA 1 LB FARDO 25 X 1 LB - ALIMENTOS DEL PACIFICO, S.A."));
        QCOMPARE(r->lvData->ListItems(), 2);
        // A reservation with no customer shows an empty column 9, and the quantity is shown with
        // two decimals.
        QCOMPARE(ListView::SubItem(r->lvData->Item(2), 9), QString());  // no customer
        QCOMPARE(ListView::SubItem(r->lvData->Item(1), 7), QString("5.00"));
        Tecla(r->lvData, Qt::Key_Escape);
        QVERIFY(!Cargada("frmCon_Reservas"));
        QVERIFY(esperarActiva(w));

        f.olvidarComandos();
        // A double click on the transit figure opens the transit list, also read on the agency's
        // server, with option '08'.
        QTest::mouseDClick(w->lTransito, Qt::LeftButton);
        auto* t = dynamic_cast<frmCon_ArtTransito*>(Cargada("frmCon_ArtTransito"));
        QVERIFY(esperarActiva(t));
        QCOMPARE(t->windowTitle(), QString("Transitos de: 10001 - ARROZ BLANCO EXTRA 1 LB FARDO 25 X 1 LB - ALIMENTOS DEL PACIFICO, S.A."));
        QCOMPARE(enServidor(f, "Agencia02"), QStringList{"Exec ruxGetArt @Opcion='08', @IdPresentacion=1"});
        // After the resize is processed the grid's width follows the window, minus tw(330).
        t->resize(t->width() + 300, t->height() + 200);
        QTest::qWait(20);
        QCOMPARE(t->vsTransito->width(), t->width() - tw(330));
        Tecla(t->vsTransito, Qt::Key_Escape);
        QVERIFY(esperarActiva(w));
    }

    // Import lines partly received count only what is still to come, in the
    // figure and in the list; a line received in full is no longer in transit.
    void transitIsWhatIsStillToCome() {
        Fixture f;
        // Removes the existing open import lines of presentation 1, so only the three lines
        // inserted below count.
        f.tabla("DELETE FROM ORDEN_COMPRA_DET WHERE IDPRESENTACION = 1 AND NUMERO IN "
                "(SELECT NUMERO FROM ORDEN_COMPRA WHERE TIPO = 'E' AND ESTADO IN ('P','S','A'))");
        // Uses the lowest-numbered import order in state A to hold the new lines.
        const qint64 orden = f.tabla("SELECT MIN(NUMERO) FROM ORDEN_COMPRA WHERE TIPO = 'E' AND ESTADO = 'A'").valor(0, 0).entero();
        // 250 ordered with 100 received leaves 150, 40 of 40 leaves nothing, and 60 with NULL
        // received leaves 60: 150 + 60 = 210.
        f.tabla("INSERT INTO ORDEN_COMPRA_DET (NUMERO, IDARTICULO, IDPRESENTACION, PRESENTACION, CANTIDAD, CANTIDAD_RECIBIDA) "
                "VALUES (?1, '10001', 1, 'PARCIAL', 250, 100), (?1, '10001', 1, 'COMPLETA', 40, 40), "
                "(?1, '10001', 1, 'PENDIENTE', 60, NULL)",
                {orden});
        // Kilos per unit of presentation 1; column 8 of each transit row is the pending quantity
        // times this value.
        const double kilos = f.tabla("SELECT Kilos FROM Presentaciones WHERE IdPresentacion = 1").valor(0, 0).num();
        auto [p, w] = abrirExistencias(f);
        Elegir(w->IdAgencia, "CENTRAL");
        QCOMPARE(w->lTransito->text(), QString("210.00"));

        QTest::mouseDClick(w->lTransito, Qt::LeftButton);
        auto* t = dynamic_cast<frmCon_ArtTransito*>(Cargada("frmCon_ArtTransito"));
        QVERIFY(esperarActiva(t));
        QStringList filas;
        for (int r = 1; r < t->vsTransito->Rows(); ++r)
            filas << t->vsTransito->TextMatrix(r, 6) + " " + t->vsTransito->TextMatrix(r, 7) + " " + t->vsTransito->TextMatrix(r, 8);
        // Rows are sorted before comparing, so the order in which the list shows them does not
        // matter.
        filas.sort();
        QCOMPARE(filas, (QStringList{"PARCIAL 150.00 " + FormatoNumero(150 * kilos, "##,##0.00"),
                                     "PENDIENTE 60.00 " + FormatoNumero(60 * kilos, "##,##0.00")}));
    }

    // Without an agency chosen, both lists are read through the session's own connection string
    // and nothing is sent to Agencia02.
    void withoutAnAgencyTheListsUseTheSessionDatabase() {
        Fixture f;
        auto [p, w] = abrirExistencias(f);
        f.olvidarComandos();
        QTest::mouseDClick(w->lTransito, Qt::LeftButton);
        auto* t = dynamic_cast<frmCon_ArtTransito*>(Cargada("frmCon_ArtTransito"));
        QVERIFY(esperarActiva(t));
        QCOMPARE(t->cString->text(), CadenaConexion);
        // Only lines with something still pending are counted, matching the rows the transit list
        // shows after its header.
        const qint64 enTransito = f.tabla("SELECT COUNT(*) AS n FROM ORDEN_COMPRA_DET d JOIN ORDEN_COMPRA o ON o.NUMERO = d.NUMERO "
                                          "WHERE d.IDPRESENTACION = 1 AND o.TIPO = 'E' AND o.ESTADO IN ('P','S','A') "
                                          "AND d.CANTIDAD > IFNULL(d.CANTIDAD_RECIBIDA, 0)")["n"].entero();
        QCOMPARE(t->vsTransito->Rows(), int(1 + enTransito));
        // Column 4 is never empty: it holds a date or N/A.
        for (int r = 1; r < t->vsTransito->Rows(); ++r) QVERIFY(!t->vsTransito->TextMatrix(r, 4).isEmpty());  // N/A or a date
        Tecla(t->vsTransito, Qt::Key_Escape);
        QVERIFY(esperarActiva(w));
        Tecla(w->vsData, Qt::Key_F10);
        auto* r = dynamic_cast<frmCon_Reservas*>(Cargada("frmCon_Reservas"));
        QVERIFY(esperarActiva(r));
        // The central server holds three reservations for this presentation.
        QCOMPARE(r->lvData->ListItems(), 3);  // the central server's reservations
        QVERIFY(enServidor(f, "Agencia02").isEmpty());
    }
};

ORV_TEST(TestExistencias)
#include "tst_existencias.moc"
