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
    if (anchoTwips > 0) {
        l->setFixedWidth(tw(anchoTwips));
        addWidget(l);
    } else {
        addWidget(l, 1);
    }
    m_paneles << l;
    return int(m_paneles.size());
}

QLabel* StatusBar::PanelLabel(int i) const {
    return i >= 1 && i <= m_paneles.size() ? m_paneles[i - 1] : nullptr;
}

QString StatusBar::Panel(int i) const {
    QLabel* l = PanelLabel(i);
    return l ? l->text() : QString();
}

void StatusBar::setPanel(int i, const QString& texto) {
    if (QLabel* l = PanelLabel(i)) l->setText(texto);
}

}  // namespace orv
