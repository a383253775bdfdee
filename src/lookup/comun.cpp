/*
 * Helpers shared by the pick windows. PonerTexto and TextoDe read and write a control's text
 * according to its type. ValorDesnudo and NumeroDe turn text into typed values for command
 * parameters. ColorDeFondo paints a window. VentanaLista wires a search box and a list view with
 * the common keys and leaves searching and choosing to its subclasses.
 */
#include "lookup/comun.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTextEdit>
#include <cmath>

#include "platform/base/valnumero.h"
#include "platform/ui/controls/maskededit.h"
#include "platform/ui/controls/teclado.h"

namespace orv {

void PonerTexto(QWidget* control, const QString& texto) {
    // MaskedEdit is tested first so that a masked box gets its own setText. A null control, or a
    // type not listed, is left unchanged because every qobject_cast then yields null.
    if (auto* m = qobject_cast<MaskedEdit*>(control))
        m->setText(texto);
    else if (auto* e = qobject_cast<QLineEdit*>(control))
        e->setText(texto);
    else if (auto* l = qobject_cast<QLabel*>(control))
        l->setText(texto);
    else if (auto* t = qobject_cast<QTextEdit*>(control))
        t->setPlainText(texto);
}

QString TextoDe(const QWidget* control) {
    // Returns an empty string for a null control or any unlisted type.
    if (auto* m = qobject_cast<const MaskedEdit*>(control)) return m->Text();
    if (auto* e = qobject_cast<const QLineEdit*>(control)) return e->text();
    if (auto* l = qobject_cast<const QLabel*>(control)) return l->text();
    if (auto* t = qobject_cast<const QTextEdit*>(control)) return t->toPlainText();
    return QString();
}

QWidget* ControlDe(QWidget* ventana, const QString& nombre) {
    return BuscarControl(ventana, nombre);
}

void ColorDeFondo(QWidget* ventana, const QColor& color) {
    ventana->setAutoFillBackground(true);
    QPalette p = ventana->palette();
    p.setColor(QPalette::Window, color);
    ventana->setPalette(p);
    // This applies to every descendant scroll area (lists, grids, text editors) and line edit, not
    // only to direct children.
    for (QWidget* w : ventana->findChildren<QWidget*>())
        if (qobject_cast<QAbstractScrollArea*>(w) || qobject_cast<QLineEdit*>(w)) {
            // Colours set one by one, so that the window's colour is not inherited.
            QPalette propia = QApplication::palette(w);
            for (auto rol : {QPalette::Window, QPalette::Button, QPalette::Base})
                propia.setColor(rol, propia.color(rol));
            w->setPalette(propia);
            w->setAutoFillBackground(true);
        }
}

QVariant ValorDesnudo(const QString& texto) {
    const QString t = texto.trimmed();
    bool ok = false;
    // A whole number comes first: "12" gives qint64 12, " 12 " gives 12, "12.5" gives a double.
    // Text that is not a number, or infinity or NaN, returns the original text untrimmed.
    const qint64 entero = t.toLongLong(&ok);
    if (ok) return entero;
    const double d = t.toDouble(&ok);
    if (ok && std::isfinite(d)) return d;
    return texto;
}

QVariant NumeroDe(const QString& texto) {
    const double v = ValNumero(texto);
    // Below 9e15 a whole double converts to qint64 exactly, e.g. "12" gives 12 and "12.5" stays
    // 12.5.
    if (std::floor(v) == v && std::abs(v) < 9e15) return qint64(v);
    return v;
}

VentanaLista::VentanaLista(const QString& clase, const QString& nombreBusqueda) : Ventana(clase) {
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    Consulta = new QLineEdit(this);
    Consulta->setObjectName(nombreBusqueda);
    lvData = new ListView(QStringLiteral("lvData"), this);
    lvData->setObjectName(QStringLiteral("lvData"));
    lvData->setRootIsDecorated(false);
    lvData->setAllColumnsShowFocus(true);

    SeleccionarAlEnfocar(Consulta);
    cajaBusqueda(Consulta, [this] { Buscar(); });
    alTecla(Consulta, FaseTecla::Arriba, [this](QKeyEvent* e) {
        // On release, Down enters the list only when it has rows, unless m_bajarSiempre is set.
        if (e->key() == Qt::Key_Down && (m_bajarSiempre || HayFilas())) {
            lvData->setFocus(Qt::OtherFocusReason);
            return true;
        }
        return false;
    });
    alTecla(lvData, FaseTecla::Abajo, [this](QKeyEvent* e) {
        if (e->key() == Qt::Key_Escape) {
            EscEnLista();
            return true;
        }
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            // Enter on an empty list is still consumed, so it goes no further.
            if (HayFilas()) Elegir();
            return true;
        }
        return false;
    });
    alDobleClic(lvData, [this] {
        if (m_dobleClicElige && HayFilas()) Elegir();
    });
}

void VentanaLista::EscEnLista() { Consulta->setFocus(Qt::OtherFocusReason); }

void VentanaLista::Colocar(int x, int y, int anchoBusqueda, int altoBusqueda, int yLista, int altoLista,
                           const QString& fuente, double puntosBusqueda, double puntosLista) {
    QFont fb(fuente);
    fb.setPointSizeF(puntosBusqueda);
    Consulta->setFont(fb);
    QFont fl(fuente);
    fl.setPointSizeF(puntosLista);
    lvData->setFont(fl);
    Consulta->setGeometry(tw(x), tw(y), tw(anchoBusqueda), tw(altoBusqueda));
    lvData->setGeometry(tw(x), tw(yLista), tw(anchoBusqueda), tw(altoLista));
    // The left margin x is repeated on the right and the top margin y below. e.g. frmConsultas
    // (120, 120, 7095, 375, 600, 3975) gets 7335 × 4695 twips.
    setFixedSize(tw(x + anchoBusqueda + x), tw(yLista + altoLista + y));
}

void VentanaLista::Llenar(const Recordset& rs, const QStringList& campos) {
    for (int r = 0; r < rs.RecordCount(); ++r) {
        QStringList sub;
        // campos[0] gives the row text and the remaining fields give the sub-items in order.
        for (int j = 1; j < campos.size(); ++j) sub << rs.valor(r, campos[j]).str();
        lvData->AgregarItem(rs.valor(r, campos.value(0)).str(), sub);
    }
}

}  // namespace orv
