#include <gtest/gtest.h>

#include "engine/base/Log.h"

using engine::Log;

// Problems always reach stderr; what the program is doing only when verbose; the buffer that
// tests read keeps both either way.
TEST(Log, InfoLinesReachStderrOnlyWhenVerbose) {
    Log::setEcho(true);
    Log::clear();
    struct Case {
        bool verbose;
        const char* expectedStderr;
    } cases[] = {{false, "a problem\n"}, {true, "a problem\nwhat happens\n"}};
    for (const Case& c : cases) {
        Log::setVerbose(c.verbose);
        testing::internal::CaptureStderr();
        engine::log("a problem");
        engine::logInfo("what happens");
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.expectedStderr) << "verbose " << c.verbose;
        EXPECT_EQ(Log::count("what happens"), c.verbose ? 2 : 1);
    }
    Log::setVerbose(false);
    Log::setEcho(false);
    testing::internal::CaptureStderr();
    engine::log("silenced");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(Log::contains("silenced"));
}
