// The new-order header: its lists, its checks, the one command that has the
// server create the order, where it returns, and the pre-filled mode of a
// quotation task.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "orders/frmMov_OrdenesNew.h"
#include "core/sistema.h"
#include "support/harness.h"
#include "support/testmain.h"

using namespace orv;
using namespace orvtest;

namespace {

// Stands in for the quotation-task detail window, with the controls the
// header reads.
class frmTask_CotizarDetalle : public Ventana {
public:
    // Builds one label per field the header copies, with the shown text as the description and the
    // Tag as the identifier, plus a line edit for the destination; the pre-filled test checks the
    // header against these values, e.g. Tag "P0003" becomes the supplier code and the label text
    // becomes its name.
    frmTask_CotizarDetalle() : Ventana(QStringLiteral("frmTask_CotizarDetalle")) {
        // Each label is parented to this window so it is found by its object name, which is the
        // only way the header can reach it.
        auto etiqueta = [this](const char* nombre, const char* texto, const char* tag) {
            auto* l = new QLabel(QString::fromUtf8(texto), this);
            l->setObjectName(QLatin1String(nombre));
            SetTag(l, QLatin1String(tag));
        };
        etiqueta("sProveedor", "SHENZHEN BRIGHT TRADING CO. LTD.", "P0003");
        etiqueta("IdTc", "FOB", "2");
        etiqueta("IdTp", "30 DIAS CREDITO", "3");
        etiqueta("IdPais", "CHINA", "CN");
        etiqueta("IdMoneda", "DOLARES", "USD");
        etiqueta("sAgencia", "AGENCIA NORTE", "02");
        // The destination is a line edit rather than a label, so the header reads its text and not
        // a Tag.
        auto* destino = new QLineEdit(QStringLiteral("PUERTO QUETZAL"), this);
        destino->setObjectName(QStringLiteral("Destino"));
    }
};

// Keeps the list alongside the header so the tests can check that the list is disabled while the
// header is open and enabled again when it closes.
struct Abierta {
    frmMov_OrdenesNew* w;
    Ventana* lista;
};

// The header as the list's "Nuevo" opens it.
Abierta abrirDesdeLista(Fixture& f) {
    // These installation globals are set before the list is opened; the header's defaults depend
    // on them, e.g. agency "01" shows as "01 - CENTRAL".
    IdAgencia = "01";
    IdCentral = "01";
    IdCliente = 1;
    auto* lista = f.abrir("frmMov_OrdenesCon");
    // Clicking "Nuevo" makes the list load the header, which is then fetched by name; dynamic_cast
    // yields null if it is missing or of another type, which the first test checks.
    QTest::mouseClick(ctl<QWidget>(lista, "cNuevo"), Qt::LeftButton);
    auto* w = dynamic_cast<frmMov_OrdenesNew*>(Ventanas::cargada("frmMov_OrdenesNew"));
    esperarActiva(w);
    return {w, lista};
}

// What the lookups write: identifier in the Tag, text in the field.
void elegir(QWidget* w, const char* campo, const QString& id, const QString& texto) {
    // The header's checks read the Tag, not the text: blanking only the Tag to " " is enough to
    // make a field fail.
    auto* e = ctl<QLineEdit>(w, campo);
    SetTag(e, id);
    e->setText(texto);
}

// Fills the fields the save requires. The supplier code is typed and focus is then moved away,
// because the lookup runs on leaving the field; "P0002" resolves to "INDUSTRIAS LA POPULAR, S.A.".
void llenarLoObligatorio(frmMov_OrdenesNew* w) {
    auto* prov = ctl<QLineEdit>(w, "IdProveedor");
    prov->setFocus();
    QTest::keyClicks(prov, "P0002");
    ctl<QLineEdit>(w, "Destino")->setFocus();  // leaving the code looks the supplier up
    elegir(w, "IdTC", "1", "EXW");
    elegir(w, "IdTp", "2", "CONTADO");
    elegir(w, "IdPais", "GT", "GUATEMALA");
}

// btActualizar is the save button that sends the creation command.
void grabar(QWidget* w) { QTest::mouseClick(ctl<QPushButton>(w, "btActualizar"), Qt::LeftButton); }

}  // namespace

class TestNuevaOrden : public QObject {
    Q_OBJECT
private slots:
    void loadsItsListsWithTheInstallationsDefaults() {
        Fixture f;
        auto [w, lista] = abrirDesdeLista(f);
        QVERIFY(w && w->isVisible());
        QVERIFY(!lista->isEnabled());
        QCOMPARE(ctl<QComboBox>(w, "Agencia")->currentText(), QString("01 - CENTRAL"));
        QCOMPARE(ctl<QComboBox>(w, "Ano")->currentText(), QString::number(QDate::currentDate().year()));
        QCOMPARE(ctl<QComboBox>(w, "TipoOrden")->currentText(), QString("L - Local"));
        // findText returns -1 when the entry is absent, so intercompany is not offered at all.
        QCOMPARE(ctl<QComboBox>(w, "TipoOrden")->findText("X - Intercompany"), -1);  // not selectable
        // The currency code is the first five characters of this text, padding included: "GTQ   -
        // QUETZALES" gives "GTQ  ", which is sent as @IDMONEDA='GTQ  '.
        QCOMPARE(ctl<QComboBox>(w, "cbMoneda")->currentText(), QString("GTQ   - QUETZALES"));
        QCOMPARE(Tag(ctl<QComboBox>(w, "TipoContenedor")), QString("0"));
        QCOMPARE(ctl<QLabel>(w, "Usuario")->text(), QString("ana"));
        QCOMPARE(QApplication::focusWidget(), ctl<QLineEdit>(w, "IdProveedor"));
    }

    void checksBeforeSending() {
        Fixture f;
        auto [w, lista] = abrirDesdeLista(f);
        // Clears the recorded commands so the later comparison sees only what the save sends.
        f.olvidarComandos();
        grabar(w);
        // With every field empty, only the first failing check is reported, the one for the
        // supplier.
        QCOMPARE(f.seam.textos(), QStringList{"DEBE SELECCIONAR UN PROVEEDOR VALIDO"});
        QCOMPARE(f.seam.mensajes[0].titulo, QString("ERROR"));
        // An unknown code is emptied when the field is left.
        auto* prov = ctl<QLineEdit>(w, "IdProveedor");
        prov->setFocus();
        QTest::keyClicks(prov, "ZZZZZ");
        ctl<QLineEdit>(w, "Destino")->setFocus();
        QCOMPARE(prov->text(), QString());
        llenarLoObligatorio(w);
        QCOMPARE(ctl<QLabel>(w, "NombreProveedor")->text(), QString("INDUSTRIAS LA POPULAR, S.A."));
        // Each field is blanked on its own and restored afterwards, so every save fails only on
        // that field; the test expects that field's message and focus back on it.
        for (const auto& [campo, mensaje] : {std::pair{"IdTC", "DEBE SELECCIONAR UN TIPO DE PRECIO"},
                                             {"IdTp", "DEBE SELECCIONAR UN TIPO DE PAGO"},
                                             {"IdPais", "DEBE SELECCIONAR UN PAIS DE PROCEDENCIA"}}) {
            const QString tag = Tag(ctl<QLineEdit>(w, campo));
            SetTag(ctl<QLineEdit>(w, campo), " ");
            // Clears earlier messages so each save is checked for exactly one message.
            f.seam.limpiar();
            grabar(w);
            QCOMPARE(f.seam.textos(), QStringList{mensaje});
            QCOMPARE(QApplication::focusWidget(), ctl<QWidget>(w, campo));
            SetTag(ctl<QLineEdit>(w, campo), tag);
        }
        // No operation year to choose: said, not sent empty.
        ctl<QComboBox>(w, "Ano")->clear();
        f.seam.limpiar();
        grabar(w);
        QCOMPARE(f.seam.textos(), QStringList{QString::fromUtf8("NO HAY UN AÑO DE OPERACION PARA SELECCIONAR")});
        QCOMPARE(f.comandosCon("ruxSetOrdenesCompra"), QStringList());
    }

    void theServerCreatesAndNumbersTheOrder() {
        Fixture f;
        auto [w, lista] = abrirDesdeLista(f);
        llenarLoObligatorio(w);
        // The apostrophe is doubled in the command ('COT-77 D''ANGELO') but stored as typed, as
        // checked below.
        QTest::keyClicks(ctl<QLineEdit>(w, "Invoice"), "COT-77 D'ANGELO");
        ctl<QCheckBox>(w, "ChkIVA")->setChecked(true);
        f.olvidarComandos();
        grabar(w);
        const int ano = QDate::currentDate().year();
        // The destination is empty because it was never typed, the container is the default 0, and
        // the tax flag is 'S' because the box is checked and the type is L.
        QCOMPARE(f.comandosCon("ruxSetOrdenesCompra"),
                 QStringList{QString("Exec ruxSetOrdenesCompra @OPCION='O', @IDANO=%1, @IDTC=1, @IDTP=2, @DESTINO='', "
                                     "@IDPROVEEDOR='P0002', @INVOICE='COT-77 D''ANGELO', @TIPOCONTENEDOR=0, "
                                     "@IDUSUARIO='ana', @IDMONEDA='GTQ  ', @TIPO='L', @IDPAIS='GT', @IDAGENCIA='01', "
                                     "@IVA='S'").arg(ano)});
        QVERIFY(f.seam.mensajes.isEmpty());
        // The newest order is the one with the highest NUMERO; its OC "01-2501" and state "P" come
        // from the server, not from the header.
        const auto o = f.tabla("SELECT NUMERO, OC, ESTADO, INVOICE, IVA, IDMONEDA FROM ORDEN_COMPRA ORDER BY NUMERO DESC LIMIT 1");
        QCOMPARE(o.valor(0, "OC").str(), QString("01-2501"));
        QCOMPARE(o.valor(0, "ESTADO").str(), QString("P"));
        QCOMPARE(o.valor(0, "INVOICE").str(), QString("COT-77 D'ANGELO"));
        QCOMPARE(o.valor(0, "IVA").str(), QString("S"));
        // The code is sent padded but stored trimmed, "GTQ".
        QCOMPARE(o.valor(0, "IDMONEDA").str(), QString("GTQ"));
        QCOMPARE(f.tabla("SELECT LOGT FROM ORDEN_COMPRA_LOG WHERE NUMERO = ?", {o.valor(0, "NUMERO").entero()}).valor(0, 0).str(),
                 QString("CREACION DE LA ORDEN 01-2501"));
        // The header is gone; the editor has the new order, the list waits.
        QVERIFY(!Ventanas::cargada("frmMov_OrdenesNew"));
        Ventana* editor = Ventanas::cargada("frmMov_OrdenesData");
        // The editor is checked only if it was loaded; when it is, its Tag "N" and its number
        // identify the new order.
        if (editor) {
            QCOMPARE(editor->Tag, QString("N"));
            QCOMPARE(ctl<QLabel>(editor, "Numero")->text(), QString::number(o.valor(0, "NUMERO").entero()));
            QVERIFY(!lista->isEnabled());
        }
    }

    void taxFlagOnlyForLocalOrdersAndTheServersRefusal() {
        Fixture f;
        auto [w, lista] = abrirDesdeLista(f);
        llenarLoObligatorio(w);
        ctl<QCheckBox>(w, "ChkIVA")->setChecked(true);
        auto* tipo = ctl<QComboBox>(w, "TipoOrden");
        const int c = tipo->findText("C - Consumo");
        tipo->setCurrentIndex(c);
        // setCurrentIndex does not emit activated, so the signal is emitted by hand for the header
        // to react as it would to a user's choice.
        emit tipo->activated(c);
        auto* cont = ctl<QComboBox>(w, "TipoContenedor");
        cont->setCurrentIndex(1);
        // Picking index 1 sends @TIPOCONTENEDOR=2, so the sent value is not the list index.
        emit cont->activated(1);
        ctl<QComboBox>(w, "cbMoneda")->setCurrentIndex(ctl<QComboBox>(w, "cbMoneda")->findText("MXN   - PESOS MEXICANOS"));
        // The currency is deleted after it was chosen, so the server refuses it at save time.
        f.tabla("DELETE FROM Monedas WHERE IDMONEDA = 'MXN'");  // gone meanwhile
        f.olvidarComandos();
        grabar(w);
        const QString cmd = f.comandosCon("ruxSetOrdenesCompra").value(0);
        QVERIFY(cmd.contains("@TIPOCONTENEDOR=2,") || cmd.contains("@TIPOCONTENEDOR=2, "));
        QVERIFY(cmd.contains("@IDMONEDA='MXN  ', @TIPO='C'"));
        // The tax box stays checked, yet 'N' is sent because the order type is not L.
        QVERIFY(cmd.endsWith("@IVA='N'"));
        QCOMPARE(f.seam.textos(), QStringList{"LA MONEDA [MXN] NO EXISTE."});
        QCOMPARE(f.seam.mensajes[0].titulo, QString("INFO"));
        QVERIFY(w->isVisible());  // stays open with everything as typed
        QCOMPARE(ctl<QLineEdit>(w, "IdProveedor")->text(), QString("P0002"));
    }

    // F1 on two fields in a row: each lookup opens on its own list.
    void twoLookupsInARow() {
        Fixture f;
        auto [w, lista] = abrirDesdeLista(f);
        const std::pair<const char*, const char*> campos[] = {{"IdProveedor", "Consulta de Proveedores"},
                                                              {"IdTC", "Tipo de Precio"},
                                                              {"IdPais", "Consulta de Paises"}};
        for (const auto& [campo, titulo] : campos) {
            auto* e = ctl<QLineEdit>(w, campo);
            e->setFocus();
            QTest::keyClick(e, Qt::Key_F1);
            auto* consulta = Ventanas::cargada("frmConsultas");
            QVERIFY(consulta && esperarActiva(consulta));
            QCOMPARE(consulta->windowTitle(), QString(titulo));
            // The header is disabled while a lookup is open; Escape closes the lookup and makes
            // the header active again.
            QVERIFY(!w->isEnabled());
            QTest::keyClick(ctl<QLineEdit>(consulta, "Consulta"), Qt::Key_Escape);
            QVERIFY(esperarActiva(w));
        }
    }

    void closingWithoutSavingReturnsToTheList() {
        Fixture f;
        auto [w, lista] = abrirDesdeLista(f);
        f.olvidarComandos();
        QTest::mouseClick(ctl<QPushButton>(w, "btRegresar"), Qt::LeftButton);
        QVERIFY(esperarActiva(lista));
        QVERIFY(lista->isEnabled());
        QCOMPARE(f.comandosCon("ruxSetOrdenesCompra"), QStringList());
        // After closing, the last command is the list's search, so the list refreshes its results.
        QVERIFY(f.comandos().last().startsWith("Exec ruxGetOrdenesCompra @OPCION='A'"));
    }

    void preFilledFromAQuotationTask() {
        Fixture f;
        Ventanas::registrar("frmTask_CotizarDetalle", [] { return new frmTask_CotizarDetalle; });
        auto* tarea = f.abrir("frmTask_CotizarDetalle");
        auto* w = dynamic_cast<frmMov_OrdenesNew*>(Ventanas::obtener("frmMov_OrdenesNew"));
        // Param2 is set to "G" before the header is opened as the task's child; with it, the
        // header fills its fields from the task's controls.
        ctl<QLabel>(w, "Param2")->setText("G");
        tarea->AbrirHija(w);
        QVERIFY(esperarActiva(w));
        QCOMPARE(ctl<QLineEdit>(w, "IdProveedor")->text(), QString("P0003"));
        QCOMPARE(ctl<QLabel>(w, "NombreProveedor")->text(), QString("SHENZHEN BRIGHT TRADING CO. LTD."));
        QCOMPARE(Tag(ctl<QLineEdit>(w, "IdTp")), QString("3"));
        QCOMPARE(ctl<QLineEdit>(w, "IdPais")->text(), QString("CHINA"));
        QCOMPARE(ctl<QLineEdit>(w, "Destino")->text(), QString("PUERTO QUETZAL"));
        QCOMPARE(ctl<QComboBox>(w, "cbMoneda")->currentText().left(5).trimmed(), QString("USD"));
        QCOMPARE(ctl<QComboBox>(w, "Agencia")->currentText(), QString("02 - AGENCIA NORTE"));
        // Every field that was filled from the task is disabled; the field name is the failure
        // message.
        for (const char* c : {"IdProveedor", "IdTC", "Destino", "IdTp", "IdPais", "cbMoneda", "Agencia"})
            QVERIFY2(!ctl<QWidget>(w, c)->isEnabled(), c);
        QCOMPARE(QApplication::focusWidget(), ctl<QLineEdit>(w, "Invoice"));
        // Closed without saving: back to the task.
        w->close();
        QVERIFY(esperarActiva(tarea));
        QVERIFY(tarea->isEnabled());
    }
};

ORV_TEST(TestNuevaOrden)
#include "tst_nueva_orden.moc"
