// The imports report: the report id, the date flags, the supplier marks on
// the server and the two layouts.
#include <QCheckBox>
#include <QRegularExpression>
#include <QTreeWidgetItem>

#include "apoyo.h"
#include "platform/office/lector.h"
#include "platform/ui/controls/listview.h"
#include "support/testmain.h"

using namespace orv;
using namespace orvtest;

namespace {

// Counts the marks that the server table holds under one report id. The tests use it to confirm
// that each tick or button reached ProveedoresReporte.
int Marcas(Fixture& f, const QString& reporte) {
    return f.tabla("SELECT COUNT(*) FROM ProveedoresReporte WHERE IDREPORTE = ?", {reporte}).valor(0, 0).i();
}

// Items run from 1 to ListItems inclusive. The function returns the first row whose first column
// equals the code, or null when none does.
QTreeWidgetItem* Fila(ListView* lv, const QString& codigo) {
    for (int i = 1; i <= lv->ListItems(); ++i)
        if (lv->Item(i)->text(0) == codigo) return lv->Item(i);
    return nullptr;
}

// Ticks a row's check box as the user does.
void Marcar(ListView* lv, const QString& codigo, bool on) {
    QTreeWidgetItem* it = Fila(lv, codigo);
    // On failure, QVERIFY returns from this helper without touching any row.
    QVERIFY(it);
    // The commands expected after each call show that a change of check state alone is enough to
    // send the mark.
    it->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
}

}  // namespace

class TestImportaciones : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { Descargar(); }

    void opensWithItsIdAgenciesAndCoupledDateFlags() {
        Fixture f;
        auto* w = f.abrir<frmRep_Importaciones>("frmRep_Importaciones");
        // The id is 'CR1-', fourteen digits and the user suffix. Only its form is checked.
        QVERIFY(QRegularExpression("^CR1-\\d{14}-ana$").match(w->IdReporte).hasMatch());
        QCOMPARE(w->Agencia->itemText(0), QStringLiteral("** - Todas"));
        // There is one entry for all agencies, plus one per agency returned for option "A".
        QCOMPARE(w->Agencia->count(), 1 + Ejecutar(Command::proc("ruxGetAgencias").p("OPCION", "A")).RecordCount());
        QCOMPARE(w->Tipo->itemText(1), QStringLiteral("2.- Agrupado por Destino"));
        QVERIFY(!w->chkCFecha->isChecked() && !w->chkSinFecha->isChecked());
        // The two flags are coupled. Ticking chkSinFecha also ticks chkCFecha, and unticking
        // chkCFecha clears chkSinFecha, so "without date" is never on alone.
        w->chkSinFecha->click();
        QVERIFY(w->chkCFecha->isChecked());
        w->chkCFecha->click();
        QVERIFY(!w->chkSinFecha->isChecked());
    }

    void marksSuppliersOnTheServerAndPrintsTheirOrders() {
        Fixture f;
        auto* w = f.abrir<frmRep_Importaciones>("frmRep_Importaciones");
        const QString id = w->IdReporte;
        Clic(w, "cProveedores");
        auto* s = dynamic_cast<frmSys_Proveedores*>(Ventanas::cargada("frmSys_Proveedores"));
        // The report form stays disabled while the supplier window is open.
        QVERIFY(s && !w->isEnabled());
        esperarActiva(s);
        // The window receives the report id in Tag, so its marks are written under this report.
        QCOMPARE(s->Tag, id);
        const int proveedores = f.tabla("SELECT COUNT(*) FROM Proveedores").valor(0, 0).i();
        QCOMPARE(s->lvData->ListItems(), proveedores);

        // Each tick is sent at once; no reading of the list follows.
        f.olvidarComandos();
        Marcar(s->lvData, "P0003", true);
        Marcar(s->lvData, "P0004", true);
        Marcar(s->lvData, "P0004", false);
        // Marking sends option 'J' and unmarking sends 'K'. After P0003 on, P0004 on and P0004
        // off, the table holds one mark.
        QCOMPARE(f.comandos(), (QStringList{
            "Exec ruxSetProveedores @OPCION='J', @IDREPORTE='" + id + "', @IDPROVEEDOR='P0003'",
            "Exec ruxSetProveedores @OPCION='J', @IDREPORTE='" + id + "', @IDPROVEEDOR='P0004'",
            "Exec ruxSetProveedores @OPCION='K', @IDREPORTE='" + id + "', @IDPROVEEDOR='P0004'"}));
        QCOMPARE(Marcas(f, id), 1);

        // "Marcar Todos" marks every supplier and reads the list again.
        f.olvidarComandos();
        Clic(s, "cMTodos");
        // Marking all is one 'M' command, followed by an 'I' read that refreshes the ticks shown.
        QCOMPARE(f.comandos(), (QStringList{"Exec ruxSetProveedores @IDREPORTE='" + id + "', @OPCION='M'",
                                            "Exec ruxGetProveedores @OPCION='I', @IDREPORTE='" + id + "'"}));
        QCOMPARE(Marcas(f, id), proveedores);
        for (int i = 1; i <= s->lvData->ListItems(); ++i) QVERIFY(ListView::Checked(s->lvData->Item(i)));
        Clic(s, "cDTodos");
        // cDTodos removes every mark of this report, leaving zero.
        QCOMPARE(Marcas(f, id), 0);
        Marcar(s->lvData, "P0003", true);
        Clic(s, "cAceptar");
        // QTRY_VERIFY keeps running the event loop until the form is enabled again after the
        // window is accepted.
        QTRY_VERIFY(w->isEnabled());

        // Opened again, the list shows the server's marks.
        Clic(w, "cProveedores");
        s = dynamic_cast<frmSys_Proveedores*>(Ventanas::cargada("frmSys_Proveedores"));
        esperarActiva(s);
        QVERIFY(ListView::Checked(Fila(s->lvData, "P0003")));
        QVERIFY(!ListView::Checked(Fila(s->lvData, "P0004")));
        Clic(s, "cAceptar");
        QTRY_VERIFY(w->isEnabled());

        // Type 1: the marked supplier's authorized import lines.
        f.olvidarComandos();
        Clic(w, "cImprimir");
        const QString hoy = QDate::currentDate().toString("yyyy-MM-dd");
        // Both flags are unticked, so both are sent as 0. The dates are today's defaults and '**'
        // stands for every agency.
        QCOMPARE(f.comandosCon("ruxRepImportaciones"),
                 QStringList{"Exec ruxRepImportaciones @Opcion='A', @RSINFECHA=0, @RCFECHA=0, @IDREPORTE='" + id +
                             "', @FDEL='" + hoy + "', @FAL='" + hoy + "', @IdAgencia='**'"});
        // The expected lines are the detail rows of P0003's active orders of type 'E', the only
        // supplier marked.
        const int lineas = f.tabla("SELECT COUNT(*) FROM ORDEN_COMPRA o JOIN ORDEN_COMPRA_DET d ON d.NUMERO = o.NUMERO "
                                   "WHERE o.IDPROVEEDOR = 'P0003' AND o.TIPO = 'E' AND o.ESTADO = 'A'").valor(0, 0).i();
        QVERIFY(lineas > 0);
        {
            const auto& doc = Vista();
            QCOMPARE(doc.texts("fProveedor").size(), lineas);
            for (const QString& p : doc.texts("fProveedor")) QCOMPARE(p, QStringLiteral("SHENZHEN BRIGHT TRADING CO. LTD."));
            QCOMPARE(doc.texts("lRango"), QStringList{"AGENCIA DESTINO: ** - Todas"});
            QCOMPARE(doc.texts("hPago").value(0), QStringLiteral("Terminos de Pago y Estadoo de Pago"));
            QVERIFY(doc.texts("fAnticipado").value(0).endsWith('%'));
        }

        // The date filter with the orders without a projected date, at one agency.
        w->chkSinFecha->click();
        Elegir(w->Agencia, "02");
        f.olvidarComandos();
        Clic(w, "cImprimir");
        // Ticking chkSinFecha also ticked chkCFecha, so both flags go as 1.
        QVERIFY(f.comandosCon("ruxRepImportaciones").value(0).contains("@RSINFECHA=1, @RCFECHA=1"));
        QVERIFY(f.comandosCon("ruxRepImportaciones").value(0).endsWith("@IdAgencia='02'"));
        // The range is today to today. The expected rows are those with no projected date, or with
        // one that falls today.
        const int sinFecha = f.tabla("SELECT COUNT(*) FROM ORDEN_COMPRA o JOIN ORDEN_COMPRA_DET d ON d.NUMERO = o.NUMERO "
                                     "WHERE o.IDPROVEEDOR = 'P0003' AND o.TIPO = 'E' AND o.ESTADO = 'A' AND o.IDAGENCIA = '02' "
                                     "AND (o.FDP IS NULL OR date(o.FDP) = ?)", {hoy}).valor(0, 0).i();
        QCOMPARE(Vista().texts("fOC").size(), sinFecha);

        // Type 2 with the same marks: grouped by destination, exported without headings.
        CerrarPrevias();
        // Unticking chkCFecha also clears chkSinFecha, so type 2 runs with both flags off and the
        // same marks.
        w->chkCFecha->click();
        Elegir(w->Agencia, "**");
        Elegir(w->Tipo, "2");
        f.olvidarComandos();
        Clic(w, "cImprimir");
        QVERIFY(f.comandosCon("ruxRepImportaciones").value(0).startsWith("Exec ruxRepImportaciones @Opcion='B'"));
        {
            const auto& doc = Vista();
            QCOMPARE(doc.texts("fOC").size(), lineas);
            QVERIFY(!doc.texts("fPAF").isEmpty());
            QCOMPARE(doc.texts("h12").value(0), QStringLiteral(".ETS"));
        }
        // The queued path answers the save dialog that the Excel tool opens. This base already
        // ends in ".xlsx".
        const QString base = f.carpeta() + "/importaciones.xlsx";
        f.seam.archivos.enqueue(base);
        report::Report::instance<arRep_ImportacionesPAF>().clickTool("Excel");
        QStringList textos;
        const auto hoja = office::leerHoja(base);
        for (qsizetype i = 0; i < hoja.size(); ++i)
            for (qsizetype c = 0; c < hoja[i].size(); ++c) textos << hoja[i][c].toString();
        QVERIFY(textos.contains("SHENZHEN BRIGHT TRADING CO. LTD."));
        // Headings such as "Proveedor" and "Contenedor" are left out of the sheet, while the data
        // cells remain.
        QVERIFY(!textos.contains("Proveedor"));
        QVERIFY(!textos.contains("Contenedor"));

        // Closing the window clears the marks.
        f.olvidarComandos();
        Clic(w, "cSalida");
        // Leaving the form sends option 'L', which deletes this report's marks.
        QCOMPARE(f.comandos().value(0), "Exec ruxSetProveedores @IDREPORTE='" + id + "', @OPCION='L'");
        QCOMPARE(Marcas(f, id), 0);
    }

    void writingMarksDeletesThoseOlderThanADay() {
        Fixture f;
        // One mark is two days old and one is two hours old, under ids other than the one written
        // next.
        f.tabla("INSERT INTO ProveedoresReporte (IDREPORTE, IDPROVEEDOR, FECHA) VALUES "
                "('CR1-OLVIDADO', 'P0001', datetime('now', 'localtime', '-2 days')), "
                "('CR1-RECIENTE', 'P0001', datetime('now', 'localtime', '-2 hours'))");
        // Writing a mark under a third id purges the stale row, while the two-hour-old one stays.
        Ejecutar(Command::proc("ruxSetProveedores").p("OPCION", "J").p("IDREPORTE", "CR1-NUEVO").p("IDPROVEEDOR", "P0002"));
        QCOMPARE(Marcas(f, "CR1-OLVIDADO"), 0);
        QCOMPARE(Marcas(f, "CR1-RECIENTE"), 1);
        QCOMPARE(Marcas(f, "CR1-NUEVO"), 1);
        // An unknown supplier is not marked; a typed apostrophe stays a value.
        Ejecutar(Command::proc("ruxSetProveedores").p("OPCION", "J").p("IDREPORTE", "CR1-NUEVO").p("IDPROVEEDOR", "X' OR '1'='1"));
        // The count stays at 1, so the odd supplier code adds no row.
        QCOMPARE(Marcas(f, "CR1-NUEVO"), 1);
    }
};

ORV_TEST(TestImportaciones)
#include "test_importaciones.moc"
