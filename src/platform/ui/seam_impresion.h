#pragma once
// The seam of printing straight on a named printer: the workstation's list
// of installed printers and a print without a dialog. The program prints on
// the real printers; a test installs a seam of its own that records what is
// printed. (The dialogs' seam is seam.h; its printer dialog serves the
// prints that ask for a printer.)
#include <QString>
#include <QStringList>
#include <functional>

class QPrinter;

namespace orv {

class SeamImpresion {
public:
    virtual ~SeamImpresion() = default;
    // The printers installed on the workstation, by device name, in the
    // system's order.
    virtual QStringList printers();
    // Prints on the named printer, without a dialog: `draw` prints on the
    // printer set up for it. False when no installed printer has that name
    // or the print fails. The printer does not become the printer of later
    // prints.
    virtual bool printOn(const QString& printer, const QString& title, const std::function<bool(QPrinter&)>& draw);

    static SeamImpresion& instance();
    // Installs another seam (tests); returns the previous one.
    static SeamImpresion* install(SeamImpresion* seam);
};

}  // namespace orv
