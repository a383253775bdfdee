#include "platform/db/backend.h"

#include <QAtomicInt>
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

class OdbcBackend : public Backend {
public:
    OdbcBackend(const QString& connectionString, int tiempoConexion) {
        static QAtomicInt counter;
        m_name = QStringLiteral("orv-odbc-%1").arg(counter.fetchAndAddRelaxed(1));
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), m_name);
        db.setDatabaseName(connectionString);
        // Opening never waits without a limit: a silent server would freeze
        // the program. The caller's time-out also bounds the link's other
        // requests; with none, they keep no limit.
        QString opciones = QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=%1")
                               .arg(tiempoConexion > 0 ? tiempoConexion : EsperaConexion());
        if (tiempoConexion > 0) opciones += QStringLiteral(";SQL_ATTR_CONNECTION_TIMEOUT=%1").arg(tiempoConexion);
        db.setConnectOptions(opciones);
        m_tiempo = tiempoConexion;
        if (!db.open()) {
            const QString msg = sinSecretos(db.lastError().text());
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(m_name);
            throw DbError(QStringLiteral("No se pudo conectar con el servidor: ") + msg);
        }
    }
    ~OdbcBackend() override {
        m_preparadas.clear();
        {
            QSqlDatabase db = QSqlDatabase::database(m_name, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_name);
    }

    Recordset execute(const Command& command) override {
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
        QSqlQuery& q = preparada(text, deUnaVez);
        if (SQLHANDLE st = manejador(q.result()->handle()))
            SQLSetStmtAttr(st, SQL_ATTR_QUERY_TIMEOUT, reinterpret_cast<SQLPOINTER>(SQLULEN(m_tiempo)), 0);
        for (int i = 0; i < binds.size(); ++i) {
            const QVariant& v = binds[i];
            if (!v.isValid() || v.isNull())
                q.bindValue(i, QVariant(QMetaType(QMetaType::QString)));
            else if (v.typeId() == QMetaType::QDate)
                q.bindValue(i, v.toDate().toString(QStringLiteral("yyyy-MM-dd")));
            else
                q.bindValue(i, v);
        }
        if (!q.exec()) {
            const QString msg = sinSecretos(q.lastError().text());
            if (!deUnaVez) m_preparadas.removeLast();
            throw DbError(msg);
        }
        // The first result set that has columns is the result.
        while (!q.isSelect()) {
            if (!q.nextResult()) {
                q.finish();
                return Recordset();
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
        q.finish();
        return Recordset(cols, std::move(rows));
    }

    void tiempoComando(int segundos) override { m_tiempo = qMax(0, segundos); }

    bool enlacePerdido() override {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        if (!db.isOpen()) return true;
        SQLHANDLE dbc = manejador(db.driver()->handle());
        if (!dbc) return false;
        SQLUINTEGER muerta = SQL_CD_FALSE;
        if (!SQL_SUCCEEDED(SQLGetConnectAttr(dbc, SQL_ATTR_CONNECTION_DEAD, &muerta, 0, nullptr))) return true;
        return muerta == SQL_CD_TRUE;
    }

private:
    // The statement of a command's text. A text sent again (one call per row
    // of a list, as some windows must make) is kept prepared from its second
    // run on, and later runs only bind and run it; the last few such texts
    // are kept, the one in use last. A text met once is prepared for that
    // run alone (`deUnaVez` holds it).
    QSqlQuery& preparada(const QString& text, std::shared_ptr<QSqlQuery>& deUnaVez) {
        for (qsizetype i = 0; i < m_preparadas.size(); ++i)
            if (m_preparadas[i].first == text) {
                if (i != m_preparadas.size() - 1) m_preparadas.move(i, m_preparadas.size() - 1);
                return *m_preparadas.last().second;
            }
        auto q = std::make_shared<QSqlQuery>(QSqlDatabase::database(m_name, false));
        q->setForwardOnly(true);
        if (!q->prepare(text)) throw DbError(sinSecretos(q->lastError().text()));
        if (!m_vistos.removeOne(text)) {
            m_vistos.append(text);
            if (m_vistos.size() > kVistos) m_vistos.removeFirst();
            deUnaVez = std::move(q);
            return *deUnaVez;
        }
        if (m_preparadas.size() >= kPreparadas) m_preparadas.removeFirst();
        m_preparadas.append({text, std::move(q)});
        return *m_preparadas.last().second;
    }

    static SQLHANDLE manejador(const QVariant& v) {
        if (!v.isValid() || v.metaType().sizeOf() != sizeof(SQLHANDLE)) return nullptr;
        return *static_cast<const SQLHANDLE*>(v.constData());
    }

    static constexpr qsizetype kPreparadas = 8;
    static constexpr qsizetype kVistos = 16;
    QString m_name;
    int m_tiempo = 0;
    QList<QPair<QString, std::shared_ptr<QSqlQuery>>> m_preparadas;
    QStringList m_vistos;  // texts run once lately
};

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
