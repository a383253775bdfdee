#pragma once
// Shared routines that read a small piece of company data: the server's
// date, the next document number, currencies, named parameters, account and
// supplier names; the filling of a data combo from a query; and the layout
// of an account number in the installation's account mask.
//
// Each database routine is one complete call on the session connection
// (open, run, read, close). Database errors are not trapped: DbError reaches
// the caller.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>

#include "platform/db/command.h"
#include "platform/ui/medidas.h"

class QComboBox;
class QLineEdit;
class QWidget;

namespace orv {

// The accounting-account mask of the installation ("#" one digit, any other
// character a separator); set by the installation data at login.
inline QString ContaFormatoCuentas;

// The database server's current date and time.
QDateTime FechaServidor();

// The next number of a document type ("SGTO" ...).
int Correlativo(const QString& tipo);

// Empties the box, adds one entry per currency, "USD   - DOLARES" (the code
// padded to 5, " - ", the description), and selects the first entry. The
// windows read the code back as the first five characters, trimmed.
void CargarMonedas(QComboBox* combo);

// The rows of a two-column choice list: per result row of the command, the
// shown column and the key column (a null gives an empty column); column
// names are matched without regard to letter case. With `filaTodos`, a first
// row with `textoTodos` and the key "0" when `tipoTodos` is "N", else empty.
QVector<QStringList> FilasComboLista(const Command& comando, const QString& columnaMostrar,
                                     const QString& columnaClave, bool filaTodos = false,
                                     const QString& tipoTodos = QString(),
                                     const QString& textoTodos = QString());

namespace detalle {

template <class Combo>
void reiniciarCombo(Combo* c) {
    if constexpr (requires { c->setFlat(true); }) c->setFlat(true);
    if constexpr (requires { c->Clear(); })
        c->Clear();
    else if constexpr (requires { c->clear(); })
        c->clear();
    if constexpr (requires { c->setColumnHidden(1, true); }) c->setColumnHidden(1, true);
    if constexpr (requires { c->setText(QString()); })
        c->setText(QString());
    else if constexpr (requires { c->setEditText(QString()); })
        c->setEditText(QString());
    SetTag(c, QString());
}

template <class Combo>
void agregarFila(Combo* c, const QStringList& fila) {
    if constexpr (requires { c->AddItem(QString()); })
        c->AddItem(fila.join(QLatin1Char(';')));
    else
        c->addItem(fila.value(0), fila.value(1));  // a plain combo box keeps the key as item data
}

}  // namespace detalle

// Resets a data combo (list emptied, second column hidden, text and Tag
// emptied) and fills it with the rows of FilasComboLista, each added as
// "shown;key". The windows copy the chosen row's key into the combo's Tag.
template <class Combo>
void LlenarComboLista(Combo* combo, const QString& columnaMostrar, const QString& columnaClave,
                      const Command& comando, bool filaTodos = false,
                      const QString& tipoTodos = QString(), const QString& textoTodos = QString()) {
    detalle::reiniciarCombo(combo);
    const QVector<QStringList> filas =
        FilasComboLista(comando, columnaMostrar, columnaClave, filaTodos, tipoTodos, textoTodos);
    for (const QStringList& fila : filas) detalle::agregarFila(combo, fila);
}

// The value of a named parameter of table Parametros; empty when the
// parameter is missing or its value is null.
QString LeerParametro(const QString& nombre);

// True when the server answers that the parameter is set (Existe = 1).
bool ExisteParametro(const QString& nombre);

// The name of an accounting account; empty when it does not exist.
QString CuentaContable(const QString& numero);

// An account number (digits only) laid out in ContaFormatoCuentas: in full,
// or cut at any separator of the mask (a summary account, with no trailing
// separator); "Error" when its length falls inside a group of digits or
// exceeds the mask; empty with an empty mask. Counts with Contador.
QString FormatoCuenta(const QString& numero);

// Looks up the supplier code typed in `codigo`: when it exists, writes the
// supplier's name into `nombre` (a QLineEdit or a QLabel) and returns true;
// otherwise empties both fields and returns false.
bool ValidarProveedor(QLineEdit* codigo, QWidget* nombre);

// For the designated users only (the ids listed, comma-separated, in the
// environment variable ORVANTA_MOSTRARSQL_USUARIOS), shows the command text
// in an input box titled "Query" so that it can be copied; the answer is
// ignored. Does nothing for every other user.
void MostrarSQL(const QString& texto);

}  // namespace orv
