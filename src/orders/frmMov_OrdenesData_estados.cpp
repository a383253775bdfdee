// The order editor's bottom panel: the state buttons (the state-change
// protocol with the header saved between the agency's veto and the change),
// and the buttons that open the verifier, the import of invoice lines and
// the notifications.
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include "core/session.h"
#include "orders/estados.h"
#include "orders/frmMov_OrdenesData.h"
#include "core/permiso.h"
#include "platform/ui/consulta.h"

namespace orv {

void frmMov_OrdenesData::botonEstado(QToolButton* boton, const QString& permiso) {
    if (!permiso.isEmpty() && !TienePermiso(permiso, UsuarioActual, 0, QString())) return;
    CambiarEstadoOrden(orv::Tag(boton));
}

void frmMov_OrdenesData::CambiarEstadoOrden(const QString& tag) {
    const bool hecho = orv::CambiarEstadoOrden(numeroOrden(), tag, [this] { GrabarEncabezado(); });
    if (!hecho) return;  // vetoed: nothing saved, the editor stays open
    m_cierrePorEstado = true;
    close();
}

void frmMov_OrdenesData::verificar() {
    Ventana* verificador = Ventanas::obtener(QStringLiteral("frmMov_OrdenesVerifica"));
    if (!verificador) return;
    verificador->Tag = Numero->text();
    AbrirHija(verificador);
}

void frmMov_OrdenesData::importar() {
    Ventana* importacion = Ventanas::obtener(QStringLiteral("frmMov_OrdenesImpFiltro"));
    if (!importacion) return;
    if (auto* moneda = importacion->control<QLabel>(QStringLiteral("IdMoneda"))) moneda->setText(monedaActual());
    importacion->Mostrar();  // beside the editor, which stays enabled
}

void frmMov_OrdenesData::notificaciones() {
    Ventana* avisos = Ventanas::obtener(QStringLiteral("frmMov_OrdenesNotificaciones"));
    if (!avisos) return;
    FormaOrigen = this;
    avisos->Tag = Numero->text();
    AbrirHija(avisos);
}

}  // namespace orv
