/*
 * Writes .xlsx workbooks through libxlsxwriter. Workbook creates a temporary file beside the
 * target and a writer that saves into it. Each Hoja writes cells into one worksheet and turns each
 * Estilo into a cached lxw_format; column widths and formats are gathered per sheet and handed to
 * the writer only in guardar(). guardar() closes the writer and renames the temporary file over
 * the target, which is replaced only after a successful close. After that, every write through the
 * workbook or its sheets throws ErrorLibro.
 */
#include "platform/office/libro.h"

#include "platform/office/error.h"
#include "platform/office/paquete.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QTemporaryFile>
#include <cmath>
#include <cstdio>
#include <vector>
#include <xlsxwriter.h>

namespace orv::office {

// Invalid colours hash as 0, so any two invalid colours hash alike.
size_t qHash(const Estilo& e, size_t seed = 0) {
    return qHashMulti(seed, e.formato, e.relleno.isValid() ? e.relleno.rgba() : 0u,
                      e.fuente.isValid() ? e.fuente.rgba() : 0u, e.negrita);
}

namespace detalle {

struct Columna {
    double ancho = -1;  // -1: the default width
    lxw_format* formato = nullptr;
};

struct DatosHoja {
    lxw_worksheet* hoja = nullptr;
    QString nombre;
    // Keyed by column index, so guardar() hands columns to the writer in ascending order.
    QMap<int, Columna> columnas;
};

}  // namespace detalle

using detalle::DatosHoja;

struct Workbook::Datos {
    QString ruta;
    std::unique_ptr<QTemporaryFile> temporal;
    lxw_workbook* libro = nullptr;
    std::vector<std::unique_ptr<DatosHoja>> hojas;
    QHash<Estilo, lxw_format*> formatos;
    // The last style asked for: runs of cells share one.
    Estilo ultimo;
    lxw_format* ultimoFormato = nullptr;

    // A sheet handle outlives the writer's own data once the book is saved.
    void vivo() const {
        if (!libro) throw ErrorLibro(mensajes::noSeGuardo(ruta, QStringLiteral("el libro ya se guardó")));
    }

    // A simple style gets no format, and repeating the last style skips the hash lookup. Otherwise
    // each distinct style's format is created once and reused. Colours go in without alpha (rgb()
    // & 0xFFFFFF).
    lxw_format* formato(const Estilo& e) {
        if (e.esSimple()) return nullptr;
        if (ultimoFormato && e == ultimo) return ultimoFormato;
        lxw_format*& f = formatos[e];
        if (!f) {
            f = workbook_add_format(libro);
            if (!e.formato.isEmpty()) format_set_num_format(f, e.formato.toUtf8().constData());
            if (e.relleno.isValid()) {
                format_set_pattern(f, LXW_PATTERN_SOLID);
                format_set_bg_color(f, lxw_color_t(e.relleno.rgb() & 0xFFFFFF));
            }
            if (e.fuente.isValid()) format_set_font_color(f, lxw_color_t(e.fuente.rgb() & 0xFFFFFF));
            if (e.negrita) format_set_bold(f);
        }
        ultimo = e;
        ultimoFormato = f;
        return f;
    }
};

namespace {

// A fila or col below 0 names no cell, and the message then shows "?", as for the column settings
// in guardar().
void comprobar(lxw_error err, int fila, int col) {
    if (err == LXW_NO_ERROR) return;
    throw ErrorLibro(QStringLiteral("No se pudo escribir la celda %1 del libro de Excel: %2")
                         .arg(fila >= 0 && col >= 0 ? referenciaCelda(fila, col) : QStringLiteral("?"),
                              QString::fromUtf8(lxw_strerror(err))));
}

// Rows and columns are 0-based here; the message shows them 1-based.
void comprobarPosicion(int fila, int col) {
    if (fila < 0 || fila >= kMaxFilas || col < 0 || col >= kMaxColumnas)
        throw ErrorLibro(QStringLiteral("La celda (fila %1, columna %2) está fuera de la hoja de Excel.")
                             .arg(fila + 1)
                             .arg(col + 1));
}

QString nombreValido(QString nombre) {
    static const QString prohibidos = QStringLiteral("[]:*?/\\");
    for (QChar& c : nombre)
        if (prohibidos.contains(c) || c.unicode() < 0x20) c = u'_';
    nombre = nombre.trimmed();
    while (nombre.startsWith(u'\'')) nombre.remove(0, 1);
    if (nombre.size() > 31) nombre.truncate(31);
    while (nombre.endsWith(u'\'')) nombre.chop(1);
    return nombre;
}

}  // namespace

// The temporary file is ".~<base>-XXXXXX.xlsx" in the target's folder, so the final rename stays
// within one folder.
Workbook::Workbook(const QString& ruta) : d_(std::make_unique<Datos>()) {
    d_->ruta = QFileInfo(ruta).absoluteFilePath();
    const QFileInfo info(d_->ruta);
    d_->temporal = std::make_unique<QTemporaryFile>(info.absolutePath() + QStringLiteral("/.~") +
                                                    info.completeBaseName() + QStringLiteral("-XXXXXX.xlsx"));
    if (!d_->temporal->open())
        throw ErrorLibro(mensajes::noSeGuardo(d_->ruta, d_->temporal->errorString()));
    d_->temporal->close();  // the writer opens it by name when it saves
    d_->libro = workbook_new(QFile::encodeName(d_->temporal->fileName()).constData());
    if (!d_->libro) throw ErrorLibro(mensajes::noSeGuardo(d_->ruta, QStringLiteral("memoria insuficiente")));
}

Workbook::~Workbook() {
    if (d_->libro) lxw_workbook_free(d_->libro);
}

const QString& Workbook::ruta() const { return d_->ruta; }

// A name that is empty after cleaning, or that the writer rejects (a duplicate, for one), is
// replaced by Hoja<n>. Counting starts one past the number of sheets and goes up until a name is
// accepted: with two sheets, "" becomes "Hoja3", or "Hoja4" if that is taken.
Hoja Workbook::agregarHoja(const QString& pedido) {
    if (!d_->libro) throw ErrorLibro(mensajes::noSeGuardo(d_->ruta, QStringLiteral("el libro ya se guardó")));
    QString nombre = nombreValido(pedido);
    const auto aceptable = [&](const QString& n) {
        return !n.isEmpty() &&
               workbook_validate_sheet_name(d_->libro, n.toUtf8().constData()) == LXW_NO_ERROR;
    };
    for (int n = int(d_->hojas.size()) + 1; !aceptable(nombre); ++n)
        nombre = QStringLiteral("Hoja%1").arg(n);
    auto h = std::make_unique<DatosHoja>();
    h->nombre = nombre;
    h->hoja = workbook_add_worksheet(d_->libro, nombre.toUtf8().constData());
    if (!h->hoja) throw ErrorLibro(mensajes::noSeGuardo(d_->ruta, QStringLiteral("memoria insuficiente")));
    d_->hojas.push_back(std::move(h));
    return Hoja(this, d_->hojas.back().get());
}

void Workbook::guardar() {
    if (!d_->libro) throw ErrorLibro(mensajes::noSeGuardo(d_->ruta, QStringLiteral("el libro ya se guardó")));
    // A workbook saved without sheets gets one sheet added.
    if (d_->hojas.empty()) agregarHoja();
    // Widths and formats reach the writer here, once per column, so separate calls of
    // anchoColumnas and estiloColumnas combine on one column. A column given only a format keeps
    // the default width.
    for (const auto& h : d_->hojas)
        for (auto it = h->columnas.cbegin(); it != h->columnas.cend(); ++it) {
            const double ancho = it->ancho >= 0 ? it->ancho : LXW_DEF_COL_WIDTH;
            comprobar(worksheet_set_column(h->hoja, lxw_col_t(it.key()), lxw_col_t(it.key()), ancho,
                                           it->formato),
                      -1, -1);
        }
    lxw_workbook* libro = d_->libro;
    d_->libro = nullptr;  // closing frees it, whatever the outcome
    const lxw_error err = workbook_close(libro);
    if (err != LXW_NO_ERROR)
        throw ErrorLibro(mensajes::noSeGuardo(d_->ruta, QString::fromUtf8(lxw_strerror(err))));

    const QString temporal = d_->temporal->fileName();
    // A new file gets read-write for its owner and read for everyone else; an existing target
    // passes its own permissions to the replacement.
    QFile::Permissions permisos = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser |
                                  QFile::WriteUser | QFile::ReadGroup | QFile::ReadOther;
    if (QFileInfo::exists(d_->ruta)) permisos = QFile::permissions(d_->ruta);
    QFile::setPermissions(temporal, permisos);
    if (std::rename(QFile::encodeName(temporal).constData(), QFile::encodeName(d_->ruta).constData()) != 0)
        throw ErrorLibro(mensajes::noSeGuardo(d_->ruta, QString::fromLocal8Bit(std::strerror(errno))));
    // The file now lives under the target's name, which QTemporaryFile must not remove. If the
    // rename fails, auto-removal stays on.
    d_->temporal->setAutoRemove(false);
}

// ---- Hoja

QString Hoja::nombre() const { return h_->nombre; }

void Hoja::texto(int fila, int col, const QString& texto, const Estilo& estilo) {
    libro_->d_->vivo();
    comprobarPosicion(fila, col);
    // An empty text writes nothing, or a styled blank when the style carries a format.
    if (texto.isEmpty()) {
        if (!estilo.esSimple()) vacia(fila, col, estilo);
        return;
    }
    QByteArray utf8;
    // Text longer than kMaxTextoCelda is cut, one unit shorter when the cut would split a
    // surrogate pair.
    if (texto.size() > kMaxTextoCelda) {
        qsizetype n = kMaxTextoCelda;
        if (texto[n - 1].isHighSurrogate()) --n;
        utf8 = detalle::protegerEscapes(texto.left(n)).toUtf8();
    } else {
        utf8 = detalle::protegerEscapes(texto).toUtf8();
    }
    comprobar(worksheet_write_string(h_->hoja, lxw_row_t(fila), lxw_col_t(col), utf8.constData(),
                                     libro_->d_->formato(estilo)),
              fila, col);
}

void Hoja::numero(int fila, int col, double valor, const Estilo& estilo) {
    libro_->d_->vivo();
    comprobarPosicion(fila, col);
    // NaN and infinities are handled like an empty text.
    if (!std::isfinite(valor)) {
        if (!estilo.esSimple()) vacia(fila, col, estilo);
        return;
    }
    comprobar(worksheet_write_number(h_->hoja, lxw_row_t(fila), lxw_col_t(col), valor,
                                     libro_->d_->formato(estilo)),
              fila, col);
}

void Hoja::vacia(int fila, int col, const Estilo& estilo) {
    libro_->d_->vivo();
    comprobarPosicion(fila, col);
    lxw_format* f = libro_->d_->formato(estilo);
    // A blank cell is written only when it carries a format.
    if (!f) return;
    comprobar(worksheet_write_blank(h_->hoja, lxw_row_t(fila), lxw_col_t(col), f), fila, col);
}

void Hoja::valor(int fila, int col, const QVariant& v, const Estilo& estilo) {
    libro_->d_->vivo();
    // An invalid or null value writes a blank, and only when the style has a format.
    if (!v.isValid() || v.isNull()) {
        comprobarPosicion(fila, col);
        vacia(fila, col, estilo);
        return;
    }
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
        numero(fila, col, v.toDouble(), estilo);
        return;
    case QMetaType::Bool:
        comprobarPosicion(fila, col);
        comprobar(worksheet_write_boolean(h_->hoja, lxw_row_t(fila), lxw_col_t(col), v.toBool(),
                                          libro_->d_->formato(estilo)),
                  fila, col);
        return;
    // Dates are written as serial numbers with dd/mm/yyyy, or dd/mm/yyyy hh:mm for a date-time,
    // unless the style sets a format.
    case QMetaType::QDate: {
        Estilo e = estilo;
        if (e.formato.isEmpty()) e.formato = QStringLiteral("dd/mm/yyyy");
        numero(fila, col, serialDeFecha(v.toDate()), e);
        return;
    }
    case QMetaType::QDateTime: {
        Estilo e = estilo;
        if (e.formato.isEmpty()) e.formato = QStringLiteral("dd/mm/yyyy hh:mm");
        numero(fila, col, serialDeFecha(v.toDateTime()), e);
        return;
    }
    default:
        // An error value is written as its code, as text; any other type is written as its
        // toString() text.
        if (esError(v)) {
            texto(fila, col, v.value<ValorError>().codigo, estilo);
            return;
        }
        texto(fila, col, v.toString(), estilo);
        return;
    }
}

void Hoja::anchoColumna(int col, double ancho) { anchoColumnas(col, col, ancho); }

// Both ends are checked against the sheet's columns. The width is only recorded here and reaches
// the writer in guardar().
void Hoja::anchoColumnas(int primera, int ultima, double ancho) {
    libro_->d_->vivo();
    comprobarPosicion(0, primera);
    comprobarPosicion(0, ultima);
    for (int c = primera; c <= ultima; ++c) h_->columnas[c].ancho = ancho;
}

// A negative width keeps the width already recorded, and the format replaces any earlier one for
// these columns.
void Hoja::estiloColumnas(int primera, int ultima, const Estilo& estilo, double ancho) {
    libro_->d_->vivo();
    comprobarPosicion(0, primera);
    comprobarPosicion(0, ultima);
    lxw_format* f = libro_->d_->formato(estilo);
    for (int c = primera; c <= ultima; ++c) {
        detalle::Columna& col = h_->columnas[c];
        col.formato = f;
        if (ancho >= 0) col.ancho = ancho;
    }
}

// Both corners are checked, and a writer error is reported at the first corner's reference.
void Hoja::combinar(int fila1, int col1, int fila2, int col2, const QString& texto, const Estilo& estilo) {
    libro_->d_->vivo();
    comprobarPosicion(fila1, col1);
    comprobarPosicion(fila2, col2);
    const QByteArray utf8 = detalle::protegerEscapes(texto.left(kMaxTextoCelda)).toUtf8();
    comprobar(worksheet_merge_range(h_->hoja, lxw_row_t(fila1), lxw_col_t(col1), lxw_row_t(fila2),
                                    lxw_col_t(col2), utf8.constData(), libro_->d_->formato(estilo)),
              fila1, col1);
}

}  // namespace orv::office
