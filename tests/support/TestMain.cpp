#include <gtest/gtest.h>

#include <cstdlib>
#include <string_view>

namespace {

/// Fails a test that skipped. A suite that skips what it cannot run here (no X server, no
/// PostgreSQL) would otherwise pass on a machine that lost half of it.
class SkipIsFailure : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo& test) override {
        if (test.result()->Skipped()) {
            ADD_FAILURE() << "skipped, and DERMAGA_REQUIRE_ALL=1 asks every test to run";
        }
    }
};

}  // namespace

/// Runs the tests; with DERMAGA_REQUIRE_ALL=1 (scripts/test) a skipped test fails, run by hand
/// it may still skip.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    const char* requireAll = std::getenv("DERMAGA_REQUIRE_ALL");
    if (requireAll != nullptr && std::string_view(requireAll) == "1") {
        // Appended after the printer, so that it ends a test before the printer reports it.
        ::testing::UnitTest::GetInstance()->listeners().Append(new SkipIsFailure);
    }
    return RUN_ALL_TESTS();
}
