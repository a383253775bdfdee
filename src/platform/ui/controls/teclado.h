#pragma once
// Key filters of the entry fields and the text selection on entry.
//
// The filters work on the character code of a typed key in the ANSI
// (Windows-1252) character set, passed by reference: a filter cancels the
// character by setting the code to 0 and changes it by storing another code.
// Backspace, Enter and Esc arrive as 8, 13 and 27.
//
// FiltrarTeclas() puts a chain of filters between the keyboard and a field:
// every typed character is turned into its code, run through the chain and
// then cancelled, let through, or replaced by the character of the new code.
// Only typed characters go through the chain: keys that type nothing (arrows,
// Delete, function keys), shortcuts with Ctrl or Alt and pasted text reach
// the field unchanged.
#include <QString>
#include <functional>
#include <initializer_list>

class QWidget;

namespace orv {

// Digits, ".", Backspace, Enter and Esc pass; every other code becomes 0.
void SoloNumerosDecimales(int& key);
// "." becomes 0 when the text already holds a "." anywhere.
void ValidarPuntoDecimal(const QString& text, int& key);
// Digits and Backspace pass; every other code becomes 0 (Enter and Esc too).
void SoloEnteros(int& key);
// a-z to A-Z, then ñ (241) to Ñ (209); accented vowels stay as they are.
void KeyMayusculas(int& key);
// A-Z to a-z, then Ñ (209) to ñ (241).
void KeyMinusculas(int& key);

// Windows-1252 code of a character; a character outside that set gives its
// Unicode value (above 255), which no filter changes but may cancel.
int CodigoAnsi(QChar ch);
// The character of a Windows-1252 code (0 to 255).
QChar CaracterAnsi(int code);

enum class Filtro {
    Decimal,     // SoloNumerosDecimales, then ValidarPuntoDecimal on the field's text
    Entero,      // SoloEnteros
    Mayusculas,  // KeyMayusculas
    Minusculas,  // KeyMinusculas
    Ninguna,     // every typed character is discarded (fields filled by lookups)
};

// A filter of one's own: receives the field and the code.
using FiltroTecla = std::function<void(QWidget* campo, int& key)>;

// Installs the chain on a field (a line edit, a text edit, an editable combo
// box or any widget that takes typed text). Calling it again on the same
// field replaces the earlier chain; an empty chain removes it.
void FiltrarTeclas(QWidget* campo, std::initializer_list<Filtro> filtros);
void FiltrarTeclas(QWidget* campo, FiltroTecla filtro);

// The text that a field holds now (line edit, text edit, combo box, spin box).
QString TextoCampo(const QWidget* campo);

// Selects the text of a field: the whole text, or in a multi-line field from
// the start to the end of the line that holds the caret. The selection is
// queued, as the keystrokes of the original were, so it lands after the click
// or the focus change that is being handled. No field: the focused widget.
void SeleccionarTexto(QWidget* campo = nullptr);
// Makes a field select its text every time it gains the focus.
void SeleccionarAlEnfocar(QWidget* campo);

}  // namespace orv
