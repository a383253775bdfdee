#include "payments/conta.h"

#include <QDate>
#include <QDateTime>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTime>
#include <sqlite3.h>

#include "platform/base/ini.h"
#include "platform/base/paths.h"

namespace orv::conta {

namespace {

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

QString mensaje(sqlite3* db) { return QString::fromUtf8(sqlite3_errmsg(db)); }

void ejecutarTexto(sqlite3* db, const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        const QString texto = QString::fromUtf8(error ? error : "error");
        sqlite3_free(error);
        throw DbError(QStringLiteral("Base de datos contable: ") + texto);
    }
}

void enlazar(sqlite3_stmt* st, int i, const QVariant& v) {
    if (!v.isValid() || v.isNull()) {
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

sqlite3* abrirArchivo(const QString& archivo, int banderas) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(archivo).constData(), &db, banderas, nullptr) != SQLITE_OK) {
        const QString texto = db ? mensaje(db) : QString();
        sqlite3_close(db);
        throw DbError(QStringLiteral("No se puede abrir la base de datos contable %1: %2")
                          .arg(QDir::toNativeSeparators(archivo), texto));
    }
    sqlite3_busy_timeout(db, 10000);
    return db;
}

}  // namespace

QString CarpetaConta() {
    return LeerINI(ArchivoPrograma(QStringLiteral("Pelk.ini")), QStringLiteral("CONTA_DB"), QStringLiteral("DB_PATH"))
        .trimmed();
}

QString ArchivoConta(const QString& carpeta) { return QDir(carpeta).filePath(QStringLiteral("conta.db")); }

void CrearConta(const QString& carpeta, bool demo) {
    const QString archivo = ArchivoConta(carpeta);
    if (QFile::exists(archivo)) return;
    if (!QDir().mkpath(carpeta))
        throw DbError(QStringLiteral("No se puede crear la carpeta de la base de datos contable: ") +
                      QDir::toNativeSeparators(carpeta));
    // Made whole beside its place, then renamed into it.
    // One temporary per process: two copies starting at once never write into one file.
    const QString temporal = archivo + QStringLiteral(".nueva.%1").arg(QCoreApplication::applicationPid());
    QFile::remove(temporal);
    sqlite3* db = abrirArchivo(temporal, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    try {
        ejecutarTexto(db, "BEGIN");
        ejecutarTexto(db, kEsquema);
        if (demo) ejecutarTexto(db, kDemo);
        ejecutarTexto(db, "COMMIT");
    } catch (...) {
        sqlite3_close(db);
        QFile::remove(temporal);
        throw;
    }
    sqlite3_close(db);
    if (!QFile::rename(temporal, archivo)) {
        QFile::remove(temporal);
        if (!QFile::exists(archivo))  // another copy of the program made it meanwhile
            throw DbError(QStringLiteral("No se puede crear la base de datos contable: ") +
                          QDir::toNativeSeparators(archivo));
    }
}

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
    m_db = abrirArchivo(archivo, SQLITE_OPEN_READWRITE);
    // A file that is no store is told before anything is written.
    sqlite3_stmt* st = nullptr;
    const bool ok = sqlite3_prepare_v2(m_db, "SELECT 1 FROM CC06 LIMIT 0", -1, &st, nullptr) == SQLITE_OK;
    sqlite3_finalize(st);
    if (!ok) {
        const QString texto = mensaje(m_db);
        sqlite3_close(m_db);
        m_db = nullptr;
        throw DbError(QStringLiteral("La base de datos contable %1 esta danada: %2")
                          .arg(QDir::toNativeSeparators(archivo), texto));
    }
}

Conta::Conta(Conta&& otro) noexcept : m_db(otro.m_db), m_archivo(std::move(otro.m_archivo)) { otro.m_db = nullptr; }

Conta::~Conta() {
    if (m_db) sqlite3_close_v2(m_db);
}

Recordset Conta::Ejecutar(const QString& sql, const QVariantList& valores) {
    sqlite3_stmt* st = nullptr;
    const QByteArray texto = sql.toUtf8();
    if (sqlite3_prepare_v2(m_db, texto.constData(), int(texto.size()), &st, nullptr) != SQLITE_OK)
        throw DbError(QStringLiteral("Base de datos contable: ") + mensaje(m_db));
    const int esperados = sqlite3_bind_parameter_count(st);
    if (esperados != valores.size()) {
        sqlite3_finalize(st);
        throw DbError(QStringLiteral("Base de datos contable: la sentencia espera %1 valores").arg(esperados));
    }
    for (int i = 0; i < valores.size(); ++i) enlazar(st, i + 1, valores[i]);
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
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) throw DbError(QStringLiteral("Base de datos contable: ") + mensaje(m_db));
    return Recordset(columnas, filas);
}

Transaccion::Transaccion(Conta& conta) : m_conta(conta) {
    ejecutarTexto(m_conta.m_db, "BEGIN IMMEDIATE");
    m_abierta = true;
}

Transaccion::~Transaccion() {
    if (m_abierta) sqlite3_exec(m_conta.m_db, "ROLLBACK", nullptr, nullptr, nullptr);
}

void Transaccion::Confirmar() {
    ejecutarTexto(m_conta.m_db, "COMMIT");
    m_abierta = false;
}

}  // namespace orv::conta
