#pragma once
// Printed fields use the program's one formatter.
#include "platform/base/formato.h"

namespace orv::report {
using orv::EsNumerico;
using orv::EstablecerRegional;
using orv::Formatear;
using orv::FormatearFecha;
using orv::FormatearNumero;
using orv::Regional;
using orv::RegionalActual;
using orv::TextoSimple;
}  // namespace orv::report
