#pragma once
// The documents of one order: pictures and PDF files uploaded to the
// document store, listed, opened, renamed and deleted; each upload is
// announced by e-mail.
#include "platform/ui/ventana.h"

class QLineEdit;
class QProgressBar;
class QPushButton;

namespace orv {

class ListView;

class frmCon_OrdenesConDocs : public Ventana {
    Q_OBJECT
public:
    frmCon_OrdenesConDocs();
    ListView* lista() const { return lvData; }

    void GetDocumentos();
    void CambiarDescripcion();
    void EliminarDocumento();
    void AbrirDocumento();

protected:
    void Cargar() override;
    void Activar() override;
    void AlCerrar() override;
    // Not while the store is at work.
    bool PedirCierre() override;

private:
    void Examinar();
    void Cargar_Click();
    void SubirDocumento();

    ListView* lvData = nullptr;
    QLineEdit* tOrigen = nullptr;
    QLineEdit* tDescripcion = nullptr;
    QProgressBar* pbUpload = nullptr;
    bool m_ocupada = false;  // an upload is under way
};

// The host label of the document web server that the window replaces by
// "oc" in XHTTP: the installation's setting ("DOCUMENTOS", "EtiquetaHost" of
// Pelk.ini), "docs" when it is not set.
QString EtiquetaHostDocumentos();

}  // namespace orv
