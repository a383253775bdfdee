#include "localserver/server.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QRegularExpression>
#include <map>
#include <sqlite3.h>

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

Catalogo& catalogo() {
    static Catalogo c;
    static bool cargado = false;
    if (cargado) return c;
    cargado = true;
    initFamilias();
    QStringList files;
    QDirIterator it(QStringLiteral(":/localserver/families"));
    while (it.hasNext()) files << it.next();
    files.sort();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    c.servidoresDemo << QStringLiteral("OrvantaOne");
    static const QRegularExpression marca(QStringLiteral("^--\\s*@(\\w+)\\s*(.*)$"));
    for (const QString& path : files) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) continue;
        const QByteArray bytes = f.readAll();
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

void fnGetDate(sqlite3_context* ctx, int, sqlite3_value**) {
    const QByteArray now =
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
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

QString mensaje(sqlite3* db) { return QString::fromUtf8(sqlite3_errmsg(db)); }

std::map<QString, std::unique_ptr<Servidor>>& servidores() {
    static std::map<QString, std::unique_ptr<Servidor>> s;
    return s;
}

bool nombreValido(const QString& n) {
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9_\\-]{1,64}$"));
    return re.match(n).hasMatch();
}

}  // namespace

// ---------------------------------------------------------------- passwords

QString HashClave(const QString& clave) {
    QByteArray salt(16, '\0');
    for (char& ch : salt) ch = char(QRandomGenerator::system()->bounded(256));
    const int iter = 20000;
    // PBKDF2-HMAC-SHA256, one block.
    QByteArray block = salt + QByteArray::fromHex("00000001");
    QByteArray u = QMessageAuthenticationCode::hash(block, clave.toUtf8(), QCryptographicHash::Sha256);
    QByteArray out = u;
    for (int i = 1; i < iter; ++i) {
        u = QMessageAuthenticationCode::hash(u, clave.toUtf8(), QCryptographicHash::Sha256);
        for (int k = 0; k < out.size(); ++k) out[k] = char(out[k] ^ u[k]);
    }
    return QStringLiteral("pbkdf2-sha256$%1$%2$%3")
        .arg(iter)
        .arg(QString::fromLatin1(salt.toHex()), QString::fromLatin1(out.toHex()));
}

bool VerificarClave(const QString& clave, const QString& guardada) {
    const QStringList parts = guardada.split('$');
    if (parts.size() != 4 || parts[0] != QLatin1String("pbkdf2-sha256")) return false;
    const int iter = parts[1].toInt();
    if (iter <= 0 || iter > 10000000) return false;
    const QByteArray salt = QByteArray::fromHex(parts[2].toLatin1());
    const QByteArray expected = QByteArray::fromHex(parts[3].toLatin1());
    QByteArray u = QMessageAuthenticationCode::hash(salt + QByteArray::fromHex("00000001"), clave.toUtf8(),
                                                    QCryptographicHash::Sha256);
    QByteArray out = u;
    for (int i = 1; i < iter; ++i) {
        u = QMessageAuthenticationCode::hash(u, clave.toUtf8(), QCryptographicHash::Sha256);
        for (int k = 0; k < out.size(); ++k) out[k] = char(out[k] ^ u[k]);
    }
    if (out.size() != expected.size()) return false;
    unsigned char diff = 0;
    for (int k = 0; k < out.size(); ++k) diff |= static_cast<unsigned char>(out[k] ^ expected[k]);
    return diff == 0;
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

qint64 Llamada::ultimoId() const { return m_srv.ultimoId(); }

Recordset Fila(const QStringList& columns, const QVariantList& values) {
    QVector<QVariant> row(values.begin(), values.end());
    return Recordset(columns, {row});
}

// ---------------------------------------------------------------- Servidor

Servidor::Servidor(const QString& nombre, const QString& archivo) : m_nombre(nombre), m_archivo(archivo) {
    Catalogo& cat = catalogo();
    for (int intento = 0; intento < 2; ++intento) {
        QDir().mkpath(QFileInfo(m_archivo).absolutePath());
        // A new server starts as a copy of the demo database made by the
        // same family files, when this machine has made one before.
        if (!QFile::exists(m_archivo) && !plantilla().isEmpty()) QFile::copy(plantilla(), m_archivo);
        const bool nuevo = !QFile::exists(m_archivo);
        if (sqlite3_open_v2(m_archivo.toUtf8().constData(), &m_db,
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                            nullptr) != SQLITE_OK) {
            const QString msg = mensaje(m_db);
            sqlite3_close(m_db);
            m_db = nullptr;
            throw DbError(QStringLiteral("No se pudo abrir el servidor local %1: %2").arg(nombre, msg));
        }
        sqlite3_busy_timeout(m_db, 10000);
        sqlite3_exec(m_db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=OFF;",
                     nullptr, nullptr, nullptr);
        registrarFunciones(m_db);
        ejecutarSql(QStringLiteral("ATTACH DATABASE ? AS SISTEMA_RUX"),
                    {QDir(QFileInfo(m_archivo).absolutePath()).filePath(QStringLiteral("SISTEMA_RUX.db"))});
        // The system database's tables exist whichever server made it.
        for (const QString& sql : cat.sistema) {
            char* err = nullptr;
            sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &err);
            sqlite3_free(err);
        }
        if (nuevo) {
            crear();
            guardarPlantilla();
            return;
        }
        // A database made by other family files is made again.
        Recordset rs;
        try {
            rs = ejecutarSql(QStringLiteral("SELECT valor FROM _orvanta_meta WHERE clave='huella'"));
        } catch (const DbError&) {
        }
        if (!rs.vacio() && rs.valor(0, 0).str() == cat.huella) return;
        for (auto it = m_cache.begin(); it != m_cache.end(); ++it)
            for (sqlite3_stmt* st : it.value()) sqlite3_finalize(st);
        m_cache.clear();
        m_meta.clear();
        m_planes.clear();
        m_ultimoPlan = nullptr;
        sqlite3_close(m_db);
        m_db = nullptr;
        QFile::remove(m_archivo);
        QFile::remove(m_archivo + QStringLiteral("-wal"));
        QFile::remove(m_archivo + QStringLiteral("-shm"));
    }
}

Servidor::~Servidor() {
    for (auto it = m_cache.begin(); it != m_cache.end(); ++it)
        for (sqlite3_stmt* st : it.value()) sqlite3_finalize(st);
    if (m_db) sqlite3_close(m_db);
}

QString Servidor::plantilla() const {
    // In the user's own cache folder: a shared temporary folder would let
    // another user of the workstation hand us a database of their making.
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (cache.isEmpty()) return QString();
    return QDir(cache).filePath(
        QStringLiteral("orvanta-compras/demo-%1/%2.db").arg(catalogo().huella.left(16), m_nombre));
}

void Servidor::guardarPlantilla() {
    const QString destino = plantilla();
    if (destino.isEmpty() || QFile::exists(destino)) return;
    QDir().mkpath(QFileInfo(destino).absolutePath());
    const QString temporal = destino + QStringLiteral(".%1.tmp").arg(QCoreApplication::applicationPid());
    QFile::remove(temporal);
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
        sqlite3_stmt* st = preparar(QStringLiteral("INSERT OR REPLACE INTO _orvanta_meta VALUES ('huella', ?)"));
        const QByteArray h = cat.huella.toUtf8();
        sqlite3_bind_text(st, 1, h.constData(), int(h.size()), SQLITE_TRANSIENT);
        sqlite3_step(st);
        sqlite3_reset(st);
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
        throw DbError(mensaje(m_db));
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
        const QString msg = mensaje(m_db);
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

void Servidor::ejecutarPreparacion(const QString& sql) {
    {
        QVector<sqlite3_stmt*> stmts;
        const QByteArray u = sql.toUtf8();
        const char* p = u.constData();
        const char* end = p + u.size();
        while (p < end) {
            sqlite3_stmt* st = nullptr;
            const char* tail = nullptr;
            if (sqlite3_prepare_v2(m_db, p, int(end - p), &st, &tail) != SQLITE_OK) {
                const QString msg = mensaje(m_db);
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
        Plan& p = plan(command);
        if (p.soloLectura) return correrTodas(p.stmts, {}, {}, &command);
    }
    const bool outer = m_depth == 0;
    if (outer && sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
        throw DbError(mensaje(m_db));
    ++m_depth;
    try {
        Recordset rs = command.esProcedimiento()
                           ? llamar(command)
                           : ejecutarSql(TraducirTSql(command.sentencia()), command.valores());
        --m_depth;
        if (outer && sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
            const QString msg = mensaje(m_db);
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
