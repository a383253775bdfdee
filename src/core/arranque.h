#pragma once
#include <QString>
#include <functional>

class QApplication;
class QTranslator;

namespace orv {

// The program's entry: prepares the program folder with `prepararCarpeta`
// (the program's own: on a fresh machine, the embedded server's demo), reads
// the command line, fixes the program's identity and shows the login window;
// then runs the event loop. The program ends only through TerminarPrograma.
int SubMain(QApplication& app, const std::function<void()>& prepararCarpeta);

// The start-up without the event loop: the command line (the program's
// arguments as one text), the identity, the login window's title, and the
// login window shown (which logs in by itself with -u, -p and -c).
void IniciarPrograma(const QString& lineaComandos);

// When the program folder cannot be written (Pelk.ini and the other
// settings would not be kept), says so with MsgError, once per run; true
// when it said so.
bool AvisarCarpetaSoloLectura();

// Reads the switches -u, -p, -c (also /u, /p, /c, any letter case) of the
// command-line text into UsuarioCmd, ClaveCmd and ConexionCmd; sets
// IngresoAutomatico to 1 when all three are non-empty. The text is split at
// every single blank: two blanks in a row give an empty token.
void LeerLineaComandos(const QString& texto);

// Loads Qt's own Spanish texts (qtbase_es: the buttons and captions of the
// print, file and input dialogs) into the application; nullptr when the
// translation is not installed.
QTranslator* CargarTraduccionQt(QApplication& app);

// The program's identity within the suite.
inline constexpr const char* kIdModulo = "QV";
inline constexpr const char* kVersionModulo = "1.0.1.150";
inline constexpr const char* kFechaVersion = "27-NOV-2024";

}  // namespace orv
