// The reorder grid of a saved run and of an unsaved computation, its
// spreadsheet hand-over, the article detail, the saved lists and the
// printed report.
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>

#include "../platform/office/revisor.h"
#include "apoyo.h"
#include "core/session.h"
#include "core/sistema.h"
#include "platform/base/formato.h"
#include "platform/office/lector.h"
#include "platform/ui/controls/datepicker.h"
#include "platform/ui/controls/tabs.h"
#include "support/testmain.h"

using namespace orv;
using namespace orvtest;

namespace {

// Looks the article up through FindRow with column 4 and start row 1; column 4 is where loaded
// rows carry the article code, and callers treat a result below 1 as "no such row".
int Fila(const Grid* g, const QString& articulo) { return g->FindRow(articulo, 4, 1); }

// Builds a font that carries only the italic and bold flags of the cell, so checks compare those
// two flags and nothing else; a cell with neither property set gives a plain font, because an
// empty QVariant converts to false.
QFont Fuente(const Grid* g, int r, int c) {
    QFont f;
    f.setItalic(g->Cell(PropCelda::FontItalic, r, c).toBool());
    f.setBold(g->Cell(PropCelda::FontBold, r, c).toBool());
    return f;
}

// Gathers the combo's entries in display order, bounded by ListCount, so a whole list can be
// compared at once or its first and last entries inspected.
QStringList Textos(const DataCombo* c) {
    QStringList out;
    for (int i = 0; i < c->ListCount(); ++i) out << c->itemText(i);
    return out;
}

// Opens the article detail the way a user does: it selects the row, scrolls column 5 into view and
// double-clicks the centre of that cell, then fetches the loaded detail form by name. It returns
// nullptr when the article has no row in the grid or when no detail form appeared.
frmRep_ReordenDetalle* Detalle(frmRep_ReordenGrid* g, const QString& articulo) {
    const int r = Fila(g->vsData, articulo);
    if (r < 1) return nullptr;
    g->vsData->setRow(r);
    const QRect rect = g->vsData->visualRect(g->vsData->model()->index(r, 5));
    // The click point is taken after scrollTo, so it matches where the cell sits once scrolled; a
    // cell outside the view would give a rectangle off the viewport.
    g->vsData->scrollTo(g->vsData->model()->index(r, 5));
    QTest::mouseDClick(g->vsData->viewport(), Qt::LeftButton, {}, g->vsData->visualRect(g->vsData->model()->index(r, 5)).center());
    Q_UNUSED(rect)
    auto* d = dynamic_cast<frmRep_ReordenDetalle*>(Cargada(QStringLiteral("frmRep_ReordenDetalle")));
    // Waits until the detail is the active window, so later clicks and tab changes reach it and
    // not the grid.
    if (d) esperarActiva(d);
    return d;
}

// ListView items are numbered from 1 up to ListItems inclusive; text(c) reads the given column of
// each item.
QStringList Columna(const ListView* lv, int c) {
    QStringList out;
    for (int i = 1; i <= lv->ListItems(); ++i) out << lv->Item(i)->text(c);
    return out;
}

}  // namespace

// Each slot builds its own Fixture and opens the saved runs window through Grabados, then works
// down from there. The chain is runs window, grid, detail and task, and each child disables its
// parent until it closes.
class TestGrid : public QObject {
    Q_OBJECT
private slots:
    // Closes any print previews left by a test, so Previas() in the next test sees only its own.
    void cleanup() { CerrarPrevias(); }

    void loadsOnDemandWithFiltersMarksAndColours() {
        Fixture f;
        auto* w = Grabados(f);
        // Forgets the commands sent so far, so the next comparison sees only what opening the grid
        // sends.
        f.olvidarComandos();
        auto* g = GridDe(f, w, 1);
        // Opening the grid disables the runs window; it is enabled again only when the grid
        // closes, checked at the end.
        QVERIFY(g && !w->isEnabled());
        QCOMPARE(g->windowTitle(), QStringLiteral("Punto de Reorden"));
        // Opening reads only the run's header data (option 03); no detail rows are fetched yet.
        QCOMPARE(f.comandos(), QStringList{"Exec ruxRep_Reorden @OPCION='03', @IdReorden=1"});
        // One row means only the header row: data arrives only after cCargar.
        QCOMPARE(g->vsData->Rows(), 1);
        QCOMPARE(g->vsData->Cols(), 22);
        // Columns 20 and 21 are among the hidden ones, yet they hold the quote and buy flags read
        // below.
        for (int c : {1, 2, 19, 20, 21}) QVERIFY(g->vsData->ColHidden(c));
        QCOMPARE(Textos(g->Familia).value(0), QStringLiteral("** TODAS **"));
        QVERIFY(Textos(g->Familia).contains("ABA - ABARROTES"));
        QVERIFY(!Textos(g->Familia).contains("MPR - MATERIAS PRIMAS"));  // raw materials have their own mode
        QCOMPARE(Textos(g->SubFamilia), QStringList{"** TODAS **"});
        QCOMPARE(g->Label4->text(), QStringLiteral("Cursiva = Cotizar, Negrilla = Comprar"));

        f.olvidarComandos();
        Clic(g, "cCargar");
        // With both combos at "** TODAS **" the load sends family '0' and subfamily 99999.
        QCOMPARE(f.comandos(), QStringList{"Exec ruxRep_Reorden @Opcion='05', @IdReorden=1, @IdFamilia='0', @IdSubFamilia=99999"});
        // Rows of type 2 are left out; type 2 is what the raw-materials mode shows (see the next
        // test), so the finished-goods grid holds every other row plus the header, hence filas + 1
        // below.
        const int filas = f.tabla("SELECT COUNT(*) FROM ReordenDet WHERE IdReorden = 1 AND IDTIPOARTICULO <> 2").valor(0, 0).entero();
        QCOMPARE(g->vsData->Rows(), filas + 1);

        // 10005 has an open quotation task: italics on columns 1 to 19 only.
        const int r = Fila(g->vsData, "10005");
        QVERIFY(r > 0);
        // Column 20 holds the quote flag as text "1"; column 21 holds the buy flag the same way.
        QCOMPARE(g->vsData->TextMatrix(r, 20), QStringLiteral("1"));
        const bool compra = g->vsData->TextMatrix(r, 21) == "1";
        QVERIFY(Fuente(g->vsData, r, 1).italic() && Fuente(g->vsData, r, 19).italic());
        // Bold on a marked row follows the buy flag in column 21, whatever the quote flag says.
        QCOMPARE(Fuente(g->vsData, r, 5).bold(), compra);
        // The flag columns themselves are never restyled, so the marking stops at column 19.
        QVERIFY(!Fuente(g->vsData, r, 20).italic() && !Fuente(g->vsData, r, 21).bold());
        // A row with neither flag keeps the normal font.
        const Recordset sin = f.tabla("SELECT IDARTICULO FROM ReordenDet WHERE IdReorden = 1 AND COTIZAR = 0 AND COMPRAR = 0 "
                                      "AND IDTIPOARTICULO <> 2 LIMIT 1");
        // The unflagged row found here is reused below for the colour checks, where no italic or
        // bold can interfere.
        const int n = Fila(g->vsData, sin.valor(0, 0).str());
        QVERIFY(!Fuente(g->vsData, n, 5).italic() && !Fuente(g->vsData, n, 5).bold());
        // Any buy flag shows bold.
        const Recordset com = f.tabla("SELECT IDARTICULO FROM ReordenDet WHERE IdReorden = 1 AND COMPRAR = 1 AND IDTIPOARTICULO <> 2");
        QVERIFY(com.RecordCount() > 0);
        QVERIFY(Fuente(g->vsData, Fila(g->vsData, com.valor(0, 0).str()), 4).bold());

        // Expected background of each coloured column on an ordinary row, given as RGB; columns 10
        // and 14 share the light yellow, and 17 and 18 share the light cyan.
        const QList<QPair<int, QColor>> colores = {{7, QColor(192, 192, 255)}, {8, QColor(192, 255, 192)},
                                                   {10, QColor(255, 255, 192)}, {14, QColor(255, 255, 192)},
                                                   {15, QColor(255, 192, 255)}, {16, QColor(255, 192, 128)},
                                                   {17, QColor(192, 255, 255)}, {18, QColor(192, 255, 255)}};
        for (const auto& [c, color] : colores) QCOMPARE(g->vsData->Cell(PropCelda::BackColor, n, c).value<QColor>(), color);
        // Column 9 gets no background at all, so its colour value is invalid rather than white.
        QVERIFY(!g->vsData->Cell(PropCelda::BackColor, n, 9).value<QColor>().isValid());
        QCOMPARE(g->vsData->TextMatrix(n, 18), QStringLiteral("0.00"));  // no transfer to transit

        // A family reloads the subfamilies, not the rows.
        Elegir(g->Familia, "ABA - ABARROTES");
        const QStringList sub = Textos(g->SubFamilia);
        QCOMPARE(sub.first(), QStringLiteral("** TODAS **"));
        QCOMPARE(sub.last(), QStringLiteral("** SIN SUBFAMILIA **"));
        QVERIFY(sub.contains("ARROZ Y HARINAS"));
        // Choosing a family alone leaves the loaded rows as they were; only cCargar refreshes
        // them.
        QCOMPARE(g->vsData->Rows(), filas + 1);
        Elegir(g->SubFamilia, "** SIN SUBFAMILIA **");
        f.olvidarComandos();
        Clic(g, "cCargar");
        // The family is sent by its code, the text before " - ", and "** SIN SUBFAMILIA **" is
        // sent as subfamily 0, unlike the 99999 meaning all.
        QCOMPARE(f.comandos(), QStringList{"Exec ruxRep_Reorden @Opcion='05', @IdReorden=1, @IdFamilia='ABA', @IdSubFamilia=0"});
        // Two rows are the header plus the single article without a subfamily, 10013, whose column
        // 3 shows "SIN SUBFAMILIA".
        QCOMPARE(g->vsData->Rows(), 2);
        QCOMPARE(g->vsData->TextMatrix(1, 4), QStringLiteral("10013"));
        QCOMPARE(g->vsData->TextMatrix(1, 3), QStringLiteral("SIN SUBFAMILIA"));

        g->close();
        // QTRY_VERIFY polls, because the runs window is re-enabled only while the close is being
        // processed.
        QTRY_VERIFY(w->isEnabled());
    }

    void rawMaterialsModeUsesItsOwnOptions() {
        Fixture f;
        auto* w = Grabados(f);
        f.olvidarComandos();
        // The extra "Formulas" argument opens the grid in raw-materials mode, which Param1 "F" and
        // the longer title reflect.
        auto* g = GridDe(f, w, 1, "Formulas");
        QCOMPARE(g->Param1->text(), QStringLiteral("F"));
        QCOMPARE(g->windowTitle(), QStringLiteral("Punto de Reorde de Materias Primas segun Formulas Activas"));
        Elegir(g->Familia, "MPR - MATERIAS PRIMAS");
        Clic(g, "cCargar");
        // This mode has its own options: 08 on opening, 09 when a family is chosen (it fills the
        // subfamilies), and 07 for the load, which again sends 99999 for all subfamilies.
        QCOMPARE(f.comandos(), QStringList({"Exec ruxRep_Reorden @OPCION='08', @IdReorden=1",
                                            "Exec ruxRep_Reorden @Opcion='09', @IdReorden=1, @IdFamilia='MPR'",
                                            "Exec ruxRep_Reorden @Opcion='07', @IdReorden=1, @IdFamilia='MPR', @IdSubFamilia=99999"}));
        QVERIFY(g->vsData->Rows() > 2);
        // Every loaded row here has type 2 in column 2, the type the finished-goods grid leaves
        // out.
        for (int r = 1; r < g->vsData->Rows(); ++r) QCOMPARE(g->vsData->TextMatrix(r, 2), QStringLiteral("2"));
        // A new opening starts in the finished-goods mode.
        g->close();
        auto* g2 = GridDe(f, w, 1);
        // A later opening without the argument is back in finished-goods mode, with Param1 showing
        // its default text.
        QCOMPARE(g2->Param1->text(), QStringLiteral("Label3"));
    }

    void exportsColumnsTwoToNineteenWithFormatsAndFills() {
        Fixture f;
        auto* w = Grabados(f);
        auto* g = GridDe(f, w, 1);
        Clic(g, "cCargar");
        Clic(g, "cExcel");
        // The export hands exactly one document to the seam, and its path is then read back as a
        // spreadsheet.
        QCOMPARE(f.seam.documentos.size(), 1);
        const QString ruta = f.seam.documentos[0];
        const auto hoja = office::leerHoja(ruta);
        // The sheet has one row per grid row, header included, and 18 columns, which are grid
        // columns 2 to 19; sheet column k is grid column k + 2.
        QCOMPARE(hoja.size(), g->vsData->Rows());
        QCOMPARE(hoja[0].size(), 18);
        QCOMPARE(hoja[0][0].toString(), QStringLiteral("IdTipoArticulo"));
        QCOMPARE(hoja[0][17].toString(), QStringLiteral("Codigo Proveedor"));
        const int r = Fila(g->vsData, "10001");
        QCOMPARE(hoja[r][2].toString(), QStringLiteral("10001"));
        // Sheet index 5 is therefore grid column 7; for example, cell F2 is the sixth letter,
        // index 5, which is grid column 7 of grid row 1.
        QCOMPARE(hoja[r][5].toDouble(), g->vsData->TextMatrix(r, 7).toDouble());
        auto celda = [&](const char* ref) { return officetest::celda(ruta, "xl/worksheets/sheet1.xml", QString::fromLatin1(ref)); };
        // Only the header row is bold, across the whole width from A to R.
        QVERIFY(celda("A1").negrita && celda("R1").negrita && !celda("A2").negrita);
        // Column C (grid column 4, the article code) and column R (grid column 19) are stored as
        // text ("@"), so codes such as 10001 are not turned into numbers.
        QCOMPARE(celda("C2").formato, QStringLiteral("@"));
        QCOMPARE(celda("R2").formato, QStringLiteral("@"));
        // H is grid column 9: it gets the accounting number format and, as in the grid, no fill.
        QCOMPARE(celda("H2").formato, QStringLiteral("#,##0.00_);(#,##0.00)"));
        // Fill colours as hex RGB, matching the grid colours of columns 7, 8, 10, 14, 15, 16 and
        // 18 (F, G, I, M, N, O, Q); for example, C0C0FF is (192, 192, 255).
        const QList<QPair<const char*, const char*>> rellenos = {{"F2", "C0C0FF"}, {"G2", "C0FFC0"}, {"I2", "FFFFC0"},
                                                                 {"M2", "FFFFC0"}, {"N2", "FFC0FF"}, {"O2", "FFC080"},
                                                                 {"Q2", "C0FFFF"}};
        for (const auto& [ref, rgb] : rellenos) QVERIFY2(celda(ref).relleno.endsWith(rgb, Qt::CaseInsensitive), ref);
        QVERIFY(celda("H2").relleno.isEmpty());
        // The copied block stays selected.
        QVERIFY(g->vsData->selectedRanges().value(0) == QTableWidgetSelectionRange(0, 2, g->vsData->Rows() - 1, 19));
    }

    void detailShowsFourTabsTotalsAndHidesQuotingAtABranch() {
        Fixture f;
        auto* w = Grabados(f);
        auto* g = GridDe(f, w, 1);
        Clic(g, "cCargar");
        f.olvidarComandos();
        auto* d = Detalle(g, "10004");
        QVERIFY(d && !g->isEnabled());
        // The detail keeps the article code in ARTICULO's Tag and shows its description as the
        // text; TIPO's Tag holds the article type.
        QCOMPARE(orv::Tag(d->ARTICULO), QStringLiteral("10004"));
        QCOMPARE(d->ARTICULO->text(), QStringLiteral("ACEITE DE SOYA 1 LT"));
        QCOMPARE(orv::Tag(d->TIPO), QStringLiteral("1"));
        QCOMPARE(orv::Tag(d->cCotizarAgregar), QStringLiteral("1"));
        // lvCotizar's Tag holds the grid row number of the article the detail was opened from.
        QCOMPARE(orv::Tag(d->lvCotizar), QString::number(Fila(g->vsData, "10004")));
        // Opening the detail queries only the quotations; the other tabs send their queries when
        // first shown.
        QCOMPARE(f.comandos(), QStringList{"Exec ruxGetCotizaciones @OPCION='G', @CATALOGO='C', @IDARTICULO='10004', @IDTEM=0, "
                                           "@IDTIPOARTICULO=1"});
        QCOMPARE(d->cTab->Tab(), 0);
        QVERIFY(d->cTab->TabVisible(3));

        d->cTab->setTab(1);
        double kilos = 0;
        // Sums column 7 of the in-transit list with the thousands commas removed, then expects the
        // total in the "##,##0.00" format with " Kg." after it.
        for (int i = 1; i <= d->lvTransito->ListItems(); ++i) kilos += d->lvTransito->Item(i)->text(7).remove(',').toDouble();
        QCOMPARE(d->lTotal->text(), "TOTAL: " + FormatoNumero(kilos, "##,##0.00") + " Kg.");

        // Presentations 4 (101, 102) and 5 (105): a light-yellow total each, one light-green total of kilos.
        d->cTab->setTab(2);
        QVERIFY(f.comandos().contains("Exec ruxGetLotes @OPCION='N', @IdReorden='1', @IDARTICULO='10004', @IDTIPOARTICULO=1"));
        Grid* s = d->vsData;
        QList<int> amarillas, verdes;
        for (int r = 1; r < s->Rows(); ++r) {
            // Only subtotal rows are checked; each is sorted by the colour of column 3, light
            // yellow or anything else.
            if (!s->EsSubtotal(r)) continue;
            const QColor c = s->Cell(PropCelda::BackColor, r, 3).value<QColor>();
            (c == QColor(255, 255, 192) ? amarillas : verdes) << r;
            // Every subtotal row is bold in column 4.
            QVERIFY(s->Cell(PropCelda::FontBold, r, 4).toBool());
        }
        QCOMPARE(amarillas.size(), 2);
        QCOMPARE(verdes.size(), 1);
        // The single other subtotal is the kilos total, light green in column 4.
        QCOMPARE(s->Cell(PropCelda::BackColor, verdes[0], 4).value<QColor>(), QColor(192, 255, 192));
        QVERIFY(s->TextMatrix(verdes[0], 3).isEmpty());  // no grand total of stock
        // Ordered by presentation: "BIDON 20 LT" (5), then "CAJA 12 X 1 LT" (4: 420 + 210.5).
        QCOMPARE(s->ValueMatrix(amarillas[0], 3), 64.0);
        QCOMPARE(s->ValueMatrix(amarillas[1], 3), 630.5);

        // Showing the tasks tab sends the purchase-tasks query for the article.
        d->cTab->setTab(3);
        QVERIFY(f.comandos().last().startsWith("Exec ruxGetTareasCompras @Opcion='01', @IdArticulo='10004'"));
        d->cTab->setTab(0);
        QCOMPARE(f.comandosCon("ruxGetCotizaciones").size(), 1);  // the quotations are read once

        // At a branch the "Cotizar" tab is hidden on every activation.
        const QString agencia = IdAgencia;
        IdAgencia = IdCentral + "X";
        d->close();
        QTRY_VERIFY(g->isEnabled());
        // The tab is hidden again for the new detail, and the first tab stays current.
        auto* d2 = Detalle(g, "10001");
        QVERIFY(!d2->cTab->TabVisible(3));
        QCOMPARE(d2->cTab->Tab(), 0);
        // The saved value is put back so later tests run at the central office.
        IdAgencia = agencia;
    }

    // "Agregar" hands the article to the quotation request; its closing
    // rereads the tasks and gives the detail back.
    void aQuotationRequestStartsFromTheDetail() {
        Fixture f;
        auto* w = Grabados(f);
        auto* g = GridDe(f, w, 1);
        Clic(g, "cCargar");
        auto* d = Detalle(g, "10001");
        d->cTab->setTab(3);
        QVERIFY(d->cCotizarAgregar->isEnabled());
        // Adding opens the quotation task and disables the detail until the task closes.
        Clic(d, "cCotizarAgregar");
        Ventana* t = Cargada(QStringLiteral("frmTask_Cotizar"));
        QVERIFY(t && !d->isEnabled());
        QCOMPARE(t->control<QLabel>("IdArticulo")->text(), QStringLiteral("10001"));
        QCOMPARE(t->control<QLabel>("Articulo")->text(), QStringLiteral("ARROZ BLANCO EXTRA 1 LB PRODUCTO TERMINADO"));
        QCOMPARE(orv::Tag(t->control<QLabel>("Articulo")), QStringLiteral("1"));
        // The task is passed "R" in Param1 and the article type in Param3, and the Tag of Articulo
        // repeats that type.
        QCOMPARE(t->control<QLabel>("Param1")->text(), QStringLiteral("R"));
        QCOMPARE(t->control<QLabel>("Param3")->text(), QStringLiteral("1"));
        f.olvidarComandos();
        t->close();
        QTRY_VERIFY(d->isEnabled());
        // Closing the task rereads the purchase tasks exactly once, so the detail reflects what
        // the task did.
        QCOMPARE(f.comandosCon("ruxGetTareasCompras").size(), 1);
        // The grid's own marking routine, callable by name.
        const int r = Fila(g->vsData, "10001");
        // Setting the quote flag in column 20 by hand and then calling MarcarFila shows the
        // routine restyles a row from its flags alone.
        g->vsData->setTextMatrix(r, 20, "1");
        // invokeMethod returns true only when MarcarFila is a slot or invokable taking an int, so
        // this also checks that it can be called by name.
        QVERIFY(QMetaObject::invokeMethod(g, "MarcarFila", Q_ARG(int, r)));
        QVERIFY(Fuente(g->vsData, r, 3).italic());
    }

    // The parameters window prints and opens the grid without storing.
    void unsavedComputationPrintsAndOpensTheGrid() {
        Fixture f;
        auto* w = Grabados(f);
        w->tbPrincipal->Pulsar("Nuevo");
        auto* p = dynamic_cast<frmRep_Reorden*>(Cargada("frmRep_Reorden"));
        esperarActiva(p);
        // Checks warehouse 101 under the report id directly through the procedure, without the
        // warehouse list in the window.
        Ejecutar(Command::proc("ruxSetBodegas").p("OPCION", "F").p("IDREPORTE", p->IdReporte).p("IDBODEGA", "101"));
        p->Inicial->setValue(QDate::currentDate().addMonths(-5));
        QTest::keyClicks(p->cInicial, "10001");
        QTest::keyClicks(p->cFinal, "19999");
        f.olvidarComandos();
        Clic(p, "btImprimir");
        // Printing leaves the parameters window enabled: no child window is opened for it.
        QVERIFY(p->isEnabled());
        const QString calculo = f.comandosCon("ruxRep_Reorden").value(0);
        QVERIFY(calculo.startsWith("Exec ruxRep_Reorden @OPCION='A', @IDREPORTE='" + p->IdReporte + "'"));
        QVERIFY(calculo.contains("@INTERCOMPANY='N'"));
        // The computation of an unsaved run is sent with INTERCOMPANY 'N' and without a user id.
        QVERIFY(!calculo.contains("@IdUsuario"));
        // The warehouse list of an unsaved run: those checked under its report id.
        QVERIFY(f.comandos().contains("Exec ruxGetBodegas @OPCION='06', @IDREPORTE='" + p->IdReporte + "'"));
        const auto previas = Previas();
        QCOMPARE(previas.size(), 1);
        const auto& doc = *previas.first()->documento();
        // The preview lists exactly the one checked warehouse, and its range line shows the
        // article codes typed.
        QCOMPARE(doc.texts("Field1"), QStringList{"101 - BODEGA CENTRAL ZONA 12"});
        QCOMPARE(doc.texts("lRangos").value(0), QStringLiteral(" ARTICULOS DEL: 10001  AL: 19999"));
        QVERIFY(doc.texts("fIdArticulo").contains("10001"));
        // Articles outside the range 10001 to 19999, such as 20001, are not printed.
        QVERIFY(!doc.texts("fIdArticulo").contains("20001"));
        CerrarPrevias();
        // Reorden still holds the fixture's three runs, so printing stored nothing.
        QCOMPARE(f.tabla("SELECT COUNT(*) FROM Reorden").valor(0, 0).entero(), 3);

        Clic(p, "cGrid");
        auto* g = dynamic_cast<frmRep_ReordenGrid*>(Cargada("frmRep_ReordenGrid"));
        QVERIFY(g && !p->isEnabled());
        esperarActiva(g);
        // Without a saved run both combos hold only "** TODAS **".
        QCOMPARE(Textos(g->Familia), QStringList{"** TODAS **"});
        QCOMPARE(Textos(g->SubFamilia), QStringList{"** TODAS **"});
        f.olvidarComandos();
        Clic(g, "cCargar");
        QCOMPARE(f.comandos().size(), 1);
        // The grid of an unsaved run recomputes with option A and sends no run id.
        QVERIFY(f.comandos()[0].startsWith("Exec ruxRep_Reorden @OPCION='A'"));
        QVERIFY(!f.comandos()[0].contains("@IdReorden"));
        QVERIFY(Fila(g->vsData, "10001") > 0);
        // Every loaded code lies in the typed range, so each one starts with '1'.
        for (int r = 1; r < g->vsData->Rows(); ++r) QVERIFY(g->vsData->TextMatrix(r, 4).startsWith('1'));
        auto* d = Detalle(g, "10001");
        d->cTab->setTab(2);
        // In this case the lots query sends the report id where a saved run would send its
        // IdReorden.
        QVERIFY(f.comandos().contains("Exec ruxGetLotes @OPCION='N', @IdReorden='" + p->IdReporte +
                                      "', @IDARTICULO='10001', @IDTIPOARTICULO=1"));
        QCOMPARE(d->vsData->TextMatrix(1, 2), QStringLiteral("BODEGA CENTRAL ZONA 12"));
        d->close();
        QTRY_VERIFY(g->isEnabled());
        g->close();
        QTRY_VERIFY(p->isEnabled());
        // The runs window stays disabled, since the parameters window above it is still open.
        QVERIFY(!w->isEnabled());
    }

    void printsTheRunGroupedBySubfamilyWithItsWarehouses() {
        Fixture f;
        auto* w = Grabados(f);
        ElegirRun(w, 1);
        f.olvidarComandos();
        w->tbPrincipal->Pulsar("Imprimir");
        QVERIFY(w->isEnabled());
        // The print sends the same option 05 as the grid load, with the parameters in a different
        // order and the run id last.
        QCOMPARE(f.comandos().value(0),
                 QStringLiteral("Exec ruxRep_Reorden @Opcion='05', @IdFamilia='0', @IdSubFamilia=99999, @IdReorden=1"));
        const auto previas = Previas();
        QCOMPARE(previas.size(), 1);
        const auto& doc = *previas.first()->documento();
        const Recordset subs = f.tabla("SELECT COUNT(DISTINCT SUBFAMILIA) FROM ReordenDet WHERE IdReorden = 1 AND IDTIPOARTICULO <> 2");
        // One subfamily heading is printed for each distinct subfamily among the rows of types
        // other than 2.
        QCOMPARE(doc.texts("lSubFamilia").size(), subs.valor(0, 0).entero());
        QCOMPARE(doc.texts("Field1"), QStringList({"101 - BODEGA CENTRAL ZONA 12", "102 - BODEGA DE PRODUCTO TERMINADO",
                                                   "105 - CENTRO DE DISTRIBUCION VILLA NUEVA"}));
        QCOMPARE(doc.texts("lTitulo"), QStringList{"PUNTO DE REORDEN"});
        const int r = FilaRun(w, 1);
        // The dates line is built from columns 5 and 6 of the run's row in the runs window.
        QCOMPARE(doc.texts("lFechas").value(0), " FECHA DEL: " + w->vsData->TextMatrix(r, 5) + "  AL: " + w->vsData->TextMatrix(r, 6));
        const int paginas = doc.pageCount();
        // Each page has one fPaginas field showing the page total, and the last fPagina shows the
        // same number.
        QCOMPARE(doc.texts("fPaginas").size(), paginas);
        QCOMPARE(doc.texts("fPaginas").value(0), QString::number(paginas));
        QCOMPARE(doc.texts("fPagina").last(), QString::number(paginas));
        QVERIFY(doc.pages[0].size.width() > doc.pages[0].size.height());  // landscape

        // "Excel": no headings nor footers, the warehouse list kept.
        const QString base = f.carpeta() + "/Punto de Reorden";
        // The queued path answers the save dialog; the export adds ".xlsx" to it.
        f.seam.archivos.enqueue(base);
        report::Report::instance<arRep_ReOrden>().clickTool("Excel");
        QCOMPARE(f.seam.dialogos.last().defaultName, QStringLiteral("Punto de Reorden"));
        QVERIFY(QFileInfo::exists(base + ".xlsx"));
        QStringList textos;
        const auto hoja = office::leerHoja(base + ".xlsx");
        for (qsizetype r = 0; r < hoja.size(); ++r)
            for (qsizetype c = 0; c < hoja[r].size(); ++c) textos << hoja[r][c].toString();
        QVERIFY(textos.contains("101 - BODEGA CENTRAL ZONA 12"));
        QVERIFY(textos.contains("Bodegas seleccionadas para este reporte:"));
        QVERIFY(!textos.contains("PUNTO DE REORDEN"));
        QVERIFY(!textos.contains("PAGINA:"));
    }

    void savedListsAreKeptAtOnce() {
        Fixture f;
        auto* w = Grabados(f);
        w->tbPrincipal->Pulsar("Nuevo");
        auto* p = dynamic_cast<frmRep_Reorden*>(Cargada("frmRep_Reorden"));
        esperarActiva(p);
        Clic(p, "cmdAdministrar");
        auto* l = dynamic_cast<frmRep_ReordenListas*>(Cargada("frmRep_ReordenListas"));
        QVERIFY(l && !p->isEnabled());
        esperarActiva(l);
        QCOMPARE(Columna(l->lvListas, 1), QStringList({"ABARROTES BASICOS", "BEBIDAS TEMPORADA", "MATERIAS PRIMAS JUGOS"}));
        // The articles shown belong to the list selected at opening.
        QCOMPARE(Columna(l->lvListasDet, 1), QStringList({"10001", "10003", "10004", "10005"}));

        // A new list: its first 50 characters, in upper case; a repeated or empty one is refused.
        f.olvidarComandos();
        // The text is longer than 50 characters; it is upper-cased and cut to its first 50 before
        // it is sent.
        f.seam.entradas.enqueue("cafe, te y chocolates de importacion para temporada navideña");
        Clic(l, "cNuevaLista");
        QCOMPARE(f.seam.mensajes.last().texto, QStringLiteral("Ingrese una descripcion"));
        QCOMPARE(f.comandos().value(0), QStringLiteral("Exec ruxSetRepListas @Opcion='01', @Descripcion='CAFE, TE Y CHOCOLATES DE "
                                                       "IMPORTACION PARA TEMPORAD', @IdUsuario='ana'"));
        QCOMPARE(l->lvListas->ListItems(), 4);
        // Clears the seam's queues and recorded messages, so the next checks see only what
        // follows.
        f.seam.limpiar();
        f.seam.entradas.enqueue("bebidas temporada");
        Clic(l, "cNuevaLista");
        QCOMPARE(f.seam.mensajes.last().icono, MsgIcon::Critical);
        // A description that already exists ("bebidas temporada" upper-cased) is refused with a
        // critical message naming it.
        QVERIFY(f.seam.mensajes.last().texto.contains("BEBIDAS TEMPORADA"));
        f.olvidarComandos();
        Clic(l, "cNuevaLista");  // cancelled: sent empty, refused by the server
        QCOMPARE(f.comandos().value(0), QStringLiteral("Exec ruxSetRepListas @Opcion='01', @Descripcion='', @IdUsuario='ana'"));
        QCOMPARE(f.seam.mensajes.last().titulo, QStringLiteral("Error"));
        // Neither refusal added a list; the count stays at four.
        QCOMPARE(l->lvListas->ListItems(), 4);

        // Articles: search, add to the current list, remove without a question.
        l->lvListas->setSelectedItem(l->lvListas->Item(4));
        // ItemClick is emitted after the selection so the list's articles are loaded; the new list
        // has none yet.
        emit l->lvListas->ItemClick(l->lvListas->Item(4));
        QCOMPARE(l->lvListasDet->ListItems(), 0);
        QTest::keyClicks(l->Consulta, "MANZANA");
        // Return in the search box runs the search; column 2 of the results holds the article
        // code.
        QTest::keyClick(l->Consulta, Qt::Key_Return);
        QCOMPARE(Columna(l->lvArticulos, 2), QStringList{"20004"});
        l->lvArticulos->setSelectedItem(l->lvArticulos->Item(1));
        f.olvidarComandos();
        Clic(l, "cNuevoArticulo");
        QVERIFY(f.comandos().value(0).startsWith("Exec ruxSetRepListas @Opcion='05', @IdArticulo='20004', @IdListaReporte="));
        // The added article is sent with its type and supplier.
        QVERIFY(f.comandos().value(0).endsWith("@IdTipoArticulo=1, @IdProveedor='P0005'"));
        QCOMPARE(Columna(l->lvListasDet, 1), QStringList{"20004"});
        const int mensajes = f.seam.mensajes.size();
        l->lvListasDet->setSelectedItem(l->lvListasDet->Item(1));
        Clic(l, "cEliminaArticulo");
        // The message count is unchanged, proving the removal asked no question.
        QCOMPARE(f.seam.mensajes.size(), mensajes);
        QCOMPARE(l->lvListasDet->ListItems(), 0);

        // Deleting a list asks first.
        f.seam.respuestas.enqueue(MsgResult::No);
        Clic(l, "cEliminarLista");
        QVERIFY(f.seam.mensajes.last().texto.startsWith("Desea eliminar la lista >CAFE"));
        QCOMPARE(l->lvListas->ListItems(), 4);
        f.seam.respuestas.enqueue(MsgResult::Yes);
        Clic(l, "cEliminarLista");
        QCOMPARE(l->lvListas->ListItems(), 3);

        // Closing refills the parameters' list combo.
        f.tabla("INSERT INTO RepListas (Descripcion, IdUsuario) VALUES ('OTRA', 'ana')");
        l->close();
        QTRY_VERIFY(p->isEnabled());
        auto* combo = ctl<QComboBox>(p, "cbLista");
        // Five entries after the refill, the last ending in " - OTRA", the list just inserted.
        QCOMPARE(combo->count(), 5);
        QVERIFY(combo->itemText(4).endsWith(" - OTRA"));
    }
};

// Q_OBJECT is declared in this source file, so the generated tst_grid.moc is included after the
// test entry.
ORV_TEST(TestGrid)
#include "tst_grid.moc"
