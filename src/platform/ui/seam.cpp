/*
 * Implements the desktop seam with Qt dialogs, QDesktopServices and QProcess. It also provides the
 * message, input, colour and exit helpers, which always go through whichever seam is current. One
 * pointer, shared by instance and install, starts at a static DesktopSeam and is swapped by
 * install. Each dialog is parented to the program's active window when there is one.
 */
#include "platform/ui/seam.h"

#include "platform/ui/idioma.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QUrl>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace orv {

namespace {
// Both statics are made on first use. install only replaces the pointer and never destroys a seam,
// so a test restores the previous seam that install returned.
Seam*& current() {
    static DesktopSeam desktop;
    static Seam* s = &desktop;
    return s;
}

// Null when no window of the program is active; the dialog then opens without a parent.
QWidget* dialogParent() { return QApplication::activeWindow(); }
}  // namespace

Seam& Seam::instance() { return *current(); }

Seam* Seam::install(Seam* seam) {
    Seam* prev = current();
    current() = seam;
    return prev;
}

MsgResult DesktopSeam::message(const QString& text, const QString& title, MsgIcon icon,
                               MsgButtons buttons) {
    QMessageBox box(dialogParent());
    box.setText(text);
    box.setWindowTitle(title);
    switch (icon) {
    case MsgIcon::None: box.setIcon(QMessageBox::NoIcon); break;
    case MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
    case MsgIcon::Question: box.setIcon(QMessageBox::Question); break;
    case MsgIcon::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case MsgIcon::Critical: box.setIcon(QMessageBox::Critical); break;
    }
    switch (buttons) {
    case MsgButtons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case MsgButtons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case MsgButtons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    case MsgButtons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    }
    // box.button gives null for a button that is not in the chosen set, so only the buttons shown
    // are renamed.
    if (auto* b = box.button(QMessageBox::Yes)) b->setText(QStringLiteral("&Sí"));
    if (auto* b = box.button(QMessageBox::No)) b->setText(QStringLiteral("&No"));
    if (auto* b = box.button(QMessageBox::Cancel)) b->setText(QStringLiteral("Cancelar"));
    // Any result other than Yes, No or Cancel, Ok included, is reported as Ok.
    switch (box.exec()) {
    case QMessageBox::Yes: return MsgResult::Yes;
    case QMessageBox::No: return MsgResult::No;
    case QMessageBox::Cancel: return MsgResult::Cancel;
    default: return MsgResult::Ok;
    }
}

std::unique_ptr<QInputDialog> CrearInputBox(const QString& prompt, const QString& title, const QString& defaultText,
                                            QWidget* parent) {
    auto d = std::make_unique<QInputDialog>(parent);
    d->setWindowTitle(title);
    d->setLabelText(prompt);
    d->setTextValue(defaultText);
    d->setInputMode(QInputDialog::TextInput);
    // The title bar's font is the desktop's; the application's bold font
    // stands in for it, with room for the frame's buttons.
    QFont negrita = d->font();
    negrita.setBold(true);
    // The 160 px leave room for the frame's buttons. For example, a title 200 px wide in bold asks
    // for a dialog 360 px wide.
    const int titulo = QFontMetrics(negrita).horizontalAdvance(title) + 160;
    // The dialog's layout sets its minimum size from its contents whenever
    // it is shown, so the text box carries the width.
    if (auto* caja = d->findChild<QLineEdit*>()) {
        const QMargins m = d->layout() ? d->layout()->contentsMargins() : QMargins();
        // Taking off the layout's left and right margins makes the text box plus its margins come
        // to the title's width.
        caja->setMinimumWidth(titulo - m.left() - m.right());
    }
    // Keeps the larger of the content's own size hint and the title width.
    d->setMinimumWidth(qMax(d->minimumSizeHint().width(), titulo));
    return d;
}

QString DesktopSeam::input(const QString& prompt, const QString& title, const QString& defaultText) {
    auto d = CrearInputBox(prompt, title, defaultText, dialogParent());
    if (d->exec() != QDialog::Accepted) return QString();
    return d->textValue();
}

QString DesktopSeam::fileDialog(const FileDialogRequest& r) {
    auto d = CrearDialogoArchivo(r, dialogParent());
    if (d->exec() != QDialog::Accepted) return QString();
    const QStringList elegidos = d->selectedFiles();
    // Only the first selected file is returned.
    return elegidos.isEmpty() ? QString() : elegidos.first();
}

bool DesktopSeam::colorDialog(long& color) {
    // The dialog opens on white. Cancelling gives an invalid colour.
    const QColor c = QColorDialog::getColor(Qt::white, dialogParent());
    if (!c.isValid()) return false;
    // For example, red 255, green 128 and blue 0 give 255 + 32768 = 33023.
    color = long(c.red()) + 256L * c.green() + 65536L * c.blue();
    return true;
}

bool DesktopSeam::printDialog(QPrinter& printer) {
    QPrintDialog dialog(&printer, dialogParent());
    return dialog.exec() == QDialog::Accepted;
}

bool DesktopSeam::openDocument(const QString& pathOrUrl) {
    // A text containing "://" is taken as an address; anything else is taken as a local file path.
    const QUrl url = pathOrUrl.contains(QLatin1String("://")) ? QUrl(pathOrUrl)
                                                             : QUrl::fromLocalFile(pathOrUrl);
    return QDesktopServices::openUrl(url);
}

// The minimized flag has no effect here.
bool DesktopSeam::startProgram(const QString& program, const QStringList& arguments, bool) {
    return QProcess::startDetached(program, arguments);
}

bool DesktopSeam::otherCopyRunning() {
    // Another process with the same executable, run by the same user.
    const QString exe = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    const qint64 self = QCoreApplication::applicationPid();
    const QDir proc(QStringLiteral("/proc"));
    // Only directory names that parse as numbers are taken as processes, and this process itself
    // is skipped.
    for (const QString& entry : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool ok = false;
        const qint64 pid = entry.toLongLong(&ok);
        if (!ok || pid == self) continue;
        const QString other = QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).canonicalFilePath();
        if (!other.isEmpty() && other == exe) return true;
    }
    return false;
}

void DesktopSeam::endProgram(int code) {
    // Flushes every C stdio stream, then exits at once, without atexit handlers or static
    // destructors.
    std::fflush(nullptr);
    std::_Exit(code);
}

void MsgError(const QString& text) {
    Seam::instance().message(text, QStringLiteral("Error"), MsgIcon::Information, MsgButtons::Ok);
}

void MsgInfo(const QString& text) {
    Seam::instance().message(text, QStringLiteral("Info"), MsgIcon::Information, MsgButtons::Ok);
}

void MsgPlano(const QString& text) {
    Seam::instance().message(text, QString::fromLatin1(kTituloAplicacion), MsgIcon::None, MsgButtons::Ok);
}

MsgResult MsgBox(const QString& text, const QString& title, MsgIcon icon, MsgButtons buttons) {
    // An empty title becomes the application title.
    return Seam::instance().message(
        text, title.isEmpty() ? QString::fromLatin1(kTituloAplicacion) : title, icon, buttons);
}

bool Preguntar(const QString& text, const QString& title, MsgIcon icon) {
    // Any answer other than Yes gives false. The title is passed on as given.
    return Seam::instance().message(text, title, icon, MsgButtons::YesNo) == MsgResult::Yes;
}

QString InputBox(const QString& prompt, const QString& title, const QString& defaultText) {
    return Seam::instance().input(
        prompt, title.isEmpty() ? QString::fromLatin1(kTituloAplicacion) : title, defaultText);
}

bool ElegirColor(long& color) {
    // Works on a copy, so the caller's colour changes only when the seam reports a choice.
    long elegido = color;
    if (!Seam::instance().colorDialog(elegido)) return false;
    color = elegido;
    return true;
}

void TerminarPrograma(int code) {
    Seam::instance().endProgram(code);
    std::abort();  // a seam that returns here is a fault
}

}  // namespace orv
