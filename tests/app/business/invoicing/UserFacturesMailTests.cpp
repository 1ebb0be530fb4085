// Documents mailed to their customers from the invoices window: what
// stops the command before the form, the recipients and files the form
// opens on, the variables each mail takes from its own document, and the
// mails with their files through a loopback server over TLS.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/application/ORVContainer.h"
#include "app/application/ORVGlobalPreferences.h"
#include "app/application/ORVRecordDialogs.h"
#include "app/business/invoicing/ORVUserFactureMailVarProvider.h"
#include "framework/core/CPMemory.h"
#include "framework/internet/CPSendMail.h"
#include "platform/services/SmtpMailTransport.h"
#include "system/Keyring.h"
#include "system/MacRoman.h"
#include "system/PreferencesDomain.h"
#include "tests/app/application/ORVRecordingRecordDialogs.h"
#include "tests/app/business/invoicing/FacturesDocumentsTestSupport.h"
#include "tests/system/LocalSmtpServer.h"

namespace {

namespace fs = std::filesystem;

// Keeps every mail with the names of its files.
class RecordingFacturesTransport : public CPMailTransport {
public:
    // One sent mail as the tests read it back: the message and, apart from it, the plain names of
    // its files, which stay readable after Send returns.
    struct Mail {
        CPMailMessage message;
        std::vector<std::string> files;
    };
    bool Send(const CPMailMessage& mail) override
    {
        // The message is copied, but its attachments pointer still leads to the caller's list. The
        // copy's pointer is cleared so that no test follows it later; the names are read through
        // the untouched parameter.
        Mail kept{mail, {}};
        kept.message.attachments = nullptr;
        // A null list means a mail without files and leaves the names empty.
        if (mail.attachments)
            for (const CPFileSpec& file : *mail.attachments)
                kept.files.push_back(file.GetPath().filename().string());
        mails.push_back(kept);
        // Success on every call makes each mail count as sent, so the closing "4 mails envoyés"
        // depends on this value.
        return true;
    }
    std::vector<Mail> mails;
};

// Fields of a customer in UTF-8. The record name is separate from prenom and nom because the form
// falls back on it when both are empty.
struct Customer {
    const char* name;
    const char* prenom;
    const char* nom;
    const char* email;
};

// Swaps the process's mail transport for the recording one while a test lives, and records the
// send form instead of showing it. A test adds customers and documents, calls Open, then Mail to
// get the form, then Send to play the user's answer.
class UserFacturesMail : public FacturesDocumentsTest {
protected:
    UserFacturesMail()
    {
        ORVUserAddress address;
        // The blanks around the address are deliberate: the form must show the sender without
        // them.
        SetPascal(address.email, " compta@atelier.fr ");
        group->SetUserAddress(address);
        // The setter hands back the transport it replaces. The destructor reinstalls that one,
        // even if a test has put a third in between, and does so while the member transport still
        // exists.
        mPreviousTransport = CPSetMailTransport(&transport);
    }
    ~UserFacturesMail() override { CPSetMailTransport(mPreviousTransport); }

    // Stores the customer and returns its record id, the value a document's client field takes to
    // refer to it. The three record fields are converted to Mac Roman; the record name goes in as
    // given.
    short AddCustomer(const Customer& c)
    {
        UserTiers record;
        SetPascal(record.prenom, Utf8ToMacRoman(c.prenom));
        SetPascal(record.nom, Utf8ToMacRoman(c.nom));
        SetPascal(record.email, Utf8ToMacRoman(c.email));
        return AddRecord(group->GetTiers(), c.name, &record, sizeof record);
    }
    // An invoice of the customer dated `day` June 2024, with its PDF.
    void AddInvoice(unsigned int key, const char* number, short client, int day)
    {
        // AddDocument returns the stored header by reference, so setting the date here changes the
        // document itself.
        FactureHeader& header = AddDocument(key, kEtatFacture, "", "", number, client);
        header.date = Day(day, 6, 2024);
        // The file is named after the invoice number, and its content holds the number too:
        // F001.pdf contains "%PDF F001". Two invoices therefore never share a content unless a
        // test rewrites one.
        Write(Documents() / "Factures" / (std::string(number) + ".pdf"), std::string("%PDF ") + number);
    }
    // 6126 on the documents; the form it opened, or null.
    const ORVRecordingRecordDialogs::SendMailShown* Mail(const std::vector<unsigned int>& keys)
    {
        Select(keys);
        // The command returns true even when it stops on a message, so its result can't tell
        // whether a form opened. Comparing the number of recorded forms can, and avoids handing
        // back a form from an earlier call.
        const std::size_t before = recordDialogs.sendMailForms.size();
        EXPECT_TRUE(Run(6126));
        return recordDialogs.sendMailForms.size() > before ? &recordDialogs.sendMailForms.back() : nullptr;
    }
    // What the form hands back when the user sends.
    static void Send(const ORVRecordingRecordDialogs::SendMailShown& form, const std::vector<std::string>& addresses,
                     const std::string& subject, const std::string& message)
    {
        CPArray_T<ORVSendMailDestinataire> recipients{5};
        std::uint32_t number = 0;
        for (const std::string& address : addresses) {
            ORVSendMailDestinataire recipient;
            // Recipients are numbered from 1 in list order, the same numbering the enclosures use
            // in destinataire: the third address goes with the enclosure marked 3.
            recipient.index = ++number;
            SetPascal(recipient.address, address);
            recipients.AddItem(recipient);
        }
        const std::string text = Utf8ToMacRoman(message);
        CPStackHandle body(text.data(), static_cast<long>(text.size()));
        // The callback gets a copy, so the recorded form stays as it was and can be sent a second
        // time.
        std::vector<ORVSendMailEnclosure> enclosures = form.enclosures;
        // The PStr temporaries live until the end of this whole expression, so their bytes stay
        // valid for the length of the call.
        form.sendCallback(form.context, PStr(form.sender).bytes, PStr(Utf8ToMacRoman(subject)).bytes, recipients,
                          body, enclosures, PStr(form.server).bytes, form.port, form.authenticate,
                          PStr(form.login).bytes, PStr(form.password).bytes, false);
    }

    ORVRecordingRecordDialogs recordDialogs;
    ORVRecordingRecordDialogs::Scope recordDialogsScope{recordDialogs};
    RecordingFacturesTransport transport;

private:
    CPMailTransport* mPreviousTransport = nullptr;
};

// Four documents for three customers. Dupont's two invoices are not merged: each document keeps
// its own recipient, enclosure and mail, in the order selected.
TEST_F(UserFacturesMail, EachDocumentGoesToItsCustomerWithItsOwnFileAndValues)
{
    // The address has blanks at both ends and one before the @; the form is expected to drop all
    // three.
    const short dupont = AddCustomer({"Dupont SARL", "", "Dupont", " jean.dupont @exemple.fr "});
    // With no prenom or nom, the recipient is shown under the record name, "Les Ateliers", whereas
    // "Dupont SARL" is shown as "Dupont".
    const short sans = AddCustomer({"Les Ateliers", "", "", "ateliers@exemple.fr"});
    const short martin = AddCustomer({"Martin", "Paul", "Martin", "paul@martin.fr"});
    AddInvoice(1, "F001", dupont, 3);
    AddInvoice(2, "F002", dupont, 4);
    AddInvoice(3, "F003", sans, 5);
    AddInvoice(4, "F004", martin, 6);
    // Only F001 gets a quote number, so <NO DEVIS> gives D017 in the first subject and nothing in
    // the second.
    SetPascal(group->invoices[1].header.no_devis, "D017");
    Open();

    const auto* form = Mail({1, 2, 3, 4});
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(form->recipients, (std::vector<std::string>{"Dupont <jean.dupont@exemple.fr>",
                                                          "Dupont <jean.dupont@exemple.fr>",
                                                          "Les Ateliers <ateliers@exemple.fr>",
                                                          "Paul Martin <paul@martin.fr>"}));
    EXPECT_EQ(MacRomanToUtf8(form->title), "Envoi de documents par email");
    EXPECT_EQ(form->sender, "compta@atelier.fr");
    EXPECT_EQ(form->subject, "");
    // The same count the provider gives when it has no document, checked in the variables test
    // below.
    EXPECT_EQ(form->variables, 10);
    EXPECT_TRUE(form->options[0]);
    EXPECT_TRUE(form->options[1]);
    EXPECT_FALSE(form->options[2]);
    EXPECT_TRUE(form->options[3]);
    EXPECT_EQ(form->templatesFolder.GetPath().filename().string(), "Emails d'envoi de documents");
    ASSERT_EQ(form->enclosures.size(), 4u);
    for (std::uint32_t n = 1; n <= 4; ++n) {
        EXPECT_EQ(form->enclosures[n - 1].destinataire, n);
        EXPECT_EQ(form->enclosures[n - 1].file.GetPath(), Documents() / "Factures" / ("F00" + std::to_string(n) + ".pdf"));
    }

    Send(*form, form->recipients, "Facture <NO FACTURE> du <DATE FACTURE> <NO DEVIS>",
         "Bonjour <NOM COMPLET>,\rci-joint <NO DOCUMENT> de <TOTAL TTC> \xE2\x82\xAC.");
    ASSERT_EQ(transport.mails.size(), 4u);
    const auto& first = transport.mails[0];
    EXPECT_EQ(MacRomanToUtf8(first.message.subject), "Facture F001 du 03/06/24 D017");
    // The total comes from the header AddDocument fills, since AddInvoice sets none. The \r and
    // the euro sign must survive the trip through Mac Roman and back.
    EXPECT_EQ(MacRomanToUtf8(first.message.body), "Bonjour Dupont,\rci-joint F001 de 120,00 \xE2\x82\xAC.");
    EXPECT_EQ(first.message.to, "Dupont <jean.dupont@exemple.fr>");
    EXPECT_EQ(first.files, std::vector<std::string>{"F001.pdf"});
    // The space before the empty <NO DEVIS> stays at the end of the subject.
    EXPECT_EQ(MacRomanToUtf8(transport.mails[1].message.subject), "Facture F002 du 04/06/24 ");
    EXPECT_EQ(transport.mails[1].files, std::vector<std::string>{"F002.pdf"});
    EXPECT_EQ(MacRomanToUtf8(transport.mails[3].message.body), "Bonjour Paul Martin,\rci-joint F004 de 120,00 \xE2\x82\xAC.");
    // The bytes are written as escapes; a hex escape runs on over any hex digit that follows, and
    // the "s" here ends it.
    EXPECT_EQ(Shown(), std::vector<std::string>{"4 mails envoy\xC3\xA9s."});

    // A customer removed since is passed over; a changed list sends nothing.
    transport.mails.clear();
    dialogs.shown.clear();
    // The form still lists four recipients, so the list matches the documents; F003 alone is
    // skipped and 4 - 1 = 3 mails leave.
    group->GetTiers().RemoveResource(sans);
    Send(*form, form->recipients, "Objet", "Texte");
    EXPECT_EQ(transport.mails.size(), 3u);
    transport.mails.clear();
    // One address for four documents no longer matches, so even the first, which is unchanged,
    // gets no mail.
    Send(*form, {form->recipients[0]}, "Objet", "Texte");
    EXPECT_TRUE(transport.mails.empty());
    EXPECT_EQ(Shown(), (std::vector<std::string>{"3 mails envoy\xC3\xA9s.", "Aucun mail envoy\xC3\xA9."}));
}

// Each case breaks one condition, or two to show which is checked first, and expects one message
// and no form. A single bad document stops the whole selection, as F002 does for the valid F001.
TEST_F(UserFacturesMail, ADocumentWithoutCustomerAddressOrFileStopsTheCommandBeforeTheForm)
{
    const short dupont = AddCustomer({"Dupont SARL", "Jean", "Dupont", "jean@exemple.fr"});
    // An address made of blanks counts as none.
    const short muet = AddCustomer({"Muet", "", "Muet", "   "});
    AddInvoice(1, "F001", dupont, 3);
    AddInvoice(2, "F002", 0, 4);
    AddInvoice(3, "F003", dupont, 5);
    // The invoice and its customer remain, so the missing file is the sole reason F003 is refused.
    fs::remove(Documents() / "Factures" / "F003.pdf");
    AddInvoice(4, "F004", muet, 6);
    // This quote lacks both a customer and a file; the message names the customer, so that check
    // comes first.
    AddDocument(5, kEtatDevis, "D005", "", "", 0);
    AddDocument(6, kEtatBonLivraison, "", "BL006", "", dupont);
    // An id that no customer has, unlike the 0 of F002, yet it must give the same message.
    AddInvoice(7, "F007", short(dupont + 40), 7);
    Open();
    struct Case {
        std::vector<unsigned int> keys;
        const char* message;
    };
    for (const Case& c : std::vector<Case>{
             {{1, 2}, "La facture F002 n'a pas de client associ\xC3\xA9 et donc pas d'email !"},
             {{7}, "La facture F007 n'a pas de client associ\xC3\xA9 et donc pas d'email !"},
             {{1, 3}, "La facture F003 n'a pas de document associ\xC3\xA9 !"},
             {{4}, "Le client Muet n'a pas d'email !"},
             {{5}, "Le devis D005 n'a pas de client associ\xC3\xA9 et donc pas d'email !"},
             {{6}, "Le bon de livraison BL006 n'a pas de document associ\xC3\xA9 !"},
         }) {
        dialogs.shown.clear();
        EXPECT_EQ(Mail(c.keys), nullptr) << c.message;
        EXPECT_EQ(Shown(), std::vector<std::string>{c.message});
        // A stopped command must not leave its documents noted as being mailed.
        EXPECT_TRUE(module->GetMailedFactures().empty()) << c.message;
    }
    EXPECT_TRUE(transport.mails.empty());
}

TEST_F(UserFacturesMail, TheVariablesOfADocumentByNameAndKind)
{
    const short client = AddCustomer({"Dupont SARL", "L\xC3\xA9on", "Dupont", "leon@exemple.fr"});
    FactureHeader header = Invoice(Day(3, 6, 2024), 1234.5);
    header.total_ht = 1000;
    SetPascal(header.no_devis, "D1");
    SetPascal(header.no_bl, "B1");
    SetPascal(header.numero, "F1");
    header.date_devis = Day(1, 5, 2024);
    header.date_bl = Day(2, 5, 2024);
    header.client = client;
    group->SetThousands(true);
    // The provider keeps the address of the header, not a copy: the changes made to the header
    // further down show in the values it gives next.
    const ORVUserFactureMailVarProvider provider(group.get(), &header);
    auto value = [&](const char* name) {
        unsigned char out[256] = {0};
        // The buffer starts with "avant" so that a variable left unwritten can be told from one
        // written as empty, and "?" stands for a name the provider refuses.
        SetPascal(out, "avant");
        const bool known = provider.EvaluateVariable(PStr(name).bytes, false, out);
        return known ? MacRomanToUtf8(Bytes(out)) : std::string("?");
    };
    EXPECT_EQ(value("NO DEVIS"), "D1");
    EXPECT_EQ(value("DATE DEVIS"), "01/05/24");
    EXPECT_EQ(value("NO BL"), "B1");
    EXPECT_EQ(value("DATE BL"), "02/05/24");
    EXPECT_EQ(value("NO FACTURE"), "F1");
    EXPECT_EQ(value("DATE FACTURE"), "03/06/24");
    EXPECT_EQ(value("NO DOCUMENT"), "F1");
    EXPECT_EQ(value("DATE DOCUMENT"), "03/06/24");
    EXPECT_EQ(value("TOTAL HT"), "1 000,00");
    EXPECT_EQ(value("TOTAL TTC"), "1 234,50");
    EXPECT_EQ(value("NOM"), "Dupont");
    EXPECT_EQ(value("PRENOM"), "L\xC3\xA9on");
    EXPECT_EQ(value("NOM COMPLET"), "L\xC3\xA9on Dupont");
    EXPECT_EQ(value("EMAIL"), "leon@exemple.fr");
    // Names are matched by case: "NO FACTURE" is known, "no facture" is not.
    EXPECT_EQ(value("no facture"), "?");
    EXPECT_EQ(value("MONTANT"), "?");

    // The DOCUMENT variables follow etat: the same header now gives the delivery note's number and
    // date instead of the invoice's.
    header.etat = kEtatBonLivraison;
    EXPECT_EQ(value("NO DOCUMENT"), "B1");
    EXPECT_EQ(value("DATE DOCUMENT"), "02/05/24");
    // For a state it has no number for, the provider still accepts the name but leaves the buffer
    // alone, hence "avant".
    header.etat = 7;
    EXPECT_EQ(value("NO DOCUMENT"), "avant");
    // A customer gone: an empty party.
    header.client = 0;
    EXPECT_EQ(value("NOM COMPLET"), "");
    // A zero date is written as an empty string, not as a formatted day.
    header.date = 0;
    EXPECT_EQ(value("DATE FACTURE"), "");

    // Without a document the provider can list its variables but evaluates none, not even a name
    // it lists.
    const ORVUserFactureMailVarProvider lister(group.get(), nullptr);
    // Fourteen names were evaluated above, so some are answered without being counted in the list.
    EXPECT_EQ(lister.GetNbOfVariables(), 10);
    VariablesInfos infos;
    lister.GetVariablesInfos(1, &infos);
    EXPECT_EQ(MacRomanToUtf8(Bytes(infos.name)), "NO FACTURE");
    unsigned char out[256] = {0};
    EXPECT_FALSE(lister.EvaluateVariable(PStr("NO FACTURE").bytes, false, out));
}

// Runs the same path with the real SMTP transport, and reads the results from the server's side
// rather than from the recording transport, which is replaced here.
TEST_F(UserFacturesMail, TheMailsReachTheServerOverTlsWithTheirFilesWhole)
{
    // Preferences and keyring are held in memory for this test, and must be in place before the
    // SMTP settings are stored. The previous ones are put back once the mails are collected.
    auto previousDomain = InstallPreferencesDomain(MakeMemoryPreferencesDomain());
    auto previousKeyring = InstallKeyring(MakeMemoryKeyring());
    SmtpMailTransport smtp(LocalSmtpServer::Fixture("trusted.pem"));
    CPSetMailTransport(&smtp);
    ORV5GlobalPreferences prefs;
    gGlobalPrefs = &prefs;

    const short dupont = AddCustomer({"Dupont SARL", "Jean", "Dupont", "jean@exemple.fr"});
    AddInvoice(1, "F001", dupont, 3);
    AddInvoice(2, "F002", dupont, 4);
    // The file holds every byte value from 0 to 255, including NUL, CR and LF, so any text
    // conversion or cut at a zero byte on the way would show in the comparison.
    std::string pdf = "%PDF-1.4\r\n";
    for (int i = 0; i < 256; ++i)
        pdf += static_cast<char>(i);
    // Replaces the file AddInvoice wrote, so it has to come after that call.
    Write(Documents() / "Factures" / "F002.pdf", pdf);
    Open();

    std::vector<LocalSmtpServer::Mail> mails;
    {
        LocalSmtpServer server({true, {}, {}, 0});
        // Must precede Mail: the form takes its server, port and password from these preferences,
        // and the port is known only once the server exists.
        ASSERT_TRUE(prefs.SetSMTPPreferences(PStr("127.0.0.1").bytes, server.Port(), true, PStr("compta").bytes,
                                             PStr("s3cret").bytes));
        const auto* form = Mail({1, 2});
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->password, "s3cret");
        Send(*form, form->recipients, "Facture <NO FACTURE>", "Bonjour");
        // Here the list is one address too long, where the first test had one too short; it must
        // send nothing either.
        Send(*form, {form->recipients[0], form->recipients[1], "autre@exemple.fr"}, "Facture", "Bonjour");
        // Taken after both sends, so a mail let through by the second would raise the count above
        // 2, and copied out before the server is destroyed.
        mails = server.Mails();
    }
    gGlobalPrefs = nullptr;
    InstallKeyring(std::move(previousKeyring));
    InstallPreferencesDomain(std::move(previousDomain));

    ASSERT_EQ(mails.size(), 2u);
    const std::vector<std::string> contents = {Read(Documents() / "Factures" / "F001.pdf"), pdf};
    for (std::size_t n = 0; n < 2; ++n) {
        // The envelope carries the bare address, without the customer's name.
        EXPECT_EQ(mails[n].to, std::vector<std::string>{"jean@exemple.fr"});
        EXPECT_NE(mails[n].data.find("Subject: Facture F00" + std::to_string(n + 1)), std::string::npos);
        const auto parts = LocalSmtpServer::MimeParts(mails[n].data);
        // The text comes first and the file second; a single file per mail shows that neither
        // invoice carries the other's.
        ASSERT_EQ(parts.size(), 2u);
        EXPECT_EQ(parts[0].body, "Bonjour");
        EXPECT_NE(parts[1].head.find("F00" + std::to_string(n + 1) + ".pdf"), std::string::npos);
        EXPECT_EQ(parts[1].body, contents[n]) << n;
    }
    EXPECT_EQ(Shown(), (std::vector<std::string>{"2 mails envoy\xC3\xA9s.", "Aucun mail envoy\xC3\xA9."}));
}

}  // namespace
