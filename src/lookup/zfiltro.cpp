/*
 * A filter dialog for one column of another window's grid (GridFiltro and ColumnaFiltro). Cargar
 * shows only the page that matches the column's data type: dates, text or true/false. Filtrar then
 * hides each data row that fails the test and marks the column heading with [F]. Rows are only
 * ever hidden here, so repeated filters narrow the grid further. LeerFechaCelda turns the date
 * texts of grid cells into QDate values for the date test.
 */
#include "lookup/zfiltro.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

#include "core/funciones.h"
#include "lookup/comun.h"
#include "platform/ui/consulta.h"
#include "platform/ui/controls/grid.h"
#include "platform/ui/forma.h"

namespace orv {

namespace {

// Put in front of the heading of a filtered column, and only once, however many times the column
// is filtered.
const QString kMarca = QStringLiteral("[F]");

// The captions of the filter pages: bold MS Sans Serif 8.25.
QFont FuenteRotulo() {
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(8.25);
    f.setBold(true);
    return f;
}

}  // namespace

// Returns an invalid QDate when nothing matches. The first ten characters are tried as
// year-month-day, so a value that carries a time still parses. Then day/month/year with slashes or
// dashes is tried, and last a day, month name and year form.
QDate LeerFechaCelda(const QString& texto) {
    const QString t = texto.trimmed();
    if (t.isEmpty()) return {};
    QDate d = QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
    if (d.isValid()) return d;
    for (const char* f : {"dd/MM/yyyy", "d/M/yyyy", "dd-MM-yyyy", "d-M-yyyy"}) {
        d = QDate::fromString(t, QString::fromLatin1(f));
        if (d.isValid()) return d;
    }
    // The month-name form needs exactly three dash-separated parts, with the month as the middle
    // part.
    const QStringList partes = t.split(QLatin1Char('-'));
    if (partes.size() != 3) return {};
    static const QStringList es = {"ene", "feb", "mar", "abr", "may", "jun", "jul", "ago", "sep", "oct", "nov", "dic"};
    static const QStringList en = {"jan", "feb", "mar", "apr", "may", "jun", "jul", "aug", "sep", "oct", "nov", "dec"};
    const QString m = partes[1].left(3).toLower();
    // indexOf returns -1 when absent, so 0 means not found. Spanish is tried first, then English.
    // For example, ago or aug both give month 8.
    int mes = int(es.indexOf(m)) + 1;
    if (mes == 0) mes = int(en.indexOf(m)) + 1;
    bool okD = false, okA = false;
    const int dia = partes[0].toInt(&okD);
    const int anio = partes[2].toInt(&okA);
    if (mes == 0 || !okD || !okA) return {};
    // Qt makes a day that is out of range for the month (say 31 with month 2) an invalid date,
    // which Filtrar hides.
    return QDate(anio, mes, dia);
}

zFiltro::zFiltro() : Ventana(QStringLiteral("zFiltro")) {
    setWindowTitle(QStringLiteral("Filtros"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    SSTab1 = new Tabs(QStringLiteral("SSTab1"), this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->setGeometry(tw(120), tw(120), tw(4335), tw(2175));
    // Page 0 holds the date range, page 1 the text and page 2 the true/false choice. All three
    // share the caption Filtros.
    QWidget* t0 = SSTab1->AgregarTab(QStringLiteral("Filtros"));
    QWidget* t1 = SSTab1->AgregarTab(QStringLiteral("Filtros"));
    QWidget* t2 = SSTab1->AgregarTab(QStringLiteral("Filtros"));
    // Positions in the design count from the tab control's top, tabs included.
    const int arriba = 360;

    Rotulo(t0, QStringLiteral("Fecha Inicial:"), {240, 720 - arriba, 1400, 375})->setFont(FuenteRotulo());
    fInicial = new DatePicker(QStringLiteral("fInicial"), t0);
    fInicial->setObjectName(QStringLiteral("fInicial"));
    fInicial->setGeometry(tw(1680), tw(720 - arriba), tw(1815), tw(375));
    Rotulo(t0, QStringLiteral("Fecha Final:"), {240, 1320 - arriba, 1400, 375})->setFont(FuenteRotulo());
    fFinal = new DatePicker(QStringLiteral("fFinal"), t0);
    fFinal->setObjectName(QStringLiteral("fFinal"));
    fFinal->setGeometry(tw(1680), tw(1320 - arriba), tw(1815), tw(375));

    Rotulo(t1, QStringLiteral("Texto a Filtrar:"), {240, 600 - arriba, 3855, 375})->setFont(FuenteRotulo());
    Texto = new QLineEdit(t1);
    Texto->setObjectName(QStringLiteral("Texto"));
    Texto->setGeometry(tw(240), tw(1080 - arriba), tw(3855), tw(375));

    Check1 = new QCheckBox(t2);
    Check1->setObjectName(QStringLiteral("Check1"));
    // Check1 and Check2 are disabled and never read. Only the radio buttons opF and opT decide the
    // true/false filter.
    Check1->setEnabled(false);
    Check1->setGeometry(tw(840), tw(720 - arriba), tw(300), tw(375));
    opF = new QRadioButton(QStringLiteral("No Posee (Falso)"), t2);
    opF->setObjectName(QStringLiteral("opF"));
    opF->setGeometry(tw(1200), tw(720 - arriba), tw(2600), tw(375));
    Check2 = new QCheckBox(t2);
    Check2->setObjectName(QStringLiteral("Check2"));
    Check2->setChecked(true);
    Check2->setEnabled(false);
    Check2->setGeometry(tw(840), tw(1200 - arriba), tw(300), tw(375));
    opT = new QRadioButton(QStringLiteral("Posee (Verdadero)"), t2);
    opT->setObjectName(QStringLiteral("opT"));
    opT->setGeometry(tw(1200), tw(1200 - arriba), tw(2600), tw(375));

    auto* panel = new QFrame(this);
    panel->setAutoFillBackground(true);
    QPalette pp = panel->palette();
    pp.setColor(QPalette::Window, vbColor(0x00808080));
    panel->setPalette(pp);
    panel->setGeometry(tw(1390), tw(2400), tw(1900), tw(1000));
    btActualizar = new QPushButton(QStringLiteral("Filtrar"), panel);
    btActualizar->setObjectName(QStringLiteral("btActualizar"));
    btActualizar->setGeometry(tw(60), tw(75), tw(850), tw(850));
    btRegresar = new QPushButton(QStringLiteral("Salir"), panel);
    btRegresar->setObjectName(QStringLiteral("btRegresar"));
    btRegresar->setGeometry(tw(990), tw(75), tw(850), tw(850));

    setFixedSize(tw(4575), tw(3495));

    ColorDeFondo(this, vbColor(0x00FFC0C0));

    // Filtrar closes the dialog when it finishes, so one click applies one filter.
    on(btActualizar, &QPushButton::clicked, [this] { Filtrar(); });
    on(btRegresar, &QPushButton::clicked, [this] { close(); });
}

void zFiltro::Cargar() {
    // Both dates reset to today, so a date filter keeps only today's rows unless the user changes
    // the dates.
    fInicial->setValue(QDate::currentDate());
    fFinal->setValue(QDate::currentDate());
    Texto->clear();
    auto* grid = qobject_cast<Grid*>(GridFiltro.data());
    // With no grid, or a type other than the three handled, every page stays visible and page 1 is
    // shown.
    const TipoDato tipo = grid ? grid->ColDataType(ColumnaFiltro) : TipoDato::Ninguno;
    SSTab1->setTab(1);
    switch (tipo) {
    case TipoDato::Fecha:
        SSTab1->setTabVisible(1, false);
        SSTab1->setTabVisible(2, false);
        SSTab1->setTab(0);
        break;
    case TipoDato::Texto:
        SSTab1->setTabVisible(0, false);
        SSTab1->setTabVisible(2, false);
        // The text page is filled in with the grid's current cell, as long as the grid has a
        // current row and column.
        if (grid->Row() >= 0 && grid->Col() >= 0) Texto->setText(grid->TextMatrix(grid->Row(), grid->Col()));
        break;
    case TipoDato::Booleano:
        SSTab1->setTabVisible(0, false);
        SSTab1->setTabVisible(1, false);
        SSTab1->setTab(2);
        break;
    default:
        break;
    }
}

void zFiltro::Filtrar() {
    auto* grid = qobject_cast<Grid*>(GridFiltro.data());
    // A missing grid or an out-of-range column closes the dialog without hiding anything.
    if (!grid || ColumnaFiltro < 0 || ColumnaFiltro >= grid->Cols()) {
        close();
        return;
    }
    const int c = ColumnaFiltro;
    const TipoDato tipo = grid->ColDataType(c);
    const QString buscado = Texto->text().trimmed();
    // The loop starts at row 1 so the heading row is never hidden. Rows already hidden stay
    // hidden.
    for (Contador = 1; Contador < grid->Rows(); ++Contador) {
        const int r = Contador;
        bool ocultar = false;
        switch (tipo) {
        case TipoDato::Fecha: {
            const QDate d = LeerFechaCelda(grid->TextMatrix(r, c));
            // The range includes both end dates. A cell that does not parse as a date is hidden.
            ocultar = !d.isValid() || d < fInicial->Value() || d > fFinal->Value();
            break;
        }
        case TipoDato::Texto:
            // An empty box keeps every row. Otherwise the trimmed cell must contain the trimmed
            // text, and case counts.
            ocultar = !Texto->text().isEmpty() && !grid->TextMatrix(r, c).trimmed().contains(buscado, Qt::CaseSensitive);
            break;
        case TipoDato::Booleano:
            // Posee keeps cells whose value is -1, and No Posee keeps value 0. With neither button
            // checked, no row is hidden.
            if (opT->isChecked()) ocultar = grid->ValueMatrix(r, c) != -1;
            if (opF->isChecked()) ocultar = grid->ValueMatrix(r, c) != 0;
            break;
        default:
            break;
        }
        if (ocultar) grid->setRowHidden(r, true);
    }
    const QString titulo = grid->TextMatrix(0, c);
    if (!titulo.startsWith(kMarca)) grid->setTextMatrix(0, c, kMarca + titulo);
    close();
}

// Every close, including Salir, passes the opener to Devolver.
void zFiltro::AlCerrar() { Devolver(FormaOrigen); }

}  // namespace orv
