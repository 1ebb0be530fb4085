/*
 * Checks how a kernel release text becomes a version, and how the application's identity follows
 * from what is declared to QCoreApplication.
 */
#include "system/SystemInfo.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

TEST(SystemInfoTest, ReleaseNumbersAreReadUpToTheFirstNonNumber)
{
    // Numbers not reached stay 0 and a fourth one is ignored. In "4.19-rc1" the dash ends the
    // reading, so the 1 of rc1 is not taken for a patch number.
    struct Case {
        const char* release;
        int major, minor, patch;
    } cases[] = {
        {"6.1.0-18-amd64", 6, 1, 0},
        {"5.15.153.1-microsoft-standard-WSL2", 5, 15, 153},
        {"6.8", 6, 8, 0},
        {"4.19-rc1", 4, 19, 0},
        {"", 0, 0, 0},
        {"unknown", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SystemVersion version = ParseSystemVersion(c.release);
        EXPECT_EQ(version.major, c.major) << c.release;
        EXPECT_EQ(version.minor, c.minor) << c.release;
        EXPECT_EQ(version.patch, c.patch) << c.release;
    }
    EXPECT_EQ(RunningSystemName(), "Linux");
    EXPECT_GT(RunningSystemVersion().major, 0);
}

TEST(SystemInfoTest, ApplicationIdentityComesFromWhatTheProgramDeclares)
{
    // Has to run before the name is set below: these settings are static and outlive the
    // application object.
    EXPECT_FALSE(ApplicationIdentifier().has_value());
    // QCoreApplication keeps referring to argc and argv, so they are declared before it and
    // outlive it.
    int argc = 1;
    char name[] = "orvalis-test";
    char* argv[] = {name, nullptr};
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName("Orvalis");
    QCoreApplication::setOrganizationDomain("example.org");
    QCoreApplication::setApplicationVersion("4.2.1");
    EXPECT_EQ(ApplicationIdentifier().value_or(""), "org.example.Orvalis");
    EXPECT_EQ(ApplicationVersionText(), "4.2.1");
    QCoreApplication::setOrganizationDomain("");
    // With a domain its parts come reversed before the name; without one the name stands alone,
    // with no leading dot.
    EXPECT_EQ(ApplicationIdentifier().value_or(""), "Orvalis");
    // A console application is never the active one.
    EXPECT_FALSE(ApplicationIsActive());
    QCoreApplication::setApplicationVersion("");
}

}  // namespace
