// The road of a typical request: the list opens the order, the buyer adds a
// line through the picker and the line editor, requests the authorization,
// and the list shows the new state when the editor closes.
#include <QComboBox>
#include <QLineEdit>

#include "apoyo.h"
#include "orders/frmMov_OcoArtCon.h"
#include "orders/frmMov_OcoArtData.h"
#include "orders/frmMov_OrdenesCon.h"
#include "platform/ui/controls/listview.h"
#include "support/testmain.h"

using namespace orv;
using namespace orvtest;

class TestRecorrido : public QObject {
    Q_OBJECT
private slots:
    void init() { apoyo::Instalacion(); }

    void deLaListaALaSolicitudYDeVuelta() {
        Fixture f;
        const qint64 n = apoyo::Orden(f, QStringLiteral("E"), QStringLiteral("P"), QStringLiteral("P0003"));
        auto* lista = dynamic_cast<frmMov_OrdenesCon*>(f.abrir(QStringLiteral("frmMov_OrdenesCon")));
        QVERIFY(lista);
        auto* tipo = ctl<QComboBox>(lista, QStringLiteral("TipoOrden"));
        auto* estado = ctl<QComboBox>(lista, QStringLiteral("cbEstado"));
        tipo->setCurrentIndex(tipo->findText(QStringLiteral("E"), Qt::MatchStartsWith));
        emit tipo->activated(tipo->currentIndex());  // picked by the buyer
        estado->setCurrentIndex(estado->findText(QStringLiteral("T"), Qt::MatchStartsWith));
        lista->GetOrdenes();
        auto fila = [&] {
            const auto& filas = lista->ordenes()->filas();
            for (int r = 0; r < filas.size(); ++r)
                if (filas[r].value(0) == QString::number(n)) return r;
            return -1;
        };
        QVERIFY(fila() >= 0);
        lista->SeleccionarFila(fila());
        lista->AbrirOrden();
        auto* ed = frmMov_OrdenesData::abierta();
        QVERIFY(ed && esperarActiva(ed));
        QVERIFY(!lista->isEnabled());

        QTest::keyClick(ed->cSalida, Qt::Key_F5);
        QTest::keyClick(ed->lvData, Qt::Key_Insert);
        auto* picker = dynamic_cast<frmMov_OcoArtCon*>(Ventanas::cargada(QStringLiteral("frmMov_OcoArtCon")));
        QVERIFY(picker && esperarActiva(picker));
        QTest::keyClicks(picker->Articulo, QStringLiteral("FRIJOL DE PRUEBA"));
        QTest::keyClick(picker->Articulo, Qt::Key_Return);
        QTest::keyClick(picker->Articulo, Qt::Key_Down);
        QTest::keyClick(picker->lvArticulos, Qt::Key_Return);
        QTest::keyClick(picker->lvPresentaciones, Qt::Key_Return);
        auto* linea = dynamic_cast<frmMov_OcoArtData*>(Ventanas::cargada(QStringLiteral("frmMov_OcoArtData")));
        QVERIFY(linea && esperarActiva(linea));
        linea->Cantidad->setFocus();
        QTest::keyClicks(linea->Cantidad, QStringLiteral("25"));
        linea->Precio->setFocus();
        QTest::keyClicks(linea->Precio, QStringLiteral("9.75"));
        QTest::keyClick(linea->Precio, Qt::Key_Return);
        QVERIFY(esperarActiva(ed));
        QCOMPARE(ed->lvData->ListItems(), 1);

        f.seam.entradas.enqueue(QStringLiteral("ORDEN LISTA PARA AUTORIZAR"));
        QTest::mouseClick(ed->cSolicitar, Qt::LeftButton);
        QVERIFY(esperarActiva(lista));
        QVERIFY(lista->isEnabled());
        QVERIFY(!frmMov_OrdenesData::abierta());
        QVERIFY(fila() >= 0);
        QCOMPARE(lista->ordenes()->filas()[fila()].value(4), QStringLiteral("S"));
        QCOMPARE(f.tabla(QStringLiteral("SELECT COUNT(*) FROM ORDEN_COMPRA_LOG WHERE NUMERO=? AND LOGT=?"),
                         {n, QStringLiteral("MODIFICACION: ORDEN LISTA PARA AUTORIZAR")}).valor(0, 0).entero(), 1);
    }
};

ORV_TEST(TestRecorrido)
#include "test_recorrido.moc"
