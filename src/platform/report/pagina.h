#pragma once
// The page model: what a report run produces and what the preview, the
// printer and PDF files draw. A run lays its pages out once; every item
// carries its place in twips from the paper's top left corner (1440 twips to
// the inch), its own font and colours, and the section and control that
// printed it, so that tests and the Excel export can read the pages back.
#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <vector>

class QPainter;

namespace orv::report {

inline constexpr int kTwipsPorPulgada = 1440;
inline constexpr int kTwipsPorPixel = 15;  // at 96 dots per inch
inline constexpr int kTwipsPorPunto = 20;

enum class Align { Default, Left, Center, Right };
enum class LineStyle { Solid, Dash, Dot, DashDot, DashDotDot, Transparent };
enum class ShapeKind { Rectangle, Ellipse, RoundRect };
enum class SizeMode { Clip, Stretch, Zoom };
enum class Orientation { Portrait, Landscape };

// A font as a layout names it. The families of the layouts are drawn with
// their metric-compatible free fonts (see fuentes.h).
struct Font {
    QString family = QStringLiteral("Arial");
    double size = 10;  // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;
    bool operator==(const Font&) const = default;
};

struct PageSetup {
    Orientation orientation = Orientation::Portrait;
    int paperWidth = 12240;  // letter, as designed (portrait)
    int paperHeight = 15840;
    int marginLeft = 1440;
    int marginRight = 1440;
    int marginTop = 1440;
    int marginBottom = 1440;

    // The paper as it prints: width and height swapped in landscape.
    QSize paper() const {
        return orientation == Orientation::Landscape ? QSize(paperHeight, paperWidth)
                                                     : QSize(paperWidth, paperHeight);
    }
    int printableWidth() const { return paper().width() - marginLeft - marginRight; }
};

// One printed thing on a page.
struct Item {
    enum Kind : quint8 { Text, Line, Box, Picture };
    enum class Deferred : quint8 { None, PageNumber, PageCount };

    Kind kind = Text;
    QString section;  // the band's section
    QString control;  // the control; empty for a section's background
    QRect rect;       // twips on the paper; a line's bounding box

    // Text
    QString text;
    Font font;
    QColor fore = Qt::black;
    QColor back;               // invalid: transparent
    Align align = Align::Left; // resolved: never Default
    bool wrap = true;
    QRect clip;                // non-empty: draw only inside it

    // Line (p1, p2), and the border of a box
    QPoint p1, p2;
    int penWidth = kTwipsPorPixel;
    LineStyle penStyle = LineStyle::Solid;
    // Box: fill is `back`, border colour is `fore`
    ShapeKind shape = ShapeKind::Rectangle;

    // Picture
    QImage image;
    SizeMode sizeMode = SizeMode::Zoom;

    // Page number and page count, filled in once the pages are known.
    Deferred deferred = Deferred::None;
    QString format;

    bool isText() const { return kind == Text; }
    // Moves the item down (or up) on the paper.
    void shift(int dx, int dy);
};

// Where a section's band landed on a page.
struct Band {
    QString section;
    int top = 0;  // twips on the paper
    int height = 0;
};

struct Page {
    int number = 0;  // 1-based
    QSize size;      // twips, as printed
    std::vector<Band> bands;
    std::vector<Item> items;

    // The n-th item printed by a control on this page; nullptr when none.
    const Item* item(const QString& control, int nth = 0) const;
    // The texts of a control on this page, top to bottom.
    QStringList texts(const QString& control) const;
    // The sections of the bands, in printing order.
    QStringList sections() const;
};

struct Document {
    QString title;
    PageSetup setup;
    std::vector<Page> pages;

    int pageCount() const { return int(pages.size()); }
    // The texts of a control over all pages, in printing order.
    QStringList texts(const QString& control) const;
    // The sections of every band of every page, in printing order.
    QStringList sections() const;
    // Every text printed, page by page, in printing order.
    QStringList allTexts() const;
};

// Draws a page. The painter's coordinates must be twips (the caller scales);
// items are drawn in the order of the page.
void PintarPagina(QPainter& painter, const Page& page);

// The alignment and wrapping flags a text item is drawn with in its box.
int BanderasTexto(const Item& it);

}  // namespace orv::report
