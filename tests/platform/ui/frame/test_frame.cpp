// The window frame as a user meets it: opener and child, activation,
// keyboard conventions, the guard and the end of the program.
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>
#include <stdexcept>

#include "platform/ui/consulta.h"
#include "support/entorno.h"
#include "support/harness.h"
#include "support/testmain.h"

using namespace orv;
using namespace orvtest;

namespace {

class frmPruebaOrigen : public Ventana {
public:
    frmPruebaOrigen() : Ventana(QStringLiteral("frmPruebaOrigen")) {
        auto* l = new QVBoxLayout(this);
        IdPais = new QLineEdit(this);
        IdPais->setObjectName(QStringLiteral("IdPais"));
        Otro = new QLineEdit(this);
        Otro->setObjectName(QStringLiteral("Otro"));
        l->addWidget(IdPais);
        l->addWidget(Otro);
        setEnterComoTab(true);
    }
    QLineEdit* IdPais;
    QLineEdit* Otro;
    int recargas = 0;
    int cierres = 0;

protected:
    void Activar() override { ++recargas; }
    void AlCerrar() override { ++cierres; }
};

class frmPruebaHija : public Ventana {
public:
    frmPruebaHija() : Ventana(QStringLiteral("frmPruebaHija")) {
        auto* l = new QVBoxLayout(this);
        Elegir = new QPushButton(QStringLiteral("Elegir"), this);
        l->addWidget(Elegir);
        setEscCierra(true);
        on(Elegir, &QPushButton::clicked, [this] {
            if (auto* destino = FormaOrigen ? FormaOrigen->control<QLineEdit>(QStringLiteral("IdPais")) : nullptr) {
                destino->setText(QStringLiteral("GUATEMALA"));
                SetTag(destino, QStringLiteral("GT"));
            }
            close();
        });
    }
    QPushButton* Elegir;

protected:
    void AlCerrar() override { Devolver(FormaOrigen); }
};

// Counts focus handlers that ran after the window's own part was destroyed.
int g_handlersOnDeadWindow = 0;

class frmPruebaFoco : public Ventana {
public:
    frmPruebaFoco() : Ventana(QStringLiteral("frmPruebaFoco")) {
        auto* l = new QVBoxLayout(this);
        Campo = new QLineEdit(this);
        Campo->setObjectName(QStringLiteral("Campo"));
        l->addWidget(Campo);
        alDesenfocar(Campo, [this] {
            if (destruida) ++g_handlersOnDeadWindow;
        });
    }
    ~frmPruebaFoco() override { destruida = true; }
    QLineEdit* Campo;
    bool destruida = false;
};

class frmPruebaFalla : public Ventana {
public:
    frmPruebaFalla() : Ventana(QStringLiteral("frmPruebaFalla")) {
        auto* l = new QVBoxLayout(this);
        Falla = new QPushButton(QStringLiteral("Falla"), this);
        Otra = new QPushButton(QStringLiteral("Otra"), this);
        Fin = new QPushButton(QStringLiteral("Fin"), this);
        l->addWidget(Falla);
        l->addWidget(Otra);
        l->addWidget(Fin);
        on(Falla, &QPushButton::clicked, [this] {
            Ejecutar(Command::proc(QStringLiteral("ruxNoExiste")));
            ++despues;  // never reached
        });
        on(Otra, &QPushButton::clicked, [this] {
            if (excepcion == 1) throw std::out_of_range("EL MONTO NO ES UN NUMERO");
            if (excepcion == 2) throw 42;
            ++despues;
        });
        on(Fin, &QPushButton::clicked, [this] {
            TerminarPrograma();
            ++despues;
        });
    }
    QPushButton* Falla;
    QPushButton* Otra;
    QPushButton* Fin;
    int despues = 0;
    int cierres = 0;
    int excepcion = 0;
    bool fallaAlCerrar = false;

protected:
    bool PedirCierre() override {
        if (fallaAlCerrar) Ejecutar(Command::proc(QStringLiteral("ruxNoExiste")));
        return true;
    }
    void AlCerrar() override { ++cierres; }
};

// Data entry with a button in the tab order.
class frmPruebaBoton : public Ventana {
public:
    frmPruebaBoton() : Ventana(QStringLiteral("frmPruebaBoton")) {
        auto* l = new QVBoxLayout(this);
        Campo = new QLineEdit(this);
        Grabar = new QPushButton(QStringLiteral("Grabar"), this);
        Otro = new QLineEdit(this);
        l->addWidget(Campo);
        l->addWidget(Grabar);
        l->addWidget(Otro);
        setEnterComoTab(true);
        on(Grabar, &QPushButton::clicked, [this] { ++grabados; });
    }
    QLineEdit* Campo;
    QPushButton* Grabar;
    QLineEdit* Otro;
    int grabados = 0;
};

// A window of a fixed size, placed where a test asks (or nowhere).
class frmPruebaLugar : public Ventana {
public:
    frmPruebaLugar() : Ventana(QStringLiteral("frmPruebaLugar")) { setFixedSize(400, 300); }
};

// A window larger than any screen of the tests.
class frmPruebaGrande : public Ventana {
public:
    frmPruebaGrande() : Ventana(QStringLiteral("frmPruebaGrande")) { setFixedSize(2400, 1800); }
};

// A window that the user may resize, designed larger than any screen of the
// tests; its list follows its size.
class frmPruebaAjustable : public Ventana {
public:
    frmPruebaAjustable() : Ventana(QStringLiteral("frmPruebaAjustable")) {
        Lista = new QWidget(this);
        Lista->move(10, 10);
        resize(2400, 1800);
    }
    QWidget* Lista;

protected:
    void resizeEvent(QResizeEvent* e) override {
        Ventana::resizeEvent(e);
        Lista->resize(width() - 20, height() - 20);
    }
};

// A window that sets its own size back whenever it is resized.
class frmPruebaTerca : public Ventana {
public:
    frmPruebaTerca() : Ventana(QStringLiteral("frmPruebaTerca")) { resize(1600, 1000); }

protected:
    void resizeEvent(QResizeEvent* e) override {
        Ventana::resizeEvent(e);
        if (size() != QSize(1600, 1000)) resize(1600, 1000);
    }
};

// A window without a frame of its own, open while others are placed.
class frmPruebaSinMarco : public Ventana {
public:
    frmPruebaSinMarco() : Ventana(QStringLiteral("frmPruebaSinMarco")) {
        setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        setFixedSize(200, 100);
    }
};

QString Rect(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

}  // namespace

class TestFrame : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        ORV_VENTANA(frmPruebaOrigen);
        ORV_VENTANA(frmPruebaHija);
        ORV_VENTANA(frmPruebaFalla);
        ORV_VENTANA(frmPruebaFoco);
        ORV_VENTANA(frmPruebaLugar);
        ORV_VENTANA(frmPruebaGrande);
        ORV_VENTANA(frmPruebaSinMarco);
        ORV_VENTANA(frmPruebaAjustable);
        ORV_VENTANA(frmPruebaTerca);
        ORV_VENTANA(frmPruebaBoton);
    }

    void aDestroyedWindowRunsNoControlHandler() {
        Fixture f;
        auto* v = f.abrir<frmPruebaFoco>(QStringLiteral("frmPruebaFoco"));
        v->Campo->setFocus();
        QTRY_VERIFY(v->Campo->hasFocus());
        delete v;  // the focused field loses its focus while the window dies
        QCOMPARE(g_handlersOnDeadWindow, 0);
    }

    void registryKeepsOneInstanceAndUnloadsOnClose() {
        Fixture f;
        auto* a = Ventanas::obtener<frmPruebaOrigen>(QStringLiteral("frmPruebaOrigen"));
        QVERIFY(a);
        QCOMPARE(Ventanas::obtener(QStringLiteral("frmPruebaOrigen")), a);
        QVERIFY(!Ventanas::obtener(QStringLiteral("frmNoExiste")));
        a->Mostrar();
        QVERIFY(esperarActiva(a));
        a->close();
        QVERIFY(!Ventanas::cargada(QStringLiteral("frmPruebaOrigen")));
        QApplication::processEvents();
        auto* b = Ventanas::obtener<frmPruebaOrigen>(QStringLiteral("frmPruebaOrigen"));
        QVERIFY(b);
        QCOMPARE(b->recargas, 0);  // a fresh instance
    }

    void childWritesIntoOpenerAndGivesItBack() {
        Fixture f;
        auto* origen = f.abrir<frmPruebaOrigen>(QStringLiteral("frmPruebaOrigen"));
        QVERIFY(origen);
        QCOMPARE(origen->recargas, 1);

        FormaOrigen = origen;
        auto* hija = Ventanas::obtener<frmPruebaHija>(QStringLiteral("frmPruebaHija"));
        origen->AbrirHija(hija);
        QVERIFY(esperarActiva(hija));
        QVERIFY(!origen->isEnabled());
        QVERIFY(hija->isEnabled());  // a disabled opener does not disable its child

        QTest::mouseClick(hija->Elegir, Qt::LeftButton);
        QVERIFY(esperarActiva(origen));
        QVERIFY(origen->isEnabled());
        QCOMPARE(origen->IdPais->text(), QStringLiteral("GUATEMALA"));
        QCOMPARE(Tag(origen->IdPais), QStringLiteral("GT"));
        QCOMPARE(origen->recargas, 2);  // coming back from the child reloads once
        QVERIFY(!Ventanas::cargada(QStringLiteral("frmPruebaHija")));
    }

    void escClosesPickWindowsWithoutTouchingTheOpener() {
        Fixture f;
        auto* origen = f.abrir<frmPruebaOrigen>(QStringLiteral("frmPruebaOrigen"));
        origen->IdPais->setText(QStringLiteral("ANTES"));
        FormaOrigen = origen;
        auto* hija = Ventanas::obtener<frmPruebaHija>(QStringLiteral("frmPruebaHija"));
        origen->AbrirHija(hija);
        QVERIFY(esperarActiva(hija));
        QTest::keyClick(hija->Elegir, Qt::Key_Escape);
        QVERIFY(esperarActiva(origen));
        QVERIFY(origen->isEnabled());
        QCOMPARE(origen->IdPais->text(), QStringLiteral("ANTES"));
    }

    // A window given back without a named control has the keyboard where the
    // user left it, as a window that disabled itself for a child cannot keep.
    void aWindowGivenBackHasTheKeyboardWhereItWas() {
        Fixture f;
        auto* origen = f.abrir<frmPruebaOrigen>(QStringLiteral("frmPruebaOrigen"));
        origen->Otro->setFocus();
        QTRY_VERIFY(origen->Otro->hasFocus());
        FormaOrigen = origen;
        auto* hija = Ventanas::obtener<frmPruebaHija>(QStringLiteral("frmPruebaHija"));
        origen->AbrirHija(hija);
        QVERIFY(esperarActiva(hija));
        QTest::keyClick(hija->Elegir, Qt::Key_Escape);
        QVERIFY(esperarActiva(origen));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(origen->Otro));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("GT"));
        QCOMPARE(origen->Otro->text(), QStringLiteral("GT"));
    }

    void messageBoxAndOtherWindowsAreNoActivation() {
        Fixture f;
        auto* origen = f.abrir<frmPruebaOrigen>(QStringLiteral("frmPruebaOrigen"));
        origen->IdPais->setText(QStringLiteral("tecleado"));
        QCOMPARE(origen->recargas, 1);
        // A real message box of the program takes the activation and gives it back.
        QMessageBox box(QMessageBox::Information, QStringLiteral("Error"), QStringLiteral("Mensaje"));
        box.show();
        QVERIFY(esperarActiva(&box));
        box.close();
        origen->activateWindow();
        QVERIFY(esperarActiva(origen));
        QCOMPARE(origen->recargas, 1);
        // Another window that is not ours, and back.
        QWidget otro;
        otro.show();
        otro.activateWindow();
        QVERIFY(esperarActiva(&otro));
        origen->activateWindow();
        QVERIFY(esperarActiva(origen));
        QCOMPARE(origen->recargas, 1);
        QCOMPARE(origen->IdPais->text(), QStringLiteral("tecleado"));
    }

    void enterMovesToTheNextFieldAndEscBack() {
        Fixture f;
        auto* origen = f.abrir<frmPruebaOrigen>(QStringLiteral("frmPruebaOrigen"));
        origen->IdPais->setFocus();
        QTRY_VERIFY(origen->IdPais->hasFocus());
        QTest::keyClick(origen->IdPais, Qt::Key_Return);
        QTRY_VERIFY(origen->Otro->hasFocus());
        QTest::keyClick(origen->Otro, Qt::Key_Escape);
        QTRY_VERIFY(origen->IdPais->hasFocus());
        QVERIFY(origen->isVisible());  // Esc moves back in data entry, it does not close
    }

    // Enter in a text box moves on; Enter on the focused button presses it
    // and leaves the focus there.
    void enterPressesTheFocusedButton() {
        Fixture f;
        auto* v = f.abrir<frmPruebaBoton>(QStringLiteral("frmPruebaBoton"));
        v->Campo->setFocus();
        QTRY_VERIFY(v->Campo->hasFocus());
        QTest::keyClick(v->Campo, Qt::Key_Return);
        QTRY_VERIFY(v->Grabar->hasFocus());
        QCOMPARE(v->grabados, 0);
        QTest::keyClick(v->Grabar, Qt::Key_Return);
        QCOMPARE(v->grabados, 1);
        QVERIFY(v->Grabar->hasFocus());
        QTest::keyClick(v->Grabar, Qt::Key_Enter);  // the keypad's Enter too
        QCOMPARE(v->grabados, 2);
        QTest::keyClick(v->Grabar, Qt::Key_Tab);
        QTRY_VERIFY(v->Otro->hasFocus());
        QTest::keyClick(v->Otro, Qt::Key_Return);  // a text box keeps Enter as Tab
        QTRY_VERIFY(!v->Otro->hasFocus());
        QCOMPARE(v->grabados, 2);
    }

    void databaseErrorStopsTheHandlerWithAMessage() {
        Fixture f;
        const Entorno laxo = ServidorLaxo();  // the procedure is missing on purpose
        auto* v = f.abrir<frmPruebaFalla>(QStringLiteral("frmPruebaFalla"));
        QTest::mouseClick(v->Falla, Qt::LeftButton);
        QCOMPARE(v->despues, 0);
        QCOMPARE(f.seam.mensajes.size(), 1);
        QCOMPARE(f.seam.mensajes[0].titulo, QStringLiteral("Error"));
        QVERIFY(f.seam.mensajes[0].texto.contains(QStringLiteral("ruxNoExiste")));
        QVERIFY(v->isVisible());  // the program goes on
    }

    // Any exception of a handler: its text with MsgError, and the program goes on.
    void everyExceptionStopsOnlyItsHandler() {
        Fixture f;
        auto* v = f.abrir<frmPruebaFalla>(QStringLiteral("frmPruebaFalla"));
        v->excepcion = 1;
        QTest::mouseClick(v->Otra, Qt::LeftButton);
        v->excepcion = 2;
        QTest::mouseClick(v->Otra, Qt::LeftButton);
        QCOMPARE(f.seam.textos(), (QStringList{QStringLiteral("EL MONTO NO ES UN NUMERO"),
                                                QStringLiteral("Error inesperado: la operacion no se completo.")}));
        QCOMPARE(f.seam.mensajes[0].titulo, QStringLiteral("Error"));
        QCOMPARE(v->despues, 0);
        v->excepcion = 0;
        QTest::mouseClick(v->Otra, Qt::LeftButton);
        QCOMPARE(v->despues, 1);
        QVERIFY(v->isVisible());
    }

    // A closing routine that fails shows the error and keeps the window.
    void aFailedClosingKeepsTheWindowOpen() {
        Fixture f;
        const Entorno laxo = ServidorLaxo();
        auto* v = f.abrir<frmPruebaFalla>(QStringLiteral("frmPruebaFalla"));
        v->fallaAlCerrar = true;
        QVERIFY(!v->close());
        QCOMPARE(f.seam.mensajes.size(), 1);
        QCOMPARE(Ventanas::cargada(QStringLiteral("frmPruebaFalla")), v);
        QCOMPARE(v->cierres, 0);
        v->fallaAlCerrar = false;
        QVERIFY(v->close());
        QCOMPARE(v->cierres, 1);
    }

    // Window classes and control names without regard to letter case.
    void namesWithoutRegardToCase() {
        Fixture f;
        auto* v = f.abrir<frmPruebaOrigen>(QStringLiteral("FRMPRUEBAORIGEN"));
        QCOMPARE(Ventanas::cargada(QStringLiteral("frmpruebaorigen")), v);
        for (const char* n : {"IdPais", "IDPAIS", "idPais", "idpais"})
            QCOMPARE(v->control<QLineEdit>(QString::fromLatin1(n)), v->IdPais);
        QVERIFY(!v->control(QStringLiteral("IdPaisX")));
    }

    // A window that leaves the registry stays on the screen; the next
    // opening of its class is a new window.
    void aDetachedWindowMakesRoomForANewOne() {
        Fixture f;
        auto* a = f.abrir<frmPruebaOrigen>(QStringLiteral("frmPruebaOrigen"));
        a->Desligar();
        QVERIFY(!Ventanas::cargada(QStringLiteral("frmPruebaOrigen")));
        auto* b = f.abrir<frmPruebaOrigen>(QStringLiteral("frmPruebaOrigen"));
        QVERIFY(b != a);
        a->close();
        QCOMPARE(Ventanas::cargada(QStringLiteral("frmPruebaOrigen")), b);
    }

    // Every window opens inside the available screen area: centred when it
    // asks for no place, moved in when its place would not fit, its frame
    // included whatever frame other windows have; one larger than the area
    // that cannot shrink (its size is fixed) starts at the area's top-left
    // corner.
    void windowsOpenInsideTheScreen_data() {
        QTest::addColumn<QString>("clase");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<bool>("pedida");
        QTest::addColumn<bool>("sinMarco");
        const QString lugar = QStringLiteral("frmPruebaLugar");
        QTest::newRow("sin lugar") << lugar << 0 << 0 << false << false;
        QTest::newRow("abajo a la derecha") << lugar << 5000 << 5000 << true << false;
        QTest::newRow("arriba a la izquierda") << lugar << -300 << -200 << true << false;
        QTest::newRow("junto a una ventana sin marco") << lugar << 5000 << 5000 << true << true;
        QTest::newRow("mayor que la pantalla") << QStringLiteral("frmPruebaGrande") << 300 << 200 << true << false;
    }
    void windowsOpenInsideTheScreen() {
        QFETCH(QString, clase);
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(bool, pedida);
        QFETCH(bool, sinMarco);
        Fixture f;
        if (sinMarco) f.abrir(QStringLiteral("frmPruebaSinMarco"));
        auto* v = Ventanas::obtener(clase);
        if (pedida) v->move(x, y);
        v->Mostrar();
        QVERIFY(esperarActiva(v));
        const QRect area = v->screen()->availableGeometry();
        if (v->width() > area.width()) {
            QTRY_COMPARE(v->frameGeometry().topLeft(), area.topLeft());
            return;
        }
        QTRY_VERIFY2(area.contains(v->frameGeometry()), qPrintable(Rect(v->frameGeometry())));
        if (!pedida) QVERIFY(qAbs(v->geometry().center().x() - area.center().x()) <= 8);
    }

    // A window larger than the screen opens shrunk to fit it, its controls
    // following as when the user resizes it; never below its minimum size,
    // and a window that sets its own size back keeps it (at the screen's
    // top-left corner), without the two taking turns for ever.
    void aWindowLargerThanTheScreenOpensShrunkToFitIt_data() {
        QTest::addColumn<QString>("clase");
        QTest::addColumn<QSize>("minimo");
        QTest::newRow("se ajusta") << QStringLiteral("frmPruebaAjustable") << QSize(300, 200);
        QTest::newRow("minimo mas ancho") << QStringLiteral("frmPruebaAjustable") << QSize(2000, 200);
        QTest::newRow("tamano propio") << QStringLiteral("frmPruebaTerca") << QSize();
    }
    void aWindowLargerThanTheScreenOpensShrunkToFitIt() {
        QFETCH(QString, clase);
        QFETCH(QSize, minimo);
        Fixture f;
        auto* v = Ventanas::obtener(clase);
        if (minimo.isValid()) v->setMinimumSize(minimo);
        const QSize disenio = v->size();
        v->Mostrar();
        QVERIFY(esperarActiva(v));
        const QRect area = v->screen()->availableGeometry();
        QVERIFY(disenio.width() > area.width() && disenio.height() > area.height());
        QTest::qWait(50);
        if (clase == QLatin1String("frmPruebaTerca")) {
            QCOMPARE(v->size(), disenio);
            QCOMPARE(v->frameGeometry().topLeft(), area.topLeft());
            return;
        }
        QVERIFY2(v->frameGeometry().height() <= area.height(), qPrintable(Rect(v->frameGeometry())));
        QVERIFY(v->height() >= area.height() * 9 / 10);
        if (minimo.width() > area.width()) {
            QCOMPARE(v->width(), minimo.width());
            QCOMPARE(v->frameGeometry().left(), area.left());
        } else {
            QVERIFY2(area.contains(v->frameGeometry()), qPrintable(Rect(v->frameGeometry())));
        }
        auto* lista = static_cast<frmPruebaAjustable*>(v)->Lista;
        QCOMPARE(lista->size(), v->size() - QSize(20, 20));
    }

    // A window that the program makes larger once it is open stays inside
    // the screen too.
    void aWindowGrownPastTheScreenMovesBackIn() {
        Fixture f;
        auto* v = Ventanas::obtener(QStringLiteral("frmPruebaLugar"));
        v->move(5000, 5000);
        v->Mostrar();
        QVERIFY(esperarActiva(v));
        const QRect area = v->screen()->availableGeometry();
        v->setFixedSize(600, 450);
        QTRY_VERIFY2(area.contains(v->frameGeometry()), qPrintable(Rect(v->frameGeometry())));
    }

    // A window that disables itself and opens another keeps it above: the
    // opened window is transient for its opener, not modal, and not its
    // child. An opener that stays enabled keeps no window above it.
    void anOpenedWindowStaysAboveItsDisabledOpener_data() {
        QTest::addColumn<int>("modo");
        QTest::newRow("AbrirHija") << 0;
        QTest::newRow("se deshabilita y la muestra") << 1;
        QTest::newRow("sigue habilitada") << 2;
    }
    void anOpenedWindowStaysAboveItsDisabledOpener() {
        QFETCH(int, modo);
        Fixture f;
        auto* origen = f.abrir<frmPruebaOrigen>(QStringLiteral("frmPruebaOrigen"));
        FormaOrigen = origen;
        auto* hija = Ventanas::obtener<frmPruebaHija>(QStringLiteral("frmPruebaHija"));
        if (modo == 0) {
            origen->AbrirHija(hija);
        } else {
            origen->setEnabled(modo == 2);
            hija->Mostrar();
        }
        QVERIFY(esperarActiva(hija));
        QWindow* esperada = modo == 2 ? nullptr : origen->windowHandle();
        QCOMPARE(hija->windowHandle()->transientParent(), esperada);
        QVERIFY(!origen->windowHandle()->transientParent());
        QCOMPARE(hija->windowModality(), Qt::NonModal);
        QVERIFY(!hija->parentWidget());
        if (modo != 2) {
            // A click on the waiting opener leaves the opened window in front.
            QTest::mouseClick(origen->IdPais, Qt::LeftButton);
            QCOMPARE(QApplication::activeWindow(), static_cast<QWidget*>(hija));
        }
        QTest::mouseClick(hija->Elegir, Qt::LeftButton);
        QVERIFY(esperarActiva(origen));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (QWindow* w : QGuiApplication::topLevelWindows()) QVERIFY(w->transientParent() != origen->windowHandle());
        QCOMPARE(origen->IdPais->text(), QStringLiteral("GUATEMALA"));
    }

    // The opened window's life is its own: an opener that closes first
    // leaves it open, and it no longer names the opener.
    void anOpenedWindowOutlivesItsOpener() {
        Fixture f;
        auto* origen = f.abrir<frmPruebaOrigen>(QStringLiteral("frmPruebaOrigen"));
        FormaOrigen = origen;
        auto* hija = Ventanas::obtener<frmPruebaHija>(QStringLiteral("frmPruebaHija"));
        origen->AbrirHija(hija);
        QVERIFY(esperarActiva(hija));
        QPointer<frmPruebaHija> viva(hija);
        QVERIFY(origen->close());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!Ventanas::cargada(QStringLiteral("frmPruebaOrigen")));
        QVERIFY(viva);
        QVERIFY(hija->isVisible());
        QVERIFY(!hija->windowHandle()->transientParent());
        QTest::mouseClick(hija->Elegir, Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!viva);
    }

    // The input box shows its whole title, once on the screen as well.
    void inputBoxWideEnoughForItsTitle_data() {
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<QString>("titulo");
        QTest::newRow("motivo") << QStringLiteral("Motivo") << QStringLiteral("Ingrese el motivo de las modificaciones");
        QTest::newRow("notas") << QStringLiteral("NOTAS:") << QStringLiteral("MAXIMO 255 CARACTERES");
    }
    void inputBoxWideEnoughForItsTitle() {
        QFETCH(QString, prompt);
        QFETCH(QString, titulo);
        auto d = CrearInputBox(prompt, titulo, QStringLiteral("OC: 01-9EP"));
        QCOMPARE(d->windowTitle(), titulo);
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d.get()));
        QFont negrita = d->font();
        negrita.setBold(true);
        QVERIFY2(d->width() > QFontMetrics(negrita).horizontalAdvance(titulo) + 100, qPrintable(QString::number(d->width())));
        d->hide();
    }

    void placementRule() {
        const QRect area(0, 0, 1280, 900);
        const QMargins marco(0, 20, 0, 0);
        QCOMPARE(PosicionEnPantalla(area, QSize(600, 400), marco, std::nullopt), QPoint(340, 240));
        QCOMPARE(PosicionEnPantalla(area, QSize(600, 500), marco, QPoint(100, 600)), QPoint(100, 380));
        // Larger than the area: its top-left corner stays on the screen.
        QCOMPARE(PosicionEnPantalla(area, QSize(1400, 1000), marco, QPoint(50, 50)), QPoint(0, 0));
    }

    void endingTheProgramRunsNoClosingHandler() {
        Fixture f;
        auto* origen = f.abrir<frmPruebaOrigen>(QStringLiteral("frmPruebaOrigen"));
        auto* v = f.abrir<frmPruebaFalla>(QStringLiteral("frmPruebaFalla"));
        QTest::mouseClick(v->Fin, Qt::LeftButton);
        QCOMPARE(f.seam.finPrograma, 0);
        QCOMPARE(v->despues, 0);
        QVERIFY(ProgramaTerminado());
        origen->close();
        v->close();
        QCOMPARE(origen->cierres, 0);
    }

    void twipsAndColours() {
        QCOMPARE(tw(1440), 96);
        QCOMPARE(tw(15), 1);
        QCOMPARE(vbColor(0x0080C0FF), QColor(0xFF, 0xC0, 0x80));
        QCOMPARE(vbColor(0x00C0FFFF), QColor(0xFF, 0xFF, 0xC0));
    }
};

ORV_TEST(TestFrame)
#include "test_frame.moc"
