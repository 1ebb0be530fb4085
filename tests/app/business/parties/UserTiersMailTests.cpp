// Mail to the selected third parties of a group list: the address check
// before the form, the recipient texts and the form's settings, the
// variables of each mail, the enclosures, copies and counts through a
// recorded transport, and one mail over TLS to a loopback server with the
// password from the keyring.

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
#include "app/business/parties/ORVUserListeTiers.h"
#include "app/business/parties/ORVUserTiersMail.h"
#include "app/group/document/ORVUserListsAccess.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPStringUtils.h"
#include "framework/dialogs/CPDialogLog.h"
#include "framework/internet/CPSendMail.h"
#include "platform/services/SmtpMailTransport.h"
#include "system/Keyring.h"
#include "system/MacRoman.h"
#include "system/PreferencesDomain.h"
#include "system/SystemInfo.h"
#include "tests/app/application/ORVRecordingRecordDialogs.h"
#include "tests/app/details/DetailTestSupport.h"
#include "tests/framework/ui/CPRecordingHosts.h"
#include "tests/system/LocalSmtpServer.h"
#include "tests/system/RecordingSystemDoubles.h"

using namespace detail_testing;

namespace tiers_mail_testing {

// Keeps every mail it is given; refuses those to the addresses in `refused`.
class RecordingTiersTransport : public CPMailTransport {
public:
    // One mail as it reached the transport. The file names are held beside the message because
    // Send clears the attachments pointer in the kept copy, so tests read `files` and not
    // `message.attachments`.
    struct Mail {
        CPMailMessage message;
        std::vector<std::string> files;  // file names
    };
    std::vector<Mail> mails;
    std::vector<std::string> refused;

    // The mail is recorded before the answer is worked out, so a refused mail stands in `mails`
    // too. Tests that count what was sent must look at the alert for that.
    bool Send(const CPMailMessage& mail) override
    {
        Mail kept{mail, {}};
        // The pointer leads to a list this record does not own, and the tests read the record
        // after the call. The names are taken from the caller's `mail`, which still has its list.
        kept.message.attachments = nullptr;
        if (mail.attachments)
            for (const CPFileSpec& file : *mail.attachments)
                kept.files.push_back(file.GetPath().filename().string());
        mails.push_back(kept);
        return std::find(refused.begin(), refused.end(), mail.to) == refused.end();
    }
};

// A party as the tests write it. AddTiers converts each field to Mac Roman and keeps blanks and
// line breaks, which several tests rely on.
struct TiersFields {
    std::string name, prenom, nom, email;  // UTF-8
};

// A test usually runs AddTiers, Select, Mail603 and then Send, and reads the outcome through
// SentTo and Alerts. The mailing code under test sits between Mail603, which opens the form, and
// the callback that Send calls.
class UserTiersMail : public DetailFixture {
protected:
    // The base fixture comes first because it makes the group used here. The list must exist
    // before the view, which is handed both the list and its header.
    void SetUp() override
    {
        DetailFixture::SetUp();
        container->AddListener(group.get(), true);
        previousHosts = CPSetHostFactory(&hosts);
        ORVUserAddress address;
        // The blanks around the address are deliberate: the form must show it as sender without
        // them, and the copies must go to the trimmed address.
        SetPascal(address.email, " compta@boulangerie.fr ");
        group->SetUserAddress(address);
        previousTransport = CPSetMailTransport(&transport);
        liste = std::make_unique<ORVUserListeAllTiers>(ORVGetUserListsAccess(*group));
        view = std::make_unique<ORVUserTiersListView>(*group, *liste, nullptr, nullptr, 1, 0, 0, 800, 300, 0,
                                                      &liste->GetListHeader());
        liste->IDataViewer(nullptr);
    }
    void TearDown() override
    {
        // The view was built on the list and its header, so it is destroyed before them. The
        // transport and host factory are members of this fixture, so the previous ones are put
        // back before they go.
        view.reset();
        liste.reset();
        CPSetMailTransport(previousTransport);
        CPSetHostFactory(previousHosts);
        DetailFixture::TearDown();
    }

    // The cast is on a reference, so a group whose collection has another type ends the test with
    // std::bad_cast instead of giving a null pointer.
    CPResourceSet_T<UserTiers>& GroupTiers() { return dynamic_cast<CPResourceSet_T<UserTiers>&>(group->GetTiers()); }
    // Returns the resource id, which Select and RemoveResource take and which GetRecipients gives
    // back. An index would not do, as it can move when another party is removed.
    short AddTiers(const TiersFields& fields)
    {
        UserTiers record;
        SetPascal(record.prenom, Utf8ToMacRoman(fields.prenom));
        SetPascal(record.nom, Utf8ToMacRoman(fields.nom));
        SetPascal(record.email, Utf8ToMacRoman(fields.email));
        const short id = GroupTiers().GetUniqueID();
        GroupTiers().AddResource(id, PStr(Utf8ToMacRoman(fields.name)), record, nullptr);
        return id;
    }
    // Ids are turned into the collection's indices at the moment of the call, so the parties must
    // already have been added.
    void Select(const std::vector<short>& ids)
    {
        CPArray_T<unsigned int> in;
        for (short id : ids)
            in.AddItem(static_cast<unsigned int>(GroupTiers().GetResourceIndex(id)));
        liste->SetUserSelection(in);
    }
    // 603 on the selected parties; the form it opened, or null.
    const ORVRecordingRecordDialogs::SendMailShown* Mail603()
    {
        // The count taken before the command tells a form opened by this call from one left by an
        // earlier call; `back()` alone could return the older one.
        const std::size_t before = recordDialogs.sendMailForms.size();
        bool enabled = false;
        EXPECT_TRUE(liste->GetCommandState(603, &enabled, nullptr));
        // The command is expected to be enabled and handled even when a selected party has no
        // address. That check belongs to DoCommand, which then shows an alert and opens no form.
        EXPECT_TRUE(enabled);
        EXPECT_TRUE(liste->DoCommand(603));
        return recordDialogs.sendMailForms.size() > before ? &recordDialogs.sendMailForms.back() : nullptr;
    }
    // What the form hands back when the user sends: the recipients (Mac
    // Roman, as the form holds them) numbered from 1.
    void Send(const ORVRecordingRecordDialogs::SendMailShown& form, const std::vector<std::string>& addresses,
              const std::string& subject, const std::string& message, bool copy = false,
              std::vector<ORVSendMailEnclosure> enclosures = {})
    {
        CPArray_T<ORVSendMailDestinataire> recipients{5};
        std::uint32_t number = 0;
        for (const std::string& address : addresses) {
            ORVSendMailDestinataire recipient;
            // Gives 1, 2, 3 in the order of the addresses. An enclosure refers to its recipient by
            // this number, so {2, file} goes with the second address.
            recipient.index = ++number;
            SetPascal(recipient.address, address);
            recipients.AddItem(recipient);
        }
        const std::string text = Utf8ToMacRoman(message);
        // `body` is given a pointer into `text` and its length, so `text` is a named variable that
        // lives until the callback has returned.
        CPStackHandle body(text.data(), static_cast<long>(text.size()));
        // Sender, server, port and login go back exactly as the form received them. A test that
        // changes the preferences must do so before Mail603, since Send reads only the form.
        form.sendCallback(form.context, PStr(form.sender), PStr(Utf8ToMacRoman(subject)), recipients, body,
                          enclosures, PStr(form.server), form.port, form.authenticate, PStr(form.login),
                          PStr(form.password), copy);
    }
    // `dialogs` comes from the base fixture. The texts are converted so that the expected values
    // can be written in UTF-8.
    std::vector<std::string> Alerts() const
    {
        std::vector<std::string> alerts;
        for (const auto& shown : dialogs.shown)
            alerts.push_back(MacRomanToUtf8(shown.message));
        return alerts;
    }
    // Lists the recipients in the order the mails were handed over, copies to the sender and
    // refused mails included.
    std::vector<std::string> SentTo() const
    {
        std::vector<std::string> to;
        for (const auto& mail : transport.mails)
            to.push_back(MacRomanToUtf8(mail.message.to));
        return to;
    }

    CPRecordingHostFactory hosts;
    CPHostFactory* previousHosts = nullptr;
    ORVRecordingRecordDialogs recordDialogs;
    // Declared after `recordDialogs`, hence destroyed before it: the scope never outlives the
    // object it refers to.
    ORVRecordingRecordDialogs::Scope recordDialogsScope{recordDialogs};
    RecordingTiersTransport transport;
    CPMailTransport* previousTransport = nullptr;
    std::unique_ptr<ORVUserListeAllTiers> liste;
    std::unique_ptr<ORVUserTiersListView> view;
};

// One party without an address stops the whole mailing. The two parties with a valid address get
// no form either, and nothing reaches the transport.
TEST_F(UserTiersMail, APartyWithoutAddressIsNamedAndNoFormOpens)
{
    const short a = AddTiers({"Dupont SARL", "Jean", "Dupont", "jean@exemple.fr"});
    // An address of blanks alone counts as no address.
    const short b = AddTiers({"Martin", "", "Martin", "   "});
    const short c = AddTiers({"Petit", "", "Petit", "petit@exemple.fr"});
    Select({a, b, c});
    EXPECT_EQ(Mail603(), nullptr);
    EXPECT_EQ(Alerts(), std::vector<std::string>{"Le tiers Martin n'a pas d'email !"});
    EXPECT_TRUE(transport.mails.empty());
}

TEST_F(UserTiersMail, TheFormOpensOnOneRecipientTextAPartyAndTheGroupsMailSettings)
{
    auto previousDomain = InstallPreferencesDomain(MakeMemoryPreferencesDomain());
    auto previousKeyring = InstallKeyring(MakeMemoryKeyring());
    ORV5GlobalPreferences prefs;
    ASSERT_TRUE(prefs.SetSMTPPreferences(PStr("smtp.exemple.fr"), 587, true, PStr("compta"), PStr("secret")));
    // The global points at a local object, so it has to be reset before this test returns.
    gGlobalPrefs = &prefs;

    // The elements of a braced list are evaluated from left to right, so the ids stand in the
    // order the parties were added. The check of GetRecipients below depends on that order.
    const std::vector<short> ids = {
        AddTiers({"Dupont SARL", "Jean", "Dupont", "  jean@exemple.fr "}),
        AddTiers({"Martin SA", "", "Martin", "paul@martin.fr"}),
        AddTiers({"Petit Fils", "", "", "petit@exemple.fr"}),
        AddTiers({"\r\n ", "  ", "\r\n", "vide@exemple.fr"}),
        AddTiers({"Dupont, Jean et Cie", "", "", "cie@exemple.fr"}),
    };
    Select(ids);
    const auto* form = Mail603();
    // The globals are put back before the ASSERT that follows, because a failing ASSERT returns at
    // once and would leave gGlobalPrefs pointing at a dead local. The form stays readable, being
    // held by `recordDialogs`.
    gGlobalPrefs = nullptr;
    InstallKeyring(std::move(previousKeyring));
    InstallPreferencesDomain(std::move(previousDomain));
    ASSERT_NE(form, nullptr);

    // The name shown is first name and surname, then the surname alone, then the record's name,
    // and with all three blank the bare address. "Dupont, Jean et Cie" is quoted because an
    // unquoted comma separates two addresses in a mail header.
    EXPECT_EQ(form->recipients, (std::vector<std::string>{
                                    "Jean Dupont <jean@exemple.fr>",
                                    "Martin <paul@martin.fr>",
                                    "Petit Fils <petit@exemple.fr>",
                                    "vide@exemple.fr",
                                    "\"Dupont, Jean et Cie\" <cie@exemple.fr>",
                                }));
    // The ids keep the order of the recipient texts. They are the link from a recipient's number
    // in the form back to its party.
    EXPECT_EQ(liste->GetRecipients(), ids);
    EXPECT_EQ(MacRomanToUtf8(form->title), "Envoi d'emails");
    EXPECT_EQ(form->sender, "compta@boulangerie.fr");
    EXPECT_EQ(form->subject, "");
    // Enclosures for each recipient, the copy offered but not ticked, the
    // templates shown.
    EXPECT_TRUE(form->options[0]);
    EXPECT_TRUE(form->options[1]);
    EXPECT_FALSE(form->options[2]);
    EXPECT_TRUE(form->options[3]);
    EXPECT_EQ(form->server, "smtp.exemple.fr");
    EXPECT_EQ(form->port, 587);
    EXPECT_TRUE(form->authenticate);
    EXPECT_EQ(form->login, "compta");
    EXPECT_EQ(form->password, "secret");
    EXPECT_TRUE(Alerts().empty());
}

// Variable names are matched with their case: <PRENOM> is replaced while <prenom> stays as
// written, like <INCONNU>. The return character of the message also goes through unchanged.
TEST_F(UserTiersMail, EachMailTakesItsPartysValuesAndKeepsUnknownNamesAsWritten)
{
    Select({AddTiers({"Dupont SARL", "Jean", "Dupont", "jean@exemple.fr"}),
            AddTiers({"Martin SA", "", "Martin", "paul@martin.fr"}),
            AddTiers({"Durand", "L\xC3\xA9on", "Dur\r\nand", "leon@durand.fr"})});
    const auto* form = Mail603();
    ASSERT_NE(form, nullptr);
    Send(*form, form->recipients, "<PRENOM> <prenom> <NOM>",
         "Bonjour <NOM COMPLET>,\rvotre adresse <EMAIL>. <INCONNU> \xC3\xA0 r\xC3\xA9gler.");

    ASSERT_EQ(transport.mails.size(), 3u);
    const auto subject = [&](int n) { return MacRomanToUtf8(transport.mails[n].message.subject); };
    const auto body = [&](int n) { return MacRomanToUtf8(transport.mails[n].message.body); };
    EXPECT_EQ(subject(0), "Jean <prenom> Dupont");
    EXPECT_EQ(body(0), "Bonjour Jean Dupont,\rvotre adresse jean@exemple.fr. <INCONNU> \xC3\xA0 r\xC3\xA9gler.");
    // Martin has no first name, so <PRENOM> gives nothing and the space after it remains at the
    // start of the subject. <NOM COMPLET> in the body leaves no such gap.
    EXPECT_EQ(subject(1), " <prenom> Martin");
    EXPECT_EQ(body(1), "Bonjour Martin,\rvotre adresse paul@martin.fr. <INCONNU> \xC3\xA0 r\xC3\xA9gler.");
    // A name holding a line break still gives a subject of one line.
    EXPECT_EQ(subject(2), "L\xC3\xA9on <prenom> Durand");
    // The break inside "Dur\r\nand" is dropped and not turned into a space, in the recipient text
    // as in the subject. Left in place, it would end the header line in the middle of the name.
    EXPECT_EQ(SentTo(), (std::vector<std::string>{"Jean Dupont <jean@exemple.fr>", "Martin <paul@martin.fr>",
                                                  "L\xC3\xA9on Durand <leon@durand.fr>"}));
    EXPECT_EQ(Alerts(), std::vector<std::string>{"3 mails envoy\xC3\xA9s."});

    // A "<" that no ">" follows keeps the rest of the message.
    transport.mails.clear();
    // The first <NOM> is closed and becomes "Dupont". The next "<" finds no ">" up to the end, so
    // everything from there on is copied as it stands. The same form can be sent a second time.
    Send(*form, form->recipients, "<NOM> < 5 jours <", "<NOM>, d\xC3\xA9lai < 5 jours <");
    EXPECT_EQ(MacRomanToUtf8(transport.mails.at(0).message.body), "Dupont, d\xC3\xA9lai < 5 jours <");
    EXPECT_EQ(MacRomanToUtf8(transport.mails.at(0).message.subject), "Dupont < 5 jours <");

    // The form's own list of variables: the four names, and no values.
    ORVUserTiersMailVarProvider lister(group.get(), nullptr);
    EXPECT_EQ(lister.GetNbOfVariables(), 4);
    VariablesInfos infos;
    lister.GetVariablesInfos(3, &infos);
    EXPECT_EQ(MacRomanToUtf8(Bytes(infos.name)), "NOM COMPLET");
    // Room for a whole Pascal string: one length byte and up to 255 characters.
    unsigned char value[256] = {0};
    // NOM is a known variable, but the provider was made with no party to take the value from.
    // False therefore does not by itself mean that the name is unknown.
    EXPECT_FALSE(lister.EvaluateVariable(PStr("NOM"), false, value));
}

// The cases share one form and one pair of parties. What varies is the addresses handed back and
// the refusals of the transport.
TEST_F(UserTiersMail, EnclosuresCopiesAndRefusalsDecideWhatLeavesAndWhatIsCounted)
{
    const short dupont = AddTiers({"Dupont SARL", "Jean", "Dupont", "jean@exemple.fr"});
    const short martin = AddTiers({"Martin SA", "", "Martin", "paul@martin.fr"});
    Select({dupont, martin});
    const auto* form = Mail603();
    ASSERT_NE(form, nullptr);
    const std::vector<std::string> recipients = form->recipients;
    // The first value is a recipient's number, and 0 stands for all of them. Mail 1 thus carries
    // tous.pdf, and mail 2 carries second.pdf and tous.pdf in the order of this list.
    const std::vector<ORVSendMailEnclosure> enclosures = {{2, CPFileSpec(root / "second.pdf")},
                                                          {0, CPFileSpec(root / "tous.pdf")}};

    // `sentTo` and `files` run in parallel, one entry for each mail handed to the transport,
    // refused ones included. `alert` counts accepted mails to recipients and leaves the copies
    // out.
    struct Case {
        const char* what;
        std::vector<std::string> addresses;
        bool copy;
        std::vector<std::string> refused;
        std::vector<std::string> sentTo;
        std::vector<std::vector<std::string>> files;
        std::string alert;
    };
    // Four mails leave in the first case, but two are counted. In the second, a third address with
    // no party behind it holds back the two known recipients as well. In the third, the refused
    // mail gets no copy, so three mails are handed over and one is counted.
    for (const Case& c : std::vector<Case>{
             {"a copy of each mail",
              recipients,
              true,
              {},
              {recipients[0], "compta@boulangerie.fr", recipients[1], "compta@boulangerie.fr"},
              {{"tous.pdf"}, {"tous.pdf"}, {"second.pdf", "tous.pdf"}, {"second.pdf", "tous.pdf"}},
              "2 mails envoy\xC3\xA9s."},
             {"a recipient added in the form",
              {recipients[0], recipients[1], "autre@exemple.fr"},
              true,
              {},
              {},
              {},
              "Aucun mail envoy\xC3\xA9."},
             {"a refused mail",
              recipients,
              true,
              {recipients[0]},
              {recipients[0], recipients[1], "compta@boulangerie.fr"},
              {{"tous.pdf"}, {"second.pdf", "tous.pdf"}, {"second.pdf", "tous.pdf"}},
              "Mail envoy\xC3\xA9."},
         }) {
        // The transport and the dialogs are shared by the cases, so both are emptied before each
        // one; otherwise the results would add up.
        transport.mails.clear();
        transport.refused.clear();
        for (const std::string& address : c.refused)
            transport.refused.push_back(Utf8ToMacRoman(address));
        dialogs.shown.clear();
        Send(*form, c.addresses, "Objet", "Texte", c.copy, enclosures);
        EXPECT_EQ(SentTo(), c.sentTo) << c.what;
        std::vector<std::vector<std::string>> files;
        for (const auto& mail : transport.mails)
            files.push_back(mail.files);
        EXPECT_EQ(files, c.files) << c.what;
        EXPECT_EQ(Alerts(), std::vector<std::string>{c.alert}) << c.what;
    }

    // A party deleted since the form opened is passed over.
    transport.mails.clear();
    transport.refused.clear();
    // The recipients still carry the numbers 1 and 2. Number 2 must go on reaching Martin although
    // Dupont's removal can shift his index, which is why the list remembers ids.
    GroupTiers().RemoveResource(dupont);
    Send(*form, recipients, "Objet", "Texte");
    EXPECT_EQ(SentTo(), std::vector<std::string>{recipients[1]});
}

// Runs the mailing twice through the real SMTP transport, first against a server that accepts the
// mail and then against one that refuses it. Both logs are captured meanwhile and searched for the
// password.
TEST_F(UserTiersMail, ThePasswordOfTheKeyringReachesTheServerOverTlsAndNoLog)
{
    const std::string password = "s3cret-du-compte";
    auto previousDomain = InstallPreferencesDomain(MakeMemoryPreferencesDomain());
    auto previousKeyring = InstallKeyring(MakeMemoryKeyring());
    auto sink = std::make_unique<RecordingSystemLogSink>();
    // Taken before the sink is moved away, since the pointer is empty afterwards. The reference
    // stays good because the sink is kept alive, first by its installation and later by `kept`.
    RecordingSystemLogSink& log = *sink;
    auto previousSink = InstallSystemLogSink(std::move(sink));
    std::vector<std::string> debugLog;
    // The lambda holds a reference to the local `debugLog`, so the previous sink must be back
    // before this test returns.
    const CPDialogLogSink previousDebugLog =
        CPSetDialogLogSink([&debugLog](const std::string& line) { debugLog.push_back(line); });
    SmtpMailTransport smtp(LocalSmtpServer::Fixture("trusted.pem"));
    // From here the mails go over the network and the fixture's recording transport sees none of
    // them. The checks use what the server received.
    CPSetMailTransport(&smtp);
    ORV5GlobalPreferences prefs;
    gGlobalPrefs = &prefs;
    Select({AddTiers({"Dupont SARL", "Jean", "Dupont", "jean@exemple.fr"})});

    std::vector<LocalSmtpServer::Login> logins;
    std::vector<LocalSmtpServer::Mail> mails;
    // 0 means no refusal; 550 is an SMTP reply for a permanent failure.
    for (const int refusal : {0, 550}) {
        LocalSmtpServer server({true, {}, {}, refusal});
        // Each round has its own server and port. The settings are stored before Mail603 because
        // the form takes them when it opens.
        ASSERT_TRUE(prefs.SetSMTPPreferences(PStr("127.0.0.1"), server.Port(), true, PStr("compta"),
                                             PStr(password)));
        const auto* form = Mail603();
        ASSERT_NE(form, nullptr);
        // The subject uses octal escapes because they end after three digits. In "\x89ch" the "c"
        // would be read as one more hexadecimal digit; the "v" after \x89 in the message is not
        // one.
        Send(*form, form->recipients, "\303\211ch\303\251ance <NOM>", "\xC3\x89valuation \xC3\xA0 r\xC3\xA9gler");
        // The server ends with its round, so its records are added to the vectors outside the
        // loop.
        const auto received = server.Logins();
        logins.insert(logins.end(), received.begin(), received.end());
        const auto delivered = server.Mails();
        mails.insert(mails.end(), delivered.begin(), delivered.end());
    }

    gGlobalPrefs = nullptr;
    CPSetDialogLogSink(previousDebugLog);
    const auto kept = InstallSystemLogSink(std::move(previousSink));  // `log` until the end
    InstallKeyring(std::move(previousKeyring));
    InstallPreferencesDomain(std::move(previousDomain));

    // Two logins but one mail: in the second round the server accepted the login and then refused
    // the mail. The password left the keyring both times.
    ASSERT_EQ(logins.size(), 2u);
    EXPECT_EQ(logins[0].user, "compta");
    EXPECT_EQ(logins[0].password, password);
    ASSERT_EQ(mails.size(), 1u);
    // The server is given the bare address, without the name that the recipient text shows around
    // it.
    EXPECT_EQ(mails[0].to, std::vector<std::string>{"jean@exemple.fr"});
    // "Échéance Dupont", encoded.
    EXPECT_NE(mails[0].data.find("Subject: =?UTF-8?B?w4ljaMOpYW5jZSBEdXBvbnQ=?=\r\n"), std::string::npos);
    // The Mac Roman message arrives in UTF-8.
    const auto parts = LocalSmtpServer::MimeParts(mails[0].data);
    // Guards the access to parts[0] below.
    ASSERT_FALSE(parts.empty());
    EXPECT_EQ(parts[0].body, "\xC3\x89valuation \xC3\xA0 r\xC3\xA9gler");
    EXPECT_EQ(Alerts(), (std::vector<std::string>{"Mail envoy\xC3\xA9.", "Aucun mail envoy\xC3\xA9."}));
    // The refusal is in the log, with the server and without the secret.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("127.0.0.1"), std::string::npos);
    for (const std::string& line : log.lines)
        EXPECT_EQ(line.find(password), std::string::npos) << line;
    for (const std::string& line : debugLog)
        EXPECT_EQ(line.find(password), std::string::npos) << line;
}

}  // namespace tiers_mail_testing
