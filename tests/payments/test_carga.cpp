// Three workstations posting cheques and transfers on one bank account at
// once while the company server answers each payment slowly: no payment
// fails, no number is used twice, every voucher balances and the two stores
// agree. The default run lasts a few seconds; ORV_CARGA_SEGUNDOS sets the
// length (the test test_payments_carga runs it for 60).
#include "acuerdo.h"
#include "support/testmain.h"

using namespace orv;
using namespace orvtest;
using namespace orvtest::pagos;

class TestCargaPagos : public QObject {
    Q_OBJECT
private slots:
    void tresEstaciones() {
        const int segundos = qEnvironmentVariableIsSet("ORV_CARGA_SEGUNDOS")
                                 ? qEnvironmentVariableIntValue("ORV_CARGA_SEGUNDOS")
                                 : 8;
        const int lento = 150;  // milliseconds the server takes over each payment
        const qint64 primero = 100000, porEstacion = qMax(60, segundos * 12);
        Fixture f;
        // Authorized expenses of the carrier, a share for each workstation.
        f.tabla(QStringLiteral(
                    "WITH RECURSIVE k(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM k WHERE i < ? - 1) "
                    "INSERT INTO Seguimientos_GD (IDTABLA, NUMERO, IDGASTO, IDPROVEEDOR, IDMONEDA, VALOR, IdTipoPagoSG, "
                    "Nombre, ESTADO, IdAutorizacionGasto) "
                    "SELECT ? + i, (SELECT MIN(NUMERO) FROM ORDEN_COMPRA), 3, 'P0008', 'GTQ', 100 + i % 50 + 0.25, 1, "
                    "'TRANSPORTES Y LOGISTICA MAYA', 'A', 5 FROM k"),
                {3 * porEstacion, primero});

        std::vector<std::unique_ptr<QProcess>> estaciones;
        for (int e = 0; e < 3; ++e) {
            auto p = std::make_unique<QProcess>();
            p->setProcessChannelMode(QProcess::MergedChannels);
            const qint64 desde = primero + e * porEstacion;
            p->start(QStringLiteral(ORV_PAGOS_OBRERO),
                     {f.carpeta(), QStringLiteral("carga"), QString::number(desde),
                      QString::number(desde + porEstacion - 1), QString::number(segundos), QString::number(lento),
                      QString::number(e + 1)});
            QVERIFY(p->waitForStarted(10000));
            estaciones.push_back(std::move(p));
        }
        int pagos = 0;
        QVector<QVector<qint64>> llamadas;
        for (auto& p : estaciones) {
            QVERIFY(p->waitForFinished((segundos + 180) * 1000));
            const QString salida = QString::fromUtf8(p->readAll());
            const QString resumen = salida.trimmed().section(QLatin1Char('\n'), -1);
            QVERIFY2(p->exitStatus() == QProcess::NormalExit && p->exitCode() == 0, qPrintable(salida.right(2000)));
            QVERIFY2(resumen.startsWith(QLatin1String("pagos=")) && resumen.endsWith(QLatin1String("fallas=0")),
                     qPrintable(resumen));
            const int hechos = resumen.section(QLatin1Char(' '), 0, 0).section(QLatin1Char('='), 1).toInt();
            QVERIFY2(hechos > 0, qPrintable(resumen));
            pagos += hechos;
            llamadas.append(QVector<qint64>());
            for (const QString& l : salida.split(QLatin1Char('\n')))
                if (l.startsWith(QLatin1String("llamada "))) llamadas.last() << l.section(QLatin1Char(' '), 1).toLongLong();
        }
        // The workstations wait on the slow server at the same time: no one
        // holds the store while it answers.
        int juntas = 0;
        for (int a = 0; a < 3; ++a)
            for (int b = a + 1; b < 3; ++b)
                for (qint64 x : llamadas[a])
                    for (qint64 y : llamadas[b]) juntas += qAbs(x - y) < lento ? 1 : 0;
        QVERIFY2(juntas > 0, "the workstations' calls of the company server never overlapped");
        qInfo("%d payments in %d s by three workstations", pagos, segundos);

        QList<qint64> gastos;
        for (qint64 id = primero; id < primero + 3 * porEstacion; ++id) gastos << id;
        comprobarAcuerdo(f, gastos);
        QCOMPARE(f.tabla(QStringLiteral("SELECT COUNT(*) FROM Seguimientos_GD WHERE ESTADO = 'E' AND IDTABLA >= ?"), {primero})
                     .valor(0, 0)
                     .entero(),
                 pagos);
        // Debits equal credits over the whole ledger.
        QVERIFY(qAbs(almacen().Ejecutar(QStringLiteral("SELECT SUM(Monto_dpc) FROM CO03")).valor(0, 0).num()) < 0.005);
    }
};

ORV_TEST(TestCargaPagos)
#include "test_carga.moc"
