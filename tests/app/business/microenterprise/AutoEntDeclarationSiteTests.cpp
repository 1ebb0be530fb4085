// The declaration site's setting: the default while unset, the user's https
// address, nothing for an empty or non-https value.

#include "app/business/microenterprise/ORVAutoEntDeclarationSite.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPPreferences.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Stores a value under the setting's key, reads the address back through
// ORVAutoEntDeclarationSiteAddress and compares the two. The key is written into the fixture's own
// buffer, so the pointer Key() returns is good while the fixture lives. TearDown removes the
// setting, which would otherwise outlast the test.
class DeclarationSiteSetting : public ::testing::Test {
protected:
    void TearDown() override { Preferences().RemovePreference(Key()); }
    const unsigned char* Key() { return CPUtf8ToPString(kORVAutoEntDeclarationSiteKey, mKey); }
    CPPreferences Preferences() { return CPPreferences(Key()); }
    void Set(const std::string& value)
    {
        unsigned char text[256];
        ASSERT_TRUE(Preferences().WritePreference(Key(), CPUtf8ToPString(value, text)));
    }

private:
    unsigned char mKey[256];
};

TEST_F(DeclarationSiteSetting, UnsetGivesTheDefaultAndOnlyHttpsValuesAreGiven)
{
    Preferences().RemovePreference(Key());
    EXPECT_EQ(ORVAutoEntDeclarationSiteAddress(), kORVAutoEntDeclarationSiteDefault);

    struct Case {
        const char* stored;
        const char* given;
    };
    // The scheme is matched whatever its case and the address comes back as stored, capitals
    // included. A scheme with nothing after it, or an address with a space inside, gives an empty
    // string.
    const Case cases[] = {
        {"https://declaration.example/", "https://declaration.example/"},
        {"HTTPS://Declaration.example/mensuel", "HTTPS://Declaration.example/mensuel"},
        {"", ""},
        {"http://declaration.example/", ""},
        {"https://", ""},
        {"https://declaration.example/ javascript:x", ""},
        {"file:///etc/passwd", ""},
    };
    for (const Case& c : cases) {
        Set(c.stored);
        EXPECT_EQ(ORVAutoEntDeclarationSiteAddress(), c.given) << c.stored;
    }
}

}  // namespace
