// The address-book search dialog: the whole book or a search by criterion,
// the count comment, the rows and the chosen contact as drawn, and the
// reference handed back.

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "app/business/records/ORVFindAddressDialog.h"
#include "framework/dialogs/CPDialog.h"
#include "tests/app/business/records/BusinessDialogTestSupport.h"
#include "tests/app/business/records/MemoryAddressBook.h"
#include "tests/framework/drawing/CPRecordingGraphicEnv.h"

namespace {

// A text drawn, where and whether in bold.
struct Drawn {
    // Where the text starts horizontally. The vertical position isn't kept, so two texts drawn one
    // under the other can have the same h.
    int h;
    std::string text;  // UTF-8
    bool bold;
    bool operator==(const Drawn&) const = default;
};

// Lets GoogleTest print the texts in a failed comparison instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Drawn& d)
{
    return out << "{" << d.h << " \"" << d.text << "\"" << (d.bold ? " bold" : "") << "}";
}

// Replays the recorded calls in order and carries the last style over to the texts that follow it,
// as drawing does. After a style whose third number is 1, DrawLeftString(185,10,"Acme") gives
// {185, "Acme", bold}. Other calls are skipped.
std::vector<Drawn> TextsDrawn(const CPRecordingGraphicEnv& env)
{
    static const std::regex style(R"(^SetTextStyle\(\d+,\d+,(\d+),\d+\)$)");
    // The pattern contains a parenthesis followed by a quote, which would end a raw string without
    // the "re" delimiter. The greedy group runs to the last quote, so a text may contain quotes
    // itself.
    static const std::regex text(R"re(^DrawLeftString\((-?\d+),-?\d+,"(.*)"\)$)re");
    std::vector<Drawn> drawn;
    bool bold = false;
    std::smatch match;
    for (const std::string& call : env.Log()) {
        // Style 1 is bold alone; another value, even a combination that includes bold, counts as
        // not bold.
        if (std::regex_match(call, match, style))
            bold = std::stoi(match[1]) == 1;
        else if (std::regex_match(call, match, text))
            drawn.push_back({std::stoi(match[1]), MacRomanToUtf8(match[2].str()), bold});
    }
    return drawn;
}

// Sets up a book of three contacts with references 1 to 3. A test queues its user steps with Next,
// then calls Find to run the dialog on them; what the steps read is kept in locals and checked
// after the dialog has closed.
class FindAddressDialogTest : public BusinessDialogTest {
protected:
    void SetUp() override
    {
        BusinessDialogTest::SetUp();
        // Three shapes of contact: a company with a full address, a person with a company but
        // neither street nor country, and a person with nothing but a last name. The expected
        // texts and counts below depend on these values and on their order.
        book.Add({kABCompany,
                  {{kABCompanyName, "Acme"}, {kABSIRET, "123456789012"}},
                  {{{kABStreet, "1 rue Neuve"}, {kABZip, "69001"}, {kABCity, "Lyon"}, {kABCountry, "France"}}}});
        book.Add({kABPerson,
                  {{kABFirstName, "Paul"}, {kABLastName, "Durand"}, {kABCompanyName, "Acme"}},
                  {{{kABZip, "75011"}, {kABCity, "Paris"}}}});
        book.Add({kABPerson, {{kABLastName, "Martin"}}, {}});
    }

    // Runs the dialog on the test's group and book. The result is true when it ends with OK, and
    // the chosen reference is then in ref.
    bool Find(CPAddressBookRef* ref)
    {
        return ORVFindAddressDialog(PStr("Recherche dans Annuaire...").bytes, group, book, ref, &where);
    }

    static ORVFindAddressListItem& List(CPRecordingDialogHost& h)
    {
        // The cast is to a reference, so an item of another type throws std::bad_cast instead of
        // going on with a null pointer.
        return dynamic_cast<ORVFindAddressListItem&>(*h.GetCPDialog()->GetDialogItem(kORVFindAddressList));
    }
    // The texts of row `row` as drawn.
    static std::vector<Drawn> Row(CPRecordingDialogHost& h, std::int64_t row)
    {
        CPRecordingGraphicEnv env;
        // Rows count from 0, while the book's references count from 1. The row is drawn on its own
        // into a fresh recorder, so no other text gets into the result.
        List(h).DrawLine(&env, row, Rect{0, 0, 12, 520}, false);
        return TextsDrawn(env);
    }
    // The texts of the chosen contact's panel as drawn.
    static std::vector<Drawn> Panel(CPRecordingDialogHost& h)
    {
        CPRecordingGraphicEnv env;
        h.GetCPDialog()->GetDialogItem(kORVFindAddressContact)->Draw(&env, Rect{0, 0, 50, 520});
        return TextsDrawn(env);
    }
    static long Rows(CPRecordingDialogHost& h) { return static_cast<long>(h.Item(kORVFindAddressList)->list->Count()); }

    MemoryAddressBook book;
};

TEST_F(FindAddressDialogTest, ChercherWithAnEmptyTextListsTheWholeBookWithoutComment)
{
    // The flags start as the opposite of what is expected, and rows at -1, so a step that never
    // ran makes the test fail.
    bool searchEnabled = false, okEnabled = true;
    long rows = -1;
    std::vector<Drawn> panel, martin;
    Next({Then(
              [&](CPRecordingDialogHost& h) {
                  searchEnabled = h.Item(kORVFindAddressSearch)->IsEnabled();
                  okEnabled = h.Item(kORVFindAddressOK)->IsEnabled();
              },
              Click(kORVFindAddressSearch)),
          Then(
              [&](CPRecordingDialogHost& h) {
                  rows = Rows(h);
                  panel = Panel(h);
                  // Row 2 is "Martin", the contact without company or address, which shows how
                  // empty columns are drawn.
                  martin = Row(h, 2);
              },
              Click(kORVFindAddressCancel))});
    // A value no entry has, to show that Cancel leaves the caller's reference alone.
    CPAddressBookRef ref = -1;
    EXPECT_FALSE(Find(&ref));
    EXPECT_EQ(ref, -1);
    EXPECT_TRUE(searchEnabled);
    EXPECT_FALSE(okEnabled);
    EXPECT_EQ(rows, 3);
    EXPECT_EQ(panel, (std::vector<Drawn>{{5, "", true}}));
    // Criterion "Société": the company in bold, the name, the town with the
    // postcode between parentheses; a contact without first name shows its
    // last name alone.
    EXPECT_EQ(martin, (std::vector<Drawn>{{5, "", true}, {185, "Martin", false}, {365, "()", false}}));
}

TEST_F(FindAddressDialogTest, ASearchByCriterionCountsWhatItFound)
{
    // One search: the criterion picked and the text typed, then the kind and property the book
    // must be asked for, the rows it gives and the comment drawn in the panel.
    struct Case {
        short criterion;
        std::string text;
        CPAddressBookCode kind, property;
        long rows;
        std::string comment;
    };
    // "Ac" gives 2 because the company Acme and Durand, who works there, both have that company
    // name. "Par" and "69" are found in the addresses, and these two criteria draw no comment. One
    // result is put in words, "Une personne", while zero takes the plural.
    const std::vector<Case> cases = {
        {kORVFindByNom, "Dur", kABPerson, kABLastName, 1, "Une personne trouvée."},
        {kORVFindBySociete, "Ac", kABPersonsAndCompanies, kABCompanyName, 2, "2 personnes ou sociétés trouvées."},
        {kORVFindByPrenom, "Zo", kABPerson, kABFirstName, 0, "0 personnes trouvées."},
        {kORVFindByVille, "Par", kABAll, kABCity, 1, ""},
        {kORVFindByCodePostal, "69", kABAll, kABZip, 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        long rows = -1;
        std::vector<Drawn> panel;
        Next({Pick(kORVFindAddressCriterion, c.criterion), Type(kORVFindAddressText, c.text),
              Click(kORVFindAddressSearch), Then(
                                                [&](CPRecordingDialogHost& h) {
                                                    rows = Rows(h);
                                                    panel = Panel(h);
                                                },
                                                Click(kORVFindAddressCancel))});
        // Each case opens a new dialog on the same book, so no case depends on the criterion or
        // rows of the one before.
        CPAddressBookRef ref = 0;
        EXPECT_FALSE(Find(&ref));
        EXPECT_EQ(book.lastKind, c.kind);
        EXPECT_EQ(book.lastProperty, c.property);
        EXPECT_EQ(book.lastComparison, kABBeginsWith);
        // The dialog asks for at most 50 entries, whatever the criterion.
        EXPECT_EQ(book.lastLimit, 50);
        EXPECT_EQ(rows, c.rows);
        EXPECT_EQ(panel, (std::vector<Drawn>{{5, c.comment, true}}));
    }
}

TEST_F(FindAddressDialogTest, FiftyFoundAreTheFirstOnesAndARefusedSearchFindsNone)
{
    // 60 matches against the limit of 50: the comment must then say that these are the first ones,
    // not that there are 50 in all.
    for (int i = 0; i < 60; ++i)
        book.Add({kABPerson, {{kABLastName, "Petit" + std::to_string(i)}}, {}});
    std::vector<Drawn> fifty, refused;
    Next({Pick(kORVFindAddressCriterion, kORVFindByNom), Type(kORVFindAddressText, "Petit"),
          Click(kORVFindAddressSearch),
          Then([&](CPRecordingDialogHost& h) { fifty = Panel(h); }, Click(kORVFindAddressCancel))});
    CPAddressBookRef ref = 0;
    EXPECT_FALSE(Find(&ref));
    EXPECT_EQ(fifty, (std::vector<Drawn>{{5, "50 premières personnes trouvées.", true}}));

    // The book now fails the search itself. The dialog shows this as nothing found, and the
    // wording covers persons and companies because no criterion was picked this time.
    book.refuse = true;
    Next({Type(kORVFindAddressText, "Petit"), Click(kORVFindAddressSearch),
          Then([&](CPRecordingDialogHost& h) { refused = Panel(h); }, Click(kORVFindAddressCancel))});
    EXPECT_FALSE(Find(&ref));
    EXPECT_EQ(refused, (std::vector<Drawn>{{5, "0 personnes ou sociétés trouvées.", true}}));
}

TEST_F(FindAddressDialogTest, TheRowsAndThePanelFollowTheCriterionOfTheLastSearch)
{
    std::vector<Drawn> byName, byNameAfterPick, panelByName, byZip, panelByZip;
    // The first row is read three times: after a search by name, after picking the postcode
    // without searching, and after searching for "7". Both searches find Durand alone, so any
    // difference comes from the criterion and not from the contact.
    Next({Pick(kORVFindAddressCriterion, kORVFindByNom), Type(kORVFindAddressText, "D"), Click(kORVFindAddressSearch),
          [](CPRecordingDialogHost& h) { h.Item(kORVFindAddressList)->UserClickRow(0); },
          Then(
              [&](CPRecordingDialogHost& h) {
                  byName = Row(h, 0);
                  panelByName = Panel(h);
              },
              Pick(kORVFindAddressCriterion, kORVFindByCodePostal)),
          Then([&](CPRecordingDialogHost& h) { byNameAfterPick = Row(h, 0); }, Type(kORVFindAddressText, "7")),
          Click(kORVFindAddressSearch), [](CPRecordingDialogHost& h) { h.Item(kORVFindAddressList)->UserClickRow(0); },
          Then(
              [&](CPRecordingDialogHost& h) {
                  byZip = Row(h, 0);
                  panelByZip = Panel(h);
              },
              Click(kORVFindAddressCancel))});
    CPAddressBookRef ref = 0;
    EXPECT_FALSE(Find(&ref));
    EXPECT_EQ(byName, (std::vector<Drawn>{{5, "Durand Paul", true}, {185, "Acme", false}, {365, "Paris", false}}));
    // A new criterion takes effect at the next search only.
    EXPECT_EQ(byNameAfterPick, byName);
    // The two texts at 5 are on different lines of the panel: the bold one is the heading, which
    // is the name here and the company in the search by postcode.
    EXPECT_EQ(panelByName, (std::vector<Drawn>{{5, "Durand Paul", true}, {5, "Acme", false}, {185, "75011 Paris", false}}));
    // By postcode the company leads, the town column gains the postcode and is the bold one, and
    // the name is given first name first; in the search by name it was "Durand Paul".
    EXPECT_EQ(byZip, (std::vector<Drawn>{{5, "Acme", false}, {185, "Paul Durand", false}, {365, "75011 Paris", true}}));
    EXPECT_EQ(panelByZip, (std::vector<Drawn>{{5, "Acme", true}, {5, "Durand Paul", false}, {185, "75011 Paris", false}}));
}

TEST_F(FindAddressDialogTest, OkHandsBackTheChosenEntryAndASearchFindingNothingDisablesIt)
{
    // Both flags start wrong on purpose, so the steps have to set them.
    bool okWithRow = false, okAfterEmpty = true;
    std::vector<Drawn> panelAfterEmpty;
    // Three searches in one dialog: the whole book with its first row chosen, "Zorro" with no
    // result, which must drop the earlier choice and disable OK, then "Dur" with its row chosen
    // again and accepted.
    Next({Click(kORVFindAddressSearch), [](CPRecordingDialogHost& h) { h.Item(kORVFindAddressList)->UserClickRow(0); },
          Then([&](CPRecordingDialogHost& h) { okWithRow = h.Item(kORVFindAddressOK)->IsEnabled(); },
               Pick(kORVFindAddressCriterion, kORVFindByNom)),
          Type(kORVFindAddressText, "Zorro"), Click(kORVFindAddressSearch),
          Then(
              [&](CPRecordingDialogHost& h) {
                  okAfterEmpty = h.Item(kORVFindAddressOK)->IsEnabled();
                  panelAfterEmpty = Panel(h);
              },
              Type(kORVFindAddressText, "Dur")),
          Click(kORVFindAddressSearch), [](CPRecordingDialogHost& h) { h.Item(kORVFindAddressList)->UserClickRow(0); },
          Click(kORVFindAddressOK)});
    CPAddressBookRef ref = 0;
    ASSERT_TRUE(Find(&ref));
    EXPECT_TRUE(okWithRow);
    EXPECT_FALSE(okAfterEmpty);
    EXPECT_EQ(panelAfterEmpty, (std::vector<Drawn>{{5, "0 personnes trouvées.", true}}));
    // The row was 0, but the answer is Durand's reference in the book, 2.
    EXPECT_EQ(ref, 2);
}

TEST_F(FindAddressDialogTest, TheSearchButtonNeedsATextOnceTheTextChanged)
{
    bool afterTyping = false, afterClearing = true;
    // The button is enabled when the dialog opens with an empty text, which lists the whole book;
    // once a text has been typed and cleared again, it is disabled.
    Next({Type(kORVFindAddressText, "A"),
          Then([&](CPRecordingDialogHost& h) { afterTyping = h.Item(kORVFindAddressSearch)->IsEnabled(); },
               Type(kORVFindAddressText, "")),
          Then([&](CPRecordingDialogHost& h) { afterClearing = h.Item(kORVFindAddressSearch)->IsEnabled(); },
               Click(kORVFindAddressCancel))});
    CPAddressBookRef ref = 0;
    EXPECT_FALSE(Find(&ref));
    EXPECT_TRUE(afterTyping);
    EXPECT_FALSE(afterClearing);
}

}  // namespace
