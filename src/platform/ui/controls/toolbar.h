#pragma once
// Toolbar: a row of buttons, each with a caption, a key and a tip.
//
// Buttons are told apart by their key; a click sends ButtonClick(key).
// Buttons count from 1 in the order they were added, as in the original.
#include <QAction>
#include <QIcon>
#include <QString>
#include <QToolBar>

namespace orv {

class Toolbar : public QToolBar {
    Q_OBJECT
public:
    explicit Toolbar(const QString& nombre = QString(), QWidget* parent = nullptr);

    QAction* AgregarBoton(const QString& caption, const QString& key, const QString& tip = QString(),
                          const QIcon& icono = QIcon());
    void AgregarSeparador() { addSeparator(); }

    // The button of a key (nullptr when none) or of a position 1 to n.
    QAction* Boton(const QString& key) const;
    QAction* Boton(int indice) const;
    int Botones() const;

    void setBotonHabilitado(const QString& key, bool habilitado);
    void setBotonVisible(const QString& key, bool visible);
    bool BotonHabilitado(const QString& key) const;
    bool BotonVisible(const QString& key) const;

    // Clicks a button from the program, as the user would (when enabled).
    void Pulsar(const QString& key);

signals:
    void ButtonClick(const QString& key);

private:
    QList<QAction*> botones() const;
};

}  // namespace orv
