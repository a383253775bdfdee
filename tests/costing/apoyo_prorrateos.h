#pragma once
// What the apportionment tests share: the classes of the list and the editor,
// and the wait for a window to be unloaded.
#include <QString>
#include <QTest>

#include "platform/ui/ventana.h"

namespace apoyo_prorrateos {

inline const QString kLista = QStringLiteral("frmMov_ProrrateosCon");
inline const QString kEditor = QStringLiteral("frmMov_ProrrateosData");

// Whether the window of the class is unloaded within two seconds.
inline bool descargada(const QString& clase) {
    return QTest::qWaitFor([&] { return orv::Ventanas::cargada(clase) == nullptr; }, 2000);
}

}  // namespace apoyo_prorrateos
