#pragma once
// Tabs: a tabbed control whose tabs can be hidden one by one.
//
// Tabs count from 0. Each tab is a page on which the window places its
// controls (Pagina(i)). Hiding the tab in front brings another visible tab to
// the front. Click(previous) follows every change of the tab in front, made
// by the user or by the program.
#include <QString>
#include <QTabWidget>

namespace orv {

class Tabs : public QTabWidget {
    Q_OBJECT
public:
    explicit Tabs(const QString& nombre = QString(), QWidget* parent = nullptr);

    // Adds a tab with an empty page; returns the page.
    QWidget* AgregarTab(const QString& caption);
    QWidget* Pagina(int i) const { return widget(i); }
    int TabCount() const { return count(); }

    int Tab() const { return currentIndex(); }
    void setTab(int i) { setCurrentIndex(i); }

    QString TabCaption(int i) const { return tabText(i); }
    void setTabCaption(int i, const QString& caption) { setTabText(i, caption); }

    // setTabVisible(i, bool) and setTabEnabled(i, bool) are QTabWidget's.
    bool TabVisible(int i) const { return isTabVisible(i); }
    bool TabEnabled(int i) const { return isTabEnabled(i); }

signals:
    void Click(int tabAnterior);

private:
    int m_anterior = -1;
};

}  // namespace orv
