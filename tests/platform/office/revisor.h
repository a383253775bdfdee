#pragma once
// Looks into .xlsx packages on its own (the zip read by Python, the XML here,
// not through the services under test), so that the tests check what a
// spreadsheet program would find in the files.
#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

namespace officetest {

// Every entry of a zip archive with its uncompressed content; empty when the
// archive cannot be read. Read by Python's zipfile.
QMap<QString, QByteArray> entradas(const QString& ruta);
// Writes a zip archive with these entries in this order (deflated, or stored
// without compression). False when it could not.
bool crearZip(const QString& ruta, const QList<QPair<QString, QByteArray>>& partes, bool almacenado = false);

// A cell as stored: its raw value and the look that its style gives it.
struct Vista {
    bool existe = false;
    QString tipo;      // the t attribute ("" for a number)
    QString valor;     // <v>, the inline text, or the shared string it points to
    bool formula = false;
    int estilo = 0;    // the s attribute
    QString formato;   // number format code ("General" for id 0, "@" for 49...)
    QString relleno;   // fgColor rgb of a solid fill ("" when none)
    QString fuente;    // font colour rgb ("" when automatic)
    bool negrita = false;
};

// The cell `ref` ("B2") of the sheet part `parte` ("xl/worksheets/sheet1.xml").
Vista celda(const QString& ruta, const QString& parte, const QString& ref);

// The cell references of a sheet part in document order, rows separated by "|":
// "A1 B1|A2 C2".
QString orden(const QString& ruta, const QString& parte);

// A check by Python's zipfile and XML parser: "" when every entry passes its
// check sum and every XML part parses, else what failed.
QString comprobarConPython(const QString& ruta);

// Runs a Python script of the data folder with arguments; returns its exit code.
int python(const QString& script, const QStringList& argumentos, QString* salida = nullptr);

QString datos(const QString& nombre);

}  // namespace officetest
