// Payment notices by e-mail: the check of the third parties, the recipient
// strings and the mail form's opening, the sending through a recorded mail
// transport and the variables of the message.

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/account/actions/ORVReglementEmails.h"
#include "app/account/register/ORVCompteList.h"
#include "app/application/ORVContainer.h"
#include "app/application/ORVGlobalPreferences.h"
#include "framework/core/CPStringUtils.h"
#include "framework/internet/CPSendMail.h"
#include "system/LocaleFormat.h"
#include "system/PreferencesDomain.h"
#include "tests/app/account/actions/PaymentTestSupport.h"
#include "tests/app/application/ORVRecordingRecordDialogs.h"

namespace {

// Keeps every mail it is given; answers `accepts`.
class RecordingTransport : public CPMailTransport {
public:
    // The message refers to its files through a pointer, so the list is held beside it by value
    // and can be compared after the sending is over.
    struct Mail {
        CPMailMessage message;
        std::vector<CPFileSpec> attachments;
    };
    std::vector<Mail> mails;
    bool accepts = true;

    bool Send(const CPMailMessage& mail) override
    {
        // A mail without files comes with a null pointer, which is kept as an empty list.
        Mail kept{mail, mail.attachments ? *mail.attachments : std::vector<CPFileSpec>()};
        // The caller's list may be gone once Send returns, so the kept message must not go on
        // pointing to it.
        kept.message.attachments = nullptr;
        mails.push_back(kept);
        // A refused mail is recorded too, which lets a test tell mails handed over from mails
        // counted as sent.
        return accepts;
    }
};

// UTF-8 texts of a third party: `name` is its name in the account's list, the other three go into
// its record.
struct TiersFields {
    std::string name, prenom, nom, email;
};

class ReglementEmails : public PaymentFixture {
protected:
    void SetUp() override
    {
        PaymentFixture::SetUp();
        // Expected amounts such as -1 234,50 depend on these separators and on the group's two
        // decimals and thousands below, not on the locale of the machine.
        SetLocaleSeparatorsForTesting({",", "\u00A0"});
        CPResetSystemSeparatorsForTesting();
        group->SetDecimals(2);
        group->SetThousands(true);
        // The group's address supplies the sender the form is expected to show; the account holder
        // set up by the base fixture is given no e-mail.
        ORVUserAddress address;
        SetField(address.email, "compta@boulangerie.fr");
        group->SetUserAddress(address);
        // The register is built on the account, so it comes after the base SetUp that makes it and
        // is released before the base TearDown.
        list = std::make_unique<ORVCompteList>(*compte);
        mPreviousTransport = CPSetMailTransport(&transport);
    }
    void TearDown() override
    {
        // Restored first, so that the global transport does not outlive the fixture member it
        // points to.
        CPSetMailTransport(mPreviousTransport);
        list.reset();
        ResetLocaleSeparators();
        CPResetSystemSeparatorsForTesting();
        PaymentFixture::TearDown();
    }

    // Adds the third party to the account's list, without bank details, and returns its id for an
    // operation to refer to. Names are unique in that list, so a loop that adds the same name
    // again has to call ClearTiers between rounds.
    short Tiers(const TiersFields& fields)
    {
        UserTiers tiers;
        SetField(tiers.prenom, fields.prenom);
        SetField(tiers.nom, fields.nom);
        SetField(tiers.email, fields.email);
        return AddTiers(fields.name, tiers);
    }
    short Dupont() { return Tiers({"Dupont SARL", "Jean", "Dupont", "jean@exemple.fr"}); }
    // Adds only the register line of a split; the account itself receives no split operation.
    void AddSplitLine(unsigned int opPosition)
    {
        ListDataItem item;
        item.type = kListSousOperation;
        item.data.sousOp.op = opPosition;
        // The operation's position goes in the high 16 bits and the split's number, here 1, in the
        // low ones: position 3 gives 0x00030001.
        item.data.sousOp.sousOp = (opPosition << 16) | 1;
        lines.AddItem(item);
    }

    // Prepares the notices of `lines`; the form opened, or a failure.
    const ORVRecordingRecordDialogs::SendMailShown& Prepare()
    {
        EXPECT_TRUE(DisplaySendReglementsEmailsDialog(*list, lines));
        // An ASSERT cannot be used in a function that returns a value, and back() on an empty
        // vector is undefined, so an exception ends the test instead.
        if (recordDialogs.sendMailForms.empty())
            throw std::runtime_error("no mail form");
        return recordDialogs.sendMailForms.back();
    }
    // What the form hands back when the user sends: one recipient per
    // address given, numbered from 1.
    void Send(const std::vector<std::string>& addresses, const std::string& message,
              const std::string& subject = "Avis de règlement", bool copyToSender = false,
              std::vector<ORVSendMailEnclosure> enclosures = {})
    {
        // Takes the form opened last, so Prepare must have succeeded before.
        const auto& form = recordDialogs.sendMailForms.back();
        CPArray_T<ORVSendMailDestinataire> recipients{5};
        std::uint32_t number = 0;
        for (const std::string& address : addresses) {
            ORVSendMailDestinataire recipient;
            // Numbering starts at 1 because enclosures use 0 for every recipient: with two
            // addresses, an enclosure marked 2 goes with the second mail.
            recipient.index = ++number;
            // The address is copied byte for byte, without the Mac Roman conversion given to the
            // message and the subject, so callers pass plain ASCII.
            SetPascal(recipient.address, address);
            recipients.AddItem(recipient);
        }
        // MacRoman goes through a length-prefixed string in a 256-byte buffer, so a test message
        // has to fit in 255 bytes.
        const std::string text = MacRoman(message);
        CPStackHandle body(text.data(), static_cast<long>(text.size()));
        // Calls back as the form would, with the context it was opened with. The server, port and
        // login are given here directly, so the mails can be checked against them without any
        // preferences being set.
        form.sendCallback(form.context, PStr("compta@boulangerie.fr"), PStr(MacRoman(subject)), recipients, body,
                          enclosures, PStr("smtp.exemple.fr"), 587, true, PStr("compta"), PStr("secret"), copyToSender);
    }
    // Recipients in the order the transport received the mails, including a copy to the sender.
    std::vector<std::string> SentTo() const
    {
        std::vector<std::string> to;
        for (const auto& mail : transport.mails)
            to.push_back(mail.message.to);
        return to;
    }

    std::unique_ptr<ORVCompteList> list;
    RecordingTransport transport;
    ORVRecordingRecordDialogs recordDialogs;
    // Declared after `recordDialogs` so that it is constructed after it and destroyed before it.
    ORVRecordingRecordDialogs::Scope recordDialogsScope{recordDialogs};

private:
    CPMailTransport* mPreviousTransport = nullptr;
};

TEST_F(ReglementEmails, TheCheckStopsAtTheFirstOperationWithoutAnAddress)
{
    struct Case {
        const char* what;
        short tiers;  // -1: a third party without address; 99: none of the list
        std::string alert;
    };
    // The field is not empty but holds only spaces and line breaks, which must count as no
    // address.
    const short noAddress = Tiers({"Martin", "", "Martin", "  \r\n "});
    const short dupont = Dupont();
    for (const Case& c : {Case{"no third party", 0, "L'opération 'Loyer' n'a pas de tiers !"},
                          Case{"missing third party", 99, "Le tiers de l'opération 'Loyer' n'existe pas !"},
                          Case{"blank address", noAddress, "Le tiers 'Martin' n'a pas d'email !"}}) {
        SCOPED_TRACE(c.what);
        // Operations of earlier rounds stay in the account; the check works on `lines`, so
        // emptying it is enough to isolate a case.
        lines.Clear();
        dialogs.shown.clear();
        // This line passes the check, so the alert has to come from the second one.
        AddOperation("Facture 12", -10, dupont);
        AddOperation("Loyer", -500, c.tiers);
        AddOperation("Sans tiers", -5, 0);  // a later failure is not shown
        // The last argument decides whether a failure is shown; the result is the same either way.
        EXPECT_FALSE(CheckForEmails(*list, lines, true));
        EXPECT_EQ(Alerts(), std::vector<std::string>{MacRoman(c.alert)});
        dialogs.shown.clear();
        EXPECT_FALSE(CheckForEmails(*list, lines, false));
        EXPECT_TRUE(Alerts().empty());
        // Preparing the form fails as silently, without opening it.
        EXPECT_FALSE(DisplaySendReglementsEmailsDialog(*list, lines));
        EXPECT_TRUE(recordDialogs.sendMailForms.empty());
        EXPECT_TRUE(Alerts().empty());
    }
    // With a single valid line the same check succeeds, which shows that the failures above came
    // from the lines and not from the setup.
    lines.Clear();
    AddOperation("Facture 13", -10, dupont);
    EXPECT_TRUE(CheckForEmails(*list, lines, true));
}

TEST_F(ReglementEmails, RecipientStringsNameTheThirdPartyBeforeItsAddress)
{
    struct Case {
        TiersFields tiers;
        std::string expected;
    };
    // The last name is required for the person's name to be used: "Jean" without one gives way to
    // "Dupont SARL", while "Dupont" alone is kept. With no name at all the address stands without
    // angle brackets. Surrounding spaces and line breaks are dropped from the address, and inside
    // a quoted name a double quote gets a backslash.
    for (const Case& c : {
             Case{{"Dupont SARL", "Jean", "Dupont", "jean@exemple.fr"}, "Jean Dupont <jean@exemple.fr>"},
             Case{{"Dupont SARL", "", "Dupont", " jean@exemple.fr "}, "Dupont <jean@exemple.fr>"},
             Case{{"Dupont SARL", "Jean", "", "jean@exemple.fr"}, "Dupont SARL <jean@exemple.fr>"},
             Case{{"", "", "", "jean@exemple.fr"}, "jean@exemple.fr"},
             // Nothing may start a header line; specials are quoted.
             Case{{"X", "Jean\r\nBcc: pirate@x.fr", "Dupont", "jean@exemple.fr\r\nBcc: pirate@x.fr"},
                  "\"Jean"
                  "Bcc: pirate@x.fr Dupont\" <jean@exemple.frBcc: pirate@x.fr>"},
             Case{{"X", "Jean", "Dupont, \"fils\"", "j@x.fr"}, "\"Jean Dupont, \\\"fils\\\"\" <j@x.fr>"},
         }) {
        SCOPED_TRACE(c.expected);
        UserTiers tiers;
        SetField(tiers.prenom, c.tiers.prenom);
        SetField(tiers.nom, c.tiers.nom);
        SetField(tiers.email, c.tiers.email);
        unsigned char out[256];
        ASSERT_TRUE(MakeReglementRecipient(PStr(c.tiers.name), tiers, out));
        EXPECT_EQ(Bytes(out), c.expected);
    }
}

TEST_F(ReglementEmails, TheFormOpensWithOneRecipientPerOperationLineAndTheMailSettings)
{
    // Preferences kept in memory replace the installed domain for this test, and the previous one
    // is put back once the form has been opened.
    auto domain = MakeMemoryPreferencesDomain();
    auto previousDomain = InstallPreferencesDomain(std::move(domain));
    ORV5GlobalPreferences prefs;
    ASSERT_TRUE(prefs.SetSMTPPreferences(PStr("smtp.exemple.fr"), 587, true, PStr("compta"), PStr("secret")));
    gGlobalPrefs = &prefs;

    const unsigned int a = AddOperation("Facture 12", -10, Dupont());
    // The split line must not add a recipient: three lines are prepared, two recipients are
    // expected.
    AddSplitLine(a);
    AddOperation("Facture 13", -20, Tiers({"Martin", "", "Martin", "paul@martin.fr"}));
    // The reference points into `recordDialogs`, a fixture member, so it stays readable after the
    // preferences are removed.
    const auto& form = Prepare();

    // `prefs` is local to the test, so the global pointer is cleared before it goes out of scope.
    gGlobalPrefs = nullptr;
    InstallPreferencesDomain(std::move(previousDomain));

    EXPECT_EQ(form.title, MacRoman("Envoi d'emails d'avis de règlements"));
    EXPECT_EQ(form.sender, "compta@boulangerie.fr");
    EXPECT_EQ(form.subject, "");
    EXPECT_EQ(form.recipients, (std::vector<std::string>{"Jean Dupont <jean@exemple.fr>", "Martin <paul@martin.fr>"}));
    EXPECT_TRUE(form.options[0] && form.options[1] && form.options[2] && form.options[3]);
    EXPECT_EQ(form.templatesFolder.GetPath().filename().string(), "Emails de règlement");
    EXPECT_TRUE(std::filesystem::is_directory(form.templatesFolder.GetPath()));
    EXPECT_EQ(form.server, "smtp.exemple.fr");
    EXPECT_EQ(form.port, 587);
    EXPECT_TRUE(form.authenticate);
    EXPECT_EQ(form.login, "compta");
    EXPECT_EQ(form.password, "secret");  // from the keyring
    // The register is the context the form hands back to the send callback, which is how the
    // sending finds the prepared lines again.
    EXPECT_EQ(form.context, list.get());
    // The register keeps the lines the form was prepared from.
    EXPECT_EQ(list->GetReglementLines().GetNumItems(), 3u);
}

// Recipient numbers count operation lines, not register lines. Martin is recipient 2 although his
// line is the third, so matching by line would pair him with the split of the first operation.
TEST_F(ReglementEmails, EachOperationLineSendsToItsOwnRecipient)
{
    const unsigned int a = AddOperation("Facture 12", -10, Dupont());
    AddSplitLine(a);  // a split line between the two operations
    AddOperation("Facture 13", -20, Tiers({"Martin", "", "Martin", "paul@martin.fr"}));
    Prepare();
    // No file is written at this path; the transport only records which files it was given.
    CPFileSpec facture(root / "Facture 13.pdf");
    Send({"Jean Dupont <jean@exemple.fr>", "Martin <paul@martin.fr>"}, "Bonjour <NOM>", "Avis\r\nBcc: x@y.fr", false,
         {{2, facture}});

    ASSERT_EQ(SentTo(), (std::vector<std::string>{"Jean Dupont <jean@exemple.fr>", "Martin <paul@martin.fr>"}));
    const CPMailMessage& first = transport.mails[0].message;
    EXPECT_EQ(first.from, "compta@boulangerie.fr");
    // The line break typed in the subject is removed and the rest is kept, so the subject stays on
    // one line.
    EXPECT_EQ(first.subject, "AvisBcc: x@y.fr");
    EXPECT_EQ(first.body, "Bonjour Dupont");
    EXPECT_EQ(first.server, "smtp.exemple.fr");
    EXPECT_EQ(first.port, 587);
    EXPECT_TRUE(first.authenticate);
    EXPECT_EQ(first.login, "compta");
    EXPECT_EQ(first.password, "secret");
    // The callback receives no timeout; the sending code sets this value itself.
    EXPECT_EQ(first.timeout, 30);
    EXPECT_TRUE(transport.mails[0].attachments.empty());
    EXPECT_EQ(transport.mails[1].message.body, "Bonjour Martin");
    EXPECT_EQ(transport.mails[1].attachments, std::vector<CPFileSpec>{facture});
    EXPECT_EQ(Alerts(), std::vector<std::string>{MacRoman("2 mails envoyés.")});
}

// A file the form attached for every recipient (recipient 0) goes with each
// mail, beside the files of that recipient alone.
TEST_F(ReglementEmails, AFileForEveryRecipientGoesWithEachMail)
{
    AddOperation("Facture 12", -10, Dupont());
    AddOperation("Facture 13", -20, Tiers({"Martin", "", "Martin", "paul@martin.fr"}));
    Prepare();
    CPFileSpec conditions(root / "Conditions.pdf");
    CPFileSpec facture(root / "Facture 13.pdf");
    Send({"jean@exemple.fr", "paul@martin.fr"}, "Bonjour", "Avis", false, {{0, conditions}, {2, facture}});

    ASSERT_EQ(transport.mails.size(), 2u);
    EXPECT_EQ(transport.mails[0].attachments, std::vector<CPFileSpec>{conditions});
    // The comparison depends on order: the shared file comes before the recipient's own.
    EXPECT_EQ(transport.mails[1].attachments, (std::vector<CPFileSpec>{conditions, facture}));
}

TEST_F(ReglementEmails, TheAlertCountsTheMailsSent)
{
    struct Case {
        const char* what;
        int operations;
        int recipients;
        bool copyToSender;
        bool transport;  // false: the platform's stub, which sends nothing
        bool accepts;
        std::size_t handed;  // mails the transport received
        std::string alert;
    };
    // Unless there are as many recipients as operations, nothing is handed over. The copy to the
    // sender reaches the transport but is not counted: one operation gives two mails handed and
    // the singular "Mail envoyé.". Refused mails are handed over as well, yet count as none sent.
    for (const Case& c : {
             Case{"fewer recipients", 2, 1, false, true, true, 0, "Aucun mail envoyé."},
             Case{"more recipients", 1, 2, false, true, true, 0, "Aucun mail envoyé."},
             Case{"copy to sender", 1, 1, true, true, true, 2, "Mail envoyé."},
             Case{"three", 3, 3, false, true, true, 3, "3 mails envoyés."},
             Case{"refused by the transport", 2, 2, false, true, false, 2, "Aucun mail envoyé."},
             Case{"no transport", 2, 2, false, false, true, 0, "Aucun mail envoyé."},
         }) {
        SCOPED_TRACE(c.what);
        lines.Clear();
        dialogs.shown.clear();
        transport.mails.clear();
        transport.accepts = c.accepts;
        if (!c.transport)
            CPSetMailTransport(nullptr);
        // One third party serves all the operations of the round, since its name can be in the
        // list only once.
        const short tiers = Dupont();
        for (int i = 0; i < c.operations; ++i)
            AddOperation("Facture", -10, tiers);
        Prepare();
        Send(std::vector<std::string>(c.recipients, "jean@exemple.fr"), "Bonjour", "Avis", c.copyToSender);
        EXPECT_EQ(transport.mails.size(), c.handed);
        EXPECT_EQ(Alerts(), std::vector<std::string>{MacRoman(c.alert)});
        if (c.copyToSender) {
            // The copy follows the recipients' mails.
            EXPECT_EQ(SentTo(), (std::vector<std::string>{"jean@exemple.fr", "compta@boulangerie.fr"}));
        }
        // Puts the recording transport back for the next round, as a case may have removed it.
        CPSetMailTransport(&transport);
        ClearTiers();
    }
}

TEST_F(ReglementEmails, TheMessageVariablesAreReplacedWholeAndTheSubjectIsSentAsTyped)
{
    struct Case {
        const char* what;
        TiersFields tiers;
        double montant;
        std::string message;
        std::string expected;
    };
    for (const Case& c : {
             Case{"amount, either case",
                  {"D", "Jean", "Dupont", "j@x.fr"},
                  -1234.5,
                  "<montant> / <MONTANT>",
                  "-1 234,50 / -1 234,50"},
             // A value longer than its variable is not cut.
             Case{"long amount",
                  {"D", "Jean", "Dupont", "j@x.fr"},
                  -123456.78,
                  "Total : <MONTANT>.",
                  "Total : -123 456,78."},
             Case{"full name without first name",
                  {"D", "", "Dupont", "j@x.fr"},
                  1,
                  "Cher <NOM_COMPLET>,",
                  "Cher Dupont,"},
             Case{"names and piece",
                  {"D", "Jean", "Dupont-Durand", "j@x.fr"},
                  1,
                  "<Prenom> <nom> (<NOM_COMPLET>), facture <NoFacture>",
                  "Jean Dupont-Durand (Jean Dupont-Durand), facture F-0042"},
             Case{"unknown and non-variables",
                  {"D", "Jean", "Dupont", "j@x.fr"},
                  1,
                  "<DATE>a < b <j@x.fr> <> <NOM",
                  "a < b <j@x.fr> <> <NOM"},
         }) {
        SCOPED_TRACE(c.what);
        lines.Clear();
        transport.mails.clear();
        // Built by hand because AddOperation cannot set the piece number that <NoFacture> stands
        // for; the register line then has to be added separately.
        Operation op;
        SetField(op.libelle, "Facture");
        SetField(op.noPiece, "F-0042");
        op.montant = c.montant;
        op.tiers = Tiers(c.tiers);
        AddLine(kListOperation, compte->AddMemoryOperation(op));
        Prepare();
        Send({"j@x.fr"}, c.message, "Facture <NOFACTURE> : <MONTANT>");
        // Stops here if the count is wrong, since the next lines index the first mail.
        ASSERT_EQ(transport.mails.size(), 1u);
        EXPECT_EQ(transport.mails[0].message.body, MacRoman(c.expected));
        EXPECT_EQ(transport.mails[0].message.subject, "Facture <NOFACTURE> : <MONTANT>");
        ClearTiers();
    }
}

}  // namespace
