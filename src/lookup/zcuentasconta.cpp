/*
 * A pick list of accounting accounts. The option sent to ruxGetContaCuentas comes from
 * TipoConsulta, and the filter text comes from the last Enter in txtFiltro. Cargar resets the
 * filter and loads the list; each Enter in the filter stores the text and loads it again. Elegir
 * writes the formatted account into MascaraDestino only in mode MED, and every close passes the
 * opener to Devolver.
 */
#include "lookup/zcuentasconta.h"

#include <QGuiApplication>
#include <QScreen>

#include "core/datos.h"
#include "lookup/comun.h"
#include "platform/db/conexion.h"
#include "platform/ui/consulta.h"

namespace orv {

namespace {

// The option of each code of this window.
QString opcionDe(short codigo) {
    // Codes 1, 2 and 3 give options 03, 05 and 09. Any other code gives an empty string, which
    // stops CargarLista before it queries.
    switch (codigo) {
    case 1: return QStringLiteral("03");
    case 2: return QStringLiteral("05");
    case 3: return QStringLiteral("09");
    default: return QString();
    }
}

}  // namespace

zCuentasConta::zCuentasConta() : Ventana(QStringLiteral("zCuentasConta")) {
    setWindowTitle(QStringLiteral("Consulta de Cuentas Contables"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setAutoFillBackground(true);
    QPalette p = palette();
    // The window background takes the palette's Base colour, the one used behind text fields.
    p.setColor(QPalette::Window, p.color(QPalette::Base));
    setPalette(p);

    txtFiltro = new QLineEdit(this);
    txtFiltro->setObjectName(QStringLiteral("txtFiltro"));
    QFont f(QStringLiteral("Arial Narrow"));
    f.setPointSizeF(11.25);
    txtFiltro->setFont(f);
    txtFiltro->setMaxLength(150);
    txtFiltro->setGeometry(tw(120), tw(240), tw(9855), tw(405));

    vsData = new Grid(QStringLiteral("vsData"), this);
    vsData->setObjectName(QStringLiteral("vsData"));
    vsData->setGeometry(tw(120), tw(840), tw(9855), tw(5055));
    vsData->setSeleccionPorFila(true);
    vsData->setCols(4);
    vsData->setRows(1);
    const char* titulos[] = {"", "Cuenta", "Descripcion", "Tipo"};
    const int anchos[] = {135, 1260, 1140, 1395};
    for (int c = 0; c < 4; ++c) {
        vsData->setTextMatrix(0, c, QString::fromLatin1(titulos[c]));
        vsData->setColWidth(c, anchos[c]);
    }
    setFixedSize(tw(10095), tw(6015));

    alTecla(txtFiltro, FaseTecla::Abajo, [this](QKeyEvent* e) {
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            // The filter changes only on Enter. Text typed without Enter does not affect later
            // reloads.
            m_filtro = txtFiltro->text();
            CargarLista();
            return true;
        }
        // Esc is swallowed in the filter box, so it neither closes the window nor reaches anything
        // else.
        return e->key() == Qt::Key_Escape;  // Esc does nothing here
    });
    alTecla(txtFiltro, FaseTecla::Arriba, [this](QKeyEvent* e) {
        if (e->key() != Qt::Key_Down || vsData->Rows() <= 1) return false;
        vsData->setFocus(Qt::OtherFocusReason);
        // Moving down from the filter also selects the first data row, ready for Enter.
        vsData->Select(1, 1);
        return true;
    });
    alTecla(vsData, FaseTecla::Abajo, [this](QKeyEvent* e) {
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            Elegir();
            return true;
        }
        if (e->key() == Qt::Key_Escape) {
            txtFiltro->setFocus(Qt::OtherFocusReason);
            return true;
        }
        return false;
    });
    alDobleClic(vsData, [this] { Elegir(); });
}

void zCuentasConta::Cargar() {
    // Each load starts unfiltered, even if the filter box still shows earlier text.
    m_filtro.clear();
    CargarLista();
}

void zCuentasConta::CargarLista() {
    // Cutting back to the heading row first means an unknown code leaves an empty grid.
    vsData->setRows(1);
    const QString opcion = opcionDe(TipoConsulta);
    if (opcion.isEmpty()) return;
    const Recordset rs = Ejecutar(
        Command::proc(QStringLiteral("ruxGetContaCuentas")).p(QStringLiteral("Opcion"), opcion).p(QStringLiteral("Cuenta"), m_filtro));
    vsData->setRows(rs.RecordCount() + 1);
    for (int r = 0; r < rs.RecordCount(); ++r) {
        // Account numbers are shown through FormatoCuenta; this formatted text is what Elegir
        // hands back.
        vsData->setTextMatrix(r + 1, 1, FormatoCuenta(rs.valor(r, QStringLiteral("IdCuenta")).str()));
        vsData->setTextMatrix(r + 1, 2, rs.valor(r, QStringLiteral("Cuenta")).str());
        vsData->setTextMatrix(r + 1, 3, rs.valor(r, QStringLiteral("TipoCuenta")).str());
    }
    vsData->AutoSize(1, 3);
    if (vsData->Rows() > 1) vsData->Select(1, 1);
}

void zCuentasConta::Elegir() {
    const int r = vsData->Row();
    if (vsData->Rows() <= 1 || r < 1) return;
    // Only mode MED writes anything. Other modes just close.
    if (ModoConsulta == QLatin1String("MED")) PonerTexto(MascaraDestino, vsData->TextMatrix(r, 1));
    close();
}

// Nothing here disables the opener, yet it is still passed to Devolver on close.
void zCuentasConta::AlCerrar() { Devolver(FormaOrigen); }

}  // namespace orv
