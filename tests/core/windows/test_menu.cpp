// The main menu: groups, options, search, favourites, the permission check
// and the dispatch of option codes to their windows.
#include "ayuda.h"
#include "core/arranque.h"
#include "core/password.h"
#include "core/permiso.h"
#include "core/session.h"
#include "core/sistema.h"
#include "platform/ui/consulta.h"
#include "support/testmain.h"

using namespace orv;
using namespace orvtest;

namespace {

// A window of another area, as the menu meets it: it shows the menu again
// when it closes (the task list excepted).
class VentanaDePrueba : public Ventana {
public:
    explicit VentanaDePrueba(const QString& clase) : Ventana(clase) { resize(300, 200); }
    QString tagAlMostrar;

protected:
    void Activar() override { tagAlMostrar = Tag; }
    void AlCerrar() override {
        if (clase() != QLatin1String("frmTask_Lista")) MostrarMenu();
    }
};

void registrarVentanasDePrueba() {
    for (const char* c : {"frmMov_SeguimientoCon", "frmMov_IngresosCon", "frmCat_DuasCon", "frmTask_Lista",
                          "frmRep_Arribos"}) {
        const QString clase = QLatin1String(c);
        Ventanas::registrar(clase, [clase] { return new VentanaDePrueba(clase); });
    }
}

frmMenu* abrirMenu(Fixture& f) {
    registrarVentanasDePrueba();
    return f.abrir<frmMenu>(QStringLiteral("frmMenu"));
}

void elegirGrupo(frmMenu* m, const QString& grupo) { clicItem(m->lvMenu, itemCon(m->lvMenu, grupo, 0)); }

void clicOpcion(frmMenu* m, const QString& codigo, Qt::MouseButton boton = Qt::LeftButton) {
    clicItem(m->lvOpciones, itemCon(m->lvOpciones, codigo, 1), boton);
}

void buscar(frmMenu* m, const QString& texto) {
    m->Consulta->setFocus();
    m->Consulta->setText(texto);
    QTest::keyClick(m->Consulta, Qt::Key_Return);
}

}  // namespace

class TestMenu : public QObject {
    Q_OBJECT
private slots:
    void init() { LeerLineaComandos(QString()); }

    // The groups of the module in order, the favourites last; a group shows
    // the options the user may open.
    void gruposYOpciones() {
        Fixture f(QStringLiteral("luis"));
        auto* m = abrirMenu(f);
        QCOMPARE(columna(m->lvMenu, 0), (QStringList{"CM", "CC", "CO", "CR", "EA", "FV"}));
        QCOMPARE(columna(m->lvMenu, 1).last(), QStringLiteral("Favoritos"));
        QVERIFY(f.comandos().contains(QStringLiteral("Exec ruxGetMenu @Opcion='A', @IdModulo='QV'")));
        elegirGrupo(m, QStringLiteral("CR"));
        QCOMPARE(columna(m->lvOpciones, 1), (QStringList{"CR0", "CR2", "CR3"}));
        QVERIFY(f.comandos().contains(QStringLiteral(
            "Exec ruxGetMenu @Opcion='B', @IdPadre='CR', @IdUsuario='luis', @IdModulo='QV'")));
        elegirGrupo(m, QStringLiteral("FV"));
        QCOMPARE(columna(m->lvOpciones, 2), QStringList{QStringLiteral("Consulta de Ordenes de Compra")});
        // The password change ends group EA, which has no options of its own.
        elegirGrupo(m, QStringLiteral("EA"));
        QCOMPARE(m->lvOpciones->ListItems(), 1);
        QCOMPARE(columna(m->lvOpciones, 0), QStringList{QStringLiteral("0")});
        QCOMPARE(columna(m->lvOpciones, 1), QStringList{QStringLiteral("ZZZ")});
        QCOMPARE(columna(m->lvOpciones, 2), QStringList{QStringLiteral("Cambiar Clave de Acceso")});
    }

    // The search finds the module's options by name, whatever the user's
    // permissions; an option refused by the server shows the message and
    // the menu stays.
    void busquedaYPermisoNegado() {
        Fixture f(QStringLiteral("luis"));
        auto* m = abrirMenu(f);
        elegirGrupo(m, QStringLiteral("CO"));
        buscar(m, QStringLiteral("orDEnes"));
        QCOMPARE(columna(m->lvOpciones, 1), (QStringList{"CO1", "CM2", "CR0"}));
        QCOMPARE(m->lvMenu->selectedItem(), itemCon(m->lvMenu, QStringLiteral("CO"), 0));
        f.olvidarComandos();
        clicOpcion(m, QStringLiteral("CM2"));
        QCOMPARE(f.comandos(), QStringList{QStringLiteral("Exec ruxPermisos @USUARIO='luis', @IDMENU='CM2', @Especial=''")});
        QCOMPARE(f.seam.textos(), QStringList{QStringLiteral(
                                      "NO POSEE ACCESO A ESTA OPCION [CM2], CONSULTE CON EL ADMINISTRADOR DEL SISTEMA")});
        QCOMPARE(f.seam.mensajes[0].titulo, QStringLiteral("ERROR"));
        QCOMPARE(f.seam.mensajes[0].icono, MsgIcon::Information);
        QVERIFY(m->isVisible());
        // Another module's options never show.
        buscar(m, QStringLiteral("Facturacion"));
        QCOMPARE(m->lvOpciones->ListItems(), 0);
    }

    // Each code opens its window with its preset, the menu hidden meanwhile
    // and back when the window closes; a code whose window does not exist
    // brings the menu back at once.
    void despacho_data() {
        QTest::addColumn<QString>("grupo");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("clase");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<bool>("origen");
        QTest::newRow("CM3") << "CM" << "CM3" << "frmMov_SeguimientoCon" << "M" << false;
        QTest::newRow("CM5") << "CM" << "CM5" << "frmMov_IngresosCon" << "E" << false;
        QTest::newRow("CM16") << "CM" << "CM16" << "frmMov_IngresosCon" << "L" << false;
        QTest::newRow("CM18") << "CM" << "CM18" << "frmMov_IngresosCon" << "X" << false;
        QTest::newRow("CC13") << "CC" << "CC13" << "frmCat_DuasCon" << "" << true;
        QTest::newRow("CR2") << "CR" << "CR2" << "frmRep_Arribos" << "" << false;
        QTest::newRow("CM6 sin ventana") << "CM" << "CM6" << "" << "" << false;
    }
    void despacho() {
        QFETCH(QString, grupo);
        QFETCH(QString, codigo);
        QFETCH(QString, clase);
        QFETCH(bool, origen);
        Fixture f;
        auto* m = abrirMenu(f);
        FormaOrigen = nullptr;
        elegirGrupo(m, grupo);
        clicOpcion(m, codigo);
        QVERIFY(f.seam.mensajes.isEmpty());
        if (clase.isEmpty()) {
            QVERIFY(m->isVisible());
            QVERIFY(esperarActiva(m));
            return;
        }
        auto* v = dynamic_cast<VentanaDePrueba*>(Ventanas::cargada(clase));
        QVERIFY(v);
        QVERIFY(esperarActiva(v));
        QVERIFY(m->isHidden());
        QTEST(v->tagAlMostrar, "tag");
        QCOMPARE(FormaOrigen == m, origen);
        v->close();
        QVERIFY(m->isVisible());
        QVERIFY(esperarActiva(m));
    }

    // The task list opens beside the menu, at the central agency only.
    void listaDeTareas() {
        Fixture f;
        auto* m = abrirMenu(f);
        elegirGrupo(m, QStringLiteral("CM"));
        clicOpcion(m, QStringLiteral("CM13"));
        QVERIFY(Ventanas::cargada(QStringLiteral("frmTask_Lista")));
        QVERIFY(m->isVisible());
        Ventanas::cargada(QStringLiteral("frmTask_Lista"))->close();
        IdAgencia = QStringLiteral("02");
        clicOpcion(m, QStringLiteral("CM13"));
        QCOMPARE(f.seam.textos(), QStringList{QStringLiteral("Esta opcion esta activa unicamente en la agencia central")});
        QCOMPARE(f.seam.mensajes[0].titulo, QStringLiteral("Info"));
        QVERIFY(!Ventanas::cargada(QStringLiteral("frmTask_Lista")));
        QVERIFY(m->isVisible());
    }

    // "ZZZ" refused by the server: the message first, then the password window.
    void cambiarClaveSinPermiso() {
        Fixture f(QStringLiteral("luis"));
        auto* m = abrirMenu(f);
        elegirGrupo(m, QStringLiteral("EA"));
        clicOpcion(m, QStringLiteral("ZZZ"));
        QCOMPARE(f.seam.textos(), QStringList{QStringLiteral(
                                      "NO POSEE ACCESO A ESTA OPCION [ZZZ], CONSULTE CON EL ADMINISTRADOR DEL SISTEMA")});
        auto* p = Ventanas::cargada(QStringLiteral("frmSys_Password"));
        QVERIFY(p && p->isVisible());
        QVERIFY(m->isHidden());
        QCOMPARE(FormaOrigen.data(), static_cast<Ventana*>(m));
    }

    // Right click: the pop-up follows the group selected in lvMenu (also
    // over a search result); adding and removing a favourite reach the
    // server; a right click opens no window.
    void favoritos() {
        Fixture f;
        auto* m = abrirMenu(f);
        elegirGrupo(m, QStringLiteral("CR"));
        auto popup = responderPopup(0);
        clicOpcion(m, QStringLiteral("CR2"), Qt::RightButton);
        QVERIFY(popup->visto);
        QCOMPARE(popup->habilitadas, (QList<bool>{true, false}));
        const qint64 idArribos = ListView::SubItem(itemCon(m->lvOpciones, QStringLiteral("CR2"), 1), 0).toLongLong();
        QVERIFY(f.comandos().contains(
            QStringLiteral("Exec ruxSetMenu @Opcion='A', @IdUsuario='ana', @IdTabla=%1").arg(idArribos)));
        QVERIFY(!Ventanas::cargada(QStringLiteral("frmRep_Arribos")));
        QVERIFY(m->isVisible());

        elegirGrupo(m, QStringLiteral("FV"));
        QCOMPARE(columna(m->lvOpciones, 1), (QStringList{"CM2", "CM3", "CR0", "CR2"}));
        const QString idFavorito = ListView::SubItem(itemCon(m->lvOpciones, QStringLiteral("CM3"), 1), 0);
        popup = responderPopup(1);
        clicOpcion(m, QStringLiteral("CM3"), Qt::RightButton);
        QCOMPARE(popup->habilitadas, (QList<bool>{false, true}));
        QCOMPARE(columna(m->lvOpciones, 1), (QStringList{"CM2", "CR0", "CR2"}));
        QVERIFY(f.comandos().contains(
            QStringLiteral("Exec ruxSetMenu @Opcion='B', @IdTabla=%1").arg(idFavorito)));
        QCOMPARE(f.tabla(QStringLiteral("SELECT COUNT(*) FROM MenuFavoritos WHERE IdUsuario = 'ana'")).valor(0, 0).i(), 3);
        QVERIFY(!Ventanas::cargada(QStringLiteral("frmMov_SeguimientoCon")));

        buscar(m, QStringLiteral("arribos"));
        popup = responderPopup(-1);
        clicOpcion(m, QStringLiteral("CR2"), Qt::RightButton);
        QCOMPARE(popup->habilitadas, (QList<bool>{false, true}));
        QVERIFY(f.seam.mensajes.isEmpty());
    }

    // The special codes of the order windows; a silent check shows nothing.
    void permisosEspeciales() {
        Fixture f;
        QVERIFY(TienePermiso(QStringLiteral("OCA1"), QStringLiteral("ana"), 0, QString()));
        QVERIFY(!TienePermiso(QStringLiteral("OCA1"), QStringLiteral("luis"), 1, QString()));
        QVERIFY(f.seam.mensajes.isEmpty());
        QVERIFY(!TienePermiso(QStringLiteral("OCA2"), QStringLiteral("marta"), 0, QString()));
        QCOMPARE(f.seam.mensajes.size(), 1);
        f.tabla(QStringLiteral("UPDATE Usuarios SET Activo = 0 WHERE IdUsuario = 'ana'"));
        QVERIFY(!TienePermiso(QStringLiteral("OCA1"), QStringLiteral("ana"), 1, QString()));
    }

    // Every code of the dispatch table is an option of the demo menu; the
    // codes without a window are there too and open nothing.
    void tablaYMenuDeDemostracion() {
        Fixture f;
        const Recordset rs = f.tabla(
            QStringLiteral("SELECT IdMenu FROM MenuOpciones WHERE IdModulo = 'QV' AND IdPadre IS NOT NULL"));
        QStringList codigos;
        for (int i = 0; i < rs.RecordCount(); ++i) codigos << rs.valor(i, 0).str();
        for (const DestinoMenu& d : TablaMenu())
            if (d.codigo != QLatin1String("ZZZ")) QVERIFY2(codigos.contains(d.codigo), qPrintable(d.codigo));
        for (const char* c : {"CM6", "CM14", "CM15"}) {
            QVERIFY(codigos.contains(QLatin1String(c)));
            QVERIFY(!DestinoDe(QLatin1String(c)));
        }
        QVERIFY(!DestinoDe(QStringLiteral("cm2")));
    }

    void cerrarMenuTerminaPrograma() {
        Fixture f;
        auto* m = abrirMenu(f);
        m->close();
        QCOMPARE(f.seam.finPrograma, 0);
    }

    // The session as the login leaves it: the status bar and the logo.
    void barraYLogo() {
        Fixture f{QString()};
        auto* m = ingresar(f, QStringLiteral("ana"), QStringLiteral("ana123"));
        QVERIFY(m);
        QCOMPARE(m->SBMain->Panels(), 5);
        QCOMPARE(m->SBMain->Panel(1), QStringLiteral("ANA LUCIA MORALES"));
        QCOMPARE(m->SBMain->Panel(4), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
        QCOMPARE(LogoIndex, 27);
        QVERIFY(!m->pLogo->pixmap().isNull());
        QCOMPARE(m->windowTitle(), QStringLiteral("Orvanta Compras"));
        registrarVentanasDePrueba();
        elegirGrupo(m, QStringLiteral("CM"));
        capturar(m, QStringLiteral("menu"));
    }
};

ORV_TEST(TestMenu)
#include "test_menu.moc"
