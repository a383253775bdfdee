/*
 * Widens list and grid columns whose headings are cut. The helper ensanchar walks a header's
 * sections, skips hidden and deliberately narrow ones, and measures each heading with
 * AnchoDeEncabezado. It hands each shortfall to a callback. The public overloads give callbacks
 * that convert pixels with aTwips and set the width through the control's own column-width call.
 */
#include "platform/ui/controls/encabezados.h"

#include <QHeaderView>
#include <QStyle>
#include <QStyleOptionHeader>

#include "platform/ui/controls/grid.h"
#include "platform/ui/controls/listview.h"
#include "platform/ui/medidas.h"

namespace orv {

namespace {

// Narrower columns are kept out of sight on purpose.
constexpr int kOculta = 4;

// Widens every visible column whose heading is cut, through `ensanchar`.
template <class F>
void ensanchar(const QHeaderView* h, F&& ensanchar) {
    if (!h || !h->model()) return;
    for (int i = 0; i < h->count(); ++i) {
        // A section of 3 pixels counts as deliberately hidden and is never widened.
        if (h->isSectionHidden(i) || h->sectionSize(i) < kOculta) continue;
        const int ancho = AnchoDeEncabezado(h, i);
        if (h->sectionSize(i) < ancho) ensanchar(i, ancho);
    }
}

}  // namespace

int AnchoDeEncabezado(const QHeaderView* h, int seccion) {
    const QString texto = h->model()->headerData(seccion, h->orientation()).toString();
    // An empty heading needs no width, so no section is widened for it.
    if (texto.isEmpty()) return 0;
    QStyleOptionHeader o;
    o.initFrom(h);
    if (h->orientation() == Qt::Horizontal) o.state |= QStyle::State_Horizontal;
    // A fixed 1000-pixel rect makes the margin the rect's width minus the label's, the same for
    // any section; a label 960 wide gives margins of 40.
    o.rect = QRect(0, 0, 1000, h->height());
    o.section = seccion;
    o.text = texto;
    // The sort arrow takes room from the label, so the shown section's arrow is included in the
    // margin.
    if (h->isSortIndicatorShown() && h->sortIndicatorSection() == seccion)
        o.sortIndicator = h->sortIndicatorOrder() == Qt::AscendingOrder ? QStyleOptionHeader::SortDown
                                                                        : QStyleOptionHeader::SortUp;
    // What the style keeps around the text in a section of any width.
    const int margenes = o.rect.width() - h->style()->subElementRect(QStyle::SE_HeaderLabel, &o, h).width();
    return h->fontMetrics().horizontalAdvance(texto) + margenes;
}

void EnsancharEncabezados(ListView* lista) {
    if (!lista) return;
    // Pixels are turned to twips, the unit setAnchoColumna is given here.
    ensanchar(lista->header(), [lista](int c, int ancho) { lista->setAnchoColumna(c, aTwips(ancho)); });
}

void EnsancharEncabezados(Grid* grilla) {
    if (!grilla) return;
    ensanchar(grilla->horizontalHeader(), [grilla](int c, int ancho) { grilla->setColWidth(c, aTwips(ancho)); });
}

}  // namespace orv
