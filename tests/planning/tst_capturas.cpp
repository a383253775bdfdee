// Pictures of the planning windows and of the report preview for a look by
// eye: runs only when ORV_CAPTURAS names a folder.
#include <QDir>

#include "apoyo.h"
#include "platform/ui/controls/tabs.h"
#include "support/testmain.h"

using namespace orv;
using namespace orvtest;

// Saves PNG pictures in a fixed walk: saved runs, new-run parameters, warehouses, lists, the grid
// of run 1, four detail tabs and the print preview. Nothing is asserted about what the pictures
// show.
class TestCapturasReorden : public QObject {
    Q_OBJECT
private slots:
    void capturas() {
        const QString carpeta = qEnvironmentVariable("ORV_CAPTURAS");
        if (carpeta.isEmpty()) QSKIP("ORV_CAPTURAS not set");
        // mkpath creates the folder and any missing parents; a folder that already exists is
        // accepted.
        QDir().mkpath(carpeta);
        Fixture f;
        auto* w = Grabados(f);
        w->grab().save(carpeta + "/grabados.png");
        w->tbPrincipal->Pulsar("Nuevo");
        auto* p = dynamic_cast<frmRep_Reorden*>(Cargada("frmRep_Reorden"));
        esperarActiva(p);
        p->grab().save(carpeta + "/parametros.png");
        Clic(p, "cBodegas");
        auto* b = Cargada("frmSys_Bodegas");
        esperarActiva(b);
        b->grab().save(carpeta + "/bodegas.png");
        b->close();
        Clic(p, "cmdAdministrar");
        auto* l = Cargada("frmRep_ReordenListas");
        esperarActiva(l);
        l->grab().save(carpeta + "/listas.png");
        l->close();
        p->close();
        auto* g = GridDe(f, w, 1);
        Clic(g, "cCargar");
        // The short waits let the grid fill and each tab repaint before grab() captures it.
        QTest::qWait(50);
        g->grab().save(carpeta + "/grid.png");
        // Finds article 10004 in column 4, scrolls column 5 of that row into view and
        // double-clicks its centre, which opens the detail window.
        const int r = g->vsData->FindRow("10004", 4, 1);
        g->vsData->setRow(r);
        g->vsData->scrollTo(g->vsData->model()->index(r, 5));
        QTest::mouseDClick(g->vsData->viewport(), Qt::LeftButton, {}, g->vsData->visualRect(g->vsData->model()->index(r, 5)).center());
        auto* d = dynamic_cast<frmRep_ReordenDetalle*>(Cargada("frmRep_ReordenDetalle"));
        esperarActiva(d);
        for (int t = 0; t < 4; ++t) {
            d->cTab->setTab(t);
            QTest::qWait(20);
            d->grab().save(carpeta + QString("/detalle%1.png").arg(t));
        }
        d->close();
        g->close();
        ElegirRun(w, 1);
        w->tbPrincipal->Pulsar("Imprimir");
        QTest::qWait(100);
        // Every visible preview is saved under the same file name, so with several previews only
        // the last one written remains.
        for (auto* v : Previas()) v->grab().save(carpeta + "/reporte.png");
        CerrarPrevias();
    }
};

ORV_TEST(TestCapturasReorden)
#include "tst_capturas.moc"
