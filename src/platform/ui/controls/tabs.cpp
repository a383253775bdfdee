/*
 * Wraps QTabWidget so that each change of the current tab emits Click with the tab that was in
 * front before, tracked in m_anterior.
 */
#include "platform/ui/controls/tabs.h"

namespace orv {

Tabs::Tabs(const QString& nombre, QWidget* parent) : QTabWidget(parent) {
    setObjectName(nombre);
    connect(this, &QTabWidget::currentChanged, this, [this](int actual) {
        const int anterior = m_anterior;
        m_anterior = actual;
        if (anterior != actual) emit Click(anterior);
    });
}

QWidget* Tabs::AgregarTab(const QString& caption) {
    auto* pagina = new QWidget(this);
    addTab(pagina, caption);
    // Seeds the previous tab once the first tab exists.
    if (m_anterior < 0) m_anterior = currentIndex();
    return pagina;
}

}  // namespace orv
