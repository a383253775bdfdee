/*
 * A pick list for the purchasing catalogs, driven by two tables. listasZ maps the lookup code to a
 * caption, columns, a stored procedure and the fields of each row. kModosSeguimiento holds the
 * modes that store the choice against a row of the opener's vsData grid. Cargar builds the columns
 * and may search at once; BuscarConsulta fills the list; Elegir dispatches on ModoConsulta to a
 * hand-back, GuardarSeguimiento or ModoEscritura. A refused write keeps the list open, and every
 * other path closes it.
 */
#include "lookup/zconsultas.h"

#include <QMetaObject>

#include "core/session.h"
#include "platform/base/formato.h"
#include "platform/base/valnumero.h"
#include "platform/db/conexion.h"
#include "platform/ui/consulta.h"
#include "platform/ui/controls/grid.h"
#include "platform/ui/controls/teclado.h"

namespace orv {

namespace {

// Texto shows the value as text. Fecha formats it as dd-MMM-yyyy. NuloError shows the word ERROR
// when the value is null and text otherwise.
enum class Forma { Texto, Fecha, NuloError };  // how a field is shown

struct CampoLista {
    const char* nombre;
    Forma forma = Forma::Texto;
};

struct ColumnaZ {
    const char* titulo;
    int ancho;  // twips; 0 hides the column
};

// One row of listasZ. The first entry of campos becomes the item's text and the rest become its
// sub-items in order, so campos lines up with columnas.
struct ListaZ {
    short codigo;
    const char* caption;  // nullptr keeps the design caption
    QList<ColumnaZ> columnas;
    const char* procedimiento;
    const char* pOpcion;
    const char* opcion;
    const char* pConsulta;  // nullptr: the command takes no search text
    QList<CampoLista> campos;    // row text, sub-items 1, 2, ...
    // When set, Cargar shrinks the list's font to 8 points; codes 22 and 39 use this.
    bool letraChica = false;
};

// Code 22 shows how a row becomes an item. IdDua becomes the item text in a zero-width column, DUA
// is shown as is, TipoDua shows ERROR when it is null, and Fecha and Vence are formatted as dates.
// Codes 17 and 39 pass no search text to their procedure.
const QList<ListaZ>& listasZ() {
    static const QList<ListaZ> l = {
        {1, "Consulta de Paises", {{"Codigo", 1200}, {"Pais", 4500}}, "ruxGetPaises", "Opcion", "C", "Consulta",
         {{"IdPais"}, {"Nombre"}}},
        {5, "Consulta de Puertos, Aeropuertos y Fronteras",
         {{"Codigo", 0}, {"Puerto, Aeropuerto o Frontera", 4500}, {"Pais", 2500}}, "ruxGetPaf", "Opcion", "C", "Consulta",
         {{"IdPaf"}, {"Paf"}, {"Pais"}}},
        {6, "Transporte", {{"Codigo", 0}, {"Transporte", 4500}}, "ruxGetTransportesCompra", "Opcion", "C", "Consulta",
         {{"IdTransporte"}, {"Nombre"}}},
        {12, nullptr, {{"Codigo", 1200}, {"Bodega", 5500}}, "ruxGetBodegas", "Opcion", "05", "Consulta",
         {{"IdBodega"}, {"Nombre"}}},
        {13, "Consulta de Articulos por Tipo", {{"Codigo", 1200}, {"Articulo", 4500}, {"IdTipo", 0}, {"Tipo", 2500}},
         "ruxGetArt", "Opcion", "C", "Consulta", {{"IdArticulo"}, {"Articulo"}, {"IdTipoArticulo"}, {"Tipo"}}},
        {17, "Consulta de Almacenes Fiscales", {{"IdAFiscal", 0}, {"Almacen Fiscal", 5500}}, "ruxGetAFiscal", "Opcion",
         "01", nullptr, {{"IdAFiscal"}, {"AlmacenFiscal"}}},
        {18, "Consulta de Gastos", {{"IdGasto", 0}, {"Gastos", 5500}}, "ruxGetGastosCompra", "OPCION", "B", "Consulta",
         {{"IdGasto"}, {"Descripcion"}}},
        {20, "Consulta de Gestores Aduanales", {{"IdGestorAduanal", 0}, {"Gestor Aduanal", 6500}},
         "ruxGetComprasGestorAduanal", "OPCION", "01", "Consulta", {{"IdGestorAduanal"}, {"GestorAduanal"}}},
        {22, "Consulta de DUAS",
         {{"IdDua", 0}, {"Dua", 3000}, {"Tipo", 1500}, {"F. Emi.", 1500}, {"F. Ven.", 1500}}, "ruxGetDuas", "Opcion",
         "05", "Consulta",
         {{"IdDua"}, {"DUA"}, {"TipoDua", Forma::NuloError}, {"Fecha", Forma::Fecha}, {"Vence", Forma::Fecha}}, true},
        {29, "Partidas Arancelarias", {{"IdArancel", 0}, {"Partida", 2000}, {"Descripcion", 2500}}, "ruxGetAranceles",
         "Opcion", "04", "Consulta", {{"IdArancel"}, {"Partida"}, {"Descripcion"}}},
        {39, "Tipos de Venta O.C.", {{"", 0}, {"Tipo Venta en O.C.", 4500}}, "ruxGetOrdenesCompra", "Opcion", "44",
         nullptr, {{"IdTV"}, {"TipoVenta"}}, true},
    };
    return l;
}

// Linear search; it returns null for a code that is not in the table, and the callers then skip
// the set-up and the search.
const ListaZ* listaZ(short codigo) {
    for (const ListaZ& l : listasZ())
        if (l.codigo == codigo) return &l;
    return nullptr;
}

// The follow-up board's modes: the attribute stored for the order of the
// board's row and the grid column that shows its name.
struct ModoSeguimiento {
    const char* modo;
    const char* tag;
    // The procedure parameter that receives the chosen code. ESP1 and ESP8 both send IdTransporte
    // but differ in their tag and target column (17 and 22).
    const char* parametro;
    // The column of the opener's grid that receives the chosen name. It is written only when it is
    // below the grid's Cols().
    int columna;
};

const ModoSeguimiento kModosSeguimiento[] = {
    {"ESP1", "TR", "IdTransporte", 17}, {"ESP2", "BO", "IdBodega", 20},   {"ESP5", "AF", "IdAFiscal", 11},
    {"ESP6", "PAF", "IdPAF", 21},       {"ESP8", "TRL", "IdTransporte", 22}, {"ESP9", "GA", "IdAfiscal", 23},
    {"SEG37", "TVTA", "TipoVenta", 37},
};

bool esModoSeguimiento(const QString& modo) {
    for (const auto& m : kModosSeguimiento)
        if (modo == QLatin1String(m.modo)) return true;
    return false;
}

QString sub(QTreeWidgetItem* item, int j) { return ListView::SubItem(item, j); }

// The Error column of a write's answer; empty when the write was accepted.
QString errorDe(const Recordset& rs) { return rs.RecordCount() > 0 ? rs.valor(0, QStringLiteral("Error")).str() : QString(); }

}  // namespace

zConsultas::zConsultas() : VentanaLista(QStringLiteral("zConsultas"), QStringLiteral("Consulta")) {
    setWindowTitle(QStringLiteral("Consulta"));
    Colocar(120, 120, 9495, 375, 480, 6495, QStringLiteral("Tahoma"), 9.75, 9.75);
    Consulta->setMaxLength(100);
    FiltrarTeclas(Consulta, {Filtro::Mayusculas});
    // Two untitled placeholder columns. Cargar replaces them only when TipoConsulta is found in
    // listasZ.
    lvData->AgregarColumna(QString(), 1440);
    lvData->AgregarColumna(QString(), 1440);
    ColorDeFondo(this, vbColor(0x0080C0FF));
}

void zConsultas::Cargar() {
    // The opener stays disabled while the list is open. AlCerrar passes it to Devolver on close.
    if (FormaOrigen) FormaOrigen->setEnabled(false);
    // ModoConsulta is uppercased here, so every comparison in Elegir can use uppercase literals.
    ModoConsulta = ModoConsulta.toUpper();
    if (const ListaZ* l = listaZ(TipoConsulta)) {
        if (l->caption) setWindowTitle(QString::fromUtf8(l->caption));
        lvData->LimpiarColumnas();
        for (const ColumnaZ& c : l->columnas) lvData->AgregarColumna(QString::fromUtf8(c.titulo), c.ancho);
        if (l->letraChica) {
            QFont f = lvData->font();
            f.setPointSizeF(8);
            lvData->setFont(f);
        }
    }
    // BuscarAlAbrir set to -1 asks for an immediate search. It is reset to 0 so that a later
    // Cargar does not search again unless the caller asks.
    if (BuscarAlAbrir == -1) {
        BuscarConsulta();
        BuscarAlAbrir = 0;
    }
}

void zConsultas::BuscarConsulta() {
    // The list is cleared before the code is checked, so an unknown code leaves an empty list
    // rather than stale rows.
    lvData->Clear();
    const ListaZ* l = listaZ(TipoConsulta);
    if (!l) return;
    Command cmd = Command::proc(QString::fromUtf8(l->procedimiento))
                      .p(QString::fromUtf8(l->pOpcion), QString::fromUtf8(l->opcion));
    // Only lists that name a search parameter send the text. Code 17, for example, calls
    // ruxGetAFiscal with just Opcion 01 and returns the same rows whatever is typed.
    if (l->pConsulta) cmd.p(QString::fromUtf8(l->pConsulta), Consulta->text());
    const Recordset rs = Ejecutar(cmd);
    for (int r = 0; r < rs.RecordCount(); ++r) {
        QStringList valores;
        for (const CampoLista& c : l->campos) {
            const auto v = rs.valor(r, QString::fromUtf8(c.nombre));
            if (c.forma == Forma::NuloError && v.esNulo())
                valores << QStringLiteral("ERROR");
            else if (c.forma == Forma::Fecha)
                valores << Formato(v.valor(), QStringLiteral("dd-MMM-yyyy"));
            else
                valores << v.str();
        }
        // valores.value(0) gives an empty string if campos were empty, and mid(1) supplies the
        // sub-items in column order.
        lvData->AgregarItem(valores.value(0), valores.mid(1));
    }
}

void zConsultas::Elegir() {
    QTreeWidgetItem* item = lvData->selectedItem();
    // With no selection, Item(1) is used. If that is null as well, nothing is done and the list
    // stays open.
    if (!item) item = lvData->Item(1);
    if (!item) return;
    const QString& modo = ModoConsulta;
    // TAG stores sub-item 0 (the code) as ControlDestino's tag and shows sub-item 1 (the name).
    // TXT instead writes the code and the name into two separate controls.
    if (modo == QLatin1String("TAG")) {
        SetTag(ControlDestino, sub(item, 0));
        PonerTexto(ControlDestino, sub(item, 1));
    } else if (modo == QLatin1String("TXT")) {
        PonerTexto(ControlDestino, sub(item, 0));
        PonerTexto(ControlDestino2, sub(item, 1));
    } else if (esModoSeguimiento(modo)) {
        GuardarSeguimiento(item);
    } else if (!ModoEscritura(item)) {
        return;  // refused: the message was shown and the list stays open
    }
    close();
}

// The follow-up board's modes: the attribute is stored for the order of the
// board's row (the lookup's Tag), then its name is written into that row.
void zConsultas::GuardarSeguimiento(QTreeWidgetItem* item) {
    // Only the entry whose mode equals ModoConsulta acts, and it returns afterwards, so each call
    // writes at most once.
    for (const auto& m : kModosSeguimiento) {
        if (ModoConsulta != QLatin1String(m.modo)) continue;
        auto* vsData = qobject_cast<Grid*>(ControlDe(FormaOrigen, QStringLiteral("vsData")));
        if (!vsData) return;
        // The lookup's Tag carries the row number of the opener's grid. Row 0 is the heading row,
        // so fila must be at least 1 and below Rows().
        const int fila = int(ValNumero(Tag));
        if (fila < 1 || fila >= vsData->Rows()) return;
        // Column 1 of that row holds the order number. It is trimmed and converted with
        // toLongLong, which gives 0 for text that is not a number.
        const QString numero = vsData->TextMatrix(fila, 1).trimmed();
        Ejecutar(Command::proc(QStringLiteral("ruxSetOrdenesCompra"))
                     .p(QStringLiteral("Opcion"), QStringLiteral("Z"))
                     .p(QStringLiteral("Numero"), numero.toLongLong())
                     .p(QStringLiteral("Tag"), QString::fromLatin1(m.tag))
                     .p(QString::fromLatin1(m.parametro), ValorDesnudo(sub(item, 0)))
                     .p(QStringLiteral("IdUsuario"), UsuarioActual));
        // For example, in mode ESP2 the order is stored with tag BO and IdBodega set to the chosen
        // code, and the bodega's name is written into column 20 of the row.
        if (m.columna < vsData->Cols()) vsData->setTextMatrix(fila, m.columna, sub(item, 1));
        // SEG37 clears BuscarAlAbrir so that the next Cargar does not search on its own.
        if (ModoConsulta == QLatin1String("SEG37")) BuscarAlAbrir = 0;
        return;
    }
}

// The other writing modes. False when the procedure refused the choice.
bool zConsultas::ModoEscritura(QTreeWidgetItem* item) {
    const QString& modo = ModoConsulta;
    // ESP7 links the arancel in the lookup's Tag to the chosen article and its type (sub-item 2).
    // Its answer is not read, so this mode always closes the list.
    if (modo == QLatin1String("ESP7")) {
        Ejecutar(Command::proc(QStringLiteral("ruxSetAranceles"))
                     .p(QStringLiteral("Opcion"), QStringLiteral("03"))
                     .p(QStringLiteral("IdArancel"), NumeroDe(Tag))
                     .p(QStringLiteral("IdArticulo"), sub(item, 0))
                     .p(QStringLiteral("IdTipoArticulo"), ValorDesnudo(sub(item, 2)))
                     .p(QStringLiteral("IdUSuario"), UsuarioActual));
    } else if (modo == QLatin1String("ATP")) {
        // IdCuota comes from the opener's Tag. With no opener, an empty string goes to NumeroDe. A
        // non-empty Error column shows the message and keeps the list open for another choice.
        const QString error = errorDe(Ejecutar(Command::proc(QStringLiteral("ruxSetArticulosCuotas"))
                                                   .p(QStringLiteral("Opcion"), QStringLiteral("03"))
                                                   .p(QStringLiteral("IdArticulo"), sub(item, 0))
                                                   .p(QStringLiteral("IdTipoArticulo"), ValorDesnudo(sub(item, 2)))
                                                   .p(QStringLiteral("IdUsuario"), UsuarioActual)
                                                   .p(QStringLiteral("IdCuota"), NumeroDe(FormaOrigen ? FormaOrigen->Tag : QString()))));
        if (!error.isEmpty()) {
            MsgError(error);
            return false;
        }
    } else if (modo == QLatin1String("ESP10")) {
        Ejecutar(Command::proc(QStringLiteral("ruxSetProveedores"))
                     .p(QStringLiteral("Opcion"), QStringLiteral("07"))
                     .p(QStringLiteral("IdProveedor"), TextoDe(ControlDe(FormaOrigen, QStringLiteral("IDPROVEEDOR"))))
                     .p(QStringLiteral("IdGasto"), ValorDesnudo(sub(item, 0))));
        // Calls the opener's getGastosProv by name so that it reloads its expenses. Under Qt's
        // rules, if the opener has no such invokable method, invokeMethod returns false and
        // nothing is refreshed.
        if (FormaOrigen) QMetaObject::invokeMethod(FormaOrigen.data(), "getGastosProv", Qt::DirectConnection);
    } else if (modo == QLatin1String("ESP11")) {
        const QString error = errorDe(Ejecutar(Command::proc(QStringLiteral("ruxSetProrrateos"))
                                                   .p(QStringLiteral("Opcion"), QStringLiteral("01"))
                                                   .p(QStringLiteral("IdProrrateo"), NumeroDe(TextoDe(ControlDe(FormaOrigen, QStringLiteral("Numero")))))
                                                   .p(QStringLiteral("IdDua"), ValorDesnudo(sub(item, 0)))));
        if (!error.isEmpty()) {
            MsgError(error);
            return false;
        }
        // Only after an accepted write are the opener's DUA controls filled. They get the code as
        // the tag and the DUA as the text; type and dates come from sub-items 2 to 4, as laid out
        // by code 22's list.
        if (QWidget* dua = ControlDe(FormaOrigen, QStringLiteral("IdDua"))) {
            SetTag(dua, sub(item, 0));
            PonerTexto(dua, sub(item, 1));
        }
        PonerTexto(ControlDe(FormaOrigen, QStringLiteral("TipoDua")), sub(item, 2));
        PonerTexto(ControlDe(FormaOrigen, QStringLiteral("FechaDua")), sub(item, 3));
        PonerTexto(ControlDe(FormaOrigen, QStringLiteral("VenceDua")), sub(item, 4));
    }
    return true;
}

// Runs on every close, so the opener disabled in Cargar is passed to Devolver whichever path
// closed the list.
void zConsultas::AlCerrar() { Devolver(FormaOrigen); }

}  // namespace orv
