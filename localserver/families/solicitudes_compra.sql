-- Purchase requests: a small internal mailbox of requests from a user to a
-- buyer (subject and text). Recibida: 5 not yet delivered to the
-- recipient's mailbox, 6 delivered (with FechaRecibida; the mailbox marks it
-- with an inline update). Leida: 5 not yet read, 6 read; reading a received
-- request ('D') marks it read.
-- 'B' gives the requests received in a date range (dates compared as
-- dates), 'C' only those not yet delivered, 'E' those sent; 'G' the
-- received ones not yet read.

-- @schema
CREATE TABLE Solicitud_Compra (
  IdSolicitud INTEGER PRIMARY KEY AUTOINCREMENT,
  Fecha TEXT NOT NULL DEFAULT (GETDATE()),
  IdDe TEXT NOT NULL COLLATE NOCASE,
  IdPara TEXT NOT NULL COLLATE NOCASE,
  Asunto TEXT,
  Solicitud TEXT,
  Recibida INTEGER NOT NULL DEFAULT 5,
  FechaRecibida TEXT,
  Leida INTEGER NOT NULL DEFAULT 5
);
CREATE INDEX IX_Solicitud_Compra_Para ON Solicitud_Compra (IdPara, Recibida);
CREATE INDEX IX_Solicitud_Compra_De ON Solicitud_Compra (IdDe);

-- @demo
INSERT INTO Solicitud_Compra (Fecha, IdDe, IdPara, Asunto, Solicitud, Recibida, FechaRecibida, Leida) VALUES
  (datetime('now', 'localtime', '-2 days'), 'luis', 'ana', 'COTIZAR ACEITE', 'Favor cotizar aceite de soya, 200 cajas.', 6,
   datetime('now', 'localtime', '-2 days', '+5 minutes'), 6),
  (datetime('now', 'localtime', 'start of day', '+8 hours'), 'luis', 'ana', 'COMPRA DE ARROZ',
   'Necesitamos 50 fardos de arroz para la agencia Coban.', 6, datetime('now', 'localtime', 'start of day', '+8 hours', '+1 minutes'), 6),
  (datetime('now', 'localtime', 'start of day', '+9 hours'), 'marta', 'ana', 'CAFE PARA OFICINAS',
   'Favor comprar cafe molido para las oficinas centrales.', 6, datetime('now', 'localtime', 'start of day', '+9 hours', '+1 minutes'), 5),
  (datetime('now', 'localtime', 'start of day', '+10 hours'), 'luis', 'ana', 'URGENTE: HARINA',
   'Se terminaron los sacos de harina en bodega central.', 5, NULL, 5),
  (datetime('now', 'localtime', '-1 days'), 'ana', 'luis', 'PRECIOS DE DETERGENTE', 'Favor enviar la ultima cotizacion de detergente.', 6,
   datetime('now', 'localtime', '-1 days', '+3 minutes'), 6),
  (datetime('now', 'localtime', 'start of day', '+7 hours'), 'ana', 'luis', 'AGUA PURA', 'Cotizar 100 fardos de agua pura 600 ml.', 5,
   NULL, 5);

-- @proc ruxGetSolicitudCompra B
SELECT s.IdSolicitud, s.Fecha, IFNULL(u.Nombre, s.IdDe) AS De, s.Asunto, s.Recibida, s.Leida
FROM Solicitud_Compra s LEFT JOIN Usuarios u ON u.IdUsuario = s.IdDe
WHERE s.IdPara = @IdUsuario AND date(s.Fecha) BETWEEN date(@FechaDel) AND date(@FechaAl)
ORDER BY s.Fecha, s.IdSolicitud;

-- @proc ruxGetSolicitudCompra C
SELECT s.IdSolicitud, s.Fecha, IFNULL(u.Nombre, s.IdDe) AS De, s.Asunto, s.Recibida, s.Leida
FROM Solicitud_Compra s LEFT JOIN Usuarios u ON u.IdUsuario = s.IdDe
WHERE s.IdPara = @IdUsuario AND s.Recibida = 5
ORDER BY s.Fecha, s.IdSolicitud;

-- @proc ruxGetSolicitudCompra D
UPDATE Solicitud_Compra SET Leida = 6 WHERE IdSolicitud = @IdSolicitud;
SELECT s.Fecha, IFNULL(u.Nombre, s.IdDe) AS De, s.IdDe, s.Asunto, s.Solicitud
FROM Solicitud_Compra s LEFT JOIN Usuarios u ON u.IdUsuario = s.IdDe WHERE s.IdSolicitud = @IdSolicitud;

-- @proc ruxGetSolicitudCompra E
SELECT s.IdSolicitud, s.Fecha, IFNULL(u.Nombre, s.IdPara) AS Para, s.Asunto, s.Recibida, s.Leida
FROM Solicitud_Compra s LEFT JOIN Usuarios u ON u.IdUsuario = s.IdPara
WHERE s.IdDe = @IdUsuario ORDER BY s.Fecha, s.IdSolicitud;

-- @proc ruxGetSolicitudCompra F
SELECT s.Fecha, IFNULL(u.Nombre, s.IdPara) AS Para, s.Asunto, s.Solicitud
FROM Solicitud_Compra s LEFT JOIN Usuarios u ON u.IdUsuario = s.IdPara WHERE s.IdSolicitud = @IdSolicitud;

-- @proc ruxGetSolicitudCompra G
SELECT IdSolicitud FROM Solicitud_Compra WHERE IdPara = @IdUsuario AND Leida = 5;

-- @proc ruxSetSolicitudCompra A
INSERT INTO Solicitud_Compra (Fecha, IdDe, IdPara, Asunto, Solicitud)
SELECT GETDATE(), @IdUsuario, @IdComprador, @Asunto, @Solicitud
WHERE EXISTS (SELECT 1 FROM Usuarios WHERE IdUsuario = @IdComprador);
