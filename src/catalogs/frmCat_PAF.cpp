/*
 * Ports, airports and borders: a list read when it loads and an editor for one entry. The list
 * calls ruxGetPAF option "A" and then rewrites the type column from the stored letter to a word,
 * both on load and on each GetPAF reread. The editor gets the entry id through its Tag, reads it
 * with option "B" and writes through ruxSetPaf ("A" insert, "B" update). The country is held as
 * the Tag of its box, and the type is one of three radio buttons mapped to the letters P, A and F.
 */
#include "catalogs/frmCat_PAF.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidgetItem>

#include "catalogs/consultaPais.h"
#include "core/session.h"
#include "platform/base/valnumero.h"
#include "platform/db/conexion.h"
#include "platform/ui/controls/listview.h"
#include "platform/ui/seam.h"

namespace orv {

namespace {

// The index matches the oTipo radio index: 0 is P (Puerto), 1 is A (Aeropuerto), 2 is F
// (Frontera). LeerRegistro and TipoElegido both rely on this order.
const char* const kTiposPAF[3] = {"P", "A", "F"};

// Any other letter, including lowercase or empty, gives an empty string, so that row's type shows
// blank.
QString PalabraTipo(const QString& letra) {
    if (letra == QLatin1String("A")) return QStringLiteral("AEROPUERTO");
    if (letra == QLatin1String("F")) return QStringLiteral("FRONTERA");
    if (letra == QLatin1String("P")) return QStringLiteral("PUERTO");
    return QString();
}

}  // namespace

frmCat_PAFCon::frmCat_PAFCon()
    : ListaCatalogo({
          .clase = QStringLiteral("frmCat_PAFCon"),
          .caption = QStringLiteral("Puertos, Aeropuertos y Fronteras"),
          .titulo = QStringLiteral("•  Puertos, Aeropuertos y Fronteras"),
          .lectura = LecturaLista::AlCargar,
          .leer = [](const QString&) { return Command::proc(QStringLiteral("ruxGetPAF")).p(QStringLiteral("Opcion"), "A"); },
          .columnas = {{QStringLiteral("IdPAF"), QStringLiteral("IdPAF"), 0},
                       {QStringLiteral("PAF"), QStringLiteral("PAF"), 3500},
                       {QStringLiteral("Tipo"), QStringLiteral("Tipo"), 2000},
                       {QStringLiteral("Pais"), QStringLiteral("IdPais"), 2500}},
          .editor = QStringLiteral("frmCat_PAFData"),
          .cajaId = QString(),  // the editor's Tag takes the id
          .marcador = QString(),
          .tamano = QSize(8800, 6000),
      }) {}

// Leer refills the items with the stored letters, so the words are applied after every read. A
// second pass on the same items would blank them, since "PUERTO" is not a known letter.
void frmCat_PAFCon::Cargar() {
    ListaCatalogo::Cargar();
    PalabrasTipo();
}

void frmCat_PAFCon::GetPAF() {
    Leer();
    PalabrasTipo();
}

// The type column shows the word of the stored letter, compared exactly.
void frmCat_PAFCon::PalabrasTipo() {
    // Items are taken from 1 to ListItems(); sub-item 2 is the Tipo column (after IdPAF and PAF).
    for (int i = 1; i <= lvData->ListItems(); ++i) {
        QTreeWidgetItem* it = lvData->Item(i);
        lvData->setSubItem(it, 2, PalabraTipo(ListView::SubItem(it, 2)));
    }
}

frmCat_PAFData::frmCat_PAFData()
    : EditorCatalogo({
          .clase = QStringLiteral("frmCat_PAFData"),
          .caption = QStringLiteral("Puertos, Aeropuertos y Fronteras"),
          .titulo = QString(),
          .lista = QStringLiteral("frmCat_PAFCon"),
          .cajaId = QString(),
          .campos = {{QStringLiteral("PAF"), QStringLiteral("Nombre:"), 100, Mayusculas | SeleccionarTodo},
                     {QStringLiteral("CodigoIntl"), QStringLiteral("Codigo Intl.:"), 50, Mayusculas | SeleccionarTodo, {}, 2500},
                     {QStringLiteral("Aduana"), QStringLiteral("Aduana:"), 100, Mayusculas | SeleccionarTodo},
                     {QStringLiteral("CodigoAduana"), QStringLiteral("Codigo Aduana:"), 50, Mayusculas | SeleccionarTodo, {}, 2500},
                     {QStringLiteral("IdPais"), QStringLiteral("Pais:"), 100}},
          .respuesta = Respuesta::Ninguna,
          .tituloError = QStringLiteral("Error"),
          .tras = TrasGrabar::Cerrar,
          .lectorLista = QStringLiteral("GetPAF"),
          .leerUnaVez = true,
          .tamano = QSize(7000, 3900),
      }) {
    // The country box is prepared for lookup; the chosen country's id lives in its Tag and its
    // name in its text.
    IdPais = caja(QStringLiteral("IdPais"));
    PrepararCajaPais(this, IdPais);

    auto* fila = new QHBoxLayout;
    fila->addWidget(new QLabel(QStringLiteral("Tipo:"), this));
    auto* grupo = new QButtonGroup(this);
    const char* const captions[3] = {"Puerto", "Aeropuerto", "Frontera"};
    // The button group makes the three radios exclusive, with ids 0 to 2 matching kTiposPAF.
    for (int i = 0; i < 3; ++i) {
        oTipo[i] = new QRadioButton(QString::fromLatin1(captions[i]), this);
        oTipo[i]->setObjectName(QStringLiteral("oTipo(%1)").arg(i));
        grupo->addButton(oTipo[i], i);
        fila->addWidget(oTipo[i]);
    }
    fila->addStretch(1);
    zona()->addLayout(fila);

    btActualizar->setObjectName(QStringLiteral("cGrabar"));
    btActualizar->setText(QStringLiteral("Aceptar"));
    btActualizar->setToolTip(QStringLiteral("Guardar Cambios"));
    btRegresar->setObjectName(QStringLiteral("cCancelar"));
    btRegresar->setText(QStringLiteral("Cancelar"));
    btRegresar->setToolTip(QStringLiteral("Cancelar y Regresar al Listado"));
}

// Option "B" reads the entry whose id is the Tag set by the list.
void frmCat_PAFData::LeerRegistro() {
    Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetPaf"))
                                .p(QStringLiteral("Opcion"), "B")
                                .p(QStringLiteral("IdPaf"), qint64(ValNumero(Tag))));
    if (rs.vacio()) {
        // Removed since the list was read.
        MsgBox(QStringLiteral("No se encontro el registro"), QStringLiteral("Error"), MsgIcon::Information);
        // The close is queued, so it runs from the event loop after this read returns rather than
        // inside it.
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
        return;
    }
    caja(QStringLiteral("PAF"))->setText(rs[QStringLiteral("PAF")].str());
    caja(QStringLiteral("CodigoIntl"))->setText(rs[QStringLiteral("CODIGOINTL")].str());
    caja(QStringLiteral("Aduana"))->setText(rs[QStringLiteral("ADUANA")].str());
    caja(QStringLiteral("CodigoAduana"))->setText(rs[QStringLiteral("CODIGOADUANA")].str());
    // The country id goes to the box's Tag, used by validation and Escritura, and the name is only
    // displayed.
    SetTag(IdPais, rs[QStringLiteral("IDPAIS")].str());
    IdPais->setText(rs[QStringLiteral("PAIS")].str());
    // The letter is compared exactly; if it matches none of the three, no radio is checked and
    // saving will demand a type.
    const QString tipo = rs[QStringLiteral("TIPO")].str();
    for (int i = 0; i < 3; ++i)
        if (tipo == QLatin1String(kTiposPAF[i])) oTipo[i]->setChecked(true);
}

QString frmCat_PAFData::TipoElegido() const {
    for (int i = 0; i < 3; ++i)
        if (oTipo[i]->isChecked()) return QLatin1String(kTiposPAF[i]);
    // An empty result means no type is chosen, which Validaciones rejects.
    return QString();
}

QList<Validacion> frmCat_PAFData::Validaciones() {
    // Each check returns true on failure: the name is required, the country's Tag must be
    // non-blank (its displayed name is not checked), and a type must be chosen.
    return {Vacio(QStringLiteral("PAF"), QStringLiteral("El nombre es un campo obligatorio"), QStringLiteral("Error")),
            {[this] { return orv::Tag(IdPais).trimmed().isEmpty(); }, QStringLiteral("El pais es un campo obligatorio"),
             QStringLiteral("Error")},
            {[this] { return TipoElegido().isEmpty(); }, QStringLiteral("Debe seleccionar un tipo"), QStringLiteral("Error")}};
}

Command frmCat_PAFData::Escritura() {
    Command c = Command::proc(QStringLiteral("ruxSetPaf"));
    // New entries send "A" without an id; existing ones send "B" with the numeric Tag. Both carry
    // the four boxes, the country id, the type letter and the user.
    if (NuevoRegistro == -1)
        c.p(QStringLiteral("Opcion"), "A");
    else
        c.p(QStringLiteral("Opcion"), "B").p(QStringLiteral("IdPaf"), qint64(ValNumero(Tag)));
    return c.p(QStringLiteral("Paf"), caja(QStringLiteral("PAF"))->text())
        .p(QStringLiteral("CodigoIntl"), caja(QStringLiteral("CodigoIntl"))->text())
        .p(QStringLiteral("Aduana"), caja(QStringLiteral("Aduana"))->text())
        .p(QStringLiteral("CodigoAduana"), caja(QStringLiteral("CodigoAduana"))->text())
        .p(QStringLiteral("IdPais"), orv::Tag(IdPais))
        .p(QStringLiteral("Tipo"), TipoElegido())
        .p(QStringLiteral("IdUsuario"), UsuarioActual);
}

}  // namespace orv
