#include "localserver/server.h"

#include <ctime>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <QRegularExpression>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include "localserver/llamadas.h"
#include "platform/base/paths.h"
#include "platform/base/valnumero.h"

static void initFamilias() { Q_INIT_RESOURCE(families); }

namespace localserver {

void RegistrarFamilias();  // families.cpp

namespace {

// ---------------------------------------------------------------- families

struct SeccionDemo {
    QStringList servidores;  // empty: every company server
    QString sql;
};

struct Catalogo {
    QStringList esquema;            // schema of every company server, in file order
    QStringList sistema;            // schema of the system database SISTEMA_RUX
    QList<SeccionDemo> demo;
    QHash<QString, QString> procs;  // "name\x01option" (name lower-cased) -> SQL
    QHash<QString, ProcedimientoCpp> cpp;
    QSet<QString> nombresProc;      // lower-cased names with any option
    QString huella;                 // changes when any family changes
    QStringList servidoresDemo;     // servers the demo data names
};

QString clave(const QString& nombre, const QString& opcion) { return nombre.toLower() + QChar(1) + opcion; }

QList<QPair<QString, QByteArray>>& familiasAgregadas() {
    static QList<QPair<QString, QByteArray>> f;
    return f;
}

Catalogo& catalogo() {
    static Catalogo c;
    static bool cargado = false;
    if (cargado) return c;
    cargado = true;
    initFamilias();
    QList<QPair<QString, QByteArray>> files = familiasAgregadas();
    QDirIterator it(QStringLiteral(":/localserver/families"));
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        if (f.open(QIODevice::ReadOnly)) files.append({QFileInfo(path).fileName(), f.readAll()});
    }
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QCryptographicHash hash(QCryptographicHash::Sha256);
    c.servidoresDemo << QStringLiteral("OrvantaOne");
    static const QRegularExpression marca(QStringLiteral("^--\\s*@(\\w+)\\s*(.*)$"));
    for (const auto& [nombreArchivo, bytes] : files) {
        hash.addData(bytes);
        QString kind;
        QStringList args;
        QString body;
        auto flush = [&] {
            if (kind.isEmpty()) return;
            const QString sql = body.trimmed();
            if (kind == QLatin1String("schema")) {
                c.esquema << sql;
            } else if (kind == QLatin1String("system")) {
                c.sistema << sql;
            } else if (kind == QLatin1String("demo")) {
                c.demo.append({args, sql});
                for (const QString& s : args)
                    if (!c.servidoresDemo.contains(s)) c.servidoresDemo << s;
            } else if (kind == QLatin1String("proc")) {
                const QString name = args.value(0);
                const QString option = args.value(1);
                c.procs.insert(clave(name, option), sql);
                c.nombresProc.insert(name.toLower());
            }
            body.clear();
        };
        for (const QString& line : QString::fromUtf8(bytes).split('\n')) {
            const auto m = marca.match(line.trimmed());
            if (m.hasMatch()) {
                flush();
                kind = m.captured(1).toLower();
                args = m.captured(2).split(' ', Qt::SkipEmptyParts);
                continue;
            }
            body += line + '\n';
        }
        flush();
    }
    c.huella = QString::fromLatin1(hash.result().toHex());
    RegistrarFamilias();
    return c;
}

// ---------------------------------------------------------------- SQL functions

// The local time to the second. A statement that gives it on every row (a
// report's date) reads the local time's rules once a second, not per row.
void fnGetDate(sqlite3_context* ctx, int, sqlite3_value**) {
    thread_local std::time_t segundo = -1;
    thread_local QByteArray now;
    const std::time_t ahora = std::time(nullptr);
    if (ahora != segundo) {
        segundo = ahora;
        now = QDateTime::fromSecsSinceEpoch(ahora).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
    }
    sqlite3_result_text(ctx, now.constData(), int(now.size()), SQLITE_TRANSIENT);
}

QString texto(sqlite3_value* v) {
    const unsigned char* t = sqlite3_value_text(v);
    return t ? QString::fromUtf8(reinterpret_cast<const char*>(t), sqlite3_value_bytes(v)) : QString();
}

void resultadoTexto(sqlite3_context* ctx, const QString& s) {
    const QByteArray b = s.toUtf8();
    sqlite3_result_text(ctx, b.constData(), int(b.size()), SQLITE_TRANSIENT);
}

void fnPwHash(sqlite3_context* ctx, int, sqlite3_value** argv) {
    resultadoTexto(ctx, HashClave(texto(argv[0])));
}

void fnPwCheck(sqlite3_context* ctx, int, sqlite3_value** argv) {
    sqlite3_result_int(ctx, VerificarClave(texto(argv[0]), texto(argv[1])) ? 1 : 0);
}

void fnLen(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    QString s = texto(argv[0]);
    while (s.endsWith(' ')) s.chop(1);  // LEN ignores trailing blanks
    sqlite3_result_int(ctx, int(s.size()));
}

void fnLeft(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    resultadoTexto(ctx, texto(argv[0]).left(sqlite3_value_int(argv[1])));
}

void fnRight(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    resultadoTexto(ctx, texto(argv[0]).right(sqlite3_value_int(argv[1])));
}

void fnValNumero(sqlite3_context* ctx, int, sqlite3_value** argv) {
    sqlite3_result_double(ctx, orv::ValNumero(texto(argv[0])));
}

void registrarFunciones(sqlite3* db) {
    sqlite3_create_function(db, "GETDATE", 0, SQLITE_UTF8, nullptr, fnGetDate, nullptr, nullptr);
    sqlite3_create_function(db, "PW_HASH", 1, SQLITE_UTF8, nullptr, fnPwHash, nullptr, nullptr);
    sqlite3_create_function(db, "PW_CHECK", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, fnPwCheck,
                            nullptr, nullptr);
    sqlite3_create_function(db, "LEN", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, fnLen, nullptr,
                            nullptr);
    sqlite3_create_function(db, "LEFT", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, fnLeft, nullptr,
                            nullptr);
    sqlite3_create_function(db, "RIGHT", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, fnRight,
                            nullptr, nullptr);
    sqlite3_create_function(db, "VALNUM", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, fnValNumero,
                            nullptr, nullptr);
}

QString mensajeDe(sqlite3* db, const QString& servidor) {
    const QString texto = QString::fromUtf8(sqlite3_errmsg(db));
    const int codigo = sqlite3_errcode(db) & 0xff;
    if (codigo == SQLITE_BUSY || codigo == SQLITE_LOCKED)
        return QStringLiteral("El servidor local %1 esta ocupado: otro programa tiene una escritura pendiente en "
                              "el (%2). Intente de nuevo.")
            .arg(servidor, texto);
    return texto;
}

std::map<QString, std::unique_ptr<Servidor>>& servidores() {
    static std::map<QString, std::unique_ptr<Servidor>> s;
    return s;
}

bool nombreValido(const QString& n) {
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9_\\-]{1,64}$"));
    return re.match(n).hasMatch();
}

}  // namespace

void AgregarFamilia(const QString& archivo, const QByteArray& texto) { familiasAgregadas().append({archivo, texto}); }

// ---------------------------------------------------------------- passwords

namespace {

QByteArray pbkdf2(const QByteArray& clave, const QByteArray& salt, int iteraciones) {
    QByteArray out(32, '\0');
    PKCS5_PBKDF2_HMAC(clave.constData(), int(clave.size()), reinterpret_cast<const unsigned char*>(salt.constData()),
                      int(salt.size()), iteraciones, EVP_sha256(), int(out.size()),
                      reinterpret_cast<unsigned char*>(out.data()));
    return out;
}

struct HashGuardado {
    int iteraciones = 0;
    QByteArray salt, hash;
};

bool leerHash(const QString& guardada, HashGuardado& h) {
    const QStringList parts = guardada.split('$');
    if (parts.size() != 4 || parts[0] != QLatin1String("pbkdf2-sha256")) return false;
    h.iteraciones = parts[1].toInt();
    h.salt = QByteArray::fromHex(parts[2].toLatin1());
    h.hash = QByteArray::fromHex(parts[3].toLatin1());
    return h.iteraciones > 0 && h.iteraciones <= 10000000 && h.hash.size() == 32;
}

}  // namespace

int IteracionesClave() {
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("ORVANTA_CLAVE_ITERACIONES", &ok);
    return ok && n > 0 && n <= 10000000 ? n : 600000;
}

QString HashClave(const QString& clave) {
    QByteArray salt(16, '\0');
    for (char& ch : salt) ch = char(QRandomGenerator::system()->bounded(256));
    const int iter = IteracionesClave();
    return QStringLiteral("pbkdf2-sha256$%1$%2$%3")
        .arg(iter)
        .arg(QString::fromLatin1(salt.toHex()), QString::fromLatin1(pbkdf2(clave.toUtf8(), salt, iter).toHex()));
}

bool VerificarClave(const QString& clave, const QString& guardada) {
    HashGuardado h;
    if (!leerHash(guardada, h)) {
        // As long as a real check: the answer's time tells nothing.
        VerificarClave(clave, HashFicticio());
        return false;
    }
    const QByteArray calculado = pbkdf2(clave.toUtf8(), h.salt, h.iteraciones);
    return CRYPTO_memcmp(calculado.constData(), h.hash.constData(), size_t(h.hash.size())) == 0;
}

bool ClaveDebeRehacerse(const QString& guardada) {
    HashGuardado h;
    return !leerHash(guardada, h) || h.iteraciones < IteracionesClave() || h.salt.size() < 16;
}

QString HashFicticio() {
    static QString hash;
    static int iteraciones = 0;
    if (iteraciones != IteracionesClave()) {
        iteraciones = IteracionesClave();
        hash = HashClave(QStringLiteral("sin usuario"));
    }
    return hash;
}

// ---------------------------------------------------------------- T-SQL

QString TraducirTSql(const QString& sql) {
    // Tokens: string literals are copied as they stand; everything else is
    // examined for the T-SQL forms the inline statements use.
    struct Tok {
        QString text;
        bool literal;
    };
    QList<Tok> toks;
    QString cur;
    for (int i = 0; i < sql.size(); ++i) {
        const QChar ch = sql[i];
        if (ch == '\'' || ((ch == 'N' || ch == 'n') && i + 1 < sql.size() && sql[i + 1] == '\'' &&
                           (cur.isEmpty() || !cur.back().isLetterOrNumber()))) {
            if (ch != '\'') ++i;  // N'...' is an ordinary literal here
            if (!cur.isEmpty()) toks.append({cur, false}), cur.clear();
            QString lit = QStringLiteral("'");
            for (++i; i < sql.size(); ++i) {
                lit += sql[i];
                if (sql[i] == '\'') {
                    if (i + 1 < sql.size() && sql[i + 1] == '\'') {
                        lit += sql[++i];
                        continue;
                    }
                    break;
                }
            }
            toks.append({lit, true});
            continue;
        }
        cur += ch;
    }
    if (!cur.isEmpty()) toks.append({cur, false});

    static const QRegularExpression isnull(QStringLiteral("\\bISNULL\\s*\\("),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression threePart(QStringLiteral("\\b(\\w+)\\.(dbo)?\\.(\\w+)"),
                                              QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression dbo(QStringLiteral("\\bdbo\\.(\\w+)"),
                                        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression top(QStringLiteral("^(\\s*SELECT\\s+)TOP\\s+(\\d+)\\s+"),
                                        QRegularExpression::CaseInsensitiveOption);
    QString limit;
    for (int t = 0; t < toks.size(); ++t) {
        if (toks[t].literal) continue;
        QString& s = toks[t].text;
        s.replace(isnull, QStringLiteral("IFNULL("));
        s.replace(threePart, QStringLiteral("\\1.\\3"));
        s.replace(dbo, QStringLiteral("\\1"));
        if (t == 0) {
            const auto m = top.match(s);
            if (m.hasMatch()) {
                limit = m.captured(2);
                s.replace(m.capturedStart(), m.capturedLength(), m.captured(1));
            }
        }
        // '+' joining a string literal is concatenation.
        for (int i = 0; i < s.size(); ++i) {
            if (s[i] != '+') continue;
            const QString before = s.left(i).trimmed();
            const QString after = s.mid(i + 1).trimmed();
            const bool litBefore = before.isEmpty() && t > 0 && toks[t - 1].literal;
            const bool litAfter = after.isEmpty() && t + 1 < toks.size() && toks[t + 1].literal;
            if (litBefore || litAfter) {
                s.replace(i, 1, QStringLiteral("||"));
                ++i;
            }
        }
    }
    // A chain "a + 'x' + b": the '+' between a column and a literal was
    // handled above; a '+' between two columns next to such a chain too.
    QString out;
    for (const auto& tk : toks) out += tk.text;
    static const QRegularExpression chain(QStringLiteral("\\|\\|\\s*(\\w+)\\s*\\+"));
    while (out.contains(chain)) out.replace(chain, QStringLiteral("|| \\1 ||"));
    if (!limit.isEmpty()) {
        out = out.trimmed();
        if (out.endsWith(';')) out.chop(1);
        out += QStringLiteral(" LIMIT ") + limit;
    }
    return out;
}

// ---------------------------------------------------------------- Llamada

QString Llamada::str(const QString& name) const {
    const QVariant v = param(name);
    return v.isNull() ? QString() : v.toString();
}

double Llamada::num(const QString& name) const { return orv::ValNumero(param(name)); }

Recordset Llamada::query(const QString& sql, const QVariantList& positional, const QVariantMap& extra) {
    return m_srv.ejecutarSql(sql, positional, extra, &m_cmd);
}

int Llamada::exec(const QString& sql, const QVariantList& positional, const QVariantMap& extra) {
    m_srv.ejecutarSql(sql, positional, extra, &m_cmd);
    return m_srv.cambios();
}

void Llamada::execFilas(const QString& sql, const QVariant* valores, qsizetype cuantos) {
    m_srv.ejecutarFilas(sql, valores, cuantos);
}

qint64 Llamada::ultimoId() const { return m_srv.ultimoId(); }

namespace {
constexpr int kFilasPorBloque = 256;
}

EscrituraPorFilas::EscrituraPorFilas(Llamada& llamada, const QString& sql, int valoresPorFila)
    : m_llamada(llamada), m_sql(sql), m_porFila(valoresPorFila), m_valores(kFilasPorBloque * valoresPorFila) {}

QVariant* EscrituraPorFilas::fila() {
    if (m_usados == kFilasPorBloque) terminar();
    return m_valores.data() + m_porFila * m_usados++;
}

void EscrituraPorFilas::terminar() {
    if (m_usados == 0) return;
    m_llamada.execFilas(m_sql, m_valores.constData(), qsizetype(m_usados) * m_porFila);
    m_usados = 0;
}

Recordset Fila(const QStringList& columns, const QVariantList& values) {
    QVector<QVariant> row(values.begin(), values.end());
    return Recordset(columns, {row});
}

Recordset FilaError(const QString& texto) { return Fila({QStringLiteral("Error")}, {texto}); }

bool HayFilas(Llamada& ll, const QString& sql, const QVariant& valor) {
    return ll.query(sql, {valor}).RecordCount() > 0;
}

// ---------------------------------------------------------------- Servidor

namespace {

// An advisory lock on a file of the data folder (flock: released when the
// process ends, however it ends).
int abrirCerrojo(const QString& archivo) {
    orv::CerrarExistente(archivo);  // as the data folder's other files
    const int fd = ::open(QFile::encodeName(archivo).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        throw DbError(QStringLiteral("No se pudo abrir el archivo de bloqueo %1: %2")
                          .arg(archivo, QString::fromLocal8Bit(std::strerror(errno))));
    return fd;
}

void cerrarCerrojo(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

int bloquear(int fd, int modo) {
    int rc;
    do rc = ::flock(fd, modo);
    while (rc != 0 && errno == EINTR);
    return rc;
}

void borrarBase(const QString& archivo) {
    QFile::remove(archivo);
    QFile::remove(archivo + QStringLiteral("-wal"));
    QFile::remove(archivo + QStringLiteral("-shm"));
    QFile::remove(archivo + QStringLiteral("-journal"));
}

QString citado(const QString& nombre) { return '"' + QString(nombre).replace('"', QStringLiteral("\"\"")) + '"'; }

// The temporary files that a start stopped halfway left beside `archivo`: a
// database made whole before it is renamed into place, "<archivo>.<pid>.
// <suffix>" (construirDemo's "nuevo" and "esquema"), with the -journal, -wal
// and -shm files SQLite keeps beside it, of a process that no longer runs.
void BorrarTemporalesDe(const QString& archivo) {
    const QFileInfo fi(archivo);
    orv::BorrarTemporalesHuerfanos(
        fi.absolutePath(), QRegularExpression(QLatin1Char('^') + QRegularExpression::escape(fi.fileName()) +
                                              QStringLiteral("\\.(\\d{1,10})\\.(nuevo|esquema)(-journal|-wal|-shm)?$")));
}

}  // namespace

Servidor::Servidor(const QString& nombre, const QString& archivo) : m_nombre(nombre), m_archivo(archivo) {
    // The company's data (and the users' password hashes) are the user's
    // alone: the data folder is closed to everyone else, also one that an
    // earlier version left open.
    orv::CarpetaPrivada(QFileInfo(m_archivo).absolutePath(), orv::Existente::Cerrar);
    // Every copy of the program that opens the server holds a shared lock on
    // its ".uso" file for as long as it has the server open; the ".puerta"
    // file lets one copy at a time make, check or bring forward the database.
    // A copy that finds itself alone (it gets the ".uso" lock for itself) may
    // replace a database of untouched demo data; nothing else is ever replaced.
    int puerta = abrirCerrojo(m_archivo + QStringLiteral(".puerta"));
    try {
        bloquear(puerta, LOCK_EX);
        // Behind the gate no other copy is making a database: what a start
        // that was killed while it made one left is removed.
        BorrarTemporalesDe(m_archivo);
        m_uso = abrirCerrojo(m_archivo + QStringLiteral(".uso"));
        const bool solo = bloquear(m_uso, LOCK_EX | LOCK_NB) == 0;
        abrirYRevisar(solo);
        bloquear(m_uso, LOCK_SH);  // others wait at the gate meanwhile
    } catch (...) {
        cerrarBase();
        cerrarCerrojo(m_uso);
        cerrarCerrojo(puerta);
        throw;
    }
    cerrarCerrojo(puerta);
}

void Servidor::abrirYRevisar(bool solo) {
    Catalogo& cat = catalogo();
    if (!QFile::exists(m_archivo)) {
        if (solo) borrarBase(m_archivo);  // what a crash may have left beside it
        instalarNueva();
    }
    abrirBase();
    if (tablas(QStringLiteral("main")).isEmpty()) {
        // A file that holds nothing (not made by this program).
        if (!solo) return traerAdelante();
        cerrarBase();
        borrarBase(m_archivo);
        instalarNueva();
        abrirBase();
        return;
    }
    QString huella;
    try {
        const Recordset rs = ejecutarSql(QStringLiteral("SELECT valor FROM _orvanta_meta WHERE clave='huella'"));
        if (rs.vacio()) throw DbError(QStringLiteral("no tiene huella"));
        huella = rs.valor(0, 0).str();
    } catch (const DbError& e) {
        throw DbError(QStringLiteral("El servidor local %1 esta dañado: no se pudo leer su tabla de control (%2). "
                                     "No se modifico; sus datos siguen en %3.")
                          .arg(m_nombre, e.texto(), QDir::toNativeSeparators(m_archivo)));
    }
    if (huella == cat.huella) return;
    // Made by other family files: demo data that no one touched is made
    // again; anything else keeps its data and gets the new schema.
    if (solo && intacta()) {
        cerrarBase();
        instalarNueva();
        abrirBase();
        return;
    }
    traerAdelante();
}

void Servidor::abrirBase(const QString& archivo) {
    const QString ruta = archivo.isEmpty() ? m_archivo : archivo;
    // Made private before SQLite writes into it; its -wal and -shm files
    // take its mode, and those a copy that did not close left are closed too.
    orv::ArchivoPrivado(ruta, orv::Existente::Cerrar);
    orv::CerrarBaseDeDatos(ruta);
    if (sqlite3_open_v2(QFile::encodeName(ruta).constData(), &m_db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        const QString msg = QString::fromUtf8(sqlite3_errmsg(m_db));
        sqlite3_close(m_db);
        m_db = nullptr;
        throw DbError(QStringLiteral("No se pudo abrir el servidor local %1: %2").arg(m_nombre, msg));
    }
    // A copy that finds another one writing (or bringing the tables up to
    // date at its start) waits for it rather than failing at once.
    sqlite3_busy_timeout(m_db, 30000);
    if (archivo.isEmpty())
        sqlite3_exec(m_db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr, nullptr, nullptr);
    sqlite3_exec(m_db, "PRAGMA foreign_keys=OFF;", nullptr, nullptr, nullptr);
    registrarFunciones(m_db);
    const QString sistema = QDir(QFileInfo(m_archivo).absolutePath()).filePath(QStringLiteral("SISTEMA_RUX.db"));
    orv::ArchivoPrivado(sistema, orv::Existente::Cerrar);
    orv::CerrarBaseDeDatos(sistema);
    ejecutarSql(QStringLiteral("ATTACH DATABASE ? AS SISTEMA_RUX"), {sistema});
    // The system database's tables exist whichever server made it.
    for (const QString& sql : catalogo().sistema) {
        char* err = nullptr;
        sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &err);
        sqlite3_free(err);
    }
}

void Servidor::cerrarBase() {
    for (auto it = m_cache.begin(); it != m_cache.end(); ++it)
        for (sqlite3_stmt* st : it.value()) sqlite3_finalize(st);
    m_cache.clear();
    for (sqlite3_stmt* st : m_retirados) sqlite3_finalize(st);
    m_retirados.clear();
    m_meta.clear();
    m_planes.clear();
    m_ultimoPlan = nullptr;
    if (m_db) sqlite3_close(m_db);
    m_db = nullptr;
}

QString Servidor::construirDemo(const QString& sufijo) {
    // Made whole in a file of its own, then renamed into place: no copy of
    // the program ever sees half a database.
    const QString temporal = m_archivo + QStringLiteral(".%1.%2").arg(QCoreApplication::applicationPid()).arg(sufijo);
    borrarBase(temporal);
    const QString copia = plantilla();
    if (!copia.isEmpty() && QFile::exists(copia) && QFile::copy(copia, temporal)) {
        orv::ArchivoPrivado(temporal, orv::Existente::Cerrar);
        return temporal;
    }
    try {
        abrirBase(temporal);
        crear();
        guardarPlantilla();
        cerrarBase();
    } catch (...) {
        cerrarBase();
        borrarBase(temporal);
        throw;
    }
    return temporal;
}

void Servidor::instalarNueva() {
    const QString temporal = construirDemo(QStringLiteral("nuevo"));
    if (!QFile::exists(m_archivo)) {
        if (::rename(QFile::encodeName(temporal).constData(), QFile::encodeName(m_archivo).constData()) != 0) {
            const QString err = QString::fromLocal8Bit(std::strerror(errno));
            borrarBase(temporal);
            throw DbError(QStringLiteral("No se pudo crear el servidor local %1: %2").arg(m_nombre, err));
        }
        return;
    }
    // Replacing untouched demo data (no other copy has it open).
    QFile::remove(m_archivo + QStringLiteral("-wal"));
    QFile::remove(m_archivo + QStringLiteral("-shm"));
    if (::rename(QFile::encodeName(temporal).constData(), QFile::encodeName(m_archivo).constData()) != 0) {
        borrarBase(temporal);
        throw DbError(QStringLiteral("No se pudo rehacer el servidor local %1").arg(m_nombre));
    }
}

QStringList Servidor::tablas(const QString& esquema) {
    QStringList out;
    const Recordset rs = ejecutarSql(
        QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite\\_%' "
                       "ESCAPE '\\' AND name <> '_orvanta_meta' ORDER BY name")
            .arg(esquema));
    for (int i = 0; i < rs.RecordCount(); ++i) out << rs.valor(i, 0).str();
    return out;
}

QString Servidor::contenido() {
    // A digest of every row of every table (and of the AUTOINCREMENT counters).
    QCryptographicHash h(QCryptographicHash::Sha256);
    QStringList nombres = tablas(QStringLiteral("main"));
    nombres << QStringLiteral("sqlite_sequence");
    for (const QString& t : nombres) {
        sqlite3_stmt* st = nullptr;
        const QByteArray sql = QStringLiteral("SELECT * FROM main.%1 ORDER BY rowid").arg(citado(t)).toUtf8();
        if (sqlite3_prepare_v2(m_db, sql.constData(), int(sql.size()), &st, nullptr) != SQLITE_OK) {
            sqlite3_finalize(st);
            if (t == QLatin1String("sqlite_sequence")) continue;
            return QStringLiteral("?");  // unreadable: never counts as untouched
        }
        h.addData(t.toUtf8());
        const int n = sqlite3_column_count(st);
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            for (int c = 0; c < n; ++c) {
                const char tipo = char('0' + sqlite3_column_type(st, c));
                h.addData(QByteArrayView(&tipo, 1));
                const void* b = sqlite3_column_blob(st, c);
                const int len = sqlite3_column_bytes(st, c);
                h.addData(QByteArray::number(len));
                if (b) h.addData(QByteArrayView(static_cast<const char*>(b), len));
            }
        }
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE) return QStringLiteral("?");
    }
    return QString::fromLatin1(h.result().toHex());
}

bool Servidor::intacta() {
    try {
        const Recordset rs = ejecutarSql(QStringLiteral("SELECT valor FROM _orvanta_meta WHERE clave='contenido'"));
        return !rs.vacio() && rs.valor(0, 0).str() == contenido();
    } catch (const DbError&) {
        return false;
    }
}

void Servidor::traerAdelante() {
    // The schema of the new family files is made in a file of its own and
    // compared: new tables come with their demo rows, a table that gained
    // columns is rebuilt with its rows, new or changed indexes and triggers
    // are made again. Rows of the user's are never removed; a failure leaves
    // the database as it was and says so.
    Catalogo& cat = catalogo();
    cerrarBase();  // the new schema's file is made on a handle of its own
    QString nueva;
    try {
        nueva = construirDemo(QStringLiteral("esquema"));
    } catch (...) {
        abrirBase();
        throw;
    }
    abrirBase();
    auto run = [&](const QString& sql) {
        char* err = nullptr;
        if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &err) != SQLITE_OK) {
            const QString msg = QString::fromUtf8(err ? err : sqlite3_errmsg(m_db));
            sqlite3_free(err);
            throw DbError(msg);
        }
    };
    bool adjunta = false;
    try {
        ejecutarSql(QStringLiteral("ATTACH DATABASE ? AS orv_nueva"), {nueva});
        adjunta = true;
        run(QStringLiteral("PRAGMA legacy_alter_table=ON"));
        run(QStringLiteral("BEGIN IMMEDIATE"));
        try {
            const QStringList actuales = tablas(QStringLiteral("main"));
            auto columnas = [&](const QString& esquema, const QString& t) {
                QStringList c;
                const Recordset rs = ejecutarSql(
                    QStringLiteral("SELECT name FROM pragma_table_info(?, ?)"), {t, esquema});
                for (int i = 0; i < rs.RecordCount(); ++i) c << rs.valor(i, 0).str().toLower();
                return c;
            };
            const Recordset defs = ejecutarSql(QStringLiteral(
                "SELECT type, name, tbl_name, sql FROM orv_nueva.sqlite_master WHERE sql IS NOT NULL AND "
                "name NOT LIKE 'sqlite\\_%' ESCAPE '\\' AND name <> '_orvanta_meta' "
                "ORDER BY CASE type WHEN 'table' THEN 0 WHEN 'index' THEN 1 WHEN 'view' THEN 2 ELSE 3 END"));
            for (int i = 0; i < defs.RecordCount(); ++i) {
                const QString tipo = defs.valor(i, "type").str();
                const QString nombre = defs.valor(i, "name").str();
                const QString sql = defs.valor(i, "sql").str();
                if (tipo == QLatin1String("table")) {
                    if (!actuales.contains(nombre, Qt::CaseInsensitive)) {
                        run(sql);
                        run(QStringLiteral("INSERT INTO main.%1 SELECT * FROM orv_nueva.%1").arg(citado(nombre)));
                        continue;
                    }
                    const QStringList antes = columnas(QStringLiteral("main"), nombre);
                    const QStringList despues = columnas(QStringLiteral("orv_nueva"), nombre);
                    bool faltan = false;
                    for (const QString& c : despues) faltan = faltan || !antes.contains(c);
                    if (!faltan) continue;
                    QStringList comunes;
                    for (const QString& c : despues)
                        if (antes.contains(c)) comunes << citado(c);
                    const QString viejo = QStringLiteral("_orv_anterior_") + nombre;
                    run(QStringLiteral("ALTER TABLE main.%1 RENAME TO %2").arg(citado(nombre), citado(viejo)));
                    run(sql);
                    run(QStringLiteral("INSERT INTO main.%1 (%2) SELECT %2 FROM main.%3")
                            .arg(citado(nombre), comunes.join(','), citado(viejo)));
                    run(QStringLiteral("DROP TABLE main.%1").arg(citado(viejo)));
                    continue;
                }
                const Recordset hay = ejecutarSql(
                    QStringLiteral("SELECT sql FROM main.sqlite_master WHERE type = ? AND name = ? COLLATE NOCASE"),
                    {tipo, nombre});
                if (!hay.vacio() && hay.valor(0, 0).str() == sql) continue;
                if (!hay.vacio()) run(QStringLiteral("DROP %1 main.%2").arg(tipo.toUpper(), citado(nombre)));
                run(sql);
            }
            run(QStringLiteral("CREATE TABLE IF NOT EXISTS _orvanta_meta (clave TEXT PRIMARY KEY, valor TEXT)"));
            ejecutarSql(QStringLiteral("INSERT OR REPLACE INTO _orvanta_meta VALUES ('huella', ?)"), {cat.huella});
            run(QStringLiteral("COMMIT"));
        } catch (...) {
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
    } catch (const DbError& e) {
        sqlite3_exec(m_db, "PRAGMA legacy_alter_table=OFF", nullptr, nullptr, nullptr);
        if (adjunta) sqlite3_exec(m_db, "DETACH DATABASE orv_nueva", nullptr, nullptr, nullptr);
        borrarBase(nueva);
        throw DbError(QStringLiteral("El servidor local %1 fue hecho por otra version del programa y no se pudo "
                                     "poner al dia (%2). No se modifico; sus datos siguen en %3.")
                          .arg(m_nombre, e.texto(), QDir::toNativeSeparators(m_archivo)));
    }
    sqlite3_exec(m_db, "PRAGMA legacy_alter_table=OFF", nullptr, nullptr, nullptr);
    sqlite3_exec(m_db, "DETACH DATABASE orv_nueva", nullptr, nullptr, nullptr);
    // Statements prepared on the old schema are prepared again.
    for (auto it = m_cache.begin(); it != m_cache.end(); ++it)
        for (sqlite3_stmt* st : it.value()) sqlite3_finalize(st);
    m_cache.clear();
    for (sqlite3_stmt* st : m_retirados) sqlite3_finalize(st);
    m_retirados.clear();
    m_meta.clear();
    m_planes.clear();
    m_ultimoPlan = nullptr;
    borrarBase(nueva);
}

Servidor::~Servidor() {
    cerrarBase();
    cerrarCerrojo(m_uso);
}

namespace {
QString DiaPlantilla() { return QDate::currentDate().toString(QStringLiteral("yyyyMMdd")); }

// The demo copies in the user's cache folder ("orvanta-compras/demo-
// <fingerprint>-<day>/<server>.db"), swept as the data folder is: the
// temporaries that a copy stopped halfway left ("<server>.db.<pid>.tmp",
// with the files SQLite keeps beside it) of processes that no longer run;
// and the copies of earlier days, which are of no more use, with their
// folder once nothing else is left in it (a temporary of a process that
// runs keeps it). Nothing else is removed.
void BarrerCopiasDemo() {
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (cache.isEmpty()) return;
    const QDir raiz(QDir(cache).filePath(QStringLiteral("orvanta-compras")));
    static const QRegularExpression carpeta(QStringLiteral("^demo-[0-9a-f]{16}-(\\d{8})$"));
    static const QRegularExpression temporal(
        QStringLiteral("^[A-Za-z0-9_\\-]{1,64}\\.db\\.(\\d{1,10})\\.tmp(-journal|-wal|-shm)?$"));
    static const QRegularExpression copia(QStringLiteral("^[A-Za-z0-9_\\-]{1,64}\\.db$"));
    for (const QString& d : raiz.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks)) {
        const QRegularExpressionMatch m = carpeta.match(d);
        if (!m.hasMatch()) continue;
        const QDir dia(raiz.filePath(d));
        orv::BorrarTemporalesHuerfanos(dia.path(), temporal);
        if (m.captured(1) == DiaPlantilla()) continue;
        for (const QString& n : dia.entryList(QDir::Files | QDir::Hidden | QDir::NoSymLinks))
            if (copia.match(n).hasMatch()) QFile::remove(dia.filePath(n));
        raiz.rmdir(d);  // only when nothing is left in it
    }
}
}  // namespace

QString Servidor::plantilla() const {
    // In the user's own cache folder: a shared temporary folder would let
    // another user of the workstation hand us a database of their making.
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (cache.isEmpty()) return QString();
    // The demo rows carry dates relative to the day they were made ("arrives
    // today", "posted this month"), so a copy is good for its own day only.
    return QDir(cache).filePath(QStringLiteral("orvanta-compras/demo-%1-%2/%3.db")
                                    .arg(catalogo().huella.left(16), DiaPlantilla(), m_nombre));
}

void Servidor::guardarPlantilla() {
    const QString destino = plantilla();
    if (destino.isEmpty() || QFile::exists(destino)) return;
    const QString carpeta = QFileInfo(destino).absolutePath();
    // What earlier days and stopped copies left is swept at each start
    // (BarrerCopiasDemo).
    orv::CarpetaPrivada(QFileInfo(carpeta).absolutePath());
    orv::CarpetaPrivada(carpeta);
    const QString temporal = destino + QStringLiteral(".%1.tmp").arg(QCoreApplication::applicationPid());
    QFile::remove(temporal);
    orv::ArchivoPrivado(temporal);  // VACUUM INTO takes an empty file
    try {
        ejecutarSql(QStringLiteral("VACUUM INTO ?"), {temporal});
    } catch (const DbError&) {
        QFile::remove(temporal);
        return;
    }
    // The rename is atomic: another copy never sees half a file.
    if (!QFile::rename(temporal, destino)) QFile::remove(temporal);
}

void Servidor::crear() {
    Catalogo& cat = catalogo();
    auto run = [&](const QString& sql) {
        char* err = nullptr;
        if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &err) != SQLITE_OK) {
            const QString msg = QString::fromUtf8(err ? err : "");
            sqlite3_free(err);
            throw DbError(QStringLiteral("Error al crear el servidor local %1: %2").arg(m_nombre, msg));
        }
    };
    run(QStringLiteral("BEGIN IMMEDIATE"));
    try {
        for (const QString& s : cat.sistema) run(s);
        for (const QString& s : cat.esquema) run(s);
        for (const auto& d : cat.demo)
            if (d.servidores.isEmpty() || d.servidores.contains(m_nombre, Qt::CaseInsensitive)) run(d.sql);
        run(QStringLiteral("CREATE TABLE IF NOT EXISTS _orvanta_meta (clave TEXT PRIMARY KEY, valor TEXT)"));
        // The fingerprint of the family files, and a digest of the demo rows
        // (the data is untouched while the digest holds).
        ejecutarSql(QStringLiteral("INSERT OR REPLACE INTO _orvanta_meta VALUES ('huella', ?), ('contenido', ?)"),
                    {cat.huella, contenido()});
        run(QStringLiteral("COMMIT"));
    } catch (...) {
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

sqlite3_stmt* Servidor::preparar(const QString& sql, const char**) {
    auto it = m_cache.find(sql);
    if (it != m_cache.end() && it.value().size() == 1) return it.value().front();
    const QByteArray u = sql.toUtf8();
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(m_db, u.constData(), int(u.size()), &st, nullptr) != SQLITE_OK)
        throw DbError(mensajeDe(m_db, m_nombre));
    // A text cached as several statements keeps them until the base closes:
    // an unfinalized statement would keep the connection from closing.
    if (it != m_cache.end()) m_retirados += it.value();
    m_cache.insert(sql, {st});
    return st;
}

int Servidor::cambios() const { return sqlite3_changes(m_db); }
qint64 Servidor::ultimoId() const { return sqlite3_last_insert_rowid(m_db); }

namespace {

void bindValue(sqlite3_stmt* st, int i, const QVariant& v) {
    if (!v.isValid() || v.isNull()) {
        sqlite3_bind_null(st, i);
        return;
    }
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::Long:
        sqlite3_bind_int64(st, i, v.toLongLong());
        return;
    case QMetaType::Bool:
        sqlite3_bind_int(st, i, v.toBool() ? 1 : 0);
        return;
    case QMetaType::Double:
    case QMetaType::Float:
        sqlite3_bind_double(st, i, v.toDouble());
        return;
    case QMetaType::QDate: {
        const QByteArray b = v.toDate().toString(QStringLiteral("yyyy-MM-dd")).toUtf8();
        sqlite3_bind_text(st, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        return;
    }
    case QMetaType::QDateTime: {
        const QByteArray b = v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
        sqlite3_bind_text(st, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        return;
    }
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        sqlite3_bind_blob(st, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        return;
    }
    case QMetaType::QString: {
        // The value lives in the command until the statement is reset.
        const QString& t = *static_cast<const QString*>(v.constData());
        sqlite3_bind_text16(st, i, t.utf16(), int(t.size() * sizeof(char16_t)), SQLITE_STATIC);
        return;
    }
    default: {
        const QString t = v.toString();
        sqlite3_bind_text16(st, i, t.utf16(), int(t.size() * sizeof(char16_t)), SQLITE_TRANSIENT);
    }
    }
}

}  // namespace

const Servidor::Meta& Servidor::meta(sqlite3_stmt* st) {
    auto it = m_meta.find(st);
    if (it != m_meta.end()) return it.value();
    Meta m;
    const int n = sqlite3_bind_parameter_count(st);
    for (int i = 1; i <= n; ++i) {
        const char* raw = sqlite3_bind_parameter_name(st, i);
        m.params << ((!raw || raw[0] == '?') ? QString() : QString::fromUtf8(raw + 1));
        if (!raw || raw[0] == '?') ++m.posicionales;
    }
    for (int c = 0; c < sqlite3_column_count(st); ++c) m.columnas << QString::fromUtf8(sqlite3_column_name(st, c));
    return m_meta.insert(st, m).value();
}

Recordset Servidor::correr(sqlite3_stmt* st, const QVariantList& positional, int offset, const QVariantMap& named,
                           const Command* call, bool* hadColumns) {
    const Meta& m = meta(st);
    int pos = offset;
    for (int i = 0; i < m.params.size(); ++i) {
        const QString& name = m.params[i];
        if (name.isNull()) {
            bindValue(st, i + 1, pos < positional.size() ? positional[pos] : QVariant());
            ++pos;
            continue;
        }
        QVariant v;
        bool found = false;
        for (auto it = named.begin(); it != named.end(); ++it)
            if (it.key().compare(name, Qt::CaseInsensitive) == 0) {
                v = it.value();
                found = true;
                break;
            }
        if (!found && call) v = call->parametro(name);
        bindValue(st, i + 1, v);
    }
    const int cols = int(m.columnas.size());
    const QStringList& names = m.columnas;
    QVector<QVector<QVariant>> rows;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        QVector<QVariant> row(cols);
        for (int c = 0; c < cols; ++c) {
            switch (sqlite3_column_type(st, c)) {
            case SQLITE_INTEGER: row[c] = qlonglong(sqlite3_column_int64(st, c)); break;
            case SQLITE_FLOAT: row[c] = sqlite3_column_double(st, c); break;
            case SQLITE_TEXT:
                row[c] = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)),
                                           sqlite3_column_bytes(st, c));
                break;
            case SQLITE_BLOB:
                row[c] = QByteArray(static_cast<const char*>(sqlite3_column_blob(st, c)),
                                    sqlite3_column_bytes(st, c));
                break;
            default: break;
            }
        }
        rows.append(std::move(row));
    }
    if (rc != SQLITE_DONE) {
        const QString msg = mensajeDe(m_db, m_nombre);
        sqlite3_reset(st);
        throw DbError(msg);
    }
    sqlite3_reset(st);
    if (hadColumns) *hadColumns = cols > 0;
    return Recordset(names, std::move(rows));
}

Recordset Servidor::ejecutarSql(const QString& sql, const QVariantList& positional, const QVariantMap& named,
                                const Command* call) {
    auto it = m_cache.find(sql);
    if (it == m_cache.end()) {
        ejecutarPreparacion(sql);
        it = m_cache.find(sql);
    }
    // The first statement that has columns gives the result.
    return correrTodas(it.value(), positional, named, call);
}

void Servidor::ejecutarFilas(const QString& sql, const QVariant* valores, qsizetype cuantos) {
    auto it = m_cache.find(sql);
    if (it == m_cache.end()) {
        ejecutarPreparacion(sql);
        it = m_cache.find(sql);
    }
    if (it.value().size() != 1) throw DbError(QStringLiteral("Se esperaba una sola sentencia: ") + sql);
    sqlite3_stmt* st = it.value().front();
    const Meta& m = meta(st);
    const int n = int(m.params.size());
    if (m.posicionales != n || n == 0 || cuantos % n != 0)
        throw DbError(QStringLiteral("Los valores no llenan las filas de la sentencia: ") + sql);
    for (qsizetype base = 0; base < cuantos; base += n) {
        for (int i = 0; i < n; ++i) bindValue(st, i + 1, valores[base + i]);
        const int rc = sqlite3_step(st);
        if (rc != SQLITE_DONE && rc != SQLITE_ROW) {
            const QString msg = mensajeDe(m_db, m_nombre);
            sqlite3_reset(st);
            throw DbError(msg);
        }
        sqlite3_reset(st);
    }
}

void Servidor::ejecutarPreparacion(const QString& sql) {
    // Two options with the same text share their statements: preparing them
    // again would drop the first ones from the cache unfinalized, and an
    // unfinalized statement keeps the base from closing.
    if (m_cache.contains(sql)) return;
    {
        QVector<sqlite3_stmt*> stmts;
        const QByteArray u = sql.toUtf8();
        const char* p = u.constData();
        const char* end = p + u.size();
        while (p < end) {
            sqlite3_stmt* st = nullptr;
            const char* tail = nullptr;
            if (sqlite3_prepare_v2(m_db, p, int(end - p), &st, &tail) != SQLITE_OK) {
                const QString msg = mensajeDe(m_db, m_nombre);
                for (sqlite3_stmt* s : stmts) sqlite3_finalize(s);
                throw DbError(msg);
            }
            if (st) stmts.append(st);
            if (!tail || tail == p) break;
            p = tail;
        }
        m_cache.insert(sql, stmts);
    }
}

Recordset Servidor::correrTodas(const QVector<sqlite3_stmt*>& stmts, const QVariantList& positional,
                                const QVariantMap& named, const Command* call) {
    Recordset result;
    bool have = false;
    int offset = 0;
    for (sqlite3_stmt* st : stmts) {
        bool cols = false;
        Recordset r = correr(st, positional, offset, named, call, &cols);
        offset += meta(st).posicionales;
        if (cols && !have) {
            result = std::move(r);
            have = true;
        }
    }
    return result;
}

namespace {
int g_generacion = 0;  // grows with every procedure registered
}

Servidor::Plan& Servidor::plan(const Command& command) {
    if (m_generacion != g_generacion) {
        m_planes.clear();
        m_ultimoPlan = nullptr;
        m_generacion = g_generacion;
    }
    // Windows repeat their calls: the last plan is checked first.
    const QString opcion = command.opcion();
    if (m_ultimoPlan && m_ultimaOpcion == opcion &&
        m_ultimoNombre.compare(command.nombre(), Qt::CaseInsensitive) == 0)
        return *m_ultimoPlan;
    Plan& p = buscarPlan(command, opcion);
    m_ultimoPlan = &p;
    m_ultimoNombre = command.nombre();
    m_ultimaOpcion = opcion;
    return p;
}

Servidor::Plan& Servidor::buscarPlan(const Command& command, const QString& opcion) {
    const QString k = clave(command.nombre(), opcion);
    auto it = m_planes.find(k);
    if (it != m_planes.end()) return it->second;
    Catalogo& cat = catalogo();
    Plan p;
    auto cpp = cat.cpp.find(k);
    if (cpp != cat.cpp.end()) {
        p.cpp = &cpp.value();
    } else {
        auto sql = cat.procs.find(k);
        if (sql == cat.procs.end()) {
            if (!cat.nombresProc.contains(command.nombre().toLower()))
                throw DbError(QStringLiteral("No se encontro el procedimiento almacenado '%1'.").arg(command.nombre()));
            throw DbError(QStringLiteral("El procedimiento '%1' no tiene la opcion '%2'.")
                              .arg(command.nombre(), command.opcion()));
        }
        ejecutarPreparacion(sql.value());
        p.stmts = m_cache.value(sql.value());
        p.soloLectura = p.stmts.size() == 1;
        for (sqlite3_stmt* st : p.stmts)
            if (!sqlite3_stmt_readonly(st)) p.soloLectura = false;
    }
    return m_planes.emplace(k, p).first->second;
}

Recordset Servidor::llamar(const Command& command) {
    Plan& p = plan(command);
    if (p.cpp) {
        Llamada ll(*this, command);
        return (*p.cpp)(ll);
    }
    return correrTodas(p.stmts, {}, {}, &command);
}

Recordset Servidor::execute(const Command& command) {
    // A call of one statement that only reads needs no transaction of its own.
    if (m_depth == 0 && command.esProcedimiento()) {
        RevisarLlamada(command);
        Plan& p = plan(command);
        if (p.soloLectura) return correrTodas(p.stmts, {}, {}, &command);
    }
    const bool outer = m_depth == 0;
    if (outer && sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
        throw DbError(mensajeDe(m_db, m_nombre));
    ++m_depth;
    try {
        Recordset rs = command.esProcedimiento()
                           ? llamar(command)
                           : ejecutarSql(TraducirTSql(command.sentencia()), command.valores());
        --m_depth;
        if (outer && sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
            const QString msg = mensajeDe(m_db, m_nombre);
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
            throw DbError(msg);
        }
        return rs;
    } catch (...) {
        --m_depth;
        if (outer) sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

// ---------------------------------------------------------------- registry

void RegistrarProcedimiento(const QString& nombre, const QString& opcion, ProcedimientoCpp fn) {
    Catalogo& c = catalogo();
    c.cpp.insert(clave(nombre, opcion), std::move(fn));
    c.nombresProc.insert(nombre.toLower());
    ++g_generacion;
}

QString CarpetaDatos() { return QDir(orv::CarpetaPrograma()).filePath(QStringLiteral("data")); }

QString ArchivoServidor(const QString& nombre) {
    return QDir(CarpetaDatos()).filePath(nombre + QStringLiteral(".db"));
}

Servidor& ServidorLocal(const QString& nombre) {
    if (!nombreValido(nombre))
        throw DbError(QStringLiteral("Nombre de servidor local no valido: %1").arg(nombre));
    auto& map = servidores();
    const QString key = ArchivoServidor(nombre);
    auto it = map.find(key);
    if (it != map.end()) return *it->second;
    // Once a process, before its first server opens.
    static bool barrida = false;
    if (!barrida) {
        barrida = true;
        BarrerCopiasDemo();
    }
    auto s = std::make_unique<Servidor>(nombre, key);
    Servidor& ref = *s;
    map.emplace(key, std::move(s));
    return ref;
}

void CerrarServidores() {
    orv::OlvidarConexiones();
    servidores().clear();
}

namespace {
// The connections of the database layer keep a server alive; the server
// itself stays open for the process.
class Acceso : public orv::Backend {
public:
    explicit Acceso(Servidor& s) : m_s(s) {}
    Recordset execute(const Command& c) override { return m_s.execute(c); }

private:
    Servidor& m_s;
};
}  // namespace

void Instalar() {
    catalogo();
    orv::RegistrarServidorLocal([](const QString& servidor, const QString&) -> std::shared_ptr<orv::Backend> {
        return std::make_shared<Acceso>(ServidorLocal(servidor.trimmed()));
    });
}

}  // namespace localserver
