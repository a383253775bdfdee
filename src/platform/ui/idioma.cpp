/*
 * Makes Qt's dialogs speak Spanish. LocaleDialogos fixes one locale. DialogosEnEspanol makes that
 * locale the default and installs, once, an extra translator for texts that Qt's translation
 * lacks. CrearDialogoArchivo builds a QFileDialog with that locale and a proxy model that rewrites
 * the date column.
 */
#include "platform/ui/idioma.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHash>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QTranslator>

#include "platform/ui/seam.h"

namespace orv {

namespace {

// Texts of Qt's dialogs (file and print) that its Spanish translation does
// not carry.
class TraduccionFaltante : public QTranslator {
public:
    // The translator loads no file, so this override makes it report contents anyway.
    bool isEmpty() const override { return false; }
    QString translate(const char* contexto, const char* texto, const char*, int) const override {
        // Keys join the context and the source text with '|': the context QFileDialog and the text
        // Date Modified are looked up as QFileDialog|Date Modified.
        static const QHash<QString, QString> textos = {
            {QStringLiteral("QAbstractFileIconProvider|Folder"), QStringLiteral("Carpeta")},
            {QStringLiteral("QAbstractFileIconProvider|File Folder"), QStringLiteral("Carpeta de archivos")},
            {QStringLiteral("QAbstractFileIconProvider|Drive"), QStringLiteral("Unidad")},
            {QStringLiteral("QAbstractFileIconProvider|File"), QStringLiteral("Archivo")},
            {QStringLiteral("QAbstractFileIconProvider|%1 File"), QStringLiteral("Archivo %1")},
            {QStringLiteral("QAbstractFileIconProvider|Shortcut"), QStringLiteral("Acceso directo")},
            {QStringLiteral("QAbstractFileIconProvider|Alias"), QStringLiteral("Alias")},
            {QStringLiteral("QAbstractFileIconProvider|Unknown"), QStringLiteral("Desconocido")},
            {QStringLiteral("QFileDialog|Date Modified"), QStringLiteral("Fecha de modificación")},
            {QStringLiteral("QPrintSettingsOutput|Pages"), QStringLiteral("Páginas")},
            {QStringLiteral("QPrintSettingsOutput|Double Sided Printing"), QStringLiteral("Impresión a doble cara")},
            {QStringLiteral("QPrintSettingsOutput|Off"), QStringLiteral("Desactivada")},
            {QStringLiteral("QPrintSettingsOutput|Long side binding"), QStringLiteral("Encuadernación por el lado largo")},
            {QStringLiteral("QPrintSettingsOutput|Short side binding"), QStringLiteral("Encuadernación por el lado corto")},
        };
        // A pair missing from the table yields a null QString, so Qt goes on to its other
        // translators or keeps the source text.
        return textos.value(QLatin1String(contexto) + u'|' + QString::fromUtf8(texto));
    }
};

// The dialog's files with their dates in Spanish: the file model writes them
// in the workstation's own language.
class FechasEnEspanol : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& i, int role) const override {
        // Column 3 of QFileSystemModel is the modification date. Only its display text is
        // replaced; every other column and role passes through unchanged.
        if (role == Qt::DisplayRole && i.column() == 3)
            if (auto* archivos = qobject_cast<QFileSystemModel*>(sourceModel())) {
                const QDateTime d = archivos->lastModified(mapToSource(i));
                // Day, abbreviated month name in the dialog locale, year, and 24-hour time. An
                // invalid date falls back to the model's own text.
                if (d.isValid()) return LocaleDialogos().toString(d, QStringLiteral("dd-MMM-yyyy HH:mm"));
            }
        return QIdentityProxyModel::data(i, role);
    }
};

}  // namespace

QLocale LocaleDialogos() { return QLocale(QLocale::Spanish, QLocale::LatinAmerica); }

void DialogosEnEspanol() {
    QLocale::setDefault(LocaleDialogos());
    static TraduccionFaltante* faltante = nullptr;
    // The locale is set on every call. The translator is made only once, and only after the
    // application object exists, because it is parented to that object and installed on it. A call
    // made earlier sets only the locale, and a later call still installs the translator.
    if (faltante || !QCoreApplication::instance()) return;
    faltante = new TraduccionFaltante;
    faltante->setParent(QCoreApplication::instance());
    QCoreApplication::installTranslator(faltante);
}

std::unique_ptr<QFileDialog> CrearDialogoArchivo(const FileDialogRequest& r, QWidget* parent) {
    auto d = std::make_unique<QFileDialog>(parent, r.title);
    d->setLocale(LocaleDialogos());
    // The proxy is parented to the dialog, so it is destroyed with the dialog.
    d->setProxyModel(new FechasEnEspanol(d.get()));
    if (!r.filter.isEmpty()) d->setNameFilter(r.filter);
    // Saving accepts any file name, even a new one. Opening accepts only a file that exists.
    if (r.save) {
        d->setAcceptMode(QFileDialog::AcceptSave);
        d->setFileMode(QFileDialog::AnyFile);
    } else {
        d->setAcceptMode(QFileDialog::AcceptOpen);
        d->setFileMode(QFileDialog::ExistingFile);
    }
    // A defaultName that names an existing folder opens the dialog there. Anything else, including
    // a file not yet made, is preselected as the file.
    if (!r.defaultName.isEmpty()) {
        const QFileInfo info(r.defaultName);
        if (info.isDir())
            d->setDirectory(r.defaultName);
        else
            d->selectFile(r.defaultName);
    }
    return d;
}

}  // namespace orv
