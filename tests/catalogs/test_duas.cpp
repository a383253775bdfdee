// Customs declarations: the list read on search, the editor with its date
// checks and the expiry that follows the issue date, the delete, and the
// declaration types.
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>

#include "apoyo.h"
#include "catalogs/frmCat_Duas.h"
#include "platform/base/formato.h"
#include "platform/ui/controls/datacombo.h"
#include "platform/ui/controls/grid.h"
#include "platform/ui/controls/maskededit.h"
#include "platform/ui/controls/toolbar.h"
#include "support/testmain.h"

using namespace orv;
using namespace orvtest;
using namespace apoyo;

namespace {

// Opening this list sends no command; busqueda checks that the grid stays empty until a search.
frmCat_DuasCon* Lista(Fixture& f) { return f.abrir<frmCat_DuasCon>(QStringLiteral("frmCat_DuasCon")); }

// Return in the search box sends the '01' read with the typed text as @Consulta.
void Buscar(frmCat_DuasCon* w, const QString& texto) {
    Escribir(w->Consulta, texto);
    QTest::keyClick(w->Consulta, Qt::Key_Return);
}

// The editor returned is whatever window Activa finds after "N"; callers check it.
frmCat_DuasData* Nueva(frmCat_DuasCon* w) {
    w->Toolbar1->Pulsar(QStringLiteral("N"));
    return Activa<frmCat_DuasData>(QStringLiteral("frmCat_DuasData"));
}

// Types a date into a masked box and leaves it with Tab.
void TeclearFechaDua(MaskedEdit* m, const QString& digitos) {
    // Selecting all and backspacing clears the previous date, so the digits fill the mask from the
    // first position.
    m->setFocus();
    m->selectAll();
    QTest::keyClick(m, Qt::Key_Backspace);
    QTest::keyClicks(m, digitos);
    // Leaving the box is what triggers its date check and, for Fecha, the update of the expiry.
    QTest::keyClick(m, Qt::Key_Tab);
}

// ItemChange is emitted by hand after setting the index, so the editor's handler for a type choice
// runs as it would for a user's pick.
void ElegirTipo(frmCat_DuasData* ed, int fila) {
    ed->IdTipoDua->setCurrentIndex(fila);
    emit ed->IdTipoDua->ItemChange(fila);
}

// A declaration filled in whole: number, tax number, office, type 1, dates.
void Llenar(frmCat_DuasData* ed, const QString& dua, const QString& sat = QStringLiteral("GTSTCST-25-101"),
            const QString& aduana = QStringLiteral("ADUANA PUERTO QUETZAL")) {
    Escribir(Caja(ed, "Dua"), dua);
    Escribir(Caja(ed, "DuaSat"), sat);
    Escribir(Caja(ed, "Aduana"), aduana);
    ElegirTipo(ed, 0);
    TeclearFechaDua(ed->Fecha, QStringLiteral("15012024"));
}

}  // namespace

class TestDuas : public QObject {
    Q_OBJECT
private slots:
    void init() { Instalacion(); }

    // Nothing until a search; the search matches the number, the tax number
    // or the office; dates as "dd-MMM-yyyy"; "Seleccionar" and "Modificar"
    // on an empty grid do nothing.
    void busqueda() {
        Fixture f;
        auto* w = Lista(f);
        QCOMPARE(w->windowTitle(), QStringLiteral("DUAS"));
        // Before any search, opening sends nothing and the grid has only its heading row.
        QVERIFY(f.comandos().isEmpty());
        QCOMPARE(w->vsData->Rows(), 1);
        QCOMPARE(w->Consulta->maxLength(), 50);
        // "M" and "X" on an empty grid open no editor and leave the list enabled.
        w->Toolbar1->Pulsar(QStringLiteral("M"));
        w->Toolbar1->Pulsar(QStringLiteral("X"));
        QVERIFY(!Ventanas::cargada(QStringLiteral("frmCat_DuasData")));
        QVERIFY(w->isEnabled());

        // Return with an empty box searches with an empty @Consulta and lists every declaration.
        QTest::keyClick(w->Consulta, Qt::Key_Return);
        QCOMPARE(f.comandos(), QStringList{"Exec ruxGetDuas @Opcion='01', @Consulta=''"});
        QCOMPARE(w->vsData->Rows() - 1, f.tabla(QStringLiteral("SELECT COUNT(*) FROM Duas")).valor(0, 0).entero());

        Buscar(w, QStringLiteral("GTSTCST-24-009"));
        QCOMPARE(w->vsData->Rows(), 2);
        QCOMPARE(w->vsData->TextMatrix(1, 2), QStringLiteral("GT-2024-0000987"));
        // The expected date text is built with FormatoFecha so the month abbreviation follows the
        // same formatting the grid uses.
        QCOMPARE(w->vsData->TextMatrix(1, 3), FormatoFecha(QDateTime(QDate(2024, 8, 12), QTime()), QStringLiteral("dd-MMM-yyyy")));
        QCOMPARE(w->vsData->TextMatrix(1, 5), QStringLiteral("I"));
        QVERIFY(w->vsData->ColHidden(1));
        // The lowercase "aviacion" finds one row through the office name, showing that the search
        // ignores case.
        Buscar(w, QStringLiteral("aviacion"));
        QCOMPARE(w->vsData->Rows(), 2);
        Buscar(w, QStringLiteral("no existe"));
        QCOMPARE(w->vsData->Rows(), 1);
    }

    // A new declaration: the expiry follows the issue date 364 days later, a
    // corrected expiry stays while the issue date does not change, an
    // impossible date is refused and keeps the focus; the save sends every
    // value bound, and the list searches for the saved number.
    void nueva() {
        Fixture f;
        auto* w = Lista(f);
        auto* ed = Nueva(w);
        QVERIFY(ed);
        QVERIFY(!w->isEnabled());
        // A new declaration starts with "Activa" chosen.
        QVERIFY(ed->opActiva->isChecked());
        // The type combo lists every row of TiposDua.
        QCOMPARE(ed->IdTipoDua->ListCount(), f.tabla(QStringLiteral("SELECT COUNT(*) FROM TiposDua")).valor(0, 0).entero());

        // 31-02-2024 does not exist, so leaving the box shows one "Error" message and the focus
        // goes back to Fecha.
        TeclearFechaDua(ed->Fecha, QStringLiteral("31022024"));
        QCOMPARE(f.seam.textos(), QStringList{"Error en la fecha"});
        QCOMPARE(f.seam.mensajes[0].titulo, QStringLiteral("Error"));
        QTRY_COMPARE(QApplication::focusWidget(), ed->Fecha);
        TeclearFechaDua(ed->Fecha, QStringLiteral("15012024"));
        f.seam.limpiar();

        // The apostrophe in the number checks the quoting: the write sends it doubled.
        Llenar(ed, QStringLiteral("GT-2025-O'NEIL"));
        QVERIFY(f.seam.mensajes.isEmpty());
        // 364 days after 15-01-2024 is 13-01-2025, because 2024 has 366 days.
        QCOMPARE(ed->Vence->Text(), QStringLiteral("13-01-2025"));
        TeclearFechaDua(ed->Vence, QStringLiteral("30062025"));
        TeclearFechaDua(ed->Fecha, QStringLiteral("15012024"));  // unchanged: the correction stays
        QCOMPARE(ed->Vence->Text(), QStringLiteral("30-06-2025"));
        TeclearFechaDua(ed->Fecha, QStringLiteral("01022024"));  // changed: the expiry follows
        // 01-02-2024 plus 364 days gives 30-01-2025, the leap day 29-02-2024 lying inside that
        // span.
        QCOMPARE(ed->Vence->Text(), QStringLiteral("30-01-2025"));
        // A partial expiry is refused on leaving and the focus stays in Vence.
        TeclearFechaDua(ed->Vence, QStringLiteral("99"));
        QCOMPARE(f.seam.textos(), QStringList{"Error en el vencimiento"});
        QTRY_COMPARE(QApplication::focusWidget(), ed->Vence);
        TeclearFechaDua(ed->Vence, QStringLiteral("30062025"));
        f.seam.limpiar();

        // Enter starts a new line in the notes.
        ed->Observaciones->setFocus();
        QTest::keyClicks(ed->Observaciones, QStringLiteral("linea 1"));
        QTest::keyClick(ed->Observaciones, Qt::Key_Return);
        QTest::keyClicks(ed->Observaciones, QStringLiteral("linea 2"));
        QCOMPARE(ed->Observaciones->toPlainText(), QStringLiteral("linea 1\nlinea 2"));

        f.olvidarComandos();
        Clic(ed->btActualizar);
        QVERIFY(f.seam.mensajes.isEmpty());
        const QString tipo = f.tabla(QStringLiteral("SELECT MIN(IdTipoDua) FROM TiposDua")).valor(0, 0).str();
        // Dates go out as yyyy-MM-dd, the corrected expiry as set last, the state 'A', and the
        // notes with their line break.
        QCOMPARE(f.comandos().value(0),
                 QStringLiteral("Exec ruxSetDuas @Opcion='01', @IdTipoDua=%1, @Dua='GT-2025-O''NEIL', @DuaSat='GTSTCST-25-101', "
                                "@Aduana='ADUANA PUERTO QUETZAL', @Fecha='2024-02-01', @Vence='2025-06-30', @Estado='A', "
                                "@Observaciones='linea 1\nlinea 2', @IdUsuario='ana'")
                     .arg(tipo));
        QCOMPARE(f.comandos().value(1), QStringLiteral("Exec ruxGetDuas @Opcion='01', @Consulta='GT-2025-O''NEIL'"));
        QTRY_VERIFY(!Ventanas::cargada(QStringLiteral("frmCat_DuasData")));
        QVERIFY(esperarActiva(w));
        QVERIFY(w->isEnabled());
        QCOMPARE(w->Consulta->text(), QStringLiteral("GT-2025-O'NEIL"));
        QCOMPARE(w->vsData->Rows(), 2);
        const Recordset d = f.tabla(QStringLiteral("SELECT Estado, Activo, IdUsuarioCrea, Fecha FROM Duas WHERE Dua = ?"),
                                    {QStringLiteral("GT-2025-O'NEIL")});
        QCOMPARE(d["Estado"].str(), QStringLiteral("A"));
        QCOMPARE(d["Activo"].entero(), 1);
        QCOMPARE(d["IdUsuarioCrea"].str(), QStringLiteral("ana"));
        // Only the first 10 characters are compared, so any time part stored with the date is
        // ignored.
        QCOMPARE(d["Fecha"].str().left(10), QStringLiteral("2024-02-01"));
    }

    // Each row is one save attempt from a new editor with an issue date of 02-01-2025; an empty
    // mensaje means a row is stored.
    void comprobaciones_data() {
        QTest::addColumn<QString>("dua");
        QTest::addColumn<QString>("sat");
        QTest::addColumn<QString>("aduana");
        QTest::addColumn<bool>("tipo");
        QTest::addColumn<QString>("mensaje");  // empty: saved
        // Three characters are too few for the number, the tax number and the office alike.
        QTest::newRow("numero de 3") << "ABC" << "GTSTCST-1" << "ADUANA" << true << "El Numero de DUA es Obligatorio";
        // Four blanks are refused as a number, so blanks do not count toward its length.
        QTest::newRow("cuatro blancos") << "    " << "GTSTCST-1" << "ADUANA" << true << "El Numero de DUA es Obligatorio";
        QTest::newRow("sat de 3") << "GT-1" << "GTS" << "ADUANA" << true << "El Numero de DUASAT es Obligatorio";
        QTest::newRow("aduana de 3") << "GT-1" << "GTSTCST-1" << "ADU" << true << "El nombre de Aduana es Obligatorio";
        QTest::newRow("sin tipo") << "GT-1" << "GTSTCST-1" << "ADUANA" << false << "El tipo de DUA es Obligatorio";
        // A number differing only in case from a stored one is still refused.
        QTest::newRow("numero en uso") << "gt-2024-0001234" << "GTSTCST-1" << "ADUANA" << true << "Ya existe una DUA con ese numero";
        // "GTS " with its trailing blank is accepted as a tax number, and four characters are
        // enough for every field.
        QTest::newRow("cuatro caracteres") << "GT-1" << "GTS " << "ADUA" << true << "";
    }
    void comprobaciones() {
        QFETCH(QString, dua);
        QFETCH(QString, sat);
        QFETCH(QString, aduana);
        QFETCH(bool, tipo);
        QFETCH(QString, mensaje);
        Fixture f;
        auto* w = Lista(f);
        auto* ed = Nueva(w);
        Escribir(Caja(ed, "Dua"), dua);
        Escribir(Caja(ed, "DuaSat"), sat);
        Escribir(Caja(ed, "Aduana"), aduana);
        // Without a type choice the combo stays unset and the save is refused.
        if (tipo) ElegirTipo(ed, 1);
        TeclearFechaDua(ed->Fecha, QStringLiteral("02012025"));
        // The count taken before the save proves that a refused row stores nothing.
        const qint64 antes = f.tabla(QStringLiteral("SELECT COUNT(*) FROM Duas")).valor(0, 0).entero();
        Clic(ed->btActualizar);
        if (mensaje.isEmpty()) {
            QVERIFY(f.seam.mensajes.isEmpty());
            QTRY_VERIFY(!Ventanas::cargada(QStringLiteral("frmCat_DuasData")));
            QCOMPARE(f.tabla(QStringLiteral("SELECT COUNT(*) FROM Duas")).valor(0, 0).entero(), antes + 1);
        } else {
            QCOMPARE(f.seam.textos(), QStringList{mensaje});
            QCOMPARE(f.seam.mensajes[0].titulo, QStringLiteral("Error"));
            QVERIFY(ed->isVisible());
            QCOMPARE(f.tabla(QStringLiteral("SELECT COUNT(*) FROM Duas")).valor(0, 0).entero(), antes);
        }
    }

    // A stored declaration: read into the editor (an inactive one shows
    // "Inactiva"), the loaded issue date left unchanged keeps the expiry,
    // saved with '02' and its id; the audit shows both users.
    void modifica() {
        Fixture f;
        auto* w = Lista(f);
        Buscar(w, QStringLiteral("GT-2024-0000987"));
        // A double-click on row 1, column 2 opens the declaration in the editor for modification.
        QTest::mouseDClick(w->vsData->viewport(), Qt::LeftButton, {},
                           w->vsData->visualRect(w->vsData->model()->index(1, 2)).center());
        auto* ed = Activa<frmCat_DuasData>(QStringLiteral("frmCat_DuasData"));
        QVERIFY(ed);
        // The editor's Tag holds the declaration's id, 9, which the '02' write sends as @IdDua.
        QCOMPARE(ed->Tag, QStringLiteral("9"));
        QCOMPARE(Caja(ed, "DuaSat")->text(), QStringLiteral("GTSTCST-24-009"));
        QCOMPARE(ed->Fecha->Text(), QStringLiteral("12-08-2024"));
        QCOMPARE(ed->Vence->Text(), QStringLiteral("11-08-2025"));
        QCOMPARE(ed->IdTipoDua->Text(), QStringLiteral("IMPORTACION TEMPORAL"));
        QVERIFY(ed->opInactiva->isChecked());
        QCOMPARE(ed->IdUsuarioCrea->text(), QStringLiteral("ana"));
        // Retyping the loaded issue date is not a change, so the expiry read from storage stays.
        TeclearFechaDua(ed->Fecha, QStringLiteral("12082024"));
        QCOMPARE(ed->Vence->Text(), QStringLiteral("11-08-2025"));
        ed->opActiva->setChecked(true);
        f.olvidarComandos();
        Clic(ed->btActualizar);
        QVERIFY(f.seam.mensajes.isEmpty());
        // Only the start of the write is checked: option '02', the id, then the type id of
        // "IMPORTACION TEMPORAL".
        QVERIFY(f.comandos().value(0).startsWith(QStringLiteral("Exec ruxSetDuas @Opcion='02', @IdDua=9, @IdTipoDua=2, ")));
        QTRY_VERIFY(!Ventanas::cargada(QStringLiteral("frmCat_DuasData")));
        const Recordset d = f.tabla(QStringLiteral("SELECT Estado, Activo, IdUsuarioModifica FROM Duas WHERE IdDua = 9"));
        // Three columns joined in one string: state 'A', Activo 1 and the modifying user.
        QCOMPARE(d["Estado"].str() + d["Activo"].str() + d["IdUsuarioModifica"].str(), QStringLiteral("A1ana"));
    }

    // The delete asks first; a declaration that an apportionment names is
    // refused with the server's text; another goes and the search runs again.
    void elimina() {
        Fixture f;
        auto* w = Lista(f);
        // A partial number lists several declarations; filas keeps the count before any delete.
        Buscar(w, QStringLiteral("GT-2024-000"));
        const int filas = w->vsData->Rows();
        w->vsData->Select(w->vsData->FindRow(QStringLiteral("GT-2024-0001234"), 2), 2);
        // The queued No stops the first delete before any write goes out.
        f.seam.respuestas.enqueue(MsgResult::No);
        w->Toolbar1->Pulsar(QStringLiteral("E"));
        QCOMPARE(f.seam.textos(), QStringList{"Desea Eliminar la Dua: GT-2024-0001234"});
        QCOMPARE(f.seam.mensajes[0].titulo, QStringLiteral("Eliminar?"));
        QVERIFY(f.comandosCon(QStringLiteral("ruxSetDuas")).isEmpty());
        f.seam.limpiar();
        // The second press has no queued answer, so the delete is sent and the server refuses it;
        // the refusal is the second message, after the question.
        w->Toolbar1->Pulsar(QStringLiteral("E"));
        QCOMPARE(f.seam.textos().value(1), QStringLiteral("La DUA esta asignada al prorrateo 1, no se puede eliminar"));
        QCOMPARE(f.seam.mensajes[1].titulo, QStringLiteral("Error"));
        QCOMPARE(w->vsData->Rows(), filas);

        f.seam.limpiar();
        f.olvidarComandos();
        w->vsData->Select(w->vsData->FindRow(QStringLiteral("GT-2024-0002117"), 2), 2);
        // The accepted delete sends '03' with the id and then reruns the same search, so the grid
        // shrinks by one row.
        w->Toolbar1->Pulsar(QStringLiteral("E"));
        QCOMPARE(f.comandos(), (QStringList{"Exec ruxSetDuas @Opcion='03', @IdDua=8",
                                            "Exec ruxGetDuas @Opcion='01', @Consulta='GT-2024-000'"}));
        QCOMPARE(w->vsData->Rows(), filas - 1);
    }

    // Types: a new one cut to 50 characters, a cancelled box sends nothing,
    // a rename, a refused and an accepted delete; the editor's combo offers
    // the types of the moment it opens.
    void tipos() {
        Fixture f;
        auto* w = Lista(f);
        w->Toolbar1->Pulsar(QStringLiteral("T"));
        auto* t = Activa<frmCat_DuasTipos>(QStringLiteral("frmCat_DuasTipos"));
        QVERIFY(t);
        QVERIFY(!w->isEnabled());
        // antes is the type count before any change.
        const int antes = t->lvData->ListItems();

        f.olvidarComandos();
        // With no queued text the box returns nothing, so only the '04' read is sent and no type
        // is written.
        t->Toolbar1->Pulsar(QStringLiteral("N"));
        QCOMPARE(f.comandos(), QStringList{"Exec ruxGetDuas @Opcion='04'"});
        QCOMPARE(f.seam.mensajes[0].texto, QStringLiteral("Ingrese Tipo"));
        QCOMPARE(f.seam.mensajes[0].titulo, QStringLiteral("Tipo Dua"));

        // 14 characters plus 60 make 74; the stored type keeps only the first 50.
        const QString largo = QStringLiteral("REEXPORTACION ") + QString(60, QLatin1Char('X'));
        f.seam.entradas.enqueue(largo);
        t->Toolbar1->Pulsar(QStringLiteral("N"));
        QCOMPARE(t->lvData->ListItems(), antes + 1);
        QVERIFY(Seleccionar(t->lvData, largo.left(50), 1));

        // "M" renames the selected type, the long one just added, to "REEXPORTACION".
        f.seam.entradas.enqueue(QStringLiteral("REEXPORTACION"));
        t->Toolbar1->Pulsar(QStringLiteral("M"));
        QVERIFY(Seleccionar(t->lvData, QStringLiteral("REEXPORTACION"), 1));

        f.seam.limpiar();
        QVERIFY(Seleccionar(t->lvData, QStringLiteral("IMPORTACION DEFINITIVA"), 1));
        // The type in use is asked about and then refused with the server's text; the new one is
        // deleted and the count goes back to antes.
        t->Toolbar1->Pulsar(QStringLiteral("E"));
        QCOMPARE(f.seam.textos(), (QStringList{"Desea elminiar el tipo IMPORTACION DEFINITIVA",
                                               "El tipo de DUA esta en uso, no se puede eliminar"}));
        QVERIFY(Seleccionar(t->lvData, QStringLiteral("REEXPORTACION"), 1));
        t->Toolbar1->Pulsar(QStringLiteral("E"));
        QCOMPARE(t->lvData->ListItems(), antes);

        // "S" closes the types window and re-enables the list.
        t->Toolbar1->Pulsar(QStringLiteral("S"));
        QVERIFY(esperarActiva(w));
        QVERIFY(w->isEnabled());
    }
};

ORV_TEST(TestDuas)
#include "test_duas.moc"
