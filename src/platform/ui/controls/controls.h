#pragma once
// The controls that the windows are built from, under the names and with
// the vocabulary the screens were designed with.
#include "platform/ui/controls/datacombo.h"
#include "platform/ui/controls/datepicker.h"
#include "platform/ui/controls/encabezados.h"
#include "platform/ui/controls/fechatexto.h"
#include "platform/ui/controls/grid.h"
#include "platform/ui/controls/listview.h"
#include "platform/ui/controls/maskededit.h"
#include "platform/ui/controls/menuemergente.h"
#include "platform/ui/controls/statusbar.h"
#include "platform/ui/controls/tabs.h"
#include "platform/ui/controls/teclado.h"
#include "platform/ui/controls/temporizador.h"
#include "platform/ui/controls/toolbar.h"
