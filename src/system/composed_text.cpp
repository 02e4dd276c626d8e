#include "system/composed_text.h"

#include "system/system_libraries.h"

namespace {

// NormalizeString is in kernel32 from Windows 8 on, and in normaliz.dll (a
// system library, loaded from the system folder only) on Windows 7.
using NormalizeStringFunction = int(WINAPI*)(int form, LPCWSTR source, int sourceLength, LPWSTR out, int outLength);
constexpr int normalizationC = 1;
constexpr WCHAR modifierApostrophe = 0x02BC, typographicApostrophe = 0x2019;

NormalizeStringFunction normalizeString = nullptr;
bool normalizeStringLookedFor = false;

NormalizeStringFunction findNormalizeString() {
  if (normalizeStringLookedFor) return normalizeString;
  normalizeStringLookedFor = true;
  HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
  FARPROC function = kernel != nullptr ? GetProcAddress(kernel, "NormalizeString") : nullptr;
  if (function == nullptr) {
    HMODULE library = loadSystemLibrary(L"normaliz.dll");
    if (library != nullptr) function = GetProcAddress(library, "NormalizeString");
  }
  normalizeString = reinterpret_cast<NormalizeStringFunction>(reinterpret_cast<void*>(function));
  return normalizeString;
}

// The accents that compose with a Latin letter into one of code page 1252.
bool isCombiningAccent(WCHAR c) { return c >= 0x0300 && c <= 0x036F; }

// A letter and the accents after it, composed when that makes one character
// of code page 1252; otherwise written as they are.
int composeCluster(NormalizeStringFunction normalize, const WCHAR* cluster, int length, WCHAR* out) {
  WCHAR composed[8];
  const int written = length < 8 ? normalize(normalizationC, cluster, length, composed, 8) : 0;
  if (written == 1 && cp1252FromCodePoint(composed[0]) >= 0) {
    out[0] = composed[0];
    return 1;
  }
  for (int i = 0; i < length; ++i) out[i] = cluster[i];
  return length;
}

}  // namespace

void composeTypedText(WCHAR (&text)[textSize]) {
  text[textSize - 1] = L'\0';
  const int length = lstrlenW(text);
  NormalizeStringFunction normalize = length > 0 ? findNormalizeString() : nullptr;
  if (normalize != nullptr) {
    // Each cluster gives back at most its own length, so the text only shrinks.
    int kept = 0;
    for (int start = 0; start < length;) {
      int end = start + 1;
      while (end < length && isCombiningAccent(text[end])) ++end;
      if (end - start == 1 && text[start] < 0x80) {
        text[kept++] = text[start];
      } else {
        WCHAR cluster[textSize];
        for (int i = start; i < end; ++i) cluster[i - start] = text[i];
        kept += composeCluster(normalize, cluster, end - start, text + kept);
      }
      start = end;
    }
    text[kept] = L'\0';
  }
  for (WCHAR* c = text; *c != L'\0'; ++c) {
    if (*c == modifierApostrophe) *c = typographicApostrophe;
  }
}
