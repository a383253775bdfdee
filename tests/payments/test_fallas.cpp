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
#include "payments/frmMov_PagosEfectivo.h"
#include "localserver/server.h"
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

// The petty-cash window with expense `id`, its fund and custodian chosen.
frmMov_PagosEfectivo* cajaChica(Fixture& f, qint64 id) {
    auto* w = f.abrir<frmMov_PagosEfectivo>(QStringLiteral("frmMov_PagosEfectivo"));
    entregar(f, w, id);
    const auto escoger = [](DataCombo* c, const char* texto) {
        for (int i = 0; i < c->ListCount(); ++i)
            if (c->Columns(i, 0) == QLatin1String(texto)) {
                c->setCurrentRow(i);
                emit c->ItemChange(i);
            }
    };
    escoger(w->CajaChica, "CAJA CHICA COMPRAS");
    escoger(w->Custodio, "MARIA LOPEZ");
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
    // the payments settles what it left from the expense's state in the
    // company database, the two stores agree, and paying again never reuses
    // a number that went out. A credit or petty-cash payment killed once its
    // answer was kept gets its voucher from the kept answer; one killed
    // between the answer and keeping it cannot be completed (only the lost
    // answer held its accounts): it stays pending, and the user is told.
    void procesoMuerto_data() {
        QTest::addColumn<QString>("clase");
        QTest::addColumn<qint64>("gasto");
        QTest::addColumn<QString>("paso");
        QTest::addColumn<QString>("fin");    // what the opening says of it; empty: nothing to say
        QTest::addColumn<QString>("luego");  // the number that paying again takes, when it was not paid
        const QString poliza1 = QStringLiteral("0000000001") + sufijo();
        const struct {
            const char* clase;
            qint64 gasto;
            QString luego;
            bool diario;
        } clases[] = {{"cheque", 13, QStringLiteral("00000000125"), false},
                      {"transferencia:55501", 14, QStringLiteral("55501"), false},
                      {"credito", 73, poliza1, true},
                      {"caja", 74, poliza1, true}};
        for (const auto& c : clases) {
            QStringList pasos{QStringLiteral("reservado"), QStringLiteral("registrado")};
            if (c.diario) pasos << QStringLiteral("guardado") << QStringLiteral("contabilizado");
            pasos << QStringLiteral("confirmado");
            for (const QString& paso : pasos) {
                QString fin;
                if (paso == QLatin1String("reservado"))
                    fin = QStringLiteral("ANULADO");
                else if (paso == QLatin1String("registrado"))
                    fin = c.diario ? QStringLiteral("SIGUE PENDIENTE: EL SERVIDOR LO REGISTRO PAGADO") : QStringLiteral("PAGADO");
                else if (paso == QLatin1String("guardado") || paso == QLatin1String("contabilizado"))
                    fin = QStringLiteral("PAGADO");
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QString::fromLatin1(c.clase).section(':', 0, 0), paso)))
                    << QString::fromLatin1(c.clase) << c.gasto << paso << fin
                    << (paso == QLatin1String("reservado") ? c.luego : QString());
            }
        }
    }
    void procesoMuerto() {
        QFETCH(QString, clase);
        QFETCH(qint64, gasto);
        QFETCH(QString, paso);
        QFETCH(QString, fin);
        QFETCH(QString, luego);
        Fixture f;
        const auto p = obrero(f, {clase, QString::number(gasto), paso});
        QCOMPARE(p->exitStatus(), QProcess::CrashExit);
        const bool pagado = luego.isEmpty();
        QCOMPARE(estadoDe(f, gasto), pagado ? QStringLiteral("E") : QStringLiteral("A"));

        // Twice: a payment that cannot be settled is told at every opening.
        const bool espera = fin.startsWith(QLatin1String("SIGUE PENDIENTE"));
        for (int vez = 0; vez < (espera ? 2 : 1); ++vez) {
            f.seam.limpiar();
            if (vez == 0)
                f.abrir(QStringLiteral("frmMov_PagoGastosEmision"));
            else
                ConciliarPagosPendientes();
            if (fin.isEmpty()) {
                QVERIFY(f.seam.textos().isEmpty());
            } else {
                QCOMPARE(f.seam.mensajes.size(), 1);
                const QString texto = f.seam.mensajes[0].texto;
                QVERIFY2(texto.contains(QStringLiteral("GASTO %1 (PRUEBA), ").arg(gasto)) &&
                             texto.contains(QStringLiteral(": ") + fin),
                         qPrintable(texto));
            }
        }
        comprobarAcuerdo(f, {gasto}, espera ? QList<qint64>{gasto} : QList<qint64>{});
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
        QTest::newRow("credito") << "frmMov_PagosCredito" << "PagosCompras";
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
        QVERIFY2(f.seam.textos()[0].contains(QStringLiteral("CHEQUE 00000000124 DE LA CUENTA BI01, GASTO 13 (")) &&
                     f.seam.textos()[0].endsWith(QStringLiteral(": PAGADO; EL CHEQUE NO SE IMPRIMIO")),
                 qPrintable(f.seam.textos()[0]));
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
        QVERIFY2(f.seam.textos()[0].contains(QStringLiteral("CHEQUE 00000000124 DE LA CUENTA BI01, GASTO 13 (")) &&
                     f.seam.textos()[0].endsWith(QStringLiteral(": ANULADO, EL GASTO NO QUEDO PAGADO")),
                 qPrintable(f.seam.textos()[0]));
        f.seam.limpiar();
        emitir(w);
        QCOMPARE(f.seam.textos(), QStringList{});
        QCOMPARE(numeroDe(f, 13), QStringLiteral("00000000125"));
        comprobarAcuerdo(f, {13});
    }

    // The company server refuses a cheque after its number was taken (the
    // expense was paid from another workstation between the check and the
    // payment): the cheque is voided, its number stays used, nothing prints;
    // the window stays, and the next cheque takes the next number.
    void servidorRechazaCheque() {
        Impresoras imp;
        Fixture f;
        auto* w = cheque(f, 13);
        bool otro = true;
        const Observando o(f, [&f, &otro](const Command& c) {
            if (otro && es(c, "H")) f.tabla(QStringLiteral("UPDATE Seguimientos_GD SET ESTADO = 'E' WHERE IDTABLA = 13"));
        });
        emitir(w);
        QCOMPARE(f.seam.textos(), QStringList{QStringLiteral("EL GASTO YA FUE PAGADO")});
        QVERIFY(w->isVisible());
        QCOMPARE(filasConta(QStringLiteral("SELECT COUNT(*) FROM B03 WHERE Numdoc_btr = '00000000124' AND Anulad_Btr = 1 "
                                           "AND Monto_btr = 0")),
                 1);
        QCOMPARE(filasConta(QStringLiteral("SELECT COUNT(*) FROM CO03 WHERE Monto_dpc <> 0")), 0);
        QCOMPARE(filasConta(QStringLiteral("SELECT COUNT(*) FROM PagosCompras WHERE Estado = 'A' AND Documento = '00000000124'")), 1);
        QVERIFY(imp.impresiones.isEmpty());

        otro = false;
        f.tabla(QStringLiteral("UPDATE Seguimientos_GD SET ESTADO = 'A' WHERE IDTABLA = 13"));
        f.seam.limpiar();
        emitir(w);
        QCOMPARE(f.seam.textos(), QStringList{});
        QCOMPARE(numeroDe(f, 13), QStringLiteral("00000000125"));
        QCOMPARE(imp.impresiones.size(), 1);
        comprobarAcuerdo(f, {13});
    }

    // The company server refuses a credit payment (the expense was paid
    // meanwhile from another workstation): no voucher is written and no
    // voucher number spent; the window stays.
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
        QCOMPARE(filasConta(QStringLiteral("SELECT COUNT(*) FROM CO03")), 0);
        QCOMPARE(filasConta(QStringLiteral("SELECT COUNT(*) FROM PagosCompras WHERE Estado = 'A'")), 1);
        auto c = almacen();
        QCOMPARE(conta::SiguientePoliza(c, QStringLiteral("PD"), QDate::currentDate()), QStringLiteral("0000000001") + sufijo());
        QVERIFY(f.comandosCon(QStringLiteral("@Opcion='I'")).isEmpty());
    }

    // The store refuses the voucher after the company server recorded a
    // credit or petty-cash payment: the answer was kept with the payment,
    // so the next opening of the payments writes the voucher (balanced, the
    // answer's amount, under the kept date and that month's number), keeps
    // its number on the expense and confirms the payment; the opening after
    // that has nothing to say. When the store refuses even to keep the
    // answer, the user is told what the voucher would have carried and the
    // payment stays pending, told at each opening.
    void almacenRechazaPoliza_data() {
        QTest::addColumn<qint64>("gasto");
        QTest::addColumn<QString>("trigger");
        QTest::addColumn<QString>("fecha");  // the kept date, changed to an earlier month; empty: today
        QTest::newRow("credito") << qint64(73) << "BEFORE INSERT ON CoCabeceraPolizascontables" << "";
        QTest::newRow("caja otro mes") << qint64(74) << "BEFORE INSERT ON CO03" << "2025-03-07";
        QTest::newRow("credito sin guardar") << qint64(73) << "BEFORE UPDATE ON PagosCompras" << "";
    }
    void almacenRechazaPoliza() {
        QFETCH(qint64, gasto);
        QFETCH(QString, trigger);
        QFETCH(QString, fecha);
        Fixture f;
        const bool caja = gasto == 74;
        Ventana* w = caja ? static_cast<Ventana*>(cajaChica(f, gasto)) : f.abrir(QStringLiteral("frmMov_PagosCredito"));
        if (!caja) entregar(f, w, gasto);
        const QString razon = QStringLiteral("OC: ") + w->control<QLineEdit>(QStringLiteral("Referencia"))->text() +
                              QStringLiteral(", GASTO: ") + w->control<QLineEdit>(QStringLiteral("Gasto"))->text() +
                              QStringLiteral(", TASA: 1.00");
        const QString cuentaPago = caja ? QStringLiteral("1101-03") : QStringLiteral("210101001");
        const QString monto = caja ? QStringLiteral("95.00") : QStringLiteral("275.40");
        const QString cuentaGasto = caja ? QStringLiteral("510101005") : QStringLiteral("510101004");
        const QString datos = QStringLiteral("GRUPO PD, CUENTA DEL GASTO ") + cuentaGasto +
                              QStringLiteral(", CUENTA DE PAGO ") + cuentaPago +
                              QStringLiteral(", MONTO ") + monto;
        almacen().Ejecutar(QStringLiteral("CREATE TRIGGER lleno %1 BEGIN SELECT RAISE(ABORT, 'disco lleno'); END").arg(trigger));
        QPointer<Ventana> ventana(w);
        emitir(w);
        QTRY_VERIFY(!ventana);
        const bool guardada = !trigger.contains(QLatin1String("PagosCompras"));
        QCOMPARE(f.seam.textos(),
                 QStringList{guardada ? QStringLiteral("EL PAGO QUEDO REGISTRADO EN EL SERVIDOR, PERO LA POLIZA NO SE PUDO "
                                                       "ESCRIBIR EN LA CONTABILIDAD (Base de datos contable: disco lleno); "
                                                       "SE ESCRIBIRA AL ABRIR DE NUEVO LOS PAGOS: ") +
                                            datos + QLatin1Char('.')
                                      : QStringLiteral("EL PAGO QUEDO REGISTRADO EN EL SERVIDOR, PERO LA POLIZA NO SE PUDO "
                                                       "ESCRIBIR EN LA CONTABILIDAD (Base de datos contable: disco lleno). "
                                                       "REGISTRELA: ") +
                                            datos + QLatin1Char('.')});
        QCOMPARE(filasConta(QStringLiteral("SELECT COUNT(*) FROM CO03")), 0);
        QCOMPARE(estadoDe(f, gasto), QStringLiteral("E"));
        almacen().Ejecutar(QStringLiteral("DROP TRIGGER lleno"));
        if (!fecha.isEmpty())
            almacen().Ejecutar(QStringLiteral("UPDATE PagosCompras SET FechaPoliza = ?"), {fecha});

        f.seam.limpiar();
        f.olvidarComandos();
        f.abrir(QStringLiteral("frmMov_PagoGastosEmision"));
        QCOMPARE(f.seam.textos().size(), 1);
        const QString aviso = f.seam.textos()[0];
        if (!guardada) {
            QVERIFY2(aviso.contains(QStringLiteral("PAGO AL CREDITO SIN POLIZA, GASTO 73 (")) &&
                         aviso.contains(QStringLiteral("275.40: SIGUE PENDIENTE: EL SERVIDOR LO REGISTRO PAGADO")),
                     qPrintable(aviso));
            f.seam.limpiar();
            ConciliarPagosPendientes();
            QCOMPARE(f.seam.textos().size(), 1);
            comprobarAcuerdo(f, {gasto}, {gasto});
            return;
        }

        const QDate dia = fecha.isEmpty() ? QDate::currentDate() : QDate::fromString(fecha, Qt::ISODate);
        const QString numero = QStringLiteral("0000000001-") + dia.toString(QStringLiteral("MMyy"));
        QVERIFY2(aviso.contains(QStringLiteral("POLIZA %1, GASTO %2 (").arg(numero).arg(gasto)) &&
                     aviso.endsWith(monto + QStringLiteral(": PAGADO")),
                 qPrintable(aviso));
        auto c = almacen();
        const Recordset l = c.Ejecutar(QStringLiteral("SELECT Codcue_dpc, Monto_dpc, Grupol_dpc, Fecha_dpc FROM CO03 "
                                                      "WHERE Numpol_dpc = ? ORDER BY Monto_dpc DESC"),
                                       {numero});
        QCOMPARE(l.RecordCount(), 2);
        QCOMPARE(l.valor(0, 0).str() + QLatin1Char(' ') + l.valor(1, 0).str(), cuentaGasto + QLatin1Char(' ') + cuentaPago);
        QCOMPARE(l.valor(0, 1).num(), ValNumero(monto));
        QCOMPARE(l.valor(0, 1).num() + l.valor(1, 1).num(), 0.0);
        QCOMPARE(l.valor(0, 2).str() + l.valor(1, 2).str(), QStringLiteral("PDPD"));
        QCOMPARE(l.valor(0, 3).str(), dia.toString(Qt::ISODate));
        QCOMPARE(c.Ejecutar(QStringLiteral("SELECT fecha_cpc FROM CoCabeceraPolizascontables WHERE numero_cpc = ? AND "
                                           "grupol_cpc = 'PD'"),
                            {numero})
                     .valor(0, 0)
                     .str(),
                 dia.toString(Qt::ISODate));
        QCOMPARE(c.Ejecutar(QStringLiteral("SELECT Razon_epl FROM CO04 WHERE Numpol_epl = ?"), {numero}).valor(0, 0).str(),
                 razon);
        QVERIFY(f.comandos().contains(QStringLiteral("Exec ruxSetSeguimientos @Opcion='I', @NumCheque='") + numero +
                                      QStringLiteral("', @IdTabla=") + QString::number(gasto)));
        QCOMPARE(numeroDe(f, gasto), numero);
        comprobarAcuerdo(f, {gasto});

        f.seam.limpiar();
        ConciliarPagosPendientes();
        QCOMPARE(f.seam.textos(), QStringList{});
    }

    // A credit payment listed by a settling while its workstation still
    // waited for the server's answer, which that workstation then got and
    // kept (the store refusing its voucher) before it let the payment go:
    // the settling takes the payment as it stands once it holds it, so it
    // writes the voucher from the kept answer, or says that it will be
    // written when the store still refuses; it never asks the user to
    // register a voucher that the program writes itself.
    void conciliarTomaElPagoComoQuedo_data() {
        QTest::addColumn<bool>("acepta");  // the store takes the voucher by the time the settling writes it
        QTest::newRow("acepta") << true;
        QTest::newRow("sigue rechazando") << false;
    }
    void conciliarTomaElPagoComoQuedo() {
        QFETCH(bool, acepta);
        Fixture f;
        // An older payment, listed first, whose settling asks the server.
        QCOMPARE(obrero(f, {QStringLiteral("cheque"), QStringLiteral("13"), QStringLiteral("reservado")})->exitStatus(),
                 QProcess::CrashExit);
        almacen().Ejecutar(QStringLiteral(
            "CREATE TRIGGER lleno BEFORE INSERT ON CoCabeceraPolizascontables BEGIN SELECT RAISE(ABORT, 'disco lleno'); END"));
        QProcess credito;
        credito.start(QStringLiteral(ORV_PAGOS_OBRERO),
                      {f.carpeta(), QStringLiteral("credito"), QStringLiteral("73"), QStringLiteral("-"), QStringLiteral("pausa")});
        while (!credito.canReadLine()) QVERIFY(credito.waitForReadyRead(60000));
        QCOMPARE(credito.readLine().trimmed(), QByteArray("reservado"));

        bool siguio = false;
        {
            // While the cheque's expense is asked about, the credit payment's
            // workstation goes on to its end.
            const Observando o(f, [&](const Command& c) {
                if (siguio || c.opcion() != QLatin1String("02") || c.parametro(QStringLiteral("IDTABLA")).toLongLong() != 13)
                    return;
                siguio = true;
                credito.write("\n");
                credito.waitForFinished(60000);
                if (acepta) almacen().Ejecutar(QStringLiteral("DROP TRIGGER lleno"));
            });
            ConciliarPagosPendientes();
        }
        QVERIFY(siguio);
        const QString salida = QString::fromUtf8(credito.readAllStandardOutput());
        QVERIFY2(salida.startsWith(QLatin1String("73 sinconfirmar")), qPrintable(salida));

        const QString poliza = QStringLiteral("0000000001") + sufijo();
        QCOMPARE(f.seam.textos().size(), 1);
        const QString aviso = f.seam.textos()[0];
        QVERIFY2(!aviso.contains(QLatin1String("REGISTRE")), qPrintable(aviso));
        QVERIFY2(aviso.contains(QStringLiteral("GASTO 13 (PRUEBA), 601.00: ANULADO")), qPrintable(aviso));
        if (acepta) {
            QVERIFY2(aviso.endsWith(QStringLiteral("\n\nPOLIZA %1, GASTO 73 (PRUEBA), 275.40: PAGADO").arg(poliza)),
                     qPrintable(aviso));
            QVERIFY(f.comandos().contains(QStringLiteral("Exec ruxSetSeguimientos @Opcion='I', @NumCheque='") + poliza +
                                          QStringLiteral("', @IdTabla=73")));
            QCOMPARE(numeroDe(f, 73), poliza);
            comprobarAcuerdo(f, {13, 73});
        } else {
            QVERIFY2(aviso.endsWith(QStringLiteral("\n\nPAGO AL CREDITO SIN POLIZA, GASTO 73 (PRUEBA), 275.40: SIGUE "
                                                   "PENDIENTE: EL SERVIDOR LO REGISTRO PAGADO, PERO SU POLIZA NO SE PUDO "
                                                   "ESCRIBIR (Base de datos contable: disco lleno); SE ESCRIBIRA AL "
                                                   "ABRIR DE NUEVO LOS PAGOS")),
                     qPrintable(aviso));
            QVERIFY(f.comandosCon(QStringLiteral("@Opcion='I'")).isEmpty());
            comprobarAcuerdo(f, {13, 73}, {73});
        }
    }

    // Settling never guesses: a company server that answers the expense's
    // state with an error, with nothing, or with a state that cannot be read
    // leaves the payment pending (its posting whole) and the user is told
    // which payment waits and why; once the server answers, it is settled.
    void conciliarSinRespuestaClara_data() {
        QTest::addColumn<QString>("falla");
        QTest::addColumn<QString>("motivo");
        QTest::newRow("error") << "error" << "EL SERVIDOR NO CONTESTO (Se perdio la conexion con el servidor)";
        QTest::newRow("nada") << "nada" << "EL SERVIDOR NO ENCUENTRA EL GASTO";
        QTest::newRow("ilegible") << "ilegible" << "EL SERVIDOR NO DIO UN ESTADO DEL GASTO QUE SE PUEDA LEER";
    }
    void conciliarSinRespuestaClara() {
        QFETCH(QString, falla);
        QFETCH(QString, motivo);
        Fixture f;
        const auto p = obrero(f, {QStringLiteral("cheque"), QStringLiteral("13"), QStringLiteral("reservado")});
        QCOMPARE(p->exitStatus(), QProcess::CrashExit);
        if (falla == QLatin1String("nada")) f.tabla(QStringLiteral("UPDATE Seguimientos_GD SET IDTABLA = 99013 WHERE IDTABLA = 13"));
        if (falla == QLatin1String("ilegible")) f.tabla(QStringLiteral("UPDATE Seguimientos_GD SET ESTADO = 'Z' WHERE IDTABLA = 13"));
        {
            const Observando o(f, [&falla](const Command& c) {
                if (falla == QLatin1String("error") && c.opcion() == QLatin1String("02"))
                    throw DbError(QStringLiteral("Se perdio la conexion con el servidor"));
            });
            ConciliarPagosPendientes();
        }
        QCOMPARE(f.seam.textos(),
                 QStringList{QStringLiteral("Pagos que quedaron a medias:\nCHEQUE 00000000124 DE LA CUENTA BI01, GASTO 13 "
                                            "(PRUEBA), 601.00: SIGUE PENDIENTE: ") +
                             motivo});
        QCOMPARE(filasConta(QStringLiteral("SELECT COUNT(*) FROM PagosCompras WHERE Estado = 'P'")), 1);
        QCOMPARE(filasConta(QStringLiteral("SELECT COUNT(*) FROM B03 WHERE Numdoc_btr = '00000000124' AND Anulad_Btr = 0 "
                                           "AND Monto_btr < 0")),
                 1);

        if (falla == QLatin1String("nada")) f.tabla(QStringLiteral("UPDATE Seguimientos_GD SET IDTABLA = 13 WHERE IDTABLA = 99013"));
        f.tabla(QStringLiteral("UPDATE Seguimientos_GD SET ESTADO = 'A' WHERE IDTABLA = 13"));
        f.seam.limpiar();
        ConciliarPagosPendientes();
        QCOMPARE(f.seam.textos().size(), 1);
        QVERIFY(f.seam.textos()[0].endsWith(QStringLiteral(": ANULADO, EL GASTO NO QUEDO PAGADO")));
        comprobarAcuerdo(f, {13});
    }

    // A petty-cash payment whose call is lost on its way (the server records
    // nothing): the payer is told it is pending; another workstation that
    // opens the payments meanwhile voids it (the expense is still
    // authorized); paying again writes one voucher, whose number the server
    // keeps.
    void llamadaPerdida() {
        Fixture f;
        auto* w = cajaChica(f, 74);
        int perdidas = 1;
        const Observando o(f, [&perdidas](const Command& c) {
            if (es(c, "G") && perdidas-- > 0) throw DbError(QStringLiteral("Se perdio la conexion con el servidor"));
        });
        emitir(w);
        QCOMPARE(f.seam.textos(),
                 QStringList{QStringLiteral("NO SE PUDO SABER SI EL SERVIDOR REGISTRO EL PAGO DEL GASTO 74 (Se perdio la "
                                            "conexion con el servidor). EL PAGO QUEDA PENDIENTE Y SE CONCILIARA AL ABRIR DE "
                                            "NUEVO LOS PAGOS.")});
        QVERIFY(w->isVisible());

        const auto otra = obrero(f, {QStringLiteral("conciliar")});
        QVERIFY2(otra->exitCode() == 0 && QString::fromUtf8(otra->readAll()).contains(QLatin1String("74 anulado")),
                 "the other workstation did not void it");

        f.seam.limpiar();
        QPointer<Ventana> ventana(w);
        emitir(w);
        QTRY_VERIFY(!ventana);
        const QString poliza = QStringLiteral("0000000001") + sufijo();
        QCOMPARE(f.seam.textos(), QStringList{QStringLiteral("Poliza ") + poliza + QStringLiteral(" generada exitosamente")});
        QCOMPARE(numeroDe(f, 74), poliza);
        QCOMPARE(filasConta(QStringLiteral("SELECT COUNT(*) FROM PagosCompras WHERE Estado = 'C'")), 1);
        comprobarAcuerdo(f, {74});
    }

    // A petty-cash payment whose answer is lost after the server recorded
    // it: the payer is told it is pending; a settlement from another
    // workstation meanwhile does not void it (the expense is paid) nor
    // invent its voucher (the lost answer held its accounts); pressing
    // "Emitir" again tells the truth and pays nothing twice.
    void respuestaPerdida() {
        Fixture f;
        auto* w = cajaChica(f, 74);
        int perdidas = 1;
        const Observando o(f, [&perdidas](const Command& c) {
            if (!es(c, "G") || perdidas-- <= 0) return;
            localserver::ServidorLocal(QStringLiteral("OrvantaOne")).execute(c);
            throw DbError(QStringLiteral("Se perdio la conexion con el servidor"));
        });
        emitir(w);
        QVERIFY(f.seam.textos().value(0).startsWith(QLatin1String("NO SE PUDO SABER SI EL SERVIDOR REGISTRO EL PAGO DEL GASTO 74")));
        QCOMPARE(estadoDe(f, 74), QStringLiteral("E"));

        const auto otra = obrero(f, {QStringLiteral("conciliar")});
        QVERIFY(QString::fromUtf8(otra->readAll()).contains(QLatin1String("74 espera")));

        f.seam.limpiar();
        f.olvidarComandos();
        emitir(w);
        QCOMPARE(f.seam.textos().size(), 2);
        QVERIFY2(f.seam.textos()[0].contains(QStringLiteral("PAGO DE CAJA CHICA SIN POLIZA, GASTO 74 (")) &&
                     f.seam.textos()[0].contains(QStringLiteral("SIGUE PENDIENTE: EL SERVIDOR LO REGISTRO PAGADO")),
                 qPrintable(f.seam.textos()[0]));
        QCOMPARE(f.seam.textos()[1], QStringLiteral("EL GASTO YA FUE PAGADO"));
        QVERIFY(f.comandosCon(QStringLiteral("ruxSetSeguimientos")).isEmpty());
        QCOMPARE(filasConta(QStringLiteral("SELECT COUNT(*) FROM CO03")), 0);
        comprobarAcuerdo(f, {74}, {74});
    }

    // A second "Emitir" on an expense whose payment another workstation is
    // still making is refused, and says so; once that workstation lets it go
    // (its call never reached the server), the payment goes through.
    void segundoEmitirConPagoEnCurso() {
        Impresoras imp;
        Fixture f;
        auto* w = cheque(f, 13);
        int caidas = 1;
        const Observando o(f, [&caidas](const Command& c) {
            if (es(c, "H") && caidas-- > 0) throw DbError(QStringLiteral("Se perdio la conexion con el servidor"));
        });
        emitir(w);
        QCOMPARE(filasConta(QStringLiteral("SELECT COUNT(*) FROM PagosCompras WHERE Estado = 'P'")), 1);
        const qint64 id = filasConta(QStringLiteral("SELECT IdPago FROM PagosCompras"));
        {
            // Another workstation holds it.
            const std::optional<conta::Reserva> otra = conta::Reserva::Tomar(conta::ArchivoConta(conta::CarpetaConta()), id);
            QVERIFY(otra);
            f.seam.limpiar();
            emitir(w);
            QCOMPARE(f.seam.textos().size(), 1);
            QVERIFY2(f.seam.textos()[0].startsWith(QStringLiteral(
                         "OTRA ESTACION ESTA REGISTRANDO UN PAGO DEL GASTO 13 (CHEQUE 00000000124 DE LA CUENTA BI01, ")) &&
                         f.seam.textos()[0].endsWith(QStringLiteral("NO SE EMITIO OTRO PAGO. ESPERE A QUE TERMINE Y ABRA DE "
                                                                    "NUEVO LOS PAGOS.")),
                     qPrintable(f.seam.textos()[0]));
            QCOMPARE(filasConta(QStringLiteral("SELECT COUNT(*) FROM PagosCompras")), 1);
        }
        f.seam.limpiar();
        QPointer<Ventana> ventana(w);
        emitir(w);
        QTRY_VERIFY(!ventana);
        QCOMPARE(f.seam.textos().size(), 1);
        QVERIFY(f.seam.textos()[0].endsWith(QStringLiteral(": ANULADO, EL GASTO NO QUEDO PAGADO")));
        QCOMPARE(numeroDe(f, 13), QStringLiteral("00000000125"));
        comprobarAcuerdo(f, {13});
    }
};

ORV_TEST(TestPagosFallas)
#include "test_fallas.moc"
