// A quiz's identity: what tells one quiz from another whatever its file is
// called. The page keeps its pupils' answers under it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The hash of the two packed texts (PATCH 104 and 105) with their lengths, as
// 16 lower-case hex digits.
std::string quizIdentity(const uint8_t* quizText, size_t quizLength, const uint8_t* codesText, size_t codesLength);
