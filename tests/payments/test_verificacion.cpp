// The transfer settings of the company bank accounts: only the holder, the
// officer and the commission take an edit, each stored when its edit ends.
#include <QLineEdit>

#include "payments/frmMov_Verificacion.h"
#include "platform/ui/controls/grid.h"
#include "apoyo_pagos.h"
#include "support/testmain.h"

using namespace orv;
using namespace orvtest;
using namespace orvtest::pagos;

namespace {

// The grid's in-place editor is a QLineEdit child of its viewport. A null result means no edit is
// open; the helpers use this both to wait for an edit to end and to prove that a column refuses
// edits.
QLineEdit* EditorDeCelda(Grid* g) { return g->viewport()->findChild<QLineEdit*>(); }

// Types into a cell as a user does: select it, start the edit, type, Enter.
void Celda(Grid* g, int fila, int col, const QString& texto) {
    // Focus comes first so the selection and EditCell act on this grid. Enter commits the edit,
    // and waiting for the editor to vanish ensures the commit has run before the caller reads the
    // grid or the commands.
    g->setFocus();
    g->Select(fila, col);
    g->EditCell();
    QLineEdit* e = EditorDeCelda(g);
    QVERIFY2(e, "no cell editor");
    // Select-all then Backspace empties the cell, so the typed text replaces the old value instead
    // of appending to it; with an empty texto the cell is left cleared.
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Backspace);
    QTest::keyClicks(e, texto);
    QTest::keyClick(e, Qt::Key_Return);
    QTRY_VERIFY(!EditorDeCelda(g));
}

// Reads one account's stored transfer settings by IdTabla, in the order holder name, officer,
// commission.
Recordset banco(Fixture& f, int id) {
    return f.tabla("SELECT NOMBRE_CUENTA, ENC_TRANSFERENCIAS, COMISION_TRANSF FROM Bancos WHERE IdTabla = ?", {id});
}

}  // namespace

class TestVerificacion : public QObject {
    Q_OBJECT
private slots:
    void theSettingsAreStoredAsEachEditEnds() {
        Fixture f;
        auto* w = f.abrir<frmMov_Verificacion>(QStringLiteral("frmMov_Verificacion"));
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Configuracion de Cuentas Bancarias para Transferencias"));
        Grid* g = w->vsData;
        // The grid holds one header row plus one row per Bancos record.
        QCOMPARE(g->Rows() - 1, f.tabla("SELECT COUNT(*) FROM Bancos").valor(0, 0).i());
        // FindRow looks for the id text in column 1; a result above 0 is a data row.
        const int fila = g->FindRow(QStringLiteral("4"), 1);  // an account with nothing set
        QVERIFY(fila > 0);
        QCOMPARE(g->TextMatrix(fila, 2), QStringLiteral("BANCO AGROMERCANTIL"));
        QCOMPARE(g->TextMatrix(fila, 4), QStringLiteral("GTQ"));
        QCOMPARE(g->TextMatrix(fila, 7), QStringLiteral("0.00"));

        f.olvidarComandos();
        // Each commit sends its own ruxSetBancos call: holder is option B, officer A, commission
        // C. Lowercase input is shown and stored in upper case, and an apostrophe is doubled
        // inside the quoted command value.
        Celda(g, fila, 5, QStringLiteral("distribuidora orvanta"));
        QCOMPARE(g->TextMatrix(fila, 5), QStringLiteral("DISTRIBUIDORA ORVANTA"));
        Celda(g, fila, 6, QStringLiteral("lic. o'neil"));
        // From 12.5x only the number is kept: the grid shows 12.50 and the command sends 12.5.
        Celda(g, fila, 7, QStringLiteral("12.5x"));
        QCOMPARE(g->TextMatrix(fila, 7), QStringLiteral("12.50"));
        QCOMPARE(f.comandos(),
                 (QStringList{"Exec ruxSetBancos @Opcion='B', @IdTabla=4, @Nombre_Cuenta='DISTRIBUIDORA ORVANTA'",
                              "Exec ruxSetBancos @Opcion='A', @IdTabla=4, @Enc_Transferencias='LIC. O''NEIL'",
                              "Exec ruxSetBancos @Opcion='C', @IdTabla=4, @Comision_Transf=12.5"}));
        Recordset rs = banco(f, 4);
        QCOMPARE(rs.valor(0, 0).str(), QStringLiteral("DISTRIBUIDORA ORVANTA"));
        QCOMPARE(rs.valor(0, 1).str(), QStringLiteral("LIC. O'NEIL"));
        QCOMPARE(rs.valor(0, 2).num(), 12.5);

        // A cleared holder or officer keeps what is stored; a cleared
        // commission stores 0.
        f.olvidarComandos();
        // A holder of spaces only or an empty officer sends no command, and the cell returns to
        // the stored text. An empty commission does send 0, though its cell stays empty.
        Celda(g, fila, 5, QStringLiteral("   "));
        Celda(g, fila, 6, QString());
        QVERIFY(f.comandos().isEmpty());
        QCOMPARE(g->TextMatrix(fila, 5), QStringLiteral("DISTRIBUIDORA ORVANTA"));
        QCOMPARE(g->TextMatrix(fila, 6), QStringLiteral("LIC. O'NEIL"));
        Celda(g, fila, 7, QString());
        QCOMPARE(g->TextMatrix(fila, 7), QString());
        QCOMPARE(f.comandos(), QStringList{"Exec ruxSetBancos @Opcion='C', @IdTabla=4, @Comision_Transf=0"});
        rs = banco(f, 4);
        QCOMPARE(rs.valor(0, 1).str(), QStringLiteral("LIC. O'NEIL"));
        QCOMPARE(rs.valor(0, 2).num(), 0.0);

        // Only the marked columns take an edit.
        for (int c : {2, 3, 4}) {
            g->Select(fila, c);
            g->EditCell();
            QVERIFY(!EditorDeCelda(g));
        }
        // Reopening the window reloads from the table, which proves the officer was stored and not
        // only shown.
        w->close();
        w = f.abrir<frmMov_Verificacion>(QStringLiteral("frmMov_Verificacion"));
        QCOMPARE(w->vsData->TextMatrix(fila, 6), QStringLiteral("LIC. O'NEIL"));
    }

    // Calls the procedure directly, without the window: a single-space officer and a null holder
    // leave both stored values unchanged, so the rule also holds on the server side.
    void anEmptyTextStoresNothingOnTheServer() {
        Fixture f;
        const Recordset antes = banco(f, 1);
        Ejecutar(Command::proc(QStringLiteral("ruxSetBancos"))
                     .p(QStringLiteral("Opcion"), "A")
                     .p(QStringLiteral("IdTabla"), 1)
                     .p(QStringLiteral("Enc_Transferencias"), QStringLiteral(" ")));
        Ejecutar(Command::proc(QStringLiteral("ruxSetBancos"))
                     .p(QStringLiteral("Opcion"), "B")
                     .p(QStringLiteral("IdTabla"), 1)
                     .p(QStringLiteral("Nombre_Cuenta"), QString()));
        const Recordset despues = banco(f, 1);
        QCOMPARE(despues.valor(0, 0).str(), antes.valor(0, 0).str());
        QCOMPARE(despues.valor(0, 1).str(), antes.valor(0, 1).str());
    }
};

ORV_TEST(TestVerificacion)
#include "test_verificacion.moc"
