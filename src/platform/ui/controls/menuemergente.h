#pragma once
// MenuEmergente: a pop-up menu of named entries.
//
// Entries count from 0 in the order they were added and are also found by
// name. Mostrar() opens the menu at a point of a window given in twips and
// waits until it closes, as the original pop-up did; the chosen entry sends
// Elegido(index, name) before Mostrar() returns.
#include <QAction>
#include <QMenu>
#include <QString>

namespace orv {

class MenuEmergente : public QMenu {
    Q_OBJECT
public:
    explicit MenuEmergente(const QString& nombre = QString(), QWidget* parent = nullptr);

    int Agregar(const QString& nombre, const QString& caption);
    void AgregarSeparador() { addSeparator(); }
    int Entradas() const { return int(entradas().size()); }

    QAction* Entrada(int indice) const;
    QAction* Entrada(const QString& nombre) const;
    int Indice(const QString& nombre) const;

    void setHabilitada(int indice, bool on);
    void setHabilitada(const QString& nombre, bool on);
    void setEntradaVisible(int indice, bool on);

    // Opens the menu at (x, y) twips inside the window; the index chosen, or
    // -1 when the menu closed without a choice.
    int Mostrar(QWidget* ventana, double xTwips, double yTwips);

signals:
    void Elegido(int indice, const QString& nombre);

private:
    QList<QAction*> entradas() const;
};

}  // namespace orv
