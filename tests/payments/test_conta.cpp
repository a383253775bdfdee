// The accounting store on its own: the texts of the postings' statements,
// the cheque and ledger-voucher numbering, the unique numbers, the advance
// posting and a store of the first version brought up to date.
#include "payments/conta.h"
#include "support/harness.h"
#include "support/testmain.h"

using namespace orv;
using namespace orv::conta;
using namespace orvtest;

namespace {

// Each call opens the store file in the fixture's folder anew. Tests reopen it this way after
// changing its schema, so the opening brings it up to date.
Conta abrir() { return Conta(ArchivoConta(CarpetaConta())); }

// The columns of a payment's kept answer, which a store of the fourth
// version lacks.
const char* const kColumnasRespuesta[] = {"CuentaPago", "CuentaGasto", "MontoPoliza", "FechaPoliza", "HoraPoliza",
                                          "RazonPoliza"};

// tabla is appended as it is after FROM, so callers can pass a WHERE clause along with the table
// name.
qint64 contar(Conta& c, const QString& tabla) {
    return c.Ejecutar(QStringLiteral("SELECT COUNT(*) FROM ") + tabla).valor(0, 0).entero();
}

// The payment's monto is -1500.5, while its single expense line is 200 × 7.5 = 1500. The posted
// lines are balanced from the lines, not from monto, as the statements below show.
PagoBancario pagoDePrueba() {
    PagoBancario p;
    p.cuentaBanco = QStringLiteral("BI01");
    p.documento = QStringLiteral("TR-77");
    p.poliza = QStringLiteral("BI01TR-77");
    p.fechaBanco = QDate(2025, 3, 7);
    p.fecha = QDate(2025, 3, 7);
    p.hora = QTime(14, 5);
    p.grupo = QStringLiteral("PB");
    p.monto = -1500.5;
    p.tasa = 7.5;
    p.nombre = QStringLiteral("TRANSFERENCIA BANCARIA");
    p.proveedor = QStringLiteral("PRV008");
    p.motivo = kMotivoTransferencia;
    p.hechoPor = p.grabo = QStringLiteral("ana");
    p.lineas = {{QStringLiteral("510101001"), 200.0 * 7.5}};
    // Appends the bank account's line that brings the lines to zero, here -1500 against the 1500
    // expense line.
    CuadrarConBanco(p.lineas, QStringLiteral("1102010001"));
    // The leading space is kept; the CO04 statement carries ' OC: 4512' unchanged.
    p.razon = QStringLiteral(" OC: 4512");
    p.montoCxP = 200;
    return p;
}

}  // namespace

class TestConta : public QObject {
    Q_OBJECT
private slots:
    // The statements come in a fixed order: the bank transaction in B03, one CO03 insert per
    // voucher line (two here), the CO04 explanation, then the CC06 payable.
    void textosDelPagoBancario() {
        const QVector<Sentencia> s = SentenciasPagoBancario(pagoDePrueba());
        QCOMPARE(s.size(), 5);
        // Dates are written as {MM/dd/yyyy}, so 7 March 2025 is {03/07/2025}, and the time as
        // {hh:mm}. Unset dates are written as {}. The maker's name fills Hechop, Revp and Autp
        // alike.
        QCOMPARE(s[0].texto(),
                 QStringLiteral("Insert Into B03(Sistema_btr, Tipotr_btr, CodCuen_btr, Numdoc_btr, Fecha_btr, Grupol_btr, "
                                "Monto_btr, Tasacam_btr, Nombre_btr, Codprv_btr, MotChq_btr, Hechop_btr, Revp_btr, "
                                "Autp_btr, CodCDC_Btr, FeOpBa_Btr, CoMoTa_Btr, NoNego_Btr, Anulad_Btr, QuienGrabo, "
                                "QuienModifico, HoraGrabado, HoraModificado) Values('B','0','BI01','TR-77',{03/07/2025},"
                                "'PB',-1500.5,7.5,'TRANSFERENCIA BANCARIA','PRV008','011','ana','ana','ana','',{},'',0,0,"
                                "'ana','',{14:05},{})"));
        // Each line is posted under the payment's poliza with its own amount: 1500, not the bank
        // amount of -1500.5.
        QCOMPARE(s[1].texto(), QStringLiteral("Insert Into CO03(Sistema_dpc, Modulo_dpc, Numpol_dpc, Grupol_dpc, "
                                              "Fecha_dpc, Codcdc_dpc, Codcue_dpc, Monto_dpc, FecCon_Dpc) "
                                              "Values('B','0','BI01TR-77','PB',{03/07/2025},'','510101001',1500,{})"));
        QVERIFY(s[2].texto().endsWith(QStringLiteral("'1102010001',-1500,{})")));
        QCOMPARE(s[3].texto(), QStringLiteral("Insert Into CO04(Sistema_epl, Modulo_epl, Numpol_epl, Razon_epl) "
                                              "Values('B','0','BI01TR-77',' OC: 4512')"));
        // The payable is recorded with montoCxP, 200, and the rate, 7.5, rather than with the
        // local amount.
        QCOMPARE(s[4].texto(), QStringLiteral("Insert Into CC06(Sistema_ccp, Modulo_ccp, TipoDoc_ccp, Numero_ccp, "
                                              "Fecha_ccp, Grupol_ccp, Codprv_ccp, Monto_ccp, Tasacam_ccp) "
                                              "Values('B','0','A','BI01TR-77',{03/07/2025},'PB','PRV008',200,7.5)"));
    }

    void textosDeLaPolizaDiario() {
        PolizaDiario p{QStringLiteral("PD"), QDate(2025, 3, 7), QDateTime(QDate(2025, 3, 7), QTime(9, 30)),
                       QStringLiteral("510101003"), QStringLiteral("1101-03"), 312.254,
                       QStringLiteral("OC: 4512, GASTO: HONORARIOS, TASA: 1.00")};
        const QVector<Sentencia> s = SentenciasPolizaDiario(p, QStringLiteral("0000000027-0325"));
        // The amount 312.254 is written as 312.25. An empty date is written here as {//}, unlike
        // the bank statements' {}, and the cost centre as a single space.
        QCOMPARE(s[0].texto(), QStringLiteral("insert into CoDetallePolizasContables(sistema_dpc, modulo_dpc, numpol_dpc, "
                                              "fecha_dpc, codcdc_dpc, codcue_dpc, monto_dpc, grupol_dpc,feccon_dpc)"
                                              "values('0','0','0000000027-0325',{03/07/2025},' ','510101003',312.25,"
                                              "'PD',{//})"));
        // The credit line carries the same rounded amount, negated, against the second account.
        QVERIFY(s[1].texto().contains(QStringLiteral("'1101-03',-312.25,'PD',{//})")));
        // The header is stamped with SYSIMPORT and with the creation date and time, {03/07/2025
        // 09:30}.
        QCOMPARE(s[2].texto(), QStringLiteral("insert into CoCabeceraPolizascontables(numero_cpc,grupol_cpc,fecha_cpc,"
                                              "quiengrabo,quienmodifico,horagrabado,horamodificado) values("
                                              "'0000000027-0325','PD',{03/07/2025},'SYSIMPORT','',{03/07/2025 09:30},{//})"));
    }

    // The cheque number follows the account's cheques: a transfer with a
    // higher all-digit number does not move it, one that holds the next
    // number is passed over, and other accounts stay apart.
    void numeroDeCheque() {
        Fixture f;
        Conta c = abrir();
        // Numbers are padded to 11 digits and follow each account's own cheques as they stand in
        // the fixture's data; BA01 has none and starts at 1.
        QCOMPARE(SiguienteCheque(c, QStringLiteral("BI01")), QStringLiteral("00000000124"));
        QCOMPARE(SiguienteCheque(c, QStringLiteral("BI02")), QStringLiteral("00000000046"));
        QCOMPARE(SiguienteCheque(c, QStringLiteral("BA01")), QStringLiteral("00000000001"));
        // Three transfers are posted on BI01: one with the highest 11-digit number, one with 124,
        // and one with 0000125.
        for (const char* numero : {"99999999999", "124", "0000125"}) {
            PagoBancario t = pagoDePrueba();
            t.documento = QString::fromLatin1(numero);
            t.poliza = QStringLiteral("BI01") + t.documento;
            ContabilizarPagoBancario(c, t);
        }
        // 124 and 125 are both taken by transfers, so the next cheque skips to 126, while
        // 99999999999 does not raise it.
        QCOMPARE(SiguienteCheque(c, QStringLiteral("BI01")), QStringLiteral("00000000126"));
        QCOMPARE(SiguienteCheque(c, QStringLiteral("BI02")), QStringLiteral("00000000046"));
        // A document number is used when any document of the account holds
        // it, the same text or the same number with other zeros.
        struct Caso {
            const char* cuenta;
            const char* numero;
            bool usado;
        };
        // "0124" matches 124 once leading zeros are set aside. " 123" has a leading space and
        // counts as unused. "127" and "TR-77" were not posted in this test, and BI02 shares no
        // numbers with BI01.
        for (const Caso& k : {Caso{"BI01", "00000000123", true}, Caso{"BI01", "123", true}, Caso{"BI01", "0124", true},
                              Caso{"BI01", "TR-77", false}, Caso{"BI02", "124", false}, Caso{"BI01", "127", false},
                              Caso{"BI01", "99100045", true}, Caso{"BI01", " 123", false}})
            QVERIFY2(DocumentoUsado(c, QString::fromLatin1(k.cuenta), QString::fromLatin1(k.numero)) == k.usado, k.numero);
        // After the two transfers are removed, bTransacciones, which is dropped as a view further
        // down, must count the same BI01 rows as B03.
        c.Ejecutar(QStringLiteral("DELETE FROM B03 WHERE Numdoc_btr IN ('124', '0000125')"));
        // The long name reads the same rows.
        QCOMPARE(c.Ejecutar(QStringLiteral("SELECT COUNT(*) FROM bTransacciones WHERE codcuen_btr = 'BI01'"))
                     .valor(0, 0)
                     .entero(),
                 5);
    }

    void numeroDePoliza() {
        Fixture f;
        Conta c = abrir();
        // Ledger voucher numbers are 10 digits, then "-", then the month and two-digit year of the
        // voucher's date.
        QCOMPARE(SiguientePoliza(c, QStringLiteral("PD"), QDate(2025, 3, 5)), QStringLiteral("0000000001-0325"));
        PolizaDiario p{QStringLiteral("PD"), QDate(2025, 3, 5), QDateTime(QDate(2025, 3, 5), QTime(10, 0)),
                       QStringLiteral("510101003"), QStringLiteral("1101-03"), 50, QStringLiteral("OC: 1")};
        Transaccion tx(c);
        // Voucher number 9 is written straight through its statements inside a confirmed
        // transaction, so the next number continues after 9 and not after a count of vouchers.
        for (const Sentencia& s : SentenciasPolizaDiario(p, QStringLiteral("0000000009-0325"))) c.Ejecutar(s);
        tx.Confirmar();
        // A bank voucher of the same group with a number that reads higher is no ledger voucher.
        PagoBancario b = pagoDePrueba();
        // Only the group and number of a bank voucher are changed; its own numbering must not feed
        // ledger numbering even though it reads higher.
        b.grupo = QStringLiteral("PD");
        b.poliza = QStringLiteral("9999999999-0325");
        ContabilizarPagoBancario(c, b);
        QCOMPARE(SiguientePoliza(c, QStringLiteral("PD"), QDate(2025, 3, 20)), QStringLiteral("0000000010-0325"));
        // The sequence restarts at 1 for a new month and for a different group.
        QCOMPARE(SiguientePoliza(c, QStringLiteral("PD"), QDate(2025, 4, 1)), QStringLiteral("0000000001-0425"));
        QCOMPARE(SiguientePoliza(c, QStringLiteral("PB"), QDate(2025, 3, 20)), QStringLiteral("0000000001-0325"));
        // Posting numbers the voucher itself and returns the number. Two calls give two vouchers,
        // 10 and 11, each with its own lines.
        QCOMPARE(ContabilizarPolizaDiario(c, p), QStringLiteral("0000000010-0325"));
        QCOMPARE(ContabilizarPolizaDiario(c, p), QStringLiteral("0000000011-0325"));
        const Recordset v = c.Ejecutar(QStringLiteral(
            "SELECT SUM(Monto_dpc), COUNT(*) FROM CoDetallePolizasContables WHERE numpol_dpc = '0000000011-0325'"));
        // Voucher 11 has one debit and one credit line, which sum to zero.
        QCOMPARE(v.valor(0, 0).num(), 0.0);
        QCOMPARE(v.valor(0, 1).entero(), 2);
        // Vouchers 9, 10 and 11 each wrote one explanation with Sistema '0'.
        QCOMPARE(contar(c, QStringLiteral("CoExplicacionPolizas WHERE Sistema_epl = '0'")), 3);
        // A voucher without a group is refused before anything is written.
        p.grupo.clear();
        // After the refusal the header count is still 3, so nothing of the groupless voucher was
        // written.
        QVERIFY_THROWS_EXCEPTION(DbError, ContabilizarPolizaDiario(c, p));
        QCOMPARE(contar(c, QStringLiteral("CoCabeceraPolizascontables")), 3);
    }

    // A number already posted cannot be posted again: the posting's
    // transaction then leaves nothing of it behind. A statement the store
    // refuses is told as the store tells it, and the kept statements work
    // on afterwards.
    void numeroRepetido() {
        Fixture f;
        Conta c = abrir();
        // The CO03 line count is taken before the attempt so the rollback can be checked against
        // it.
        const qint64 lineas = contar(c, QStringLiteral("CO03"));
        PagoBancario p = pagoDePrueba();
        p.documento = QStringLiteral("00000000123");
        p.motivo = kMotivoCheque;
        {
            // The transaction is never confirmed; it ends with the block when the exception leaves
            // the try.
            Transaccion tx(c);
            try {
                ContabilizarPagoBancario(c, p);
                QFAIL("a cheque number already posted was accepted");
            } catch (const DbError& e) {
                QCOMPARE(e.texto(), QStringLiteral("EL DOCUMENTO 00000000123 YA ESTA REGISTRADO EN LA CUENTA BI01"));
            }
        }
        // No voucher line of the refused cheque remains.
        QCOMPARE(contar(c, QStringLiteral("CO03")), lineas);
        // Two headers with number '1' in group 'PD' are refused by the store, and the exception
        // escapes the block that holds the transaction.
        QVERIFY_THROWS_EXCEPTION(DbError, {
            Transaccion tx(c);
            c.Ejecutar(QStringLiteral("INSERT INTO CoCabeceraPolizascontables (numero_cpc, grupol_cpc) VALUES ('1', 'PD')"));
            c.Ejecutar(QStringLiteral("INSERT INTO CoCabeceraPolizascontables (numero_cpc, grupol_cpc) VALUES ('1', 'PD')"));
        });

        // The trigger makes the CC06 insert, the last statement of a posting, fail. The B03 row
        // written earlier in the same transaction must then be undone, as the count below checks.
        c.Ejecutar(QStringLiteral("CREATE TRIGGER lleno BEFORE INSERT ON CC06 BEGIN SELECT RAISE(ABORT, 'disco lleno'); END"));
        p.documento = QStringLiteral("00000000124");
        p.poliza = QStringLiteral("BI0100000000124");
        try {
            Transaccion tx(c);
            ContabilizarPagoBancario(c, p);
            QFAIL("a refused statement went unnoticed");
        } catch (const DbError& e) {
            // The store's own message is passed on after the "Base de datos contable: " prefix.
            QCOMPARE(e.texto(), QStringLiteral("Base de datos contable: disco lleno"));
        }
        QCOMPARE(contar(c, QStringLiteral("B03 WHERE Numdoc_btr = '00000000124'")), 0);
        c.Ejecutar(QStringLiteral("DROP TRIGGER lleno"));
        // With the trigger gone, the same payment posts and is confirmed, so the kept statements
        // still work after a failure.
        Transaccion tx(c);
        ContabilizarPagoBancario(c, p);
        tx.Confirmar();
        QCOMPARE(contar(c, QStringLiteral("CC06 WHERE Numero_ccp = 'BI0100000000124'")), 1);
    }

    void anticipo() {
        Fixture f;
        Conta c = abrir();
        AnticipoConta a{QStringLiteral("BI02"), QStringLiteral("PRV003"), QStringLiteral("ANT-0007"), QStringLiteral("PB"),
                        QStringLiteral("ANTICIPO OC 4512"), 1000, 7.8, QDate(2025, 3, 7), QTime(8, 0),
                        QStringLiteral("ana")};
        // The advance is 1000 at rate 7.8, posted under the bank code joined to the document,
        // 'BI02ANT-0007'.
        ContabilizarAnticipo(c, a);
        const Recordset b = c.Ejecutar(QStringLiteral(
            "SELECT CodCuen_btr, Monto_btr, Hechop_btr, QuienGrabo FROM B03 WHERE Numdoc_btr = 'ANT-0007'"));
        QCOMPARE(b.valor(0, 0).str(), QStringLiteral("1106020003"));
        // The bank row holds the local amount, -(1000 × 7.8) = -7800, while CC06 below keeps 1000.
        QCOMPARE(b.valor(0, 1).num(), -7800.0);
        // Hechop is always written as 'sys' here, and the user in the advance goes to QuienGrabo.
        QCOMPARE(b.valor(0, 2).str(), QStringLiteral("sys"));
        QCOMPARE(b.valor(0, 3).str(), QStringLiteral("ana"));
        const Recordset l = c.Ejecutar(QStringLiteral(
            "SELECT Codcue_dpc, Monto_dpc FROM CO03 WHERE Numpol_dpc = 'BI02ANT-0007' ORDER BY IdLinea"));
        QCOMPARE(l.RecordCount(), 2);
        QCOMPARE(l.valor(0, 0).str(), QStringLiteral("1106020003"));
        QCOMPARE(l.valor(1, 0).str(), QStringLiteral("1102020001"));
        // The two voucher lines, on 1106020003 and 1102020001, cancel out.
        QCOMPARE(l.valor(0, 1).num() + l.valor(1, 1).num(), 0.0);
        QCOMPARE(c.Ejecutar(QStringLiteral("SELECT Monto_ccp FROM CC06 WHERE Numero_ccp = 'BI02ANT-0007'")).valor(0, 0).num(),
                 1000.0);
        // An unknown bank code or a supplier without an advance account writes nothing.
        const qint64 antes = contar(c, QStringLiteral("B03"));
        a.documento = QStringLiteral("ANT-0008");
        a.codigoBanco = QStringLiteral("XX99");
        QVERIFY_THROWS_EXCEPTION(DbError, ContabilizarAnticipo(c, a));
        a.codigoBanco = QStringLiteral("BI02");
        // Empties the supplier's advance account so that the second refusal comes from the
        // supplier rather than from the bank code.
        c.Ejecutar(QStringLiteral("UPDATE CC02 SET CTAANT_PRV = '' WHERE CODIGO_PRV = 'PRV003'"));
        QVERIFY_THROWS_EXCEPTION(DbError, ContabilizarAnticipo(c, a));
        QCOMPARE(contar(c, QStringLiteral("B03")), antes);
    }

    void lecturas() {
        Fixture f;
        Conta c = abrir();
        // Lookups return an optional, and an unknown code gives an empty one rather than an error.
        QCOMPARE(CuentaContableBanco(c, QStringLiteral("GT01")).value_or(QStringLiteral("?")), QStringLiteral("1102010002"));
        QVERIFY(!CuentaContableBanco(c, QStringLiteral("ZZ01")));
        QCOMPARE(NombreCuenta(c, QStringLiteral("6105-02")).value_or(QString()), QStringLiteral("COMISIONES BANCARIAS"));
        QVERIFY(!NombreCuenta(c, QStringLiteral("9999")));
        QCOMPARE(LeerImpuestosProveedor(c, QStringLiteral("PRV006"))->porcentajeIsr, 5.0);
        QVERIFY(LeerImpuestosProveedor(c, QStringLiteral("PRV002"))->agenteRetenedor);
        QVERIFY(!LeerImpuestosProveedor(c, QStringLiteral("PRV999")));
    }

    // A store made by the first version (payables only) gets the bank and
    // ledger tables, and its demo rows, when it is opened; one of the second
    // version gets the payments' side, and keeps working when it already
    // holds a transfer and a cheque with one number; one of the fourth keeps
    // its pending payment and gets the columns of the kept answer, empty.
    void storeAnteriorPuestoAlDia() {
        // Each block closes its store at the end of its scope, so the next abrir reopens the file
        // and runs the upgrade from the version set just before.
        Fixture f;
        {
            Conta c = abrir();
            for (const char* v : {"bTransacciones", "CoDetallePolizasContables", "CoExplicacionPolizas"})
                c.Ejecutar(QStringLiteral("DROP VIEW %1").arg(QLatin1String(v)));
            for (const char* t : {"B02", "B03", "CO01", "CO03", "CO04", "CoCabeceraPolizascontables", "PagosCompras"})
                c.Ejecutar(QStringLiteral("DROP TABLE %1").arg(QLatin1String(t)));
            // user_version is SQLite's schema counter; setting it to 0 marks the store as the
            // first version.
            c.Ejecutar(QStringLiteral("PRAGMA user_version = 0"));
        }
        {
            Conta c = abrir();
            QCOMPARE(SiguienteCheque(c, QStringLiteral("BI01")), QStringLiteral("00000000124"));
            QVERIFY(contar(c, QStringLiteral("CO01")) > 0);
            // Opening raises every older store to version 5.
            QCOMPARE(c.Entero(QStringLiteral("PRAGMA user_version")), 5);
            QCOMPARE(contar(c, QStringLiteral("CC02 WHERE CODIGO_PRV = 'PRV027'")), 1);

            // The indexes are dropped before the NumDoc_num column they may use, and the
            // second-version store has no PagosCompras.
            for (const char* i : {"IX_B03_OTROS", "UX_B03_NUMDOC", "IX_PagosCompras_PENDIENTES", "IX_PagosCompras_GASTO",
                                  "UX_PagosCompras_VIVO"})
                c.Ejecutar(QStringLiteral("DROP INDEX %1").arg(QLatin1String(i)));
            c.Ejecutar(QStringLiteral("ALTER TABLE B03 DROP COLUMN NumDoc_num"));
            c.Ejecutar(QStringLiteral("DROP TABLE PagosCompras"));
            // A transfer with the number of cheque 123 on BI01 is added, a duplicate the upgrade
            // must accept.
            c.Ejecutar(QStringLiteral("INSERT INTO B03 (CodCuen_btr, Numdoc_btr, MotChq_btr, Monto_btr) "
                                      "VALUES ('BI01', '00000000123', '011', -10)"));
            c.Ejecutar(QStringLiteral("PRAGMA user_version = 2"));
        }
        {
            Conta c = abrir();
            QCOMPARE(c.Entero(QStringLiteral("PRAGMA user_version")), 5);
            // The duplicate does not move the next cheque number, and 123 still counts as used.
            QCOMPARE(SiguienteCheque(c, QStringLiteral("BI01")), QStringLiteral("00000000124"));
            QVERIFY(DocumentoUsado(c, QStringLiteral("BI01"), QStringLiteral("123")));
            QCOMPARE(contar(c, QStringLiteral("PagosCompras")), 0);

            // A pending, registered payment is written before the answer columns are removed, so
            // the upgrade must keep the row and add the columns back.
            c.Ejecutar(QStringLiteral("INSERT INTO PagosCompras (Origen, Opcion, IdGasto, Documento, Poliza, Registrado) "
                                      "VALUES ('OrvantaOne', 'J', 73, '', '', 1)"));
            for (const char* col : kColumnasRespuesta)
                c.Ejecutar(QStringLiteral("ALTER TABLE PagosCompras DROP COLUMN %1").arg(QLatin1String(col)));
            c.Ejecutar(QStringLiteral("PRAGMA user_version = 4"));
        }
        Conta c = abrir();
        QCOMPARE(c.Entero(QStringLiteral("PRAGMA user_version")), 5);
        const QVector<PagoPendiente> p = PagosPendientes(c, QStringLiteral("OrvantaOne"));
        QCOMPARE(p.size(), 1);
        // The re-added answer columns come back empty: empty texts, zero amount and an invalid
        // date.
        QVERIFY(p[0].registrado && p[0].respuesta.cuentaPago.isEmpty() && p[0].respuesta.cuentaGasto.isEmpty() &&
                p[0].respuesta.monto == 0 && !p[0].respuesta.fecha.isValid() && p[0].respuesta.razon.isEmpty());
    }

    // An expense of a company database has one payment pending or confirmed
    // at most, whoever writes into the store: a new store refuses a second
    // through its index; a store of the third version that already holds two
    // keeps them and refuses a third.
    void unPagoVivoPorGasto() {
        Fixture f;
        // Documento and Poliza are bound to the same value, and Estado is left to each call.
        const QString insertar = QStringLiteral(
            "INSERT INTO PagosCompras (Origen, Opcion, IdGasto, Documento, Poliza, Estado) VALUES ('OrvantaOne', 'H', "
            "73, ?, ?, ?)");
        // Turns the store's refusal into false, so each case can assert either outcome.
        const auto entra = [&insertar](Conta& c, const QString& documento, const QString& estado) {
            try {
                c.Ejecutar(insertar, {documento, documento, estado});
                return true;
            } catch (const DbError&) {
                return false;
            }
        };
        {
            Conta c = abrir();
            // Under the index, an expense may hold many 'A' rows but only one row in 'P' or 'C'.
            QVERIFY(entra(c, QStringLiteral("1"), QStringLiteral("A")));
            QVERIFY(entra(c, QStringLiteral("2"), QStringLiteral("P")));
            QVERIFY(!entra(c, QStringLiteral("3"), QStringLiteral("P")));
            // A payment changing from 'P' to 'C' still counts as live, so a second 'C' is refused
            // as well.
            c.Ejecutar(QStringLiteral("UPDATE PagosCompras SET Estado = 'C' WHERE Documento = '2'"));
            QVERIFY(!entra(c, QStringLiteral("3"), QStringLiteral("C")));
            QVERIFY(entra(c, QStringLiteral("3"), QStringLiteral("A")));
            // A store of the third version with two live payments of one expense.
            c.Ejecutar(QStringLiteral("DROP INDEX UX_PagosCompras_VIVO"));
            // With the index dropped a second live payment, 'P', is stored next to the 'C' one.
            QVERIFY(entra(c, QStringLiteral("4"), QStringLiteral("P")));
            for (const char* col : kColumnasRespuesta)
                c.Ejecutar(QStringLiteral("ALTER TABLE PagosCompras DROP COLUMN %1").arg(QLatin1String(col)));
            for (const char* col : {"Monto", "Gasto", "Registrado"}) {
                // IX_PagosCompras_GASTO is dropped before each column removal; IF EXISTS lets the
                // later rounds pass once it is gone.
                c.Ejecutar(QStringLiteral("DROP INDEX IF EXISTS IX_PagosCompras_GASTO"));
                c.Ejecutar(QStringLiteral("ALTER TABLE PagosCompras DROP COLUMN %1").arg(QLatin1String(col)));
            }
            c.Ejecutar(QStringLiteral("PRAGMA user_version = 3"));
        }
        Conta c = abrir();
        QCOMPARE(c.Entero(QStringLiteral("PRAGMA user_version")), 5);
        // The upgrade keeps both live rows even though they break the one-live-payment rule.
        QCOMPARE(contar(c, QStringLiteral("PagosCompras WHERE Estado IN ('P', 'C')")), 2);
        QVERIFY(!entra(c, QStringLiteral("5"), QStringLiteral("P")));
        QVERIFY(entra(c, QStringLiteral("5"), QStringLiteral("A")));
        PagoPendiente p;
        p.origen = QStringLiteral("OrvantaOne");
        p.opcion = QStringLiteral("J");
        p.idGasto = 73;
        // RegistrarPendiente is refused for expense 73, which already has live payments, and
        // accepted for 74, returning a positive id.
        QVERIFY_THROWS_EXCEPTION(DbError, RegistrarPendiente(c, p));
        p.idGasto = 74;
        QVERIFY(RegistrarPendiente(c, p) > 0);
    }
};

ORV_TEST(TestConta)
#include "test_conta.moc"
