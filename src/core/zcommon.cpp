/*
 * Holds the resources that several windows share. ListaImagenes keeps three parallel vectors of
 * the same length: pictures, keys and pending drawing routines. An image given as a routine is
 * drawn the first time Imagen asks for it, and the routine is then dropped. DialogoArchivos turns
 * the older "name|pattern" filters into Qt's form before asking the seam for a file. The built-in
 * pictures are painted in code. zCommon::Cargar puts them all in the list as deferred images, so
 * each is painted only when first shown. The zCommon window owns the version timer and wires its
 * tick to ChequeoVersionPeriodica.
 */
#include "core/zcommon.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "core/sistema.h"
#include "core/version.h"

namespace orv {

// ---------------------------------------------------------------- image list

QPixmap ListaImagenes::Imagen(int n) const {
    // Numbers are 1-based: image n lives at index n - 1, and 0, negatives or anything past Count()
    // give a null pixmap.
    if (n < 1 || n > Count()) return QPixmap();
    // The routine is called at most once, because it is cleared right after drawing. The members
    // are mutable so that this const lookup can fill the cache.
    if (m_dibujar[n - 1]) {
        m_imagenes[n - 1] = m_dibujar[n - 1]();
        m_dibujar[n - 1] = nullptr;
        ++m_dibujadas;
    }
    return m_imagenes[n - 1];
}

QPixmap ListaImagenes::Imagen(const QString& key) const {
    const int i = m_keys.indexOf(key);
    // An empty key never matches. Images added without a key all carry an empty key, so looking
    // one up would otherwise always return the first of them. With duplicate keys, the first one
    // wins.
    return i >= 0 && !key.isEmpty() ? Imagen(i + 1) : QPixmap();
}

QString ListaImagenes::Key(int n) const { return n >= 1 && n <= Count() ? m_keys[n - 1] : QString(); }

int ListaImagenes::Agregar(const QPixmap& imagen, const QString& key) {
    // All three vectors grow together, which keeps index n - 1 meaning the same image in each.
    m_imagenes.append(imagen);
    m_keys.append(key);
    m_dibujar.append(nullptr);
    // The new Count() is the number of the image just added. The first image added to an empty
    // list gets 1.
    return Count();
}

int ListaImagenes::AgregarDiferida(std::function<QPixmap()> dibujar, const QString& key) {
    m_imagenes.append(QPixmap());
    m_keys.append(key);
    m_dibujar.append(std::move(dibujar));
    return Count();
}

int ListaImagenes::Poner(int n, const QString& key, const QPixmap& imagen) {
    // A number outside the list appends instead. With 26 images, Poner(27, ...) and Poner(40, ...)
    // both append and return 27.
    if (n < 1 || n > Count()) return Agregar(imagen, key);
    m_imagenes[n - 1] = imagen;
    m_keys[n - 1] = key;
    // A routine still pending is dropped, so a later Imagen call cannot paint over the picture put
    // here.
    m_dibujar[n - 1] = nullptr;
    return n;
}

// ---------------------------------------------------------------- file dialog

namespace {

// "Excel|*.xls|Todos|*.*" -> "Excel (*.xls);;Todos (*.*)"; a Qt filter stays.
QString FiltroQt(const QString& filtro) {
    // A filter without '|' is taken to be in Qt's form already and is passed through unchanged.
    if (!filtro.contains('|')) return filtro;
    const QStringList p = filtro.split('|');
    QStringList out;
    // Parts are read in pairs of description and pattern, and an odd last part without a pattern
    // is dropped. "Excel|*.xls;*.xlsx" gives "Excel (*.xls *.xlsx)", because the ';' between
    // patterns becomes the space Qt expects. A description that already holds '(' is kept as it
    // is.
    for (int i = 0; i + 1 < p.size(); i += 2) {
        const QString patron = QString(p[i + 1]).replace(';', ' ');
        out << (p[i].contains('(') ? p[i] : p[i] + QStringLiteral(" (") + patron + ')');
    }
    return out.join(QStringLiteral(";;"));
}

}  // namespace

bool DialogoArchivos::mostrar(bool guardar) {
    FileDialogRequest r;
    r.title = DialogTitle;
    r.filter = FiltroQt(Filter);
    // The current FileName is offered as the default, so a caller can preset it.
    r.defaultName = FileName;
    r.save = guardar;
    const QString elegido = Seam::instance().fileDialog(r);
    // An empty answer is taken as cancel, and FileName keeps its old value.
    if (elegido.isEmpty()) return false;
    FileName = elegido;
    return true;
}

bool DialogoArchivos::ShowOpen() { return mostrar(false); }
bool DialogoArchivos::ShowSave() { return mostrar(true); }

// ---------------------------------------------------------------- built-in images

namespace {

// Every built-in picture starts from a transparent canvas, so only what is painted shows over a
// page.
QPixmap lienzo(int w, int h) {
    QPixmap p(w, h);
    p.fill(Qt::transparent);
    return p;
}

// Image 1 is a 32 x 32 rounded square with a vertical gradient and a ring.
QPixmap Icono() {
    QPixmap p = lienzo(32, 32);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fondo(0, 0, 0, 32);
    fondo.setColorAt(0, QColor(0x1F, 0x5F, 0xA8));
    fondo.setColorAt(1, QColor(0x0E, 0x3A, 0x6E));
    g.setBrush(fondo);
    g.setPen(Qt::NoPen);
    g.drawRoundedRect(QRectF(1, 1, 30, 30), 6, 6);
    g.setPen(QPen(QColor(0xF2, 0x9A, 0x1F), 4));
    g.setBrush(Qt::NoBrush);
    g.drawEllipse(QRectF(7, 7, 18, 18));
    return p;
}

// A company logo: a round mark with the initial, the name and a line below.
QPixmap Logo(const QString& nombre, const QString& linea, QColor principal, QColor acento) {
    // All logos share one 360 x 160 canvas.
    QPixmap p = lienzo(360, 160);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setRenderHint(QPainter::TextAntialiasing);
    // The mark: a ring in the main colour around an accent dot.
    g.setPen(QPen(principal, 12));
    g.setBrush(Qt::NoBrush);
    g.drawEllipse(QRectF(20, 36, 88, 88));
    g.setPen(Qt::NoPen);
    g.setBrush(acento);
    g.drawEllipse(QRectF(50, 66, 28, 28));
    g.setBrush(acento);
    QPainterPath hoja;
    hoja.moveTo(96, 30);
    hoja.quadTo(124, 28, 118, 58);
    hoja.quadTo(96, 56, 96, 30);
    g.drawPath(hoja);
    // The name and its line.
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(true);
    // Long names get a smaller font so that they fit the 230-wide text box. "ORVANTA ONE" (11
    // characters) is drawn at 30 px, and "ORVANTA" (7 characters) at 40 px.
    f.setPixelSize(nombre.size() > 9 ? 30 : 40);
    g.setFont(f);
    g.setPen(principal);
    g.drawText(QRectF(126, 36, 230, 56), Qt::AlignLeft | Qt::AlignVCenter, nombre);
    QFont s(QStringLiteral("DejaVu Sans"));
    s.setPixelSize(15);
    s.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
    g.setFont(s);
    g.setPen(acento.darker(115));
    g.drawText(QRectF(128, 92, 230, 26), Qt::AlignLeft | Qt::AlignVCenter, linea);
    g.setPen(QPen(acento, 3));
    g.drawLine(QPointF(128, 90), QPointF(340, 90));
    return p;
}

// A mark of the printed order: a framed word, half transparent, for use as
// a watermark over the page.
QPixmap Sello(const QString& texto, QColor color) {
    QPixmap p = lienzo(640, 180);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setRenderHint(QPainter::TextAntialiasing);
    // Alpha 150 of 255 leaves the stamp partly see-through, so the page text under it stays
    // readable.
    color.setAlpha(150);
    g.setPen(QPen(color, 10));
    g.setBrush(Qt::NoBrush);
    g.drawRoundedRect(QRectF(10, 10, 620, 160), 24, 24);
    g.setPen(QPen(color, 3));
    g.drawRoundedRect(QRectF(26, 26, 588, 128), 16, 16);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(true);
    // As with the logos, texts of more than 9 characters use a smaller font. "AUTORIZADA" (10
    // characters) is drawn at 78 px and "COPIA" at 92 px.
    f.setPixelSize(texto.size() > 9 ? 78 : 92);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 4);
    g.setFont(f);
    g.setPen(color);
    g.drawText(QRectF(26, 26, 588, 128), Qt::AlignCenter, texto);
    return p;
}

}  // namespace

QPixmap ImagenIncluida(int n) {
    const QColor azul(0x1F, 0x4E, 0x8C), naranja(0xF0, 0x8A, 0x1C), verde(0x2E, 0x7D, 0x32),
        rojo(0xC6, 0x28, 0x28), gris(0x60, 0x60, 0x60), vino(0x8E, 0x24, 0x4A), cafe(0x6D, 0x4C, 0x41),
        azulClaro(0x02, 0x77, 0xBD), morado(0x5E, 0x35, 0xB1), turquesa(0x00, 0x83, 0x8F);
    const QString g = QStringLiteral("ORVANTA");
    // Each call paints a new picture. Numbers outside 1 to 26 give a null pixmap.
    switch (n) {
    case 1: return Icono();
    case 2: return Logo(g, QStringLiteral("DISTRIBUIDORA"), azul, naranja);
    case 3: return Logo(QStringLiteral("ORVANTA ONE"), QStringLiteral("GRUPO CORPORATIVO"), azul, verde);
    case 4: return Sello(QStringLiteral("ORIGINAL"), azul);
    case 5: return Logo(g, QStringLiteral("AGENCIA NORTE"), azul, turquesa);
    case 6: return Logo(g, QStringLiteral("AGENCIA SUR"), azul, verde);
    case 7: return Logo(g, QStringLiteral("AGENCIA OCCIDENTE"), azul, vino);
    case 8: return Logo(g, QStringLiteral("AGENCIA ORIENTE"), azul, morado);
    case 9: return Sello(QStringLiteral("NOT VALID!"), rojo);
    case 10: return Sello(QStringLiteral("COPIA"), gris);
    case 11: return Sello(QStringLiteral("ANULADA"), rojo);
    case 12: return Sello(QStringLiteral("AUTORIZADA"), verde);
    case 13: return Sello(QStringLiteral("PENDIENTE"), naranja);
    case 14: return Sello(QStringLiteral("RECHAZADA"), rojo);
    case 15: return Sello(QStringLiteral("BORRADOR"), gris);
    case 16: return Sello(QStringLiteral("CERRADA"), cafe);
    case 17: return Logo(QStringLiteral("ALIMENTOS"), QStringLiteral("ORVANTA"), verde, naranja);
    case 18: return Logo(g, QStringLiteral("LOGISTICA"), cafe, naranja);
    case 19: return Logo(g, QStringLiteral("EL SALVADOR"), azulClaro, naranja);
    case 20: return Logo(g, QStringLiteral("HONDURAS"), azulClaro, verde);
    case 21: return Logo(g, QStringLiteral("NICARAGUA"), azulClaro, turquesa);
    case 22: return Logo(g, QStringLiteral("COSTA RICA"), vino, naranja);
    case 23: return Logo(g, QStringLiteral("PANAMA"), morado, naranja);
    case 24: return Logo(g, QStringLiteral("MEXICO"), verde, rojo);
    case 25: return Logo(QStringLiteral("FARMA"), QStringLiteral("ORVANTA"), turquesa, azul);
    case 26: return Logo(g, QStringLiteral("IMPORTACIONES"), gris, naranja);
    default: return QPixmap();
    }
}

// Unlike the image list, this paints all 26 at once.
QVector<QPixmap> ImagenesIncluidas() {
    QVector<QPixmap> todas;
    for (int n = 1; n <= zCommon::kImagenesIncluidas; ++n) todas.append(ImagenIncluida(n));
    return todas;
}

// ---------------------------------------------------------------- window

zCommon::zCommon() : Ventana(QStringLiteral("zCommon")) {
    setWindowTitle(QStringLiteral("zCommon"));
    // The timer is created switched off. ChequeoVersion switches it on once the server has
    // answered.
    timerVersion = new Temporizador(QStringLiteral("timerVersion"), this);
    timerVersion->setEnabled(false);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    // The label scales whatever pixmap it holds, so the stored logo is shown at the label's size.
    Image1->setScaledContents(true);
    Image1->setFrameShape(QFrame::Box);
    vsData = new Grid(QStringLiteral("vsData"), this);
    txtSQL = new QLineEdit(this);
    txtSQL->setObjectName(QStringLiteral("txtSQL"));
    on(timerVersion, &Temporizador::Timer, [] { ChequeoVersionPeriodica(); });
}

void zCommon::Cargar() {
    // Drawing all of them took half the time to the login window.
    for (int n = 1; n <= kImagenesIncluidas; ++n) ListaDeIconos.AgregarDiferida([n] { return ImagenIncluida(n); });
    // This single entry is painted only on first use, and then from image 2 of ListaDeIconos,
    // which is itself painted then if it has not been already.
    ImagenesReportes.AgregarDiferida([this] { return ListaDeIconos.Imagen(2); });
}

zCommon* zCommon::instancia() {
    // Registering here lets instancia work even before RegistrarVentanasCore has run.
    if (!Ventanas::registrada(QStringLiteral("zCommon"))) ORV_VENTANA(zCommon);
    return Ventanas::obtener<zCommon>(QStringLiteral("zCommon"));
}

// The same 1-based rule applies here: a number outside the list gives a null pixmap.
QPixmap ImagenComun(int n) { return zCommon::instancia()->ListaDeIconos.Imagen(n); }

// LogoIndex comes from LOGO_INDEX, or 27 when SYSDATA stores its own logo, so this depends on
// CargarDatosSistema having run.
QPixmap LogoEmpresa() { return ImagenComun(LogoIndex); }

}  // namespace orv
