// The player's version: in its version resource and in the label of its main
// window. Every quiz is a copy of the player and carries the same.
#pragma once

#define FOBBA_VERSION_NUMBERS 2, 1, 4, 0
#define FOBBA_VERSION_TEXT "2.1.4"
