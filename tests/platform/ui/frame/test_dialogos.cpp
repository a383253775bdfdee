// The dialogs that Qt draws speak Spanish, dates included, while the
// program's own numbers and dates keep their form.
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QTabWidget>
#include <QLocale>
#include <QTemporaryDir>

#include "core/arranque.h"
#include "platform/base/formato.h"
#include "platform/base/valnumero.h"
#include "platform/db/command.h"
#include "platform/ui/idioma.h"
#include "platform/ui/seam.h"
#include "support/testmain.h"

using namespace orv;

// Checks that once CargarTraduccionQt and DialogosEnEspanol have run, Qt's file dialog and print
// dialog show Spanish labels, column headers and dates. It also checks that FormatoNumero,
// ValNumero and Command still use a comma for thousands and a point for decimals. Each test runs
// both calls before it builds its dialog. The first test restores the default QLocale at the end,
// so later tests start from the locale they had before.
class TestDialogos : public QObject {
    Q_OBJECT
private slots:
    void elDialogoDeArchivosHablaEspanol() {
        const QLocale antes;
        CargarTraduccionQt(*qApp);
        DialogosEnEspanol();
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Compras")));
        QFile libro(dir.filePath(QStringLiteral("libro.xlsx")));
        QVERIFY(libro.open(QIODevice::WriteOnly));
        libro.write("x");
        libro.flush();
        // A fixed modification time gives the file's date cell a known text to compare.
        QVERIFY(libro.setFileTime(QDateTime(QDate(2026, 12, 14), QTime(9, 30)), QFileDevice::FileModificationTime));
        libro.close();

        auto d = CrearDialogoArchivo({QStringLiteral("Guardar"), QStringLiteral("Archivo de Excel (*.xlsx)"),
                                      dir.filePath(QStringLiteral("Reporte")), true});
        d->show();
        // The view shows the proxy model, so cells are read through it and not straight from the
        // file system model.
        auto* modelo = d->proxyModel();
        QVERIFY(modelo);
        auto* archivos = qobject_cast<QFileSystemModel*>(modelo->sourceModel());
        QVERIFY(archivos);
        // The lambda finds the entry by path in the source model, moves to column col of the same
        // row, maps that index into the proxy and returns its display text; in QFileSystemModel
        // column 2 is the type and column 3 the modification date.
        auto celda = [&](const QString& nombre, int col) {
            const QModelIndex i = archivos->index(dir.filePath(nombre));
            return modelo->mapFromSource(i.sibling(i.row(), col)).data().toString();
        };
        // QTRY_COMPARE retries because QFileSystemModel fills in its rows asynchronously after the
        // dialog is shown.
        QTRY_COMPARE(celda(QStringLiteral("Compras"), 2), QStringLiteral("Carpeta"));
        QTRY_COMPARE(celda(QStringLiteral("libro.xlsx"), 3), QStringLiteral("14-dic-2026 09:30"));
        QCOMPARE(modelo->headerData(3, Qt::Horizontal).toString(), QString::fromUtf8("Última modificación"));
        QStringList etiquetas;
        for (QLabel* l : d->findChildren<QLabel*>()) etiquetas << l->text();
        // On failure the message lists every label text, joined by '|'.
        QVERIFY2(etiquetas.contains(QStringLiteral("&Nombre de fichero:")), qPrintable(etiquetas.join(u'|')));
        // With ORVANTA_CAPTURAS naming a folder (under Xvfb), a picture of it.
        if (const QString capturas = qEnvironmentVariable("ORVANTA_CAPTURAS"); !capturas.isEmpty()) {
            // Detail view and a half-second wait let the columns appear before the picture is
            // taken.
            d->setViewMode(QFileDialog::Detail);
            QTest::qWait(500);
            d->grab().save(capturas + QStringLiteral("/dialogo_archivo.png"));
        }
        d->close();

        // The program's own numbers and dates do not follow the dialogs' locale.
        QCOMPARE(FormatoNumero(1234.5, QStringLiteral("##,##0.00")), QStringLiteral("1,234.50"));
        // The MMM month name follows the Spanish form as well.
        QCOMPARE(FormatoFecha(QDateTime(QDate(2026, 12, 14), QTime()), QStringLiteral("dd-MMM-yyyy")),
                 QStringLiteral("14-dic-2026"));
        // ValNumero reads the comma as a thousands separator and the point as the decimal mark.
        QCOMPARE(ValNumero(QStringLiteral("1,234.50")), 1234.5);
        QCOMPARE(Command::proc(QStringLiteral("ruxX")).p(QStringLiteral("M"), 1234.5).text(),
                 QStringLiteral("Exec ruxX @M=1234.5"));
        QLocale::setDefault(antes);
    }

    // The print dialog's texts, every one in Spanish.
    void elDialogoDeImpresionHablaEspanol() {
        CargarTraduccionQt(*qApp);
        DialogosEnEspanol();
        QPrinter impresora(QPrinter::HighResolution);
        impresora.setOutputFormat(QPrinter::PdfFormat);
        QPrintDialog d(&impresora);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QStringList textos;
        // Only buttons, labels, group boxes and tab titles are read; other widgets add no text.
        for (QWidget* w : d.findChildren<QWidget*>()) {
            if (auto* b = qobject_cast<QAbstractButton*>(w)) textos << b->text();
            else if (auto* l = qobject_cast<QLabel*>(w)) textos << l->text();
            else if (auto* g = qobject_cast<QGroupBox*>(w)) textos << g->title();
            else if (auto* t = qobject_cast<QTabWidget*>(w))
                for (int i = 0; i < t->count(); ++i) textos << t->tabText(i);
        }
        // On failure the message names the English text that was found.
        for (const char* ingles : {"Pages", "Double Sided Printing", "Off", "Long side binding", "Short side binding"})
            QVERIFY2(!textos.contains(QLatin1String(ingles)), ingles);
        d.close();
    }
};

ORV_TEST(TestDialogos)
#include "test_dialogos.moc"
