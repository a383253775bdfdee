#pragma once
// Grid: the editable grid of the windows (vsData ...).
//
// The fixed heading row(s) and column(s) are part of the cell matrix: row 0
// is the heading row (TextMatrix(0, c) is a heading), column 0 the narrow
// fixed column; data rows start at FixedRows and data columns at FixedCols.
// The heading row is shown as the grid's column header, so it stays in view
// while the rows scroll; a click on it sorts when setOrdenarAlClic(true).
// Rows() and Cols() count every row and column, fixed ones included.
//
// Columns carry a data type (ColDataType), a display format (ColFormat, the
// picture syntax of platform/base/formato.h, applied to what is shown, not
// to TextMatrix), an edit mask ("##-##-####"), a key and an alignment.
// Cells of a Booleano column are check boxes: TextMatrix gives "-1" or "0"
// and takes "-1", "1", "True" or "Verdadero" for ticked; ValueMatrix gives
// -1 or 0.
//
// Editing (setEditable): typing, F2 or a double click start an edit of a
// data cell; a click or Space toggles a check box. Before the edit
// BeforeEdit(row, col, cancel) is sent, and setting cancel stops it; when it
// ends AfterEdit(row, col) is sent, also when the user left it with Esc:
// EdicionCancelada() tells the two apart while AfterEdit runs. While
// the cell editor is open every typed character passes through
// KeyPressEdit(row, col, key) with its Windows-1252 code (see teclado.h).
//
// Subtotal rows are inserted by Subtotal(); they are ordinary rows marked as
// totals (EsSubtotal) until Subtotal(Agregado::Limpiar) removes them.
//
// The cells are kept flat, column by column: one vector of texts per column,
// and check marks and cell settings (colours, font, alignment) only in the
// columns that have any, as an index into a table of the distinct settings.
#include <QColor>
#include <QString>
#include <QStringList>
#include <QTableView>
#include <QTableWidgetSelectionRange>
#include <QVariant>
#include <QVector>

namespace orv {

// Data types of a column, numbered as the windows read them.
enum class TipoDato {
    Ninguno = 0,
    Entero = 3,
    Doble = 5,
    Moneda = 6,
    Fecha = 7,
    Texto = 8,
    Booleano = 11,
    Decimal = 14,
};

enum class Agregado { Limpiar, Suma, Conteo, Promedio, Maximo, Minimo };

// Cell settings that Cell()/setCell() address.
enum class PropCelda { Texto, BackColor, ForeColor, FontBold, FontItalic, Alineacion, Marcada };

class ModeloGrid;

class Grid : public QTableView {
    Q_OBJECT
public:
    explicit Grid(const QString& nombre = QString(), QWidget* parent = nullptr);
    ~Grid() override;
    using QTableView::edit;

    // ---- shape
    int Rows() const;
    void setRows(int n);
    int Cols() const;
    void setCols(int n);
    int FixedRows() const { return m_fixedRows; }
    void setFixedRows(int n);
    int FixedCols() const { return m_fixedCols; }
    void setFixedCols(int n);

    // ---- cells
    QString TextMatrix(int r, int c) const;
    void setTextMatrix(int r, int c, const QString& texto);
    // The cell's number: -1/0 for check boxes, else the text read with
    // ValNumero ("1,500.00" gives 1500).
    double ValueMatrix(int r, int c) const;
    bool CellChecked(int r, int c) const;
    void setCellChecked(int r, int c, bool on);
    // What the cell shows (its text through the column's format).
    QString TextoMostrado(int r, int c) const;

    QVariant Cell(PropCelda p, int r, int c) const;
    void setCell(PropCelda p, int r1, int c1, int r2, int c2, const QVariant& valor);
    void setCell(PropCelda p, int r, int c, const QVariant& valor) { setCell(p, r, c, r, c, valor); }
    void setCellBackColor(int r, int c, const QColor& color) { setCell(PropCelda::BackColor, r, c, color); }
    void setCellForeColor(int r, int c, const QColor& color) { setCell(PropCelda::ForeColor, r, c, color); }
    void setCellBold(int r, int c, bool on) { setCell(PropCelda::FontBold, r, c, on); }
    void setCellItalic(int r, int c, bool on) { setCell(PropCelda::FontItalic, r, c, on); }
    // Whole rows (every column).
    void setRowBackColor(int r, const QColor& color) { setCell(PropCelda::BackColor, r, 0, r, Cols() - 1, color); }
    void setRowForeColor(int r, const QColor& color) { setCell(PropCelda::ForeColor, r, 0, r, Cols() - 1, color); }
    void setRowBold(int r, bool on) { setCell(PropCelda::FontBold, r, 0, r, Cols() - 1, on); }

    // ---- columns
    TipoDato ColDataType(int c) const;
    void setColDataType(int c, TipoDato tipo);
    QString ColFormat(int c) const;
    void setColFormat(int c, const QString& formato);
    QString ColEditMask(int c) const;
    void setColEditMask(int c, const QString& mascara);
    QString ColKey(int c) const;
    void setColKey(int c, const QString& key);
    Qt::Alignment ColAlignment(int c) const;  // 0: numbers right, texts left
    void setColAlignment(int c, Qt::Alignment alineacion);
    bool ColHidden(int c) const { return isColumnHidden(c); }
    void setColHidden(int c, bool oculta);
    // Width in twips (also of a hidden column).
    int ColWidth(int c) const;
    void setColWidth(int c, double twips);
    // Fits the widths of the columns to their contents, headings included.
    void AutoSize(int primera, int ultima = -1);

    // ---- rows
    bool RowHidden(int r) const;
    void setRowHidden(int r, bool oculta);
    QVariant RowData(int r) const;
    void setRowData(int r, const QVariant& valor);
    bool EsSubtotal(int r) const;
    // Adds a row at the end (or before row `antes`) with its cells from a
    // tab-separated text, starting at column 0.
    void AddItem(const QString& texto = QString(), int antes = -1);
    void RemoveItem(int r);
    // Empties the data cells (text and formatting); rows stay.
    void Clear();
    // The first data row from `desde` whose text in the column equals the
    // text; -1 when none.
    int FindRow(const QString& texto, int columna, int desde = -1) const;

    // ---- current cell and editing
    int Row() const;  // -1 when no data cell is current
    void setRow(int r);
    int Col() const;
    void setCol(int c);
    void Select(int r, int c) {
        setRow(r);
        setCol(c);
    }
    bool Editable() const { return m_editable; }
    void setEditable(bool on);
    // Starts an edit of the current cell, as F2 does.
    void EditCell();
    // While AfterEdit runs: true when the user left the edit with Esc (the
    // cell keeps the text it had), false when the edit was committed.
    bool EdicionCancelada() const { return m_edicionCancelada; }
    // One whole row selected at a time.
    void setSeleccionPorFila(bool on);
    // The cell under the mouse at its last move or click (row 0: heading).
    int MouseRow() const { return m_mouseRow; }
    int MouseCol() const { return m_mouseCol; }

    // ---- sorting
    // Sorts the data rows by a column: numbers as numbers, dates as dates,
    // texts without regard to letter case; equal rows keep their order.
    void Sort(int columna, Qt::SortOrder sentido = Qt::AscendingOrder);
    void setOrdenarAlClic(bool on) { m_ordenarAlClic = on; }
    bool OrdenarAlClic() const { return m_ordenarAlClic; }

    // ---- totals
    // Inserts (or fills) a total row under each run of consecutive rows with
    // the same text in column groupOn, or one grand total row at the end
    // (groupOn = -1), with the aggregate of column totalOn over the data
    // rows. A later call with another totalOn writes into the same total
    // rows. The rows take the colours and weight given; the caption goes
    // into the group column (or the first visible data column for the grand
    // total). The value is written with `formato` (or plain).
    void Subtotal(Agregado f, int groupOn = -1, int totalOn = -1, const QString& formato = QString(),
                  const QColor& fondo = QColor(), const QColor& letra = QColor(), bool negrita = false,
                  const QString& caption = QString());

    // ---- export
    // The cells of a block as tab-separated lines ("\n" between rows), as
    // TextMatrix gives them, hidden rows and columns included.
    QString Clip(int r1, int c1, int r2, int c2) const;
    // The grid (or a block) as a plain table for the spreadsheet: numbers in
    // numeric columns as doubles, check boxes as booleans, the rest as text.
    QVector<QVector<QVariant>> toRows(bool incluirOcultas = false) const;
    QVector<QVector<QVariant>> toRows(int r1, int c1, int r2, int c2, bool incluirOcultas = false) const;

    bool esFija(int r, int c) const { return r < m_fixedRows || c < m_fixedCols; }
    bool esCheck(int r, int c) const;

    // ---- the table's usual names, as the windows know them
    int rowCount() const { return Rows(); }
    int columnCount() const { return Cols(); }
    int currentRow() const;
    int currentColumn() const;
    void setCurrentCell(int r, int c);
    QList<QTableWidgetSelectionRange> selectedRanges() const;
    void setRangeSelected(const QTableWidgetSelectionRange& rango, bool seleccionar);

signals:
    void BeforeEdit(int row, int col, bool& cancel);
    void AfterEdit(int row, int col);
    void KeyPressEdit(int row, int col, int& key);
    void BeforeSort(int col);
    void AfterSort(int col, Qt::SortOrder sentido);
    void RowColChange();
    void MouseUp(Qt::MouseButton boton, int row, int col);
    // A change of a cell's content or settings (the first cell of a block).
    void cellChanged(int row, int col);
    void cellClicked(int row, int col);
    void cellDoubleClicked(int row, int col);
    void currentCellChanged(int row, int col, int previousRow, int previousCol);

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* obj, QEvent* e) override;
    void connectNotify(const QMetaMethod& senal) override;
    void disconnectNotify(const QMetaMethod& senal) override;

private:
    friend class DelegadoGrid;
    friend class ModeloGrid;
    // The editing code calls its base by the table's older name.
    using QTableWidget = QTableView;
    void marcarFijas(int desdeFila, int hastaFila);
    void actualizarEncabezado();
    void alternarCheck(int r, int c);
    void clicEncabezado(int c);
    int nivelSubtotal(int r) const;
    int insertarFilaSubtotal(int antes, int nivel, const QString& grupo);
    void reordenarFilas(const QVector<int>& orden, const QVector<int>& niveles, const QVector<QString>& grupos,
                        bool seguirActual);

    ModeloGrid* m_modelo = nullptr;
    bool hayOyentesCelda();
    bool m_oyentesCelda = false;    // cellChanged may have a listener
    bool m_revisarOyentes = false;  // a listener went: ask Qt at the next change

    int m_fixedRows = 1;
    int m_fixedCols = 1;
    bool m_editable = false;
    bool m_ordenarAlClic = false;
    bool m_fila0Oculta = false;
    int m_editRow = -1;
    int m_editCol = -1;
    bool m_edicionCancelada = false;
    int m_mouseRow = -1;
    int m_mouseCol = -1;
    int m_ordenCol = -1;
    Qt::SortOrder m_ordenSentido = Qt::AscendingOrder;

    struct Columna {
        TipoDato tipo = TipoDato::Ninguno;
        QString formato, mascara, clave;
        Qt::Alignment alineacion;
        int anchoOculta = -1;  // pixels, while hidden
        int twips = -1;        // the width last given in twips
    };
    QVector<Columna> m_columnas;
};

}  // namespace orv
