#include "platform/ui/controls/grid.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QVarLengthArray>
#include <algorithm>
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

// Row settings live in the (hidden) vertical header item, so that they move
// with the row when rows are inserted, removed or sorted.
constexpr int kRolDatoFila = Qt::UserRole + 10;
constexpr int kRolNivel = Qt::UserRole + 11;  // 0: data row; n > 0: total row
constexpr int kRolGrupo = Qt::UserRole + 12;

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

// A cell of the grid. Its roles (text, colours, font, alignment, check) are
// kept inline, so that filling a large grid costs one allocation per cell
// and no growing list per role; the view hears of each change as it would
// from a plain item.
class CeldaGrid final : public QTableWidgetItem {
public:
    CeldaGrid() : QTableWidgetItem(QTableWidgetItem::UserType + 1) {}
    CeldaGrid(const CeldaGrid&) = default;
    CeldaGrid& operator=(const CeldaGrid&) = delete;
    QTableWidgetItem* clone() const override { return new CeldaGrid(*this); }

    QVariant data(int role) const override {
        if (role == Qt::EditRole) role = Qt::DisplayRole;
        for (const auto& v : m_valores)
            if (v.first == role) return v.second;
        return {};
    }

    void setData(int role, const QVariant& valor) override {
        if (role == Qt::EditRole) role = Qt::DisplayRole;
        bool hallado = false;
        for (auto& v : m_valores)
            if (v.first == role) {
                if (v.second == valor) return;
                v.second = valor;
                hallado = true;
                break;
            }
        if (!hallado) m_valores.append({role, valor});
        QTableWidget* tabla = tableWidget();
        if (!tabla) return;
        const int r = tabla->row(this);
        if (r < 0) return;
        const QModelIndex i = tabla->model()->index(r, tabla->column(this));
        const QList<int> roles = role == Qt::DisplayRole ? QList<int>{Qt::DisplayRole, Qt::EditRole} : QList<int>{role};
        emit tabla->model()->dataChanged(i, i, roles);
    }

private:
    QVarLengthArray<std::pair<int, QVariant>, 3> m_valores;
};

}  // namespace

Grid::Grid(const QString& nombre, QWidget* parent) : QTableWidget(parent) {
    setObjectName(nombre);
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
    setItemPrototype(new CeldaGrid());
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &Grid::clicEncabezado);
    connect(this, &QTableWidget::currentCellChanged, this, [this] { emit RowColChange(); });
    connect(model(), &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& a, const QModelIndex& b) {
        if (m_fixedRows > 0 && a.row() == 0) sincronizarEncabezado(a.column(), b.column());
    });
    setCols(2);
    setRows(1);
}

QTableWidgetItem* Grid::celda(int r, int c) {
    QTableWidgetItem* it = item(r, c);
    if (it) return it;
    it = new CeldaGrid();
    ajustarFlags(it, r, c);
    if (!esFija(r, c) && c < m_columnas.size() && m_columnas[c].tipo == TipoDato::Booleano && !EsSubtotal(r))
        it->setData(Qt::CheckStateRole, Qt::Unchecked);
    setItem(r, c, it);
    return it;
}

void Grid::ajustarFlags(QTableWidgetItem* it, int r, int c) const {
    if (esFija(r, c))
        it->setFlags(Qt::NoItemFlags);
    else
        it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
}

// Gives the cells of rows [desde, hasta) what their place asks for: fixed
// cells exist and take no focus; cells of check-box columns hold a box.
// Columns below colsHasta are revisited in every row (after FixedCols
// changes).
void Grid::marcarFijas(int desde, int hasta) {
    QVector<int> checks;
    for (int c = 0; c < m_columnas.size(); ++c)
        if (m_columnas[c].tipo == TipoDato::Booleano) checks << c;
    for (int r = desde; r < hasta && r < rowCount(); ++r) {
        if (r < m_fixedRows) {
            for (int c = 0; c < columnCount(); ++c) {
                QTableWidgetItem* it = celda(r, c);
                ajustarFlags(it, r, c);
                if (it->data(Qt::CheckStateRole).isValid()) it->setData(Qt::CheckStateRole, QVariant());
            }
            continue;
        }
        for (int c = 0; c < columnCount(); ++c) {
            const bool fija = c < m_fixedCols;
            QTableWidgetItem* it = fija ? celda(r, c) : item(r, c);
            if (it) ajustarFlags(it, r, c);
            if (fija && it->data(Qt::CheckStateRole).isValid()) it->setData(Qt::CheckStateRole, QVariant());
        }
        if (!EsSubtotal(r))
            for (int c : checks)
                if (c >= m_fixedCols) {
                    QTableWidgetItem* it = celda(r, c);
                    if (!it->data(Qt::CheckStateRole).isValid()) it->setData(Qt::CheckStateRole, Qt::Unchecked);
                }
    }
}

void Grid::actualizarEncabezado() {
    const bool conEncabezado = m_fixedRows > 0 && rowCount() > 0;
    if (rowCount() > 0) QTableWidget::setRowHidden(0, conEncabezado);
    horizontalHeader()->setVisible(conEncabezado && !m_fila0Oculta);
    if (conEncabezado) sincronizarEncabezado(0, columnCount() - 1);
}

// The heading row is shown by the column header: it copies row 0.
void Grid::sincronizarEncabezado(int c1, int c2) {
    if (m_fixedRows <= 0 || rowCount() == 0) return;
    for (int c = qMax(0, c1); c <= c2 && c < columnCount(); ++c) {
        QTableWidgetItem* h = horizontalHeaderItem(c);
        if (!h) {
            h = new QTableWidgetItem();
            setHorizontalHeaderItem(c, h);
        }
        const QTableWidgetItem* src = item(0, c);
        for (int rol : {int(Qt::DisplayRole), int(Qt::FontRole), int(Qt::ForegroundRole), int(Qt::BackgroundRole),
                        int(Qt::TextAlignmentRole)}) {
            const QVariant v = src ? src->data(rol) : QVariant();
            if (h->data(rol) != v) h->setData(rol, rol == Qt::DisplayRole && !v.isValid() ? QString() : v);
        }
    }
}

// ------------------------------------------------------------ shape

void Grid::setRows(int n) {
    n = qMax(0, n);
    const int antes = rowCount();
    setRowCount(n);
    if (n > antes) marcarFijas(antes, n);
    actualizarEncabezado();
    if (Row() < 0 && n > m_fixedRows) setRow(m_fixedRows);
}

void Grid::setCols(int n) {
    n = qMax(0, n);
    const int antes = columnCount();
    setColumnCount(n);
    m_columnas.resize(n);
    for (int c = antes; c < n; ++c) {
        setHorizontalHeaderItem(c, new QTableWidgetItem());
        setColumnWidth(c, tw(kAnchoNuevaColumna));
    }
    if (n > antes) {
        for (int r = 0; r < rowCount(); ++r) {
            for (int c = antes; c < n; ++c)
                if (esFija(r, c)) ajustarFlags(celda(r, c), r, c);
        }
    }
    actualizarEncabezado();
}

void Grid::setFixedRows(int n) {
    const int antes = m_fixedRows;
    m_fixedRows = qMax(0, n);
    marcarFijas(0, qMax(antes, m_fixedRows));
    actualizarEncabezado();
}

void Grid::setFixedCols(int n) {
    m_fixedCols = qMax(0, n);
    marcarFijas(0, rowCount());
}

// ------------------------------------------------------------ cells

bool Grid::esCheck(int r, int c) const {
    const QTableWidgetItem* it = item(r, c);
    return it && it->data(Qt::CheckStateRole).isValid();
}

QString Grid::TextMatrix(int r, int c) const {
    const QTableWidgetItem* it = item(r, c);
    if (!it) return QString();
    const QVariant chk = it->data(Qt::CheckStateRole);
    if (chk.isValid()) return chk.toInt() == Qt::Checked ? QStringLiteral("-1") : QStringLiteral("0");
    return it->text();
}

void Grid::setTextMatrix(int r, int c, const QString& texto) {
    if (r < 0 || c < 0 || r >= rowCount() || c >= columnCount()) return;
    QTableWidgetItem* it = celda(r, c);
    if (it->data(Qt::CheckStateRole).isValid())
        it->setData(Qt::CheckStateRole, textoMarcado(texto) ? Qt::Checked : Qt::Unchecked);
    else
        it->setText(texto);
}

double Grid::ValueMatrix(int r, int c) const {
    if (esCheck(r, c)) return CellChecked(r, c) ? -1 : 0;
    return ValNumero(TextMatrix(r, c));
}

bool Grid::CellChecked(int r, int c) const {
    const QTableWidgetItem* it = item(r, c);
    return it && it->data(Qt::CheckStateRole).toInt() == Qt::Checked;
}

void Grid::setCellChecked(int r, int c, bool on) {
    if (r < 0 || c < 0 || r >= rowCount() || c >= columnCount()) return;
    celda(r, c)->setData(Qt::CheckStateRole, on ? Qt::Checked : Qt::Unchecked);
}

QString Grid::TextoMostrado(int r, int c) const {
    const QString t = TextMatrix(r, c);
    if (esCheck(r, c)) return QString();
    const QString f = ColFormat(c);
    if (f.isEmpty() || t.isEmpty() || r < m_fixedRows) return t;
    return conFormato(t, f, EsPatronFecha(f));
}


QVariant Grid::Cell(PropCelda p, int r, int c) const {
    const QTableWidgetItem* it = item(r, c);
    switch (p) {
    case PropCelda::Texto: return TextMatrix(r, c);
    case PropCelda::BackColor: return it ? it->data(Qt::BackgroundRole) : QVariant();
    case PropCelda::ForeColor: return it ? it->data(Qt::ForegroundRole) : QVariant();
    case PropCelda::FontBold: return it && it->data(Qt::FontRole).isValid() && it->font().bold();
    case PropCelda::FontItalic: return it && it->data(Qt::FontRole).isValid() && it->font().italic();
    case PropCelda::Alineacion: return it ? it->data(Qt::TextAlignmentRole) : QVariant();
    case PropCelda::Marcada: return CellChecked(r, c);
    }
    return QVariant();
}

void Grid::setCell(PropCelda p, int r1, int c1, int r2, int c2, const QVariant& valor) {
    if (r1 > r2) std::swap(r1, r2);
    if (c1 > c2) std::swap(c1, c2);
    r1 = qMax(0, r1);
    c1 = qMax(0, c1);
    r2 = qMin(rowCount() - 1, r2);
    c2 = qMin(columnCount() - 1, c2);
    // A colour becomes one brush for every cell of the block.
    QVariant pincel;
    if (p == PropCelda::BackColor || p == PropCelda::ForeColor) {
        const QColor col = valor.value<QColor>();
        if (col.isValid()) pincel = QVariant(QBrush(col));
    }
    if (r1 > r2 || c1 > c2) return;
    // A block (a row's colour) tells the view once, not cell by cell.
    std::optional<QSignalBlocker> callado;
    if (r1 != r2 || c1 != c2) callado.emplace(model());
    std::optional<std::pair<QFont, QVariant>> fuenteHecha;
    for (int r = r1; r <= r2; ++r) {
        for (int c = c1; c <= c2; ++c) {
            if (p == PropCelda::Texto) {
                setTextMatrix(r, c, valor.toString());
                continue;
            }
            if (p == PropCelda::Marcada) {
                setCellChecked(r, c, valor.toBool());
                continue;
            }
            QTableWidgetItem* it = celda(r, c);
            switch (p) {
            case PropCelda::BackColor:
            case PropCelda::ForeColor: {
                it->setData(p == PropCelda::BackColor ? Qt::BackgroundRole : Qt::ForegroundRole, pincel);
                break;
            }
            case PropCelda::FontBold:
            case PropCelda::FontItalic: {
                const QVariant propia = it->data(Qt::FontRole);
                // A cell on the grid's font that already looks so keeps no font
                // of its own: measuring and drawing it stay on the shared font.
                if (!propia.isValid() && (p == PropCelda::FontBold ? font().bold() : font().italic()) == valor.toBool())
                    break;
                const QFont antes = propia.isValid() ? propia.value<QFont>() : font();
                // The cells of a block mostly share one font: it is changed once.
                if (!fuenteHecha || fuenteHecha->first != antes) {
                    QFont f = antes;
                    if (p == PropCelda::FontBold)
                        f.setBold(valor.toBool());
                    else
                        f.setItalic(valor.toBool());
                    fuenteHecha.emplace(antes, QVariant(f));
                }
                it->setData(Qt::FontRole, fuenteHecha->second);
                break;
            }
            case PropCelda::Alineacion:
                it->setData(Qt::TextAlignmentRole, valor.isValid() ? QVariant(valor.toInt() | Qt::AlignVCenter) : QVariant());
                break;
            default: break;
            }
        }
    }
    if (callado) {
        callado.reset();
        emit model()->dataChanged(model()->index(r1, c1), model()->index(r2, c2));
    }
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
    for (int r = m_fixedRows; r < rowCount(); ++r) {
        if (c < m_fixedCols || EsSubtotal(r)) continue;
        if (esCheckAhora) {
            QTableWidgetItem* it = celda(r, c);
            const bool on = !it->text().isEmpty() && textoMarcado(it->text());
            it->setText(QString());
            it->setData(Qt::CheckStateRole, on ? Qt::Checked : Qt::Unchecked);
        } else if (QTableWidgetItem* it = item(r, c)) {
            const bool on = it->data(Qt::CheckStateRole).toInt() == Qt::Checked;
            it->setData(Qt::CheckStateRole, QVariant());
            it->setText(on ? QStringLiteral("-1") : QStringLiteral("0"));
        }
    }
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
    const int margen = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 6;
    const int ancholCheck = style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this) + 4;
    const QFontMetrics medidaEncabezado(horizontalHeader()->font());
    QVector<char> oculta(rowCount());
    for (int r = 0; r < rowCount(); ++r) oculta[r] = r == 0 && m_fixedRows > 0 ? m_fila0Oculta : isRowHidden(r);
    for (int c = qMax(0, primera); c <= ultima && c < columnCount(); ++c) {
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
        int ancho = 0;
        for (int r = 0; r < rowCount(); ++r) {
            if (oculta[r]) continue;
            const QTableWidgetItem* it = item(r, c);
            if (!it) continue;
            if (it->data(Qt::CheckStateRole).isValid()) {
                ancho = qMax(ancho, ancholCheck);
                continue;
            }
            QString t = it->text();
            if (t.isEmpty()) continue;
            if (r == 0 && m_fixedRows > 0) {
                const QVariant propia = it->data(Qt::FontRole);
                const int medido = propia.isValid() ? QFontMetrics(propia.value<QFont>()).horizontalAdvance(t)
                                                    : medidaEncabezado.horizontalAdvance(t);
                ancho = qMax(ancho, medido + 8);
                continue;
            }
            const QVariant fuente = it->data(Qt::FontRole);
            Medidor& m = fuente.isValid() ? medidorDe(fuente.value<QFont>()) : *medidores.front();
            if (!formato.isEmpty() && r >= m_fixedRows) {
                // A number that cannot print wider than the column is so far
                // is passed over unprinted.
                if (cota) {
                    const int w = m.cota(t, *cota);
                    if (w >= 0 && w <= ancho) continue;
                }
                t = conFormato(t, formato, fecha);
            }
            ancho = qMax(ancho, m.medir(t, ancho));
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
    if (r < 0 || r >= rowCount()) return;
    if (r == 0 && m_fixedRows > 0) {
        m_fila0Oculta = oculta;
        actualizarEncabezado();
        return;
    }
    QTableWidget::setRowHidden(r, oculta);
}

QTableWidgetItem* Grid::infoFila(int r) {
    QTableWidgetItem* it = verticalHeaderItem(r);
    if (!it) {
        it = new QTableWidgetItem();
        setVerticalHeaderItem(r, it);
    }
    return it;
}

QVariant Grid::RowData(int r) const {
    const QTableWidgetItem* it = verticalHeaderItem(r);
    return it ? it->data(kRolDatoFila) : QVariant();
}

void Grid::setRowData(int r, const QVariant& valor) {
    if (r >= 0 && r < rowCount()) infoFila(r)->setData(kRolDatoFila, valor);
}

int Grid::nivelSubtotal(int r) const {
    const QTableWidgetItem* it = verticalHeaderItem(r);
    return it ? it->data(kRolNivel).toInt() : 0;
}

bool Grid::EsSubtotal(int r) const { return nivelSubtotal(r) > 0; }

void Grid::AddItem(const QString& texto, int antes) {
    const int r = antes < 0 || antes > rowCount() ? rowCount() : antes;
    insertRow(r);
    marcarFijas(r, r + 1);
    if (r == 0) actualizarEncabezado();
    const QStringList partes = texto.split(QLatin1Char('\t'));
    for (int c = 0; c < partes.size() && c < columnCount(); ++c)
        if (!partes[c].isEmpty() || c < m_fixedCols) setTextMatrix(r, c, partes[c]);
    if (Row() < 0 && rowCount() > m_fixedRows) setRow(m_fixedRows);
}

void Grid::RemoveItem(int r) {
    if (r < 0 || r >= rowCount()) return;
    removeRow(r);
    if (r == 0) actualizarEncabezado();
}

void Grid::Clear() {
    for (int r = m_fixedRows; r < rowCount(); ++r)
        for (int c = m_fixedCols; c < columnCount(); ++c) {
            if (!item(r, c)) continue;
            delete takeItem(r, c);
        }
    marcarFijas(m_fixedRows, rowCount());
}

int Grid::FindRow(const QString& texto, int columna, int desde) const {
    for (int r = desde < 0 ? m_fixedRows : desde; r < rowCount(); ++r)
        if (TextMatrix(r, columna) == texto) return r;
    return -1;
}

// ------------------------------------------------------------ current cell

int Grid::Row() const {
    const int r = currentRow();
    return r >= m_fixedRows && r < rowCount() ? r : -1;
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
    celda(r, c);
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
    if (columna < 0 || columna >= columnCount()) return;
    const int desde = m_fixedRows;
    const int n = rowCount() - desde;
    m_ordenCol = columna;
    m_ordenSentido = sentido;
    if (m_fixedRows > 0) horizontalHeader()->setSortIndicator(columna, sentido);
    if (n < 2) return;
    const TipoDato tipo = ColDataType(columna);
    struct Fila {
        QVector<QTableWidgetItem*> celdas;
        QTableWidgetItem* info = nullptr;
        bool oculta = false;
        ClaveOrden clave;
    };
    const int actualFila = currentRow(), actualCol = currentColumn();
    QVector<Fila> filas(n);
    for (int i = 0; i < n; ++i) {
        const int r = desde + i;
        Fila& f = filas[i];
        const QString t = TextMatrix(r, columna);
        if (esCheck(r, columna)) {
            f.clave = {1, CellChecked(r, columna) ? 1.0 : 0.0, QString()};
        } else if (t.trimmed().isEmpty()) {
            f.clave = {0, 0, QString()};
        } else if (tipo == TipoDato::Fecha) {
            const QDateTime d = LeerFechaHora(t);
            f.clave = d.isValid() ? ClaveOrden{1, double(d.toMSecsSinceEpoch()), QString()}
                                  : ClaveOrden{2, 0, t.toCaseFolded()};
        } else if (esNumerico(tipo)) {
            f.clave = {1, ValNumero(t), QString()};
        } else if (auto num = numeroEstricto(t); num && tipo != TipoDato::Texto) {
            f.clave = {1, *num, QString()};
        } else {
            f.clave = {2, 0, t.toCaseFolded()};
        }
        f.oculta = isRowHidden(r);
        f.info = takeVerticalHeaderItem(r);
        f.celdas.resize(columnCount());
        for (int c = 0; c < columnCount(); ++c) f.celdas[c] = takeItem(r, c);
    }
    std::stable_sort(filas.begin(), filas.end(), [sentido](const Fila& a, const Fila& b) {
        const int k = comparar(a.clave, b.clave);
        return sentido == Qt::AscendingOrder ? k < 0 : k > 0;
    });
    for (int i = 0; i < n; ++i) {
        const int r = desde + i;
        Fila& f = filas[i];
        for (int c = 0; c < columnCount(); ++c)
            if (f.celdas[c]) setItem(r, c, f.celdas[c]);
        if (f.info) setVerticalHeaderItem(r, f.info);
        QTableWidget::setRowHidden(r, f.oculta);
    }
    if (actualFila >= 0 && actualCol >= 0) setCurrentCell(actualFila, actualCol);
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

namespace {

// Lays the rows below the fixed ones out again in one pass: row i takes the
// cells of the old row orden[i] (counted from the first movable row), or is a
// new empty row for -1, whose row settings are nuevas[i] when given (nuevas
// is empty or as long as orden). Old rows left out are deleted.
// The cells only change places: the model's signal for each cell taken out
// and put back (which makes the view work out every cell's rectangle) is held
// back, and the view hears once of the whole block afterwards. The change of
// the row count itself is signalled as usual.
void reordenarFilas(QTableWidget& t, int desde, const QVector<int>& orden,
                    const QVector<QTableWidgetItem*>& nuevas = {}) {
    const int viejas = t.rowCount() - desde;
    const int columnas = t.columnCount();
    QAbstractItemModel* modelo = t.model();
    struct Fila {
        QTableWidgetItem* info = nullptr;
        bool oculta = false;
        bool usada = false;
    };
    const int actualFila = t.currentRow() - desde, actualCol = t.currentColumn();
    QVector<Fila> filas(viejas);
    QVector<QTableWidgetItem*> celdas(qsizetype(viejas) * columnas);  // row by row
    {
        const QSignalBlocker callado(modelo);
        for (int i = 0; i < viejas; ++i) {
            Fila& f = filas[i];
            for (int c = 0; c < columnas; ++c) celdas[qsizetype(i) * columnas + c] = t.takeItem(desde + i, c);
            f.info = t.takeVerticalHeaderItem(desde + i);
            f.oculta = t.isRowHidden(desde + i);
        }
    }
    t.setRowCount(desde);
    t.setRowCount(desde + int(orden.size()));
    int nuevaActual = -1;
    {
        const QSignalBlocker callado(modelo);
        for (int i = 0; i < orden.size(); ++i) {
            if (orden[i] < 0 || orden[i] >= viejas) {
                if (i < nuevas.size() && nuevas[i]) t.setVerticalHeaderItem(desde + i, nuevas[i]);
                continue;
            }
            Fila& f = filas[orden[i]];
            f.usada = true;
            const int r = desde + i;
            QTableWidgetItem* const* fila = celdas.constData() + qsizetype(orden[i]) * columnas;
            for (int c = 0; c < columnas; ++c)
                if (fila[c]) t.setItem(r, c, fila[c]);
            if (f.info) t.setVerticalHeaderItem(r, f.info);
            if (f.oculta) t.setRowHidden(r, true);
            if (orden[i] == actualFila) nuevaActual = r;
        }
    }
    if (!orden.isEmpty() && columnas > 0) {
        const int ultima = desde + int(orden.size()) - 1;
        emit modelo->headerDataChanged(Qt::Vertical, desde, ultima);
        emit modelo->dataChanged(modelo->index(desde, 0), modelo->index(ultima, columnas - 1));
    }
    for (int i = 0; i < viejas; ++i)
        if (!filas[i].usada) {
            for (int c = 0; c < columnas; ++c) delete celdas[qsizetype(i) * columnas + c];
            delete filas[i].info;
        }
    if (nuevaActual >= 0 && actualCol >= 0) t.setCurrentCell(nuevaActual, actualCol);
}

}  // namespace

int Grid::insertarFilaSubtotal(int antes, int nivel, const QString& grupo) {
    insertRow(antes);
    QTableWidgetItem* info = infoFila(antes);
    info->setData(kRolNivel, nivel);
    info->setData(kRolGrupo, grupo);
    marcarFijas(antes, antes + 1);
    return antes;
}

void Grid::Subtotal(Agregado f, int groupOn, int totalOn, const QString& formato, const QColor& fondo,
                    const QColor& letra, bool negrita, const QString& caption) {
    if (f == Agregado::Limpiar) {
        QVector<int> quedan;
        for (int r = m_fixedRows; r < rowCount(); ++r)
            if (!EsSubtotal(r)) quedan << r - m_fixedRows;
        if (quedan.size() < rowCount() - m_fixedRows) reordenarFilas(*this, m_fixedRows, quedan);
        return;
    }
    if (totalOn < 0 || totalOn >= columnCount() || groupOn >= columnCount()) return;

    auto agregar = [&](const QVector<int>& filas) {
        double suma = 0, maximo = 0, minimo = 0;
        int cuenta = 0;
        for (int r : filas) {
            // As ValueMatrix reads it, with the cell looked up once.
            const QTableWidgetItem* it = item(r, totalOn);
            if (!it) continue;
            const QVariant marca = it->data(Qt::CheckStateRole);
            double v = 0;
            if (marca.isValid()) {
                v = marca.toInt() == Qt::Checked ? -1 : 0;
            } else {
                const QString t = it->text();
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
        const int c1 = m_fixedCols, c2 = columnCount() - 1;
        if (fondo.isValid()) setCell(PropCelda::BackColor, fila, c1, fila, c2, fondo);
        if (letra.isValid()) setCell(PropCelda::ForeColor, fila, c1, fila, c2, letra);
        setCell(PropCelda::FontBold, fila, c1, fila, c2, negrita);
    };

    if (groupOn < 0) {
        QVector<int> filas;
        int fila = -1;
        for (int r = m_fixedRows; r < rowCount(); ++r) {
            if (!EsSubtotal(r))
                filas << r;
            else if (nivelSubtotal(r) == 1)
                fila = r;
        }
        if (fila < 0) fila = insertarFilaSubtotal(rowCount(), 1, QString());
        int colCaption = -1;
        for (int c = m_fixedCols; c < columnCount(); ++c)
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
    orden.reserve(rowCount() - m_fixedRows);
    QVector<Total> totales;
    int r = m_fixedRows;
    while (r < rowCount()) {
        if (EsSubtotal(r)) {
            orden << r++ - m_fixedRows;
            continue;
        }
        const QString grupo = TextMatrix(r, groupOn);
        QVector<int> filas;
        while (r < rowCount()) {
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
        const bool existe =
            r < rowCount() && nivelSubtotal(r) == nivel && verticalHeaderItem(r)->data(kRolGrupo).toString() == grupo;
        totales.append({int(orden.size()), !existe, grupo, agregar(filas)});
        orden << (existe ? r++ - m_fixedRows : -1);
    }
    const bool hayNuevas = std::any_of(totales.cbegin(), totales.cend(), [](const Total& t) { return t.nueva; });
    if (hayNuevas) {
        // The new rows take their marks before they are put in: a change of
        // a row's settings in place makes the model look the row up.
        QVector<QTableWidgetItem*> nuevas(orden.size(), nullptr);
        for (const Total& t : totales)
            if (t.nueva) {
                auto* info = new QTableWidgetItem();
                info->setData(kRolNivel, nivel);
                info->setData(kRolGrupo, t.grupo);
                nuevas[t.pos] = info;
            }
        reordenarFilas(*this, m_fixedRows, orden, nuevas);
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
    for (int r = qMax(0, r1); r <= r2 && r < rowCount(); ++r) {
        QStringList celdas;
        for (int c = qMax(0, c1); c <= c2 && c < columnCount(); ++c) celdas << TextMatrix(r, c);
        lineas << celdas.join(QLatin1Char('\t'));
    }
    return lineas.join(QLatin1Char('\n'));
}

QVector<QVector<QVariant>> Grid::toRows(bool incluirOcultas) const {
    return toRows(0, 0, rowCount() - 1, columnCount() - 1, incluirOcultas);
}

QVector<QVector<QVariant>> Grid::toRows(int r1, int c1, int r2, int c2, bool incluirOcultas) const {
    QVector<QVector<QVariant>> out;
    if (r1 > r2) std::swap(r1, r2);
    if (c1 > c2) std::swap(c1, c2);
    for (int r = qMax(0, r1); r <= r2 && r < rowCount(); ++r) {
        if (!incluirOcultas && RowHidden(r)) continue;
        QVector<QVariant> fila;
        for (int c = qMax(0, c1); c <= c2 && c < columnCount(); ++c) {
            if (!incluirOcultas && isColumnHidden(c)) continue;
            if (r < m_fixedRows) {
                fila << QVariant(TextMatrix(r, c));
            } else if (esCheck(r, c)) {
                fila << QVariant(CellChecked(r, c));
            } else if (esNumerico(ColDataType(c)) || (!ColFormat(c).isEmpty() && !EsPatronFecha(ColFormat(c)))) {
                const auto n = numeroEstricto(TextMatrix(r, c));
                fila << (n ? QVariant(*n) : QVariant(TextMatrix(r, c)));
            } else {
                fila << QVariant(TextoMostrado(r, c));
            }
        }
        out << fila;
    }
    return out;
}

}  // namespace orv
