#pragma once
// PelkWS: the SOAP client of the web-service login (used only by the older
// login window frmLogin, which nothing opens), and the synchronous HTTP POST
// that the e-invoice test window zXML shares with it.
#include <QString>
#include <QStringList>

namespace orv {

// The settings of the outside services (environment variables; the service
// namespace defaults to "http://tempuri.org/"):
//   ORVANTA_WS_NAMESPACE   the namespace of the login service
//   ORVANTA_WS_SECURITYID  the token that identifies this program to it
//   ORVANTA_EINVOICE_URL   the address of the e-invoice listener (zXML)
QString EspacioServicio();
QString SecurityID();
QString DireccionFacturaElectronica();

// The SOAP 1.1 request of wsGetUsuarios (lines ended by CR LF); the values
// are escaped, so that no typed text changes the message.
QString MensajeWsGetUsuarios(const QString& usuario, const QString& clave, const QString& securityId);

// Asks the login service at `direccion`; returns the answer's text. A step
// that fails shows a plain message "number > description > source" and the
// routine goes on (the answer may then be empty).
QString wsGetUsuarios(const QString& usuario, const QString& clave, const QString& direccion);

// POSTs an XML text synchronously (30 s at most) with the headers
// Content-Type "text/xml; charset=utf-8" and SOAPAction; the answer's text.
// On failure returns false and fills the error's number and description.
bool EnviarXml(const QString& direccion, const QString& soapAction, const QByteArray& cuerpo, QString* respuesta,
               int* numeroError, QString* descripcionError);

// Finds the first element `nodo` whose parent is `padre` anywhere in an XML
// text (the path "//NewDataSet/tblWS") and gives its children's texts in
// order; false when there is no such element (or the text is no XML).
bool PrimerNodo(const QString& xml, const QString& padre, const QString& nodo, QStringList* hijos);

}  // namespace orv
