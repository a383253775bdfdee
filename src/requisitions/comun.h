#pragma once
// Small helpers of the requisition windows.
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QString>
#include <QVariant>
#include <QWidget>

#include "platform/ui/medidas.h"

namespace orv::requisiciones {

inline const QString kLista = QStringLiteral("frmMov_RequisicionesCon");
inline const QString kFiltro = QStringLiteral("frmMov_RequisicionesFiltro");
inline const QString kNueva = QStringLiteral("frmMov_ReqNew");
inline const QString kEditor = QStringLiteral("frmMov_ReqData");
inline const QString kPicker = QStringLiteral("frmMov_ReqArtCon");
inline const QString kLinea = QStringLiteral("frmMov_ReqArtData");
inline const QString kNotas = QStringLiteral("frmMov_RequisicionesNotas");
inline const QString kExistencias = QStringLiteral("frmMov_RequisicionesExistencias");
inline const QString kReservas = QStringLiteral("frmCon_Reservas");
inline const QString kTransito = QStringLiteral("frmCon_ArtTransito");

// Paints a window or control with a colour written as &H00BBGGRR&.
inline void Pintar(QWidget* w, quint32 bgr) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, vbColor(bgr));
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

template <class T>
T* Nombrado(T* w, const QString& nombre) {
    w->setObjectName(nombre);
    return w;
}

inline QLabel* Rotulo(QWidget* padre, const QString& texto, int x, int y, int w, int h = 300) {
    auto* l = new QLabel(texto, padre);
    l->setGeometry(tw(x), tw(y), tw(w), tw(h));
    return l;
}

// A caption 285 twips high, named when given a name, and a named button 495
// twips high, as the purchase-request mailbox and the older requisition flow
// lay out their forms.
inline QLabel* Leyenda(QWidget* padre, const QString& texto, int x, int y, int w, const char* nombre = nullptr) {
    auto* l = new QLabel(texto, padre);
    if (nombre) l->setObjectName(QString::fromLatin1(nombre));
    l->setGeometry(tw(x), tw(y), tw(w), tw(285));
    return l;
}

inline QPushButton* BotonForma(QWidget* padre, const char* nombre, const QString& texto, int x, int y, int w = 1215) {
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setGeometry(tw(x), tw(y), tw(w), tw(495));
    return b;
}

// An id kept as text (a caption, a Tag) as the calls send it bare: a whole
// number when it is one, else the text.
inline QVariant Bare(const QString& texto) {
    const QString t = texto.trimmed();
    bool ok = false;
    const qint64 n = t.toLongLong(&ok);
    return ok ? QVariant(n) : QVariant(t);
}

}  // namespace orv::requisiciones
