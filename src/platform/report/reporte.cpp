/*
 * Implements the layout's design, lookup, run and output methods. Sections built by the
 * constructor and addGroup create controls through Section::add, which registers each under its
 * lower-case name, so lookups work in any letter case and duplicate names throw. run() has a Motor
 * lay the pages out into m_document, which exportPdf, printTo and print then draw. show() and
 * unload() manage the preview window, and a layout from instance() or fresh() schedules its own
 * deletion on unload.
 */
#include "platform/report/reporte.h"

#include <QPrinter>
#include <stdexcept>

#include "platform/db/conexion.h"
#include "platform/report/motor.h"
#include "platform/report/salida.h"
#include "platform/report/vistaprevia.h"
#include "platform/ui/seam_impresion.h"

namespace orv::report {

// --------------------------------------------------------------- controls

Field& Field::sum(const QString& group) {
    // With no group named, a field outside any group header or footer gets a grand total over the
    // run; every other case gets a subtotal, of the named group or, when the name is empty, of the
    // field's own section.
    return summarize(group.isEmpty() && section().kind() != Section::Kind::GroupHeader &&
                             section().kind() != Section::Kind::GroupFooter
                         ? SummaryType::GrandTotal
                         : SummaryType::SubTotal,
                     SummaryFunc::Sum, SummaryRunning::None, group);
}

Field& Field::summarize(SummaryType type, SummaryFunc func, SummaryRunning running, const QString& group) {
    // Replaces any summary set before, so the last call wins.
    summary = {type, func, running, group};
    return *this;
}

Field& Field::pageNumber() {
    // Running All makes PageCount print the current page number; pageCount() below uses running
    // None for the total.
    return summarize(SummaryType::PageCount, SummaryFunc::Count, SummaryRunning::All);
}

Field& Field::pageCount() {
    return summarize(SummaryType::PageCount, SummaryFunc::Count, SummaryRunning::None);
}

// The control's box is the normalized bounding box of the end points, while x1..y2 keep their
// direction: (2000,300)-(500,100) gives left 500, top 100, width 1500, height 200.
Line::Line(QString name, Section* s, int ax1, int ay1, int ax2, int ay2)
    : ControlT(Kind::Line, std::move(name), s, std::min(ax1, ax2), std::min(ay1, ay2),
               std::abs(ax2 - ax1), std::abs(ay2 - ay1)),
      x1(ax1), y1(ay1), x2(ax2), y2(ay2) {}

Label& Section::label(const QString& name, const QString& caption, int l, int t, int w, int h) {
    // Each factory goes through add, which registers the name with the report, so a name clash
    // throws while the layout's constructor runs.
    return add<Label>(name, this, caption, l, t, w, h);
}

Field& Section::field(const QString& name, const QString& column, int l, int t, int w, int h) {
    return add<Field>(name, this, column, l, t, w, h);
}

Line& Section::line(const QString& name, int x1, int y1, int x2, int y2) {
    return add<Line>(name, this, x1, y1, x2, y2);
}

Shape& Section::shape(const QString& name, int l, int t, int w, int h) {
    return add<Shape>(name, this, l, t, w, h);
}

Picture& Section::picture(const QString& name, int l, int t, int w, int h) {
    return add<Picture>(name, this, l, t, w, h);
}

SubReport& Section::subReport(const QString& name, int l, int t, int w, int h) {
    return add<SubReport>(name, this, l, t, w, h);
}

// ------------------------------------------------------------ data source

bool DataControl::bound() const {
    // A handed result, a named source or a statement each count as bound.
    return recordset.has_value() || !source.nombre().isEmpty() || !source.sentencia().isEmpty();
}

Recordset DataControl::read() const {
    if (recordset) {
        Recordset rs = *recordset;
        // Rewound before it is returned, so every run reads from the first row.
        rs.MoveFirst();
        return rs;
    }
    // Otherwise the command runs afresh on connectionString at every call.
    return EjecutarEn(connectionString, source);
}

// ----------------------------------------------------------------- design

Report::Report(QObject* parent) : QObject(parent) {
    using K = Section::Kind;
    // The five fixed sections exist from construction; groups come later through addGroup.
    m_reportHeader = std::make_unique<Section>(this, K::ReportHeader, QStringLiteral("ReportHeader"));
    m_pageHeader = std::make_unique<Section>(this, K::PageHeader, QStringLiteral("PageHeader"));
    m_detail = std::make_unique<Section>(this, K::Detail, QStringLiteral("Detail"));
    m_pageFooter = std::make_unique<Section>(this, K::PageFooter, QStringLiteral("PageFooter"));
    m_reportFooter = std::make_unique<Section>(this, K::ReportFooter, QStringLiteral("ReportFooter"));
}

Report::~Report() {
    if (m_preview) {
        VistaPrevia* p = m_preview.data();
        m_preview = nullptr;
        p->desvincular();
        delete p;
    }
    // Clears the instance() slot only while it still points here, so the next instance() call
    // builds a new layout.
    if (m_slot && *m_slot == this) *m_slot = nullptr;
}

Group Report::addGroup(const QString& header, const QString& footer, const QString& column) {
    auto h = std::make_unique<Section>(this, Section::Kind::GroupHeader, header);
    auto f = std::make_unique<Section>(this, Section::Kind::GroupFooter, footer);
    h->groupColumn = column;
    m_groups.emplace_back(std::move(h), std::move(f));
    // The references stay valid as m_groups grows, because they point at heap Sections owned
    // through unique_ptr, not at vector elements.
    return {*m_groups.back().first, *m_groups.back().second};
}

std::vector<Section*> Report::sections() const {
    std::vector<Section*> out{m_reportHeader.get(), m_pageHeader.get()};
    for (const auto& g : m_groups) out.push_back(g.first.get());
    out.push_back(m_detail.get());
    // Footers are walked in reverse: groups A then B print A header, B header, Detail, B footer, A
    // footer.
    for (auto it = m_groups.rbegin(); it != m_groups.rend(); ++it) out.push_back(it->second.get());
    out.push_back(m_pageFooter.get());
    out.push_back(m_reportFooter.get());
    return out;
}

// Scans in printing order, so when two sections share a name the earlier one is returned.
Section& Report::section(const QString& name) const {
    for (Section* s : sections())
        if (s->name().compare(name, Qt::CaseInsensitive) == 0) return *s;
    throw std::logic_error("report layout has no section " + name.toStdString());
}

void Report::registrar(Control* c) {
    // Lower-casing the key makes "fTotal" and "FTOTAL" the same name, both for this duplicate
    // check and for findControl.
    const QString k = c->name().toLower();
    if (m_controls.contains(k))
        throw std::logic_error("report layout has two controls named " + c->name().toStdString());
    m_controls.insert(k, c);
}

Control* Report::findControl(const QString& name) const { return m_controls.value(name.toLower()); }

Control& Report::control(const QString& name) const {
    Control* c = findControl(name);
    if (!c) throw std::logic_error("report layout has no control " + name.toStdString());
    return *c;
}

namespace {
template <class T>
T& deClase(Control& c, Control::Kind k) {
    // The kind is checked before the static_cast, so asking field() for a Label throws instead of
    // casting to the wrong type.
    if (c.kind() != k)
        throw std::logic_error("report control " + c.name().toStdString() + " is of another kind");
    return static_cast<T&>(c);
}
}  // namespace

Label& Report::label(const QString& n) const { return deClase<Label>(control(n), Control::Kind::Label); }
Field& Report::field(const QString& n) const { return deClase<Field>(control(n), Control::Kind::Field); }
Line& Report::line(const QString& n) const { return deClase<Line>(control(n), Control::Kind::Line); }
Shape& Report::shape(const QString& n) const { return deClase<Shape>(control(n), Control::Kind::Shape); }
Picture& Report::picture(const QString& n) const {
    return deClase<Picture>(control(n), Control::Kind::Picture);
}
SubReport& Report::subReport(const QString& n) const {
    return deClase<SubReport>(control(n), Control::Kind::SubReport);
}

// ---------------------------------------------------------------- running

const Document& Report::run() {
    {
        // The Motor lives only in this block; it is gone before m_ran is set, the preview is
        // refreshed and reportEnd runs.
        Motor motor(*this);
        m_document = motor.paginar();
    }
    m_ran = true;
    // Only a layout being shown with a preview refreshes the window; runs for PDF or printing
    // leave it alone.
    if (m_showing && m_preview) m_preview->mostrar(m_document);
    reportEnd();
    return m_document;
}

// Outside a run these give 0, -1 and a null Campo.
int Report::pageNumber() const { return m_motor ? m_motor->pagina() : 0; }
int Report::currentRow() const { return m_motor ? m_motor->fila() : -1; }
Campo Report::valor(const QString& column) const { return m_motor ? m_motor->valor(column) : Campo(); }

// ---------------------------------------------------------------- preview

void Report::addTool(const QString& caption) {
    // A duplicate caption is ignored; otherwise an open preview rebuilds its toolbar.
    if (m_tools.contains(caption)) return;
    m_tools << caption;
    if (m_preview) m_preview->actualizarHerramientas();
}

void Report::clickTool(const QString& caption) {
    // Signal receivers run before the layout's own toolbarClick override.
    emit toolClicked(caption);
    toolbarClick(caption);
}

void Report::show() {
    m_unloaded = false;
    m_showing = true;
    // A preview is created only when none is open; every call runs the layout again.
    if (!m_preview) m_preview = new VistaPrevia(this);
    run();
}

VistaPrevia* Report::preview() const { return m_preview.data(); }

void Report::unload() {
    m_unloaded = true;
    m_showing = false;
    if (m_preview) {
        VistaPrevia* p = m_preview.data();
        // The pointer is cleared before the window is detached and closed, and deletion waits for
        // the event loop.
        m_preview = nullptr;
        p->desvincular();
        p->close();
        p->deleteLater();
    }
    emit unloaded();
    // A layout from instance() clears its slot and deletes itself; otherwise a fresh() one does
    // so, with m_autoDelete cleared so it schedules deletion once.
    if (m_slot) {
        *m_slot = nullptr;
        m_slot = nullptr;
        deleteLater();
    } else if (m_autoDelete) {
        m_autoDelete = false;
        deleteLater();
    }
}

// For a fresh() layout, closing the window unloads and destroys it.
void Report::previewClosed() {
    m_preview = nullptr;
    m_showing = false;
    if (m_autoDelete) unload();
}

// ----------------------------------------------------------------- output

bool Report::exportPdf(const QString& path) {
    // Pages from an earlier run are reused; design changes show only after run() is called again.
    if (!m_ran) run();
    return EscribirPdf(m_document, path);
}

bool Report::printTo(const QString& printerName) {
    // Through the printing seam, on the layout's own page; run only once
    // the printer is there.
    return SeamImpresion::instance().printOn(printerName, title, [this](QPrinter& printer) {
        if (!m_ran) run();
        // Paper, orientation, title and page range are set from the document before the pages are
        // drawn.
        PrepararImpresora(printer, m_document);
        return Imprimir(m_document, printer);
    });
}

// Does not run: on a layout never run m_document has no pages and Imprimir returns false.
bool Report::print(QPrinter& printer) { return Imprimir(m_document, printer); }

}  // namespace orv::report
