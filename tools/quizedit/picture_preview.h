// The selected question's picture, shown as the quiz will store it (turned
// upright, reduced, transparency laid on the background) and at the size the
// player fits it to in its box.
#pragma once

#include <windows.h>

void updatePreview();
void drawPreview(const DRAWITEMSTRUCT* drawing);
// The size the picture is drawn at; 0 x 0 when there is none.
SIZE previewShownSize();
// The preview control's side in pixels: the player's box.
int previewBoxSide();
