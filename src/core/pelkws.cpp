/*
 * Calls the wsGetUsuarios SOAP operation over HTTP. MensajeWsGetUsuarios builds the envelope,
 * EnviarXml posts it and waits for the reply, and PrimerNodo pulls the text of a node's children
 * out of an answer. The service namespace, security ID and e-invoice address come from environment
 * variables read at each call.
 */
#include "core/pelkws.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QXmlStreamReader>

#include "platform/ui/seam.h"

namespace orv {

QString EspacioServicio() {
    const QString ns = qEnvironmentVariable("ORVANTA_WS_NAMESPACE");
    // An unset or empty variable gives the default namespace; the same value goes in the body and
    // in the SOAPAction header, which must agree.
    return ns.isEmpty() ? QStringLiteral("http://tempuri.org/") : ns;
}

QString SecurityID() { return qEnvironmentVariable("ORVANTA_WS_SECURITYID"); }

QString DireccionFacturaElectronica() { return qEnvironmentVariable("ORVANTA_EINVOICE_URL"); }

QString MensajeWsGetUsuarios(const QString& usuario, const QString& clave, const QString& securityId) {
    const QString fin = QStringLiteral("\r\n");
    QString m;
    m += QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?> ") + fin;
    m += QStringLiteral("<soap:Envelope xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                        "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
                        "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">") + fin;
    m += QStringLiteral("<soap:Body>") + fin;
    // Every value is escaped so that &, <, > and quotes in a user name or password cannot break
    // the XML.
    m += QStringLiteral("<wsGetUsuarios xmlns=\"") + EspacioServicio().toHtmlEscaped() + QStringLiteral("\">") + fin;
    m += QStringLiteral("<IdUsuario>") + usuario.toHtmlEscaped() + QStringLiteral("</IdUsuario>") + fin;
    m += QStringLiteral("<Clave>") + clave.toHtmlEscaped() + QStringLiteral("</Clave>") + fin;
    m += QStringLiteral("<SecurityID>") + securityId.toHtmlEscaped() + QStringLiteral("</SecurityID>") + fin;
    m += QStringLiteral("</wsGetUsuarios>") + fin;
    m += QStringLiteral("</soap:Body>") + fin;
    m += QStringLiteral("</soap:Envelope>") + fin;
    return m;
}

bool EnviarXml(const QString& direccion, const QString& soapAction, const QByteArray& cuerpo, QString* respuesta,
               int* numeroError, QString* descripcionError) {
    QNetworkAccessManager red;
    QNetworkRequest pedido{QUrl(direccion)};
    pedido.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("text/xml; charset=utf-8"));
    pedido.setRawHeader("SOAPAction", soapAction.toUtf8());
    // A transfer that stalls for 30 seconds is aborted and ends as an error.
    pedido.setTransferTimeout(30000);
    QNetworkReply* r = red.post(pedido, cuerpo);
    // Synchronous: the user's input waits until the answer is in.
    QEventLoop espera;
    QObject::connect(r, &QNetworkReply::finished, &espera, &QEventLoop::quit);
    // Waits in a local event loop: painting and timers still run, but clicks and keys are held
    // until the reply finishes.
    espera.exec(QEventLoop::ExcludeUserInputEvents);
    const QByteArray datos = r->readAll();
    // The error number and text are written only on failure; the body is returned either way, so
    // the caller also gets an error page's text.
    const bool ok = r->error() == QNetworkReply::NoError;
    if (!ok) {
        if (numeroError) *numeroError = int(r->error());
        if (descripcionError) *descripcionError = r->errorString();
    }
    if (respuesta) *respuesta = QString::fromUtf8(datos);
    r->deleteLater();
    return ok;
}

QString wsGetUsuarios(const QString& usuario, const QString& clave, const QString& direccion) {
    const QString mensaje = MensajeWsGetUsuarios(usuario, clave, SecurityID());
    auto fallo = [](int numero, const QString& descripcion) {
        MsgPlano(QString::number(numero) + QStringLiteral(" > ") + descripcion +
                 QStringLiteral(" > PelkWS.wsGetUsuarios"));
    };
    // The message is parsed once as a check; a parse error is shown, and the message is sent
    // either way.
    QXmlStreamReader comprobar(mensaje);
    while (!comprobar.atEnd()) comprobar.readNext();
    if (comprobar.hasError()) fallo(int(comprobar.error()), comprobar.errorString());
    QString respuesta;
    int numero = 0;
    QString descripcion;
    if (!EnviarXml(direccion, EspacioServicio() + QStringLiteral("wsGetUsuarios"), mensaje.toUtf8(), &respuesta,
                   &numero, &descripcion))
        fallo(numero, descripcion);
    // On a failed post this is whatever body came back, after the message.
    return respuesta;
}

// Finds the first nodo whose parent element is padre and fills hijos with the text of each direct
// child, in order, returning true. hijos must not be null and is cleared first. A nodo at the root
// is never matched; false means no match.
bool PrimerNodo(const QString& xml, const QString& padre, const QString& nodo, QStringList* hijos) {
    QXmlStreamReader x(xml);
    QStringList pila;
    hijos->clear();
    bool dentro = false;
    int nivel = 0;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement()) {
            const QString nombre = x.name().toString();
            // nivel is the stack depth inside nodo, where its direct children start.
            if (!dentro && nombre == nodo && !pila.isEmpty() && pila.last() == padre) {
                dentro = true;
                nivel = int(pila.size()) + 1;
            } else if (dentro && pila.size() + 1 == nivel + 1) {
                *hijos << x.readElementText(QXmlStreamReader::IncludeChildElements);
                continue;
            }
            pila << nombre;
        } else if (x.isEndElement()) {
            if (!pila.isEmpty()) pila.removeLast();
            // Leaving nodo drops the stack below nivel, so the children are complete.
            if (dentro && int(pila.size()) < nivel) return true;
        }
    }
    return false;
}

}  // namespace orv
