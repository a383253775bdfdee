#include "platform/db/backend.h"

#include <QAtomicInt>
#include <QList>
#include <QPair>
#include <QStringList>
#include <functional>
#include <memory>
#include <QSet>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <QRegularExpression>
#include <QFile>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlDriver>
#include <QSqlResult>
#include <QFileInfo>
#include <sql.h>
#include <sqlext.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/base/paths.h"
#include "platform/db/conexion.h"

namespace orv {

namespace {

FabricaServidorLocal& fabricaLocal() {
    static FabricaServidorLocal f;
    return f;
}

ObservadorComandos& observador() {
    static ObservadorComandos o;
    return o;
}

// A kept physical connection, which reports each command it runs.
class Observado : public Backend {
public:
    Observado(std::shared_ptr<Backend> inner, QString servidor)
        : m_inner(std::move(inner)), m_servidor(std::move(servidor)) {}
    Recordset execute(const Command& command) override {
        if (observador()) observador()(m_servidor, command);
        return m_inner->execute(command);
    }
    void tiempoComando(int segundos) override { m_inner->tiempoComando(segundos); }
    bool enlacePerdido() override { return m_inner->enlacePerdido(); }

private:
    std::shared_ptr<Backend> m_inner;
    QString m_servidor;
};

QHash<QString, std::shared_ptr<Backend>>& pool() {
    static QHash<QString, std::shared_ptr<Backend>> p;
    return p;
}

// Removes a password from a driver message, whatever the driver wrote.
QString sinSecretos(QString text) {
    static const QRegularExpression re(QStringLiteral("(PWD|Password)\\s*=[^;]*"),
                                       QRegularExpression::CaseInsensitiveOption);
    text.replace(re, QStringLiteral("\\1=***"));
    return text;
}

// The thread of one ODBC connection. Every call of the driver on that
// connection runs here, so that a caller can stop waiting for a driver that
// does not keep its own time-outs: it asks the driver to cancel and, when
// that does not help either, gives the connection up and leaves the thread
// to finish the call on its own.
class HiloOdbc {
public:
    HiloOdbc() : m_e(std::make_shared<Estado>()) {
        m_hilo = std::thread([e = m_e] {
            for (;;) {
                std::function<void()> tarea;
                {
                    std::unique_lock<std::mutex> l(e->m);
                    e->cv.wait(l, [&] { return e->fin || !e->cola.empty(); });
                    if (e->cola.empty()) return;
                    tarea = std::move(e->cola.front());
                    e->cola.pop_front();
                }
                tarea();
            }
        });
    }
    void poner(std::function<void()> tarea) {
        {
            std::lock_guard<std::mutex> l(m_e->m);
            m_e->cola.push_back(std::move(tarea));
        }
        m_e->cv.notify_all();
    }
    ~HiloOdbc() {
        if (m_hilo.joinable()) terminar(true);
    }
    // Ends the thread once its queued calls are done: waits for it, or,
    // for a thread still held by a driver, lets it end by itself.
    void terminar(bool esperar) {
        {
            std::lock_guard<std::mutex> l(m_e->m);
            m_e->fin = true;
        }
        m_e->cv.notify_all();
        if (esperar)
            m_hilo.join();
        else
            m_hilo.detach();
    }

private:
    struct Estado {
        std::mutex m;
        std::condition_variable cv;
        std::deque<std::function<void()>> cola;
        bool fin = false;
    };
    std::shared_ptr<Estado> m_e;
    std::thread m_hilo;
};

// One call handed to the connection's thread and waited for.
struct Llamada {
    std::mutex m;
    std::condition_variable cv;
    bool hecha = false;
    Recordset resultado;
    std::optional<QString> error;
    SQLHANDLE sentencia = nullptr;  // while the driver runs it: what a cancel names

    void terminar() {
        {
            std::lock_guard<std::mutex> l(m);
            hecha = true;
            sentencia = nullptr;
        }
        cv.notify_all();
    }
};

// How long past its own time-out a driver is given to answer, and then to
// answer a cancel, before the connection is given up.
constexpr int kGraciaMs = 2000;
constexpr int kGraciaCancelMs = 1000;

class OdbcBackend;
// The open connections, for CortarEnlacesOdbc. Never destroyed: a connection
// that an object of static duration holds (the session's connection, the
// kept connections) may close at the process's end after this file's statics.
struct Vivas {
    std::mutex m;
    QSet<OdbcBackend*> conexiones;
};
Vivas& vivas() {
    static Vivas* v = new Vivas;
    return *v;
}
// Registered with std::atexit once the first connection is open.
void cerrarAlSalir();

SQLHANDLE manejador(const QVariant& v) {
    if (!v.isValid() || v.metaType().sizeOf() != sizeof(SQLHANDLE)) return nullptr;
    return *static_cast<const SQLHANDLE*>(v.constData());
}

std::atomic<int> g_preparaciones{0};

// The statements of one connection's command texts, used on the
// connection's thread alone. A text sent again (one call per row of a list,
// as some windows must make) is kept prepared from its second run on, and
// later runs only bind and run it; the last few such texts are kept, the one
// in use last. A text met once is prepared for that run alone (`deUnaVez`
// holds it).
class Preparadas {
public:
    QSqlQuery* de(const QString& conexion, const QString& text, std::shared_ptr<QSqlQuery>& deUnaVez,
                  std::optional<QString>& error) {
        for (qsizetype i = 0; i < m_kept.size(); ++i)
            if (m_kept[i].first == text) {
                if (i != m_kept.size() - 1) m_kept.move(i, m_kept.size() - 1);
                return m_kept.last().second.get();
            }
        auto q = std::make_shared<QSqlQuery>(QSqlDatabase::database(conexion, false));
        q->setForwardOnly(true);
        if (!q->prepare(text)) {
            error = sinSecretos(q->lastError().text());
            return nullptr;
        }
        g_preparaciones.fetch_add(1, std::memory_order_relaxed);
        if (!m_vistos.removeOne(text)) {
            m_vistos.append(text);
            if (m_vistos.size() > kVistos) m_vistos.removeFirst();
            deUnaVez = std::move(q);
            return deUnaVez.get();
        }
        if (m_kept.size() >= kKept) m_kept.removeFirst();
        m_kept.append({text, std::move(q)});
        return m_kept.last().second.get();
    }
    // A statement that failed is prepared afresh next time.
    void olvidar(const QString& text) {
        for (qsizetype i = 0; i < m_kept.size(); ++i)
            if (m_kept[i].first == text) {
                m_kept.removeAt(i);
                return;
            }
    }
    // Before the connection closes.
    void vaciar() {
        m_kept.clear();
        m_vistos.clear();
    }

private:
    static constexpr qsizetype kKept = 8;
    static constexpr qsizetype kVistos = 16;
    QList<QPair<QString, std::shared_ptr<QSqlQuery>>> m_kept;
    QStringList m_vistos;  // texts run once lately
};

class OdbcBackend : public Backend {
public:
    OdbcBackend(const QString& connectionString, int tiempoConexion) {
        static QAtomicInt counter;
        m_name = QStringLiteral("orv-odbc-%1").arg(counter.fetchAndAddRelaxed(1));
        // Opening never waits without a limit: a silent server would freeze
        // the program.
        const int espera = tiempoConexion > 0 ? tiempoConexion : EsperaConexion();
        QString opciones = QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=%1").arg(espera);
        if (tiempoConexion > 0) opciones += QStringLiteral(";SQL_ATTR_CONNECTION_TIMEOUT=%1").arg(tiempoConexion);
        m_tiempo = tiempoConexion;
        const QString nombre = m_name;
        try {
            llamar(espera, [nombre, connectionString, opciones](Llamada& ll) {
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), nombre);
                db.setDatabaseName(connectionString);
                db.setConnectOptions(opciones);
                if (!db.open()) {
                    ll.error = sinSecretos(db.lastError().text());
                    db = QSqlDatabase();
                    QSqlDatabase::removeDatabase(nombre);
                }
            });
        } catch (const DbError& e) {
            cerrarEnHilo();
            throw DbError(QStringLiteral("No se pudo conectar con el servidor: ") + e.texto());
        }
        // Qt's SQL layer keeps its connections in objects of static duration,
        // made for the first connection. A routine registered after them runs
        // at the process's end before they are destroyed: it closes every
        // connection then, whoever still holds it.
        [[maybe_unused]] static const bool alSalir = std::atexit(cerrarAlSalir) == 0;
        std::lock_guard<std::mutex> l(vivas().m);
        vivas().conexiones.insert(this);
    }
    ~OdbcBackend() override {
        {
            std::lock_guard<std::mutex> l(vivas().m);
            vivas().conexiones.remove(this);
        }
        cerrar();
    }

    // Closes the connection on its thread and ends the thread; a command
    // afterwards raises DbError.
    void cerrar() {
        if (m_cerrada) return;
        m_cerrada = true;
        cerrarEnHilo();
    }

    Recordset execute(const Command& command) override {
        if (m_abandonada) throw DbError(QStringLiteral("Se perdio la conexion con el servidor."));
        const int segundos = m_tiempo > 0 ? m_tiempo : EsperaComando();
        const QString nombre = m_name;
        return llamar(segundos, [nombre, command, segundos, preparadas = m_preparadas](Llamada& ll) {
            QString text;
            QVariantList binds;
            if (command.esProcedimiento()) {
                text = QStringLiteral("EXEC ") + command.nombre();
                const auto& ps = command.parametros();
                for (int i = 0; i < ps.size(); ++i) {
                    text += (i == 0 ? QStringLiteral(" @") : QStringLiteral(", @")) + ps[i].nombre +
                            QStringLiteral("=?");
                    binds << ps[i].valor;
                }
            } else {
                text = command.sentencia();
                binds = command.valores();
            }
            std::shared_ptr<QSqlQuery> deUnaVez;
            QSqlQuery* pq = preparadas->de(nombre, text, deUnaVez, ll.error);
            if (!pq) return;
            QSqlQuery& q = *pq;
            // A cancel may name the statement while it runs, never after.
            struct Liberar {
                Llamada& ll;
                ~Liberar() {
                    std::lock_guard<std::mutex> l(ll.m);
                    ll.sentencia = nullptr;
                }
            } liberar{ll};
            if (SQLHANDLE st = manejador(q.result()->handle())) {
                SQLSetStmtAttr(st, SQL_ATTR_QUERY_TIMEOUT, reinterpret_cast<SQLPOINTER>(SQLULEN(segundos)), 0);
                std::lock_guard<std::mutex> l(ll.m);
                ll.sentencia = st;
            }
            for (int i = 0; i < binds.size(); ++i) {
                const QVariant& v = binds[i];
                if (!v.isValid() || v.isNull())
                    q.bindValue(i, QVariant(QMetaType(QMetaType::QString)));
                else if (v.typeId() == QMetaType::QDate)
                    q.bindValue(i, v.toDate().toString(QStringLiteral("yyyy-MM-dd")));
                else
                    q.bindValue(i, v);
            }
            // A statement that failed (or was cancelled) is not kept.
            auto fallo = [&] {
                ll.error = sinSecretos(q.lastError().text());
                q.finish();
                if (!deUnaVez) preparadas->olvidar(text);
            };
            if (!q.exec()) return fallo();
            // The first result set that has columns is the result.
            while (!q.isSelect()) {
                if (!q.nextResult()) {
                    q.finish();
                    return;
                }
            }
            const QSqlRecord rec = q.record();
            QStringList cols;
            for (int i = 0; i < rec.count(); ++i) cols << rec.fieldName(i);
            QVector<QVector<QVariant>> rows;
            while (q.next()) {
                QVector<QVariant> row(rec.count());
                for (int i = 0; i < rec.count(); ++i) {
                    const QVariant v = q.value(i);
                    row[i] = v.isNull() ? QVariant() : v;
                }
                rows.append(std::move(row));
            }
            if (q.lastError().isValid()) return fallo();
            q.finish();
            ll.resultado = Recordset(cols, std::move(rows));
        });
    }

    void tiempoComando(int segundos) override { m_tiempo = qMax(0, segundos); }

    bool enlacePerdido() override {
        if (m_abandonada) return true;
        const QString nombre = m_name;
        auto perdido = std::make_shared<std::atomic<bool>>(true);
        try {
            llamar(1, [nombre, perdido](Llamada&) {
                QSqlDatabase db = QSqlDatabase::database(nombre, false);
                if (!db.isOpen()) return;
                SQLHANDLE dbc = manejador(db.driver()->handle());
                if (!dbc) {
                    *perdido = false;
                    return;
                }
                SQLUINTEGER muerta = SQL_CD_FALSE;
                if (!SQL_SUCCEEDED(SQLGetConnectAttr(dbc, SQL_ATTR_CONNECTION_DEAD, &muerta, 0, nullptr))) return;
                *perdido = muerta == SQL_CD_TRUE;
            });
        } catch (const DbError&) {
            return true;
        }
        return *perdido;
    }

    // Cuts the link under the connection's feet (tests).
    void cortar() {
        if (m_abandonada) return;
        const QString nombre = m_name;
        try {
            llamar(1, [nombre](Llamada&) {
                const QVariant h = QSqlDatabase::database(nombre, false).driver()->handle();
                if (SQLHANDLE dbc = manejador(h)) SQLDisconnect(dbc);
            });
        } catch (const DbError&) {
        }
    }

private:
    void cerrarEnHilo() {
        const QString nombre = m_name;
        m_hilo.poner([nombre, preparadas = m_preparadas] {
            preparadas->vaciar();
            if (!QSqlDatabase::contains(nombre)) return;
            {
                QSqlDatabase db = QSqlDatabase::database(nombre, false);
                db.close();
            }
            QSqlDatabase::removeDatabase(nombre);
        });
        m_hilo.terminar(!m_abandonada);
    }

    // Runs `trabajo` on the connection's thread and waits for it: up to
    // `segundos` and a grace, then asks the driver to cancel, and past a
    // second grace gives the connection up. Raises DbError with the driver's
    // text, or with the time-out's.
    Recordset llamar(int segundos, std::function<void(Llamada&)> trabajo) {
        if (m_cerrada) throw DbError(QStringLiteral("La conexion con el servidor esta cerrada."));
        auto ll = std::make_shared<Llamada>();
        m_hilo.poner([ll, trabajo = std::move(trabajo)] {
            trabajo(*ll);
            ll->terminar();
        });
        std::unique_lock<std::mutex> l(ll->m);
        const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(segundos) +
                            std::chrono::milliseconds(kGraciaMs);
        bool cancelada = false;
        if (!ll->cv.wait_until(l, limite, [&] { return ll->hecha; })) {
            cancelada = true;
            if (ll->sentencia) SQLCancel(ll->sentencia);
            if (!ll->cv.wait_for(l, std::chrono::milliseconds(kGraciaCancelMs), [&] { return ll->hecha; })) {
                // The driver keeps the call: the connection is given up, and
                // its thread ends when the driver lets it go.
                m_abandonada = true;
                throw DbError(QStringLiteral("El servidor no respondio en %1 segundos.").arg(segundos));
            }
        }
        if (ll->error) {
            if (cancelada)
                throw DbError(QStringLiteral("El servidor no respondio en %1 segundos: %2").arg(segundos).arg(*ll->error));
            throw DbError(*ll->error);
        }
        return std::move(ll->resultado);
    }

    // Touched on the connection's thread alone; the calls queued there hold it.
    std::shared_ptr<Preparadas> m_preparadas = std::make_shared<Preparadas>();
    HiloOdbc m_hilo;
    QString m_name;
    int m_tiempo = 0;
    bool m_abandonada = false;
    bool m_cerrada = false;
};

void cerrarAlSalir() {
    QList<OdbcBackend*> todas;
    {
        std::lock_guard<std::mutex> l(vivas().m);
        todas = vivas().conexiones.values();
    }
    for (OdbcBackend* b : todas) b->cerrar();
}

}  // namespace

DestinoConexion LeerCadenaConexion(const QString& cadena) {
    DestinoConexion d;
    for (const QString& part : cadena.split(';')) {
        const int eq = part.indexOf('=');
        if (eq < 0) continue;
        const QString key = part.left(eq).trimmed().toLower();
        const QString value = part.mid(eq + 1);  // the server keeps its blanks
        if (key == QLatin1String("data source"))
            d.servidor = value;
        else if (key == QLatin1String("initial catalog"))
            d.catalogo = value;
        else if (key == QLatin1String("user id"))
            d.usuario = value;
    }
    return d;
}

void RegistrarServidorLocal(FabricaServidorLocal fabrica) { fabricaLocal() = std::move(fabrica); }

void ObservarComandos(ObservadorComandos o) { observador() = std::move(o); }

std::shared_ptr<Backend> BackendPara(const QString& cadena, int tiempoConexion) {
    auto& p = pool();
    auto it = p.find(cadena);
    if (it != p.end()) return it.value();
    const DestinoConexion d = LeerCadenaConexion(cadena);
    std::shared_ptr<Backend> inner;
    if (d.servidor.startsWith(QLatin1String("local:"))) {
        if (!fabricaLocal()) throw DbError(QStringLiteral("El servidor local no esta disponible."));
        inner = fabricaLocal()(d.servidor.mid(6), d.catalogo);
    } else {
        if (d.servidor.trimmed().isEmpty())
            throw DbError(QStringLiteral("No se indico el servidor de la base de datos."));
        inner = AbrirOdbc(CadenaOdbc(d, ClaveBaseDatos()), tiempoConexion);
    }
    auto b = std::make_shared<Observado>(inner, d.servidor);
    p.insert(cadena, b);
    return b;
}

void OlvidarConexion(const QString& cadena) { pool().remove(cadena); }

int EsperaConexion() {
    bool ok = false;
    const int s = qEnvironmentVariableIntValue("ORVANTA_ESPERA_CONEXION", &ok);
    return ok && s > 0 ? s : 15;
}

int EsperaComando() {
    bool ok = false;
    const int s = qEnvironmentVariableIntValue("ORVANTA_ESPERA_COMANDO", &ok);
    return ok && s > 0 ? s : 30;
}

int PreparacionesOdbc() { return g_preparaciones.load(std::memory_order_relaxed); }

void CortarEnlacesOdbc() {
    QList<OdbcBackend*> todas;
    {
        std::lock_guard<std::mutex> l(vivas().m);
        todas = vivas().conexiones.values();
    }
    for (OdbcBackend* b : todas) b->cortar();
}

void OlvidarConexiones() {
    Conexion.olvidar();
    ConexionCentral.olvidar();
    pool().clear();
}

std::shared_ptr<Backend> AbrirOdbc(const QString& odbcConnectionString, int tiempoConexion) {
    return std::make_shared<OdbcBackend>(odbcConnectionString, tiempoConexion);
}

QString CadenaOdbc(const DestinoConexion& d, const QString& password) {
    const QString driver = qEnvironmentVariable("ORVANTA_ODBC_DRIVER", QStringLiteral("FreeTDS"));
    // Braces keep a value with ';' or blanks in one piece (only then: not
    // every driver reads them).
    auto braced = [](const QString& v) {
        static const QRegularExpression especial(QStringLiteral("[;{}=]|^\\s|\\s$"));
        if (!v.contains(especial)) return v;
        QString e = v;
        e.replace('}', QStringLiteral("}}"));
        return '{' + e + '}';
    };
    QString servidor = d.servidor;
    QString puerto = QStringLiteral("1433");
    static const QRegularExpression conPuerto(QStringLiteral("^(.*\\S)\\s*,\\s*(\\d{1,5})\\s*$"));
    const auto m = conPuerto.match(servidor);
    if (m.hasMatch()) {
        servidor = m.captured(1);
        puerto = m.captured(2);
    }
    return QStringLiteral("DRIVER=") + braced(driver) + QStringLiteral(";SERVER=") + braced(servidor) +
           QStringLiteral(";DATABASE=") + braced(d.catalogo) + QStringLiteral(";UID=") +
           braced(d.usuario) + QStringLiteral(";PWD=") + braced(password) +
           QStringLiteral(";TDS_Version=7.4;Port=") + puerto;
}

QString ClaveBaseDatos() {
    const QString env = qEnvironmentVariable("ORVANTA_DB_PASSWORD");
    if (!env.isEmpty()) return env;
    const QString path =
        qEnvironmentVariable("ORVANTA_DB_PASSWORD_FILE", ArchivoPrograma(QStringLiteral("db.secret")));
    QFile f(path);
    if (!f.exists()) return QString();
    // Another user's file, or one in a folder others may write, could hand
    // this program a password of their choosing.
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || st.st_uid != ::geteuid())
        throw DbError(QStringLiteral("El archivo de la clave de la base de datos debe pertenecer al usuario que "
                                     "ejecuta el programa: ") +
                      path);
    const QString carpeta = QFileInfo(path).absolutePath();
    struct stat sc {};
    if (::stat(QFile::encodeName(carpeta).constData(), &sc) != 0 ||
        (sc.st_uid != ::geteuid() && sc.st_uid != 0) ||
        ((sc.st_mode & (S_IWGRP | S_IWOTH)) && !(sc.st_mode & S_ISVTX)))
        throw DbError(QStringLiteral("La carpeta del archivo de la clave de la base de datos no debe poder ser "
                                     "modificada por otros usuarios: ") +
                      carpeta);
    const auto perms = f.permissions();
    if (perms & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup |
                 QFileDevice::WriteOther))
        throw DbError(QStringLiteral("El archivo de la clave de la base de datos debe ser legible solo "
                                     "por su dueño: ") +
                      path);
    if (!f.open(QIODevice::ReadOnly)) return QString();
    return QString::fromUtf8(f.readLine()).trimmed();
}

}  // namespace orv
