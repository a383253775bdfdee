// The demo data of a fresh start, walked as a buyer: every authorized expense
// is paid from the payment issue list with the first choices each payment
// window offers, a new expense request of a supplier outside the first few
// is requested, authorized and paid, and the supplier kept apart shows the
// refusal. Each payment stands once in each store, with its own number. A
// first start stopped before the demo's accounting store was in place is
// completed by the next.
#include <QDate>
#include <QPointer>
#include <QTreeWidgetItem>
#include <unistd.h>

#include "acuerdo.h"
#include "app/carpeta.h"
#include "payments/frmMov_PagoGastosEmision.h"
#include "payments/frmMov_PagosCheque.h"
#include "payments/frmMov_PagosCredito.h"
#include "payments/frmMov_PagosEfectivo.h"
#include "payments/frmMov_PagosTransferencia.h"
#include "platform/base/ini.h"
#include "platform/base/paths.h"
#include "support/testmain.h"

using namespace orv;
using namespace orvtest;
using namespace orvtest::pagos;

namespace {

// Opens the payment window of the list's first expense, makes the first
// choice of each of its combos (a transfer gets a number) and issues it;
// returns the expense and the messages shown.
qint64 pagarPrimero(frmMov_PagoGastosEmision* lista) {
    QTreeWidgetItem* fila = lista->lvData->Item(1);
    if (!fila) return 0;
    const qint64 id = ListView::SubItem(fila, 0).toLongLong();
    lista->lvData->setSelectedItem(fila);
    emit lista->lvData->DblClick();
    Ventana* w = nullptr;
    for (const char* c : {"frmMov_PagosCheque", "frmMov_PagosTransferencia", "frmMov_PagosCredito", "frmMov_PagosEfectivo"})
        if (!w) w = activa(QString::fromLatin1(c));
    if (!w) return -id;
    if (auto* ch = dynamic_cast<frmMov_PagosCheque*>(w)) {
        elegir(ch->Cuenta, 0);
        elegir(ch->Custodio, 0);
        ch->Impresora->setCurrentIndex(0);
    } else if (auto* tr = dynamic_cast<frmMov_PagosTransferencia*>(w)) {
        elegir(tr->Cuenta, 0);
        tr->NumeroCheque->setText(QStringLiteral("TR-%1").arg(id));
    } else if (auto* cc = dynamic_cast<frmMov_PagosEfectivo*>(w)) {
        elegir(cc->Custodio, 0);
        elegir(cc->CajaChica, 0);
    }
    QPointer<Ventana> ventana(w);
    QTest::mouseClick(w->control<QPushButton>(QStringLiteral("btActualizar")), Qt::LeftButton);
    if (!QTest::qWaitFor([&ventana] { return ventana.isNull(); }, 3000)) {
        w->close();
        return -id;
    }
    esperarActiva(lista);
    return id;
}

}  // namespace

class TestPagosDemo : public QObject {
    Q_OBJECT
private slots:
    void cadaGastoAutorizadoSePaga() {
        Impresoras imp;
        Fixture f;
        const QList<qint64> autorizados = [&f] {
            QList<qint64> ids;
            const Recordset rs = f.tabla(QStringLiteral("SELECT IDTABLA FROM Seguimientos_GD WHERE ESTADO = 'A'"));
            for (int i = 0; i < rs.RecordCount(); ++i) ids << rs.valor(i, 0).entero();
            return ids;
        }();
        QVERIFY(autorizados.size() >= 10);
        auto* lista = f.abrir<frmMov_PagoGastosEmision>(QStringLiteral("frmMov_PagoGastosEmision"));
        QStringList fallidos;
        for (int vuelta = 0; vuelta < autorizados.size() && lista->lvData->ListItems() > 0; ++vuelta) {
            f.seam.limpiar();
            const qint64 id = pagarPrimero(lista);
            for (const QString& t : f.seam.textos())
                if (!t.startsWith(QLatin1String("Poliza "))) fallidos << QStringLiteral("%1: %2").arg(qAbs(id)).arg(t);
            if (id <= 0) {
                fallidos << QStringLiteral("%1: no se pago").arg(-id);
                break;
            }
        }
        QVERIFY2(fallidos.isEmpty(), qPrintable(fallidos.join(QLatin1Char('\n'))));
        QCOMPARE(lista->lvData->ListItems(), 0);
        for (qint64 id : autorizados) QCOMPARE(estadoDe(f, id), QStringLiteral("E"));
        comprobarAcuerdo(f, autorizados);
        // Every kind was walked.
        QCOMPARE(filasConta(QStringLiteral("SELECT COUNT(DISTINCT Opcion) FROM PagosCompras WHERE Estado = 'C'")), 4);
    }

    // A request for a supplier beyond the first few (the insurer) is paid;
    // the supplier kept apart from the accounting is refused with its
    // message, and nothing is written.
    void solicitudNuevaYRechazo() {
        Impresoras imp;
        Fixture f;
        const qint64 orden = f.tabla(QStringLiteral("SELECT MIN(NUMERO) FROM ORDEN_COMPRA WHERE TIPO = 'E'")).valor(0, 0).entero();
        QCOMPARE(f.tabla(QStringLiteral("SELECT COUNT(*) FROM Proveedores p LEFT JOIN PROVEEDORES_CONTA c ON "
                                        "c.IDPROVEEDOR = p.IDPROVEEDOR WHERE IFNULL(c.CODIGO, '') = ''"))
                     .valor(0, 0)
                     .entero(),
                 1);
        for (const auto& [id, proveedor] : {std::pair<qint64, const char*>{501, "P0027"}, {502, "P0005"}}) {
            Ejecutar(Command::proc(QStringLiteral("ruxSetSeguimientos"))
                         .p(QStringLiteral("OPCION"), "C")
                         .p(QStringLiteral("IDTABLA"), id)
                         .p(QStringLiteral("NUMERO"), orden)
                         .p(QStringLiteral("IDGASTO"), qint64(4))
                         .p(QStringLiteral("IDPROVEEDOR"), QString::fromLatin1(proveedor))
                         .p(QStringLiteral("TIPO_GASTO"), "D")
                         .p(QStringLiteral("IDMONEDA"), "GTQ")
                         .p(QStringLiteral("VALOR"), 850.0)
                         .p(QStringLiteral("NOTAS"), "SEGURO DEL EMBARQUE")
                         .p(QStringLiteral("IdUsuario"), "ana")
                         .p(QStringLiteral("IdTipoPagoSG"), qint64(1))
                         .p(QStringLiteral("Nombre"), ""));
            Ejecutar(Command::proc(QStringLiteral("ruxSetSeguimientos")).p(QStringLiteral("Opcion"), "N").p(QStringLiteral("IdTabla"), id).p(QStringLiteral("IdUsuario"), "ana"));
            const qint64 lote = Ejecutar(Command::proc(QStringLiteral("ruxGetSeguimientos")).p(QStringLiteral("Opcion"), "H"))
                                    .valor(0, 0)
                                    .entero();
            Ejecutar(Command::proc(QStringLiteral("ruxSetSeguimientos"))
                         .p(QStringLiteral("Opcion"), "B")
                         .p(QStringLiteral("IdTabla"), id)
                         .p(QStringLiteral("IdUsuario"), "maria")
                         .p(QStringLiteral("IdAutorizacionGasto"), lote));
            QCOMPARE(estadoDe(f, id), QStringLiteral("A"));
        }
        for (qint64 id : {501, 502}) {
            auto* w = f.abrir<frmMov_PagosCheque>(QStringLiteral("frmMov_PagosCheque"));
            entregar(f, w, id);
            elegir(w->Cuenta, 0);
            elegir(w->Custodio, 0);
            w->Impresora->setCurrentIndex(0);
            f.seam.limpiar();
            QTest::mouseClick(w->btActualizar, Qt::LeftButton);
            if (id == 502) {
                QCOMPARE(f.seam.textos(), QStringList{QStringLiteral(
                                              "EL PROVEEDOR NO ESTA RELACIONADO CON LA CONTABILIDAD, NO SE PUEDE CONTINUAR")});
                w->close();
            }
        }
        QCOMPARE(estadoDe(f, 501), QStringLiteral("E"));
        QCOMPARE(estadoDe(f, 502), QStringLiteral("A"));
        QCOMPARE(filasConta(QStringLiteral("SELECT COUNT(*) FROM B03 WHERE Codprv_btr = 'PRV027'")), 1);
        QCOMPARE(filasConta(QStringLiteral("SELECT COUNT(*) FROM PagosCompras")), 1);
        comprobarAcuerdo(f, {501, 502});
    }

    // A first start stopped after it wrote Pelk.ini and before the demo's
    // accounting store was in place (the store's temporary of a process that
    // has ended left in conta, no store), or one of an older version stopped
    // while Pelk.ini was still empty: the next start makes the store, so a
    // credit payment posts to it, and removes the temporaries of processes
    // that have ended, keeping one of a process that runs. A store folder
    // that Pelk.ini names elsewhere is never filled: its missing store stays
    // an error that the user is told of.
    void unInicioDetenidoLoCompletaElSiguiente_data() {
        QTest::addColumn<QString>("pelk");
        QTest::newRow("sin almacen") << "completo";
        QTest::newRow("pelk vacio") << "vacio";
        QTest::newRow("almacen en otra carpeta") << "otra";
    }
    void unInicioDetenidoLoCompletaElSiguiente() {
        QFETCH(QString, pelk);
        Fixture f;
        const QString ini = ArchivoPrograma(QStringLiteral("Pelk.ini"));
        const QDir programa(f.carpeta());
        const QDir carpetaConta(ArchivoPrograma(QStringLiteral("conta")));
        for (const char* n : {"conta.db", "conta.db-wal", "conta.db-shm", "conta.db.pagos"})
            QFile::remove(carpetaConta.filePath(QLatin1String(n)));
        const qint64 muerto = PidTerminado();
        // The start runs in this process: a process that runs beside it is this one's parent.
        const QString viva = QStringLiteral("conta.db.nueva.%1").arg(::getppid());
        for (const QString& n : {carpetaConta.filePath(QStringLiteral("conta.db.nueva.%1").arg(muerto)),
                                 carpetaConta.filePath(QStringLiteral("conta.db.nueva.%1-journal").arg(muerto)),
                                 carpetaConta.filePath(viva), programa.filePath(QStringLiteral("Pelk.ini.%1.tmp").arg(muerto))}) {
            QFile a(n);
            QVERIFY(a.open(QIODevice::WriteOnly));
        }
        const QString otra = programa.filePath(QStringLiteral("contabilidad"));
        if (pelk == QLatin1String("vacio")) QVERIFY(QFile(ini).resize(0));
        if (pelk == QLatin1String("otra")) EscribirINI(ini, QStringLiteral("CONTA_DB"), QStringLiteral("DB_PATH"), otra);

        orv::PrepararCarpetaDemo();  // the next start
        QCOMPARE(LeerINI(ini, QStringLiteral("CONEXION1"), QStringLiteral("SERVER")), QStringLiteral("local:OrvantaOne"));
        auto* w = f.abrir<frmMov_PagosCredito>(QStringLiteral("frmMov_PagosCredito"));
        entregar(f, w, 73);
        f.seam.limpiar();
        QPointer<Ventana> ventana(w);
        QTest::mouseClick(w->btActualizar, Qt::LeftButton);
        if (pelk == QLatin1String("otra")) {
            QCOMPARE(f.seam.textos(),
                     QStringList{QStringLiteral("NO SE ENCONTRO LA BASE DE DATOS CONTABLE (CONTA_DB, DB_PATH)")});
            QVERIFY(!QFileInfo::exists(otra));
            QCOMPARE(estadoDe(f, 73), QStringLiteral("A"));
            w->close();
        } else {
            QCOMPARE(conta::CarpetaConta(), carpetaConta.absolutePath());
            QCOMPARE(f.seam.textos(), QStringList{QStringLiteral("Poliza 0000000001-") +
                                                  QDate::currentDate().toString(QStringLiteral("MMyy")) +
                                                  QStringLiteral(" generada exitosamente")});
            QTRY_VERIFY(!ventana);
            comprobarAcuerdo(f, {73});
        }
        QCOMPARE(carpetaConta.entryList({QStringLiteral("conta.db.nueva.*")}, QDir::Files | QDir::Hidden), QStringList{viva});
        QCOMPARE(programa.entryList({QStringLiteral("Pelk.ini*")}, QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("Pelk.ini")});
    }
};

ORV_TEST(TestPagosDemo)
#include "test_demo.moc"
