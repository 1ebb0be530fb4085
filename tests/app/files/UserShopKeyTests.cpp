// The group's web-shop key: kept in the system keyring, never in the group's
// files; a key the keyring refuses is refused with its reason, the shop's
// other settings kept; an older group's key moves there at the first save
// the keyring accepts.

#include "tests/app/files/UserFileTestSupport.h"

#include <algorithm>
#include <optional>
#include <string>

#include "app/records/ORVProPrefs.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPException.h"
#include "system/Keyring.h"
#include "tests/system/KeyringTestSupport.h"

namespace {

class UserShopKey : public UserFileTest {
protected:
    void SetUp() override
    {
        UserFileTest::SetUp();
        mPrevious = InstallKeyring(MakeMemoryKeyring());
    }
    void TearDown() override
    {
        InstallKeyring(std::move(mPrevious));
        UserFileTest::TearDown();
    }

    // Whether any file of the folder holds the key's bytes.
    bool AnyFileHolds(const std::string& text) const
    {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            if (!entry.is_regular_file())
                continue;
            const Fork bytes = ReadFile(entry.path());
            if (std::search(bytes.begin(), bytes.end(), text.begin(), text.end()) != bytes.end())
                return true;
        }
        return false;
    }
    static std::string KeyOf(const ORVUserPreferences& group)
    {
        ORVUserSiteMarchandPrefs shop;
        group.GetPrefs(&shop);
        return std::string(reinterpret_cast<const char*>(shop.divuKey + 1), shop.divuKey[0]);
    }
    static void SetKey(ORVUserPreferences& group, const std::string& key)
    {
        ORVUserSiteMarchandPrefs shop;
        group.GetPrefs(&shop);
        shop.divu = 1;
        shop.divuKey[0] = static_cast<unsigned char>(key.size());
        std::copy(key.begin(), key.end(), shop.divuKey + 1);
        group.SetPrefs(shop);
    }
    // SetKey's refusal, in words; empty when the key was taken.
    static std::string Refusal(ORVUserPreferences& group, const std::string& key)
    {
        try {
            SetKey(group, key);
        } catch (const CPException& refused) {
            return CPPStringToUtf8(refused.GetErrorStr());
        }
        return "";
    }
    // The group file as an older version left it: the key in the clear in
    // the web-shop block.
    void WriteOlderGroup(const std::string& older)
    {
        auto group = Open(groupFile, true);
        Close(group);
        group = Open(groupFile);
        ORVUserSiteMarchandPrefs shop;
        group->GetPrefs(&shop);
        shop.divu = 1;
        shop.divuKey[0] = static_cast<unsigned char>(older.size());
        std::copy(older.begin(), older.end(), shop.divuKey + 1);
        CPString name("Site marchand");
        group->GetPreferences().WriteResource(ORVUserSiteMarchandPrefs::kPrefsID, name, &shop, sizeof shop);
        // Read back as such a file is read, then closed.
        group->LoadPreferences();
        std::unique_ptr<Keyring> working = InstallKeyring(std::make_unique<RefusingKeyring>());
        Close(group);
        InstallKeyring(std::move(working));
        ASSERT_TRUE(AnyFileHolds(older));
    }
    // The key field of the block as the group file stores it.
    std::string StoredKey(ORVUserPreferences& group)
    {
        ORVUserSiteMarchandPrefs shop;
        EXPECT_TRUE(group.GetPreferences().ReadResource(ORVUserSiteMarchandPrefs::kPrefsID, &shop, sizeof shop));
        return std::string(reinterpret_cast<const char*>(shop.divuKey + 1), shop.divuKey[0]);
    }

    const std::string key = "CLE-BOUTIQUE-4242";

private:
    std::unique_ptr<Keyring> mPrevious;
};

TEST_F(UserShopKey, TheKeyLivesInTheKeyringAndTheGroupKeepsItsFieldEmpty)
{
    auto group = Open(groupFile, true);
    SetKey(*group, key);
    EXPECT_EQ(KeyOf(*group), key);
    Close(group);
    EXPECT_FALSE(AnyFileHolds(key));

    group = Open(groupFile);
    EXPECT_EQ(StoredKey(*group), "");
    EXPECT_EQ(KeyOf(*group), key);
    ORVUserSiteMarchandPrefs shop;
    EXPECT_EQ(group->GetPrefs(&shop)->divu, 1);

    // A key taken away is taken from the keyring too.
    SetKey(*group, "");
    Close(group);
    group = Open(groupFile);
    EXPECT_EQ(KeyOf(*group), "");
}

TEST_F(UserShopKey, AKeyTheKeyringRefusesIsRefusedAndNoFileHoldsIt)
{
    std::unique_ptr<Keyring> working = InstallKeyring(std::make_unique<RefusingKeyring>());
    auto group = Open(groupFile, true);
    EXPECT_EQ(Refusal(*group, key), "Le trousseau refuse la clé du site marchand : verrouillé");
    // The other settings are the user's all the same; no key is held.
    ORVUserSiteMarchandPrefs shop;
    EXPECT_EQ(group->GetPrefs(&shop)->divu, 1);
    EXPECT_EQ(KeyOf(*group), "");
    Close(group);
    EXPECT_FALSE(AnyFileHolds(key));
    group = Open(groupFile);
    EXPECT_EQ(group->GetPrefs(&shop)->divu, 1);
    EXPECT_EQ(StoredKey(*group), "");
    Close(group);

    // A key kept in the keyring stays the group's when a new one is refused.
    InstallKeyring(std::move(working));
    group = Open(groupFile);
    SetKey(*group, key);
    working = InstallKeyring(std::make_unique<RefusingKeyring>());
    EXPECT_NE(Refusal(*group, "AUTRE-CLE-99"), "");
    EXPECT_EQ(KeyOf(*group), key);
    Close(group);
    EXPECT_FALSE(AnyFileHolds("AUTRE-CLE-99"));
    EXPECT_FALSE(AnyFileHolds(key));
    InstallKeyring(std::move(working));
    group = Open(groupFile);
    EXPECT_EQ(KeyOf(*group), key);
}

TEST_F(UserShopKey, AnOlderGroupsKeyMovesToTheKeyringAtTheFirstSaveTheKeyringAccepts)
{
    WriteOlderGroup(key);

    // Refused by the keyring, the key stays where the older group had it:
    // clearing it would lose it.
    std::unique_ptr<Keyring> working = InstallKeyring(std::make_unique<RefusingKeyring>());
    auto group = Open(groupFile);
    EXPECT_EQ(KeyOf(*group), key);
    Close(group);
    EXPECT_TRUE(AnyFileHolds(key));

    InstallKeyring(std::move(working));
    group = Open(groupFile);
    EXPECT_EQ(KeyOf(*group), key);
    Close(group);
    EXPECT_FALSE(AnyFileHolds(key));
    group = Open(groupFile);
    EXPECT_EQ(KeyOf(*group), key);
}

TEST_F(UserShopKey, AKeyGivenInAnOlderGroupTakesThePlaceOfTheBlocksCopy)
{
    const std::string older = "ANCIENNE-CLE-17";
    // A new key the keyring takes, and no key at all: either way the
    // block's copy goes at the next save, even while the keyring refuses
    // secrets by then.
    for (const std::string& given : {key, std::string()}) {
        groupFile = CPFileSpec(root / (given.empty() ? "Sans clé.grp" : "Avec clé.grp"));
        WriteOlderGroup(older);
        auto group = Open(groupFile);
        SetKey(*group, given);
        std::unique_ptr<Keyring> working = InstallKeyring(std::make_unique<RefusingKeyring>());
        Close(group);
        InstallKeyring(std::move(working));
        EXPECT_FALSE(AnyFileHolds(older)) << given;
        if (!given.empty()) {
            EXPECT_FALSE(AnyFileHolds(given));
        }
        group = Open(groupFile);
        EXPECT_EQ(KeyOf(*group), given);
        Close(group);
    }
}

}  // namespace
