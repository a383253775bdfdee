#pragma once
// The catalog windows: a list window that shows a catalog's rows and an
// editor window that creates or changes one row. Each catalog fills one of
// the two bases with a small description of its own (columns, read mode,
// buttons, hand-over, fields, checks, answer protocol, what follows a
// success) and keeps in its own class what only it does (the command it
// writes, the record it reads, what it clears).
#include <QList>
#include <QPair>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>

#include "platform/db/command.h"
#include "platform/db/recordset.h"
#include "platform/ui/ventana.h"

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidgetItem;
class QVBoxLayout;

namespace orv {

class ListView;
class Toolbar;

// ---------------------------------------------------------------- lists

// When a list reads its rows: every time it becomes the active window; once
// when it loads and again when its editor saves (its public reader); or only
// when the user searches with the box `Consulta` (and after a save).
enum class LecturaLista { AlActivar, AlCargar, AlBuscar };

// Picture buttons "Nuevo", "Modificar", "Eliminar", "Salida" (cNuevo ...), or
// a toolbar `Toolbar1` whose buttons are told apart by their keys.
enum class AspectoLista { Botones, Barra };

struct ColumnaLista {
    QString titulo = {};               // heading
    QString campo = {};                // result column; the first column is the row's text (its id)
    double twips = 1440;          // 0: hidden
    QString formato = {};         // display format of a number; empty: the value as it comes
    Qt::Alignment alineacion = Qt::AlignLeft;
    bool nuloCero = false;        // a null shows as 0 (else as empty)
};

struct BotonBarra {
    QString clave = {};
    QString caption = {};
    QString tip = {};
};

struct DescripcionLista {
    QString clase = {};                // window class
    QString caption = {};              // window caption
    QString titulo = {};               // the heading above the list ("•  ...")
    AspectoLista aspecto = AspectoLista::Botones;
    LecturaLista lectura = LecturaLista::AlActivar;
    // The read; for a search list it receives the text of `Consulta`.
    std::function<Command(const QString& consulta)> leer = {};
    QList<ColumnaLista> columnas = {};
    int ordenarPor = -1;          // sorted mode on this column (ascending), whatever the server's order
    QString editor = {};               // the editor's class
    QString cajaId = {};               // the editor's id box; empty: the editor's Tag takes the id
    QString marcador = QStringLiteral("Auto..");  // written into the id box for a new record; empty: nothing
    QList<QPair<int, QString>> copiar = {};  // further columns copied into the editor's boxes on "Modificar"
    bool deshabilitarEnNuevo = true;
    bool enterModifica = false;   // Enter on the list acts as "Modificar"
    bool eliminarInactivo = true; // a delete without action is shown disabled
    QList<BotonBarra> barra = {};      // toolbar look: its buttons (N, M, E, S and the catalog's own)
    int largoConsulta = 100;
    QSize tamano = QSize(8000, 5500);  // twips
};

class ListaCatalogo : public Ventana {
    Q_OBJECT
public:
    explicit ListaCatalogo(DescripcionLista d);

    const DescripcionLista& descripcion() const { return m_d; }

    ListView* lvData = nullptr;
    QLineEdit* Consulta = nullptr;   // search lists only
    QPushButton* cNuevo = nullptr;   // button look
    QPushButton* cModificar = nullptr;
    QPushButton* cEliminar = nullptr;
    QPushButton* cSalida = nullptr;
    Toolbar* Toolbar1 = nullptr;     // toolbar look

    // Empties the list and reads its rows (the search runs with the box's text).
    Q_INVOKABLE void Leer();
    void Nuevo();
    void Modificar();

protected:
    void Cargar() override;
    void Activar() override;
    void AlCerrar() override;

    // Writes the selected row into the editor before it is shown; by default
    // the id into the id box (or the Tag) and the columns of `copiar`.
    virtual void PasarFila(Ventana* editor, QTreeWidgetItem* fila);
    // The catalog's own toolbar keys and its delete ("E"); nothing by default.
    virtual void Accion(const QString& clave) { Q_UNUSED(clave); }
    virtual void Eliminar() {}
    // Runs right before the editor shows, for a new record and a stored one:
    // what a catalog hands its editor besides the row; nothing by default.
    virtual void AntesDeMostrar(Ventana* editor, bool nuevo) {
        Q_UNUSED(editor);
        Q_UNUSED(nuevo);
    }

    // The text a column shows for a field of a row.
    QString TextoColumna(const ColumnaLista& c, const Recordset& rs) const;
    QVBoxLayout* raiz() const { return m_raiz; }

private:
    void AbrirEditor(bool nuevo);
    DescripcionLista m_d;
    QVBoxLayout* m_raiz = nullptr;
};

// -------------------------------------------------------------- editors

// How a write answers: a numeric status (ERRNUM or ERR, 0 = success) with
// its text (ERRDESC or ERROR); the text alone (ERRDESC, empty = success);
// the text column Error (empty = success); or nothing read (an Error an
// answer carries all the same is shown).
enum class Respuesta { ErrnumErrdesc, ErrnumError, ErrErrdesc, Errdesc, Error, Ninguna };

// What follows a successful save: close (after the list's reader); stay open
// in modify mode with the id the server returned; or ask whether to enter
// another record after an insert (an update says so and closes).
enum class TrasGrabar { Cerrar, QuedarModificando, PreguntarOtro };

// Field rules.
enum Regla : unsigned {
    SeleccionarTodo = 1,   // selects its whole text on gaining the focus
    Mayusculas = 2,        // typed letters into capitals, ñ too
    Minusculas = 4,        // typed letters into small letters
    Decimal = 8,           // digits and one decimal point
    Entero = 16,           // digits only
    SoloLectura = 32,      // takes no keys (id boxes, boxes filled by a pick list)
};

struct CampoEditor {
    QString nombre = {};
    QString etiqueta = {};             // caption beside it
    int largo = 0;                // maximum length; 0: none
    unsigned reglas = 0;
    std::function<void()> consulta = {};  // pick list on F1 or a double click
    double ancho = 0;             // twips; 0: the whole row
};

struct Validacion {
    std::function<bool()> falla = {};  // true when the check fails
    QString mensaje = {};
    QString titulo = QStringLiteral("ERROR");
    QString foco = {};            // the field that takes the focus; empty: none
};

struct DescripcionEditor {
    QString clase = {};
    QString caption = {};
    QString titulo = {};               // the heading ("•  ..."); empty: none
    QString lista = {};                // the opener; empty: FormaOrigen
    QString cajaId = {};               // the id box (first field)
    QList<CampoEditor> campos = {};
    Respuesta respuesta = Respuesta::Error;
    QString tituloError = QStringLiteral("ERROR");  // title of a refusal
    TrasGrabar tras = TrasGrabar::Cerrar;
    QString lectorLista = {};          // the list's public reader run after a success ("GetAFiscal")
    bool recortar = false;        // trim the text fields and write them back before the checks
    bool auditoria = false;       // the block "Informacion de Auditoria"
    bool auditoriaNA = false;     // a null user or date shows "N/A"
    bool leerUnaVez = true;       // the record is read at the first activation only
    QSize tamano = QSize(7000, 3200);  // twips
};

class EditorCatalogo : public Ventana {
    Q_OBJECT
public:
    explicit EditorCatalogo(DescripcionEditor d);

    const DescripcionEditor& descripcion() const { return m_d; }
    QLineEdit* caja(const QString& nombre) const;

    QPushButton* btActualizar = nullptr;
    QPushButton* btRegresar = nullptr;
    QLabel* IdUsuarioCrea = nullptr;
    QLabel* FechaCrea = nullptr;
    QLabel* IdUsuarioModifica = nullptr;
    QLabel* FechaModifica = nullptr;

    // The save: checks, the write, its answer, what follows.
    void Grabar();

protected:
    void Cargar() override;
    void Activar() override;
    void AlCerrar() override;

    // The checks in order; the first failure stops the save.
    virtual QList<Validacion> Validaciones() = 0;
    // The write command (insert when NuevoRegistro = -1, update when 0).
    virtual Command Escritura() = 0;
    // Runs the write; a catalog doubled on branches runs it central first
    // (EscribirCentralPrimero) and gives false to stop.
    virtual bool Escribir(const Command& c, Recordset& respuesta);
    // Reads the stored record into the fields (modify mode).
    virtual void LeerRegistro() {}
    // Clears the fields to take another record: the id box "Auto...", the
    // other fields emptied, the focus in the first field.
    virtual void LimpiarCampos();
    // Stay open in modify mode with the id the server answered.
    virtual void QuedarModificando(const Recordset& respuesta) { Q_UNUSED(respuesta); }

    // Fills the audit labels from a record.
    void MostrarAuditoria(const Recordset& rs);
    // Where a window adds controls of its own, under the fields.
    QVBoxLayout* zona() const { return m_zona; }
    QGridLayout* rejilla() const { return m_rejilla; }
    bool leido() const { return m_leido; }

    // Check helpers.
    Validacion Vacio(const QString& campo, const QString& mensaje, const QString& titulo = QStringLiteral("ERROR"));

private:
    bool Exito(const Recordset& rs, QString& mensaje) const;
    DescripcionEditor m_d;
    QVBoxLayout* m_zona = nullptr;
    QGridLayout* m_rejilla = nullptr;
    bool m_leido = false;
};

// ------------------------------------------------------------- helpers

// An id box's text as the write sends it bare: a whole number when it is
// one, NULL when empty, else the text itself.
QVariant IdSinComillas(const QString& texto);

// The audit block's date: "dd-MMM-yyyy HH:MM:SS AMPM"; a null gives "" (or
// the replacement).
QString FechaAuditoria(const Campo& c, const QString& nulo = QString());

// Central-first double write of branch installations.
// A branch: this installation's agency differs from the central agency.
bool EsSucursal();
// The id-giving option: on the central server at a branch, on the session's
// server otherwise.
Recordset PedirIdCentral(const Command& c);
// At a branch, runs the write on the central server first; a non-empty Error
// is shown (information icon, "Error") and stops the save (false): nothing
// is written locally. Then (and on the central installation only this) the
// identical command runs on the session's server, its answer in `local`.
// At a branch a refusal or a failure of that second write leaves the record
// on the central server only: it is told with AvisarSoloEnCentral (the
// record named by `registro`) and gives false, so that the editor stays
// open for the retry.
bool EscribirCentralPrimero(const Command& c, Recordset& local, const QString& registro);
// The message of a record that the central server took and this branch's
// did not: the reason, which server holds the record and that "Grabar"
// again completes it (information icon, "Error"). `registro` names the
// record as a sentence begins ("El proveedor P0033").
void AvisarSoloEnCentral(const QString& motivo, const QString& registro);

}  // namespace orv
