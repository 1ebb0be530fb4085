/*
 * Carries a third party between its UserTiers record and an address book: an entry is read into
 * the party, the party's entries are added or modified, and events are noted on them. A party is
 * held as a person entry, a company entry, or one of each linked together; the book's kind and the
 * names filled in the party decide which. The ORVPro functions that take a CPAddressBook work on a
 * book that is already open, while the service opens the book of a directory link first and tells
 * the user when an add or a modification fails. Person and company ids tie the party to its
 * entries, so a modification can also change the ids it was given. Strings are Pascal strings,
 * with their length in byte 0.
 */
#include "app/business/parties/ORVProTiersAddressBook.h"

#include "app/application/ORVDocumentInterfaces.h"
#include "app/business/records/ORVDirectoryDialog.h"
#include "app/business/records/ORVFindAddressDialog.h"
#include "app/records/ORVExternLink.h"
#include "app/records/ORVUserInterface.h"
#include "app/records/ORVUserTiers.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPResourceSet.h"

#include <cstring>
#include <memory>

namespace {

// The messages of directory links: string list 614.
constexpr short kTiersBookMessages = 614;
// Entries of the list above, each shown by TellBookFailure after the book was opened but the work
// on it failed.
constexpr short kTiersNotAdded = 6;
constexpr short kTiersNotModified = 8;
constexpr short kTiersEventNotAdded = 12;

// Field lengths, in characters.
constexpr short kBookSocieteLength = 31;
constexpr short kBookGenreLength = 15;
constexpr short kBookNameLength = 31;
constexpr short kBookNIILength = 31;
// A full SIRET is these 9 characters followed by the 5 of the establishment; ReadBookSIRET splits
// it with both limits.
constexpr short kBookSIRENLength = 9;
constexpr short kBookEtablissementLength = 5;
constexpr short kBookWebLength = 100;
constexpr short kBookPhoneLength = 30;
constexpr short kBookMailLength = 100;
constexpr short kBookStreetLength = 70;
constexpr short kBookZipLength = 8;
constexpr short kBookCityLength = 30;
constexpr short kBookCountryLength = 30;

// A null pointer counts as empty, so an optional id can be tested without a check of its own.
bool BookTextEmpty(const unsigned char* text)
{
    return text == nullptr || text[0] == 0;
}

// The entry's property cut to `length`, or empty when the entry lacks it.
void ReadBookProperty(CPAddressBookEntry& entry, CPAddressBookCode property, unsigned char* field, short length)
{
    // Room for the longest Pascal string, 255 characters and the length byte; the cut to the
    // field's length comes in the copy below.
    unsigned char value[256] = {0};
    if (!entry.GetProperty(property, value))
        value[0] = 0;
    CPStrCopy(value, field, length);
}

// Same rule as ReadBookProperty, for one postal address of an entry: a property that is lacking
// empties the field, so no part of a former address stays behind.
void ReadBookAddressProperty(CPAddressBookAddress& address, CPAddressBookCode property, unsigned char* field,
                             short length)
{
    unsigned char value[256] = {0};
    if (!address.GetProperty(property, value))
        value[0] = 0;
    CPStrCopy(value, field, length);
}

// From the entry's phones of these types, in the entry's order, each into
// its field only while that is empty.
void ReadBookPhones(CPAddressBookEntry& entry, const CPAddressBookCode (&types)[3], unsigned char* const (&fields)[3])
{
    const long count = entry.GetNbOfPhoneNumbers();
    for (long n = 1; n <= count; ++n) {
        CPAddressBookCode type = 0;
        unsigned char label[256] = {0};
        unsigned char number[256] = {0};
        if (!entry.GetNthPhoneNumber(n, &type, label, number))
            continue;
        // A type of 0 marks an unused place in the table and matches nothing. Since a filled field
        // is skipped, the first number of a type wins: with two work phones, the second is
        // ignored.
        for (std::size_t i = 0; i < 3; ++i)
            if (types[i] != 0 && type == types[i] && fields[i][0] == 0)
                CPStrCopy(number, fields[i], kBookPhoneLength);
    }
}

// The first 'work' mail address, else the first one, into an empty field.
void ReadBookMail(CPAddressBookEntry& entry, unsigned char* email)
{
    // A mail address the party already has is kept, as with the phones.
    if (email[0] != 0)
        return;
    const long count = entry.GetNbOfMailAddresses();
    unsigned char first[256] = {0};
    bool haveFirst = false;
    for (long n = 1; n <= count; ++n) {
        CPAddressBookCode type = 0;
        unsigned char label[256] = {0};
        unsigned char address[256] = {0};
        if (!entry.GetNthMailAddress(n, &type, label, address))
            continue;
        // A work address ends the search at once, even when another was met before it; `first` is
        // used when the loop finds no work address at all.
        if (type == kABWork) {
            CPStrCopy(address, email, kBookMailLength);
            return;
        }
        if (!haveFirst) {
            CPStrCopy(address, first);
            haveFirst = true;
        }
    }
    if (haveFirst)
        CPStrCopy(first, email, kBookMailLength);
}

// A SIRET of more than 5 characters, when neither the SIREN nor the
// establishment came: the SIREN its first characters (all but 4, at most
// 9), the establishment its last 5.
void ReadBookSIRET(CPAddressBookEntry& entry, UserTiers& tiers)
{
    unsigned char siret[256] = {0};
    // Either number being present is enough to leave both alone, so the parts of two different
    // sources are not mixed. This test needs the SIREN and establishment properties to have been
    // read already.
    if (tiers.siren[0] != 0 || tiers.etablissement[0] != 0 || !entry.GetProperty(kABSIRET, siret) || siret[0] <= 5)
        return;
    const short length = siret[0];
    // With 14 characters, 14 - 4 is 10, cut to 9: the SIREN is characters 1 to 9. The
    // establishment starts at 14 - 5 + 1 = 10 and takes characters 10 to 14.
    const short sirenLength = static_cast<short>(length - 4 < kBookSIRENLength ? length - 4 : kBookSIRENLength);
    CPStrCopy(siret, 1, tiers.siren, sirenLength);
    CPStrCopy(siret, static_cast<short>(length - kBookEtablissementLength + 1), tiers.etablissement,
              kBookEtablissementLength);
}

// Fills the party from an entry. The properties read by ReadBookProperty replace what the party
// had, emptying a field the entry lacks; phones and mail fill empty fields only, and the billing
// address is left as it was when the entry has none. `withGenre` false keeps the party's own
// genre.
void ReadBookEntry(CPAddressBookEntry& entry, bool withGenre, UserTiers& tiers)
{
    FactureAddress& billing = tiers.facturation;
    ReadBookProperty(entry, kABCompanyName, billing.societe, kBookSocieteLength);
    if (withGenre)
        ReadBookProperty(entry, kABGenre, tiers.genre, kBookGenreLength);
    ReadBookProperty(entry, kABFirstName, tiers.prenom, kBookNameLength);
    ReadBookProperty(entry, kABLastName, tiers.nom, kBookNameLength);
    ReadBookProperty(entry, kABVATNumber, tiers.nii, kBookNIILength);
    ReadBookProperty(entry, kABSIREN, tiers.siren, kBookSIRENLength);
    ReadBookProperty(entry, kABEstablishment, tiers.etablissement, kBookEtablissementLength);
    // After the two separate numbers, because the SIRET stands in for them only when both are
    // empty.
    ReadBookSIRET(entry, tiers);
    ReadBookProperty(entry, kABWebAddress, tiers.web, kBookWebLength);
    // Without a company the bill goes to the person, so the names are copied into the billing
    // address too. With a company the billing names are not touched.
    if (billing.societe[0] == 0) {
        CPStrCopy(tiers.prenom, billing.prenom, kBookNameLength);
        CPStrCopy(tiers.nom, billing.nom, kBookNameLength);
    }
    // Work numbers first, then home numbers for what is still empty: an entry with a home phone
    // and a work fax gives both, and a home phone does not displace a work phone. The mobile has
    // no home counterpart, hence the 0 in the second call.
    ReadBookPhones(entry, {kABWork, kABWorkFax, kABMobile}, {tiers.telephone, tiers.fax, tiers.portable});
    ReadBookPhones(entry, {kABHome, kABHomeFax, 0}, {tiers.telephone, tiers.fax, tiers.portable});
    ReadBookMail(entry, tiers.email);
    std::unique_ptr<CPAddressBookAddress> address;
    // The first address is the one taken, and ModifyBookEntry writes back to that same one.
    if (entry.GetNbOfAddresses() > 0 && entry.GetNthAddress(1, &address) && address) {
        ReadBookAddressProperty(*address, kABStreet, billing.adresse1, kBookStreetLength);
        ReadBookAddressProperty(*address, kABStreet2, billing.adresse2, kBookStreetLength);
        ReadBookAddressProperty(*address, kABZip, billing.cp, kBookZipLength);
        ReadBookAddressProperty(*address, kABCity, billing.ville, kBookCityLength);
        ReadBookAddressProperty(*address, kABCountry, billing.pays, kBookCountryLength);
    }
}

// The entry of an id, owned by the caller; null when there is none.
std::unique_ptr<CPAddressBookEntry> FindBookEntry(CPAddressBook& book, const unsigned char* id)
{
    CPAddressBookRef ref = 0;
    std::unique_ptr<CPAddressBookEntry> entry;
    // An empty id, an id the book does not know, a zero reference and an entry that cannot be read
    // all end the same way, so callers have a single null to test.
    if (BookTextEmpty(id) || !book.GetEntryRef(id, &ref) || ref == 0 || !book.GetEntry(ref, &entry))
        return nullptr;
    return entry;
}

// The reference of an id, without reading the entry. *ref is set to 0 before anything else, so an
// empty id leaves no old reference in it.
bool BookRefOf(CPAddressBook& book, const unsigned char* id, CPAddressBookRef* ref)
{
    *ref = 0;
    return !BookTextEmpty(id) && book.GetEntryRef(id, ref) && *ref != 0;
}

// Sets the postal lines from the billing address. Flushing is left to the caller, which needs its
// result.
void WriteBookAddress(const UserTiers& tiers, CPAddressBookAddress& address)
{
    const FactureAddress& billing = tiers.facturation;
    address.SetProperty(kABCountry, billing.pays);
    address.SetProperty(kABCity, billing.ville);
    address.SetProperty(kABStreet, billing.adresse1);
    address.SetProperty(kABStreet2, billing.adresse2);
    address.SetProperty(kABZip, billing.cp);
}

// The kind, the properties, the phones and the work mail of the party; a
// company entry gets the company numbers, and when modified, empty names.
void WriteBookEntry(const UserTiers& tiers, CPAddressBookEntry& entry, CPAddressBookCode kind, bool modifying)
{
    // A Pascal string of length 0, written to clear a property.
    static const unsigned char kEmpty[1] = {0};
    entry.SetKind(kind);
    // Written for a person too, so a person entry carries the name of the party's company when
    // there is one.
    entry.SetProperty(kABCompanyName, tiers.facturation.societe);
    if (kind == kABPerson) {
        entry.SetProperty(kABGenre, tiers.genre);
        entry.SetProperty(kABFirstName, tiers.prenom);
        entry.SetProperty(kABLastName, tiers.nom);
    } else {
        // An existing entry may have been a person before its kind was changed, and would
        // otherwise keep that person's names beside the company's. A new entry has none to clear.
        if (modifying) {
            entry.SetProperty(kABGenre, kEmpty);
            entry.SetProperty(kABFirstName, kEmpty);
            entry.SetProperty(kABLastName, kEmpty);
        }
        entry.SetProperty(kABVATNumber, tiers.nii);
        entry.SetProperty(kABSIREN, tiers.siren);
        entry.SetProperty(kABEstablishment, tiers.etablissement);
    }
    entry.SetProperty(kABWebAddress, tiers.web);
    entry.SetPhoneNumber(kABWork, tiers.telephone);
    entry.SetPhoneNumber(kABWorkFax, tiers.fax);
    entry.SetPhoneNumber(kABMobile, tiers.portable);
    entry.SetMailAddress(kABWork, tiers.email);
}

// Creates an entry of `kind` and gives its id in `id`, which must have room for a Pascal string.
// On failure `id` is emptied, so the caller does not keep a tie to an entry reported as not added.
bool AddBookEntry(const UserTiers& tiers, CPAddressBook& book, CPAddressBookCode kind, unsigned char* id)
{
    bool result = false;
    std::unique_ptr<CPAddressBookEntry> entry;
    if (book.AddEntry(kind, &entry) && entry) {
        WriteBookEntry(tiers, *entry, kind, false);
        // The entry is flushed before its id is asked for and before an address is attached to it.
        if (entry->Flush()) {
            entry->GetID(id);
            result = true;
            std::unique_ptr<CPAddressBookAddress> address;
            // A book that gives no address object does not make the add fail: the result stays
            // true from the entry's flush. Once there is an address, its flush decides.
            if (entry->AddAddress(kind == kABPerson ? kABWork : kABOffice, &address) && address) {
                WriteBookAddress(tiers, *address);
                result = address->Flush();
            }
        }
    }
    if (!result)
        id[0] = 0;
    // An entry without an id could not be found again, so it counts as not added.
    return result && id[0] != 0;
}

// Rewrites the entry of `id` as `kind`, then its first address. False when the id leads to no
// entry; none is created in its place.
bool ModifyBookEntry(const UserTiers& tiers, CPAddressBook& book, CPAddressBookCode kind, const unsigned char* id)
{
    std::unique_ptr<CPAddressBookEntry> entry = FindBookEntry(book, id);
    if (!entry)
        return false;
    WriteBookEntry(tiers, *entry, kind, true);
    if (!entry->Flush())
        return false;
    std::unique_ptr<CPAddressBookAddress> address;
    // An entry without a readable first address gets a new one. If the book cannot add it, the
    // modification still counts as done, since the entry itself is already flushed.
    if (!(entry->GetNbOfAddresses() > 0 && entry->GetNthAddress(1, &address) && address)) {
        address.reset();
        if (!entry->AddAddress(kABOffice, &address) || !address)
            return true;
    }
    WriteBookAddress(tiers, *address);
    return address->Flush();
}

// Ties a person to a company. When either id is empty or unknown to the book, nothing is linked
// and the caller is not told.
void LinkBookEntries(CPAddressBook& book, const unsigned char* personID, const unsigned char* companyID)
{
    CPAddressBookRef company = 0;
    CPAddressBookRef person = 0;
    if (BookRefOf(book, companyID, &company) && BookRefOf(book, personID, &person))
        book.LinkEntries(company, person);
}

// The party's kind as the book can hold it: a book whose entries are
// either a person or a company keeps a person for both.
CPAddressBookCode TiersKindIn(CPAddressBookCode bookKind, const UserTiers& tiers)
{
    // A party with both a name and a company gives kABPersonsAndCompanies, which becomes kABPerson
    // in a person-or-company book. A party with neither stays 0.
    const CPAddressBookCode kind = ORVProTiersKind(tiers);
    return bookKind == kABPersonOrCompany && kind == kABPersonsAndCompanies ? kABPerson : kind;
}

// Both tests accept kABPersonsAndCompanies, so such a party passes as a person and as a company; a
// kind of 0 passes neither.
bool IsPersonKind(CPAddressBookCode kind)
{
    return kind == kABPerson || kind == kABPersonsAndCompanies;
}

bool IsCompanyKind(CPAddressBookCode kind)
{
    return kind == kABCompany || kind == kABPersonsAndCompanies;
}

// Builds the text "date - note" in `comment`, which needs 256 bytes: both joins stop at 255
// characters. A null note leaves the date and the dash. Returns `comment` itself.
unsigned char* EventComment(CPDate date, const unsigned char* note, unsigned char* comment)
{
    // The first byte is the Pascal length, 3, for the space, the dash and the space.
    static const unsigned char kDash[] = "\x03 - ";
    CPDateToStr(date, comment);
    CPStrConcat(comment, kDash, 255);
    if (note)
        CPStrConcat(comment, note, 255);
    return comment;
}

// The comment put before the entry's; false in *found when the book has
// no such entry.
bool CommentBookEntry(CPAddressBook& book, const unsigned char* id, const unsigned char* comment, bool* found)
{
    std::unique_ptr<CPAddressBookEntry> entry = FindBookEntry(book, id);
    *found = entry != nullptr;
    if (!entry)
        return false;
    // Added to the entry's comments rather than set as a property, so earlier notes stay.
    entry->AddComment(comment, true);
    return entry->Flush();
}

// By directory ---------------------------------------------------------------------

// "... dans ^1." of list 614 with the directory's name.
void TellBookFailure(short entry, const unsigned char* name)
{
    unsigned char text[256];
    // Stays empty for a null name, so the variable in the message is replaced in either case.
    unsigned char directory[256] = {0};
    if (name)
        CPStrCopy(name, directory, 255);
    CPStrGet(kTiersBookMessages, entry, text);
    CPStrInsertVar(text, 1, directory);
    CPMessageDialog(text);
}

// The directory's book, open; its password is the one filed for the
// directory of that name in `group`, when the group has it.
std::unique_ptr<CPAddressBook> OpenTiersBook(const ORVExternLink& link, const unsigned char* name,
                                             ORVUserInterface* group)
{
    unsigned char key[256] = {0};
    // The group may be null, and a directory it has not filed is opened with an empty key.
    if (group && name && group->GetExternLinks().ResourceExists(name)) {
        const short id = group->GetExternLinks().GetResourceID(name);
        if (!ORVDirectorySecretKey(*group, id, key))
            key[0] = 0;
    }
    std::unique_ptr<CPAddressBook> book;
    if (!link.OpenAddressBook(name, key, &book))
        return nullptr;
    return book;
}

// The link-based side of the functions below: each method opens the book for one call and closes
// over it with a unique_ptr, so nothing is kept between calls. A book that does not open gives
// false without a message from here. Choosing takes the password from the group passed in, the
// other methods from gUserPrefs.
class TiersAddressBookService : public ORVProAddressBookService {
public:
    bool ChooseTiers(ORVUserInterface& group, ORVExternLink& link, const unsigned char* name,
                     const unsigned char* title, CPAddressBookCode* kind, unsigned char* personID,
                     unsigned char* companyID, UserTiers* tiers) override
    {
        std::unique_ptr<CPAddressBook> book = OpenTiersBook(link, name, &group);
        // A false here can simply be a cancelled choice, so no failure message follows.
        return book && ORVProChooseTiersInAddressBook(group, *book, title, kind, personID, companyID, tiers);
    }
    bool GetTiers(ORVExternLink& link, const unsigned char* name, unsigned char* personID, unsigned char* companyID,
                  UserTiers* tiers) override
    {
        std::unique_ptr<CPAddressBook> book = OpenTiersBook(link, name, gUserPrefs);
        return book && ORVProGetTiersFromAddressBook(*book, personID, companyID, tiers);
    }
    bool AddTiers(UserTiers& tiers, ORVExternLink& link, const unsigned char* name, unsigned char* personID,
                  unsigned char* companyID) override
    {
        std::unique_ptr<CPAddressBook> book = OpenTiersBook(link, name, gUserPrefs);
        if (!book)
            return false;
        if (ORVProAddTiersToAddressBook(tiers, *book, personID, companyID))
            return true;
        TellBookFailure(kTiersNotAdded, name);
        return false;
    }
    bool ModifyTiers(UserTiers& tiers, ORVExternLink& link, const unsigned char* name, unsigned char* personID,
                     unsigned char* companyID) override
    {
        std::unique_ptr<CPAddressBook> book = OpenTiersBook(link, name, gUserPrefs);
        if (!book)
            return false;
        if (ORVProModifyTiersInAddressBook(tiers, *book, personID, companyID))
            return true;
        TellBookFailure(kTiersNotModified, name);
        return false;
    }
};

}  // namespace

// The kind the party's own fields call for: `nom` makes a person, the billing company name a
// company. A first name alone counts for nothing, and a party with neither gives 0, which the add
// functions treat as nothing to add.
CPAddressBookCode ORVProTiersKind(const UserTiers& tiers)
{
    const bool person = tiers.nom[0] != 0;
    const bool company = tiers.facturation.societe[0] != 0;
    if (person && company)
        return kABPersonsAndCompanies;
    if (person)
        return kABPerson;
    return company ? kABCompany : 0;
}

// Lets the user pick an entry, fills the party from it and gives the entry's kind and ids. All
// four output pointers are required; `prompt` may be null.
bool ORVProChooseTiersInAddressBook(ORVUserInterface& group, CPAddressBook& book, const unsigned char* prompt,
                                    CPAddressBookCode* kind, unsigned char* personID, unsigned char* companyID,
                                    UserTiers* tiers)
{
    if (!kind || !personID || !companyID || !tiers)
        return false;
    CPAddressBookRef ref = 0;
    // The book's own selection comes first; the program's search dialog takes over when it returns
    // false, and a false from that dialog ends the choice.
    if (!book.SelectEntry(kABPersonsAndCompanies, &ref)) {
        // A group that is no user document has no enumeration position, so the cast gives null and
        // the dialog starts from a default point.
        const auto* document = dynamic_cast<const ORVUserDocumentInterface*>(&group);
        Point position = document ? document->GetEnumerationPos() : Point{};
        static const unsigned char kNoPrompt[1] = {0};
        if (!ORVFindAddressDialog(prompt ? prompt : kNoPrompt, group, book, &ref, &position))
            return false;
    }
    std::unique_ptr<CPAddressBookEntry> entry;
    if (!book.GetEntry(ref, &entry) || !entry)
        return false;
    // The party is filled before the kind is tested, so a caller must not take a false result to
    // mean that `tiers` is unchanged.
    ReadBookEntry(*entry, true, *tiers);
    *kind = entry->GetKind();
    // A company entry has no person with it, and the old person id is cleared for the same reason
    // as the company id below.
    if (*kind == kABCompany) {
        personID[0] = 0;
        entry->GetID(companyID);
        return true;
    }
    if (*kind == kABPerson) {
        entry->GetID(personID);
        // A company id left from another entry, or from another book, would
        // tie the party to an entry it was not chosen with.
        if (book.GetKind() != kABPersonAndCompany || !entry->GetProperty(kABCompanyID, companyID))
            companyID[0] = 0;
        return true;
    }
    return false;
}

// Refreshes the party from its entry. The person's entry is preferred and the company's is read
// when there is no person id. The genre is not read, unlike when an entry is chosen.
bool ORVProGetTiersFromAddressBook(CPAddressBook& book, const unsigned char* personID, const unsigned char* companyID,
                                   UserTiers* tiers)
{
    if (!tiers)
        return false;
    std::unique_ptr<CPAddressBookEntry> entry = FindBookEntry(book, BookTextEmpty(personID) ? companyID : personID);
    if (!entry)
        return false;
    ReadBookEntry(*entry, false, *tiers);
    return true;
}

bool ORVProAddPersonToAddressBook(const UserTiers& tiers, CPAddressBook& book, unsigned char* personID)
{
    return personID && AddBookEntry(tiers, book, kABPerson, personID);
}

bool ORVProAddCompanyToAddressBook(const UserTiers& tiers, CPAddressBook& book, unsigned char* companyID)
{
    return companyID && AddBookEntry(tiers, book, kABCompany, companyID);
}

// Adds the entries that the book can hold and the party calls for. For a party with a name and a
// company, a company book gets the company, a person book the person, a person-or-company book the
// person alone, and a person-and-company book both, linked. False also when nothing was called
// for.
bool ORVProAddTiersToAddressBook(const UserTiers& tiers, CPAddressBook& book, unsigned char* personID,
                                 unsigned char* companyID)
{
    if (!personID || !companyID)
        return false;
    const CPAddressBookCode bookKind = book.GetKind();
    const CPAddressBookCode kind = TiersKindIn(bookKind, tiers);
    bool withCompany = false;
    bool withPerson = false;
    if (bookKind == kABCompany) {
        withCompany = IsCompanyKind(kind);
    } else if (bookKind == kABPerson) {
        withPerson = IsPersonKind(kind);
    } else if (bookKind == kABPersonOrCompany) {
        withCompany = kind == kABCompany;
        withPerson = kind == kABPerson;
    } else if (bookKind == kABPersonAndCompany) {
        withCompany = IsCompanyKind(kind);
        withPerson = IsPersonKind(kind);
    }
    if (withCompany) {
        // An id is cleared just before its own entry is added; the id of a kind that is not added
        // keeps its value.
        companyID[0] = 0;
        if (!ORVProAddCompanyToAddressBook(tiers, book, companyID))
            return false;
    }
    if (withPerson) {
        personID[0] = 0;
        if (!ORVProAddPersonToAddressBook(tiers, book, personID))
            return false;
    }
    // Linking looks both entries up by id, so it has to wait until both adds have succeeded.
    if (withCompany && withPerson)
        LinkBookEntries(book, personID, companyID);
    return withCompany || withPerson;
}

bool ORVProModifyPersonInAddressBook(const UserTiers& tiers, CPAddressBook& book, const unsigned char* personID)
{
    return ModifyBookEntry(tiers, book, kABPerson, personID);
}

bool ORVProModifyCompanyInAddressBook(const UserTiers& tiers, CPAddressBook& book, const unsigned char* companyID)
{
    return ModifyBookEntry(tiers, book, kABCompany, companyID);
}

// Brings the party's entries up to date, adding a missing one when the book links persons and
// companies. The ids may be moved or filled in, so the caller must keep what comes back. False
// when there was no entry to work on.
bool ORVProModifyTiersInAddressBook(const UserTiers& tiers, CPAddressBook& book, unsigned char* personID,
                                    unsigned char* companyID)
{
    if (!personID || !companyID)
        return false;
    const CPAddressBookCode bookKind = book.GetKind();
    const CPAddressBookCode kind = TiersKindIn(bookKind, tiers);
    const bool either = bookKind == kABPersonOrCompany;
    const bool linking = bookKind == kABPersonAndCompany;
    // In a person-or-company book one entry serves either kind, so when the party changes kind its
    // id moves to the other side. A party saved with person id P and empty company id, now with a
    // company name alone, ends with company id P and no person id; the entry is then modified as a
    // company.
    if (either && kind == kABCompany && personID[0] != 0 && companyID[0] == 0) {
        CPStrCopy(personID, companyID);
        personID[0] = 0;
    } else if (either && kind == kABPerson && personID[0] == 0 && companyID[0] != 0) {
        CPStrCopy(companyID, personID);
        companyID[0] = 0;
    }
    bool ran = false;
    bool result = false;
    if (bookKind == kABCompany || linking || (either && kind == kABCompany)) {
        if (companyID[0] != 0) {
            ran = true;
            result = ORVProModifyCompanyInAddressBook(tiers, book, companyID);
        } else if (linking && IsCompanyKind(kind)) {
            ran = true;
            result = ORVProAddCompanyToAddressBook(tiers, book, companyID);
        }
        if (ran && !result)
            return false;
    }
    // In a person-or-company book this is the complement of the company test above, so one of the
    // two steps is taken and not both. A party of kind 0 comes here.
    if (bookKind == kABPerson || linking || (either && kind != kABCompany)) {
        bool personRan = false;
        if (personID[0] != 0) {
            personRan = true;
            result = ORVProModifyPersonInAddressBook(tiers, book, personID);
        } else if (linking && IsPersonKind(kind)) {
            personRan = true;
            result = ORVProAddPersonToAddressBook(tiers, book, personID);
        }
        if (personRan && !result)
            return false;
        // Done after a modification as well as an add, so a company entry added just above is tied
        // to a person that was already in the book.
        if (personRan && personID[0] != 0 && companyID[0] != 0)
            LinkBookEntries(book, personID, companyID);
        ran = ran || personRan;
    }
    // A failed step has already returned, so `result` is that of the last step run.
    return ran && result;
}

// Notes an event for the party. A book that can hold events gets one with its date, type, note,
// amount and the ids; otherwise the date and note are put in the comments of the party's entries,
// where the type and amount do not appear.
bool ORVProAddEventToTiersInAddressBook(CPAddressBook& book, const unsigned char* /*bookName*/,
                                        const unsigned char* /*tiersName*/, const unsigned char* personID,
                                        const unsigned char* companyID, CPDate date, const unsigned char* type,
                                        const unsigned char* note, double amount)
{
    static const unsigned char kEmpty[1] = {0};
    std::unique_ptr<CPAddressBookEvent> event;
    if (book.AddEvent(&event) && event) {
        unsigned char text[256];
        event->SetProperty(kABEventDate, CPDateToStr(date, text));
        event->SetProperty(kABEventType, type ? type : kEmpty);
        event->SetProperty(kABEventNote, note ? note : kEmpty);
        event->SetProperty(kABEventAmount, MacNumToStr(amount, text, 2, false));
        // An empty id is left out of the event, so a party with one entry is tied to that entry
        // alone.
        if (!BookTextEmpty(companyID))
            event->SetProperty(kABEventCompany, companyID);
        if (!BookTextEmpty(personID))
            event->SetProperty(kABEventPerson, personID);
        return event->Flush();
    }
    unsigned char comment[256];
    EventComment(date, note, comment);
    bool result = false;
    // The company's entry comes first, then the person's. Empty ids are passed over, and two empty
    // ids give false; an id whose entry is gone stops the loop, so the person's entry is not
    // reached after a missing company.
    for (const unsigned char* id : {companyID, personID}) {
        if (BookTextEmpty(id))
            continue;
        bool found = false;
        result = CommentBookEntry(book, id, comment, &found);
        if (!found)
            return false;
    }
    return result;
}

// The same for a directory link: opens its book, and tells the user when the event could not be
// noted. A book that does not open gives false with no message from here.
bool ORVProAddEventToTiersInAddressBook(ORVExternLink& link, const unsigned char* bookName,
                                        const unsigned char* tiersName, const unsigned char* personID,
                                        const unsigned char* companyID, CPDate date, const unsigned char* type,
                                        const unsigned char* note, double amount)
{
    std::unique_ptr<CPAddressBook> book = OpenTiersBook(link, bookName, gUserPrefs);
    if (!book)
        return false;
    if (ORVProAddEventToTiersInAddressBook(*book, bookName, tiersName, personID, companyID, date, type, note,
                                           amount))
        return true;
    TellBookFailure(kTiersEventNotAdded, bookName);
    return false;
}

ORVProAddressBookService& ORVProTheTiersAddressBookService()
{
    // Made on the first call and shared by all callers afterwards; it has no fields, so the calls
    // share no state through it.
    static TiersAddressBookService service;
    return service;
}
