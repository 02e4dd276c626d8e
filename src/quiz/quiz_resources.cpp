#include "quiz/quiz_resources.h"

#include "ui/window_text.h"  // up a layer for widenText, the resource type's name

HMODULE resourceModule = nullptr;

ResourceLookup lookUpQuizResource(const char* type, int id, const uint8_t*& bytes, DWORD& size) {
  bytes = nullptr;
  size = 0;
  WCHAR typeName[16];
  widenText(type, typeName);
  HRSRC found = FindResourceW(resourceModule, MAKEINTRESOURCEW(id), typeName);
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
