// The third party dialog: the items each kind shows, the delivery address
// kept aside, the RIB check and the IBAN, the colour, the generic
// directory, the write-back, and the address-book pop-up with its search,
// add, update and break.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/business/records/ORVTiersDialog.h"
#include "tests/app/business/records/BusinessDialogTestSupport.h"

namespace {

// Opens the third party dialog on a record under a script and checks what is shown, what is
// written back and which address-book calls are made. Edit is the common path: it converts the
// name, passes the fixture's person and company identifiers if the address book is wanted, and
// returns whether the dialog was accepted. Callbacks read the open dialog between steps, and the
// record is examined after it closes. Alerts, colour choices and the address book answer from
// values prepared by the test and record what was asked of them. Those recorders and the
// identifiers last for the whole test, so a second Edit sees what the first left there.
class TiersDialogTest : public BusinessDialogTest {
protected:
    // Runs the dialog on `tiers` named `name`; the name as it came back.
    bool Edit(UserTiers& tiers, std::string& name, bool withAddressBook = false, bool focusAccount = false)
    {
        PStr text(Utf8ToMacRoman(name));
        // Without an address book the two identifiers are null instead of empty strings, so
        // nothing can be written to them.
        const bool accepted = ORVTiersDialog(group, text.bytes, &tiers, withAddressBook,
                                             withAddressBook ? person.bytes : nullptr,
                                             withAddressBook ? company.bytes : nullptr, focusAccount, 2, true, &where);
        // Read back after a refusal as well, which is what lets the Cancel tests check the name.
        name = Utf8(text.bytes);
        return accepted;
    }
    // Gives directories 1, 2 and 3 the names "Annuaire A", "Annuaire B" and "Annuaire C". Tests
    // pick by letter and expect the number: B is link 2.
    void AddDirectories()
    {
        for (short id = 1; id <= 3; ++id) {
            ORVExternLink link;
            link.type = static_cast<ORVExternLinkType>(id);
            BusinessTestGroup::Add(group.externLinks, id, std::string("Annuaire ") + char('A' + id - 1), link);
        }
    }
    // Fills the billing address and leaves the contact's own fields and the delivery address
    // empty, so a test can tell which of them a value came from.
    static UserTiers Billed(const std::string& societe, const std::string& nom)
    {
        UserTiers tiers;
        Set(tiers.facturation.societe, societe);
        Set(tiers.facturation.nom, nom);
        Set(tiers.facturation.ville, "Lyon");
        return tiers;
    }

    // Identifiers of the linked contact, passed to the dialog and read back by the tests. They are
    // not reset between two calls of Edit.
    PStr person;
    PStr company;
};

// The items expected to appear and disappear together for a customer. The expected vectors of five
// values below follow this count, so a change here must be made there too.
const std::vector<short> kCustomerItems = {kORVTiersCode, kORVTiersRemise, kORVTiersConditions, kORVTiersGenerique,
                                           kORVTiersDirectory};

// Three snapshots in one run: as a supplier, after the kind is changed to customer, and on another
// tab. Each is taken just before the step it wraps, so the first shows the supplier before
// "Client" is picked. The last one guards against items of the first tab staying visible over
// another.
TEST_F(TiersDialogTest, TheKindShowsTheFeesBoxOrTheCustomerItemsOnTheFirstTabOnly)
{
    UserTiers tiers;
    tiers.type = kTiersFournisseur;
    struct Seen {
        bool fees = false;
        std::vector<bool> customer;
    };
    auto look = [](Seen& seen) {
        return [&seen](CPRecordingDialogHost& h) {
            seen.fees = Visible(h, kORVTiersHonoraires);
            seen.customer.clear();
            for (short item : kCustomerItems)
                seen.customer.push_back(Visible(h, item));
        };
    };
    Seen supplier, customer, otherTab;
    Next({Then(look(supplier), PickTitled(kORVTiersType, "Client")), Then(look(customer), ChooseTab(kORVTiersTabs, 2)),
          Then(look(otherTab), Click(kORVTiersCancel))});
    std::string name = "Nouveau tiers";
    EXPECT_FALSE(Edit(tiers, name));
    EXPECT_TRUE(supplier.fees);
    EXPECT_EQ(supplier.customer, std::vector<bool>(5, false));
    EXPECT_FALSE(customer.fees);
    EXPECT_EQ(customer.customer, std::vector<bool>(5, true));
    EXPECT_FALSE(otherTab.fees);
    EXPECT_EQ(otherTab.customer, std::vector<bool>(5, false));
}

// First checks that OK with nothing typed returns the record byte for byte, then types into many
// fields at once and checks each in the record. Doing it in one pass would also show two items
// writing to the same field.
TEST_F(TiersDialogTest, WhatTheUserTypesLandsInTheRecordsFieldsAndOkWritesAnUnchangedRecordBack)
{
    UserTiers tiers = Billed("Durand SA", "Durand");
    tiers.dateMandat = CPGetDate(2, 5, 2024);
    tiers.objectif = 1500;
    tiers.remise = 5;
    Set(tiers.banqueName, "Banque du Rhône");
    UserTiers before = tiers;
    Next({Click(kORVTiersOK)});
    std::string name = "Durand";
    ASSERT_TRUE(Edit(tiers, name));
    EXPECT_EQ(name, "Durand");
    // Compares the whole record, including the bytes behind the end of each string, so a
    // write-back that merely preserves the visible texts would not be enough.
    EXPECT_EQ(std::memcmp(&tiers, &before, sizeof tiers), 0);

    struct Case {
        short item;
        std::string typed;
        const unsigned char* field;
    };
    // Each case points into `tiers` itself. The dialog edits that record in place, so after Edit
    // the pointers lead to the new texts.
    const std::vector<Case> cases = {
        {kORVTiersNoCompte, "411DUR", tiers.noCompte},
        {kORVTiersCode, "C12", tiers.code},
        {kORVTiersConditions, "30 jours", tiers.conditions},
        {kORVTiersGenre, "M.", tiers.genre},
        {kORVTiersPrenom, "Paul", tiers.prenom},
        {kORVTiersNom, "Durand", tiers.nom},
        {kORVTiersTelephone, "01 02", tiers.telephone},
        {kORVTiersPortable, "06 07", tiers.portable},
        {kORVTiersFax, "01 03", tiers.fax},
        {kORVTiersEmail, "p@d.fr", tiers.email},
        {kORVTiersWeb, "d.fr", tiers.web},
        {kORVTiersBillingPrenom, "Anne", tiers.facturation.prenom},
        {kORVTiersBillingAdresse1, "1 rue A", tiers.facturation.adresse1},
        {kORVTiersBillingAdresse2, "Bât B", tiers.facturation.adresse2},
        {kORVTiersBillingCP, "69001", tiers.facturation.cp},
        {kORVTiersBillingPays, "France", tiers.facturation.pays},
        {kORVTiersSiren, "123456789", tiers.siren},
        {kORVTiersEtablissement, "00012", tiers.etablissement},
        {kORVTiersNII, "FR12", tiers.nii},
        {kORVTiersBanque, "Crédit", tiers.banqueName},
        {kORVTiersBIC, "AGRIFRPP", tiers.banqueBIC},
        {kORVTiersPrefixIBAN, "FR76", tiers.banquePrefixIBAN},
        {kORVTiersMandat, "RUM-1", tiers.numeroMandat},
        {kORVTiersDeliveryNom, "Dépôt", tiers.livraison.nom},
        {kORVTiersDeliveryPays, "Suisse", tiers.livraison.pays},
    };
    std::vector<DialogStep> steps;
    for (const Case& c : cases)
        steps.push_back(Type(c.item, c.typed));
    // These four need a conversion, so they are typed apart from the texts: a number with a space,
    // a negative discount, a date and a box.
    steps.push_back(Type(kORVTiersObjectif, "2 500"));
    steps.push_back(Type(kORVTiersRemise, "-3"));
    steps.push_back(Type(kORVTiersDateMandat, "03/04/2025"));
    steps.push_back(Tick(kORVTiersHonoraires, true));
    steps.push_back(Type(kORVTiersName, "Durand et fils"));
    steps.push_back(Click(kORVTiersOK));
    Next(steps);
    ASSERT_TRUE(Edit(tiers, name));
    for (const Case& c : cases)
        EXPECT_EQ(Utf8(c.field), c.typed) << "item " << c.item;
    EXPECT_EQ(name, "Durand et fils");
    EXPECT_EQ(+tiers.objectif, 2500);
    EXPECT_EQ(+tiers.remise, -3);
    EXPECT_EQ(+tiers.dateMandat, CPGetDate(3, 4, 2025));
    EXPECT_TRUE(+tiers.honoraires);
    // No step types the billing company, so it must still hold what the record started with.
    EXPECT_EQ(Utf8(tiers.facturation.societe), "Durand SA");
}

// The script clicks OK three times in one dialog: the empty name is refused, then the discount of
// 70000, and 12 goes through. Each refusal must leave the dialog ready for the following step.
TEST_F(TiersDialogTest, BadEntriesAreRefusedWithTheirMessageAndTheDialogWaitsAgain)
{
    // A discount beyond what the record holds is refused, not cut.
    UserTiers tiers;
    Next({Type(kORVTiersName, ""), Click(kORVTiersOK), Type(kORVTiersName, "Martin"), Type(kORVTiersRemise, "70000"),
          Click(kORVTiersOK), Type(kORVTiersRemise, "12"), Click(kORVTiersOK)});
    std::string name = "Martin";
    ASSERT_TRUE(Edit(tiers, name));
    ASSERT_EQ(Messages().size(), 2u);
    EXPECT_EQ(Messages()[0], "Cette zone de texte est obligatoire.");
    // Tests only the start of the message: a result of 0 from rfind with position 0 means that the
    // text begins that way. The bounds that follow are left open.
    EXPECT_EQ(Messages()[1].rfind("Cette valeur doit être comprise entre ", 0), 0u) << Messages()[1];
    EXPECT_EQ(+tiers.remise, 12);
}

// Ticking copies the billing address into the delivery fields, and unticking empties them while
// keeping their contents aside. Ticking again must bring back the edited "Entrepôt" and not a new
// copy of "Durand SA".
TEST_F(TiersDialogTest, TheDeliveryBoxCopiesTheBillingAddressKeepsWhatItHeldAndBringsItBack)
{
    UserTiers tiers = Billed("Durand SA", "Durand");
    std::vector<std::string> ticked, cleared, again;
    auto delivery = [](std::vector<std::string>& out) {
        return [&out](CPRecordingDialogHost& h) {
            out.clear();
            // Every second item from 66 to 80 is an address field, eight in total, and the
            // expected lists follow that order.
            for (short item = 66; item <= 80; item += 2)
                out.push_back(TextOf(h, item));
        };
    };
    bool companySelected = false;
    // The nested Then makes two readings before "Entrepôt" is typed: the copied address, and
    // whether the company field was selected by the tick.
    Next({Tick(kORVTiersHasLivraison, true),
          Then(delivery(ticked),
               Then([&](CPRecordingDialogHost& h) { companySelected = h.Item(66)->selectCount > 0; },
                    Type(kORVTiersDeliverySociete, "Entrepôt"))),
          Tick(kORVTiersHasLivraison, false), Then(delivery(cleared), Tick(kORVTiersHasLivraison, true)),
          Then(delivery(again), Click(kORVTiersOK))});
    std::string name = "Durand";
    ASSERT_TRUE(Edit(tiers, name));
    EXPECT_EQ(ticked, (std::vector<std::string>{"Durand SA", "", "Durand", "", "", "", "Lyon", ""}));
    EXPECT_TRUE(companySelected);
    EXPECT_EQ(cleared, std::vector<std::string>(8, ""));
    EXPECT_EQ(again, (std::vector<std::string>{"Entrepôt", "", "Durand", "", "", "", "Lyon", ""}));
    EXPECT_TRUE(+tiers.hasLivraison);
    EXPECT_EQ(Utf8(tiers.livraison.societe), "Entrepôt");
}

// Each case types a bank, a branch, an account and a key, then clicks OK. A wrong RIB asks for
// confirmation: answering true keeps it and closes the dialog, answering false leaves the dialog
// open on the bank code.
TEST_F(TiersDialogTest, TheBankDetailsAreCheckedAtOkAndARefusalMayBeKept)
{
    struct Case {
        std::string bank, branch, account, key;
        std::vector<bool> answers;  // to the confirmations, in order
        std::vector<std::string> messages;
        bool selectsBankCode;  // a refusal kept open: tab 5, the bank code
    };
    const std::string wrong = "RIB incorrect\u00A0!";
    // By the usual RIB rule the first case has the right key: 89 x 12345 + 15 x 67890 + 3 x
    // 12345678901 = 37039153758, which leaves 93 when divided by 97, and 97 - 93 = 4. The key 05
    // therefore fails. Four empty fields count as no bank details and raise no question, while "#"
    // gets its own message.
    const std::vector<Case> cases = {
        {"12345", "67890", "12345678901", "04", {}, {}, false},
        {"", "", "", "", {}, {}, false},
        {"12345", "67890", "12345678901", "05", {false}, {wrong}, true},
        {"12345", "67890", "12345678901", "05", {true}, {wrong}, false},
        {"12#45", "67890", "12345678901", "04", {false},
         {"Le n\u00B0 de RIB ne doit contenir que des chiffres et des lettres entre A et Z\u00A0!"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bank + " " + c.key);
        // The recorder lasts for the whole test, so what the preceding case showed is removed
        // before the messages are compared.
        alerts.shown.clear();
        alerts.answers.assign(c.answers.begin(), c.answers.end());
        UserTiers tiers;
        int bankTab = -1;
        int bankCodeSelections = 0;
        std::vector<DialogStep> steps = {Type(88, c.bank), Type(90, c.branch), Type(92, c.account), Type(94, c.key),
                                         Click(kORVTiersOK)};
        // Only a refusal leaves a dialog open after OK. The other cases end there, so these extra
        // steps are not queued for them.
        if (c.selectsBankCode)
            steps.push_back(Then(
                [&](CPRecordingDialogHost& h) {
                    bankTab = h.Item(kORVTiersTabs)->SelectedTab();
                    bankCodeSelections = h.Item(88)->selectCount;
                },
                Click(kORVTiersCancel)));
        Next(steps);
        std::string name = "Martin";
        // The dialog returns true exactly when it was not sent back to the bank code.
        EXPECT_EQ(Edit(tiers, name), !c.selectsBankCode);
        EXPECT_EQ(Messages(), c.messages);
        if (c.selectsBankCode) {
            // SelectedTab counts from 0, so the fifth tab is 4.
            EXPECT_EQ(bankTab, 4);
            EXPECT_GT(bankCodeSelections, 0);
        } else {
            // A key confirmed despite the warning is stored as typed, 05 included.
            EXPECT_EQ(Utf8(tiers.banqueCleRIB), c.key);
        }
    }
}

// The display joins bank, branch, account and key, here 5 + 5 + 11 + 2 = 23 characters, and cuts
// them into fours, leaving a last group of three. It must work on an incomplete RIB too: 12345
// alone gives "1234 5".
TEST_F(TiersDialogTest, TheIbanShowsTheRibInGroupsOfFour)
{
    UserTiers tiers;
    // Set in the record and not typed, so the first reading shows that the field is worked out at
    // opening as well as after typing.
    Set(tiers.banqueEtablissement, "12345");
    std::string atOpening, typed;
    Next({Then([&](CPRecordingDialogHost& h) { atOpening = TextOf(h, kORVTiersIBAN); }, Type(90, "67890")),
          Type(92, "ABCDEFGHIJK"), Type(94, "12"),
          Then([&](CPRecordingDialogHost& h) { typed = TextOf(h, kORVTiersIBAN); }, Click(kORVTiersCancel))});
    std::string name = "Martin";
    EXPECT_FALSE(Edit(tiers, name));
    EXPECT_EQ(atOpening, "1234 5");
    EXPECT_EQ(typed, "1234 5678 90AB CDEF GHIJ K12");
}

// Three passes over one record: the box removes a colour, the name replaces one, and a cancelled
// choice leaves none. The list of choosers grows over the passes, which is why the last check
// expects two entries.
TEST_F(TiersDialogTest, TheColourBoxRemovesTheColourAndTheNameAlwaysOpensTheChooser)
{
    group.colors[3] = {RGBColor{65535, 0, 0}, "Rouge"};
    UserTiers tiers;
    tiers.colorID = 3;
    std::string shown, afterBox;
    bool boxAfter = true;
    Next({Then([&](CPRecordingDialogHost& h) { shown = TextOf(h, kORVTiersColorName); },
               Tick(kORVTiersColorBox, false)),
          Then(
              [&](CPRecordingDialogHost& h) {
                  afterBox = TextOf(h, kORVTiersColorName);
                  boxAfter = h.Item(kORVTiersColorBox)->GetValue() != 0;
              },
              Click(kORVTiersOK))});
    std::string name = "Martin";
    ASSERT_TRUE(Edit(tiers, name));
    EXPECT_EQ(shown, "Rouge");
    EXPECT_EQ(afterBox, "");
    EXPECT_FALSE(boxAfter);
    EXPECT_EQ(+tiers.colorID, 0);
    // Unticking the box removes the colour without asking for another.
    EXPECT_TRUE(recordDialogs.colorChoosers.empty());

    // The name opens the chooser though a colour is set; a cancelled
    // chooser leaves an uncoloured party unticked.
    tiers.colorID = 3;
    recordDialogs.colorAnswers = {ORVRecordingRecordDialogs::ColorAnswer{5, RGBColor{0, 0, 65535}, "Bleu"}};
    std::string chosen;
    Next({Click(kORVTiersColorName),
          Then([&](CPRecordingDialogHost& h) { chosen = TextOf(h, kORVTiersColorName); }, Click(kORVTiersOK))});
    ASSERT_TRUE(Edit(tiers, name));
    // The chooser is opened on the party's present colour, 3, and the answer then replaces it with
    // 5.
    EXPECT_EQ(recordDialogs.colorChoosers, std::vector<short>{3});
    EXPECT_EQ(chosen, "Bleu");
    EXPECT_EQ(+tiers.colorID, 5);

    tiers.colorID = 0;
    // An empty answer stands for a chooser that the user cancels.
    recordDialogs.colorAnswers = {std::nullopt};
    Next({Tick(kORVTiersColorBox, true),
          Then([&](CPRecordingDialogHost& h) { boxAfter = h.Item(kORVTiersColorBox)->GetValue() != 0; },
               Click(kORVTiersOK))});
    ASSERT_TRUE(Edit(tiers, name));
    EXPECT_EQ(recordDialogs.colorChoosers, (std::vector<short>{3, 0}));
    EXPECT_FALSE(boxAfter);
    EXPECT_EQ(+tiers.colorID, 0);
}

// Picking a directory ticks the generic box on its own and disables the address-book pop-up. The
// second pass starts from the stored directory 2 and unticks the box, which must reset the
// directory to 0.
TEST_F(TiersDialogTest, ADirectoryChosenTicksTheGenericBoxAndAClearedBoxWritesNoDirectory)
{
    AddDirectories();
    UserTiers tiers;
    bool generic = false;
    bool bookEnabled = true;
    Next({PickTitled(kORVTiersDirectory, "Annuaire B"), Then(
                                                             [&](CPRecordingDialogHost& h) {
                                                                 generic = h.Item(kORVTiersGenerique)->GetValue() != 0;
                                                                 bookEnabled = h.Item(kORVTiersAddressBook)->IsEnabled();
                                                             },
                                                             Click(kORVTiersOK))});
    std::string name = "Clients du web";
    ASSERT_TRUE(Edit(tiers, name, true));
    EXPECT_TRUE(generic);
    EXPECT_FALSE(bookEnabled);
    EXPECT_TRUE(+tiers.generique);
    EXPECT_EQ(+tiers.directoryID, 2);

    Next({Tick(kORVTiersGenerique, false), Click(kORVTiersOK)});
    ASSERT_TRUE(Edit(tiers, name, true));
    EXPECT_FALSE(+tiers.generique);
    EXPECT_EQ(+tiers.directoryID, 0);
}

// With no directory the pop-up has a single entry, its title. Picking that title must not lead to
// an address-book call.
TEST_F(TiersDialogTest, WithoutDirectoriesTheAddressBookPopUpHoldsItsTitleOnly)
{
    UserTiers tiers;
    std::vector<std::string> entries;
    bool hiddenWithoutBook = false;
    Next({Then([&](CPRecordingDialogHost& h) { entries = Entries(h, kORVTiersAddressBook); },
               Pick(kORVTiersAddressBook, 1)),
          Click(kORVTiersOK)});
    std::string name = "Martin";
    ASSERT_TRUE(Edit(tiers, name, true));
    EXPECT_EQ(entries, std::vector<std::string>{"Répertoires"});
    EXPECT_TRUE(addressBook.calls.empty());

    // With the address book left out of the call, the pop-up itself is hidden.
    Next({Then([&](CPRecordingDialogHost& h) { hiddenWithoutBook = !Visible(h, kORVTiersAddressBook); },
               Click(kORVTiersOK))});
    ASSERT_TRUE(Edit(tiers, name, false));
    EXPECT_TRUE(hiddenWithoutBook);
}

// Picks a contact through a prepared search and follows the link through the fields, window title,
// pop-up entries and stored identifiers. A second pass shows that a name already given by the user
// is not replaced.
TEST_F(TiersDialogTest, ASearchThatLinksADirectoryFillsTheFieldsNamesTheNewPartyAndOffersToUpdateOrBreak)
{
    AddDirectories();
    // Stands in for the user's choice in the directory. The contact's own name and the billing
    // name differ, so the test can tell which of them becomes the party's name.
    addressBook.choose = [](UserTiers& found, CPAddressBookCode* kind, unsigned char* personID, unsigned char*) {
        Set(found.nom, "Durand");
        Set(found.prenom, "Paul");
        Set(found.facturation.nom, "Durand-Lenoir");
        Set(found.facturation.ville, "Lyon");
        Set(found.siren, "123456789");
        *kind = kABPerson;
        // The identifier arrives as a bare pointer, which carries no array size, so the capacity
        // is passed along.
        SetPascal(personID, 256, "P42");
        return true;
    };
    UserTiers tiers;
    // Set beforehand so that clearing the box and the directory through the link can be observed.
    tiers.generique = true;
    tiers.directoryID = 1;
    std::string title, linkedTitle, shownName;
    std::vector<std::string> entries;
    Next({Then([&](CPRecordingDialogHost& h) { title = h.WindowTitle(); },
               PickTitled(kORVTiersAddressBook, "Recherche dans Annuaire B...")),
          Then(
              [&](CPRecordingDialogHost& h) {
                  entries = Entries(h, kORVTiersAddressBook);
                  linkedTitle = h.WindowTitle();
                  shownName = TextOf(h, kORVTiersName);
              },
              Click(kORVTiersOK))});
    std::string name = "Nouveau client";
    ASSERT_TRUE(Edit(tiers, name, true));
    ASSERT_EQ(addressBook.calls.size(), 1u);
    EXPECT_EQ(addressBook.calls[0].what, "choose");
    EXPECT_EQ(addressBook.calls[0].name, "Annuaire B");
    EXPECT_EQ(addressBook.calls[0].title, "Recherche dans Annuaire B...");
    // The pop-up holds a search for each directory, then an add or modify entry for each, then
    // what applies to the link. Directory B is now linked, so it offers "Modifier dans" where A
    // and C still offer "Ajouter à".
    EXPECT_EQ(entries, (std::vector<std::string>{"Répertoires", "Recherche dans Annuaire A...",
                                                 "Recherche dans Annuaire B...", "Recherche dans Annuaire C...", "-",
                                                 "Ajouter à Annuaire A", "Modifier dans Annuaire B",
                                                 "Ajouter à Annuaire C", "-", "Mettre à jour à partir de Annuaire B",
                                                 "Rompre le lien avec Annuaire B"}));
    EXPECT_EQ(linkedTitle, title + " (Annuaire B)");
    // For a person the billing name is used, "Durand-Lenoir", ahead of the contact's own "Durand".
    EXPECT_EQ(shownName, "Durand-Lenoir");
    EXPECT_EQ(name, "Durand-Lenoir");
    EXPECT_EQ(Utf8(tiers.prenom), "Paul");
    EXPECT_EQ(Utf8(tiers.facturation.ville), "Lyon");
    EXPECT_EQ(Utf8(tiers.siren), "123456789");
    EXPECT_EQ(+tiers.externLinkID, 2);
    EXPECT_EQ(person.Text(), "P42");
    // Linking a contact clears the generic box.
    EXPECT_FALSE(+tiers.generique);
    EXPECT_EQ(+tiers.directoryID, 0);

    // A name of the user's own stays.
    tiers = UserTiers{};
    Next({PickTitled(kORVTiersAddressBook, "Recherche dans Annuaire A..."), Click(kORVTiersOK)});
    name = "Nouveau Client";  // not the new party's name: case counts
    ASSERT_TRUE(Edit(tiers, name, true));
    EXPECT_EQ(name, "Nouveau Client");
    EXPECT_EQ(+tiers.externLinkID, 1);
}

// The search changes what the dialog shows and hands over a company identifier, yet Cancel must
// leave the record, the name and both identifiers as they were. The dialog therefore has to hold
// its changes apart until OK.
TEST_F(TiersDialogTest, CancelWritesNothingEvenAfterASearchLinkedADirectory)
{
    AddDirectories();
    addressBook.choose = [](UserTiers& found, CPAddressBookCode* kind, unsigned char*, unsigned char* companyID) {
        Set(found.facturation.societe, "Acme");
        *kind = kABCompany;
        SetPascal(companyID, 256, "C7");
        return true;
    };
    UserTiers tiers = Billed("Durand SA", "Durand");
    const UserTiers before = tiers;
    // A previous identifier shows whether a cancelled search would overwrite or empty it.
    SetPascal(person.bytes, "P1");
    std::string shownName;
    Next({PickTitled(kORVTiersAddressBook, "Recherche dans Annuaire C..."),
          Then([&](CPRecordingDialogHost& h) { shownName = TextOf(h, kORVTiersName); }, Click(kORVTiersCancel))});
    std::string name = "";
    EXPECT_FALSE(Edit(tiers, name, true));
    EXPECT_EQ(shownName, "Acme");  // a company takes its billing company
    EXPECT_EQ(name, "");
    EXPECT_EQ(std::memcmp(&tiers, &before, sizeof tiers), 0);
    EXPECT_EQ(person.Text(), "P1");
    // The search did supply "C7"; an empty text here shows that it was not passed on.
    EXPECT_EQ(company.Text(), "");
}

// Runs update, modify and break in one dialog, in that order, since breaking the link removes the
// other two operations from the linked directory. The data obtained by the update stays in the
// record after the link is gone.
TEST_F(TiersDialogTest, TheLinkedPartyIsUpdatedFromItsContactModifiedThereOrUnlinked)
{
    AddDirectories();
    UserTiers tiers = Billed("Durand SA", "Durand");
    Set(tiers.siren, "111111111");
    tiers.externLinkID = 2;
    SetPascal(person.bytes, "P1");
    SetPascal(company.bytes, "C1");
    // Returns values for three fields, among them a number that differs from the record's, so the
    // test can see which of them the update takes over.
    addressBook.get = [](UserTiers& found) {
        Set(found.prenom, "Paula");
        Set(found.facturation.societe, "Durand SAS");
        Set(found.siren, "999999999");
        return true;
    };
    std::string title, afterBreak;
    std::vector<std::string> entries;
    // The surname is typed between the update and the modification to show that the address book
    // receives the current contents of the fields, not the record as it was at opening.
    Next({Then([&](CPRecordingDialogHost& h) { title = h.WindowTitle(); },
               PickTitled(kORVTiersAddressBook, "Mettre à jour à partir de Annuaire B")),
          Type(kORVTiersNom, "Durand"), PickTitled(kORVTiersAddressBook, "Modifier dans Annuaire B"),
          PickTitled(kORVTiersAddressBook, "Rompre le lien avec Annuaire B"),
          Then(
              [&](CPRecordingDialogHost& h) {
                  afterBreak = h.WindowTitle();
                  entries = Entries(h, kORVTiersAddressBook);
              },
              Click(kORVTiersOK))});
    std::string name = "Durand";
    ASSERT_TRUE(Edit(tiers, name, true));
    ASSERT_EQ(addressBook.calls.size(), 2u);
    EXPECT_EQ(addressBook.calls[0].what, "get");
    EXPECT_EQ(addressBook.calls[0].personID, "P1");
    EXPECT_EQ(addressBook.calls[1].what, "modify");
    EXPECT_EQ(addressBook.calls[1].name, "Annuaire B");
    // The party handed over is the dialog's, updated from the contact.
    EXPECT_EQ(Utf8(addressBook.calls[1].tiers.prenom), "Paula");
    // The record was filled with a billing name only, so this "Durand" can come only from the
    // typing step.
    EXPECT_EQ(Utf8(addressBook.calls[1].tiers.nom), "Durand");
    EXPECT_EQ(title, afterBreak + " (Annuaire B)");
    // The title, three searches, one separator and three add entries make 8. A linked party has
    // three more: a second separator, the update and the break.
    EXPECT_EQ(entries.size(), 8u);  // no update or break entries
    EXPECT_EQ(+tiers.externLinkID, 0);
    EXPECT_EQ(person.Text(), "");
    EXPECT_EQ(company.Text(), "");
    EXPECT_EQ(Utf8(tiers.facturation.societe), "Durand SAS");
    // The company numbers are not updated from the contact.
    EXPECT_EQ(Utf8(tiers.siren), "111111111");
}

// An addition that succeeds links the directory, stores the new identifier and names the new
// party. One that fails changes none of this and shows a message.
TEST_F(TiersDialogTest, AddingToADirectoryLinksItAndANewPartyTakesItsName)
{
    AddDirectories();
    addressBook.add = [](unsigned char* personID, unsigned char*) {
        SetPascal(personID, 256, "NEW");
        return true;
    };
    // The company is empty, so the name given to the new party comes from the billing name,
    // "Martin".
    UserTiers tiers = Billed("", "Martin");
    Next({PickTitled(kORVTiersAddressBook, "Ajouter à Annuaire C"), Click(kORVTiersOK)});
    std::string name = "Nouveau tiers";
    ASSERT_TRUE(Edit(tiers, name, true));
    ASSERT_EQ(addressBook.calls.size(), 1u);
    EXPECT_EQ(addressBook.calls[0].what, "add");
    EXPECT_EQ(Utf8(addressBook.calls[0].tiers.facturation.nom), "Martin");
    EXPECT_EQ(+tiers.externLinkID, 3);
    EXPECT_EQ(person.Text(), "NEW");
    EXPECT_EQ(name, "Martin");

    // Refused: no link, and without a service the user is told.
    ORVSetProAddressBookService(nullptr);
    tiers = UserTiers{};
    Next({PickTitled(kORVTiersAddressBook, "Ajouter à Annuaire A"), Click(kORVTiersOK)});
    name = "Nouveau tiers";
    ASSERT_TRUE(Edit(tiers, name, true));
    EXPECT_EQ(+tiers.externLinkID, 0);
    EXPECT_EQ(name, "Nouveau tiers");
    // The list holds one message for both passes, so the successful addition showed none.
    EXPECT_EQ(Messages(), std::vector<std::string>{"Le tiers n'a pu être ajouté dans Annuaire A."});
    // Puts the recording address book back in place of the null set above.
    ORVSetProAddressBookService(&addressBook);
}

// The last argument given to Edit asks for the account number to be selected at opening. The name
// must then have no selection at all, not merely lose it afterwards, hence the count of 0.
TEST_F(TiersDialogTest, TheAccountNumberHoldsTheSelectionWhenAsked)
{
    UserTiers tiers;
    // Both counts start at -1, which neither check accepts, so an unread dialog cannot pass.
    int nameSelected = -1, numberSelected = -1;
    auto look = [&](CPRecordingDialogHost& h) {
        nameSelected = h.Item(kORVTiersName)->selectCount;
        numberSelected = h.Item(kORVTiersNoCompte)->selectCount;
    };
    Next({Then(look, Click(kORVTiersCancel))});
    std::string name = "Martin";
    EXPECT_FALSE(Edit(tiers, name, false, true));
    EXPECT_EQ(nameSelected, 0);
    EXPECT_GT(numberSelected, 0);
}

}  // namespace
