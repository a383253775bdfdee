#include "platform/ui/controls/statusbar.h"

#include "platform/ui/medidas.h"

namespace orv {

StatusBar::StatusBar(const QString& nombre, QWidget* parent) : QStatusBar(parent) {
    setObjectName(nombre);
    setSizeGripEnabled(false);
}

int StatusBar::AgregarPanel(double anchoTwips, const QString& texto) {
    auto* l = new QLabel(texto, this);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setObjectName(QStringLiteral("Panel%1").arg(m_paneles.size() + 1));
    m_paneles << l;
    m_anchos << (anchoTwips > 0 ? tw(anchoTwips) : 0);
    if (anchoTwips > 0) {
        repartir();
        addWidget(l);
    } else {
        addWidget(l, 1);
    }
    return int(m_paneles.size());
}

namespace {

// The width a panel needs to show its whole text.
int AnchoTexto(const QLabel* l) {
    const QMargins m = l->contentsMargins();
    return l->fontMetrics().horizontalAdvance(l->text()) + 2 * l->frameWidth() + m.left() + m.right() +
           2 * l->margin() + l->fontMetrics().averageCharWidth();
}

// The bar lays its panels out after a gap of 2 pixels, 6 between panels.
constexpr int kMargenInicial = 2;
constexpr int kEntrePaneles = 6;

}  // namespace

void StatusBar::repartir() {
    // Each panel of a fixed width shows its design width, or its whole text
    // when longer. When the bar has not room for them all, the panels with
    // room to spare beyond their text give it up, the most spare first, so no
    // panel covers or cuts another.
    const int n = int(m_paneles.size());
    QVector<int> necesario(n), ancho(n);
    int total = kMargenInicial + kEntrePaneles * qMax(0, n - 1);
    for (int i = 0; i < n; ++i) {
        necesario[i] = AnchoTexto(m_paneles[i]);
        ancho[i] = m_anchos[i] > 0 ? qMax(m_anchos[i], necesario[i]) : necesario[i];
        total += ancho[i];
    }
    int exceso = isVisible() ? total - width() : 0;
    while (exceso > 0) {
        int mas = -1;
        for (int i = 0; i < n; ++i)
            if (m_anchos[i] > 0 && ancho[i] > necesario[i] && (mas < 0 || ancho[i] - necesario[i] > ancho[mas] - necesario[mas]))
                mas = i;
        if (mas < 0) break;
        const int cede = qMin(exceso, ancho[mas] - necesario[mas]);
        ancho[mas] -= cede;
        exceso -= cede;
    }
    for (int i = 0; i < n; ++i)
        if (m_anchos[i] > 0) m_paneles[i]->setFixedWidth(ancho[i]);
}

void StatusBar::resizeEvent(QResizeEvent* e) {
    QStatusBar::resizeEvent(e);
    repartir();
}

QLabel* StatusBar::PanelLabel(int i) const {
    return i >= 1 && i <= m_paneles.size() ? m_paneles[i - 1] : nullptr;
}

QString StatusBar::Panel(int i) const {
    QLabel* l = PanelLabel(i);
    return l ? l->text() : QString();
}

void StatusBar::setPanel(int i, const QString& texto) {
    if (QLabel* l = PanelLabel(i)) {
        l->setText(texto);
        repartir();
    }
}

}  // namespace orv
