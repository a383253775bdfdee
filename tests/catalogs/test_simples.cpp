// The three plain older catalogs: purchase terms, purchase requirements and
// document types, driven through one table.
#include <QApplication>
#include <algorithm>

#include "apoyo.h"
#include "support/testmain.h"

using namespace orv;
using namespace orvtest;
using namespace apoyo;

namespace {

// One row per catalog. It holds the window and box names used to drive the UI, the procedure and
// parameter names used to build the expected command text, and the table and columns used to read
// the stored row directly.
struct Simple {
    QString lista, editor, idCaja;
    QStringList campos;         // the boxes typed into, in order
    // proc starts every expected Exec text; idParam is the id parameter appended after @OPCION='B'
    // on a modify.
    QString proc, idParam;
    // Used only by the direct SELECTs that check what was stored.
    QString tabla, colId;
    QStringList columnas;       // the table's columns of the boxes
    QString marcadorOtro;       // the id box after "insert another?" Yes
    bool ordenada;              // sorted by description whatever the server's order
    QStringList primero, segundo;  // what the user types (lower case, blanks around)
    QStringList duplicado;      // a record the server refuses
    // The exact text the server answers for duplicado, which is also the only message expected.
    QString rechazo;
};

// Built once and indexed by the i column of porCatalogo_data: 0 terms, 1 requirements, 2
// documents. primero starts with "aaa" in the two sorted catalogs so it must end up first in the
// list.
const QList<Simple>& Simples() {
    static const QList<Simple> t = {
        {"frmCat_TCCon", "frmCat_TCData", "IdTC", {"Descripcion", "Iniciales"}, "ruxSetTCCompra", "IDTC",
         "TCCompra", "IdTC", {"Descripcion", "Iniciales"}, "Auto...", false,
         {"alfa prueba", "ap"}, {"  o'neill prueba ", " o'n "},
         {"OTRO FRANCO A BORDO", "FOB"}, "YA EXISTE UN TERMINO DE COMPRA CON ESAS INICIALES"},
        {"frmCat_RequisitosCon", "frmCat_RequisitosData", "IdRequisito", {"Descripcion_E", "Descripcion_I"},
         "ruxSetRequisitosCompra", "IDREQUISITO", "RequisitosCompra", "IdRequisito", {"Descripcion_E", "Descripcion_I"},
         "Auto...", true, {"aaa requisito prueba", "aaa requirement test"}, {"  o'neill requisito ", " o'neill requirement "},
         {"OTRA LISTA", "PACKING LIST"}, "YA EXISTE UN REQUISITO CON ESA DESCRIPCION EN INGLES"},
        {"frmCat_DocumentosCon", "frmCat_DocumentosData", "IdDocumento", {"Descripcion"}, "ruxSetDocumentosCompra",
         "IDREQUISITO", "DocumentosCompra", "IdDocumento", {"Descripcion"}, "Auto..", true,
         {"aaa documento prueba"}, {"  o'neill documento "}, {"LISTA DE EMPAQUE"}, "YA EXISTE UN DOCUMENTO CON ESA DESCRIPCION"},
    };
    return t;
}

// Builds the command text the editor is expected to send. Each box name is upper-cased as a
// parameter, each value goes through Command::literal, and cola is appended. For terms with cola
// "@OPCION='A'" this gives "Exec ruxSetTCCompra @DESCRIPCION=…, @INICIALES=…, @OPCION='A'".
// valores needs at least as many entries as campos.
QString Texto(const Simple& s, const QStringList& valores, const QString& cola) {
    QStringList partes;
    for (int i = 0; i < s.campos.size(); ++i)
        partes << QStringLiteral("@%1=%2").arg(s.campos[i].toUpper(), Command::literal(valores[i]));
    return QStringLiteral("Exec %1 %2, %3").arg(s.proc, partes.join(QStringLiteral(", ")), cola);
}

// Mirrors what the editor does before saving: "  o'neill prueba " becomes "O'NEILL PRUEBA", with
// the apostrophe left as is.
QStringList Limpios(const QStringList& v) {
    QStringList out;
    for (const QString& s : v) out << s.trimmed().toUpper();
    return out;
}

// The list is handed back through lista only when asked for. The editor is whatever window Activa
// finds active after Nuevo is clicked.
EditorCatalogo* AbrirNuevo(Fixture& f, const Simple& s, ListaCatalogo** lista = nullptr) {
    auto* w = f.abrir<ListaCatalogo>(s.lista);
    if (lista) *lista = w;
    Clic(w->cNuevo);
    return Activa<EditorCatalogo>(s.editor);
}

// Types the values in the order of campos, so valores must follow that order.
void Llenar(EditorCatalogo* ed, const Simple& s, const QStringList& valores) {
    for (int i = 0; i < s.campos.size(); ++i) Escribir(Caja(ed, s.campos[i]), valores[i]);
}

}  // namespace

class TestSimples : public QObject {
    Q_OBJECT
private slots:
    void init() { Instalacion(); }

    // One row per entry of Simples; the two other per-catalog tests reuse it as their data
    // function.
    void porCatalogo_data() {
        QTest::addColumn<int>("i");
        QTest::newRow("terminos de compra") << 0;
        QTest::newRow("requisitos") << 1;
        QTest::newRow("documentos") << 2;
    }

    // Two records entered in a row ("insert another?" Yes, then No), one of
    // them modified; letters become capitals, blanks around are trimmed, an
    // apostrophe is stored as typed.
    void creaOtroYModifica_data() { porCatalogo_data(); }
    void creaOtroYModifica() {
        QFETCH(int, i);
        const Simple& s = Simples()[i];
        Fixture f;
        ListaCatalogo* lista = nullptr;
        auto* ed = AbrirNuevo(f, s, &lista);
        QVERIFY(ed);
        // On opening new, all three catalogs show "Auto..". After a Yes, the first two show
        // marcadorOtro "Auto..." instead.
        QCOMPARE(Caja(ed, s.idCaja)->text(), QStringLiteral("Auto.."));
        // The list stays disabled for as long as its editor is open.
        QVERIFY(!lista->isEnabled());
        Llenar(ed, s, s.primero);
        QCOMPARE(Caja(ed, s.campos[0])->text(), s.primero[0].toUpper());
        // Forgetting earlier commands leaves only what the save sends for the comparison below.
        f.olvidarComandos();
        Clic(ed->btActualizar);
        // No answer is queued for the question, and the checks that follow expect the Yes path.
        QCOMPARE(f.seam.mensajes.size(), 1);
        QCOMPARE(f.seam.mensajes[0].texto, QStringLiteral("REGISTRO INGRESADO EXITOSAMENTE, DESEA INGRESAR OTRO REGISTRO?"));
        QCOMPARE(f.seam.mensajes[0].titulo, QStringLiteral("INGRESAR?"));
        QCOMPARE(f.seam.mensajes[0].icono, MsgIcon::Question);
        QCOMPARE(f.seam.mensajes[0].botones, MsgButtons::YesNo);
        // The insert is the only command the save sends, with the cleaned values and OPCION 'A'.
        QCOMPARE(f.comandos(), QStringList{Texto(s, Limpios(s.primero), QStringLiteral("@OPCION='A'"))});
        // Yes: still open for another insert.
        QVERIFY(ed->isVisible());
        // NuevoRegistro is -1 while the editor inserts and 0 after Modificar.
        QCOMPARE(NuevoRegistro, short(-1));
        QCOMPARE(Caja(ed, s.idCaja)->text(), s.marcadorOtro);
        for (const QString& c : s.campos) QVERIFY(Caja(ed, c)->text().isEmpty());
        QCOMPARE(QApplication::focusWidget(), Caja(ed, s.campos[0]));

        f.seam.limpiar();
        f.olvidarComandos();
        Llenar(ed, s, s.segundo);
        // The answer must be queued before the click, since the question is asked during it; No
        // closes the editor.
        f.seam.respuestas.enqueue(MsgResult::No);
        Clic(ed->btActualizar);
        QCOMPARE(f.comandos().value(0), Texto(s, Limpios(s.segundo), QStringLiteral("@OPCION='A'")));
        // QTRY_VERIFY polls because the editor is not unloaded at once.
        QTRY_VERIFY(!Ventanas::cargada(s.editor));
        QVERIFY(esperarActiva(lista));
        QVERIFY(lista->isEnabled());
        // Column 1 of lvData holds each record's first box (its description).
        const QStringList descripciones = Columna(lista->lvData, 1);
        QVERIFY(descripciones.contains(Limpios(s.primero)[0]));
        QVERIFY(descripciones.contains(Limpios(s.segundo)[0]));
        if (s.ordenada) {
            QCOMPARE(descripciones.first(), Limpios(s.primero)[0]);
            QStringList ordenadas = descripciones;
            // The order check ignores case, matching a list sorted by description whatever order
            // the server returns.
            std::sort(ordenadas.begin(), ordenadas.end(),
                      [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
            QCOMPARE(descripciones, ordenadas);
        }
        // For terms this reads "SELECT IdTC, Descripcion, Iniciales, FechaCrea, FechaModifica FROM
        // TCCompra WHERE Descripcion = ?".
        const QString sel = QStringLiteral("SELECT %1, %2, FechaCrea, FechaModifica FROM %3 WHERE %4 = ?")
                                .arg(s.colId, s.columnas.join(QStringLiteral(", ")), s.tabla, s.columnas[0]);
        Recordset fila = f.tabla(sel, {Limpios(s.segundo)[0]});
        QCOMPARE(fila.RecordCount(), 1);
        // Each stored column equals the trimmed, upper-cased text, e.g. "O'NEILL PRUEBA" with its
        // apostrophe.
        for (int c = 0; c < s.columnas.size(); ++c) QCOMPARE(fila[s.columnas[c]].str(), Limpios(s.segundo)[c]);
        QVERIFY(!fila[QStringLiteral("FechaCrea")].esNulo());
        // The generated id is kept to check the editor's id box and the modify command's id
        // parameter.
        const qint64 id = fila[s.colId].entero();

        // Modify: the row's values go into the editor, which reads nothing.
        f.seam.limpiar();
        f.olvidarComandos();
        QVERIFY(Seleccionar(lista->lvData, Limpios(s.segundo)[0], 1));
        Clic(lista->cModificar);
        ed = Activa<EditorCatalogo>(s.editor);
        QVERIFY(ed);
        QCOMPARE(NuevoRegistro, short(0));
        QCOMPARE(Caja(ed, s.idCaja)->text(), QString::number(id));
        for (int c = 0; c < s.campos.size(); ++c) QCOMPARE(Caja(ed, s.campos[c])->text(), Limpios(s.segundo)[c]);
        // The editor is filled from the selected list row, so opening it sends no command.
        QVERIFY(f.comandos().isEmpty());
        QStringList cambiados = Limpios(s.segundo);
        // Only the first box changes; the expected command keeps the other cleaned values.
        cambiados[0] = QStringLiteral("O'NEILL CAMBIADO");
        Escribir(Caja(ed, s.campos[0]), QStringLiteral("o'neill cambiado"));
        Clic(ed->btActualizar);
        // A modify ends with OPCION 'B' and the id, e.g. "@OPCION='B', @IDTC=<id>" for terms.
        QCOMPARE(f.comandos().value(0), Texto(s, cambiados, QStringLiteral("@OPCION='B', @%1=%2").arg(s.idParam).arg(id)));
        QCOMPARE(f.seam.mensajes.size(), 1);
        QCOMPARE(f.seam.mensajes[0].texto, QStringLiteral("REGISTRO MODIFICADO EXITOSAMENTE"));
        QCOMPARE(f.seam.mensajes[0].titulo, QStringLiteral("INFO"));
        QCOMPARE(f.seam.mensajes[0].icono, MsgIcon::Information);
        // Unlike the status editor, these editors close after the modify message.
        QTRY_VERIFY(!Ventanas::cargada(s.editor));
        // Reading by id confirms the modify changed that same row rather than inserting one.
        fila = f.tabla(QStringLiteral("SELECT %1, FechaModifica FROM %2 WHERE %3 = ?").arg(s.columnas[0], s.tabla, s.colId), {id});
        QCOMPARE(fila[s.columnas[0]].str(), QStringLiteral("O'NEILL CAMBIADO"));
        QVERIFY(!fila[QStringLiteral("FechaModifica")].esNulo());
        QVERIFY(esperarActiva(lista));
        QVERIFY(Columna(lista->lvData, 1).contains(QStringLiteral("O'NEILL CAMBIADO")));
    }

    // The checks stop the save with the first failing message; blanks count as empty.
    void comprobaciones_data() {
        QTest::addColumn<int>("i");
        QTest::addColumn<QStringList>("valores");
        QTest::addColumn<QString>("mensaje");
        // Rows are ordered by the check that fails first. With both requirement boxes empty, the
        // description message wins over the English one.
        QTest::newRow("termino: todo en blanco") << 0 << QStringList{"   ", "  "} << "DEBE INGRESAR UNA DESCRIPCION VALIDA";
        QTest::newRow("termino: sin iniciales") << 0 << QStringList{"termino", "   "} << "DEBE INGRESAR UNA INICIAL VALIDA";
        QTest::newRow("requisito: sin ingles") << 1 << QStringList{"requisito", " "} << "DEBE INGRESAR UNA DESCRIPCION EN INGLES VALIDA";
        QTest::newRow("requisito: sin ninguno") << 1 << QStringList{"", ""} << "DEBE INGRESAR UNA DESCRIPCION VALIDA";
        QTest::newRow("documento: en blanco") << 2 << QStringList{"    "} << "DEBE INGRESAR UNA DESCRIPCION VALIDA";
    }
    void comprobaciones() {
        QFETCH(int, i);
        QFETCH(QStringList, valores);
        QFETCH(QString, mensaje);
        const Simple& s = Simples()[i];
        Fixture f;
        auto* ed = AbrirNuevo(f, s);
        Llenar(ed, s, valores);
        f.olvidarComandos();
        Clic(ed->btActualizar);
        QCOMPARE(f.seam.mensajes.size(), 1);
        QCOMPARE(f.seam.mensajes[0].texto, mensaje);
        QCOMPARE(f.seam.mensajes[0].titulo, QStringLiteral("ERROR"));
        QCOMPARE(f.seam.mensajes[0].icono, MsgIcon::Information);
        // A failed check sends no command at all and leaves the editor open.
        QVERIFY(f.comandos().isEmpty());
        QVERIFY(ed->isVisible());
        // Even on failure the boxes end up holding the trimmed, upper-cased text.
        for (int c = 0; c < s.campos.size(); ++c) QCOMPARE(Caja(ed, s.campos[c])->text(), valores[c].trimmed().toUpper());
    }

    // A text another row uses is refused by the server; its text is shown and
    // the editor keeps what was typed.
    void rechazoDelServidor_data() { porCatalogo_data(); }
    void rechazoDelServidor() {
        QFETCH(int, i);
        const Simple& s = Simples()[i];
        Fixture f;
        auto* ed = AbrirNuevo(f, s);
        // duplicado is already trimmed and upper-case, so the boxes can be compared to it
        // unchanged.
        Llenar(ed, s, s.duplicado);
        Clic(ed->btActualizar);
        // The server's refusal is the only message shown, word for word.
        QCOMPARE(f.seam.textos(), QStringList{s.rechazo});
        QCOMPARE(f.seam.mensajes[0].titulo, QStringLiteral("ERROR"));
        QVERIFY(ed->isVisible());
        // The editor stays in insert mode after a refusal.
        QCOMPARE(NuevoRegistro, short(-1));
        for (int c = 0; c < s.campos.size(); ++c) QCOMPARE(Caja(ed, s.campos[c])->text(), s.duplicado[c]);
    }
};

ORV_TEST(TestSimples)
#include "test_simples.moc"
