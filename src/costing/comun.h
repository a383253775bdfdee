#pragma once
// What the apportionment windows share: the class names they open one
// another by, the file of their lists' column widths, and the forms of the
// values they show and send.
#include <QString>
#include <QVariant>

#include "platform/base/formato.h"
#include "platform/base/valnumero.h"
#include "platform/db/recordset.h"

namespace orv {

inline const QString kListaProrrateos = QStringLiteral("frmMov_ProrrateosCon");
inline const QString kSeleccionProrrateo = QStringLiteral("frmMov_ProrrateosNew");
inline const QString kEditorProrrateos = QStringLiteral("frmMov_ProrrateosData");
inline const QString kAnchosProrrateos = QStringLiteral("QvConfig.Ini");

// A number kept as text, sent bare as a whole number.
inline QVariant EnteroBare(const QString& texto) { return QVariant(qint64(ValNumero(texto))); }

// A date as the lists show it ("dd-MMM-yyyy"); a null gives "".
inline QString FechaProrrateo(const Campo& c) {
    return c.esNulo() ? QString() : FormatoFecha(c.fechaHora(), QStringLiteral("dd-MMM-yyyy"));
}

}  // namespace orv
