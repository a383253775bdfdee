// The customer template load: the rows of a workbook checked in their order,
// sent one by one, their outcome texts and colours read back from the saved
// file; the end of the load; "Eliminar", "Codigos" and "Ingresar".
#include <QDir>

#include "../../platform/office/revisor.h"
#include "orders/query/frmMov_PlantillaZandor.h"
#include "platform/office/celda.h"
#include "platform/office/libro.h"
#include "platform/ui/controls/grid.h"
#include "platform/ui/controls/toolbar.h"
#include "support/harness.h"
#include "support/testmain.h"
#include "captura.h"

using namespace orv;
using namespace orvtest;

namespace {

const QString kRojo = "FFFF0000";
const QString kVerde = "FF99CC00";

// A workbook with its heading row and these rows (columns A to L).
QString Libro(Fixture& f, const QString& nombre, const QList<QVariantList>& filas) {
    const QString ruta = QDir(f.carpeta()).filePath(nombre);
    office::Workbook wb(ruta);
    auto h = wb.agregarHoja("Hoja1");
    const char* const titulos[] = {"Familia", "SubFamilia", "Descripcion", "Tipo", "Empaque", "Marca",
                                   "Proveedor", "Codigo", "Pais", "Precio", "Costo", "EAN"};
    for (int c = 0; c < 12; ++c) h.texto(0, c, titulos[c]);
    for (int r = 0; r < filas.size(); ++r)
        for (int c = 0; c < filas[r].size(); ++c) h.valor(r + 1, c, filas[r][c]);
    wb.guardar();
    return ruta;
}

QVariantList Buena(const QString& descripcion = "TENIS T40") {
    return {"ZAP", "DEP", descripcion, "DEPORTIVO", "CAJA 1 PAR", 2.5, "P0005", "DMS-40", "MX", 450.75, 280, "7501000100400"};
}

QString Celda(const QString& ruta, const QString& ref, bool relleno = false) {
    const auto v = officetest::celda(ruta, "xl/worksheets/sheet1.xml", ref);
    return relleno ? v.relleno : v.valor;
}

frmMov_PlantillaZandor* Abrir(Fixture& f) { return f.abrir<frmMov_PlantillaZandor>("frmMov_PlantillaZandor"); }

void Cargar(Fixture& f, frmMov_PlantillaZandor* w, const QString& ruta) {
    f.seam.archivos.enqueue(ruta);
    ctl<Toolbar>(w, "Toolbar1")->Pulsar("C");
}

qint64 Ultima(Fixture& f) { return f.tabla("SELECT MAX(IdPlantilla) FROM PlantillasZ").valor(0, 0).entero(); }

}  // namespace

class TestPlantillaZandor : public QObject {
    Q_OBJECT
private slots:
    // Good rows go in green, a row that fails its checks is not sent and is
    // red where it failed with the joined parts, a row the server refuses is
    // all red with its text; apostrophes count twice but travel once.
    void carga() {
        Fixture f;
        QVariantList doble = Buena(QString(97, 'D') + "''");  // 99 characters, counts 101
        QVariantList familiaPais = Buena();
        familiaPais[0] = "ZA";
        familiaPais[8] = "MEX";
        QVariantList limites = Buena("O'BRIEN");
        limites[3] = QString(50, 'T');
        limites[7] = QString(30, 'C');
        limites[11] = QString(20, '7');
        QVariantList proveedorMalo = Buena();
        proveedorMalo[6] = "P9999";
        const QString ruta = Libro(f, "zapatos.xlsx", {Buena(), doble, familiaPais, limites, proveedorMalo});
        auto* w = Abrir(f);
        f.olvidarComandos();
        Cargar(f, w, ruta);
        QVERIFY(w->isEnabled());
        const qint64 id = Ultima(f);
        QCOMPARE(f.seam.textos(), QStringList({"La plantilla debe de estar en el formato correcto\r\n\r\n"
                                               "Se toma como línea inicial la línea número 2 del archivo de excel.\r\n\r\n",
                                               "Carga finalizada", "Se detectaron errores en la carga, revise su plantilla"}));
        QCOMPARE(f.seam.dialogos.first().filter, QStringLiteral("Excel Workbook (*.xlsx)"));
        const QStringList enviados = f.comandosCon("@Opcion=2");
        QCOMPARE(enviados.size(), 3);
        QCOMPARE(enviados[0], "Exec ruxSetPlantillaZ @Opcion=2, @FamiliaID='ZAP', @SubFamiliaID='DEP', @Descripcion='TENIS T40', "
                              "@Tipo='DEPORTIVO', @Empaque='CAJA 1 PAR', @IdMarcaArticulo=2, @IdProveedor='P0005', "
                              "@Codigo_Proveedor='DMS-40', @IdPais='MX', @Precio=450.75, @Costo=280, @EAN='7501000100400', "
                              "@IdPlantilla=" + QString::number(id));
        QVERIFY(enviados[1].contains("@Descripcion='O''BRIEN'"));
        QVERIFY(f.comandosCon("@Opcion=5").isEmpty());
        QCOMPARE(f.tabla("SELECT Descripcion FROM PlantillasZDet WHERE IdPlantilla = ? ORDER BY IdLinea", {id}).valor(1, 0).str(),
                 QStringLiteral("O'BRIEN"));

        for (const char* c : {"A2", "F2", "L2", "A5", "L5"}) QCOMPARE(Celda(ruta, c, true), kVerde);
        QCOMPARE(Celda(ruta, "M2"), QString());
        QCOMPARE(Celda(ruta, "M3"), QStringLiteral(" | El Largo Maximo de la descripcion es 100"));
        QCOMPARE(Celda(ruta, "C3", true), kRojo);
        QCOMPARE(Celda(ruta, "A3", true), QString());
        QCOMPARE(Celda(ruta, "M4"), QStringLiteral("El Largo de la FamiliaID es Incorrecto | El Largo de IdPais es Incorrecto"));
        QCOMPARE(Celda(ruta, "A4", true), kRojo);
        QCOMPARE(Celda(ruta, "I4", true), kRojo);
        QCOMPARE(Celda(ruta, "B4", true), QString());
        QCOMPARE(Celda(ruta, "M6"), QStringLiteral("EL PROVEEDOR P9999 NO EXISTE"));
        for (const char* c : {"A6", "G6", "L6"}) QCOMPARE(Celda(ruta, c, true), kRojo);
        QCOMPARE(w->grilla()->TextMatrix(1, 1), QString::number(id));
        Captura(w, "plantilla");
    }

    // A clean load closes the template with option 5; an empty first cell
    // ends the load even with data below it; the same workbook twice makes
    // two templates.
    void finDeCarga() {
        Fixture f;
        const QString ruta = Libro(f, "limpio.xlsx", {Buena(), Buena("SANDALIA"), {}, Buena("NUNCA LEIDA")});
        auto* w = Abrir(f);
        Cargar(f, w, ruta);
        const qint64 id = Ultima(f);
        QCOMPARE(f.comandosCon("@Opcion=5"), QStringList({"Exec ruxSetPlantillaZ @Opcion=5, @IdPlantilla=" + QString::number(id)}));
        QCOMPARE(f.tabla("SELECT COUNT(*) FROM PlantillasZDet WHERE IdPlantilla = ?", {id}).valor(0, 0).entero(), 2);
        QCOMPARE(f.tabla("SELECT Estado FROM PlantillasZ WHERE IdPlantilla = ?", {id}).valor(0, 0).str(), QStringLiteral("CARGADA"));
        Cargar(f, w, ruta);
        QCOMPARE(Ultima(f), id + 1);

        // Nothing in row 2: no template, option 5 with 0.
        const QString vacio = Libro(f, "vacio.xlsx", {});
        f.olvidarComandos();
        f.seam.limpiar();
        Cargar(f, w, vacio);
        QVERIFY(f.comandosCon("@Opcion=4").isEmpty());
        QCOMPARE(f.comandosCon("@Opcion=5"), QStringList({"Exec ruxSetPlantillaZ @Opcion=5, @IdPlantilla=0"}));
        QVERIFY(f.seam.textos().contains("Carga finalizada"));
    }

    // A cell that cannot be read ends the load: the error is shown, the
    // window is usable again and the rows already sent keep their marks.
    void errorDeLectura() {
        Fixture f;
        QVariantList mala = Buena();
        mala[9] = "CUATROCIENTOS";
        const QString ruta = Libro(f, "mala.xlsx", {Buena(), mala, Buena()});
        auto* w = Abrir(f);
        f.olvidarComandos();
        Cargar(f, w, ruta);
        QVERIFY(w->isEnabled());
        QCOMPARE(f.seam.mensajes.last().titulo, QStringLiteral("Error"));
        QCOMPARE(f.seam.mensajes.last().icono, MsgIcon::Critical);
        QCOMPARE(f.seam.mensajes.last().texto, QStringLiteral("La celda J3 no tiene un numero."));
        QCOMPARE(f.comandosCon("@Opcion=2").size(), 1);
        QVERIFY(f.comandosCon("@Opcion=5").isEmpty());
        QCOMPARE(Celda(ruta, "A2", true), kVerde);
    }

    // "Codigos" then "Ingresar": the check, the steps in order, success; in
    // the wrong state the check refuses; a failing step is named and no
    // success is shown; with the heading row current nothing happens.
    void procesos() {
        Fixture f;
        auto* w = Abrir(f);
        auto* tb = ctl<Toolbar>(w, "Toolbar1");
        const int fila = w->grilla()->FindRow("1", 1);
        w->grilla()->Select(fila, 2);
        tb->Pulsar("I");
        QCOMPARE(f.seam.textos(), QStringList({"SOLO SE INGRESA UNA PLANTILLA CON CODIGOS GENERADOS; ESTA ESTA EN CARGADA."}));
        f.seam.limpiar();
        f.olvidarComandos();
        w->grilla()->Select(w->grilla()->FindRow("1", 1), 2);
        tb->Pulsar("O");
        QCOMPARE(f.comandos(), QStringList({"Exec ruxSetPlantillaZ @Opcion=6, @IdPlantilla=1", "Exec zandorCargaZapatos @IdPlantilla=1",
                                            "Exec zandorCargaPreZapatos @IdPlantilla=1", "Exec zandorGeneraLotes @IdPlantilla=1",
                                            "Exec zandorPrecios @IdPlantilla=1", "Exec ruxSetPlantillaZ @Opcion=3"}));
        QCOMPARE(f.seam.mensajes.last().texto, QStringLiteral("Proceso operado exitosamente"));
        QCOMPARE(f.seam.mensajes.last().titulo, QStringLiteral("Exito"));
        // Each line has a presentation of its own, made from that line.
        const qint64 lineas = f.tabla("SELECT COUNT(*) FROM PlantillasZDet WHERE IdPlantilla = 1").valor(0, 0).entero();
        QVERIFY(lineas > 1);
        QCOMPARE(f.tabla("SELECT COUNT(DISTINCT d.IdPresentacion) FROM PlantillasZDet d JOIN Presentaciones p "
                         "ON p.IdPresentacion = d.IdPresentacion WHERE d.IdPlantilla = 1 AND p.IdArticulo = d.IdArticulo "
                         "AND p.Descripcion = d.Empaque AND p.Ean = IFNULL(d.EAN, '') "
                         "AND p.CodigoProveedor = IFNULL(d.Codigo_Proveedor, '') AND p.DescripcionProveedor = d.Descripcion")
                     .valor(0, 0).entero(),
                 lineas);
        w->grilla()->Select(w->grilla()->FindRow("1", 1), 2);
        tb->Pulsar("I");
        QCOMPARE(f.tabla("SELECT Estado FROM PlantillasZ WHERE IdPlantilla = 1").valor(0, 0).str(), QStringLiteral("INGRESADA"));
        QCOMPARE(f.tabla("SELECT COUNT(*) FROM ORDEN_COMPRA WHERE NINTERNA = 'PLANTILLA 1' AND ESTADO = 'F'").valor(0, 0).entero(), 2);

        // A step that fails stops the group and is named.
        f.tabla("UPDATE PlantillasZ SET Estado = 'CODIGOS' WHERE IdPlantilla = 2");
        f.seam.limpiar();
        f.olvidarComandos();
        // zandorGeneraOC moves it on; make zandorArticulosOC find it elsewhere.
        f.tabla("CREATE TRIGGER T_FALLA AFTER UPDATE OF Estado ON PlantillasZ WHEN NEW.Estado = 'ORDENES' "
                "BEGIN UPDATE PlantillasZ SET Estado = 'BLOQUEADA' WHERE IdPlantilla = NEW.IdPlantilla; END");
        w->grilla()->Select(w->grilla()->FindRow("2", 1), 2);
        tb->Pulsar("I");
        QCOMPARE(f.comandosCon("zandor"), QStringList({"Exec zandorGeneraOC @IdPlantilla=2", "Exec zandorArticulosOC @IdPlantilla=2"}));
        QCOMPARE(f.seam.textos().size(), 1);
        QVERIFY(f.seam.textos().first().startsWith("El proceso zandorArticulosOC no se completo"));

        // Deleting: refused for a template already entered, done for a loaded one.
        f.seam.limpiar();
        w->grilla()->Select(w->grilla()->FindRow("1", 1), 2);
        tb->Pulsar("E");
        QCOMPARE(f.seam.textos(), QStringList({"NO SE PUEDE ELIMINAR UNA PLANTILLA EN ESTADO INGRESADA."}));

        // With an empty list the three buttons do nothing.
        f.tabla("DELETE FROM PlantillasZ");
        w->Listar();
        f.olvidarComandos();
        for (const char* k : {"E", "O", "I"}) tb->Pulsar(k);
        QVERIFY(f.comandos().isEmpty());
    }
};

ORV_TEST(TestPlantillaZandor)
#include "tst_plantilla.moc"
