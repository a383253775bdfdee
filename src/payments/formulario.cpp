/*
 * Lays out the captioned rows that payment forms share. It also fills a custodians combo from the
 * follow-up procedure with option "S", and adds a custodian through option "F" after asking for
 * the name.
 */
#include "payments/formulario.h"

#include <QLabel>

#include "platform/db/conexion.h"
#include "platform/ui/controls/datacombo.h"
#include "platform/ui/forma.h"
#include "platform/ui/medidas.h"
#include "platform/ui/seam.h"
#include "platform/ui/ventana.h"

namespace orv {

void FilasFormulario(QWidget* ventana, std::initializer_list<FilaPago> filas, int desde) {
    int fila = desde;
    for (const FilaPago& f : filas) {
        // Each row sits 400 twips below the one before it. With desde 2, the first row lands at y
        // = 120 + 800 = 920.
        const int y = 120 + 400 * fila++;
        Rotulo(ventana, f.caption, {120, y, 1700, 315}, QStringLiteral("l") + f.control->objectName())
            ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Colocar(f.control, {1920, y, f.ancho, 315});
    }
}

void LlenarCustodios(DataCombo* combo) {
    combo->Clear();
    SetTag(combo, QStringLiteral("0"));
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetSeguimientos")).p(QStringLiteral("Opcion"), "S"));
    // Each item holds the name first and the id second, so the id is the item's second column.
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
