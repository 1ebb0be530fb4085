// The sending of balances over a group in memory on 5 March 2012: the
// balances text and its limits, the phone payload, and each method's
// sending through recording doubles of the mail, the calendar store, the
// relay and the maker's web service.

#include "framework/core/CPBase64.h"
#include "system/MacRoman.h"
#include "tests/app/group/assistants/SendSoldesTestSupport.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Adds to the inherited group and recording doubles what the tests below share: preferences
// holding a chosen method, and readers that turn a stored task or a posted request back into text.
class SendSoldesTest : public SendSoldesFixture {
protected:
    // Sets the sending method and leaves the other fields at their defaults. A test that needs an
    // address, a server or a phone key fills it in afterwards.
    ORVUserSendSoldesPrefs Prefs(ORVSendSoldesMethod method)
    {
        ORVUserSendSoldesPrefs prefs;
        prefs.sendMethod = method;
        return prefs;
    }
    // The calendar's tasks as "<title>|<notes>".
    std::vector<std::string> Tasks() const
    {
        std::vector<std::string> tasks;
        // The title and the notes are optional in the store. A missing one becomes empty text, so
        // a bare task reads "|".
        for (const CalendarStoreTask& task : store->tasks)
            tasks.push_back(task.title.value_or("") + "|" + task.notes.value_or(""));
        return tasks;
    }
    static std::string Body(const HttpRequest& request) { return std::string(request.body.begin(), request.body.end()); }
    // The payload text of a posted body "key=<key>&data=<Base64>".
    static std::string PostedPayload(const HttpRequest& request)
    {
        // The marker "&data=" is six characters long, hence the + 6 to reach the Base64 text. A
        // body without the marker gives an empty string, which then differs from any real payload
        // in the comparison.
        const std::string body = Body(request);
        const std::size_t at = body.find("&data=");
        if (at == std::string::npos)
            return {};
        const std::vector<unsigned char> bytes = CPBase64DecodeToData(body.substr(at + 6));
        return std::string(bytes.begin(), bytes.end());
    }
};

TEST_F(SendSoldesTest, OneOpenAccountGivesTheDatedHeaderAndItsBlockOfWholeAmounts)
{
    // The figures are given in the order bank, real, final, then the outstanding amount, left out
    // here and shown as E=0. 980.6 is rounded to 981, not cut to 980.
    AddOpen("Courant", 1250.4, 1100, 980.6);
    const ORVSoldesText text = ORVMakeSoldesText(*group);
    // The header ends with a CR and each block starts with one, so an empty line separates the
    // header from the first account. No CR follows the last block.
    EXPECT_EQ(text.body, "Soldes au 05/03/12 :\r\rCourant:\rB=1250, R=1100, F=981, E=0");
    EXPECT_EQ(text.comment, text.body);
}

TEST_F(SendSoldesTest, WithoutAccountsTheTextIsTheHeaderAloneAndThePayloadHasNoAccounts)
{
    // The header keeps its closing CR even when no block follows.
    EXPECT_EQ(ORVMakeSoldesText(*group).body, "Soldes au 05/03/12 :\r");
    const std::string payload = ORVMakeSoldesPayload(*group);
    EXPECT_NE(payload.find("\"comptes\" = ();"), std::string::npos) << payload;
}

TEST_F(SendSoldesTest, AmountsAreWholeWithATinyValueWrittenZeroAndNegativesSigned)
{
    // The tiny negative value must give "0" and not "-0". The others round to the nearest whole:
    // -1234.6 to -1235, 0.49 to 0 and 1.5 to 2.
    AddOpen("A", -0.00000005, -1234.6, 0.49, 1.5);
    EXPECT_EQ(ORVMakeSoldesText(*group).body, "Soldes au 05/03/12 :\r\rA:\rB=0, R=-1235, F=0, E=2");
}

TEST_F(SendSoldesTest, ALongNameCutsItsBlockAndTheTaskCommentStopsAt255WhileTheMailKeepsEveryBlock)
{
    // Names hold 255 characters at most: the longest one cannot fit.
    const std::string longName(255, 'x');
    // With 250 letters the block has CR, name, colon and CR, which makes 253 characters. Two
    // remain of the 255, enough for "B=" but not for a figure.
    AddClosed(longName.substr(0, 250));
    // With 255 letters the CR takes the first place of the block, so 254 letters remain and
    // neither the colon nor a figure fits.
    AddOpen(longName, 1, 2, 3);
    AddOpen("Livret", 10, 10, 10);
    const ORVSoldesText text = ORVMakeSoldesText(*group);
    const std::string header = "Soldes au 05/03/12 :\r";
    ASSERT_EQ(text.body.rfind(header, 0), 0u);
    // Block 1: CR, 250 x, ":", CR, then the figures cut at 255 characters.
    const std::string first = text.body.substr(header.size(), 255);
    // The limit applies to each block separately. The next account starts right after the 255th
    // character of this one.
    EXPECT_EQ(first, "\r" + longName.substr(0, 250) + ":\rB=");
    // Block 2: the name itself is cut.
    const std::string second = text.body.substr(header.size() + 255, 255);
    EXPECT_EQ(second, "\r" + longName.substr(0, 254));
    // Two full blocks take 2 x 255 = 510 characters after the header. The short third block then
    // follows whole, which shows that a cut block does not stop the list.
    EXPECT_EQ(text.body.substr(header.size() + 510), "\rLivret:\rB=10, R=10, F=10, E=0");
    // The task's comment is the start of the same text. The header takes 21 characters, so the cut
    // falls inside the first block after 234 of its characters, and the other accounts are absent
    // from it.
    EXPECT_EQ(text.comment.size(), 255u);
    EXPECT_EQ(text.comment, text.body.substr(0, 255));
}

TEST_F(SendSoldesTest, AClosedMembersFiguresComeFromItsEntryAddedByStatus)
{
    AddDevise(2, "USD", "$");
    // The entry is changed through a callback, as a closed account has no open member to read
    // from. Digits of different weight make each sum show which parts went into it.
    AddClosed("Epargne", [](UserCompte& entry) {
        entry.reports = MontantSet(1, 10, 100);     // planned, committed, reconciled
        entry.sums = MontantSet(2, 20, 200);
        entry.plusValues = MontantSet(3, 30, 300);
        entry.encours = -45.4;
        entry.devise = 2;
    });
    // No currency was added under the id 9, so the lookup has nothing to find.
    AddClosed("Inconnue", [](UserCompte& entry) { entry.devise = 9; });
    const std::vector<ORVSoldesCompte> comptes = ORVGetSoldesComptes(*group);
    ASSERT_EQ(comptes.size(), 2u);
    EXPECT_EQ(comptes[0].name, "Epargne");
    // Each balance adds a status to the one before, over reports, sums and gains. Reconciled gives
    // 100 + 200 + 300 = 600, committed adds 10 + 20 + 30 for 660, and planned adds 1 + 2 + 3 for
    // 666.
    EXPECT_DOUBLE_EQ(comptes[0].banque, 600);
    EXPECT_DOUBLE_EQ(comptes[0].reel, 660);
    EXPECT_DOUBLE_EQ(comptes[0].final, 666);
    EXPECT_DOUBLE_EQ(comptes[0].encours, -45.4);
    // The entry holds the group's currency id, here 2, while the result holds the code made from
    // the currency's name.
    EXPECT_EQ(comptes[0].devise, group->DeviseNameToCode(PStr("USD")));
    EXPECT_EQ(comptes[1].devise, 0u) << "an unknown currency id";
    EXPECT_EQ(ORVMakeSoldesText(*group).body,
              "Soldes au 05/03/12 :\r\rEpargne:\rB=600, R=660, F=666, E=-45\rInconnue:\rB=0, R=0, F=0, E=0");
}

TEST_F(SendSoldesTest, ThePayloadListsVersionDateColoursAndAccountsInOrderQuotedAndInASCII)
{
    AddDevise(2, "USD", "$");
    // The literal is split after \x8E because a hexadecimal escape takes every hex digit that
    // follows, and the "d" of "dit" is one. The byte is the accented e in Mac Roman. The quotes
    // and the backslash in the name test the escaping.
    FakeMemberCompte& compte = AddOpen("Cr\x8E" "dit \"perso\" \\ 1", 1234.5, 1000, 999.994, 12);
    compte.devise = group->DeviseNameToCode(PStr("USD"));
    const std::string payload = ORVMakeSoldesPayload(*group);
    std::vector<std::string> keys;
    // Collects the first quoted word of each line after the first line break. Lines whose first
    // character after the spaces is not a quote, such as closing brackets, are skipped. The result
    // keeps the order of the payload, so a moved key fails as much as a missing one.
    for (std::size_t at = payload.find("\n"); at != std::string::npos; at = payload.find("\n", at + 1)) {
        const std::size_t quote = payload.find_first_not_of(' ', at + 1);
        if (quote != std::string::npos && payload[quote] == '"')
            keys.push_back(payload.substr(quote + 1, payload.find('"', quote + 1) - quote - 1));
    }
    const std::vector<std::string> expected = {
        "version",    "date",        "prevu.red",    "prevu.green", "prevu.blue",   "engage.red",
        "engage.green", "engage.blue", "pointe.red",  "pointe.green", "pointe.blue", "comptes",
        "label",      "devise",      "symbol",       "solde_banque", "solde_reel",  "solde_final",
        "encours"};
    EXPECT_EQ(keys, expected) << payload;
    EXPECT_NE(payload.find("\"version\" = \"1.0\";"), std::string::npos);
    EXPECT_NE(payload.find("\"date\" = \"05/03/12\";"), std::string::npos);
    RGBColor final{};
    // The payload's "prevu" colour is the group's colour 3, so the expected number is read from
    // the group and not written here.
    ASSERT_TRUE(group->GetColor(3, &final, nullptr));
    EXPECT_NE(payload.find("\"prevu.green\" = " + std::to_string(final.green) + ";"), std::string::npos);
    // The accented letter has no ASCII form and becomes "?". Each quote and backslash of the name
    // gets a backslash before it, so that the name cannot end the quoted value early.
    EXPECT_NE(payload.find("\"label\" = \"Cr?dit \\\"perso\\\" \\\\ 1\";"), std::string::npos) << payload;
    // The currency code is written with its four characters, so a name of three letters ends in a
    // space.
    EXPECT_NE(payload.find("\"devise\" = \"USD \";"), std::string::npos);
    EXPECT_NE(payload.find("\"symbol\" = \"$\";"), std::string::npos);
    // The group's decimals and the system's decimal comma.
    EXPECT_NE(payload.find("\"solde_banque\" = \"1234,50\";"), std::string::npos) << payload;
    EXPECT_NE(payload.find("\"solde_final\" = \"999,99\";"), std::string::npos);
    EXPECT_NE(payload.find("\"encours\" = \"12,00\";"), std::string::npos);
    // The cast to unsigned matters: where char is signed, a byte above 127 is negative and would
    // pass the comparison.
    EXPECT_TRUE(std::all_of(payload.begin(), payload.end(), [](char c) { return static_cast<unsigned char>(c) < 128; }));
}

TEST_F(SendSoldesTest, TheContactsCardAndAnUnknownMethodSendNothingAndAnswerFalse)
{
    AddOpen("Courant", 1, 1, 1);
    // The numbers are cast to the method's type so that values without a sending are reached too.
    // The mail, relay and calendar recorders are all checked afterwards, since a wrong branch
    // could send by another way and still answer false.
    for (ORVSendSoldesMethod method : {ORVSendSoldesMethod(2), ORVSendSoldesMethod(7), ORVSendSoldesMethod(0)}) {
        ORVUserSendSoldesPrefs prefs = Prefs(method);
        EXPECT_FALSE(SendSoldes(*group, prefs)) << int(method);
    }
    EXPECT_TRUE(mail.mails.empty());
    EXPECT_TRUE(posted.empty());
    EXPECT_TRUE(store->tasks.empty());
}

TEST_F(SendSoldesTest, TheMailGoesToAndFromTheAddressWithTheGroupsNameAndTheWholeText)
{
    AddOpen("Courant", 1250.4, 1100, 980.6);
    ORVUserSendSoldesPrefs prefs = Prefs(kSendSoldesEmail);
    CPSetPascalBytes(prefs.email, std::string_view("moi@exemple.fr"));
    CPSetPascalBytes(prefs.emailSMTP, std::string_view("smtp.exemple.fr"));
    EXPECT_TRUE(SendSoldes(*group, prefs));
    // One sending makes one message, with the single address of the preferences used as both
    // recipient and sender.
    ASSERT_EQ(mail.mails.size(), 1u);
    const CPMailMessage& sent = mail.mails.front();
    EXPECT_EQ(sent.to, "moi@exemple.fr");
    EXPECT_EQ(sent.from, "moi@exemple.fr");
    EXPECT_EQ(sent.subject, "Groupe");
    EXPECT_EQ(sent.server, "smtp.exemple.fr");
    EXPECT_EQ(sent.port, 25);
    EXPECT_FALSE(sent.authenticate);
    EXPECT_EQ(sent.timeout, 30);
    // The mail carries the full body, not the comment cut at 255 characters that the calendar task
    // receives.
    EXPECT_EQ(sent.body, ORVMakeSoldesText(*group).body);

    mail.answer = false;
    EXPECT_FALSE(SendSoldes(*group, prefs)) << "a mail the transport refused";
    // The transport is set by a free function and not held by the group, so the recorder is put
    // back at the end of the test.
    CPSetMailTransport(nullptr);
    EXPECT_FALSE(SendSoldes(*group, prefs)) << "no transport on this system";
    CPSetMailTransport(&mail);
}

TEST_F(SendSoldesTest, TheCalendarTaskIsMadeOnceThenUpdatedAndMadeAgainWhenDeleted)
{
    AddOpen("Courant", 1250.4, 1100, 980.6);
    ORVUserSendSoldesPrefs prefs = Prefs(kSendSoldesCalendar);
    ASSERT_TRUE(SendSoldes(*group, prefs));
    // The sending writes the new task's identifier into the preferences it was given. That
    // identifier is the link by which the next sending finds the task.
    const std::string first = Utf8(prefs.taskID);
    EXPECT_FALSE(first.empty());
    ASSERT_EQ(store->tasks.size(), 1u);
    EXPECT_EQ(store->tasks[0].uid, first);
    // The notes hold the short comment, converted from Mac Roman to UTF-8 for the store.
    EXPECT_EQ(Tasks(), std::vector<std::string>{"Soldes|" + MacRomanToUtf8(ORVMakeSoldesText(*group).comment)});
    ASSERT_TRUE(store->tasks[0].due.has_value());
    EXPECT_EQ(store->tasks[0].due->year, 2012);
    EXPECT_EQ(store->tasks[0].due->month, 3);
    EXPECT_EQ(store->tasks[0].due->day, 5);

    // The same task again.
    ASSERT_TRUE(SendSoldes(*group, prefs));
    EXPECT_EQ(Utf8(prefs.taskID), first);
    EXPECT_EQ(store->tasks.size(), 1u);

    // Deleted by the user: a new task, a new identifier.
    store->tasks.clear();
    // The preferences still hold the identifier of the deleted task. As the store no longer has
    // it, the sending must create a task and replace the identifier, or every later sending would
    // look for the lost one.
    ASSERT_TRUE(SendSoldes(*group, prefs));
    EXPECT_EQ(store->tasks.size(), 1u);
    EXPECT_NE(Utf8(prefs.taskID), first);
    EXPECT_EQ(store->tasks[0].uid, Utf8(prefs.taskID));
}

TEST_F(SendSoldesTest, SendingAtOnceKeepsOnlyTheCalendarTaskSoTheNextSendingUpdatesIt)
{
    AddOpen("Courant", 1250.4, 1100, 980.6);
    ORVUserSendSoldesPrefs saved = Prefs(kSendSoldesCalendar);
    saved.taskUpdateAuto = 1;
    group->SetPrefs(saved);
    // Both calls read the preferences from the group. The second finds the first one's task only
    // if the first saved its identifier there, otherwise the store would hold two tasks.
    ORVSendUserSoldes(*group, true);
    ORVSendUserSoldes(*group, true);
    EXPECT_EQ(store->tasks.size(), 1u) << "one task, updated";
    ORVUserSendSoldesPrefs now;
    group->GetPrefs(&now);
    EXPECT_EQ(Utf8(now.taskID), store->tasks[0].uid);
    // The identifier is the one field expected to differ, so the old one is copied over it and the
    // whole structure is then compared byte by byte.
    std::memcpy(now.taskID, saved.taskID, sizeof now.taskID);
    EXPECT_EQ(std::memcmp(&now, &saved, sizeof now), 0) << "nothing else is saved";

    // By mail, with no mail transport: nothing sent, nothing saved.
    CPSetMailTransport(nullptr);
    saved = Prefs(kSendSoldesEmail);
    group->SetPrefs(saved);
    ORVSendUserSoldes(*group, true);
    group->GetPrefs(&now);
    EXPECT_EQ(std::memcmp(&now, &saved, sizeof now), 0);
    CPSetMailTransport(&mail);
}

TEST_F(SendSoldesTest, ACalendarThatCannotOpenGivesFalseAndKeepsTheTaskID)
{
    store->refuseCalendarSaves = true;  // no calendar of the group, and none can be made
    ORVUserSendSoldesPrefs prefs = Prefs(kSendSoldesCalendar);
    // An identifier from an earlier sending must survive the failure, so that the task can still
    // be found once the calendar opens again.
    CPSetPascalBytes(prefs.taskID, std::string_view("ancienne"));
    EXPECT_FALSE(SendSoldes(*group, prefs));
    EXPECT_EQ(Utf8(prefs.taskID), "ancienne");
    EXPECT_TRUE(store->tasks.empty());
}

TEST_F(SendSoldesTest, ThePhonePostsTheTemplateFilledWithTheKeyAndTheBase64PayloadOnce)
{
    AddOpen("Courant", 1250.4, 1100, 980.6);
    ORVUserSendSoldesPrefs prefs = Prefs(kSendSoldesPhone);
    CPSetPascalBytes(prefs.phoneKey, std::string_view("123456"));
    EXPECT_TRUE(SendSoldes(*group, prefs));
    ASSERT_EQ(posted.size(), 1u);
    const HttpRequest& request = posted.front();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.url, "https://relay.example.org/soldes");
    const std::string body = Body(request);
    // The payload is built twice, once for its data and once for its size. Both temporaries live
    // until the end of the statement, and the group does not change between them. The last
    // argument, false, asks for no line breaks.
    const std::string encoded = CPBase64EncodeToString(ORVMakeSoldesPayload(*group).data(),
                                                       ORVMakeSoldesPayload(*group).size(), false);
    EXPECT_EQ(body, "key=123456&data=" + encoded);
    EXPECT_EQ(encoded.find_first_of("\r\n"), std::string::npos) << "one line";
    EXPECT_EQ(PostedPayload(request), ORVMakeSoldesPayload(*group));
    // The loop goes through all the header fields and counts, so a repeated Content-Length would
    // be noticed as well as a wrong one.
    int lengths = 0;
    for (const auto& [name, value] : request.headerFields)
        if (name == "Content-Length") {
            ++lengths;
            EXPECT_EQ(value, std::to_string(body.size()));
        }
    EXPECT_EQ(lengths, 1);
    EXPECT_EQ(request.headerFields.size(), 1u);
    // The maker's service is asked with the phone key, and one sending asks for one
    // acknowledgement.
    EXPECT_EQ(container->httpAsked, std::vector<std::string>{"123456"});
    EXPECT_EQ(container->acknowledgements, 1);
    EXPECT_EQ(Utf8(prefs.phoneKey), "123456") << "the key is not replaced by the acknowledgement";

    // The relay still accepts the post here. The sending needs both answers to succeed.
    container->acknowledge = false;
    EXPECT_FALSE(SendSoldes(*group, prefs)) << "the maker's service did not acknowledge";
}

TEST_F(SendSoldesTest, ThePhoneWithoutAnHttpsRelayPostsNothing)
{
    ORVUserSendSoldesPrefs prefs = Prefs(kSendSoldesPhone);
    CPSetPascalBytes(prefs.phoneKey, std::string_view("123456"));
    // The address is checked before anything leaves: neither the relay nor the maker's service is
    // reached for an empty address or for a scheme other than https.
    for (const char* relay : {"", "http://relay.example.org/soldes", "ftp://relay.example.org/"}) {
        container->relay = relay;
        EXPECT_FALSE(SendSoldes(*group, prefs)) << relay;
    }
    EXPECT_TRUE(posted.empty());
    EXPECT_EQ(container->acknowledgements, 0);
}

TEST_F(SendSoldesTest, ARelayErrorGivesFalseAsksNoAcknowledgementAndLogsNeitherKeyNorBalances)
{
    AddOpen("Courant", 1250.4, 1100, 980.6);
    ORVUserSendSoldesPrefs prefs = Prefs(kSendSoldesPhone);
    CPSetPascalBytes(prefs.phoneKey, std::string_view("987654"));
    // A server error, a missing page, a redirection and an interim answer all count as failures.
    // Four sendings give exactly four posts, so none is repeated or followed to another address.
    for (int answer : {500, 404, 302, 100}) {
        status = answer;
        EXPECT_FALSE(SendSoldes(*group, prefs)) << answer;
    }
    EXPECT_EQ(posted.size(), 4u);
    EXPECT_EQ(container->acknowledgements, 0);
    // Without a logged line the loop below would check nothing and pass.
    ASSERT_FALSE(log->lines.empty());
    bool named500 = false;
    for (const std::string& line : log->lines) {
        // A line may name the relay's host, and must, but not the key, the posted data or the path
        // of the address. At least one line has to give the status, looked for here as 500.
        EXPECT_EQ(line.find("987654"), std::string::npos) << line;
        EXPECT_EQ(line.find("data="), std::string::npos) << line;
        EXPECT_EQ(line.find("/soldes"), std::string::npos) << line;
        EXPECT_NE(line.find("relay.example.org"), std::string::npos) << line;
        named500 = named500 || line.find("500") != std::string::npos;
    }
    EXPECT_TRUE(named500);
}

TEST_F(SendSoldesTest, TheAutomaticSendingMailsWhenAskedAndMovesTheNextDateOn)
{
    AddOpen("Courant", 1, 1, 1);
    ORVUserSendSoldesPrefs prefs = Prefs(kSendSoldesEmail);
    CPSetPascalBytes(prefs.email, std::string_view("moi@exemple.fr"));
    CPSetPascalBytes(prefs.emailSMTP, std::string_view("smtp.exemple.fr"));
    prefs.emailNextDate = CPGetDate(6, 3, 2012);
    prefs.emailDelay = 8;
    group->SetPrefs(prefs);
    // The address, server, date and delay are all filled in, so the flag alone holds the mail
    // back.
    AutoSendSoldes(*group);
    EXPECT_TRUE(mail.mails.empty()) << "the automatic flag is off";

    prefs.emailAuto = 1;
    group->SetPrefs(prefs);
    AutoSendSoldes(*group);
    EXPECT_EQ(mail.mails.size(), 1u);
    ORVUserSendSoldesPrefs saved;
    group->GetPrefs(&saved);
    // The delay is counted in days of 86400 seconds from the stored date, not from the day of
    // sending. 6 March plus 8 days gives 14 March, where counting from the 5th would give the
    // 13th.
    EXPECT_EQ(saved.emailNextDate, CPGetDate(6, 3, 2012) + 8 * 86400u);

    mail.answer = false;
    AutoSendSoldes(*group);
    group->GetPrefs(&saved);
    // The date stays at 14 March and does not move on to the 22nd.
    EXPECT_EQ(saved.emailNextDate, CPGetDate(6, 3, 2012) + 8 * 86400u) << "a failed mail keeps the date";
}

}  // namespace
