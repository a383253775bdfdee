// The read-only order query as a buyer drives it: the filters it starts
// with, both searches and the state choice that repeats the last one, the
// line preview, the print with its captions and banner, the documents button
// and the picker of several orders.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "../print/apoyo_impresion.h"
#include "orders/arOC.h"
#include "orders/arreglo.h"
#include "orders/query/frmCon_OrdenesCon.h"
#include "orders/query/frmCon_OrdenesConVarias.h"
#include "platform/report/vistaprevia.h"
#include "platform/ui/controls/listview.h"
#include "support/testmain.h"
#include "captura.h"

using namespace orv;
using namespace orvtest;
using namespace impresion;

namespace {

frmCon_OrdenesCon* Consulta(Fixture& f) { return f.abrir<frmCon_OrdenesCon>("frmCon_OrdenesCon"); }

void Buscar(frmCon_OrdenesCon* w, const QString& texto, Qt::Key tecla = Qt::Key_Return) {
    auto* p = ctl<QLineEdit>(w, "Proveedor");
    p->clear();
    QTest::keyClicks(p, texto);
    QTest::keyClick(p, tecla);
}

void ElegirEstado(frmCon_OrdenesCon* w, int i) {
    auto* cb = ctl<QComboBox>(w, "cbEstado");
    cb->setCurrentIndex(i);
    emit cb->activated(i);
}

QString Fecha(const QDate& d) { return d.toString("yyyy-MM-dd"); }

}  // namespace

class TestConsultaOrdenes : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { CerrarPrevias(); }

    // The window opens with incomplete orders from abroad of this month and
    // searches with every filter and the user on its first activation.
    void valoresIniciales() {
        Fixture f;
        auto* w = Consulta(f);
        QCOMPARE(w->windowTitle(), QStringLiteral("Consulta de Ordenes de Compra"));
        QCOMPARE(ctl<QComboBox>(w, "cbEstado")->currentText(), QStringLiteral("I - Incompletas"));
        QCOMPARE(ctl<QComboBox>(w, "TipoOrden")->currentText(), QStringLiteral("E - Del Exterior"));
        const QDate hoy = QDate::currentDate();
        QCOMPARE(ctl<DatePicker>(w, "fDel")->Value(), QDate(hoy.year(), hoy.month(), 1));
        QCOMPARE(ctl<DatePicker>(w, "fAl")->Value(), hoy);
        QVERIFY(ctl<QTableView>(w, "tgData")->isColumnHidden(0));
        QCOMPARE(f.comandosCon("ruxGetOrdenesCompra @OPCION='A'"),
                 QStringList({"Exec ruxGetOrdenesCompra @OPCION='A', @NOMPROV='', @ESTADO='I', @FDel='" +
                              Fecha(QDate(hoy.year(), hoy.month(), 1)) + "', @FAl='" + Fecha(hoy) +
                              "', @IdUsuario='ana', @TIPO='E'"}));
    }

    // Enter searches the list, F2 the contents; a state choice repeats the
    // last kind; typed letters come out in upper case; each found order
    // shows its lines under the list.
    void busquedas() {
        Fixture f;
        const qint64 n = OrdenImportacion(f, "S", "02-9102");
        auto* w = Consulta(f);
        ctl<DatePicker>(w, "fDel")->setValue(QDate(2026, 1, 1));
        ctl<DatePicker>(w, "fAl")->setValue(QDate(2026, 12, 31));
        ElegirEstado(w, 3);  // S
        f.olvidarComandos();
        Buscar(w, "global");
        QCOMPARE(ctl<QLineEdit>(w, "Proveedor")->text(), QStringLiteral("GLOBAL"));
        QVERIFY(f.comandos().contains("Exec ruxGetOrdenesCompra @OPCION='A', @NOMPROV='GLOBAL', @ESTADO='S', "
                                      "@FDel='2026-01-01', @FAl='2026-12-31', @IdUsuario='ana', @TIPO='E'"));
        QCOMPARE(w->ordenes()->cantidad(), 1);
        QCOMPARE(w->ordenes()->filas()[0].value(1), QStringLiteral("02-9102"));
        QCOMPARE(w->ordenes()->filas()[0].value(3), QStringLiteral("01-dic-2026"));
        QVERIFY(f.comandos().contains("Exec ruxGetOrdenesCompra @OPCION='C', @NUMERO=" + QString::number(n)));
        QCOMPARE(w->lineas()->cantidad(), 2);
        QCOMPARE(w->lineas()->filas()[0].value(1), QStringLiteral("100.00"));
        Captura(w, "consulta");

        // F2 on release: the contents, with text and state only.
        f.olvidarComandos();
        Buscar(w, "soya", Qt::Key_F2);
        QCOMPARE(f.comandosCon("@OPCION='Y'"),
                 QStringList({"Exec ruxGetOrdenesCompra @OPCION='Y', @NOMPROV='SOYA', @ESTADO='S'"}));
        QVERIFY(f.comandosCon("@OPCION='A'").isEmpty());
        QCOMPARE(w->ordenes()->cantidad(), 1);

        // A state repeats the content search, "T - Todas" sends 'T'.
        f.olvidarComandos();
        ElegirEstado(w, 0);
        QCOMPARE(f.comandosCon("@OPCION='Y'"),
                 QStringList({"Exec ruxGetOrdenesCompra @OPCION='Y', @NOMPROV='SOYA', @ESTADO='T'"}));
        // After Enter it repeats the list search.
        Buscar(w, "02-9102");
        f.olvidarComandos();
        ElegirEstado(w, 3);
        QCOMPARE(f.comandosCon("@OPCION='A'").size(), 1);
        QVERIFY(f.comandosCon("@OPCION='Y'").isEmpty());
    }

    // Printing: captions by type, banner by state, and never the tools of
    // authorization; the query stays enabled.
    void imprimir_data() {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("estado");
        QTest::addColumn<QString>("moneda");
        QTest::addColumn<int>("banner");
        QTest::newRow("import, authorized") << "E" << "A" << "US DOLLARS" << 4;
        QTest::newRow("local, requested") << "L" << "S" << "QUETZALES" << 9;
    }
    void imprimir() {
        QFETCH(QString, tipo);
        QFETCH(QString, estado);
        QFETCH(QString, moneda);
        QFETCH(int, banner);
        Fixture f;
        IdCliente = 23;  // the fax caption of installation 23 is never used here
        const qint64 n = tipo == "E" ? OrdenImportacion(f, estado) : OrdenLocal(f, estado);
        auto* w = Consulta(f);
        ctl<DatePicker>(w, "fDel")->setValue(QDate(2026, 1, 1));
        ctl<DatePicker>(w, "fAl")->setValue(QDate(2026, 12, 31));
        auto* t = ctl<QComboBox>(w, "TipoOrden");
        t->setCurrentIndex(tipo == "E" ? 0 : 1);
        ElegirEstado(w, 0);
        Buscar(w, tipo == "E" ? "02-9102" : "02-9101");
        QCOMPARE(w->ordenes()->cantidad(), 1);
        f.olvidarComandos();
        QTest::mouseClick(ctl<QPushButton>(w, "cImprimir"), Qt::LeftButton);
        const auto previas = Previas();
        QCOMPARE(previas.size(), 1);
        auto* v = previas.first();
        QVERIFY(w->isEnabled());
        QVERIFY(!v->herramientas().contains("Autorizar"));
        QVERIFY(!v->herramientas().contains("Denegar"));
        const QString num = QString::number(n);
        QCOMPARE(f.comandosCon("ruxGetOrdenesCompra").mid(0, 2),
                 QStringList({"Exec ruxGetOrdenesCompra @OPCION='L', @NUMERO=" + num,
                              "Exec ruxGetOrdenesCompra @OPCION='F', @NUMERO=" + num}));
        const auto& doc = *v->documento();
        QCOMPARE(doc.texts("lMoneda").value(0), moneda);
        QCOMPARE(doc.texts("pFax").value(0), QStringLiteral("Fax:"));  // never "Nit:" here
        QCOMPARE(doc.texts("lOc").value(0), tipo == "E" ? QStringLiteral("P.O.") : QStringLiteral("Orden de Compra:"));
        QCOMPARE(doc.texts("lFirmas").value(0), QStringLiteral("FIRMAS"));
        const auto* wm = doc.pages.front().item(QStringLiteral("WMark"));
        QVERIFY(wm);
        QCOMPARE(wm->image, ImagenLista(banner));
        IdCliente = 1;
    }

    // "Transf." hands the order to the documents window; with no order
    // neither button does anything.
    void sinOrdenes() {
        Fixture f;
        auto* w = Consulta(f);
        Buscar(w, "NADA QUE SE LLAME ASI");
        QCOMPARE(w->ordenes()->cantidad(), 0);
        QCOMPARE(w->lineas()->cantidad(), 0);
        QTest::mouseClick(ctl<QPushButton>(w, "cImprimir"), Qt::LeftButton);
        QTest::mouseClick(ctl<QPushButton>(w, "cEstado"), Qt::LeftButton);
        QVERIFY(Previas().isEmpty());
        QVERIFY(w->isEnabled());
        QVERIFY(f.seam.mensajes.isEmpty());
    }

    // The picker reads the query's filter once, without user and type, and
    // closing it changes nothing.
    void variasOrdenes() {
        Fixture f;
        OrdenLocal(f, "A", "02-9101");
        OrdenLocal(f, "A", "02-9103");
        auto* w = Consulta(f);
        ctl<DatePicker>(w, "fDel")->setValue(QDate(2026, 12, 1));
        ctl<DatePicker>(w, "fAl")->setValue(QDate(2026, 12, 31));
        ElegirEstado(w, 4);  // A
        ctl<QLineEdit>(w, "Proveedor")->setText("02-910");
        f.olvidarComandos();
        auto* p = Ventanas::obtener<frmCon_OrdenesConVarias>("frmCon_OrdenesConVarias");
        QCOMPARE(f.comandos(), QStringList({"Exec ruxGetOrdenesCompra @OPCION='A', @NOMPROV='02-910', @ESTADO='A', "
                                            "@FDel='2026-12-01', @FAl='2026-12-31'"}));
        QCOMPARE(p->lista()->ListItems(), 2);
        QCOMPARE(ListView::SubItem(p->lista()->Item(2), 0), QStringLiteral("02-9101"));
        QCOMPARE(ListView::SubItem(p->lista()->Item(2), 1), QStringLiteral("01-dic-2026"));
        p->close();
    }
};

ORV_TEST(TestConsultaOrdenes)
#include "tst_consulta.moc"
