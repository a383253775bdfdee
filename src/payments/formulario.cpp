#include "payments/formulario.h"

#include <QLabel>

#include "platform/db/conexion.h"
#include "platform/ui/controls/datacombo.h"
#include "platform/ui/medidas.h"
#include "platform/ui/seam.h"
#include "platform/ui/ventana.h"

namespace orv {

void FilaFormulario(QWidget* ventana, int& y, const QString& caption, QWidget* control, int ancho) {
    if (!caption.isEmpty()) {
        auto* l = new QLabel(caption, ventana);
        l->setObjectName(QStringLiteral("l") + control->objectName());
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setGeometry(tw(120), tw(y), tw(1700), tw(315));
    }
    control->setGeometry(tw(1920), tw(y), tw(ancho), tw(315));
    y += 400;
}

void LlenarCustodios(DataCombo* combo) {
    combo->Clear();
    SetTag(combo, QStringLiteral("0"));
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetSeguimientos")).p(QStringLiteral("Opcion"), "S"));
    for (int i = 0; i < rs.RecordCount(); ++i)
        combo->AddItem(QStringList{rs.valor(i, "Custodio").str(), rs.valor(i, "IdCustodio").str()});
}

void PedirCustodio() {
    const QString nombre = InputBox(QStringLiteral("Ingrese nombre:"), QStringLiteral("Nombre"), QString());
    if (!nombre.isEmpty())
        Ejecutar(Command::proc(QStringLiteral("ruxSetSeguimientos"))
                     .p(QStringLiteral("Opcion"), "F")
                     .p(QStringLiteral("Custodio"), nombre.toUpper().left(100)));
}

}  // namespace orv
