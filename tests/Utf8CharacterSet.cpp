// A test program that opens ODBC connections chooses a UTF-8 character set
// before any test runs, as the program does at its start.

#include <gtest/gtest.h>

#include "util/Encoding.h"

namespace {

class Utf8CharacterSet : public ::testing::Environment {
  public:
    void SetUp() override { ASSERT_TRUE(norvan::util::useUtf8CharacterSet()); }
};

[[maybe_unused]] ::testing::Environment* const kUtf8CharacterSet =
    ::testing::AddGlobalTestEnvironment(new Utf8CharacterSet);

}  // namespace
