/*
 * Provides the page model's helpers and paints a page. Item::shift moves an item's geometry, and
 * Page and Document gather texts and section names in page order. PintarPagina draws each item on
 * a QPainter in the twip coordinates it was given. It remembers the last font and pen color it set
 * and changes them only when they differ; each step that changes the pen or restores the painter
 * state clears that memory.
 */
#include "platform/report/pagina.h"

#include <QPainter>

#include "platform/report/fuentes.h"

namespace orv::report {

void Item::shift(int dx, int dy) {
    rect.translate(dx, dy);
    // An empty clip stands for no clip and stays as it is.
    if (!clip.isEmpty()) clip.translate(dx, dy);
    p1 += QPoint(dx, dy);
    p2 += QPoint(dx, dy);
}

const Item* Page::item(const QString& control, int nth) const {
    for (const Item& it : items)
        if (it.control.compare(control, Qt::CaseInsensitive) == 0 && nth-- == 0) return &it;
    return nullptr;
}

QStringList Page::texts(const QString& control) const {
    QStringList out;
    for (const Item& it : items)
        if (it.kind == Item::Text && it.control.compare(control, Qt::CaseInsensitive) == 0)
            out << it.text;
    return out;
}

QStringList Page::sections() const {
    QStringList out;
    for (const Band& b : bands) out << b.section;
    return out;
}

QStringList Document::texts(const QString& control) const {
    QStringList out;
    for (const Page& p : pages) out << p.texts(control);
    return out;
}

QStringList Document::sections() const {
    QStringList out;
    for (const Page& p : pages) out << p.sections();
    return out;
}

QStringList Document::allTexts() const {
    QStringList out;
    for (const Page& p : pages)
        for (const Item& it : p.items)
            if (it.kind == Item::Text) out << it.text;
    return out;
}

namespace {

Qt::PenStyle estiloPluma(LineStyle s) {
    switch (s) {
    case LineStyle::Solid: return Qt::SolidLine;
    case LineStyle::Dash: return Qt::DashLine;
    case LineStyle::Dot: return Qt::DotLine;
    case LineStyle::DashDot: return Qt::DashDotLine;
    case LineStyle::DashDotDot: return Qt::DashDotDotLine;
    case LineStyle::Transparent: return Qt::NoPen;
    }
    return Qt::SolidLine;
}

QPen pluma(const Item& it) {
    // A transparent style gives no pen whatever the color; an invalid color draws black.
    if (it.penStyle == LineStyle::Transparent) return QPen(Qt::NoPen);
    QPen p(it.fore.isValid() ? it.fore : QColor(Qt::black));
    p.setWidth(std::max(1, it.penWidth));
    p.setStyle(estiloPluma(it.penStyle));
    p.setCapStyle(Qt::FlatCap);
    return p;
}

void pintarImagen(QPainter& p, const Item& it) {
    if (it.image.isNull() || it.rect.isEmpty()) return;
    const QRectF r(it.rect);
    switch (it.sizeMode) {
    case SizeMode::Stretch:
        p.drawImage(r, it.image);
        break;
    case SizeMode::Zoom: {
        // A 200x100 image in a 1000x1000 box is scaled to 1000x500 and centered, 250 from the top.
        QSizeF s = QSizeF(it.image.size()).scaled(r.size(), Qt::KeepAspectRatio);
        QRectF dst(QPointF(0, 0), s);
        dst.moveCenter(r.center());
        p.drawImage(dst, it.image);
        break;
    }
    case SizeMode::Clip: {
        p.save();
        p.setClipRect(r, Qt::IntersectClip);
        // The image keeps its natural size, converted from pixels to twips, from the box's top
        // left corner, and is cut at the box.
        p.drawImage(QRectF(r.topLeft(), QSizeF(it.image.size()) * kTwipsPorPixel), it.image);
        p.restore();
        break;
    }
    }
}

}  // namespace

int BanderasTexto(const Item& it) {
    int f = Qt::AlignTop;
    switch (it.align) {
    case Align::Center: f |= Qt::AlignHCenter; break;
    case Align::Right: f |= Qt::AlignRight; break;
    // Any alignment other than Center or Right draws left.
    default: f |= Qt::AlignLeft; break;
    }
    if (it.wrap) f |= Qt::TextWordWrap;
    return f;
}

void PintarPagina(QPainter& p, const Page& page) {
    // Fonts are compared by value, so consecutive texts with equal fonts set the font once.
    const Font* fuenteActual = nullptr;
    QColor tintaActual;
    for (const Item& it : page.items) {
        switch (it.kind) {
        case Item::Text: {
            if (it.back.isValid() && it.back.alpha() > 0) p.fillRect(it.rect, it.back);
            if (it.text.isEmpty()) break;
            if (!fuenteActual || !(*fuenteActual == it.font)) {
                p.setFont(FuenteQt(it.font));
                fuenteActual = &it.font;
            }
            // An invalid fore equals the initial invalid tintaActual, so the NoPen test still
            // makes sure a pen gets set.
            if (it.fore != tintaActual || p.pen().style() == Qt::NoPen) {
                p.setPen(it.fore);
                tintaActual = it.fore;
            }
            // The engine decided what a text shows: its whole lines, cut by
            // `clip` where it set one. The box alone cuts nothing, so a box
            // lower than its line prints the line whole.
            const int banderas = BanderasTexto(it) | Qt::TextDontClip;
            if (!it.clip.isEmpty()) {
                p.save();
                p.setClipRect(it.clip, Qt::IntersectClip);
                p.drawText(QRectF(it.rect), banderas, it.text);
                p.restore();
                // restore brings back the earlier font and pen, so the memory is cleared.
                fuenteActual = nullptr;
                tintaActual = QColor();
            } else {
                p.drawText(QRectF(it.rect), banderas, it.text);
            }
            break;
        }
        case Item::Line:
            if (it.penStyle == LineStyle::Transparent) break;
            p.setPen(pluma(it));
            p.drawLine(it.p1, it.p2);
            tintaActual = QColor();
            break;
        case Item::Box: {
            p.setPen(pluma(it));
            p.setBrush(it.back.isValid() ? QBrush(it.back) : QBrush(Qt::NoBrush));
            const QRect r = it.rect;
            if (it.shape == ShapeKind::Ellipse) p.drawEllipse(r);
            else if (it.shape == ShapeKind::RoundRect) {
                // The radius is 10% of the shorter side: 1000x400 gives 40.
                const qreal radio = std::min(r.width(), r.height()) * 0.1;
                p.drawRoundedRect(r, radio, radio);
            } else if (it.penStyle == LineStyle::Transparent) p.fillRect(r, p.brush());
            else p.drawRect(r);
            // The brush is cleared so that later boxes without a back color are not filled.
            p.setBrush(Qt::NoBrush);
            tintaActual = QColor();
            break;
        }
        case Item::Picture:
            pintarImagen(p, it);
            break;
        }
    }
}

}  // namespace orv::report
