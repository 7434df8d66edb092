// Entry of every test program. CTest reads the exit code: 1 when a test
// failed, 77 (SKIP_RETURN_CODE) when none failed but some were skipped
// because the platform lacks what they need, 0 when all passed.
#include <gtest/gtest.h>

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (RUN_ALL_TESTS() != 0) return 1;
  return testing::UnitTest::GetInstance()->skipped_test_count() > 0 ? 77 : 0;
}
