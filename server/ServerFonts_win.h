// The interface fonts of the whole run and the paint context that the bar's panes, the menus
// and the message box draw their mixed-script texts with.
#pragma once

#include "MixedText.h"
#include "UiFonts.h"

// Created on first use; DeleteServerUiFonts releases them at shut-down.
UiFonts& ServerUiFonts();
void DeleteServerUiFonts();
TextPaintContext ServerTextContext();
