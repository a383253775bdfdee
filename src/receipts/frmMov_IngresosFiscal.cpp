/*
 * Shows the customs data and the two weights of one receipt line, whose id is in Tag, and lets the
 * user edit only the weights. GetDatosDuaPeso fills the six boxes with option 26 of
 * ruxGetOrdenesCompra, and Activar puts the focus on the line weight. The opener hands over the
 * saving command with EntregarComando. "Grabar" adds the weights to a copy of that command, runs
 * it, then closes this window and any loaded lot window. If no command was handed over, "Grabar"
 * only closes.
 */
#include "receipts/frmMov_IngresosFiscal.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/base/formato.h"
#include "platform/base/valnumero.h"
#include "platform/db/conexion.h"
#include "platform/ui/controls/teclado.h"
#include "platform/ui/forma.h"

namespace orv {

frmMov_IngresosFiscal::frmMov_IngresosFiscal() : Ventana(QStringLiteral("frmMov_IngresosFiscal")) {
    setWindowTitle(QStringLiteral("Informacion Adicional"));
    setFixedSize(tw(4590), tw(4080));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, vbColor(0x00C0FFC0));
    setPalette(pal);
    setEnterComoTab(true);

    const struct {
        const char* nombre;
        const char* texto;
    } campos[] = {{"Dua", "Dua:"},           {"Fecha", "Fecha:"},
                  {"DuaSat", "No. de Dua:"}, {"LineaDua", "No. de Linea:"},
                  {"PesoLinea", "Peso Total Linea:"}, {"PesoUnidad", "Peso Unitario:"}};
    // Index for index this matches campos, and the i < 4 test below relies on that order: the four
    // customs fields come first and the two weights last.
    QLineEdit** destinos[] = {&Dua, &Fecha, &DuaSat, &LineaDua, &PesoLinea, &PesoUnidad};
    for (int i = 0; i < 6; ++i) {
        Rotulo(this, QString::fromLatin1(campos[i].texto), {120, 150 + i * 450, 1800, 285});
        auto* e = Caja(this, QString::fromLatin1(campos[i].nombre), {1980, 120 + i * 450, 2460, 315});
        *destinos[i] = e;
        // Dua, Fecha, DuaSat and LineaDua are display only and are skipped by the focus chain.
        if (i < 4) {
            e->setReadOnly(true);
            e->setFocusPolicy(Qt::NoFocus);
        } else {
            e->setMaxLength(15);
            e->setAlignment(Qt::AlignRight);
            FiltrarTeclas(e, {Filtro::Decimal});
            SeleccionarAlEnfocar(e);
            // Leaving a weight box parses its text and rewrites it with the "##,##0.00" pattern,
            // so what Grabar parses back is always in that form.
            alDesenfocar(e, [e] { e->setText(FormatoNumero(ValNumero(e->text()), QStringLiteral("##,##0.00"))); });
        }
    }
    auto* btActualizar = Boton(this, QStringLiteral("btActualizar"), QStringLiteral("Grabar"), {1920, 3480, 1215, 435});
    auto* btRegresar = Boton(this, QStringLiteral("btRegresar"), QStringLiteral("Salir"), {3225, 3480, 1215, 435});
    on(btActualizar, &QPushButton::clicked, [this] { Grabar(); });
    on(btRegresar, &QPushButton::clicked, [this] { close(); });
}

void frmMov_IngresosFiscal::Activar() { PesoLinea->setFocus(); }

void frmMov_IngresosFiscal::GetDatosDuaPeso() {
    const Recordset rs = Ejecutar(Command::proc(QStringLiteral("ruxGetOrdenesCompra"))
                                      .p(QStringLiteral("Opcion"), "26")
                                      .p(QStringLiteral("IdTabla"), qint64(ValNumero(Tag))));
    // With no row, every box keeps its previous text.
    if (rs.vacio()) return;
    Dua->setText(rs.valor(0, "Dua").str());
    const Campo f = rs.valor(0, "Fecha");
    // A null or empty date leaves Fecha blank instead of being formatted.
    Fecha->setText(f.esNulo() || f.str().isEmpty() ? QString() : FormatoFecha(f.fechaHora(), QStringLiteral("dd-MMM-yyyy")));
    DuaSat->setText(rs.valor(0, "DuaSat").str());
    LineaDua->setText(rs.valor(0, "LineaDua").str());
    PesoLinea->setText(FormatoNumero(rs.valor(0, "PesoLinea").num(), QStringLiteral("##,##0.00")));
    PesoUnidad->setText(FormatoNumero(rs.valor(0, "PesoUnidad").num(), QStringLiteral("##,##0.00")));
}

void frmMov_IngresosFiscal::Grabar() {
    if (m_comando) {
        // The stored command is copied, so pressing Grabar again does not add the weights a second
        // time to the same command.
        Command c = *m_comando;
        c.p(QStringLiteral("PesoLinea"), ValNumero(PesoLinea->text()));
        c.p(QStringLiteral("PesoUnidad"), ValNumero(PesoUnidad->text()));
        Ejecutar(c);
    }
    close();
    // The lot window is closed too, but only when it is loaded.
    if (Ventana* lotes = Ventanas::cargada(QStringLiteral("frmMov_IngresosLotes"))) lotes->close();
}

}  // namespace orv
