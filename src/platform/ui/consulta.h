#pragma once
// The hand-over between an entry window and a pick list: session-wide
// values that the opener writes before it shows the lookup and that the
// lookup reads when it sets itself up, searches, chooses and closes.
#include <QPointer>
#include <QString>
#include <QWidget>

namespace orv {

class Ventana;
class Grid;

inline short TipoConsulta = 0;
inline QString ModoConsulta;
inline QPointer<Ventana> FormaOrigen;
inline QPointer<QWidget> ControlDestino;
inline QPointer<QWidget> ControlDestino2;
inline QPointer<QWidget> MascaraDestino;
inline short BuscarAlAbrir = 0;
inline short TipoConsultaListas = 0;
inline QPointer<QWidget> GridFiltro;
inline int ColumnaFiltro = 0;

}  // namespace orv
