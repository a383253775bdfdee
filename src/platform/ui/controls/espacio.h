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

// `cede(c)`: column c may give what it has beyond its texts.
using PuedeCeder = std::function<bool(int columna)>;

// Fits the columns now, measuring the rows in sight.
void AjustarAlEspacio(QAbstractItemView* vista, QHeaderView* encabezado, const PuedeCeder& cede = {});

// Keeps the list fitted: after each fill (rows added, texts changed), each
// scroll and each change of its size, once the program is idle again.
void MantenerAlEspacio(QAbstractItemView* vista, QHeaderView* encabezado, PuedeCeder cede = {});

}  // namespace orv
