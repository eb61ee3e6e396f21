#include <gtest/gtest.h>

#include "runtime/Entry.h"
#include "runtime/Error.h"
#include "runtime/StartError.h"
#include "runtime/Resources.h"
#include "runtime/Trace.h"

namespace {

TEST(Entry, UncaughtErrorPrintsItsMessageOnBothOutputsAndAnswersMinusOne) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    int code = runtime::runEntry([]() -> int { throw runtime::Error("Invalid state"); });
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error : Invalid state\n");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error : Invalid state\n");
    EXPECT_EQ(code, -1);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    code = runtime::runEntry([]() -> int { throw 7; });
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error : unknown error\n");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error : unknown error\n");
    EXPECT_EQ(code, -1);
    // A message said on standard error already is not said there twice.
    runtime::toldOnStandardError("The manifest is cut short");
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    code = runtime::runEntry([]() -> int { throw runtime::Error("The manifest is cut short"); });
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error : The manifest is cut short\n");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(code, -1);
    EXPECT_EQ(runtime::runEntry([] { return 3; }), 3);
}

TEST(Entry, AStartErrorIsOneLineOnStandardErrorWithItsStatus) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int code = runtime::runEntry([]() -> int { throw runtime::StartError("No display here", 4); });
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "No display here\n");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(code, 4);
}

TEST(Trace, LineCarriesARepositoryRelativePosition) {
    testing::internal::CaptureStdout();
    int line = __LINE__ + 1;
    QV_TRACE("loaded 3 tasks");
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "tests/runtime/EntryTest.cpp:" + std::to_string(line) + ": loaded 3 tasks\n");
}

TEST(Resources, UnknownNameGivesNothing) {
    EXPECT_FALSE(runtime::Resources::find("no/such/resource.png"));
    static const unsigned char bytes[] = {1, 2, 3};
    runtime::Resources::add("tests/three", bytes, 3);
    auto found = runtime::Resources::find("tests/three");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->size(), 3u);
    EXPECT_EQ((*found)[2], 3);
}

}  // namespace
