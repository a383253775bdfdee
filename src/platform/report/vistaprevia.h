#pragma once
// The preview window of a report layout: its pages one under the other,
// zoom, page navigation, printing through the printer dialog, and the tools
// that the layout adds to the toolbar (their clicks go to the layout).
// Not modal; one per layout, closed when the layout unloads.
#include <QMainWindow>
#include <QPointer>

#include "platform/report/pagina.h"

class QAction;
class QComboBox;
class QLabel;
class QScrollArea;
class QSpinBox;
class QToolBar;

namespace orv::report {

class Report;
class HojasPrevia;

class VistaPrevia : public QMainWindow {
    Q_OBJECT
public:
    explicit VistaPrevia(Report* report);
    ~VistaPrevia() override;

    // Shows a run's pages (the document stays the layout's).
    void mostrar(const Document& doc);
    void actualizarHerramientas();
    // The layout is going away: forget it and its pages.
    void desvincular();

    const Document* documento() const { return m_doc; }
    int paginaActual() const;
    void irAPagina(int numero);
    double zoom() const { return m_zoom; }
    void setZoom(double factor);
    void ajustarAncho();
    void ajustarPagina();
    // The captions of the toolbar's tools, standard ones included.
    QStringList herramientas() const;
    // Clicks a tool by caption, as the user would.
    bool pulsar(const QString& caption);
    // Prints through the printer dialog; false when cancelled.
    bool imprimir();

protected:
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void actualizarNavegacion();
    void herramienta(const QString& caption);
    void zoomCombo(int index);

    QPointer<Report> m_report;
    const Document* m_doc = nullptr;
    double m_zoom = 1.0;
    QToolBar* m_barra = nullptr;
    QAction* m_separadorPropias = nullptr;
    QList<QAction*> m_propias;
    QSpinBox* m_pagina = nullptr;
    QLabel* m_total = nullptr;
    QComboBox* m_zoomCombo = nullptr;
    QScrollArea* m_scroll = nullptr;
    HojasPrevia* m_hojas = nullptr;
    bool m_mostrada = false;
    bool m_ajustada = false;
};

}  // namespace orv::report
