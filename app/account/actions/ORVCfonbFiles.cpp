/*
 * Builds the fixed-width bank files in memory, record by record, and writes each to disk in one go
 * at the end. Both generators follow the same path: collect the payments, turn their amounts into
 * cents and refuse the lot if one does not fit, chain the fields of a header, one detail per
 * payment and a total through CfonbRecord, then hand the whole text to WriteRecords. A refusal or
 * a throwing record thus comes before the output file is touched. Texts arrive as Pascal strings,
 * length in byte 0, and are converted byte for byte, so a width in characters is also a width in
 * bytes.
 */
#include "app/account/actions/ORVCfonbFiles.h"

#include <cstring>
#include <stdexcept>
#include <vector>

#include "app/account/actions/ORVPaymentRules.h"
#include "app/account/document/ORVAccountSettings.h"
#include "app/account/document/ORVCompteAccess.h"
#include "app/records/ORVUserInterface.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPStringUtils.h"
#include "framework/core/CPTextConverter.h"
#include "framework/persistence/CPFileStream.h"
#include "system/UnicodeText.h"

namespace {

// What a cleaned text leaves out.
constexpr char kRemovedFromCleanedText[] = "*().,/+-:x";

// Changing one of these widths calls for a matching change in the blanks or fields around it: the
// LCR records must still add up to 160, or Finish throws.
constexpr int kLCRReferenceLength = 11;
constexpr int kLCRNoCompteLength = 10;
constexpr int kLCRGroupIdentityLength = 15;
constexpr int kLCRTiersCodeLength = 10;

// The text cut to `width` characters, its control characters made blanks.
void CutText(const unsigned char* text, int width, unsigned char* out)
{
    CPStrCopy(text, out, static_cast<short>(width));
    // Walks the copy, whose length is already cut, and not `text`, which may be longer. A blank
    // replaces the control character instead of closing the gap, so out[0] stays the right base
    // for the padding the callers work out.
    for (int i = 1; i <= out[0]; ++i)
        if (out[i] < 0x20 || out[i] == 0x7F)
            out[i] = ' ';
}

// One byte in gives one byte out, so the result has exactly text[0] characters. Code and Text
// count on it: they take the padding from the Pascal length but append the converted text.
std::string WindowsText(const unsigned char* text)
{
    std::string out;
    for (int i = 1; i <= text[0]; ++i)
        out += static_cast<char>(CPMacToWin(text[i]));
    return out;
}

// Returns false in every case, so that a caller can alert and refuse in a single return statement.
bool AlertPaymentRefusal(short index, const unsigned char* libelle)
{
    unsigned char message[256];
    CPAlertDialog(GetPaymentMessage(index, libelle, message));
    return false;
}

// The drawee's or beneficiary's name: billing company, billing name, the
// party's own name field, or else its name in the list.
const unsigned char* PayeeName(const ORVPaymentTiers& tiers)
{
    // The pointer returned leads into `tiers` and is good only as long as `tiers` is.
    const UserTiers& record = tiers.record;
    if (record.facturation.societe[0] != 0)
        return record.facturation.societe;
    if (record.facturation.nom[0] != 0)
        return record.facturation.nom;
    if (record.nom[0] != 0)
        return record.nom;
    // Returned even when empty; Cleaned then fills the field with blanks.
    return tiers.name;
}

// Each payment's amount in cents, in the payments' order, with the total.
// False (after the alert naming the operation) when an amount or the
// running total does not fit `digits` digits.
bool PaymentCents(const std::vector<ORVPayment>& payments, int digits, std::vector<std::int64_t>* cents,
                  std::int64_t* total)
{
    const std::int64_t largest = CfonbLargest(digits);
    *total = 0;
    for (const ORVPayment& payment : payments) {
        const std::int64_t amount = SepaAmountCents(payment.operation.montant);
        // A negative amount is refused with the same message as one above the limit. Past this
        // test `largest - amount` cannot drop below zero.
        if (amount < 0 || amount > largest)
            return AlertPaymentRefusal(kPaymentAmountTooLarge, payment.operation.libelle);
        // Written as a subtraction so that the sum is not formed before it is known to fit. With 2
        // digits the largest is 99: after 60, an amount of 50 gives 60 > 49 and is refused, while
        // 39 gives 60 > 60, which is false, and fills the field exactly.
        if (*total > largest - amount)
            return AlertPaymentRefusal(kPaymentTotalTooLarge, payment.operation.libelle);
        *total += amount;
        // No payment is skipped: the generators read cents[i] beside payments[i].
        cents->push_back(amount);
    }
    return true;
}

// Replaces `spec` by the records once they are all written; a failure
// throws and leaves the old file.
void WriteRecords(const CPFileSpec& spec, const std::string& records)
{
    CPFileStream stream(spec);
    stream.Create('ttxt', 'TEXT', true, false);
    stream.Open(kCPWriteAccess);
    unsigned int count = static_cast<unsigned int>(records.size());
    stream.WriteData(records.data(), &count);
    stream.Close();
}

// The emitter number in 6 characters: blanks on the left, or its last 6.
void EmetteurField(const unsigned char* emetteur, unsigned char* out)
{
    // The copy starts at a position counted from 1. With 8 characters it starts at 8 - 6 + 1 = 3
    // and takes characters 3 to 8. A shorter number is copied as it is; its blanks on the left
    // come later, from Code.
    if (emetteur[0] > kCfonbEmetteurLength)
        CPStrCopy(emetteur, static_cast<short>(emetteur[0] - kCfonbEmetteurLength + 1), out);
    else
        CPStrCopy(emetteur, out);
}

}  // namespace

// ---------------------------------------------------------------------------
// Records

CfonbRecord& CfonbRecord::Fixed(const char* text)
{
    // No width is checked here; a code of the wrong length comes to light in Finish.
    mText += text;
    return *this;
}

CfonbRecord& CfonbRecord::Blanks(int width)
{
    // `width` must not be negative, as the cast would make it a huge count. The callers that
    // compute it subtract a length already limited to the field's width, so zero is the least they
    // pass.
    mText.append(static_cast<std::size_t>(width), ' ');
    return *this;
}

CfonbRecord& CfonbRecord::Code(const unsigned char* text, int width)
{
    unsigned char cut[256];
    CutText(text, width, cut);
    // "123" in a field of 5 gives two blanks and then "123"; an empty text gives five blanks.
    Blanks(width - cut[0]);
    mText += WindowsText(cut);
    return *this;
}

CfonbRecord& CfonbRecord::Text(const unsigned char* text, int width)
{
    unsigned char cut[256];
    CutText(text, width, cut);
    mText += WindowsText(cut);
    return Blanks(width - cut[0]);
}

CfonbRecord& CfonbRecord::Cleaned(const unsigned char* text, int width)
{
    unsigned char cut[256];
    // Cut before anything is removed, so dropped characters count towards `width` and the text
    // beyond the cut does not move up. "A.B.C" in a field of 4 is cut to "A.B." and ends as "AB"
    // with two blanks.
    CutText(text, width, cut);
    unsigned char upper[256];
    CPUtf8ToPString(UpperCaseText(CPPStringToUtf8(cut)), upper);
    // "aß1" in a field of 3 becomes "ASS1" and is cut to "ASS". Without this the blanks computed
    // at the end could be negative.
    if (upper[0] > width)
        upper[0] = static_cast<unsigned char>(width);
    std::string cleaned;
    for (const char c : WindowsText(upper))
        if (std::strchr(kRemovedFromCleanedText, c) == nullptr)
            cleaned += c;
    mText += cleaned;
    return Blanks(width - static_cast<int>(cleaned.size()));
}

CfonbRecord& CfonbRecord::Number(std::int64_t value, int width)
{
    // 1234 in a field of 12 gives "000000001234". A value too long is refused rather than cut,
    // since a cut amount would still look valid in the file.
    const std::string digits = std::to_string(value);
    if (value < 0 || digits.size() > static_cast<std::size_t>(width))
        throw std::logic_error(digits + " in a field of " + std::to_string(width) + " digits");
    mText.append(static_cast<std::size_t>(width) - digits.size(), '0');
    mText += digits;
    return *this;
}

CfonbRecord& CfonbRecord::Date(CPDate date, int yearDigits)
{
    // The remainders keep each part within its field, so Number does not throw for a long year. 31
    // March 2024 gives "310324" with two year digits and "31034" with one.
    Number(CPGetDayOfMonth(date) % 100, 2);
    Number(CPGetMonth(date) % 100, 2);
    return Number(CPGetYear(date) % (yearDigits == 1 ? 10 : 100), yearDigits);
}

std::string CfonbRecord::Finish() const
{
    // The one check on the layout as a whole: a field added, dropped or resized in a chain without
    // adjusting its neighbours stops here. The length is tested before the line end is added, so a
    // good record comes out 162 characters long.
    if (mText.size() != kCfonbRecordLength)
        throw std::logic_error("a 160-character record of " + std::to_string(mText.size()) + " characters");
    return mText + kCfonbRecordEnd;
}

std::int64_t CfonbLargest(int digits)
{
    // Multiplies by ten once per digit and takes one away: 2 digits give 100 - 1 = 99. `digits`
    // must stay at 18 or below, as the next power of ten no longer fits in 64 bits.
    std::int64_t largest = 1;
    for (int i = 0; i < digits; ++i)
        largest *= 10;
    return largest - 1;
}

// ---------------------------------------------------------------------------
// LCR

bool GenerateLCRFile(ORVCompte& compte, const CPFileSpec& spec, const CPArray_T<ListDataItem>& lines,
                     const unsigned char* reference, CPDate date, CPDate dueDate)
{
    ORVPaymentTiersResolver resolver(compte);
    const std::vector<ORVPayment> payments = CollectPayments(compte, lines, resolver);
    std::vector<std::int64_t> cents;
    std::int64_t total = 0;
    // Done before any record is built, so the amounts and the total given to Number further down
    // are known to fit their 12 digits.
    if (!PaymentCents(payments, kLCRAmountDigits, &cents, &total))
        return false;

    ORVCompteBanqueInfos bank = ORVAccountSettingsOf(compte).BanqueInfos();
    ORVUserAddress holder = ORVAccountSettingsOf(compte).UserAddress();
    ORVUserAddress group;
    // Without gUserPrefs, `group` keeps the values it was constructed with and the file is still
    // made.
    if (gUserPrefs)
        gUserPrefs->GetUserAddress(&group);
    unsigned char identity[256];
    CPStrCopy(group.siren, identity, kLCRGroupIdentityLength);
    CPStrConcat(identity, group.etablissement);
    // Read once, so that the detail records all carry the same day even if midnight passes during
    // the loop.
    const CPDate today = CPGetDate();

    // Raised before each use, so the records are numbered from 1 without a gap: with 3 payments
    // the header is 1, the details 2 to 4 and the total 5.
    std::int64_t sequence = 0;
    std::string records = CfonbRecord()
                              .Fixed(kCfonbHeaderCode)
                              .Fixed(kCfonbLCROperation)
                              .Number(++sequence, kLCRSequenceDigits)
                              .Blanks(12)
                              .Date(date, 2)
                              .Cleaned(holder.company, 24)
                              .Cleaned(bank.banque, 24)
                              .Fixed("30E")
                              .Code(bank.etablissement, 5)
                              .Code(bank.guichet, 5)
                              .Code(bank.numeroCompte, 11)
                              .Blanks(32)
                              .Text(identity, kLCRGroupIdentityLength)
                              .Text(reference, kLCRReferenceLength)
                              .Finish();
    for (std::size_t i = 0; i < payments.size(); ++i) {
        const ORVPaymentTiers& tiers = *payments[i].tiers;
        const UserTiers& record = tiers.record;
        unsigned char noCompte[256];
        // "411" becomes "0000000411". The text then fills its 10 characters and Text adds no
        // blank.
        CPStrFillLeftWithChar(CPStrCopy(record.noCompte, noCompte, kLCRNoCompteLength), '0', kLCRNoCompteLength);
        records += CfonbRecord()
                       .Fixed(kCfonbDetailCode)
                       .Fixed(kCfonbLCROperation)
                       .Number(++sequence, kLCRSequenceDigits)
                       .Blanks(8)
                       .Text(noCompte, kLCRNoCompteLength)
                       .Cleaned(PayeeName(tiers), 24)
                       .Text(record.banqueName, 24)
                       .Fixed("0")
                       .Blanks(2)
                       .Code(record.banqueEtablissement, 5)
                       .Code(record.banqueGuichet, 5)
                       .Code(record.banqueNoCompte, 11)
                       .Number(cents[i], kLCRAmountDigits)
                       .Blanks(4)
                       .Date(dueDate, 2)
                       .Date(today, 2)
                       .Blanks(11)
                       .Text(record.siren, 9)
                       .Text(record.code[0] != 0 ? record.code : tiers.name, kLCRTiersCodeLength)
                       .Finish();
    }
    // The 90 blanks put the total in the same columns as the amounts of the detail records, 103 to
    // 114.
    records += CfonbRecord()
                   .Fixed(kCfonbTotalCode)
                   .Fixed(kCfonbLCROperation)
                   .Number(++sequence, kLCRSequenceDigits)
                   .Blanks(90)
                   .Number(total, kLCRAmountDigits)
                   .Blanks(46)
                   .Finish();

    WriteRecords(spec, records);
    return true;
}

// ---------------------------------------------------------------------------
// Transfers and direct debits

bool GenerateCfonbFile(ORVCompte& compte, const CPFileSpec& spec, const CPArray_T<ListDataItem>& lines,
                       const unsigned char* reference, CPDate date, ORVTeletransmissionType kind)
{
    ORVPaymentTiersResolver resolver(compte);
    const std::vector<ORVPayment> payments = CollectPayments(compte, lines, resolver);
    std::vector<std::int64_t> cents;
    std::int64_t total = 0;
    if (!PaymentCents(payments, kCfonbAmountDigits, &cents, &total))
        return false;

    // Any kind other than direct debits is written as a transfer. The operation code follows the
    // record code in each record, so the total record of a direct-debit file begins with "0808".
    const char* operation =
        kind == kTeletransmissionPrelevements ? kCfonbPrelevementsOperation : kCfonbVirementsOperation;
    ORVCompteBanqueInfos bank = ORVAccountSettingsOf(compte).BanqueInfos();
    ORVUserAddress holder = ORVAccountSettingsOf(compte).UserAddress();
    unsigned char emetteur[256];
    // Prepared once, because the header, the details and the total must all carry the same emitter
    // number.
    EmetteurField(bank.noEmetteur, emetteur);

    std::string records = CfonbRecord()
                              .Fixed(kCfonbHeaderCode)
                              .Fixed(operation)
                              .Blanks(8)
                              .Code(emetteur, kCfonbEmetteurLength)
                              .Blanks(7)
                              .Date(date, 1)
                              .Cleaned(holder.company, 24)
                              .Code(reference, kCfonbReferenceLength)
                              .Blanks(19)
                              .Fixed("E")
                              .Blanks(5)
                              .Code(bank.guichet, 5)
                              .Code(bank.numeroCompte, 11)
                              .Blanks(47)
                              .Code(bank.etablissement, 5)
                              .Blanks(6)
                              .Finish();
    // Unlike LCR records, these have no sequence number: their order is simply that of `payments`.
    // The bank codes are split, with branch and account before the amount and the establishment
    // near the end, in the same columns as in the header.
    for (std::size_t i = 0; i < payments.size(); ++i) {
        const ORVPaymentTiers& tiers = *payments[i].tiers;
        const UserTiers& record = tiers.record;
        records += CfonbRecord()
                       .Fixed(kCfonbDetailCode)
                       .Fixed(operation)
                       .Blanks(8)
                       .Code(emetteur, kCfonbEmetteurLength)
                       .Text(payments[i].operation.noPiece, 12)
                       .Cleaned(PayeeName(tiers), 24)
                       .Text(record.banqueName, 24)
                       .Blanks(8)
                       .Code(record.banqueGuichet, 5)
                       .Code(record.banqueNoCompte, 11)
                       .Number(cents[i], kCfonbAmountDigits)
                       .Cleaned(payments[i].operation.libelle, 31)
                       .Code(record.banqueEtablissement, 5)
                       .Blanks(6)
                       .Finish();
    }
    // As in the LCR file, the blanks bring the total under the detail amounts, here in columns 103
    // to 118.
    records += CfonbRecord()
                   .Fixed(kCfonbTotalCode)
                   .Fixed(operation)
                   .Blanks(8)
                   .Code(emetteur, kCfonbEmetteurLength)
                   .Blanks(84)
                   .Number(total, kCfonbAmountDigits)
                   .Blanks(42)
                   .Finish();

    WriteRecords(spec, records);
    return true;
}
