#pragma once
// ListView: the list view of the windows in report style (lvData ...).
//
// Columns carry a heading, a width in twips and a tag (the key under which
// the column's width is kept). The first column usually holds the row's
// hidden key at width 0. Items are the rows: their text is column 0, their
// sub-items the columns 1 to n; each item may carry a key and a Tag.
// Items count from 1 as in the original (Item(1) is the top row).
//
// Selection: the whole row is selected. While the program fills the list and
// nobody has chosen a row, the top row is the current and selected item, so
// selectedItem() gives the first row after a fill; a cleared list has none.
//
// Sorted mode (setSorted) keeps the rows ordered by the text of one column,
// letter case ignored, also while rows are added. A click on a heading only
// sends ColumnClick(column); the window decides whether to sort.
#include <QColor>
#include <QString>
#include <QStringList>
#include <QTreeWidget>

namespace orv {

class ListView : public QTreeWidget {
    Q_OBJECT
public:
    explicit ListView(const QString& nombre = QString(), QWidget* parent = nullptr);

    // ---- columns
    int AgregarColumna(const QString& heading, double anchoTwips = 1440, const QString& tag = QString(),
                       Qt::Alignment alineacion = Qt::AlignLeft);
    void LimpiarColumnas();
    int Columnas() const { return columnCount(); }
    QString ColumnHeading(int c) const;
    void setColumnHeading(int c, const QString& heading);
    QString ColumnTag(int c) const;
    void setColumnTag(int c, const QString& tag);
    // Width in twips.
    int AnchoColumna(int c) const;
    // `porDefecto`: the width is the default of a list that keeps its widths
    // per user, for a column nobody has sized yet.
    void setAnchoColumna(int c, double twips, bool porDefecto = false);
    // The column still has the default width it was given, unchanged since:
    // a width nobody chose, which the list may narrow to its texts when
    // another column needs the room.
    bool AnchoPorDefecto(int c) const;
    // The width that fits the column's widest item, in pixels.
    int AnchoContenido(int c) const;

    // ---- items
    QTreeWidgetItem* AgregarItem(const QString& texto, const QStringList& subItems = QStringList(),
                                 const QString& key = QString());
    // A row for AgregarItems: its text (column 0), sub-items and key.
    struct Fila {
        QString texto;
        QStringList subItems;
        QString key;
    };
    // Adds rows at once, leaving the list (its order in sorted mode, and the
    // current row) as AgregarItem would one after another, with the view
    // told once; the items in the order given.
    QList<QTreeWidgetItem*> AgregarItems(const QList<Fila>& filas);
    int ListItems() const { return topLevelItemCount(); }
    QTreeWidgetItem* Item(int i) const;  // 1 to ListItems()
    int Indice(const QTreeWidgetItem* item) const;  // 1-based; 0 when not in the list
    void RemoveItem(QTreeWidgetItem* item);
    void Clear();  // the items; the columns stay
    // The first item whose text (column 0) or, with a column, whose
    // sub-item equals the text; nullptr when none.
    QTreeWidgetItem* FindItem(const QString& texto, int columna = 0) const;

    QTreeWidgetItem* selectedItem() const;
    void setSelectedItem(QTreeWidgetItem* item);

    // Sub-item j of an item (0 is its text).
    static QString SubItem(const QTreeWidgetItem* item, int j);
    void setSubItem(QTreeWidgetItem* item, int j, const QString& texto);
    static QString ItemKey(const QTreeWidgetItem* item);
    static QString ItemTag(const QTreeWidgetItem* item);
    static void setItemTag(QTreeWidgetItem* item, const QString& tag);
    static void setItemForeColor(QTreeWidgetItem* item, const QColor& color);
    static void setItemBold(QTreeWidgetItem* item, bool bold);

    // ---- check boxes (in the first column)
    bool Checkboxes() const { return m_checkboxes; }
    void setCheckboxes(bool on);
    // ItemCheck(item) follows the user's ticks; setChecked() sends nothing.
    static bool Checked(const QTreeWidgetItem* item);
    void setChecked(QTreeWidgetItem* item, bool on);

    // ---- sorting
    bool Sorted() const { return m_ordenado; }
    void setSorted(bool on);
    int SortKey() const { return m_claveOrden; }
    void setSortKey(int columna);
    Qt::SortOrder SortOrder() const { return m_sentido; }
    void setSortOrder(Qt::SortOrder sentido);
    // Sorts the rows now by a column (the sorted mode is not changed).
    void Ordenar(int columna, Qt::SortOrder sentido = Qt::AscendingOrder);

signals:
    void ItemClick(QTreeWidgetItem* item);
    void ItemCheck(QTreeWidgetItem* item);
    void ColumnClick(int columna);
    void DblClick();

protected:
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    QTreeWidgetItem* nuevoItem(const QString& texto, const QStringList& subItems, const QString& key) const;
    bool precede(const QTreeWidgetItem* a, const QTreeWidgetItem* b) const;
    int insertarOrdenado(QTreeWidgetItem* item);
    bool tomaSeleccion(int posicion) const;
    void seleccionAutomatica(QTreeWidgetItem* item, int posicion);

    bool m_checkboxes = false;
    bool m_ordenado = false;
    int m_claveOrden = 0;
    Qt::SortOrder m_sentido = Qt::AscendingOrder;
    bool m_auto = true;       // the selection is still the automatic one
    bool m_llenando = false;  // the program changes the selection
};

// ---- column widths kept per user in an INI file of the program folder.
//
// Grids.Ini: section = user id + "-" + the list's code; key = the column's
// tag; value = the width in twips; a column without an entry opens at 1440.
// The first column holds the hidden key and is always loaded and stored at 0.
// An entry that is not a number loads as 1440. A column without a tag is
// read under an empty key, which never gives a stored width (1440).

// The user whose widths the routines keep (the session's user id).
void EstablecerUsuarioAnchos(const QString& usuario);
QString UsuarioAnchos();

void CargarAnchosColumnas(ListView* lv, const QString& codigo);
void GuardarAnchosColumnas(ListView* lv, const QString& codigo);
void CargarAnchosColumnas(ListView* lv, const QString& codigo, const QString& usuario);
void GuardarAnchosColumnas(ListView* lv, const QString& codigo, const QString& usuario);

// The windows' own copy in another file (QvConfig.Ini): same section, keys
// and default, but every column is loaded and stored as it is, none forced
// to 0. The file is a name in the program folder or a full path.
void CargarAnchosColumnasEn(const QString& archivo, ListView* lv, const QString& codigo,
                            const QString& usuario);
void GuardarAnchosColumnasEn(const QString& archivo, ListView* lv, const QString& codigo,
                             const QString& usuario);
inline void CargarAnchosColumnasEn(const QString& archivo, ListView* lv, const QString& codigo) {
    CargarAnchosColumnasEn(archivo, lv, codigo, UsuarioAnchos());
}
inline void GuardarAnchosColumnasEn(const QString& archivo, ListView* lv, const QString& codigo) {
    GuardarAnchosColumnasEn(archivo, lv, codigo, UsuarioAnchos());
}

// Fits every column (columna = -1) or one column to its widest item; the
// other columns keep their widths. Hidden columns are widened as well.
void AutoAjustarColumnas(ListView* lv, int columna = -1);

}  // namespace orv
