-- The treasury side of the expense family: the company's bank accounts
-- (read with ruxGetBancos, transfer settings written with ruxSetBancos),
-- the custodians who receive the money of a payment, the petty-cash funds,
-- the purchasing parameters of the ledger postings, and the payment columns
-- of the expense requests (Seguimientos_GD, pagos_gastos.sql; this file
-- sorts after it).
--
-- A payment moves an authorized request (A) to issued (E) and records here
-- how it was paid: custodian, paying account, commission, rate, document
-- number (cheque, transfer or ledger voucher), or the petty-cash fund.

-- @schema
CREATE TABLE IF NOT EXISTS Bancos (
  IdTabla INTEGER PRIMARY KEY,
  Banco TEXT NOT NULL,
  Cuenta TEXT NOT NULL,
  IdMoneda TEXT NOT NULL COLLATE NOCASE,
  Codigo_bct TEXT NOT NULL DEFAULT '',
  NOMBRE_CUENTA TEXT NOT NULL DEFAULT '',
  ENC_TRANSFERENCIAS TEXT NOT NULL DEFAULT '',
  COMISION_TRANSF REAL NOT NULL DEFAULT 0,
  Activo INTEGER NOT NULL DEFAULT 1
);
CREATE TABLE IF NOT EXISTS Custodios (
  IdCustodio INTEGER PRIMARY KEY AUTOINCREMENT, Custodio TEXT NOT NULL UNIQUE COLLATE NOCASE
);
CREATE TABLE IF NOT EXISTS CCCompras (
  IdCCCompras INTEGER PRIMARY KEY, CCCOMPRAS TEXT NOT NULL, Cuenta TEXT NOT NULL DEFAULT '',
  Activo INTEGER NOT NULL DEFAULT 1
);
-- One row: the ledger accounts and voucher groups of the purchasing postings.
CREATE TABLE IF NOT EXISTS PARAMETROS_COMPRAS (
  CUENTACOMISIONES TEXT NOT NULL DEFAULT '', POL_ANTICIPO_E TEXT NOT NULL DEFAULT ''
);
ALTER TABLE Seguimientos_GD ADD COLUMN MotivoRechazo TEXT;
ALTER TABLE Seguimientos_GD ADD COLUMN IdCustodio INTEGER;
ALTER TABLE Seguimientos_GD ADD COLUMN IdCCCompras INTEGER;
ALTER TABLE Seguimientos_GD ADD COLUMN IdCuentaPago INTEGER;
ALTER TABLE Seguimientos_GD ADD COLUMN Comision REAL NOT NULL DEFAULT 0;
ALTER TABLE Seguimientos_GD ADD COLUMN TasaPago REAL;
ALTER TABLE Seguimientos_GD ADD COLUMN NumCheque TEXT;
ALTER TABLE Seguimientos_GD ADD COLUMN Paga TEXT COLLATE NOCASE;
ALTER TABLE Seguimientos_GD ADD COLUMN FechaPago TEXT;

-- @demo
-- One account per cheque layout (1 to 5 and 9) and one that prints no cheque (6).
INSERT INTO Bancos (IdTabla, Banco, Cuenta, IdMoneda, Codigo_bct, NOMBRE_CUENTA, ENC_TRANSFERENCIAS, COMISION_TRANSF) VALUES
  (1, 'BANCO INDUSTRIAL', '000-012345-6', 'GTQ', 'BI01', 'DISTRIBUIDORA ORVANTA, S.A.', 'LIC. MARIO CASTELLANOS', 25.00),
  (2, 'BANCO INDUSTRIAL', '000-067890-1', 'USD', 'BI02', 'DISTRIBUIDORA ORVANTA, S.A.', 'LIC. MARIO CASTELLANOS', 15.00),
  (3, 'BANCO G&T CONTINENTAL', '01-2345678-9', 'GTQ', 'GT01', 'DISTRIBUIDORA ORVANTA, S.A.', '', 0),
  (4, 'BANCO AGROMERCANTIL', '30-4455667-0', 'GTQ', 'BA01', '', '', 0),
  (5, 'BANRURAL', '3-112-23344-5', 'GTQ', 'BR01', 'DISTRIBUIDORA ORVANTA, S.A.', '', 0),
  (6, 'BAC CREDOMATIC', '90-1234567', 'USD', 'BC01', 'DISTRIBUIDORA ORVANTA, S.A.', 'LICDA. ANA LUCIA PEREZ', 35.00),
  (9, 'BANCO DE AMERICA CENTRAL', '90-7654321', 'GTQ', 'BC02', '', '', 0);
INSERT INTO Custodios (Custodio) VALUES ('JUAN PEREZ'), ('MARIA LOPEZ'), ('MENSAJERIA INTERNA');
INSERT INTO CCCompras (IdCCCompras, CCCOMPRAS, Cuenta) VALUES
  (1, 'CAJA CHICA COMPRAS', '1101-03'), (2, 'CAJA CHICA BODEGA CENTRAL', '1101-04'), (3, 'CAJA CHICA SIN CUENTA', '');
INSERT INTO PARAMETROS_COMPRAS (CUENTACOMISIONES, POL_ANTICIPO_E) VALUES ('6105-02', 'PB');
