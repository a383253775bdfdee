/*
 * Changes the logged-in user's password. The constructor lays out three masked boxes and two
 * buttons. Grabar checks the boxes locally and then asks ruxSetUsuarios for the change, and
 * AlCerrar decides where closing leads. A successful change clears ReiniciarClave before closing,
 * so AlCerrar returns to FormaOrigen rather than ending the program.
 */
#include "core/password.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/session.h"
#include "platform/db/conexion.h"
#include "platform/ui/consulta.h"
#include "platform/ui/controls/teclado.h"
#include "platform/ui/forma.h"

#include <QScreen>
#include <array>

namespace orv {

frmSys_Password::frmSys_Password() : Ventana(QStringLiteral("frmSys_Password")) {
    setWindowTitle(QStringLiteral("Cambiar Clave"));
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // Enter moves to the next box instead of pressing a button.
    setEnterComoTab(true);
    cAnterior = Caja(this, QStringLiteral("cAnterior"), 20);
    cActual = Caja(this, QStringLiteral("cActual"), 20);
    cActual2 = Caja(this, QStringLiteral("cActual2"), 20);
    for (QLineEdit* e : {cAnterior, cActual, cActual2}) {
        e->setEchoMode(QLineEdit::Password);
        e->setMinimumWidth(200);
        // Typed letters are lower-cased, as in the login window, so that a
        // new password can always be typed there again.
        FiltrarTeclas(e, {Filtro::Minusculas});
        SeleccionarAlEnfocar(e);
    }
    btActualizar = new QPushButton(QStringLiteral("Grabar"), this);
    btActualizar->setObjectName(QStringLiteral("btActualizar"));
    btRegresar = new QPushButton(QStringLiteral("Salir"), this);
    btRegresar->setObjectName(QStringLiteral("btRegresar"));
    for (QPushButton* b : {btActualizar, btRegresar}) b->setMinimumWidth(90);

    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->setVerticalSpacing(10);
    const QString captions[3] = {QStringLiteral("CLAVE ACTUAL:"), QStringLiteral("NUEVA CLAVE:"),
                                 QStringLiteral("VERIFICAR CLAVE:")};
    const std::array<QLineEdit*, 3> claves = {cAnterior, cActual, cActual2};
    for (int i = 0; i < 3; ++i) {
        auto* l = new QLabel(captions[i], this);
        l->setStyleSheet(QStringLiteral("font-weight: bold;"));
        form->addRow(l, claves[std::size_t(i)]);
    }
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(btActualizar);
    botones->addWidget(btRegresar);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(18, 18, 18, 14);
    l->addLayout(form);
    l->addSpacing(10);
    l->addLayout(botones);
    // The window is fixed at the size its layout asks for.
    setFixedSize(sizeHint());

    on(btActualizar, &QPushButton::clicked, [this] { Grabar(); });
    on(btRegresar, &QPushButton::clicked, [this] { close(); });
}

void frmSys_Password::Grabar() {
    const QString nueva = cActual->text().trimmed();
    // Both sides are compared trimmed, so a new password differing from the current one only by
    // outer blanks is refused too.
    if (nueva == cAnterior->text().trimmed()) {
        MsgError(QStringLiteral("La clave no puede ser la misma que la actual"));
        return;
    }
    if (cActual2->text().trimmed() != nueva) {
        MsgPlano(QStringLiteral("LA NUEVA CLAVE NO CONCUERDA"));
        return;
    }
    // The current password is sent as typed; the new one is sent trimmed, as compared above.
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxSetUsuarios"))
                                      .p(QStringLiteral("IDUSUARIO"), UsuarioActual)
                                      .p(QStringLiteral("CLAVE"), cAnterior->text())
                                      .p(QStringLiteral("NUEVA"), nueva)
                                      .p(QStringLiteral("OPCION"), "02"));
    // Success is a row whose ERROR column is not zero; no row, or ERROR 0, means the change was
    // refused.
    if (rs.vacio() || rs["ERROR"].entero() == 0) {
        // The server refuses an empty new password with the same answer as a
        // wrong current one: say which of the two it is.
        MsgError(nueva.isEmpty() ? QStringLiteral("LA NUEVA CLAVE NO PUEDE QUEDAR EN BLANCO")
                                 : QStringLiteral("CLAVE ACTUAL INVALIDA"));
        return;
    }
    // Cleared before close(), since close() runs AlCerrar, which would otherwise end the program.
    ReiniciarClave = false;
    close();
}

void frmSys_Password::AlCerrar() {
    // Leaving while the reset mark is still set ends the program with exit code 0.
    if (ReiniciarClave) TerminarPrograma(0);
    Devolver(FormaOrigen);
}

}  // namespace orv
