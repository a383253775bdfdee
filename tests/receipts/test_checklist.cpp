// The receipt check list for WMS warehouses: a registered check list printed
// again, a registration in the remembered warehouse, the confirmation code
// on a change of warehouse, a refused registration; the printed layout; the
// WMS warehouse options that only the server sees; and the two windows that
// only the registry opens.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "apoyo.h"
#include "support/entorno.h"
#include "core/session.h"
#include "platform/base/ini.h"
#include "platform/report/vistaprevia.h"
#include "platform/ui/controls/datacombo.h"
#include "receipts/arMov_OrdenesIngresosCHK.h"
#include "receipts/frmMov_IngresosCheckList.h"
#include "receipts/frmMov_IngresosFiscal.h"
#include "receipts/frmMov_IngresosTrans.h"
#include "support/testmain.h"

using namespace receipts_test;
using namespace orv::report;

namespace {

// The workbench goes into the out-parameter so that callers can check it is disabled and
// re-enabled. The check list is reached as a user reaches it: by picking the order and clicking
// Imprimir.
frmMov_IngresosCheckList* abrirCheck(Fixture& f, frmMov_IngresosCon*& w, const QString& oc) {
    w = abrirBanco(f, "E");
    elegirOrden(w, oc);
    QTest::mouseClick(ctl<QPushButton>(w, "cImprimir"), Qt::LeftButton);
    auto* c = dynamic_cast<frmMov_IngresosCheckList*>(Ventanas::cargada("frmMov_IngresosCheckList"));
    esperarActiva(c);
    return c;
}

// A failing QVERIFY here returns from this helper only. ItemChange is emitted by hand with the
// same row, so the window reacts as it does to a pick.
void elegirAlmacen(frmMov_IngresosCheckList* c, const QString& nombre) {
    const int fila = c->IdAlmacen->findText(nombre);
    QVERIFY(fila >= 0);
    c->IdAlmacen->setCurrentIndex(fila);
    emit c->IdAlmacen->ItemChange(fila);
}

void imprimir(frmMov_IngresosCheckList* c) { QTest::mouseClick(ctl<QPushButton>(c, "cImprimir"), Qt::LeftButton); }

// The remembered warehouse is read from section Compras-ana, key IdAlmacen. It is an empty string
// when nothing has been stored.
QString recordado() { return LeerINI(ArchivoINI, "Compras-ana", "IdAlmacen", QString()); }

// The preview is used as a truth value: it is null when nothing was printed.
VistaPrevia* previa() { return Report::instance<arMov_OrdenesIngresosCHK>().preview(); }

void cerrarPrevia() { Report::instance<arMov_OrdenesIngresosCHK>().unload(); }

}  // namespace

class TestCheckList : public QObject {
    Q_OBJECT
private slots:
    // Qt runs init before every test slot. The mutable lambda holds its own counter, so each slot
    // starts again at 12. The draws cycle 12, 34, 56, 12, and three of them placed side by side
    // give the expected code 123456.
    void init() {
        int i = 0;
        frmMov_IngresosCheckList::Sorteo = [i](int, int) mutable { return 12 + 22 * (i++ % 3); };  // 12, 34, 56
    }

    void aRegisteredCheckListPrintsAgain() {
        Fixture f;
        frmMov_IngresosCon* w = nullptr;
        auto* c = abrirCheck(f, w, "01-2459");
        // The workbench is disabled while the check list is open.
        QVERIFY(!w->isEnabled());
        QCOMPARE(ctl<QLabel>(c, "Numero")->text(), QString("1059"));
        QCOMPARE(ctl<QLabel>(c, "OC")->text(), QString("01-2459"));
        QCOMPARE(ctl<QLabel>(c, "IdChk")->text(), QString("1"));
        QCOMPARE(c->IdAlmacen->Text(), QString("CEDI ZONA 12"));
        // A registered check list locks its warehouse combo.
        QVERIFY(!c->IdAlmacen->isEnabled());
        QCOMPARE(c->IdAlmacen->ListCount(), 2);  // ana operates two WMS warehouses
        f.olvidarComandos();
        imprimir(c);
        QVERIFY(f.seam.mensajes.isEmpty());
        // Printing again sends option 22 and raises REIMPRESIONES from 0 to 1, without any
        // message.
        QCOMPARE(f.comandos().first(), QString("Exec ruxSetOrdenesCompra @Opcion='22', @Numero=1059, @IdUsuario='ana'"));
        QCOMPARE(f.tabla("SELECT REIMPRESIONES FROM ORDEN_COMPRA_CHECKLIST WHERE NUMERO = 1059").valor(0, 0).i(), 1);
        QVERIFY(previa());
        // The printed check list: one block per line of the order.
        const Document& doc = Report::instance<arMov_OrdenesIngresosCHK>().document();
        QCOMPARE(doc.setup.orientation, Orientation::Landscape);
        QCOMPARE(doc.setup.marginLeft, 360);
        // One dSKU text is expected per line of the order, and fPaginas appears once on every
        // page.
        QCOMPARE(doc.texts("dSKU").size(), 5);
        QCOMPARE(doc.texts("fIdChk"), QStringList{"1"});
        QCOMPARE(doc.texts("fCodigoAlmacen"), QStringList{"CZ12"});
        QCOMPARE(doc.texts("lObservaciones").size(), 1);
        QCOMPARE(doc.texts("fPaginas").size(), doc.pageCount());
        cerrarPrevia();
        c->close();
        // Closing the check list gives focus back to the workbench and enables it.
        QVERIFY(esperarActiva(w));
        QVERIFY(w->isEnabled());
    }

    void registeringAsksForTheCodeOnAChangeOfWarehouse() {
        Fixture f;
        frmMov_IngresosCon* w = nullptr;
        auto* c = abrirCheck(f, w, "01-2455");
        // "Automatico" stands in the check number until a registration succeeds.
        QCOMPARE(ctl<QLabel>(c, "IdChk")->text(), QString("Automatico"));
        QVERIFY(c->IdAlmacen->isEnabled());
        QCOMPARE(c->IdAlmacen->Text(), QString());
        // An empty combo.
        imprimir(c);
        QCOMPARE(f.seam.textos(), QStringList{"Debe seleccionar un almacen"});
        // No remembered warehouse: the first registration asks for the code;
        // a wrong or cancelled code writes nothing.
        elegirAlmacen(c, "CEDI VILLA NUEVA");
        f.seam.limpiar();
        // The wrong code, 654321, is queued as the answer. The prompt and the refusal are shown,
        // and no command is sent and nothing is remembered.
        f.seam.entradas.enqueue("654321");
        f.olvidarComandos();
        imprimir(c);
        QCOMPARE(f.seam.mensajes[0].titulo, QString("Se detecto cambio en el Almacen, Confirmar"));
        QCOMPARE(f.seam.mensajes[0].texto, QString("Ingrese el numero: 123456"));
        QCOMPARE(f.seam.mensajes[1].texto, QString("No se recibio el codigo correcto"));
        QVERIFY(f.comandos().isEmpty());
        QCOMPARE(recordado(), QString());
        // The right code registers it, numbered in that warehouse.
        f.seam.limpiar();
        // With the right code the check list registers with option 21 in warehouse 7, and 7 is
        // remembered.
        f.seam.entradas.enqueue("123456");
        imprimir(c);
        QCOMPARE(f.seam.mensajes.size(), 1);
        QCOMPARE(f.comandos().first(),
                 QString("Exec ruxSetOrdenesCompra @Opcion='21', @Numero=1055, @IdUsuario='ana', @IdAlmacen=7"));
        QCOMPARE(recordado(), QString("7"));
        QVERIFY(previa());
        cerrarPrevia();
        // Once the preview is closed, re-activating shows the check number and locks the combo.
        c->activateWindow();
        QVERIFY(esperarActiva(c));
        QCOMPARE(ctl<QLabel>(c, "IdChk")->text(), QString("1"));
        QCOMPARE(c->IdAlmacen->Text(), QString("CEDI VILLA NUEVA"));
        QVERIFY(!c->IdAlmacen->isEnabled());
    }

    void theRememberedWarehouseNeedsNoCodeAndTheReferenceFollowsPicks() {
        Fixture f;
        EscribirINI(ArchivoINI, "Compras-ana", "IdAlmacen", "5");
        frmMov_IngresosCon* w = nullptr;
        auto* c = abrirCheck(f, w, "01-2455");
        QCOMPARE(c->IdAlmacen->Text(), QString("CEDI ZONA 12"));
        // The remembered 5 both selects CEDI ZONA 12 and becomes the reference.
        QCOMPARE(c->almacenReferencia(), 5);
        // Picking 7 and then 5 again still asks (the reference is then 7).
        elegirAlmacen(c, "CEDI VILLA NUEVA");
        // Picking 7 and then 5 leaves the reference at 7, which differs from the selected 5. The
        // code is therefore asked, and since no answer is queued it counts as cancelled.
        elegirAlmacen(c, "CEDI ZONA 12");
        QCOMPARE(c->almacenReferencia(), 7);
        imprimir(c);  // cancelled code
        QCOMPARE(f.seam.textos().last(), QString("No se recibio el codigo correcto"));
        c->close();
        QVERIFY(esperarActiva(w));
        // Untouched, it registers in the remembered warehouse without a code.
        f.seam.limpiar();
        // A freshly opened, untouched check list uses the remembered 5 as its reference, so it
        // registers without a prompt. It is stored as warehouse 5 with check number 2.
        QTest::mouseClick(ctl<QPushButton>(w, "cImprimir"), Qt::LeftButton);
        c = dynamic_cast<frmMov_IngresosCheckList*>(Ventanas::cargada("frmMov_IngresosCheckList"));
        QVERIFY(esperarActiva(c));
        imprimir(c);
        QVERIFY(f.seam.mensajes.isEmpty());
        QCOMPARE(f.tabla("SELECT IdAlmacen || '-' || IdChk FROM ORDEN_COMPRA_CHECKLIST WHERE NUMERO = 1055").valor(0, 0).str(),
                 QString("5-2"));
        cerrarPrevia();
    }

    void aRefusedRegistrationLocksNothing() {
        Fixture f;
        // Remembered: a warehouse where ana is neither operator nor administrator.
        EscribirINI(ArchivoINI, "Compras-ana", "IdAlmacen", "9");
        frmMov_IngresosCon* w = nullptr;
        auto* c = abrirCheck(f, w, "01-2455");
        QCOMPARE(c->IdAlmacen->Text(), QString("ALMACEN XELA"));
        // The refusal leaves the combo enabled and the check number at "Automatico". No preview
        // opens and no check list row is written.
        imprimir(c);
        QCOMPARE(f.seam.textos(), QStringList{"EL USUARIO ana NO ES OPERADOR NI ADMINISTRADOR DEL ALMACEN ALMACEN XELA"});
        QVERIFY(c->IdAlmacen->isEnabled());
        QCOMPARE(ctl<QLabel>(c, "IdChk")->text(), QString("Automatico"));
        QVERIFY(!previa());
        QCOMPARE(f.tabla("SELECT COUNT(*) FROM ORDEN_COMPRA_CHECKLIST WHERE NUMERO = 1055").valor(0, 0).i(), 0);
        // The remembered warehouse moves only with a registration.
        elegirAlmacen(c, "CEDI VILLA NUEVA");
        // A wrong code refuses the change of warehouse, so the remembered 9 stays.
        f.seam.entradas.enqueue("wrong");
        imprimir(c);
        QCOMPARE(recordado(), QString("9"));
    }

    void wmsOptionsAtTheServer() {
        Fixture f;
        // Both helpers act on warehouse 7 only.
        auto leer = [](const char* op, const QString& consulta) {
            return Ejecutar(Command::proc("ruxGetWMSAlmacenes").p("Opcion", op).p("Consulta", consulta).p("IdAlmacen", qint64(7)));
        };
        auto escribir = [](const char* op, const char* param, const QString& valor) {
            Ejecutar(Command::proc("ruxSetWmsAlmacenes").p("Opcion", op).p("IdAlmacen", qint64(7)).p(param, valor)
                         .p("IdUsuario", "ana"));
        };
        QVERIFY(leer("04", "").RecordCount() > 1);
        QCOMPARE(leer("04", "XELA").valor(0, "IdBodega").str(), QString("106"));
        // Once bodega 106 is assigned with option 03, option 04 no longer finds it under XELA.
        escribir("03", "IdBodega", "106");
        QVERIFY(leer("04", "XELA").vacio());
        QVERIFY(!leer("13", "luis").vacio());
        // Options 08 and 09 add luis as operator and as administrator. After each write, the
        // matching listing, 13 or 14, no longer returns him.
        escribir("08", "IdOperario", "luis");
        QVERIFY(leer("13", "luis").vacio());
        escribir("09", "IdAdministrador", "luis");
        QVERIFY(leer("14", "luis").vacio());
        QCOMPARE(f.tabla("SELECT COUNT(*) FROM WMSOperarios WHERE IdAlmacen = 7").valor(0, 0).i(), 2);
        // luis may now register check lists there.
        const Recordset r = Ejecutar(Command::proc("ruxSetOrdenesCompra").p("Opcion", "21").p("Numero", qint64(1036))
                                         .p("IdUsuario", "luis").p("IdAlmacen", qint64(7)));
        QCOMPARE(r.valor(0, "Error").str(), QString());
        QCOMPARE(r.valor(0, "IdChk").str(), QString("1"));
    }

    // Ventanas::obtener hands back an instance that AbrirHija opens as a child of the workbench.
    void transitWindowThroughTheRegistry() {
        Fixture f;
        auto* w = abrirBanco(f, "E");
        auto* t = dynamic_cast<frmMov_IngresosTrans*>(Ventanas::obtener("frmMov_IngresosTrans"));
        w->AbrirHija(t);
        QVERIFY(esperarActiva(t));
        QCOMPARE(f.comandosCon("@Opcion='J'"), QStringList{"Exec ruxGetBodegas @Opcion='J'"});
        QCOMPARE(t->lvData->ListItems(), 1);
        QCOMPARE(t->lvData->Item(1)->text(1), QString("BODEGA DE TRANSITO IMPORTACIONES"));
        f.olvidarComandos();
        // While a transit warehouse exists, Grabar sends nothing and leaves the window open.
        // Regresar goes back, and the workbench re-reads its orders with 'P'.
        QTest::mouseClick(ctl<QPushButton>(t, "btActualizar"), Qt::LeftButton);
        QVERIFY(Ventanas::cargada("frmMov_IngresosTrans"));
        QVERIFY(f.comandos().isEmpty());
        QTest::mouseClick(ctl<QPushButton>(t, "btRegresar"), Qt::LeftButton);
        QVERIFY(esperarActiva(w));
        QVERIFY(w->isEnabled());
        QVERIFY(f.comandos().first().startsWith("Exec ruxGetOrdenesCompra @OPCION='P'"));
        // With no transit warehouse "Grabar" closes it.
        f.tabla("UPDATE Bodegas SET Tipo = 'V' WHERE Tipo = 'T'");
        t = dynamic_cast<frmMov_IngresosTrans*>(Ventanas::obtener("frmMov_IngresosTrans"));
        w->AbrirHija(t);
        QVERIFY(esperarActiva(t));
        QTest::mouseClick(ctl<QPushButton>(t, "btActualizar"), Qt::LeftButton);
        QVERIFY(cerrada("frmMov_IngresosTrans"));
    }

    void customsWindowThroughTheRegistry() {
        Fixture f;
        auto* w = abrirBanco(f, "E");
        elegirOrden(w, "01-2459");
        auto* l = abrirLotes(w);
        // The lot window's Tag holds the line id. It is copied to the customs window before
        // GetDatosDuaPeso reads the DUA and weight.
        const qint64 linea = l->Tag.toLongLong();
        auto* fis = dynamic_cast<frmMov_IngresosFiscal*>(Ventanas::obtener("frmMov_IngresosFiscal"));
        fis->Tag = l->Tag;
        fis->GetDatosDuaPeso();
        l->AbrirHija(fis);
        QVERIFY(esperarActiva(fis));
        QVERIFY(ctl<QLineEdit>(fis, "Dua")->text().startsWith("DUA-GT-"));
        QCOMPARE(ctl<QLineEdit>(fis, "LineaDua")->text(), QString("1"));
        auto* peso = ctl<QLineEdit>(fis, "PesoLinea");
        QVERIFY(peso->hasFocus());
        peso->selectAll();
        // The second point is refused, which leaves "1.5". Return formats it as "1.50" and moves
        // focus to PesoUnidad.
        QTest::keyClicks(peso, "1.5.");  // a second point is refused
        QTest::keyClick(peso, Qt::Key_Return);
        QCOMPARE(peso->text(), QString("1.50"));
        auto* unidad = ctl<QLineEdit>(fis, "PesoUnidad");
        QVERIFY(unidad->hasFocus());
        unidad->selectAll();
        QTest::keyClicks(unidad, "1234");
        // Leaving PesoUnidad formats 1234 as "1,234.00". The command still sends the plain values
        // 1.5 and 1234.
        peso->setFocus();
        QCOMPARE(unidad->text(), QString("1,234.00"));
        // No window hands this one its command: the test's own, which only
        // the embedded server answers.
        fis->EntregarComando(Command::proc("ruxSetOrdenesCompra").p("Opcion", "26").p("IdTabla", linea).p("IdUsuario", "ana"));
        f.olvidarComandos();
        {
            // The Entorno exists only for the click inside these braces, and is released before
            // the checks.
            const Entorno laxo = ServidorLaxo();
            QTest::mouseClick(ctl<QPushButton>(fis, "btActualizar"), Qt::LeftButton);
        }
        QCOMPARE(f.comandos().first(), QString("Exec ruxSetOrdenesCompra @Opcion='26', @IdTabla=%1, @IdUsuario='ana', "
                                               "@PesoLinea=1.5, @PesoUnidad=1234")
                                           .arg(linea));
        QCOMPARE(f.tabla("SELECT PesoUnidad FROM ORDEN_COMPRA_PESOS WHERE IDTABLA = ?", {linea}).valor(0, 0).num(), 1234.0);
        QVERIFY(cerrada("frmMov_IngresosFiscal"));
        // Saving closes the customs window and also the lot window below it.
        QVERIFY(cerrada("frmMov_IngresosLotes"));
        QVERIFY(esperarActiva(w));
        // With no command handed over "Grabar" sends nothing.
        fis = dynamic_cast<frmMov_IngresosFiscal*>(Ventanas::obtener("frmMov_IngresosFiscal"));
        // A new instance with no command handed to it is shown directly, and its Grabar sends
        // nothing.
        fis->Mostrar();
        QVERIFY(esperarActiva(fis));
        f.olvidarComandos();
        QTest::mouseClick(ctl<QPushButton>(fis, "btActualizar"), Qt::LeftButton);
        QVERIFY(f.comandos().isEmpty());
    }
};

ORV_TEST(TestCheckList)
#include "test_checklist.moc"
