// Pictures of the report windows and of their previews for a look by eye:
// runs only when ORV_CAPTURAS names a folder.
#include <QCheckBox>
#include <QDir>

#include "apoyo.h"
#include "platform/ui/controls/datacombo.h"
#include "platform/ui/controls/datepicker.h"
#include "support/testmain.h"

using namespace orv;
using namespace orvtest;

class TestCapturasReportes : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { Descargar(); }

    void capturas() {
        const QString carpeta = qEnvironmentVariable("ORV_CAPTURAS");
        // Skipped, not failed, when no folder is given, so normal runs produce no files.
        if (carpeta.isEmpty()) QSKIP("ORV_CAPTURAS not set");
        // Creates the folder and any missing parents; a folder that already exists is fine.
        QDir().mkpath(carpeta);
        Fixture f;
        // Waits 100 ms so the previews can paint, grabs every open preview, then closes them so
        // the next print starts with none open.
        auto guardar = [&](const QString& nombre) {
            QTest::qWait(100);
            for (auto* v : Previas()) v->grab().save(carpeta + "/" + nombre + ".png");
            CerrarPrevias();
        };
        auto* o = f.abrir<frmRep_OrdenesCompra>("frmRep_OrdenesCompra");
        o->grab().save(carpeta + "/ordenes.png");
        o->Inicial->setValue(QDate::currentDate().addDays(-200));
        Elegir(o->cbMoneda, "USD");
        // One preview per order type, all in USD, from 200 days back.
        for (const char* t : {"01", "02", "03"}) {
            Elegir(o->cbTipo, t);
            Clic(o, "cImprimir");
            guardar(QStringLiteral("ordenes%1").arg(t));
        }
        o->close();
        auto* a = f.abrir<frmRep_Arribos>("frmRep_Arribos");
        a->grab().save(carpeta + "/arribos.png");
        a->De->setValue(QDate::currentDate().addDays(-200));
        a->A->setValue(QDate::currentDate().addDays(60));
        // Covers 200 days back to 60 days ahead, across all warehouses.
        Elegir(a->IdBodega, "TODAS");
        Clic(a, "cImprimir");
        guardar("arribos_reporte");
        a->close();
        auto* i = f.abrir<frmRep_Importaciones>("frmRep_Importaciones");
        i->grab().save(carpeta + "/importaciones.png");
        // Opens the supplier picker, marks every supplier, and captures the picker before
        // accepting it.
        Clic(i, "cProveedores");
        auto* s = Ventanas::cargada("frmSys_Proveedores");
        esperarActiva(s);
        Clic(s, "cMTodos");
        s->grab().save(carpeta + "/proveedores.png");
        Clic(s, "cAceptar");
        // Waits, retrying, until the report dialog is enabled again after the picker closes.
        QTRY_VERIFY(i->isEnabled());
        Clic(i, "cImprimir");
        guardar("importaciones_reporte");
        // Type 2 prints a second layout of the same report.
        Elegir(i->Tipo, "2");
        Clic(i, "cImprimir");
        guardar("importaciones_paf");
        i->close();
        auto* n = f.abrir<frmRep_SinComprar>("frmRep_SinComprar");
        n->grab().save(carpeta + "/sincomprar.png");
        n->Inicial->setValue(QDate::currentDate().addDays(-60));
        Clic(n, "cImprimir");
        guardar("sincomprar_reporte");
        n->close();
        auto* c = f.abrir<frmRep_IngresosCosteados>("frmRep_IngresosCosteados");
        c->grab().save(carpeta + "/costeados.png");
        c->De->setValue(QDate(2022, 1, 1));
        Clic(c, "cImprimir");
        guardar("costeados_reporte");
        c->close();
    }
};

ORV_TEST(TestCapturasReportes)
#include "tst_capturas.moc"
