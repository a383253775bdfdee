/*
 * The accounting store is a SQLite file conta.db in the folder that DB_PATH of section CONTA_DB of
 * Pelk.ini names. CrearConta builds it whole under a temporary name for each process and renames
 * it into place. Conta opens it, checks that it is a store and brings its schema up to
 * user_version 5. Conta keeps prepared statements by their SQL text and runs them through Ejecutar
 * and Entero, while Transaccion brackets writes with BEGIN IMMEDIATE and rolls back unless
 * confirmed. On these rest the reads, the next cheque and voucher numbers, the postings, and
 * PagosCompras, which takes each payment from pending to confirmed or void, with Reserva locking
 * one byte per payment id in a side file.
 */
#include "payments/conta.h"

#include <QDate>
#include <QDateTime>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTime>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include "platform/base/ini.h"
#include "platform/base/paths.h"

namespace orv::conta {

namespace {

// First-version schema, run only on a new store since nothing in it says IF NOT EXISTS: the
// supplier catalogue CC02, the payables movements CC06 and their detail. The views expose the
// names the postings use, and the INSTEAD OF INSERT trigger turns an insert into
// CccxpTransacciones into a row of CC06. It sets no user_version; the later scripts set it.
const char* const kEsquema = R"SQL(
CREATE TABLE CC02 (
  CODIGO_PRV TEXT PRIMARY KEY COLLATE NOCASE, nombre_prv TEXT NOT NULL DEFAULT '',
  diascr_prv INTEGER NOT NULL DEFAULT 0, PORISR_PRV REAL NOT NULL DEFAULT 0,
  AGERETE_PRV INTEGER NOT NULL DEFAULT 0, CTAANT_PRV TEXT NOT NULL DEFAULT ''
);
CREATE TABLE CC06 (
  IdMovimiento INTEGER PRIMARY KEY AUTOINCREMENT,
  Sistema_ccp TEXT, Modulo_ccp TEXT, TipoDoc_ccp TEXT, Numero_ccp TEXT, Fecha_ccp TEXT, Grupol_ccp TEXT,
  Codprv_ccp TEXT, Monto_ccp REAL, Tasacam_ccp REAL,
  Diascr_ccp INTEGER, docprv_ccp TEXT, fecprv_ccp TEXT, Monbie_ccp REAL, Monser_ccp REAL, Monexe_ccp REAL,
  Monret_ccp REAL, QuienGrabo TEXT, QuienModifico TEXT, HoraGrabado TEXT, HoraModificado TEXT,
  TdRef_ccp TEXT, Numdocr_ccp TEXT
);
CREATE INDEX IX_CC06_NUMERO ON CC06 (Sistema_ccp, Modulo_ccp, TipoDoc_ccp, Numero_ccp);
CREATE TABLE CccxpDetalle (
  IdDetalle INTEGER PRIMARY KEY AUTOINCREMENT,
  Modulo_cpd TEXT, Tipodoc_cpd TEXT, Numero_cpd TEXT, codPrv_cpd TEXT, NomPrv_cpd TEXT, Tipfac_cpd INTEGER,
  Numfac_cpd TEXT, FecFac_cpd TEXT, Monbie_cpd REAL, Monser_cpd REAL, MonExe_cpd REAL, MonRet_cpd REAL,
  Monto_cpd REAL, Codcue_cpd TEXT, Codcdc_cpd TEXT, Expli_cpd TEXT
);
CREATE INDEX IX_CccxpDetalle_NUMERO ON CccxpDetalle (Tipodoc_cpd, Numero_cpd);
CREATE VIEW CccxpTransacciones AS
SELECT Sistema_ccp, Modulo_ccp, TipoDoc_ccp, Numero_ccp, Fecha_ccp, Grupol_ccp, Codprv_ccp, Monto_ccp, Tasacam_ccp,
  Diascr_ccp, docprv_ccp, fecprv_ccp, Monbie_ccp, Monser_ccp, Monexe_ccp, Monret_ccp, QuienGrabo, QuienModifico,
  HoraGrabado, HoraModificado, TdRef_ccp, Numdocr_ccp
FROM CC06;
CREATE TRIGGER TR_CccxpTransacciones INSTEAD OF INSERT ON CccxpTransacciones BEGIN
  INSERT INTO CC06 (Sistema_ccp, Modulo_ccp, TipoDoc_ccp, Numero_ccp, Fecha_ccp, Grupol_ccp, Codprv_ccp, Monto_ccp,
    Tasacam_ccp, Diascr_ccp, docprv_ccp, fecprv_ccp, Monbie_ccp, Monser_ccp, Monexe_ccp, Monret_ccp, QuienGrabo,
    QuienModifico, HoraGrabado, HoraModificado, TdRef_ccp, Numdocr_ccp)
  VALUES (NEW.Sistema_ccp, NEW.Modulo_ccp, NEW.TipoDoc_ccp, NEW.Numero_ccp, NEW.Fecha_ccp, NEW.Grupol_ccp,
    NEW.Codprv_ccp, NEW.Monto_ccp, NEW.Tasacam_ccp, NEW.Diascr_ccp, NEW.docprv_ccp, NEW.fecprv_ccp, NEW.Monbie_ccp,
    NEW.Monser_ccp, NEW.Monexe_ccp, NEW.Monret_ccp, NEW.QuienGrabo, NEW.QuienModifico, NEW.HoraGrabado,
    NEW.HoraModificado, NEW.TdRef_ccp, NEW.Numdocr_ccp);
END;
CREATE VIEW Cccatalogoproveedores AS
SELECT CODIGO_PRV AS codigo_prv, nombre_prv, diascr_prv, PORISR_PRV, AGERETE_PRV, CTAANT_PRV FROM CC02;
)SQL";

// The payables suppliers of the demo: the codes that PROVEEDORES_CONTA of
// the demo company gives its suppliers.
const char* const kDemo = R"SQL(
INSERT INTO CC02 (CODIGO_PRV, nombre_prv, diascr_prv, PORISR_PRV, AGERETE_PRV, CTAANT_PRV) VALUES
  ('PRV001', 'ALIMENTOS DEL PACIFICO, S.A.', 30, 0, 0, '1106010001'),
  ('PRV002', 'INDUSTRIAS LA POPULAR, S.A.', 30, 0, 1, '1106010002'),
  ('PRV003', 'SHENZHEN BRIGHT TRADING CO. LTD.', 60, 0, 0, '1106020003'),
  ('PRV004', 'GLOBAL FOODS INTERNATIONAL INC.', 45, 0, 0, '1106020004'),
  ('PRV006', 'EMPAQUES Y ETIQUETAS DE CENTROAMERICA', 15, 5, 0, '1106010006'),
  ('PRV007', 'O''BRIEN TOOLS & HARDWARE LLC', 30, 0, 0, '1106020007'),
  ('PRV008', 'TRANSPORTES Y LOGISTICA MAYA', 8, 5, 0, '1106010008');
)SQL";

// The bank and ledger side, added to a store of the first version when it
// opens (PRAGMA user_version 2 marks a store that has it).
const char* const kEsquemaBancos = R"SQL(
CREATE TABLE IF NOT EXISTS B02 (
  CODIGO_BCT TEXT PRIMARY KEY, CODCUE_BCT TEXT NOT NULL DEFAULT '', NOMBRE_BCT TEXT NOT NULL DEFAULT ''
);
-- NumCheque_btr is the number of a cheque row (reason 004, an all-digit
-- document) and NULL for any other row: its index gives the next cheque
-- number of an account at once.
CREATE TABLE IF NOT EXISTS B03 (
  IdTransaccion INTEGER PRIMARY KEY AUTOINCREMENT,
  Sistema_btr TEXT NOT NULL DEFAULT 'B', Tipotr_btr TEXT NOT NULL DEFAULT '0', CodCuen_btr TEXT NOT NULL,
  Numdoc_btr TEXT NOT NULL, Fecha_btr TEXT, Grupol_btr TEXT, Monto_btr REAL, Tasacam_btr REAL, Nombre_btr TEXT,
  Codprv_btr TEXT, MotChq_btr TEXT NOT NULL DEFAULT '', Hechop_btr TEXT, Revp_btr TEXT, Autp_btr TEXT,
  CodCDC_Btr TEXT, FeOpBa_Btr TEXT, CoMoTa_Btr TEXT, NoNego_Btr INTEGER NOT NULL DEFAULT 0,
  Anulad_Btr INTEGER NOT NULL DEFAULT 0, QuienGrabo TEXT, QuienModifico TEXT, HoraGrabado TEXT, HoraModificado TEXT,
  NumCheque_btr INTEGER GENERATED ALWAYS AS (
    CASE WHEN Sistema_btr = 'B' AND Tipotr_btr = '0' AND MotChq_btr = '004'
      AND length(Numdoc_btr) BETWEEN 1 AND 18 AND Numdoc_btr NOT GLOB '*[^0-9]*'
    THEN CAST(Numdoc_btr AS INTEGER) END) VIRTUAL
);
CREATE UNIQUE INDEX IF NOT EXISTS UX_B03_DOCUMENTO ON B03 (CodCuen_btr, MotChq_btr, Numdoc_btr);
CREATE INDEX IF NOT EXISTS IX_B03_CHEQUE ON B03 (CodCuen_btr, NumCheque_btr);
CREATE VIEW IF NOT EXISTS bTransacciones AS
SELECT Sistema_btr, Tipotr_btr, CodCuen_btr, Numdoc_btr, Fecha_btr, Grupol_btr, Monto_btr, Tasacam_btr, Nombre_btr,
  Codprv_btr, MotChq_btr, Hechop_btr, Revp_btr, Autp_btr, CodCDC_Btr, FeOpBa_Btr, CoMoTa_Btr, NoNego_Btr, Anulad_Btr,
  QuienGrabo, QuienModifico, HoraGrabado, HoraModificado
FROM B03;
CREATE TABLE IF NOT EXISTS CO01 (CODIGO_CTA TEXT PRIMARY KEY, NOMBRE_CTA TEXT NOT NULL DEFAULT '');
CREATE TABLE IF NOT EXISTS CO03 (
  IdLinea INTEGER PRIMARY KEY AUTOINCREMENT,
  Sistema_dpc TEXT, Modulo_dpc TEXT, Numpol_dpc TEXT NOT NULL, Grupol_dpc TEXT, Fecha_dpc TEXT, Codcdc_dpc TEXT,
  Codcue_dpc TEXT, Monto_dpc REAL, FecCon_Dpc TEXT
);
CREATE INDEX IF NOT EXISTS IX_CO03_POLIZA ON CO03 (Grupol_dpc, Numpol_dpc);
CREATE VIEW IF NOT EXISTS CoDetallePolizasContables AS
SELECT Sistema_dpc, Modulo_dpc, Numpol_dpc, Grupol_dpc, Fecha_dpc, Codcdc_dpc, Codcue_dpc, Monto_dpc, FecCon_Dpc
FROM CO03;
CREATE TRIGGER IF NOT EXISTS TR_CoDetallePolizasContables INSTEAD OF INSERT ON CoDetallePolizasContables BEGIN
  INSERT INTO CO03 (Sistema_dpc, Modulo_dpc, Numpol_dpc, Grupol_dpc, Fecha_dpc, Codcdc_dpc, Codcue_dpc, Monto_dpc,
    FecCon_Dpc)
  VALUES (NEW.Sistema_dpc, NEW.Modulo_dpc, NEW.Numpol_dpc, NEW.Grupol_dpc, NEW.Fecha_dpc, NEW.Codcdc_dpc,
    NEW.Codcue_dpc, NEW.Monto_dpc, NEW.FecCon_Dpc);
END;
CREATE TABLE IF NOT EXISTS CO04 (
  IdTexto INTEGER PRIMARY KEY AUTOINCREMENT, Sistema_epl TEXT, Modulo_epl TEXT, Numpol_epl TEXT NOT NULL,
  Razon_epl TEXT
);
CREATE INDEX IF NOT EXISTS IX_CO04_POLIZA ON CO04 (Numpol_epl);
CREATE VIEW IF NOT EXISTS CoExplicacionPolizas AS
SELECT Sistema_epl, Modulo_epl, Numpol_epl, Razon_epl FROM CO04;
CREATE TRIGGER IF NOT EXISTS TR_CoExplicacionPolizas INSTEAD OF INSERT ON CoExplicacionPolizas BEGIN
  INSERT INTO CO04 (Sistema_epl, Modulo_epl, Numpol_epl, Razon_epl)
  VALUES (NEW.Sistema_epl, NEW.Modulo_epl, NEW.Numpol_epl, NEW.Razon_epl);
END;
CREATE TABLE IF NOT EXISTS CoCabeceraPolizascontables (
  numero_cpc TEXT NOT NULL, grupol_cpc TEXT NOT NULL, fecha_cpc TEXT, quiengrabo TEXT, quienmodifico TEXT,
  horagrabado TEXT, horamodificado TEXT
);
CREATE UNIQUE INDEX IF NOT EXISTS UX_CoCabeceraPolizascontables ON CoCabeceraPolizascontables (numero_cpc, grupol_cpc);
PRAGMA user_version = 2;
)SQL";

// The bank accounts of the demo company (Codigo_bct of its Bancos), its
// chart of accounts and the earlier cheques and one transfer.
const char* const kDemoBancos = R"SQL(
INSERT OR IGNORE INTO B02 (CODIGO_BCT, CODCUE_BCT, NOMBRE_BCT) VALUES
  ('BI01', '1102010001', 'BANCO INDUSTRIAL 000-012345-6'), ('BI02', '1102020001', 'BANCO INDUSTRIAL 000-067890-1'),
  ('GT01', '1102010002', 'BANCO G&T CONTINENTAL 01-2345678-9'), ('BA01', '1102010003', 'BANCO AGROMERCANTIL 30-4455667-0'),
  ('BR01', '1102010004', 'BANRURAL 3-112-23344-5'), ('BC01', '1102020002', 'BAC CREDOMATIC 90-1234567'),
  ('BC02', '1102010005', 'BANCO DE AMERICA CENTRAL 90-7654321');
INSERT OR IGNORE INTO CO01 (CODIGO_CTA, NOMBRE_CTA) VALUES
  ('1101-03', 'CAJA CHICA COMPRAS'), ('1101-04', 'CAJA CHICA BODEGA CENTRAL'),
  ('1102010001', 'BANCO INDUSTRIAL MONETARIOS Q.'), ('1102010002', 'BANCO G&T CONTINENTAL MONETARIOS Q.'),
  ('1102010003', 'BANCO AGROMERCANTIL MONETARIOS Q.'), ('1102010004', 'BANRURAL MONETARIOS Q.'),
  ('1102010005', 'BANCO DE AMERICA CENTRAL MONETARIOS Q.'), ('1102020001', 'BANCO INDUSTRIAL CUENTA EN DOLARES'),
  ('1102020002', 'BAC CREDOMATIC CUENTA EN DOLARES'),
  ('1106010001', 'ANTICIPOS A PROVEEDORES LOCALES - ALIMENTOS DEL PACIFICO'),
  ('1106010002', 'ANTICIPOS A PROVEEDORES LOCALES - INDUSTRIAS LA POPULAR'),
  ('1106020003', 'ANTICIPOS A PROVEEDORES DEL EXTERIOR - SHENZHEN BRIGHT'),
  ('1106020004', 'ANTICIPOS A PROVEEDORES DEL EXTERIOR - GLOBAL FOODS'),
  ('1106010006', 'ANTICIPOS A PROVEEDORES LOCALES - EMPAQUES Y ETIQUETAS'),
  ('1106020007', 'ANTICIPOS A PROVEEDORES DEL EXTERIOR - O''BRIEN TOOLS'),
  ('1106010008', 'ANTICIPOS A PROVEEDORES LOCALES - TRANSPORTES MAYA'),
  ('2101010001', 'PROVEEDORES LOCALES'), ('2101020001', 'PROVEEDORES DEL EXTERIOR'),
  ('510101001', 'FLETES SOBRE IMPORTACIONES'), ('510101002', 'SEGUROS SOBRE IMPORTACIONES'),
  ('510101003', 'DERECHOS Y HONORARIOS ADUANALES'), ('510101004', 'ALMACENAJE Y MANEJO PORTUARIO'),
  ('510101005', 'OTROS GASTOS DE IMPORTACION'), ('510101006', 'COMISIONES DE CARTAS DE CREDITO'),
  ('6105-02', 'COMISIONES BANCARIAS');
INSERT OR IGNORE INTO B03 (Sistema_btr, Tipotr_btr, CodCuen_btr, Numdoc_btr, Fecha_btr, Grupol_btr, Monto_btr,
  Tasacam_btr, Nombre_btr, Codprv_btr, MotChq_btr, Hechop_btr, Revp_btr, Autp_btr, CodCDC_Btr, CoMoTa_Btr,
  NoNego_Btr, Anulad_Btr, QuienGrabo, QuienModifico, HoraGrabado) VALUES
  ('B', '0', 'BI01', '00000000121', '2026-11-20', 'PB', -1250.00, 1, 'TRANSPORTES Y LOGISTICA MAYA', 'PRV008', '004', 'ana', 'ana', 'ana', '', '', 0, 0, 'ana', '', '09:15'),
  ('B', '0', 'BI01', '00000000122', '2026-11-27', 'PB', -486.40, 1, 'EMPAQUES Y ETIQUETAS DE CENTROAMERICA', 'PRV006', '004', 'ana', 'ana', 'ana', '', '', 1, 0, 'ana', '', '11:40'),
  ('B', '0', 'BI01', '00000000123', '2026-12-03', 'PB', -3120.75, 1, 'TRANSPORTES Y LOGISTICA MAYA', 'PRV008', '004', 'ana', 'ana', 'ana', '', '', 0, 0, 'ana', '', '16:05'),
  ('B', '0', 'BI01', '99100045', '2026-12-04', 'PB', -5400.00, 1, 'TRANSFERENCIA BANCARIA', 'PRV001', '011', 'ana', 'ana', 'ana', '', '', 0, 0, 'ana', '', '10:20'),
  ('B', '0', 'BI02', '00000000045', '2026-11-30', 'PB', -780.00, 1, 'SHENZHEN BRIGHT TRADING CO. LTD.', 'PRV003', '004', 'ana', 'ana', 'ana', '', '', 0, 0, 'ana', '', '08:50'),
  ('B', '0', 'GT01', '00000000310', '2026-12-01', 'PB', -215.00, 1, 'INDUSTRIAS LA POPULAR, S.A.', 'PRV002', '004', 'ana', 'ana', 'ana', '', '', 0, 0, 'ana', '', '14:30');
)SQL";

// The payments' side: every document number of a bank account read as a
// number (a cheque's, or a transfer's typed with digits), so that a cheque
// never takes a number that another document of the account holds; the
// payments posted by this system with their state (pending, confirmed,
// void). Added to a store of version 2 when it opens (user_version 3).
const char* const kEsquemaPagos = R"SQL(
ALTER TABLE B03 ADD COLUMN NumDoc_num INTEGER GENERATED ALWAYS AS (
  CASE WHEN length(Numdoc_btr) BETWEEN 1 AND 18 AND Numdoc_btr NOT GLOB '*[^0-9]*'
  THEN CAST(Numdoc_btr AS INTEGER) END) VIRTUAL;
-- The documents of digits that are no cheque (few beside the cheques): the
-- cheque numbering looks here for a number it must pass over.
CREATE INDEX IF NOT EXISTS IX_B03_OTROS ON B03 (CodCuen_btr, NumDoc_num)
  WHERE NumCheque_btr IS NULL AND NumDoc_num IS NOT NULL;
CREATE TABLE IF NOT EXISTS PagosCompras (
  IdPago INTEGER PRIMARY KEY AUTOINCREMENT,
  Origen TEXT NOT NULL, Opcion TEXT NOT NULL, IdGasto INTEGER NOT NULL, IdCuentaPago INTEGER NOT NULL DEFAULT 0,
  CodCuen TEXT NOT NULL DEFAULT '', Documento TEXT NOT NULL, Poliza TEXT NOT NULL, Grupo TEXT NOT NULL DEFAULT '',
  Estado TEXT NOT NULL DEFAULT 'P', Usuario TEXT NOT NULL DEFAULT '',
  Creado TEXT NOT NULL DEFAULT (datetime('now', 'localtime')), Resuelto TEXT
);
CREATE INDEX IF NOT EXISTS IX_PagosCompras_PENDIENTES ON PagosCompras (Origen, IdPago) WHERE Estado = 'P';
PRAGMA user_version = 3;
)SQL";

// One document number per bank account, whatever its kind. A store that
// already holds two documents with one number keeps a plain index; the
// posting's check still refuses a third.
const char* const kIndiceDocumento = "CREATE UNIQUE INDEX IF NOT EXISTS UX_B03_NUMDOC ON B03 (CodCuen_btr, Numdoc_btr)";
// The fallback that PonerAlDia builds when the unique index cannot be made over duplicates already
// stored: same columns and the same fast lookups, but no uniqueness.
const char* const kIndiceDocumentoPlano = "CREATE INDEX IF NOT EXISTS IX_B03_NUMDOC ON B03 (CodCuen_btr, Numdoc_btr)";

// The payments' side, fourth version: what a payment is worth and which
// expense it pays, whether the company database answered that it recorded
// it, and at most one payment pending or confirmed per expense of a company
// database (user_version 4).
const char* const kEsquemaPagos4 = R"SQL(
ALTER TABLE PagosCompras ADD COLUMN Monto REAL NOT NULL DEFAULT 0;
ALTER TABLE PagosCompras ADD COLUMN Gasto TEXT NOT NULL DEFAULT '';
ALTER TABLE PagosCompras ADD COLUMN Registrado INTEGER NOT NULL DEFAULT 0;
CREATE INDEX IF NOT EXISTS IX_PagosCompras_GASTO ON PagosCompras (Origen, IdGasto);
PRAGMA user_version = 4;
)SQL";
// The payments' side, fifth version: the voucher that the company
// database's answer gives a credit or petty-cash payment, kept with it
// (user_version 5): its accounts, amount, date, time and text; its group is
// Grupo.
const char* const kEsquemaPagos5 = R"SQL(
ALTER TABLE PagosCompras ADD COLUMN CuentaPago TEXT NOT NULL DEFAULT '';
ALTER TABLE PagosCompras ADD COLUMN CuentaGasto TEXT NOT NULL DEFAULT '';
ALTER TABLE PagosCompras ADD COLUMN MontoPoliza REAL NOT NULL DEFAULT 0;
ALTER TABLE PagosCompras ADD COLUMN FechaPoliza TEXT NOT NULL DEFAULT '';
ALTER TABLE PagosCompras ADD COLUMN HoraPoliza TEXT NOT NULL DEFAULT '';
ALTER TABLE PagosCompras ADD COLUMN RazonPoliza TEXT NOT NULL DEFAULT '';
PRAGMA user_version = 5;
)SQL";
// A partial unique index: per Origen and IdGasto at most one row in state P or C. Rows in any
// other state are outside it, so an expense may gather any number of them beside its one live
// payment.
const char* const kPagoVivo =
    "CREATE UNIQUE INDEX IF NOT EXISTS UX_PagosCompras_VIVO ON PagosCompras (Origen, IdGasto) "
    "WHERE Estado IN ('P', 'C')";
// A store that already holds two live payments of one expense (left by an
// older version) keeps them, and refuses a further one.
const char* const kPagoVivoDisparador =
    "CREATE TRIGGER IF NOT EXISTS TR_PagosCompras_VIVO BEFORE INSERT ON PagosCompras "
    "WHEN NEW.Estado IN ('P', 'C') AND EXISTS (SELECT 1 FROM PagosCompras WHERE Origen = NEW.Origen AND "
    "IdGasto = NEW.IdGasto AND Estado IN ('P', 'C')) "
    "BEGIN SELECT RAISE(ABORT, 'EL GASTO YA TIENE UN PAGO PENDIENTE O CONFIRMADO'); END";

// Every demo supplier that the demo company links to the accounting
// (PROVEEDORES_CONTA), and the company's local payables account of the
// credit payments.
const char* const kDemoPagos = R"SQL(
INSERT OR IGNORE INTO CC02 (CODIGO_PRV, nombre_prv, diascr_prv, PORISR_PRV, AGERETE_PRV, CTAANT_PRV) VALUES
  ('PRV009', 'MOLINOS MODERNOS, S.A.', 30, 0, 0, ''), ('PRV010', 'ARROCERA LOS CORRALES', 30, 0, 0, ''),
  ('PRV011', 'BEBIDAS Y REFRESCOS DE GUATEMALA', 30, 0, 1, ''), ('PRV012', 'JABONERIA CENTROAMERICANA, S.A.', 30, 0, 0, ''),
  ('PRV013', 'CAFE DE ALTURA HUEHUETENANGO', 15, 5, 0, ''), ('PRV014', 'PLASTICOS INDUSTRIALES DE EL SALVADOR', 45, 0, 0, ''),
  ('PRV015', 'LACTEOS DE HONDURAS, S.A.', 45, 0, 0, ''), ('PRV016', 'COMERCIALIZADORA DEL ISTMO PANAMA', 45, 0, 0, ''),
  ('PRV017', 'GRUPO ALIMENTICIO DEL BAJIO', 60, 0, 0, ''), ('PRV018', 'NINGBO HOMEWARE MANUFACTURING CO.', 60, 0, 0, ''),
  ('PRV019', 'QINGDAO TOOLS INDUSTRY CO. LTD.', 60, 0, 0, ''), ('PRV020', 'SUNRISE PACKAGING SOLUTIONS INC.', 45, 0, 0, ''),
  ('PRV021', 'ACEITES Y GRASAS DE COLOMBIA', 60, 0, 0, ''), ('PRV022', 'VINICOLA DEL VALLE CENTRAL', 60, 0, 0, ''),
  ('PRV023', 'ACEITUNAS Y CONSERVAS DE SEVILLA, S.L.', 60, 0, 0, ''), ('PRV024', 'DEUTSCHE WERKZEUG GMBH', 60, 0, 0, ''),
  ('PRV025', 'PASTIFICIO ROSSI S.P.A.', 60, 0, 0, ''), ('PRV026', 'DISTRIBUIDORA DE ETIQUETAS DEL SUR', 30, 5, 0, ''),
  ('PRV027', 'SEGUROS EL ROBLE, S.A.', 15, 5, 0, ''), ('PRV028', 'AGENCIA ADUANERA CENTROAMERICANA', 8, 5, 0, ''),
  ('PRV029', 'MAERSK GUATEMALA, S.A.', 15, 5, 0, ''), ('PRV030', 'ALMACENADORA INTEGRADA, S.A.', 15, 5, 0, ''),
  ('PRV031', 'TOSTADURIA D''ANGELO', 30, 5, 0, ''), ('PRV032', 'HARINERA TAIWAN ASIA PACIFIC', 60, 0, 0, '');
INSERT OR IGNORE INTO CO01 (CODIGO_CTA, NOMBRE_CTA) VALUES ('210101001', 'PROVEEDORES LOCALES - PAGOS AL CREDITO');
)SQL";

// The text of the connection's last error.
QString mensaje(sqlite3* db) { return QString::fromUtf8(sqlite3_errmsg(db)); }

// sqlite3_exec runs every statement of the text in order and stops at the first error. Statements
// that ran before the failing one stay applied unless the caller's transaction is rolled back,
// which is why CrearConta and PonerAlDia wrap these scripts in BEGIN. The error text that sqlite
// allocated is freed before DbError is thrown.
void ejecutarTexto(sqlite3* db, const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        const QString texto = QString::fromUtf8(error ? error : "error");
        sqlite3_free(error);
        throw DbError(QStringLiteral("Base de datos contable: ") + texto);
    }
}

// Binds one value at a 1-based position. Invalid, null and FechaVacia values become SQL NULL, so
// the empty date that Sentencia::texto shows as {} or {//} is stored as NULL. Integer kinds, bool
// included with true as 1, bind as int64. Dates bind as yyyy-MM-dd text, times as HH:mm and
// date-times as yyyy-MM-dd HH:mm. Anything else binds as its string.
void enlazar(sqlite3_stmt* st, int i, const QVariant& v) {
    if (!v.isValid() || v.isNull() || v.metaType() == QMetaType::fromType<FechaVacia>()) {
        sqlite3_bind_null(st, i);
        return;
    }
    switch (v.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
        sqlite3_bind_int64(st, i, v.toLongLong());
        return;
    case QMetaType::Double:
    case QMetaType::Float:
        sqlite3_bind_double(st, i, v.toDouble());
        return;
    case QMetaType::QDate: {
        const QByteArray t = v.toDate().toString(QStringLiteral("yyyy-MM-dd")).toUtf8();
        // SQLITE_TRANSIENT makes sqlite copy the bytes, which is needed because the QByteArray
        // dies at the end of this block, before the statement runs.
        sqlite3_bind_text(st, i, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        return;
    }
    case QMetaType::QTime: {
        const QByteArray t = v.toTime().toString(QStringLiteral("HH:mm")).toUtf8();
        sqlite3_bind_text(st, i, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        return;
    }
    case QMetaType::QDateTime: {
        const QByteArray t = v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")).toUtf8();
        sqlite3_bind_text(st, i, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        return;
    }
    default: {
        const QByteArray t = v.toString().toUtf8();
        sqlite3_bind_text(st, i, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        return;
    }
    }
}

// On a failed open sqlite may still return a handle that carries the reason, so the message is
// read from it before it is closed; a null handle gives an empty reason.
sqlite3* abrirArchivo(const QString& archivo, int banderas) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(archivo).constData(), &db, banderas, nullptr) != SQLITE_OK) {
        const QString texto = db ? mensaje(db) : QString();
        sqlite3_close(db);
        throw DbError(QStringLiteral("No se puede abrir la base de datos contable %1: %2")
                          .arg(QDir::toNativeSeparators(archivo), texto));
    }
    // A statement that meets another connection's lock, such as another workstation's open write
    // transaction, retries for up to 10 seconds before failing as busy.
    sqlite3_busy_timeout(db, 10000);
    return db;
}

// The store's files are the user's alone, also those an earlier version left
// open: the store with its -wal and -shm, and the payments' reservations.
void cerrarArchivos(const QString& archivo) {
    CerrarBaseDeDatos(archivo);
    CerrarExistente(archivo + QStringLiteral(".pagos"));
}

}  // namespace

// DB_PATH of section CONTA_DB in the program's Pelk.ini, trimmed. An empty result means no store
// is configured: Conta::Abrir then throws, and Conta::Buscar returns nothing.
QString CarpetaConta() {
    return LeerINI(ArchivoPrograma(QStringLiteral("Pelk.ini")), QStringLiteral("CONTA_DB"), QStringLiteral("DB_PATH"))
        .trimmed();
}

// The store is always the file conta.db inside the folder.
QString ArchivoConta(const QString& carpeta) { return QDir(carpeta).filePath(QStringLiteral("conta.db")); }

QString CarpetaContaDemo() { return ArchivoPrograma(QStringLiteral("conta")); }

// Called for the program's own conta folder. It first hands BorrarTemporalesHuerfanos a pattern
// matching the temporaries that CrearConta names: conta.db.nueva plus a process id of up to 10
// digits, optionally with -journal, -wal or -shm. It then makes the demo store only when DB_PATH
// names that same folder and no conta.db is there yet.
void PrepararContaDemo() {
    const QString carpeta = CarpetaContaDemo();
    // Only in the program's own folder: one that DB_PATH names may be shared
    // with other workstations, whose processes this one cannot see.
    if (QFileInfo(carpeta).isDir())
        BorrarTemporalesHuerfanos(carpeta, QRegularExpression(QStringLiteral(
                                               "^conta\\.db\\.nueva\\.(\\d{1,10})(-journal|-wal|-shm)?$")));
    const QString nombrada = CarpetaConta();
    // Paths are compared cleaned and made absolute, so a DB_PATH written with a trailing slash or
    // as a relative path to the same folder still matches.
    if (nombrada.isEmpty() || QDir::cleanPath(QDir(nombrada).absolutePath()) != QDir::cleanPath(carpeta)) return;
    if (QFile::exists(ArchivoConta(carpeta))) return;
    try {
        // A failure is swallowed so the program still starts; a later Conta::Abrir finds no file
        // and reports it.
        CrearConta(carpeta, true);
    } catch (const DbError&) {
    }
}

void ContaDemoPrivada() {
    const QString carpeta = ArchivoPrograma(QStringLiteral("conta"));
    // Does nothing when the demo folder has not been made.
    if (!QFileInfo(carpeta).isDir()) return;
    CarpetaPrivada(carpeta, Existente::Cerrar);
    cerrarArchivos(ArchivoConta(carpeta));
}

void CrearConta(const QString& carpeta, bool demo) {
    const QString archivo = ArchivoConta(carpeta);
    // An existing store is left as it is; Conta's constructor brings its schema up to date when it
    // opens.
    if (QFile::exists(archivo)) {
        cerrarArchivos(archivo);
        return;
    }
    if (!CarpetaPrivada(carpeta))
        throw DbError(QStringLiteral("No se puede crear la carpeta de la base de datos contable: ") +
                      QDir::toNativeSeparators(carpeta));
    // Made whole beside its place, then renamed into it.
    // One temporary per process: two copies starting at once never write into one file.
    const QString temporal = archivo + QStringLiteral(".nueva.%1").arg(QCoreApplication::applicationPid());
    // A leftover temporary of an earlier run that had the same process id is removed, so the new
    // store starts empty.
    QFile::remove(temporal);
    ArchivoPrivado(temporal);  // the user's alone, and so its -wal and -shm
    sqlite3* db = abrirArchivo(temporal, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    try {
        // All scripts run in one transaction, so a failure leaves no half-built store, and the
        // temporary is then removed. The order matters: kEsquemaPagos alters B03, which
        // kEsquemaBancos creates. The unique indexes go in directly, without the fallbacks that
        // PonerAlDia needs, since a new store holds no duplicates. The last script leaves
        // user_version at 5, so the first open finds nothing to upgrade.
        ejecutarTexto(db, "BEGIN");
        ejecutarTexto(db, kEsquema);
        ejecutarTexto(db, kEsquemaBancos);
        ejecutarTexto(db, kEsquemaPagos);
        ejecutarTexto(db, kIndiceDocumento);
        ejecutarTexto(db, kEsquemaPagos4);
        ejecutarTexto(db, kPagoVivo);
        ejecutarTexto(db, kEsquemaPagos5);
        // Demo rows go in after the whole schema because kDemoPagos fills tables from several
        // versions.
        if (demo) {
            ejecutarTexto(db, kDemo);
            ejecutarTexto(db, kDemoBancos);
            ejecutarTexto(db, kDemoPagos);
        }
        ejecutarTexto(db, "COMMIT");
    } catch (...) {
        sqlite3_close(db);
        QFile::remove(temporal);
        throw;
    }
    sqlite3_close(db);
    // QFile::rename does not overwrite an existing file, so when another process has put its store
    // in place first, the rename fails and this copy is dropped.
    if (!QFile::rename(temporal, archivo)) {
        QFile::remove(temporal);
        if (!QFile::exists(archivo))  // another copy of the program made it meanwhile
            throw DbError(QStringLiteral("No se puede crear la base de datos contable: ") +
                          QDir::toNativeSeparators(archivo));
    }
}

// The strict form of opening: each case of no store gets its own message, where Buscar stays
// silent.
Conta Conta::Abrir() {
    const QString carpeta = CarpetaConta();
    if (carpeta.isEmpty())
        throw DbError(QStringLiteral("No esta configurada la carpeta de la base de datos contable "
                                     "(DB_PATH de la seccion CONTA_DB de Pelk.ini)."));
    const QString archivo = ArchivoConta(carpeta);
    if (!QFile::exists(archivo))
        throw DbError(QStringLiteral("No se encuentra la base de datos contable en la carpeta ") +
                      QDir::toNativeSeparators(carpeta));
    return Conta(archivo);
}

Conta::Conta(const QString& archivo) : m_archivo(archivo) {
    cerrarArchivos(archivo);
    // Opened without SQLITE_OPEN_CREATE, so a file that vanished since the check fails here
    // instead of an empty store being made.
    m_db = abrirArchivo(archivo, SQLITE_OPEN_READWRITE);
    // A file that is no store is told before anything is written.
    sqlite3_stmt* st = nullptr;
    // sqlite3_open_v2 does not read the file yet. Preparing this query is the first read, so it
    // fails both for a file that is no SQLite database and for one without CC06.
    const bool ok = sqlite3_prepare_v2(m_db, "SELECT 1 FROM CC06 LIMIT 0", -1, &st, nullptr) == SQLITE_OK;
    sqlite3_finalize(st);
    if (!ok) {
        const QString texto = mensaje(m_db);
        sqlite3_close(m_db);
        m_db = nullptr;
        throw DbError(QStringLiteral("La base de datos contable %1 esta danada: %2")
                          .arg(QDir::toNativeSeparators(archivo), texto));
    }
    try {
        // A constructor that throws runs no destructor, so the handle is closed here before the
        // error goes on.
        PonerAlDia();
    } catch (...) {
        Cerrar();
        throw;
    }
}

// A store of the first version gets the bank and ledger tables, one of the
// second the payments' side, one of the third what a payment is worth and
// the one live payment per expense, one of the fourth the kept answer of a
// credit or petty-cash payment; one made with the demo suppliers gets their
// demo rows too.
void Conta::PonerAlDia() {
    // WAL mode is asked for on every open and its result is ignored; once set, it stays in the
    // file. The first version read is a fast path that takes no lock when the store is already at
    // version 5.
    sqlite3_exec(m_db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    const QString version = QStringLiteral("PRAGMA user_version");
    if (Entero(version) >= 5) return;
    // The write lock is taken before the version is read again, so two workstations opening an old
    // store at once cannot both run the ALTER TABLE steps, which would fail on their duplicate
    // columns the second time.
    ejecutarTexto(m_db, "BEGIN IMMEDIATE");
    try {
        const qint64 v = Entero(version);
        // A demo store is recognised by its first demo supplier row, so its upgrade adds the demo
        // rows of the newer tables too.
        const bool demo = Entero(QStringLiteral("SELECT COUNT(*) FROM CC02 WHERE CODIGO_PRV = 'PRV001' AND "
                                                         "nombre_prv = 'ALIMENTOS DEL PACIFICO, S.A.'")) > 0;
        // A first-version store reads user_version 0, because kEsquema never sets it.
        if (v < 2) {
            ejecutarTexto(m_db, kEsquemaBancos);
            if (demo) ejecutarTexto(m_db, kDemoBancos);
        }
        if (v < 3) {
            ejecutarTexto(m_db, kEsquemaPagos);
            // The unique index fails on a store that already holds two documents with one number
            // in an account. The failure is ignored here, since the statement alone is undone and
            // the transaction goes on, and the plain index is made instead.
            if (sqlite3_exec(m_db, kIndiceDocumento, nullptr, nullptr, nullptr) != SQLITE_OK)
                ejecutarTexto(m_db, kIndiceDocumentoPlano);
            if (demo) ejecutarTexto(m_db, kDemoPagos);
        }
        if (v < 4) {
            ejecutarTexto(m_db, kEsquemaPagos4);
            // In the same way, two live payments of one expense prevent the partial unique index,
            // and the trigger then refuses further live inserts.
            if (sqlite3_exec(m_db, kPagoVivo, nullptr, nullptr, nullptr) != SQLITE_OK)
                ejecutarTexto(m_db, kPagoVivoDisparador);
        }
        if (v < 5) ejecutarTexto(m_db, kEsquemaPagos5);
        ejecutarTexto(m_db, "COMMIT");
    } catch (...) {
        // The whole upgrade is undone and user_version keeps its old value, so the next open tries
        // again.
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

// The quiet form of opening: nothing when the store is not configured, is missing, is damaged or
// fails to upgrade. ConciliarPagosPendientes relies on it.
std::optional<Conta> Conta::Buscar() {
    const QString carpeta = CarpetaConta();
    if (carpeta.isEmpty() || !QFile::exists(ArchivoConta(carpeta))) return std::nullopt;
    try {
        return Conta(ArchivoConta(carpeta));
    } catch (const DbError&) {
        return std::nullopt;
    }
}

// The handle and its kept statements move together, and the source is emptied, so its destructor
// finalizes and closes nothing.
Conta::Conta(Conta&& otro) noexcept
    : m_db(otro.m_db), m_archivo(std::move(otro.m_archivo)), m_sentencias(std::move(otro.m_sentencias)) {
    otro.m_db = nullptr;
    otro.m_sentencias.clear();
}

Conta::~Conta() { Cerrar(); }

// Kept statements are finalized first, because sqlite3_close_v2 only defers the close while
// statements are still open. Calling it twice is harmless: the second call finds an empty cache
// and a null handle.
void Conta::Cerrar() {
    for (sqlite3_stmt* st : std::as_const(m_sentencias)) sqlite3_finalize(st);
    m_sentencias.clear();
    if (m_db) sqlite3_close_v2(m_db);
    m_db = nullptr;
}

namespace {
// A kept statement is reset and its values cleared once it has been read,
// whatever happened while it ran.
struct Reinicio {
    // Its destructor runs whether Ejecutar or Entero returns or throws. A kept statement is
    // therefore never left mid-step holding its read, and never carries old values into its next
    // use.
    sqlite3_stmt* st;
    ~Reinicio() {
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
    }
};
}  // namespace

// The cache key is the exact SQL text, so two texts that differ only in spacing get two
// statements. A statement that fails to prepare is not cached.
sqlite3_stmt* Conta::Preparada(const QString& sql) {
    if (sqlite3_stmt* st = m_sentencias.value(sql)) return st;
    sqlite3_stmt* st = nullptr;
    const QByteArray texto = sql.toUtf8();
    if (sqlite3_prepare_v3(m_db, texto.constData(), int(texto.size()), SQLITE_PREPARE_PERSISTENT, &st, nullptr) !=
        SQLITE_OK) {
        sqlite3_finalize(st);
        throw DbError(QStringLiteral("Base de datos contable: ") + mensaje(m_db));
    }
    m_sentencias.insert(sql, st);
    return st;
}

namespace {
// sqlite3_bind_parameter_count gives the highest parameter index. SiguienteCheque's query uses ?1
// twice and so takes exactly one value; any other count throws before anything is bound.
void enlazarTodos(sqlite3_stmt* st, const QVariantList& valores) {
    const int esperados = sqlite3_bind_parameter_count(st);
    if (esperados != valores.size())
        throw DbError(QStringLiteral("Base de datos contable: la sentencia espera %1 valores").arg(esperados));
    for (int i = 0; i < valores.size(); ++i) enlazar(st, i + 1, valores[i]);
}
}  // namespace

// Column names are taken before stepping. Each cell's type is read row by row, so one column may
// give qint64 in one row and a QString in another, and text and blobs both come back as UTF-8
// strings. The whole result is held in memory; an error after some rows throws, and those rows are
// dropped.
Recordset Conta::Ejecutar(const QString& sql, const QVariantList& valores) {
    sqlite3_stmt* st = Preparada(sql);
    const Reinicio r{st};
    enlazarTodos(st, valores);
    QStringList columnas;
    const int n = sqlite3_column_count(st);
    for (int c = 0; c < n; ++c) columnas << QString::fromUtf8(sqlite3_column_name(st, c));
    QVector<QVector<QVariant>> filas;
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        QVector<QVariant> fila(n);
        for (int c = 0; c < n; ++c) {
            switch (sqlite3_column_type(st, c)) {
            case SQLITE_INTEGER: fila[c] = qint64(sqlite3_column_int64(st, c)); break;
            case SQLITE_FLOAT: fila[c] = sqlite3_column_double(st, c); break;
            case SQLITE_NULL: fila[c] = QVariant(); break;
            default:
                fila[c] = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)),
                                            sqlite3_column_bytes(st, c));
                break;
            }
        }
        filas.append(fila);
    }
    if (rc != SQLITE_DONE) throw DbError(QStringLiteral("Base de datos contable: ") + mensaje(m_db));
    return Recordset(columnas, filas);
}

// Reads only the first column of the first row. No row gives 0, and so does a NULL value, since
// sqlite3_column_int64 reads NULL as 0. Further rows are left unread, and Reinicio resets the
// statement.
qint64 Conta::Entero(const QString& sql, const QVariantList& valores) {
    sqlite3_stmt* st = Preparada(sql);
    const Reinicio r{st};
    enlazarTodos(st, valores);
    const int rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) return sqlite3_column_int64(st, 0);
    if (rc == SQLITE_DONE) return 0;
    throw DbError(QStringLiteral("Base de datos contable: ") + mensaje(m_db));
}

// BEGIN IMMEDIATE takes the write lock at the start, so a number read and the inserts that use it
// cannot interleave with another connection's. It waits up to the busy timeout. A second
// Transaccion on the same Conta while one is open throws, because sqlite refuses a transaction
// within a transaction.
Transaccion::Transaccion(Conta& conta) : m_conta(conta) {
    ejecutarTexto(m_conta.m_db, "BEGIN IMMEDIATE");
    m_abierta = true;
}

Transaccion::~Transaccion() {
    // An exception between the start and Confirmar ends here and undoes every write of the
    // transaction.
    if (m_abierta) sqlite3_exec(m_conta.m_db, "ROLLBACK", nullptr, nullptr, nullptr);
}

void Transaccion::Confirmar() {
    // When COMMIT itself throws, m_abierta stays true and the destructor rolls back.
    ejecutarTexto(m_conta.m_db, "COMMIT");
    m_abierta = false;
}

// ---------------------------------------------------------------- statements

QString NumeroPlano(double v) {
    // Both 0 and -0.0 compare equal to 0 and give "0". Otherwise ten decimals are written and the
    // trailing zeros and dot are cut: 1250.5 gives 1250.5000000000, then 1250.5; 3 gives 3.
    if (v == 0) return QStringLiteral("0");
    QString t = QString::number(v, 'f', 10);
    while (t.endsWith(QLatin1Char('0'))) t.chop(1);
    if (t.endsWith(QLatin1Char('.'))) t.chop(1);
    // A tiny negative such as -1e-12 is written -0.0000000000 and trimmed to -0, which is turned
    // into 0.
    return t == QLatin1String("-0") ? QStringLiteral("0") : t;
}

double Centavos(double v) { return std::round(v * 100.0) / 100.0 + 0.0; }

// Renders the statement with its values written into the text instead of bound, each ? taking the
// next value. Integers and bools are written as numbers, and doubles through NumeroPlano. Dates
// are written as {MM/dd/yyyy}, times as {HH:mm} and date-times as {MM/dd/yyyy HH:mm}. The empty
// date is written as {} or, with barras, {//}, and anything else in single quotes. A ? beyond the
// last value stays as it is: Values(?,?) with B and 2.50 gives Values('B',2.5).
QString Sentencia::texto() const {
    QString out;
    int i = 0;
    for (const QChar ch : sql) {
        if (ch != QLatin1Char('?') || i >= valores.size()) {
            out += ch;
            continue;
        }
        const QVariant& v = valores[i++];
        if (v.metaType() == QMetaType::fromType<FechaVacia>()) {
            out += v.value<FechaVacia>().barras ? QStringLiteral("{//}") : QStringLiteral("{}");
            continue;
        }
        switch (v.typeId()) {
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
            out += QString::number(v.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            out += NumeroPlano(v.toDouble());
            break;
        case QMetaType::QDate:
            out += QLatin1Char('{') + v.toDate().toString(QStringLiteral("MM/dd/yyyy")) + QLatin1Char('}');
            break;
        case QMetaType::QTime:
            out += QLatin1Char('{') + v.toTime().toString(QStringLiteral("HH:mm")) + QLatin1Char('}');
            break;
        case QMetaType::QDateTime:
            out += QLatin1Char('{') + v.toDateTime().toString(QStringLiteral("MM/dd/yyyy HH:mm")) + QLatin1Char('}');
            break;
        default:
            out += QLatin1Char('\'') + v.toString() + QLatin1Char('\'');
            break;
        }
    }
    return out;
}

// ---------------------------------------------------------------- reads

std::optional<QString> CuentaContableBanco(Conta& c, const QString& codigoBanco) {
    // Nothing when the bank code is unknown. A row whose ledger account is blank gives an empty
    // string, which ContabilizarAnticipo reports apart.
    const Recordset rs = c.Ejecutar(QStringLiteral("SELECT CODCUE_BCT FROM B02 WHERE CODIGO_BCT = ?"), {codigoBanco});
    if (rs.vacio()) return std::nullopt;
    return rs.valor(0, 0).str().trimmed();
}

std::optional<QString> NombreCuenta(Conta& c, const QString& cuenta) {
    const Recordset rs = c.Ejecutar(QStringLiteral("SELECT NOMBRE_CTA FROM CO01 WHERE CODIGO_CTA = ?"), {cuenta});
    if (rs.vacio()) return std::nullopt;
    return rs.valor(0, 0).str();
}

std::optional<ImpuestosProveedor> LeerImpuestosProveedor(Conta& c, const QString& codigo) {
    const Recordset rs =
        c.Ejecutar(QStringLiteral("SELECT PORISR_PRV, AGERETE_PRV FROM CC02 WHERE CODIGO_PRV = ?"), {codigo});
    if (rs.vacio()) return std::nullopt;
    // A nonzero AGERETE_PRV gives true.
    return ImpuestosProveedor{rs.valor(0, 0).num(), rs.valor(0, 1).entero() != 0};
}

// ---------------------------------------------------------------- numbers

QString SiguienteCheque(Conta& c, const QString& codigoBanco) {
    // One read: 1 + the highest cheque number, negative when a document that
    // is no cheque holds it (only such a document can hold a number above
    // the cheques); then the numbers after it are tried one by one.
    qint64 n = c.Entero(QStringLiteral(
        "WITH m(n) AS (SELECT IFNULL(MAX(NumCheque_btr), 0) + 1 FROM B03 WHERE CodCuen_btr = ?1) "
        "SELECT CASE WHEN EXISTS (SELECT 1 FROM B03 WHERE CodCuen_btr = ?1 AND NumDoc_num = m.n AND "
        "NumCheque_btr IS NULL AND NumDoc_num IS NOT NULL) THEN -m.n ELSE m.n END FROM m"),
        {codigoBanco});
    // A negative result means that a document which is no cheque holds the number after the
    // highest cheque. With cheques up to 123 and a transfer numbered 124, the query gives -124.
    // The search then starts at 125 and checks only documents that are not cheques, since no
    // cheque is above 123.
    if (n < 0) {
        n = -n + 1;
        while (c.Entero(QStringLiteral("SELECT EXISTS (SELECT 1 FROM B03 WHERE CodCuen_btr = ? AND NumDoc_num = ? AND "
                                       "NumCheque_btr IS NULL AND NumDoc_num IS NOT NULL)"),
                        {codigoBanco, n}) != 0)
            ++n;
    }
    // Zero-padded to 11 digits: 124 gives 00000000124, and an account without cheques gives
    // 00000000001. The width is a minimum, so a longer number is written whole.
    return QStringLiteral("%1").arg(n, 11, 10, QLatin1Char('0'));
}

QString SiguientePoliza(Conta& c, const QString& grupo, const QDate& fecha) {
    // Numbers are ten digits followed by -MMyy of the voucher's date, 15 characters in all, so the
    // count of each group starts again every month.
    const QString sufijo = QLatin1Char('-') + fecha.toString(QStringLiteral("MMyy"));
    // Only the ledger vouchers count: the bank vouchers of the same group
    // carry a bank code and a document number in the same column.
    const Recordset rs = c.Ejecutar(
        QStringLiteral("SELECT MAX(CAST(substr(Numpol_dpc, 1, 10) AS INTEGER)) FROM CO03 WHERE Grupol_dpc = ? "
                       "AND Sistema_dpc = '0' AND substr(Numpol_dpc, 11, 5) = ? AND length(Numpol_dpc) = 15 "
                       "AND substr(Numpol_dpc, 1, 10) NOT GLOB '*[^0-9]*'"),
        {grupo, sufijo});
    // MAX always gives one row, NULL when the group and month have no voucher yet. The number
    // after the highest follows: a highest of 41 gives 0000000042 with the suffix.
    // ContabilizarPolizaDiario reads it inside its write transaction, so no other connection takes
    // the same number before the insert.
    const qint64 n = rs.vacio() ? 1 : rs.valor(0, 0).entero() + 1;
    return QStringLiteral("%1").arg(n, 10, 10, QLatin1Char('0')) + sufijo;
}

// Three checks, each within the bank account: the same text; a cheque with the same number, so 124
// and 00000000124 collide; and a digit document that is no cheque with the same number. For a
// document that is not all digits, the number is NULL, its comparisons are never true, and only
// the text check counts.
bool DocumentoUsado(Conta& c, const QString& codigoBanco, const QString& documento) {
    // The number read as the generated column reads it.
    bool digitos = !documento.isEmpty() && documento.size() <= 18;
    for (const QChar ch : documento) digitos = digitos && ch >= QLatin1Char('0') && ch <= QLatin1Char('9');
    const QVariant numero = digitos ? QVariant(documento.toLongLong()) : QVariant();
    return c.Entero(QStringLiteral("SELECT EXISTS (SELECT 1 FROM B03 WHERE CodCuen_btr = ? AND Numdoc_btr = ?) OR "
                                   "EXISTS (SELECT 1 FROM B03 WHERE CodCuen_btr = ? AND NumCheque_btr = ?) OR "
                                   "EXISTS (SELECT 1 FROM B03 WHERE CodCuen_btr = ? AND NumDoc_num = ? AND "
                                   "NumCheque_btr IS NULL AND NumDoc_num IS NOT NULL)"),
                    {codigoBanco, documento, codigoBanco, numero, codigoBanco, numero}) != 0;
}

// ---------------------------------------------------------------- postings

void CuadrarConBanco(QVector<LineaPoliza>& lineas, const QString& cuentaBanco) {
    double suma = 0;
    for (LineaPoliza& l : lineas) {
        l.monto = Centavos(l.monto);
        suma += l.monto;
    }
    lineas.append({cuentaBanco, Centavos(-suma)});
}

// Builds the statements without running them, in this order: the B03 movement, one CO03 line for
// each posting line, the CO04 text and the CC06 payables row of type A. Sistema B marks these as
// bank rows, which SiguientePoliza passes over and AnularPago looks for. The name is cut to 64
// characters. B03 gets the amount rounded to cents, while CC06 gets montoCxP as given.
QVector<Sentencia> SentenciasPagoBancario(const PagoBancario& p) {
    const QVariant vacia = QVariant::fromValue(FechaVacia{});
    const QString B = QStringLiteral("B"), cero = QStringLiteral("0"), nada;
    QVector<Sentencia> out;
    out.append({QStringLiteral("Insert Into B03(Sistema_btr, Tipotr_btr, CodCuen_btr, Numdoc_btr, Fecha_btr, "
                               "Grupol_btr, Monto_btr, Tasacam_btr, Nombre_btr, Codprv_btr, MotChq_btr, Hechop_btr, "
                               "Revp_btr, Autp_btr, CodCDC_Btr, FeOpBa_Btr, CoMoTa_Btr, NoNego_Btr, Anulad_Btr, "
                               "QuienGrabo, QuienModifico, HoraGrabado, HoraModificado) "
                               "Values(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                {B, cero, p.cuentaBanco, p.documento, p.fechaBanco, p.grupo, Centavos(p.monto), p.tasa,
                 p.nombre.left(64), p.proveedor, p.motivo, p.hechoPor, p.hechoPor, p.hechoPor, nada, vacia, nada,
                 qint64(p.noNegociable ? 1 : 0), qint64(0), p.grabo, nada, p.hora, vacia}});
    for (const LineaPoliza& l : p.lineas)
        out.append({QStringLiteral("Insert Into CO03(Sistema_dpc, Modulo_dpc, Numpol_dpc, Grupol_dpc, Fecha_dpc, "
                                   "Codcdc_dpc, Codcue_dpc, Monto_dpc, FecCon_Dpc) Values(?,?,?,?,?,?,?,?,?)"),
                    {B, cero, p.poliza, p.grupo, p.fecha, nada, l.cuenta, Centavos(l.monto), vacia}});
    out.append({QStringLiteral("Insert Into CO04(Sistema_epl, Modulo_epl, Numpol_epl, Razon_epl) Values(?,?,?,?)"),
                {B, cero, p.poliza, p.razon}});
    out.append({QStringLiteral("Insert Into CC06(Sistema_ccp, Modulo_ccp, TipoDoc_ccp, Numero_ccp, Fecha_ccp, "
                               "Grupol_ccp, Codprv_ccp, Monto_ccp, Tasacam_ccp) Values(?,?,?,?,?,?,?,?,?)"),
                {B, cero, QStringLiteral("A"), p.poliza, p.fecha, p.grupo, p.proveedor, p.montoCxP, p.tasa}});
    return out;
}

void ContabilizarPagoBancario(Conta& c, const PagoBancario& p) {
    // Checked before anything is written. The check also catches the same number written with
    // other leading zeros, which the unique index on the text would let through. No transaction is
    // opened here; ContabilizarAnticipo holds one around it.
    if (DocumentoUsado(c, p.cuentaBanco, p.documento))
        throw DbError(QStringLiteral("EL DOCUMENTO %1 YA ESTA REGISTRADO EN LA CUENTA %2").arg(p.documento, p.cuentaBanco));
    for (const Sentencia& s : SentenciasPagoBancario(p)) c.Ejecutar(s);
}

// A balanced voucher of two lines, the expense account with the amount and the payment account
// with its negative, plus a header recorded by SYSIMPORT and its text. The lines and text go in
// through the views, whose triggers insert into CO03 and CO04. Sistema 0 marks a ledger voucher
// for SiguientePoliza, and the empty dates bind as NULL.
QVector<Sentencia> SentenciasPolizaDiario(const PolizaDiario& p, const QString& numero) {
    const QVariant vacia = QVariant::fromValue(FechaVacia{true});
    const QString cero = QStringLiteral("0"), blanco = QStringLiteral(" ");
    const QString linea = QStringLiteral(
        "insert into CoDetallePolizasContables(sistema_dpc, modulo_dpc, numpol_dpc, fecha_dpc, codcdc_dpc, "
        "codcue_dpc, monto_dpc, grupol_dpc,feccon_dpc)values(?,?,?,?,?,?,?,?,?)");
    const double monto = Centavos(p.monto);
    return {
        {linea, {cero, cero, numero, p.fecha, blanco, p.cuentaGasto, monto, p.grupo, vacia}},
        {linea, {cero, cero, numero, p.fecha, blanco, p.cuentaPago, Centavos(-monto), p.grupo, vacia}},
        {QStringLiteral("insert into CoCabeceraPolizascontables(numero_cpc,grupol_cpc,fecha_cpc,quiengrabo,"
                        "quienmodifico,horagrabado,horamodificado) values(?,?,?,?,?,?,?)"),
         {numero, p.grupo, p.fecha, QStringLiteral("SYSIMPORT"), QString(), p.hora, vacia}},
        {QStringLiteral("insert into CoExplicacionPolizas(sistema_epl,modulo_epl,numpol_epl,razon_epl) values(?,?,?,?)"),
         {cero, cero, numero, p.razon}},
    };
}

// What a kept answer needs before EscribirPolizaGuardada writes it, the date included.
// ContabilizarPolizaDiario checks the same group and accounts but not the date.
bool PolizaCompleta(const PolizaDiario& p) {
    return !p.grupo.trimmed().isEmpty() && !p.cuentaGasto.trimmed().isEmpty() && !p.cuentaPago.trimmed().isEmpty() &&
           p.fecha.isValid();
}

QString ContabilizarPolizaDiario(Conta& c, const PolizaDiario& p) {
    if (p.grupo.trimmed().isEmpty())
        throw DbError(QStringLiteral("NO ESTA DEFINIDO EL GRUPO DE LA POLIZA, NO SE CONTABILIZO"));
    if (p.cuentaGasto.trimmed().isEmpty() || p.cuentaPago.trimmed().isEmpty())
        throw DbError(QStringLiteral("LA POLIZA NO TIENE CUENTA CONTABLE, NO SE CONTABILIZO"));
    // One transaction covers the number read and the four inserts, so a failure leaves neither the
    // voucher nor a used number.
    Transaccion tx(c);
    const QString numero = SiguientePoliza(c, p.grupo, p.fecha);
    for (const Sentencia& s : SentenciasPolizaDiario(p, numero)) c.Ejecutar(s);
    tx.Confirmar();
    return numero;
}

PagoBancario PagoDeAnticipo(const AnticipoConta& a, const QString& cuentaAnticipo, const QString& cuentaBanco) {
    // The amount in local money, rounded: 100 at a rate of 7.8 gives 780.00. It is posted as a
    // movement of -780.00, with lines of +780.00 to the advance account and -780.00 to the bank
    // account. montoCxP keeps the 100 as given.
    const double local = Centavos(a.monto * a.tasa);
    PagoBancario p;
    p.cuentaBanco = cuentaAnticipo;
    p.documento = a.documento;
    // The voucher number is the bank code followed by the document number.
    p.poliza = a.codigoBanco + a.documento;
    p.fechaBanco = a.fecha;
    p.fecha = a.fecha;
    p.hora = a.hora;
    p.grupo = a.grupo;
    p.monto = -local;
    p.tasa = a.tasa;
    p.proveedor = a.proveedor;
    p.motivo = kMotivoCheque;
    p.hechoPor = QStringLiteral("sys");
    p.grabo = a.usuario;
    p.lineas = {{cuentaAnticipo, local}};
    CuadrarConBanco(p.lineas, cuentaBanco);
    p.razon = a.notas;
    p.montoCxP = a.monto;
    return p;
}

// Requires a group, a bank code known to the ledger with an account, and a supplier advance
// account in CTAANT_PRV. Each failure throws before any write, and the open transaction is rolled
// back.
void ContabilizarAnticipo(Conta& c, const AnticipoConta& a) {
    if (a.grupo.trimmed().isEmpty())
        throw DbError(QStringLiteral("NO ESTA DEFINIDO EL GRUPO DE LA POLIZA, NO SE CONTABILIZO"));
    Transaccion tx(c);
    const std::optional<QString> banco = CuentaContableBanco(c, a.codigoBanco);
    if (!banco)
        throw DbError(QStringLiteral("LA CUENTA BANCARIA %1 NO EXISTE EN CONTABILIDAD").arg(a.codigoBanco));
    if (banco->isEmpty())
        throw DbError(QStringLiteral("LA CUENTA BANCARIA %1 NO TIENE CUENTA CONTABLE").arg(a.codigoBanco));
    const Recordset prv =
        c.Ejecutar(QStringLiteral("SELECT CTAANT_PRV FROM CC02 WHERE CODIGO_PRV = ?"), {a.proveedor});
    const QString anticipo = prv.vacio() ? QString() : prv.valor(0, 0).str().trimmed();
    if (anticipo.isEmpty())
        throw DbError(QStringLiteral("EL PROVEEDOR %1 NO TIENE CUENTA DE ANTICIPOS EN CONTABILIDAD").arg(a.proveedor));
    ContabilizarPagoBancario(c, PagoDeAnticipo(a, anticipo, *banco));
    tx.Confirmar();
}

// ---------------------------------------------------------------- payments

namespace {
// Ends with a space so that a WHERE clause can be appended directly.
const char* const kColumnasPago =
    "SELECT IdPago, Origen, Opcion, IdGasto, IdCuentaPago, CodCuen, Documento, Poliza, Grupo, Usuario, Monto, Gasto, "
    "Registrado, Estado, CuentaPago, CuentaGasto, MontoPoliza, FechaPoliza, HoraPoliza, RazonPoliza FROM PagosCompras ";

// Rebuilds the kept answer from its columns. An empty FechaPoliza gives an invalid date, which
// PolizaCompleta rejects. HoraPoliza is parsed in the yyyy-MM-dd HH:mm form in which enlazar
// stores a date-time.
PagoPendiente PagoDeFila(const Recordset& rs, int i) {
    PagoPendiente p;
    p.id = rs.valor(i, "IdPago").entero();
    p.origen = rs.valor(i, "Origen").str();
    p.opcion = rs.valor(i, "Opcion").str();
    p.idGasto = rs.valor(i, "IdGasto").entero();
    p.idCuentaPago = rs.valor(i, "IdCuentaPago").entero();
    p.codigoBanco = rs.valor(i, "CodCuen").str();
    p.documento = rs.valor(i, "Documento").str();
    p.poliza = rs.valor(i, "Poliza").str();
    p.grupo = rs.valor(i, "Grupo").str();
    p.usuario = rs.valor(i, "Usuario").str();
    p.monto = rs.valor(i, "Monto").num();
    p.gasto = rs.valor(i, "Gasto").str();
    p.registrado = rs.valor(i, "Registrado").entero() != 0;
    p.estado = rs.valor(i, "Estado").str();
    p.respuesta.grupo = p.grupo;
    p.respuesta.cuentaPago = rs.valor(i, "CuentaPago").str();
    p.respuesta.cuentaGasto = rs.valor(i, "CuentaGasto").str();
    p.respuesta.monto = rs.valor(i, "MontoPoliza").num();
    p.respuesta.fecha = QDate::fromString(rs.valor(i, "FechaPoliza").str(), Qt::ISODate);
    p.respuesta.hora = QDateTime::fromString(rs.valor(i, "HoraPoliza").str(), QStringLiteral("yyyy-MM-dd HH:mm"));
    p.respuesta.razon = rs.valor(i, "RazonPoliza").str();
    return p;
}

std::optional<PagoPendiente> LeerPago(Conta& c, qint64 id, bool soloPendiente) {
    const Recordset rs = c.Ejecutar(QString::fromLatin1(kColumnasPago) + QStringLiteral("WHERE IdPago = ?"), {id});
    // With soloPendiente, a confirmed or void payment reads as absent.
    if (rs.vacio() || (soloPendiente && rs.valor(0, "Estado").str() != kPendiente)) return std::nullopt;
    return PagoDeFila(rs, 0);
}

// Only a pending row changes, so resolving an already resolved payment does nothing. The time is
// local.
void Resolver(Conta& c, qint64 id, const QString& estado) {
    c.Ejecutar(QStringLiteral("UPDATE PagosCompras SET Estado = ?, Resuelto = datetime('now', 'localtime') "
                              "WHERE IdPago = ? AND Estado = 'P'"),
               {estado, id});
}
}  // namespace

// Older stores may hold several live payments of one expense; the earliest by IdPago is returned.
std::optional<PagoPendiente> PagoVivo(Conta& c, const QString& origen, qint64 idGasto) {
    const Recordset rs = c.Ejecutar(QString::fromLatin1(kColumnasPago) +
                                        QStringLiteral("WHERE Origen = ? AND IdGasto = ? AND Estado IN ('P', 'C') "
                                                       "ORDER BY IdPago LIMIT 1"),
                                    {origen, idGasto});
    if (rs.vacio()) return std::nullopt;
    return PagoDeFila(rs, 0);
}

// Refuses a second live payment of the expense. The index or trigger of the store also refuses one
// that another workstation inserted between this check and the insert. The row starts with the
// default state P and Registrado 0.
qint64 RegistrarPendiente(Conta& c, const PagoPendiente& p) {
    if (PagoVivo(c, p.origen, p.idGasto))
        throw DbError(QStringLiteral("EL GASTO %1 YA TIENE UN PAGO PENDIENTE O CONFIRMADO").arg(p.idGasto));
    c.Ejecutar(QStringLiteral("INSERT INTO PagosCompras (Origen, Opcion, IdGasto, IdCuentaPago, CodCuen, Documento, "
                              "Poliza, Grupo, Usuario, Monto, Gasto) VALUES (?,?,?,?,?,?,?,?,?,?,?)"),
               {p.origen, p.opcion, p.idGasto, p.idCuentaPago, p.codigoBanco, p.documento, p.poliza, p.grupo,
                p.usuario, Centavos(p.monto), p.gasto});
    // last_insert_rowid belongs to this connection, so another workstation's insert cannot change
    // it.
    return c.Entero(QStringLiteral("SELECT last_insert_rowid()"));
}

void AnotarRegistro(Conta& c, qint64 id, const QString& poliza, const QString& grupo) {
    // Marks that the company database recorded the payment. With a voucher number, that number
    // becomes both the document and the voucher of the payment. Only a pending payment changes.
    if (poliza.isEmpty()) {
        c.Ejecutar(QStringLiteral("UPDATE PagosCompras SET Registrado = 1 WHERE IdPago = ? AND Estado = 'P'"), {id});
        return;
    }
    c.Ejecutar(QStringLiteral("UPDATE PagosCompras SET Registrado = 1, Documento = ?, Poliza = ?, Grupo = ? "
                              "WHERE IdPago = ? AND Estado = 'P'"),
               {poliza, poliza, grupo, id});
}

void GuardarRespuesta(Conta& c, qint64 id, const PolizaDiario& p) {
    // Keeps the voucher of the answer with the payment, so that EscribirPolizaGuardada can write
    // it later. The date and time are stored in the text forms that PagoDeFila reads back.
    c.Ejecutar(QStringLiteral("UPDATE PagosCompras SET Registrado = 1, Grupo = ?, CuentaPago = ?, CuentaGasto = ?, "
                              "MontoPoliza = ?, FechaPoliza = ?, HoraPoliza = ?, RazonPoliza = ? "
                              "WHERE IdPago = ? AND Estado = 'P'"),
               {p.grupo, p.cuentaPago, p.cuentaGasto, Centavos(p.monto), p.fecha, p.hora, p.razon, id});
}

QString EscribirPolizaGuardada(Conta& c, qint64 id) {
    const std::optional<PagoPendiente> p = LeerPago(c, id, true);
    if (!p) throw DbError(QStringLiteral("Base de datos contable: el pago %1 ya no esta pendiente").arg(id));
    // A payment that already has its voucher number returns it without writing again, so a
    // repeated call writes the voucher only once.
    if (!p->poliza.isEmpty()) return p->poliza;
    if (!p->registrado || !PolizaCompleta(p->respuesta))
        throw DbError(QStringLiteral("Base de datos contable: el pago %1 no guarda los datos de su poliza").arg(id));
    // No transaction is opened here. The number read, the inserts and AnotarRegistro are only kept
    // together when the caller holds one.
    const QString numero = SiguientePoliza(c, p->respuesta.grupo, p->respuesta.fecha);
    for (const Sentencia& s : SentenciasPolizaDiario(p->respuesta, numero)) c.Ejecutar(s);
    AnotarRegistro(c, id, numero, p->respuesta.grupo);
    return numero;
}

bool ConfirmarPago(Conta& c, qint64 id) {
    // False when the payment is missing or no longer pending.
    if (!LeerPago(c, id, true)) return false;
    Resolver(c, id, kConfirmado);
    return true;
}

bool AnularPago(Conta& c, qint64 id) {
    const std::optional<PagoPendiente> p = LeerPago(c, id, true);
    if (!p) return false;
    // The reversal depends on the option. A cheque keeps its rows, marked void with amounts zeroed
    // and its text prefixed ANULADO. A transfer's rows are deleted, so DocumentoUsado lets the
    // number be used again. A ledger voucher keeps its lines, zeroed, with a header marked
    // ANULADA. Any other payment without a voucher number only changes state.
    if (p->opcion == QLatin1String("H")) {
        // A void cheque keeps its number, as the bank's cheque book does.
        c.Ejecutar(QStringLiteral("UPDATE B03 SET Anulad_Btr = 1, Monto_btr = 0 WHERE CodCuen_btr = ? AND "
                                  "Numdoc_btr = ? AND MotChq_btr = ?"),
                   {p->codigoBanco, p->documento, kMotivoCheque});
        c.Ejecutar(QStringLiteral("UPDATE CO03 SET Monto_dpc = 0 WHERE Sistema_dpc = 'B' AND Numpol_dpc = ? AND "
                                  "Grupol_dpc = ?"),
                   {p->poliza, p->grupo});
        c.Ejecutar(QStringLiteral("UPDATE CO04 SET Razon_epl = 'ANULADO ' || IFNULL(Razon_epl, '') WHERE "
                                  "Sistema_epl = 'B' AND Numpol_epl = ?"),
                   {p->poliza});
        c.Ejecutar(QStringLiteral("UPDATE CC06 SET Monto_ccp = 0 WHERE Sistema_ccp = 'B' AND TipoDoc_ccp = 'A' AND "
                                  "Numero_ccp = ?"),
                   {p->poliza});
    } else if (p->opcion == QLatin1String("K")) {
        // A transfer's number is the bank's: it may be typed again.
        c.Ejecutar(QStringLiteral("DELETE FROM B03 WHERE CodCuen_btr = ? AND Numdoc_btr = ? AND MotChq_btr = ?"),
                   {p->codigoBanco, p->documento, kMotivoTransferencia});
        c.Ejecutar(QStringLiteral("DELETE FROM CO03 WHERE Sistema_dpc = 'B' AND Numpol_dpc = ? AND Grupol_dpc = ?"),
                   {p->poliza, p->grupo});
        c.Ejecutar(QStringLiteral("DELETE FROM CO04 WHERE Sistema_epl = 'B' AND Numpol_epl = ?"), {p->poliza});
        c.Ejecutar(QStringLiteral("DELETE FROM CC06 WHERE Sistema_ccp = 'B' AND TipoDoc_ccp = 'A' AND Numero_ccp = ?"),
                   {p->poliza});
    } else if (!p->poliza.isEmpty()) {
        // A ledger voucher keeps its number, its lines zeroed.
        c.Ejecutar(QStringLiteral("UPDATE CO03 SET Monto_dpc = 0 WHERE Sistema_dpc = '0' AND Numpol_dpc = ? AND "
                                  "Grupol_dpc = ?"),
                   {p->poliza, p->grupo});
        c.Ejecutar(QStringLiteral("UPDATE CoCabeceraPolizascontables SET quienmodifico = 'ANULADA' WHERE "
                                  "numero_cpc = ? AND grupol_cpc = ?"),
                   {p->poliza, p->grupo});
    }
    Resolver(c, id, kAnulado);
    return true;
}

// The pending payments of one origin, oldest id first.
QVector<PagoPendiente> PagosPendientes(Conta& c, const QString& origen) {
    const Recordset rs = c.Ejecutar(
        QString::fromLatin1(kColumnasPago) + QStringLiteral("WHERE Origen = ? AND Estado = 'P' ORDER BY IdPago"),
        {origen});
    QVector<PagoPendiente> out;
    for (int i = 0; i < rs.RecordCount(); ++i) out.append(PagoDeFila(rs, i));
    return out;
}

std::optional<PagoPendiente> PagoPendientePorId(Conta& c, qint64 id) { return LeerPago(c, id, true); }

// -1 marks a Reserva that holds no lock, so only one of the two objects ever closes the
// descriptor.
Reserva::Reserva(Reserva&& otra) noexcept : m_fd(otra.m_fd) { otra.m_fd = -1; }

Reserva::~Reserva() {
    if (m_fd >= 0) ::close(m_fd);
}

// Locks the byte at offset idPago of the side file store.pagos, created with mode 0600; payment 17
// locks byte 17, and the file need not be that long. The lock is open-file-description based, so
// two Tomar calls in one process also conflict. It never waits: EAGAIN or EACCES means another
// holder has the payment, and nothing is returned. Closing the descriptor when the Reserva dies
// releases the lock, and O_CLOEXEC keeps child processes from inheriting it.
std::optional<Reserva> Reserva::Tomar(const QString& archivoConta, qint64 idPago) {
    const QByteArray ruta = QFile::encodeName(archivoConta + QStringLiteral(".pagos"));
    const int fd = ::open(ruta.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        throw DbError(QStringLiteral("No se puede abrir %1: %2")
                          .arg(QDir::toNativeSeparators(QFile::decodeName(ruta)), QString::fromLocal8Bit(std::strerror(errno))));
    // A lock of its own open file: it conflicts with every other holder,
    // this process's too, and ends with the process.
    struct flock candado {};
    candado.l_type = F_WRLCK;
    candado.l_whence = SEEK_SET;
    candado.l_start = off_t(idPago);
    candado.l_len = 1;
    if (::fcntl(fd, F_OFD_SETLK, &candado) == 0) return Reserva(fd);
    const int error = errno;
    ::close(fd);
    if (error == EAGAIN || error == EACCES) return std::nullopt;
    throw DbError(QStringLiteral("No se puede reservar el pago %1: %2")
                      .arg(idPago)
                      .arg(QString::fromLocal8Bit(std::strerror(error))));
}

}  // namespace orv::conta
