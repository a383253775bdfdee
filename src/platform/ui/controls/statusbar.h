#pragma once
// StatusBar: a status bar of panels with their widths in twips.
// Panels count from 1, as in the original: Panel(1) is the leftmost.
#include <QLabel>
#include <QStatusBar>
#include <QString>
#include <QVector>

namespace orv {

class StatusBar : public QStatusBar {
    Q_OBJECT
public:
    explicit StatusBar(const QString& nombre = QString(), QWidget* parent = nullptr);

    // Adds a panel; a width of 0 lets the panel take the room that is left.
    int AgregarPanel(double anchoTwips, const QString& texto = QString());
    int Panels() const { return int(m_paneles.size()); }

    // Text of panel i (1 to n); an index outside gives an empty text.
    QString Panel(int i) const;
    // A panel of a fixed width grows to show its whole text, taking the
    // room it lacks from panels that have more than their texts need.
    void setPanel(int i, const QString& texto);
    QLabel* PanelLabel(int i) const;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void repartir();  // the widths of the panels of a fixed width
    QVector<QLabel*> m_paneles;
    QVector<int> m_anchos;  // design widths in pixels; 0 takes the room left
};

}  // namespace orv
