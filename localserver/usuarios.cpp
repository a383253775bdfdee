// Procedures of this family written in C++ (the rest is SQL in families/usuarios.sql):
// the login check, the password change and the version check.
#include <QRegularExpression>

#include "localserver/server.h"

namespace localserver {

namespace {

// Compares two versions "a.b.c.d" part by part as numbers; a missing part
// counts as 0. Negative when a is older than b.
int CompararVersiones(const QString& a, const QString& b) {
    const QStringList pa = a.trimmed().split('.');
    const QStringList pb = b.trimmed().split('.');
    for (int i = 0; i < qMax(pa.size(), pb.size()); ++i) {
        const qlonglong x = pa.value(i).toLongLong();
        const qlonglong y = pb.value(i).toLongLong();
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}

// The user's row, the id matched without regard to letter case.
Recordset Usuario(Llamada& ll, const QString& param) {
    return ll.query(QStringLiteral("SELECT IdUsuario, Nombre, Clave, ResetPassword, Activo FROM Usuarios "
                                   "WHERE IdUsuario = ?"),
                    {ll.str(param)});
}

}  // namespace

void RegistrarUsuarios() {
    // The login: the same answer for an unknown user and a wrong password.
    RegistrarProcedimiento(QStringLiteral("ruxGetUsuarios"), QStringLiteral("03"), [](Llamada& ll) {
        const QStringList cols{QStringLiteral("Error"), QStringLiteral("Usuario"), QStringLiteral("ResetPassword")};
        const Recordset u = Usuario(ll, QStringLiteral("IdUsuario"));
        const QString clave = ll.str(QStringLiteral("Contrasena"));
        // An unknown user is checked against a hash of no one's: the answer
        // takes as long, so user names cannot be told apart by its time.
        const QString guardada = u.vacio() ? HashFicticio() : u.valor(0, "Clave").str();
        if (!VerificarClave(clave, guardada) || u.vacio())
            return Fila(cols, {QStringLiteral("Usuario o contraseña incorrectos"), QString(), 0});
        if (ClaveDebeRehacerse(guardada))
            ll.exec(QStringLiteral("UPDATE Usuarios SET Clave = ? WHERE IdUsuario = ?"),
                    {HashClave(clave), u.valor(0, "IdUsuario").str()});
        if (u.valor(0, "Activo").entero() == 0)
            return Fila(cols, {QStringLiteral("El usuario esta inactivo, consulte con el administrador del sistema"),
                               QString(), 0});
        return Fila(cols, {QString(), u.valor(0, "Nombre").str(), u.valor(0, "ResetPassword").entero()});
    });

    // The password change: ERROR 0 when the current password does not match
    // (nothing changes); 1 when the new one is stored. An empty new password
    // is refused, as no one could log in with it.
    RegistrarProcedimiento(QStringLiteral("ruxSetUsuarios"), QStringLiteral("02"), [](Llamada& ll) {
        const QStringList cols{QStringLiteral("ERROR")};
        const Recordset u = Usuario(ll, QStringLiteral("IDUSUARIO"));
        const QString nueva = ll.str(QStringLiteral("NUEVA"));
        const bool vale = VerificarClave(ll.str(QStringLiteral("CLAVE")),
                                         u.vacio() ? HashFicticio() : u.valor(0, "Clave").str());
        if (!vale || u.vacio() || u.valor(0, "Activo").entero() == 0 || nueva.isEmpty()) return Fila(cols, {0});
        ll.exec(QStringLiteral("UPDATE Usuarios SET Clave = ?, ResetPassword = 0 WHERE IdUsuario = ?"),
                {HashClave(nueva), u.valor(0, "IdUsuario").str()});
        return Fila(cols, {1});
    });

    // The version check: Error when the module is unknown or the version is
    // older than the oldest one allowed; otherwise the delay to the next check.
    RegistrarProcedimiento(QStringLiteral("ruxGetVersion"), QString(), [](Llamada& ll) {
        const QStringList cols{QStringLiteral("Error"), QStringLiteral("Timer")};
        const QString modulo = ll.str(QStringLiteral("IdModulo"));
        const QString version = ll.str(QStringLiteral("Version"));
        const Recordset v = ll.query(
            QStringLiteral("SELECT VersionMinima, Timer, Mensaje FROM VersionesModulo WHERE IdModulo = ?"), {modulo});
        if (v.vacio())
            return Fila(cols, {QStringLiteral("El modulo [%1] no esta registrado en el servidor").arg(modulo), 0});
        static const QRegularExpression forma(QStringLiteral("^\\d+(\\.\\d+)*$"));
        const QString minima = v.valor(0, "VersionMinima").str();
        if (!forma.match(version.trimmed()).hasMatch() || CompararVersiones(version, minima) < 0) {
            QString texto = v.valor(0, "Mensaje").str();
            if (texto.isEmpty())
                texto = QStringLiteral("La version %1 ya no esta autorizada. Debe actualizar el programa a la "
                                       "version %2 o posterior.")
                            .arg(version, minima);
            return Fila(cols, {texto, 0});
        }
        return Fila(cols, {QString(), qlonglong(qBound(qint64(0), v.valor(0, "Timer").entero(), qint64(65535)))});
    });
}

}  // namespace localserver
