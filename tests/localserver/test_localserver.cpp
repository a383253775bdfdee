// The embedded server through the same routines a window uses.
#include <climits>
#include <ctime>

#include <QDate>
#include <QFile>
#include <QTemporaryDir>

#include "localserver/server.h"
#include "platform/db/conexion.h"
#include "support/entorno.h"
#include "support/harness.h"
#include "support/testmain.h"

using namespace orv;
using namespace orvtest;


// Each test builds its own Fixture and reaches the local server through Ejecutar, the same route a
// window takes. The ruxPrueba handlers are registered once in initTestCase and serve every later
// test.
class TestLocalServer : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        // The options "1" and "01" get separate handlers, so the option is matched as text, not as
        // a number. proceduresByNameAndOption reads a different answer from each.
        localserver::RegistrarProcedimiento("ruxPrueba", "1", [](localserver::Llamada&) {
            return localserver::Fila({"Cual"}, {"uno"});
        });
        localserver::RegistrarProcedimiento("ruxPrueba", "01", [](localserver::Llamada&) {
            return localserver::Fila({"Cual"}, {"cero uno"});
        });
        // This handler writes to Parametros and then throws. aFailedCallChangesNothing uses it to
        // check that the write is undone when the call fails.
        localserver::RegistrarProcedimiento("ruxPrueba", "FALLA", [](localserver::Llamada& ll) {
            ll.exec("UPDATE Parametros SET Valor = 'cambiado' WHERE Parametro = 'SAP'");
            throw DbError("regla rota");
            // This line gives the lambda a Recordset return type for deduction. Control never
            // reaches it, because the throw leaves first.
            return Recordset();
        });
    }

    void commandTextAsTheDatabaseReadsIt_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("esperado");
        // Quotes inside a value are doubled ('o''neil'), and parameters are joined by ", " in the
        // order they were added.
        QTest::newRow("proc") << Command::proc("ruxGetUsuarios")
                                     .p("Opcion", "03")
                                     .p("IdUsuario", "ana")
                                     .p("Contrasena", "o'neil")
                                     .p("Modulo", "QV")
                                     .text()
                              << "Exec ruxGetUsuarios @Opcion='03', @IdUsuario='ana', @Contrasena='o''neil', @Modulo='QV'";
        // Integers and doubles go in bare, a QDate becomes a quoted yyyy-MM-dd date, and nulo
        // gives an unquoted NULL.
        QTest::newRow("numbers, dates and null")
            << Command::proc("ruxSetOrdenesCompra")
                   .p("OPCION", "I")
                   .p("NUMERO", 1234)
                   .p("PRECIO", 12.5)
                   .p("FECHA", QDate(2026, 3, 1))
                   .nulo("NOTA")
                   .text()
            << "Exec ruxSetOrdenesCompra @OPCION='I', @NUMERO=1234, @PRECIO=12.5, @FECHA='2026-03-01', @NOTA=NULL";
        // Each ? is replaced by the matching bind, quoted the same way a procedure parameter is.
        QTest::newRow("inline") << Command::sql("Select Valor From Parametros Where Parametro=?", {"Tra'QMT"}).text()
                                << "Select Valor From Parametros Where Parametro='Tra''QMT'";
        // Only a ? outside quotes is a placeholder. The '?' literal stays, and the single bind 7
        // fills the second one.
        QTest::newRow("question mark in a literal stays")
            << Command::sql("SELECT '?' AS A, ? AS B", {7}).text() << "SELECT '?' AS A, 7 AS B";
    }
    void commandTextAsTheDatabaseReadsIt() {
        QFETCH(QString, texto);
        QFETCH(QString, esperado);
        QCOMPARE(texto, esperado);
    }

    // A + next to a string literal becomes ||, and a + inside a literal or between a column and a
    // number stays. Three-part names lose the dbo part, TOP n moves to a trailing LIMIT n, and the
    // N prefix of a literal is dropped.
    void tsqlTranslation_data() {
        QTest::addColumn<QString>("tsql");
        QTest::addColumn<QString>("sqlite");
        QTest::newRow("isnull") << "SELECT ISNULL(SELECTABLE,0) FROM T" << "SELECT IFNULL(SELECTABLE,0) FROM T";
        QTest::newRow("concat") << "SELECT IDTIPOOC + ' - ' + TIPOOC AS D FROM TIPOSOC"
                                << "SELECT IDTIPOOC || ' - ' || TIPOOC AS D FROM TIPOSOC";
        QTest::newRow("plus in literal") << "SELECT 'a+b' + X" << "SELECT 'a+b' || X";
        QTest::newRow("numbers add") << "SELECT A + 1 FROM T" << "SELECT A + 1 FROM T";
        QTest::newRow("three-part") << "INSERT INTO SISTEMA_RUX.dbo.WEB_MAIL_QUERYS(TO_MAIL) VALUES (?)"
                                    << "INSERT INTO SISTEMA_RUX.WEB_MAIL_QUERYS(TO_MAIL) VALUES (?)";
        QTest::newRow("top") << "SELECT TOP 5 * FROM T ORDER BY A" << "SELECT * FROM T ORDER BY A LIMIT 5";
        QTest::newRow("N literal") << "SELECT N'ñ'" << "SELECT 'ñ'";
    }
    void tsqlTranslation() {
        QFETCH(QString, tsql);
        QFETCH(QString, sqlite);
        QCOMPARE(localserver::TraducirTSql(tsql), sqlite);
    }

    // The inline statements the program sends to the company database.
    void inlineStatementsRunAsTheyStand_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("binds");
        QTest::addColumn<int>("filas");
        // The third column is the expected RecordCount. UPDATE and INSERT yield no rows, so they
        // expect 0.
        QTest::newRow("server date") << "SELECT GETDATE() AS FECHA" << QVariantList{} << 1;
        QTest::newRow("sysdata") << "SELECT * FROM SYSDATA" << QVariantList{} << 1;
        QTest::newRow("version") << "SELECT QVVER FROM SYSDATA" << QVariantList{} << 1;
        QTest::newRow("parameter") << "Select Valor From Parametros Where Parametro=?" << QVariantList{"TraQMT"} << 1;
        QTest::newRow("last login") << "Update Usuarios Set LastLogin=GetDate() Where IdUsuario=?"
                                    << QVariantList{"ana"} << 0;
        // The demo data holds two agencies and five order types, and these counts depend on that.
        QTest::newRow("agencies") << "Select IdAgencia, Nombre From Agencias Order By Indice" << QVariantList{} << 2;
        QTest::newRow("order types") << "SELECT IDTIPOOC, IDTIPOOC + ' - ' + TIPOOC AS DESCRIPCION FROM TIPOSOC ORDER BY IDTIPOOC"
                                     << QVariantList{} << 5;
        QTest::newRow("agency address") << "SELECT NOMBRE, IP1 FROM AGENCIAS ORDER BY INDICE" << QVariantList{} << 2;
        QTest::newRow("mail queue") << "INSERT INTO SISTEMA_RUX.dbo.WEB_MAIL_QUERYS(TO_MAIL,TO_NAME,SUBJECT,BODY) "
                                       "VALUES (?, ?, ?, ?)"
                                    << QVariantList{"a@b.c", "A", "S", "B"} << 0;
    }
    void inlineStatementsRunAsTheyStand() {
        QFETCH(QString, sql);
        QFETCH(QVariantList, binds);
        QFETCH(int, filas);
        Fixture f;
        // A statement the server could not run would leave an entry in f.seam.mensajes, as
        // aServerNameNeverNamesAnotherFile shows for a failed open. The emptiness check therefore
        // catches errors the count alone would miss.
        const Recordset rs = Ejecutar(Command::sql(sql, binds));
        QCOMPARE(rs.RecordCount(), filas);
        QVERIFY(f.seam.mensajes.isEmpty());
    }

    void serverDateIsADate() {
        Fixture f;
        const Recordset rs = Ejecutar(Command::sql("SELECT GETDATE() AS FECHA"));
        // GETDATE is evaluated by the server. The difference is taken with qAbs, so the result
        // must lie within 5 seconds of now on either side.
        QVERIFY(qAbs(rs.valor(0, "fecha").fechaHora().secsTo(QDateTime::currentDateTime())) < 5);
    }

    void proceduresByNameAndOption() {
        Fixture f;
        // This keeps lax mode until the test ends. Strict mode refuses procedures it does not
        // know, and the ruxPrueba handlers are registered by this test.
        const Entorno laxo = ServidorLaxo();
        // The procedure name, parameter name and column name all differ in case from their
        // registration and are still matched.
        QCOMPARE(Ejecutar(Command::proc("RUXPRUEBA").p("opcion", "1")).valor(0, "Cual").str(), QString("uno"));
        QCOMPARE(Ejecutar(Command::proc("ruxPrueba").p("OPCION", "01")).valor(0, "cual").str(), QString("cero uno"));
        // Option "2" has no handler and ruxNadaDeNada has none at all. Both calls raise DbError
        // instead of returning an empty set.
        QVERIFY_THROWS_EXCEPTION(DbError, Ejecutar(Command::proc("ruxPrueba").p("OPCION", "2")));
        QVERIFY_THROWS_EXCEPTION(DbError, Ejecutar(Command::proc("ruxNadaDeNada")));
        // SQL procedures: parameters matched without regard to case, missing ones NULL.
        QCOMPARE(Ejecutar(Command::proc("ruxGetProveedores").p("Opcion", "D").p("idproveedor", "p0003"))
                     .valor(0, "NOMBRE")
                     .str(),
                 QString("SHENZHEN BRIGHT TRADING CO. LTD."));
        // Without IdProveedor the parameter is NULL and no supplier row matches, so the result is
        // empty. The lowercase p0003 above still finds its supplier.
        QVERIFY(Ejecutar(Command::proc("ruxGetProveedores").p("OPCION", "D")).vacio());
    }

    // In its strict mode the server answers only the calls that the company
    // server answers: an unknown procedure or option, or a parameter that
    // the option does not declare, is refused as SQL Server refuses it. Each
    // call off the list is written down by its shape (never its values),
    // in the lax mode too.
    void strictModeAnswersOnlyTheCompanyServersCalls() {
        // The Entorno objects set environment variables for their lifetime. Refused calls are
        // written to fuera.txt inside a temporary directory that QTemporaryDir removes when it
        // goes out of scope.
        Fixture f;
        QTemporaryDir d;
        const QString fuera = d.filePath(QStringLiteral("fuera.txt"));
        const Entorno estricto({{"ORVANTA_SERVIDOR_ESTRICTO", "1"}, {"ORVANTA_LLAMADAS_FUERA", QFile::encodeName(fuera)}});
        // A listed call is answered whatever the case of its procedure and parameter names.
        QCOMPARE(Ejecutar(Command::proc("RUXGETPROVEEDORES").p("opcion", "D").p("idproveedor", "P0003")).RecordCount(), 1);
        // There are three refusals: an unknown procedure, an option the procedure does not
        // declare, and an extra parameter Clave on a listed option.
        const QList<Command> fueraDeLista{
            Command::proc("ruxNadaDeNada"),
            Command::proc("ruxGetSeguimientos").p("Opcion", "X").p("IdTabla", 13),
            Command::proc("ruxGetProveedores").p("Opcion", "D").p("IdProveedor", "P0003").p("Clave", "secreta"),
        };
        for (const Command& c : fueraDeLista) QVERIFY_THROWS_EXCEPTION(DbError, Ejecutar(c));
        {
            // In this inner scope the third call is answered with its one row, yet it is still
            // logged. That gives four lines in the file, the last equal to the third.
            const Entorno laxo(QList<QPair<const char*, QByteArray>>{{"ORVANTA_SERVIDOR_ESTRICTO", "0"}});
            QCOMPARE(Ejecutar(fueraDeLista[2]).RecordCount(), 1);
        }
        QFile archivo(fuera);
        QVERIFY(archivo.open(QIODevice::ReadOnly));
        const QString escrito = QString::fromUtf8(archivo.readAll());
        const QStringList lineas = escrito.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lineas.size(), 4);
        QVERIFY(lineas[0].startsWith(QLatin1String("Could not find stored procedure 'ruxNadaDeNada'.")));
        // The second line ends with the call's shape: the procedure name and the parameter names,
        // with no values.
        QVERIFY(lineas[1].endsWith(QLatin1String("ruxGetSeguimientos @Opcion,@IdTabla")));
        QVERIFY(lineas[2].startsWith(QLatin1String("@Clave is not a parameter for procedure ruxGetProveedores")));
        QCOMPARE(lineas[3], lineas[2]);
        // Neither the Clave value nor the IdProveedor value may appear anywhere in the log.
        QVERIFY(!escrito.contains(QLatin1String("secreta")) && !escrito.contains(QLatin1String("P0003")));
    }

    void anApostropheArrivesUnchanged() {
        Fixture f;
        // The value contains a quote, a semicolon and a comment marker. It is passed as a bind,
        // comes back unchanged, and Usuarios still holds its single row.
        Ejecutar(Command::sql("INSERT INTO Parametros VALUES (?, ?)", {"Prueba", "O'Brien'; DROP TABLE Usuarios; --"}));
        const Recordset rs = Ejecutar(Command::sql("Select Valor From Parametros Where Parametro=?", {"Prueba"}));
        QCOMPARE(rs.valor(0, 0).str(), QString("O'Brien'; DROP TABLE Usuarios; --"));
        QCOMPARE(f.tabla("SELECT COUNT(*) FROM Usuarios").RecordCount(), 1);
        // A quote-bearing id passed as a procedure parameter matches no supplier.
        QCOMPARE(Ejecutar(Command::proc("ruxGetProveedores").p("OPCION", "D").p("IDPROVEEDOR", "x' OR '1'='1")).RecordCount(), 0);
    }

    void aFailedCallChangesNothing() {
        Fixture f;
        const Entorno laxo = ServidorLaxo();
        // The FALLA handler sets SAP to 'cambiado' before throwing. SAP still reading 'N'
        // afterwards shows the handler's write was undone with the failed call.
        QVERIFY_THROWS_EXCEPTION(DbError, Ejecutar(Command::proc("ruxPrueba").p("OPCION", "FALLA")));
        QCOMPARE(f.tabla("SELECT Valor FROM Parametros WHERE Parametro='SAP'").valor(0, 0).str(), QString("N"));
    }

    void documentNumbersGrowAndSurviveTheServer() {
        Fixture f;
        // Two calls in a row give consecutive numbers, and a type with no counter yet (NUEVO)
        // starts at 1.
        const auto a = Ejecutar(Command::proc("ruxGetCorrelativo").p("TIPO", "SGTO")).valor(0, "CORRELATIVO").entero();
        const auto b = Ejecutar(Command::proc("ruxGetCorrelativo").p("TIPO", "SGTO")).valor(0, "CORRELATIVO").entero();
        QCOMPARE(b, a + 1);
        QCOMPARE(Ejecutar(Command::proc("ruxGetCorrelativo").p("TIPO", "NUEVO")).valor(0, 0).entero(), 1);
        // The servers are closed and installed again, and the next SGTO is a+2. The counter
        // therefore persists beyond the closed server.
        localserver::CerrarServidores();  // a second copy of the program sees the same numbers
        localserver::Instalar();
        QCOMPARE(Ejecutar(Command::proc("ruxGetCorrelativo").p("TIPO", "SGTO")).valor(0, 0).entero(), a + 2);
    }

    // On a fresh start every counter of the demo stands at or above the
    // highest number that a document of its kind holds, on each server.
    void demoCountersStartAboveTheirDocuments_data() {
        // Each row names a counter type and a query for the highest number held by its documents.
        // An OC such as '01-2414' counts as 2414, StrAnticipo is read from its fifth character on,
        // and only ids shaped like P followed by four characters count for PROV.
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("mayor");
        const auto fila = [](const char* tipo, const char* sql) { QTest::newRow(tipo) << QString(tipo) << QString(sql); };
        fila("REQ", "SELECT MAX(CAST(ReqNo AS INTEGER)) FROM REQUISICION_COMPRA");
        fila("OC", "SELECT MAX(CAST(substr(OC, instr(OC, '-') + 1) AS INTEGER)) FROM ORDEN_COMPRA");
        fila("SGTO", "SELECT MAX(IDTABLA) FROM Seguimientos_GD");
        fila("AUTGASTO", "SELECT MAX(IdAutorizacionGasto) FROM Seguimientos_GD");
        fila("COTI", "SELECT MAX(IdCotizacion) FROM Cotizaciones");
        fila("DocOc", "SELECT MAX(IdDocumento) FROM ORDEN_COMPRA_DOCUMENTOS");
        fila("TACO", "SELECT MAX(IdTareaCompra) FROM TareasCompras");
        fila("ANT", "SELECT MAX(CAST(substr(StrAnticipo, 5) AS INTEGER)) FROM ORDEN_COMPRA_ANTICIPOS");
        fila("PROV", "SELECT MAX(CAST(substr(IDPROVEEDOR, 2) AS INTEGER)) FROM Proveedores WHERE IDPROVEEDOR LIKE 'P____'");
    }
    void demoCountersStartAboveTheirDocuments() {
        QFETCH(QString, tipo);
        QFETCH(QString, mayor);
        Fixture f;
        // The third argument of f.tabla runs the query on the named server's database, so both
        // agencies' counters are checked.
        for (const QString servidor : {"OrvantaOne", "Agencia02"}) {
            const qint64 usado = f.tabla(mayor, {}, servidor).valor(0, 0).entero();
            const qint64 contador =
                f.tabla("SELECT CORRELATIVO FROM Correlativos WHERE TIPO = ?", {tipo}, servidor).valor(0, 0).entero();
            QVERIFY2(contador >= usado, qPrintable(QString("%1 en %2: %3 < %4").arg(tipo, servidor).arg(contador).arg(usado)));
        }
    }

    // A counter left behind its documents: the number is refused, naming the
    // document that holds it; the refused call writes nothing (the generic
    // counter), or keeps the counter's step so that the next try goes on (a
    // new order).
    void aNumberAlreadyHeldIsRefused() {
        Fixture f;
        // A document's number names its file in the store: a second one would
        // overwrite the first's.
        f.tabla("UPDATE Correlativos SET CORRELATIVO = 1402 WHERE TIPO = 'DocOc'");
        // With the counter at 1402 the next number is 1403, which a document of order 01-2414
        // already holds. The call must throw, and the message names both the number and the
        // holder.
        try {
            Ejecutar(Command::proc("ruxGetCorrelativo").p("TIPO", "DocOc"));
            QFAIL("a number already held was handed out");
        } catch (const DbError& e) {
            QCOMPARE(QString::fromUtf8(e.what()),
                     QString("EL NUMERO 1403 DEL CORRELATIVO 'DocOc' YA ESTA USADO: LO TIENE EL DOCUMENTO 1403 DE LA ORDEN "
                             "01-2414. NO SE GRABO NADA; EL CORRELATIVO DEBE QUEDAR ARRIBA DEL MAYOR NUMERO USADO."));
        }
        // The counter stays at 1402: the refused generic call wrote nothing.
        QCOMPARE(f.tabla("SELECT CORRELATIVO FROM Correlativos WHERE TIPO = 'DocOc'").valor(0, 0).entero(), 1402);

        // mayor is the highest order number in use and tenedor is the order that holds it.
        const qint64 mayor = f.tabla("SELECT MAX(CAST(substr(OC, instr(OC, '-') + 1) AS INTEGER)) FROM ORDEN_COMPRA").valor(0, 0).entero();
        const QString tenedor = f.tabla("SELECT OC FROM ORDEN_COMPRA WHERE substr(OC, instr(OC, '-') + 1) = ?",
                                        {QString::number(mayor)}).valor(0, 0).str();
        // Setting the counter one below mayor makes the next number equal mayor, which clashes.
        f.tabla("UPDATE Correlativos SET CORRELATIVO = ? WHERE TIPO = 'OC'", {mayor - 1});
        // crear asks for a new order (OPCION O) for the current year with fixed field values, so
        // both calls differ only in the number they draw.
        const auto crear = [] {
            return Ejecutar(Command::proc("ruxSetOrdenesCompra").p("OPCION", "O").p("IDANO", QDate::currentDate().year())
                                .p("IDTC", 1).p("IDTP", 1).p("DESTINO", "").p("IDPROVEEDOR", "P0001").p("INVOICE", "")
                                .p("TIPOCONTENEDOR", 0).p("IDUSUARIO", "ana").p("IDMONEDA", "USD").p("TIPO", "E")
                                .p("IDPAIS", "GT").p("IDAGENCIA", "01").p("IVA", "N"));
        };
        const qint64 ordenes = f.tabla("SELECT COUNT(*) FROM ORDEN_COMPRA").valor(0, 0).entero();
        // Unlike the generic counter, this refusal comes back as a row with ERROR=1 and ERRDESC
        // rather than as an exception, and no order is added.
        const Recordset rechazo = crear();
        QCOMPARE(rechazo["ERROR"].entero(), 1);
        QCOMPARE(rechazo["ERRDESC"].str(), QString("NO SE CREO LA ORDEN: EL NUMERO %1 DEL CORRELATIVO 'OC' YA LO TIENE LA ORDEN %2. "
                                                   "INTENTE DE NUEVO CON EL NUMERO SIGUIENTE.").arg(mayor).arg(tenedor));
        QCOMPARE(f.tabla("SELECT COUNT(*) FROM ORDEN_COMPRA").valor(0, 0).entero(), ordenes);
        // The retry succeeds because the refused call kept its step of the counter. If mayor were
        // 2414, the counter would be set to 2413, the first try would take 2414 and be refused,
        // and the second would give 01-2415.
        const Recordset hecha = crear();
        QCOMPARE(hecha["ERROR"].entero(), 0);
        QCOMPARE(f.tabla("SELECT OC FROM ORDEN_COMPRA WHERE NUMERO = ?", {hecha["NUMERO"].entero()}).valor(0, 0).str(),
                 QString("01-%1").arg(mayor + 1));
    }

    void eachAgencyHasItsOwnServer() {
        Fixture f;
        // Both strings share the first argument and differ only in the local: name, which picks
        // which server answers.
        const auto central = EjecutarEn(ArmarCadenaConexion("OrvantaOne", "local:OrvantaOne"),
                                        Command::sql("SELECT IdAgencia FROM SYSDATA"));
        const auto norte = EjecutarEn(ArmarCadenaConexion("OrvantaOne", "local:Agencia02"),
                                      Command::sql("SELECT IdAgencia FROM SYSDATA"));
        QCOMPARE(central.valor(0, 0).str(), QString("01"));
        QCOMPARE(norte.valor(0, 0).str(), QString("02"));
        // Each local server keeps its own data/<name>.db file under the fixture folder, next to
        // Pelk.ini.
        QVERIFY(QFile::exists(f.carpeta() + "/data/Agencia02.db"));
        QVERIFY(QFile::exists(f.carpeta() + "/Pelk.ini"));
    }

    void aServerNameNeverNamesAnotherFile() {
        Fixture f;
        // A local name with ../ parts is refused. The connection stays closed and exactly one
        // message appears, titled "Error", whose text does not contain "Provider".
        CadenaConexion = ArmarCadenaConexion("OrvantaOne", "local:../../etc/passwd");
        AbrirConexion();
        QVERIFY(!Conexion.abierta());
        QCOMPARE(f.seam.mensajes.size(), 1);
        QCOMPARE(f.seam.mensajes[0].titulo, QString("Error"));
        QVERIFY(!f.seam.mensajes[0].texto.contains("Provider"));
        CerrarConexion();
        // Closing a connection that never opened, even twice, must not throw.
        CerrarConexion();  // twice, harmless
    }

    void passwordsAreStoredHashed() {
        // Each hash is salted, so two hashes of the same password differ and neither contains it.
        // Verification is case-sensitive, and a stored plain password never verifies.
        const QString h = localserver::HashClave("ana123");
        QVERIFY(!h.contains("ana123"));
        QVERIFY(h != localserver::HashClave("ana123"));  // salted
        QVERIFY(localserver::VerificarClave("ana123", h));
        QVERIFY(!localserver::VerificarClave("Ana123", h));
        QVERIFY(!localserver::VerificarClave("ana123", "ana123"));
    }

    void hashRoundsFollowTheSetting_data() {
        QTest::addColumn<QByteArray>("valor");
        QTest::addColumn<int>("rondas");
        // A positive number is taken as the round count. An unset variable, 0, or text that is not
        // a number falls back to 600000.
        QTest::newRow("not set") << QByteArray() << 600000;
        QTest::newRow("cheap, for tests") << QByteArray("1000") << 1000;
        QTest::newRow("zero") << QByteArray("0") << 600000;
        QTest::newRow("not a number") << QByteArray("mucho") << 600000;
    }
    void hashRoundsFollowTheSetting() {
        QFETCH(QByteArray, valor);
        const QByteArray antes = qgetenv("ORVANTA_CLAVE_ITERACIONES");
        if (valor.isNull())
            qunsetenv("ORVANTA_CLAVE_ITERACIONES");
        else
            qputenv("ORVANTA_CLAVE_ITERACIONES", valor);
        const int rondas = localserver::IteracionesClave();
        // The variable is restored before QTEST, because a failing QTEST returns from the function
        // and would otherwise leave it changed for later tests.
        qputenv("ORVANTA_CLAVE_ITERACIONES", antes);
        QTEST(rondas, "rondas");
    }

    // User names cannot be found by timing: an unknown user's answer takes
    // as long as a wrong password's.
    void anUnknownUserTakesAsLongAsAKnownOne() {
        Fixture f;
        const QByteArray antes = qgetenv("ORVANTA_CLAVE_ITERACIONES");
        // At 200000 rounds the hash dominates the call's time, so a login that skips hashing would
        // stand out.
        qputenv("ORVANTA_CLAVE_ITERACIONES", "200000");
        f.tabla("UPDATE Usuarios SET Clave = ? WHERE IdUsuario = 'ana'", {localserver::HashClave("ana123")});
        // The server answers on this thread: its processor time is what the
        // hash costs, whatever else the machine is doing.
        auto tiempoDelHilo = [] {
            // CLOCK_THREAD_CPUTIME_ID counts only this thread's processor time. It is combined
            // into nanoseconds as tv_sec times 1e9 plus tv_nsec.
            timespec ts{};
            clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
            return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
        };
        auto login = [&](const QString& usuario) {
            const qint64 antes = tiempoDelHilo();
            const Recordset rs = Ejecutar(Command::proc("ruxGetUsuarios").p("Opcion", "03").p("IdUsuario", usuario)
                                              .p("Contrasena", "equivocada").p("Modulo", "QV"));
            const qint64 ns = tiempoDelHilo() - antes;
            // A login that returns an empty Error counts as -1, which fails the later check that
            // both times are positive.
            return rs["Error"].str().isEmpty() ? qint64(-1) : ns;
        };
        // This first call is not timed, so building the dummy hash once does not count against the
        // unknown user.
        login("nadie");  // the dummy hash is made once
        qint64 conocido = LLONG_MAX, desconocido = LLONG_MAX;
        // The minimum of three runs per user is kept, which drops runs slowed by other work.
        for (int i = 0; i < 3; ++i) {
            conocido = qMin(conocido, login("ana"));
            desconocido = qMin(desconocido, login("nadie"));
        }
        qputenv("ORVANTA_CLAVE_ITERACIONES", antes);
        QVERIFY(conocido > 0 && desconocido > 0);
        // The unknown user must take more than half the known user's time. For example, 80 ms for
        // the known user needs more than 40 ms for the unknown one.
        QVERIFY2(desconocido * 2 > conocido, qPrintable(QString("%1 ns / %2 ns").arg(desconocido).arg(conocido)));
    }

    // A hash weaker than the setting is made again at the next good login.
    void aWeakStoredHashIsMadeAgainAtLogin() {
        Fixture f;
        const QByteArray antes = qgetenv("ORVANTA_CLAVE_ITERACIONES");
        // The hash is stored at 1000 rounds and the setting is then raised to 2000, so the stored
        // hash is weaker than the setting.
        qputenv("ORVANTA_CLAVE_ITERACIONES", "1000");
        f.tabla("UPDATE Usuarios SET Clave = ? WHERE IdUsuario = 'ana'", {localserver::HashClave("ana123")});
        qputenv("ORVANTA_CLAVE_ITERACIONES", "2000");
        auto login = [](const QString& clave) {
            return Ejecutar(Command::proc("ruxGetUsuarios").p("Opcion", "03").p("IdUsuario", "ana")
                                .p("Contrasena", clave).p("Modulo", "QV"))["Error"].str();
        };
        auto guardada = [&] { return f.tabla("SELECT Clave FROM Usuarios WHERE IdUsuario='ana'").valor(0, 0).str(); };
        QVERIFY(!login("otra").isEmpty());
        // The stored form begins with the scheme and round count, separated by $. Checking the
        // prefix shows which round count made it.
        QVERIFY(guardada().startsWith("pbkdf2-sha256$1000$"));  // a wrong password changes nothing
        QCOMPARE(login("ana123"), QString());
        QVERIFY(guardada().startsWith("pbkdf2-sha256$2000$"));
        // The second good login verifies against the new 2000-round hash.
        QCOMPARE(login("ana123"), QString());
        qputenv("ORVANTA_CLAVE_ITERACIONES", antes);
    }
};

ORV_TEST(TestLocalServer)
#include "test_localserver.moc"
