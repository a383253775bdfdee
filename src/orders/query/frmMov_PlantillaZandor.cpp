#include "orders/query/frmMov_PlantillaZandor.h"

#include <QApplication>
#include <QStyle>

#include "core/menu.h"
#include "core/session.h"
#include "platform/base/valnumero.h"
#include "platform/db/conexion.h"
#include "platform/office/parche.h"
#include "platform/ui/controls/grid.h"
#include "platform/ui/controls/toolbar.h"
#include "platform/ui/seam.h"

namespace orv {

namespace {

using office::celda;

// The last row the load reads; it ends there as at an empty first cell.
const int kUltimaFila = 100000;
// These are indexes passed to office::colorPaleta for the error and success fills.
const int kRojo = 3;
const int kVerde = 43;

// Each call in this window starts here; callers add their own parameters after Opcion.
Command Plantilla(int opcion) {
    return Command::proc(QStringLiteral("ruxSetPlantillaZ")).p(QStringLiteral("Opcion"), opcion);
}

// A failure that ends the load with its description.
struct ErrorCarga {
    // This text is shown as it stands in the error box.
    QString texto;
};

// Returns the cell's text. A cell holding an error ends the whole load, naming the cell's
// reference and its error text.
QString Texto(const office::Filas& filas, int fila, int col) {
    const QVariant v = celda(filas, fila, col);
    if (office::esError(v))
        throw ErrorCarga{QStringLiteral("La celda %1 tiene el error %2.")
                             .arg(office::referenciaCelda(fila, col), office::textoCelda(v))};
    return office::textoCelda(v);
}

// A cell holding an error, or one that numeroCelda cannot read as a number, ends the load with the
// cell's reference.
double Numero(const office::Filas& filas, int fila, int col) {
    const QVariant v = celda(filas, fila, col);
    const auto n = office::esError(v) ? std::nullopt : office::numeroCelda(v);
    if (!n) throw ErrorCarga{QStringLiteral("La celda %1 no tiene un numero.").arg(office::referenciaCelda(fila, col))};
    return *n;
}

// Works like Numero, but accepts only what enteroCelda reads as a whole number.
qint32 Entero(const office::Filas& filas, int fila, int col) {
    const QVariant v = celda(filas, fila, col);
    const auto n = office::esError(v) ? std::nullopt : office::enteroCelda(v);
    if (!n) throw ErrorCarga{QStringLiteral("La celda %1 no tiene un numero entero.").arg(office::referenciaCelda(fila, col))};
    return *n;
}

// The length the check counts: an apostrophe counts twice.
int LargoDoblado(const QString& s) { return int(s.size() + s.count(QLatin1Char('\''))); }

}  // namespace

frmMov_PlantillaZandor::frmMov_PlantillaZandor() : Ventana(QStringLiteral("frmMov_PlantillaZandor")) {
    setWindowTitle(QStringLiteral("Carga de Plantillas de Zapatos"));
    setFixedSize(tw(10935), tw(6630));
    // Each button carries a one-letter key, which is what the ButtonClick handler below matches
    // on.
    Toolbar1 = new Toolbar(QStringLiteral("Toolbar1"), this);
    Toolbar1->setGeometry(0, 0, tw(10935), tw(690));
    Toolbar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    Toolbar1->AgregarBoton(QStringLiteral("Cargar"), QStringLiteral("C"), QStringLiteral("Cargar Plantilla"),
                           style()->standardIcon(QStyle::SP_DialogOpenButton));
    Toolbar1->AgregarBoton(QStringLiteral("Eliminar"), QStringLiteral("E"), QStringLiteral("Eliminar Plantilla"),
                           style()->standardIcon(QStyle::SP_TrashIcon));
    Toolbar1->AgregarBoton(QStringLiteral("Codigos"), QStringLiteral("O"), QStringLiteral("Generar Codigos"),
                           style()->standardIcon(QStyle::SP_FileDialogListView));
    Toolbar1->AgregarBoton(QStringLiteral("Ingresar"), QStringLiteral("I"), QStringLiteral("Ingresar Existencia"),
                           style()->standardIcon(QStyle::SP_DialogApplyButton));
    Toolbar1->AgregarBoton(QStringLiteral("Salida"), QStringLiteral("S"), QString(),
                           style()->standardIcon(QStyle::SP_DialogCloseButton));
    // The hidden column 1 keeps the template id that Seleccionada reads.
    vsData = new Grid(QStringLiteral("vsData"), this);
    vsData->setGeometry(tw(120), tw(780), tw(10695), tw(5730));
    vsData->setCols(5);
    vsData->setRows(1);
    vsData->setFixedRows(1);
    vsData->setFixedCols(1);
    const char* const titulos[] = {"", "IdTabla", "Nombre", "Fecha", "Estado"};
    for (int c = 0; c < 5; ++c) vsData->setTextMatrix(0, c, QString::fromLatin1(titulos[c]));
    vsData->setColWidth(0, 240);
    vsData->setColHidden(1, true);
    vsData->setEditable(false);
    vsData->setSeleccionPorFila(true);

    on(Toolbar1, &Toolbar::ButtonClick, [this](const QString& key) {
        if (key == QLatin1String("C")) CargarPlantilla();
        else if (key == QLatin1String("E")) Eliminar();
        else if (key == QLatin1String("O"))
            Procesar(6, {"zandorCargaZapatos", "zandorCargaPreZapatos", "zandorGeneraLotes", "zandorPrecios"});
        else if (key == QLatin1String("I"))
            Procesar(7, {"zandorGeneraOC", "zandorArticulosOC", "zandorAutorizaOC", "zandorIngresaOC", "zandorValidaOC"});
        else if (key == QLatin1String("S")) close();
    });
}

void frmMov_PlantillaZandor::Cargar() { Listar(); }

void frmMov_PlantillaZandor::AlCerrar() { MostrarMenu(); }

void frmMov_PlantillaZandor::Listar() {
    vsData->setRows(1);
    const Recordset rs = Ejecutar(Plantilla(3));
    for (int r = 0; r < rs.RecordCount(); ++r) {
        vsData->AddItem();
        const int f = vsData->Rows() - 1;
        vsData->setTextMatrix(f, 1, rs.valor(r, "IdPlantilla").str());
        vsData->setTextMatrix(f, 2, rs.valor(r, "Nombre").str());
        vsData->setTextMatrix(f, 3, rs.valor(r, "Fecha").str());
        vsData->setTextMatrix(f, 4, rs.valor(r, "Estado").str());
    }
    vsData->AutoSize(2, 4);
}

// Returns -1 when there are no data rows or the title row is current. Eliminar and Procesar do
// nothing in that case.
qint64 frmMov_PlantillaZandor::Seleccionada() const {
    if (vsData->Rows() < 2 || vsData->Row() < 1) return -1;
    return qint64(ValNumero(vsData->TextMatrix(vsData->Row(), 1)));
}

void frmMov_PlantillaZandor::CargarPlantilla() {
    MsgBox(QStringLiteral("La plantilla debe de estar en el formato correcto\r\n\r\n"
                          "Se toma como línea inicial la línea número 2 del archivo de excel.\r\n\r\n"),
           QStringLiteral("Info"), MsgIcon::Information);
    FileDialogRequest req;
    req.filter = QStringLiteral("Excel Workbook (*.xlsx)");
    const QString ruta = Seam::instance().fileDialog(req);
    // An empty path, as when the dialog is cancelled, ends with an error message and nothing is
    // read.
    if (ruta.isEmpty()) {
        MsgBox(QStringLiteral("Se cancelo la seleccion del archivo."), QStringLiteral("Error"), MsgIcon::Critical);
        return;
    }
    CargarLibro(ruta);
}

void frmMov_PlantillaZandor::CargarLibro(const QString& ruta) {
    // The workbook is held here so that the catch blocks can tell whether it was opened before
    // saving its marks.
    std::unique_ptr<office::Parche> libro;
    int enviadas = 0;
    // On any failure the window comes back and the workbook keeps the marks
    // of the rows already sent.
    auto terminar = [this] {
        setEnabled(true);
        QApplication::restoreOverrideCursor();
    };
    try {
        // The workbook is opened for its marks, which reads and checks the
        // sheet: its cells are read there once.
        libro = std::make_unique<office::Parche>(ruta);
        // This refers to data inside libro and is used only while libro is alive, before the reset
        // below.
        const office::Filas& filas = libro->filas();
        setEnabled(false);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        bool creada = false;
        qint64 plantilla = 0;
        bool errores = false;
        const QColor rojo = office::colorPaleta(kRojo), verde = office::colorPaleta(kVerde);
        for (int r = 1; r < kUltimaFila - 1; ++r) {
            const QString familia = Texto(filas, r, 0);
            if (familia.isEmpty()) break;
            // The template is created at the first row that has a family. A sheet whose first row
            // is empty creates none, and the option-5 call then gets IdPlantilla 0.
            if (!creada) {
                creada = true;
                const Recordset h = Ejecutar(Plantilla(4)
                                                 .p(QStringLiteral("Nombre"), ruta.left(300))
                                                 .p(QStringLiteral("IdUsuario"), UsuarioActual));
                plantilla = h.vacio() ? 0 : h["IdPlantilla"].entero();
            }
            // All twelve cells are read before any check, so an error cell anywhere in the row
            // ends the load even when a length check would also fail.
            const QString sub = Texto(filas, r, 1), desc = Texto(filas, r, 2), tipo = Texto(filas, r, 3),
                          empaque = Texto(filas, r, 4);
            const qint32 marca = Entero(filas, r, 5);
            const QString prov = Texto(filas, r, 6), codigo = Texto(filas, r, 7), pais = Texto(filas, r, 8);
            const double precio = Numero(filas, r, 9), costo = Numero(filas, r, 10);
            const QString ean = Texto(filas, r, 11);
            struct Chequeo {
                int col;
                bool ok;
                const char* parte;
            };
            // Failed checks add their text in this order and mark their cell red. Family and
            // subfamily need exactly 3 characters, provider 5 and country 2. For example, a
            // description of 98 characters with two apostrophes counts as 100 and passes; one more
            // apostrophe makes 101 and fails.
            const Chequeo chequeos[] = {
                {0, familia.size() == 3, "El Largo de la FamiliaID es Incorrecto"},
                {1, sub.size() == 3, " | El Largo de la SubFamiliaID es Incorrecto"},
                {2, LargoDoblado(desc) <= 100, " | El Largo Maximo de la descripcion es 100"},
                {3, LargoDoblado(tipo) <= 50, " | El Largo Maximo del tipo es 50"},
                {4, LargoDoblado(empaque) <= 50, " | El Largo Maximo del empaque es 50"},
                {6, prov.size() == 5, " | El Largo de IdProveedor es Incorrecto"},
                {8, pais.size() == 2, " | El Largo de IdPais es Incorrecto"},
                {7, codigo.size() <= 30, " | El Largo Maximo del codigo de proveedor es 30"},
                {11, ean.size() <= 20, " | El Largo Maximo del codigo EAN 20"},
            };
            QString mensaje;
            for (const Chequeo& c : chequeos) {
                if (c.ok) continue;
                mensaje += QString::fromLatin1(c.parte);
                libro->setFill(r, c.col, rojo);
            }
            // A row that fails a check is not sent. Its reasons go to cell index 12, and the
            // template will not be finished.
            if (!mensaje.isEmpty()) {
                libro->setCellText(r, 12, mensaje);
                errores = true;
                continue;
            }
            const Recordset rs = Ejecutar(Plantilla(2)
                                              .p(QStringLiteral("FamiliaID"), familia)
                                              .p(QStringLiteral("SubFamiliaID"), sub)
                                              .p(QStringLiteral("Descripcion"), desc)
                                              .p(QStringLiteral("Tipo"), tipo)
                                              .p(QStringLiteral("Empaque"), empaque)
                                              .p(QStringLiteral("IdMarcaArticulo"), qint64(marca))
                                              .p(QStringLiteral("IdProveedor"), prov)
                                              .p(QStringLiteral("Codigo_Proveedor"), codigo)
                                              .p(QStringLiteral("IdPais"), pais)
                                              .p(QStringLiteral("Precio"), precio)
                                              .p(QStringLiteral("Costo"), costo)
                                              .p(QStringLiteral("EAN"), ean)
                                              .p(QStringLiteral("IdPlantilla"), plantilla));
            ++enviadas;
            // The result's Error column decides the row's colour; an empty result counts as
            // success.
            const QString error = rs.vacio() ? QString() : rs["Error"].str();
            // Cells 0 to 11 are all repainted, so a sent row shows a single colour.
            for (int c = 0; c < 12; ++c) libro->setFill(r, c, error.isEmpty() ? verde : rojo);
            if (!error.isEmpty()) {
                libro->setCellText(r, 12, error);
                errores = true;
            }
        }
        // The marks are saved once, after the last row, and the workbook is closed before any
        // message appears.
        libro->guardar();
        libro.reset();
        MsgBox(QStringLiteral("Carga finalizada"), QStringLiteral("Info"), MsgIcon::Information);
        terminar();
        // With any error, option 5 is skipped; it runs only after a load in which every row
        // passed.
        if (errores) {
            MsgError(QStringLiteral("Se detectaron errores en la carga, revise su plantilla"));
            Listar();
            return;
        }
        Ejecutar(Plantilla(5).p(QStringLiteral("IdPlantilla"), plantilla));
        Listar();
    } catch (const ErrorCarga& e) {
        // Marks made so far are saved before the error is reported, and a failure while saving is
        // ignored. A workbook error skips this save.
        if (libro) try { libro->guardar(); } catch (...) {}
        terminar();
        MsgBox(e.texto, QStringLiteral("Error"), MsgIcon::Critical);
        Listar();
    } catch (const office::ErrorLibro& e) {
        terminar();
        MsgBox(QString::fromStdString(e.what()), QStringLiteral("Error"), MsgIcon::Critical);
        Listar();
    } catch (const DbError& e) {
        if (libro) try { libro->guardar(); } catch (...) {}
        terminar();
        MsgBox(e.texto(), QStringLiteral("Error"), MsgIcon::Critical);
        Listar();
    }
    Q_UNUSED(enviadas);
}

// Option 1 deletes the selected template. If it returns an Error, that text is shown and the list
// is not refreshed.
void frmMov_PlantillaZandor::Eliminar() {
    const qint64 id = Seleccionada();
    if (id < 0) return;
    const Recordset rs = Ejecutar(Plantilla(1).p(QStringLiteral("IdPlantilla"), id));
    const QString error = rs.vacio() ? QString() : rs["Error"].str();
    if (!error.isEmpty()) {
        MsgError(error);
        return;
    }
    Listar();
}

// The option must come back without an Error before any procedure runs. Each procedure then gets
// the same IdPlantilla.
void frmMov_PlantillaZandor::Procesar(int opcion, const QStringList& procedimientos) {
    const qint64 id = Seleccionada();
    if (id < 0) return;
    const Recordset rs = Ejecutar(Plantilla(opcion).p(QStringLiteral("IdPlantilla"), id));
    const QString error = rs.vacio() ? QString() : rs["Error"].str();
    if (!error.isEmpty()) {
        MsgError(error);
        return;
    }
    // The steps stop at the first that fails, which the message names.
    for (const QString& p : procedimientos) {
        try {
            Ejecutar(Command::proc(p).p(QStringLiteral("IdPlantilla"), id));
        } catch (const DbError& e) {
            MsgError(QStringLiteral("El proceso %1 no se completo: %2").arg(p, e.texto()));
            Listar();
            return;
        }
    }
    // This message appears only after every procedure in the list ran without a database error.
    MsgBox(QStringLiteral("Proceso operado exitosamente"), QStringLiteral("Exito"), MsgIcon::Information);
    Listar();
}

}  // namespace orv
