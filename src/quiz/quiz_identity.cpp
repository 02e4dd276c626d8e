/*
 * Hashes each packed text after its length, so that moving bytes from the end of one text to the
 * start of the other changes what is hashed.
 */
#include "quiz/quiz_identity.h"

#include <cstdio>

#include "codec/fnv1a.h"

std::string quizIdentity(const uint8_t* quizText, size_t quizLength, const uint8_t* codesText, size_t codesLength) {
  uint64_t hash = fnv1aStart;
  fnv1aNumber(hash, quizLength);
  fnv1a(hash, quizText, quizLength);
  fnv1aNumber(hash, codesLength);
  fnv1a(hash, codesText, codesLength);
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
  return hex;
}
