#pragma once
// The purchase-request mailbox: the requests received today and those sent,
// a check for new ones every five seconds that marks each as delivered and
// plays a sound, the composer of a new request or a reply, and the reader.
#include <QString>

#include "platform/ui/ventana.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace orv {

class DataCombo;
class Grid;
class Tabs;
class Temporizador;

// Why the composer or the reader was opened: "Nuevo", "Recibido",
// "Enviado" or "Respuesta".
inline QString ModoBuzon;

// Plays a sound file with the multimedia module, without waiting.
void InstalarSonidoBuzon();

class frmMov_SolicitudCompraCon : public Ventana {
    Q_OBJECT
public:
    frmMov_SolicitudCompraCon();

    Tabs* tabMensajes = nullptr;
    Grid* vsRecibidos = nullptr;
    Grid* vsEnviados = nullptr;
    Temporizador* GetMail = nullptr;
    QPushButton* cNuevo = nullptr;
    QPushButton* cSalir = nullptr;

    Q_INVOKABLE void GetEnviados();
    // One check for new requests (what the timer runs).
    void GetNuevos();

protected:
    void Cargar() override;
    void AlCerrar() override;

private:
    void GetRecibidos();
    void AgregarRecibido(const Recordset& rs, int r);
    void Ordenar(Grid* g);
    void AbrirRecibido();
    void AbrirEnviado();

    bool m_sonido = false;
};

class frmMov_SolicitudCompra : public Ventana {
    Q_OBJECT
public:
    frmMov_SolicitudCompra();

    QLabel* Fecha = nullptr;
    QLabel* Por = nullptr;
    DataCombo* Compradores = nullptr;
    QLineEdit* Asunto = nullptr;
    QPlainTextEdit* Notas = nullptr;
    QPushButton* btActualizar = nullptr;
    QPushButton* btRegresar = nullptr;

    // The reply's recipient: shown name and user id, locked.
    void Destinatario(const QString& nombre, const QString& idUsuario);

protected:
    void Cargar() override;
    void AlCerrar() override;

private:
    void CargarCompradores();
    void Enviar();
};

class frmMov_SolicitudCompraData : public Ventana {
    Q_OBJECT
public:
    frmMov_SolicitudCompraData();

    QLabel* Fecha = nullptr;
    QLabel* lblDePara = nullptr;
    QLabel* De = nullptr;
    QLineEdit* Asunto = nullptr;
    QPlainTextEdit* Solicitud = nullptr;
    QPushButton* cmdResponder = nullptr;
    QPushButton* btRegresar = nullptr;

protected:
    void Activar() override;
    void AlCerrar() override;

private:
    void GetSolicitud();
    void Responder();
};

}  // namespace orv
