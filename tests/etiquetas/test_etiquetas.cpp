// Every window of the program, opened through the registry on the embedded
// server, shows its labels, button captions, check box texts and list and
// grid headings whole at the default font, and the cells its lists and grids
// fill with the demo data whole wherever the list has room for them.
#include <QAbstractButton>
#include <algorithm>
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QStyleOptionButton>
#include <QStyleOptionHeader>
#include <QTabWidget>
#include <QTableView>
#include <QTreeView>
#include <QVBoxLayout>

#include "core/session.h"
#include "platform/ui/controls/listview.h"
#include "support/harness.h"
#include "support/testmain.h"

using namespace orv;
using namespace orvtest;

namespace {

QString sinMnemonico(QString t) {
    t.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    t.remove(u'&');
    t.replace(u'\x01', u'&');
    return t;
}

// The width a widget has for its text: its own, clipped by its parent.
int anchoVisible(const QWidget* w, const QRect& r) {
    const QWidget* p = w->parentWidget();
    if (!p || w->isWindow()) return r.width();
    const int derecha = qMin(w->x() + r.right(), p->width() - 1);
    const int izquierda = qMax(w->x() + r.left(), 0);
    return derecha - izquierda + 1;
}

QString describir(const QWidget* w, const QString& texto, int disponible, int necesario) {
    return QStringLiteral("%1 %2 \"%3\": %4 px de %5")
        .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(), texto)
        .arg(disponible)
        .arg(necesario);
}

// A visible control stacked over part of a text drawn at `texto` (in the
// label's own coordinates), if any.
const QWidget* tapaElTexto(const QLabel* l, const QRect& texto) {
    const QWidget* p = l->parentWidget();
    if (!p) return nullptr;
    const QRect area = texto.translated(l->pos());
    bool encima = false;
    for (const QObject* o : p->children()) {
        if (o == l) {
            encima = true;
            continue;
        }
        const auto* w = qobject_cast<const QWidget*>(o);
        if (!encima || !w || w->isWindow() || !w->isVisibleTo(p) || qobject_cast<const QLabel*>(w)) continue;
        if (w->geometry().intersects(area)) return w;
    }
    return nullptr;
}

void revisarEtiqueta(const QLabel* l, QStringList& cortes) {
    if (l->text().trimmed().isEmpty() || l->textFormat() == Qt::RichText ||
        (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text())))
        return;
    const QString texto = l->buddy() ? sinMnemonico(l->text()) : l->text();
    const QRect r = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
    const QFontMetrics fm = l->fontMetrics();
    if (l->wordWrap()) {
        const QRect hace = fm.boundingRect(QRect(0, 0, r.width(), 100000), Qt::TextWordWrap | int(l->alignment()), texto);
        if (hace.height() > r.height()) cortes << describir(l, texto, r.height(), hace.height()) + QStringLiteral(" (alto)");
        return;
    }
    int necesario = 0;
    const QStringList lineas = texto.split(u'\n');
    for (const QString& linea : lineas) necesario = qMax(necesario, fm.horizontalAdvance(linea));
    const int disponible = anchoVisible(l, r) - (l->indent() > 0 ? l->indent() : 0);
    if (necesario > disponible) cortes << describir(l, texto, disponible, necesario);
    // A control laid over the text hides it as well.
    if (const QWidget* tapa = tapaElTexto(l, QStyle::alignedRect(l->layoutDirection(), l->alignment(),
                                                                 QSize(qMin(necesario, r.width()), fm.height()), r)))
        cortes << describir(l, texto, 0, necesario) + QStringLiteral(" (bajo %1)").arg(tapa->objectName());
    if (lineas.size() > 1 && fm.lineSpacing() * lineas.size() > r.height() + fm.leading())
        cortes << describir(l, texto, r.height(), fm.lineSpacing() * int(lineas.size())) + QStringLiteral(" (alto)");
}

void revisarBoton(const QAbstractButton* b, QStringList& cortes) {
    const QString texto = sinMnemonico(b->text());
    if (texto.trimmed().isEmpty()) return;
    QStyleOptionButton o;
    o.initFrom(b);
    o.text = b->text();
    o.icon = b->icon();
    o.iconSize = b->iconSize();
    QStyle::SubElement contenido = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox*>(b)) contenido = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<const QRadioButton*>(b)) contenido = QStyle::SE_RadioButtonContents;
    else if (!qobject_cast<const QPushButton*>(b)) return;
    const QRect r = b->style()->subElementRect(contenido, &o, b);
    int necesario = 0;
    for (const QString& linea : texto.split(u'\n')) necesario = qMax(necesario, b->fontMetrics().horizontalAdvance(linea));
    if (contenido == QStyle::SE_PushButtonContents && !b->icon().isNull()) necesario += b->iconSize().width() + 4;
    const int disponible = anchoVisible(b, r);
    if (necesario > disponible) cortes << describir(b, texto, disponible, necesario);
}

void revisarEncabezados(const QHeaderView* h, QStringList& cortes) {
    if (!h->isVisibleTo(h->window()) || h->orientation() != Qt::Horizontal) return;
    const QAbstractItemModel* m = h->model();
    if (!m) return;
    for (int i = 0; i < h->count(); ++i) {
        if (h->isSectionHidden(i) || h->sectionSize(i) < 4) continue;  // kept out of sight on purpose
        const QString texto = m->headerData(i, Qt::Horizontal).toString();
        if (texto.trimmed().isEmpty()) continue;
        // Only the last section may stretch past what is set for it.
        QStyleOptionHeader o;
        o.initFrom(h);
        o.state |= QStyle::State_Horizontal;
        o.rect = QRect(0, 0, h->sectionSize(i), h->height());
        o.section = i;
        o.text = texto;
        o.sortIndicator = h->isSortIndicatorShown() && h->sortIndicatorSection() == i
                              ? (h->sortIndicatorOrder() == Qt::AscendingOrder ? QStyleOptionHeader::SortDown
                                                                               : QStyleOptionHeader::SortUp)
                              : QStyleOptionHeader::None;
        const QRect r = h->style()->subElementRect(QStyle::SE_HeaderLabel, &o, h);
        const int necesario = h->fontMetrics().horizontalAdvance(texto);
        if (necesario > r.width())
            cortes << QStringLiteral("%1 %2 columna %3 \"%4\": %5 px de %6")
                          .arg(QString::fromLatin1(h->parentWidget()->metaObject()->className()),
                               h->parentWidget()->objectName())
                          .arg(i)
                          .arg(texto)
                          .arg(r.width())
                          .arg(necesario);
    }
}

// The cells of a filled list or grid: a text that its column cuts while the
// list has room to show it whole, empty room beside its columns or room that
// columns at a width nobody chose leave beyond their own texts. Only the rows in sight count, as
// a user sees them.
void revisarCeldas(const QAbstractItemView* vista, QStringList& cortes) {
    const QHeaderView* h = nullptr;
    if (auto* arbol = qobject_cast<const QTreeView*>(vista)) h = arbol->header();
    else if (auto* tabla = qobject_cast<const QTableView*>(vista)) h = tabla->horizontalHeader();
    const QAbstractItemModel* m = vista->model();
    if (!h || !m || m->rowCount() == 0) return;
    const auto* tabla = qobject_cast<const QTableView*>(vista);
    struct Celda {
        int fila;
        QString texto;
        int necesario;
    };
    QMap<int, QVector<Celda>> celdas;  // the texts of each column in sight
    QMap<int, int> necesarios;         // the widest of each column, heading included
    int usado = 0;
    for (int c = 0; c < h->count(); ++c) {
        if (h->isSectionHidden(c)) continue;
        usado += h->sectionSize(c);
        if (h->sectionSize(c) < 4) continue;  // kept out of sight on purpose
        QStyleOptionHeader oh;
        oh.initFrom(h);
        oh.rect = QRect(0, 0, h->sectionSize(c), h->height());
        oh.text = m->headerData(c, Qt::Horizontal).toString();
        int necesario = oh.text.trimmed().isEmpty()
                            ? 0
                            : h->fontMetrics().horizontalAdvance(oh.text) + h->sectionSize(c) -
                                  h->style()->subElementRect(QStyle::SE_HeaderLabel, &oh, h).width();
        for (int f = 0; f < qMin(m->rowCount(), 300); ++f) {
            if (tabla && (tabla->isRowHidden(f) || tabla->rowSpan(f, c) > 1 || tabla->columnSpan(f, c) > 1)) continue;
            const QModelIndex i = m->index(f, c);
            const QRect fila = vista->visualRect(i);
            if (fila.bottom() < 0 || fila.top() >= vista->viewport()->height()) continue;  // out of sight
            const QString texto = i.data(Qt::DisplayRole).toString();
            if (texto.trimmed().isEmpty()) continue;
            QStyleOptionViewItem o;
            o.initFrom(vista);
            o.font = vista->font();
            o.fontMetrics = QFontMetrics(o.font);
            o.widget = vista;
            o.features = QStyleOptionViewItem::HasDisplay;
            int ancho = vista->itemDelegateForIndex(i)->sizeHint(o, i).width();
            if (auto* arbol = qobject_cast<const QTreeView*>(vista); arbol && c == 0 && arbol->rootIsDecorated())
                ancho += arbol->indentation();
            if (tabla && tabla->showGrid()) ancho += 1;
            celdas[c].append({f, texto, ancho});
            necesario = qMax(necesario, ancho);
        }
        necesarios[c] = necesario;
    }
    // Columns at a default width nobody chose lend what they have beyond
    // their texts; widths of the design or stored by the user stay.
    const auto* lista = qobject_cast<const ListView*>(vista);
    int holgura = qMax(0, vista->viewport()->width() - usado);
    for (auto n = necesarios.cbegin(); n != necesarios.cend(); ++n)
        if (n.value() > 0 && lista && lista->AnchoPorDefecto(n.key()))
            holgura += qMax(0, h->sectionSize(n.key()) - n.value());
    for (auto col = celdas.cbegin(); col != celdas.cend(); ++col) {
        const int ancho = h->sectionSize(col.key());
        for (const Celda& celda : col.value())
            if (celda.necesario > ancho && celda.necesario - ancho <= holgura)
                cortes << QStringLiteral("%1 %2 fila %3 columna %4 \"%5\": %6 px de %7 (sobran %8)")
                              .arg(QString::fromLatin1(vista->metaObject()->className()), vista->objectName())
                              .arg(celda.fila)
                              .arg(col.key())
                              .arg(celda.texto)
                              .arg(ancho)
                              .arg(celda.necesario)
                              .arg(holgura);
    }
}

// Columns whose width the window's design fixes, narrower than their
// headings at the default font, in lists that leave no room beside them: they
// keep that width.
const QStringList kAnchosDeDiseno = {
    QStringLiteral("frmMov_ProrrateosData: orv::ListView lvData columna 17 "),
    QStringLiteral("frmMov_ProrrateosData: orv::ListView lvDocs columna "),
    QStringLiteral("frmMov_ProrrateosPre: orv::Grid vsData columna "),
    QStringLiteral("frmMov_SeguimientoDocumentos: orv::ListView lvDocs columna "),
};

bool deDiseno(const QString& corte) {
    return std::any_of(kAnchosDeDiseno.begin(), kAnchosDeDiseno.end(),
                       [&](const QString& c) { return corte.startsWith(c); });
}

// What a window shows cut, on the page of each tab in turn.
QStringList TextosCortados(QWidget* ventana) {
    QStringList cortes;
    auto revisarVisibles = [&] {
        // The layouts settle the texts set last.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        for (QWidget* w : ventana->findChildren<QWidget*>()) {
            if (!w->isVisibleTo(ventana)) continue;
            if (auto* l = qobject_cast<QLabel*>(w)) revisarEtiqueta(l, cortes);
            else if (auto* b = qobject_cast<QAbstractButton*>(w)) revisarBoton(b, cortes);
            else if (auto* h = qobject_cast<QHeaderView*>(w)) revisarEncabezados(h, cortes);
            else if (auto* v = qobject_cast<QAbstractItemView*>(w)) revisarCeldas(v, cortes);
        }
    };
    revisarVisibles();
    for (QTabWidget* tabs : ventana->findChildren<QTabWidget*>()) {
        if (!tabs->isVisibleTo(ventana)) continue;
        const int actual = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i) {
            if (i == actual || !tabs->isTabEnabled(i)) continue;
            tabs->setCurrentIndex(i);
            QApplication::processEvents();
            revisarVisibles();
        }
        tabs->setCurrentIndex(actual);
    }
    cortes.removeDuplicates();
    return cortes;
}

// A window that shows each kind of cut text, and the same texts whole.
class frmPruebaCortes : public Ventana {
public:
    explicit frmPruebaCortes(bool cortar) : Ventana(QStringLiteral("frmPruebaCortes")) {
        const int angosto = cortar ? 20 : 400;
        auto* l = new QLabel(QStringLiteral("Lista de Codigos:"), this);
        l->setGeometry(0, 0, angosto, 20);
        auto* b = new QPushButton(QStringLiteral("Prorratear"), this);
        b->setGeometry(0, 30, cortar ? 40 : 200, 30);
        auto* c = new QCheckBox(QStringLiteral("Incluir Cliente Interno."), this);
        c->setGeometry(0, 70, angosto, 20);
        auto* lista = new QTreeView(this);
        lista->setGeometry(0, 100, 400, 100);
        auto* modelo = new QStandardItemModel(0, 2, lista);
        modelo->setHorizontalHeaderLabels({QStringLiteral("CODIGO"), QStringLiteral("CANTIDAD")});
        lista->setModel(modelo);
        lista->header()->setStretchLastSection(false);
        lista->setColumnWidth(0, cortar ? 30 : 150);
        resize(420, 220);
    }
};

}  // namespace

class TestEtiquetas : public QObject {
    Q_OBJECT
private slots:
    // The check finds each kind of cut text, and passes the same texts whole.
    void laRevisionVeCadaCorte() {
        frmPruebaCortes cortada(true);
        cortada.show();
        const QStringList cortes = TextosCortados(&cortada);
        QCOMPARE(cortes.size(), 4);
        for (const char* texto : {"\"Lista de Codigos:\"", "\"Prorratear\"", "\"Incluir Cliente Interno.\"", "\"CODIGO\""})
            QVERIFY2(cortes.filter(QLatin1String(texto)).size() == 1, qPrintable(cortes.join(u'\n')));
        frmPruebaCortes entera(false);
        entera.show();
        QCOMPARE(TextosCortados(&entera), QStringList());
    }

    // An editor opened on a stored document, its lists filled: the lines of a
    // requisition (short codes and quantities under their headings) and of a
    // purchase order (long descriptions beside room to spare).
    void unaVentanaLlenaMuestraSusTextos_data() {
        QTest::addColumn<QString>("clase");
        QTest::addColumn<QString>("documento");
        QTest::addColumn<QString>("lista");
        QTest::newRow("requisicion") << QStringLiteral("frmMov_ReqData")
                                     << QStringLiteral("SELECT NUMERO FROM REQUISICION_COMPRA_DET GROUP BY NUMERO "
                                                       "ORDER BY NUMERO LIMIT 1")
                                     << QStringLiteral("lvData");
        QTest::newRow("orden") << QStringLiteral("frmMov_OrdenesData")
                               << QStringLiteral("SELECT NUMERO FROM ORDEN_COMPRA_DET ORDER BY LENGTH(ARTICULO) DESC, "
                                                 "NUMERO LIMIT 1")
                               << QStringLiteral("lvData");
    }
    void unaVentanaLlenaMuestraSusTextos() {
        QFETCH(QString, clase);
        QFETCH(QString, documento);
        QFETCH(QString, lista);
        Fixture f;
        const QString numero = f.tabla(documento).valor(0, 0).str();
        QVERIFY(!numero.isEmpty());
        Ventana* editor = Ventanas::obtener(clase);
        QVERIFY(editor);
        editor->control<QWidget>(QStringLiteral("Numero"))->setProperty("text", numero);
        NuevoRegistro = -1;
        editor->Mostrar();
        QVERIFY(esperarActiva(editor));
        QVERIFY(editor->control<ListView>(lista)->ListItems() > 0);
        QTest::qWait(20);
        const QStringList cortes = TextosCortados(editor);
        QVERIFY2(cortes.isEmpty(), qPrintable(cortes.join(u'\n')));
    }

    // Every registered window, opened as the program opens it. With
    // ORVANTA_CAPTURAS naming a folder (under Xvfb, xcb platform) each window
    // is also photographed there and must stand inside the screen.
    void ningunaVentanaCortaSusTextos() {
        Fixture f;
        const QString capturas = qEnvironmentVariable("ORVANTA_CAPTURAS");
        const QRect pantalla = QGuiApplication::primaryScreen()->availableGeometry();
        QStringList cortes;
        for (const QString& clase : Ventanas::clases()) {
            QPointer<Ventana> v = Ventanas::obtener(clase);
            if (v) {
                v->Mostrar();
                esperarActiva(v, 500);  // its activation fills it
            }
            QTest::qWait(30);
            if (v && v->isVisible()) {
                for (const QString& c : TextosCortados(v))
                    if (const QString corte = v->clase() + QStringLiteral(": ") + c; !deDiseno(corte)) cortes << corte;
                if (!capturas.isEmpty()) {
                    QTest::qWait(200);
                    QGuiApplication::primaryScreen()->grabWindow(0).save(capturas + u'/' + v->clase() + QStringLiteral(".png"));
                    if (!pantalla.contains(v->frameGeometry())) cortes << v->clase() + QStringLiteral(": fuera de la pantalla");
                }
            }
            Ventanas::descargarTodas();
            MarcarProgramaTerminado(false);
            QApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        for (const QString& c : cortes) qWarning("%s", qPrintable(c));
        QVERIFY2(cortes.isEmpty(), qPrintable(QStringLiteral("%1 textos cortados").arg(cortes.size())));
    }
};

ORV_TEST(TestEtiquetas)
#include "test_etiquetas.moc"
