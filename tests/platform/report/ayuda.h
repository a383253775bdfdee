#pragma once
// Helpers of the report tests: results built in place and a scripted seam.
#include <QPrinter>
#include <QStringList>
#include <deque>

#include "platform/db/recordset.h"
#include "platform/ui/seam.h"

namespace orvtest::report {

// A result with the given columns and rows.
inline orv::Recordset Filas(const QStringList& columnas, const QVector<QVector<QVariant>>& filas) {
    return orv::Recordset(columnas, filas);
}

// Answers the file and printer dialogs from a script and records them; any
// other dialog is a failure of the test (recorded as a message).
class SeamGuion : public orv::Seam {
public:
    SeamGuion() { m_anterior = orv::Seam::install(this); }
    ~SeamGuion() override { orv::Seam::install(m_anterior); }

    std::deque<QString> archivos;          // answers of fileDialog ("" = Cancel)
    QList<orv::FileDialogRequest> pedidos;
    bool aceptarImpresion = false;
    QString pdfImpresion;                  // the printer writes here when accepted
    int dialogosImpresion = 0;
    QStringList mensajes;

    orv::MsgResult message(const QString& text, const QString&, orv::MsgIcon, orv::MsgButtons) override {
        mensajes << text;
        return orv::MsgResult::Ok;
    }
    QString input(const QString&, const QString&, const QString&) override { return {}; }
    QString fileDialog(const orv::FileDialogRequest& r) override {
        pedidos << r;
        if (archivos.empty()) return {};
        QString a = archivos.front();
        archivos.pop_front();
        return a;
    }
    bool printDialog(QPrinter& printer) override {
        ++dialogosImpresion;
        if (aceptarImpresion && !pdfImpresion.isEmpty()) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdfImpresion);
        }
        return aceptarImpresion;
    }
    bool openDocument(const QString&) override { return false; }
    bool startProgram(const QString&, const QStringList&, bool) override { return false; }
    bool otherCopyRunning() override { return false; }
    [[noreturn]] void endProgram(int code) override { throw orv::ProgramEnded{code}; }

private:
    orv::Seam* m_anterior = nullptr;
};

}  // namespace orvtest::report
