/*
 * Builds the quota alert: three bold value labels and an Aceptar button, filled by Preparar. The
 * alert is tied to the line editor that waits, disabled, for it. When the alert closes, it closes
 * that editor. It then gives control back to whichever order window is still in use: the order
 * editor's lines, or an open picker or line editor.
 */
#include "orders/frmMov_OCAlertaCuota.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "orders/frmMov_OcoArtData.h"
#include "orders/frmMov_OrdenesData.h"
#include "orders/frmMov_OrdenesData_comun.h"
#include "platform/base/formato.h"

namespace orv {

using namespace ordenes;

frmMov_OCAlertaCuota::frmMov_OCAlertaCuota() : Ventana(QStringLiteral("frmMov_OCAlertaCuota")) {
    const QString titulo = QStringLiteral("Control de Cuotas, incluye ordenes en estado (A,H,S,P)");
    setWindowTitle(titulo);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(QFont(QStringLiteral("Tahoma"), 9));
    Fondo(this, 0x00FFFFFF);

    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(tw(240), tw(240), tw(240), tw(240));
    auto* cabeza = new QLabel(titulo, this);
    cabeza->setAlignment(Qt::AlignCenter);
    QFont f = cabeza->font();
    f.setBold(true);
    f.setPointSize(11);
    cabeza->setFont(f);
    raiz->addWidget(cabeza);
    raiz->addSpacing(tw(200));

    auto* g = new QGridLayout;
    g->setVerticalSpacing(tw(150));
    // Each value label is found or created by name through Control, and gets the same bold
    // 11-point right-aligned look.
    auto valor = [&](const QString& nombre) {
        auto* l = Control<QLabel>(this, nombre);
        QFont fv = l->font();
        fv.setBold(true);
        fv.setPointSize(11);
        l->setFont(fv);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setMinimumWidth(tw(3000));
        return l;
    };
    lCuota = valor(QStringLiteral("lCuota"));
    lConsumida = valor(QStringLiteral("lConsumida"));
    lDisponible = valor(QStringLiteral("lDisponible"));
    g->addWidget(new QLabel(QStringLiteral("Cuota Anual Maxima En Factor Kg/Lt/Un"), this), 0, 0);
    g->addWidget(lCuota, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Cantidad Consumida - Incluyendo esta Orden"), this), 1, 0);
    g->addWidget(lConsumida, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Cantidad Disponible"), this), 2, 0);
    g->addWidget(lDisponible, 2, 1);
    raiz->addLayout(g);
    raiz->addSpacing(tw(240));

    btRegresar = Boton(this, QStringLiteral("btRegresar"), QStringLiteral("Aceptar"));
    btRegresar->setMinimumWidth(tw(1500));
    raiz->addWidget(btRegresar, 0, Qt::AlignHCenter);
    on(btRegresar, &QPushButton::clicked, [this] { close(); });
    // The size is fixed, never smaller than 8400 by 3300 twips.
    setFixedSize(sizeHint().expandedTo(QSize(tw(8400), tw(3300))));
}

void frmMov_OCAlertaCuota::Preparar(double cuota, double consumida) {
    // VerificarCuota calls this only after checking that cuota is above 0. For example, cuota 1000
    // and consumida 800 give 80 %, so 200 is shown as available with 20 %, on yellow.
    const double porcentaje = consumida / cuota * 100;
    lCuota->setText(FormatoNumero(cuota, QStringLiteral("##,##0.0000")));
    lConsumida->setText(FormatoNumero(consumida, QStringLiteral("##,##0.0000")) + QStringLiteral("  ") +
                        FormatoNumero(porcentaje, QStringLiteral("##,##0.00")) + QStringLiteral(" %"));
    lDisponible->setText(FormatoNumero(cuota - consumida, QStringLiteral("##,##0.0000")) + QStringLiteral("  ") +
                         FormatoNumero(100 - porcentaje, QStringLiteral("##,##0.00")) + QStringLiteral(" %"));
    quint32 color = 0x00C0FFC0;                    // light green
    // Levels: 100 % or more is red, from 75 % up to 100 % is yellow, below 75 % is green.
    if (porcentaje >= 100) color = 0x00C0C0FF;     // light red
    else if (porcentaje >= 75) color = 0x00C0FFFF; // light yellow
    Fondo(this, color);
}

void frmMov_OCAlertaCuota::Esperando(Ventana* linea) {
    // A different waiting editor replaces the old one, so the old one is closed rather than left
    // disabled with no alert to release it.
    if (m_linea && m_linea != linea) m_linea->close();
    m_linea = linea;
}

namespace {

// The window the buyer works in while the alert is open: the order editor,
// or the picker or line editor of a further line opened from it meanwhile.
Ventana* ventanaEnUso() {
    // The order editor counts as in use only while it is enabled. Otherwise the pickers and the
    // line editor are tried in the order listed, and the first that is loaded, enabled and visible
    // wins.
    frmMov_OrdenesData* editor = frmMov_OrdenesData::abierta();
    if (editor && editor->isEnabled()) return editor;
    for (const char* clase : {"frmMov_OcoArtData", "frmMov_OCoArtCon2", "frmMov_OcoArtCon"})
        if (Ventana* v = Ventanas::cargada(QLatin1String(clase)); v && v->isEnabled() && v->isVisible()) return v;
    return nullptr;
}

}  // namespace

void frmMov_OCAlertaCuota::AlCerrar() {
    // The line editor waited for the alert; it goes now, and the buyer goes
    // back to the window in use.
    if (m_linea) m_linea->close();
    Ventana* enUso = ventanaEnUso();
    // The order editor gets its lines back through DevolverALineas. Any other window gets control
    // back through Devolver.
    if (enUso && enUso == frmMov_OrdenesData::abierta())
        frmMov_OrdenesData::DevolverALineas();
    else
        Devolver(enUso);
}

}  // namespace orv
