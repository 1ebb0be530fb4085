// The application container: start-up and quit, the 'CONT' messages, the open
// accounts, the account files and the failure report.

#include "tests/app/application/ContainerTestSupport.h"

#include "framework/core/CPBridge.h"
#include "framework/core/CPException.h"
#include "system/MacRoman.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace {

using Codes = std::vector<unsigned int>;

class Container : public ContainerFixture {
protected:
    // A container with the listener attached, made the application object
    // (which accounts and note windows call) unless it is to start up.
    std::unique_ptr<TestContainer> MakeContainer(bool current = true)
    {
        auto container = std::make_unique<TestContainer>();
        container->AddListener(&listener, true);
        // IContainer makes its container current by itself, as the start-up test checks with
        // `false`. A test that never calls IContainer depends on this line for accounts and note
        // windows to find their container.
        if (current)
            gContainer = container.get();
        return container;
    }
    // An account registered with the container, owned by the test until the
    // container closes it.
    TestCompte* Open(ORVContainer& container, const std::string& name, const std::string& file = {})
    {
        // The test gives the account up here. Once the container has closed or dropped it, the
        // returned pointer may still serve as an address to compare, but not to reach the object.
        auto* compte = new TestCompte(name, &deletions, file);
        container.CompteOpened(*compte);
        return compte;
    }

    // The listener and the log belong to the fixture while each container is a local of the test
    // body, so both outlive the container. Its destructor needs that: it still broadcasts and
    // deletes accounts.
    ContainerListener listener;
    std::vector<std::string> deletions;
};

TEST_F(Container, StartUpRunsItsStepsInOrder)
{
    auto container = MakeContainer(false);
    // The address is only a marker to compare with. No preferences object stands there, so nothing
    // may follow it, and it is set back to null before IContainer runs.
    ORVGlobalPreferences* const before = reinterpret_cast<ORVGlobalPreferences*>(&listener);
    gGlobalPrefs = before;
    EXPECT_FALSE(container->IsInited());
    EXPECT_EQ(gGlobalPrefs, before);  // construction touches no global
    gGlobalPrefs = nullptr;

    container->soundFile = Spec("introduction.mp3");  // not there: no error
    container->IContainer();
    // The preferences come before the welcome because they decide whether the sound is played:
    // turned off below, the second start-up gives the same log without that step. The sound step
    // is logged although its file is missing, and the step after it still runs.
    EXPECT_EQ(container->log, (std::vector<std::string>{"preferences made", "preferences read", "welcome",
                                                        "sound introduction.mp3", "scheduled update check"}));
    EXPECT_TRUE(container->IsInited());
    EXPECT_EQ(gContainer, container.get());
    ASSERT_NE(gGlobalPrefs, nullptr);
    EXPECT_TRUE(listener.codes.empty());  // no group is opened

    // The user turned the welcome sound off.
    ASSERT_TRUE(gGlobalPrefs->SetWelcomeSound(false));
    auto silent = MakeContainer(false);
    silent->IContainer();
    EXPECT_EQ(silent->log,
              (std::vector<std::string>{"preferences made", "preferences read", "welcome", "scheduled update check"}));
}

// Quitting depends on gUserPrefs: with no group it only sets the flag and broadcasts nothing; with
// one it sends 2 with the group as datum and 3 with null, and the group is deleted. A second call
// is allowed.
TEST_F(Container, QuittingClosesTheCurrentGroupOnly)
{
    auto container = MakeContainer();
    container->IContainer();
    container->Quitting();
    EXPECT_TRUE(container->IsQuitting());
    EXPECT_TRUE(listener.codes.empty());

    bool deleted = false;
    auto* group = new TestGroup(&deleted);
    gUserPrefs = group;
    container->Quitting();
    EXPECT_EQ(listener.codes, (Codes{2, 3}));
    // The datum travels as a void pointer, so the expected value has to be cast to the very
    // interface that is broadcast: the address of a base part can differ from that of the whole
    // object.
    EXPECT_EQ(listener.data[0], static_cast<ORVUserInterface*>(group));
    EXPECT_EQ(listener.data[1], nullptr);
    EXPECT_TRUE(deleted);
    EXPECT_EQ(gUserPrefs, nullptr);
}

// The program's end closes the documents before the container goes: what
// is still open then is let go, the accounts then the group, none closed
// (a closing writes).
TEST_F(Container, DestructionLetsTheAccountsThenTheGroupGoWithoutClosingThem)
{
    auto container = MakeContainer();
    container->IContainer();
    std::vector<std::string> closings;
    TestCompte* first = Open(*container, "Chèques");
    TestCompte* second = Open(*container, "Livret");
    first->closings = &closings;
    second->closings = &closings;
    bool groupDeleted = false;
    gUserPrefs = new TestGroup(&groupDeleted);
    listener.codes.clear();
    listener.data.clear();

    container.reset();
    EXPECT_EQ(closings, std::vector<std::string>{});
    // 4 and 5 bracket the accounts, with one 7 for each of the two, and 2 and 3 follow for the
    // group. So data[1] and data[2] belong to the 7s, while data[0] goes with the 4.
    EXPECT_EQ(listener.codes, (Codes{4, 7, 7, 5, 2, 3}));
    EXPECT_EQ(listener.data[1], static_cast<ORVCompteDocumentInterface*>(first));
    EXPECT_EQ(listener.data[2], static_cast<ORVCompteDocumentInterface*>(second));
    EXPECT_EQ(deletions, (std::vector<std::string>{"Chèques", "Livret"}));
    EXPECT_TRUE(groupDeleted);
    EXPECT_EQ(gUserPrefs, nullptr);
    EXPECT_EQ(gGlobalPrefs, nullptr);
    EXPECT_EQ(gContainer, nullptr);
}

TEST_F(Container, ClosingAGroupPointer)
{
    auto container = MakeContainer();

    ORVUserInterface* none = nullptr;
    // A null group at a valid address still goes through both closing broadcasts, unlike Quitting,
    // which stays silent without a group.
    container->CloseUserPreferences(&none);
    EXPECT_EQ(listener.codes, (Codes{2, 3}));
    EXPECT_EQ(listener.data[0], nullptr);

    // A null address ends the call before the broadcasts: the count stays at the two codes heard
    // above.
    container->CloseUserPreferences(nullptr);
    EXPECT_EQ(listener.codes.size(), 2u);

    // A copy of the current group's pointer: the group's destructor clears
    // gUserPrefs.
    bool deleted = false;
    gUserPrefs = new TestGroup(&deleted);
    ORVUserInterface* copy = gUserPrefs;
    container->CloseUserPreferences(&copy);
    EXPECT_TRUE(deleted);
    EXPECT_EQ(copy, nullptr);
    EXPECT_EQ(gUserPrefs, nullptr);
    EXPECT_EQ(listener.codes, (Codes{2, 3, 2, 3}));
}

TEST_F(Container, OpenAccountsAreListedOnceInOpeningOrder)
{
    auto container = MakeContainer();
    TestCompte* first = Open(*container, "Chèques", "/comptes/cheques.cpt");
    // Opening the same object again adds no entry and no broadcast: three calls of CompteOpened
    // give two 6 codes and a count of 2.
    container->CompteOpened(*first);
    // Both accounts name the same file. Duplicates are judged by object, so this one is listed
    // too, and the search by file returns the one opened first.
    TestCompte* second = Open(*container, "Livret", "/comptes/cheques.cpt");
    EXPECT_EQ(listener.codes, (Codes{6, 6}));
    EXPECT_EQ(container->GetNbOfComptes(), 2);
    EXPECT_EQ(container->GetNthCompte(1), first);
    EXPECT_EQ(container->GetNthCompte(2), second);
    // Positions run from 1 to the count, here 2. So 0, 3 and -1 are all out of range and throw a
    // CPException with error 7 instead of giving null.
    for (short outside : {0, 3, -1}) {
        try {
            container->GetNthCompte(outside);
            ADD_FAILURE() << outside;
        } catch (const CPException& error) {
            EXPECT_EQ(error.GetError(), 7) << outside;
        }
    }

    ORVCompteDocumentInterface* found = nullptr;
    EXPECT_TRUE(container->GetCompte(CPFileSpec("/comptes/cheques.cpt"), &found));
    EXPECT_EQ(found, first);
    EXPECT_FALSE(container->GetCompte(CPFileSpec("/comptes/autre.cpt"), &found));

    container->BringCompteToFront(*second);
    EXPECT_EQ(listener.codes.back(), 8u);
    EXPECT_EQ(listener.data.back(), static_cast<ORVCompteDocumentInterface*>(second));
}

TEST_F(Container, AnUnlistedAccountClosesItsNotesSilently)
{
    auto container = MakeContainer();
    // The account is never passed to CompteOpened, so it is not in the list. It can live on the
    // stack because CompteBeingClosed does not delete it: its set of notes is still read after the
    // call, and still holds the note whose window has gone.
    TestCompte unlisted("Hors liste", nullptr);
    CPText text;
    ORVSmallNoteInfos infos;
    ASSERT_TRUE(container->NewSmallNote(unlisted, kORVNoteOperation, 4, 0, 1, PStr("Loyer"), text, infos, nullptr));
    listener.codes.clear();

    container->CompteBeingClosed(unlisted);
    EXPECT_TRUE(listener.codes.empty());
    EXPECT_TRUE(noteWindows.windows.empty());
    EXPECT_EQ(unlisted.notesSet.size(), 1u);
}

TEST_F(Container, BatchCloses)
{
    auto container = MakeContainer();
    container->CloseAllComptes();
    EXPECT_EQ(listener.codes, (Codes{4, 5}));

    // Hidden means that `shown` is false: A, C and D go, with three 7 codes between 4 and 5. B
    // moves from position 2 to position 1, where it is read below.
    Open(*container, "A")->shown = false;
    Open(*container, "B")->shown = true;
    Open(*container, "C")->shown = false;
    Open(*container, "D")->shown = false;
    listener.codes.clear();
    container->CloseAllHiddenComptes();
    EXPECT_EQ(listener.codes, (Codes{4, 7, 7, 7, 5}));
    EXPECT_EQ(deletions, (std::vector<std::string>{"A", "C", "D"}));
    ASSERT_EQ(container->GetNbOfComptes(), 1);
    unsigned char name[256];
    container->GetNthCompte(1)->GetName(name);
    EXPECT_EQ(Bytes(name), "B");
}

// Real accounts leave the container's list as they close: every one of
// them is closed and deleted all the same, none skipped.
TEST_F(Container, BatchClosesEveryAccountThatLeavesTheListAsItCloses)
{
    // The list shrinks while the batch works on it. A loop by rising position would close A at 1,
    // find C at 2 because B had moved to 1, and so miss B. The batch must not depend on positions
    // that move.
    auto container = MakeContainer();
    for (const char* name : {"A", "B", "C"})
        Open(*container, name)->leavesListWhenClosing = true;
    container->CloseAllComptes();
    EXPECT_EQ(deletions, (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(container->GetNbOfComptes(), 0);

    deletions.clear();
    for (const char* name : {"D", "E", "F"}) {
        TestCompte* compte = Open(*container, name);
        compte->leavesListWhenClosing = true;
        compte->shown = std::string(name) == "E";
    }
    container->CloseAllHiddenComptes();
    EXPECT_EQ(deletions, (std::vector<std::string>{"D", "F"}));
    ASSERT_EQ(container->GetNbOfComptes(), 1);
    unsigned char name[256];
    container->GetNthCompte(1)->GetName(name);
    EXPECT_EQ(Bytes(name), "E");
}

// The failure's text as the container words it, in UTF-8.
std::string FailureText(const std::function<void()>& close)
{
    try {
        close();
    } catch (const CPException& failure) {
        return std::to_string(failure.GetError()) + " " + CPPStringToUtf8(failure.GetErrorStr());
    }
    // A text that no failure gives, so that a closing that succeeds shows up plainly in the
    // comparison.
    return "nothing thrown";
}

TEST_F(Container, AnAccountThatCannotWriteItsClosingIsNamedAndTriedAgainByTheNextClosing)
{
    auto container = MakeContainer();
    TestCompte* first = Open(*container, "Chèques", "/comptes/cheques.cpt");
    TestCompte* second = Open(*container, "Livret", "/comptes/livret.cpt");
    TestCompte* third = Open(*container, "Coffre", "/comptes/coffre.cpt");
    for (TestCompte* compte : {first, second, third})
        compte->leavesListWhenClosing = true;
    // Counts the attempts that fail: the first closing of Livret throws, the second succeeds.
    second->failingClosings = 1;
    listener.codes.clear();

    EXPECT_EQ(FailureText([&] { container->CloseAllComptes(); }),
              "-34 Le compte « Livret » n'a pas pu être enregistré : Le disque est plein\u00a0!");
    // The one closed before goes between the batch's broadcasts; the one
    // after stays open; the one that failed has begun closing.
    EXPECT_EQ(listener.codes, (Codes{7, 7, 4, 5}));
    // Chèques and Livret each sent a 7 on leaving the list; 4 and 5 then surround the deletion of
    // Chèques, the only one fully closed. Coffre was not reached and sent nothing.
    EXPECT_EQ(deletions, (std::vector<std::string>{"Chèques"}));
    // The count of 1 is Coffre. Livret has left the list but is not deleted: the container keeps
    // it among the accounts being closed, where IsClosingCompte finds it by file.
    EXPECT_EQ(container->GetNbOfComptes(), 1);
    EXPECT_TRUE(container->IsClosingCompte(CPFileSpec("/comptes/livret.cpt")));
    EXPECT_FALSE(container->IsClosingCompte(CPFileSpec("/comptes/coffre.cpt")));

    // The second call takes Livret up again before it turns to Coffre, though Livret is no longer
    // listed. Without that the account would stay in memory with its closing unwritten.
    container->CloseAllComptes();
    EXPECT_EQ(deletions, (std::vector<std::string>{"Chèques", "Livret", "Coffre"}));
    EXPECT_FALSE(container->IsClosingCompte(CPFileSpec("/comptes/livret.cpt")));
    EXPECT_EQ(container->GetNbOfComptes(), 0);
}

TEST_F(Container, TheProgramsEndAsksOnceATryAboutWhatCannotBeWrittenThenTriesAgainOrLetsItGo)
{
    // Freeing space is offered only where the disk is full.
    constexpr const char* kFullDisk =
        "Le disque est plein\u00a0! Vous pouvez réessayer (après avoir libéré de la place, "
        "par exemple) ou quitter sans enregistrer.";
    constexpr const char* kReadOnlyFolder =
        "Vous n'avez pas l'autorisation d'écrire dans ce dossier\u00a0! Vous pouvez réessayer ou quitter sans "
        "enregistrer.";
    struct Case {
        const char* how;
        int failingClosings;
        std::deque<bool> answers;  // true: try again
        // One question for each failed attempt: with 2 failures and the answers true then false
        // there are two, while with 1 failure and the answer true the second attempt succeeds and
        // asks nothing.
        std::size_t questions;
        short failure;
        const char* cause;
    };
    const Case cases[] = {
        {"quit without saving", 1, {false}, 1, -34, kFullDisk},
        {"tried again once there is room", 1, {true}, 1, -34, kFullDisk},
        {"tried again in vain, then quit without saving", 2, {true, false}, 2, -34, kFullDisk},
        {"a folder the user may not write", 1, {false}, 1, -5000, kReadOnlyFolder},
        {"a full resource map", 1, {false}, 1, -194, " Vous pouvez réessayer ou quitter sans enregistrer."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        auto container = MakeContainer();
        deletions.clear();
        dialogs.shown.clear();
        dialogs.answers = c.answers;
        TestCompte* compte = Open(*container, "Livret", "/comptes/livret.cpt");
        compte->leavesListWhenClosing = true;
        compte->failingClosings = c.failingClosings;
        compte->closeFailure = c.failure;
        bool groupDeleted = false;
        gUserPrefs = new TestGroup(&groupDeleted);

        container->CloseDocumentsForQuitting();
        EXPECT_TRUE(container->IsQuitting());
        ASSERT_EQ(dialogs.shown.size(), c.questions);
        const std::string begins =
            "Erreur : " + std::to_string(c.failure) + ", Le compte « Livret » n'a pas pu être enregistré";
        for (const CPRecordingDialogs::Shown& question : dialogs.shown) {
            const std::string message = MacRomanToUtf8(question.message);
            EXPECT_EQ(message.substr(0, begins.size()), begins);
            const std::string ends = c.cause;
            // Sizes are unsigned: std::min keeps the start at 0 when the message is shorter than
            // the expected end. With 10 and 50 bytes it gives 10 - 10 = 0, where 10 - 50 would
            // wrap round and make substr throw.
            EXPECT_EQ(message.substr(message.size() - std::min(message.size(), ends.size())), ends);
            EXPECT_EQ(MacRomanToUtf8(question.defaultButton), "Réessayer");
            EXPECT_EQ(MacRomanToUtf8(question.cancelButton), "Quitter sans enregistrer");
        }
        // Closed or let go, nothing is left open.
        EXPECT_EQ(deletions, (std::vector<std::string>{"Livret"}));
        EXPECT_FALSE(container->IsClosingCompte(CPFileSpec("/comptes/livret.cpt")));
        EXPECT_TRUE(groupDeleted);
        EXPECT_EQ(gUserPrefs, nullptr);
        container.reset();
    }
}

TEST_F(Container, ChoosingAnAccount)
{
    auto container = MakeContainer();
    TestCompte* first = Open(*container, "A");
    TestCompte* second = Open(*container, "B");

    ORVCompteDocumentInterface* chosen = nullptr;
    // The answer is a position counted from 1 in the accounts offered, so 2 picks B; 0 stands for
    // cancelling.
    recordDialogs.compteChoices = {2};
    EXPECT_TRUE(container->ChooseCompte(nullptr, &chosen));
    EXPECT_EQ(chosen, second);
    ASSERT_EQ(recordDialogs.chooseCompte.size(), 1u);
    EXPECT_EQ(recordDialogs.chooseCompte[0].offered, (std::vector<ORVCompteDocumentInterface*>{first, second}));
    EXPECT_EQ(recordDialogs.chooseCompte[0].preselected, nullptr);

    // Cancelled, with a preselection: it stays in the answer.
    chosen = nullptr;
    recordDialogs.compteChoices = {0};
    // On cancelling, the result alone tells: the pointer is not null, so a caller that tested
    // `chosen` instead would take A as the choice.
    EXPECT_FALSE(container->ChooseCompte(first, &chosen));
    EXPECT_EQ(recordDialogs.chooseCompte[1].preselected, first);
    EXPECT_EQ(chosen, first);
}

TEST_F(Container, NewAccountsAskWhereFirst)
{
    auto container = MakeContainer();
    ORVCompteDocumentInterface* created = nullptr;
    // No answer is queued, so the panel is cancelled and no file is made. It still counts among
    // the panels shown, which is why three are expected and the first answered one has index 1.
    EXPECT_FALSE(container->CreateCompte(&created, true));
    EXPECT_TRUE(container->created.empty());

    panels.answers = {Spec("Compte.cpt"), Spec("Autre.cpt")};
    EXPECT_TRUE(container->CreateCompte(&created, true));
    EXPECT_TRUE(container->CreateCompteFile(&created, true));
    EXPECT_EQ(container->created, (std::vector<CPFileSpec>{Spec("Compte.cpt"), Spec("Autre.cpt")}));
    ASSERT_EQ(panels.shown.size(), 3u);
    EXPECT_EQ(panels.shown[1].kind, CPRecordingFilePanels::Kind::Save);
    EXPECT_EQ(panels.shown[1].text, "Nouveau compte");
    EXPECT_EQ(panels.shown[1].defaultName, "");
    EXPECT_EQ(panels.shown[1].types, (std::vector<unsigned int>{'CPT3'}));

    container->DoNewCompte();
    EXPECT_TRUE(assistants.newCompte.empty());
    TestGroup group;
    gUserPrefs = &group;
    container->DoNewCompte();
    EXPECT_EQ(assistants.newCompte, (std::vector<ORVUserDocumentInterface*>{&group}));
    // The group lives on the stack. A container that found it in gUserPrefs at its own end would
    // delete it, as it does with the current group in the destruction test.
    gUserPrefs = nullptr;
}

TEST_F(Container, AccountFileOperations)
{
    auto container = MakeContainer();
    CPFileSpec missing = Spec("absent.cpt");
    CPFileSpec folder(root);
    EXPECT_FALSE(container->DeleteCompteFile(missing));
    EXPECT_FALSE(container->RenameCompteFile(missing, PStr("nouveau.cpt")));
    EXPECT_FALSE(container->CopyCompteFile(missing, folder, PStr("copie.cpt")));

    CPFileSpec compte = Spec("compte.cpt");
    Write(compte.GetPath(), "data");
    EXPECT_TRUE(container->CopyCompteFile(compte, folder, PStr("copie.cpt")));
    EXPECT_EQ(Read(root / "copie.cpt"), "data");
    EXPECT_FALSE(container->CopyCompteFile(compte, folder, PStr("copie.cpt")));  // the name is taken
    EXPECT_TRUE(container->RenameCompteFile(compte, PStr("renomme.cpt")));
    EXPECT_EQ(Read(root / "renomme.cpt"), "data");
    CPFileSpec renamed = Spec("renomme.cpt");
    EXPECT_TRUE(container->DeleteCompteFile(renamed));
    EXPECT_FALSE(std::filesystem::exists(root / "renomme.cpt"));
    // Missing files and a taken name are told by the result alone; copying a group file onto a
    // taken name shows a message instead.
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(Container, FailureReport)
{
    struct Case {
        const char* name;
        std::function<void()> raise;
        bool alertOthers;
        std::vector<std::string> shown;
    };
    // List 351, entry 3 (the error dialog may set the space before "!" apart).
    const std::string fallback = "Impossible d'ouvrir le groupe de comptes";
    // Code 0 ends silently, as exception and as short. A CPException brings its own text; a short
    // has none, so the fallback from the string list is shown. The last two rows differ only in
    // the flag, which decides whether an exception of another type is shown at all.
    const std::vector<Case> cases = {
        {"exception 0", [] { throw CPException(0); }, true, {}},
        {"exception 1", [] { throw CPException(PStr("Fichier verrouillé").bytes); }, true, {"Fichier verrouillé"}},
        {"exception 12",
         [] { throw CPException(12, PStr("Dossier introuvable").bytes); },
         true,
         {"Dossier introuvable"}},
        {"short 0", [] { throw static_cast<short>(0); }, true, {}},
        {"short 1", [] { throw static_cast<short>(1); }, true, {fallback}},
        {"short -43", [] { throw static_cast<short>(-43); }, true, {fallback}},
        {"other, alerted", [] { throw std::runtime_error("x"); }, true, {fallback}},
        {"other, left to the caller", [] { throw std::runtime_error("x"); }, false, {}},
    };
    for (const Case& c : cases) {
        dialogs.shown.clear();
        try {
            c.raise();
        } catch (...) {
            // The function receives no exception, only the list, the entry and the flag: it
            // examines the one being handled. So it has to be called from within a catch block.
            ORVReportContainerException(351, 3, c.alertOthers);
        }
        // A wrong count has to end the test here: the loop below indexes dialogs.shown by the
        // expected count and must not run when fewer were shown.
        ASSERT_EQ(dialogs.shown.size(), c.shown.size()) << c.name;
        for (std::size_t i = 0; i < c.shown.size(); ++i)
            EXPECT_NE(dialogs.shown[i].message.find(CPRecordingDialogs::Text(PStr(c.shown[i]))), std::string::npos)
                << c.name << ": " << dialogs.shown[i].message;
    }
    // Codes other than 1 show with their code.
    try {
        throw static_cast<short>(-43);
    } catch (...) {
        ORVReportContainerException(351, 3, true);
    }
    EXPECT_NE(dialogs.shown.back().message.find("-43"), std::string::npos);
}

}  // namespace
