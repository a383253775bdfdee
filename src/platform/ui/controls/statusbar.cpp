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
        ajustar(l);
        addWidget(l);
    } else {
        addWidget(l, 1);
    }
    return int(m_paneles.size());
}

void StatusBar::ajustar(QLabel* l) {
    const int i = int(m_paneles.indexOf(l));
    if (i < 0 || m_anchos[i] <= 0) return;
    const QMargins m = l->contentsMargins();
    const int texto = l->fontMetrics().horizontalAdvance(l->text()) + 2 * l->frameWidth() + m.left() + m.right() +
                      2 * l->margin() + l->fontMetrics().averageCharWidth();
    l->setFixedWidth(qMax(m_anchos[i], texto));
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
        ajustar(l);
    }
}

}  // namespace orv
