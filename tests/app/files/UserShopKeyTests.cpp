// The group's web-shop key: kept in the system keyring, never in the group's
// files; an older group's key moves there at its first save.

#include "tests/app/files/UserFileTestSupport.h"

#include <algorithm>
#include <optional>
#include <string>

#include "app/records/ORVProPrefs.h"
#include "system/Keyring.h"

namespace {

// A keyring that refuses every write, and the memory one behind it for the rest.
class RefusingKeyring final : public Keyring {
public:
    Result Write(const std::string&, const std::string&, const std::string&) override { return {false, "locked"}; }
    std::optional<std::string> Read(const std::string& service, const std::string& key, std::string* error) override
    {
        return mMemory->Read(service, key, error);
    }
    Result Remove(const std::string& service, const std::string& key) override { return mMemory->Remove(service, key); }

private:
    std::unique_ptr<Keyring> mMemory = MakeMemoryKeyring();
};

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

TEST_F(UserShopKey, AnOlderGroupsKeyMovesToTheKeyringAtItsFirstSave)
{
    // A keyring that refuses the key leaves it in the group, as an older
    // group holds it: nothing is lost.
    std::unique_ptr<Keyring> working = InstallKeyring(std::make_unique<RefusingKeyring>());
    auto group = Open(groupFile, true);
    SetKey(*group, key);
    Close(group);
    ASSERT_TRUE(AnyFileHolds(key));

    InstallKeyring(std::move(working));
    group = Open(groupFile);
    EXPECT_EQ(KeyOf(*group), key);
    Close(group);
    EXPECT_FALSE(AnyFileHolds(key));
    group = Open(groupFile);
    EXPECT_EQ(KeyOf(*group), key);
}

}  // namespace
