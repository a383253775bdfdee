// The payment issue list: its filters, the authorized expenses waiting to be
// paid, the widths it keeps and the hand-over of an expense to the payment
// window that its handling code names.
#include <QLineEdit>

#include "core/session.h"
#include "payments/frmMov_PagoGastosEmision.h"
#include "payments/registrar_bancos.h"
#include "platform/base/formato.h"
#include "platform/base/ini.h"
#include "platform/base/paths.h"
#include "platform/ui/controls/datacombo.h"
#include "apoyo_pagos.h"
#include "support/testmain.h"

using namespace orv;
using namespace orvtest;
using namespace orvtest::pagos;

namespace {

// A payment window as its issue builds it, reduced to the controls that the
// list writes into.
class PagoPrueba : public Ventana {
public:
    explicit PagoPrueba(const QString& clase) : Ventana(clase) {
        for (const char* n : {"Gasto", "Proveedor", "Moneda", "Valor", "Referencia", "Forma", "aNombreDe"}) {
            auto* e = new QLineEdit(this);
            e->setObjectName(QString::fromLatin1(n));
        }
        resize(400, 300);
    }
    QString texto(const char* n) const { return control<QLineEdit>(QString::fromLatin1(n))->text(); }
    QString tag(const char* n) const { return orv::Tag(control(QString::fromLatin1(n))); }

protected:
    void AlCerrar() override {
        if (Ventana* lista = Ventanas::cargada(QStringLiteral("frmMov_PagoGastosEmision"))) Devolver(lista);
    }
};

const char* const kPagos[] = {"frmMov_PagosCheque", "frmMov_PagosTransferencia", "frmMov_PagosCredito",
                              "frmMov_PagosEfectivo"};

// Replaces the factory of each payment window with one building a PagoPrueba of that class name,
// captured by value so each factory keeps its own name; cleanup() puts the real windows back after
// every test.
void registrarPagos() {
    for (const char* c : kPagos) {
        const QString clase = QString::fromLatin1(c);
        Ventanas::registrar(clase, [clase] { return new PagoPrueba(clase); });
    }
}

// Counts authorized ('A') expenses straight from the database; the condition is appended after
// AND, so the default "1 = 1" keeps the statement valid when no filter is wanted, e.g. porPagar(f,
// "IDPROVEEDOR = 'P0008'") counts that supplier's only.
int porPagar(Fixture& f, const QString& condicion = QStringLiteral("1 = 1")) {
    return f.tabla(QStringLiteral("SELECT COUNT(*) FROM Seguimientos_GD WHERE ESTADO = 'A' AND ") + condicion)
        .valor(0, 0)
        .i();
}

// Finds the row by its shown text, fails with that text when absent, and emits ItemChange itself
// so the list reacts as to a user's choice; w is not used.
void elegir(Ventana* w, DataCombo* c, const QString& texto) {
    const int fila = c->findText(texto);
    QVERIFY2(fila >= 0, qPrintable(texto));
    c->setCurrentRow(fila);
    emit c->ItemChange(fila);
    Q_UNUSED(w);
}

// Finds the row by the expense number, selects it and emits the same DblClick signal the list
// handles, so the list opens the payment of exactly that row.
void dobleClic(frmMov_PagoGastosEmision* w, qint64 id) {
    QTreeWidgetItem* it = w->lvData->FindItem(QString::number(id));
    QVERIFY2(it, qPrintable(QString::number(id)));
    w->lvData->setSelectedItem(it);
    emit w->lvData->DblClick();
}

}  // namespace

class TestEmision : public QObject {
    Q_OBJECT
private slots:
    // The stand-ins give the names of the built payment windows back.
    void cleanup() {
        Ventanas::descargarTodas();
        RegistrarVentanasPagosBanco();
    }

    void theFiltersChooseTheExpensesWaitingToBePaid() {
        Fixture f;
        auto* w = f.abrir<frmMov_PagoGastosEmision>(QStringLiteral("frmMov_PagoGastosEmision"));
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Emision de Pagos "));
        QVERIFY(f.comandos().contains(QStringLiteral(
            "Exec ruxGetSeguimientos @Opcion='Q', @IdProveedor='*****', @IdMoneda='*****', @IdTipoPagoSG=0")));
        QCOMPARE(w->Proveedores->Text() + orv::Tag(w->Proveedores), QStringLiteral("Todos*****"));
        QCOMPARE(w->Moneda->Text() + orv::Tag(w->Moneda), QStringLiteral("Todas*****"));
        QCOMPARE(w->Pago->Text() + orv::Tag(w->Pago), QStringLiteral("Todos0"));
        QCOMPARE(w->lvData->ListItems(), porPagar(f));
        // Greater than zero, not just found: row 0 of each combo is the "all" entry, so real names
        // start at row 1.
        QVERIFY(w->Proveedores->findText(QStringLiteral("TRANSPORTES Y LOGISTICA MAYA")) > 0);
        QVERIFY(w->Moneda->findText(QStringLiteral("QUETZALES")) > 0);
        // Every handling code is waiting in the demo data.
        QStringList codigos = columna(w->lvData, 7);
        codigos.removeDuplicates();
        codigos.sort();
        QCOMPARE(codigos, (QStringList{"Cc", "Ch", "Ck", "Cr", "Cx", "Tf"}));

        // Forgetting the opening's commands lets last() below see only the queries the filter
        // changes sent.
        f.olvidarComandos();
        elegir(w, w->Proveedores, QStringLiteral("TRANSPORTES Y LOGISTICA MAYA"));
        QCOMPARE(orv::Tag(w->Proveedores), QStringLiteral("P0008"));
        QCOMPARE(w->lvData->ListItems(), porPagar(f, QStringLiteral("IDPROVEEDOR = 'P0008'")));
        elegir(w, w->Moneda, QStringLiteral("QUETZALES"));
        elegir(w, w->Pago, QStringLiteral("TRANSFERENCIA BANCARIA"));
        // After three choices the query carries all three filters together: supplier P0008,
        // currency GTQ and payment type 2.
        QCOMPARE(f.comandos().last(), QStringLiteral("Exec ruxGetSeguimientos @Opcion='Q', @IdProveedor='P0008', "
                                                     "@IdMoneda='GTQ', @IdTipoPagoSG=2"));
        const int n = porPagar(f, QStringLiteral("IDPROVEEDOR = 'P0008' AND IDMONEDA = 'GTQ' AND IdTipoPagoSG = 2"));
        QVERIFY(n > 0);
        QCOMPARE(w->lvData->ListItems(), n);
        QCOMPARE(columna(w->lvData, 6).first(), QStringLiteral("TRANSFERENCIA BANCARIA"));
        QCOMPARE(columna(w->lvData, 4).first(), QStringLiteral("QUETZALES"));
        QCOMPARE(columna(w->lvData, 9).first(), QStringLiteral("GTQ"));
        elegir(w, w->Pago, QStringLiteral("Todos"));
        QVERIFY(f.comandos().last().endsWith(QStringLiteral("@IdMoneda='GTQ', @IdTipoPagoSG=0")));
        QCOMPARE(w->lvData->ListItems(), porPagar(f, QStringLiteral("IDPROVEEDOR = 'P0008' AND IDMONEDA = 'GTQ'")));
    }

    // Key Cn of the user's section holds the width of column n-1, so C1, C8, C9 and C10 are
    // columns 0, 7, 8 and 9 and C3 is column 2.
    void theHiddenColumnsStayHidden() {
        Fixture f;
        const QString ini = ArchivoPrograma(QStringLiteral("Grids.Ini"));
        for (const char* k : {"C1", "C8", "C9", "C10"}) EscribirINI(ini, QStringLiteral("ana-GEMIS"), QString::fromLatin1(k), "2000");
        EscribirINI(ini, QStringLiteral("ana-GEMIS"), QStringLiteral("C3"), QStringLiteral("3000"));
        auto* w = f.abrir<frmMov_PagoGastosEmision>(QStringLiteral("frmMov_PagoGastosEmision"));
        // Stored widths of 2000 are ignored for these columns, which open at 0 and are written
        // back as "0" on close.
        for (int c : {0, 7, 8, 9}) QCOMPARE(w->lvData->AnchoColumna(c), 0);
        QCOMPARE(w->lvData->AnchoColumna(2), 3000);
        // Column 1 has no stored width and takes 1440.
        QCOMPARE(w->lvData->AnchoColumna(1), 1440);
        w->close();
        for (const char* k : {"C1", "C8", "C9", "C10"})
            QCOMPARE(LeerINI(ini, QStringLiteral("ana-GEMIS"), QString::fromLatin1(k)), QStringLiteral("0"));
        QCOMPARE(LeerINI(ini, QStringLiteral("ana-GEMIS"), QStringLiteral("C3")), QStringLiteral("3000"));
    }

    void aDoubleClickHandsTheExpenseToItsPaymentWindow_data() {
        QTest::addColumn<QString>("manejo");
        QTest::addColumn<QString>("ventana");
        QTest::newRow("cheque Ck") << "Ck" << "frmMov_PagosCheque";
        QTest::newRow("cheque Ch") << "Ch" << "frmMov_PagosCheque";
        QTest::newRow("cheque Cx") << "Cx" << "frmMov_PagosCheque";
        QTest::newRow("transfer") << "Tf" << "frmMov_PagosTransferencia";
        QTest::newRow("credit") << "Cr" << "frmMov_PagosCredito";
        QTest::newRow("petty cash") << "Cc" << "frmMov_PagosEfectivo";
        // The lower-case "ck" names no window, so the code is matched case-sensitively; an empty
        // code names none either.
        QTest::newRow("other case") << "ck" << "";
        QTest::newRow("none") << "" << "";
    }
    void aDoubleClickHandsTheExpenseToItsPaymentWindow() {
        QFETCH(QString, manejo);
        QFETCH(QString, ventana);
        Fixture f;
        registrarPagos();
        // The expense of the demo batch paid with that code (the last two
        // cases: a code of no window, and none at all).
        qint64 id = 71;
        // Expense 71 pays with type 1: clearing its type leaves it with no code, and renaming type
        // 1 to 'ck' gives it the unmatched code; other cases take the first expense of batch 5
        // with that code.
        if (manejo.isEmpty())
            f.tabla("UPDATE Seguimientos_GD SET IdTipoPagoSG = NULL WHERE IDTABLA = 71");
        else if (manejo == QLatin1String("ck"))
            f.tabla("UPDATE TiposPagoSG SET TipoManejo = 'ck' WHERE IdTipoPagoSG = 1");
        else
            id = f.tabla("SELECT s.IDTABLA FROM Seguimientos_GD s JOIN TiposPagoSG t ON t.IdTipoPagoSG = s.IdTipoPagoSG "
                         "WHERE s.IdAutorizacionGasto = 5 AND t.TipoManejo = ? ORDER BY s.IDTABLA LIMIT 1",
                         {manejo})
                     .valor(0, 0)
                     .entero();
        QVERIFY(id > 0);
        // The mapping from code to window is checked directly as well as through the double click.
        QCOMPARE(frmMov_PagoGastosEmision::VentanaDePago(manejo), ventana);
        auto* w = f.abrir<frmMov_PagoGastosEmision>(QStringLiteral("frmMov_PagoGastosEmision"));
        dobleClic(w, id);
        if (ventana.isEmpty()) {
            // A row without a code shows "N/A"; nothing opens, the list stays enabled and no
            // message is shown.
            QCOMPARE(ListView::SubItem(w->lvData->selectedItem(), 7), manejo.isEmpty() ? QStringLiteral("N/A") : manejo);
            for (const char* c : kPagos) QVERIFY(!Ventanas::cargada(QString::fromLatin1(c)));
            QVERIFY(w->isEnabled());
            QVERIFY(f.seam.mensajes.isEmpty());
            return;
        }
        auto* pago = dynamic_cast<PagoPrueba*>(activa(ventana));
        QVERIFY(pago);
        // The list stays disabled while its payment window is open, and the window's Tag carries
        // the expense number.
        QVERIFY(!w->isEnabled());
        QCOMPARE(pago->Tag, QString::number(id));
        const Recordset rs = f.tabla("SELECT g.Descripcion, s.Nombre, s.VALOR, o.OC, t.TipoPagoSG "
                                     "FROM Seguimientos_GD s JOIN GastosCompra g ON g.IdGasto = s.IDGASTO "
                                     "JOIN ORDEN_COMPRA o ON o.NUMERO = s.NUMERO "
                                     "JOIN TiposPagoSG t ON t.IdTipoPagoSG = s.IdTipoPagoSG WHERE s.IDTABLA = ?",
                                     {id});
        QCOMPARE(pago->texto("Gasto"), rs.valor(0, 0).str());
        QCOMPARE(pago->texto("Proveedor"), rs.valor(0, 1).str());
        QCOMPARE(pago->texto("Moneda"), QStringLiteral("QUETZALES"));
        QCOMPARE(pago->texto("Valor"), FormatoNumero(rs.valor(0, 2).num(), QStringLiteral("##,##0.00")));
        QCOMPARE(pago->texto("Referencia"), rs.valor(0, 3).str());
        // Only the cheque window gets the payment form and the payee; cheque and transfer also get
        // the currency tag, while credit and petty cash keep all three empty.
        const bool cheque = ventana == QLatin1String("frmMov_PagosCheque");
        const bool conTag = cheque || ventana == QLatin1String("frmMov_PagosTransferencia");
        QCOMPARE(pago->texto("Forma"), cheque ? rs.valor(0, 4).str() : QString());
        QCOMPARE(pago->texto("aNombreDe"), cheque ? rs.valor(0, 1).str() : QString());
        QCOMPARE(pago->tag("Moneda"), conTag ? QStringLiteral("GTQ") : QString());
        // Paid meanwhile: it leaves the list when the window gives it back.
        f.tabla("UPDATE Seguimientos_GD SET ESTADO = 'E' WHERE IDTABLA = ?", {id});
        pago->close();
        QVERIFY(esperarActiva(w));
        QVERIFY(!w->lvData->FindItem(QString::number(id)));
    }

    // With no payee and no supplier, the list row and the window's supplier field show "N/A", but
    // the payee field stays empty instead of taking "N/A".
    void aRequestWithoutPayeeOrSupplierShowsNA() {
        Fixture f;
        registrarPagos();
        f.tabla("UPDATE Seguimientos_GD SET Nombre = NULL, IDPROVEEDOR = NULL WHERE IDTABLA = 71");
        auto* w = f.abrir<frmMov_PagoGastosEmision>(QStringLiteral("frmMov_PagoGastosEmision"));
        dobleClic(w, 71);
        QCOMPARE(ListView::SubItem(w->lvData->selectedItem(), 1), QStringLiteral("N/A"));
        auto* pago = dynamic_cast<PagoPrueba*>(activa(QStringLiteral("frmMov_PagosCheque")));
        QVERIFY(pago);
        QCOMPARE(pago->texto("Proveedor"), QStringLiteral("N/A"));
        QCOMPARE(pago->texto("aNombreDe"), QString());
        pago->close();
    }
};

ORV_TEST(TestEmision)
#include "test_emision.moc"
