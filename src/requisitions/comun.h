#pragma once
// Small helpers of the requisition windows.
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QString>
#include <QVariant>
#include <QWidget>

#include "platform/base/formato.h"
#include "platform/db/recordset.h"
#include "platform/ui/forma.h"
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

// A result's text; a null one reads empty.
inline QString Texto(const Campo& c) { return c.esNulo() ? QString() : c.str(); }

// A date and time as the mailbox and the follow-up show them.
inline const QString kFormatoFecha = QStringLiteral("dd-MMM-yyyy HH:MM:SS AMPM");

// A result's date and time in that form; a null one reads empty.
inline QString FechaHora(const Campo& c) { return c.esNulo() ? QString() : FormatoFecha(c.fechaHora(), kFormatoFecha); }

// An id kept as text (a caption, a Tag) as the calls send it bare: a whole
// number when it is one, else the text.
inline QVariant Bare(const QString& texto) {
    const QString t = texto.trimmed();
    bool ok = false;
    const qint64 n = t.toLongLong(&ok);
    return ok ? QVariant(n) : QVariant(t);
}

}  // namespace orv::requisiciones
