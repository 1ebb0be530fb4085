// Accounts opened together, as a group opens its members: each one's
// file work on a worker, the questions afterwards on the calling thread in
// the accounts' order, a refusal stopping there.

#include "app/account/document/ORVCompteFacets.h"
#include "tests/app/files/CompteFileTestSupport.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>

#include "app/files/ORV3CompteOpening.h"
#include "app/records/ORVMontant.h"
#include "tests/app/group/document/MemoryGroup.h"
#include "tests/framework/core/StringTestSupport.h"
#include "framework/core/CPException.h"
#include "system/WorkerPool.h"
#include "tests/framework/persistence/CPRecordingFilePanels.h"

namespace {

class ComptesOpenedTogether : public CompteFileFixture {
protected:
    void SetUp() override
    {
        CompteFileFixture::SetUp();
        if (const char* old = std::getenv("ORV_WORKERS"))
            mOldWorkers = old;
        setenv("ORV_WORKERS", "4", 1);
        gContainer = container.get();
    }
    void TearDown() override
    {
        if (mOldWorkers.empty())
            unsetenv("ORV_WORKERS");
        else
            setenv("ORV_WORKERS", mOldWorkers.c_str(), 1);
        CompteFileFixture::TearDown();
    }

    // An account of `count` operations of 1, 2, ... euros, closed without
    // its image, so that bytes appended after it are an append cut short.
    CPFileSpec WriteMember(int number, int count)
    {
        const CPFileSpec spec(root / ("Compte " + std::to_string(number)));
        CPFileSpec file = spec;
        OpenedCompte compte(*container, file, true);
        compte.ICompte(true, true, false, false);
        for (int n = 1; n <= count; ++n) {
            Operation op = NewOp("Achat", double(n));
            unsigned int position = 0;
            compte.AddOperation(op, &position, false);
        }
        EXPECT_TRUE(compte.CloseFile());
        return spec;
    }
    static int DamageQuestions(const CPRecordingDialogs& dialogs)
    {
        int count = 0;
        for (const auto& shown : dialogs.shown)
            count += shown.message.rfind("Le compte est endommag", 0) == 0;
        return count;
    }

private:
    std::string mOldWorkers;
};

TEST_F(ComptesOpenedTogether, QuestionsComeInTheAccountsOrderAndARefusalStopsThere)
{
    ASSERT_EQ(WorkerCountFor(5), 4u);
    std::vector<CPFileSpec> files;
    for (int n = 1; n <= 5; ++n)
        files.push_back(WriteMember(n, 3 + n));
    // The second and the fourth end with an append cut short.
    std::vector<std::uintmax_t> sizes;
    for (int damaged : {1, 3}) {
        std::ofstream out(files[std::size_t(damaged)].GetPath(), std::ios::binary | std::ios::app);
        out << std::string(100, '\0');
    }
    for (const CPFileSpec& file : files)
        sizes.push_back(std::filesystem::file_size(file.GetPath()));
    const Fork fourth = ReadBytes(files[3].GetPath());

    std::vector<std::unique_ptr<OpenedCompte>> comptes;
    std::vector<ORV3Compte*> pointers;
    for (CPFileSpec& file : files) {
        comptes.push_back(std::make_unique<OpenedCompte>(*container, file, true));
        pointers.push_back(comptes.back().get());
    }
    // The second is repaired, the fourth refused: asked the other way
    // round, the fourth would open and the second not.
    dialogs.answers = {true, false};
    const std::size_t dials = dialogs.progress.size();
    std::mutex lock;
    std::multiset<std::size_t> totalled;
    short code = -1;
    try {
        ORVOpenComptesTogether(pointers, true, true, [&](std::size_t n) {
            std::lock_guard<std::mutex> hold(lock);
            totalled.insert(n);
        });
    } catch (const CPException& e) {
        code = e.GetError();
    }
    EXPECT_EQ(code, 0);
    EXPECT_EQ(DamageQuestions(dialogs), 2);
    // No dial opened off the calling thread.
    EXPECT_EQ(dialogs.progress.size(), dials);

    for (std::size_t n = 0; n < 5; ++n)
        EXPECT_EQ(comptes[n]->IsLoaded(), n <= 2) << n;
    EXPECT_EQ(comptes[1]->GetNbOfOperations(), 5u);
    EXPECT_EQ(std::filesystem::file_size(files[1].GetPath()), sizes[1] - 100);
    EXPECT_EQ(ReadBytes(files[3].GetPath()), fourth);
    // Every account that opened, totalled once; the refused one never.
    EXPECT_EQ(totalled.count(0) + totalled.count(1) + totalled.count(2), 3u);
    EXPECT_EQ(totalled.count(3), 0u);
    // They joined the open accounts in their order.
    ASSERT_GE(container->GetNbOfComptes(), 3);
    for (short n = 1; n <= 3; ++n)
        EXPECT_EQ(container->GetNthCompte(n), &comptes[std::size_t(n - 1)]->AsDocument()) << n;
    for (std::size_t n = 0; n < 3; ++n) {
        MontantSet sums;
        comptes[n]->GetSumsValues(&sums);
        const double count = double(4 + n);
        EXPECT_DOUBLE_EQ(+sums.engage, count * (count + 1) / 2) << n;
        EXPECT_TRUE(comptes[n]->CloseFile());
    }
}

TEST_F(ComptesOpenedTogether, AnAccountHeldOpenIsRefusedAndEveryOneOpensOnceItIsFree)
{
    std::vector<CPFileSpec> files;
    for (int n = 1; n <= 4; ++n)
        files.push_back(WriteMember(n, 2));
    auto held = std::make_unique<OpenedCompte>(*container, files[2]);
    held->ICompte(false, true, true, false);

    auto openAll = [&](std::vector<std::unique_ptr<OpenedCompte>>& comptes) {
        std::vector<ORV3Compte*> pointers;
        for (CPFileSpec& file : files) {
            comptes.push_back(std::make_unique<OpenedCompte>(*container, file));
            pointers.push_back(comptes.back().get());
        }
        ORVOpenComptesTogether(pointers, true, true);
    };
    {
        std::vector<std::unique_ptr<OpenedCompte>> comptes;
        short code = 0;
        try {
            openAll(comptes);
        } catch (const CPException& e) {
            code = e.GetError();
        }
        EXPECT_EQ(code, -54);
        for (std::size_t n = 0; n < comptes.size(); ++n)
            EXPECT_EQ(comptes[n]->IsLoaded(), n < 2) << n;
        for (std::size_t n = 0; n < 2; ++n)
            EXPECT_TRUE(comptes[n]->CloseFile());
    }
    EXPECT_TRUE(held->CloseFile());
    held.reset();

    std::vector<std::unique_ptr<OpenedCompte>> comptes;
    openAll(comptes);
    for (auto& compte : comptes) {
        EXPECT_EQ(compte->GetNbOfOperations(), 2u);
        EXPECT_TRUE(compte->CloseFile());
    }
}

TEST_F(ComptesOpenedTogether, ClosedTogetherEachWritesItsImageAndLeavesTheOpenAccounts)
{
    std::vector<CPFileSpec> files;
    std::vector<std::uintmax_t> sizes;
    for (int n = 1; n <= 5; ++n) {
        files.push_back(WriteMember(n, n));
        sizes.push_back(std::filesystem::file_size(files.back().GetPath()));
    }
    std::vector<std::unique_ptr<ORV3Compte>> comptes;
    std::vector<ORV3Compte*> pointers;
    for (CPFileSpec& file : files) {
        comptes.push_back(std::make_unique<OpenedCompte>(*container, file));
        pointers.push_back(comptes.back().get());
    }
    ORVOpenComptesTogether(pointers, true, true);
    ASSERT_EQ(container->GetNbOfComptes(), 5);

    EXPECT_TRUE(ORVCloseComptesTogether(comptes));
    EXPECT_EQ(container->GetNbOfComptes(), 0);
    for (std::size_t n = 0; n < files.size(); ++n) {
        EXPECT_FALSE(comptes[n]) << n;
        // The end block and the image follow the operations now.
        EXPECT_GT(std::filesystem::file_size(files[n].GetPath()), sizes[n]) << n;
        OpenedCompte again(*container, files[n]);
        again.ICompte(false, true, true, false);
        EXPECT_EQ(again.GetNbOfOperations(), n + 1);
        EXPECT_TRUE(again.CloseFile());
    }
}


// The container a group opens its members through, with accounts of the
// test class.
class MembersContainer : public FilesTestContainer {
public:
    using FilesTestContainer::FilesTestContainer;
    std::unique_ptr<ORV3Compte> MakeCompte(CPFileSpec& spec, DeviseCode, bool noTotalsImage) override
    {
        return std::make_unique<OpenedCompte>(*this, spec, noTotalsImage);
    }
};

class GroupOpensItsMembers : public ComptesOpenedTogether {
protected:
    void SetUp() override
    {
        ComptesOpenedTogether::SetUp();
        container = std::make_unique<MembersContainer>(CPFileSpec(root / "bin" / "orvalis"));
        gContainer = container.get();
        group = std::make_unique<MemoryGroup>(groupStorage);
        group->groupFile = CPFileSpec(root / "Groupe.grp");
        gUserPrefs = &group->AsUserDocument();
        group->GetDevises().AddResource(1, PStr("EUR"), Devise(), nullptr);
    }
    void TearDown() override
    {
        CloseAll();
        gUserPrefs = nullptr;
        group.reset();
        ComptesOpenedTogether::TearDown();
    }
    void CloseAll()
    {
        while (container->GetNbOfComptes() > 0) {
            std::unique_ptr<ORV3Compte> compte(dynamic_cast<ORV3Compte*>(ORVCompteOf(container->GetNthCompte(1))));
            ASSERT_TRUE(compte);
            EXPECT_TRUE(compte->CloseFile());
        }
    }
    // The engaged sum of each member's open account, -1 for one not open.
    std::vector<double> OpenTotals(const std::vector<CPFileSpec>& files)
    {
        std::vector<double> totals;
        for (CPFileSpec file : files) {
            ORVCompteDocumentInterface* open = nullptr;
            if (!container->GetCompte(file, &open)) {
                totals.push_back(-1);
                continue;
            }
            MontantSet sums;
            dynamic_cast<ORV3Compte&>(ORVCompteRef(*open)).GetSumsValues(&sums);
            totals.push_back(+sums.engage);
        }
        return totals;
    }

    CPMemoryResourceStorage groupStorage;
    std::unique_ptr<MemoryGroup> group;
};

TEST_F(GroupOpensItsMembers, EveryMemberOpensWithItsTotalsWhateverTheWorkersAndAFailureStopsOnlyItsOwn)
{
    std::vector<CPFileSpec> files;
    std::vector<double> expected;
    for (int n = 1; n <= 5; ++n) {
        files.push_back(WriteMember(n, n + 1));
        expected.push_back(double(n + 1) * (n + 2) / 2);
        ASSERT_NE(group->AddCompte(files.back(), 0), 0);
    }
    for (const char* workers : {"1", "4"}) {
        SCOPED_TRACE(workers);
        setenv("ORV_WORKERS", workers, 1);
        dialogs.shown.clear();
        group->OpenAllComptes(ModuleGlobal(1), false);
        EXPECT_TRUE(dialogs.shown.empty());
        EXPECT_EQ(OpenTotals(files), expected);
        EXPECT_TRUE(group->AllComptesOpen(ModuleGlobal(1)));
        // They joined the open accounts in the members' order.
        for (short n = 1; n <= 5; ++n) {
            ORVCompteDocumentInterface* open = nullptr;
            container->GetCompte(files[std::size_t(n - 1)], &open);
            EXPECT_EQ(container->GetNthCompte(n), open) << n;
        }
        CloseAll();
    }

    // The third member's file no longer reads (a torn header, no copy of
    // it): its failure is told, the members after it open all the same.
    // (Written again before each round: a failure is told once while the
    // file stays as it was.)
    std::filesystem::remove(ORV3Compte::HeaderBackupOf(files[2]).GetPath());
    expected[2] = -1;
    std::uintmax_t torn = 10;
    for (const char* workers : {"1", "4"}) {
        SCOPED_TRACE(workers);
        setenv("ORV_WORKERS", workers, 1);
        std::filesystem::resize_file(files[2].GetPath(), torn++);
        dialogs.shown.clear();
        group->OpenAllComptes(ModuleGlobal(1), false);
        EXPECT_EQ(dialogs.shown.size(), 1u);
        EXPECT_EQ(OpenTotals(files), expected);
        EXPECT_EQ(container->GetNbOfComptes(), 4);
        CloseAll();
    }
}


TEST_F(GroupOpensItsMembers, TheRepairQuestionsComeInTheMembersOrderAndARefusalLeavesTheOthersToOpen)
{
    std::vector<CPFileSpec> files;
    for (int n = 1; n <= 5; ++n) {
        files.push_back(WriteMember(n, n + 1));
        ASSERT_NE(group->AddCompte(files.back(), 0), 0);
    }
    // The second and the fourth end with an append cut short.
    for (int damaged : {1, 3}) {
        std::ofstream out(files[std::size_t(damaged)].GetPath(), std::ios::binary | std::ios::app);
        out << std::string(100, '\0');
    }
    // The second repaired, the fourth refused: asked the other way round,
    // the fourth would open and the second not.
    dialogs.answers = {true, false};
    group->OpenAllComptes(ModuleGlobal(1), false);
    EXPECT_EQ(DamageQuestions(dialogs), 2);
    EXPECT_EQ(OpenTotals(files), (std::vector<double>{3, 6, 10, -1, 21}));
    EXPECT_FALSE(group->AllComptesOpen(ModuleGlobal(1)));
}

// The opening a calculation (or any display that totals) makes again after
// each change: a member that cannot be read is told once and left alone
// while its file stays as it was; a member whose file is lost is looked for
// once. Opened by itself, each is tried again.
TEST_F(GroupOpensItsMembers, AMemberThatFailedIsToldOnceUntilItsFileChanges)
{
    std::vector<CPFileSpec> files;
    for (int n = 1; n <= 4; ++n) {
        files.push_back(WriteMember(n, n + 1));
        ASSERT_NE(group->AddCompte(files.back(), 0), 0);
    }
    // The second no longer reads; the fourth is gone.
    std::filesystem::resize_file(files[1].GetPath(), 10);
    std::filesystem::remove(ORV3Compte::HeaderBackupOf(files[1]).GetPath());
    for (const std::filesystem::path& gone :
         {files[3].GetPath(), std::filesystem::path(files[3].GetPath().string() + ".rsrc"),
          ORV3Compte::HeaderBackupOf(files[3]).GetPath()})
        std::filesystem::remove(gone);
    CPRecordingFilePanels panels;
    CPRecordingFilePanels::Scope panelsScope(panels);
    // One calculation's opening: the alerts it showed, the totals it found.
    std::vector<double> totals;
    const auto calculate = [&] {
        dialogs.shown.clear();
        group->OpenAllComptesSkippingFailures(ModuleGlobal(1));
        totals = OpenTotals(files);
        CloseAll();
        return dialogs.shown.size();
    };

    // The second's alert, and the question where the fourth is, whose
    // file panel is cancelled.
    EXPECT_EQ(calculate(), 2u);
    EXPECT_EQ(totals, (std::vector<double>{3, -1, 10, -1}));
    EXPECT_EQ(panels.shown.size(), 1u);
    EXPECT_EQ(calculate(), 0u);
    EXPECT_EQ(totals, (std::vector<double>{3, -1, 10, -1}));
    EXPECT_EQ(panels.shown.size(), 1u);
    dialogs.shown.clear();
    group->OpenAllComptes(ModuleGlobal(1), true);
    EXPECT_EQ(dialogs.shown.size(), 0u);
    EXPECT_EQ(panels.shown.size(), 1u);
    for (short position : {2, 4})
        EXPECT_EQ(group->OpenCompte(position, false, false), nullptr) << position;
    EXPECT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(panels.shown.size(), 2u);
    CloseAll();

    // Its file changed, the second is tried, and told, once more.
    std::filesystem::resize_file(files[1].GetPath(), 20);
    EXPECT_EQ(calculate(), 1u);
    EXPECT_EQ(calculate(), 0u);
    // Written anew, it opens.
    std::filesystem::remove(files[1].GetPath());
    std::filesystem::remove(std::filesystem::path(files[1].GetPath().string() + ".rsrc"));
    WriteMember(2, 3);
    EXPECT_EQ(calculate(), 0u);
    EXPECT_EQ(totals, (std::vector<double>{3, 6, 10, -1}));
    EXPECT_EQ(panels.shown.size(), 2u);
}

}  // namespace
