#include "quiz/quiz_identity.h"

#include <gtest/gtest.h>

namespace {

// Pages keep their pupils' answers under this name: it follows every packed
// byte and where each text ends, and never changes for the same bytes.
TEST(QuizIdentity, FollowsEveryPackedByte) {
  const uint8_t a[] = {1, 2, 3}, b[] = {1, 2, 4};
  const std::string base = quizIdentity(a, 3, b, 3);
  EXPECT_EQ(base, "b5a21d225d828d56");
  EXPECT_EQ(base, quizIdentity(a, 3, b, 3));
  EXPECT_NE(base, quizIdentity(b, 3, a, 3));
  EXPECT_NE(base, quizIdentity(a, 2, b, 3));
  EXPECT_NE(quizIdentity(a, 3, a, 0), quizIdentity(a, 2, a + 2, 1));  // where one ends counts
}

}  // namespace
