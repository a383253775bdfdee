#pragma once
// With ORV_CAPTURA naming a folder, a window is left there as a picture.
#include <QApplication>
#include <QDir>
#include <QWidget>

inline void Captura(QWidget* w, const QString& nombre) {
    const QString carpeta = qEnvironmentVariable("ORV_CAPTURA");
    if (carpeta.isEmpty() || !w) return;
    QDir().mkpath(carpeta);
    QApplication::processEvents();
    w->grab().save(QDir(carpeta).filePath(nombre + QStringLiteral(".png")));
}

// The whole screen, to see where a dialog stands over its window.
#include <QGuiApplication>
#include <QScreen>
inline void CapturaPantalla(const QString& nombre) {
    const QString carpeta = qEnvironmentVariable("ORV_CAPTURA");
    if (carpeta.isEmpty() || !QGuiApplication::primaryScreen()) return;
    QDir().mkpath(carpeta);
    QApplication::processEvents();
    QGuiApplication::primaryScreen()->grabWindow(0).save(QDir(carpeta).filePath(nombre + QStringLiteral(".png")));
}
