#pragma once
// Lists and grids use the room they have: when the columns of a filled list
// leave empty room at its right, a column whose heading or cells in sight are
// cut takes from that room what it needs to show them whole. Figures and
// codes, which want little, go first. Columns kept at width 0 stay hidden and
// no column is ever made narrower.
class QAbstractItemView;
class QHeaderView;

namespace orv {

// Fits the columns now.
void AjustarAlEspacio(QAbstractItemView* vista, QHeaderView* encabezado);

// Keeps the list fitted: after each fill (rows added, texts changed) and each
// change of its size, once the program is idle again.
void MantenerAlEspacio(QAbstractItemView* vista, QHeaderView* encabezado);

// The width a cell needs to show its text whole, as the list draws it.
int AnchoNecesarioCelda(const QAbstractItemView* vista, int fila, int columna);
// The width a column's heading needs to show whole.
int AnchoNecesarioEncabezado(const QHeaderView* encabezado, int columna);

}  // namespace orv
