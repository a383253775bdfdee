// Pictures of the requisition windows for a look by eye: runs only when
// ORV_CAPTURAS names a folder.
#include <QDir>
#include <QLineEdit>

#include "apoyo.h"
#include "support/testmain.h"

using namespace orv;
using namespace orvtest;

// Saves pictures of the requisition windows for a look by eye, reaching each window by the keys a
// user would press.
class TestCapturasRequisiciones : public QObject {
    Q_OBJECT
private slots:
    // Each picture comes from grab() on a window that is loaded and active, so the steps run in
    // order: the list, the editor for requisition 2, the picker, the stock window, then the
    // transit window.
    void capturas() {
        const QString carpeta = qEnvironmentVariable("ORV_CAPTURAS");
        // With the variable empty or unset the test is skipped rather than failed, so normal runs
        // never write files.
        if (carpeta.isEmpty()) QSKIP("ORV_CAPTURAS not set");
        // mkpath also creates any missing parent folders, and it does nothing when the folder
        // already exists.
        QDir().mkpath(carpeta);
        Fixture f;
        auto* ed = AbrirEditor(f, 2);
        auto* lista = dynamic_cast<frmMov_RequisicionesCon*>(Cargada("frmMov_RequisicionesCon"));
        lista->grab().save(carpeta + "/lista.png");
        ed->grab().save(carpeta + "/editor.png");
        ed->lvData->setFocus();
        Tecla(ed->lvData, Qt::Key_Insert);
        auto* p = dynamic_cast<frmMov_ReqArtCon*>(Cargada("frmMov_ReqArtCon"));
        esperarActiva(p);
        p->Articulo->setFocus();
        QTest::keyClicks(p->Articulo, "DESARMADORES");
        Tecla(p->Articulo, Qt::Key_Return);
        p->lvArticulos->setFocus();
        // The search for DESARMADORES must have filled the list, or FindItem has no row "19" to
        // select.
        p->lvArticulos->setSelectedItem(p->lvArticulos->FindItem("19"));
        p->grab().save(carpeta + "/picker.png");
        Tecla(p->lvArticulos, Qt::Key_F2);
        auto* w = dynamic_cast<frmMov_RequisicionesExistencias*>(Cargada("frmMov_RequisicionesExistencias"));
        esperarActiva(w);
        Elegir(w->IdAgencia, "AGENCIA NORTE");
        // The short wait lets the grid repaint with the agency's rows before the picture is taken.
        QTest::qWait(50);
        w->grab().save(carpeta + "/existencias.png");
        QTest::mouseDClick(w->lTransito, Qt::LeftButton);
        // Only grabbed if the double click actually opened the transit window; otherwise that
        // picture is left out.
        if (auto* t = Cargada("frmCon_ArtTransito")) {
            esperarActiva(t);
            t->grab().save(carpeta + "/transito.png");
        }
    }
};

ORV_TEST(TestCapturasRequisiciones)
#include "tst_capturas.moc"
