#pragma once
// The one error that the spreadsheet services throw. Its text is written for
// the user and can be shown as it is in a message box.
#include <QString>
#include <stdexcept>

namespace orv::office {

class ErrorLibro : public std::runtime_error {
public:
    explicit ErrorLibro(const QString& mensaje)
        : std::runtime_error(mensaje.toStdString()), mensaje_(mensaje) {}
    const QString& mensaje() const noexcept { return mensaje_; }

private:
    QString mensaje_;
};

// The message texts, shared by the reader, the patcher and the writer.
namespace mensajes {
QString noEsXlsx(const QString& ruta);        // not a zip package, or not a workbook
QString danado(const QString& ruta);          // a zip package whose parts cannot be read
QString protegidoOXls(const QString& ruta);   // an old .xls or a password-protected workbook
QString noExiste(const QString& ruta);
QString noSeGuardo(const QString& ruta, const QString& motivo);
QString noSeAbrio(const QString& ruta);  // a hand-over the desktop could not open
}  // namespace mensajes

}  // namespace orv::office
