#pragma once
// Sizes in twips (1440 per inch, 15 per pixel at 96 dpi) and colours written
// as &H00BBGGRR& numbers, as the screens and layouts give them.
#include <QColor>
#include <QString>
#include <QVariant>
#include <QWidget>

namespace orv {

constexpr int kTwipsPorPixel = 15;
inline int tw(double twips) { return int(twips / kTwipsPorPixel + 0.5); }
inline int aTwips(int pixels) { return pixels * kTwipsPorPixel; }

// 0x00BBGGRR -> QColor
inline QColor vbColor(quint32 bgr) {
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

// Every window and control carries a Tag text.
inline QString Tag(const QObject* o) { return o ? o->property("Tag").toString() : QString(); }
inline void SetTag(QObject* o, const QString& tag) {
    if (o) o->setProperty("Tag", tag);
}

}  // namespace orv
