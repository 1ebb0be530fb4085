#pragma once
// The register's payment files: the check that an account and the selected
// operations can be paid, and the writers that turn the selected lines into
// the bank's files. They work on the account and a copy of the register's
// lines; only operation lines (kind 1) count, and nothing in the account is
// changed (the callers settle the operations afterwards).
//
// SEPA files (an emitter number of 13 characters, a creditor identifier):
// every file written is valid for its message version, so the check (and
// each writer again, with the transmission reference it is given) refuses
// what the bank would reject: an account that is not in euros, an empty or
// ill-formed IBAN or BIC, an empty name, a reference of more than 34
// characters, a mandate reference of more than 35, an amount that rounds to
// 0.00 or exceeds 999,999,999.99, and a selection with no payment at all.

#include <cstdint>

#include "app/records/ORVListItems.h"
#include "framework/core/CPCollections.h"
#include "framework/core/CPDate.h"
#include "framework/persistence/CPFileUtils.h"

class ORVCompte;
struct ORVCompteBanqueInfos;

// The kind of payment file.
using ORVTeletransmissionType = std::uint8_t;
enum : ORVTeletransmissionType {
    kTeletransmissionAsk = 0,
    kTeletransmissionVirements = 1,     // credit transfers
    kTeletransmissionPrelevements = 2,  // direct debits
    kTeletransmissionLCR = 3,           // bills of exchange
};

// The sequence of a direct debit, chosen for the whole file.
using ORVPrelevementType = std::uint8_t;
enum : ORVPrelevementType {
    kPrelevementFirst = 1,      // FRST
    kPrelevementRecurrent = 2,  // RCUR
    kPrelevementFinal = 3,      // FNAL
    kPrelevementOneOff = 4,     // OOFF
};

// Credit-transfer and direct-debit files are SEPA XML files when the
// emitter number is a creditor identifier (exactly 13 characters), and the
// 160-character files otherwise. LCR files are always 160-character files.
enum class ORVPaymentFileFormat { SepaXml, Cfonb160 };
ORVPaymentFileFormat GetPaymentFileFormat(const ORVCompteBanqueInfos& infos);

// Whether the account and every operation line of `lines` (1-based) can go
// into a file of that kind. At the first failure: an alert with the reason
// when `alert`, and false.
bool CheckForTeletransmission(ORVCompte& compte, const CPArray_T<ListDataItem>& lines, ORVTeletransmissionType kind,
                              bool alert);

// Writes the credit transfers paying the selected expenses (the caller has
// run the check with kind 1) to `file`, through a temporary file that
// replaces it once complete. `reference` is the transmission reference,
// `date` the requested execution date. A refusal is shown in an alert and
// answers false without touching the file; a file-system failure throws
// CPException and leaves the old file as it was. An emitter number of any
// other length than 13 gives the 160-character transfer file instead; its
// reference field is the first 7 characters of `reference`.
bool GenerateVirementsFile(ORVCompte& compte, const CPFileSpec& file, const CPArray_T<ListDataItem>& lines,
                           const unsigned char* reference, CPDate date);

// The same for the direct debits collecting the selected receipts (the
// check run with kind 2), `date` being the collection date and `sequence`
// the sequence of every debit of the file (not used by the 160-character
// direct-debit file).
bool GeneratePrelevementsFile(ORVCompte& compte, const CPFileSpec& file, const CPArray_T<ListDataItem>& lines,
                              const unsigned char* reference, CPDate date, ORVPrelevementType sequence);

// Writes the LCR remittance of the selected receipts (the caller has run the
// check with kind 3): one bill per payable operation, drawn on its third
// party and due on `dueDate`; `date` is the remittance date and `reference`
// the transmission reference. It goes through a temporary file like the
// others; an amount or a total too large for the file is refused in an
// alert with false, without touching the file.
bool GenerateLCRFile(ORVCompte& compte, const CPFileSpec& file, const CPArray_T<ListDataItem>& lines,
                     const unsigned char* reference, CPDate date, CPDate dueDate);
