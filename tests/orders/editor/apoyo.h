#pragma once
// Fixture data of the order editor's tests: a small catalog of its own (ids
// that no demo row uses), orders made for each test, and the editor opened
// on one of them as the order list opens it.
#include <QLabel>

#include "orders/frmMov_OrdenesData.h"
#include "core/sistema.h"
#include "support/harness.h"

namespace apoyo {

// Articles TST-1 (two presentations: 9001 of P0003 with tariff heading 901
// and quota 901 of 1000 in factor units, factor 10; 9002 of P0004) and TST-2
// (9003 of P0003, no quota); carrier 901; terms 904 and 905; port 901.
inline void Catalogo(orvtest::Fixture& f) {
    const char* sql[] = {
        "INSERT OR IGNORE INTO Articulos (IdArticulo, Descripcion, IdTipoArticulo) VALUES "
        "('TST-1', 'ARROZ DE PRUEBA 1 LB', 1), ('TST-2', 'FRIJOL DE PRUEBA 1 LB', 1)",
        "INSERT OR IGNORE INTO Aranceles (IdArancel, Partida, Descripcion) VALUES (901, '1006.30.99', 'ARROZ PRUEBA')",
        "INSERT OR IGNORE INTO Presentaciones (IdPresentacion, IdArticulo, Descripcion, Ean, IdProveedor, CodigoProveedor,"
        " DescripcionProveedor, Factor, IdArancel, UltimoPrecio) VALUES"
        " (9001, 'TST-1', 'FARDO 10 X 1 LB', '7409990000011', 'P0003', 'SB-T1', 'TEST RICE 1LB X10', 10, 901, 12.345),"
        " (9002, 'TST-1', 'SACO 100 LB', '7409990000028', 'P0004', 'GF-T100', 'TEST RICE BAG', 100, 901, 80),"
        " (9003, 'TST-2', 'FARDO 20 X 1 LB', '7409990000035', 'P0003', 'SB-T2', 'TEST BEANS 1LB X20', 20, NULL, 9.5)",
        "INSERT OR IGNORE INTO ArticulosCuotas (IdCuota, Descripcion, Anio, Cuota, IdMedida) VALUES"
        " (901, 'CUOTA DE PRUEBA', CAST(strftime('%Y', 'now', 'localtime') AS INTEGER), 1000, 3)",
        "INSERT OR IGNORE INTO ArticulosCuotasDet (IdCuota, IdArticulo, IdTipoArticulo) VALUES (901, 'TST-1', 1)",
        "INSERT OR IGNORE INTO TransportesCompra (IdTransporte, Nombre, Tipo) VALUES (901, 'AAA TRANSPORTES DE PRUEBA', 'T')",
        "INSERT OR IGNORE INTO TCCompra (IdTC, Descripcion, Iniciales) VALUES (904, 'FRANCO A BORDO PRUEBA', 'FOB')",
        "INSERT OR IGNORE INTO TPCompra (IdTP, Descripcion, Iniciales) VALUES (905, 'CREDITO 30 DIAS PRUEBA', 'C30')",
        "INSERT OR IGNORE INTO Paises (IdPais, Nombre) VALUES ('CN', 'CHINA')",
        "INSERT OR IGNORE INTO Paf (IdPaf, Paf, IdPais) VALUES (901, 'PUERTO QUETZAL PRUEBA', 'GT')",
    };
    for (const char* s : sql) f.tabla(QString::fromUtf8(s));
}

// A new order of this year; returns its number.
inline qint64 Orden(orvtest::Fixture& f, const QString& tipo = QStringLiteral("E"),
                    const QString& estado = QStringLiteral("P"), const QString& proveedor = QStringLiteral("P0003"),
                    const QString& agencia = QStringLiteral("01")) {
    Catalogo(f);
    f.tabla(QStringLiteral("INSERT INTO ORDEN_COMPRA (OC, ESTADO, TIPO, IDPROVEEDOR, IDUSUARIO, IDAGENCIA, IDTC, IDTP,"
                           " DESTINO, IDPAIS, IDMONEDA, INVOICE, TIPOCONTENEDOR, IVA, NINTERNA, DIAS_LIBRES, IDPAF, FDP)"
                           " VALUES (?, ?, ?, ?, 'ana', ?, 904, 905, 'PUERTO QUETZAL', 'CN', 'USD', 'FAC-77', 1, 'S',"
                           " 'NOTA INTERNA', 14, 901, '2026-03-15')"),
            {agencia + QStringLiteral("-9") + tipo + estado, estado, tipo, proveedor, agencia});
    return f.tabla(QStringLiteral("SELECT MAX(NUMERO) FROM ORDEN_COMPRA")).valor(0, 0).entero();
}

// A line of an order; returns its IDTABLA.
inline qint64 Linea(orvtest::Fixture& f, qint64 numero, int presentacion, double cantidad, double precio) {
    f.tabla(QStringLiteral("INSERT INTO ORDEN_COMPRA_DET (NUMERO, IDARTICULO, IDPRESENTACION, ARTICULO, PRESENTACION,"
                           " CPROV, DPROV, CANTIDAD, PRECIO, IDARANCEL, PARTIDA)"
                           " SELECT ?, p.IdArticulo, p.IdPresentacion, a.Descripcion, p.Descripcion, p.CodigoProveedor,"
                           " p.DescripcionProveedor, ?, ?, p.IdArancel, r.Partida FROM Presentaciones p"
                           " JOIN Articulos a ON a.IdArticulo = p.IdArticulo LEFT JOIN Aranceles r ON r.IdArancel = p.IdArancel"
                           " WHERE p.IdPresentacion = ?"),
            {numero, cantidad, precio, presentacion});
    return f.tabla(QStringLiteral("SELECT MAX(IDTABLA) FROM ORDEN_COMPRA_DET")).valor(0, 0).entero();
}

// The installation as the tests set it: the central agency, variant 1.
inline void Instalacion(int cliente = 1) {
    orv::IdAgencia = QStringLiteral("01");
    orv::IdCentral = QStringLiteral("01");
    orv::IdCliente = cliente;
}

// Opens the editor on an order, as the order list or the new-order header do.
inline orv::frmMov_OrdenesData* Editor(qint64 numero, const QString& tag = QString()) {
    auto* ed = orv::Ventanas::obtener<orv::frmMov_OrdenesData>(QStringLiteral("frmMov_OrdenesData"));
    ed->Numero->setText(QString::number(numero));
    ed->Tag = tag;
    ed->Mostrar();
    orvtest::esperarActiva(ed);
    return ed;
}

}  // namespace apoyo
