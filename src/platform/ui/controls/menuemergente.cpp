/*
 * Builds a QMenu whose own entries carry the kNombre property, so entradas() skips separators and
 * other actions, and indices count only these entries. Lookups by index or by name all go through
 * entradas(). An unknown name gives -1, which gives a null action, and the setters ignore it.
 */
#include "platform/ui/controls/menuemergente.h"

#include "platform/ui/medidas.h"

namespace orv {

namespace {
const char* const kNombre = "orv_entrada";
}

MenuEmergente::MenuEmergente(const QString& nombre, QWidget* parent) : QMenu(parent) { setObjectName(nombre); }

QList<QAction*> MenuEmergente::entradas() const {
    QList<QAction*> out;
    for (QAction* a : actions())
        if (a->property(kNombre).isValid()) out << a;
    return out;
}

int MenuEmergente::Agregar(const QString& nombre, const QString& caption) {
    QAction* a = addAction(caption);
    a->setObjectName(nombre);
    a->setProperty(kNombre, nombre);
    // Counted after adding, so this is the new entry's index; the lambda keeps that value for
    // Elegido.
    const int indice = Entradas() - 1;
    connect(a, &QAction::triggered, this, [this, indice, nombre] { emit Elegido(indice, nombre); });
    return indice;
}

QAction* MenuEmergente::Entrada(int indice) const {
    const QList<QAction*> e = entradas();
    return indice >= 0 && indice < e.size() ? e[indice] : nullptr;
}

QAction* MenuEmergente::Entrada(const QString& nombre) const { return Entrada(Indice(nombre)); }

int MenuEmergente::Indice(const QString& nombre) const {
    const QList<QAction*> e = entradas();
    for (int i = 0; i < e.size(); ++i)
        if (e[i]->property(kNombre).toString().compare(nombre, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

void MenuEmergente::setHabilitada(int indice, bool on) {
    if (QAction* a = Entrada(indice)) a->setEnabled(on);
}

void MenuEmergente::setHabilitada(const QString& nombre, bool on) { setHabilitada(Indice(nombre), on); }

void MenuEmergente::setEntradaVisible(int indice, bool on) {
    if (QAction* a = Entrada(indice)) a->setVisible(on);
}

int MenuEmergente::Mostrar(QWidget* ventana, double xTwips, double yTwips) {
    const QPoint local(tw(xTwips), tw(yTwips));
    // Without a window the point is taken as a screen point.
    const QPoint global = ventana ? ventana->mapToGlobal(local) : local;
    QAction* elegida = exec(global);
    // Hidden entries still count, so the index matches the one Agregar returned.
    return elegida ? entradas().indexOf(elegida) : -1;
}

}  // namespace orv
