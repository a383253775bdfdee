#pragma once
// zCommon: the shared-resources window, never shown. It holds what several
// windows share: the image list with the company logos and the marks of the
// printed order (ListaDeIconos), the picture control through which the
// installation's stored logo is read (Image1), the file dialog (CD) and the
// version-check timer (timerVersion). Created on first use through
// zCommon::instancia() (or the registry), kept for the whole session.
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QString>
#include <QVector>
#include <functional>

#include "platform/ui/controls/grid.h"
#include "platform/ui/controls/temporizador.h"
#include "platform/ui/ventana.h"

namespace orv {

// An image list: images numbered from 1, each with an optional key. An
// image may be given as the routine that draws it: it is drawn the first
// time it is asked for.
class ListaImagenes {
public:
    int Count() const { return int(m_imagenes.size()); }
    // Image n (1 to Count()); a null pixmap outside.
    QPixmap Imagen(int n) const;
    QPixmap Imagen(const QString& key) const;
    QString Key(int n) const;
    // Adds an image at the end; returns its number.
    int Agregar(const QPixmap& imagen, const QString& key = QString());
    // Adds an image drawn on first use; returns its number.
    int AgregarDiferida(std::function<QPixmap()> dibujar, const QString& key = QString());
    // Puts an image at number n (replacing the one there, or added at the
    // end when n is past the end); returns the number it took.
    int Poner(int n, const QString& key, const QPixmap& imagen);
    void Clear() { m_imagenes.clear(); m_keys.clear(); m_dibujar.clear(); }
    // How many images given as a routine have been drawn so far.
    int Dibujadas() const { return m_dibujadas; }

private:
    mutable QVector<QPixmap> m_imagenes;
    QStringList m_keys;
    mutable QVector<std::function<QPixmap()>> m_dibujar;  // empty once drawn
    mutable int m_dibujadas = 0;
};

// The common file dialog, through the seam. Each caller sets the title, the
// filter ("Excel (*.xlsx)" or the older "Excel|*.xls" pairs) and the default
// file name, then shows it; the chosen file is in FileName.
struct DialogoArchivos {
    QString DialogTitle;
    QString Filter;
    QString FileName;
    // False when the user cancels (FileName is then left as it was).
    bool ShowOpen();
    bool ShowSave();

private:
    bool mostrar(bool guardar);
};

class zCommon : public Ventana {
    Q_OBJECT
public:
    zCommon();
    // The one instance (created and loaded on first use).
    static zCommon* instancia();

    // The number of the installation's own logo in ListaDeIconos.
    static constexpr int kImagenLogo = 27;
    static constexpr int kImagenesIncluidas = 26;

    Temporizador* timerVersion;
    ListaImagenes ListaDeIconos;
    ListaImagenes ImagenesReportes;  // one picture; used by nothing
    QLabel* Image1;
    DialogoArchivos CD;
    Grid* vsData;
    QLineEdit* txtSQL;

protected:
    void Cargar() override;
};

// The built-in images, each drawn the first time it is used: image 1 a
// 32 x 32 icon, then the company logos and the marks of the printed order
// (image 4 "ORIGINAL" and image 9 "NOT VALID!" are watermark banners).
// ImagenIncluida(n) draws image n (1 to zCommon::kImagenesIncluidas).
QPixmap ImagenIncluida(int n);
QVector<QPixmap> ImagenesIncluidas();

// Image n of the shared image list (a null pixmap when there is none).
QPixmap ImagenComun(int n);
// The company logo: image LogoIndex of the shared image list.
QPixmap LogoEmpresa();

}  // namespace orv
