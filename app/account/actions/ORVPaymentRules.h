#pragma once
// What every payment-file writer shares: which lines become payments, how
// an operation's third party and its bank details are found, and the SEPA
// rules that keep a file valid for the bank.

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "app/account/actions/ORVPaymentFiles.h"
#include "app/records/ORVOperation.h"
#include "app/records/ORVUserTiers.h"
#include "app/resources/strings/ORVStrings.h"

// The messages of the payment files, entries of the program's own list.
inline constexpr short kPaymentMessagesList = kOwnMessagesList;
enum : short {
    kPaymentEmetteurLength = 1,
    kPaymentNoCompany,
    kPaymentIncompleteRIB,
    kPaymentNoBankName,
    kPaymentNotDepense,
    kPaymentNotRecette,
    kPaymentPointee,
    kPaymentNoTiers,
    kPaymentUnknownTiers,
    kPaymentTiersNoRIB,
    kPaymentTiersNoCompte,
    kPaymentTiersNoMandat,
    kPaymentTiersNoMandatDate,
    kSepaNotEuro,
    kSepaNoSenderName,
    kSepaCompteIBAN,
    kSepaCompteBIC,
    kSepaTiersNoBIC,
    kSepaTiersBIC,
    kSepaTiersIBAN,
    kSepaTiersNoName,
    kSepaTiersNameTooLong,
    kSepaReference,
    kSepaMandatTooLong,
    kSepaAmount,
    kSepaNoPayment,
    kPaymentAmountTooLarge,
    kPaymentTotalTooLarge,
    kSepaIdentifierCharacters = 34,
    kSepaReferenceIdentifier,
    kSepaMandatIdentifier,
};

// Entry `index` of the messages with "^1" replaced by `value` (when given).
unsigned char* GetPaymentMessage(short index, const unsigned char* value, unsigned char* out);

// A check's refusal: the message of entry `index` in `message`, and false.
inline bool FailPaymentCheck(short index, const unsigned char* value, unsigned char* message)
{
    GetPaymentMessage(index, value, message);
    return false;
}

// Amounts this close to zero pass the sign tests of every kind.
inline constexpr double kPaymentSignTolerance = 0.0001;

// A third party as the files see it: the name of its record in the
// account's list, and the record that gives its details, which is the
// group's record of the same name when the account's copy has no RIB.
struct ORVPaymentTiers {
    unsigned char name[256] = {};
    UserTiers record;
};

// Resolves each third party of an account once.
class ORVPaymentTiersResolver {
public:
    explicit ORVPaymentTiersResolver(ORVCompte& compte) : mCompte(compte) {}
    // Null when the account's list has no record `id`.
    const ORVPaymentTiers* Resolve(short id);

private:
    ORVCompte& mCompte;
    std::map<short, std::optional<ORVPaymentTiers>> mResolved;
};

// The operation position of a register line (the line is a packed record:
// its fields are read by value).
inline unsigned int LineOperation(const ListDataItem& item)
{
    const OpRefnum position = item.data.op.op;
    return position;
}

// Whether a third party's RIB is empty (its four parts all empty).
bool PaymentRIBIsEmpty(const UserTiers& tiers);

// The stored operations of the operation lines, by position, read in one
// walk over the account; a line naming no stored operation has none.
std::map<unsigned int, Operation> ReadLineOperations(ORVCompte& compte, const CPArray_T<ListDataItem>& lines);

// One payable operation: an operation line whose third party is set and
// held by the account's list.
struct ORVPayment {
    unsigned int position = 0;
    Operation operation;
    const ORVPaymentTiers* tiers = nullptr;  // the resolver's
};

// The payable operations in line order; the other lines are left out.
std::vector<ORVPayment> CollectPayments(ORVCompte& compte, const CPArray_T<ListDataItem>& lines,
                                        ORVPaymentTiersResolver& resolver);

// SEPA ---------------------------------------------------------------------

// ISO 13616: country, check digits, up to 30 letters or digits, and the
// check digits right (no blanks).
bool IsValidIBAN(const unsigned char* iban);
// ISO 9362: 8 or 11 characters, upper case.
bool IsValidBIC(const unsigned char* bic);
// The largest amount a SEPA transaction may carry, in cents.
inline constexpr std::int64_t kSepaMaximumCents = 99'999'999'999;
// |amount| to the nearest cent, half away from zero, in cents.
std::int64_t SepaAmountCents(double amount);
// Cents as "1234.50": two decimals, "." as separator, no grouping.
unsigned char* SepaAmountText(std::int64_t cents, unsigned char* out);
// The account's IBAN without blanks.
unsigned char* SepaCompteIBAN(ORVCompte& compte, unsigned char* out);
// The party's IBAN without blanks.
unsigned char* SepaTiersIBAN(const UserTiers& tiers, unsigned char* out);
// The holder's company without surrounding blanks, or else the holder's
// last name the same way.
unsigned char* SepaSenderName(ORVCompte& compte, unsigned char* out);

// The identifiers of the SEPA files keep to the characters every bank
// accepts: the letters A to Z and a to z, the digits, the blank and
// / - ? : ( ) . , ' +, never a "/" first or last, never two "/" in a row.

// The reference or the mandate as its identifier: accented letters written
// without their accents ("é" gives "e"), the rest as given.
// False, with the message naming the identifier, when a character has no
// such form, a "/" stands where it may not, or the identifier would exceed
// its length.
bool SepaReferenceIdentifier(const unsigned char* reference, unsigned char* out, unsigned char* message);
bool SepaMandatIdentifier(const ORVPaymentTiers& tiers, unsigned char* out, unsigned char* message);
// A name as a part of an identifier the files make from it (the holder's
// company, a third party): its letters without accents, what has no place
// in an identifier (a "/" included) left out and the blanks that leaves
// side by side made one.
unsigned char* SepaIdentifierPart(const unsigned char* name, unsigned char* out);

// The SEPA refusals. Each answers false with the message in `message`.
bool CheckSepaCompte(ORVCompte& compte, unsigned char* message);
// Its length, then its characters as an identifier.
bool CheckSepaReference(const unsigned char* reference, unsigned char* message);
// The sign of the operation for the kind, then the party's name, BIC and
// IBAN, its mandate (direct debits, an identifier) and the amount.
bool CheckSepaPayment(const Operation& operation, const ORVPaymentTiers& tiers, ORVTeletransmissionType kind,
                      unsigned char* message);
