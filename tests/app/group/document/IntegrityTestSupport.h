#pragma once
// A group whose shared lists keep their integrity for real, with member
// accounts that are open or closed (a closed member is the account its file
// opens as, waiting in the container until a scan opens it).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "app/records/ORVUserRecords.h"
#include "app/resources/strings/ORVStrings.h"
#include "framework/persistence/CPSameName.h"
#include "tests/app/account/datasets/StoredRecordTestSupport.h"
#include "tests/app/group/document/MemberComptesTestSupport.h"
#include "tests/app/group/document/MemoryGroup.h"
#include "tests/app/group/document/TestGroupContext.h"
#include "tests/framework/core/CPRecordingDialogs.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/framework/persistence/CPRecordingFilePanels.h"
#include "tests/system/FileSystemTestSupport.h"

// The memory group answers the integrity questions from a script; this one
// runs the group's own operations.
class IntegrityGroup : public MemoryGroup {
public:
    using MemoryGroup::MemoryGroup;
    bool CategorieIsUsed(short id, unsigned char* where) override
    {
        return ORVUserPreferences::CategorieIsUsed(id, where);
    }
    void CategorieToBeDeleted(short id) override { ORVUserPreferences::CategorieToBeDeleted(id); }
    bool AffectationIsUsed(short id, unsigned char* where) override
    {
        return ORVUserPreferences::AffectationIsUsed(id, where);
    }
    void AffectationToBeDeleted(short id) override { ORVUserPreferences::AffectationToBeDeleted(id); }
    bool ModeIsUsed(short id, unsigned char* where) override { return ORVUserPreferences::ModeIsUsed(id, where); }
    void ModeToBeDeleted(short id) override { ORVUserPreferences::ModeToBeDeleted(id); }
    // The moves of the group's own records, as a file class would see them.
    void ChangeCategorie(short oldID, short newID) override
    {
        changes.emplace_back('CATE', oldID, newID);
        ORVUserPreferences::ChangeCategorie(oldID, newID);
    }
    void ChangeArticle(short oldID, short newID) override
    {
        changes.emplace_back('ARTI', oldID, newID);
        ORVUserPreferences::ChangeArticle(oldID, newID);
    }
    std::vector<std::tuple<unsigned int, short, short>> changes;
};

// The names of a set in its order.
inline std::vector<std::string> NamesOf(CPResourceSet& set)
{
    std::vector<std::string> names;
    for (short n = 1; n <= set.GetResourcesCount(); ++n)
        names.push_back(NameOf(set, set.GetNthResource(n, true)));
    return names;
}

inline short IDOf(CPResourceSet& set, const char* name)
{
    return CPFindSameName(set, PStr(name));
}

class IntegrityTest : public TemporaryFolderTest {
protected:
    void SetUp() override
    {
        TemporaryFolderTest::SetUp();
        ORVInstallApplicationStringTable();
        group = std::make_unique<IntegrityGroup>(storage, context);
        group->groupFile = CPFileSpec(root / "Groupe.grp");
        Write(root / "Groupe.grp", "group");
        container = std::make_unique<MemberContainer>(group.get());
        context.container = container.get();
    }
    void TearDown() override
    {
        container.reset();
        context.container = nullptr;
        group.reset();
        TemporaryFolderTest::TearDown();
    }

    // A member whose file opens as the returned account; it stays closed
    // until something opens it.
    FakeMemberCompte* AddClosedMember(const std::string& name)
    {
        Write(root / name, "account");
        CPFileSpec file(root / name);
        group->AddCompte(file, 0);
        auto account = std::make_unique<FakeMemberCompte>(name, file);
        FakeMemberCompte* made = account.get();
        container->prepared[file.GetUtf8Path()] = std::move(account);
        return made;
    }
    FakeMemberCompte* AddOpenMember(const std::string& name)
    {
        FakeMemberCompte* account = AddClosedMember(name);
        group->OpenCompte(group->GetNbOfComptes(), false, false);
        return account;
    }
    bool IsOpen(const FakeMemberCompte* account) const
    {
        for (short n = 1; n <= container->GetNbOfComptes(); ++n)
            if (container->GetNthCompte(n) == account)
                return true;
        return false;
    }

    short AddCategorie(const char* name)
    {
        ORVUserCategoriesSet& categories = group->GetCategories();
        const short id = categories.GetUniqueID();
        categories.AddResource(id, PStr(name), Categorie(), nullptr);
        return id;
    }
    static short AddEntry(CPResourceSet& set, const char* name)
    {
        const short id = set.GetUniqueID();
        FakeResourceLists::AddNamed(set, id, name);
        return id;
    }
    short AddArticle(const char* name, short categorie, short tva)
    {
        Article article;
        article.categorie = categorie;
        article.tva = tva;
        CPResourceSet& articles = group->GetArticles();
        const short id = articles.GetUniqueID();
        articles.AddResource(id, PStr(name), &article, sizeof article, nullptr);
        return id;
    }
    Article ArticleOf(short id)
    {
        Article article;
        group->GetArticles().GetResource(id, &article, sizeof article);
        return article;
    }
    // An invoice of lines with these VAT rates (and article 1 each).
    void AddInvoice(unsigned number, FactureHeader header, std::vector<short> rates = {})
    {
        Facture facture;
        facture.header = header;
        for (short rate : rates) {
            LigneFacture ligne;
            ligne.article = 1;
            ligne.tauxTVA = rate;
            facture.lignes.AddItem(ligne);
        }
        group->invoices[number] = facture;
    }
    static Operation OperationWith(CPResID Operation::*field, short id)
    {
        Operation op;
        op.*field = id;
        return op;
    }

    // The group's context: the test's container; the program's answers
    // for the rest.
    ContainerGroupContext context;
    CPMemoryResourceStorage storage;
    std::unique_ptr<IntegrityGroup> group;
    std::unique_ptr<MemberContainer> container;  // deleted before the group
    CPRecordingDialogs dialogs;
    CPRecordingDialogs::Scope dialogsScope{dialogs};
    CPRecordingFilePanels panels;
    CPRecordingFilePanels::Scope panelsScope{panels};
};
