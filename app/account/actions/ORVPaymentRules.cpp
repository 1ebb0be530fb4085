/*
 * Holds the rules and lookups shared by the payment check and the file writers. Operations are
 * read from the store by position and joined to their third party through a caching resolver,
 * which gives the list of payments. The SEPA part normalises IBANs, names, references and amounts,
 * then validates them. A failing test fills the caller's message and answers false, so callers can
 * return its result directly. Texts are length-prefixed strings: byte 0 is the length and the
 * characters start at 1.
 */
#include "app/account/actions/ORVPaymentRules.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <string_view>

#include "app/account/document/ORVAccountSettings.h"
#include "app/account/document/ORVCompteAccess.h"
#include "app/account/document/ORVCompteStore.h"
#include "app/records/ORVUserInterface.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPDefines.h"
#include "framework/core/CPStringUtils.h"
#include "system/UnicodeText.h"

namespace {

// Compared with the length byte of the stored name.
constexpr int kMaximumNameLength = 140;
constexpr int kMaximumMandatLength = 35;
// The reference goes whole into the 35-character message id after "-".
constexpr int kMaximumReferenceLength = 34;

// Plain ASCII ranges, so an accented letter is refused whatever the locale.
bool IsUpper(unsigned char c)
{
    return c >= 'A' && c <= 'Z';
}
bool IsDigit(unsigned char c)
{
    return c >= '0' && c <= '9';
}
bool IsLetterOrDigit(unsigned char c)
{
    return IsUpper(c) || IsDigit(c) || (c >= 'a' && c <= 'z');
}

// Trims a copy because the argument is const; a text made only of spaces counts as blank.
bool BlankAfterTrim(const unsigned char* text)
{
    unsigned char copy[256];
    CPStrCopy(text, copy);
    return CPStrRemoveSpaces(copy)[0] == 0;
}

bool IsSepaIdentifierCharacter(char c)
{
    return IsLetterOrDigit(static_cast<unsigned char>(c)) ||
           std::string_view("/-?:().,'+ ").find(c) != std::string_view::npos;
}

// The text's letters without accents; empty, false, when a character has
// no place in an identifier or a "/" stands where it may not.
bool AsSepaIdentifier(const unsigned char* text, std::string* ascii)
{
    *ascii = LatinToAsciiText(CPPStringToUtf8(text));
    // An empty text is valid here, so callers that need a value test for it themselves. "A/B"
    // passes, while "/AB", "AB/" and "A//B" are refused.
    const bool valid = std::all_of(ascii->begin(), ascii->end(), IsSepaIdentifierCharacter) &&
                       (ascii->empty() || (ascii->front() != '/' && ascii->back() != '/')) &&
                       ascii->find("//") == std::string::npos;
    if (!valid)
        ascii->clear();
    return valid;
}

// The refusal of an identifier: the message names it (`label`, its "^1"
// given `owner`) and shows the text as given.
bool FailSepaIdentifier(short label, const unsigned char* owner, const unsigned char* text, unsigned char* message)
{
    // The message is built in two steps: the label takes the owner as its "^1", then the finished
    // label becomes the "^1" of the general message, whose "^2" is the refused text.
    unsigned char name[256];
    GetPaymentMessage(label, owner, name);
    GetPaymentMessage(kSepaIdentifierCharacters, name, message);
    CPStrInsertVar(message, 2, text);
    return false;
}

}  // namespace

// A null `value` skips the insertion, for messages that name nothing. Returns `out` so that the
// call can be nested.
unsigned char* GetPaymentMessage(short index, const unsigned char* value, unsigned char* out)
{
    CPStrGet(kPaymentMessagesList, index, out);
    if (value)
        CPStrInsertVar(out, 1, value);
    return out;
}

bool PaymentRIBIsEmpty(const UserTiers& tiers)
{
    unsigned char rib[256];
    return BlankAfterTrim(tiers.GetRIB(rib));
}

// The pointer returned leads into the resolver's own cache, so the resolver must outlive every
// payment that keeps one.
const ORVPaymentTiers* ORVPaymentTiersResolver::Resolve(short id)
{
    // The empty entry is added before anything is read, so each early return below leaves it empty
    // and a later call for the same id answers null without a new lookup.
    auto [entry, added] = mResolved.try_emplace(id);
    if (!added)
        return entry->second ? &*entry->second : nullptr;

    CPResourceSet& tiers = ORVCompteStoreOf(mCompte).GetTiers();
    if (id == 0 || !tiers.ResourceExists(id))
        return nullptr;
    ORVPaymentTiers resolved;
    tiers.GetResourceName(id, resolved.name);
    if (!tiers.ReadResource(id, &resolved.record, sizeof(UserTiers)))
        return nullptr;
    // The account's copy may lack the bank details the group's record has.
    if (PaymentRIBIsEmpty(resolved.record) && gUserPrefs) {
        // The group's set is searched by name, and the id it gives is its own, not the account's
        // `id`. When the read succeeds the whole record is replaced, not just its bank details;
        // otherwise the account's record stays.
        CPResourceSet& group = gUserPrefs->GetTiers();
        if (group.ResourceExists(resolved.name)) {
            UserTiers record;
            if (group.ReadResource(group.GetResourceID(resolved.name), &record, sizeof(UserTiers)))
                resolved.record = record;
        }
    }
    entry->second = resolved;
    return &*entry->second;
}

// Walks the store once, whatever the number of lines. Positions that are no longer stored are
// simply missing from the result, and callers must expect that.
std::map<unsigned int, Operation> ReadLineOperations(ORVCompte& compte, const CPArray_T<ListDataItem>& lines)
{
    // A set, so that a position named twice counts once. With lines at 12, 12 and 40 it holds two
    // positions, and the walk below can stop at the second match; duplicates counted twice would
    // make it run to the end.
    std::set<unsigned int> wanted;
    for (unsigned int index = 1; index <= lines.GetNumItems(); ++index) {
        ListDataItem item;
        lines.GetArrayItem(index, &item);
        if (item.type == kListOperation)
            wanted.insert(LineOperation(item));
    }
    std::map<unsigned int, Operation> operations;
    if (wanted.empty())
        return operations;
    ORVCompteStore& store = ORVCompteStoreOf(compte);
    Operation operation;
    unsigned int position = 0;
    for (bool more = store.GetFirstOperation(&operation, &position); more;
         more = store.GetNextOperation(&operation, &position)) {
        if (wanted.count(position) != 0) {
            operations.emplace(position, operation);
            if (operations.size() == wanted.size())
                break;
        }
    }
    return operations;
}

// Keeps the order of the lines and silently passes over those that cannot be paid: not an
// operation, no longer stored, without a third party or with one that cannot be resolved. Each
// payment holds a copy of the operation but only a pointer to the third party.
std::vector<ORVPayment> CollectPayments(ORVCompte& compte, const CPArray_T<ListDataItem>& lines,
                                        ORVPaymentTiersResolver& resolver)
{
    const std::map<unsigned int, Operation> operations = ReadLineOperations(compte, lines);
    std::vector<ORVPayment> payments;
    for (unsigned int index = 1; index <= lines.GetNumItems(); ++index) {
        ListDataItem item;
        lines.GetArrayItem(index, &item);
        if (item.type != kListOperation)
            continue;
        const auto found = operations.find(LineOperation(item));
        if (found == operations.end() || found->second.tiers == 0)
            continue;
        const ORVPaymentTiers* tiers = resolver.Resolve(found->second.tiers);
        if (!tiers)
            continue;
        payments.push_back({found->first, found->second, tiers});
    }
    return payments;
}

// ---------------------------------------------------------------------------
// SEPA

ORVPaymentFileFormat GetPaymentFileFormat(const ORVCompteBanqueInfos& infos)
{
    return infos.noEmetteur[0] == 13 ? ORVPaymentFileFormat::SepaXml : ORVPaymentFileFormat::Cfonb160;
}

// Expects the text without spaces, since a space fails the character test. The country code must
// be in capitals; letters after the check digits may be in either case.
bool IsValidIBAN(const unsigned char* iban)
{
    const int length = iban[0];
    if (length < 5 || length > 34 || !IsUpper(iban[1]) || !IsUpper(iban[2]) || !IsDigit(iban[3]) || !IsDigit(iban[4]))
        return false;
    for (int i = 5; i <= length; ++i)
        if (!IsLetterOrDigit(iban[i]))
            return false;
    // The country and check digits go to the end, letters count 10 to 35,
    // and the whole number must leave 1 modulo 97.
    int remainder = 0;
    for (int k = 0; k < length; ++k) {
        // Reads from the fifth character and wraps round to the first four. With 22 characters, k
        // = 0 gives iban[5], k = 17 gives iban[22] and k = 18 gives iban[1].
        unsigned char c = iban[(k + 4) % length + 1];
        if (c >= 'a' && c <= 'z')
            c = static_cast<unsigned char>(c - 'a' + 'A');
        // A digit shifts the number by one decimal place, a letter by two. From remainder 5, a "B"
        // (11) gives 511, which leaves 26. Reducing at each step keeps the value below 10,000,
        // where the whole number would overflow any integer type.
        if (IsDigit(c))
            remainder = (remainder * 10 + (c - '0')) % 97;
        else
            remainder = (remainder * 100 + (c - 'A' + 10)) % 97;
    }
    return remainder == 1;
}

bool IsValidBIC(const unsigned char* bic)
{
    const int length = bic[0];
    if (length != 8 && length != 11)
        return false;
    for (int i = 1; i <= 6; ++i)
        if (!IsUpper(bic[i]))
            return false;
    // Location: a letter or 2 to 9, then a letter but O, or a digit.
    if (!(IsUpper(bic[7]) || (bic[7] >= '2' && bic[7] <= '9')))
        return false;
    if (!((IsUpper(bic[8]) && bic[8] != 'O') || IsDigit(bic[8])))
        return false;
    // Checks the three branch characters; with a length of 8 the loop does not run.
    for (int i = 9; i <= length; ++i)
        if (!IsUpper(bic[i]) && !IsDigit(bic[i]))
            return false;
    return true;
}

// The sign is dropped, so -12.50 gives 1250 and the caller must test the direction itself. The
// answer -1 marks an amount that cannot be expressed, which a test for `cents <= 0` refuses along
// with zero.
std::int64_t SepaAmountCents(double amount)
{
    if (!std::isfinite(amount))
        return -1;
    const double rounded = CPArrondi(std::fabs(amount), 2);
    // Keeps the product by 100 within 1e17, well inside 64 bits.
    if (rounded > 1e15)
        return -1;
    // The rounded value is the double nearest to a whole number of cents.
    return std::llround(rounded * 100.0);
}

// The file needs a point whatever the system's settings, so "12,50" becomes "12.50".
unsigned char* SepaAmountText(std::int64_t cents, unsigned char* out)
{
    MacNumToStr(static_cast<double>(cents) / 100.0, out, 2, false);
    const unsigned char decimal = MacGetSystemDecimalChar();
    for (int i = 1; i <= out[0]; ++i)
        if (out[i] == decimal || out[i] == ',')
            out[i] = '.';
    return out;
}

// IBANs are often typed in groups of four; the spaces go so that IsValidIBAN can accept the text.
unsigned char* SepaCompteIBAN(ORVCompte& compte, unsigned char* out)
{
    return CPStrDeleteAll(ORVAccountSettingsOf(compte).GetCompteIBAN(out), ' ');
}

unsigned char* SepaTiersIBAN(const UserTiers& tiers, unsigned char* out)
{
    return CPStrDeleteAll(tiers.GetIBAN(out), ' ');
}

// The company name, or the last name when the company is blank. The result may still be empty,
// which CheckSepaCompte refuses.
unsigned char* SepaSenderName(ORVCompte& compte, unsigned char* out)
{
    ORVUserAddress holder = ORVAccountSettingsOf(compte).UserAddress();
    CPStrRemoveSpaces(CPStrCopy(holder.company, out));
    if (out[0] == 0)
        CPStrRemoveSpaces(CPStrCopy(holder.lastName, out));
    return out;
}

bool CheckSepaCompte(ORVCompte& compte, unsigned char* message)
{
    if (!ORVAccountSettingsOf(compte).IsCompteEuro())
        return FailPaymentCheck(kSepaNotEuro, nullptr, message);
    unsigned char text[256];
    if (SepaSenderName(compte, text)[0] == 0)
        return FailPaymentCheck(kSepaNoSenderName, nullptr, message);
    if (!IsValidIBAN(SepaCompteIBAN(compte, text)))
        return FailPaymentCheck(kSepaCompteIBAN, nullptr, message);
    ORVCompteBanqueInfos bank = ORVAccountSettingsOf(compte).BanqueInfos();
    if (!IsValidBIC(bank.bic))
        return FailPaymentCheck(kSepaCompteBIC, nullptr, message);
    return true;
}

// `out` is written only on success and `message` only on failure.
bool SepaReferenceIdentifier(const unsigned char* reference, unsigned char* out, unsigned char* message)
{
    std::string ascii;
    if (!AsSepaIdentifier(reference, &ascii))
        return FailSepaIdentifier(kSepaReferenceIdentifier, nullptr, reference, message);
    // Measured after conversion, because the converted text is what goes into the file.
    if (ascii.empty() || ascii.size() > kMaximumReferenceLength)
        return FailPaymentCheck(kSepaReference, nullptr, message);
    CPUtf8ToPString(ascii, out);
    return true;
}

// Follows the same path as the reference, but its messages name the third party so the user knows
// which record to correct.
bool SepaMandatIdentifier(const ORVPaymentTiers& tiers, unsigned char* out, unsigned char* message)
{
    std::string ascii;
    if (!AsSepaIdentifier(tiers.record.numeroMandat, &ascii))
        return FailSepaIdentifier(kSepaMandatIdentifier, tiers.name, tiers.record.numeroMandat, message);
    if (ascii.empty())
        return FailPaymentCheck(kPaymentTiersNoMandat, tiers.name, message);
    if (ascii.size() > kMaximumMandatLength)
        return FailPaymentCheck(kSepaMandatTooLong, tiers.name, message);
    CPUtf8ToPString(ascii, out);
    return true;
}

// Unlike the two functions above, leaves out what is not allowed instead of refusing it, slashes
// included. The result may be empty.
unsigned char* SepaIdentifierPart(const unsigned char* name, unsigned char* out)
{
    std::string part;
    bool left = false;  // a character was left out since the last one kept
    for (const char c : LatinToAsciiText(CPPStringToUtf8(name))) {
        if (c == '/' || !IsSepaIdentifierCharacter(c)) {
            left = true;
            continue;
        }
        // Avoids the double space a dropped character would leave: "A & B" becomes "A B". Two
        // spaces already side by side in the name are kept.
        if (c == ' ' && left && !part.empty() && part.back() == ' ')
            continue;
        part += c;
        left = false;
    }
    return CPUtf8ToPString(part, out);
}

bool CheckSepaReference(const unsigned char* reference, unsigned char* message)
{
    if (reference[0] == 0 || reference[0] > kMaximumReferenceLength)
        return FailPaymentCheck(kSepaReference, nullptr, message);
    // Only the verdict matters here, so the converted text is discarded.
    unsigned char identifier[256];
    return SepaReferenceIdentifier(reference, identifier, message);
}

// Repeats the sign and mandate tests of the general check, so it holds for a caller that has not
// run that one first.
bool CheckSepaPayment(const Operation& operation, const ORVPaymentTiers& tiers, ORVTeletransmissionType kind,
                      unsigned char* message)
{
    if (kind == kTeletransmissionVirements && operation.montant > kPaymentSignTolerance)
        return FailPaymentCheck(kPaymentNotDepense, operation.libelle, message);
    if (kind != kTeletransmissionVirements && operation.montant < -kPaymentSignTolerance)
        return FailPaymentCheck(kPaymentNotRecette, operation.libelle, message);
    // The message shows the operation's label, as there is no name to show.
    if (BlankAfterTrim(tiers.name))
        return FailPaymentCheck(kSepaTiersNoName, operation.libelle, message);
    if (tiers.name[0] > kMaximumNameLength)
        return FailPaymentCheck(kSepaTiersNameTooLong, tiers.name, message);
    if (tiers.record.banqueBIC[0] == 0)
        return FailPaymentCheck(kSepaTiersNoBIC, tiers.name, message);
    if (!IsValidBIC(tiers.record.banqueBIC))
        return FailPaymentCheck(kSepaTiersBIC, tiers.name, message);
    unsigned char iban[256];
    if (!IsValidIBAN(SepaTiersIBAN(tiers.record, iban)))
        return FailPaymentCheck(kSepaTiersIBAN, tiers.name, message);
    if (kind == kTeletransmissionPrelevements) {
        if (tiers.record.numeroMandat[0] == 0)
            return FailPaymentCheck(kPaymentTiersNoMandat, tiers.name, message);
        // Tests the stored text first; SepaMandatIdentifier then applies the same limit to the
        // converted one.
        if (tiers.record.numeroMandat[0] > kMaximumMandatLength)
            return FailPaymentCheck(kSepaMandatTooLong, tiers.name, message);
        unsigned char mandat[256];
        if (!SepaMandatIdentifier(tiers, mandat, message))
            return false;
        if (tiers.record.dateMandat == 0)
            return FailPaymentCheck(kPaymentTiersNoMandatDate, tiers.name, message);
    }
    const std::int64_t cents = SepaAmountCents(operation.montant);
    // An amount of 0.004 rounds to 0 cents and is refused here, as is the -1 of an amount that
    // cannot be expressed. The maximum itself is accepted.
    if (cents <= 0 || cents > kSepaMaximumCents)
        return FailPaymentCheck(kSepaAmount, operation.libelle, message);
    return true;
}
