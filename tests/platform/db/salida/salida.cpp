// A program that ends by returning from main() while the program still keeps
// its ODBC connection (the session connection and the kept connections hold
// it), against a plain SQLite file through SQLite's ODBC driver. Its end
// must close the connection in order: the test build's sanitizers report any
// use of what is already gone, and the exit code then fails the test. Exit
// code 77 (a skip) when the driver is not installed.
#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdio>

#include "platform/db/backend.h"
#include "platform/db/conexion.h"

int main(int argc, char** argv) {
    QTemporaryDir dir;
    QCoreApplication app(argc, argv);
    qputenv("ORVANTA_ODBC_DRIVER", "SQLite3");
    qputenv("ORVANTA_DB_PASSWORD", "x");
    orv::CadenaConexion = orv::ArmarCadenaConexion(dir.filePath(QStringLiteral("salida.db")), QStringLiteral("srv"));
    try {
        orv::BackendPara(orv::CadenaConexion);
    } catch (const orv::DbError& e) {
        std::fprintf(stderr, "SQLite ODBC driver not available: %s\n", qPrintable(e.texto()));
        return 77;
    }
    try {
        orv::Ejecutar(orv::Command::sql(QStringLiteral("CREATE TABLE t (n INTEGER)")));
        orv::Ejecutar(orv::Command::sql(QStringLiteral("INSERT INTO t VALUES (?)"), {7}));
        if (orv::Ejecutar(orv::Command::sql(QStringLiteral("SELECT n FROM t"))).valor(0, 0).i() != 7) {
            std::fprintf(stderr, "the row read back is not the one written\n");
            return 1;
        }
    } catch (const orv::DbError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.texto()));
        return 1;
    }
    return 0;
}
