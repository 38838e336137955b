#include "platform/SideBySide.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>

namespace platform {
namespace {

// Both pieces of work are done whichever of them fails, and the failure reaches the caller
// only once both are over: a failure of the other thread's work included.
TEST(SideBySideTest, BothRunAndAFailureComesBackAfterBoth) {
    struct Case {
        const char* name;
        bool hereFails;
        bool thereFails;
        const char* raised;  // nullptr: nothing
    };
    const Case cases[] = {
        {"neither fails", false, false, nullptr},
        {"this thread's work fails", true, false, "here"},
        {"the other thread's work fails", false, true, "there"},
        {"both fail: this thread's failure", true, true, "here"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::atomic<int> done = 0;
        auto work = [&](bool fails, const char* what) {
            return [&done, fails, what] {
                ++done;
                if (fails)
                    throw std::runtime_error(what);
            };
        };
        std::string raised;
        try {
            RunSideBySide(work(c.hereFails, "here"), work(c.thereFails, "there"));
        } catch (const std::runtime_error& error) {
            raised = error.what();
        }
        EXPECT_EQ(done, 2);
        EXPECT_EQ(raised, c.raised ? c.raised : "");
    }
}

}  // namespace
}  // namespace platform
