#pragma once
// Banded report layouts: a layout is a class derived from Report whose
// constructor describes its sections and controls the way the design tables
// read (places and sizes in twips, from the section's top left corner), and
// whose overrides and format handlers hold its behaviour. A run lays the
// pages out once into the page model (pagina.h); the preview window, the
// printer and PDF files draw that model.
//
//   class ArEjemplo : public Report {
//   public:
//       ArEjemplo() {
//           title = "Ejemplo";
//           defaultFont = {"Arial Narrow", 8.5};
//           auto& ph = pageHeader();
//           ph.height = 600;
//           ph.label("lTitulo", "EJEMPLO", 1530, 0, 9270, 360).size(12).bold();
//           auto& d = detail();
//           d.height = 225;
//           d.field("fTotal", "Total", 9270, 0, 1080, 180).format("#,##0.00");
//       }
//   protected:
//       void reportStart() override { pageSettings.marginLeft = 360; }
//   };
//
// Sections print in this order: ReportHeader, PageHeader, the group headers
// from the outermost inwards, Detail (once per row), the group footers from
// the innermost outwards, PageFooter (at the bottom of every page),
// ReportFooter (once, after the last row, before the last page footer).
#include <QHash>
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/db/command.h"
#include "platform/db/recordset.h"
#include "platform/report/pagina.h"

class QPrinter;

namespace orv::report {

class Report;
class Section;
class VistaPrevia;
class Motor;

// A colour written as the layouts' hexadecimal literals (&H00BBGGRR&, blue
// in the high byte): ColorVB(0xC0C0C0) is silver, ColorVB(0xFF0000) blue.
inline QColor ColorVB(quint32 bgr) {
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

class Control {
public:
    enum class Kind { Label, Field, Line, Shape, Picture, SubReport };
    virtual ~Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    Kind kind() const { return m_kind; }
    const QString& name() const { return m_name; }
    Section& section() const { return *m_section; }

    int left = 0, top = 0, width = 0, height = 0;  // twips in the section
    bool visible = true;
    std::optional<Font> textFont;  // unset: the report's defaultFont
    QColor foreColor = Qt::black;  // text, line and border colour
    QColor backColor;              // invalid: transparent
    Align alignment = Align::Default;  // Default: numbers right, text left
    bool wordWrap = true;
    bool canGrow = false;  // a text taller than its box makes the band grow

protected:
    Control(Kind kind, QString name, Section* section, int l, int t, int w, int h)
        : left(l), top(t), width(w), height(h), m_kind(kind), m_name(std::move(name)),
          m_section(section) {}

private:
    Kind m_kind;
    QString m_name;
    Section* m_section;
};

// Chained setters shared by every kind of control.
template <class D>
class ControlT : public Control {
public:
    D& hide() { visible = false; return self(); }
    D& show(bool v = true) { visible = v; return self(); }
    D& font(const QString& family, double size, bool bold = false) {
        textFont = Font{family, size, bold};
        return self();
    }
    D& size(double points) { ownFont().size = points; return self(); }
    D& bold(bool b = true) { ownFont().bold = b; return self(); }
    D& italic(bool b = true) { ownFont().italic = b; return self(); }
    D& underline(bool b = true) { ownFont().underline = b; return self(); }
    D& align(Align a) { alignment = a; return self(); }
    D& right() { return align(Align::Right); }
    D& center() { return align(Align::Center); }
    D& leftAligned() { return align(Align::Left); }
    D& fore(const QColor& c) { foreColor = c; return self(); }
    D& back(const QColor& c) { backColor = c; return self(); }
    D& wrap(bool w) { wordWrap = w; return self(); }
    D& grow(bool g = true) { canGrow = g; return self(); }

protected:
    using Control::Control;

private:
    D& self() { return static_cast<D&>(*this); }
    Font& ownFont();
};

class Label : public ControlT<Label> {
public:
    Label(QString name, Section* s, QString caption, int l, int t, int w, int h)
        : ControlT(Kind::Label, std::move(name), s, l, t, w, h), caption(std::move(caption)) {}
    QString caption;
};

enum class SummaryType { None, GrandTotal, SubTotal, PageCount };
enum class SummaryFunc { Sum, Count, Avg, Min, Max };
enum class SummaryRunning { None, Group, All };

// A field's summary. SubTotal covers the rows of the current instance of a
// group (the named group header, or the group of the field's own section);
// GrandTotal the rows of the run. Running Group or All sums from the start
// of the group or of the run up to the current row. PageCount with running
// All prints the current page number, with running None the page count.
struct Summary {
    SummaryType type = SummaryType::None;
    SummaryFunc func = SummaryFunc::Sum;
    SummaryRunning running = SummaryRunning::None;
    QString group;  // the group header's name
};

class Field : public ControlT<Field> {
public:
    Field(QString name, Section* s, QString column, int l, int t, int w, int h)
        : ControlT(Kind::Field, std::move(name), s, l, t, w, h), dataField(std::move(column)) {}

    QString dataField;     // the result column (any letter case)
    QString outputFormat;  // picture format (formato.h)
    Summary summary;
    // What the field prints. Bound fields get it from the current row when
    // their section is formatted (before its format handler, which may
    // change it); a field without a column prints what the caller set.
    QString text;
    QVariant value;  // the value behind `text` during a run

    Field& format(const QString& f) { outputFormat = f; return *this; }
    Field& setText(const QString& t) { text = t; return *this; }
    // The sum of the column over the group named, or over the run when no
    // group is named (and the field is not in a group section).
    Field& sum(const QString& group = {});
    Field& summarize(SummaryType type, SummaryFunc func = SummaryFunc::Sum,
                     SummaryRunning running = SummaryRunning::None, const QString& group = {});
    Field& pageNumber();
    Field& pageCount();
};

class Line : public ControlT<Line> {
public:
    Line(QString name, Section* s, int x1, int y1, int x2, int y2);
    int x1, y1, x2, y2;
    int lineWeight = kTwipsPorPixel;  // twips
    LineStyle lineStyle = LineStyle::Solid;

    Line& weight(int pixels) { lineWeight = pixels * kTwipsPorPixel; return *this; }
    Line& style(LineStyle s) { lineStyle = s; return *this; }
    Line& dotted() { return style(LineStyle::Dot); }
};

class Shape : public ControlT<Shape> {
public:
    Shape(QString name, Section* s, int l, int t, int w, int h)
        : ControlT(Kind::Shape, std::move(name), s, l, t, w, h) {}
    ShapeKind shape = ShapeKind::Rectangle;
    int lineWeight = kTwipsPorPixel;
    LineStyle lineStyle = LineStyle::Solid;

    Shape& shapeKind(ShapeKind k) { shape = k; return *this; }
    Shape& fill(const QColor& c) { backColor = c; return *this; }
    Shape& weight(int pixels) { lineWeight = pixels * kTwipsPorPixel; return *this; }
    Shape& style(LineStyle s) { lineStyle = s; return *this; }
};

class Picture : public ControlT<Picture> {
public:
    Picture(QString name, Section* s, int l, int t, int w, int h)
        : ControlT(Kind::Picture, std::move(name), s, l, t, w, h) {}
    QImage picture;  // a null image prints nothing
    SizeMode sizeMode = SizeMode::Zoom;

    Picture& image(const QImage& img) { picture = img; return *this; }
    Picture& mode(SizeMode m) { sizeMode = m; return *this; }
};

// A sub-layout printed inside a band: its report header, groups, details
// and report footer (its page header and footer are not printed), run from
// its own data source each time the band is formatted. The band grows with
// it, and the controls below it move down.
class SubReport : public ControlT<SubReport> {
public:
    SubReport(QString name, Section* s, int l, int t, int w, int h)
        : ControlT(Kind::SubReport, std::move(name), s, l, t, w, h) {}
    std::shared_ptr<Report> report;

    // A new instance of a layout as the object of this control.
    template <class T, class... A>
    T& create(A&&... args) {
        auto r = std::make_shared<T>(std::forward<A>(args)...);
        T& ref = *r;
        report = std::move(r);
        return ref;
    }
};

class Section {
public:
    enum class Kind { ReportHeader, PageHeader, GroupHeader, Detail, GroupFooter, PageFooter, ReportFooter };
    Section(Report* report, Kind kind, QString name) : m_report(report), m_kind(kind), m_name(std::move(name)) {}
    Section(const Section&) = delete;
    Section& operator=(const Section&) = delete;

    Kind kind() const { return m_kind; }
    const QString& name() const { return m_name; }
    Report& report() const { return *m_report; }

    int height = 0;                 // twips
    QColor backColor = Qt::white;
    bool opaque = false;            // paints backColor behind the band
    bool visible = true;
    bool canGrow = true;            // grows with sub-layouts and growing texts
    bool newPageBefore = false;
    bool newPageAfter = false;
    QString groupColumn;            // group header: the column it breaks on
    bool repeatOnNewPage = false;   // group header: printed again on a page its group continues on

    // Called each time a band of this section is formatted, after its fields
    // took the current row's values and before it prints.
    std::function<void(Section&)> onFormat;

    Label& label(const QString& name, const QString& caption, int l, int t, int w, int h);
    Field& field(const QString& name, const QString& column, int l, int t, int w, int h);
    Line& line(const QString& name, int x1, int y1, int x2, int y2);
    Shape& shape(const QString& name, int l, int t, int w, int h);
    Picture& picture(const QString& name, int l, int t, int w, int h);
    SubReport& subReport(const QString& name, int l, int t, int w, int h);

    const std::vector<std::unique_ptr<Control>>& controls() const { return m_controls; }

private:
    template <class T, class... A>
    T& add(A&&... args);

    Report* m_report;
    Kind m_kind;
    QString m_name;
    std::vector<std::unique_ptr<Control>> m_controls;
};

struct Group {
    Section& header;
    Section& footer;
};

// The data control of a layout (`dcRepo`): a command run on a connection of
// its own when the layout runs, or a result handed over directly.
struct DataControl {
    QString connectionString;
    Command source;
    std::optional<Recordset> recordset;

    void set(const QString& cadena, const Command& command) {
        connectionString = cadena;
        source = command;
        recordset.reset();
    }
    void set(Recordset rs) { recordset = std::move(rs); }
    // Whether the layout reads rows at all; an unbound layout prints one
    // detail band.
    bool bound() const;
    // The rows: the handed result, or the command's (raises DbError).
    Recordset read() const;
};

class Report : public QObject {
    Q_OBJECT
public:
    explicit Report(QObject* parent = nullptr);
    ~Report() override;

    // ---- design
    QString title;          // the preview window's caption
    Font defaultFont;       // for controls that name no font
    PageSetup pageSettings;
    int printWidth = 0;     // design width; 0: the printable width
    QString tag;            // a value the caller hands to the layout
    DataControl dcRepo;

    Section& reportHeader() { return *m_reportHeader; }
    Section& pageHeader() { return *m_pageHeader; }
    Section& detail() { return *m_detail; }
    Section& pageFooter() { return *m_pageFooter; }
    Section& reportFooter() { return *m_reportFooter; }
    // A group, nested inside the groups added before it. An empty column
    // makes a group whose header and footer print once, around all rows.
    Group addGroup(const QString& header, const QString& footer, const QString& column = {});
    // Every section in printing order.
    std::vector<Section*> sections() const;

    // Sections and controls by name, in any letter case. A name the layout
    // lacks is a programming error: std::logic_error.
    Section& section(const QString& name) const;
    Control& control(const QString& name) const;
    Control* findControl(const QString& name) const;
    Label& label(const QString& name) const;
    Field& field(const QString& name) const;
    Line& line(const QString& name) const;
    Shape& shape(const QString& name) const;
    Picture& picture(const QString& name) const;
    SubReport& subReport(const QString& name) const;

    // ---- running
    // Lays the pages out (report start, data, bands, page numbers), then
    // shows them in the open preview and calls reportEnd(). Errors of the
    // data source raise DbError.
    const Document& run();
    const Document& document() const { return m_document; }
    // During a run: the page being laid out (1-based), the current row and
    // its values (a null field when there is no row or no such column).
    int pageNumber() const;
    int currentRow() const;
    Campo valor(const QString& column) const;
    bool isRunning() const { return m_motor != nullptr; }

    // ---- preview
    // Tools added to the preview's toolbar, by caption (one per caption);
    // their clicks reach toolbarClick().
    void addTool(const QString& caption);
    const QStringList& tools() const { return m_tools; }
    void clickTool(const QString& caption);

    // Runs and shows the layout in its own preview window (reused while
    // open). Not modal: returns at once.
    void show();
    VistaPrevia* preview() const;
    // Unloads the layout: closes its preview; a layout owned by instance()
    // or fresh() is destroyed, so the next use starts from its design.
    void unload();

    // ---- output without a preview
    // Writes the pages to a PDF file (running first when never run).
    bool exportPdf(const QString& path);
    // Prints every page on the printer named, without a dialog, through the
    // printing seam; false when the workstation has no such printer.
    bool printTo(const QString& printerName);
    // Prints on a printer already set up (the preview's print).
    bool print(QPrinter& printer);

    // The layout's single instance, created on first use.
    template <class T>
    static T& instance() {
        static QPointer<Report> slot;
        if (!slot) {
            auto* r = new T;
            r->m_slot = &slot;
            slot = r;
        }
        return static_cast<T&>(*slot);
    }
    // A new instance that is destroyed when its preview closes.
    template <class T, class... A>
    static T* fresh(A&&... args) {
        auto* r = new T(std::forward<A>(args)...);
        r->m_autoDelete = true;
        return r;
    }

signals:
    void toolClicked(const QString& caption);
    void unloaded();

protected:
    // Events of a run, for layouts to override.
    virtual void reportStart() {}
    virtual void pageStart(int page) { Q_UNUSED(page) }
    virtual void toolbarClick(const QString& caption) { Q_UNUSED(caption) }
    virtual void reportEnd() {}

private:
    friend class Section;
    friend class Motor;
    friend class VistaPrevia;

    void registrar(Control* c);
    void previewClosed();

    std::unique_ptr<Section> m_reportHeader, m_pageHeader, m_detail, m_pageFooter, m_reportFooter;
    std::vector<std::pair<std::unique_ptr<Section>, std::unique_ptr<Section>>> m_groups;
    QHash<QString, Control*> m_controls;  // lower-case name
    Document m_document;
    bool m_ran = false;
    Motor* m_motor = nullptr;
    QStringList m_tools;
    QPointer<VistaPrevia> m_preview;
    bool m_showing = false;
    bool m_unloaded = false;
    bool m_autoDelete = false;
    QPointer<Report>* m_slot = nullptr;
};

template <class D>
Font& ControlT<D>::ownFont() {
    if (!textFont) textFont = section().report().defaultFont;
    return *textFont;
}

template <class T, class... A>
T& Section::add(A&&... args) {
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T& ref = *c;
    m_controls.push_back(std::move(c));
    m_report->registrar(&ref);
    return ref;
}

}  // namespace orv::report
