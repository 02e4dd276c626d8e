/*
 * Replaces the target through rename, which POSIX makes a single step.
 */
#include "file_moves.h"

#include <cstdio>

bool moveFileOver(const std::string& from, const std::string& to) {
  return std::rename(from.c_str(), to.c_str()) == 0;
}
