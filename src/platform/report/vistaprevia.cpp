/*
 * A preview window that stacks a document's pages down a grey desk and lets the user zoom, move
 * between pages and print. HojasPrevia holds a borrowed Document pointer, computes each page's top
 * at the current zoom, and paints only the pages it is asked to repaint. VistaPrevia places that
 * widget in a scroll area, and page navigation works by setting the vertical scroll bar to those
 * tops. Every scroll refreshes the page counter. mostrar hands over each run's pages, sizes the
 * window on first use and fits a wide page on first use. Tools supplied by the Report are rebuilt
 * on the toolbar, and their clicks go back to it.
 */
#include "platform/report/vistaprevia.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>

#include "platform/db/recordset.h"
#include "platform/report/reporte.h"
#include "platform/report/salida.h"
#include "platform/ui/seam.h"
#include "platform/ui/ventana.h"

namespace orv::report {

namespace {
// The first page also starts this far down, and irAPagina scrolls to half of it above a page's
// top.
constexpr int kHueco = 16;  // pixels around and between the pages
// These are the zoom combo's fixed entries in this order; the constructor selects index 2 (1.0),
// and setZoom matches a zoom against them within 1e-6.
const double kZooms[] = {0.5, 0.75, 1.0, 1.25, 1.5, 2.0};

// A printer, drawn: the desktop's icon theme may have none.
QIcon iconoImpresora() {
    QIcon tema = QIcon::fromTheme(QStringLiteral("document-print"));
    if (!tema.isNull()) return tema;
    // A 32x32 transparent pixmap holds a sheet above the printer body and a sheet coming out below
    // it, with two text lines.
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x30, 0x30, 0x30), 1.5));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(9, 3, 14, 10));
    p.setBrush(QColor(0x70, 0x78, 0x80));
    p.drawRoundedRect(QRectF(3, 11, 26, 12), 2, 2);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(9, 19, 14, 10));
    p.drawLine(QPointF(12, 23), QPointF(20, 23));
    p.drawLine(QPointF(12, 26), QPointF(20, 26));
    return QIcon(pm);
}
}  // namespace

// The pages, one under the other on a grey desk.
class HojasPrevia : public QWidget {
public:
    explicit HojasPrevia(QWidget* parent) : QWidget(parent) {
        // paintEvent fills the whole exposed rectangle itself, so Qt need not clear the background
        // first.
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFocusPolicy(Qt::NoFocus);
    }

    // The pointer is not owned; passing nullptr leaves an empty desk. recalcular must run before
    // painting, because paintEvent indexes m_topes by page.
    void poner(const Document* doc, double zoom) {
        m_doc = doc;
        m_zoom = zoom;
        recalcular();
        update();
    }

    // Pixels per twip.
    double escala() const { return m_zoom * logicalDpiX() / double(kTwipsPorPulgada); }
    // The page's twip size times escala(), rounded to whole pixels.
    QSize tamano(const Page& p) const {
        return QSize(int(std::lround(p.size.width() * escala())), int(std::lround(p.size.height() * escala())));
    }
    // Out of range gives 0, the top of the desk.
    int topeDe(int indice) const { return indice >= 0 && indice < m_topes.size() ? m_topes[indice] : 0; }
    // Gives the 1-based number of the last page whose top is at or above y, or 1 when y is above
    // every top or there are no pages. With tops {16, 1032, 2048} and y = 1200, the result is 2.
    int paginaEn(int y) const {
        int n = 1;
        for (int i = 0; i < m_topes.size(); ++i)
            if (m_topes[i] <= y) n = i + 1;
        return n;
    }

protected:
    // Only pages whose rectangle, widened by the 4-pixel shadow, meets the exposed area are drawn.
    void paintEvent(QPaintEvent* e) override {
        QPainter p(this);
        p.fillRect(e->rect(), QColor(0x80, 0x80, 0x80));
        if (!m_doc) return;
        p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                         QPainter::SmoothPixmapTransform);
        const double s = escala();
        for (int i = 0; i < int(m_doc->pages.size()); ++i) {
            const Page& page = m_doc->pages[i];
            const QSize t = tamano(page);
            const QRect r(QPoint((width() - t.width()) / 2, m_topes[i]), t);
            if (!r.adjusted(0, 0, 4, 4).intersects(e->rect())) continue;
            // The dark shadow goes first, offset 4 pixels, and then the white sheet over it.
            p.fillRect(r.translated(4, 4), QColor(0x40, 0x40, 0x40));
            p.fillRect(r, Qt::white);
            p.save();
            // The painter is clipped to the sheet and scaled by pixels per twip, so PintarPagina
            // draws in twips from the page's corner.
            p.setClipRect(r);
            p.translate(r.topLeft());
            p.scale(s, s);
            PintarPagina(p, page);
            p.restore();
        }
    }

private:
    // Tops grow by each page's height plus one gap, so two 1000-pixel pages give tops 16 and 1032
    // and a height of 2048. The fixed size makes the non-resizable scroll area scroll, and with no
    // pages it is 2*kHueco wide and kHueco high.
    void recalcular() {
        m_topes.clear();
        int y = kHueco, ancho = 0;
        if (m_doc)
            for (const Page& page : m_doc->pages) {
                const QSize t = tamano(page);
                m_topes << y;
                y += t.height() + kHueco;
                ancho = std::max(ancho, t.width());
            }
        setFixedSize(ancho + 2 * kHueco, std::max(y, kHueco));
    }

    const Document* m_doc = nullptr;
    double m_zoom = 1.0;
    QVector<int> m_topes;
};

VistaPrevia::VistaPrevia(Report* report) : m_report(report) {
    setAttribute(Qt::WA_DeleteOnClose);
    MantenerEnPantalla(this);  // opens centred on the screen, and stays on it
    // With no report, or one whose title is empty, the fallback caption is used.
    setWindowTitle(report && !report->title.isEmpty() ? report->title : QStringLiteral("Vista previa"));

    m_barra = addToolBar(QStringLiteral("Vista previa"));
    m_barra->setMovable(false);
    m_barra->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    QStyle* st = style();
    auto* imprimir = m_barra->addAction(iconoImpresora(), QStringLiteral("Imprimir"));
    imprimir->setShortcut(QKeySequence::Print);
    connect(imprimir, &QAction::triggered, this, [this] { this->imprimir(); });
    m_barra->addSeparator();
    auto* primera = m_barra->addAction(st->standardIcon(QStyle::SP_MediaSkipBackward), QStringLiteral("Primera"));
    auto* anterior = m_barra->addAction(st->standardIcon(QStyle::SP_MediaSeekBackward), QStringLiteral("Anterior"));
    // Its maximum is set by mostrar once the page count is known.
    m_pagina = new QSpinBox(this);
    m_pagina->setMinimum(1);
    m_pagina->setAccelerated(true);
    m_barra->addWidget(m_pagina);
    m_total = new QLabel(this);
    m_barra->addWidget(m_total);
    auto* siguiente = m_barra->addAction(st->standardIcon(QStyle::SP_MediaSeekForward), QStringLiteral("Siguiente"));
    auto* ultima = m_barra->addAction(st->standardIcon(QStyle::SP_MediaSkipForward), QStringLiteral("Última"));
    connect(primera, &QAction::triggered, this, [this] { irAPagina(1); });
    connect(anterior, &QAction::triggered, this, [this] { irAPagina(paginaActual() - 1); });
    connect(siguiente, &QAction::triggered, this, [this] { irAPagina(paginaActual() + 1); });
    connect(ultima, &QAction::triggered, this, [this] { irAPagina(m_doc ? m_doc->pageCount() : 1); });
    // Typed numbers are clamped by irAPagina.
    connect(m_pagina, &QSpinBox::editingFinished, this, [this] { irAPagina(m_pagina->value()); });
    m_barra->addSeparator();
    auto* alejar = m_barra->addAction(QStringLiteral("Alejar"));
    m_zoomCombo = new QComboBox(this);
    // Each item's data is its factor. The -1 and -2 entries below mark the two fit modes that
    // zoomCombo tells apart.
    for (double z : kZooms) m_zoomCombo->addItem(QStringLiteral("%1%").arg(int(z * 100)), z);
    m_zoomCombo->addItem(QStringLiteral("Ancho de página"), -1.0);
    m_zoomCombo->addItem(QStringLiteral("Página completa"), -2.0);
    m_zoomCombo->setCurrentIndex(2);
    m_barra->addWidget(m_zoomCombo);
    auto* acercar = m_barra->addAction(QStringLiteral("Acercar"));
    alejar->setShortcut(QKeySequence::ZoomOut);
    acercar->setShortcut(QKeySequence::ZoomIn);
    // Zoom moves in steps of 1.25, so 100% becomes 125%, which is on the list, and 125% becomes
    // about 156%, which is added as an extra item.
    connect(alejar, &QAction::triggered, this, [this] { setZoom(m_zoom / 1.25); });
    connect(acercar, &QAction::triggered, this, [this] { setZoom(m_zoom * 1.25); });
    connect(m_zoomCombo, &QComboBox::activated, this, &VistaPrevia::zoomCombo);
    // Layout tools are appended after this separator by actualizarHerramientas.
    m_separadorPropias = m_barra->addSeparator();

    m_scroll = new QScrollArea(this);
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_hojas = new HojasPrevia(m_scroll);
    m_scroll->setWidget(m_hojas);
    // HojasPrevia sets its own fixed size, and the scroll area centres it horizontally.
    m_scroll->setWidgetResizable(false);
    setCentralWidget(m_scroll);
    // Scrolling by any means keeps the page spin box and status line current.
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { actualizarNavegacion(); });
    // Called only to create the status bar, so it shows from the start.
    statusBar();
    actualizarHerramientas();
}

VistaPrevia::~VistaPrevia() = default;

// HojasPrevia forgets the pages too, so a later repaint reads nothing the layout has freed.
void VistaPrevia::desvincular() {
    m_report = nullptr;
    m_doc = nullptr;
    m_hojas->poner(nullptr, m_zoom);
}

// The document is borrowed and must stay alive until the next mostrar or desvincular.
void VistaPrevia::mostrar(const Document& doc) {
    m_doc = &doc;
    if (!doc.title.isEmpty()) setWindowTitle(doc.title);
    actualizarHerramientas();
    if (!m_mostrada) {
        m_mostrada = true;
        // Sized for the screen of the window that prints, its frame left room.
        const QWidget* activa = QApplication::activeWindow();
        const QScreen* pantalla = activa && activa->screen() ? activa->screen() : QGuiApplication::primaryScreen();
        const QRect area = pantalla ? pantalla->availableGeometry() : QRect(0, 0, 1280, 1024);
        const QMargins marco = MarcoProbable(this);
        // Width is at least 900 or four fifths of the area, capped at the area less the frame. For
        // an area of 1920x1040 with frame 8/30/8/8, that gives min(1904, 1536) by min(1002, 936),
        // which is 1536x936.
        resize(std::min(area.width() - marco.left() - marco.right(), std::max(900, area.width() * 4 / 5)),
               std::min(area.height() - marco.top() - marco.bottom(), std::max(700, area.height() * 9 / 10)));
    }
    if (!m_ajustada && !doc.pages.empty()) {
        // The first time, a page wider than the window fits its width.
        m_ajustada = true;
        // The first page's width in pixels at 100%, compared with the window width less the gaps,
        // a scroll bar and 8 pixels. A window narrower than 100 pixels of room is left alone.
        const double px = doc.pages.front().size.width() * logicalDpiX() / double(kTwipsPorPulgada);
        const double cabe = width() - 2 * kHueco - style()->pixelMetric(QStyle::PM_ScrollBarExtent) - 8;
        if (px > cabe && cabe > 100) {
            setZoom(cabe / px);
        }
    }
    m_hojas->poner(m_doc, m_zoom);
    // Kept at least 1, matching the spin box minimum set in the constructor.
    m_pagina->setMaximum(std::max(1, doc.pageCount()));
    if (isHidden()) {
        LigarAlQueEspera(this);  // printed from a window that waits: kept above it
        show();
    }
    raise();
    activateWindow();
    // Each new run opens at its first page.
    m_scroll->verticalScrollBar()->setValue(0);
    actualizarNavegacion();
}

void VistaPrevia::actualizarHerramientas() {
    for (QAction* a : m_propias) {
        m_barra->removeAction(a);
        // deleteLater is used instead of delete, so an action whose own triggered signal led here
        // is not freed while that signal is still running.
        a->deleteLater();
    }
    m_propias.clear();
    if (!m_report) return;
    for (const QString& caption : m_report->tools()) {
        auto* a = new QAction(caption, this);
        // The caption is captured by value; herramienta passes it to the Report.
        connect(a, &QAction::triggered, this, [this, caption] { herramienta(caption); });
        m_barra->addAction(a);
        m_propias << a;
    }
}

void VistaPrevia::herramienta(const QString& caption) {
    // This is a guarded copy that reads as null once the Report object is destroyed. Only DbError
    // is caught and shown; other exceptions propagate.
    QPointer<Report> r = m_report;
    if (!r) return;
    try {
        r->clickTool(caption);
    } catch (const DbError& e) {
        MsgError(e.texto());
    }
}

QStringList VistaPrevia::herramientas() const {
    QStringList out;
    for (QAction* a : m_barra->actions())
        if (!a->isSeparator() && !a->text().isEmpty()) out << a->text();
    return out;
}

bool VistaPrevia::pulsar(const QString& caption) {
    // This searches standard and layout tools alike and triggers the first caption that matches.
    for (QAction* a : m_barra->actions())
        if (a->text() == caption) {
            a->trigger();
            return true;
        }
    return false;
}

int VistaPrevia::paginaActual() const {
    // The page shown is the one at a point a third of the way down the viewport. For example,
    // scroll 1000 with a 600-pixel viewport tests y = 1200.
    const int y = m_scroll->verticalScrollBar()->value() + m_scroll->viewport()->height() / 3;
    return m_hojas->paginaEn(y);
}

void VistaPrevia::irAPagina(int numero) {
    if (!m_doc || m_doc->pages.empty()) return;
    // The number is clamped, so Anterior on page 1 or Siguiente on the last page stays put.
    numero = std::clamp(numero, 1, m_doc->pageCount());
    m_scroll->verticalScrollBar()->setValue(m_hojas->topeDe(numero - 1) - kHueco / 2);
    actualizarNavegacion();
}

void VistaPrevia::setZoom(double factor) {
    // The current page is taken before the zoom changes the tops, so the same page is shown
    // afterwards.
    const int pagina = paginaActual();
    m_zoom = std::clamp(factor, 0.1, 8.0);
    m_hojas->poner(m_doc, m_zoom);
    // A zoom off the list shows as one more item at the end.
    const int fijos = int(std::size(kZooms)) + 2;
    while (m_zoomCombo->count() > fijos) m_zoomCombo->removeItem(fijos);
    int indice = -1;
    for (int i = 0; i < int(std::size(kZooms)); ++i)
        if (std::abs(kZooms[i] - m_zoom) < 1e-6) indice = i;
    if (indice < 0) {
        m_zoomCombo->addItem(QStringLiteral("%1%").arg(qRound(m_zoom * 100)), m_zoom);
        indice = fijos;
    }
    m_zoomCombo->setCurrentIndex(indice);
    irAPagina(pagina);
}

void VistaPrevia::ajustarAncho() {
    if (!m_doc || m_doc->pages.empty()) return;
    const double twips = m_doc->pages.front().size.width();
    // Room is the viewport less a gap on each side and the 4-pixel shadow, measured against the
    // first page only.
    const double px = m_scroll->viewport()->width() - 2 * kHueco - 4;
    setZoom(px / (twips * logicalDpiX() / kTwipsPorPulgada));
}

void VistaPrevia::ajustarPagina() {
    if (!m_doc || m_doc->pages.empty()) return;
    const QSize t = m_doc->pages.front().size;
    const double escala = double(logicalDpiX()) / kTwipsPorPulgada;
    const double zx = (m_scroll->viewport()->width() - 2 * kHueco - 4) / (t.width() * escala);
    const double zy = (m_scroll->viewport()->height() - 2 * kHueco - 4) / (t.height() * escala);
    // The smaller factor makes the whole first page fit both ways.
    setZoom(std::min(zx, zy));
}

void VistaPrevia::zoomCombo(int index) {
    const double z = m_zoomCombo->itemData(index).toDouble();
    if (z == -1.0) ajustarAncho();
    else if (z == -2.0) ajustarPagina();
    else if (z > 0) setZoom(z);
}

void VistaPrevia::actualizarNavegacion() {
    const int total = m_doc ? m_doc->pageCount() : 0;
    // With no document the count reads 0 of 0, while the spin box shows its minimum of 1.
    const int actual = total ? paginaActual() : 0;
    // Signals are blocked, so setting the value never reads as the user choosing a page.
    m_pagina->blockSignals(true);
    m_pagina->setValue(std::max(1, actual));
    m_pagina->blockSignals(false);
    m_total->setText(QStringLiteral(" de %1 ").arg(total));
    statusBar()->showMessage(QStringLiteral("Página %1 de %2").arg(actual).arg(total));
}

bool VistaPrevia::imprimir() {
    // Returns false with no pages or when the dialog is cancelled; otherwise it returns what
    // Imprimir returns.
    if (!m_doc || m_doc->pages.empty()) return false;
    QPrinter printer(QPrinter::HighResolution);
    PrepararImpresora(printer, *m_doc);
    if (!Seam::instance().printDialog(printer)) return false;
    return Imprimir(*m_doc, printer);
}

void VistaPrevia::closeEvent(QCloseEvent* e) {
    if (Report* r = m_report.data()) {
        // m_report is cleared before previewClosed runs, so a second close or desvincular reached
        // from that call does not notify the Report again.
        m_report = nullptr;
        r->previewClosed();
    }
    e->accept();
}

void VistaPrevia::keyPressEvent(QKeyEvent* e) {
    // This only sees keys that the focused child did not consume.
    switch (e->key()) {
    case Qt::Key_PageDown: irAPagina(paginaActual() + 1); return;
    case Qt::Key_PageUp: irAPagina(paginaActual() - 1); return;
    case Qt::Key_Home:
        if (e->modifiers() & Qt::ControlModifier) { irAPagina(1); return; }
        break;
    case Qt::Key_End:
        if (e->modifiers() & Qt::ControlModifier) { irAPagina(m_doc ? m_doc->pageCount() : 1); return; }
        break;
    default: break;
    }
    QMainWindow::keyPressEvent(e);
}

}  // namespace orv::report
