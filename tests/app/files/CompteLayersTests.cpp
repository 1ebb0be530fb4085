// The platform layers of an account over real files: its name and file,
// the account notes in 'TEXT' and 'styl', the storage of alias records,
// the removal of 'vers' 2 when the preferences are saved, the balances of a
// closed account file, and the sets the file class hands out.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/account/document/ORVCompteContext.h"
#include "framework/core/CPText.h"
#include "framework/persistence/CPResourceSet.h"
#include "platform/services/MacResources.h"
#include "tests/app/files/CompteFileTestSupport.h"
#include "tests/framework/core/StringTestSupport.h"

namespace {

// Takes the length from the string and not from a terminator, so blocks with zero bytes inside are
// stored whole.
Handle HandleWith(const std::string& bytes)
{
    return CPNewHandle(bytes.data(), static_cast<long>(bytes.size()));
}

// A null handle gives a marker of its own, so a missing block cannot pass for an empty one, which
// gives an empty string.
std::string Content(Handle block)
{
    if (!block)
        return "<none>";
    return std::string(*block, *block + CPGetHandleSize(block));
}

class CompteLayersTest : public CompteFileFixture {};

// Context -------------------------------------------------------------------------------------

// The program's context, which the container hands each account file it
// makes: one for the program, answering the application object of the
// moment.
TEST_F(CompteLayersTest, AnAccountFileIsMadeWithTheProgramsContextWhichAnswersWhatIsCurrent)
{
    auto compte = OpenCompte(MakeCompteFile("Courant.cpt"));
    ORVCompteContext& context = compte->Context();
    EXPECT_EQ(&context, &container->CompteContext());

    // The global is replaced for the test and put back at the end. Only EXPECT is used in between,
    // because an ASSERT would return early and leave the wrong container current. The same context
    // answers first the container and then null, so it reads the global at each call and keeps no
    // copy.
    ORVContainer* const current = gContainer;
    gContainer = container.get();
    EXPECT_EQ(context.Container(), container.get());
    gContainer = nullptr;
    EXPECT_EQ(context.Container(), nullptr);
    gContainer = current;
}

// Identity ------------------------------------------------------------------------------------

TEST_F(CompteLayersTest, NameIsTheFileNameWhateverTypeOrCurrency)
{
    struct Case {
        std::string fileName;
        ORVTypeOfCompte type;
        DeviseCode devise;
    };
    // The accented literal is cut after \xA9 because the b that follows is a hexadecimal digit and
    // would be taken into the escape. 'EUR ' and 'USD ' need their trailing space to be
    // four-character codes.
    const Case cases[] = {
        {"Compte courant.cpt", 1, 0},
        {"Livret A", 2, 'EUR '},
        {"Carte Visa (d\xC3\xA9"
         "bit diff\xC3\xA9r\xC3\xA9).cpt",
         6, 'USD '},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fileName);
        // The account is neither created on disk nor opened: the name comes from the file spec
        // alone, extension included.
        FileCompte compte(*container, CPFileSpec(root / c.fileName));
        compte.type = c.type;
        compte.devise = c.devise;
        unsigned char name[256];
        compte.GetName(name);
        EXPECT_EQ(CPPStringToUtf8(name), c.fileName);
    }
}

TEST_F(CompteLayersTest, FileSpecAndSameCompte)
{
    const CPFileSpec spec = MakeCompteFile("Courant.cpt");
    // The directory has to exist for a path through autre/.. to resolve on a Unix file system.
    std::filesystem::create_directories(root / "autre");
    FileCompte compte(*container, spec);

    CPFileSpec out;
    compte.GetFileSpec(&out);
    EXPECT_EQ(out, spec);
    ASSERT_TRUE(compte.GetAliasRelativeFileSpec(&out));
    EXPECT_EQ(out, spec);
    EXPECT_TRUE(compte.IsTheSameCompte(CPFileSpec(root / "autre" / ".." / "Courant.cpt")));
    // No such file was made; the comparison simply answers false for it.
    EXPECT_FALSE(compte.IsTheSameCompte(CPFileSpec(root / "Epargne.cpt")));
    // The account was built but not opened, and there is no stream until OpenFile has run.
    EXPECT_EQ(compte.GetFileStream(), nullptr);
    EXPECT_EQ(&compte.GetContainer(), container.get());
}

// Account notes -------------------------------------------------------------------------------------

TEST_F(CompteLayersTest, NotesKeepTextAndStyleUnderOneNumber)
{
    const CPFileSpec spec = MakeCompteFile("Notes.cpt");
    {
        auto compte = OpenCompte(spec);
        CPText text;
        text.mText = HandleWith("Appeler la banque");
        // The explicit length of 7 counts the two leading bytes and the five letters. Without it
        // the string would end at the first zero byte and be empty.
        text.mStyle = HandleWith(std::string("\x00\x01style", 7));
        auto title = PStr("Rappel");
        compte->SetNote(3, title.bytes, text);
    }
    // Read back from the file.
    auto compte = OpenCompte(spec);
    CPText text;
    unsigned char title[256] = {0};
    // True means that both records were found; the next test shows a note without a style
    // answering false.
    EXPECT_TRUE(compte->GetNote(3, title, text));
    EXPECT_EQ(Bytes(title), "Rappel");
    EXPECT_EQ(Content(text.mText), "Appeler la banque");
    EXPECT_EQ(Content(text.mStyle), std::string("\x00\x01style", 7));
    // The title is stored as the name of the text record, under the same number as the style.
    EXPECT_EQ(Bytes(compte->GetCompteNotesText().GetResourceName(3, title)), "Rappel");
    EXPECT_TRUE(compte->GetCompteNotesStyle().ResourceExists(3));
}

TEST_F(CompteLayersTest, NoteWithoutStyleRemovesTheStyleRecordOnly)
{
    auto compte = OpenCompte(MakeCompteFile("Notes.cpt"));
    auto title = PStr("Budget");
    {
        CPText styled;
        styled.mText = HandleWith("Premier jet");
        styled.mStyle = HandleWith("runs");
        compte->SetNote(4, title.bytes, styled);
    }
    CPText plain;
    plain.mText = HandleWith("Texte revu");
    // Saving under the same number replaces the text and, as mStyle is null, deletes the style
    // record the first save wrote. A style left behind would be applied to the new text.
    compte->SetNote(4, title.bytes, plain);

    EXPECT_TRUE(compte->GetCompteNotesText().ResourceExists(4));
    EXPECT_FALSE(compte->GetCompteNotesStyle().ResourceExists(4));
    CPText read;
    unsigned char readTitle[256] = {0};
    // False does not mean that nothing was read: text and title are filled in all the same, and
    // only mStyle stays null.
    EXPECT_FALSE(compte->GetNote(4, readTitle, read));  // no style record
    EXPECT_EQ(Content(read.mText), "Texte revu");
    EXPECT_EQ(Bytes(readTitle), "Budget");
    EXPECT_EQ(read.mStyle, nullptr);

    // An empty character block is still a note.
    CPText empty;
    // A block of length zero is a real handle and differs from a null mText. The first keeps the
    // record, the second deletes it.
    empty.mText = CPNewHandle(0L);
    compte->SetNote(4, title.bytes, empty);
    EXPECT_TRUE(compte->GetCompteNotesText().ResourceExists(4));
    // No character block at all removes it.
    CPText none;
    compte->SetNote(4, title.bytes, none);
    EXPECT_FALSE(compte->GetCompteNotesText().ResourceExists(4));
}

TEST_F(CompteLayersTest, MissingNotesAreSkipped)
{
    auto compte = OpenCompte(MakeCompteFile("Notes.cpt"));
    CPText text;
    // Filled beforehand to show that reading a missing note clears the old text, so a caller
    // cannot mistake it for the note's content.
    text.mText = HandleWith("leftover");
    unsigned char title[256];
    // Five bytes: the length byte 4 and the four letters. Unlike the text, the title is left as
    // the caller had it.
    std::memcpy(title, "\x04same", 5);
    EXPECT_FALSE(compte->GetNote(9, title, text));
    EXPECT_EQ(text.mText, nullptr);  // emptied
    EXPECT_EQ(Bytes(title), "same");

    compte->DeleteNote(9);  // nothing there: nothing happens
    // Both blocks are set so that the two checks after the deletion prove that both records go.
    CPText note;
    note.mText = HandleWith("x");
    note.mStyle = HandleWith("y");
    auto name = PStr("Note");
    compte->SetNote(2, name.bytes, note);
    compte->DeleteNote(2);
    EXPECT_FALSE(compte->GetCompteNotesText().ResourceExists(2));
    EXPECT_FALSE(compte->GetCompteNotesStyle().ResourceExists(2));
}

// Storages ------------------------------------------------------------------------------------------

TEST_F(CompteLayersTest, AliasRecordsGoToTheSideFileWhileItExists)
{
    const CPFileSpec spec = MakeCompteFile("Courant.cpt");
    // Must come before the account is opened, since the side stream is expected straight after
    // opening.
    MakeSideFile(spec);
    {
        auto compte = OpenCompte(spec);
        ASSERT_NE(compte->SideStream(), nullptr);
        CPResourceStorage& handler = compte->GetAliasHandler();
        EXPECT_NE(&handler, &compte->GetResourceStorage());
        // The cast is to a reference, so a storage of another kind throws and fails the test
        // instead of giving a null pointer.
        EXPECT_EQ(dynamic_cast<MacResourceStorage&>(handler).GetResRefnum(),
                  compte->SideStream()->GetResourcesFileRef());
        EXPECT_EQ(compte->GetAliasVersion(), 1);
        // A record written there lands in the side file, not the account's fork.
        CPResourceSet aliases(handler, 'alis', kCPVariableSize);
        auto name = PStr("cible");
        aliases.WriteResource(128, name.bytes, "alias", 5);
        // Looks for the same type and number in the account's own storage, which proves that the
        // record was not written to both.
        CPResourceSet own(compte->GetResourceStorage(), 'alis', kCPVariableSize);
        EXPECT_FALSE(own.ResourceExists(128));
    }
    const CPFileSpec side = ORVMacCompte::GetAliasFileSpec(spec);
    EXPECT_EQ(side.GetPath().filename(), "Courant.cpt.alias.rsrc");
    std::filesystem::remove(side.GetPath());
    // Removes a second file, named like the side file with .rsrc added once more, so that nothing
    // of it is left when the account is opened again.
    std::filesystem::remove(side.GetPath().string() + ".rsrc");

    auto reopened = OpenCompte(spec);
    EXPECT_EQ(reopened->SideStream(), nullptr);
    // Without a side file the alias records fall back to the account's own storage, and the two
    // getters answer the same object.
    EXPECT_EQ(&reopened->GetAliasHandler(), &reopened->GetResourceStorage());
    EXPECT_EQ(&reopened->GetCarbonResourceStorage(), &reopened->GetResourceStorage());
}

TEST_F(CompteLayersTest, SavingPreferencesRemovesVersion2Only)
{
    const CPFileSpec spec = MakeCompteFile("Courant.cpt");
    {
        auto compte = OpenCompte(spec);
        CPResourceSet versions(compte->GetResourceStorage(), 'vers', kCPVariableSize);
        auto name = PStr("");
        // Both versions are written first, so the checks show that saving picks number 2 and
        // spares its neighbour.
        versions.WriteResource(1, name.bytes, "one", 3);
        versions.WriteResource(2, name.bytes, "two", 3);
        compte->SavePreferences();
        EXPECT_TRUE(versions.ResourceExists(1));
        EXPECT_FALSE(versions.ResourceExists(2));
        compte->SavePreferences();  // nothing left to remove
    }
    // Opened again and read by file reference number and not through the resource set, so the
    // check covers what is in the file and not the set's view of it.
    auto compte = OpenCompte(spec);
    const ResFileRefNum file = compte->GetCarbonResourceStorage().GetResRefnum();
    EXPECT_NE(Get1ResourceHandle(file, 'vers', 1), nullptr);
    EXPECT_EQ(Get1ResourceHandle(file, 'vers', 2), nullptr);
}

TEST_F(CompteLayersTest, StoragesFollowTheOpenedForks)
{
    // Built without being opened, so the storages exist before there is a fork. The storage
    // reports kNoResourceFile until OpenFile gives it the stream's reference number.
    FileCompte compte(*container, MakeCompteFile("Courant.cpt"));
    EXPECT_EQ(compte.GetCarbonResourceStorage().GetResRefnum(), kNoResourceFile);
    // Saving must be harmless at this point, although there is no resource file to remove anything
    // from.
    compte.SavePreferences();  // no fork yet: nothing to do
    compte.OpenFile();
    ASSERT_NE(compte.GetFileStream(), nullptr);
    EXPECT_EQ(compte.GetCarbonResourceStorage().GetResRefnum(), compte.GetFileStream()->GetResourcesFileRef());
    EXPECT_EQ(&compte.GetAliasHandler(), &compte.GetResourceStorage());
}

// Balances of a closed account ---------------------------------------------------------------------------

class ClosedCompteTest : public CompteFileFixture {
protected:
    // A closed account file: its header block, then the end block.
    CPFileSpec WriteClosedCompte(const std::string& name, const ORV3CompteInfos& infos)
    {
        // The blocks are written as raw memory images, so their layout in memory is the file
        // format. The end block takes the same modification value as the header, which ties the
        // two together.
        ORV3CompteHeaderBloc header;
        header.Put(infos);
        ORV3CompteEndBloc end;
        end.Put(infos.header.modification);
        std::string bytes(reinterpret_cast<const char*>(&header), sizeof header);
        bytes.append(reinterpret_cast<const char*>(&end), sizeof end);
        Write(root / name, bytes);
        return CPFileSpec(root / name);
    }
    // Opening balances plus sums: 100 - 20 = 80, 0 + 10 = 10 and 50 + 5 = 55. One negative sum and
    // one zero opening balance make a lost sign or a swapped pair visible.
    static ORV3CompteInfos Balances()
    {
        ORV3CompteInfos infos;
        infos.report = MontantSet(100, 0, 50);
        infos.total = MontantSet(-20, 10, 5);
        return infos;
    }
};

TEST_F(ClosedCompteTest, ClosingBalancesAreOpeningBalancePlusSums)
{
    // The reading account is never opened: the balances come from the other file alone.
    FileCompte compte(*container, MakeCompteFile("Courant.cpt"));
    CPFileSpec other = WriteClosedCompte("Epargne.cpt", Balances());
    MontantSet values;
    ASSERT_TRUE(compte.ReadReportValues(other, &values));
    EXPECT_DOUBLE_EQ(values.prevu, 80);
    EXPECT_DOUBLE_EQ(values.engage, 10);
    EXPECT_DOUBLE_EQ(values.pointe, 55);
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(ClosedCompteTest, OtherFilesAnswerFalse)
{
    struct Case {
        const char* name;
        std::string content;  // empty: no file
        std::string alert;    // empty: none
    };
    // Two blocks with one thing wrong in each: a file version of 2, and a first block whose type
    // says operation where a header is expected.
    ORV3CompteInfos newer = Balances();
    newer.fileVersion = 2;
    ORV3CompteHeaderBloc newerBloc;
    newerBloc.Put(newer);
    ORV3CompteInfos operation = Balances();
    operation.header.type = kOperationData;
    ORV3CompteHeaderBloc operationBloc;
    operationBloc.Put(operation);
    // Cuts the version 2 block to 400 of its 512 bytes. The alert expected is the one for reading
    // problems, so a short file is noticed before its version is looked at.
    const std::string cut(reinterpret_cast<const char*>(&newerBloc), 400);

    // The first three are turned down silently; the last three are reported to the user. The
    // alerts are compared as Mac Roman bytes, where \x8F is the accented e.
    const Case cases[] = {
        {"Absent.cpt", "", ""},
        {"Lettre.txt", "Bonjour", ""},
        {"Groupe.soc", std::string(2048, '\0'), ""},
        {"Coupe.cpt", cut, "Probl\x8Fmes de lecture du compte"},
        {"Bloc.cpt", std::string(reinterpret_cast<const char*>(&operationBloc), 512),
         "Probl\x8Fmes de lecture du compte"},
        {"Recent.cpt", std::string(reinterpret_cast<const char*>(&newerBloc), 512),
         "Impossible d'ouvrir cette version de compte"},
    };
    FileCompte compte(*container, MakeCompteFile("Courant.cpt"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.shown.clear();
        if (!c.content.empty())
            Write(root / c.name, c.content);
        CPFileSpec file(root / c.name);
        // Starts from 1, 2 and 3, so a total still at 6 shows that a failed read leaves the
        // caller's values alone.
        MontantSet values(1, 2, 3);
        EXPECT_FALSE(compte.ReadReportValues(file, &values));
        EXPECT_DOUBLE_EQ(values.Total(), 6);
        if (c.alert.empty()) {
            EXPECT_TRUE(dialogs.shown.empty());
        } else {
            ASSERT_EQ(dialogs.shown.size(), 1u);
            EXPECT_NE(dialogs.shown[0].message.find(c.alert), std::string::npos) << dialogs.shown[0].message;
        }
    }
}

// Transfer events go only into an account file of the current group: with
// none, every posting is refused (the user is told) and nothing is created.
TEST_F(CompteLayersTest, TransferEventsOutsideTheGroupAreRefusedAndWriteNothing)
{
    // The account was made directly and belongs to no group, which is the condition each posting
    // is refused on.
    FileCompte compte(*container, MakeCompteFile("Courant.cpt"));
    CPFileSpec target(root / "Cible.cpt");
    Operation op;
    // Three kinds of posting with two flags give six refusals, and the two below without a flag
    // bring the dialogs to eight.
    for (bool flag : {false, true}) {
        EXPECT_FALSE(compte.PostVirementCreateEventToCompte(target, 512, op, flag));
        EXPECT_FALSE(compte.PostVirementUpdateEventToCompte(target, 512, op, flag));
        EXPECT_FALSE(compte.PostVirementConvertEventToCompte(target, op, flag));
    }
    EXPECT_FALSE(compte.PostVirementDeleteEventToCompte(target, op));
    EXPECT_FALSE(compte.PostVirementKillEventToCompte(target, op));
    EXPECT_EQ(dialogs.shown.size(), 8u);
    // A refused posting must not create the target as a side effect; the file did not exist
    // before.
    EXPECT_FALSE(CPIsFile(target));
}

// The set getters -------------------------------------------------------------------------------------------

TEST_F(CompteLayersTest, GettersHandOutTheSetOfEachType)
{
    // The sets exist only once the file is open; before that a getter throws instead of handing
    // out a set without storage.
    FileCompte closed(*container, MakeCompteFile("Ferme.cpt"));
    EXPECT_THROW(closed.GetCategories(), std::logic_error);
    EXPECT_THROW(closed.GetSmallNotesInfos(), std::logic_error);

    auto compte = OpenCompte(MakeCompteFile("Courant.cpt"));
    struct Case {
        const char* getter;
        CPResourceSet* set;
        unsigned int type;
    };
    // Pairs each getter with the resource type its records have in the file, so a swapped pair
    // would read one kind of record as another. Codes with a trailing space, such as 'TVA ' and
    // 'SEL ', need it to make four characters.
    const Case cases[] = {
        {"GetResourcesIndexes", &compte->GetResourcesIndexes(), 'HIER'},
        {"GetPreferences", &compte->GetPreferences(), 'PREF'},
        {"GetCategories", &compte->GetCategories(), 'CATE'},
        {"GetAffectations", &compte->GetAffectations(), 'AFFE'},
        {"GetChequiers", &compte->GetChequiers(), 'CHQS'},
        {"GetTargets", &compte->GetTargets(), 'DEST'},
        {"GetModes", &compte->GetModes(), 'MODE'},
        {"GetOpAutomatiques", &compte->GetOpAutomatiques(), 'AUTO'},
        {"GetOpAutoGenerates", &compte->GetOpAutoGenerates(), 'GNRT'},
        {"GetOpAutoSousOps", &compte->GetOpAutoSousOps(), 'AUSO'},
        {"GetOpPredefinies", &compte->GetOpPredefinies(), 'PDEF'},
        {"GetOpPredSousOps", &compte->GetOpPredSousOps(), 'PDSO'},
        {"GetSousOpPredefinies", &compte->GetSousOpPredefinies(), 'SPDF'},
        {"GetDico", &compte->GetDico(), 'TIER'},
        {"GetTitres", &compte->GetTitres(), 'TITR'},
        {"GetLibelles", &compte->GetLibelles(), 'LIBM'},
        {"GetFilters", &compte->GetFilters(), 'FLTR'},
        {"GetFiltersSets", &compte->GetFiltersSets(), 'FLTS'},
        {"GetSelections", &compte->GetSelections(), 'SEL '},
        {"GetVirementEvts", &compte->GetVirementEvts(), 'VRMT'},
        {"GetSimulations", &compte->GetSimulations(), 'SIMU'},
        {"GetPlacementsEmprunts", &compte->GetPlacementsEmprunts(), 'PLEM'},
        {"GetListColumns", &compte->GetListColumns(), 'LCOL'},
        {"GetModuleDisplayPrefs", &compte->GetModuleDisplayPrefs(), 'MODD'},
        {"GetTVAs", &compte->GetTVAs(), 'TVA '},
        {"GetTiers", &compte->GetTiers(), 'CLFO'},
        {"GetAffaires", &compte->GetAffaires(), 'AFFA'},
        {"GetTablePrefs", &compte->GetTablePrefs(), 'CALC'},
        {"GetPageSetup", &compte->GetPageSetup(), 'FMTX'},
        {"GetWindowPos", &compte->GetWindowPos(), 'WPOS'},
        {"GetCompteNotesText", &compte->GetCompteNotesText(), 'TEXT'},
        {"GetCompteNotesStyle", &compte->GetCompteNotesStyle(), 'styl'},
        {"GetSmallNotesText", &compte->GetSmallNotesText(), 'NotT'},
        {"GetSmallNotesStyle", &compte->GetSmallNotesStyle(), 'NotS'},
        {"GetSmallNotesInfos", &compte->GetSmallNotesInfos(), 'NotI'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.getter);
        EXPECT_EQ(c.set->GetType(), c.type);
        // Compared with the first set, so all of them must share one storage object; the check
        // after the loop ties it to the account.
        EXPECT_EQ(c.set->GetStorage(), cases[0].set->GetStorage());
    }
    // One storage for all, which is the account's.
    unsigned char name[] = "\x05Notes";
    compte->GetCompteNotesText().AddResource(7, name, name, sizeof name, nullptr);
    // A separate set over the account's own storage finds the record just added through the
    // getter, so both work on the same storage.
    CPResourceSet direct(compte->GetResourceStorage(), 'TEXT', kCPVariableSize);
    EXPECT_TRUE(direct.ResourceExists(short(7)));
}

}  // namespace
