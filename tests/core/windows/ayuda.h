#pragma once
// What the core window tests share: logging in through the login window,
// clicking list items, answering a pop-up menu, saving screenshots.
#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

#include "core/login.h"
#include "core/menu.h"
#include "platform/ui/controls/listview.h"
#include "support/harness.h"

namespace orvtest {

// Types the user and password into the login window and presses "Ingresar".
inline void escribirYEntrar(orv::fLogin* w, const QString& usuario, const QString& clave) {
    w->tUsuario->clear();
    w->tClave->clear();
    QTest::keyClicks(w->tUsuario, usuario);
    QTest::keyClicks(w->tClave, clave);
    QTest::mouseClick(w->cLogIn, Qt::LeftButton);
}

// The login window as the program shows it at start.
inline orv::fLogin* abrirLogin(Fixture& f) {
    auto* w = f.abrir<orv::fLogin>(QStringLiteral("fLogin"));
    if (w) w->setWindowTitle(orv::TituloLogin());
    return w;
}

// Logs a demo user in through the login window; the menu, once shown.
inline orv::frmMenu* ingresar(Fixture& f, const QString& usuario, const QString& clave) {
    escribirYEntrar(abrirLogin(f), usuario, clave);
    auto* menu = qobject_cast<orv::frmMenu*>(orv::Ventanas::cargada(QStringLiteral("frmMenu")));
    if (menu) esperarActiva(menu);
    return menu;
}

inline QTreeWidgetItem* itemCon(orv::ListView* lv, const QString& texto, int columna) {
    for (int i = 1; i <= lv->ListItems(); ++i)
        if (orv::ListView::SubItem(lv->Item(i), columna) == texto) return lv->Item(i);
    return nullptr;
}

inline void clicItem(orv::ListView* lv, QTreeWidgetItem* it, Qt::MouseButton boton = Qt::LeftButton) {
    QVERIFY(it);
    lv->scrollToItem(it);
    QTest::mouseClick(lv->viewport(), boton, {}, lv->visualItemRect(it).center());
}

inline QStringList columna(orv::ListView* lv, int c) {
    QStringList out;
    for (int i = 1; i <= lv->ListItems(); ++i) out << orv::ListView::SubItem(lv->Item(i), c);
    return out;
}

// Answers the next pop-up menu: records which entries were enabled and
// chooses entry `elegir` (-1: closes it without a choice).
struct RespuestaPopup {
    QList<bool> habilitadas;
    bool visto = false;
};
inline std::shared_ptr<RespuestaPopup> responderPopup(int elegir) {
    auto r = std::make_shared<RespuestaPopup>();
    auto* t = new QTimer;
    t->setInterval(10);
    QObject::connect(t, &QTimer::timeout, [t, r, elegir] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        t->stop();
        t->deleteLater();
        r->visto = true;
        QList<QAction*> entradas;
        for (QAction* a : menu->actions())
            if (!a->isSeparator()) entradas << a;
        for (QAction* a : entradas) r->habilitadas << a->isEnabled();
        if (elegir >= 0 && elegir < entradas.size() && entradas[elegir]->isEnabled()) {
            menu->setActiveAction(entradas[elegir]);
            QTest::keyClick(menu, Qt::Key_Return);
        } else {
            menu->close();
        }
    });
    t->start();
    QTimer::singleShot(3000, t, [t] { t->stop(); t->deleteLater(); });
    return r;
}

// With ORV_CAPTURAS naming a folder, saves a picture of the window there.
inline void capturar(QWidget* w, const QString& nombre) {
    const QString carpeta = qEnvironmentVariable("ORV_CAPTURAS");
    if (carpeta.isEmpty() || !w) return;
    QTest::qWait(200);
    w->grab().save(carpeta + '/' + nombre + QStringLiteral(".png"));
}

}  // namespace orvtest
