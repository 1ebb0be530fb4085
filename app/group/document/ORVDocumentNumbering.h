#pragma once
// The numbers of the group's business documents (quotes, delivery notes,
// invoices) and the voucher numbers of purchase operations, from the
// group's three purchase sequences. A number taken is on disk before it is
// handed out: after a crash the next document never reuses it.

#include <cstdint>
#include <functional>

#include "framework/core/CPDate.h"

struct ORVUserAchatsPrefs;
struct ORVUserFacturesPrefs;

class ORVDocumentNumbering {
public:
    // Writes a settings record to the group file now, under its block id,
    // throwing on failure; then announces it ('USER' with `code`).
    using WriteBlock = std::function<void(short id, const void* record)>;
    using Announce = std::function<void(unsigned int code, void* record)>;

    // The invoicing and purchase settings held in memory (not owned): the
    // counters are read from them and a moved counter is written back into
    // them once it is on disk.
    ORVDocumentNumbering(ORVUserFacturesPrefs& factures, ORVUserAchatsPrefs& achats, WriteBlock write,
                         Announce announce);
    ORVDocumentNumbering(const ORVDocumentNumbering&) = delete;
    ORVDocumentNumbering& operator=(const ORVDocumentNumbering&) = delete;

    // The number of the next document of `kind` (EtatFacture: 1 quote,
    // 2 delivery note, 3 invoice): its template expanded with the kind's
    // counter and `date` (the document's), cut to 12 characters, into
    // `number` (which is answered); `counter` receives the counter used. A
    // proposal changes nothing. With `take` the counter moves on and the
    // settings are written to the group file before the number is given
    // ('USER' 16 once): a failed write, or a counter at its largest value,
    // throws and gives no number.
    unsigned char* NextDocumentNumber(unsigned char kind, long* counter, CPDate date, unsigned char* number,
                                      bool take);
    // The voucher number of the first purchase sequence whose template
    // begins with `text` (case and accents ignored), expanded with its next
    // number and `date` and cut to 12 characters, into `result`; false,
    // `result` untouched, when `text` is empty or begins no template. No
    // counter moves.
    bool GetNextNoPiece(const unsigned char* text, CPDate date, unsigned char* result) const;
    // The first purchase sequence whose template begins with the number's
    // first character decides alone: when `noPiece` is its current number
    // (as proposed, 12 characters at most; case and accents ignored), its
    // counter moves on, the settings are written to the group file ('USER'
    // 15) and the answer is true. A failed write, or a counter at its
    // largest value, throws and moves nothing.
    bool ValidateNextNoPiece(const unsigned char* noPiece, CPDate date);

private:
    ORVUserFacturesPrefs& mFactures;
    ORVUserAchatsPrefs& mAchats;
    WriteBlock mWrite;
    Announce mAnnounce;
};
