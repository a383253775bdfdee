// "Grabar" of the receipt workbench: the hand-over of the local and
// invoice-only modes, the lot check, an import receipt recorded, its
// movements posted into the stock and a receipt printed for each (page model
// and PDF), the stop at a warehouse closed for receipts and the resumption,
// and the printed receipt's layout and printer choice.
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>

#include "apoyo.h"
#include "core/session.h"
#include "core/sistema.h"
#include "platform/base/ini.h"
#include "receipts/arMov_Imp.h"
#include "support/testmain.h"

using namespace receipts_test;
using namespace orv::report;

namespace {

// A stand-in for the supplier-invoice window of the local purchases.
class FacturaPrueba : public Ventana {
public:
    FacturaPrueba() : Ventana(QStringLiteral("frmMov_IngresosLocal")) {}
};

void grabar(frmMov_IngresosCon* w) { QTest::mouseClick(ctl<QPushButton>(w, "btActualizar"), Qt::LeftButton); }

// The receipt rows of a movement of n lines, as option 'I' answers them.
Recordset FilasRecibo(int n) {
    QVector<QVector<QVariant>> filas;
    for (int i = 1; i <= n; ++i)
        filas.append({QStringLiteral("INGRESO POR COMPRA IMPORTACION - O.C. 01-2455"), QStringLiteral("BODEGA CENTRAL"),
                      QStringLiteral("2026-12-10"), QStringLiteral("ING"), 7, QStringLiteral("IMP"),
                      QStringLiteral("A%1").arg(i), QStringLiteral("ARTICULO %1").arg(i), QStringLiteral("CAJA"),
                      QStringLiteral("PROVEEDOR"), QStringLiteral("LT-%1").arg(i), 2.5, QStringLiteral("OC: 01-2455"),
                      QStringLiteral("ANA"), QStringLiteral("MARIA")});
    return Recordset({"TRANSACCION", "BODEGA", "FECHA_DOCUMENTO", "SERIE", "NUMERO", "INICIALES", "IDARTICULO", "ARTICULO",
                      "PRESENTACION", "PROVEEDOR", "NUMERO_LOTE", "CANTIDAD", "NOTAS", "USUARIO", "RESPONSABLE"},
                     filas);
}

}  // namespace

class TestGrabarIngreso : public QObject {
    Q_OBJECT
private slots:
    void localAndInvoiceModesHandOverToTheInvoice() {
        Ventanas::registrar(QStringLiteral("frmMov_IngresosLocal"), [] { return new FacturaPrueba; });
        {
            // Invoice only: no lot check, the workbench stays enabled.
            Fixture f;
            auto* w = abrirBanco(f, "X");
            f.olvidarComandos();
            grabar(w);
            auto* fac = Ventanas::cargada("frmMov_IngresosLocal");
            QVERIFY(fac);
            QCOMPARE(fac->Tag, QString("1021"));
            QVERIFY(w->isEnabled());
            QVERIFY(f.comandos().isEmpty());
        }
        {
            // Local purchases: the lot check first.
            Fixture f;
            auto* w = abrirBanco(f, "L");
            grabar(w);
            QCOMPARE(f.seam.mensajes.size(), 1);
            QCOMPARE(f.seam.mensajes[0].texto,
                     QString("Hay producto pendiente de asignar Lote/Bodega no se puede efectuar el ingreso"));
            QCOMPARE(f.seam.mensajes[0].titulo, QString("Error"));
            QVERIFY(!Ventanas::cargada("frmMov_IngresosLocal"));
            QVERIFY(f.comandos().contains("Exec ruxGetOrdenesCompra @OPCION='X', @NUMERO=1042"));
            // Fully split: the invoice window opens and the workbench waits.
            f.tabla("INSERT INTO ORDEN_COMPRA_LOTES (NUMERO, IDSOURCE, IDLOTE, IDBODEGA, CANTIDAD) "
                    "SELECT NUMERO, IDTABLA, 1, '101', CANTIDAD FROM ORDEN_COMPRA_DET WHERE NUMERO = 1042");
            grabar(w);
            QVERIFY(Ventanas::cargada("frmMov_IngresosLocal"));
            QCOMPARE(Ventanas::cargada("frmMov_IngresosLocal")->Tag, QString("1042"));
            QVERIFY(!w->isEnabled());
        }
    }

    void importReceiptPostsAndPrintsEachMovement() {
        Fixture f;
        auto* w = abrirBanco(f, "E");
        elegirOrden(w, "01-2455");
        QVERIFY(w->LotesCompletos());
        f.olvidarComandos();
        const QString nota = QString(300, QChar('N'));
        f.seam.entradas.enqueue(nota);
        grabar(w);

        // The note is cut to 255 characters and travels bound.
        QCOMPARE(f.comandosCon("@OPCION='L'"),
                 QStringList{"Exec ruxSetOrdenesCompra @OPCION='L', @NUMERO=1055, @IDUSUARIO='ana', @FISCAL=0, @NOTAS='" +
                             nota.left(255) + "'"});
        const Recordset movs = f.tabla("SELECT IDMOVIMIENTO, NUMERO, IDBODEGA, ESTADO, NOTAS FROM MovInv WHERE NUMERO_OC = 1055 "
                                       "ORDER BY IDMOVIMIENTO");
        QCOMPARE(movs.RecordCount(), 2);
        QCOMPARE(movs.valor(0, "IDBODEGA").str(), QString("101"));
        QCOMPARE(movs.valor(1, "IDBODEGA").str(), QString("104"));
        QCOMPARE(movs.valor(0, "NOTAS").str().size(), 255);
        QStringList posteos;
        for (int r = 0; r < 2; ++r) {
            QCOMPARE(movs.valor(r, "ESTADO").str(), QString("A"));
            posteos << QString("Exec ruxSetMovInvDet @IDMOVIMIENTO=%1, @NUMERO=%2, @IDBODEGA='%3'")
                           .arg(movs.valor(r, "IDMOVIMIENTO").str(), movs.valor(r, "NUMERO").str(),
                                movs.valor(r, "IDBODEGA").str());
        }
        QCOMPARE(f.comandosCon("ruxSetMovInvDet"), posteos);
        // Two MSG boxes, both titled "ERROR"; no fiscal step outside mode F.
        QCOMPARE(f.seam.mensajes.size(), 3);
        QCOMPARE(f.seam.mensajes[0].texto, QString("NOTAS:"));
        QCOMPARE(f.seam.mensajes[0].titulo, QString("MAXIMO 255 CARACTERES"));
        for (int i = 1; i < 3; ++i) {
            QCOMPARE(f.seam.mensajes[i].titulo, QString("ERROR"));
            QVERIFY(f.seam.mensajes[i].texto.contains("OPERADO EXITOSAMENTE"));
        }
        QVERIFY(f.comandosCon("'14'").isEmpty());
        // The stock, the received quantity and the order's state.
        QCOMPARE(f.tabla("SELECT SUM(e.Cantidad) FROM ExistenciasLotes e JOIN Lotes l ON l.IdLote = e.IdLote "
                         "WHERE l.Numero_Lote LIKE 'LT-40003-%'")
                     .valor(0, 0)
                     .num(),
                 425.0);
        QCOMPARE(f.tabla("SELECT CANTIDAD_RECIBIDA FROM ORDEN_COMPRA_DET WHERE NUMERO = 1055").valor(0, 0).num(), 425.0);
        QCOMPARE(f.tabla("SELECT ESTADO FROM ORDEN_COMPRA WHERE NUMERO = 1055").valor(0, 0).str(), QString("F"));
        // Two receipts printed, the first movement's first; no printer set up,
        // so through the printer dialog.
        QCOMPARE(f.seam.impresos.size(), 2);
        QVERIFY(UsarImpresoraIngreso);
        QCOMPARE(ImpresoraIngreso, QString());
        const QString primero = TextoPdf(f.seam.impresos[0]);
        QVERIFY(primero.contains("BODEGA CENTRAL ZONA 12"));
        QVERIFY(primero.contains("TOTAL BULTOS"));
        QVERIFY(primero.contains("300.00"));
        QVERIFY(primero.contains("LT-40003-A"));
        QVERIFY(QRegularExpression("PAGINA:\\s+1\\s*DE:\\s+1").match(primero).hasMatch());
        QVERIFY(TextoPdf(f.seam.impresos[1]).contains("BODEGA DE TRANSITO IMPORTACIONES"));
        // The workbench closed.
        QVERIFY(cerrada("frmMov_IngresosCon"));
    }

    void aClosedWarehouseStopsAndTheNextGrabarResumes() {
        Fixture f;
        // 02-2436 fully split: the 101 movement posts, the 105 one is refused.
        f.tabla("DELETE FROM ORDEN_COMPRA_LOTES WHERE NUMERO = 1036");
        f.tabla("INSERT INTO ORDEN_COMPRA_LOTES (NUMERO, IDSOURCE, IDLOTE, IDBODEGA, CANTIDAD) "
                "SELECT d.NUMERO, d.IDTABLA, l.IdLote, CASE WHEN l.Numero_Lote LIKE '%-A' THEN '101' ELSE '105' END, "
                "CASE WHEN l.Numero_Lote LIKE '%-A' THEN 100 ELSE d.CANTIDAD - 100 END FROM ORDEN_COMPRA_DET d "
                "JOIN Lotes l ON l.IdArticulo = d.IDARTICULO AND l.Numero_Lote LIKE 'LT-%' WHERE d.NUMERO = 1036");
        auto* w = abrirBanco(f, "E");
        grabar(w);
        QCOMPARE(f.seam.mensajes.size(), 3);  // the note, two movements
        QVERIFY(f.seam.mensajes[2].texto.startsWith("LA BODEGA CENTRO DE DISTRIBUCION VILLA NUEVA ESTA CERRADA PARA INGRESOS"));
        QCOMPARE(f.seam.mensajes[2].titulo, QString("ERROR"));
        QVERIFY(f.seam.impresos.isEmpty());
        QVERIFY(Ventanas::cargada("frmMov_IngresosCon"));
        QCOMPARE(f.tabla("SELECT GROUP_CONCAT(IDBODEGA || ESTADO) FROM MovInv WHERE NUMERO_OC = 1036").valor(0, 0).str(),
                 QString("101A,105P"));

        // The warehouse opens again: no note, no new receipt, the refused
        // movement on; then both receipts print.
        f.tabla("UPDATE Bodegas SET CerradaIngresos = 0 WHERE IdBodega = '105'");
        f.olvidarComandos();
        f.seam.limpiar();
        grabar(w);
        QVERIFY(f.comandosCon("@OPCION='L'").isEmpty());
        QCOMPARE(f.comandosCon("ruxSetMovInvDet").size(), 1);
        QVERIFY(f.comandosCon("ruxSetMovInvDet").first().endsWith("@IDBODEGA='105'"));
        QCOMPARE(f.seam.mensajes.size(), 1);
        QCOMPARE(f.seam.impresos.size(), 2);
        QCOMPARE(f.tabla("SELECT COUNT(*) FROM MovInv WHERE NUMERO_OC = 1036").valor(0, 0).i(), 2);
        QCOMPARE(f.tabla("SELECT ESTADO FROM ORDEN_COMPRA WHERE NUMERO = 1036").valor(0, 0).str(), QString("F"));
        QVERIFY(cerrada("frmMov_IngresosCon"));
    }

    void receiptServerRules() {
        Fixture f;
        auto ingreso = [](qint64 numero) {
            return Ejecutar(Command::proc("ruxSetOrdenesCompra").p("OPCION", "L").p("NUMERO", numero).p("IDUSUARIO", "ana")
                                .p("FISCAL", 0).p("NOTAS", ""));
        };
        // Refused while lines are not fully split; a notice with nothing to receive.
        QCOMPARE(ingreso(1036).valor(0, "ERROR").i(), 1);
        f.tabla("DELETE FROM ORDEN_COMPRA_LOTES WHERE NUMERO = 1036");
        f.tabla("UPDATE ORDEN_COMPRA_DET SET CANTIDAD_RECIBIDA = CANTIDAD WHERE NUMERO = 1036");
        const Recordset aviso = ingreso(1036);
        QCOMPARE(aviso.valor(0, "ERROR").i(), 2);
        // A recorded receipt not fully posted answers the same movements.
        const Recordset a = ingreso(1055);
        const Recordset b = ingreso(1055);
        QCOMPARE(a.RecordCount(), 2);
        QCOMPARE(b.valor(1, "IDMOVIMIENTO").str(), a.valor(1, "IDMOVIMIENTO").str());
        QCOMPARE(f.tabla("SELECT COUNT(*) FROM MovInv WHERE NUMERO_OC = 1055").valor(0, 0).i(), 2);
        // Movements are numbered per warehouse; posting twice says so.
        auto postear = [&](int r) {
            return Ejecutar(Command::proc("ruxSetMovInvDet")
                                .p("IDMOVIMIENTO", a.valor(r, "IDMOVIMIENTO").entero())
                                .p("NUMERO", a.valor(r, "NUMERO").entero())
                                .p("IDBODEGA", a.valor(r, "IDBODEGA").str()));
        };
        QCOMPARE(postear(0).valor(0, "ERROR").i(), 0);
        const Recordset otra = postear(0);
        QCOMPARE(otra.valor(0, "ERROR").i(), 0);
        QVERIFY(otra.valor(0, "MSG").str().contains("YA ESTABA OPERADO"));
        QCOMPARE(f.tabla("SELECT SUM(e.Cantidad) FROM ExistenciasLotes e JOIN Lotes l ON l.IdLote = e.IdLote "
                         "WHERE l.Numero_Lote LIKE 'LT-40003-%'")
                     .valor(0, 0)
                     .num(),
                 300.0);
        QCOMPARE(Ejecutar(Command::proc("ruxGetMovInv").p("OPCION", "R").p("IDMOVIMIENTO", a.valor(1, "IDMOVIMIENTO").entero())
                              .p("IDBODEGA", "104").p("NUMERO", a.valor(1, "NUMERO").entero()))
                     .valor(0, "Estado")
                     .str(),
                 QString("P"));
        // A split into a warehouse that is not there is refused.
        const Recordset m = Ejecutar(Command::proc("ruxSetOrdenesCompra").p("OPCION", "M").p("IDSOURCE", qint64(
            f.tabla("SELECT MIN(IDTABLA) FROM ORDEN_COMPRA_DET WHERE NUMERO = 1059").valor(0, 0).entero()))
            .p("CANTIDAD", 1.0).p("IDLOTE", qint64(1)).p("NUMERO", qint64(1059)).p("IDBODEGA", "999"));
        QCOMPARE(m.valor(0, "Error").str(), QString("LA BODEGA 999 NO EXISTE O NO ESTA ACTIVA"));
    }

    void sapAndFiscalModes() {
        {
            Fixture f;
            f.tabla("UPDATE Parametros SET Valor = 'S' WHERE Parametro = 'SAP'");
            auto* w = abrirBanco(f, "E");
            elegirOrden(w, "01-2455");
            grabar(w);
            QCOMPARE(f.seam.textos(), (QStringList{"NOTAS:", "Ingreso Operado exitosamente, el mismo se cargara en definitivo al "
                                                  "momento que la orden sea costeada"}));
            QVERIFY(f.comandosCon("ruxSetMovInvDet").isEmpty());
            QVERIFY(Ventanas::cargada("frmMov_IngresosCon"));
        }
        {
            Fixture f;
            FMode = "F";
            auto* w = abrirBanco(f, "E");
            elegirOrden(w, "01-2455");
            f.seam.entradas.enqueue("");  // Cancel: an empty note, and on
            grabar(w);
            FMode.clear();
            QVERIFY(f.comandos().contains("Exec ruxSetOrdenesCompra @Opcion='14', @Numero=1055"));
            QVERIFY(f.comandosCon("@OPCION='L'").first().endsWith("@NOTAS=''"));
            QCOMPARE(f.seam.impresos.size(), 2);
        }
    }

    void receiptLayoutAlternatesRowsAndTotalsOnce() {
        Fixture f;
        arMov_Imp r;
        r.dcRepo.set(FilasRecibo(80));
        const Document& doc = r.run();
        QCOMPARE(doc.setup.orientation, Orientation::Landscape);
        QCOMPARE(doc.setup.marginLeft, 720);
        QCOMPARE(doc.setup.marginTop, 720);
        QVERIFY(doc.pageCount() >= 2);
        // White and light grey rows, the first one white.
        QList<QColor> fondos;
        for (const Page& p : doc.pages)
            for (const Item& it : p.items)
                if (it.section == "Detail" && it.control.isEmpty()) fondos << it.back;
        QCOMPARE(fondos.size(), 80);
        for (int i = 0; i < fondos.size(); ++i) QCOMPARE(fondos[i], i % 2 ? ColorVB(0xE0E0E0) : QColor(Qt::white));
        QCOMPARE(doc.texts("lTotal").size(), 1);
        QCOMPARE(doc.texts("fTotal"), QStringList{"200.00"});
        QCOMPARE(doc.pages.back().texts("lTotal").size(), 1);
        QCOMPARE(doc.texts("fPaginas").size(), doc.pageCount());
        QCOMPARE(doc.pages[1].texts("fPagina"), QStringList{"2"});
        QCOMPARE(doc.pages[1].texts("fPaginas"), QStringList{QString::number(doc.pageCount())});
        QCOMPARE(doc.texts("fTransaccion").size(), doc.pageCount());  // the page header on every page
        // A named printer that the system lacks goes through the dialog.
        QVERIFY(ImprimirEnImpresora(r, "IMPRESORA-QUE-NO-EXISTE"));
        QCOMPARE(f.seam.impresos.size(), 1);
        QVERIFY(QFile::exists(f.seam.impresos[0]));
        const QString texto = TextoPdf(f.seam.impresos[0]);
        QVERIFY(texto.contains("TOTAL BULTOS"));
        QVERIFY(QRegularExpression("PAGINA:\\s+2\\s*DE:\\s+" + QString::number(doc.pageCount())).match(texto).hasMatch());
        // PRNDEFAULT is read per user.
        EscribirINI(ArchivoINI, "INV-ana", "PRNDEFAULT", "RECIBOS-BODEGA");
        f.seam.imprimir = false;  // the dialog cancelled: nothing printed
        QVERIFY(!ImprimirIngreso(1, 1, "101"));
        QCOMPARE(ImpresoraIngreso, QString("RECIBOS-BODEGA"));
        QVERIFY(f.impresoras.impresiones.isEmpty());
        // A printer of the workstation by that name takes the receipt
        // straight, with no dialog, on the receipt's landscape page.
        f.impresoras.instaladas = QStringList{"RECIBOS-BODEGA"};
        f.seam.imprimir = true;
        QVERIFY(ImprimirIngreso(1, 1, "101"));
        QCOMPARE(f.seam.impresos.size(), 1);
        QCOMPARE(f.impresoras.impresiones.size(), 1);
        QCOMPARE(f.impresoras.impresiones[0].impresora, QString("RECIBOS-BODEGA"));
        QProcess info;
        info.start("pdfinfo", {f.impresoras.impresiones[0].pdf});
        QVERIFY(info.waitForFinished(20000));
        const QRegularExpressionMatch tam =
            QRegularExpression("Page size:\\s+([\\d.]+) x ([\\d.]+)").match(QString::fromUtf8(info.readAllStandardOutput()));
        QVERIFY(tam.hasMatch());
        QVERIFY2(tam.captured(1).toDouble() > tam.captured(2).toDouble(), qPrintable(tam.captured(0)));
    }
};

ORV_TEST(TestGrabarIngreso)
#include "test_ingreso.moc"
