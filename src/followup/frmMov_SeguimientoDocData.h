#pragma once
// The follow-up document editor: a document of the order that the documents
// list shows, of a purchase document type chosen in its pick list, with up
// to three identifiers and an optional date. A document of the invoice type
// asks first and opens the import invoice, which posts the payable and then
// stores the document through IngresarDocumento("C").
#include "platform/ui/ventana.h"

class QLineEdit;
class QPushButton;

namespace orv {

class MaskedEdit;

class frmMov_SeguimientoDocData : public Ventana {
    Q_OBJECT
public:
    frmMov_SeguimientoDocData();

    // Stores the document ("S" an ordinary one, "C" the invoice just posted,
    // with the invoice window's amounts and payable number) and closes the
    // editor. A refusal of the server is shown and the editor stays; false
    // then. The invoice window is the one loaded unless it is given.
    bool IngresarDocumento(const QString& tipo, const Ventana* factura = nullptr);

    QLineEdit* Documento = nullptr;
    QLineEdit* Id1 = nullptr;
    QLineEdit* Id2 = nullptr;
    QLineEdit* Id3 = nullptr;
    MaskedEdit* Fecha = nullptr;
    QPushButton* btActualizar = nullptr;
    QPushButton* btRegresar = nullptr;

protected:
    void Cargar() override;
    void AlCerrar() override;

private:
    void AbrirConsulta();
    void Grabar();

    bool m_nuevo = true;
};

}  // namespace orv
