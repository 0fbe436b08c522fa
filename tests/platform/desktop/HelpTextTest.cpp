#include "platform/desktop/HelpText.h"

#include <gtest/gtest.h>

namespace {

// The man page is made from the same text, so both list what each exit status means.
TEST(HelpText, ListsTheExitStatusesAfterTheControls) {
    const std::string help = platform::desktop::helpFooter();
    const std::size_t section = help.find("\nExit status:\n");
    ASSERT_NE(section, std::string::npos) << help;
    EXPECT_GT(section, help.find("Controls:"));
    for (const char* row : {"\n  0  ", "\n  2  ", "\n  other  "}) {
        SCOPED_TRACE(row);
        EXPECT_NE(help.find(row, section), std::string::npos);
    }
    EXPECT_NE(help.find("refused, with one line on standard error"), std::string::npos);
}

}  // namespace
