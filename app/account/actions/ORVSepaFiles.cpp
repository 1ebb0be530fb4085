// The SEPA XML files: customer credit transfer initiation pain.001.001.03
// and customer direct debit initiation pain.008.001.02, one payment block
// each. The tree is built in memory and written in one pass at the end.

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "app/account/actions/ORVCfonbFiles.h"
#include "app/account/actions/ORVPaymentRules.h"
#include "app/account/document/ORVAccountSettings.h"
#include "app/account/document/ORVCompteAccess.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPString.h"
#include "framework/core/CPStringUtils.h"
#include "framework/languages/CPXML.h"
#include "framework/persistence/CPFileStream.h"

namespace {

// ISO 20022 holds identifiers such as MsgId and InstrId to 35 characters; the two lengths below
// share out that room among their parts.
constexpr int kMessageIdLength = 35;
constexpr int kMessageIdCompanyLength = 20;
// 24 for the name, 1 for the hyphen and 10 for YYYY-MM-DD make 35, so a longer separator or date
// form has to be taken off this number.
constexpr int kInstructionNameLength = 24;

// Every element below is made with new and registered with its father,
// which deletes it: the document, on the stack, owns the whole tree.
CPXMLWriterNode& Node(CPXMLWriterNode& father, const char* name)
{
    // The father owns the node returned, so a caller must not delete it or use it after the
    // document is gone. Handing back the reference lets calls nest: Value(Node(header,
    // "InitgPty"), "Nm", ...) makes both levels in one line.
    return *new CPXMLWriterNode(father, CPString(name), true, true);
}

// Control characters that XML 1.0 cannot hold become blanks; the rest goes
// as stored (converted from Mac Roman and escaped by the writer).
void Value(CPXMLWriterNode& father, const char* name, const unsigned char* text)
{
    // Strings here carry their length in byte 0, at most 255, and their text from byte 1, hence
    // the 256 bytes and the loop from 1 to clean[0]. The blanks go into this copy, so the caller's
    // text is unchanged.
    unsigned char clean[256];
    CPStrCopy(text, clean);
    for (int i = 1; i <= clean[0]; ++i)
        if (clean[i] < 0x20 && clean[i] != '\t' && clean[i] != '\n' && clean[i] != '\r')
            clean[i] = ' ';
    new CPXMLWriterValue(father, CPString(name), clean, true, true);
}

void Value(CPXMLWriterNode& father, const char* name, const char* text)
{
    // The cast picks the overload above; passing `text` itself would call this one again without
    // end.
    Value(father, name, static_cast<const unsigned char*>(CPString(text)));
}

// Takes the common tag type, so that it serves the document root as well as a single value such as
// InstdAmt.
void Attribute(CPXMLWriterTag& tag, const char* name, const char* value)
{
    new CPXMLWriterAttribute(tag, CPString(name), CPString(value), true, true);
}

// Amounts stay whole cents until they are written, and the totals use the same SepaAmountText as
// InstdAmt, so both have one format.
void Amount(CPXMLWriterNode& father, const char* name, std::int64_t cents)
{
    unsigned char text[256];
    Value(father, name, SepaAmountText(cents, text));
}

// "YYYY-MM-DD", with the time of day given after a "T" when wanted.
unsigned char* DateText(CPDate date, const char* time, unsigned char* out)
{
    // For 5 March 2024 the result is 2024-03-05, or 2024-03-05T12:00:00 when `time` is "12:00:00".
    // The pattern ends with the T so that the time can simply be appended.
    CPString pattern(time ? "^1-^2-^3T" : "^1-^2-^3");
    unsigned char year[256], month[256], day[256];
    // ISO 8601 dates have a fixed width: month 3 has to become 03, and the year takes four digits.
    CPStrFillLeftWithChar(NumToString(CPGetYear(date), year), '0', 4);
    CPStrFillLeftWithChar(NumToString(CPGetMonth(date), month), '0', 2);
    CPStrFillLeftWithChar(NumToString(CPGetDayOfMonth(date), day), '0', 2);
    CPStrCopy(pattern, out);
    CPStrInsertVar(out, 1, year);
    CPStrInsertVar(out, 2, month);
    CPStrInsertVar(out, 3, day);
    if (time)
        CPStrConcat(out, CPString(time));
    return out;
}

// "name-YYYY-MM-DD", the name as a part of an identifier, cut so that the
// whole fits 35 characters.
unsigned char* InstructionID(const ORVPaymentTiers& tiers, CPDate date, unsigned char* out)
{
    unsigned char day[256], name[256];
    // The cut is made on the identifier form of the name, so the 24 characters are counted on the
    // text that is written. A form of 30 characters gives 24 + 1 + 10 = 35.
    CPStrCopy(SepaIdentifierPart(tiers.name, name), out, kInstructionNameLength);
    CPStrConcat(out, '-');
    return CPStrConcat(out, DateText(date, nullptr, day));
}

// What both files compute before writing.
struct SepaFile {
    // `cents`, `instructions` and, for direct debits, `mandates` run parallel to `payments`: index
    // i is the same payment in each. The writing loops rely on this, so an entry must be added to
    // or removed from all of them together.
    std::vector<ORVPayment> payments;
    std::vector<std::int64_t> cents;  // each payment's amount as written
    // The sum of `cents`, not of the raw amounts, so that CtrlSum equals the total of the InstdAmt
    // values written.
    std::int64_t totalCents = 0;
    unsigned char messageID[256] = {};
    unsigned char creationTime[256] = {};
    unsigned char requestedDate[256] = {};
    unsigned char senderName[256] = {};
    unsigned char iban[256] = {};
    ORVCompteBanqueInfos bank;
    // The identifiers, in the characters every bank accepts.
    unsigned char reference[256] = {};
    std::vector<std::array<unsigned char, 256>> instructions;  // each payment's
    std::vector<std::array<unsigned char, 256>> mandates;      // each payment's, direct debits only
};

// False, with the message, when the file would not be valid.
bool Prepare(ORVCompte& compte, const CPArray_T<ListDataItem>& lines, const unsigned char* reference, CPDate date,
             ORVTeletransmissionType kind, ORVPaymentTiersResolver& resolver, SepaFile* file, unsigned char* message)
{
    // The checks stop at the first refusal, which supplies the message. The reference must become
    // its identifier before the message identifier is built below, since its length decides how
    // much of the company name is kept.
    if (!CheckSepaCompte(compte, message) || !CheckSepaReference(reference, message) ||
        !SepaReferenceIdentifier(reference, file->reference, message))
        return false;
    file->payments = CollectPayments(compte, lines, resolver);
    // Both schemas ask for at least one transaction in a payment block, so an empty selection is
    // refused.
    if (file->payments.empty()) {
        GetPaymentMessage(kSepaNoPayment, nullptr, message);
        return false;
    }
    for (const ORVPayment& payment : file->payments) {
        // One refused payment refuses the whole file; none is silently left out of the count and
        // the total.
        if (!CheckSepaPayment(payment.operation, *payment.tiers, kind, message))
            return false;
        const std::int64_t cents = SepaAmountCents(payment.operation.montant);
        file->cents.push_back(cents);
        file->totalCents += cents;
        // The new entry is filled at once through data(). That pointer must not be kept, because
        // the next emplace_back may move the array.
        InstructionID(*payment.tiers, date, file->instructions.emplace_back().data());
        // Credit transfers leave `mandates` empty, so only the direct debit writer may index it.
        if (kind == kTeletransmissionPrelevements &&
            !SepaMandatIdentifier(*payment.tiers, file->mandates.emplace_back().data(), message))
            return false;
    }

    file->bank = ORVAccountSettingsOf(compte).BanqueInfos();
    SepaSenderName(compte, file->senderName);
    SepaCompteIBAN(compte, file->iban);

    // The company's part is cut so that the whole fits the 35 characters.
    ORVUserAddress holder = ORVAccountSettingsOf(compte).UserAddress();
    unsigned char company[256];
    // Spaces are taken out before the cut, so that they don't use up the few characters allowed.
    CPStrRemoveSpaces(SepaIdentifierPart(holder.company, company));
    // A reference of 10 characters leaves 24, so the limit stays 20; one of 20 leaves 14, and 14 +
    // 1 + 20 makes 35. From 34 on no room is left, and the length passed on is held at 0 rather
    // than going negative.
    const int companyLength = std::min<int>(kMessageIdCompanyLength, kMessageIdLength - 1 - file->reference[0]);
    CPStrCopy(company, file->messageID, static_cast<short>(std::max(companyLength, 0)));
    CPStrConcat(file->messageID, '-');
    CPStrConcat(file->messageID, file->reference);

    // The time is a fixed noon on the payment date, not the clock's, so a given date yields the
    // same CreDtTm each time.
    DateText(date, "12:00:00", file->creationTime);
    DateText(date, nullptr, file->requestedDate);
    return true;
}

void GroupHeader(CPXMLWriterNode& message, const SepaFile& file)
{
    // The schemas fix the order of child elements, so the order of these calls matters, here and
    // in the functions below.
    CPXMLWriterNode& header = Node(message, "GrpHdr");
    Value(header, "MsgId", file.messageID);
    Value(header, "CreDtTm", file.creationTime);
    unsigned char count[256];
    // With a single payment block, the count and the sum are those PaymentBlock writes again. A
    // second block would make them differ, as the header covers the whole message.
    Value(header, "NbOfTxs", CPLongToString(static_cast<std::int32_t>(file.payments.size()), count));
    Amount(header, "CtrlSum", file.totalCents);
    Value(Node(header, "InitgPty"), "Nm", file.senderName);
}

// The start of the payment block, the same in both files.
CPXMLWriterNode& PaymentBlock(CPXMLWriterNode& message, const SepaFile& file, const char* method, const char* batch)
{
    CPXMLWriterNode& block = Node(message, "PmtInf");
    // The block is identified by the reference alone, whereas MsgId has the company in front of
    // it.
    Value(block, "PmtInfId", file.reference);
    Value(block, "PmtMtd", method);
    // "true" asks the bank for one booking of the total, "false" for one booking per transaction.
    Value(block, "BtchBookg", batch);
    unsigned char count[256];
    Value(block, "NbOfTxs", CPLongToString(static_cast<std::int32_t>(file.payments.size()), count));
    Amount(block, "CtrlSum", file.totalCents);
    return block;
}

void Party(CPXMLWriterNode& father, const char* name, const unsigned char* partyName)
{
    Value(Node(father, name), "Nm", partyName);
}

void Account(CPXMLWriterNode& father, const char* name, const unsigned char* iban)
{
    Value(Node(Node(father, name), "Id"), "IBAN", iban);
}

void Agent(CPXMLWriterNode& father, const char* name, const unsigned char* bic)
{
    Value(Node(Node(father, name), "FinInstnId"), "BIC", bic);
}

void Remittance(CPXMLWriterNode& father, const Operation& operation)
{
    // An empty label gives no remittance information at all: the message
    // holds no empty texts.
    unsigned char label[256];
    // The copy only serves to learn whether the label holds anything but spaces: three spaces give
    // length 0 and no RmtInf. A label that passes is written from the operation, with its spaces.
    CPStrRemoveSpaces(CPStrCopy(operation.libelle, label));
    if (label[0] > 0)
        Value(Node(father, "RmtInf"), "Ustrd", operation.libelle);
}

// Writes the document through a temporary file that replaces `spec` once
// closed; a failure throws and leaves the old file. With a schema file, the
// root also names the schema instance namespace and where the schema is.
void WriteDocument(const CPFileSpec& spec, const char* nameSpace, const char* schemaFile,
                   const std::function<void(CPXMLWriterNode&)>& build)
{
    CPFileStream stream(spec);
    stream.Create('ttxt', 'XML ', true, false);
    stream.Open(kCPWriteAccess);
    {
        // The braces end the document, and the tree with it, before the stream it refers to is
        // closed.
        CPXMLWriterDocument document(stream, CPString("Document"));
        Attribute(document, "xmlns", nameSpace);
        if (schemaFile) {
            Attribute(document, "xmlns:xsi", "http://www.w3.org/2001/XMLSchema-instance");
            // schemaLocation holds a pair, the namespace and then the location, separated by a
            // space.
            Attribute(document, "xsi:schemaLocation", (std::string(nameSpace) + " " + schemaFile).c_str());
        }
        build(document);
        document.WriteXML();
    }
    stream.Close();
}

bool AlertRefusal(const unsigned char* message)
{
    // Answers false so that a generator can show the refusal and give up in one return.
    CPAlertDialog(message);
    return false;
}

const char* SequenceText(ORVPrelevementType sequence)
{
    switch (sequence) {
        case kPrelevementFirst: return "FRST";
        case kPrelevementRecurrent: return "RCUR";
        case kPrelevementFinal: return "FNAL";
        // A value outside the three cases above is also written as a one-off collection.
        default: return "OOFF";
    }
}

}  // namespace

bool GenerateVirementsFile(ORVCompte& compte, const CPFileSpec& spec, const CPArray_T<ListDataItem>& lines,
                           const unsigned char* reference, CPDate date)
{
    ORVCompteBanqueInfos bank = ORVAccountSettingsOf(compte).BanqueInfos();
    // A bank not set to SEPA XML is handed over whole to the CFONB writer, whose result is
    // returned unchanged.
    if (GetPaymentFileFormat(bank) != ORVPaymentFileFormat::SepaXml)
        return GenerateCfonbFile(compte, spec, lines, reference, date, kTeletransmissionVirements);

    // Declared before `file`, so it is destroyed after the payments, which reach their tiers
    // through pointers until the writing ends.
    ORVPaymentTiersResolver resolver(compte);
    SepaFile file;
    unsigned char message[256];
    // Refusals are all settled before WriteDocument is given `spec`, so a refused request leaves
    // an existing file as it was.
    if (!Prepare(compte, lines, reference, date, kTeletransmissionVirements, resolver, &file, message))
        return AlertRefusal(message);

    WriteDocument(spec, "urn:iso:std:iso:20022:tech:xsd:pain.001.001.03", nullptr, [&](CPXMLWriterNode& document) {
        CPXMLWriterNode& initiation = Node(document, "CstmrCdtTrfInitn");
        GroupHeader(initiation, file);
        CPXMLWriterNode& block = PaymentBlock(initiation, file, "TRF", "true");
        Value(Node(Node(block, "PmtTpInf"), "SvcLvl"), "Cd", "SEPA");
        Value(block, "ReqdExctnDt", file.requestedDate);
        Party(block, "Dbtr", file.senderName);
        Account(block, "DbtrAcct", file.iban);
        Agent(block, "DbtrAgt", file.bank.bic);
        // SLEV, charges as the service level lays down, is the charge bearer SEPA payments use.
        Value(block, "ChrgBr", "SLEV");
        for (std::size_t i = 0; i < file.payments.size(); ++i) {
            const ORVPayment& payment = file.payments[i];
            const ORVPaymentTiers& tiers = *payment.tiers;
            CPXMLWriterNode& transaction = Node(block, "CdtTrfTxInf");
            CPXMLWriterNode& identification = Node(transaction, "PmtId");
            unsigned char text[256];
            Value(identification, "InstrId", file.instructions[i].data());
            // The SEPA convention for a payment whose originator gives no end-to-end reference;
            // the element itself is mandatory.
            Value(identification, "EndToEndId", "NOTPROVIDED");
            CPXMLWriterNode& amount = Node(transaction, "Amt");
            // Made by hand because Value returns nothing, and the currency attribute needs the tag
            // to hang on.
            CPXMLWriterValue* instructed =
                new CPXMLWriterValue(amount, CPString("InstdAmt"), SepaAmountText(file.cents[i], text), true, true);
            // Only euro accounts get here: 'XEU ' is the euro too, and the
            // bank knows the euro only by its ISO code.
            Attribute(*instructed, "Ccy", "EUR");
            // On the creditor's side the schema wants the agent first, then the party and its
            // account; on the debtor's side above, the agent comes last.
            Agent(transaction, "CdtrAgt", tiers.record.banqueBIC);
            Party(transaction, "Cdtr", tiers.name);
            Account(transaction, "CdtrAcct", SepaTiersIBAN(tiers.record, text));
            Remittance(transaction, payment.operation);
        }
    });
    return true;
}

bool GeneratePrelevementsFile(ORVCompte& compte, const CPFileSpec& spec, const CPArray_T<ListDataItem>& lines,
                              const unsigned char* reference, CPDate date, ORVPrelevementType sequence)
{
    ORVCompteBanqueInfos bank = ORVAccountSettingsOf(compte).BanqueInfos();
    if (GetPaymentFileFormat(bank) != ORVPaymentFileFormat::SepaXml)
        return GenerateCfonbFile(compte, spec, lines, reference, date, kTeletransmissionPrelevements);

    ORVPaymentTiersResolver resolver(compte);
    SepaFile file;
    unsigned char message[256];
    if (!Prepare(compte, lines, reference, date, kTeletransmissionPrelevements, resolver, &file, message))
        return AlertRefusal(message);

    // The build function captures the locals by reference, which holds because WriteDocument calls
    // it before returning.
    WriteDocument(spec, "urn:iso:std:iso:20022:tech:xsd:pain.008.001.02", "pain.008.001.02.xsd",
                  [&](CPXMLWriterNode& document) {
                      CPXMLWriterNode& initiation = Node(document, "CstmrDrctDbtInitn");
                      GroupHeader(initiation, file);
                      CPXMLWriterNode& block = PaymentBlock(initiation, file, "DD", "false");
                      CPXMLWriterNode& type = Node(block, "PmtTpInf");
                      Value(Node(type, "SvcLvl"), "Cd", "SEPA");
                      Value(Node(type, "LclInstrm"), "Cd", "CORE");
                      // The sequence is set once for the block, so the payments of one file are
                      // all first, recurrent, final or one-off collections.
                      Value(type, "SeqTp", SequenceText(sequence));
                      Value(block, "ReqdColltnDt", file.requestedDate);
                      Party(block, "Cdtr", file.senderName);
                      Account(block, "CdtrAcct", file.iban);
                      Agent(block, "CdtrAgt", file.bank.bic);
                      Value(block, "ChrgBr", "SLEV");
                      // The creditor identifier has no element of its own in the schema: it goes
                      // in as a private identification whose scheme name is the proprietary
                      // "SEPA".
                      CPXMLWriterNode& other = Node(Node(Node(Node(block, "CdtrSchmeId"), "Id"), "PrvtId"), "Othr");
                      Value(other, "Id", file.bank.noEmetteur);
                      Value(Node(other, "SchmeNm"), "Prtry", "SEPA");
                      for (std::size_t i = 0; i < file.payments.size(); ++i) {
                          const ORVPayment& payment = file.payments[i];
                          const ORVPaymentTiers& tiers = *payment.tiers;
                          CPXMLWriterNode& transaction = Node(block, "DrctDbtTxInf");
                          CPXMLWriterNode& identification = Node(transaction, "PmtId");
                          unsigned char text[256];
                          Value(identification, "InstrId", file.instructions[i].data());
                          Value(identification, "EndToEndId", "NOTPROVIDED");
                          // The amount sits directly under the transaction here, without the Amt
                          // level of the credit transfer.
                          CPXMLWriterValue* instructed = new CPXMLWriterValue(
                              transaction, CPString("InstdAmt"), SepaAmountText(file.cents[i], text), true, true);
                          Attribute(*instructed, "Ccy", "EUR");
                          CPXMLWriterNode& mandate = Node(Node(transaction, "DrctDbtTx"), "MndtRltdInf");
                          // Index i is in range because Prepare added one mandate per payment for
                          // this kind of file.
                          Value(mandate, "MndtId", file.mandates[i].data());
                          Value(mandate, "DtOfSgntr", DateText(tiers.record.dateMandat, nullptr, text));
                          Agent(transaction, "DbtrAgt", tiers.record.banqueBIC);
                          Party(transaction, "Dbtr", tiers.name);
                          Account(transaction, "DbtrAcct", SepaTiersIBAN(tiers.record, text));
                          Remittance(transaction, payment.operation);
                      }
                  });
    return true;
}
