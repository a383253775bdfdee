/*
 * Copies the installation row of SYSDATA into the session-wide values of core/sistema.h on one
 * connection, which the guard closes on every exit, including the throws. All expected columns are
 * checked before any value is assigned, so a short row raises DbError without leaving the values
 * half filled. The stored logo then replaces the image-list entry through zCommon, the central
 * connection text and the users command are prepared, and the login time of UsuarioActual is
 * written. The two named parameters are read last, with LeerParametro. UsuarioActual must already
 * be set, because the update is keyed on it.
 */
#include "core/sistema.h"

#include <QImage>
#include <QPixmap>

#include "core/datos.h"
#include "core/latentes.h"
#include "core/session.h"
#include "core/zcommon.h"
#include "platform/db/conexion.h"

namespace orv {

namespace {

// The columns of the installation row that the program reads.
const char* const kColumnas[] = {"eServicio", "NOMCORP", "MEDIDABASE", "SIMBOLOBASE", "IVA", "MONEDA_VENTA",
                                 "LOGO_INDEX", "IdAgencia", "DIR1", "DIR2", "TEL", "FAX", "WEB", "CONTA",
                                 "IdCentral", "XHTTP", "XFTP", "SERIEPFISCAL", "ContaLargoCuentas",
                                 "ContaFormatoCuentas", "fMode", "DuaName", "ConLogo", "PelkWSPath",
                                 "IdCliente", "mail", "nit", "LOGO", "ConCentral"};

}  // namespace

void CargarDatosSistema() {
    AbrirConexion();
    // The destructor runs on the two throws below as well as on return, so the connection opened
    // above is closed on every path out of this routine.
    struct Cierre {
        ~Cierre() { CerrarConexion(); }
    } cierre;
    const Recordset rs = Conexion.Execute(Command::sql(QStringLiteral("SELECT * FROM SYSDATA")));
    if (rs.vacio())
        throw DbError(QStringLiteral("La base de datos no tiene los datos de la instalacion (SYSDATA)."));
    // All columns are checked before anything is assigned. A missing one names itself in the
    // error, for example "Falta la columna IVA ...", and none of the values below is touched.
    for (const char* c : kColumnas)
        if (!rs.tieneColumna(QLatin1String(c)))
            throw DbError(QStringLiteral("Falta la columna %1 en los datos de la instalacion (SYSDATA).")
                              .arg(QLatin1String(c)));

    auto texto = [&](const char* c) { return rs[QLatin1String(c)].str(); };
    auto entero = [&](const char* c) { return int(rs[QLatin1String(c)].entero()); };

    EServicio = texto("eServicio");
    NomCorp = texto("NOMCORP");
    MedidaBase = texto("MEDIDABASE");
    SimboloBase = texto("SIMBOLOBASE");
    IvaPorcentaje = rs["IVA"].num();
    // Both values are derived from the stored percent. For IVA 12, Iva is 0.12 and IvaFactor is
    // 1.12, so multiplying a net amount by IvaFactor gives it with tax.
    Iva = IvaPorcentaje / 100.0;
    IvaFactor = Iva + 1.0;
    MonedaVenta = texto("MONEDA_VENTA");
    LogoIndex = entero("LOGO_INDEX");
    IdAgencia = texto("IdAgencia");
    Dir1 = texto("DIR1");
    Dir2 = texto("DIR2");
    Tel = texto("TEL");
    Fax = texto("FAX");
    Web = texto("WEB");
    Conta = texto("CONTA");
    IdCentral = texto("IdCentral");
    XHTTP = texto("XHTTP");
    XFTP = texto("XFTP");
    SeriePFiscal = texto("SERIEPFISCAL");
    ContaLargoCuentas = entero("ContaLargoCuentas");
    ContaFormatoCuentas = texto("ContaFormatoCuentas");
    FMode = texto("fMode");
    DuaName = texto("DuaName");
    ConLogo = entero("ConLogo");
    PelkWSPath = texto("PelkWSPath");
    IdCliente = entero("IdCliente");
    Mail = texto("mail");
    Nit = texto("nit");

    // The installation's own logo: shown through zCommon's picture control
    // and added to the image list as image 27 "OX".
    const Campo logo = rs["LOGO"];
    // A null LOGO keeps the index read from LOGO_INDEX. Bytes that QImage cannot decode do the
    // same, because both checks must pass first.
    if (!logo.esNulo()) {
        QImage imagen;
        if (imagen.loadFromData(logo.valor().toByteArray()) && !imagen.isNull()) {
            zCommon* comun = zCommon::instancia();
            comun->Image1->setPixmap(QPixmap::fromImage(imagen));
            // Poner replaces image 27 when the list already holds 27 or more. With only the 26
            // built-in images it appends, and it returns 27 in both cases, so LogoIndex points at
            // the stored logo.
            LogoIndex = comun->ListaDeIconos.Poner(zCommon::kImagenLogo, QStringLiteral("OX"),
                                                   comun->Image1->pixmap());
        }
    }

    CadenaConexionCentral = ArmarCadenaConexion(QStringLiteral("OrvantaOne"), texto("ConCentral"));
    // Only the command is stored here. It is not executed, and later readers run it themselves.
    SQLUsuarios = Command::proc(QStringLiteral("ruxGetUsuarios")).p(QStringLiteral("OPCION"), "C");

    // The ? is bound to UsuarioActual, so only the logged-in user's row gets the new LastLogin.
    Conexion.Execute(Command::sql(QStringLiteral("Update Usuarios Set LastLogin=GetDate() Where IdUsuario=?"),
                                  {UsuarioActual}));
    CerrarConexion();

    // These two parameters are read after the SYSDATA connection has been closed above.
    StrucAP = LeerParametro(QStringLiteral("StrucAP"));
    WsCentral = LeerParametro(QStringLiteral("wsCentral"));
}

}  // namespace orv
