// The accounts import assistant: the format, the file by its ending, the
// place of the new folder, and the import the container is asked for.

#include "tests/app/group/assistants/GroupAssistantsTestSupport.h"

namespace {

using ImportForm = ORVUserImportComptesAssistantForm;
using ImportWelcome = ORVUserImportComptesAssistantWelcomePanel;
using ImportPlace = ORVUserImportComptesAssistantGroupPanel;

class ImportComptesAssistant : public GroupAssistantsTest {
protected:
    void Open() { OpenAssistant<ImportForm>(); }
    // Queues the reply to the next file panel, so it has to come before the push or click that
    // opens the panel. A panel that finds no reply queued counts as cancelled.
    void Answer(const std::filesystem::path& file) { panels.answers.push_back(CPFileSpec(file)); }
};

TEST_F(ImportComptesAssistant, AQIFFileOfAnyCaseGoesOnAndTheGroupIsImportedAtThePlace)
{
    Open();
    // QIF is the choice at start-up. The base SetUp resets the assistants' statics, so a choice
    // made in another test cannot show here.
    EXPECT_NE(Current<ImportWelcome>().GetQIFButton()->GetValue(), 0);
    EXPECT_FALSE(Button(kCPAssistantBackItem).IsEnabled());
    Next();
    ASSERT_EQ(Step(), ImportForm::kQIFPanel);

    // Cancelled, then a file of another ending: the panel stays.
    Next();
    EXPECT_EQ(Step(), ImportForm::kQIFPanel);
    Answer(root / "Banque.txt");
    Next();
    EXPECT_EQ(Step(), ImportForm::kQIFPanel);
    // Two attempts but one alert: cancelling the panel is silent, and only the wrong ending is
    // reported.
    EXPECT_EQ(Alerts(), std::vector<std::string>{"Désolé, le nom du fichier doit se terminer par .qif."});
    // The panel asks for any file, with no message of its own.
    ASSERT_EQ(panels.shown.size(), 2u);
    EXPECT_EQ(panels.shown[0].kind, CPRecordingFilePanels::Kind::Open);
    EXPECT_TRUE(panels.shown[0].types.empty());

    // The ending in capitals must pass, where ".txt" was refused just before.
    Answer(root / "Banque.QIF");
    Next();
    ASSERT_EQ(Step(), ImportForm::kGroupPanel);
    ImportPlace& place = Current<ImportPlace>();
    EXPECT_EQ(CPPStringToUtf8(CPString(place.GetLocation().GetNameField()->GetText().c_str())),
              "Comptes Auto-Entrepreneur");
    Next();
    // The place is built from the test's home folder: Documents, then "Comptes professionnels",
    // then the name offered in the field, which was left as it stood.
    EXPECT_EQ(container->imports, std::vector<std::string>{"qif " + (root / "Banque.QIF").string() + " " +
                                                           (Professional() / "Comptes Auto-Entrepreneur").string()});
}

TEST_F(ImportComptesAssistant, TheXMDPathGoesBackThroughItsPanelAndIsOfferedAgainAtTheNextOpening)
{
    Open();
    Current<ImportWelcome>().GetXMDButton()->Click();
    Next();
    ASSERT_EQ(Step(), ImportForm::kXMDPanel);
    // A .qif file is good on the other path but refused here: the ending asked for follows the
    // format chosen.
    Answer(root / "Groupe.qif");
    Next();
    EXPECT_EQ(Alerts(), std::vector<std::string>{"Désolé, le nom du fichier doit se terminer par .xmd."});
    Answer(root / "Groupe.xmd");
    Next();
    ASSERT_EQ(Step(), ImportForm::kGroupPanel);
    Back();
    // Retour from the place leads to the panel of the chosen format, not to the QIF one, although
    // both paths share the place panel.
    EXPECT_EQ(Step(), ImportForm::kXMDPanel);
    Back();
    ASSERT_EQ(Step(), ImportForm::kWelcomePanel);
    EXPECT_NE(Current<ImportWelcome>().GetXMDButton()->GetValue(), 0);
    EXPECT_EQ(Current<ImportWelcome>().GetQIFButton()->GetValue(), 0);
    Button(kCPAssistantQuitItem).Push();
    EXPECT_TRUE(container->imports.empty());

    // The next opening offers XMD, whether or not anything was imported.
    Open();
    // The format outlives the form that was quit, so it is kept outside it; the base SetUp resets
    // it between tests.
    EXPECT_NE(Current<ImportWelcome>().GetXMDButton()->GetValue(), 0);
    Next();
    Answer(root / "Groupe.XMD");
    Next();
    // The accented letter also checks the conversions, as the text typed must come out as the same
    // UTF-8 path.
    Type(*Current<ImportPlace>().GetLocation().GetNameField(), "Importés");
    Next();
    EXPECT_EQ(container->imports, std::vector<std::string>{"xmd " + (root / "Groupe.XMD").string() + " " +
                                                           (Professional() / "Importés").string()});
}

TEST_F(ImportComptesAssistant, TheFolderNameIsEmptiedAtEachOpening)
{
    Open();
    Answer(root / "a.qif");
    Next();
    Next();
    // A name that differs from the one offered, so that its survival into the next opening would
    // be noticed.
    Type(*Current<ImportPlace>().GetLocation().GetNameField(), "Autre nom");
    Back();
    Next();
    Button(kCPAssistantQuitItem).Push();
    Open();
    Answer(root / "a.qif");
    Next();
    Next();
    // The new form offers its default again: the name typed before Quitter is lost, unlike the
    // format, which is remembered.
    EXPECT_EQ(CPPStringToUtf8(CPString(Current<ImportPlace>().GetLocation().GetNameField()->GetText().c_str())),
              "Comptes Auto-Entrepreneur");
}

TEST_F(ImportComptesAssistant, AnExistingFolderOrAPlaceThatCannotBeHadKeepsThePlacePanel)
{
    // Made before the assistant opens, so the name typed later collides with a real folder.
    std::filesystem::create_directories(Professional() / "Mon dossier");
    Open();
    Answer(root / "a.qif");
    Next();
    Next();
    Type(*Current<ImportPlace>().GetLocation().GetNameField(), "Mon dossier");
    Next();
    EXPECT_EQ(Step(), ImportForm::kGroupPanel);
    EXPECT_EQ(Alerts(), std::vector<std::string>{"Un dossier portant le nom Mon dossier existe déjà !"});
    Button(kCPAssistantQuitItem).Push();

    // Alerts() lists what has been shown since the last clear; without this the second half would
    // also see the message of the first.
    dialogs.shown.clear();
    // Plants a place as an earlier run would leave it. The check at the end expects it emptied, so
    // a failed attempt cannot go on with a stale folder.
    ImportForm::sGroupFileSpec = CPFileSpec(root / "Ancien");
    Write(root / "fichier", "x");
    // The home now lies beneath an ordinary file, so creating a directory there fails whatever the
    // rights of the user running the tests. The base TearDown restores HOME.
    SetHome(root / "fichier" / "home");
    Open();
    Answer(root / "a.qif");
    Next();
    Next();
    // The third push is the one that fails: the first reaches the file step, the second takes the
    // queued file and reaches the place.
    Next();
    EXPECT_EQ(Step(), ImportForm::kGroupPanel);
    // The documents folder that cannot be made is named.
    EXPECT_EQ(Alerts(), std::vector<std::string>{"Impossible de créer le dossier " +
                                                 (root / "fichier" / "home" / "Documents").string() + "\u00A0!"});
    EXPECT_TRUE(ImportForm::sGroupFileSpec.IsEmpty());
    EXPECT_TRUE(container->imports.empty());
}

TEST_F(ImportComptesAssistant, TheOtherPlaceComesFromTheSavePanel)
{
    Open();
    Answer(root / "a.qif");
    Next();
    Next();
    const CPFileSpec chosen(root / "Ailleurs");
    // This reply is for the save panel opened by the button on the next line; the earlier one was
    // used up by the import file.
    Answer(chosen.GetPath());
    Current<ImportPlace>().GetLocation().GetOtherButton()->Click();
    // The empty name must not block Suite, because the chosen place already includes its own name.
    Type(*Current<ImportPlace>().GetLocation().GetNameField(), "");
    EXPECT_TRUE(Next());
    // The chosen path is passed on as it is, with neither the professional folder nor a default
    // name added.
    EXPECT_EQ(container->imports,
              std::vector<std::string>{"qif " + (root / "a.qif").string() + " " + chosen.GetUtf8Path()});
}

}  // namespace
