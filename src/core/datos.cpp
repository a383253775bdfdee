/*
 * Small database lookups shared by the windows. Each runs one Ejecutar call on a Command, either
 * plain SQL or a stored procedure, and reads the Recordset by column name. Two helpers use no
 * database: FormatoCuenta lays out an account number with the mask in ContaFormatoCuentas, and
 * MostrarSQL shows a query text only to users listed in an environment variable.
 */
#include "core/datos.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcessEnvironment>

#include "core/funciones.h"
#include "core/session.h"
#include "platform/db/conexion.h"
#include "platform/ui/seam.h"

namespace orv {

QDateTime FechaServidor() {
    const Recordset rs = Ejecutar(Command::sql(QStringLiteral("SELECT GETDATE() AS FECHA")));
    // The date comes from the database server's clock, not this machine's, and is read from the
    // first row.
    return rs[QStringLiteral("FECHA")].fechaHora();
}

int Correlativo(const QString& tipo) {
    // The procedure always answers one row.
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetCorrelativo")).p(QStringLiteral("TIPO"), tipo));
    // The procedure's value is narrowed to int.
    return int(rs[QStringLiteral("CORRELATIVO")].entero());
}

void CargarMonedas(QComboBox* combo) {
    combo->clear();
    const Recordset rs =
        Ejecutar(Command::proc(QStringLiteral("ruxGetMonedas")).p(QStringLiteral("OPCION"), QStringLiteral("A")));
    for (int i = 0; i < rs.RecordCount(); ++i) {
        combo->addItem(AlinearTexto(rs.valor(i, QStringLiteral("IDMONEDA")).str(), 5, QStringLiteral("D")) +
                       QStringLiteral(" - ") + rs.valor(i, QStringLiteral("DESCRIPCION")).str());
    }
    combo->setCurrentIndex(0);
}

QVector<QStringList> FilasComboLista(const Command& comando, const QString& columnaMostrar,
                                     const QString& columnaClave, bool filaTodos,
                                     const QString& tipoTodos, const QString& textoTodos) {
    QVector<QStringList> filas;
    if (filaTodos)
        filas.append({textoTodos, tipoTodos == QLatin1String("N") ? QStringLiteral("0") : QString()});
    const Recordset rs = Ejecutar(comando);
    for (int i = 0; i < rs.RecordCount(); ++i)
        filas.append({rs.valor(i, columnaMostrar).str(), rs.valor(i, columnaClave).str()});
    return filas;
}

QString LeerParametro(const QString& nombre) {
    const Recordset rs =
        Ejecutar(Command::sql(QStringLiteral("Select Valor From Parametros Where Parametro=?"), {nombre}));
    // An empty result gives an empty text instead of reading a row that is not there.
    if (rs.vacio()) return QString();
    return rs[QStringLiteral("Valor")].str();
}

bool ExisteParametro(const QString& nombre) {
    const Recordset rs =
        Ejecutar(Command::proc(QStringLiteral("ruxGetParametro")).p(QStringLiteral("Parametro"), nombre));
    return short(rs[QStringLiteral("Existe")].entero()) == 1;
}

QString CuentaContable(const QString& numero) {
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetContaCuentas"))
                                      .p(QStringLiteral("Opcion"), QStringLiteral("07"))
                                      .p(QStringLiteral("IdCuenta"), numero));
    if (rs.RecordCount() == 0) return QString();
    return rs[QStringLiteral("Cuenta")].str();
}

QString FormatoCuenta(const QString& numero) {
    QString mascara = ContaFormatoCuentas;
    if (mascara.isEmpty()) return QString();
    // A mask that does not end in '#' loses its last character, so a trailing separator is dropped
    // before the layout.
    if (!mascara.endsWith('#')) mascara.chop(1);
    QString texto;
    int usados = 0;
    bool cortada = false;
    // The loop index is the shared Contador, so its value is left changed for other code that uses
    // it.
    for (Contador = 1; Contador <= mascara.size(); ++Contador) {
        const QChar c = mascara[Contador - 1];
        if (c == '#') {
            ++usados;
            if (usados <= numero.size()) texto += numero[usados - 1];
        } else if (numero.size() == usados) {
            cortada = true;
            break;
        } else {
            texto += c;
        }
    }
    // "1234" uses all four '#' and gives "12-34"; "12345" runs past the mask with one digit unused
    // and gives "Error".
    if (cortada || usados == numero.size()) return texto;
    return QStringLiteral("Error");
}

bool ValidarProveedor(QLineEdit* codigo, QWidget* nombre) {
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetProveedores"))
                                      .p(QStringLiteral("OPCION"), QStringLiteral("D"))
                                      .p(QStringLiteral("IDPROVEEDOR"), codigo->text()));
    const bool existe = rs.RecordCount() > 0;
    const QString texto = existe ? rs[QStringLiteral("NOMBRE")].str() : QString();
    // A widget that is neither a QLineEdit nor a QLabel gets no text, but the result is still
    // returned.
    if (auto* caja = qobject_cast<QLineEdit*>(nombre))
        caja->setText(texto);
    else if (auto* etiqueta = qobject_cast<QLabel*>(nombre))
        etiqueta->setText(texto);
    // An unknown code is cleared from its box, and the name field is already empty.
    if (!existe) codigo->setText(QString());
    return existe;
}

void MostrarSQL(const QString& texto) {
    const QString lista = QProcessEnvironment::systemEnvironment().value(QStringLiteral("ORVANTA_MOSTRARSQL_USUARIOS"));
    bool designado = false;
    // Ids are compared after trimming, so the list "ana, luis" matches "luis". An empty current
    // user never matches.
    for (const QString& id : lista.split(',', Qt::SkipEmptyParts))
        if (!UsuarioActual.isEmpty() && id.trimmed() == UsuarioActual) designado = true;
    if (!designado) return;
    InputBox(QStringLiteral("Query"), QStringLiteral("Query"), texto);
}

}  // namespace orv
