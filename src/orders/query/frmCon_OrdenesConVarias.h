#pragma once
// The orders of the query's current filter, read once when it opens; it
// offers no choice and hands nothing back to the documents window.
#include "platform/ui/ventana.h"

namespace orv {

class ListView;

class frmCon_OrdenesConVarias : public Ventana {
    Q_OBJECT
public:
    frmCon_OrdenesConVarias();
    ListView* lista() const { return lvData; }

protected:
    void Cargar() override;
    void AlCerrar() override;

private:
    ListView* lvData = nullptr;
};

}  // namespace orv
