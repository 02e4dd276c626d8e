// The selected question's picture, shown as the quiz will store it (turned
// upright, reduced, transparency laid on the background) and at the size the
// player fits it to in its box.
#pragma once

#include <windows.h>

#include <string>

#include "oriented_pixels.h"

// Asks the media worker for the preview when what it shows has changed.
void updatePreview();
// A preview the worker made: shown when it is still the one wanted, dropped
// (false) when the question or its picture changed since it was asked for.
bool takePreview(const std::string& stamp, Pixels& pixels);
void drawPreview(const DRAWITEMSTRUCT* drawing);
// The size the picture is drawn at; 0 x 0 when there is none.
SIZE previewShownSize();
// The preview control's side in pixels: the player's box.
int previewBoxSide();
