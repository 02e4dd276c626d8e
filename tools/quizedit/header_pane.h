// The quiz's header: title, author, headline, layout, answers per question
// with the column captions, hint mode and background colour.
#pragma once

#include <windows.h>

void setUpHeaderPane();
void showHeader();
// A header control changed: its value goes into the quiz. Returns whether it
// was a header control.
bool readHeaderControl(int id);
void chooseBackgroundColour();
void setBackgroundColour(COLORREF colour);
// The brush of the colour swatch, owned by the pane.
HBRUSH swatchBrush();
void releaseHeaderPane();
