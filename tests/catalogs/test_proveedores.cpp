// Suppliers: the list found by name, the editor with its tabs, the accounts
// and tax flags, the central-first write at a branch, the bank lines and
// the default expenses.
#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>

#include "apoyo.h"
#include "catalogs/cajacuenta.h"
#include "catalogs/frmCat_Proveedores.h"
#include "platform/ui/consulta.h"
#include "platform/ui/controls/datacombo.h"
#include "platform/ui/controls/maskededit.h"
#include "platform/ui/controls/tabs.h"
#include "platform/ui/controls/toolbar.h"
#include "sucursal.h"
#include "support/testmain.h"

using namespace orv;
using namespace orvtest;
using namespace apoyo;

namespace {

const QString kLista = QStringLiteral("frmCat_ProveedoresNCon");
const QString kEditor = QStringLiteral("frmCat_ProveedoresNData");

frmCat_ProveedoresNCon* Lista(Fixture& f) { return f.abrir<frmCat_ProveedoresNCon>(kLista); }

void Buscar(frmCat_ProveedoresNCon* w, const QString& texto) {
    Escribir(w->Consulta, texto);
    QTest::keyClick(w->Consulta, Qt::Key_Return);
}

// Opens the editor from the list with a toolbar key ("N", "M", "C").
frmCat_ProveedoresNData* Editor(frmCat_ProveedoresNCon* w, const QString& clave, const QString& codigo = QString()) {
    if (!codigo.isEmpty()) Seleccionar(w->lvData, codigo, 0);
    w->Toolbar1->Pulsar(clave);
    return Activa<frmCat_ProveedoresNData>(kEditor);
}

QLineEdit* Caja(frmCat_ProveedoresNData* ed, const char* nombre, int pestana) {
    ed->SSTab1->setTab(pestana);
    return apoyo::Caja(ed, QLatin1String(nombre));
}

// Fills what a new supplier needs; the country as its pick list writes it.
void Requeridos(frmCat_ProveedoresNData* ed, const QString& nombre) {
    Escribir(ed->NOMBRE, nombre);
    Escribir(Caja(ed, "Nit", 2), QStringLiteral("9876543-2"));
    Caja(ed, "IdPais", 0)->setText(QStringLiteral("GT"));
    Caja(ed, "PAIS", 0)->setText(QStringLiteral("GUATEMALA"));
}

// The message of a supplier that only the central server holds.
QString SoloEnCentral(const QString& motivo, const QString& codigo) {
    return (motivo.isEmpty() ? QString() : motivo + QStringLiteral("\n\n")) + QStringLiteral("El proveedor ") + codigo +
           QStringLiteral(" quedo grabado solo en el servidor central; el servidor de esta agencia no lo tiene. "
                          "Presione \"Grabar\" otra vez para completar la grabacion.");
}

QStringList Escrituras(Fixture& f) { return f.comandosCon(QStringLiteral("ruxSetProveedores")); }

int Cuenta(Fixture& f, const QString& sql, const QVariantList& binds, const QString& servidor = QStringLiteral("OrvantaOne")) {
    return f.tabla(sql, binds, servidor).valor(0, 0).i();
}

}  // namespace

class TestProveedores : public QObject {
    Q_OBJECT
private slots:
    void init() { Instalacion(); }

    // The list opens empty and reads on Enter; the hidden code goes to the
    // editor, which a consult opens read-only with the whole record, its bank
    // lines, and its default expenses when their tab is shown.
    void buscarYConsultar() {
        Fixture f;
        auto* w = Lista(f);
        QCOMPARE(w->windowTitle(), QStringLiteral("Catalogo de Proveedores"));
        QCOMPARE(w->lvData->ListItems(), 0);
        QVERIFY(f.comandos().isEmpty());
        QTest::keyClick(w->Consulta, Qt::Key_Return);
        QCOMPARE(f.comandos(), QStringList{"Exec ruxGetProveedores @Opcion='B', @Consulta=''"});
        QVERIFY(w->lvData->ListItems() > 20);
        Buscar(w, QStringLiteral("o'brien"));
        QCOMPARE(f.comandos().last(), QStringLiteral("Exec ruxGetProveedores @Opcion='B', @Consulta='o''brien'"));
        QCOMPARE(Columna(w->lvData, 0), QStringList{"P0007"});
        Buscar(w, QStringLiteral("pacifico"));
        QCOMPARE(Columna(w->lvData, 2), QStringList{"ALIMENTOS DEL PACIFICO, SOCIEDAD ANONIMA"});
        QCOMPARE(Columna(w->lvData, 3), QStringList{"4455667-1"});
        QCOMPARE(w->lvData->AnchoColumna(0), 0);

        w->Toolbar1->Pulsar(QStringLiteral("E"));  // no action
        QVERIFY(!Ventanas::cargada(kEditor));
        f.olvidarComandos();
        auto* ed = Editor(w, QStringLiteral("C"), QStringLiteral("P0001"));
        QVERIFY(ed);
        QVERIFY(!w->isEnabled());
        QCOMPARE(f.comandos(), (QStringList{"Exec ruxGetProveedores @Opcion='09'",
                                            "Exec ruxGetProveedores @Opcion='03', @IdProveedor='P0001'",
                                            "Exec ruxGetProveedores @Opcion='G', @IdProveedor='P0001'"}));
        for (const char* b : {"btActualizar", "cNuevo", "cModificar", "cEliminar", "cGastosAdd", "cGastosDel"})
            QVERIFY2(ctl<QWidget>(ed, QLatin1String(b))->isHidden(), b);
        QVERIFY(ed->btRegresar->isVisible());
        QCOMPARE(ed->IDPROVEEDOR->text(), QStringLiteral("P0001"));
        QVERIFY(ed->IDPROVEEDOR->isReadOnly());
        QCOMPARE(Caja(ed, "ESTADO", 0)->text(), QStringLiteral("ESCUINTLA"));
        QCOMPARE(Caja(ed, "PAIS", 0)->text(), QStringLiteral("GUATEMALA"));
        QCOMPARE(ed->TipoProveedor->Text(), QStringLiteral("BIENES"));
        QCOMPARE(Tag(ed->TipoProveedor), QStringLiteral("1"));
        QVERIFY(ed->Activo->isChecked());
        QVERIFY(ed->chkRetenedor->isChecked());
        QVERIFY(!ed->chkPC->isChecked());
        QCOMPARE(ed->CuentaPagos->Text(), QStringLiteral("2-1-01-01-001"));
        QCOMPARE(ed->lblCuentaPagos->text(), QStringLiteral("PROVEEDORES LOCALES"));
        QCOMPARE(ed->lblCuentaAnticipos->text(), QStringLiteral("ANTICIPOS A PROVEEDORES LOCALES"));
        QCOMPARE(ed->IdUsuarioModifica->text(), QStringLiteral("luis"));
        QVERIFY(ed->FechaModifica->text().startsWith(QStringLiteral("03-")));
        QCOMPARE(ed->lvData->ListItems(), 2);
        QCOMPARE(Columna(ed->lvData, 3), (QStringList{"ALIMENTOS DEL PACIFICO, S.A.", ""}));  // a null name shows empty
        QVERIFY(ed->SSTab1->isTabVisible(3) && ed->SSTab1->isTabVisible(4));
        f.olvidarComandos();
        ed->SSTab1->setTab(4);
        ed->SSTab1->setTab(0);
        ed->SSTab1->setTab(4);  // read again each time the tab is shown
        QCOMPARE(f.comandosCon(QStringLiteral("@Opcion='06'")).size(), 2);
        QCOMPARE(ed->lvGastos->ListItems(), 0);
        Clic(ed->btRegresar);
        QVERIFY(esperarActiva(w));
        QVERIFY(w->isEnabled());
        QVERIFY(f.comandosCon(QStringLiteral("ruxSet")).isEmpty());
    }

    // A new supplier at the central installation: the code from '06' on the
    // session's server, the write with every field in order, the accounts,
    // then the list searched for the new name and the editor closed.
    void nuevoEnLaCentral() {
        Fixture f;
        auto* w = Lista(f);
        Buscar(w, QStringLiteral("popular"));
        auto* ed = Editor(w, QStringLiteral("N"));
        QCOMPARE(ed->IDPROVEEDOR->text(), QStringLiteral("Auto."));
        QVERIFY(!ed->SSTab1->isTabVisible(3));
        QVERIFY(!ed->SSTab1->isTabVisible(4));
        QCOMPARE(ed->TipoProveedor->ListCount(), 4);

        // The required fields, in order; nothing is sent.
        f.olvidarComandos();
        const QStringList mensajes = {"El Nombre Comercial es un campo obligatorio",
                                      "El Numero de indentificacion tributaria es Obligatorio", "El pais es un campo obligatorio"};
        Clic(ed->btActualizar);
        Escribir(ed->NOMBRE, QStringLiteral("Distribuidora O'Neil"));
        Clic(ed->btActualizar);
        Escribir(Caja(ed, "Nit", 2), QStringLiteral("  "));
        Clic(ed->btActualizar);
        Escribir(Caja(ed, "Nit", 2), QStringLiteral("1234-5"));
        Clic(ed->btActualizar);
        QCOMPARE(f.seam.textos(), (QStringList{mensajes[0], mensajes[1], mensajes[1], mensajes[2]}));
        QCOMPARE(f.seam.mensajes[0].titulo, QStringLiteral("Error"));
        QVERIFY(f.comandos().isEmpty());

        f.seam.limpiar();
        Caja(ed, "IdPais", 0)->setText(QStringLiteral("GT"));
        Escribir(Caja(ed, "CIUDAD", 0), QStringLiteral("Mixco"));  // stored as typed
        ed->TipoProveedor->setCurrentRow(1);
        emit ed->TipoProveedor->ItemChange(1);
        ed->SSTab1->setTab(2);
        ed->chkRetenedor->setChecked(true);
        ed->chkISR->setChecked(true);
        ed->chkPC->setChecked(true);  // a small taxpayer neither withholds nor is withheld
        QVERIFY(!ed->chkRetenedor->isChecked() && !ed->chkISR->isChecked());
        ed->chkISR->setChecked(true);
        QVERIFY(!ed->chkPC->isChecked());
        Escribir(ed->CuentaPagos, QStringLiteral("210101001"));
        Clic(ed->btActualizar);
        QVERIFY(f.seam.mensajes.isEmpty());
        QVERIFY(!Ventanas::cargada(kEditor));
        const QStringList escritas = Escrituras(f);
        QCOMPARE(escritas.size(), 3);
        QCOMPARE(escritas[0], QStringLiteral("Exec ruxSetProveedores @Opcion='06'"));
        QCOMPARE(escritas[1],
                 QStringLiteral("Exec ruxSetProveedores @Opcion='04', @IDPROVEEDOR='P0033', @NOMBRE='Distribuidora O''Neil', "
                                "@DIRECCION='', @ESTADO='', @CIUDAD='Mixco', @IDPAIS='GT', @CODIGO_POSTAL='', @TELEFONOS='', "
                                "@FAX='', @WEB_SITE='', @EMAIL='', @V_NOMBRE='', @V_TELEFONO='', @V_MOVIL='', @V_EMAIL='', "
                                "@IDUSUARIO='ana', @CuentaPagos='210101001', @CuentaAnticipos='', @RazonSocial='', "
                                "@Nit='1234-5', @Retenedor='N', @ISR='S', @PCont='N', @Activo='N', @TipoProveedor=2, "
                                "@CardCode='', @NRC='', @FEIdTipoDocumento='', @FENumeroDocumento='', @IdActividad='', "
                                "@FESVZip=''"));
        QCOMPARE(escritas[2], QStringLiteral("Exec ruxSetProveedores @Opcion='09', @IdProveedor='P0033', "
                                             "@CuentaAnticipos='', @CuentaPagos='210101001'"));
        for (const ComandoEnviado& c : f.enviados) QVERIFY(c.servidor.contains(QStringLiteral("OrvantaOne")));
        const Recordset fila = f.tabla(QStringLiteral("SELECT NOMBRE, Activo, ISR, TipoProveedor, CuentaPagos, IdUsuarioCrea "
                                                      "FROM Proveedores WHERE IDPROVEEDOR = 'P0033'"));
        QCOMPARE(fila[QStringLiteral("NOMBRE")].str(), QStringLiteral("Distribuidora O'Neil"));
        QCOMPARE(fila[QStringLiteral("Activo")].i(), 0);
        QCOMPARE(fila[QStringLiteral("ISR")].str(), QStringLiteral("S"));
        QCOMPARE(fila[QStringLiteral("TipoProveedor")].i(), 2);
        QCOMPARE(fila[QStringLiteral("IdUsuarioCrea")].str(), QStringLiteral("ana"));
        QCOMPARE(w->Consulta->text(), QStringLiteral("Distribuidora O'Neil"));
        QVERIFY(esperarActiva(w));
        QVERIFY(f.comandos().contains(QStringLiteral("Exec ruxGetProveedores @Opcion='B', @Consulta='Distribuidora O''Neil'")));
    }

    // Leaving an account box for another field looks the account up; one the
    // catalog does not know is emptied and keeps the focus; "Salir" and an
    // empty box pass freely. A save with an unknown account stops.
    void cuentas() {
        Fixture f;
        auto* w = Lista(f);
        Buscar(w, QStringLiteral("P0002"));
        auto* ed = Editor(w, QStringLiteral("M"), QStringLiteral("P0002"));
        ed->SSTab1->setTab(2);
        auto* nit = Caja(ed, "Nit", 2);
        Escribir(ed->CuentaAnticipos, QStringLiteral("110301002"));
        nit->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), nit);
        QCOMPARE(ed->lblCuentaAnticipos->text(), QStringLiteral("ANTICIPOS A PROVEEDORES DEL EXTERIOR"));
        Escribir(ed->CuentaAnticipos, QStringLiteral("999999999"));
        nit->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(ed->CuentaAnticipos));
        QVERIFY(ValorCuenta(ed->CuentaAnticipos).isEmpty());
        QVERIFY(ed->lblCuentaAnticipos->text().isEmpty());
        nit->setFocus();  // empty now: left freely
        QTRY_COMPARE(QApplication::focusWidget(), nit);

        // The pick list writes an account that no longer exists; "Grabar" refuses it.
        ed->CuentaPagos->setText(QStringLiteral("210109999"));
        f.olvidarComandos();
        Clic(ed->btActualizar);
        QCOMPARE(f.seam.textos(), QStringList{"La cuenta contable no existe"});
        QCOMPARE(f.seam.mensajes[0].titulo, QStringLiteral("Error"));
        QVERIFY(Escrituras(f).isEmpty());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(ed->CuentaPagos));
        // "Salir" takes the focus from the box without the check.
        Clic(ed->btRegresar);
        QVERIFY(!Ventanas::cargada(kEditor));
    }

    // A change keeps the fax that the read found and sends '09' only after
    // an empty Error; a refusal shows the text and keeps the editor.
    void modificar() {
        Fixture f;
        f.tabla(QStringLiteral("UPDATE Proveedores SET FAX = '2470-5501' WHERE IDPROVEEDOR = 'P0002'"));
        auto* w = Lista(f);
        Buscar(w, QStringLiteral("popular"));
        auto* ed = Editor(w, QStringLiteral("M"), QStringLiteral("P0002"));
        QVERIFY(ed->btActualizar->isVisible());
        Escribir(Caja(ed, "V_NOMBRE", 1), QStringLiteral("Ana Lucia Perez"));
        // Another user removes the supplier meanwhile.
        f.tabla(QStringLiteral("UPDATE Proveedores SET IDPROVEEDOR = 'X0002' WHERE IDPROVEEDOR = 'P0002'"));
        f.olvidarComandos();
        Clic(ed->btActualizar);
        QCOMPARE(f.seam.textos(), QStringList{"El proveedor no existe"});
        QCOMPARE(Escrituras(f).size(), 1);  // no accounts command after a refusal
        QVERIFY(ed->isVisible());
        f.tabla(QStringLiteral("UPDATE Proveedores SET IDPROVEEDOR = 'P0002' WHERE IDPROVEEDOR = 'X0002'"));
        f.olvidarComandos();
        Clic(ed->btActualizar);
        QCOMPARE(Escrituras(f).size(), 2);
        QVERIFY(Escrituras(f)[0].contains(QStringLiteral("@Opcion='05', @IDPROVEEDOR='P0002'")));
        QVERIFY(Escrituras(f)[0].contains(QStringLiteral("@FAX='2470-5501'")));
        QVERIFY(Escrituras(f)[0].contains(QStringLiteral("@Activo='S'")));
        const Recordset fila = f.tabla(QStringLiteral("SELECT FAX, V_NOMBRE, IdUsuarioModifica FROM Proveedores WHERE IDPROVEEDOR = 'P0002'"));
        QCOMPARE(fila[QStringLiteral("FAX")].str(), QStringLiteral("2470-5501"));
        QCOMPARE(fila[QStringLiteral("V_NOMBRE")].str(), QStringLiteral("Ana Lucia Perez"));
        QCOMPARE(fila[QStringLiteral("IdUsuarioModifica")].str(), QStringLiteral("ana"));
        QVERIFY(!Ventanas::cargada(kEditor));
    }

    // At a branch: the code and the row go to the central server first; a
    // central refusal writes nothing locally; a retry after a local refusal
    // takes no second code and changes the central row instead.
    void sucursal() {
        Fixture f;
        SesionEnSucursal();
        QVERIFY(EsSucursal());
        auto* w = Lista(f);
        Buscar(w, QStringLiteral("popular"));

        // A change refused centrally (the supplier is not there).
        f.tabla(QStringLiteral("DELETE FROM Proveedores WHERE IDPROVEEDOR = 'P0002'"));
        auto* ed = Editor(w, QStringLiteral("M"), QStringLiteral("P0002"));
        Escribir(Caja(ed, "CIUDAD", 0), QStringLiteral("VILLA NUEVA"));
        f.olvidarComandos();
        Clic(ed->btActualizar);
        QCOMPARE(f.seam.textos(), QStringList{"El proveedor no existe"});
        QStringList ruta;
        for (const ComandoEnviado& c : f.enviados)
            if (c.texto.contains(QStringLiteral("ruxSet"))) ruta << Lado(c.servidor) + QLatin1Char(' ') + c.texto.section(QLatin1Char(','), 0, 0);
        QCOMPARE(ruta, QStringList{"central Exec ruxSetProveedores @Opcion='05'"});
        QVERIFY(f.tabla(QStringLiteral("SELECT CIUDAD FROM Proveedores WHERE IDPROVEEDOR = 'P0002'"), {}, QStringLiteral("Agencia02"))
                    [QStringLiteral("CIUDAD")].str() != QLatin1String("VILLA NUEVA"));
        Clic(ed->btRegresar);
        QVERIFY(esperarActiva(w));

        // A new supplier whose code the branch already holds: central takes it, local refuses.
        f.tabla(QStringLiteral("INSERT INTO Proveedores (IDPROVEEDOR, NOMBRE, NIT) VALUES ('P0033', 'OCUPADO', '1')"), {},
                QStringLiteral("Agencia02"));
        f.seam.limpiar();
        ed = Editor(w, QStringLiteral("N"));
        Requeridos(ed, QStringLiteral("IMPORTADORA DEL NORTE"));
        f.olvidarComandos();
        Clic(ed->btActualizar);
        // The user learns that the central server holds it and what completes it.
        QCOMPARE(f.seam.textos(), QStringList{SoloEnCentral("El codigo de proveedor ya existe", "P0033")});
        QVERIFY(Ventanas::cargada(kEditor));
        ruta.clear();
        for (const ComandoEnviado& c : f.enviados) ruta << Lado(c.servidor) + QLatin1Char(' ') + c.texto.section(QLatin1Char(','), 0, 0);
        QCOMPARE(ruta, (QStringList{"central Exec ruxSetProveedores @Opcion='06'",
                                    "central Exec ruxSetProveedores @Opcion='04'", "local Exec ruxSetProveedores @Opcion='04'"}));
        QCOMPARE(ed->IDPROVEEDOR->text(), QStringLiteral("P0033"));
        QCOMPARE(Cuenta(f, QStringLiteral("SELECT COUNT(*) FROM Proveedores WHERE NOMBRE = ?"), {QStringLiteral("IMPORTADORA DEL NORTE")}), 1);

        // The retry once the branch's row is gone: same code, '05' centrally, '04' locally.
        f.tabla(QStringLiteral("DELETE FROM Proveedores WHERE IDPROVEEDOR = 'P0033'"), {}, QStringLiteral("Agencia02"));
        f.seam.limpiar();
        f.olvidarComandos();
        Clic(ed->btActualizar);
        QVERIFY(f.seam.mensajes.isEmpty());
        ruta.clear();
        for (const ComandoEnviado& c : f.enviados)
            if (c.texto.contains(QStringLiteral("ruxSet")))
                ruta << Lado(c.servidor) + QLatin1Char(' ') + c.texto.section(QLatin1Char(','), 0, 1);
        QCOMPARE(ruta, (QStringList{"central Exec ruxSetProveedores @Opcion='05', @IDPROVEEDOR='P0033'",
                                    "local Exec ruxSetProveedores @Opcion='04', @IDPROVEEDOR='P0033'",
                                    "local Exec ruxSetProveedores @Opcion='09', @IdProveedor='P0033'"}));
        const QString porNombre = QStringLiteral("SELECT COUNT(*) FROM Proveedores WHERE IDPROVEEDOR = 'P0033' AND NOMBRE = ?");
        QCOMPARE(Cuenta(f, porNombre, {QStringLiteral("IMPORTADORA DEL NORTE")}), 1);
        QCOMPARE(Cuenta(f, porNombre, {QStringLiteral("IMPORTADORA DEL NORTE")}, QStringLiteral("Agencia02")), 1);
        QVERIFY(!Ventanas::cargada(kEditor));
    }

    // At a branch a change that the central server took and the branch's
    // server failed to write (a database error, not a refusal) keeps the
    // editor open and says where the supplier stands; "Grabar" again
    // completes it.
    void sucursalFallaLocal() {
        Fixture f;
        SesionEnSucursal();
        auto* w = Lista(f);
        Buscar(w, QStringLiteral("popular"));
        f.tabla(QStringLiteral("CREATE TRIGGER falla BEFORE UPDATE ON Proveedores BEGIN SELECT RAISE(ABORT, 'disco lleno'); END"),
                {}, QStringLiteral("Agencia02"));
        auto* ed = Editor(w, QStringLiteral("M"), QStringLiteral("P0002"));
        Escribir(Caja(ed, "CIUDAD", 0), QStringLiteral("VILLA NUEVA"));
        f.seam.limpiar();
        Clic(ed->btActualizar);
        QCOMPARE(f.seam.mensajes.size(), 1);
        QVERIFY(f.seam.mensajes[0].texto.contains(QStringLiteral("disco lleno")));
        QVERIFY(f.seam.mensajes[0].texto.endsWith(SoloEnCentral("", "P0002")));
        QVERIFY(Ventanas::cargada(kEditor));
        const QString ciudad = QStringLiteral("SELECT COUNT(*) FROM Proveedores WHERE IDPROVEEDOR = 'P0002' AND CIUDAD = ?");
        QCOMPARE(Cuenta(f, ciudad, {QStringLiteral("VILLA NUEVA")}), 1);
        QCOMPARE(Cuenta(f, ciudad, {QStringLiteral("VILLA NUEVA")}, QStringLiteral("Agencia02")), 0);

        f.tabla(QStringLiteral("DROP TRIGGER falla"), {}, QStringLiteral("Agencia02"));
        f.seam.limpiar();
        Clic(ed->btActualizar);
        QVERIFY(f.seam.mensajes.isEmpty());
        QCOMPARE(Cuenta(f, ciudad, {QStringLiteral("VILLA NUEVA")}, QStringLiteral("Agencia02")), 1);
        QVERIFY(!Ventanas::cargada(kEditor));
    }

    // Bank lines: add, change, cancel and delete (with its question), each
    // sent at once to the session's server.
    void cuentasBancarias() {
        Fixture f;
        auto* w = Lista(f);
        Buscar(w, QStringLiteral("P0004"));
        auto* ed = Editor(w, QStringLiteral("M"), QStringLiteral("P0004"));
        ed->SSTab1->setTab(3);
        QCOMPARE(ed->lvData->ListItems(), 1);
        Clic(ed->cNuevo);
        QVERIFY(ed->fData->isVisible() && !ed->fList->isVisible());
        f.olvidarComandos();
        Clic(ed->cGrabar);
        Escribir(ed->Banco, QStringLiteral("CITIBANK"));
        Clic(ed->cGrabar);
        QCOMPARE(f.seam.textos(), (QStringList{"El Banco es obligatorio", "Ingrese un Detalle Valido"}));
        QVERIFY(f.comandos().isEmpty());
        f.seam.limpiar();
        ed->Detalle->setPlainText(QStringLiteral("ABA 021000089\nNEW YORK"));
        Clic(ed->cGrabar);
        QCOMPARE(Escrituras(f), QStringList{"Exec ruxSetProveedores @Opcion='G', @IdProveedor='P0004', @Banco='CITIBANK', "
                                            "@Detalle='ABA 021000089\nNEW YORK', @Cuenta='', @NombreCuenta=''"});
        QVERIFY(ed->fList->isVisible() && !ed->fData->isVisible());
        QCOMPARE(ed->lvData->ListItems(), 2);

        // Only the detail changes: the rest goes as it was.
        QVERIFY(Seleccionar(ed->lvData, QStringLiteral("CITIBANK"), 1));
        const QString id = ListView::SubItem(ed->lvData->selectedItem(), 0);
        Clic(ed->cModificar);
        QCOMPARE(ed->Banco->text(), QStringLiteral("CITIBANK"));
        ed->Detalle->setPlainText(QStringLiteral("SWIFT CITIUS33"));
        f.olvidarComandos();
        Clic(ed->cGrabar);
        QCOMPARE(Escrituras(f), QStringList{QStringLiteral("Exec ruxSetProveedores @Opcion='H', @IdTabla=%1, @Banco='CITIBANK', "
                                                           "@Detalle='SWIFT CITIUS33', @Cuenta='', @NombreCuenta=''").arg(id)});
        // A cancelled change keeps what was typed; "Agregar" starts empty.
        Clic(ed->cModificar);
        Escribir(ed->Banco, QStringLiteral("OTRO"));
        Clic(ed->cCancelar);
        QVERIFY(ed->fList->isVisible());
        Clic(ed->cNuevo);
        QVERIFY(ed->Banco->text().isEmpty() && ed->Detalle->toPlainText().isEmpty());
        Clic(ed->cCancelar);

        QVERIFY(Seleccionar(ed->lvData, QStringLiteral("CITIBANK"), 1));
        f.olvidarComandos();
        f.seam.respuestas.enqueue(MsgResult::No);
        Clic(ed->cEliminar);
        QCOMPARE(f.seam.mensajes.last().texto, QStringLiteral("Esta seguro de eliminar el registro seleccionado?"));
        QCOMPARE(f.seam.mensajes.last().titulo, QStringLiteral("Eliminar"));
        QVERIFY(Escrituras(f).isEmpty());
        Clic(ed->cEliminar);
        QCOMPARE(Escrituras(f), QStringList{QStringLiteral("Exec ruxSetProveedores @Opcion='I', @IdTabla=%1").arg(id)});
        QCOMPARE(ed->lvData->ListItems(), 1);
        QCOMPARE(Cuenta(f, QStringLiteral("SELECT COUNT(*) FROM ProveedoresBancos WHERE IdProveedor = ?"), {QStringLiteral("P0004")}), 1);
    }

    // Default expenses: the pick list adds one and refreshes the tab; a
    // removal asks nothing; nothing is sent on an empty list.
    void gastosPorDefecto() {
        Fixture f;
        auto* w = Lista(f);
        Buscar(w, QStringLiteral("P0003"));
        auto* ed = Editor(w, QStringLiteral("M"), QStringLiteral("P0003"));
        ed->SSTab1->setTab(4);
        QCOMPARE(Columna(ed->lvGastos, 1), (QStringList{"FLETE MARITIMO", "SEGURO DE TRANSPORTE"}));
        Clic(ed->cGastosAdd);
        auto* z = Activa(QStringLiteral("zConsultas"));
        QVERIFY(z);
        QCOMPARE(TipoConsulta, short(18));
        QCOMPARE(ModoConsulta, QStringLiteral("ESP10"));
        QVERIFY(!ed->isEnabled());
        auto* busqueda = ctl<QLineEdit>(z, QStringLiteral("Consulta"));
        QTest::keyClicks(busqueda, QStringLiteral("aereo"));
        QTest::keyClick(busqueda, Qt::Key_Return);
        auto* lista = ctl<ListView>(z, QStringLiteral("lvData"));
        QVERIFY(lista->ListItems() == 1);
        lista->setSelectedItem(lista->Item(1));
        f.olvidarComandos();
        QTest::keyClick(lista, Qt::Key_Return);
        QVERIFY(esperarActiva(ed));
        QCOMPARE(Escrituras(f), QStringList{"Exec ruxSetProveedores @Opcion='07', @IdProveedor='P0003', @IdGasto=2"});
        QCOMPARE(Columna(ed->lvGastos, 1), (QStringList{"FLETE AEREO", "FLETE MARITIMO", "SEGURO DE TRANSPORTE"}));

        QVERIFY(Seleccionar(ed->lvGastos, QStringLiteral("FLETE MARITIMO"), 1));
        f.olvidarComandos();
        Clic(ed->cGastosDel);
        QVERIFY(f.seam.mensajes.isEmpty());
        QCOMPARE(Escrituras(f), QStringList{"Exec ruxSetProveedores @Opcion='08', @IdProveedor='P0003', @IdGasto=1"});
        QCOMPARE(Columna(ed->lvGastos, 1), (QStringList{"FLETE AEREO", "SEGURO DE TRANSPORTE"}));
        ed->lvGastos->Clear();
        f.olvidarComandos();
        Clic(ed->cGastosDel);
        QVERIFY(Escrituras(f).isEmpty());
    }
};

ORV_TEST(TestProveedores)
#include "test_proveedores.moc"
