#pragma once
// What the tests of the payment windows share: the requests of the demo data
// by state, the lists' columns and the preview on the screen; the expense
// written into a payment window as the payment issue list writes it, the
// choices of the combos, the printers, and reads of the accounting store.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>

#include "payments/conta.h"
#include "platform/base/formato.h"
#include "platform/base/valnumero.h"
#include "platform/report/vistaprevia.h"
#include "platform/ui/controls/datacombo.h"
#include "platform/ui/controls/listview.h"
#include "platform/ui/seam_impresion.h"
#include "support/harness.h"

namespace orvtest::pagos {

inline void clic(QWidget* w, const char* boton) {
    QTest::mouseClick(ctl<QPushButton>(w, QString::fromLatin1(boton)), Qt::LeftButton);
}

// The texts of a list's column, top to bottom.
inline QStringList columna(orv::ListView* lv, int c) {
    QStringList t;
    for (int i = 1; i <= lv->ListItems(); ++i) t << orv::ListView::SubItem(lv->Item(i), c);
    return t;
}

inline orv::Ventana* activa(const QString& clase) {
    orv::Ventana* v = orv::Ventanas::cargada(clase);
    if (v) esperarActiva(v);
    return v;
}

inline orv::report::VistaPrevia* previaVisible() {
    for (QWidget* t : QApplication::topLevelWidgets())
        if (auto* v = qobject_cast<orv::report::VistaPrevia*>(t); v && v->isVisible()) return v;
    return nullptr;
}

inline QString estadoDe(Fixture& f, qint64 id) {
    const orv::Recordset rs = f.tabla("SELECT ESTADO FROM Seguimientos_GD WHERE IDTABLA = ?", {id});
    return rs.RecordCount() > 0 ? rs.valor(0, 0).str() : QString();
}

// The installed printers of the test, and what was printed straight on one
// of them; each print is also written as a PDF file. Installed while it lives.
class Impresoras : public ImpresorasSimuladas {
public:
    Impresoras() { instaladas = QStringList{QStringLiteral("EPSON FX-890"), QStringLiteral("OKI ML-320")}; }
};

// The printer dialog answered with a PDF file as the printer: a seam over the
// fixture's that counts the dialogs. Installed while it lives.
class DialogoPdf : public orv::Seam {
public:
    explicit DialogoPdf(ScriptedSeam& base) : m_base(base) { m_previo = orv::Seam::install(this); }
    ~DialogoPdf() override { orv::Seam::install(m_previo); }
    DialogoPdf(const DialogoPdf&) = delete;
    int veces = 0;
    QString pdf() const { return m_dir.filePath(QStringLiteral("elegida.pdf")); }

    orv::MsgResult message(const QString& t, const QString& ti, orv::MsgIcon i, orv::MsgButtons b) override {
        return m_base.message(t, ti, i, b);
    }
    QString input(const QString& p, const QString& t, const QString& d) override { return m_base.input(p, t, d); }
    QString fileDialog(const orv::FileDialogRequest& r) override { return m_base.fileDialog(r); }
    bool printDialog(QPrinter& printer) override {
        ++veces;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf());
        return true;
    }
    bool openDocument(const QString& d) override { return m_base.openDocument(d); }
    bool startProgram(const QString& p, const QStringList& a, bool m) override { return m_base.startProgram(p, a, m); }
    bool otherCopyRunning() override { return m_base.otherCopyRunning(); }
    [[noreturn]] void endProgram(int code) override {
        m_base.endProgram(code);
        std::abort();  // never reached: the base ends the test
    }
    bool colorDialog(long& c) override { return m_base.colorDialog(c); }

private:
    ScriptedSeam& m_base;
    orv::Seam* m_previo = nullptr;
    QTemporaryDir m_dir;
};

inline void poner(orv::Ventana* w, const char* control, const QString& texto) {
    auto* e = w->control<QLineEdit>(QString::fromLatin1(control));
    QVERIFY2(e, control);
    e->setText(texto);
}

// The row of an expense as the issue list shows it, written into the
// window's controls by name; the window's Tag is the expense id.
inline void entregar(Fixture& f, orv::Ventana* w, qint64 id) {
    const orv::Recordset r = f.tabla(QStringLiteral(
        "SELECT g.Descripcion, p.NOMBRE, m.DESCRIPCION AS Moneda, s.IDMONEDA, s.VALOR, o.OC, t.TipoPagoSG, s.Nombre "
        "FROM Seguimientos_GD s JOIN ORDEN_COMPRA o ON o.NUMERO = s.NUMERO "
        "LEFT JOIN GastosCompra g ON g.IdGasto = s.IDGASTO LEFT JOIN Proveedores p ON p.IDPROVEEDOR = s.IDPROVEEDOR "
        "LEFT JOIN Monedas m ON m.IDMONEDA = s.IDMONEDA LEFT JOIN TiposPagoSG t ON t.IdTipoPagoSG = s.IdTipoPagoSG "
        "WHERE s.IDTABLA = ?"),
        {id});
    QCOMPARE(r.RecordCount(), 1);
    w->Tag = QString::number(id);
    poner(w, "Gasto", r.valor(0, "Descripcion").str());
    poner(w, "Proveedor", r.valor(0, "NOMBRE").str());
    poner(w, "Moneda", r.valor(0, "Moneda").str());
    orv::SetTag(w->control(QStringLiteral("Moneda")), r.valor(0, "IDMONEDA").str());
    poner(w, "Valor", orv::FormatoNumero(r.valor(0, "VALOR").num(), QStringLiteral("##,##0.00")));
    poner(w, "Referencia", r.valor(0, "OC").str());
    if (w->control(QStringLiteral("Forma"))) poner(w, "Forma", r.valor(0, "TipoPagoSG").str());
    if (w->control(QStringLiteral("aNombreDe"))) poner(w, "aNombreDe", r.valor(0, "Nombre").str());
}

// The user picks a row of a combo.
inline void elegir(QComboBox* combo, int fila) {
    combo->setCurrentIndex(fila);
    emit combo->activated(fila);
}

// The row of a company bank account in the combo.
inline int filaDeCuenta(orv::DataCombo* c, int idCuenta) {
    for (int i = 0; i < c->ListCount(); ++i)
        if (c->Columns(i, 3).toInt() == idCuenta) return i;
    return -1;
}

inline void teclear(QLineEdit* e, const QString& texto) {
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, texto);
    QTest::keyClick(e, Qt::Key_Tab);
}

inline orv::conta::Conta almacen() { return orv::conta::Conta(orv::conta::ArchivoConta(orv::conta::CarpetaConta())); }

inline qint64 filasConta(const QString& sql, const QVariantList& v = {}) {
    auto c = almacen();
    return c.Ejecutar(sql, v).valor(0, 0).entero();
}

}  // namespace orvtest::pagos
