// The mail form: recipients, enclosures, subject and variables, templates
// kept as files, and the outgoing server's settings, on recording hosts.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/application/ORVContainer.h"
#include "app/application/ORVGlobalPreferences.h"
#include "app/editors/ORVEditorDialogs.h"
#include "app/editors/ORVMailTemplate.h"
#include "app/editors/ORVSendMailDialog.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPMemory.h"
#include "framework/forms/CPFormViewPlatform.h"
#include "framework/languages/CPVariables.h"
#include "framework/persistence/CPStream.h"
#include "system/Keyring.h"
#include "system/PreferencesDomain.h"
#include "tests/app/editors/EditorTestSupport.h"
#include "tests/framework/persistence/CPRecordingFilePanels.h"
#include "tests/framework/ui/CPRecordingHosts.h"

namespace {

// What the form handed to its callback.
struct Sent {
    // Tells "never sent" from "sent once". The lists below are appended to, so a test that sends
    // twice has to reset the whole record in between.
    int calls = 0;
    // Has to be noted while the callback runs; a check made after Push could not tell which came
    // first.
    bool formGone = false;
    std::string sender, subject, body, server, login, password;
    std::vector<std::string> recipients;
    std::vector<std::pair<std::uint32_t, std::string>> enclosures;  // recipient, file name
    int port = 0;
    bool authenticate = false;
    bool copy = false;
};

// Takes the length from byte 0 and copies the characters as they are. Nothing is converted to
// UTF-8, so accented text would come out in MacRoman.
std::string Bytes(const unsigned char* text)
{
    return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

// Runs inside the send button's Push. It copies each argument into the test's own record, so no
// check depends on memory that belongs to the form.
void RecordSent(void* context, const unsigned char* from, const unsigned char* subject,
                CPArray_T<ORVSendMailDestinataire>& recipients, Handle message,
                std::vector<ORVSendMailEnclosure>& enclosures, const unsigned char* server, int port, bool authenticate,
                const unsigned char* login, const unsigned char* password, bool copyToSender)
{
    // The cast is unchecked: Open must set context to a Sent whenever it installs this callback.
    auto& sent = *static_cast<Sent*>(context);
    ++sent.calls;
    sent.formGone = CPWindow::sModalWindow == nullptr;
    sent.sender = Bytes(from);
    sent.subject = Bytes(subject);
    // The array counts from 1, so the loop runs up to and including GetNumItems.
    for (unsigned int i = 1; i <= recipients.GetNumItems(); ++i) {
        ORVSendMailDestinataire recipient;
        recipients.GetArrayItem(i, &recipient);
        sent.recipients.push_back(Bytes(recipient.address));
    }
    // Without a message the body simply stays empty. The text carries no terminator, so its length
    // comes from the handle's size, and the handle stays locked while the bytes are copied.
    if (message) {
        CPStackHandleLock lock(message);
        sent.body.assign(*message, static_cast<std::size_t>(CPGetHandleSize(message)));
    }
    for (const ORVSendMailEnclosure& enclosure : enclosures)
        sent.enclosures.emplace_back(enclosure.destinataire, enclosure.file.GetPath().filename().string());
    sent.server = Bytes(server);
    sent.port = port;
    sent.authenticate = authenticate;
    sent.login = Bytes(login);
    sent.password = Bytes(password);
    sent.copy = copyToSender;
}

// Two variables, the first with a comment.
class TwoVariables : public CPVariablesProvider {
public:
    TwoVariables() : CPVariablesProvider(nullptr, 2) {}
    // n counts from 1, up to the 2 given to the constructor. An empty help text changes the menu
    // entry: the second variable shows as "<MONTANT>" alone, the first as "<NOM> : Nom du tiers".
    void GetVariablesInfos(short n, VariablesInfos* infos) const override
    {
        // Room for the length byte and 32 characters.
        unsigned char name[33];
        unsigned char help[33];
        CPUtf8ToPString(n == 1 ? "NOM" : "MONTANT", name);
        CPUtf8ToPString(n == 1 ? "Nom du tiers" : "", help);
        *infos = VariablesInfos(name, help, false);
    }
};

// Opens the form with recording hosts installed and works its controls directly through Push,
// Choose and EnterText. Open returns while the form is still modal, so a test goes on from there
// and has to finish by pushing send or cancel, which closes it. What was sent is read from the
// sent member.
class SendMailDialogTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        // Installed before any form is opened, since the form's window and controls get their
        // hosts from this factory.
        mPreviousHosts = CPSetHostFactory(&hosts);
        models = root / "Modeles";
        std::filesystem::create_directory(models);
    }
    void TearDown() override
    {
        // sModalWindow is static, so a form left open would still be modal when the next test
        // starts. The check comes before the previous host factory is put back.
        if (CPWindow::sModalWindow)
            ADD_FAILURE() << "a form was left open";
        CPSetHostFactory(mPreviousHosts);
        EditorTest::TearDown();
    }

    // What the opener gives; the texts are UTF-8 here.
    struct Opening {
        // The tests fill this struct by position, so moving or inserting a field silently changes
        // what their braces mean.
        std::vector<std::string> recipients;
        std::vector<std::string> files;  // names in the temporary folder
        bool oneEach = true;
        bool copyOption = true;
        bool models = false;
        CPVariablesProvider* provider = nullptr;
        std::string subject;
        std::string body;
    };

    // Converts the texts, fills the form's description and displays it. The strings, the arrays
    // and the message handle are locals that end on return, while the form is still open, so the
    // form must have taken what it needs by then. The supervisor and the sent record are fixture
    // members because they are used later. The result is null when no mail form came up, which the
    // callers assert on.
    ORVSendMailDialog* Open(const Opening& opening)
    {
        CPArray_T<unsigned char[256]> recipients{5};
        for (const std::string& address : opening.recipients) {
            unsigned char text[256];
            CPUtf8ToPString(address, text);
            recipients.AddItem(text);
        }
        std::vector<ORVSendMailEnclosure> files;
        // Each file is handed over for recipient 0, that is, for nobody in particular; with
        // options[0] set the form itself shares them out.
        for (const std::string& name : opening.files)
            files.push_back({0, CPFileSpec(root / name)});
        unsigned char title[256], sender[256], subject[256], server[256], login[256], password[256];
        CPUtf8ToPString("Envoi", title);
        CPUtf8ToPString("compta@boulangerie.fr", sender);
        CPUtf8ToPString(opening.subject, subject);
        CPUtf8ToPString("smtp.exemple.fr", server);
        CPUtf8ToPString("compta", login);
        CPUtf8ToPString("secret", password);
        CPFileSpec folder(models);
        ORVSendMailForm form;
        form.supervisor = &supervisor;
        form.title = title;
        form.sender = sender;
        form.subject = subject;
        form.recipientStrings = &recipients;
        CPStackHandle body(opening.body.data(), static_cast<long>(opening.body.size()));
        // An empty body goes in as a null handle rather than a handle of size zero. The handle
        // object is declared outside the condition so that it lives through the display call.
        form.message = opening.body.empty() ? nullptr : static_cast<Handle>(body);
        form.variablesProvider = opening.provider;
        form.enclosures = &files;
        // The options are known only by index: 0 gives each recipient one file, 1 offers the copy
        // to the sender, 3 shows the templates.
        form.options[0] = opening.oneEach;
        form.options[1] = opening.copyOption;
        form.options[2] = false;
        form.options[3] = opening.models;
        form.templatesFolder = &folder;
        form.server = server;
        form.authenticate = true;
        form.login = login;
        form.password = password;
        form.port = 587;
        form.context = &sent;
        form.sendCallback = &RecordSent;
        EXPECT_TRUE(ORVGetEditorDialogs().DisplaySendMail(form));
        return dialog =
                   static_cast<ORVSendMailDialog*>(CPWindow::sModalWindow ? FormOf(CPWindow::sModalWindow) : nullptr);
    }
    // The form that owns the modal window.
    static ORVSendMailDialog* FormOf(CPWindow* window)
    {
        // Gives null when another kind of form owns the window.
        return dynamic_cast<ORVSendMailDialog*>(window->GetWindowOwner());
    }

    static std::vector<std::string> Entries(CPFormViewPopUpButton* popUp)
    {
        // Menu items count from 1. Their texts are MacRoman and are converted so they can be
        // compared with the UTF-8 literals of the tests.
        std::vector<std::string> entries;
        for (short n = 1; n <= popUp->GetNbOfMenuItems(); ++n)
            entries.push_back(MacRomanToUtf8(popUp->GetMenuItemText(n)));
        return entries;
    }
    static std::string Text(CPFormViewTextField* field) { return MacRomanToUtf8(field->GetText()); }
    // Unlike Text, returns the raw bytes with no conversion, which the byte-for-byte test relies
    // on. The handle GetText returns belongs to the caller, who must dispose of it.
    static std::string Message(CPFormViewEditField* field)
    {
        Handle text = field->GetText();
        std::string bytes;
        if (text) {
            {
                // The inner block ends the lock before the handle is disposed of; otherwise the
                // lock's destructor would run on a handle already released.
                CPStackHandleLock lock(text);
                bytes.assign(*text, static_cast<std::size_t>(CPGetHandleSize(text)));
            }
            CPDisposeHandle(text);
        }
        return bytes;
    }
    // Replaces the field's whole text instead of adding to it. The buffer holds at most 255
    // characters.
    static void Type(CPFormViewTextField* field, const std::string& utf8)
    {
        unsigned char text[256];
        CPUtf8ToPString(utf8, text);
        field->EnterText(text);
    }
    static void Type(CPFormViewEditField* field, const std::string& utf8)
    {
        unsigned char text[256];
        CPUtf8ToPString(utf8, text);
        field->EnterText(text);
    }
    // Queues an accepted reply and its text for a question that asks for typing. It must come
    // before the push, because the question is answered while Push runs. A yes or no question
    // takes only an entry in alerts.answers.
    void Ask(const std::string& typed)
    {
        alerts.answers.push_back(true);
        alerts.typed.push_back(Utf8ToMacRoman(typed));
    }
    std::vector<std::string> ModelFiles() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(models))
            names.push_back(entry.path().filename().string());
        // directory_iterator gives no fixed order, so the names are sorted to make the comparisons
        // stable.
        std::sort(names.begin(), names.end());
        return names;
    }

    CPRecordingHostFactory hosts;
    CPPlateformWindowOwnerSupervisor supervisor;
    CPRecordingFilePanels panels;
    // Declared after panels because it is built from it; it is also destroyed first, while panels
    // still exists.
    CPRecordingFilePanels::Scope panelsScope{panels};
    std::filesystem::path models;
    // The last form opened, or null when none came up. The fixture does not own it.
    ORVSendMailDialog* dialog = nullptr;
    Sent sent;

private:
    CPHostFactory* mPreviousHosts = nullptr;
};

// Recipients -----------------------------------------------------------------------

TEST_F(SendMailDialogTest, OneRecipientIsEditedInPlaceAndNoneLeavesTheFieldDisabled)
{
    {
        SCOPED_TRACE("one recipient");
        ORVSendMailDialog* form = Open({{"Jean Dupont <jean@exemple.fr>"}, {}, true, true, false, nullptr, "Avis"});
        ASSERT_NE(form, nullptr);
        const auto& items = form->GetItems();
        // Which control exists depends on the number of addresses: a text field for none or one, a
        // pop-up for two. The other pointer is null, so it has to be checked before use.
        EXPECT_EQ(items.recipients, nullptr);
        ASSERT_NE(items.recipient, nullptr);
        EXPECT_EQ(Text(items.recipient), "Jean Dupont <jean@exemple.fr>");
        EXPECT_TRUE(items.recipient->IsEnabled());
        Type(items.recipient, "jean.dupont@exemple.fr");
        EXPECT_TRUE(items.send->Push());
        ASSERT_EQ(sent.calls, 1);
        EXPECT_EQ(sent.recipients, std::vector<std::string>{"jean.dupont@exemple.fr"});
    }
    {
        SCOPED_TRACE("no recipient");
        // The first block has already sent once; without the reset, calls would reach 2 and the
        // recipients would add up.
        sent = {};
        ORVSendMailDialog* form = Open({{}, {"a.pdf"}, false, true, false, nullptr, "Avis"});
        ASSERT_NE(form, nullptr);
        const auto& items = form->GetItems();
        ASSERT_NE(items.recipient, nullptr);
        EXPECT_EQ(Text(items.recipient), "");
        EXPECT_FALSE(items.recipient->IsEnabled()) << "nothing typed there could be kept";
        // A file was given, but with no recipient the list stays completely empty, without even
        // the "Aucune pièce jointe" line. Sending is still possible and hands over no address.
        EXPECT_EQ(items.enclosures->GetNbOfMenuItems(), 0);
        EXPECT_TRUE(items.send->Push());
        ASSERT_EQ(sent.calls, 1);
        EXPECT_TRUE(sent.recipients.empty());
    }
}

// Two recipients show in a pop-up; "Modifier" changes the chosen one.
TEST_F(SendMailDialogTest, TheChosenRecipientsAddressIsChangedThroughItsQuestion)
{
    ORVSendMailDialog* form = Open({{"a@exemple.fr", "b@exemple.fr"}, {}, true, true, false, nullptr, "Avis"});
    ASSERT_NE(form, nullptr);
    const auto& items = form->GetItems();
    ASSERT_NE(items.recipients, nullptr);
    EXPECT_EQ(items.recipient, nullptr);
    EXPECT_EQ(Entries(items.recipients), (std::vector<std::string>{"a@exemple.fr", "b@exemple.fr"}));
    items.recipients->Choose(2);
    Ask("bea@exemple.fr");
    EXPECT_TRUE(items.editRecipient->Push());
    ASSERT_FALSE(alerts.shown.empty());
    // The question proposes the address being changed, which shows that the second entry was the
    // one taken.
    EXPECT_EQ(alerts.shown.back().answer, "b@exemple.fr");
    EXPECT_EQ(Entries(items.recipients), (std::vector<std::string>{"a@exemple.fr", "bea@exemple.fr"}));
    EXPECT_TRUE(items.send->Push());
    // The new address takes the old one's place, so the order, and with it the recipient numbers
    // the enclosures refer to, does not move.
    EXPECT_EQ(sent.recipients, (std::vector<std::string>{"a@exemple.fr", "bea@exemple.fr"}));
}

// Enclosures -----------------------------------------------------------------------

TEST_F(SendMailDialogTest, EachRecipientListsTheFilesForItAndThoseForEveryone)
{
    struct Case {
        const char* what;
        std::vector<std::string> files;
        bool oneEach;
        std::vector<std::string> first;   // what recipient 1 lists
        std::vector<std::string> second;  // what recipient 2 lists
    };
    const std::string none = "Aucune pièce jointe";
    const std::string add = "Ajouter une pièce jointe…";
    // With one file each, f1 goes to recipient 1 and f2 to recipient 2. Three files cannot be
    // paired with two recipients, so nobody is given any. Shared files appear for both. The empty
    // entry is the separator above the line that adds a file.
    for (const Case& c : {
             Case{"one each", {"f1.pdf", "f2.pdf"}, true, {"f1.pdf", "", add}, {"f2.pdf", "", add}},
             Case{"three files for two", {"f1.pdf", "f2.pdf", "f3.pdf"}, true, {none, "", add}, {none, "", add}},
             Case{"shared", {"f1.pdf", "f2.pdf"}, false, {"f1.pdf", "f2.pdf", "", add}, {"f1.pdf", "f2.pdf", "", add}},
         }) {
        SCOPED_TRACE(c.what);
        ORVSendMailDialog* form = Open({{"a@exemple.fr", "b@exemple.fr"}, c.files, c.oneEach, true, false});
        ASSERT_NE(form, nullptr);
        const auto& items = form->GetItems();
        EXPECT_EQ(Entries(items.enclosures), c.first);
        // Three entries can mean either one file or none, since the "none" line takes the file's
        // place; the first entry then decides. More than three entries always include a file.
        EXPECT_EQ(items.openEnclosure->IsEnabled(), c.first.size() > 3 || c.first[0] != none);
        items.recipients->Choose(2);
        EXPECT_EQ(Entries(items.enclosures), c.second);
        // Closes the form so the next case can open its own, and shows that cancelling never
        // reaches the callback.
        EXPECT_TRUE(items.cancel->Push());
        EXPECT_EQ(sent.calls, 0);
    }
}

TEST_F(SendMailDialogTest, AFileAddedForOneRecipientIsNotListedForTheOther)
{
    ORVSendMailDialog* form = Open({{"a@exemple.fr", "b@exemple.fr"}, {}, true, true, false, nullptr, "Avis"});
    ASSERT_NE(form, nullptr);
    const auto& items = form->GetItems();
    items.recipients->Choose(2);
    const CPFileSpec devis(root / "Devis.pdf");
    // One choice in the menu uses two replies: the panel gives the file, then a question asks
    // whether it is for every recipient.
    panels.answers.push_back(devis);
    alerts.answers.push_back(false);  // not for every recipient
    // The line that adds a file is the last one, so its position follows the length of the list.
    items.enclosures->Choose(items.enclosures->GetNbOfMenuItems());
    EXPECT_EQ(Entries(items.enclosures), (std::vector<std::string>{"Devis.pdf", "", "Ajouter une pièce jointe…"}));
    EXPECT_EQ(items.enclosures->GetValue(), 1) << "the new file is chosen";
    items.recipients->Choose(1);
    EXPECT_EQ(Entries(items.enclosures)[0], "Aucune pièce jointe");

    // A cancelled panel adds nothing.
    items.enclosures->Choose(items.enclosures->GetNbOfMenuItems());
    EXPECT_EQ(Entries(items.enclosures)[0], "Aucune pièce jointe");

    EXPECT_TRUE(items.send->Push());
    EXPECT_EQ(sent.enclosures, (std::vector<std::pair<std::uint32_t, std::string>>{{2, "Devis.pdf"}}));
}

// Subject, sending and variables ------------------------------------------------------

TEST_F(SendMailDialogTest, SendingNeedsASubjectAndTheCallbackRunsOnceTheFormIsGone)
{
    // The form receives only a pointer to the provider, so it is declared first and lives until
    // the test ends.
    TwoVariables variables;
    ORVSendMailDialog* form = Open({{"a@exemple.fr"}, {}, true, true, false, &variables, "", "Bonjour "});
    ASSERT_NE(form, nullptr);
    const auto& items = form->GetItems();
    EXPECT_FALSE(items.send->IsEnabled());
    // Push on a disabled button returns false and sends nothing.
    EXPECT_FALSE(items.send->Push());
    Type(items.subject, "R");
    EXPECT_TRUE(items.send->IsEnabled());

    // The variables wait for a field to write into.
    EXPECT_EQ(Entries(items.variables), (std::vector<std::string>{"Choisissez la variable à insérer...", "",
                                                                  "<NOM> : Nom du tiers", "<MONTANT>"}));
    EXPECT_FALSE(items.variables->IsEnabled());
    // The variable menu is enabled only once a text field has the keyboard, since it writes into
    // that field.
    items.message->HandleBecomeKeyResponder();
    EXPECT_TRUE(items.variables->IsEnabled());
    // Entries 1 and 2 are the prompt and the separator, so the first variable is entry 3. After
    // the insertion the menu goes back to its prompt.
    items.variables->Choose(3);
    EXPECT_EQ(Message(items.message), "Bonjour <NOM>");
    EXPECT_EQ(items.variables->GetValue(), 1);

    EXPECT_TRUE(items.send->Push());
    ASSERT_EQ(sent.calls, 1);
    EXPECT_TRUE(sent.formGone);
    EXPECT_EQ(sent.subject, "R");
    EXPECT_EQ(sent.body, "Bonjour <NOM>");
    EXPECT_EQ(sent.sender, "compta@boulangerie.fr");
    EXPECT_EQ(sent.server, "smtp.exemple.fr");
    EXPECT_EQ(sent.port, 587);
    EXPECT_TRUE(sent.authenticate);
    EXPECT_EQ(sent.login, "compta");
    EXPECT_EQ(sent.password, "secret");
}

// Templates -----------------------------------------------------------------------------

TEST_F(SendMailDialogTest, ASavedTemplateIsListedByItsFileNameAndReplacedWhenSavedAgain)
{
    ORVSendMailDialog* form =
        Open({{"a@exemple.fr"}, {}, true, true, true, nullptr, "Relance facture", "Merci de régler."});
    ASSERT_NE(form, nullptr);
    const auto& items = form->GetItems();
    // An empty folder gives this single line. With files the list becomes a prompt, a separator
    // and then the names, so the first template is at position 3.
    EXPECT_EQ(Entries(items.models), std::vector<std::string>{"Aucun modèle"});
    EXPECT_TRUE(items.addModel->IsEnabled());
    EXPECT_FALSE(items.removeModel->IsEnabled());

    // Typed without an extension; the file gets ".xml" added.
    Ask("Relance");
    EXPECT_TRUE(items.addModel->Push());
    EXPECT_EQ(ModelFiles(), std::vector<std::string>{"Relance.xml"});
    EXPECT_EQ(Entries(items.models), (std::vector<std::string>{"Choisissez un modèle...", "", "Relance.xml"}));
    EXPECT_EQ(items.models->GetValue(), 1) << "the typed name is not the entry's title";

    // Loading it makes its file name the one proposed next.
    Type(items.subject, "Autre");
    items.models->Choose(3);
    // The saved subject replaces "Autre", typed just before, so it can only have come from the
    // file.
    EXPECT_EQ(Text(items.subject), "Relance facture");
    EXPECT_EQ(items.models->GetValue(), 3);
    EXPECT_TRUE(items.removeModel->IsEnabled());
    Type(items.subject, "Relance 2");
    EXPECT_EQ(items.models->GetValue(), 1) << "a change of the subject leaves the template";
    // The name now matches the list entry exactly, extension included, so the saved template ends
    // up selected. A single file afterwards shows that it was replaced and not duplicated.
    Ask("Relance.xml");
    EXPECT_TRUE(items.addModel->Push());
    EXPECT_EQ(alerts.shown.back().answer, "Relance.xml");
    EXPECT_EQ(ModelFiles(), std::vector<std::string>{"Relance.xml"});
    EXPECT_EQ(items.models->GetValue(), 3) << "the typed name is the entry's title now";

    // Deleting it asks first.
    alerts.answers.push_back(true);
    EXPECT_TRUE(items.removeModel->Push());
    EXPECT_EQ(MacRomanToUtf8(alerts.shown.back().message), "Supprimer le modèle Relance.xml ?");
    EXPECT_TRUE(ModelFiles().empty());
    EXPECT_EQ(Entries(items.models), std::vector<std::string>{"Aucun modèle"});
    EXPECT_TRUE(items.cancel->Push());
}

TEST_F(SendMailDialogTest, OnlyXmlFilesOfTheFolderAreTemplates)
{
    // A folder is left out even when its name ends in ".xml"; the two files below are left out
    // because of their extensions.
    std::filesystem::create_directory(models / "Dossier.xml");
    Write(models / "notes.txt", "texte");
    Write(models / "image.png", "png");
    ORVSendMailDialog* form = Open({{"a@exemple.fr"}, {}, true, true, true, nullptr, "Avis"});
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(Entries(form->GetItems().models), std::vector<std::string>{"Aucun modèle"});
    Write(models / "Relance.XML", "<mail/>");
    // The list was read when the form opened, so a file added since then appears only after this
    // call. The upper-case extension shows that case does not matter.
    form->LoadModels(CPFileSpec(models));
    EXPECT_EQ(Entries(form->GetItems().models),
              (std::vector<std::string>{"Choisissez un modèle...", "", "Relance.XML"}));
    EXPECT_TRUE(form->GetItems().cancel->Push());
}

TEST_F(SendMailDialogTest, ATemplateGivesWhatItHoldsAndKeepsTheRest)
{
    struct Case {
        const char* what;
        std::string file;
        std::string subject;  // after loading
        std::string message;
        bool alert;
    };
    // A missing element leaves its field as it was, and element names match in either case. Text
    // that is not XML, or has no mail element, raises one alert and changes nothing. An external
    // entity is not read in: the subject comes out empty and no alert appears.
    for (const Case& c : {
             Case{"no body", "<mail><subject>Rappel</subject></mail>", "Rappel", "Texte", false},
             Case{"no subject", "<MAIL><body>QWxsbw==</body></MAIL>", "Avis", "Allo", false},
             Case{"no mail element", "<lettre><subject>X</subject></lettre>", "Avis", "Texte", true},
             Case{"not XML", "<mail><subject>X</mail", "Avis", "Texte", true},
             Case{"an external entity",
                  "<!DOCTYPE mail [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
                  "<mail><subject>&x;</subject></mail>",
                  "", "Texte", false},
         }) {
        SCOPED_TRACE(c.what);
        alerts.shown.clear();
        // Written before Open, because the form lists the folder as it opens. Each case overwrites
        // the same name, so the template is always entry 3.
        Write(models / "Modele.xml", c.file);
        ORVSendMailDialog* form = Open({{"a@exemple.fr"}, {}, true, true, true, nullptr, "Avis", "Texte"});
        ASSERT_NE(form, nullptr);
        const auto& items = form->GetItems();
        // Typed before the template is loaded, to show that loading touches only the subject and
        // the message.
        Type(items.sender, "moi@exemple.fr");
        items.models->Choose(3);
        EXPECT_EQ(Text(items.subject), c.subject);
        EXPECT_EQ(Message(items.message), c.message);
        EXPECT_EQ(Text(items.sender), "moi@exemple.fr") << "what was typed elsewhere stays";
        EXPECT_EQ(alerts.shown.size(), c.alert ? 1u : 0u);
        EXPECT_TRUE(items.cancel->Push());
    }
}

TEST_F(SendMailDialogTest, AccentedBytesOfTheMessageComeBackByteForByte)
{
    // Holds each byte from 128 to 255 once, the whole range where MacRoman and UTF-8 differ.
    std::string accents;
    for (int c = 128; c < 256; ++c)
        accents += static_cast<char>(c);
    ORVSendMailDialog* form = Open({{"a@exemple.fr"}, {}, true, true, true, nullptr, "Avis \xC3\xA9t\xC3\xA9", ""});
    ASSERT_NE(form, nullptr);
    const auto& items = form->GetItems();
    // Set in the form's record and not typed, because Type would convert the bytes from UTF-8.
    // LoadData then brings the record into the fields.
    form->GetData().SetBody(accents);
    form->LoadData();
    Ask("Accents");
    EXPECT_TRUE(items.addModel->Push());
    // Both fields are overwritten, so the texts checked at the end can only come from the saved
    // file.
    Type(items.message, "autre");
    Type(items.subject, "autre");
    items.models->Choose(3);
    EXPECT_EQ(Message(items.message), accents);
    EXPECT_EQ(Text(items.subject), "Avis \xC3\xA9t\xC3\xA9");
    EXPECT_TRUE(items.cancel->Push());
}

TEST_F(SendMailDialogTest, ATypedTemplateNameIsAFileNameInTheFolder)
{
    struct Case {
        std::string typed;
        std::optional<std::string> file;
    };
    const std::string longName(300, 'a');
    // "/", ":" and the carriage return each become "-", which keeps the name inside the folder:
    // "../Relance" turns into "..-Relance.xml". An extension already there is kept in its own
    // case. A long name is cut to 251 letters, so that ".xml" brings it to 255. An empty name, "."
    // and ".." are refused.
    for (const Case& c : {
             Case{"../Relance", "..-Relance.xml"},
             Case{"Avis: 1/2", "Avis- 1-2.xml"},
             Case{"Ligne\rdeux", "Ligne-deux.xml"},
             Case{"Relance.XML", "Relance.XML"},
             Case{longName, std::string(251, 'a') + ".xml"},
             Case{"", std::nullopt},
             Case{".", std::nullopt},
             Case{"..", std::nullopt},
         }) {
        SCOPED_TRACE(c.typed);
        unsigned char typed[256];
        CPUtf8ToPString(c.typed, typed);
        std::string name;
        // The result says whether the name is accepted; the name itself is compared only when it
        // is.
        ASSERT_EQ(ORVMailTemplateFileName(typed, &name), c.file.has_value());
        if (c.file) {
            EXPECT_EQ(name, *c.file);
        }
    }
    // Through the form: the file lands in the folder, a refused name is told.
    ORVSendMailDialog* form = Open({{"a@exemple.fr"}, {}, true, true, true, nullptr, "Avis", "Texte"});
    ASSERT_NE(form, nullptr);
    Ask("../Relance");
    EXPECT_TRUE(form->GetItems().addModel->Push());
    EXPECT_EQ(ModelFiles(), std::vector<std::string>{"..-Relance.xml"});
    alerts.shown.clear();
    Ask("..");
    EXPECT_TRUE(form->GetItems().addModel->Push());
    EXPECT_EQ(alerts.shown.size(), 2u) << "the question, then why the name is refused";
    EXPECT_EQ(ModelFiles(), std::vector<std::string>{"..-Relance.xml"});
    EXPECT_TRUE(form->GetItems().cancel->Push());
}

// A name taken by something that cannot be replaced (here a folder of
// that name): the user is told, and what was there stays.
TEST_F(SendMailDialogTest, AFailedTemplateWriteIsToldAndWhatWasThereStays)
{
    // The folder holds a file, so a plain file cannot simply take its place and the write has to
    // fail.
    std::filesystem::create_directory(models / "Relance.xml");
    Write(models / "Relance.xml" / "garder.txt", "garder");
    ORVSendMailDialog* form = Open({{"a@exemple.fr"}, {}, true, true, true, nullptr, "Nouveau", "Texte"});
    ASSERT_NE(form, nullptr);
    Ask("Relance");
    EXPECT_TRUE(form->GetItems().addModel->Push());
    // The question counts as a message too, so the failure is the second entry.
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Veuillez indiquer un nom pour ce modèle :",
                                                    "Le modèle « Relance.xml » n'a pas pu être enregistré."}));
    EXPECT_TRUE(std::filesystem::is_regular_file(models / "Relance.xml" / "garder.txt"));
    EXPECT_TRUE(form->GetItems().cancel->Push());
}

// The server's settings -----------------------------------------------------------------

class SendMailSetupTest : public SendMailDialogTest {
protected:
    void SetUp() override
    {
        SendMailDialogTest::SetUp();
        // The settings form writes to the application's preferences, so a domain held in memory
        // takes their place for the test, and the previous one is kept for TearDown.
        mPreviousDomain = InstallPreferencesDomain(MakeMemoryPreferencesDomain());
        gGlobalPrefs = &prefs;
    }
    void TearDown() override
    {
        // Cleared first, because prefs is a member that disappears with the fixture and the global
        // must not go on pointing to it.
        gGlobalPrefs = nullptr;
        InstallPreferencesDomain(std::move(mPreviousDomain));
        SendMailDialogTest::TearDown();
    }
    // The settings form opened from the mail form.
    ORVSendMailSetupDialog* Settings(ORVSendMailDialog* form)
    {
        // The settings form becomes the modal window above the mail form, so it is found through
        // that window's owner. If the mail form still owned it, the cast would give null.
        EXPECT_TRUE(form->GetItems().settings->Push());
        return CPWindow::sModalWindow ? dynamic_cast<ORVSendMailSetupDialog*>(CPWindow::sModalWindow->GetWindowOwner())
                                      : nullptr;
    }

    ORV5GlobalPreferences prefs;

private:
    std::unique_ptr<PreferencesDomain> mPreviousDomain;
};

TEST_F(SendMailSetupTest, TheDefaultPortBoxHoldsThePortAt25)
{
    ORVSendMailDialog* form = Open({{"a@exemple.fr"}, {}, true, true, false, nullptr, "Avis"});
    ASSERT_NE(form, nullptr);
    // Open gives port 587; changing the record before the settings are opened makes them start at
    // 25.
    form->GetData().smtpPort = 25;
    ORVSendMailSetupDialog* setup = Settings(form);
    ASSERT_NE(setup, nullptr);
    const auto& items = setup->GetItems();
    EXPECT_TRUE(items.defaultPort->IsTicked());
    EXPECT_FALSE(items.port->IsEnabled());
    // Unticking only frees the field and leaves 25 in it. Ticking again puts 25 back over the
    // typed 587 and locks the field.
    items.defaultPort->Click();
    EXPECT_TRUE(items.port->IsEnabled());
    EXPECT_EQ(items.port->GetLong(), 25);
    Type(items.port, "587");
    items.defaultPort->Click();
    EXPECT_EQ(items.port->GetLong(), 25);
    EXPECT_FALSE(items.port->IsEnabled());
    EXPECT_TRUE(items.cancel->Push());  // nothing changes
    EXPECT_EQ(form->GetData().smtpPort, 25);
    // Closing the settings makes the mail form modal again, so it can still be cancelled.
    EXPECT_EQ(CPWindow::sModalWindow, form->GetWindow());
    EXPECT_TRUE(form->GetItems().cancel->Push());
}

TEST_F(SendMailSetupTest, OkNeedsAServerAndAPortOfOneTo65535)
{
    ORVSendMailDialog* form = Open({{"a@exemple.fr"}, {}, true, true, false, nullptr, "Avis"});
    ASSERT_NE(form, nullptr);
    ORVSendMailSetupDialog* setup = Settings(form);
    ASSERT_NE(setup, nullptr);
    const auto& items = setup->GetItems();
    struct Case {
        std::string server, port;
        bool ok;
    };
    // The cases test both ends of the range: 0 and 65536 are just outside it, 65535 is the last
    // port allowed. A negative number, a word and an empty server also keep OK disabled.
    for (const Case& c :
         {Case{"", "587", false}, Case{"s", "587", true}, Case{"s", "0", false}, Case{"s", "65535", true},
          Case{"s", "65536", false}, Case{"s", "-25", false}, Case{"s", "vingt", false}}) {
        SCOPED_TRACE(c.server + " " + c.port);
        // Both fields are typed again for each case, so no case depends on what the one before it
        // left behind.
        Type(items.server, c.server);
        Type(items.port, c.port);
        EXPECT_EQ(items.ok->IsEnabled(), c.ok);
    }
    EXPECT_TRUE(items.cancel->Push());
    EXPECT_TRUE(form->GetItems().cancel->Push());
}

TEST_F(SendMailSetupTest, OkStoresTheSettingsInTheMailAndThePreferencesThePasswordInTheKeyring)
{
    ORVSendMailDialog* form = Open({{"a@exemple.fr"}, {}, true, true, false, nullptr, "Avis"});
    ASSERT_NE(form, nullptr);
    ORVSendMailSetupDialog* setup = Settings(form);
    ASSERT_NE(setup, nullptr);
    const auto& items = setup->GetItems();
    // Ticked from the start because Open asks for authentication. The click turns it off, which
    // disables both fields but does not empty them.
    EXPECT_TRUE(items.authentication->IsTicked());
    items.authentication->Click();
    EXPECT_FALSE(items.login->IsEnabled());
    EXPECT_FALSE(items.password->IsEnabled());
    Type(items.server, "mail.exemple.fr");
    Type(items.port, "465");
    EXPECT_TRUE(items.ok->Push());
    EXPECT_EQ(CPWindow::sModalWindow, form->GetWindow()) << "back to the mail form";

    // The mail form's record: the login and password come back even with
    // the authentication off.
    const ORVSendMailDialogData& data = form->GetData();
    EXPECT_EQ(Bytes(data.smtpServer), "mail.exemple.fr");
    EXPECT_EQ(data.smtpPort, 465);
    EXPECT_FALSE(data.smtpHasAuthentification);
    EXPECT_EQ(Bytes(data.smtpLogin), "compta");
    EXPECT_EQ(Bytes(data.smtpPassword), "secret");

    // The preferences hold no password; the keyring does.
    unsigned char server[256], login[256], password[256];
    // port and authenticate start at values other than the expected ones, so an output that was
    // not written would be noticed.
    int port = 0;
    bool authenticate = true;
    ASSERT_TRUE(prefs.GetSMTPPreferences(server, &port, &authenticate, login, password));
    EXPECT_EQ(Bytes(server), "mail.exemple.fr");
    EXPECT_EQ(port, 465);
    EXPECT_FALSE(authenticate);
    EXPECT_EQ(Bytes(password), "secret");
    // The keyring account is made of the login and the server, here compta and mail.exemple.fr, so
    // a change to either one leads to a different entry.
    EXPECT_EQ(SystemKeyring().Read("Orvalis", "ORVSMTP:compta@mail.exemple.fr").value_or(""), "secret");
    PreferencesDomain& domain = ApplicationPreferencesDomain();
    EXPECT_FALSE(domain.Value("ORVSMTP:Password"));
    // Looks at the other stored texts as well, in case the password had been written under one of
    // their keys.
    for (const char* key : {"ORVSMTP:Server", "ORVSMTP:Login"})
        EXPECT_NE(domain.Value(key).value_or(PreferenceValue{}).text, "secret") << key;

    // The mail sent uses them at once.
    EXPECT_TRUE(form->GetItems().send->Push());
    // The form was opened with smtp.exemple.fr and 587, so these values can only come from the
    // settings just accepted.
    EXPECT_EQ(sent.server, "mail.exemple.fr");
    EXPECT_EQ(sent.port, 465);
}

}  // namespace

namespace {

// The template's message is Base64 in lines of 64 characters, each ended by
// CR LF (the CR kept as a character reference), and reads back whole.
TEST(MailTemplateFile, TheMessageIsBase64InLinesEndedByCRLF)
{
    // Each line ends with a byte above 127 and a carriage return, neither of which may change on
    // the way. The 40 lines make 430 bytes, or 576 Base64 characters, which fill nine lines of 64.
    std::string body;
    for (int n = 0; n < 40; ++n)
        body += "Ligne " + std::to_string(n) + " \x8E\r";
    CPHandleStream stream(true, true);
    // The subject is a Pascal string written by hand: \x05 is the length of "Objet".
    ORVWriteMailTemplate(stream, reinterpret_cast<const unsigned char*>("\x05Objet"), body);
    Handle handle = stream;
    ASSERT_TRUE(handle);
    const std::string written(*handle, CPGetHandleSize(handle));
    // The search for ">" starts at "<body", so any attributes in the tag are skipped, and the
    // added 1 moves past the bracket itself.
    const std::size_t open = written.find('>', written.find("<body")) + 1;
    const std::string text = written.substr(open, written.find("</body>") - open);
    // Guarantees that the loop below has several full lines to check and cannot pass without
    // comparing anything.
    ASSERT_GT(text.size(), 3 * 70u) << written;
    // A full line takes 70 characters: 64 of Base64, five for the character reference and one line
    // feed. The strict comparison leaves out the last line, which may be shorter.
    for (std::size_t line = 0; line + 70 < text.size(); line += 70)
        EXPECT_EQ(text.substr(line + 64, 6), "&#13;\n") << text;

    const std::vector<unsigned char> bytes(written.begin(), written.end());
    ORVMailTemplate read;
    ASSERT_TRUE(ORVReadMailTemplate(bytes, &read));
    // Comparing the whole body shows that the line breaks added to the Base64 do not end up in the
    // text.
    EXPECT_EQ(read.body, body);
}

}  // namespace
