#pragma once
// Orders made for the print and template tests, with known lines, and the
// order list or the order editor opened on them.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "orders/frmMov_OrdenesCon.h"
#include "orders/frmMov_OrdenesData.h"
#include "core/sistema.h"
#include "platform/report/vistaprevia.h"
#include "platform/ui/controls/datepicker.h"
#include "support/harness.h"

namespace impresion {

struct Linea {
    int presentacion;
    double cantidad;
    double precio;
};

// A new order of today with its lines; returns its NUMERO. Its document
// number is `oc`.
inline qint64 Orden(orvtest::Fixture& f, const QString& oc, const QString& tipo, const QString& estado,
                    const QString& proveedor, const QString& moneda, const QList<Linea>& lineas,
                    const QList<int>& requisitos = {}) {
    f.tabla(QStringLiteral("INSERT INTO ORDEN_COMPRA (OC, FECHA, ESTADO, TIPO, IDPROVEEDOR, IDUSUARIO, IDAGENCIA, IDTC,"
                           " IDTP, DESTINO, IDPAIS, IDMONEDA, INVOICE, NPROVEEDOR, FENTREGA, SOLICITA, FECHA_ENVIO)"
                           " VALUES (?, '2026-12-01 09:30:00', ?, ?, ?, 'ana', '02', 4, 2, 'PUERTO QUETZAL', 'GT', ?,"
                           " 'PROF-5521', 'ENTREGAR CON CITA PREVIA', '2026-12-20', 'luis', '2026-12-02 10:00:00')"),
            {oc, estado, tipo, proveedor, moneda});
    const qint64 numero = f.tabla(QStringLiteral("SELECT NUMERO FROM ORDEN_COMPRA WHERE OC = ?"), {oc}).valor(0, 0).entero();
    for (const Linea& l : lineas)
        f.tabla(QStringLiteral("INSERT INTO ORDEN_COMPRA_DET (NUMERO, IDARTICULO, IDPRESENTACION, ARTICULO, PRESENTACION,"
                               " CPROV, DPROV, CANTIDAD, PRECIO)"
                               " SELECT ?, p.IdArticulo, p.IdPresentacion, a.Descripcion, p.Descripcion, p.CodigoProveedor,"
                               " p.DescripcionProveedor, ?, ? FROM Presentaciones p"
                               " JOIN Articulos a ON a.IdArticulo = p.IdArticulo WHERE p.IdPresentacion = ?"),
                {numero, l.cantidad, l.precio, l.presentacion});
    for (int r : requisitos)
        f.tabla(QStringLiteral("INSERT INTO ORDEN_COMPRA_REQUISITOS (NUMERO, IDREQUISITO) VALUES (?, ?)"), {numero, r});
    return numero;
}

// A local order of ALIMENTOS DEL PACIFICO in quetzales: 80 x 98.50 and
// 10 x 310.00, total 10,980.00.
inline qint64 OrdenLocal(orvtest::Fixture& f, const QString& estado = QStringLiteral("A"),
                         const QString& oc = QStringLiteral("02-9101")) {
    return Orden(f, oc, QStringLiteral("L"), estado, QStringLiteral("P0001"), QStringLiteral("GTQ"),
                 {{1, 80, 98.5}, {9, 10, 310}});
}

// An import order of GLOBAL FOODS in dollars asking for three documents.
inline qint64 OrdenImportacion(orvtest::Fixture& f, const QString& estado = QStringLiteral("S"),
                               const QString& oc = QStringLiteral("02-9102")) {
    return Orden(f, oc, QStringLiteral("E"), estado, QStringLiteral("P0004"), QStringLiteral("USD"),
                 {{4, 100, 14.4}, {8, 40, 52.3}}, {1, 2, 3});
}

// The order list at the central installation, showing only the order `oc`.
inline orv::frmMov_OrdenesCon* Lista(orvtest::Fixture& f, const QString& oc, int cliente = 1) {
    orv::IdAgencia = QStringLiteral("01");
    orv::IdCentral = QStringLiteral("01");
    orv::IdCliente = cliente;
    auto* w = f.abrir<orv::frmMov_OrdenesCon>(QStringLiteral("frmMov_OrdenesCon"));
    orvtest::ctl<orv::DatePicker>(w, QStringLiteral("fDel"))->setValue(QDate(2026, 1, 1));
    orvtest::ctl<orv::DatePicker>(w, QStringLiteral("fAl"))->setValue(QDate(2026, 12, 31));
    auto* estado = orvtest::ctl<QComboBox>(w, QStringLiteral("cbEstado"));
    estado->setCurrentIndex(0);  // every state
    auto* tipo = orvtest::ctl<QComboBox>(w, QStringLiteral("TipoOrden"));
    const QString t = f.tabla(QStringLiteral("SELECT TIPO FROM ORDEN_COMPRA WHERE OC = ?"), {oc}).valor(0, 0).str();
    tipo->setCurrentIndex(tipo->findData(t));
    emit tipo->activated(tipo->currentIndex());
    auto* buscar = orvtest::ctl<QLineEdit>(w, QStringLiteral("Proveedor"));
    buscar->clear();
    QTest::keyClicks(buscar, oc);
    QTest::keyClick(buscar, Qt::Key_Return);
    return w;
}

inline void Clic(QWidget* w, const char* boton) {
    QTest::mouseClick(orvtest::ctl<QToolButton>(w, QString::fromLatin1(boton)), Qt::LeftButton);
}

// The preview windows open now.
inline QList<orv::report::VistaPrevia*> Previas() {
    QList<orv::report::VistaPrevia*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* v = qobject_cast<orv::report::VistaPrevia*>(w); v && v->isVisible()) out << v;
    return out;
}

inline void CerrarPrevias() {
    for (auto* v : Previas()) v->close();
    QApplication::processEvents();
}

// The order editor opened on an order, as the order list opens it.
inline orv::frmMov_OrdenesData* Editor(qint64 numero) {
    orv::IdAgencia = QStringLiteral("01");
    orv::IdCentral = QStringLiteral("01");
    orv::IdCliente = 1;
    auto* ed = orv::Ventanas::obtener<orv::frmMov_OrdenesData>(QStringLiteral("frmMov_OrdenesData"));
    ed->Numero->setText(QString::number(numero));
    ed->Mostrar();
    orvtest::esperarActiva(ed);
    return ed;
}

}  // namespace impresion
