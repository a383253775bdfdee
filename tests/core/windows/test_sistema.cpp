// The installation data read at login and the shared-resources window.
#include "ayuda.h"
#include "core/datos.h"
#include "core/latentes.h"
#include "core/session.h"
#include "core/sistema.h"
#include "core/zcommon.h"
#include "support/testmain.h"

using namespace orv;
using namespace orvtest;

class TestSistema : public QObject {
    Q_OBJECT
private slots:
    // The demo company: every value with its conversion, its own logo as
    // image 27 "OX", the central connection, the parameters and the login
    // time of this user only.
    void datosDeDemostracion() {
        Fixture f;  // logs ana in and loads the installation data
        QCOMPARE(NomCorp, QStringLiteral("DISTRIBUIDORA ORVANTA, S.A."));
        QCOMPARE(IvaPorcentaje, 12.0);
        QCOMPARE(Iva, 0.12);
        QCOMPARE(IvaFactor, 1.12);
        QCOMPARE(MonedaVenta, QStringLiteral("GTQ"));
        QCOMPARE(IdAgencia, QStringLiteral("01"));
        QCOMPARE(IdCentral, QStringLiteral("01"));
        QCOMPARE(IdCliente, 1);
        QCOMPARE(ContaLargoCuentas, 12);
        QCOMPARE(ContaFormatoCuentas, QStringLiteral("#-#-##-##-###"));
        QCOMPARE(XFTP, QStringLiteral("local:documentos"));  // the demo keeps its documents offline
        QCOMPARE(FMode, QStringLiteral("N"));
        QCOMPARE(Nit, QStringLiteral("1234567-8"));
        QCOMPARE(StrucAP, QStringLiteral("N"));
        QCOMPARE(WsCentral, QString());
        QCOMPARE(CadenaConexionCentral, ArmarCadenaConexion(QStringLiteral("OrvantaOne"), QStringLiteral("local:OrvantaOne")));
        QCOMPARE(LogoIndex, 27);
        zCommon* z = zCommon::instancia();
        QCOMPARE(z->ListaDeIconos.Count(), 27);
        QCOMPARE(z->ListaDeIconos.Key(27), QStringLiteral("OX"));
        QCOMPARE(z->ListaDeIconos.Imagen(QStringLiteral("OX")).size(), QSize(300, 120));
        QCOMPARE(LogoEmpresa().size(), QSize(300, 120));
        QVERIFY(!z->Image1->pixmap().isNull());
        QCOMPARE(SQLUsuarios.text(), QStringLiteral("Exec ruxGetUsuarios @OPCION='C'"));
        const Recordset u = f.tabla(QStringLiteral("SELECT IdUsuario FROM Usuarios WHERE LastLogin IS NOT NULL"));
        QCOMPARE(u.RecordCount(), 1);
        QCOMPARE(u.valor(0, 0).str(), QStringLiteral("ana"));
        // The login time is recorded by a bound update of the user's own row.
        f.olvidarComandos();
        CargarDatosSistema();
        QVERIFY(f.comandos().contains(QStringLiteral("Update Usuarios Set LastLogin=GetDate() Where IdUsuario='ana'")));
    }

    // Without a stored logo the installation's number names a built-in image;
    // nulls read as empty texts and 0.
    void sinLogoYNulos() {
        Fixture f;
        f.tabla(QStringLiteral("UPDATE SYSDATA SET LOGO = NULL, LOGO_INDEX = 3, IdAgencia = NULL, IdCentral = NULL, "
                               "IdCliente = NULL, IVA = 5"));
        Ventanas::descargarTodas();  // a new session: zCommon afresh
        CargarDatosSistema();
        QCOMPARE(LogoIndex, 3);
        QCOMPARE(zCommon::instancia()->ListaDeIconos.Count(), 26);
        QVERIFY(zCommon::instancia()->ListaDeIconos.Key(27).isEmpty());
        QCOMPARE(LogoEmpresa().cacheKey(), zCommon::instancia()->ListaDeIconos.Imagen(3).cacheKey());
        QCOMPARE(IdAgencia, QString());
        QCOMPARE(IdCentral, QString());
        QCOMPARE(IdCliente, 0);
        QCOMPARE(IvaFactor, 1.05);
    }

    // The built-in images are drawn when first used, not when zCommon loads:
    // the login window does not wait for 26 pictures.
    void imagenesAlUsarlas() {
        Fixture f;
        Ventanas::descargarTodas();
        zCommon* z = zCommon::instancia();
        QCOMPARE(z->ListaDeIconos.Count(), zCommon::kImagenesIncluidas);
        QCOMPARE(z->ListaDeIconos.Dibujadas(), 0);
        const QPixmap sello = z->ListaDeIconos.Imagen(4);
        QCOMPARE(z->ListaDeIconos.Dibujadas(), 1);
        QCOMPARE(sello.size(), ImagenIncluida(4).size());
        QCOMPARE(z->ListaDeIconos.Imagen(4).cacheKey(), sello.cacheKey());  // drawn once
        QCOMPARE(z->ListaDeIconos.Dibujadas(), 1);
        QCOMPARE(z->ImagenesReportes.Imagen(1).cacheKey(), z->ListaDeIconos.Imagen(2).cacheKey());
    }

    void sinFilaDeInstalacion() {
        Fixture f;
        f.tabla(QStringLiteral("DELETE FROM SYSDATA"));
        QVERIFY_THROWS_EXCEPTION(DbError, CargarDatosSistema());
        QVERIFY(!Conexion.abierta());
    }

    // The 26 built-in images: an icon, then logos and the order's marks.
    void imagenesIncluidas() {
        Fixture f;
        const ListaImagenes& l = zCommon::instancia()->ListaDeIconos;
        QCOMPARE(l.Imagen(1).size(), QSize(32, 32));
        for (int n = 2; n <= 26; ++n) QVERIFY(!l.Imagen(n).isNull());
        QCOMPARE(l.Imagen(4).size(), l.Imagen(9).size());  // the two watermark banners
        QVERIFY(l.Imagen(4).toImage() != l.Imagen(9).toImage());
        QVERIFY(l.Imagen(28).isNull());
        QVERIFY(l.Imagen(0).isNull());
    }

    // The file dialog goes through the seam; a cancel keeps the name.
    void dialogoDeArchivos() {
        Fixture f;
        DialogoArchivos& cd = zCommon::instancia()->CD;
        cd.DialogTitle = QStringLiteral("Exportar");
        cd.Filter = QStringLiteral("Excel|*.xlsx|Todos|*.*");
        cd.FileName = QStringLiteral("reporte.xlsx");
        f.seam.archivos.enqueue(QStringLiteral("/tmp/x.xlsx"));
        QVERIFY(cd.ShowSave());
        QCOMPARE(cd.FileName, QStringLiteral("/tmp/x.xlsx"));
        QCOMPARE(f.seam.dialogos.last().filter, QStringLiteral("Excel (*.xlsx);;Todos (*.*)"));
        QVERIFY(f.seam.dialogos.last().save);
        QVERIFY(!cd.ShowOpen());
        QCOMPARE(cd.FileName, QStringLiteral("/tmp/x.xlsx"));
    }
};

ORV_TEST(TestSistema)
#include "test_sistema.moc"
