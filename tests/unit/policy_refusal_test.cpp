// Which errors of a program's start are the school's rules, told as such,
// and which are not.
#include <gtest/gtest.h>

#include "system/policy_refusal.h"

namespace {

TEST(PolicyRefusal, TheRulesOfAppLockerSaferAndApplicationControl) {
  const struct {
    unsigned long error;
    bool policy;
  } cases[] = {
      {1260, true},  // ERROR_ACCESS_DISABLED_BY_POLICY
      {786, true},   // ERROR_ACCESS_DISABLED_NO_SAFER_UI_BY_POLICY
      {4551, true},  // ERROR_SYSTEM_INTEGRITY_POLICY_VIOLATION
      {2, false},    // ERROR_FILE_NOT_FOUND
      {5, false},    // ERROR_ACCESS_DENIED: the file's own permissions
      {193, false},  // ERROR_BAD_EXE_FORMAT
      {1155, false}, // ERROR_NO_ASSOCIATION
      {0, false},
  };
  for (const auto& c : cases) EXPECT_EQ(isPolicyRefusal(c.error), c.policy) << c.error;
}

}  // namespace
