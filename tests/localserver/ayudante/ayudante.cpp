// A second copy of the program, as far as the embedded server goes: opens a
// server of a program folder and writes rows into it, so that tests can run
// several copies at once. Arguments: program folder, "normal", "otra"
// (other family files) or "detenida" (family files whose demo data never
// ends loading, so that a test can kill a first start while it makes the
// database), rows to write, milliseconds between rows, a label.
// Prints "listo" once the server is open, then what it found and wrote.
#include <QCoreApplication>
#include <QThread>
#include <cstdio>

#include "localserver/server.h"
#include "platform/base/paths.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 6) return 64;
    if (a[2] == QLatin1String("otra"))
        localserver::AgregarFamilia(QStringLiteral("zz_prueba.sql"), QByteArrayLiteral(
            "-- @schema\n"
            "CREATE TABLE PruebaNueva (Id INTEGER PRIMARY KEY, Texto TEXT);\n"
            "-- @demo\n"
            "ALTER TABLE Monedas ADD COLUMN Pais TEXT DEFAULT 'GT';\n"
            "INSERT INTO PruebaNueva VALUES (1, 'uno');\n"
            "INSERT INTO Monedas (IDMONEDA, DESCRIPCION) VALUES ('ZZZ', 'NUEVA');\n"));
    if (a[2] == QLatin1String("detenida"))
        localserver::AgregarFamilia(QStringLiteral("zz_zz_detenida.sql"), QByteArrayLiteral(
            "-- @demo\n"
            "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) SELECT x FROM c WHERE x < 0;\n"));
    orv::EstablecerCarpetaPrograma(a[1]);
    try {
        localserver::Instalar();
        localserver::Servidor& s = localserver::ServidorLocal(QStringLiteral("OrvantaOne"));
        std::printf("listo\n");
        std::fflush(stdout);
        const int filas = a[3].toInt();
        for (int i = 0; i < filas; ++i) {
            s.execute(orv::Command::sql("INSERT INTO Parametros (Parametro, Valor) VALUES (?, ?)",
                                        {QStringLiteral("p_%1_%2").arg(a[5]).arg(i), a[5]}));
            if (a[4].toInt() > 0) QThread::msleep(a[4].toULong());
        }
        const auto contar = [&](const QString& sql) {
            try {
                return s.execute(orv::Command::sql(sql)).valor(0, 0).entero();
            } catch (const orv::DbError&) {
                return qint64(-1);
            }
        };
        std::printf("zzz=%lld nueva=%lld\n", qlonglong(contar("SELECT COUNT(*) FROM Monedas WHERE IDMONEDA='ZZZ'")),
                    qlonglong(contar("SELECT COUNT(*) FROM PruebaNueva")));
    } catch (const orv::DbError& e) {
        std::printf("ERROR %s\n", qPrintable(e.texto()));
        return 2;
    }
    localserver::CerrarServidores();
    return 0;
}
