/*
 * Maps layout fonts to cached Qt fonts and metrics. entrada finds or builds the cache entry for a
 * font, keyed by family, size rounded to twips and style bits, and first checks the font asked for
 * last. FuenteQt, MetricasFuente and AnchoSumado all go through it, and because entries are never
 * freed the references they return stay valid. AnchoSumado fills an entry's table of advances for
 * codes 0 to 255 on first use and sums from that table afterwards.
 */
#include "platform/report/fuentes.h"

#include <QHash>
#include <array>
#include <cmath>
#include <memory>

namespace orv::report {

namespace {

struct Clave {
    QString familia;
    int tamano;  // twips
    int estilo;
    bool operator==(const Clave&) const = default;
};

size_t qHash(const Clave& c, size_t seed = 0) {
    return qHashMulti(seed, c.familia, c.tamano, c.estilo);
}

struct Entrada {
    QFont fuente;
    std::unique_ptr<QFontMetricsF> metricas;
    std::array<float, 256> anchos{};
    bool conAnchos = false;
};

Clave claveDe(const Font& f) {
    // At 20 twips a point, 10.5 pt gives 210. The style bits are bold 1, italic 2, underline 4 and
    // strikeout 8, so bold italic is 3.
    return {f.family, int(std::lround(f.size * kTwipsPorPunto)),
            (f.bold ? 1 : 0) | (f.italic ? 2 : 0) | (f.underline ? 4 : 0) | (f.strikeout ? 8 : 0)};
}

Entrada& entrada(const Font& f) {
    // Kept for the program's life (never destroyed: fonts must not outlive
    // the application object).
    static auto& cache = *new QHash<Clave, Entrada*>;
    // Runs of text share a font, so the last one answers most questions.
    static Font ultima;
    static Entrada* ultimaEntrada = nullptr;
    // The fast path compares whole fonts. A different font that rounds to the same key still
    // reaches the shared entry through the hash.
    if (ultimaEntrada && f == ultima) return *ultimaEntrada;
    const Clave k = claveDe(f);
    // A miss inserts a null pointer, and the new entry is stored in place through this reference.
    Entrada*& e = cache[k];
    if (!e) {
        e = new Entrada;
        QFont q(FamiliaInstalada(f.family));
        // Clamped so that a size which rounds to zero still gives a valid pixel size.
        q.setPixelSize(std::max(1, k.tamano));
        q.setBold(f.bold);
        q.setItalic(f.italic);
        q.setUnderline(f.underline);
        q.setStrikeOut(f.strikeout);
        q.setHintingPreference(QFont::PreferNoHinting);
        q.setStyleStrategy(QFont::PreferOutline);
        e->fuente = q;
        e->metricas = std::make_unique<QFontMetricsF>(q);
    }
    ultima = f;
    ultimaEntrada = e;
    return *e;
}

}  // namespace

QString FamiliaInstalada(const QString& family) {
    const QString k = family.trimmed().toLower();
    if (k == u"arial narrow") return QStringLiteral("Liberation Sans Narrow");
    if (k == u"times new roman" || k == u"times") return QStringLiteral("Liberation Serif");
    if (k == u"courier new" || k == u"courier") return QStringLiteral("Liberation Mono");
    if (k == u"arial" || k == u"tahoma" || k == u"verdana" || k == u"ms sans serif" ||
        k == u"microsoft sans serif" || k == u"helvetica" || k.isEmpty())
        return QStringLiteral("Liberation Sans");
    return family;
}

const QFont& FuenteQt(const Font& font) { return entrada(font).fuente; }

const QFontMetricsF& MetricasFuente(const Font& font) { return *entrada(font).metricas; }

double AnchoSumado(const Font& font, const QString& text) {
    Entrada& e = entrada(font);
    if (!e.conAnchos) {
        for (int c = 0; c < 256; ++c) e.anchos[c] = float(e.metricas->horizontalAdvance(QChar(c)));
        e.conAnchos = true;
    }
    double suma = 0;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        // Returns at the first character outside the table, so the caller measures the text for
        // real.
        if (u > 255) return -1;
        suma += e.anchos[u];
    }
    return suma;
}

}  // namespace orv::report
