#pragma once
// The Excel template of an order's lines, on the lines tab of the order
// editor: "Descargar Plantilla" hands the editor's template grid (vsData)
// to a new workbook; "Cargar Plantilla" reads a workbook laid out the same
// way and adds each valid row to the order as a new line.
//
// The template: the first worksheet, row 1 the headings, one line per row
// from row 2; A "SKU" (the presentation id), B "Codigo", C "Descripcion",
// D "Presentacion" (not read back), E "Codigo Proveedor", F "Descripcion
// Proveedor", G "Cantidad", H "Precio".

namespace orv {

class frmMov_OrdenesData;

// The template grid to a new workbook, opened for the user to edit and save.
// Shows nothing when the workbook cannot be made.
void DescargarPlantilla(frmMov_OrdenesData* editor);

// Asks for a workbook and adds its rows to the editor's order (in state P
// only; otherwise nothing happens): a row stops the load when its SKU is
// empty or 0, and is skipped when its quantity or price is not above 0. A
// cell that cannot be read stops the load with an error message; rows sent
// before it stay stored. The editor's lines are read again at the end.
void CargarPlantilla(frmMov_OrdenesData* editor);

}  // namespace orv
