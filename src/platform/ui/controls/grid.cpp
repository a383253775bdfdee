#include "platform/ui/controls/grid.h"

#include "platform/ui/controls/espacio.h"

#include <QApplication>
#include <QBrush>
#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QVarLengthArray>
#include <algorithm>
#include <numeric>
#include <cmath>
#include <array>
#include <memory>
#include <vector>
#include <optional>

#include "platform/base/formato.h"
#include "platform/base/valnumero.h"
#include "platform/ui/controls/fechatexto.h"
#include "platform/ui/controls/maskededit.h"
#include "platform/ui/controls/teclado.h"
#include "platform/ui/medidas.h"

namespace orv {

namespace {

constexpr int kAnchoNuevaColumna = 960;  // twips

bool esNumerico(TipoDato t) {
    return t == TipoDato::Entero || t == TipoDato::Doble || t == TipoDato::Moneda || t == TipoDato::Decimal;
}

// A text that is a number as it stands (thousands separators allowed).
std::optional<double> numeroEstricto(const QString& texto) {
    QString t = texto.trimmed();
    t.remove(QLatin1Char(','));
    if (t.isEmpty()) return std::nullopt;
    bool ok = false;
    const double d = t.toDouble(&ok);
    return ok ? std::optional<double>(d) : std::nullopt;
}

bool textoMarcado(const QString& texto) {
    const QString t = texto.trimmed().toLower();
    if (t == QLatin1String("true") || t == QLatin1String("verdadero")) return true;
    return ValNumero(t) != 0;
}

QString numeroPlano(double v) { return QString::number(v, 'g', 15); }

}  // namespace

// ------------------------------------------------------------ the delegate

class DelegadoGrid : public QStyledItemDelegate {
public:
    explicit DelegadoGrid(Grid* g) : QStyledItemDelegate(g), m_g(g) {}

protected:
    void initStyleOption(QStyleOptionViewItem* o, const QModelIndex& i) const override {
        QStyledItemDelegate::initStyleOption(o, i);
        const int r = i.row(), c = i.column();
        if (m_g->esFija(r, c)) {
            // Fixed cells take no focus or selection but read as enabled.
            o->state |= QStyle::State_Enabled;
            o->state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
            o->palette.setCurrentColorGroup(QPalette::Active);
            if (!i.data(Qt::BackgroundRole).isValid()) o->backgroundBrush = m_g->palette().button();
        } else if (o->features & QStyleOptionViewItem::HasDisplay) {
            o->text = m_g->TextoMostrado(r, c);
        }
        if (!i.data(Qt::TextAlignmentRole).isValid()) {
            Qt::Alignment a = m_g->ColAlignment(c);
            if (!a) a = esNumerico(m_g->ColDataType(c)) ? Qt::AlignRight : Qt::AlignLeft;
            o->displayAlignment = a | Qt::AlignVCenter;
        }
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& i) const override {
        // The view hears of the changes made so far before the editor takes
        // its cell's text, so that none of them reaches the open editor.
        vaciarCambios();
        const int r = i.row(), c = i.column();
        const QString mascara = m_g->ColEditMask(c);
        QLineEdit* ed = nullptr;
        if (!mascara.isEmpty()) {
            auto* m = new MaskedEdit(QString(), parent);
            m->setMask(mascara);
            ed = m;
        } else {
            ed = new QLineEdit(parent);
        }
        ed->setFrame(false);
        Grid* g = m_g;
        FiltrarTeclas(ed, [g, r, c](QWidget*, int& key) { emit g->KeyPressEdit(r, c, key); });
        return ed;
    }

    void setEditorData(QWidget* editor, const QModelIndex& i) const override {
        const QString t = m_g->TextMatrix(i.row(), i.column());
        if (auto* m = qobject_cast<MaskedEdit*>(editor))
            m->setText(t);
        else if (auto* le = qobject_cast<QLineEdit*>(editor))
            le->setText(t);
    }

    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& i) const override {
        QString t;
        if (auto* m = qobject_cast<MaskedEdit*>(editor))
            t = m->Text();
        else if (auto* le = qobject_cast<QLineEdit*>(editor))
            t = le->text();
        m_g->setTextMatrix(i.row(), i.column(), t);
    }

private:
    void vaciarCambios() const;
    Grid* m_g;
};

// ------------------------------------------------------------ set-up

namespace {

// The text a data cell shows for its raw text under a column format.
QString conFormato(const QString& t, const QString& formato, bool fecha) {
    if (fecha) {
        const QDateTime d = LeerFechaHora(t);
        return d.isValid() ? Formato(QVariant(d), formato) : t;
    }
    const auto n = numeroEstricto(t);
    return n ? FormatoNumero(*n, formato) : t;
}

// The roles of a cell's settings, by their place in EstiloCelda.
int ranuraDe(int rol) {
    switch (rol) {
    case Qt::BackgroundRole: return 0;
    case Qt::ForegroundRole: return 1;
    case Qt::FontRole: return 2;
    case Qt::TextAlignmentRole: return 3;
    default: return -1;
    }
}

const QList<int> kRolesTexto{Qt::DisplayRole, Qt::EditRole};

bool mismosRoles(const QList<int>& a, const QList<int>& b) {
    if (a.size() != b.size()) return false;
    return a.isEmpty() || a.constData() == b.constData() || std::equal(a.cbegin(), a.cend(), b.cbegin());
}
const QList<int> kRolesMarca{Qt::CheckStateRole};

}  // namespace

// The settings of a cell besides its text and check mark (background,
// foreground, font, alignment): one entry per distinct combination, shared
// by every cell that has it.
struct EstiloCelda {
    std::array<QVariant, 4> roles;
    bool operator==(const EstiloCelda& o) const { return roles == o.roles; }
};

size_t qHash(const EstiloCelda& e, size_t semilla = 0) {
    size_t h = semilla;
    for (const QVariant& v : e.roles) {
        size_t k = size_t(v.typeId());
        switch (v.typeId()) {
        case QMetaType::UnknownType: break;
        case QMetaType::QBrush: {
            const QBrush b = v.value<QBrush>();
            k ^= ::qHash(b.color().rgba()) ^ size_t(b.style());
            break;
        }
        case QMetaType::QFont: {
            const QFont f = v.value<QFont>();
            k ^= ::qHash(f.family()) ^ ::qHash(f.pointSizeF()) ^ size_t(f.weight()) ^ (f.italic() ? 0x9e37u : 0u);
            break;
        }
        default: k ^= ::qHash(v.toLongLong()); break;
        }
        h = h * 31 + k;
    }
    return h;
}

// The grid's cells, column by column: a column's texts in one vector; its
// check marks and settings only when any of its cells has one.
class ModeloGrid final : public QAbstractTableModel {
public:
    struct Columna {
        QVector<QString> textos;
        QVector<qint8> marcas;  // none, or per row: -1 no box, else the Qt::CheckState
        QVector<int> estilos;   // none, or per row: an entry of m_estilos (0: no settings)
    };
    struct InfoFila {
        QVariant dato;
        int nivel = 0;  // 0: data row; n > 0: total row
        QString grupo;
    };

    explicit ModeloGrid(Grid* g) : QAbstractTableModel(g), m_g(g) { internar(EstiloCelda()); }

    int rowCount(const QModelIndex& p = QModelIndex()) const override { return p.isValid() ? 0 : m_filas; }
    int columnCount(const QModelIndex& p = QModelIndex()) const override { return p.isValid() ? 0 : int(m_cols.size()); }

    QVariant data(const QModelIndex& i, int rol) const override {
        return i.isValid() ? dato(i.row(), i.column(), rol) : QVariant();
    }

    QVariant dato(int r, int c, int rol) const {
        const Columna& col = m_cols[c];
        switch (rol) {
        case Qt::DisplayRole:
        case Qt::EditRole: {
            const QString& t = col.textos[r];
            return t.isNull() ? QVariant() : QVariant(t);
        }
        case Qt::CheckStateRole: {
            const int m = marca(r, c);
            return m < 0 ? QVariant() : QVariant(m);
        }
        default: {
            const int k = ranuraDe(rol);
            if (k < 0 || col.estilos.isEmpty()) return QVariant();
            return m_estilos[col.estilos[r]].roles[k];
        }
        }
    }

    // The column header shows the heading row.
    QVariant headerData(int s, Qt::Orientation o, int rol) const override {
        if (o != Qt::Horizontal || s < 0 || s >= int(m_cols.size())) return QVariant();
        if (rol != Qt::DisplayRole && ranuraDe(rol) < 0) return QVariant();
        const QVariant v = m_g->m_fixedRows > 0 && m_filas > 0 ? dato(0, s, rol) : QVariant();
        return rol == Qt::DisplayRole && !v.isValid() ? QVariant(QString()) : v;
    }

    // Fixed cells take no focus or selection.
    Qt::ItemFlags flags(const QModelIndex& i) const override {
        if (!i.isValid() || m_g->esFija(i.row(), i.column())) return Qt::NoItemFlags;
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
    }

    bool setData(const QModelIndex& i, const QVariant& v, int rol) override {
        if (!i.isValid()) return false;
        if (rol == Qt::EditRole || rol == Qt::DisplayRole) {
            m_g->setTextMatrix(i.row(), i.column(), v.toString());
            return true;
        }
        if (rol == Qt::CheckStateRole) {
            m_g->setCellChecked(i.row(), i.column(), v.toInt() == Qt::Checked);
            return true;
        }
        return false;
    }

    // ---- the shape
    void insertarFilas(int antes, int n) {
        if (n <= 0) return;
        vaciar();
        beginInsertRows(QModelIndex(), antes, antes + n - 1);
        for (Columna& col : m_cols) {
            col.textos.insert(antes, n, QString());
            if (!col.marcas.isEmpty()) col.marcas.insert(antes, n, qint8(-1));
            if (!col.estilos.isEmpty()) col.estilos.insert(antes, n, 0);
        }
        if (!m_info.isEmpty()) m_info.insert(antes, n, InfoFila());
        m_filas += n;
        endInsertRows();
    }
    void quitarFilas(int desde, int n) {
        if (n <= 0) return;
        vaciar();
        beginRemoveRows(QModelIndex(), desde, desde + n - 1);
        // The texts are let go when the program next waits for events (or
        // at the next removal, whichever comes first): a refill that follows
        // (rows emptied, then filled) makes its texts while the old ones
        // still stand, as a new table would. They go row by row, the last
        // made first, so that the memory they free is handed out again in the
        // order the next fill asks for it.
        {
            m_sueltos.clear();
            QVarLengthArray<QString*, 64> textos;
            for (Columna& col : m_cols) textos.append(col.textos.data());
            m_sueltos.reserve(qsizetype(n) * textos.size());
            for (int r = desde + n - 1; r >= desde; --r)
                for (qsizetype c = textos.size() - 1; c >= 0; --c)
                    if (!textos[c][r].isNull()) m_sueltos.append(std::move(textos[c][r]));
            programar();
        }
        for (Columna& col : m_cols) {
            col.textos.remove(desde, n);
            if (!col.marcas.isEmpty()) col.marcas.remove(desde, n);
            if (!col.estilos.isEmpty()) col.estilos.remove(desde, n);
        }
        if (!m_info.isEmpty()) m_info.remove(desde, n);
        m_filas -= n;
        endRemoveRows();
    }
    void insertarColumnas(int antes, int n) {
        if (n <= 0) return;
        vaciar();
        beginInsertColumns(QModelIndex(), antes, antes + n - 1);
        Columna nueva;
        nueva.textos.resize(m_filas);
        m_cols.insert(m_cols.begin() + antes, std::size_t(n), nueva);
        endInsertColumns();
    }
    void quitarColumnas(int desde, int n) {
        if (n <= 0) return;
        vaciar();
        beginRemoveColumns(QModelIndex(), desde, desde + n - 1);
        m_cols.erase(m_cols.begin() + desde, m_cols.begin() + desde + n);
        endRemoveColumns();
    }
    // The rows from `desde` laid out again: row desde + i takes the old row
    // desde + orden[i], or is a new empty row for -1 (with the settings of
    // nuevas[i] when given). The row count changes at the end of the grid.
    void reordenar(int desde, const QVector<int>& orden, const QVector<InfoFila>& nuevas) {
        vaciar();
        const int viejas = m_filas - desde;
        const int n = int(orden.size());
        auto pasar = [&](auto& v, const auto& vacio) {
            if (v.isEmpty()) return;
            std::remove_reference_t<decltype(v)> out;
            out.reserve(desde + n);
            for (int i = 0; i < desde; ++i) out.append(std::move(v[i]));
            for (int k : orden) out.append(k >= 0 ? std::move(v[desde + k]) : vacio);
            v = std::move(out);
        };
        auto cambiar = [&] {
            for (Columna& col : m_cols) {
                pasar(col.textos, QString());
                pasar(col.marcas, qint8(-1));
                pasar(col.estilos, 0);
            }
            if (m_info.isEmpty() && !nuevas.isEmpty()) m_info.resize(m_filas);
            if (!m_info.isEmpty()) {
                QVector<InfoFila> out;
                out.reserve(desde + n);
                for (int i = 0; i < desde; ++i) out.append(std::move(m_info[i]));
                for (int i = 0; i < n; ++i)
                    out.append(orden[i] >= 0 ? std::move(m_info[desde + orden[i]])
                                             : (i < nuevas.size() ? nuevas[i] : InfoFila()));
                m_info = std::move(out);
            }
            m_filas = desde + n;
        };
        if (n > viejas) {
            beginInsertRows(QModelIndex(), desde + viejas, desde + n - 1);
            cambiar();
            endInsertRows();
        } else if (n < viejas) {
            beginRemoveRows(QModelIndex(), desde + n, desde + viejas - 1);
            cambiar();
            endRemoveRows();
        } else {
            cambiar();
        }
    }

    // ---- cells
    int marca(int r, int c) const {
        const Columna& col = m_cols[c];
        return col.marcas.isEmpty() ? -1 : col.marcas[r];
    }
    void ponerMarca(int r, int c, int m) {
        Columna& col = m_cols[c];
        if (col.marcas.isEmpty()) {
            if (m < 0) return;
            col.marcas.fill(qint8(-1), m_filas);
        }
        col.marcas[r] = qint8(m);
    }
    int estilo(int r, int c) const {
        const Columna& col = m_cols[c];
        return col.estilos.isEmpty() ? 0 : col.estilos[r];
    }
    const EstiloCelda& estiloDe(int r, int c) const { return m_estilos[estilo(r, c)]; }
    void ponerEstilo(int r, int c, int k) {
        Columna& col = m_cols[c];
        if (col.estilos.isEmpty()) {
            if (k == 0) return;
            col.estilos.fill(0, m_filas);
        }
        col.estilos[r] = k;
    }
    int internar(const EstiloCelda& e) {
        const auto it = m_indice.constFind(e);
        if (it != m_indice.cend()) return it.value();
        m_estilos.append(e);
        m_indice.insert(e, int(m_estilos.size()) - 1);
        return int(m_estilos.size()) - 1;
    }
    // The entry like `desde` with one role changed.
    int conRol(int desde, int ranura, const QVariant& v) {
        if (m_estilos[desde].roles[ranura] == v) return desde;
        EstiloCelda e = m_estilos[desde];
        e.roles[ranura] = v;
        return internar(e);
    }

    const InfoFila* info(int r) const { return m_info.isEmpty() || r < 0 || r >= m_filas ? nullptr : &m_info[r]; }
    InfoFila& infoPara(int r) {
        if (m_info.isEmpty()) m_info.resize(m_filas);
        return m_info[r];
    }

    // The grid's listeners hear of a change in a block at once, the column
    // header of a change in the heading row too. The view hears of the
    // changes made one after another (a fill, cell by cell) as one block,
    // when the program next waits for events: it only draws them then. An
    // open cell editor hears of its cell's change at once.
    void avisar(int r1, int c1, int r2, int c2, const QList<int>& roles = QList<int>()) {
        if (m_callado > 0 || r1 > r2 || c1 > c2) return;
        if (m_pendiente && m_g->m_editRow < 0 && r1 > 0) {
            Bloque& b = *m_pendiente;
            if (r1 < b.r1) b.r1 = r1;
            if (c1 < b.c1) b.c1 = c1;
            if (r2 > b.r2) b.r2 = r2;
            if (c2 > b.c2) b.c2 = c2;
            if (!mismosRoles(b.roles, roles)) b.roles.clear();
        } else {
            avisarAparte(r1, c1, r2, c2, roles);
        }
        if (m_g->hayOyentesCelda()) emit m_g->cellChanged(r1, c1);
    }
    void avisarAparte(int r1, int c1, int r2, int c2, const QList<int>& roles) {
        if (r1 == 0 && m_g->m_fixedRows > 0) emit headerDataChanged(Qt::Horizontal, c1, c2);
        if (m_g->m_editRow >= 0 || m_g->state() == QAbstractItemView::EditingState) {
            vaciar();
            emit dataChanged(index(r1, c1), index(r2, c2), roles);
            return;
        }
        if (m_pendiente) {
            Bloque& b = *m_pendiente;
            b.r1 = qMin(b.r1, r1);
            b.c1 = qMin(b.c1, c1);
            b.r2 = qMax(b.r2, r2);
            b.c2 = qMax(b.c2, c2);
            if (!mismosRoles(b.roles, roles)) b.roles.clear();
            return;
        }
        m_pendiente = Bloque{r1, c1, r2, c2, roles};
        programar();
    }
    // What waits for the program to wait for events: the view hears of the
    // changes, the texts of removed rows are let go.
    void programar() {
        if (m_programado) return;
        m_programado = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_programado = false;
                vaciar();
                m_sueltos.clear();
            },
            Qt::QueuedConnection);
    }
    // Tells the view of the changes it has not heard of yet.
    void vaciar() {
        if (!m_pendiente) return;
        Bloque b = *m_pendiente;
        m_pendiente.reset();
        b.r2 = qMin(b.r2, m_filas - 1);
        b.c2 = qMin(b.c2, int(m_cols.size()) - 1);
        if (b.r1 <= b.r2 && b.c1 <= b.c2) emit dataChanged(index(b.r1, b.c1), index(b.r2, b.c2), b.roles);
    }
    void encabezadoCambiado() {
        if (!m_cols.empty()) emit headerDataChanged(Qt::Horizontal, 0, int(m_cols.size()) - 1);
    }

    // Changes made while one is alive tell nobody; the caller tells once.
    struct Callado {
        explicit Callado(ModeloGrid& m) : m_m(m) { ++m_m.m_callado; }
        ~Callado() { --m_m.m_callado; }
        ModeloGrid& m_m;
    };

    struct Bloque {
        int r1, c1, r2, c2;
        QList<int> roles;
    };

    Grid* m_g;
    std::optional<Bloque> m_pendiente;  // changes the view has not heard of
    QVector<QString> m_sueltos;         // texts of removed rows, let go later
    bool m_programado = false;
    int m_filas = 0;
    std::vector<Columna> m_cols;
    QVector<InfoFila> m_info;  // none, or one per row
    QVector<EstiloCelda> m_estilos;
    QHash<EstiloCelda, int> m_indice;
    int m_callado = 0;
};

void DelegadoGrid::vaciarCambios() const { m_g->m_modelo->vaciar(); }

Grid::Grid(const QString& nombre, QWidget* parent) : QTableView(parent) {
    setObjectName(nombre);
    m_modelo = new ModeloGrid(this);
    setModel(m_modelo);
    setItemDelegate(new DelegadoGrid(this));
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setMinimumSectionSize(0);
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->viewport()->installEventFilter(this);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    setMouseTracking(true);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &Grid::clicEncabezado);
    MantenerAlEspacio(this, horizontalHeader());
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& i) { emit cellClicked(i.row(), i.column()); });
    connect(this, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& i) { emit cellDoubleClicked(i.row(), i.column()); });
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& actual, const QModelIndex& antes) {
                emit currentCellChanged(actual.row(), actual.column(), antes.row(), antes.column());
                emit RowColChange();
            });
    setCols(2);
    setRows(1);
}

Grid::~Grid() = default;

// Whether anybody may listen to cellChanged, so that a fill with nobody
// listening pays nothing for it. Qt calls these two with a lock of its
// signals held, which may be the very lock that isSignalConnected takes: so
// they only note what happened, and the next change asks.
void Grid::connectNotify(const QMetaMethod& senal) {
    if (senal == QMetaMethod::fromSignal(&Grid::cellChanged)) m_oyentesCelda = true;
    QTableView::connectNotify(senal);
}

void Grid::disconnectNotify(const QMetaMethod& senal) {
    // A disconnection of every signal at once names none.
    if (!senal.isValid() || senal == QMetaMethod::fromSignal(&Grid::cellChanged)) m_revisarOyentes = true;
    QTableView::disconnectNotify(senal);
}

bool Grid::hayOyentesCelda() {
    if (m_oyentesCelda && m_revisarOyentes) {
        m_revisarOyentes = false;
        m_oyentesCelda = isSignalConnected(QMetaMethod::fromSignal(&Grid::cellChanged));
    }
    return m_oyentesCelda;
}

int Grid::Rows() const { return m_modelo->m_filas; }
int Grid::Cols() const { return int(m_modelo->m_cols.size()); }

// Gives the cells of rows [desde, hasta) what their place asks for: cells of
// check-box columns hold a box (not in total rows); fixed cells hold none.
void Grid::marcarFijas(int desde, int hasta) {
    ModeloGrid& m = *m_modelo;
    desde = qMax(0, desde);
    hasta = qMin(hasta, Rows());
    if (desde >= hasta) return;
    bool cambio = false;
    for (int c = 0; c < Cols(); ++c) {
        const bool checks = c >= m_fixedCols && c < m_columnas.size() && m_columnas[c].tipo == TipoDato::Booleano;
        if (!checks && m.m_cols[c].marcas.isEmpty()) continue;
        for (int r = desde; r < hasta; ++r) {
            if (esFija(r, c)) {
                if (m.marca(r, c) >= 0) {
                    m.ponerMarca(r, c, -1);
                    cambio = true;
                }
            } else if (checks && m.marca(r, c) < 0 && !EsSubtotal(r)) {
                m.ponerMarca(r, c, Qt::Unchecked);
                cambio = true;
            }
        }
    }
    if (cambio) m.avisar(desde, 0, hasta - 1, Cols() - 1, kRolesMarca);
}

void Grid::actualizarEncabezado() {
    const bool conEncabezado = m_fixedRows > 0 && Rows() > 0;
    if (Rows() > 0) QTableView::setRowHidden(0, conEncabezado);
    horizontalHeader()->setVisible(conEncabezado && !m_fila0Oculta);
    m_modelo->encabezadoCambiado();
}

// ------------------------------------------------------------ shape

void Grid::setRows(int n) {
    n = qMax(0, n);
    const int antes = Rows();
    if (n > antes)
        m_modelo->insertarFilas(antes, n - antes);
    else if (n < antes)
        m_modelo->quitarFilas(n, antes - n);
    if (n > antes) marcarFijas(antes, n);
    actualizarEncabezado();
    if (Row() < 0 && n > m_fixedRows) setRow(m_fixedRows);
}

void Grid::setCols(int n) {
    n = qMax(0, n);
    const int antes = Cols();
    if (n > antes)
        m_modelo->insertarColumnas(antes, n - antes);
    else if (n < antes)
        m_modelo->quitarColumnas(n, antes - n);
    m_columnas.resize(n);
    for (int c = antes; c < n; ++c) setColumnWidth(c, tw(kAnchoNuevaColumna));
    actualizarEncabezado();
}

void Grid::setFixedRows(int n) {
    const int antes = m_fixedRows;
    m_fixedRows = qMax(0, n);
    marcarFijas(0, qMax(antes, m_fixedRows));
    actualizarEncabezado();
    if (antes != m_fixedRows)
        m_modelo->avisar(qMin(antes, m_fixedRows), 0, qMin(Rows(), qMax(antes, m_fixedRows)) - 1, Cols() - 1);
}

void Grid::setFixedCols(int n) {
    const int antes = m_fixedCols;
    m_fixedCols = qMax(0, n);
    marcarFijas(0, Rows());
    if (antes != m_fixedCols)
        m_modelo->avisar(0, qMin(antes, m_fixedCols), Rows() - 1, qMin(Cols(), qMax(antes, m_fixedCols)) - 1);
}

// ------------------------------------------------------------ cells

bool Grid::esCheck(int r, int c) const {
    return r >= 0 && c >= 0 && r < Rows() && c < Cols() && m_modelo->marca(r, c) >= 0;
}

QString Grid::TextMatrix(int r, int c) const {
    if (r < 0 || c < 0 || r >= Rows() || c >= Cols()) return QString();
    const int m = m_modelo->marca(r, c);
    if (m >= 0) return m == Qt::Checked ? QStringLiteral("-1") : QStringLiteral("0");
    return m_modelo->m_cols[c].textos[r];
}

void Grid::setTextMatrix(int r, int c, const QString& texto) {
    ModeloGrid& m = *m_modelo;
    if (uint(r) >= uint(m.m_filas) || uint(c) >= uint(m.m_cols.size())) return;
    ModeloGrid::Columna& col = m.m_cols[std::size_t(c)];
    if (!col.marcas.isEmpty() && col.marcas.at(r) >= 0) {
        const qint8 nueva = textoMarcado(texto) ? Qt::Checked : Qt::Unchecked;
        if (col.marcas.at(r) == nueva) return;
        col.marcas[r] = nueva;
        m.avisar(r, c, r, c, kRolesMarca);
        return;
    }
    QString* textos = col.textos.data();
    // A fill goes down every column at once: the cells a few rows below are
    // fetched ahead.
    if (r + 8 < m.m_filas) __builtin_prefetch(textos + r + 8, 1);
    QString& t = textos[r];
    // The same text again tells nobody.
    if (t.size() == texto.size() && (t.constData() == texto.constData() || t == texto)) return;
    t = texto;
    m.avisar(r, c, r, c, kRolesTexto);
}

double Grid::ValueMatrix(int r, int c) const {
    if (esCheck(r, c)) return CellChecked(r, c) ? -1 : 0;
    return ValNumero(TextMatrix(r, c));
}

bool Grid::CellChecked(int r, int c) const { return esCheck(r, c) && m_modelo->marca(r, c) == Qt::Checked; }

void Grid::setCellChecked(int r, int c, bool on) {
    if (r < 0 || c < 0 || r >= Rows() || c >= Cols()) return;
    const int nueva = on ? Qt::Checked : Qt::Unchecked;
    if (m_modelo->marca(r, c) == nueva) return;
    m_modelo->ponerMarca(r, c, nueva);
    m_modelo->avisar(r, c, r, c, kRolesMarca);
}

QString Grid::TextoMostrado(int r, int c) const {
    if (esCheck(r, c)) return QString();
    const QString t = TextMatrix(r, c);
    if (t.isEmpty() || r < m_fixedRows || c < 0 || c >= m_columnas.size()) return t;
    const QString& f = m_columnas[c].formato;
    if (f.isEmpty()) return t;
    return conFormato(t, f, EsPatronFecha(f));
}

QVariant Grid::Cell(PropCelda p, int r, int c) const {
    const bool hay = r >= 0 && c >= 0 && r < Rows() && c < Cols();
    const EstiloCelda* e = hay ? &m_modelo->estiloDe(r, c) : nullptr;
    switch (p) {
    case PropCelda::Texto: return TextMatrix(r, c);
    case PropCelda::BackColor: return e ? e->roles[0] : QVariant();
    case PropCelda::ForeColor: return e ? e->roles[1] : QVariant();
    case PropCelda::FontBold: return e && e->roles[2].isValid() && e->roles[2].value<QFont>().bold();
    case PropCelda::FontItalic: return e && e->roles[2].isValid() && e->roles[2].value<QFont>().italic();
    case PropCelda::Alineacion: return e ? e->roles[3] : QVariant();
    case PropCelda::Marcada: return CellChecked(r, c);
    }
    return QVariant();
}

void Grid::setCell(PropCelda p, int r1, int c1, int r2, int c2, const QVariant& valor) {
    if (r1 > r2) std::swap(r1, r2);
    if (c1 > c2) std::swap(c1, c2);
    r1 = qMax(0, r1);
    c1 = qMax(0, c1);
    r2 = qMin(Rows() - 1, r2);
    c2 = qMin(Cols() - 1, c2);
    if (r1 > r2 || c1 > c2) return;
    ModeloGrid& m = *m_modelo;
    const bool uno = r1 == r2 && c1 == c2;
    if (p == PropCelda::Texto || p == PropCelda::Marcada) {
        // A block tells the view once, not cell by cell.
        std::optional<ModeloGrid::Callado> callado;
        if (!uno) callado.emplace(m);
        for (int r = r1; r <= r2; ++r)
            for (int c = c1; c <= c2; ++c) {
                if (p == PropCelda::Texto)
                    setTextMatrix(r, c, valor.toString());
                else
                    setCellChecked(r, c, valor.toBool());
            }
        callado.reset();
        if (!uno) m.avisar(r1, c1, r2, c2);
        return;
    }
    // The new setting as its role holds it: a colour as one brush for every
    // cell of the block.
    int ranura = 0;
    QVariant nuevo;
    switch (p) {
    case PropCelda::BackColor:
    case PropCelda::ForeColor: {
        ranura = p == PropCelda::BackColor ? 0 : 1;
        const QColor col = valor.value<QColor>();
        if (col.isValid()) nuevo = QVariant(QBrush(col));
        break;
    }
    case PropCelda::FontBold:
    case PropCelda::FontItalic: ranura = 2; break;
    case PropCelda::Alineacion:
        ranura = 3;
        if (valor.isValid()) nuevo = QVariant(valor.toInt() | Qt::AlignVCenter);
        break;
    default: return;
    }
    // The cells of a block mostly share a few settings: each is changed once.
    QVarLengthArray<std::pair<int, int>, 8> hechos;
    auto cambiado = [&](int viejo) {
        for (const auto& h : hechos)
            if (h.first == viejo) return h.second;
        int nuevoEstilo = viejo;
        if (ranura != 2) {
            nuevoEstilo = m.conRol(viejo, ranura, nuevo);
        } else {
            const QVariant propia = m.m_estilos[viejo].roles[2];
            const bool negrita = p == PropCelda::FontBold;
            // A cell on the grid's font that already looks so keeps no font
            // of its own: measuring and drawing it stay on the shared font.
            if (propia.isValid() || (negrita ? font().bold() : font().italic()) != valor.toBool()) {
                QFont f = propia.isValid() ? propia.value<QFont>() : font();
                if (negrita)
                    f.setBold(valor.toBool());
                else
                    f.setItalic(valor.toBool());
                nuevoEstilo = m.conRol(viejo, 2, QVariant(f));
            }
        }
        hechos.append({viejo, nuevoEstilo});
        return nuevoEstilo;
    };
    bool cambio = false;
    for (int c = c1; c <= c2; ++c)
        for (int r = r1; r <= r2; ++r) {
            const int viejo = m.estilo(r, c);
            const int k = cambiado(viejo);
            if (k == viejo) continue;
            m.ponerEstilo(r, c, k);
            cambio = true;
        }
    if (!cambio) return;
    static const int kRoles[4] = {Qt::BackgroundRole, Qt::ForegroundRole, Qt::FontRole, Qt::TextAlignmentRole};
    if (uno)
        m.avisar(r1, c1, r2, c2, QList<int>{kRoles[ranura]});
    else
        m.avisar(r1, c1, r2, c2);
}

// ------------------------------------------------------------ columns

TipoDato Grid::ColDataType(int c) const {
    return c >= 0 && c < m_columnas.size() ? m_columnas[c].tipo : TipoDato::Ninguno;
}

void Grid::setColDataType(int c, TipoDato tipo) {
    if (c < 0 || c >= m_columnas.size()) return;
    const bool eraCheck = m_columnas[c].tipo == TipoDato::Booleano;
    m_columnas[c].tipo = tipo;
    const bool esCheckAhora = tipo == TipoDato::Booleano;
    if (eraCheck == esCheckAhora) return;
    if (c < m_fixedCols) return;
    ModeloGrid& m = *m_modelo;
    ModeloGrid::Columna& col = m.m_cols[c];
    bool cambio = false;
    for (int r = m_fixedRows; r < Rows(); ++r) {
        if (EsSubtotal(r)) continue;
        if (esCheckAhora) {
            const bool on = !col.textos[r].isEmpty() && textoMarcado(col.textos[r]);
            col.textos[r] = QString();
            m.ponerMarca(r, c, on ? Qt::Checked : Qt::Unchecked);
            cambio = true;
        } else if (m.marca(r, c) >= 0) {
            const bool on = m.marca(r, c) == Qt::Checked;
            m.ponerMarca(r, c, -1);
            col.textos[r] = on ? QStringLiteral("-1") : QStringLiteral("0");
            cambio = true;
        }
    }
    if (cambio) m.avisar(m_fixedRows, c, Rows() - 1, c);
}

QString Grid::ColFormat(int c) const { return c >= 0 && c < m_columnas.size() ? m_columnas[c].formato : QString(); }
void Grid::setColFormat(int c, const QString& formato) {
    if (c < 0 || c >= m_columnas.size()) return;
    m_columnas[c].formato = formato;
    viewport()->update();
}

QString Grid::ColEditMask(int c) const { return c >= 0 && c < m_columnas.size() ? m_columnas[c].mascara : QString(); }
void Grid::setColEditMask(int c, const QString& mascara) {
    if (c >= 0 && c < m_columnas.size()) m_columnas[c].mascara = mascara;
}

QString Grid::ColKey(int c) const { return c >= 0 && c < m_columnas.size() ? m_columnas[c].clave : QString(); }
void Grid::setColKey(int c, const QString& key) {
    if (c >= 0 && c < m_columnas.size()) m_columnas[c].clave = key;
}

Qt::Alignment Grid::ColAlignment(int c) const {
    return c >= 0 && c < m_columnas.size() ? m_columnas[c].alineacion : Qt::Alignment();
}
void Grid::setColAlignment(int c, Qt::Alignment alineacion) {
    if (c < 0 || c >= m_columnas.size()) return;
    m_columnas[c].alineacion = alineacion;
    viewport()->update();
}

void Grid::setColHidden(int c, bool oculta) {
    if (c < 0 || c >= m_columnas.size()) return;
    if (oculta == isColumnHidden(c)) return;
    if (oculta) m_columnas[c].anchoOculta = columnWidth(c);
    setColumnHidden(c, oculta);
    if (!oculta && m_columnas[c].anchoOculta >= 0) setColumnWidth(c, m_columnas[c].anchoOculta);
    if (!oculta) m_columnas[c].anchoOculta = -1;
}

// A width given in twips reads back as given while the column keeps it.
int Grid::ColWidth(int c) const {
    if (c < 0 || c >= m_columnas.size()) return 0;
    const int px = isColumnHidden(c) ? qMax(0, m_columnas[c].anchoOculta) : columnWidth(c);
    const int t = m_columnas[c].twips;
    return t >= 0 && tw(t) == px ? t : aTwips(px);
}

void Grid::setColWidth(int c, double twips) {
    if (c < 0 || c >= m_columnas.size()) return;
    m_columnas[c].twips = qMax(0, int(twips + 0.5));
    const int px = tw(m_columnas[c].twips);
    if (isColumnHidden(c)) m_columnas[c].anchoOculta = px;
    setColumnWidth(c, px);
}

namespace {

// The advances of the characters that numbers print with, when a number's
// width is their sum: the digits all alike and no kerning between any two of
// them (a number's width is then its advances' sum, rounded).
struct AvancesCifras {
    qreal cifra = 0, miles = 0, punto = 0, signo = 0;
};

// What the texts of printable ASCII characters measure in a font without
// shaping each one: the characters' advances plus what each pair of
// neighbours changes (kerning), read as they are first met and kept for the
// font. A text shaped anyway that measures otherwise (a ligature of three
// letters, say) turns the estimate off for that font.
class AnchosTexto {
public:
    static AnchosTexto& De(const QFont& f) {
        static QHash<QString, std::shared_ptr<AnchosTexto>> fuentes;
        std::shared_ptr<AnchosTexto>& a = fuentes[f.key()];
        if (!a) a.reset(new AnchosTexto(f));
        return *a;
    }
    // The width the text would measure, or -1 when it cannot be told
    // without shaping it.
    qreal estimar(const QString& t) {
        if (!m_valido || t.isEmpty()) return -1;
        qreal total = 0;
        int antes = -1;
        for (const QChar ch : t) {
            const int u = int(ch.unicode()) - kPrimero;
            if (u < 0 || u >= kCaracteres) return -1;
            total += avance(u);
            if (antes >= 0) total += par(antes, u);
            antes = u;
        }
        return total;
    }
    // A text measured by shaping: the estimate stays on while it agrees.
    void comprobar(qreal estimado, int medido) {
        if (estimado >= 0 && qRound(estimado) != medido) m_valido = false;
    }
    // The advances of the number characters; nothing when the font's digits
    // differ or any two of those characters kern.
    const std::optional<AvancesCifras>& cifras() {
        if (!m_cifrasLeidas) {
            m_cifrasLeidas = true;
            m_cifras = leerCifras();
        }
        return m_cifras;
    }

private:
    static constexpr int kPrimero = 0x20, kCaracteres = 0x7f - 0x20;
    explicit AnchosTexto(const QFont& f) : m_medida(f), m_par(std::size_t(kCaracteres * kCaracteres), NAN) {
        m_avance.fill(NAN);
    }
    qreal avance(int u) {
        if (std::isnan(m_avance[u])) m_avance[u] = m_medida.horizontalAdvance(QChar(u + kPrimero));
        return m_avance[u];
    }
    qreal par(int a, int b) {
        float& p = m_par[std::size_t(a * kCaracteres + b)];
        if (std::isnan(p))
            p = float(m_medida.horizontalAdvance(QString(QChar(a + kPrimero)) + QChar(b + kPrimero)) - avance(a) - avance(b));
        return p;
    }
    std::optional<AvancesCifras> leerCifras() {
        static const QString kNumeros = QStringLiteral("0123456789,.-");
        for (char d = '1'; d <= '9'; ++d)
            if (avance(d - kPrimero) != avance('0' - kPrimero)) return std::nullopt;
        for (const QChar a : kNumeros)
            for (const QChar b : kNumeros)
                if (std::abs(par(a.unicode() - kPrimero, b.unicode() - kPrimero)) > 1e-6) return std::nullopt;
        const auto adv = [this](char c) { return avance(c - kPrimero); };
        return AvancesCifras{adv('0'), adv(','), adv('.'), adv('-')};
    }

    QFontMetricsF m_medida;
    bool m_valido = true;
    std::array<qreal, kCaracteres> m_avance;
    std::vector<float> m_par;
    std::optional<AvancesCifras> m_cifras;
    bool m_cifrasLeidas = false;
};

// Widths of texts in one font, for a column's fit. A text of printable ASCII
// first gets a coarse estimate, the sum of its characters' whole-pixel
// advances: shaping moves a text's width away from it by less than the
// widest character, so a text whose estimate falls that far below the widest
// width found cannot be the widest. Then the finer estimate with kerning
// passes over a text no wider than the widest; only the others are shaped.
class Medidor {
public:
    explicit Medidor(const QFont& f)
        : m_fuente(f), m_fm(f), m_holgura(m_fm.maxWidth()), m_anchos(AnchosTexto::De(f)) {
        m_avance.fill(-1);
    }
    const QFont& fuente() const { return m_fuente; }
    // The most that a number written plainly can measure once printed with
    // the column's format; -1 when that cannot be told without printing it.
    int cota(const QString& t, const CotaNumero& c) {
        const std::optional<AvancesCifras>& a = m_anchos.cifras();
        if (!a) return -1;
        const std::optional<LargoNumero> l = c.Largo(t);
        if (!l) return -1;
        return qRound(l->cifras * a->cifra + l->miles * a->miles + l->puntos * a->punto + l->signos * a->signo);
    }
    // The width of t, or 0 when it cannot be wider than `ancho`.
    int medir(const QString& t, int ancho) {
        int estimado = 0;
        for (const QChar ch : t) {
            const ushort u = ch.unicode();
            if (u < 0x20 || u >= m_avance.size()) {  // a control or non-ASCII character: shape it
                estimado = -1;
                break;
            }
            if (m_avance[u] < 0) m_avance[u] = m_fm.horizontalAdvance(ch);
            estimado += m_avance[u];
        }
        if (estimado >= 0 && estimado + m_holgura < ancho) return 0;
        auto m = m_medidos.constFind(t);
        if (m != m_medidos.cend()) return m.value();
        // A text as wide as the widest so far (a code of as many digits)
        // cannot widen the column: it is not shaped.
        const qreal fino = estimado >= 0 ? m_anchos.estimar(t) : -1;
        if (fino >= 0 && qRound(fino) <= ancho) return 0;
        const int medido = m_fm.horizontalAdvance(t);
        m_anchos.comprobar(fino, medido);
        return m_medidos.insert(t, medido).value();
    }

private:
    QFont m_fuente;
    QFontMetrics m_fm;
    int m_holgura;
    AnchosTexto& m_anchos;
    std::array<int, 128> m_avance;
    QHash<QString, int> m_medidos;  // a text that repeats down a column is shaped once
};

}  // namespace

void Grid::AutoSize(int primera, int ultima) {
    if (ultima < 0) ultima = primera;
    if (primera > ultima) std::swap(primera, ultima);
    const ModeloGrid& modelo = *m_modelo;
    const int margen = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 6;
    const int ancholCheck = style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this) + 4;
    const QFontMetrics medidaEncabezado(horizontalHeader()->font());
    QVector<char> oculta(Rows());
    for (int r = 0; r < Rows(); ++r) oculta[r] = r == 0 && m_fixedRows > 0 ? m_fila0Oculta : isRowHidden(r);
    for (int c = qMax(0, primera); c <= ultima && c < Cols(); ++c) {
        // The grid's font serves every cell without a font of its own; cells
        // with one (a bold or italic row) share a measurer per distinct font.
        std::vector<std::unique_ptr<Medidor>> medidores;
        medidores.push_back(std::make_unique<Medidor>(font()));
        const auto medidorDe = [&medidores](const QFont& f) -> Medidor& {
            for (auto& m : medidores)
                if (m->fuente() == f) return *m;
            medidores.push_back(std::make_unique<Medidor>(f));
            return *medidores.back();
        };
        const QString formato = ColFormat(c);
        const bool fecha = !formato.isEmpty() && EsPatronFecha(formato);
        const std::optional<CotaNumero> cota = formato.isEmpty() || fecha ? std::nullopt : CotaNumero::De(formato);
        const ModeloGrid::Columna& columna = modelo.m_cols[c];
        // The measurer of each cell setting met, found once per setting.
        std::vector<Medidor*> porEstilo(modelo.m_estilos.size(), nullptr);
        int ancho = 0;
        for (int r = 0; r < Rows(); ++r) {
            if (oculta[r]) continue;
            if (!columna.marcas.isEmpty() && columna.marcas[r] >= 0) {
                ancho = qMax(ancho, ancholCheck);
                continue;
            }
            const QString& t = columna.textos[r];
            if (t.isEmpty()) continue;
            const int estilo = columna.estilos.isEmpty() ? 0 : columna.estilos[r];
            const QVariant& fuente = modelo.m_estilos[estilo].roles[2];
            if (r == 0 && m_fixedRows > 0) {
                const int medido = fuente.isValid() ? QFontMetrics(fuente.value<QFont>()).horizontalAdvance(t)
                                                    : medidaEncabezado.horizontalAdvance(t);
                ancho = qMax(ancho, medido + 8);
                continue;
            }
            Medidor* m = medidores.front().get();
            if (fuente.isValid()) {
                if (!porEstilo[std::size_t(estilo)]) porEstilo[std::size_t(estilo)] = &medidorDe(fuente.value<QFont>());
                m = porEstilo[std::size_t(estilo)];
            }
            if (!formato.isEmpty() && r >= m_fixedRows) {
                // A number that cannot print wider than the column is so far
                // is passed over unprinted.
                if (cota) {
                    const int w = m->cota(t, *cota);
                    if (w >= 0 && w <= ancho) continue;
                }
                ancho = qMax(ancho, m->medir(conFormato(t, formato, fecha), ancho));
                continue;
            }
            ancho = qMax(ancho, m->medir(t, ancho));
        }
        const int px = ancho + margen;
        if (isColumnHidden(c)) m_columnas[c].anchoOculta = px;
        setColumnWidth(c, px);
    }
}

// ------------------------------------------------------------ rows

bool Grid::RowHidden(int r) const {
    if (r == 0 && m_fixedRows > 0) return m_fila0Oculta;
    return isRowHidden(r);
}

void Grid::setRowHidden(int r, bool oculta) {
    if (r < 0 || r >= Rows()) return;
    if (r == 0 && m_fixedRows > 0) {
        m_fila0Oculta = oculta;
        actualizarEncabezado();
        return;
    }
    QTableView::setRowHidden(r, oculta);
}

QVariant Grid::RowData(int r) const {
    const ModeloGrid::InfoFila* i = m_modelo->info(r);
    return i ? i->dato : QVariant();
}

void Grid::setRowData(int r, const QVariant& valor) {
    if (r >= 0 && r < Rows()) m_modelo->infoPara(r).dato = valor;
}

int Grid::nivelSubtotal(int r) const {
    const ModeloGrid::InfoFila* i = m_modelo->info(r);
    return i ? i->nivel : 0;
}

bool Grid::EsSubtotal(int r) const { return nivelSubtotal(r) > 0; }

void Grid::AddItem(const QString& texto, int antes) {
    const int r = antes < 0 || antes > Rows() ? Rows() : antes;
    m_modelo->insertarFilas(r, 1);
    marcarFijas(r, r + 1);
    if (r == 0) actualizarEncabezado();
    const QStringList partes = texto.split(QLatin1Char('\t'));
    for (int c = 0; c < partes.size() && c < Cols(); ++c)
        if (!partes[c].isEmpty() || c < m_fixedCols) setTextMatrix(r, c, partes[c]);
    if (Row() < 0 && Rows() > m_fixedRows) setRow(m_fixedRows);
}

void Grid::RemoveItem(int r) {
    if (r < 0 || r >= Rows()) return;
    m_modelo->quitarFilas(r, 1);
    if (r == 0) actualizarEncabezado();
}

void Grid::Clear() {
    ModeloGrid& m = *m_modelo;
    const int desde = qMin(m_fixedRows, Rows());
    if (desde >= Rows() || m_fixedCols >= Cols()) return;
    {
        ModeloGrid::Callado callado(m);
        for (int c = m_fixedCols; c < Cols(); ++c) {
            ModeloGrid::Columna& col = m.m_cols[c];
            std::fill(col.textos.begin() + desde, col.textos.end(), QString());
            if (!col.marcas.isEmpty()) std::fill(col.marcas.begin() + desde, col.marcas.end(), qint8(-1));
            if (!col.estilos.isEmpty()) std::fill(col.estilos.begin() + desde, col.estilos.end(), 0);
        }
        marcarFijas(desde, Rows());
    }
    m.avisar(desde, m_fixedCols, Rows() - 1, Cols() - 1);
}

int Grid::FindRow(const QString& texto, int columna, int desde) const {
    for (int r = desde < 0 ? m_fixedRows : desde; r < Rows(); ++r)
        if (TextMatrix(r, columna) == texto) return r;
    return -1;
}

// ------------------------------------------------------------ current cell

int Grid::Row() const {
    const int r = currentRow();
    return r >= m_fixedRows && r < Rows() ? r : -1;
}

void Grid::setRow(int r) {
    if (r < m_fixedRows || r >= rowCount()) return;
    int c = currentColumn();
    if (c < m_fixedCols || c >= columnCount()) {
        c = m_fixedCols;
        for (int k = m_fixedCols; k < columnCount(); ++k)
            if (!isColumnHidden(k)) {
                c = k;
                break;
            }
    }
    if (c >= columnCount()) return;
    setCurrentCell(r, c);
}

int Grid::Col() const { return currentColumn(); }

void Grid::setCol(int c) {
    if (c < m_fixedCols || c >= columnCount()) return;
    const int r = Row() >= 0 ? Row() : m_fixedRows;
    if (r < rowCount()) setCurrentCell(r, c);
}

void Grid::setEditable(bool on) {
    m_editable = on;
    setEditTriggers(on ? (QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::AnyKeyPressed)
                       : QAbstractItemView::NoEditTriggers);
}

void Grid::EditCell() {
    if (Row() >= 0 && Col() >= 0) edit(currentIndex(), QAbstractItemView::AllEditTriggers, nullptr);
}

void Grid::setSeleccionPorFila(bool on) {
    setSelectionBehavior(on ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
}

bool Grid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    const bool abre = trigger == QAbstractItemView::AllEditTriggers || (editTriggers() & trigger);
    if (!index.isValid() || !abre || state() == QAbstractItemView::EditingState)
        return QTableWidget::edit(index, trigger, event);
    const int r = index.row(), c = index.column();
    if (!m_editable || esFija(r, c) || esCheck(r, c)) return false;
    bool cancel = false;
    emit BeforeEdit(r, c, cancel);
    if (cancel) return false;
    m_editRow = r;
    m_editCol = c;
    const bool ok = QTableWidget::edit(index, trigger, event);
    if (!ok) m_editRow = m_editCol = -1;
    return ok;
}

void Grid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    const int r = m_editRow, c = m_editCol;
    m_editRow = m_editCol = -1;
    const bool mover =
        hint == QAbstractItemDelegate::EditNextItem || hint == QAbstractItemDelegate::EditPreviousItem;
    QTableWidget::closeEditor(editor, mover ? QAbstractItemDelegate::NoHint : hint);
    if (r >= 0) {
        // Esc closes the editor with RevertModelCache: nothing was written.
        m_edicionCancelada = hint == QAbstractItemDelegate::RevertModelCache;
        emit AfterEdit(r, c);
        m_edicionCancelada = false;
    }
    if (mover) {
        const QModelIndex i = moveCursor(hint == QAbstractItemDelegate::EditNextItem ? MoveNext : MovePrevious,
                                         Qt::NoModifier);
        if (i.isValid()) setCurrentIndex(i);
    }
}

void Grid::alternarCheck(int r, int c) {
    if (!m_editable || esFija(r, c) || !esCheck(r, c)) return;
    bool cancel = false;
    emit BeforeEdit(r, c, cancel);
    if (cancel) return;
    setCellChecked(r, c, !CellChecked(r, c));
    emit AfterEdit(r, c);
}

void Grid::mousePressEvent(QMouseEvent* e) {
    const QModelIndex i = indexAt(e->position().toPoint());
    m_mouseRow = i.isValid() ? i.row() : -1;
    m_mouseCol = i.isValid() ? i.column() : -1;
    QTableWidget::mousePressEvent(e);
    if (e->button() == Qt::LeftButton && i.isValid() && esCheck(i.row(), i.column()))
        alternarCheck(i.row(), i.column());
}

void Grid::mouseMoveEvent(QMouseEvent* e) {
    const QModelIndex i = indexAt(e->position().toPoint());
    m_mouseRow = i.isValid() ? i.row() : -1;
    m_mouseCol = i.isValid() ? i.column() : -1;
    QTableWidget::mouseMoveEvent(e);
}

void Grid::mouseReleaseEvent(QMouseEvent* e) {
    QTableWidget::mouseReleaseEvent(e);
    emit MouseUp(e->button(), m_mouseRow, m_mouseCol);
}

void Grid::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Space && state() != QAbstractItemView::EditingState && Row() >= 0 &&
        esCheck(Row(), Col())) {
        alternarCheck(Row(), Col());
        return;
    }
    QTableWidget::keyPressEvent(e);
}

// Mouse over the column header: the heading row.
bool Grid::eventFilter(QObject* obj, QEvent* e) {
    if (obj == horizontalHeader()->viewport()) {
        const auto t = e->type();
        if (t == QEvent::MouseButtonPress || t == QEvent::MouseMove || t == QEvent::MouseButtonRelease) {
            auto* me = static_cast<QMouseEvent*>(e);
            m_mouseRow = 0;
            m_mouseCol = horizontalHeader()->logicalIndexAt(me->position().toPoint());
            if (t == QEvent::MouseButtonRelease) emit MouseUp(me->button(), m_mouseRow, m_mouseCol);
        }
    }
    return QTableWidget::eventFilter(obj, e);
}

// ------------------------------------------------------------ sorting

namespace {

struct ClaveOrden {
    int clase = 0;  // 0 empty, 1 number or date, 2 text
    double numero = 0;
    QString texto;
};

int comparar(const ClaveOrden& a, const ClaveOrden& b) {
    if (a.clase != b.clase) return a.clase < b.clase ? -1 : 1;
    if (a.clase == 1) return a.numero < b.numero ? -1 : (a.numero > b.numero ? 1 : 0);
    if (a.clase == 2) return QString::localeAwareCompare(a.texto, b.texto);
    return 0;
}

}  // namespace

void Grid::Sort(int columna, Qt::SortOrder sentido) {
    if (columna < 0 || columna >= Cols()) return;
    const int desde = m_fixedRows;
    const int n = Rows() - desde;
    m_ordenCol = columna;
    m_ordenSentido = sentido;
    if (m_fixedRows > 0) horizontalHeader()->setSortIndicator(columna, sentido);
    if (n < 2) return;
    const TipoDato tipo = ColDataType(columna);
    QVector<ClaveOrden> claves(n);
    for (int i = 0; i < n; ++i) {
        const int r = desde + i;
        const QString t = TextMatrix(r, columna);
        ClaveOrden& k = claves[i];
        if (esCheck(r, columna)) {
            k = {1, CellChecked(r, columna) ? 1.0 : 0.0, QString()};
        } else if (t.trimmed().isEmpty()) {
            k = {0, 0, QString()};
        } else if (tipo == TipoDato::Fecha) {
            const QDateTime d = LeerFechaHora(t);
            k = d.isValid() ? ClaveOrden{1, double(d.toMSecsSinceEpoch()), QString()} : ClaveOrden{2, 0, t.toCaseFolded()};
        } else if (esNumerico(tipo)) {
            k = {1, ValNumero(t), QString()};
        } else if (auto num = numeroEstricto(t); num && tipo != TipoDato::Texto) {
            k = {1, *num, QString()};
        } else {
            k = {2, 0, t.toCaseFolded()};
        }
    }
    QVector<int> orden(n);
    std::iota(orden.begin(), orden.end(), 0);
    std::stable_sort(orden.begin(), orden.end(), [&claves, sentido](int a, int b) {
        const int k = comparar(claves[a], claves[b]);
        return sentido == Qt::AscendingOrder ? k < 0 : k > 0;
    });
    // The rows move with their settings; the current cell stays in place.
    reordenarFilas(orden, {}, {}, false);
}

void Grid::clicEncabezado(int c) {
    if (!m_ordenarAlClic || m_fixedRows == 0 || c < 0) return;
    const Qt::SortOrder sentido =
        (c == m_ordenCol && m_ordenSentido == Qt::AscendingOrder) ? Qt::DescendingOrder : Qt::AscendingOrder;
    emit BeforeSort(c);
    horizontalHeader()->setSortIndicatorShown(true);
    Sort(c, sentido);
    emit AfterSort(c, sentido);
}

// ------------------------------------------------------------ totals

// Lays the rows below the fixed ones out again in one pass: row i takes the
// cells of the old row orden[i] (counted from the first movable row), or is a
// new empty total row for -1, of the level and group given (niveles and
// grupos are empty or as long as orden). Old rows left out are dropped.
// The cells only change places: the view hears of the change of the row
// count at the end of the grid and then once of the whole block. The current
// cell follows its row (seguirActual) or stays in place.
void Grid::reordenarFilas(const QVector<int>& orden, const QVector<int>& niveles, const QVector<QString>& grupos,
                          bool seguirActual) {
    ModeloGrid& m = *m_modelo;
    const int desde = qMin(m_fixedRows, Rows());
    const int viejas = Rows() - desde;
    const int n = int(orden.size());
    const int actualFila = currentRow() - desde, actualCol = currentColumn();
    QVector<char> ocultaAntes(viejas), ocultaDespues(n);
    for (int i = 0; i < viejas; ++i) ocultaAntes[i] = isRowHidden(desde + i);
    for (int i = 0; i < n; ++i) ocultaDespues[i] = orden[i] >= 0 && ocultaAntes[orden[i]];
    QVector<ModeloGrid::InfoFila> nuevas;
    if (!niveles.isEmpty()) {
        nuevas.resize(n);
        for (int i = 0; i < n; ++i)
            if (orden[i] < 0) {
                nuevas[i].nivel = niveles[i];
                nuevas[i].grupo = grupos.value(i);
            }
    }
    m.reordenar(desde, orden, nuevas);
    for (int i = 0; i < n; ++i) {
        const bool antes = i < viejas && ocultaAntes[i];
        if (antes != bool(ocultaDespues[i])) QTableView::setRowHidden(desde + i, ocultaDespues[i]);
    }
    if (n > 0 && Cols() > 0) {
        emit m.headerDataChanged(Qt::Vertical, desde, desde + n - 1);
        m.avisar(desde, 0, desde + n - 1, Cols() - 1);
    }
    if (!seguirActual || actualFila < 0 || actualCol < 0) return;
    const int nueva = int(orden.indexOf(actualFila));
    if (nueva >= 0)
        setCurrentCell(desde + nueva, actualCol);
    else if (desde > 0)
        setCurrentCell(desde - 1, actualCol);  // its row is gone: the heading row, as a removal leaves it
}

int Grid::insertarFilaSubtotal(int antes, int nivel, const QString& grupo) {
    m_modelo->insertarFilas(antes, 1);
    ModeloGrid::InfoFila& info = m_modelo->infoPara(antes);
    info.nivel = nivel;
    info.grupo = grupo;
    marcarFijas(antes, antes + 1);
    return antes;
}

void Grid::Subtotal(Agregado f, int groupOn, int totalOn, const QString& formato, const QColor& fondo,
                    const QColor& letra, bool negrita, const QString& caption) {
    if (f == Agregado::Limpiar) {
        QVector<int> quedan;
        for (int r = m_fixedRows; r < Rows(); ++r)
            if (!EsSubtotal(r)) quedan << r - m_fixedRows;
        if (quedan.size() < Rows() - m_fixedRows) reordenarFilas(quedan, {}, {}, true);
        return;
    }
    if (totalOn < 0 || totalOn >= Cols() || groupOn >= Cols()) return;

    const ModeloGrid::Columna& columnaTotal = m_modelo->m_cols[totalOn];
    auto agregar = [&](const QVector<int>& filas) {
        double suma = 0, maximo = 0, minimo = 0;
        int cuenta = 0;
        for (int r : filas) {
            // As ValueMatrix reads it.
            double v = 0;
            const int marca = columnaTotal.marcas.isEmpty() ? -1 : columnaTotal.marcas[r];
            if (marca >= 0) {
                v = marca == Qt::Checked ? -1 : 0;
            } else {
                const QString& t = columnaTotal.textos[r];
                if (t.trimmed().isEmpty()) continue;
                v = ValNumero(t);
            }
            if (cuenta == 0 || v > maximo) maximo = v;
            if (cuenta == 0 || v < minimo) minimo = v;
            suma += v;
            ++cuenta;
        }
        switch (f) {
        case Agregado::Conteo: return double(cuenta);
        case Agregado::Promedio: return cuenta ? suma / cuenta : 0.0;
        case Agregado::Maximo: return maximo;
        case Agregado::Minimo: return minimo;
        default: return suma;
        }
    };
    auto escribir = [&](int fila, double v, int colCaption, const QString& textoCaption) {
        setTextMatrix(fila, totalOn, formato.isEmpty() ? numeroPlano(v) : FormatoNumero(v, formato));
        if (colCaption >= 0 && colCaption != totalOn) setTextMatrix(fila, colCaption, textoCaption);
        const int c1 = m_fixedCols, c2 = Cols() - 1;
        if (fondo.isValid()) setCell(PropCelda::BackColor, fila, c1, fila, c2, fondo);
        if (letra.isValid()) setCell(PropCelda::ForeColor, fila, c1, fila, c2, letra);
        setCell(PropCelda::FontBold, fila, c1, fila, c2, negrita);
    };

    if (groupOn < 0) {
        QVector<int> filas;
        int fila = -1;
        for (int r = m_fixedRows; r < Rows(); ++r) {
            if (!EsSubtotal(r))
                filas << r;
            else if (nivelSubtotal(r) == 1)
                fila = r;
        }
        if (fila < 0) fila = insertarFilaSubtotal(Rows(), 1, QString());
        int colCaption = -1;
        for (int c = m_fixedCols; c < Cols(); ++c)
            if (!isColumnHidden(c) && c != totalOn && TextMatrix(fila, c).isEmpty()) {
                colCaption = c;
                break;
            }
        escribir(fila, agregar(filas), colCaption, caption.isEmpty() ? QStringLiteral("Total General") : caption);
        return;
    }

    // One total row per run of rows with the same group text; total rows of
    // inner groups (higher columns) inside a run belong to it. The new total
    // rows are planned first and put in with every other row in one pass.
    const int nivel = groupOn + 2;
    struct Total {
        int pos;  // in `orden`
        bool nueva;
        QString grupo;
        double valor;
    };
    QVector<int> orden;
    orden.reserve(Rows() - m_fixedRows);
    QVector<Total> totales;
    int r = m_fixedRows;
    while (r < Rows()) {
        if (EsSubtotal(r)) {
            orden << r++ - m_fixedRows;
            continue;
        }
        const QString grupo = TextMatrix(r, groupOn);
        QVector<int> filas;
        while (r < Rows()) {
            if (EsSubtotal(r)) {
                if (nivelSubtotal(r) > nivel) {
                    orden << r++ - m_fixedRows;
                    continue;
                }
                break;
            }
            if (TextMatrix(r, groupOn) != grupo) break;
            filas << r;
            orden << r++ - m_fixedRows;
        }
        const ModeloGrid::InfoFila* siguiente = m_modelo->info(r);
        const bool existe = r < Rows() && nivelSubtotal(r) == nivel && siguiente && siguiente->grupo == grupo;
        totales.append({int(orden.size()), !existe, grupo, agregar(filas)});
        orden << (existe ? r++ - m_fixedRows : -1);
    }
    const bool hayNuevas = std::any_of(totales.cbegin(), totales.cend(), [](const Total& t) { return t.nueva; });
    if (hayNuevas) {
        QVector<int> niveles(orden.size(), 0);
        QVector<QString> grupos(orden.size());
        for (const Total& t : totales)
            if (t.nueva) {
                niveles[t.pos] = nivel;
                grupos[t.pos] = t.grupo;
            }
        reordenarFilas(orden, niveles, grupos, true);
    }
    for (const Total& t : totales) {
        const int fila = m_fixedRows + t.pos;
        if (t.nueva) marcarFijas(fila, fila + 1);
        escribir(fila, t.valor, groupOn, caption.isEmpty() ? QStringLiteral("Total ") + t.grupo : caption);
    }
}

// ------------------------------------------------------------ export

QString Grid::Clip(int r1, int c1, int r2, int c2) const {
    if (r1 > r2) std::swap(r1, r2);
    if (c1 > c2) std::swap(c1, c2);
    QStringList lineas;
    for (int r = qMax(0, r1); r <= r2 && r < Rows(); ++r) {
        QStringList celdas;
        for (int c = qMax(0, c1); c <= c2 && c < Cols(); ++c) celdas << TextMatrix(r, c);
        lineas << celdas.join(QLatin1Char('\t'));
    }
    return lineas.join(QLatin1Char('\n'));
}

QVector<QVector<QVariant>> Grid::toRows(bool incluirOcultas) const {
    return toRows(0, 0, Rows() - 1, Cols() - 1, incluirOcultas);
}

QVector<QVector<QVariant>> Grid::toRows(int r1, int c1, int r2, int c2, bool incluirOcultas) const {
    QVector<QVector<QVariant>> out;
    if (r1 > r2) std::swap(r1, r2);
    if (c1 > c2) std::swap(c1, c2);
    // What each column gives, read once: numbers, or the shown text (through
    // its format, a date's or a text's).
    struct Salida {
        int c;
        bool numero;
        QString formato;
        bool fecha;
    };
    QVector<Salida> columnas;
    for (int c = qMax(0, c1); c <= c2 && c < Cols(); ++c) {
        if (!incluirOcultas && isColumnHidden(c)) continue;
        const QString f = ColFormat(c);
        const bool fecha = !f.isEmpty() && EsPatronFecha(f);
        columnas.append({c, esNumerico(ColDataType(c)) || (!f.isEmpty() && !fecha), f, fecha});
    }
    out.reserve(qMax(0, qMin(r2, Rows() - 1) - qMax(0, r1) + 1));
    for (int r = qMax(0, r1); r <= r2 && r < Rows(); ++r) {
        if (!incluirOcultas && RowHidden(r)) continue;
        QVector<QVariant> fila;
        fila.reserve(columnas.size());
        for (const Salida& s : columnas) {
            const int c = s.c;
            if (r < m_fixedRows) {
                fila << QVariant(TextMatrix(r, c));
            } else if (esCheck(r, c)) {
                fila << QVariant(CellChecked(r, c));
            } else {
                const QString& t = m_modelo->m_cols[c].textos[r];
                if (s.numero) {
                    const auto n = numeroEstricto(t);
                    fila << (n ? QVariant(*n) : QVariant(t));
                } else {
                    fila << QVariant(s.formato.isEmpty() || t.isEmpty() ? t : conFormato(t, s.formato, s.fecha));
                }
            }
        }
        out << fila;
    }
    return out;
}

// ------------------------------------------------------------ the table's usual names

int Grid::currentRow() const { return currentIndex().row(); }
int Grid::currentColumn() const { return currentIndex().column(); }

void Grid::setCurrentCell(int r, int c) { setCurrentIndex(m_modelo->index(r, c)); }

QList<QTableWidgetSelectionRange> Grid::selectedRanges() const {
    QList<QTableWidgetSelectionRange> out;
    for (const QItemSelectionRange& s : selectionModel()->selection())
        out.append(QTableWidgetSelectionRange(s.top(), s.left(), s.bottom(), s.right()));
    return out;
}

void Grid::setRangeSelected(const QTableWidgetSelectionRange& rango, bool seleccionar) {
    if (!rango.rowCount() || !rango.columnCount()) return;
    const QItemSelection s(m_modelo->index(rango.topRow(), rango.leftColumn()),
                           m_modelo->index(rango.bottomRow(), rango.rightColumn()));
    selectionModel()->select(s, seleccionar ? QItemSelectionModel::Select : QItemSelectionModel::Deselect);
}

}  // namespace orv
