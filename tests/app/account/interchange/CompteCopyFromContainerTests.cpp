// A new account taking lists and settings over from another account's
// file, through the container: the source found open and left open, or
// opened without a window for the copy and closed after it however the
// copy ends.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/account/document/ORVCopyCompteOptions.h"
#include "app/account/interchange/ORVCompteCopyFrom.h"
#include "app/records/ORVCategorie.h"
#include "framework/core/CPException.h"
#include "framework/persistence/CPResourceSet.h"
#include "tests/app/account/document/CompteTestSupport.h"
#include "tests/framework/core/StringTestSupport.h"

namespace {

// An account that says when it goes, and can refuse its securities flag.
class WatchedCompte : public MemoryCompte {
public:
    using MemoryCompte::MemoryCompte;
    ~WatchedCompte() override
    {
        if (deleted)
            *deleted = true;
    }
    void SetHasTitres(bool has, bool announce) override
    {
        if (refuseTitres)
            throw CPException(0);
        hasTitres = has;
        MemoryCompte::SetHasTitres(has, announce);
    }
    bool* deleted = nullptr;
    bool refuseTitres = false;
};

// A container that opens the accounts prepared for their files, and says
// how.
class CopyContainer : public MemberContainer {
public:
    using MemberContainer::MemberContainer;
    bool OpenCompte(CPFileSpec& spec, ORVCompteDocumentInterface** compte, bool show, bool flag) override
    {
        opens.push_back(show || flag);
        auto found = accounts.find(spec.GetUtf8Path());
        if (found == accounts.end())
            return false;
        *compte = &found->second.release()->AsDocument();
        accounts.erase(found);
        return true;
    }
    std::map<std::string, std::unique_ptr<WatchedCompte>> accounts;
    std::vector<bool> opens;  // whether each open asked for a window
};

class CompteCopyFromContainer : public CompteFixture {
protected:
    void SetUp() override
    {
        CompteFixture::SetUp();
        // The fixture's container gives way; it would take the group along.
        gUserPrefs = nullptr;
        container.reset();
        gUserPrefs = &group->AsUserDocument();
        copyContainer = std::make_unique<CopyContainer>(group.get());
        target = std::make_unique<WatchedCompte>("Nouveau", CPFileSpec(root / "Nouveau.cpt"));
        sourceFile = CPFileSpec(root / "Courant.cpt");
        Write(root / "Courant.cpt", "account");
        source = std::make_unique<WatchedCompte>("Courant", sourceFile);
        options.compteFileSpec = sourceFile;
    }
    void TearDown() override
    {
        target.reset();
        source.reset();
        gUserPrefs = nullptr;
        copyContainer.reset();
        CompteFixture::TearDown();
    }

    std::unique_ptr<CopyContainer> copyContainer;
    std::unique_ptr<WatchedCompte> target;
    std::unique_ptr<WatchedCompte> source;
    CPFileSpec sourceFile;
    ORVCopyCompteOptions options;
};

TEST_F(CompteCopyFromContainer, AnAccountOpenOnTheFileIsUsedAndStaysOpen)
{
    AddListRecord(source->GetCategories(), 4, "Loyer", Categorie());
    bool deleted = false;
    source->deleted = &deleted;
    // The container owns an open account and deletes it as it goes.
    WatchedCompte* open = source.release();
    open->ICompte(false, true, false, false);
    ORVCompteDocumentInterface* found = nullptr;
    ASSERT_TRUE(copyContainer->GetCompte(sourceFile, &found));

    EXPECT_TRUE(ORVCopyFromCompte(*target, options));
    EXPECT_TRUE(target->GetCategories().ResourceExists(4));
    EXPECT_FALSE(deleted);
    EXPECT_TRUE(copyContainer->opens.empty());
    EXPECT_TRUE(copyContainer->GetCompte(sourceFile, &found));
    open->deleted = nullptr;
}

TEST_F(CompteCopyFromContainer, AClosedAccountIsOpenedWithoutWindowAndClosedHoweverTheCopyEnds)
{
    for (bool fails : {false, true}) {
        SCOPED_TRACE(fails);
        auto closed = std::make_unique<WatchedCompte>("Courant", sourceFile);
        AddListRecord(closed->GetCategories(), 4, "Loyer", Categorie());
        bool deleted = false;
        closed->deleted = &deleted;
        copyContainer->accounts[sourceFile.GetUtf8Path()] = std::move(closed);
        auto made = std::make_unique<WatchedCompte>("Nouveau");
        made->refuseTitres = fails;
        if (fails)
            EXPECT_THROW(ORVCopyFromCompte(*made, options), CPException);
        else
            EXPECT_TRUE(ORVCopyFromCompte(*made, options));
        EXPECT_TRUE(deleted);
        EXPECT_EQ(made->GetCategories().ResourceExists(4), !fails);
    }
    EXPECT_EQ(copyContainer->opens, (std::vector<bool>{false, false}));
    // A file that does not open copies nothing.
    EXPECT_FALSE(ORVCopyFromCompte(*target, options));
}

}  // namespace
