#pragma once
// "Informacion Adicional": the customs data of one receipt line (its Tag)
// and its two weights. Its opener hands it the command that records the
// weights; "Grabar" adds @PesoLinea and @PesoUnidad to it and sends it, then
// closes this window and the lot window.
#include <optional>

#include "platform/db/command.h"
#include "platform/ui/ventana.h"

class QLineEdit;

namespace orv {

class frmMov_IngresosFiscal : public Ventana {
    Q_OBJECT
public:
    frmMov_IngresosFiscal();

    // Reads the customs data and weights of the line in Tag.
    Q_INVOKABLE void GetDatosDuaPeso();
    // The command (procedure and parameters) that "Grabar" completes.
    void EntregarComando(const Command& comando) { m_comando = comando; }

protected:
    void Activar() override;

private:
    void Grabar();

    QLineEdit* Dua = nullptr;
    QLineEdit* Fecha = nullptr;
    QLineEdit* DuaSat = nullptr;
    QLineEdit* LineaDua = nullptr;
    QLineEdit* PesoLinea = nullptr;
    QLineEdit* PesoUnidad = nullptr;
    std::optional<Command> m_comando;
};

}  // namespace orv
