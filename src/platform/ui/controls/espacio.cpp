/*
 * Fits a view's columns into its width. AjustarAlEspacio does one pass. It collects the visible
 * sections, measures heading and in-sight cell texts, takes spare width from columns allowed to
 * give (widest spare first), and gives width to cut columns (smallest shortfall first).
 * MantenerAlEspacio attaches a Vigia, a child of the view. Model changes, scrolling, resize and
 * show restart its zero-interval single-shot timer, so a burst of changes leads to one pass once
 * events are processed.
 */
#include "platform/ui/controls/espacio.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTimer>
#include <QTreeView>
#include <algorithm>
#include <utility>
#include <vector>

namespace orv {

namespace {

// The most rows measured: more than any screen shows.
constexpr int kFilasMedidas = 300;

// Only tables and trees know hidden rows; any other view counts every row as shown.
bool FilaOculta(const QAbstractItemView* vista, int fila) {
    if (auto* tabla = qobject_cast<const QTableView*>(vista)) return tabla->isRowHidden(fila);
    if (auto* arbol = qobject_cast<const QTreeView*>(vista)) return arbol->isRowHidden(fila, QModelIndex());
    return false;
}

class Vigia final : public QObject {
public:
    // Parented to the view, so it is deleted with it and needs no owner.
    Vigia(QAbstractItemView* vista, QHeaderView* encabezado, PuedeCeder cede)
        : QObject(vista), m_vista(vista), m_encabezado(encabezado), m_cede(std::move(cede)) {
        m_espera.setSingleShot(true);
        // start() restarts a pending single-shot timer, so a fill that inserts rows a hundred
        // times still leads to one pass.
        m_espera.setInterval(0);
        connect(&m_espera, &QTimer::timeout, this, [this] { AjustarAlEspacio(m_vista, m_encabezado, m_cede); });
        vista->installEventFilter(this);
        QAbstractItemModel* m = vista->model();
        // Without a model only resize and show events trigger a pass.
        if (!m) return;
        const auto pedir = [this] { m_espera.start(); };
        connect(m, &QAbstractItemModel::rowsInserted, this, pedir);
        connect(m, &QAbstractItemModel::columnsInserted, this, pedir);
        connect(m, &QAbstractItemModel::modelReset, this, pedir);
        connect(m, &QAbstractItemModel::layoutChanged, this, pedir);
        connect(m, &QAbstractItemModel::dataChanged, this, pedir);
        connect(m, &QAbstractItemModel::headerDataChanged, this, pedir);
        // Scrolling changes which rows are in sight, and so what is measured.
        connect(vista->verticalScrollBar(), &QScrollBar::valueChanged, this, pedir);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == m_vista && (e->type() == QEvent::Resize || e->type() == QEvent::Show)) m_espera.start();
        // Returns false so the view still handles its own resize and show.
        return false;
    }

private:
    // Both outlive this watcher, a child of the list made after them.
    QAbstractItemView* m_vista;
    QHeaderView* m_encabezado;
    PuedeCeder m_cede;
    QTimer m_espera;
};

// The width a cell needs to show its text whole, as the list draws it.
int AnchoNecesarioCelda(const QAbstractItemView* vista, int fila, int columna) {
    const QModelIndex i = vista->model()->index(fila, columna);
    QStyleOptionViewItem o;
    o.initFrom(vista);
    o.font = vista->font();
    o.fontMetrics = QFontMetrics(o.font);
    o.widget = vista;
    // An invalid icon size falls back to 16 by 16 for the delegate's hint.
    o.decorationSize = vista->iconSize().isValid() ? vista->iconSize() : QSize(16, 16);
    o.features = QStyleOptionViewItem::HasDisplay;
    int ancho = vista->itemDelegateForIndex(i)->sizeHint(o, i).width();
    // Column 0 of a tree with decorated roots also holds the branch indentation.
    if (auto* arbol = qobject_cast<const QTreeView*>(vista); arbol && columna == 0 && arbol->rootIsDecorated())
        ancho += arbol->indentation();
    // One more pixel for the grid line the table draws.
    if (auto* tabla = qobject_cast<const QTableView*>(vista); tabla && tabla->showGrid()) ancho += 1;
    return ancho;
}

// The width a column's heading needs to show whole.
int AnchoNecesarioEncabezado(const QHeaderView* encabezado, int columna) {
    const QAbstractItemModel* m = encabezado->model();
    const QString texto = m ? m->headerData(columna, encabezado->orientation()).toString() : QString();
    if (texto.trimmed().isEmpty()) return 0;
    QStyleOptionHeader o;
    o.initFrom(encabezado);
    o.state |= QStyle::State_Horizontal;
    // qMax keeps the rect at least 1 pixel so the style gets no empty rect for a collapsed section
    // or header.
    o.rect = QRect(0, 0, qMax(encabezado->sectionSize(columna), 1), qMax(encabezado->height(), 1));
    o.section = columna;
    o.text = texto;
    if (encabezado->isSortIndicatorShown() && encabezado->sortIndicatorSection() == columna)
        o.sortIndicator = encabezado->sortIndicatorOrder() == Qt::AscendingOrder ? QStyleOptionHeader::SortDown
                                                                                 : QStyleOptionHeader::SortUp;
    const QRect etiqueta = encabezado->style()->subElementRect(QStyle::SE_HeaderLabel, &o, encabezado);
    const int margenes = o.rect.width() - etiqueta.width();
    return encabezado->fontMetrics().horizontalAdvance(texto) + margenes;
}

}  // namespace

void AjustarAlEspacio(QAbstractItemView* vista, QHeaderView* encabezado, const PuedeCeder& cede) {
    const QAbstractItemModel* m = vista->model();
    // A hidden view is not measured; the Show event caught by Vigia brings a pass later.
    if (!m || !vista->isVisible()) return;
    struct Columna {
        int columna;
        int ancho;
        int necesario;  // 0: no text, a spacer the design wants as it is
        bool cede;
    };
    // Measuring is the dear part: a list without empty room and without a
    // column that may give has nothing to share, and is not measured.
    std::vector<Columna> columnas;
    int usado = 0;
    bool alguienCede = false;
    for (int c = 0; c < encabezado->count(); ++c) {
        if (encabezado->isSectionHidden(c)) continue;
        const int actual = encabezado->sectionSize(c);
        // Narrow columns still take room, so they count in usado before being skipped.
        usado += actual;
        if (actual < 4) continue;  // kept out of sight on purpose
        // An empty cede means no column may give.
        const bool puede = cede && cede(c);
        alguienCede = alguienCede || puede;
        columnas.push_back({c, actual, 0, puede});
    }
    const int vacio = qMax(0, vista->viewport()->width() - usado);
    if (vacio == 0 && !alguienCede) return;
    // The rows in sight.
    int desde = m->rowCount() > 0 ? qMax(0, vista->indexAt(QPoint(0, 0)).row()) : 0;
    const QModelIndex ultima = vista->indexAt(QPoint(0, vista->viewport()->height() - 1));
    // When the last pixel lies below the last row, every row to the end counts, capped at 300 past
    // desde.
    int hasta = ultima.isValid() ? ultima.row() + 1 : m->rowCount();
    hasta = qMin(hasta, desde + kFilasMedidas);
    auto* tabla = qobject_cast<const QTableView*>(vista);
    for (Columna& col : columnas) {
        const int c = col.columna;
        // A hidden header's headings are not measured.
        int necesario = encabezado->isVisible() ? AnchoNecesarioEncabezado(encabezado, c) : 0;
        for (int f = desde; f < hasta; ++f) {
            if (FilaOculta(vista, f)) continue;
            if (m->index(f, c).data(Qt::DisplayRole).toString().isEmpty()) continue;
            // A spanned cell's text stretches across several columns, so it says nothing about
            // this one.
            if (tabla && (tabla->rowSpan(f, c) > 1 || tabla->columnSpan(f, c) > 1)) continue;
            necesario = qMax(necesario, AnchoNecesarioCelda(vista, f, c));
        }
        col.necesario = necesario;
        // A column with no text at all keeps its width, as the spacer rule above asks.
        col.cede = col.cede && necesario > 0;
    }
    // What the cut columns lack, and the room there is: the empty room at
    // the right first, then what columns wider than their texts can spare.
    int falta = 0;
    int holgura = 0;
    for (const Columna& c : columnas) {
        if (c.necesario > c.ancho) falta += c.necesario - c.ancho;
        else if (c.cede) holgura += c.ancho - c.necesario;
    }
    // Example: falta 50, vacio 20, holgura 100 give dar 50 and quitar 30, the part that must come
    // from giving columns.
    if (falta == 0 || vacio + holgura == 0) return;
    int dar = qMin(falta, vacio + holgura);
    int quitar = qMax(0, dar - vacio);
    // The widest spare gives first.
    std::vector<Columna*> sobrantes;
    for (Columna& c : columnas)
        if (c.cede && c.ancho > c.necesario) sobrantes.push_back(&c);
    // stable_sort keeps column order among equal spares.
    std::stable_sort(sobrantes.begin(), sobrantes.end(), [](const Columna* a, const Columna* b) {
        return a->ancho - a->necesario > b->ancho - b->necesario;
    });
    for (Columna* c : sobrantes) {
        if (quitar <= 0) break;
        // Continuing: spares of 60 and 40 mean the first gives 30 and the second gives nothing.
        const int cede = qMin(quitar, c->ancho - c->necesario);
        c->ancho -= cede;
        quitar -= cede;
        encabezado->resizeSection(c->columna, c->ancho);
    }
    // The smallest wants first: figures and codes before long names.
    std::vector<Columna*> cortadas;
    for (Columna& c : columnas)
        if (c.necesario > c.ancho) cortadas.push_back(&c);
    std::stable_sort(cortadas.begin(), cortadas.end(), [](const Columna* a, const Columna* b) {
        // Example: shortfalls of 10 and 40 with dar 30 mean the first gets its full 10 and the
        // second gets 20.
        return a->necesario - a->ancho < b->necesario - b->ancho;
    });
    for (Columna* c : cortadas) {
        if (dar <= 0) break;
        const int dado = qMin(dar, c->necesario - c->ancho);
        c->ancho += dado;
        dar -= dado;
        encabezado->resizeSection(c->columna, c->ancho);
    }
}

void MantenerAlEspacio(QAbstractItemView* vista, QHeaderView* encabezado, PuedeCeder cede) {
    // The watcher owns itself through its parent; nothing fits now, and the first pass waits for a
    // change, show or resize.
    new Vigia(vista, encabezado, std::move(cede));
}

}  // namespace orv
