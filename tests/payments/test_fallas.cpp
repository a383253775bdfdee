// Payments under faults: a workstation killed after each step of a payment
// of every kind, a store that refuses a later statement, a company server
// that refuses or does not answer, and another workstation opening the
// payments while one is half done. After each, the company database and
// the accounting store agree and no number is used twice.
#include <QDate>
#include <QPointer>
#include <sqlite3.h>

#include "acuerdo.h"
#include "payments/conciliacion.h"
#include "payments/frmMov_PagoGastosEmision.h"
#include "payments/frmMov_PagosCheque.h"
#include "payments/frmMov_PagosCredito.h"
#include "payments/pagoconta.h"
#include "support/testmain.h"

using namespace orv;
using namespace orvtest;
using namespace orvtest::pagos;

namespace {

QString sufijo() { return QLatin1Char('-') + QDate::currentDate().toString(QStringLiteral("MMyy")); }

void emitir(Ventana* w) { QTest::mouseClick(w->control<QPushButton>(QStringLiteral("btActualizar")), Qt::LeftButton); }

frmMov_PagosCheque* cheque(Fixture& f, qint64 id) {
    auto* w = f.abrir<frmMov_PagosCheque>(QStringLiteral("frmMov_PagosCheque"));
    entregar(f, w, id);
    elegir(w->Cuenta, filaDeCuenta(w->Cuenta, 1));
    elegir(w->Custodio, 0);
    w->Impresora->setCurrentIndex(0);
    return w;
}

QString numeroDe(Fixture& f, qint64 id) {
    return f.tabla(QStringLiteral("SELECT IFNULL(NumCheque, '') FROM Seguimientos_GD WHERE IDTABLA = ?"), {id})
        .valor(0, 0)
        .str();
}

// While it lives: records the commands as the fixture does and runs
// `antes` before each; and tells `alPaso` each step of a payment.
class Observando {
public:
    Observando(Fixture& f, std::function<void(const Command&)> antes,
               std::function<void(orv::pagos::Paso)> alPaso = {}) {
        ObservarComandos([&f, antes](const QString& servidor, const Command& c) {
            f.enviados.append({servidor, c.text()});
            antes(c);
        });
        if (alPaso) orv::pagos::ObservarPasos([alPaso](orv::pagos::Paso p, const QString&) { alPaso(p); });
        m_f = &f;
    }
    ~Observando() {
        Fixture* f = m_f;
        ObservarComandos([f](const QString& servidor, const Command& c) { f->enviados.append({servidor, c.text()}); });
        orv::pagos::ObservarPasos({});
    }
    Observando(const Observando&) = delete;

private:
    Fixture* m_f = nullptr;
};

bool es(const Command& c, const char* opcion) {
    return c.nombre().compare(QLatin1String("ruxSetSeguimientos"), Qt::CaseInsensitive) == 0 &&
           c.opcion() == QLatin1String(opcion);
}

}  // namespace

class TestPagosFallas : public QObject {
    Q_OBJECT
private slots:
    // A workstation killed after each step of a payment: the next opening of
    // the payments settles what it left, the two stores agree, and paying
    // again never reuses a number that went out.
    void procesoMuerto_data() {
        QTest::addColumn<QString>("clase");
        QTest::addColumn<qint64>("gasto");
        QTest::addColumn<QString>("paso");
        QTest::addColumn<QString>("luego");  // the number that paying again takes, when it was not paid
        const QString poliza2 = QStringLiteral("0000000002") + sufijo();
        const struct {
            const char* clase;
            qint64 gasto;
            QString luego;
        } clases[] = {{"cheque", 13, QStringLiteral("00000000125")},
                      {"transferencia:55501", 14, QStringLiteral("55501")},
                      {"credito", 73, poliza2},
                      {"caja", 74, poliza2}};
        for (const auto& c : clases)
            for (const char* paso : {"reservado", "registrado", "confirmado"})
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QString::fromLatin1(c.clase).section(':', 0, 0), QLatin1String(paso))))
                    << QString::fromLatin1(c.clase) << c.gasto << QString::fromLatin1(paso)
                    << (QLatin1String(paso) == QLatin1String("reservado") ? c.luego : QString());
    }
    void procesoMuerto() {
        QFETCH(QString, clase);
        QFETCH(qint64, gasto);
        QFETCH(QString, paso);
        QFETCH(QString, luego);
        Fixture f;
        const auto p = obrero(f, {clase, QString::number(gasto), paso});
        QCOMPARE(p->exitStatus(), QProcess::CrashExit);
        const bool pagado = luego.isEmpty();
        QCOMPARE(estadoDe(f, gasto), pagado ? QStringLiteral("E") : QStringLiteral("A"));

        f.abrir(QStringLiteral("frmMov_PagoGastosEmision"));
        if (paso == QLatin1String("confirmado")) {
            QVERIFY(f.seam.textos().isEmpty());
        } else {
            QCOMPARE(f.seam.mensajes.size(), 1);
            const QString texto = f.seam.mensajes[0].texto;
            QVERIFY2(texto.contains(QStringLiteral("GASTO %1: %2").arg(gasto).arg(pagado ? QStringLiteral("PAGADO")
                                                                                         : QStringLiteral("ANULADO"))),
                     qPrintable(texto));
        }
        comprobarAcuerdo(f, {gasto});
        if (pagado) return;

        const auto q = obrero(f, {clase, QString::number(gasto)});
        QCOMPARE(q->exitCode(), 0);
        QCOMPARE(numeroDe(f, gasto), luego);
        comprobarAcuerdo(f, {gasto});
    }

    // While a workstation is between the steps of a payment, another that
    // opens the payments leaves its payment alone, and the store is not
    // locked while the company server is being asked.
    void pagoEnCurso() {
        Impresoras imp;
        Fixture f;
        auto* w = cheque(f, 13);
        const QString archivo = conta::ArchivoConta(conta::CarpetaConta());
        QStringList vistos;
        int libre = -1;
        const Observando o(
            f,
            [&](const Command& c) {
                if (!es(c, "H")) return;
                sqlite3* db = nullptr;
                sqlite3_open_v2(archivo.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
                libre = sqlite3_exec(db, "BEGIN IMMEDIATE; ROLLBACK;", nullptr, nullptr, nullptr);
                sqlite3_close(db);
            },
            [&](orv::pagos::Paso paso) {
                if (paso == orv::pagos::Paso::Confirmado) return;
                conta::Conta otra(archivo);
                vistos << QString::number(orv::pagos::Conciliar(otra).size()) +
                              otra.Ejecutar(QStringLiteral("SELECT Estado FROM PagosCompras")).valor(0, 0).str();
            });
        emitir(w);
        QCOMPARE(libre, SQLITE_OK);
        QCOMPARE(vistos, (QStringList{QStringLiteral("0P"), QStringLiteral("0P")}));
        QCOMPARE(estadoDe(f, 13), QStringLiteral("E"));
        comprobarAcuerdo(f, {13});
    }

    // A store that refuses a later statement of the posting: its own error is
    // told, the company database is not told, nothing is written; the
    // payment goes through once the store takes it.
    void almacenRechaza_data() {
        QTest::addColumn<QString>("clase");
        QTest::addColumn<QString>("tabla");
        QTest::newRow("cheque") << "frmMov_PagosCheque" << "CC06";
        QTest::newRow("credito") << "frmMov_PagosCredito" << "CoCabeceraPolizascontables";
    }
    void almacenRechaza() {
        QFETCH(QString, clase);
        QFETCH(QString, tabla);
        Impresoras imp;
        Fixture f;
        const bool esCheque = clase == QLatin1String("frmMov_PagosCheque");
        const qint64 id = esCheque ? 13 : 73;
        Ventana* w = esCheque ? static_cast<Ventana*>(cheque(f, id)) : f.abrir(clase);
        if (!esCheque) entregar(f, w, id);
        almacen().Ejecutar(QStringLiteral("CREATE TRIGGER lleno BEFORE INSERT ON %1 BEGIN SELECT RAISE(ABORT, 'disco lleno'); END")
                               .arg(tabla));
        f.olvidarComandos();
        emitir(w);
        QCOMPARE(f.seam.textos(), QStringList{QStringLiteral("Base de datos contable: disco lleno")});
        QVERIFY(f.comandosCon(QStringLiteral("ruxSetSeguimientos")).isEmpty());
        QCOMPARE(estadoDe(f, id), QStringLiteral("A"));
        QCOMPARE(filasConta(QStringLiteral("SELECT COUNT(*) FROM PagosCompras")), 0);
        QCOMPARE(filasConta(QStringLiteral("SELECT COUNT(*) FROM CO03")), 0);

        almacen().Ejecutar(QStringLiteral("DROP TRIGGER lleno"));
        f.seam.limpiar();
        QPointer<Ventana> ventana(w);
        emitir(w);
        QTRY_VERIFY(!ventana);
        QCOMPARE(numeroDe(f, id), esCheque ? QStringLiteral("00000000124") : QStringLiteral("0000000001") + sufijo());
        comprobarAcuerdo(f, {id});
    }

    // The store refuses to mark a recorded payment: the user is told, the
    // cheque prints and the window closes; the next opening confirms it.
    void almacenNoConfirma() {
        Impresoras imp;
        Fixture f;
        auto* w = cheque(f, 13);
        almacen().Ejecutar(QStringLiteral(
            "CREATE TRIGGER lleno BEFORE UPDATE ON PagosCompras BEGIN SELECT RAISE(ABORT, 'disco lleno'); END"));
        QPointer<Ventana> ventana(w);
        emitir(w);
        QTRY_VERIFY(!ventana);
        QCOMPARE(f.seam.textos(),
                 QStringList{QStringLiteral("EL PAGO CON EL DOCUMENTO 00000000124 QUEDO REGISTRADO, PERO LA CONTABILIDAD NO "
                                            "LO PUDO CONFIRMAR (Base de datos contable: disco lleno); SE CONFIRMARA AL "
                                            "ABRIR DE NUEVO LOS PAGOS.")});
        QCOMPARE(imp.impresiones.size(), 1);
        QCOMPARE(estadoDe(f, 13), QStringLiteral("E"));
        almacen().Ejecutar(QStringLiteral("DROP TRIGGER lleno"));
        f.seam.limpiar();
        ConciliarPagosPendientes();
        QCOMPARE(f.seam.textos().size(), 1);
        QVERIFY(f.seam.textos()[0].contains(QStringLiteral("CHEQUE 00000000124 DE LA CUENTA BI01, GASTO 13: PAGADO")));
        comprobarAcuerdo(f, {13});
    }

    // The company server does not answer: the payment stays pending and the
    // user is told; when the server answers again, the next opening voids it
    // (the server had not recorded it) and the cheque number stays used.
    void servidorNoContesta() {
        Impresoras imp;
        Fixture f;
        auto* w = cheque(f, 13);
        bool caido = true;
        const Observando o(f, [&caido](const Command& c) {
            if (caido && es(c, "H")) throw DbError(QStringLiteral("Se perdio la conexion con el servidor"));
        });
        emitir(w);
        QCOMPARE(f.seam.textos(),
                 QStringList{QStringLiteral("NO SE PUDO SABER SI EL SERVIDOR REGISTRO EL PAGO CON EL DOCUMENTO 00000000124 "
                                            "(Se perdio la conexion con el servidor). EL PAGO QUEDA PENDIENTE Y SE "
                                            "CONCILIARA AL ABRIR DE NUEVO LOS PAGOS.")});
        QVERIFY(w->isVisible());
        QVERIFY(imp.impresiones.isEmpty());
        QCOMPARE(filasConta(QStringLiteral("SELECT COUNT(*) FROM PagosCompras WHERE Estado = 'P'")), 1);

        caido = false;
        f.seam.limpiar();
        ConciliarPagosPendientes();
        QCOMPARE(f.seam.textos().size(), 1);
        QVERIFY(f.seam.textos()[0].contains(QStringLiteral("CHEQUE 00000000124 DE LA CUENTA BI01, GASTO 13: ANULADO")));
        f.seam.limpiar();
        emitir(w);
        QCOMPARE(f.seam.textos(), QStringList{});
        QCOMPARE(numeroDe(f, 13), QStringLiteral("00000000125"));
        comprobarAcuerdo(f, {13});
    }

    // The company server refuses a credit payment after its voucher was
    // posted (the expense was paid meanwhile from another workstation): the
    // voucher is voided, its number stays used.
    void servidorRechazaCredito() {
        Fixture f;
        auto* w = f.abrir<frmMov_PagosCredito>(QStringLiteral("frmMov_PagosCredito"));
        entregar(f, w, 73);
        const Observando o(f, [&f](const Command& c) {
            if (es(c, "J")) f.tabla(QStringLiteral("UPDATE Seguimientos_GD SET ESTADO = 'E' WHERE IDTABLA = 73"));
        });
        emitir(w);
        QCOMPARE(f.seam.textos(), QStringList{QStringLiteral("EL GASTO YA FUE PAGADO")});
        QVERIFY(w->isVisible());
        const QString primero = QStringLiteral("0000000001") + sufijo();
        QCOMPARE(filasConta(QStringLiteral("SELECT COUNT(*) FROM CO03 WHERE Numpol_dpc = ? AND Monto_dpc = 0"), {primero}), 2);
        QCOMPARE(filasConta(QStringLiteral("SELECT COUNT(*) FROM CoCabeceraPolizascontables WHERE numero_cpc = ? AND "
                                           "quienmodifico = 'ANULADA'"),
                            {primero}),
                 1);
        auto c = almacen();
        QCOMPARE(conta::SiguientePoliza(c, QStringLiteral("PD"), QDate::currentDate()), QStringLiteral("0000000002") + sufijo());
        QVERIFY(f.comandosCon(QStringLiteral("@Opcion='I'")).isEmpty());
    }
};

ORV_TEST(TestPagosFallas)
#include "test_fallas.moc"
