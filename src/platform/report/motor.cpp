/*
 * Lays out a report. It walks the rows of a recordset, detects group breaks, binds each section's
 * fields to the current row or to a summary, and turns the controls into items. A band either goes
 * onto pages through colocar or, in an embedded run, is stacked at m_y for the parent. The
 * constructor registers the engine on the report and refuses a second run of the same report; the
 * destructor restores the previous registration. paginar runs the whole page flow and then fills
 * in the deferred page numbers. incrustar runs the same row walk with no pages. cargarDatos must
 * run before recorrer, and empezarPagina before any colocar.
 */
#include "platform/report/motor.h"

#include <cmath>
#include <stdexcept>

#include "platform/report/formato.h"
#include "platform/report/fuentes.h"

namespace orv::report {

// If this throws, report.m_motor is left untouched, since the destructor of a half-built object
// does not run.
Motor::Motor(Report& report, Motor* padre) : r(report), m_padre(padre), m_anterior(report.m_motor) {
    if (m_anterior) throw std::logic_error("report layout run while it is already running: " +
                                           report.title.toStdString());
    r.m_motor = this;
    m_inicio = QDateTime::currentDateTime();
    // A group's index is its level, with 0 the outermost: breaks are looked for from 0 upward,
    // footers close from the innermost and headers open from the outer level.
    for (auto& [h, f] : r.m_groups) m_grupos.push_back({h.get(), f.get()});
}

Motor::~Motor() { r.m_motor = m_anterior; }

// A sub-layout reports the page of the engine at the top of the chain, because only paginar's
// engine makes pages.
int Motor::pagina() const { return m_padre ? m_padre->pagina() : m_pagina; }

Campo Motor::valor(const QString& columna) const {
    if (!m_conDatos || m_fila < 0 || m_fila >= m_datos.RecordCount()) return Campo();
    const int i = m_datos.indice(columna);
    return i < 0 ? Campo() : Campo(m_datos.fila(m_fila)[i]);
}

// ------------------------------------------------------------------- data

void Motor::cargarDatos() {
    // With no bound source, filas() reports one row, so the detail still prints once.
    m_conDatos = r.dcRepo.bound();
    m_datos = m_conDatos ? r.dcRepo.read() : Recordset();
    m_columnas.clear();
    for (Grupo& g : m_grupos)
        g.columna = g.header->groupColumn.isEmpty() ? -1 : m_datos.indice(g.header->groupColumn);
}

int Motor::filas() const { return m_conDatos ? m_datos.RecordCount() : 1; }

// Returns the outermost level whose column, compared as text, differs from the row before, or the
// group count when none does. With groups by region then by city, a row with the same region and a
// new city gives 1. It needs fila >= 1.
int Motor::nivelRuptura(int fila) const {
    for (int g = 0; g < int(m_grupos.size()); ++g) {
        const int c = m_grupos[g].columna;
        if (c < 0) continue;
        if (Campo(m_datos.fila(fila)[c]).str() != Campo(m_datos.fila(fila - 1)[c]).str()) return g;
    }
    return int(m_grupos.size());
}

// Returns one past the group's last row. For a level-0 group starting at row 3, where rows 4 and 5
// break only at level 1 or not at all and row 6 breaks at 0, the result is 6.
int Motor::finGrupo(int inicio, int nivel) const {
    const int n = filas();
    int j = inicio + 1;
    while (j < n && nivelRuptura(j) > nivel) ++j;
    return j;
}

// Looked up once per Field and cached. cargarDatos clears the cache, so the indexes always refer
// to the current recordset.
int Motor::columnaDe(const Field& f) {
    auto it = m_columnas.constFind(&f);
    if (it != m_columnas.cend()) return *it;
    const int i = f.dataField.isEmpty() ? -1 : m_datos.indice(f.dataField);
    m_columnas.insert(&f, i);
    return i;
}

// Given a name, the group whose header or footer has that name (case-insensitive) is found;
// otherwise the group the section itself heads or foots. The result is -1 when nothing matches.
int Motor::nivelDe(const Section& s, const QString& nombre) const {
    for (int g = 0; g < int(m_grupos.size()); ++g) {
        const Grupo& gr = m_grupos[g];
        if (!nombre.isEmpty()) {
            if (gr.header->name().compare(nombre, Qt::CaseInsensitive) == 0 ||
                gr.footer->name().compare(nombre, Qt::CaseInsensitive) == 0)
                return g;
        } else if (gr.header == &s || gr.footer == &s) {
            return g;
        }
    }
    return -1;
}

// ---------------------------------------------------------------- binding

QVariant Motor::resumen(const Field& f, const Section& s) {
    const Summary& sm = f.summary;
    int nivel = nivelDe(s, sm.group);
    // A subtotal that names no group and sits outside any group sums over the innermost group.
    if (nivel < 0 && sm.group.isEmpty() && sm.type == SummaryType::SubTotal)
        nivel = int(m_grupos.size()) - 1;
    const int col = columnaDe(f);
    // The rows [a, b) to summarize. The range stays empty when there is no data or no column,
    // which gives a count of 0.
    int a = 0, b = 0;
    if (m_conDatos && col >= 0 && m_datos.RecordCount() > 0) {
        // Clamped so that a call with no current row (-1) reads row 0.
        const int actual = std::clamp(m_fila, 0, m_datos.RecordCount() - 1);
        // For a group spanning rows 4 to 8 with the current row at 6: a running total over the
        // whole report uses [0,7), a running total within the group uses [4,7), a subtotal uses
        // [4,9), and anything else uses every row.
        if (sm.running == SummaryRunning::All) {
            b = actual + 1;
        } else if (sm.running == SummaryRunning::Group) {
            a = nivel >= 0 ? m_grupos[nivel].inicio : 0;
            b = actual + 1;
        } else if (sm.type == SummaryType::SubTotal && nivel >= 0) {
            a = m_grupos[nivel].inicio;
            b = m_grupos[nivel].fin;
        } else {
            b = m_datos.RecordCount();
        }
    }
    Acumulado& ac = m_acumulados[&f];
    // The previous sum is kept when it has the same start and has not run past b. A running total
    // read at row 5 and then at row 6 adds only row 6; a new group restarts from a.
    if (ac.desde != a || ac.hasta > b) ac = Acumulado{a, a};
    for (int i = ac.hasta; i < b; ++i) {
        const Campo c(m_datos.fila(i)[col]);
        // Null values are skipped, so Count counts non-null values and Avg divides by that count.
        if (c.esNulo()) continue;
        const double v = c.num();
        if (ac.cuenta == 0 || v < ac.minimo) ac.minimo = v;
        if (ac.cuenta == 0 || v > ac.maximo) ac.maximo = v;
        ac.suma += v;
        ++ac.cuenta;
    }
    ac.hasta = std::max(ac.hasta, b);
    const double suma = ac.suma, minimo = ac.minimo, maximo = ac.maximo;
    const int cuenta = ac.cuenta;
    switch (sm.func) {
    case SummaryFunc::Sum: return suma;
    case SummaryFunc::Count: return cuenta;
    // Avg, Min and Max over no values give a null QVariant.
    case SummaryFunc::Avg: return cuenta ? QVariant(suma / cuenta) : QVariant();
    case SummaryFunc::Min: return cuenta ? QVariant(minimo) : QVariant();
    case SummaryFunc::Max: return cuenta ? QVariant(maximo) : QVariant();
    }
    return {};
}

void Motor::enlazar(Section& s) {
    // Without a current row, data fields get a null value and print empty.
    const bool hayFila = m_conDatos && m_fila >= 0 && m_fila < m_datos.RecordCount();
    for (const auto& c : s.controls()) {
        if (c->kind() != Control::Kind::Field) continue;
        Field& f = static_cast<Field&>(*c);
        // This field prints as a deferred item in dibujarControles.
        if (f.summary.type == SummaryType::PageCount) continue;  // filled in with the pages
        if (f.summary.type != SummaryType::None) {
            f.value = resumen(f, s);
            // Value and text are set before onFormat runs, so the handler sees both for this row.
            f.text = Formatear(f.value, f.outputFormat);
            continue;
        }
        if (f.dataField.isEmpty()) continue;
        const int col = columnaDe(f);
        if (col >= 0) {
            f.value = hayFila ? m_datos.fila(m_fila)[col] : QVariant();
            f.text = Formatear(f.value, f.outputFormat);
        } else if (f.dataField.compare(u"REPORTDATE", Qt::CaseInsensitive) == 0) {
            // A result without the report date prints the moment of the run.
            f.value = m_inicio;
            f.text = Formatear(f.value, f.outputFormat);
        }
    }
}

// ------------------------------------------------------------- formatting

std::optional<Motor::Banda> Motor::formatear(Section& s) {
    // Visibility is checked again after onFormat, so a handler can hide the section for this row.
    // Binding comes first so that the handler sees the row's values.
    if (!s.visible) return std::nullopt;
    enlazar(s);
    if (s.onFormat) s.onFormat(s);
    if (!s.visible) return std::nullopt;
    Banda b;
    b.seccion = s.name();
    b.alto = s.height;
    b.nuevaAntes = s.newPageBefore;
    b.nuevaDespues = s.newPageAfter;
    dibujarControles(s, b);
    // The background is put first so it is drawn under the controls. It gets no control name,
    // which is how partir recognizes it.
    if (s.opaque) {
        Item fondo;
        fondo.kind = Item::Box;
        fondo.section = s.name();
        fondo.rect = QRect(0, 0, m_ancho, b.alto);
        fondo.back = s.backColor;
        fondo.penStyle = LineStyle::Transparent;
        b.items.insert(b.items.begin(), std::move(fondo));
    }
    return b;
}

// Builds a text item and returns in crece how many twips taller a growing control must be. Default
// alignment is right for numeric text and left otherwise.
Item Motor::texto(const Control& c, const QString& t, bool numerico, int& crece) const {
    Item it;
    it.kind = Item::Text;
    it.rect = QRect(c.left, c.top, c.width, c.height);
    it.text = t;
    it.font = c.textFont ? *c.textFont : r.defaultFont;
    it.fore = c.foreColor;
    it.back = c.backColor;
    it.align = c.alignment != Align::Default ? c.alignment : numerico ? Align::Right : Align::Left;
    it.wrap = c.wordWrap;
    crece = 0;
    // An empty text or a box with no width is not measured and never grows.
    if (t.isEmpty() || c.width <= 0) return it;

    const QFontMetricsF& fm = MetricasFuente(it.font);
    const double linea = fm.lineSpacing();
    const bool varias = t.contains(u'\n');
    double ancho = 0;
    if (!varias) {
        // Shaping is the dear part: a text whose plain width is well inside
        // its box needs none.
        const double suma = AnchoSumado(it.font, t);
        // For example, a summed width of 1000 in a 1100-wide box gives 1060 < 1100, so the sum is
        // used. In a 1050-wide box the text is shaped by Qt. A result of -1 always fails the test.
        ancho = suma >= 0 && suma * 1.04 + 20 < c.width ? suma : fm.horizontalAdvance(t);
    }
    double alto = linea;
    // Multi-line or overflowing text is measured wrapped within the box width, with no height
    // limit.
    if (varias || ancho > c.width) {
        const int banderas = Qt::AlignLeft | Qt::AlignTop | (it.wrap ? Qt::TextWordWrap : 0);
        const QRectF caja = fm.boundingRect(QRectF(0, 0, c.width, 1e7), banderas, t);
        alto = caja.height();
        ancho = caja.width();
    }
    const bool anchoExcede = ancho > c.width + 0.5;
    // With height 240 and a measured height of 490.3, crece is 251 and the item becomes 491 tall.
    // It is clipped only when it is too wide.
    if (c.canGrow && alto > c.height + 0.5) {
        crece = int(std::ceil(alto)) - c.height;
        it.rect.setHeight(c.height + crece);
        if (anchoExcede) it.clip = it.rect;
        return it;
    }
    // Whole lines that fit the box show; the rest is cut, never a part of
    // the next line (a box lower than one line shows that one line).
    const int lineas = std::max(1, int(std::floor((c.height + 0.5) / linea)));
    const double visible = lineas * linea;
    if (alto > visible + 0.5)
        it.clip = QRect(c.left, c.top, c.width, int(std::ceil(visible)));
    else if (anchoExcede)
        it.clip = QRect(c.left, c.top, c.width, std::max(c.height, int(std::ceil(alto))));
    return it;
}

// Each control's items are recorded as a piece [desde, hasta) together with its designed top,
// bottom and growth. Once every control is drawn, growth pushes the pieces below it down.
void Motor::dibujarControles(Section& s, Banda& b) {
    struct Pieza {
        const Control* c;
        int arriba, abajo;
        int crece = 0;
        size_t desde = 0, hasta = 0;
    };
    std::vector<Pieza> piezas;
    bool hayCrecimiento = false;
    const QString& seccion = s.name();

    for (const auto& up : s.controls()) {
        const Control& c = *up;
        if (!c.visible) continue;
        Pieza p{&c, c.top, c.top + c.height};
        p.desde = b.items.size();
        switch (c.kind()) {
        case Control::Kind::Label: {
            b.items.push_back(texto(c, static_cast<const Label&>(c).caption, false, p.crece));
            break;
        }
        case Control::Kind::Field: {
            const Field& f = static_cast<const Field&>(c);
            if (f.summary.type == SummaryType::PageCount) {
                // The text stays empty until paginar. Running None gives the page count; any other
                // running mode gives the page number.
                Item it = texto(c, QString(), true, p.crece);
                it.deferred = f.summary.running == SummaryRunning::None ? Item::Deferred::PageCount
                                                                        : Item::Deferred::PageNumber;
                it.format = f.outputFormat;
                b.items.push_back(std::move(it));
            } else {
                // Summaries align right by default even when their value is empty.
                const bool numerico = f.summary.type != SummaryType::None || EsNumerico(f.value);
                b.items.push_back(texto(c, f.text, numerico, p.crece));
            }
            break;
        }
        case Control::Kind::Line: {
            const Line& l = static_cast<const Line&>(c);
            Item it;
            it.kind = Item::Line;
            it.p1 = QPoint(l.x1, l.y1);
            it.p2 = QPoint(l.x2, l.y2);
            it.rect = QRect(it.p1, it.p2).normalized();
            it.penWidth = l.lineWeight;
            it.penStyle = l.lineStyle;
            it.fore = l.foreColor;
            p.arriba = it.rect.top();
            p.abajo = it.rect.bottom();
            b.items.push_back(std::move(it));
            break;
        }
        case Control::Kind::Shape: {
            const Shape& sh = static_cast<const Shape&>(c);
            Item it;
            it.kind = Item::Box;
            it.rect = QRect(c.left, c.top, c.width, c.height);
            it.fore = c.foreColor;
            it.back = c.backColor;
            it.penWidth = sh.lineWeight;
            it.penStyle = sh.lineStyle;
            it.shape = sh.shape;
            b.items.push_back(std::move(it));
            break;
        }
        case Control::Kind::Picture: {
            const Picture& pic = static_cast<const Picture&>(c);
            if (pic.picture.isNull()) break;
            Item it;
            it.kind = Item::Picture;
            it.rect = QRect(c.left, c.top, c.width, c.height);
            it.image = pic.picture;
            it.sizeMode = pic.sizeMode;
            b.items.push_back(std::move(it));
            break;
        }
        case Control::Kind::SubReport: {
            const SubReport& sr = static_cast<const SubReport&>(c);
            if (!sr.report) break;
            // This engine is the sub-engine's parent, and its page number is the one the
            // sub-engine reports. The constructor throws if the sub-report is already running.
            Motor sub(*sr.report, this);
            Banda sb = sub.incrustar(c.width);
            for (Item& it : sb.items) {
                // Sub-layout items start from the sub-band's top left and are moved to the
                // control's place.
                it.shift(c.left, c.top);
                b.items.push_back(std::move(it));
            }
            // The sub-report grows by as much as its stacked height exceeds the control.
            p.crece = std::max(0, sb.alto - c.height);
            break;
        }
        }
        p.hasta = b.items.size();
        for (size_t i = p.desde; i < p.hasta; ++i) {
            Item& it = b.items[i];
            // Sub-report items keep their own section and control names; only unnamed items get
            // this section and control.
            if (it.section.isEmpty()) it.section = seccion;
            if (it.control.isEmpty()) it.control = c.name();
        }
        if (p.crece > 0) hayCrecimiento = true;
        piezas.push_back(p);
    }
    // Without growth, or in a section that cannot grow, items stay where they were designed and
    // the band keeps its height.
    if (!hayCrecimiento || !s.canGrow) return;

    // A control that grew pushes down every control that starts at or below
    // its bottom (rows of controls stay aligned), and those push the ones
    // below them.
    std::vector<size_t> orden(piezas.size());
    for (size_t i = 0; i < orden.size(); ++i) orden[i] = i;
    // Stable, so pieces with the same top keep their control order.
    std::stable_sort(orden.begin(), orden.end(),
                     [&](size_t a, size_t c) { return piezas[a].arriba < piezas[c].arriba; });
    std::vector<int> baja(piezas.size(), 0);
    int fondoAntes = 0, fondo = 0;
    for (size_t k = 0; k < orden.size(); ++k) {
        Pieza& p = piezas[orden[k]];
        int d = 0;
        // A piece moves by the largest move-plus-growth among earlier pieces that end at or above
        // its top. If A spans 0 to 240 and grows 100, and B spans 240 to 480, then B moves 100. C
        // at 480 moves 100 through B, while a piece beside A moves nothing.
        for (size_t j = 0; j < k; ++j) {
            const Pieza& q = piezas[orden[j]];
            if (q.abajo <= p.arriba)
                d = std::max(d, baja[orden[j]] + q.crece);
        }
        baja[orden[k]] = d;
        if (d)
            for (size_t i = p.desde; i < p.hasta; ++i) b.items[i].shift(0, d);
        fondoAntes = std::max(fondoAntes, p.abajo);
        fondo = std::max(fondo, p.abajo + d + p.crece);
    }
    // The band grows by as much as its lowest content went down.
    b.alto = std::max(b.alto, b.alto + fondo - fondoAntes);
}

// ------------------------------------------------------------------- rows

void Motor::recorrer() {
    // At each break, the footers close innermost first, with the previous row current so that
    // their summaries cover the group that ended. Then the broken levels open with their extents
    // set, their headers print, and the detail follows.
    const int n = filas();
    const int G = int(m_grupos.size());
    m_fila = n > 0 ? 0 : -1;
    // On pages the report header opens the first page (empezarPagina).
    if (m_incrustado) emitir(formatear(r.reportHeader()));
    for (int i = 0; i < n; ++i) {
        // The first row opens every group.
        const int k = i == 0 ? 0 : nivelRuptura(i);
        if (i > 0 && k < G) {
            m_fila = i - 1;
            for (int g = G - 1; g >= k; --g) {
                emitir(formatear(*m_grupos[g].footer));
                // Cleared so that a group that has ended is not repeated on a new page.
                m_grupos[g].impreso = false;
            }
        }
        m_fila = i;
        for (int g = k; g < G; ++g) {
            m_grupos[g].inicio = i;
            // fin is known before the header formats, so subtotals in headers can cover the whole
            // group.
            m_grupos[g].fin = finGrupo(i, g);
            m_grupos[g].impreso = false;
        }
        // Group headers stay on the page of their first detail.
        std::vector<Banda> cabeceras;
        int alto = 0;
        for (int g = k; g < G; ++g)
            if (auto b = formatear(*m_grupos[g].header)) {
                alto += b->alto;
                cabeceras.push_back(std::move(*b));
            }
        std::optional<Banda> det = formatear(r.detail());
        // Headers and the first detail are checked together, so the headers move to the next page
        // with the detail.
        if (!cabeceras.empty()) asegurarEspacio(alto + (det ? det->alto : 0));
        for (Banda& b : cabeceras) emitir(std::move(b));
        // Marked only after placement, so a page break started by asegurarEspacio does not repeat
        // these headers above their first printing.
        for (int g = k; g < G; ++g) m_grupos[g].impreso = true;
        emitir(std::move(det));
    }
    // With no rows, no group footer prints, but the report footer still does.
    if (n > 0) {
        m_fila = n - 1;
        for (int g = G - 1; g >= 0; --g) {
            emitir(formatear(*m_grupos[g].footer));
            m_grupos[g].impreso = false;
        }
    }
    emitir(formatear(r.reportFooter()));
}

void Motor::emitir(std::optional<Banda> b) {
    if (!b) return;
    if (!m_incrustado) {
        colocar(std::move(*b));
        return;
    }
    for (Item& it : b->items) {
        it.shift(0, m_y);
        m_items.push_back(std::move(it));
    }
    // Stacked bands follow one another with no page limit.
    m_y += b->alto;
}

void Motor::asegurarEspacio(int alto) {
    // An empty page never breaks, since a new page would not have more room.
    if (!m_incrustado && !m_vacia && m_y + alto > m_limite) nuevaPagina();
}

// ------------------------------------------------------------------ pages

void Motor::empezarPagina(bool repetir) {
    const PageSetup& ps = m_doc.setup;
    m_doc.pages.emplace_back();
    Page& p = m_doc.pages.back();
    p.number = int(m_doc.pages.size());
    p.size = m_papel;
    m_pagina = p.number;
    r.pageStart(p.number);
    m_y = ps.marginTop;
    // The page footer's designed height is reserved: paper 15000 tall, bottom margin 1000 and
    // footer 500 give a limit of 13500.
    m_limite = m_papel.height() - ps.marginBottom - (r.pageFooter().visible ? r.pageFooter().height : 0);
    // The report header prints once, above the first page header.
    if (p.number == 1)
        if (auto b = formatear(r.reportHeader())) {
            ponerEn(*b, m_y);
            m_y += b->alto;
        }
    if (auto b = formatear(r.pageHeader())) {
        ponerEn(*b, m_y);
        m_y += b->alto;
    }
    // Set after the headers, so that headers alone do not count as content for breaks.
    m_vacia = true;
    // The first page repeats nothing. Later pages repeat, outermost first, the headers of open
    // groups marked repeatOnNewPage.
    if (!repetir) return;
    for (Grupo& g : m_grupos) {
        if (!g.impreso || !g.header->repeatOnNewPage) continue;
        if (auto b = formatear(*g.header)) {
            ponerEn(*b, m_y);
            m_y += b->alto;
        }
    }
}

void Motor::terminarPagina() {
    if (auto b = formatear(r.pageFooter()))
        ponerEn(*b, m_papel.height() - m_doc.setup.marginBottom - b->alto);
}

void Motor::nuevaPagina() {
    terminarPagina();
    empezarPagina(true);
}

void Motor::ponerEn(Banda& b, int y) {
    Page& p = m_doc.pages.back();
    // A band with no height and no items leaves no band record.
    if (b.alto <= 0 && b.items.empty()) return;
    const int x = m_doc.setup.marginLeft;
    for (Item& it : b.items) {
        it.shift(x, y);
        p.items.push_back(std::move(it));
    }
    p.bands.push_back({b.seccion, y, b.alto});
}

// Items starting at or below cabe move up into the rest; those starting above stay whole even if
// they cross the cut. A 1000-tall band cut at 300 leaves a 700-tall rest, and an item at 450 moves
// to 150.
Motor::Banda Motor::partir(Banda& b, int cabe) {
    Banda resto;
    resto.seccion = b.seccion;
    resto.alto = b.alto - cabe;
    std::vector<Item> quedan;
    for (Item& it : b.items) {
        if (it.kind == Item::Box && it.control.isEmpty()) {
            // The band's background splits with it.
            Item abajo = it;
            abajo.rect = QRect(it.rect.left(), 0, it.rect.width(), resto.alto);
            it.rect.setHeight(cabe);
            quedan.push_back(std::move(it));
            resto.items.push_back(std::move(abajo));
        } else if (it.rect.top() >= cabe) {
            it.shift(0, -cabe);
            resto.items.push_back(std::move(it));
        } else {
            quedan.push_back(std::move(it));
        }
    }
    b.items = std::move(quedan);
    b.alto = cabe;
    return resto;
}

void Motor::colocar(Banda b) {
    if (b.alto <= 0 && b.items.empty()) return;
    // A break requested by newPageAfter is made only when another band arrives, and not on an
    // empty page.
    if (m_saltoPendiente) {
        m_saltoPendiente = false;
        if (!m_vacia) nuevaPagina();
    }
    if (b.nuevaAntes && !m_vacia) nuevaPagina();
    if (m_y + b.alto > m_limite && !m_vacia) nuevaPagina();
    // A band taller than a whole page goes on over the next pages.
    while (m_y + b.alto > m_limite) {
        const int cabe = m_limite - m_y;
        // When the page has no room left, splitting stops and the band is placed as it is.
        if (cabe <= 0) break;
        Banda resto = partir(b, cabe);
        ponerEn(b, m_y);
        nuevaPagina();
        b = std::move(resto);
    }
    ponerEn(b, m_y);
    m_y += b.alto;
    m_vacia = false;
    if (b.nuevaDespues) m_saltoPendiente = true;
}

// ------------------------------------------------------------------- runs

Document Motor::paginar() {
    // reportStart runs before the page settings are read, so settings it makes take effect.
    m_doc.title = r.title;
    r.reportStart();
    m_doc.setup = r.pageSettings;
    m_papel = m_doc.setup.paper();
    m_ancho = r.printWidth > 0 ? r.printWidth : m_doc.setup.printableWidth();
    cargarDatos();
    // Set so that the first page's headers bind to row 0.
    m_fila = filas() > 0 ? 0 : -1;
    empezarPagina(false);
    recorrer();
    terminarPagina();

    // Page numbers are filled in only now that the total is known; PageNumber uses the number of
    // the item's own page.
    const int total = m_doc.pageCount();
    for (Page& p : m_doc.pages)
        for (Item& it : p.items) {
            if (it.deferred == Item::Deferred::PageNumber) it.text = Formatear(p.number, it.format);
            else if (it.deferred == Item::Deferred::PageCount) it.text = Formatear(total, it.format);
        }
    return std::move(m_doc);
}

// No pages are made: bands stack from y 0 and the result's height is the stacked height.
Motor::Banda Motor::incrustar(int ancho) {
    m_incrustado = true;
    m_ancho = ancho;
    r.reportStart();
    cargarDatos();
    m_y = 0;
    recorrer();
    r.reportEnd();
    Banda b;
    b.alto = m_y;
    b.items = std::move(m_items);
    return b;
}

}  // namespace orv::report
