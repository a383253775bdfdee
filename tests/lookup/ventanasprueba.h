#pragma once
// Small stand-ins for the windows that open the pick lists: each carries
// exactly the class name and the control names of the real opener, so the
// tests keep their meaning when the real windows arrive.
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/datos.h"
#include "platform/ui/consulta.h"
#include "platform/ui/controls/grid.h"
#include "platform/ui/controls/listview.h"
#include "platform/ui/controls/maskededit.h"
#include "platform/ui/ventana.h"
#include "support/harness.h"

namespace orvtest {

// A control of a test opener: 'E' text box, 'L' label, 'M' masked account
// box, 'G' grid, 'V' list view.
struct ControlPrueba {
    char tipo;
    const char* nombre;
};

class VentanaPrueba : public orv::Ventana {
public:
    VentanaPrueba(const char* clase, std::initializer_list<ControlPrueba> controles)
        : orv::Ventana(QString::fromLatin1(clase)) {
        setWindowTitle(QString::fromLatin1(clase));
        auto* form = new QFormLayout(this);
        for (const ControlPrueba& c : controles) {
            const QString nombre = QString::fromLatin1(c.nombre);
            QWidget* w = nullptr;
            switch (c.tipo) {
            case 'L': w = new QLabel(this); break;
            case 'M': {
                auto* m = new orv::MaskedEdit(nombre, this);
                m->setMask(QStringLiteral("#-#-##-##-###"));
                w = m;
                break;
            }
            case 'G': w = new orv::Grid(nombre, this); break;
            case 'V': w = new orv::ListView(nombre, this); break;
            default: w = new QLineEdit(this); break;
            }
            w->setObjectName(nombre);
            form->addRow(nombre, w);
        }
    }
};

#define ORV_VENTANA_PRUEBA(Clase, ...)                                                     \
    class Clase : public orvtest::VentanaPrueba {                                          \
    public:                                                                                \
        Clase() : orvtest::VentanaPrueba(#Clase, {__VA_ARGS__}) {}                         \
    };

ORV_VENTANA_PRUEBA(frmMov_OrdenesNew, {'E', "IdProveedor"}, {'L', "NombreProveedor"}, {'E', "IdTC"},
                   {'E', "IdTp"}, {'E', "IdPais"})
ORV_VENTANA_PRUEBA(frmMov_CotizacionesNew, {'E', "IdProveedor"}, {'L', "ProveedorNombre"}, {'E', "IdTc"},
                   {'E', "IdTp"})
ORV_VENTANA_PRUEBA(frmMov_OrdenesData, {'E', "IdTC"}, {'E', "IdTp"}, {'E', "IdPais"}, {'E', "IdPaf"})
ORV_VENTANA_PRUEBA(frmMov_ProrrateosGGData, {'E', "IdProveedor"}, {'E', "IdDocGasto"}, {'E', "IdGasto"})
ORV_VENTANA_PRUEBA(frmMov_ProrrateosGRData, {'E', "IdProveedor"}, {'E', "IdDocGasto"}, {'E', "IdGasto"})
ORV_VENTANA_PRUEBA(frmRep_Reorden, {'E', "cInicial"}, {'E', "cFinal"})
ORV_VENTANA_PRUEBA(frmMov_CotArtData, {'E', "IdEmpaque"}, {'E', "EmpaqueDescripcion"}, {'E', "IdMedida"},
                   {'E', "MedidaDescripcion"})
ORV_VENTANA_PRUEBA(frmRep_OrdenesCompra, {'E', "idProveedor"}, {'L', "NomProv"})
ORV_VENTANA_PRUEBA(frmMov_ProrrateosGDData, {'E', "IdProveedor"}, {'E', "IdDocGasto"}, {'E', "IdGasto"})
ORV_VENTANA_PRUEBA(frmMov_ProrrateosDocData, {'E', "Documento"})
ORV_VENTANA_PRUEBA(frmMov_SeguimientosGData, {'E', "IdGasto"}, {'E', "IdProveedor"})
ORV_VENTANA_PRUEBA(frmCat_TransportesAg, {'E', "IdPais"})
ORV_VENTANA_PRUEBA(frmMov_OcoArtData, {'E', "IdArancel"})
ORV_VENTANA_PRUEBA(frmMov_SeguimientoCon, {'G', "vsData"})
ORV_VENTANA_PRUEBA(frmMov_ProrrateosData, {'L', "Numero"}, {'E', "IdDua"}, {'L', "TipoDua"}, {'L', "FechaDua"},
                   {'L', "VenceDua"})
ORV_VENTANA_PRUEBA(frmCat_ArancelArticulos, {'V', "lvData"})
ORV_VENTANA_PRUEBA(frmCat_ArticulosCuotasArt, {'G', "vsData"})
ORV_VENTANA_PRUEBA(frmCat_GastosData, {'M', "IdCuenta"})
ORV_VENTANA_PRUEBA(frmRep_SinComprar, {'E', "cInicial"}, {'E', "cFinal"})

// The supplier editor, with the public routine that the expense lookup calls.
class frmCat_ProveedoresNData : public VentanaPrueba {
    Q_OBJECT
public:
    frmCat_ProveedoresNData()
        : VentanaPrueba("frmCat_ProveedoresNData",
                        {{'E', "IDPROVEEDOR"}, {'E', "IdPais"}, {'E', "PAIS"}, {'V', "lvGastos"},
                         {'M', "CuentaAnticipos"}, {'M', "CuentaPagos"}, {'E', "IdActividad"}, {'E', "Actividad"},
                         {'E', "FESVZip"}, {'E', "FEIDTipoDocumento"}, {'E', "FETipoDocumento"}}) {}
    int lecturasGastos = 0;
    Q_INVOKABLE void getGastosProv() {
        ++lecturasGastos;
        auto* lv = control<orv::ListView>(QStringLiteral("lvGastos"));
        lv->Clear();
        const QString id = control<QLineEdit>(QStringLiteral("IDPROVEEDOR"))->text();
        const orv::Recordset rs = orv::Ejecutar(orv::Command::sql(
            QStringLiteral("SELECT g.IdGasto, g.Descripcion FROM ProveedoresGastos p JOIN GastosCompra g "
                           "ON g.IdGasto = p.IdGasto WHERE p.IdProveedor = ? ORDER BY g.Descripcion"),
            {id}));
        for (int r = 0; r < rs.RecordCount(); ++r)
            lv->AgregarItem(rs.valor(r, 0).str(), {rs.valor(r, 1).str()});
    }
};

inline void RegistrarVentanasPrueba() {
#define REG(C) \
    if (!orv::Ventanas::registrada(QStringLiteral(#C))) ORV_VENTANA(C)
    REG(frmMov_OrdenesNew);
    REG(frmMov_CotizacionesNew);
    REG(frmMov_OrdenesData);
    REG(frmMov_ProrrateosGGData);
    REG(frmMov_ProrrateosGRData);
    REG(frmRep_Reorden);
    REG(frmMov_CotArtData);
    REG(frmRep_OrdenesCompra);
    REG(frmMov_ProrrateosGDData);
    REG(frmMov_ProrrateosDocData);
    REG(frmMov_SeguimientosGData);
    REG(frmCat_TransportesAg);
    REG(frmMov_OcoArtData);
    REG(frmMov_SeguimientoCon);
    REG(frmMov_ProrrateosData);
    REG(frmCat_ArancelArticulos);
    REG(frmCat_ArticulosCuotasArt);
    REG(frmCat_GastosData);
    REG(frmRep_SinComprar);
    REG(frmCat_ProveedoresNData);
#undef REG
}

// Opens a test opener through the registry.
template <class T = orv::Ventana>
T* abrirOrigen(Fixture& f, const char* clase) {
    return f.abrir<T>(QString::fromLatin1(clase));
}

// Opens a lookup from an opener as the openers do: the opener disables
// itself (unless it is the account lookup's) and shows the lookup.
template <class T = orv::Ventana>
T* abrirConsulta(orv::Ventana* origen, const char* clase, bool deshabilitar = true) {
    orv::Ventana* v = orv::Ventanas::obtener(QString::fromLatin1(clase));
    if (deshabilitar)
        origen->AbrirHija(v);
    else
        v->Mostrar();
    esperarActiva(v);
    return dynamic_cast<T*>(v);
}

// True once the window of that class is unloaded.
inline bool descargada(const char* clase) {
    return QTest::qWaitFor([clase] { return !orv::Ventanas::cargada(QString::fromLatin1(clase)); }, 2000);
}

// True once the window is enabled and the active window again.
inline bool devuelta(QWidget* w) {
    return QTest::qWaitFor([w] { return w->isEnabled() && QApplication::activeWindow() == w; }, 2000);
}

// Resets the hand-over values between tests.
inline void LimpiarEntrega() {
    orv::TipoConsulta = 0;
    orv::ModoConsulta.clear();
    orv::FormaOrigen = nullptr;
    orv::ControlDestino = nullptr;
    orv::ControlDestino2 = nullptr;
    orv::MascaraDestino = nullptr;
    orv::BuscarAlAbrir = 0;
    orv::TipoConsultaListas = 0;
    orv::GridFiltro = nullptr;
    orv::ColumnaFiltro = 0;
}

// The texts of a list view's rows (column 0) and of one column.
inline QStringList columnaLista(orv::ListView* lv, int c = 0) {
    QStringList out;
    for (int i = 1; i <= lv->ListItems(); ++i) out << orv::ListView::SubItem(lv->Item(i), c);
    return out;
}

inline QStringList encabezados(orv::ListView* lv) {
    QStringList out;
    for (int c = 0; c < lv->Columnas(); ++c) out << lv->ColumnHeading(c);
    return out;
}

// Selects the row whose column 0 holds the text.
inline void seleccionar(orv::ListView* lv, const QString& texto) {
    QTreeWidgetItem* it = lv->FindItem(texto);
    QVERIFY2(it, qPrintable(texto));
    lv->setSelectedItem(it);
    lv->setCurrentItem(it);
}

}  // namespace orvtest
