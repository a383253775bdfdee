#pragma once
// Lists and grids use the room they have: a column whose heading or cells in
// sight are cut takes what it needs to show them whole from the empty room at
// the right of the columns, and then from the columns the list says may give
// (a width nobody chose) what they have beyond their own texts, the widest
// spare first. Figures and codes, which want little, go first. Columns kept at
// width 0 stay hidden, columns without any text keep their width, and no other
// column is made narrower.
#include <functional>

class QAbstractItemView;
class QHeaderView;

namespace orv {

// Fits the columns now.
// `cede(c)`: column c may give what it has beyond its texts.
using PuedeCeder = std::function<bool(int columna)>;
void AjustarAlEspacio(QAbstractItemView* vista, QHeaderView* encabezado, const PuedeCeder& cede = {});

// Keeps the list fitted: after each fill (rows added, texts changed) and each
// change of its size, once the program is idle again.
void MantenerAlEspacio(QAbstractItemView* vista, QHeaderView* encabezado, PuedeCeder cede = {});

// The width a cell needs to show its text whole, as the list draws it.
int AnchoNecesarioCelda(const QAbstractItemView* vista, int fila, int columna);
// The width a column's heading needs to show whole.
int AnchoNecesarioEncabezado(const QHeaderView* encabezado, int columna);

}  // namespace orv
