/*
 * Builds the accounting-account box of the catalog editors and the focus-leave check it depends
 * on. CrearCajaCuenta masks the box, sets the shared lookup globals and shows the account pick
 * list on F1 or a double click. It then hooks AlValidar with CuentaConocida, so an unknown account
 * is cleared and keeps the focus. CuentaAlGrabar runs the same lookup at save time and shows a
 * message.
 */
#include "catalogs/cajacuenta.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QLabel>

#include "core/datos.h"
#include "platform/ui/consulta.h"
#include "platform/ui/controls/maskededit.h"
#include "platform/ui/ventana.h"

namespace orv {

bool CuentaConocida(MaskedEdit* caja, QLabel* etiqueta) {
    const QString id = ValorCuenta(caja);
    if (id.isEmpty()) {
        etiqueta->clear();
        return true;
    }
    const QString nombre = CuentaContable(id);
    etiqueta->setText(nombre);
    return !nombre.isEmpty();
}

void AlValidar(Ventana* ventana, QWidget* control, std::function<bool()> check) {
    QPointer<QWidget> campo(control);
    // The control is the connection's context object, so the connection ends with the box; the
    // QPointer guards against a box destroyed while the focus moved.
    QObject::connect(qApp, &QApplication::focusChanged, control, [ventana, campo, check](QWidget* antes, QWidget* ahora) {
        if (!campo || antes != campo || !ahora || ahora->window() != ventana) return;
        if (ahora->property("orvSinValidar").toBool()) return;
        bool bien = true;
        Ventana::guard([&] { bien = check(); });
        if (!bien && campo) campo->setFocus(Qt::OtherFocusReason);
    });
}

void SinValidar(QWidget* control) { control->setProperty("orvSinValidar", true); }

QString ValorCuenta(const MaskedEdit* caja) { return caja->ClipText(); }

MaskedEdit* CrearCajaCuenta(Ventana* editor, const QString& nombre, QLabel* etiqueta) {
    auto* caja = new MaskedEdit(nombre, editor);
    caja->setMask(ContaFormatoCuentas);
    auto abrir = [editor, caja] {
        TipoConsulta = 1;
        FormaOrigen = editor;
        ModoConsulta = QStringLiteral("MED");
        MascaraDestino = caja;
        if (Ventana* z = Ventanas::obtener(QStringLiteral("zCuentasConta"))) z->Mostrar();
    };
    editor->alDobleClic(caja, abrir);
    editor->alTecla(caja, FaseTecla::Abajo, [abrir](QKeyEvent* e) {
        if (e->key() != Qt::Key_F1) return false;
        abrir();
        return true;
    });
    AlValidar(editor, caja, [caja, etiqueta] {
        if (CuentaConocida(caja, etiqueta)) return true;
        // Clearing before the focus returns means that leaving the box a second time passes, as an
        // empty box.
        caja->Clear();
        return false;
    });
    return caja;
}

bool CuentaAlGrabar(MaskedEdit* caja, QLabel* etiqueta) {
    if (CuentaConocida(caja, etiqueta)) return true;
    MsgBox(QStringLiteral("La cuenta contable no existe"), QStringLiteral("Error"), MsgIcon::Information);
    caja->setFocus();
    return false;
}

}  // namespace orv
