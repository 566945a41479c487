/*
 * Checks the version texts for the number, about box, footer and project, and the program's own
 * title and version.
 */
#include "AppInfo.h"

#include <gtest/gtest.h>

using namespace runtime;

TEST(AppInfo, VersionTextsRunMinorAndRevisionTogether)
{
    struct Case {
        AppVersion version;
        const char* number;
        const char* about;
        const char* footer;
        const char* project;
    };
    // Minor and revision are joined without padding or a dot, so 2.1.15 becomes 2.115, as 2.11.5
    // would under the same rule. The project text drops the remaining dot too: 2115.
    const Case cases[] = {
        {{2, 0, 2}, "2.02", "Version 2.02", "v2.02", "202"},
        {{2, 1, 15}, "2.115", "Version 2.115", "v2.115", "2115"},
        {{10, 0, 0}, "10.00", "Version 10.00", "v10.00", "1000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(versionNumberText(c.version), QString::fromLatin1(c.number));
        EXPECT_EQ(aboutVersionText(c.version), QString::fromLatin1(c.about));
        EXPECT_EQ(footerVersionText(c.version), QString::fromLatin1(c.footer));
        EXPECT_EQ(projectVersionText(c.version), QString::fromLatin1(c.project));
    }
}

TEST(AppInfo, ProgramIsBrindovaTwoZeroTwo)
{
    EXPECT_EQ(appInfo().title, QStringLiteral("Brindova"));
    EXPECT_EQ(aboutVersionText(appInfo().version), QStringLiteral("Version 2.02"));
    EXPECT_TRUE(appInfo().legalNotice.contains(QStringLiteral("Brindova")));
}
