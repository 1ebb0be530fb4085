/*
 * Shows and edits one party in a modal dialog of five tabs, and can link it to an entry of an
 * external address book. Tables pair the dialog's text fields with the record's texts, and
 * AddTexts, PutTexts and ReadTexts walk them to build, fill and read the fields. Run refreshes
 * whatever depends on other fields before it waits for an action. Until OK, edits stay in the
 * dialog's items and a few members; the caller's record is written at OK. Address-book commands
 * act at once, on the external entry and on the link members.
 */
#include "app/business/records/ORVTiersDialog.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "app/business/records/ORVProAddressBook.h"
#include "app/business/records/ORVProColorChoice.h"
#include "app/records/ORVExternLink.h"
#include "app/records/ORVRecordLayout.h"
#include "app/records/ORVUserInterface.h"
#include "app/records/ORVUserTiers.h"
#include "framework/accounting/CPGestionChecks.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPStringUtils.h"
#include "framework/dialogs/CPDialog.h"
#include "framework/dialogs/CPDialogItems.h"
#include "framework/dialogs/CPDialogPopUpItems.h"
#include "framework/dialogs/CPDialogTextItems.h"
#include "framework/dialogs/CPResourceSetDialogItems.h"
#include "framework/persistence/CPResourceSet.h"

namespace {

constexpr short kTiersDialogID = 1502;
constexpr short kTiersTypesMenu = 60;
constexpr short kDirectoriesMenu = 72;
constexpr short kAddressBookMenu = 68;

// "Recherche dans ^1...", "Ajouter à ^1", "Modifier dans ^1", "Mettre à
// jour à partir de ^1", "Rompre le lien avec ^1".
constexpr short kAddressBookEntriesList = 612;
constexpr short kSearchEntry = 1;
constexpr short kAddEntry = 2;
constexpr short kModifyEntry = 3;
constexpr short kUpdateEntry = 4;
constexpr short kBreakEntry = 5;
// "Nouveau tiers" and "Nouveau client": the names of a party not named yet.
constexpr short kNewNamesList = 633;
constexpr short kNewTiersEntry = 2;
constexpr short kNewClientEntry = 5;

constexpr short kTabCount = 5;
// Each tab's items, and the field that takes the selection when it is
// chosen.
struct TabPanel {
    short first;
    short last;
    short firstField;
};
// Indexed by tab - 1. The item ranges follow one another without gap or overlap, from 6 to 102, so
// an item inserted in one tab shifts the bounds of those after it.
constexpr std::array<TabPanel, kTabCount> kTabPanels = {{
    {6, 24, kORVTiersObjectif},
    {25, 41, kORVTiersGenre},
    {42, 63, kORVTiersBillingSociete},
    {64, 81, kORVTiersDeliverySociete},
    {82, 102, kORVTiersBanque},
}};
constexpr short kTiersTab = 1;
constexpr short kBankTab = 5;
constexpr short kFeesItemsFirst = 14;
// Items 14 to 23 lie inside the first tab's range, and Refresh shows them according to the kind of
// party.
constexpr short kCustomerItemsFirst = 15;
constexpr short kCustomerItemsLast = 23;
constexpr short kBlankItems[] = {24, 41, 63};
// The RIB message that names the key's length; the others name the codes.
constexpr short kKeyLengthEntry = 6;

// One text field of the dialog over one text of the record.
struct TextField {
    short item;
    // The longest text the field accepts, in characters, and the limit ReadTexts copies with.
    short max;
    std::size_t size;  // of the record's field
    // Gives the address of the text inside whichever record is passed, so one table serves the
    // caller's record, a copy of it or a party found in an address book.
    unsigned char* (*field)(UserTiers&);
};

template <auto Member, short Max>
constexpr TextField TiersText(short item)
{
    constexpr std::size_t size = sizeof(std::declval<UserTiers&>().*Member);
    // The texts start with a length byte, so Max characters need Max + 1 bytes: 14 characters take
    // 15. A limit too large for the record's field stops the build instead of overrunning the
    // field at run time.
    static_assert(Max < size);
    // The member is a template argument and the lambda captures nothing, so it converts to a plain
    // function pointer and the tables can be constexpr.
    return {item, Max, size, [](UserTiers& t) -> unsigned char* { return t.*Member; }};
}

// Billing and delivery addresses share the type FactureAddress, so a member pointer alone does not
// tell them apart. This helper goes through facturation, the next one through livraison.
template <auto Member, short Max>
constexpr TextField BillingText(short item)
{
    constexpr std::size_t size = sizeof(std::declval<FactureAddress&>().*Member);
    static_assert(Max < size);
    return {item, Max, size, [](UserTiers& t) -> unsigned char* { return t.facturation.*Member; }};
}

template <auto Member, short Max>
constexpr TextField DeliveryText(short item)
{
    constexpr std::size_t size = sizeof(std::declval<FactureAddress&>().*Member);
    static_assert(Max < size);
    return {item, Max, size, [](UserTiers& t) -> unsigned char* { return t.livraison.*Member; }};
}

constexpr TextField kTiersTexts[] = {
    TiersText<&UserTiers::noCompte, 14>(kORVTiersNoCompte),
    TiersText<&UserTiers::code, 10>(kORVTiersCode),
    TiersText<&UserTiers::conditions, 255>(kORVTiersConditions),
};
// Items 26 to 40: what a contact of a directory fills.
constexpr TextField kContactTexts[] = {
    TiersText<&UserTiers::genre, 15>(kORVTiersGenre),
    TiersText<&UserTiers::prenom, 31>(kORVTiersPrenom),
    TiersText<&UserTiers::nom, 31>(kORVTiersNom),
    TiersText<&UserTiers::telephone, 30>(kORVTiersTelephone),
    TiersText<&UserTiers::portable, 30>(kORVTiersPortable),
    TiersText<&UserTiers::fax, 30>(kORVTiersFax),
    TiersText<&UserTiers::email, 100>(kORVTiersEmail),
    TiersText<&UserTiers::web, 100>(kORVTiersWeb),
};
// Items 43 to 57, and 66 to 80 in the same order.
constexpr TextField kBillingTexts[] = {
    BillingText<&FactureAddress::societe, 31>(43),  BillingText<&FactureAddress::prenom, 31>(45),
    BillingText<&FactureAddress::nom, 31>(47),      BillingText<&FactureAddress::adresse1, 70>(49),
    BillingText<&FactureAddress::adresse2, 70>(51), BillingText<&FactureAddress::cp, 8>(53),
    BillingText<&FactureAddress::ville, 30>(55),    BillingText<&FactureAddress::pays, 30>(57),
};
// DeliveryChanged copies billing texts to delivery texts by index, so both tables must list the
// same members in the same order. Each item here is its billing counterpart plus 23, as in 43 and
// 66.
constexpr TextField kDeliveryTexts[] = {
    DeliveryText<&FactureAddress::societe, 31>(66),  DeliveryText<&FactureAddress::prenom, 31>(68),
    DeliveryText<&FactureAddress::nom, 31>(70),      DeliveryText<&FactureAddress::adresse1, 70>(72),
    DeliveryText<&FactureAddress::adresse2, 70>(74), DeliveryText<&FactureAddress::cp, 8>(76),
    DeliveryText<&FactureAddress::ville, 30>(78),    DeliveryText<&FactureAddress::pays, 30>(80),
};
constexpr std::size_t kAddressTexts = std::size(kBillingTexts);
// This guards the number of entries, not their order.
static_assert(std::size(kDeliveryTexts) == kAddressTexts);
constexpr TextField kCompanyTexts[] = {
    TiersText<&UserTiers::siren, 9>(kORVTiersSiren),
    TiersText<&UserTiers::etablissement, 5>(kORVTiersEtablissement),
    TiersText<&UserTiers::nii, 31>(kORVTiersNII),
};
constexpr TextField kBankTexts[] = {
    TiersText<&UserTiers::banqueName, 50>(kORVTiersBanque),
    TiersText<&UserTiers::banqueBIC, 11>(kORVTiersBIC),
    TiersText<&UserTiers::banqueEtablissement, 5>(kORVTiersBanqueEtablissement),
    TiersText<&UserTiers::banqueGuichet, 5>(kORVTiersBanqueGuichet),
    TiersText<&UserTiers::banqueNoCompte, 11>(kORVTiersBanqueNoCompte),
    TiersText<&UserTiers::banqueCleRIB, 2>(kORVTiersBanqueCle),
    TiersText<&UserTiers::banquePrefixIBAN, 4>(kORVTiersPrefixIBAN),
    TiersText<&UserTiers::numeroMandat, 127>(kORVTiersMandat),
};

// The IBAN's account part: the four RIB texts joined, a space before the
// 5th, 10th, 15th, 20th and 25th character of the growing text.
void WriteIBAN(const unsigned char* const (&parts)[4], unsigned char* out)
{
    std::string text;
    for (const unsigned char* part : parts)
        text.append(reinterpret_cast<const char*>(part + 1), part[0]);
    // The positions count the spaces already inserted, hence steps of 5 for groups of 4. Parts
    // 12345, 67890, 12345678901 and 12 give "1234 5678 9012 3456 7890 112". The size test keeps a
    // text that ends exactly on a group, such as 4 characters, from gaining a trailing space.
    for (std::size_t position = 5; position <= 25; position += 5) {
        if (text.size() > position - 1)
            text.insert(position - 1, 1, ' ');
    }
    // The length has to fit the single byte written to out[0].
    if (text.size() > 255)
        text.resize(255);
    out[0] = static_cast<unsigned char>(text.size());
    std::memcpy(out + 1, text.data(), text.size());
}

bool SamePascal(const unsigned char* a, const unsigned char* b)
{
    // The lengths are compared first, so memcmp stays inside both texts. The comparison is byte
    // for byte, so a difference in case counts.
    return a[0] == b[0] && std::memcmp(a + 1, b + 1, a[0]) == 0;
}

class TiersDialog {
public:
    TiersDialog(ORVUserInterface& group, unsigned char* name, UserTiers& tiers, bool withAddressBook,
                const unsigned char* personID, const unsigned char* companyID, bool focusAccount, bool thousands,
                Point* position);

    // The loop: true after OK, with the record and the link written into
    // the arguments.
    bool Run(unsigned char* name, unsigned char* personID, unsigned char* companyID);

private:
    void AddTexts(const TextField* fields, std::size_t count, UserTiers& record, bool selectAll = false);
    CPDialogTextItem& Text(short item) { return *mTexts.at(item); }
    bool IsEmptyText(short item)
    {
        unsigned char text[256];
        return Text(item).GetText(text)[0] == 0;
    }
    void PutTexts(const TextField* fields, std::size_t count, UserTiers& record);
    void ReadTexts(const TextField* fields, std::size_t count, UserTiers& record);

    void Refresh();
    void DeliveryChanged(bool ticked);
    void ShowIBAN();
    // Whether the bank details may be kept: checked, or confirmed by the
    // user when the check refuses them.
    bool BankDetailsAccepted();
    // Every field but the name and the link, as OK writes them.
    void ReadFields(UserTiers& record);

    // The address-book pop-up and its actions.
    void RebuildAddressBook();
    void AddressBookChosen();
    bool ReadDirectory(short id, ORVExternLink* link, unsigned char* name);
    void SearchIn(short id, const unsigned char* entryTitle);
    void AddOrModifyIn(short id);
    void UpdateFromLink();
    void BreakLink();
    // A name not given yet takes the billing company, or for a person
    // without one the billing last name.
    void NameFromBilling(bool company);

    ORVUserInterface& mGroup;
    // The caller's record: it fills the fields at opening and is written again at OK.
    // AddOrModifyIn, which needs the current entries earlier, works on a copy.
    UserTiers& mTiers;
    bool mWithAddressBook;
    CPResourceSet& mDirectories;

    // Declared before the items that are given its address, since members are built in this order
    // and destroyed in the reverse one.
    CPDialog mDialog;
    CPDialogTextItem mName;
    CPDialogTabItem mTabs;
    CPDialogPopUpItem mType;
    CPDialogNumTextItem mObjectif;
    ORVProColorChoice mColor;
    CPDialogCheckBox mHonoraires;
    CPDialogMinMaxLongTextItem mRemise;
    CPDialogCheckBox mGenerique;
    CPResourceSetPopUpItem mDirectory;
    CPDialogCheckBox mHasLivraison;
    CPDialogStaticTextItem mIBAN;
    CPDialogDateTextItem mDateMandat;
    CPDialogPopUpItem mAddressBook;
    // The plain text fields by item number, filled by AddTexts. The name, the numbers and the date
    // have members of their own.
    std::map<short, std::unique_ptr<CPDialogTextItem>> mTexts;
    std::array<std::unique_ptr<CPDialogInvisibleItem>, std::size(kBlankItems)> mBlanks;

    // Working state.
    bool mDelivery;
    // The delivery address put aside while its box is not ticked, so that ticking it again can
    // bring it back. mDelivery holds the state of the box last dealt with, against which Refresh
    // detects a change.
    FactureAddress mSavedDelivery;
    // The directory the party is linked to, 0 for none. It reaches the record at OK, so cancelling
    // leaves the stored link as it was.
    short mLinkedID;
    unsigned char mPersonID[256] = {0};
    unsigned char mCompanyID[256] = {0};
    // The dialog's title without a directory name, from which RebuildAddressBook builds the shown
    // title.
    unsigned char mTitle[256] = {0};
    // How many entries the address-book menu has of its own; those beyond are added and removed by
    // RebuildAddressBook.
    short mAddressBookFixed = 0;
};

TiersDialog::TiersDialog(ORVUserInterface& group, unsigned char* name, UserTiers& tiers, bool withAddressBook,
                         const unsigned char* personID, const unsigned char* companyID, bool focusAccount,
                         bool thousands, Point* position)
    : mGroup(group),
      mTiers(tiers),
      mWithAddressBook(withAddressBook),
      mDirectories(group.GetExternLinks()),
      mDialog(kTiersDialogID, nullptr, nullptr, kORVTiersOK, kORVTiersCancel, 0, 0, 0),
      mName(&mDialog, kORVTiersName, name, !focusAccount, true, 255),
      mTabs(&mDialog, kORVTiersTabs),
      mType(&mDialog, kORVTiersType, kTiersTypesMenu, 0),
      mObjectif(&mDialog, kORVTiersObjectif, tiers.objectif, 0, thousands, false),
      mColor(mDialog, kORVTiersColorBox, kORVTiersColorName, tiers.colorID, position),
      mHonoraires(&mDialog, kORVTiersHonoraires, tiers.honoraires != 0),
      // The discount is stored in 16 bits: a larger one is refused, not cut.
      mRemise(&mDialog, kORVTiersRemise, tiers.remise, std::numeric_limits<short>::min(),
              std::numeric_limits<short>::max(), false),
      mGenerique(&mDialog, kORVTiersGenerique, tiers.generique != 0),
      mDirectory(&mDialog, kORVTiersDirectory, &mDirectories, kDirectoriesMenu, tiers.directoryID, false, false,
                 false, false, true),
      mHasLivraison(&mDialog, kORVTiersHasLivraison, tiers.hasLivraison != 0),
      mIBAN(&mDialog, kORVTiersIBAN, true),
      mDateMandat(&mDialog, kORVTiersDateMandat, tiers.dateMandat, false, false),
      mAddressBook(&mDialog, kORVTiersAddressBook, kAddressBookMenu, 1),
      mDelivery(tiers.hasLivraison != 0),
      mSavedDelivery(tiers.livraison),
      mLinkedID(tiers.externLinkID)
{
    // The accounting number is added apart from the rest of its table because it alone may open
    // selected. The name field gets the opposite flag, so one of the two takes the selection.
    AddTexts(kTiersTexts, 1, tiers, focusAccount);
    AddTexts(kTiersTexts + 1, std::size(kTiersTexts) - 1, tiers);
    AddTexts(kContactTexts, std::size(kContactTexts), tiers);
    AddTexts(kBillingTexts, std::size(kBillingTexts), tiers);
    AddTexts(kCompanyTexts, std::size(kCompanyTexts), tiers);
    AddTexts(kDeliveryTexts, std::size(kDeliveryTexts), tiers);
    AddTexts(kBankTexts, std::size(kBankTexts), tiers);
    for (std::size_t i = 0; i < std::size(kBlankItems); ++i)
        mBlanks[i] = std::make_unique<CPDialogInvisibleItem>(&mDialog, kBlankItems[i]);

    mDialog.GetTitle(mTitle);
    // Title and entry count have to be read before the first Refresh, which may add a directory
    // name to the title and entries to the menu.
    mAddressBookFixed = mAddressBook.GetNbOfItems();
    if (mWithAddressBook) {
        if (personID)
            CPStrCopy(personID, mPersonID, 255);
        if (companyID)
            CPStrCopy(companyID, mCompanyID, 255);
    } else {
        // The ids handed in are not copied in this case, and Run leaves the caller's link and ids
        // alone.
        mAddressBook.Hide();
    }
    for (short tab = 1; tab <= kTabCount; ++tab) {
        const TabPanel& panel = kTabPanels[static_cast<std::size_t>(tab - 1)];
        mTabs.SetTabItems(tab, panel.first, panel.last, 0, 0, 0, 0, 0);
    }
    mTabs.SetValue(kTiersTab);
    mType.SetValue(tiers.type);
    mDialog.Show();
}

void TiersDialog::AddTexts(const TextField* fields, std::size_t count, UserTiers& record, bool selectAll)
{
    // The text is brought into a local buffer with the record field's size as bound, then handed
    // to an item that is stored under its number for Text to find.
    for (std::size_t i = 0; i < count; ++i) {
        unsigned char text[256];
        ORVReadTextField(fields[i].field(record), fields[i].size, text);
        mTexts[fields[i].item] =
            std::make_unique<CPDialogTextItem>(&mDialog, fields[i].item, text, selectAll, false, fields[i].max);
    }
}

void TiersDialog::PutTexts(const TextField* fields, std::size_t count, UserTiers& record)
{
    // Replaces what the fields show and leaves the record as it is. The record can be a temporary
    // one in which just the texts of this table are filled.
    for (std::size_t i = 0; i < count; ++i) {
        unsigned char text[256];
        Text(fields[i].item).SetText(ORVReadTextField(fields[i].field(record), fields[i].size, text));
    }
}

void TiersDialog::ReadTexts(const TextField* fields, std::size_t count, UserTiers& record)
{
    for (std::size_t i = 0; i < count; ++i) {
        unsigned char text[256];
        // Copies into the record with the table's limit, which the assertions keep below the size
        // of the record's field.
        CPStrCopy(Text(fields[i].item).GetText(text), fields[i].field(record), fields[i].max);
    }
}

bool TiersDialog::Run(unsigned char* name, unsigned char* personID, unsigned char* companyID)
{
    for (;;) {
        Refresh();
        const short hit = mDialog.WaitForAction();
        if (hit <= 0)
            continue;
        switch (hit) {
            case kORVTiersOK: {
                // Both tests come before the first write, so a refusal leaves the arguments
                // untouched. The break leaves the switch, and the loop refreshes and waits again.
                if (!BankDetailsAccepted() || !mDialog.IsValidDialog())
                    break;
                unsigned char text[256];
                CPStrCopy(mName.GetText(text), name, 255);
                ReadFields(mTiers);
                // Without the address book, the record keeps the externLinkID it came with.
                if (mWithAddressBook) {
                    mTiers.externLinkID = mLinkedID;
                    if (personID)
                        CPStrCopy(mPersonID, personID, 255);
                    if (companyID)
                        CPStrCopy(mCompanyID, companyID, 255);
                }
                return true;
            }
            case kORVTiersTabs: {
                mDialog.HandleDefaultAction(hit);
                const short tab = mTabs.GetValue();
                if (tab >= 1 && tab <= kTabCount)
                    Text(kTabPanels[static_cast<std::size_t>(tab - 1)].firstField).SelectAllText();
                break;
            }
            case kORVTiersColorBox:
            case kORVTiersColorName: mColor.Handle(hit); break;
            case kORVTiersDirectory:
                mDialog.HandleDefaultAction(hit);
                // Choosing a directory makes the party generic, and the next Refresh then disables
                // the address-book pop-up.
                if (mDirectory.GetValue() != 0)
                    mGenerique.SetValue(true);
                break;
            case kORVTiersAddressBook:
                mDialog.HandleDefaultAction(hit);
                AddressBookChosen();
                break;
            default:
                // A true result ends the dialog without OK: name, record and ids have not been
                // written by then.
                if (mDialog.HandleDefaultAction(hit))
                    return false;
                break;
        }
    }
}

void TiersDialog::Refresh()
{
    const short kind = mType.GetValue();
    const bool generic = mGenerique.GetValue();
    mColor.Update();

    // The kind alone is not enough: these items belong to the first tab, and showing them while
    // another tab is open would put them over its fields.
    const bool onTiersTab = mTabs.GetValue() == kTiersTab;
    mDialog.ShowHideItem(kFeesItemsFirst, onTiersTab && kind == kTiersFournisseur);
    mDialog.ShowHideItems(kCustomerItemsFirst, kCustomerItemsLast, onTiersTab && kind == kTiersClient);

    // The two pop-ups exclude each other: a generic party names a directory, any other one may be
    // linked to an entry of an address book.
    mDirectory.Enable(generic);
    mAddressBook.Enable(!generic);

    const bool ticked = mHasLivraison.GetValue();
    // Acting on the change and not on the state matters, because Refresh runs on every pass and
    // would otherwise overwrite a delivery address being typed.
    if (ticked != mDelivery)
        DeliveryChanged(ticked);
    ShowIBAN();
    if (mWithAddressBook)
        RebuildAddressBook();
}

void TiersDialog::DeliveryChanged(bool ticked)
{
    mDelivery = ticked;
    unsigned char text[256];
    if (ticked) {
        // With nothing put aside, the delivery address starts as a copy of the billing address as
        // typed so far, not as stored in the record.
        if (mSavedDelivery.IsEmpty()) {
            for (std::size_t i = 0; i < kAddressTexts; ++i)
                Text(kDeliveryTexts[i].item).SetText(Text(kBillingTexts[i].item).GetText(text));
        } else {
            // PutTexts reads from a UserTiers, so the saved address travels in a temporary one;
            // the delivery table touches just its livraison.
            UserTiers saved;
            saved.livraison = mSavedDelivery;
            PutTexts(kDeliveryTexts, kAddressTexts, saved);
        }
        Text(kORVTiersDeliverySociete).SelectAllText();
    } else {
        // The fields are read before they are emptied. From here on the address lives in
        // mSavedDelivery, and an OK with the box unticked stores the empty texts.
        UserTiers kept;
        ReadTexts(kDeliveryTexts, kAddressTexts, kept);
        mSavedDelivery = kept.livraison;
        const unsigned char empty[1] = {0};
        for (const TextField& field : kDeliveryTexts)
            Text(field.item).SetText(empty);
        mName.SelectAllText();
    }
    for (const TextField& field : kDeliveryTexts)
        Text(field.item).Enable(ticked);
}

void TiersDialog::ShowIBAN()
{
    unsigned char bank[256], branch[256], account[256], key[256];
    const unsigned char* const parts[4] = {
        Text(kORVTiersBanqueEtablissement).GetText(bank), Text(kORVTiersBanqueGuichet).GetText(branch),
        Text(kORVTiersBanqueNoCompte).GetText(account), Text(kORVTiersBanqueCle).GetText(key)};
    unsigned char shown[256];
    WriteIBAN(parts, shown);
    unsigned char current[256];
    // This runs on every pass, so the text is set just when it differs, which spares a rewrite
    // after actions that do not touch the bank fields.
    if (!SamePascal(mIBAN.GetText(current), shown))
        mIBAN.SetText(shown);
}

bool TiersDialog::BankDetailsAccepted()
{
    unsigned char bank[256], branch[256], account[256], key[256];
    Text(kORVTiersBanqueEtablissement).GetText(bank);
    Text(kORVTiersBanqueGuichet).GetText(branch);
    Text(kORVTiersBanqueNoCompte).GetText(account);
    Text(kORVTiersBanqueCle).GetText(key);
    // Bank details are optional: four empty fields pass without a check, while a single filled one
    // sends all four to it.
    if (bank[0] == 0 && branch[0] == 0 && account[0] == 0 && key[0] == 0)
        return true;
    short list = 0;
    short entry = 0;
    // The order of the two calls counts: the check fills list and entry when it refuses, and the
    // question is asked with them. A yes keeps the details as typed.
    if (CPCheckRIBNbr(bank, branch, account, key, &list, &entry) || CPConfirmDialog(list, entry))
        return true;
    // The tab is changed first, so that the field selected next is on the visible tab. Entry 6
    // leads to the key, the other entries to the bank code.
    mTabs.SetValue(kBankTab);
    Text(entry == kKeyLengthEntry ? kORVTiersBanqueCle : kORVTiersBanqueEtablissement).SelectAllText();
    return false;
}

void TiersDialog::ReadFields(UserTiers& record)
{
    // A stored kind outside the menu shows no entry and is kept.
    const short kind = mType.GetValue();
    if (kind >= kTiersClient && kind <= kTiersAssocie)
        record.type = static_cast<TypeOfTiers>(kind);
    record.objectif = mObjectif.GetNum();
    record.colorID = mColor.GetColorID();
    record.remise = static_cast<short>(mRemise.GetLong());
    record.honoraires = mHonoraires.GetValue();
    record.generique = mGenerique.GetValue();
    // A directory left in the pop-up is not kept for a party that is not generic; 0 is stored
    // instead.
    record.directoryID = record.generique ? mDirectory.GetValue() : 0;
    record.hasLivraison = mHasLivraison.GetValue();
    record.dateMandat = mDateMandat.GetDate(false);
    ReadTexts(kTiersTexts, std::size(kTiersTexts), record);
    ReadTexts(kContactTexts, std::size(kContactTexts), record);
    ReadTexts(kBillingTexts, std::size(kBillingTexts), record);
    ReadTexts(kCompanyTexts, std::size(kCompanyTexts), record);
    ReadTexts(kDeliveryTexts, std::size(kDeliveryTexts), record);
    ReadTexts(kBankTexts, std::size(kBankTexts), record);
}

// Address-book link --------------------------------------------------------------

void TiersDialog::RebuildAddressBook()
{
    // A directory may have been removed since the link was made. The link is then forgotten, and
    // an OK stores 0.
    if (mLinkedID != 0 && !mDirectories.ResourceExists(mLinkedID))
        mLinkedID = 0;
    const short count = mDirectories.GetResourcesCount();
    if (count < 1)
        return;
    // The added entries are taken off from the last one down and built anew, because a link
    // changes both their wording and their number.
    while (mAddressBook.GetNbOfItems() > mAddressBookFixed)
        mAddressBook.DeleteItem(mAddressBook.GetNbOfItems());
    unsigned char name[256];
    unsigned char text[256];
    for (short n = 1; n <= count; ++n) {
        mDirectories.GetResourceName(mDirectories.GetNthResource(n, true), name);
        CPStrInsertVar(CPStrGet(kAddressBookEntriesList, kSearchEntry, text), 1, name);
        mAddressBook.AddItem(text);
    }
    // The null entry takes up a place in the menu, which AddressBookChosen allows for with its n +
    // 1.
    mAddressBook.AddItem(nullptr);
    for (short n = 1; n <= count; ++n) {
        const short id = mDirectories.GetNthResource(n, true);
        mDirectories.GetResourceName(id, name);
        // The linked directory offers to modify its entry, the others to add one. AddOrModifyIn
        // makes the same choice by comparing the id with mLinkedID.
        CPStrGet(kAddressBookEntriesList, id == mLinkedID ? kModifyEntry : kAddEntry, text);
        mAddressBook.AddItem(CPStrInsertVar(text, 1, name));
    }
    unsigned char title[256];
    // Starting from the plain title on each pass keeps directory names from piling up in it.
    CPStrCopy(mTitle, title);
    if (mLinkedID != 0) {
        mDirectories.GetResourceName(mLinkedID, name);
        mAddressBook.AddItem(nullptr);
        mAddressBook.AddItem(CPStrInsertVar(CPStrGet(kAddressBookEntriesList, kUpdateEntry, text), 1, name));
        mAddressBook.AddItem(CPStrInsertVar(CPStrGet(kAddressBookEntriesList, kBreakEntry, text), 1, name));
        // The first byte, 2, is the length of the two characters that follow, a space and a
        // parenthesis.
        const unsigned char open[] = "\x02 (";
        CPStrConcat(title, open, 255);
        CPStrConcat(title, name, 255);
        CPStrConcat(title, ')');
    }
    unsigned char current[256];
    if (!SamePascal(mDialog.GetTitle(current), title))
        mDialog.SetTitle(title);
}

void TiersDialog::AddressBookChosen()
{
    const short chosen = mAddressBook.GetValue();
    unsigned char entryTitle[256] = {0};
    mAddressBook.GetItem(chosen, entryTitle);
    // Entry 1 is the title; the search entries follow it at 2 to n + 1.
    const short n = mDirectories.GetResourcesCount();
    // Each subtraction moves to the next block, the separator included. With 3 directories,
    // entries 2 to 4 search, 6 to 8 add or modify, 10 updates and 11 breaks the link. Entry 7
    // gives search = 6, then add = 6 - 4 = 2, the second directory. Separators 5 and 9 match no
    // branch.
    const short search = static_cast<short>(chosen - 1);
    const short add = static_cast<short>(search - (n + 1));
    const short other = static_cast<short>(add - (n + 1));
    // The flag passed to GetNthResource has to be the one used when the menu was built, or the nth
    // entry would stand for another directory.
    if (n >= 1 && search >= 1 && search <= n)
        SearchIn(mDirectories.GetNthResource(search, true), entryTitle);
    else if (n >= 1 && add >= 1 && add <= n)
        AddOrModifyIn(mDirectories.GetNthResource(add, true));
    else if (n >= 1 && mLinkedID != 0 && other == 1)
        UpdateFromLink();
    else if (n >= 1 && mLinkedID != 0 && other == 2)
        BreakLink();
    // The pop-up serves as a menu of commands, so it returns to its title after each one and no
    // choice stays selected.
    mAddressBook.SetValue(1);
}

bool TiersDialog::ReadDirectory(short id, ORVExternLink* link, unsigned char* name)
{
    // An id of 0 means no link. On false the callers return without changing fields or link.
    if (id == 0 || !mDirectories.ReadResource(id, link, sizeof *link))
        return false;
    mDirectories.GetResourceName(id, name);
    return true;
}

void TiersDialog::SearchIn(short id, const unsigned char* entryTitle)
{
    ORVExternLink link;
    unsigned char name[256];
    if (!ReadDirectory(id, &link, name))
        return;
    CPAddressBookCode kind = 0;
    UserTiers found;
    // Without a chosen party, the fields and the link stay as they are.
    if (!ORVProChooseTiersInAddressBook(mGroup, link, name, entryTitle, &kind, mPersonID, mCompanyID, &found))
        return;
    PutTexts(kContactTexts, std::size(kContactTexts), found);
    PutTexts(kBillingTexts, std::size(kBillingTexts), found);
    PutTexts(kCompanyTexts, std::size(kCompanyTexts), found);
    // This has to follow the billing texts, since the name is taken from the fields just filled.
    NameFromBilling(kind == kABCompany);
    mLinkedID = id;
    // A linked party is not generic. Left ticked, the box would make Refresh disable the pop-up
    // that manages the link.
    if (mLinkedID != 0)
        mGenerique.SetValue(false);
}

void TiersDialog::AddOrModifyIn(short id)
{
    ORVExternLink link;
    unsigned char name[256];
    if (!ReadDirectory(id, &link, name))
        return;
    // The copy carries over what the dialog does not show and takes the rest from the fields, so
    // the external entry gets the current entries while mTiers waits for OK.
    UserTiers record = mTiers;
    ReadFields(record);
    if (id == mLinkedID) {
        ORVProModifyTiersInAddressBook(record, link, name, mPersonID, mCompanyID);
        return;
    }
    // The link is set just when the entry was added. The external entry is written at this point,
    // and cancelling the dialog later has no step that takes it back.
    if (ORVProAddTiersToAddressBook(record, link, name, mPersonID, mCompanyID)) {
        mLinkedID = id;
        NameFromBilling(false);
    }
}

void TiersDialog::UpdateFromLink()
{
    ORVExternLink link;
    unsigned char name[256];
    if (!ReadDirectory(mLinkedID, &link, name))
        return;
    UserTiers found;
    if (!ORVProGetTiersFromAddressBook(link, name, mPersonID, mCompanyID, &found))
        return;
    // Contact and billing texts are replaced, edits made since included. The name, the company
    // numbers and the delivery address stay as they are.
    PutTexts(kContactTexts, std::size(kContactTexts), found);
    PutTexts(kBillingTexts, std::size(kBillingTexts), found);
}

void TiersDialog::BreakLink()
{
    // A length byte of 0 empties an id. The empty ids and the 0 link reach the caller at OK; the
    // external entry is not touched here.
    mPersonID[0] = 0;
    mCompanyID[0] = 0;
    mLinkedID = 0;
    mDialog.SetTitle(mTitle);
}

void TiersDialog::NameFromBilling(bool company)
{
    unsigned char current[256];
    unsigned char newTiers[256];
    unsigned char newClient[256];
    mName.GetText(current);
    CPStrGet(kNewNamesList, kNewTiersEntry, newTiers);
    CPStrGet(kNewNamesList, kNewClientEntry, newClient);
    // A name typed by the user is kept. An empty one, or one still equal to either default name,
    // may be replaced.
    if (current[0] != 0 && !SamePascal(current, newTiers) && !SamePascal(current, newClient))
        return;
    unsigned char text[256];
    Text(kORVTiersBillingSociete).GetText(text);
    // The last name stands in just for a party that is not a company. A company without a billing
    // company name gets an empty name.
    if (!company && text[0] == 0)
        Text(kORVTiersBillingNom).GetText(text);
    mName.SetText(text);
    mName.SelectAllText();
}

}  // namespace

bool ORVTiersDialog(ORVUserInterface& group, unsigned char* name, UserTiers* tiers, bool withAddressBook,
                    unsigned char* personID, unsigned char* companyID, bool focusAccount, short /*decimals*/,
                    bool thousands, Point* position)
{
    // Name and record are required. The two ids may be null: the dialog then starts with empty
    // ones and does not hand them back.
    if (!name || !tiers)
        return false;
    TiersDialog dialog(group, name, *tiers, withAddressBook, personID, companyID, focusAccount, thousands, position);
    return dialog.Run(name, personID, companyID);
}
