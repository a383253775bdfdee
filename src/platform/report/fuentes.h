#pragma once
// The fonts that layouts name (Arial Narrow, Times New Roman, Tahoma,
// Courier New, Arial) drawn with the installed metric-compatible free fonts
// (Liberation Sans Narrow, Liberation Serif, Liberation Sans, Liberation
// Mono), so that text measures as the layouts were designed.
//
// The fonts are sized in twips (a point is 20 twips), the unit of the page
// model: drawn on a painter whose coordinates are twips they print at their
// size in points on any device.
#include <QFont>
#include <QFontMetricsF>

#include "platform/report/pagina.h"

namespace orv::report {

// The installed family that stands for a family a layout names.
QString FamiliaInstalada(const QString& family);

// The Qt font of a layout font, its pixel size in twips. Kept in a cache:
// the reference stays valid for the program's life.
const QFont& FuenteQt(const Font& font);
const QFontMetricsF& MetricasFuente(const Font& font);

// The width of a text as the sum of its characters' advances (no kerning),
// in twips: a quick bound to spare shaping texts that plainly fit. -1 when
// the text has characters beyond Latin-1.
double AnchoSumado(const Font& font, const QString& text);

}  // namespace orv::report
