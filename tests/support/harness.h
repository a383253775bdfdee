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
#include "platform/ui/seam_impresion.h"
#include "platform/ui/ventana.h"

#include <memory>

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
    // Every print that the dialog lets through is written as a PDF file in
    // this folder (the fixture's; a folder of the seam's own when empty),
    // never on a printer of the machine; `impresos` lists the files in order.
    QString carpetaImpresos;
    QStringList impresos;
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

private:
    std::unique_ptr<QTemporaryDir> m_carpetaPropia;
};

// The printers a print straight on a named printer finds: none, unless a test
// names some in `instaladas`. A print on one of them is written as a PDF file
// in `carpetaImpresos` (a folder of its own when empty) and recorded. It
// installs itself while it lives, so no test ever reaches a printer of the
// machine.
class ImpresorasSimuladas : public orv::SeamImpresion {
public:
    ImpresorasSimuladas();
    ~ImpresorasSimuladas() override;
    ImpresorasSimuladas(const ImpresorasSimuladas&) = delete;
    ImpresorasSimuladas& operator=(const ImpresorasSimuladas&) = delete;

    struct Impresion {
        QString impresora;
        QString titulo;
        QString pdf;
    };
    QStringList instaladas;
    bool falla = false;  // every print fails, as a printer out of order
    QString carpetaImpresos;
    QList<Impresion> impresiones;

    QStringList printers() override { return instaladas; }
    bool printOn(const QString& printer, const QString& title,
                 const std::function<bool(QPrinter&)>& draw) override;

private:
    std::unique_ptr<QTemporaryDir> m_propia;
    orv::SeamImpresion* m_previo = nullptr;
};

// The workstation's printers of a test program: installed at its start, so
// that a print that names a printer finds none of the machine's. Each
// Fixture empties it and points it at its folder.
ImpresorasSimuladas& ImpresorasDeLaEstacion();

// The text of a PDF file, laid out as printed (pdftotext -layout).
QString TextoPdf(const QString& archivo);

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
    // The workstation's printers: none unless the test names some. A test
    // may also install printers of its own over them.
    ImpresorasSimuladas& impresoras;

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

// The id of a process that has ended (a child made and waited for): what a
// start that was stopped leaves in the names of its temporary files.
qint64 PidTerminado();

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
