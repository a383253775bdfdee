/*
 * Adds QToolBar actions marked with the kClave property, so botones() lists only these, and
 * separators or other actions are not counted. Buttons are found by key, case-insensitively with
 * the first match winning, or by an index counting from 1. Each click emits ButtonClick with the
 * button's key.
 */
#include "platform/ui/controls/toolbar.h"

namespace orv {

namespace {
const char* const kClave = "orv_key";
}

Toolbar::Toolbar(const QString& nombre, QWidget* parent) : QToolBar(parent) {
    setObjectName(nombre);
    setMovable(false);
    setFloatable(false);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
}

QAction* Toolbar::AgregarBoton(const QString& caption, const QString& key, const QString& tip, const QIcon& icono) {
    QAction* a = addAction(icono, caption);
    a->setProperty(kClave, key);
    a->setObjectName(key);
    // Without a tip, the caption serves as one.
    a->setToolTip(tip.isEmpty() ? caption : tip);
    connect(a, &QAction::triggered, this, [this, key] { emit ButtonClick(key); });
    return a;
}

QList<QAction*> Toolbar::botones() const {
    QList<QAction*> out;
    for (QAction* a : actions())
        if (a->property(kClave).isValid()) out << a;
    return out;
}

QAction* Toolbar::Boton(const QString& key) const {
    for (QAction* a : botones())
        if (a->property(kClave).toString().compare(key, Qt::CaseInsensitive) == 0) return a;
    return nullptr;
}

QAction* Toolbar::Boton(int indice) const {
    const QList<QAction*> b = botones();
    // Index 1 is the first button; 0 or an index past the end gives null.
    return indice >= 1 && indice <= b.size() ? b[indice - 1] : nullptr;
}

int Toolbar::Botones() const { return int(botones().size()); }

void Toolbar::setBotonHabilitado(const QString& key, bool habilitado) {
    if (QAction* a = Boton(key)) a->setEnabled(habilitado);
}

void Toolbar::setBotonVisible(const QString& key, bool visible) {
    if (QAction* a = Boton(key)) a->setVisible(visible);
}

bool Toolbar::BotonHabilitado(const QString& key) const {
    QAction* a = Boton(key);
    return a && a->isEnabled();
}

bool Toolbar::BotonVisible(const QString& key) const {
    QAction* a = Boton(key);
    return a && a->isVisible();
}

void Toolbar::Pulsar(const QString& key) {
    QAction* a = Boton(key);
    // A disabled or hidden button is not pressed; trigger sends ButtonClick through the connection
    // made in AgregarBoton.
    if (a && a->isEnabled() && a->isVisible()) a->trigger();
}

}  // namespace orv
