#pragma once
// The one seam through which the program talks to the person and to the
// desktop: message and input boxes, file and printer dialogs, opening a file
// or address, starting an outside program and ending the program.
// The program shows real dialogs (DesktopSeam); a test installs a scripted
// seam that records every request and answers from a script.
#include <QString>
#include <QStringList>
#include <memory>

class QInputDialog;
class QWidget;
class QPrinter;

namespace orv {

enum class MsgIcon { None, Information, Question, Exclamation, Critical };
enum class MsgButtons { Ok, YesNo, YesNoCancel, OkCancel };
enum class MsgResult { Ok, Yes, No, Cancel };

struct FileDialogRequest {
    QString title;
    QString filter;       // Qt form: "Excel Workbook (*.xlsx)"
    QString defaultName;  // initial file name or folder
    bool save = false;
};

// Thrown by a scripted seam when the program would end, so that the code that
// asked for the end stops at once in a test as it does in the program.
struct ProgramEnded {
    int code = 0;
};

class Seam {
public:
    virtual ~Seam() = default;

    virtual MsgResult message(const QString& text, const QString& title, MsgIcon icon,
                              MsgButtons buttons) = 0;
    // Cancel gives an empty text.
    virtual QString input(const QString& prompt, const QString& title,
                          const QString& defaultText) = 0;
    // Empty text when the user cancels.
    virtual QString fileDialog(const FileDialogRequest& request) = 0;
    // Lets the user choose and set up the printer; false when cancelled.
    virtual bool printDialog(QPrinter& printer) = 0;
    // Opens a document or web address with the desktop's program for it.
    virtual bool openDocument(const QString& pathOrUrl) = 0;
    // Starts an outside program, detached. False when it cannot be started.
    virtual bool startProgram(const QString& program, const QStringList& arguments,
                              bool minimized) = 0;
    // True when another copy of this program runs on the workstation.
    virtual bool otherCopyRunning() = 0;
    // Ends the program at once: no window's closing handler runs.
    [[noreturn]] virtual void endProgram(int code) = 0;
    // The colour dialog: true with the chosen colour as a Windows colour
    // number (red + 256 x green + 65536 x blue), false when cancelled.
    virtual bool colorDialog(long& color) {
        (void)color;
        return false;
    }

    static Seam& instance();
    // Installs another seam (tests); returns the previous one.
    static Seam* install(Seam* seam);
};

// The real dialogs of the desktop.
class DesktopSeam : public Seam {
public:
    MsgResult message(const QString& text, const QString& title, MsgIcon icon,
                      MsgButtons buttons) override;
    QString input(const QString& prompt, const QString& title, const QString& defaultText) override;
    QString fileDialog(const FileDialogRequest& request) override;
    bool printDialog(QPrinter& printer) override;
    bool openDocument(const QString& pathOrUrl) override;
    bool startProgram(const QString& program, const QStringList& arguments, bool minimized) override;
    bool otherCopyRunning() override;
    [[noreturn]] void endProgram(int code) override;
    bool colorDialog(long& color) override;
};

// The input box of the desktop: wide enough for its whole title beside the
// window frame's buttons, and for its prompt.
std::unique_ptr<QInputDialog> CrearInputBox(const QString& prompt, const QString& title,
                                            const QString& defaultText, QWidget* parent = nullptr);

// The application title that a plain message box carries.
inline const char* const kTituloAplicacion = "OrvantaVentas";

// Message routines of the routine library.
void MsgError(const QString& text);   // information icon, title "Error"
void MsgInfo(const QString& text);    // information icon, title "Info"
// A plain message box: OK, no icon, the application title.
void MsgPlano(const QString& text);
MsgResult MsgBox(const QString& text, const QString& title, MsgIcon icon = MsgIcon::None,
                 MsgButtons buttons = MsgButtons::Ok);
// A Yes/No question; true for Yes.
bool Preguntar(const QString& text, const QString& title, MsgIcon icon = MsgIcon::Question);
QString InputBox(const QString& prompt, const QString& title = QString(),
                 const QString& defaultText = QString());
[[noreturn]] void TerminarPrograma(int code = 0);
// The colour dialog; false (and the colour unchanged) when cancelled.
bool ElegirColor(long& color);

}  // namespace orv
