// The data routines against the embedded server, and the account mask.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

#include "core/datos.h"
#include "core/funciones.h"
#include "core/session.h"
#include "localserver/server.h"
#include "platform/base/paths.h"
#include "platform/db/backend.h"
#include "platform/db/conexion.h"
#include "platform/ui/seam.h"
#include "support/testmain.h"

using namespace orv;

namespace {

// A data combo as the routines see it: a list of "a;b" rows, a text and a Tag.
class ComboDePrueba : public QObject {
public:
    // ComboDePrueba offers the calls the fill routine makes on a data combo. Each row is recorded
    // as "text;key" in filas, in the order added.
    void Clear() { filas.clear(); }
    void AddItem(const QString& fila) { filas << fila; }
    void setText(const QString& t) { texto = t; }
    // Only column 1, the key column, is tracked; hiding any other column is ignored.
    void setColumnHidden(int c, bool h) { if (c == 1) segundaOculta = h; }
    QStringList filas;
    QString texto;
    bool segundaOculta = false;
};

// Records the input boxes that a routine opens.
class SeamDePrueba : public Seam {
public:
    // SeamDePrueba records every input box opened, with its prompt, title and default text, and
    // answers each with an empty string.
    struct Entrada { QString prompt, titulo, texto; };
    QList<Entrada> entradas;
    // Messages always answer Ok, and file, print, open and start requests all report that nothing
    // was done.
    MsgResult message(const QString&, const QString&, MsgIcon, MsgButtons) override { return MsgResult::Ok; }
    QString input(const QString& p, const QString& t, const QString& d) override {
        entradas.append({p, t, d});
        return QString();
    }
    QString fileDialog(const FileDialogRequest&) override { return {}; }
    bool printDialog(QPrinter&) override { return false; }
    bool openDocument(const QString&) override { return false; }
    bool startProgram(const QString&, const QStringList&, bool) override { return false; }
    bool otherCopyRunning() override { return false; }
    // endProgram throws ProgramEnded instead of returning, which matches its noreturn declaration.
    [[noreturn]] void endProgram(int code) override { throw ProgramEnded{code}; }
};

}  // namespace

class TestDatos : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // m_enviados collects every command sent, in order, through the ObservarComandos hook set in
    // initTestCase.
    QList<Command> m_enviados;

    // sql runs raw SQL on the local server to set up or inspect data without going through the
    // routines.
    static Recordset sql(const QString& s) { return localserver::ServidorLocal(QStringLiteral("OrvantaOne")).ejecutarSql(s); }

private slots:
    // initTestCase points the program folder at the temporary directory, installs the local
    // server, and builds the connection string to it, all before any routine runs.
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        EstablecerCarpetaPrograma(m_dir.path());
        localserver::Instalar();
        CadenaConexion = ArmarCadenaConexion(QStringLiteral("OrvantaOne"), QStringLiteral("local:OrvantaOne"));
        // The observer appends each sent command to m_enviados.
        ObservarComandos([this](const QString&, const Command& c) { m_enviados << c; });
    }
    void cleanupTestCase() {
        // The observer is removed before the servers close.
        ObservarComandos(nullptr);
        localserver::CerrarServidores();
    }
    void init() { m_enviados.clear(); }

    // Each routine sends its one command, with the value as given.
    void comandosEnviados() {
        // Each routine is called once with sample values; the list below fixes their exact text
        // and order.
        FechaServidor();
        Correlativo(QStringLiteral("SGTO"));
        QComboBox monedas;
        CargarMonedas(&monedas);
        LeerParametro(QStringLiteral("StrucAP"));
        ExisteParametro(QStringLiteral("TraQMT"));
        CuentaContable(QStringLiteral("110101001"));
        QLineEdit codigo(QStringLiteral("P0001"));
        // A null label still sends the lookup, so only the command is checked here.
        ValidarProveedor(&codigo, nullptr);
        QStringList textos;
        for (const Command& c : m_enviados) textos << c.text();
        const QStringList esperados = {
            "SELECT GETDATE() AS FECHA",
            "Exec ruxGetCorrelativo @TIPO='SGTO'",
            "Exec ruxGetMonedas @OPCION='A'",
            "Select Valor From Parametros Where Parametro='StrucAP'",
            "Exec ruxGetParametro @Parametro='TraQMT'",
            "Exec ruxGetContaCuentas @Opcion='07', @IdCuenta='110101001'",
            "Exec ruxGetProveedores @OPCION='D', @IDPROVEEDOR='P0001'",
        };
        QCOMPARE(textos, esperados);
        // No connection is left open after the calls.
        QVERIFY(!Conexion.abierta());  // every call closes the connection
    }

    void fechaServidor() {
        const QDateTime f = FechaServidor();
        QVERIFY(f.isValid());
        // The server's clock is accepted within two minutes of the local one.
        QVERIFY(qAbs(f.secsTo(QDateTime::currentDateTime())) < 120);
    }

    void correlativo() {
        // Each call advances the counter by one and returns the new value. SGTO already stands
        // above 100.
        const int a = Correlativo(QStringLiteral("SGTO"));
        QCOMPARE(Correlativo(QStringLiteral("SGTO")), a + 1);
        // SGTO must already be above 100 before the calls made here.
        QVERIFY(a > 100);
        // A new type starts at 1; an apostrophe reaches the server unchanged.
        QCOMPARE(Correlativo(QStringLiteral("O'K")), 1);
        QCOMPARE(Correlativo(QStringLiteral("O'K")), 2);
        // The second O'K call updated the row the first created, so exactly one row exists, stored
        // with its apostrophe.
        QCOMPARE(sql(QStringLiteral("SELECT COUNT(*) AS N FROM Correlativos WHERE TIPO = 'O''K'"))
                     .valor(0, QStringLiteral("N")).i(), 1);
    }

    void cargarMonedas() {
        QComboBox combo;
        combo.addItem(QStringLiteral("viejo"));
        CargarMonedas(&combo);
        // A second call clears the combo before filling it, so the "viejo" item and the first fill
        // are gone, leaving four items.
        CargarMonedas(&combo);  // emptied first, not appended
        QCOMPARE(combo.count(), 4);
        // Each item is the code padded to six characters, then "- " and the description. So
        // left(5).trimmed() gets the code back, and the first item is selected.
        QCOMPARE(combo.itemText(0), QStringLiteral("GTQ   - QUETZALES"));
        QCOMPARE(combo.itemText(1), QStringLiteral("USD   - DOLARES"));
        QCOMPARE(combo.currentIndex(), 0);
        QCOMPARE(combo.itemText(1).left(5).trimmed(), QStringLiteral("USD"));
    }

    void llenarComboLista() {
        ComboDePrueba combo;
        combo.filas << QStringLiteral("viejo;1");
        combo.texto = QStringLiteral("viejo");
        SetTag(&combo, QStringLiteral("1"));
        const Command c = Command::sql(QStringLiteral(
            "SELECT IDMONEDA, DESCRIPCION FROM Monedas WHERE Orden <= 2 ORDER BY Orden"));
        // Column names match regardless of case ("descripcion" against DESCRIPCION). Filling
        // clears the old rows, the text and the Tag, and hides the key column.
        LlenarComboLista(&combo, QStringLiteral("descripcion"), QStringLiteral("IdMoneda"), c);
        QCOMPARE(combo.filas, (QStringList{"QUETZALES;GTQ", "DOLARES;USD"}));
        QCOMPARE(combo.texto, QString());
        QCOMPARE(Tag(&combo), QString());
        QVERIFY(combo.segundaOculta);

        LlenarComboLista(&combo, QStringLiteral("D"), QStringLiteral("K"),
                         Command::sql(QStringLiteral("SELECT 'X' AS D, NULL AS K")), true,
                         QStringLiteral("N"), QStringLiteral("(Todos)"));
        QCOMPARE(combo.filas, (QStringList{"(Todos);0", "X;"}));
        LlenarComboLista(&combo, QStringLiteral("D"), QStringLiteral("K"),
                         Command::sql(QStringLiteral("SELECT 'X' AS D, 'k' AS K")), true,
                         QStringLiteral("T"), QStringLiteral("(Todos)"));
        QCOMPARE(combo.filas, (QStringList{"(Todos);", "X;k"}));

        // A plain combo box keeps the key as the item's data.
        QComboBox plano;
        // A plain QComboBox shows the description and keeps the key as the item's data.
        LlenarComboLista(&plano, QStringLiteral("DESCRIPCION"), QStringLiteral("IDMONEDA"), c);
        QCOMPARE(plano.count(), 2);
        QCOMPARE(plano.itemText(1), QStringLiteral("DOLARES"));
        QCOMPARE(plano.itemData(1).toString(), QStringLiteral("USD"));
    }

    void leerParametro() {
        // Adds a parameter whose value is NULL and one whose name and value both contain an
        // apostrophe.
        sql(QStringLiteral("INSERT INTO Parametros VALUES ('SinValor', NULL), ('O''Brien', 'X''Y')"));
        QCOMPARE(LeerParametro(QStringLiteral("StrucAP")), QStringLiteral("N"));
        QCOMPARE(LeerParametro(QStringLiteral("NoExiste")), QString());
        QCOMPARE(LeerParametro(QStringLiteral("SinValor")), QString());
        QCOMPARE(LeerParametro(QStringLiteral("O'Brien")), QStringLiteral("X'Y"));
        // The quote is sent as part of the name, so this text matches no parameter and the result
        // is empty.
        QCOMPARE(LeerParametro(QStringLiteral("x' OR '1'='1")), QString());
    }

    void cuentaContable() {
        QCOMPARE(CuentaContable(QStringLiteral("110101001")), QStringLiteral("CAJA GENERAL QUETZALES"));
        QCOMPARE(CuentaContable(QStringLiteral("999")), QString());
        // As with parameters, quotes stay inside the account code, which matches no account.
        QCOMPARE(CuentaContable(QStringLiteral("1' OR '1'='1")), QString());
    }

    void validarProveedor() {
        QLineEdit codigo(QStringLiteral("P0001"));
        QLabel etiqueta;
        // A found supplier writes its name into the label and leaves the code as typed.
        QVERIFY(ValidarProveedor(&codigo, &etiqueta));
        QCOMPARE(etiqueta.text(), QStringLiteral("ALIMENTOS DEL PACIFICO, S.A."));
        QCOMPARE(codigo.text(), QStringLiteral("P0001"));

        QLineEdit nombre(QStringLiteral("viejo"));
        codigo.setText(QStringLiteral("P0007"));
        // The name target may also be a QLineEdit, whose old text is replaced.
        QVERIFY(ValidarProveedor(&codigo, &nombre));
        QCOMPARE(nombre.text(), QStringLiteral("O'BRIEN TOOLS & HARDWARE LLC"));

        // A code that does not exist empties both fields.
        for (const QString& falta : {QStringLiteral("P9999"), QStringLiteral("P'0001")}) {
            codigo.setText(falta);
            nombre.setText(QStringLiteral("viejo"));
            etiqueta.setText(QStringLiteral("viejo"));
            QVERIFY(!ValidarProveedor(&codigo, &nombre));
            QCOMPARE(codigo.text(), QString());
            QCOMPARE(nombre.text(), QString());
            codigo.setText(falta);
            // The code box was refilled because the previous call cleared it.
            QVERIFY(!ValidarProveedor(&codigo, &etiqueta));
            QCOMPARE(etiqueta.text(), QString());
        }
        // The code reaches the server as a parameter value, apostrophe unchanged.
        QCOMPARE(m_enviados.last().parametro(QStringLiteral("IDPROVEEDOR")).toString(), QStringLiteral("P'0001"));
    }

    void mostrarSql() {
        SeamDePrueba seam;
        Seam* anterior = Seam::install(&seam);
        const QString usuario = UsuarioActual;
        // The allowed users are a comma list; the space after the comma still lets "jperez" match.
        qputenv("ORVANTA_MOSTRARSQL_USUARIOS", "admin, jperez");
        UsuarioActual = QStringLiteral("jperez");
        MostrarSQL(QStringLiteral("Exec ruxGetAnticipos @OPCION='A'"));
        UsuarioActual = QStringLiteral("mlopez");
        // A user not in the list, an empty user, or no list at all opens nothing.
        MostrarSQL(QStringLiteral("otra"));
        UsuarioActual = QString();
        MostrarSQL(QStringLiteral("vacio"));
        qunsetenv("ORVANTA_MOSTRARSQL_USUARIOS");
        UsuarioActual = QStringLiteral("jperez");
        MostrarSQL(QStringLiteral("sin lista"));
        Seam::install(anterior);
        UsuarioActual = usuario;
        // Only the jperez call with the list set opened a box, titled "Query", with the command as
        // its text.
        QCOMPARE(seam.entradas.size(), 1);
        QCOMPARE(seam.entradas[0].prompt, QStringLiteral("Query"));
        QCOMPARE(seam.entradas[0].titulo, QStringLiteral("Query"));
        QCOMPARE(seam.entradas[0].texto, QStringLiteral("Exec ruxGetAnticipos @OPCION='A'"));
    }

    void formatoCuenta_data() {
        QTest::addColumn<QString>("mascara");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("esperado");
        // Digits fill the '#' positions group by group, with separators placed between groups. 123
        // under #-##-### fills "1" and "23", giving 1-23.
        QTest::newRow("completa") << "#-##-###" << "123456" << "1-23-456";
        QTest::newRow("cortada en separador") << "#-##-###" << "123" << "1-23";
        QTest::newRow("un digito") << "#-##-###" << "1" << "1";
        // A number that stops inside a group, runs past the mask or is empty gives "Error".
        QTest::newRow("dentro de un grupo") << "#-##-###" << "12" << "Error";
        QTest::newRow("mas larga") << "#-##-###" << "1234567" << "Error";
        QTest::newRow("vacia") << "#-##-###" << "" << "Error";
        // An empty mask gives an empty result whatever the number.
        QTest::newRow("mascara vacia") << "" << "123456" << "";
        // A trailing separator in the mask is not added after the last group.
        QTest::newRow("mascara con separador final") << "#-##-" << "123" << "1-23";
        QTest::newRow("separador final, corta") << "#-##-" << "1" << "1";
        QTest::newRow("instalacion") << "#-#-##-##-###" << "110101001" << "1-1-01-01-001";
        QTest::newRow("instalacion resumen") << "#-#-##-##-###" << "1101" << "1-1-01";
    }
    void formatoCuenta() {
        QFETCH(QString, mascara);
        QFETCH(QString, numero);
        QFETCH(QString, esperado);
        // ContaFormatoCuentas is global, so it is saved and restored around each row.
        const QString anterior = ContaFormatoCuentas;
        ContaFormatoCuentas = mascara;
        QCOMPARE(FormatoCuenta(numero), esperado);
        ContaFormatoCuentas = anterior;
    }

    // Existe is read as a number: only 1 means set. The demo procedure
    // answers 0 or 1, so a stand-in answering the stored value shows 2.
    // Last of this class: the stand-in stays registered for the process.
    void existeParametro() {
        QVERIFY(ExisteParametro(QStringLiteral("TraQMT")));
        QVERIFY(!ExisteParametro(QStringLiteral("wsCentral")));  // empty value
        QVERIFY(!ExisteParametro(QStringLiteral("NoExiste")));
        // The replacement returns the stored value cast to integer as Existe, so a value of 2
        // reaches the routine unchanged.
        localserver::RegistrarProcedimiento(QStringLiteral("ruxGetParametro"), QString(), [](localserver::Llamada& ll) {
            return ll.query(QStringLiteral("SELECT CAST(Valor AS INTEGER) AS Existe FROM Parametros WHERE Parametro = @Parametro"));
        });
        sql(QStringLiteral("INSERT INTO Parametros VALUES ('Uno', '1'), ('Dos', '2'), ('Cero', '0')"));
        QVERIFY(ExisteParametro(QStringLiteral("Uno")));
        // '2' and '0' both read as not set.
        QVERIFY(!ExisteParametro(QStringLiteral("Dos")));
        QVERIFY(!ExisteParametro(QStringLiteral("Cero")));
    }
};

ORV_TEST(TestDatos)
#include "tst_datos.moc"
