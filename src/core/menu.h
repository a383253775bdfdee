#pragma once
// The main menu frmMenu: the groups of this module, the options of the
// chosen group (or of a search), the user's favourites; a left click on an
// option checks the permission, hides the menu and opens the option's
// window, which shows the menu again when it closes (MostrarMenu).
#include <QLabel>
#include <QLineEdit>
#include <QPoint>

#include "platform/ui/controls/listview.h"
#include "platform/ui/controls/menuemergente.h"
#include "platform/ui/controls/statusbar.h"
#include "platform/ui/controls/temporizador.h"
#include "platform/ui/ventana.h"

namespace orv {

// One row of the menu's dispatch: the option code, the window class it
// opens and what is set before showing it.
struct DestinoMenu {
    QString codigo;
    QString clase;
    QString tag;               // the window's Tag, when not empty
    bool formaOrigen = false;  // FormaOrigen = the menu
};
const QVector<DestinoMenu>& TablaMenu();
// The row of a code (compared exactly); nullptr for a code that opens nothing.
const DestinoMenu* DestinoDe(const QString& codigo);

class frmMenu : public Ventana {
    Q_OBJECT
public:
    frmMenu();

    ListView* lvMenu;
    QLineEdit* Consulta;
    ListView* lvOpciones;
    QLabel* pLogo;
    StatusBar* SBMain;
    MenuEmergente* mnMain;
    Temporizador* tCompras;

    // Hides the menu and opens the window of an option code; a code that
    // opens nothing leaves the menu shown (the task list opens beside it).
    void AbrirOpcion(const QString& codigo);

protected:
    void Cargar() override;
    void Activar() override;
    void AlCerrar() override;
    bool eventFilter(QObject* obj, QEvent* e) override;

private:
    void ElegirGrupo(QTreeWidgetItem* item);
    void Buscar();
    void ClicOpciones();
    void LlenarOpciones(const Recordset& rs);
    QString GrupoActual() const;

    Qt::MouseButton m_boton = Qt::NoButton;  // the last mouse press on lvOpciones
    QPoint m_punto;                          // where it was, in window coordinates
    bool m_enItem = false;                   // the press fell on an option
};

// Shows the main menu again (enabled, active): what the windows that the
// menu opens call when they close.
void MostrarMenu();

}  // namespace orv
