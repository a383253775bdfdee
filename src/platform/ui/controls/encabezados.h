#pragma once
// Column headings shown whole: a list's or grid's column that is narrower
// than its heading at the heading's font is widened to show it; every other
// column keeps its width. Columns kept out of sight (hidden, or narrower than
// a few pixels on purpose) are left as they are.
class QHeaderView;

namespace orv {

class Grid;
class ListView;

// The width in pixels that shows the heading of a section whole (its text,
// the style's margins and the sort arrow when the section shows one).
int AnchoDeEncabezado(const QHeaderView* encabezado, int seccion);

void EnsancharEncabezados(ListView* lista);
void EnsancharEncabezados(Grid* grilla);

}  // namespace orv
