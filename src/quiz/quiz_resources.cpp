#include "quiz/quiz_resources.h"

HMODULE resourceModule = nullptr;

ResourceLookup lookUpQuizResource(const char* type, int id, const uint8_t*& bytes, DWORD& size) {
  bytes = nullptr;
  size = 0;
  HRSRC found = FindResourceA(resourceModule, MAKEINTRESOURCEA(id), type);
  if (found == nullptr) return ResourceLookup::missing;
  HGLOBAL loaded = LoadResource(resourceModule, found);
  if (loaded == nullptr) return ResourceLookup::unloadable;
  bytes = static_cast<const uint8_t*>(LockResource(loaded));
  size = SizeofResource(resourceModule, found);
  return bytes != nullptr ? ResourceLookup::found : ResourceLookup::missing;
}

bool findQuizResource(const char* type, int id, const uint8_t*& bytes, DWORD& size) {
  return lookUpQuizResource(type, id, bytes, size) == ResourceLookup::found;
}
