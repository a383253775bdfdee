// The picture formats of printed fields, as one table of value, format and
// the text it must print.
#include "platform/base/formato.h"
#include "support/testmain.h"

using orv::Formatear;

class FormatoTest : public QObject {
    Q_OBJECT
private slots:
    void tabla_data() {
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<QString>("formato");
        QTest::addColumn<QString>("esperado");
        auto fila = [](const char* nombre, QVariant v, const QString& f, const QString& e) {
            QTest::newRow(nombre) << v << f << e;
        };
        // Numbers: grouping, rounding half away from zero on 15 digits.
        fila("montos", 1234567.891, "#,##0.00", "1,234,567.89");
        fila("negativo", -1234.5, "#,##0.00", "-1,234.50");
        fila("cero", 0.0, "#,##0.00", "0.00");
        fila("redondeo decimal", 1.005, "0.00", "1.01");
        fila("medio hacia arriba", 0.125, "#,##0.00", "0.13");
        fila("negativo que redondea a cero", -0.001, "#,##0.00", "0.00");
        fila("entero que sube de grupo", 999.5, "#,##0", "1,000");
        fila("entero de la base", qint64(1234567), "#,##0", "1,234,567");
        fila("precio unitario", 2.5, "##,##0.0000", "2.5000");
        fila("porcentaje", 0.155, "0%", "16%");
        fila("solo almohadillas", 0.5, "#,###.##", ".5");
        fila("sin decimales pedidos", 5.0, "#,###.##", "5.");
        fila("escala de miles", 1234567.0, "#,##0,", "1,235");
        fila("seccion negativa", -3.0, "0.00;(0.00)", "(3.00)");
        fila("seccion de cero", 0.0, "0.00;(0.00);\"-\"", "-");
        fila("literal de moneda", 1234.5, "\"$\" ##,##0.0000", "$ 1,234.5000");
        fila("literal con negativo", -5.0, "\"Q\" ##,##0.00", "-Q 5.00");
        fila("escape", 7.0, "0\\x", "7x");
        fila("texto numerico", QString("12.345"), "0.00", "12.35");
        fila("texto no numerico", QString("ABC"), "#,##0.00", "ABC");
        fila("nulo", QVariant(), "#,##0.00", "");
        fila("sin formato, real", 1234.5, "", "1234.5");
        fila("sin formato, entero", 7, "", "7");
        fila("con nombre", 1234.5, "Standard", "1,234.50");
        // Dates: Spanish month names in either letter case of the pattern.
        fila("fecha corta", QDate(2025, 3, 5), "dd-mmm-yyyy", "05-mar-2025");
        fila("dia sin cero", QDate(2025, 3, 5), "d-mmm-yyyy", "5-mar-2025");
        fila("mes en mayusculas", QDate(2024, 12, 31), "dd-MMM-yyyy", "31-dic-2024");
        fila("fecha y hora del pie", QDateTime(QDate(2025, 1, 7), QTime(14, 5, 9)),
             "dd-MMM-yyyy   HH:MM:SS", "07-ene-2025   14:05:09");
        fila("doce horas", QDateTime(QDate(2025, 1, 7), QTime(13, 30)), "dd/mm/yyyy hh:nn AM/PM",
             "07/01/2025 01:30 PM");
        fila("texto ISO", QString("2025-08-01T10:00:00"), "dd-mmm-yyyy", "01-ago-2025");
        fila("mes largo", QDate(2025, 8, 1), "mmmm \"de\" yyyy", "agosto de 2025");
        fila("dia de la semana", QDate(2025, 8, 1), "ddd dd", "vie 01");
        fila("minutos antes de segundos", QTime(8, 7, 6), "mm:ss", "07:06");
        fila("fecha sin formato", QDate(2025, 8, 1), "", "01/08/2025");
    }
    void tabla() {
        QFETCH(QVariant, valor);
        QFETCH(QString, formato);
        QFETCH(QString, esperado);
        QCOMPARE(Formatear(valor, formato), esperado);
    }
};

ORV_TEST(FormatoTest)
#include "tst_formato_impreso.moc"
