/*
 * A flat, single-selection report list built on QTreeWidget. Column headings, tags and widths in
 * twips are kept as custom roles on the header item, and each row is an ItemLista that sorts by
 * its text with letter case ignored. Two flags work together. m_llenando is set around every
 * change the program makes, so the signal handlers ignore those changes. m_auto stays true until
 * the current row changes outside such a change; while it is true, adding rows moves the current
 * and selected row to the top. In sorted mode rows are placed by binary search with precede(). The
 * free functions at the end load and store the widths in INI sections named user + "-" + code,
 * keyed by column tag.
 */
#include "platform/ui/controls/listview.h"

#include "platform/ui/controls/espacio.h"

#include <algorithm>

#include <QDir>
#include <QHeaderView>
#include <QMouseEvent>

#include "platform/base/ini.h"
#include "platform/base/paths.h"
#include "platform/ui/medidas.h"

namespace orv {

namespace {

// Custom roles: kRolKey, kRolTag and kRolCheckPrevio are set on column 0 of a row; kRolTagColumna,
// kRolTwips and kRolPorDefecto are set per column on the header item.
constexpr int kRolKey = Qt::UserRole + 1;
constexpr int kRolTag = Qt::UserRole + 2;
constexpr int kRolTagColumna = Qt::UserRole + 3;
constexpr int kRolTwips = Qt::UserRole + 4;  // the width last given in twips
constexpr int kRolCheckPrevio = Qt::UserRole + 5;
constexpr int kRolPorDefecto = Qt::UserRole + 6;  // the width last given was a default

// Two texts of the sort column, letter case ignored (then as they are).
bool menorTexto(const QString& a, const QString& b) {
    // When the case-folded texts compare equal, the plain QString comparison breaks the tie, so
    // the order stays total: "ABC" sorts before "abc" because 'A' (65) is below 'a' (97).
    const int r = QString::localeAwareCompare(a.toCaseFolded(), b.toCaseFolded());
    return r != 0 ? r < 0 : a < b;
}

// Rows compare by the text of the sort column, letter case ignored.
class ItemLista : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    bool operator<(const QTreeWidgetItem& otro) const override {
        // An item not yet placed in a tree has no treeWidget(), so the other item's tree supplies
        // the sort column.
        const QTreeWidget* lista = treeWidget() ? treeWidget() : otro.treeWidget();
        // sortColumn() is -1 while nothing has been sorted; it is clamped to column 0.
        const int c = lista ? qMax(0, lista->sortColumn()) : 0;
        return menorTexto(text(c), otro.text(c));
    }
};

}  // namespace

ListView::ListView(const QString& nombre, QWidget* parent) : QTreeWidget(parent) {
    setObjectName(nombre);
    // Columns exist only through AgregarColumna, which numbers each new one from columnCount().
    setColumnCount(0);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    header()->setStretchLastSection(false);
    // A minimum of 0 lets a column, such as the hidden key column, be set to width 0.
    header()->setMinimumSectionSize(0);
    header()->setSectionsMovable(false);
    header()->setSectionsClickable(true);
    header()->setResizeContentsPrecision(-1);
    connect(header(), &QHeaderView::sectionClicked, this, &ListView::ColumnClick);
    MantenerAlEspacio(this, header(), [this](int c) { return AnchoPorDefecto(c); });
    connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* it) { emit ItemClick(it); });
    connect(this, &QTreeWidget::currentItemChanged, this, [this] {
        // Changes the program makes run with m_llenando set, so only a current-row change from
        // elsewhere ends the automatic selection.
        if (!m_llenando) m_auto = false;
    });
    // Only a change of the box is a check; other changes of column 0 are not.
    connect(this, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* it, int col) {
        if (!m_checkboxes || col != 0) return;
        const int estado = it->data(0, Qt::CheckStateRole).toInt();
        // itemChanged also fires for text edits in column 0. Comparing against the stored previous
        // state lets only a real box change through. On a fresh row the empty role reads as 0,
        // which is Qt::Unchecked.
        if (it->data(0, kRolCheckPrevio).toInt() == estado) return;
        it->setData(0, kRolCheckPrevio, estado);
        // The state is recorded even while filling, but setChecked and setCheckboxes run with
        // m_llenando set, so they emit nothing.
        if (!m_llenando) emit ItemCheck(it);
    });
}

// ---------------------------------------------------------------- columns

int ListView::AgregarColumna(const QString& heading, double anchoTwips, const QString& tag, Qt::Alignment alineacion) {
    const int c = columnCount();
    setColumnCount(c + 1);
    QTreeWidgetItem* h = headerItem();
    h->setText(c, heading);
    h->setData(c, kRolTagColumna, tag);
    // The alignment is kept on the header, and nuevoItem copies it only to rows created
    // afterwards.
    h->setTextAlignment(c, alineacion | Qt::AlignVCenter);
    setAnchoColumna(c, anchoTwips);
    return c;
}

void ListView::LimpiarColumnas() {
    clear();
    setColumnCount(0);
    // clear() here runs without m_llenando, but m_auto is set back to true afterwards anyway.
    m_auto = true;
}

QString ListView::ColumnHeading(int c) const { return headerItem()->text(c); }
void ListView::setColumnHeading(int c, const QString& heading) { headerItem()->setText(c, heading); }
QString ListView::ColumnTag(int c) const { return headerItem()->data(c, kRolTagColumna).toString(); }
void ListView::setColumnTag(int c, const QString& tag) { headerItem()->setData(c, kRolTagColumna, tag); }

// A width given in twips reads back as given while the column keeps it.
int ListView::AnchoColumna(int c) const {
    const QVariant t = headerItem()->data(c, kRolTwips);
    // The stored twips are returned only while tw() of them still equals the column's width; after
    // any resize the width is read back through aTwips instead.
    if (t.isValid() && tw(t.toInt()) == columnWidth(c)) return t.toInt();
    return aTwips(columnWidth(c));
}

void ListView::setAnchoColumna(int c, double twips, bool porDefecto) {
    // Rounds half up and clamps negatives to 0, e.g. 1439.6 gives 1440 and -5 gives 0.
    const int t = qMax(0, int(twips + 0.5));
    headerItem()->setData(c, kRolTwips, t);
    headerItem()->setData(c, kRolPorDefecto, porDefecto);
    setColumnWidth(c, tw(t));
}

bool ListView::AnchoPorDefecto(int c) const {
    const QVariant t = headerItem()->data(c, kRolTwips);
    // Only true while the default flag is set and the width has not changed since; any resize,
    // AutoAjustarColumnas included, ends it.
    return headerItem()->data(c, kRolPorDefecto).toBool() && t.isValid() && tw(t.toInt()) == columnWidth(c);
}

int ListView::AnchoContenido(int c) const {
    // With no rows the header's size hint is used, so an empty column still fits its heading; qMax
    // guards a negative hint.
    if (topLevelItemCount() == 0) return header()->sectionSizeHint(c);
    return qMax(0, sizeHintForColumn(c));
}

// ---------------------------------------------------------------- items

QTreeWidgetItem* ListView::nuevoItem(const QString& texto, const QStringList& subItems, const QString& key) const {
    // An ItemLista, so that QTreeWidget::sortItems compares rows with the case-insensitive rule.
    auto* item = new ItemLista();
    item->setText(0, texto);
    // Sub-item j goes into column j + 1, because column 0 holds the row's own text.
    for (int j = 0; j < subItems.size(); ++j) item->setText(j + 1, subItems[j]);
    if (!key.isEmpty()) item->setData(0, kRolKey, key);
    for (int c = 0; c < columnCount(); ++c) {
        const QVariant a = headerItem()->data(c, Qt::TextAlignmentRole);
        if (a.isValid()) item->setData(c, Qt::TextAlignmentRole, a);
    }
    // The box is set before the row is in a tree, so itemChanged does not fire for it.
    if (m_checkboxes) item->setCheckState(0, Qt::Unchecked);
    return item;
}

QTreeWidgetItem* ListView::AgregarItem(const QString& texto, const QStringList& subItems, const QString& key) {
    QTreeWidgetItem* item = nuevoItem(texto, subItems, key);
    // Set around the insertion so a current-row change it causes does not clear m_auto.
    m_llenando = true;
    // Unsorted rows are appended, so their place is the old row count.
    int pos = topLevelItemCount();
    if (m_ordenado)
        pos = insertarOrdenado(item);
    else
        addTopLevelItem(item);
    m_llenando = false;
    seleccionAutomatica(item, pos);
    return item;
}

QList<QTreeWidgetItem*> ListView::AgregarItems(const QList<Fila>& filas) {
    QList<QTreeWidgetItem*> items;
    items.reserve(filas.size());
    for (const Fila& f : filas) items.append(nuevoItem(f.texto, f.subItems, f.key));
    if (items.isEmpty()) return items;
    // The row that adding them one by one would leave current: each row
    // added at the top, or the first added while none is current.
    QTreeWidgetItem* elegido = nullptr;
    // hayActual and automatica mirror currentItem() and m_auto as they would be after each row
    // added singly. pasar applies the tomaSeleccion rule to them, and on a take it sets both true,
    // as seleccionAutomatica would.
    bool hayActual = currentItem() != nullptr;
    bool automatica = m_auto;
    auto pasar = [&](QTreeWidgetItem* item, bool arriba) {
        if ((!automatica && hayActual) || (!arriba && hayActual)) return;
        elegido = item;
        hayActual = automatica = true;
    };
    m_llenando = true;
    if (!m_ordenado) {
        const bool vacia = topLevelItemCount() == 0;
        // Unsorted, only the first row into an empty list lands at the top.
        for (int i = 0; i < items.size(); ++i) pasar(items[i], vacia && i == 0);
        addTopLevelItems(items);
    } else {
        // The existing rows are first sorted by the key, so the binary searches below see them in
        // order.
        if (sortColumn() != m_claveOrden) QTreeWidget::sortItems(m_claveOrden, m_sentido);
        QTreeWidgetItem* primera = topLevelItemCount() > 0 ? topLevelItem(0) : nullptr;
        for (QTreeWidgetItem* item : items) {
            // precede is strict, so a row equal to the top goes after it and is not the new top;
            // this matches insertarOrdenado.
            const bool arriba = !primera || precede(item, primera);
            if (arriba) primera = item;
            pasar(item, arriba);
        }
        // Each new row goes after the rows it does not precede, the new ones
        // among themselves in the order given: sorted once, then put in by
        // runs, from the last place up so that the places stay true.
        QList<QTreeWidgetItem*> nuevas = items;
        // A stable sort keeps new rows with equal keys in the order given, as one-by-one insertion
        // after equal rows would.
        std::stable_sort(nuevas.begin(), nuevas.end(),
                         [this](const QTreeWidgetItem* a, const QTreeWidgetItem* b) { return precede(a, b); });
        QList<QTreeWidgetItem*> viejas;
        viejas.reserve(topLevelItemCount());
        for (int i = 0; i < topLevelItemCount(); ++i) viejas.append(topLevelItem(i));
        // Each place is the upper bound among the old rows. For example, old rows [b, d] and new
        // rows [a, c, c, e] give places [0, 1, 1, 2].
        QList<int> lugar(nuevas.size());
        for (qsizetype k = 0; k < nuevas.size(); ++k)
            lugar[k] = int(std::upper_bound(viejas.cbegin(), viejas.cend(), nuevas[k],
                                            [this](const QTreeWidgetItem* a, const QTreeWidgetItem* b) {
                                                return precede(a, b);
                                            }) -
                           viejas.cbegin());
        // Runs sharing a place are inserted from the last place down, so earlier places still
        // index the old rows. Continuing the example: [e] goes in at 2, [c, c] at 1 and [a] at 0,
        // giving a b c c d e.
        for (qsizetype fin = nuevas.size(); fin > 0;) {
            qsizetype inicio = fin - 1;
            while (inicio > 0 && lugar[inicio - 1] == lugar[fin - 1]) --inicio;
            insertTopLevelItems(lugar[inicio], nuevas.mid(inicio, fin - inicio));
            fin = inicio;
        }
    }
    m_llenando = false;
    // -1 tells tomaSeleccion the choice was already made.
    if (elegido) seleccionAutomatica(elegido, -1);
    return items;
}

// While nobody chose a row, the top row is the current and selected one.
bool ListView::tomaSeleccion(int posicion) const {
    if (posicion < 0) return true;  // already decided
    // Once the current row was chosen outside the automatic rule, added rows never take it.
    if (!m_auto && currentItem()) return false;
    // For example, with the top row current, a row appended at place 3 does not take the
    // selection, but a sorted insert at place 0 does.
    return posicion == 0 || !currentItem();
}

void ListView::seleccionAutomatica(QTreeWidgetItem* item, int posicion) {
    if (!tomaSeleccion(posicion)) return;
    // Guarded so currentItemChanged leaves m_auto alone; m_auto is then set true explicitly.
    m_llenando = true;
    setCurrentItem(item);
    item->setSelected(true);
    m_llenando = false;
    m_auto = true;
}

// Whether row a goes before row b in the sorted mode.
bool ListView::precede(const QTreeWidgetItem* a, const QTreeWidgetItem* b) const {
    // A negative sort key is clamped to column 0. Descending order swaps the arguments, so equal
    // texts never precede each other in either direction.
    const int c = qMax(0, m_claveOrden);
    return m_sentido == Qt::AscendingOrder ? menorTexto(a->text(c), b->text(c)) : menorTexto(b->text(c), a->text(c));
}

// Puts the item after the rows it does not precede; its place.
int ListView::insertarOrdenado(QTreeWidgetItem* item) {
    // sortColumn() is what the items compare by when the list sorts itself.
    if (sortColumn() != m_claveOrden) QTreeWidget::sortItems(m_claveOrden, m_sentido);
    // Finds the first row the item precedes, so equal rows stay ahead of it. For example, rows a b
    // b c with a new b give place 3.
    int lo = 0, hi = topLevelItemCount();
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (precede(item, topLevelItem(mid)))
            hi = mid;
        else
            lo = mid + 1;
    }
    insertTopLevelItem(lo, item);
    return lo;
}

QTreeWidgetItem* ListView::Item(int i) const {
    // Positions count from 1; 0 or anything beyond the count gives nullptr.
    return i >= 1 && i <= topLevelItemCount() ? topLevelItem(i - 1) : nullptr;
}

int ListView::Indice(const QTreeWidgetItem* item) const {
    // indexOfTopLevelItem gives -1 for a row not in the list, which becomes 0. The const_cast is
    // there only because that call takes a non-const pointer.
    return item ? indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(item)) + 1 : 0;
}

void ListView::RemoveItem(QTreeWidgetItem* item) {
    if (!item) return;
    const int i = indexOfTopLevelItem(item);
    // takeTopLevelItem detaches the row and delete frees it; a row that is not top-level is left
    // untouched.
    if (i >= 0) delete takeTopLevelItem(i);
}

void ListView::Clear() {
    m_llenando = true;
    clear();
    m_llenando = false;
    // The next fill picks the top row again.
    m_auto = true;
}

QTreeWidgetItem* ListView::FindItem(const QString& texto, int columna) const {
    for (int i = 0; i < topLevelItemCount(); ++i)
        if (topLevelItem(i)->text(columna) == texto) return topLevelItem(i);
    return nullptr;
}

QTreeWidgetItem* ListView::selectedItem() const {
    QTreeWidgetItem* c = currentItem();
    // The current row is preferred when it is selected; otherwise the first selected row is
    // returned.
    if (c && c->isSelected()) return c;
    const QList<QTreeWidgetItem*> s = selectedItems();
    return s.isEmpty() ? nullptr : s.first();
}

void ListView::setSelectedItem(QTreeWidgetItem* item) {
    if (!item) {
        // Null only clears the selection; the current row and m_auto stay as they are.
        clearSelection();
        return;
    }
    setCurrentItem(item);
    item->setSelected(true);
    // An explicit choice ends the automatic selection.
    m_auto = false;
}

QString ListView::SubItem(const QTreeWidgetItem* item, int j) { return item ? item->text(j) : QString(); }

void ListView::setSubItem(QTreeWidgetItem* item, int j, const QString& texto) {
    if (!item) return;
    item->setText(j, texto);
    // Changing the sort column's text in sorted mode moves the row: it is taken out and reinserted
    // by binary search.
    if (m_ordenado && j == m_claveOrden) {
        const int i = indexOfTopLevelItem(item);
        if (i < 0) return;
        const bool actual = currentItem() == item;
        const bool auto_ = m_auto;
        m_llenando = true;
        takeTopLevelItem(i);
        insertarOrdenado(item);
        // Taking the row out moves the current row elsewhere, so it is made current again; m_auto
        // is restored afterwards.
        if (actual) setCurrentItem(item);
        m_llenando = false;
        m_auto = auto_;
    }
}

QString ListView::ItemKey(const QTreeWidgetItem* item) { return item ? item->data(0, kRolKey).toString() : QString(); }
QString ListView::ItemTag(const QTreeWidgetItem* item) { return item ? item->data(0, kRolTag).toString() : QString(); }
void ListView::setItemTag(QTreeWidgetItem* item, const QString& tag) {
    if (item) item->setData(0, kRolTag, tag);
}

void ListView::setItemForeColor(QTreeWidgetItem* item, const QColor& color) {
    if (!item) return;
    // item->columnCount() counts only the columns this row holds data in, so later columns are
    // left as they are.
    for (int c = 0; c < item->columnCount(); ++c) item->setForeground(c, color);
}

void ListView::setItemBold(QTreeWidgetItem* item, bool bold) {
    if (!item) return;
    for (int c = 0; c < item->columnCount(); ++c) {
        QFont f = item->font(c);
        f.setBold(bold);
        item->setFont(c, f);
    }
}

void ListView::setCheckboxes(bool on) {
    m_checkboxes = on;
    m_llenando = true;
    for (int i = 0; i < topLevelItemCount(); ++i) {
        // Turning boxes on resets every row to unchecked, even when they were already on; turning
        // them off removes the state so no box shows.
        if (on)
            topLevelItem(i)->setCheckState(0, Qt::Unchecked);
        else
            topLevelItem(i)->setData(0, Qt::CheckStateRole, QVariant());
    }
    m_llenando = false;
}

bool ListView::Checked(const QTreeWidgetItem* item) { return item && item->checkState(0) == Qt::Checked; }
void ListView::setChecked(QTreeWidgetItem* item, bool on) {
    if (!item) return;
    m_llenando = true;
    item->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
    m_llenando = false;
}

// ---------------------------------------------------------------- sorting

void ListView::setSorted(bool on) {
    m_ordenado = on;
    // Turning the mode off leaves the rows in their current order.
    if (on) Ordenar(m_claveOrden, m_sentido);
}

void ListView::setSortKey(int columna) {
    m_claveOrden = columna;
    if (m_ordenado) Ordenar(m_claveOrden, m_sentido);
}

void ListView::setSortOrder(Qt::SortOrder sentido) {
    m_sentido = sentido;
    if (m_ordenado) Ordenar(m_claveOrden, m_sentido);
}

void ListView::Ordenar(int columna, Qt::SortOrder sentido) {
    // A column out of range is ignored, e.g. the default key 0 before any column exists.
    if (columna < 0 || columna >= columnCount()) return;
    const bool auto_ = m_auto;
    m_llenando = true;
    QTreeWidget::sortItems(columna, sentido);
    // While the selection is automatic, the new top row becomes current, so selectedItem() still
    // gives the first row.
    if (auto_ && topLevelItemCount() > 0) {
        setCurrentItem(topLevelItem(0));
        topLevelItem(0)->setSelected(true);
    }
    m_llenando = false;
    m_auto = auto_;
}

void ListView::mouseDoubleClickEvent(QMouseEvent* e) {
    QTreeWidget::mouseDoubleClickEvent(e);
    // Only a double click on a row emits DblClick, not one on empty space.
    if (itemAt(e->position().toPoint())) emit DblClick();
}

// ---------------------------------------------------------------- widths

namespace {

QString& usuarioAnchos() {
    // A single value for all lists, set by EstablecerUsuarioAnchos.
    static QString u;
    return u;
}

QString rutaIni(const QString& archivo) {
    // A name that is not absolute goes through ArchivoPrograma.
    return QDir::isAbsolutePath(archivo) ? archivo : ArchivoPrograma(archivo);
}

// The stored width of a column, or -1 when none is stored (the list then
// gives the default, 1440).
int leerAncho(const QString& ruta, const QString& seccion, const QString& clave) {
    // A blank tag returns -1 without reading the file.
    if (clave.trimmed().isEmpty()) return -1;
    QString v = LeerINI(ruta, seccion, clave, QString()).trimmed();
    bool ok = false;
    double d = v.toDouble(&ok);
    // A retry with the comma turned into a dot, so "1440,5" reads as 1440.5 and rounds to 1441.
    if (!ok) d = QString(v).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    // A negative or unreadable value gives -1.
    return ok && d >= 0 ? int(d + 0.5) : -1;
}

void cargar(const QString& ruta, ListView* lv, const QString& seccion, bool primeraEnCero) {
    if (!lv) return;
    for (int c = 0; c < lv->columnCount(); ++c) {
        const int guardado = leerAncho(ruta, seccion, lv->ColumnTag(c));
        // A missing entry opens at 1440 marked as default, so AnchoPorDefecto holds until the
        // column is resized.
        lv->setAnchoColumna(c, guardado < 0 ? 1440 : guardado, guardado < 0);
    }
    // Set after the loop, so column 0 ends at 0 and is not marked default, whatever was stored for
    // it.
    if (primeraEnCero && lv->columnCount() > 0) lv->setAnchoColumna(0, 0);
}

void guardar(const QString& ruta, ListView* lv, const QString& seccion, bool primeraEnCero) {
    if (!lv) return;
    // Column 0 is zeroed before writing, so both the list and the file keep it hidden.
    if (primeraEnCero && lv->columnCount() > 0) lv->setAnchoColumna(0, 0);
    for (int c = 0; c < lv->columnCount(); ++c)
        EscribirINI(ruta, seccion, lv->ColumnTag(c), QString::number(lv->AnchoColumna(c)));
}

}  // namespace

void EstablecerUsuarioAnchos(const QString& usuario) { usuarioAnchos() = usuario; }
QString UsuarioAnchos() { return usuarioAnchos(); }

void CargarAnchosColumnas(ListView* lv, const QString& codigo, const QString& usuario) {
    cargar(ArchivoPrograma(QStringLiteral("Grids.Ini")), lv, usuario + QLatin1Char('-') + codigo, true);
}

void GuardarAnchosColumnas(ListView* lv, const QString& codigo, const QString& usuario) {
    guardar(ArchivoPrograma(QStringLiteral("Grids.Ini")), lv, usuario + QLatin1Char('-') + codigo, true);
}

void CargarAnchosColumnas(ListView* lv, const QString& codigo) { CargarAnchosColumnas(lv, codigo, UsuarioAnchos()); }
void GuardarAnchosColumnas(ListView* lv, const QString& codigo) { GuardarAnchosColumnas(lv, codigo, UsuarioAnchos()); }

void CargarAnchosColumnasEn(const QString& archivo, ListView* lv, const QString& codigo, const QString& usuario) {
    cargar(rutaIni(archivo), lv, usuario + QLatin1Char('-') + codigo, false);
}

void GuardarAnchosColumnasEn(const QString& archivo, ListView* lv, const QString& codigo, const QString& usuario) {
    guardar(rutaIni(archivo), lv, usuario + QLatin1Char('-') + codigo, false);
}

void AutoAjustarColumnas(ListView* lv, int columna) {
    if (!lv) return;
    const int desde = columna < 0 ? 0 : columna;
    const int hasta = columna < 0 ? lv->columnCount() - 1 : columna;
    // A given column past the last one does nothing. The width is set in pixels directly, so
    // AnchoColumna then reads it back through aTwips.
    for (int c = desde; c <= hasta && c < lv->columnCount(); ++c) lv->setColumnWidth(c, lv->AnchoContenido(c));
    lv->viewport()->update();
}

}  // namespace orv
