#pragma once
// The engine behind Report::run(): walks the rows, formats the bands of the
// sections, grows them with their sub-layouts and texts, and places them on
// pages. Used only inside the report folder.
#include <QDateTime>

#include "platform/report/reporte.h"

namespace orv::report {

class Motor {
public:
    // A formatted band: its items from the band's top left corner.
    struct Banda {
        QString seccion;
        int alto = 0;
        std::vector<Item> items;
        bool nuevaAntes = false;
        bool nuevaDespues = false;
    };

    explicit Motor(Report& report, Motor* padre = nullptr);
    ~Motor();
    Motor(const Motor&) = delete;
    Motor& operator=(const Motor&) = delete;

    // A whole run: pages with their page numbers filled in.
    Document paginar();
    // A sub-layout printed inside a band `ancho` twips wide.
    Banda incrustar(int ancho);

    int pagina() const;
    int fila() const { return m_fila; }
    Campo valor(const QString& columna) const;

private:
    struct Grupo {
        Section* header = nullptr;
        Section* footer = nullptr;
        int columna = -1;
        int inicio = 0;
        int fin = 0;
        bool impreso = false;
    };

    void cargarDatos();
    int filas() const;
    int nivelRuptura(int fila) const;
    int finGrupo(int inicio, int nivel) const;
    int columnaDe(const Field& f);
    int nivelDe(const Section& s, const QString& nombre) const;

    std::optional<Banda> formatear(Section& s);
    void enlazar(Section& s);
    QVariant resumen(const Field& f, const Section& s);
    void dibujarControles(Section& s, Banda& b);
    Item texto(const Control& c, const QString& t, bool numerico, int& crece) const;

    void recorrer();
    void emitir(std::optional<Banda> b);
    void asegurarEspacio(int alto);

    void empezarPagina(bool repetir);
    void terminarPagina();
    void nuevaPagina();
    void colocar(Banda b);
    void ponerEn(Banda& b, int y);
    static Banda partir(Banda& b, int cabe);

    Report& r;
    Motor* m_padre;
    Motor* m_anterior;
    bool m_incrustado = false;
    int m_ancho = 0;  // the bands' width
    QDateTime m_inicio;

    Recordset m_datos;
    bool m_conDatos = false;
    int m_fila = -1;
    std::vector<Grupo> m_grupos;
    QHash<const Control*, int> m_columnas;
    // Each summary field's last sum over rows [desde, hasta), so that a
    // running total goes on from the row it reached instead of adding every
    // row again from the first.
    struct Acumulado {
        int desde = 0, hasta = 0;
        double suma = 0, minimo = 0, maximo = 0;
        int cuenta = 0;
    };
    QHash<const Control*, Acumulado> m_acumulados;

    // Pages
    Document m_doc;
    QSize m_papel;
    int m_y = 0;
    int m_limite = 0;
    bool m_vacia = true;
    bool m_saltoPendiente = false;
    int m_pagina = 0;
    // A sub-layout's bands, stacked
    std::vector<Item> m_items;
};

}  // namespace orv::report
