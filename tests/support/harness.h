#pragma once
// The window test harness: a fresh embedded server with its demo data in a
// temporary program folder, a logged-in session, the scripted seam that
// records every message and answers from a script, and the list of commands
// that reached the database.
#include <QList>
#include <QPointer>
#include <QQueue>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/db/conexion.h"
#include "platform/ui/controls/grid.h"
#include "platform/ui/seam.h"
#include "platform/ui/ventana.h"

namespace orvtest {

struct Mensaje {
    QString texto;
    QString titulo;
    orv::MsgIcon icono;
    orv::MsgButtons botones;
};

class ScriptedSeam : public orv::Seam {
public:
    // What the user sees and does.
    QList<Mensaje> mensajes;
    QQueue<orv::MsgResult> respuestas;  // answers to Yes/No boxes; Yes when empty
    QQueue<QString> entradas;           // answers to input boxes; "" when empty
    QQueue<QString> archivos;           // answers to file dialogs; "" (cancel) when empty
    QQueue<long> colores;               // answers to colour dialogs; a negative one or none cancels
    int dialogosColor = 0;              // colour dialogs shown
    QList<orv::FileDialogRequest> dialogos;
    bool imprimir = true;               // answer of the printer dialog
    QStringList documentos;             // files and addresses opened
    QStringList programas;              // "program arg1 arg2 ..."
    bool otraCopia = false;
    bool iniciarFalla = false;
    int finPrograma = -1;               // the code of the program's end, -1 while running
    // Runs while a message is "shown" (e.g. to look at the screen then).
    std::function<void(const Mensaje&)> alMostrar;

    orv::MsgResult message(const QString& text, const QString& title, orv::MsgIcon icon,
                           orv::MsgButtons buttons) override;
    QString input(const QString& prompt, const QString& title, const QString& defaultText) override;
    QString fileDialog(const orv::FileDialogRequest& request) override;
    bool printDialog(QPrinter& printer) override;
    bool openDocument(const QString& pathOrUrl) override;
    bool startProgram(const QString& program, const QStringList& arguments, bool minimized) override;
    bool otherCopyRunning() override { return otraCopia; }
    [[noreturn]] void endProgram(int code) override;
    bool colorDialog(long& color) override;

    QStringList textos() const;  // the messages' texts, in order
    void limpiar() { mensajes.clear(); }
};

struct ComandoEnviado {
    QString servidor;
    QString texto;
};

class Fixture {
public:
    // Creates the program folder and the embedded servers; logs a session in
    // as `usuario` (a demo user) unless `usuario` is empty.
    explicit Fixture(const QString& usuario = QStringLiteral("ana"));
    ~Fixture();
    Fixture(const Fixture&) = delete;

    QString carpeta() const { return m_dir.path(); }
    ScriptedSeam seam;

    // Commands that reached the database, as their text.
    QList<ComandoEnviado> enviados;
    QStringList comandos() const;            // texts only
    QStringList comandosCon(const QString& fragment) const;
    void olvidarComandos() { enviados.clear(); }

    // A query straight on a server's tables (not recorded).
    orv::Recordset tabla(const QString& sql, const QVariantList& binds = {},
                         const QString& servidor = QStringLiteral("OrvantaOne"));

    // Opens a window through the registry as the program would, shows it and
    // waits until it is the active window.
    orv::Ventana* abrir(const QString& clase);
    template <class T>
    T* abrir(const QString& clase) {
        return dynamic_cast<T*>(abrir(clase));
    }

private:
    QTemporaryDir m_dir;
    orv::Seam* m_previo = nullptr;
};

// Waits (processing events) until the window is the active window.
bool esperarActiva(QWidget* w, int ms = 3000);
// A control of a window, by name, failing the test when missing.
template <class T>
T* ctl(QWidget* ventana, const QString& nombre) {
    T* c = ventana ? ventana->findChild<T*>(nombre) : nullptr;
    if (!c) qWarning("control %s not found", qPrintable(nombre));
    return c;
}

// Types a text into a grid's cell as a user does: the cell's editor, the
// old text cleared, Enter.
void escribirCelda(orv::Grid* g, int fila, int col, const QString& texto);

}  // namespace orvtest
