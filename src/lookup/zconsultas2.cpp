/*
 * A grid pick list whose set-up is redone on each activation. Activar copies the titles and result
 * fields of the matching listasZ2 row into the grid and m_campos and records that row's code in
 * m_codigo. BuscarConsulta runs that code's procedure and fills rows from row 1. DevolverSeleccion
 * writes the chosen row back according to the mode. AlCerrar passes the target control to Devolver
 * only in the modes that write one.
 */
#include "lookup/zconsultas2.h"

#include <QGuiApplication>
#include <QScreen>

#include "lookup/comun.h"
#include "platform/db/conexion.h"
#include "platform/ui/consulta.h"
#include "platform/ui/controls/teclado.h"

namespace orv {

namespace {

// Column 0 is a narrow selector column. Columns 1 to 5 start hidden, and Activar shows only as
// many as the list defines.
constexpr int kColumnasZ2 = 6;  // column 0 and five data columns

struct ColumnaZ2 {
    const char* titulo;
    const char* campo;
};

struct ListaZ2 {
    short codigo;
    QList<ColumnaZ2> columnas;
    const char* procedimiento;
    // The QVariant keeps the option's type, so codes 8 and 9 send the numbers 1 and 3 while codes
    // 10 and 11 send the strings 06 and 05.
    QVariant opcion;  // written bare (1, 3) or quoted ('06', '05')
};

const QList<ListaZ2>& listasZ2() {
    static const QList<ListaZ2> l = {
        {8, {{"Codigo", "Codigo"}, {"Actividad", "Actividad"}}, "ruxGetFESalvador", QVariant(1)},
        {9, {{"Codigo", "PostalCode"}, {"Departamento", "Region1Name"}, {"Municipio", "Locality"}}, "ruxGetFESalvador",
         QVariant(3)},
        {10, {{"Codigo", "FEIdTipoDocumento"}, {"Documento", "FETipoDocumento"}}, "ruxGetClientes",
         QVariant(QStringLiteral("06"))},
        {11, {{"Codigo", "IdGasto"}, {"Gasto", "Descripcion"}}, "ruxGetGastosCompra", QVariant(QStringLiteral("05"))},
    };
    return l;
}

const ListaZ2* listaZ2(int codigo) {
    for (const ListaZ2& l : listasZ2())
        if (l.codigo == codigo) return &l;
    return nullptr;
}

}  // namespace

zConsultas2::zConsultas2() : Ventana(QStringLiteral("zConsultas2")) {
    setWindowTitle(QStringLiteral("Consultas"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSizeF(9.75);
    setFont(f);

    Consulta = new QLineEdit(this);
    Consulta->setObjectName(QStringLiteral("Consulta"));
    Consulta->setMaxLength(100);
    Consulta->setGeometry(0, 0, tw(10815), tw(375));
    vsData = new Grid(QStringLiteral("vsData"), this);
    vsData->setObjectName(QStringLiteral("vsData"));
    vsData->setGeometry(0, tw(375), tw(10815), tw(6615));
    vsData->setSeleccionPorFila(true);
    vsData->setCols(kColumnasZ2);
    vsData->setRows(1);
    vsData->setColWidth(0, 150);
    const char* titulos[] = {"", "IdCol", "Col1", "Col2", "Col3", "Col4"};
    for (int c = 0; c < kColumnasZ2; ++c) {
        vsData->setTextMatrix(0, c, QString::fromLatin1(titulos[c]));
        if (c > 0) {
            vsData->setColWidth(c, 960);
            vsData->setColHidden(c, true);
        }
    }
    Param1 = new QLabel(this);
    Param1->setObjectName(QStringLiteral("Param1"));
    Param1->hide();
    Param2 = new QLabel(this);
    Param2->setObjectName(QStringLiteral("Param2"));
    Param2->hide();
    setFixedSize(tw(10815), tw(6990));

    SeleccionarAlEnfocar(Consulta);
    ColorDeFondo(this, vbColor(0x00FFC0C0));

    // The search box runs BuscarConsulta through cajaBusqueda; the key handlers below tie it to
    // the grid.
    cajaBusqueda(Consulta, [this] { BuscarConsulta(); });
    alTecla(Consulta, FaseTecla::Arriba, [this](QKeyEvent* e) {
        // Down in the search box moves focus to the grid only when there is at least one data row
        // below the heading.
        if (e->key() != Qt::Key_Down || vsData->Rows() <= 1) return false;
        vsData->setFocus(Qt::OtherFocusReason);
        return true;
    });
    alTecla(vsData, FaseTecla::Abajo, [this](QKeyEvent* e) {
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            DevolverSeleccion();
            return true;
        }
        // Esc inside the grid returns to the search box instead of closing the window.
        if (e->key() == Qt::Key_Escape) {
            Consulta->setFocus(Qt::OtherFocusReason);
            return true;
        }
        return false;
    });
    alDobleClic(vsData, [this] { DevolverSeleccion(); });
}

void zConsultas2::Activar() {
    if (FormaOrigen) FormaOrigen->setEnabled(false);
    ModoConsulta = ModoConsulta.toUpper();
    // For code 9, for example, columns 1 to 3 become Codigo, Departamento and Municipio, read from
    // PostalCode, Region1Name and Locality. m_codigo and m_campos change only when the code is
    // found.
    if (const ListaZ2* l = listaZ2(TipoConsulta)) {
        m_codigo = l->codigo;
        m_campos.clear();
        for (int c = 0; c < l->columnas.size(); ++c) {
            vsData->setColHidden(c + 1, false);
            vsData->setTextMatrix(0, c + 1, QString::fromUtf8(l->columnas[c].titulo));
            m_campos << QString::fromUtf8(l->columnas[c].campo);
        }
    }
    // The grid is cut back to its heading row, so each activation starts without results until a
    // search runs.
    vsData->setRows(1);
    vsData->AutoSize(1, kColumnasZ2 - 1);
    if (BuscarAlAbrir == -1) {
        BuscarConsulta();
        BuscarAlAbrir = 0;
    }
}

void zConsultas2::BuscarConsulta() {
    vsData->setRows(1);
    // The code is read from m_codigo, the last set-up that matched, rather than from TipoConsulta.
    const ListaZ2* l = listaZ2(m_codigo);
    if (!l) return;
    const Recordset rs = Ejecutar(Command::proc(QString::fromUtf8(l->procedimiento))
                                      .p(QStringLiteral("Opcion"), l->opcion)
                                      .p(QStringLiteral("Consulta"), Consulta->text()));
    // At most 32767 records are shown, so the grid never exceeds 32768 rows including the heading.
    const int filas = qMin(rs.RecordCount(), 32767);
    vsData->setRows(filas + 1);
    for (int r = 0; r < filas; ++r)
        for (int c = 0; c < m_campos.size(); ++c) vsData->setTextMatrix(r + 1, c + 1, rs.valor(r, m_campos[c]).str());
    vsData->AutoSize(1, kColumnasZ2 - 1);
    // The first data row is selected so that Enter in the grid returns a row straight away.
    if (filas > 0) vsData->Select(1, 1);
}

void zConsultas2::DevolverSeleccion() {
    const int r = vsData->Row();
    // Nothing happens when only the heading exists or no data row is current.
    if (vsData->Rows() <= 1 || r < 1) return;
    const QString& modo = ModoConsulta;
    // The mode names here are TEXT and TEXT0, not the TXT used by zConsultas. Any other mode
    // closes without writing anything.
    if (modo == QLatin1String("TAG")) {
        SetTag(ControlDestino, vsData->TextMatrix(r, 1));
        PonerTexto(ControlDestino, vsData->TextMatrix(r, 2));
    } else if (modo == QLatin1String("TEXT")) {
        PonerTexto(ControlDestino, vsData->TextMatrix(r, 1));
        PonerTexto(ControlDestino2, vsData->TextMatrix(r, 2));
    } else if (modo == QLatin1String("TEXT0")) {
        PonerTexto(ControlDestino, vsData->TextMatrix(r, 1));
    }
    close();
}

// True for exactly the three modes that DevolverSeleccion writes to ControlDestino.
bool zConsultas2::ModoDeRetorno() const {
    return ModoConsulta == QLatin1String("TAG") || ModoConsulta == QLatin1String("TEXT") ||
           ModoConsulta == QLatin1String("TEXT0");
}

// In every other mode Devolver receives a null control together with the opener.
void zConsultas2::AlCerrar() { Devolver(FormaOrigen, ModoDeRetorno() ? ControlDestino.data() : nullptr); }

}  // namespace orv
