#include "core/zcommon.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "core/sistema.h"
#include "core/version.h"

namespace orv {

// ---------------------------------------------------------------- image list

QPixmap ListaImagenes::Imagen(int n) const { return n >= 1 && n <= Count() ? m_imagenes[n - 1] : QPixmap(); }

QPixmap ListaImagenes::Imagen(const QString& key) const {
    const int i = m_keys.indexOf(key);
    return i >= 0 && !key.isEmpty() ? m_imagenes[i] : QPixmap();
}

QString ListaImagenes::Key(int n) const { return n >= 1 && n <= Count() ? m_keys[n - 1] : QString(); }

int ListaImagenes::Agregar(const QPixmap& imagen, const QString& key) {
    m_imagenes.append(imagen);
    m_keys.append(key);
    return Count();
}

int ListaImagenes::Poner(int n, const QString& key, const QPixmap& imagen) {
    if (n < 1 || n > Count()) return Agregar(imagen, key);
    m_imagenes[n - 1] = imagen;
    m_keys[n - 1] = key;
    return n;
}

// ---------------------------------------------------------------- file dialog

namespace {

// "Excel|*.xls|Todos|*.*" -> "Excel (*.xls);;Todos (*.*)"; a Qt filter stays.
QString FiltroQt(const QString& filtro) {
    if (!filtro.contains('|')) return filtro;
    const QStringList p = filtro.split('|');
    QStringList out;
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
    r.defaultName = FileName;
    r.save = guardar;
    const QString elegido = Seam::instance().fileDialog(r);
    if (elegido.isEmpty()) return false;
    FileName = elegido;
    return true;
}

bool DialogoArchivos::ShowOpen() { return mostrar(false); }
bool DialogoArchivos::ShowSave() { return mostrar(true); }

// ---------------------------------------------------------------- built-in images

namespace {

QPixmap lienzo(int w, int h) {
    QPixmap p(w, h);
    p.fill(Qt::transparent);
    return p;
}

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
    color.setAlpha(150);
    g.setPen(QPen(color, 10));
    g.setBrush(Qt::NoBrush);
    g.drawRoundedRect(QRectF(10, 10, 620, 160), 24, 24);
    g.setPen(QPen(color, 3));
    g.drawRoundedRect(QRectF(26, 26, 588, 128), 16, 16);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(true);
    f.setPixelSize(texto.size() > 9 ? 78 : 92);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 4);
    g.setFont(f);
    g.setPen(color);
    g.drawText(QRectF(26, 26, 588, 128), Qt::AlignCenter, texto);
    return p;
}

}  // namespace

QVector<QPixmap> ImagenesIncluidas() {
    const QColor azul(0x1F, 0x4E, 0x8C), naranja(0xF0, 0x8A, 0x1C), verde(0x2E, 0x7D, 0x32),
        rojo(0xC6, 0x28, 0x28), gris(0x60, 0x60, 0x60), vino(0x8E, 0x24, 0x4A), cafe(0x6D, 0x4C, 0x41),
        azulClaro(0x02, 0x77, 0xBD), morado(0x5E, 0x35, 0xB1), turquesa(0x00, 0x83, 0x8F);
    const QString g = QStringLiteral("ORVANTA");
    return {
        Icono(),                                                         // 1
        Logo(g, QStringLiteral("DISTRIBUIDORA"), azul, naranja),         // 2
        Logo(QStringLiteral("ORVANTA ONE"), QStringLiteral("GRUPO CORPORATIVO"), azul, verde),  // 3
        Sello(QStringLiteral("ORIGINAL"), azul),                         // 4
        Logo(g, QStringLiteral("AGENCIA NORTE"), azul, turquesa),        // 5
        Logo(g, QStringLiteral("AGENCIA SUR"), azul, verde),             // 6
        Logo(g, QStringLiteral("AGENCIA OCCIDENTE"), azul, vino),        // 7
        Logo(g, QStringLiteral("AGENCIA ORIENTE"), azul, morado),        // 8
        Sello(QStringLiteral("NOT VALID!"), rojo),                       // 9
        Sello(QStringLiteral("COPIA"), gris),                            // 10
        Sello(QStringLiteral("ANULADA"), rojo),                          // 11
        Sello(QStringLiteral("AUTORIZADA"), verde),                      // 12
        Sello(QStringLiteral("PENDIENTE"), naranja),                     // 13
        Sello(QStringLiteral("RECHAZADA"), rojo),                        // 14
        Sello(QStringLiteral("BORRADOR"), gris),                         // 15
        Sello(QStringLiteral("CERRADA"), cafe),                          // 16
        Logo(QStringLiteral("ALIMENTOS"), QStringLiteral("ORVANTA"), verde, naranja),           // 17
        Logo(g, QStringLiteral("LOGISTICA"), cafe, naranja),             // 18
        Logo(g, QStringLiteral("EL SALVADOR"), azulClaro, naranja),      // 19
        Logo(g, QStringLiteral("HONDURAS"), azulClaro, verde),           // 20
        Logo(g, QStringLiteral("NICARAGUA"), azulClaro, turquesa),       // 21
        Logo(g, QStringLiteral("COSTA RICA"), vino, naranja),            // 22
        Logo(g, QStringLiteral("PANAMA"), morado, naranja),              // 23
        Logo(g, QStringLiteral("MEXICO"), verde, rojo),                  // 24
        Logo(QStringLiteral("FARMA"), QStringLiteral("ORVANTA"), turquesa, azul),               // 25
        Logo(g, QStringLiteral("IMPORTACIONES"), gris, naranja),         // 26
    };
}

// ---------------------------------------------------------------- window

zCommon::zCommon() : Ventana(QStringLiteral("zCommon")) {
    setWindowTitle(QStringLiteral("zCommon"));
    timerVersion = new Temporizador(QStringLiteral("timerVersion"), this);
    timerVersion->setEnabled(false);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setScaledContents(true);
    Image1->setFrameShape(QFrame::Box);
    vsData = new Grid(QStringLiteral("vsData"), this);
    txtSQL = new QLineEdit(this);
    txtSQL->setObjectName(QStringLiteral("txtSQL"));
    on(timerVersion, &Temporizador::Timer, [] { ChequeoVersionPeriodica(); });
}

void zCommon::Cargar() {
    for (const QPixmap& p : ImagenesIncluidas()) ListaDeIconos.Agregar(p);
    ImagenesReportes.Agregar(ListaDeIconos.Imagen(2));
}

zCommon* zCommon::instancia() {
    if (!Ventanas::registrada(QStringLiteral("zCommon"))) ORV_VENTANA(zCommon);
    return Ventanas::obtener<zCommon>(QStringLiteral("zCommon"));
}

QPixmap ImagenComun(int n) { return zCommon::instancia()->ListaDeIconos.Imagen(n); }

QPixmap LogoEmpresa() { return ImagenComun(LogoIndex); }

}  // namespace orv
