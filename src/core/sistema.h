#pragma once
// The installation data: the one row of SYSDATA that each company database
// keeps about itself, copied once per session at login by CargarDatosSistema
// into these values, which every window reads.
#include <QString>

namespace orv {

inline QString EServicio;
inline QString NomCorp;        // company name: headers of the printed layouts
inline QString MedidaBase;
inline QString SimboloBase;
inline double IvaPorcentaje = 0;  // VAT rate in percent (12)
inline double Iva = 0;            // IvaPorcentaje / 100 (0.12)
inline double IvaFactor = 1;      // Iva + 1 (1.12)
inline QString MonedaVenta;    // the sale currency's id
inline int LogoIndex = 0;      // the company logo: image n of zCommon's ListaDeIconos
inline QString IdAgencia;      // this installation's agency
inline QString Dir1, Dir2, Tel, Fax, Web, Conta;
inline QString IdCentral;      // the central agency's id
inline QString XHTTP;          // web address of the document store
inline QString XFTP;           // FTP location of the document store
inline QString SeriePFiscal;
inline int ContaLargoCuentas = 0;
// ContaFormatoCuentas (the account mask) is declared in core/datos.h.
inline QString FMode;          // mode flag of the fiscal warehouse
inline QString DuaName;
inline int ConLogo = 0;
inline QString PelkWSPath;
inline int IdCliente = 0;      // the installation's customer variant (23 ...)
inline QString Mail;
inline QString Nit;

// Two named parameters read at login.
inline QString StrucAP;
inline QString WsCentral;

// Reads SYSDATA into the values above (and ContaFormatoCuentas), puts a logo
// stored in the row into zCommon's image list as image 27 "OX" (LogoIndex
// then 27), builds CadenaConexionCentral from ConCentral, records the login
// time of UsuarioActual and reads the parameters StrucAP and wsCentral.
// A database without its installation row raises DbError.
void CargarDatosSistema();

}  // namespace orv
