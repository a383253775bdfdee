// The families of procedures written in C++, and the preparation of a fresh
// program folder. Each family's SQL (schema, demo data, procedures) lives in
// localserver/families/<family>.sql; its C++ procedures, when it has any, in
// localserver/<family>.cpp with a Registrar<Family>() function called below.
#include <QFile>
#include <QFileInfo>

#include "localserver/server.h"
#include "platform/base/ini.h"
#include "platform/base/paths.h"

namespace localserver {

void RegistrarUsuarios();   // usuarios.cpp: users, menu, permissions, version
void RegistrarConsultas();  // consultas.cpp: the lookups' catalogs
void RegistrarOrdenes();    // ordenes.cpp: purchase orders
void RegistrarOrdenesEditor();  // ordenes_editor.cpp: an order's lines
void RegistrarSeguimientos();   // seguimientos.cpp: the import follow-up board
void RegistrarOrdenesConsulta();  // ordenes_consulta.cpp: statuses, imports, intercompany
void RegistrarPlantillasZandor();  // plantillas_zandor.cpp: the customer template
void RegistrarProrrateos();  // prorrateos.cpp: the spreading of an apportionment's expenses
void RegistrarWmsIngresos();  // wms_ingresos.cpp: warehouse receipts and check lists
void RegistrarWmsLocales();   // wms_locales.cpp: local purchases and the bonded warehouse
void RegistrarCorrelativos();  // correlativos.cpp: the document counters
void RegistrarRequisiciones();  // requisiciones.cpp: the creation of a requisition

void RegistrarFamilias() {
    RegistrarUsuarios();
    RegistrarConsultas();
    RegistrarOrdenes();
    RegistrarOrdenesEditor();
    RegistrarSeguimientos();
    RegistrarOrdenesConsulta();
    RegistrarPlantillasZandor();
    RegistrarProrrateos();
    RegistrarWmsIngresos();
    RegistrarWmsLocales();
    RegistrarCorrelativos();
    RegistrarRequisiciones();
}

bool PrepararCarpeta(const QList<orv::EntradaINI>& otras) {
    Instalar();
    for (const QString& s : {QStringLiteral("OrvantaOne"), QStringLiteral("Agencia02")}) ServidorLocal(s);
    const QString ini = orv::ArchivoPrograma(QStringLiteral("Pelk.ini"));
    orv::BorrarTemporalesINI(ini);
    // Written whole at once, so a Pelk.ini that is there is complete. An
    // empty one (what an older version's first start, stopped before it
    // wrote anything into it, left) holds nothing and is written too.
    if (QFile::exists(ini) && QFileInfo(ini).size() > 0) return false;
    const QString sec = QStringLiteral("CONEXION1");
    QList<orv::EntradaINI> entradas{
        {QStringLiteral("GENERAL"), QStringLiteral("CONEXIONES"), QStringLiteral("1")},
        {sec, QStringLiteral("NOMBRE"), QStringLiteral("ORVANTA DEMO (SERVIDOR LOCAL)")},
        {sec, QStringLiteral("SERVER"), QStringLiteral("local:OrvantaOne")},
        {sec, QStringLiteral("DATABASE"), QStringLiteral("OrvantaOne")},
        {sec, QStringLiteral("WS1"), QString()},
        {sec, QStringLiteral("WS2"), QString()},
        {sec, QStringLiteral("WEBSERVICE"), QStringLiteral("0")},
    };
    entradas += otras;
    return orv::CrearINI(ini, entradas);
}

}  // namespace localserver
