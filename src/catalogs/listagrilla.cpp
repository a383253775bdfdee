/*
 * Builds the common window for catalogue lists shown in a grid. At the top sits either a toolbar
 * or a strip of four picture buttons, followed by an optional title and search box, then the grid
 * with one fixed heading row and one fixed column. Every button, double click and Enter in the
 * search box is reduced to a string key; "S" closes the window and any other key goes to the
 * subclass's Accion. Subclasses fill the grid with Vaciar and AgregarFila and read the selection
 * through HayFila and Celda.
 */
#include "catalogs/listagrilla.h"

#include <QFont>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "platform/base/formato.h"
#include "platform/ui/controls/encabezados.h"
#include "platform/ui/controls/grid.h"
#include "platform/ui/controls/teclado.h"
#include "platform/ui/controls/toolbar.h"

namespace orv {

namespace {

// Picture button for the strip, with its minimum size given in twips through tw. It takes focus
// only by Tab, so a click does not take focus away from the grid.
QPushButton* BotonImagen(const QString& nombre, const QString& texto, QStyle::StandardPixmap icono, QWidget* parent) {
    auto* b = new QPushButton(parent->style()->standardIcon(icono), texto, parent);
    b->setObjectName(nombre);
    b->setMinimumWidth(tw(1100));
    b->setMinimumHeight(tw(500));
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

}  // namespace

// A value that is not a valid date is shown as its raw text; a valid one is formatted as
// dd-MMM-yyyy.
QString FechaLista(const Campo& c) {
    if (c.esNulo()) return QString();
    const QDateTime d = c.fechaHora();
    return d.isValid() ? FormatoFecha(d, QStringLiteral("dd-MMM-yyyy")) : c.str();
}

ListaGrilla::ListaGrilla(DescripcionGrilla d) : Ventana(d.clase) {
    setWindowTitle(d.caption);
    setFont(QFont(QStringLiteral("Tahoma"), 9));
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, tw(120));
    // Single dispatch for both the strip and the toolbar: key S closes the window without reaching
    // Accion, and every other key goes to Accion.
    auto pulsar = [this](const QString& clave) {
        if (clave == QLatin1String("S"))
            close();
        else
            Accion(clave);
    };
    // With no toolbar buttons described, the four picture buttons are built instead, with the
    // fixed keys N, M, E and S.
    if (d.barra.isEmpty()) {
        auto* franja = new QWidget(this);
        franja->setObjectName(QStringLiteral("fBotones"));
        franja->setAutoFillBackground(true);
        QPalette p = franja->palette();
        p.setColor(QPalette::Window, vbColor(0x00C0C0C0));
        franja->setPalette(p);
        auto* fl = new QHBoxLayout(franja);
        fl->setContentsMargins(tw(120), tw(60), tw(120), tw(60));
        cNuevo = BotonImagen(QStringLiteral("cNuevo"), QStringLiteral("Nuevo"), QStyle::SP_FileIcon, franja);
        cModificar = BotonImagen(QStringLiteral("cModificar"), QStringLiteral("Modificar"), QStyle::SP_FileDialogDetailedView, franja);
        cEliminar = BotonImagen(QStringLiteral("cEliminar"), QStringLiteral("Eliminar"), QStyle::SP_TrashIcon, franja);
        cSalida = BotonImagen(QStringLiteral("cSalida"), QStringLiteral("Salida"), QStyle::SP_DialogCloseButton, franja);
        const QList<QPair<QPushButton*, QString>> botones = {
            {cNuevo, QStringLiteral("N")}, {cModificar, QStringLiteral("M")}, {cEliminar, QStringLiteral("E")}, {cSalida, QStringLiteral("S")}};
        for (const auto& [b, clave] : botones) {
            fl->addWidget(b);
            // Each lambda captures its own copy of the key and of pulsar.
            on(b, &QPushButton::clicked, [pulsar, clave] { pulsar(clave); });
        }
        fl->addStretch(1);
        raiz->addWidget(franja);
    } else {
        Toolbar1 = new Toolbar(QStringLiteral("Toolbar1"), this);
        for (const BotonBarra& b : d.barra) Toolbar1->AgregarBoton(b.caption, b.clave, b.tip);
        raiz->addWidget(Toolbar1);
        on(Toolbar1, &Toolbar::ButtonClick, [pulsar](const QString& clave) { pulsar(clave); });
    }

    m_cuerpo = new QVBoxLayout;
    m_cuerpo->setContentsMargins(tw(120), tw(60), tw(120), 0);
    if (!d.titulo.isEmpty()) {
        auto* l = new QLabel(d.titulo, this);
        l->setObjectName(QStringLiteral("lTitulo"));
        QFont f = l->font();
        f.setBold(true);
        f.setPointSize(f.pointSize() + 3);
        l->setFont(f);
        m_cuerpo->addWidget(l);
    }
    if (d.consulta) {
        Consulta = new QLineEdit(this);
        Consulta->setObjectName(QStringLiteral("Consulta"));
        Consulta->setMaxLength(d.largoConsulta);
        SeleccionarAlEnfocar(Consulta);
        // Enter searches and is consumed; other keys return false and are handled normally.
        alTecla(Consulta, FaseTecla::Abajo, [this](QKeyEvent* e) {
            if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter) return false;
            Accion(QStringLiteral("Buscar"));
            return true;
        });
        m_cuerpo->addWidget(Consulta);
    }
    vsData = new Grid(QStringLiteral("vsData"), this);
    // One column per heading, with the heading texts in row 0; after setRows(1) the grid holds the
    // headings only.
    vsData->setCols(int(d.encabezados.size()));
    vsData->setRows(1);
    vsData->setFixedRows(1);
    vsData->setFixedCols(1);
    for (int c = 0; c < d.encabezados.size(); ++c) vsData->setTextMatrix(0, c, d.encabezados[c]);
    vsData->setColWidth(0, 135);
    EnsancharEncabezados(vsData);
    vsData->setEditable(false);
    vsData->setSeleccionPorFila(true);
    m_cuerpo->addWidget(vsData, 1);
    raiz->addLayout(m_cuerpo, 1);
    resize(tw(d.tamano.width()), tw(d.tamano.height()));
    // A double click acts like the modify key M.
    alDobleClic(vsData, [this] { Accion(QStringLiteral("M")); });
}

// Row 0 is the heading. For example, 3 rows with current row 2 is a data row, while a grid holding
// only the heading never has one.
bool ListaGrilla::HayFila() const { return vsData->Rows() > 1 && vsData->Row() >= 1; }

QString ListaGrilla::Celda(int columna) const { return HayFila() ? vsData->TextMatrix(vsData->Row(), columna) : QString(); }

void ListaGrilla::Vaciar() { vsData->setRows(1); }

// The texts start at column 1, leaving the fixed column 0 empty. With only the heading present,
// adding ("X", "Y") fills row 1, columns 1 and 2, and returns 1.
int ListaGrilla::AgregarFila(const QStringList& textos) {
    vsData->AddItem();
    const int f = vsData->Rows() - 1;
    for (int c = 0; c < textos.size(); ++c) vsData->setTextMatrix(f, c + 1, textos[c]);
    return f;
}

}  // namespace orv
