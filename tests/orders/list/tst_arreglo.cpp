// The order list's array of texts: rows replacing each other whole, from
// lists and from a filled buffer that takes the room of the rows before.
#include <QSignalSpy>

#include "orders/arreglo.h"
#include "support/testmain.h"

using namespace orv;

namespace {

// `n` rows of three cells: "r<i>c<j>", the middle one longer on even rows.
TextosArreglo LlenarArreglo(ArregloModelo& m, int n) {
    TextosArreglo t = m.nuevasFilas(3);
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < 3; ++c)
            t.agregar(QStringLiteral("r%1c%2%3").arg(r).arg(c).arg(c == 1 && r % 2 == 0 ? QStringLiteral(" largo") : QString()));
    return t;
}

void ComprobarArreglo(const ArregloModelo& m, int n) {
    QCOMPARE(m.cantidad(), n);
    QCOMPARE(m.rowCount(), n);
    for (int r = 0; r < n; ++r) {
        QCOMPARE(m.texto(r, 0), QStringLiteral("r%1c0").arg(r));
        QCOMPARE(m.index(r, 1).data().toString(), QStringLiteral("r%1c1%2").arg(r).arg(r % 2 == 0 ? QStringLiteral(" largo") : QString()));
        QCOMPARE(m.texto(r, 2), QStringLiteral("r%1c2").arg(r));
    }
    QCOMPARE(m.texto(n, 0), QString());  // past the last row
    QCOMPARE(m.texto(0, 3), QString());  // past the last column
}

}  // namespace

class TestArreglo : public QObject {
    Q_OBJECT
private slots:
    void filasDeListas() {
        ArregloModelo m;
        m.setEncabezados({"A", "B", "C"});
        QSignalSpy reinicios(&m, &QAbstractItemModel::modelReset);
        m.setFilas(QVector<QStringList>{{"1", "uno", "x"}, {"2"}, {"3", "tres", "z", "de mas"}});
        QCOMPARE(reinicios.size(), 1);
        QCOMPARE(m.cantidad(), 3);
        // A short row reads empty to the right; a long one is cut at the headings.
        QCOMPARE(m.filas(), (QVector<QStringList>{{"1", "uno", "x"}, {"2", "", ""}, {"3", "tres", "z"}}));
        QCOMPARE(m.index(1, 2).data().toString(), QString());
        m.setFilas(QVector<QStringList>());
        QCOMPARE(m.cantidad(), 0);
        QCOMPARE(m.rowCount(), 0);
    }

    // Each search's rows replace the last ones whole, whether the buffer
    // comes with the room of larger or of smaller rows; an open drop-down
    // row closes.
    void filasQueSeReemplazan() {
        ArregloModelo m;
        m.setEncabezados({"A", "B", "C"});
        for (int n : {2000, 2000, 5, 3000, 0, 7, 2500}) {
            m.setFilas(LlenarArreglo(m, n));
            ComprobarArreglo(m, n);
            if (n > 1) {
                m.setFilaHija(0);
                QCOMPARE(m.rowCount(), n + 1);
            }
        }
    }
};

ORV_TEST(TestArreglo)
#include "tst_arreglo.moc"
