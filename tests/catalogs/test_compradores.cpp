// Buyers: the list, the picker of a new buyer, the editor and the
// notification list.
#include <QCheckBox>
#include <QLabel>

#include "apoyo.h"
#include "catalogs/frmCat_Compradores.h"
#include "platform/base/formato.h"
#include "platform/ui/controls/grid.h"
#include "platform/ui/controls/toolbar.h"
#include "support/testmain.h"

using namespace orv;
using namespace orvtest;
using namespace apoyo;

namespace {

// Makes current the row whose column c holds texto. FindRow results below 1, row 0 included, count
// as not found, and the current row is then left unchanged.
bool Fila(Grid* g, const QString& texto, int c) {
    const int r = g->FindRow(texto, c);
    if (r < 1) return false;
    g->setRow(r);
    return true;
}

// Adds an active user pedro and an inactive user baja. The picker in nuevo must offer pedro only.
void UsuarioNuevo(Fixture& f) {
    f.tabla(QStringLiteral("INSERT INTO Usuarios (IdUsuario, Nombre, Clave, Activo, Email) VALUES "
                           "('pedro', 'PEDRO PABLO SOTO', 'x', 1, 'psoto@orvanta.com.gt'), "
                           "('baja', 'USUARIO DE BAJA', 'x', 0, 'baja@orvanta.com.gt')"));
}

}  // namespace

class TestCompradores : public QObject {
    Q_OBJECT
private slots:
    void init() { Instalacion(); }

    // The list: read on load, the state word, the audit dates; the row
    // actions need a buyer row.
    void lista() {
        Fixture f;
        auto* l = f.abrir<frmCat_CompradoresCon>(QStringLiteral("frmCat_CompradoresCon"));
        // Loading sends only the '02' read. The grid has 9 columns: names in column 2, the state
        // word in column 4, the audit user in column 7 and the formatted audit date in column 8.
        QCOMPARE(f.comandos(), QStringList{QStringLiteral("Exec ruxGetCompradores @Opcion='02'")});
        QCOMPARE(l->vsData->Cols(), 9);
        QCOMPARE(ColumnaGrid(l->vsData, 2),
                 (QStringList{"ANA LUCIA MORALES", "LUIS FERNANDO CASTILLO", "MARTA ELENA GIRON"}));
        QCOMPARE(ColumnaGrid(l->vsData, 4), (QStringList{"Activo", "Activo", "Inactivo"}));
        QCOMPARE(l->vsData->TextMatrix(3, 7), QStringLiteral("ana"));
        QCOMPARE(l->vsData->TextMatrix(3, 8),
                 FormatoFecha(QDateTime(QDate(2024, 7, 19), QTime(14, 5, 30)), QStringLiteral("dd-MMM-yyyy HH:MM:SS AMPM")));
        // Row 1 has no audit date, so the cell is left empty rather than showing a formatted null.
        QVERIFY(l->vsData->TextMatrix(1, 8).isEmpty());
        QCOMPARE(l->Toolbar1->Boton(QStringLiteral("No"))->text(), QStringLiteral("Notificar a:"));

        f.olvidarComandos();
        // setRows(1) leaves no buyer row, so "M", "E" and "No" must do nothing: no message, no
        // command, and the list stays enabled.
        l->vsData->setRows(1);
        for (const char* clave : {"M", "E", "No"}) l->Toolbar1->Pulsar(QLatin1String(clave));
        QVERIFY(f.seam.mensajes.isEmpty());
        QVERIFY(f.comandos().isEmpty());
        QVERIFY(l->isEnabled());
    }

    // A new buyer is picked among the active users that are not buyers; Esc
    // picks nothing; the pick fills the editor, whose save stores it.
    void nuevo() {
        Fixture f;
        UsuarioNuevo(f);
        auto* l = f.abrir<frmCat_CompradoresCon>(QStringLiteral("frmCat_CompradoresCon"));
        l->Toolbar1->Pulsar(QStringLiteral("N"));
        auto* p = Activa<frmCat_CompradoresNew>(QStringLiteral("frmCat_CompradoresNew"));
        QVERIFY(p);
        QVERIFY(!l->isEnabled());
        // Only pedro is offered: baja is inactive, and users who are already buyers are left out.
        QCOMPARE(ColumnaGrid(p->vsData, 2), QStringList{QStringLiteral("PEDRO PABLO SOTO")});
        p->vsData->setFocus();
        // Esc closes the picker without opening the editor and gives the list back enabled.
        QTest::keyClick(p->vsData, Qt::Key_Escape);
        QTRY_VERIFY(!Ventanas::cargada(QStringLiteral("frmCat_CompradoresNew")));
        QVERIFY(esperarActiva(l));
        QVERIFY(l->isEnabled());
        QVERIFY(!Ventanas::cargada(QStringLiteral("frmCat_CompradoresData")));

        l->Toolbar1->Pulsar(QStringLiteral("N"));
        p = Activa<frmCat_CompradoresNew>(QStringLiteral("frmCat_CompradoresNew"));
        p->vsData->setFocus();
        // Enter on row 1 picks pedro and opens the editor filled with his user id and e-mail,
        // checked as active, with no creation date.
        p->vsData->setRow(1);
        QTest::keyClick(p->vsData, Qt::Key_Return);
        auto* ed = Activa<frmCat_CompradoresData>(QStringLiteral("frmCat_CompradoresData"));
        QVERIFY(ed);
        QVERIFY(!l->isEnabled());
        QCOMPARE(Caja(ed, "IdUsuario")->text(), QStringLiteral("pedro"));
        QCOMPARE(Caja(ed, "eMail")->text(), QStringLiteral("psoto@orvanta.com.gt"));
        QVERIFY(ed->chkEstado->isChecked());
        QVERIFY(ed->FechaCrea->text().isEmpty());
        Escribir(Caja(ed, "eMail"), QStringLiteral("PSoto@Orvanta.com"));
        ed->chkEstado->setChecked(false);
        f.olvidarComandos();
        Clic(ed->btActualizar);
        QVERIFY(f.seam.mensajes.isEmpty());
        // The e-mail is sent in the case it was typed, and the unchecked box sends Estado 'I'. The
        // list is then read again with '02'.
        QCOMPARE(f.comandos(), (QStringList{QStringLiteral("Exec ruxSetCompradores @Opcion='01', @IdComprador='pedro', @email='PSoto@Orvanta.com',"
                                                           " @Estado='I', @IdUsuario='ana'"),
                                            QStringLiteral("Exec ruxGetCompradores @Opcion='02'")}));
        QTRY_VERIFY(!Ventanas::cargada(QStringLiteral("frmCat_CompradoresData")));
        QVERIFY(esperarActiva(l));
        QVERIFY(Fila(l->vsData, QStringLiteral("pedro"), 1));
        QCOMPARE(l->vsData->TextMatrix(l->vsData->Row(), 4), QStringLiteral("Inactivo"));
        QCOMPARE(l->vsData->TextMatrix(l->vsData->Row(), 5), QStringLiteral("ana"));
        QCOMPARE(f.tabla(QStringLiteral("SELECT eMail FROM Compradores WHERE IdUsuario = 'pedro'")).valor(0, 0).str(),
                 QStringLiteral("PSoto@Orvanta.com"));
    }

    // The rows cover an empty address, one without a dot after the @, and one with surrounding
    // blanks. All three must be refused with the same message and without any command.
    void correoDelComprador_data() {
        QTest::addColumn<QString>("correo");
        QTest::newRow("vacio") << "";
        QTest::newRow("sin punto") << "luis@orvanta";
        QTest::newRow("blancos") << " luis@orvanta.com ";
    }
    // Modificar copies the row; an invalid e-mail is refused.
    void correoDelComprador() {
        QFETCH(QString, correo);
        Fixture f;
        auto* l = f.abrir<frmCat_CompradoresCon>(QStringLiteral("frmCat_CompradoresCon"));
        QVERIFY(Fila(l->vsData, QStringLiteral("marta"), 1));
        // Double clicking the name cell of marta's row opens the editor with the row's values; she
        // is stored inactive, so the box is unchecked.
        QTest::mouseDClick(l->vsData->viewport(), Qt::LeftButton, {},
                           l->vsData->visualRect(l->vsData->model()->index(l->vsData->Row(), 2)).center());
        auto* ed = Activa<frmCat_CompradoresData>(QStringLiteral("frmCat_CompradoresData"));
        QVERIFY(ed);
        QVERIFY(!ed->chkEstado->isChecked());
        QCOMPARE(ed->IdUsuarioModifica->text(), QStringLiteral("ana"));
        Escribir(Caja(ed, "eMail"), correo);
        f.olvidarComandos();
        Clic(ed->btActualizar);
        QCOMPARE(f.seam.textos(), QStringList{QStringLiteral("Ingrese un email Válido")});
        QCOMPARE(f.seam.mensajes[0].titulo, QStringLiteral("Error"));
        QVERIFY(f.comandos().isEmpty());
    }

    // Making a buyer inactive takes it out of the buyer choice.
    void inactivo() {
        Fixture f;
        auto* l = f.abrir<frmCat_CompradoresCon>(QStringLiteral("frmCat_CompradoresCon"));
        QVERIFY(Fila(l->vsData, QStringLiteral("luis"), 1));
        l->vsData->setFocus();
        QTest::keyClick(l->vsData, Qt::Key_Return);
        auto* ed = Activa<frmCat_CompradoresData>(QStringLiteral("frmCat_CompradoresData"));
        QVERIFY(ed);
        ed->chkEstado->setChecked(false);
        f.olvidarComandos();
        Clic(ed->btActualizar);
        // Modify saves use Opcion '02' and resend the stored e-mail unchanged.
        QCOMPARE(f.comandos().value(0), QStringLiteral("Exec ruxSetCompradores @Opcion='02', @IdComprador='luis', @email='lcastillo@orvanta.com.gt',"
                                                       " @Estado='I', @IdUsuario='ana'"));
        // Runs the buyer-choice read with OPCION 'C' directly. After luis is made inactive, and
        // with marta already inactive, only ana remains.
        Recordset c = Ejecutar(Command::proc(QStringLiteral("ruxSetCompradores")).p(QStringLiteral("OPCION"), "C"));
        QStringList ids;
        for (c.MoveFirst(); !c.EOF_(); c.MoveNext()) ids << c[QStringLiteral("IdUsuario")].str();
        QCOMPARE(ids, QStringList{QStringLiteral("ana")});
    }

    // A buyer named by a requisition stays; another goes with its list.
    void eliminar() {
        Fixture f;
        auto* l = f.abrir<frmCat_CompradoresCon>(QStringLiteral("frmCat_CompradoresCon"));
        QVERIFY(Fila(l->vsData, QStringLiteral("ana"), 1));
        f.olvidarComandos();
        l->Toolbar1->Pulsar(QStringLiteral("E"));
        // The delete question takes the default answer, so '03' is sent; the server then refuses
        // because ana has requisitions, and that second message is shown.
        QCOMPARE(f.seam.textos(), (QStringList{QStringLiteral("Desea eliminar el registro: ANA LUCIA MORALES"),
                                               QStringLiteral("El comprador tiene requisiciones y no se puede eliminar")}));
        QCOMPARE(f.seam.mensajes[0].titulo, QStringLiteral("Eliminar?"));
        QCOMPARE(f.comandos(), QStringList{QStringLiteral("Exec ruxSetCompradores @Opcion='03', @IdComprador='ana', @IdUsuario='ana'")});

        f.seam.limpiar();
        QVERIFY(Fila(l->vsData, QStringLiteral("marta"), 1));
        // A No answer sends nothing. The next press deletes, and command 1 is the list read, so
        // command 0 is the delete.
        f.seam.respuestas.enqueue(MsgResult::No);
        f.olvidarComandos();
        l->Toolbar1->Pulsar(QStringLiteral("E"));
        QVERIFY(f.comandos().isEmpty());
        l->Toolbar1->Pulsar(QStringLiteral("E"));
        QCOMPARE(f.comandos().value(1), QStringLiteral("Exec ruxGetCompradores @Opcion='02'"));
        QVERIFY(!ColumnaGrid(l->vsData, 1).contains(QStringLiteral("marta")));
        // Deleting marta also removes her notification addresses.
        QCOMPARE(f.tabla(QStringLiteral("SELECT COUNT(*) FROM CompradoresNotificaciones WHERE IdUsuario = 'marta'")).valor(0, 0).entero(), 0);
    }

    // The notification list: caption the buyer's name, "+" asks and adds an
    // address as typed (once), "-" removes the current one at once.
    void notificaciones() {
        Fixture f;
        auto* l = f.abrir<frmCat_CompradoresCon>(QStringLiteral("frmCat_CompradoresCon"));
        QVERIFY(Fila(l->vsData, QStringLiteral("luis"), 1));
        f.olvidarComandos();
        l->Toolbar1->Pulsar(QStringLiteral("No"));
        auto* n = Activa<frmCat_CompradoresNotificaciones>(QStringLiteral("frmCat_CompradoresNotificaciones"));
        QVERIFY(n);
        QVERIFY(!l->isEnabled());
        QCOMPARE(n->windowTitle(), QStringLiteral("LUIS FERNANDO CASTILLO"));
        // The form's caption is the buyer's name, and opening it sends one '03' read for that
        // buyer.
        QCOMPARE(f.comandos(), QStringList{QStringLiteral("Exec ruxGetCompradores @Opcion='03', @IdComprador='luis'")});
        QCOMPARE(ColumnaGrid(n->vsData, 1), QStringList{"importaciones@orvanta.com.gt"});

        Clic(n->cmdMas);  // cancelled: an empty answer
        // An empty answer to the "eMail" prompt is refused with the "Error" message, and nothing
        // is sent.
        QCOMPARE(f.seam.textos(), (QStringList{QStringLiteral("eMail"), QStringLiteral("Ingrese un email Válido")}));
        QCOMPARE(f.seam.mensajes[0].titulo, QStringLiteral("eMail"));
        QCOMPARE(f.seam.mensajes[1].titulo, QStringLiteral("Error"));
        f.seam.limpiar();
        f.olvidarComandos();
        // The queued entry answers the prompt, and the address is added as typed with Opcion '04'.
        f.seam.entradas.enqueue(QStringLiteral("Jefe.Bodega@Orvanta.com"));
        Clic(n->cmdMas);
        QCOMPARE(f.seam.textos(), QStringList{QStringLiteral("eMail")});
        QCOMPARE(f.comandos().value(0), QStringLiteral("Exec ruxSetCompradores @Opcion='04', @IdComprador='luis', @IdUsuario='ana',"
                                                       " @eMail='Jefe.Bodega@Orvanta.com'"));
        QCOMPARE(n->vsData->Rows(), 3);
        // The same address in lower case adds no row, and the stored one keeps the case it was
        // typed in, so the duplicate check ignores case.
        f.seam.entradas.enqueue(QStringLiteral("jefe.bodega@orvanta.com"));
        Clic(n->cmdMas);
        QCOMPARE(n->vsData->Rows(), 3);  // once
        QVERIFY(ColumnaGrid(n->vsData, 1).contains(QStringLiteral("Jefe.Bodega@Orvanta.com")));

        QVERIFY(Fila(n->vsData, QStringLiteral("importaciones@orvanta.com.gt"), 1));
        f.olvidarComandos();
        f.seam.limpiar();
        // "-" removes the current address at once with '05', without any question.
        Clic(n->cmdMenos);
        QVERIFY(f.seam.mensajes.isEmpty());
        QCOMPARE(f.comandos().value(0), QStringLiteral("Exec ruxSetCompradores @Opcion='05', @IdComprador='luis', @IdUsuario='ana',"
                                                       " @eMail='importaciones@orvanta.com.gt'"));
        QVERIFY(!ColumnaGrid(n->vsData, 1).contains(QStringLiteral("importaciones@orvanta.com.gt")));
        n->vsData->setFocus();
        // Esc closes the notification list and gives the buyer list back enabled.
        QTest::keyClick(n->vsData, Qt::Key_Escape);
        QTRY_VERIFY(!Ventanas::cargada(QStringLiteral("frmCat_CompradoresNotificaciones")));
        QVERIFY(esperarActiva(l));
        QVERIFY(l->isEnabled());
    }
};

ORV_TEST(TestCompradores)
#include "test_compradores.moc"
