// Bonded warehouses: the older-style list read on load and after a save,
// and its newer editor with the e-mail check, the audit block and Error.
#include "apoyo.h"
#include <QLabel>
#include "catalogs/frmCat_AFiscal.h"
#include "platform/base/formato.h"
#include "support/testmain.h"

using namespace orv;
using namespace orvtest;
using namespace apoyo;

namespace {

// Opens the list through the fixture, hands it back through lista when the caller asks, clicks
// cNuevo, and returns the editor once it is active, or nullptr when none loaded. The list pointer
// is set before the click, so callers get it even if the editor never opens.
frmCat_AFiscalData* Nuevo(Fixture& f, frmCat_AFiscalCon** lista = nullptr) {
    auto* w = f.abrir<frmCat_AFiscalCon>(QStringLiteral("frmCat_AFiscalCon"));
    if (lista) *lista = w;
    Clic(w->cNuevo);
    return Activa<frmCat_AFiscalData>(QStringLiteral("frmCat_AFiscalData"));
}

// Turns a fixed timestamp into the text the editor should show by passing it through the same
// FormatoFecha pattern, so expectations follow that pattern's rendering. The input must match
// yyyy-MM-dd HH:mm:ss, or fromString gives an invalid QDateTime.
QString Auditoria(const char* fecha) {
    return FormatoFecha(QDateTime::fromString(QLatin1String(fecha), QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                        QStringLiteral("dd-MMM-yyyy HH:MM:SS AMPM"));
}

}  // namespace

class TestAFiscal : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls init before every test function and every data row, so each case starts with
    // the agency and central ids set to "01".
    void init() { Instalacion(); }

    void comprobaciones_data() {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("correo");
        QTest::addColumn<QString>("mensaje");  // empty: saved
        // ' ABCD ' is saved and '  ab  ' is refused, though both are six characters long, so the
        // length checked leaves out the outer blanks. Without them, three letters are refused and
        // four are saved.
        QTest::newRow("nombre de 4") << " ABCD " << "" << "";
        QTest::newRow("nombre de 3") << "ABC" << "" << "La descripcion es obligatoria";
        QTest::newRow("dos letras con blancos") << "  ab  " << "" << "La descripcion es obligatoria";
        // An e-mail of blanks alone is saved as typed. Each later row breaks one rule of the
        // e-mail check while the name stays valid.
        QTest::newRow("correo en blanco") << "ALMACEN PRUEBA" << "   " << "";
        QTest::newRow("correo valido") << "ALMACEN PRUEBA" << "ventas@almacen.com.gt" << "";
        QTest::newRow("con blanco") << "ALMACEN PRUEBA" << "ven tas@almacen.com" << "El email es invalido";
        QTest::newRow("dos arrobas") << "ALMACEN PRUEBA" << "ventas@@almacen.com" << "El email es invalido";
        QTest::newRow("arroba y punto") << "ALMACEN PRUEBA" << "ventas@.almacen.com" << "El email es invalido";
        QTest::newRow("punto y arroba") << "ALMACEN PRUEBA" << "ventas.@almacen.com" << "El email es invalido";
        QTest::newRow("sin punto") << "ALMACEN PRUEBA" << "ventas@almacen" << "El email es invalido";
        QTest::newRow("dos puntos") << "ALMACEN PRUEBA" << "ventas@almacen..com" << "El email es invalido";
        QTest::newRow("punto al final") << "ALMACEN PRUEBA" << "ventas@almacen.com." << "El email es invalido";
    }
    void comprobaciones() {
        QFETCH(QString, nombre);
        QFETCH(QString, correo);
        QFETCH(QString, mensaje);
        Fixture f;
        auto* ed = Nuevo(f);
        Escribir(Caja(ed, "AlmacenFiscal"), nombre);
        Escribir(Caja(ed, "eMail"), correo);
        // Drops the list read recorded while opening, so the checks below see only what the save
        // sent.
        f.olvidarComandos();
        Clic(ed->btActualizar);
        if (mensaje.isEmpty()) {
            QVERIFY(f.seam.mensajes.isEmpty());
            QCOMPARE(f.comandosCon(QStringLiteral("ruxSetAFiscal")).size(), 1);
            // Matching the e-mail as typed works only because each saving row's e-mail is blank or
            // already lower case; nuevoAlmacen shows that the editor lower-cases it.
            QVERIFY(f.comandosCon(QStringLiteral("ruxSetAFiscal"))[0].contains(QStringLiteral("@eMail='%1'").arg(correo)));
        } else {
            QCOMPARE(f.seam.textos(), QStringList{mensaje});
            QCOMPARE(f.seam.mensajes[0].titulo, QStringLiteral("Error"));
            QCOMPARE(f.seam.mensajes[0].icono, MsgIcon::Information);
            // A refused save records no command at all, so the check runs before anything is sent.
            QVERIFY(f.comandos().isEmpty());
            QVERIFY(ed->isVisible());
        }
    }

    // A new warehouse: "Auto..." written by the editor, the list disabled,
    // lower case in e-mail and web site, option '01' without id, the list
    // read again, no message, the audit stamped.
    void nuevoAlmacen() {
        Fixture f;
        frmCat_AFiscalCon* lista = nullptr;
        auto* ed = Nuevo(f, &lista);
        QVERIFY(ed);
        QCOMPARE(f.comandosCon(QStringLiteral("ruxGetAFiscal")).size(), 1);  // read on load
        QVERIFY(!lista->isEnabled());
        QCOMPARE(Caja(ed, "IdAFiscal")->text(), QStringLiteral("Auto..."));
        QVERIFY(ed->FechaCrea->text().isEmpty());
        Escribir(Caja(ed, "AlmacenFiscal"), QStringLiteral("Almacen O'Neill"));
        Escribir(Caja(ed, "Direccion"), QStringLiteral("5a. Avenida 1-20"));
        Escribir(Caja(ed, "Telefonos"), QStringLiteral("2222-3333"));
        Escribir(Caja(ed, "webSite"), QStringLiteral("WWW.ONeill.com"));
        Escribir(Caja(ed, "eMail"), QStringLiteral("Ventas@ONeill.COM"));
        Escribir(Caja(ed, "Contacto"), QStringLiteral("Sean"));
        f.olvidarComandos();
        Clic(ed->btActualizar);
        // Option '01' carries no IdAFiscal. The apostrophe is doubled inside the quoted value,
        // e-mail and web site arrive lower-cased, the Telefonos box maps to @Telefonos, and the
        // list read comes right after the save.
        QCOMPARE(f.comandos(),
                 (QStringList{QStringLiteral("Exec ruxSetAFiscal @Opcion='01', @AlmacenFiscal='Almacen O''Neill', @Direccion='5a. Avenida 1-20',"
                                             " @Telefonos='2222-3333', @eMail='ventas@oneill.com', @webSite='www.oneill.com',"
                                             " @Contacto='Sean', @IdUsuario='ana'"),
                              QStringLiteral("Exec ruxGetAFiscal @Opcion='01'")}));
        QVERIFY(f.seam.mensajes.isEmpty());
        // QTRY_VERIFY retries until its timeout, since the editor need not be gone when the click
        // returns.
        QTRY_VERIFY(!Ventanas::cargada(QStringLiteral("frmCat_AFiscalData")));
        QVERIFY(esperarActiva(lista));
        QVERIFY(lista->isEnabled());
        QVERIFY(Columna(lista->lvData, 1).contains(QStringLiteral("Almacen O'Neill")));
        // The name is a bound parameter, so the apostrophe needs no doubling, and the stored
        // column is Telefono rather than the box's Telefonos.
        Recordset fila = f.tabla(QStringLiteral("SELECT Telefono, eMail, IdUsuarioCrea, FechaCrea FROM AFiscal WHERE AlmacenFiscal = ?"),
                                 {QStringLiteral("Almacen O'Neill")});
        QCOMPARE(fila[QStringLiteral("Telefono")].str(), QStringLiteral("2222-3333"));
        QCOMPARE(fila[QStringLiteral("IdUsuarioCrea")].str(), QStringLiteral("ana"));
        QVERIFY(!fila[QStringLiteral("FechaCrea")].esNulo());
        // The count is one, not two, because olvidarComandos cleared the load read; the read left
        // is the one sent after the save.
        QCOMPARE(f.comandosCon(QStringLiteral("ruxGetAFiscal")).size(), 1);  // coming back reads nothing
    }

    // Enter on the list opens a stored warehouse, read once with its audit;
    // a name another warehouse uses is refused and the editor keeps it; the
    // next save sends '02' with the id first.
    void modificarAlmacen() {
        Fixture f;
        auto* lista = f.abrir<frmCat_AFiscalCon>(QStringLiteral("frmCat_AFiscalCon"));
        QVERIFY(Seleccionar(lista->lvData, QStringLiteral("1"), 0));
        f.olvidarComandos();
        lista->lvData->setFocus();
        // Enter on the selected row opens the editor; columnasNulasVacias opens one by
        // double-click instead.
        QTest::keyClick(lista->lvData, Qt::Key_Return);
        auto* ed = Activa<frmCat_AFiscalData>(QStringLiteral("frmCat_AFiscalData"));
        QVERIFY(ed);
        QVERIFY(!lista->isEnabled());
        // A single read with option '02' and the id unquoted, as a number.
        QCOMPARE(f.comandos(), QStringList{QStringLiteral("Exec ruxGetAfiscal @Opcion='02', @IdAFiscal=1")});
        QCOMPARE(Caja(ed, "AlmacenFiscal")->text(), QStringLiteral("ALMACENADORA INTEGRADA, S.A. (ALINSA)"));
        QCOMPARE(Caja(ed, "Telefonos")->text(), QStringLiteral("2300-6600"));
        QCOMPARE(Caja(ed, "eMail")->text(), QStringLiteral("servicio@alinsa.com.gt"));
        QCOMPARE(Caja(ed, "webSite")->text(), QStringLiteral("www.alinsa.com.gt"));
        QCOMPARE(ed->IdUsuarioCrea->text(), QStringLiteral("ana"));
        QCOMPARE(ed->FechaCrea->text(), Auditoria("2024-01-09 08:00:00"));
        QCOMPARE(ed->IdUsuarioModifica->text(), QStringLiteral("luis"));
        QCOMPARE(ed->FechaModifica->text(), Auditoria("2024-05-21 15:12:45"));

        f.olvidarComandos();
        Escribir(Caja(ed, "AlmacenFiscal"), QStringLiteral("ALMACENADORA DEL PAIS (ALPASA)"));
        Clic(ed->btActualizar);
        QCOMPARE(f.seam.textos(), QStringList{QStringLiteral("Ya existe un almacen fiscal con ese nombre")});
        QCOMPARE(f.seam.mensajes[0].titulo, QStringLiteral("Error"));
        QCOMPARE(f.comandos().size(), 1);  // the list is not read again
        QVERIFY(ed->isVisible());
        // The refused name stays in the box, so the next edit starts from what was typed rather
        // than the stored name.
        QCOMPARE(Caja(ed, "AlmacenFiscal")->text(), QStringLiteral("ALMACENADORA DEL PAIS (ALPASA)"));

        f.olvidarComandos();
        Escribir(Caja(ed, "AlmacenFiscal"), QStringLiteral("ALINSA RENOMBRADA"));
        Clic(ed->btActualizar);
        // With option '02' the id sits between @Opcion and @AlmacenFiscal. Only this prefix is
        // checked, so the remaining parameters may follow in any form.
        QVERIFY(f.comandos().value(0).startsWith(
            QStringLiteral("Exec ruxSetAFiscal @Opcion='02', @IdAFiscal=1, @AlmacenFiscal='ALINSA RENOMBRADA', @Direccion=")));
        QTRY_VERIFY(!Ventanas::cargada(QStringLiteral("frmCat_AFiscalData")));
        Recordset fila = f.tabla(QStringLiteral("SELECT AlmacenFiscal, IdUsuarioModifica, FechaModifica FROM AFiscal WHERE IdAFiscal = 1"));
        QCOMPARE(fila[QStringLiteral("AlmacenFiscal")].str(), QStringLiteral("ALINSA RENOMBRADA"));
        // The modifier becomes the session user, replacing the one stored before the edit.
        QCOMPARE(fila[QStringLiteral("IdUsuarioModifica")].str(), QStringLiteral("ana"));
        // A plain text comparison that passes only for a stamp that sorts after the literal, which
        // the stored stamp read earlier does not.
        QVERIFY(fila[QStringLiteral("FechaModifica")].str() > QStringLiteral("2025"));
        QVERIFY(esperarActiva(lista));
        QVERIFY(Columna(lista->lvData, 1).contains(QStringLiteral("ALINSA RENOMBRADA")));
    }

    // A warehouse stored with empty columns opens with empty boxes and labels.
    void columnasNulasVacias() {
        Fixture f;
        // Only id and name are given, leaving every other column of the row unset.
        f.tabla(QStringLiteral("INSERT INTO AFiscal (IdAFiscal, AlmacenFiscal) VALUES (50, 'SOLO NOMBRE')"));
        auto* lista = f.abrir<frmCat_AFiscalCon>(QStringLiteral("frmCat_AFiscalCon"));
        QVERIFY(Seleccionar(lista->lvData, QStringLiteral("50"), 0));
        QTest::mouseDClick(lista->lvData->viewport(), Qt::LeftButton,
                           Qt::NoModifier, lista->lvData->visualItemRect(lista->lvData->selectedItem()).center());
        auto* ed = Activa<frmCat_AFiscalData>(QStringLiteral("frmCat_AFiscalData"));
        QVERIFY(ed);
        QCOMPARE(Caja(ed, "AlmacenFiscal")->text(), QStringLiteral("SOLO NOMBRE"));
        QVERIFY(Caja(ed, "eMail")->text().isEmpty());
        // Empty audit columns give empty labels rather than a formatted default date.
        QVERIFY(ed->IdUsuarioCrea->text().isEmpty());
        QVERIFY(ed->FechaModifica->text().isEmpty());
    }
};

ORV_TEST(TestAFiscal)
#include "test_afiscal.moc"
