#include "platform/ui/controls/espacio.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QHeaderView>
#include <QStyleOptionHeader>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTimer>
#include <QTreeView>
#include <algorithm>
#include <vector>

namespace orv {

namespace {

// The rows measured: those in sight on any screen, and some more.
constexpr int kFilasMedidas = 300;

bool FilaOculta(const QAbstractItemView* vista, int fila) {
    if (auto* tabla = qobject_cast<const QTableView*>(vista)) return tabla->isRowHidden(fila);
    if (auto* arbol = qobject_cast<const QTreeView*>(vista)) return arbol->isRowHidden(fila, QModelIndex());
    return false;
}

class Vigia final : public QObject {
public:
    Vigia(QAbstractItemView* vista, QHeaderView* encabezado)
        : QObject(vista), m_vista(vista), m_encabezado(encabezado) {
        m_espera.setSingleShot(true);
        m_espera.setInterval(0);
        connect(&m_espera, &QTimer::timeout, this, [this] { AjustarAlEspacio(m_vista, m_encabezado); });
        vista->installEventFilter(this);
        QAbstractItemModel* m = vista->model();
        if (!m) return;
        const auto pedir = [this] { m_espera.start(); };
        connect(m, &QAbstractItemModel::rowsInserted, this, pedir);
        connect(m, &QAbstractItemModel::columnsInserted, this, pedir);
        connect(m, &QAbstractItemModel::modelReset, this, pedir);
        connect(m, &QAbstractItemModel::layoutChanged, this, pedir);
        connect(m, &QAbstractItemModel::dataChanged, this, pedir);
        connect(m, &QAbstractItemModel::headerDataChanged, this, pedir);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == m_vista && (e->type() == QEvent::Resize || e->type() == QEvent::Show)) m_espera.start();
        return false;
    }

private:
    // Both outlive this watcher, a child of the list made after them.
    QAbstractItemView* m_vista;
    QHeaderView* m_encabezado;
    QTimer m_espera;
};

}  // namespace

int AnchoNecesarioCelda(const QAbstractItemView* vista, int fila, int columna) {
    const QModelIndex i = vista->model()->index(fila, columna);
    QStyleOptionViewItem o;
    o.initFrom(vista);
    o.font = vista->font();
    o.fontMetrics = QFontMetrics(o.font);
    o.widget = vista;
    o.decorationSize = vista->iconSize().isValid() ? vista->iconSize() : QSize(16, 16);
    o.features = QStyleOptionViewItem::HasDisplay;
    int ancho = vista->itemDelegateForIndex(i)->sizeHint(o, i).width();
    if (auto* arbol = qobject_cast<const QTreeView*>(vista); arbol && columna == 0 && arbol->rootIsDecorated())
        ancho += arbol->indentation();
    if (auto* tabla = qobject_cast<const QTableView*>(vista); tabla && tabla->showGrid()) ancho += 1;
    return ancho;
}

int AnchoNecesarioEncabezado(const QHeaderView* encabezado, int columna) {
    const QAbstractItemModel* m = encabezado->model();
    const QString texto = m ? m->headerData(columna, encabezado->orientation()).toString() : QString();
    if (texto.trimmed().isEmpty()) return 0;
    QStyleOptionHeader o;
    o.initFrom(encabezado);
    o.state |= QStyle::State_Horizontal;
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

void AjustarAlEspacio(QAbstractItemView* vista, QHeaderView* encabezado) {
    const QAbstractItemModel* m = vista->model();
    if (!m || !vista->isVisible()) return;
    int usado = 0;
    for (int c = 0; c < encabezado->count(); ++c)
        if (!encabezado->isSectionHidden(c)) usado += encabezado->sectionSize(c);
    int sobra = vista->viewport()->width() - usado;
    if (sobra <= 0) return;
    struct Falta {
        int columna;
        int ancho;
    };
    std::vector<Falta> faltas;
    const int filas = qMin(m->rowCount(), kFilasMedidas);
    for (int c = 0; c < encabezado->count(); ++c) {
        const int actual = encabezado->sectionSize(c);
        if (encabezado->isSectionHidden(c) || actual < 4) continue;  // kept out of sight on purpose
        int necesario = encabezado->isVisible() ? AnchoNecesarioEncabezado(encabezado, c) : 0;
        for (int f = 0; f < filas; ++f) {
            if (FilaOculta(vista, f)) continue;
            if (m->index(f, c).data(Qt::DisplayRole).toString().isEmpty()) continue;
            if (auto* tabla = qobject_cast<const QTableView*>(vista);
                tabla && (tabla->rowSpan(f, c) > 1 || tabla->columnSpan(f, c) > 1))
                continue;
            necesario = qMax(necesario, AnchoNecesarioCelda(vista, f, c));
        }
        if (necesario > actual) faltas.push_back({c, necesario - actual});
    }
    std::stable_sort(faltas.begin(), faltas.end(), [](const Falta& a, const Falta& b) { return a.ancho < b.ancho; });
    for (const Falta& f : faltas) {
        if (sobra <= 0) break;
        const int dado = qMin(f.ancho, sobra);
        encabezado->resizeSection(f.columna, encabezado->sectionSize(f.columna) + dado);
        sobra -= dado;
    }
}

void MantenerAlEspacio(QAbstractItemView* vista, QHeaderView* encabezado) { new Vigia(vista, encabezado); }

}  // namespace orv
