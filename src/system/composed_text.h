// Typed text in the form it is judged and saved in. A letter may reach an
// answer field as its base letter followed by a combining accent ("e" then
// U+0301, as text pasted from a Mac or a PDF holds it); code page 1252 has no
// byte for the accent alone, so the text is put in composed form (NFC) before
// it is narrowed, and that "e" is the one byte of "\xE9". The narrowing's own
// WC_COMPOSITECHECK is not enough: it composes a letter with the one accent
// right after it, but turns an accent it cannot put on its letter into a
// spacing accent (U+0301 into \xB4), a character nobody typed, and leaves
// the other equivalents that NFC composes (the angstrom sign is \xC5).
#pragma once

#include <windows.h>

#include "codec/cp1252.h"

// Composes text in place (a textSize buffer, always terminated). The modifier
// letter apostrophe (U+02BC), which some keyboards type for the French
// apostrophe and code page 1252 lacks, becomes the typographic one (U+2019).
// A letter and accents that compose into no character of code page 1252 stay
// as they are, so the letter is kept ("c" and U+0301 are saved "c?").
void composeTypedText(WCHAR (&text)[textSize]);
