#pragma once
// The invoices window's list rows that the group totals engine keeps
// between two openings of that window, and their stream form.
//
// Stream form, every 32-bit value in the encoding's byte order:
//   offset 0   4 bytes   version, 2
//   offset 4   4 bytes   start marker, 0xAF6AB7E8
//   offset 8   4 bytes   row count n
//   offset 12  4 bytes   row size, 8
//   offset 16  8 x n     the rows (FacturesDataItem: the reference of a
//                        row of kind 1 or 2 in the encoding's order, the
//                        other bytes as held)
//   16 + 8n    4 bytes   end marker, 0xD43E190D
//
// Reading checks the whole form before it replaces the kept rows and marks
// them valid: a damaged form throws and leaves both as they were.

#include <cstdint>

#include "app/records/ORVListItems.h"
#include "framework/core/CPCollaborators.h"
#include "framework/persistence/CPEncodableArray.h"
#include "framework/persistence/CPStream.h"

inline constexpr unsigned int kORVFacturesRowsVersion = 2;
inline constexpr std::uint32_t kORVFacturesRowsStartMarker = 0xAF6AB7E8;
inline constexpr std::uint32_t kORVFacturesRowsEndMarker = 0xD43E190D;
// A version other than ours: the bare short thrown.
inline constexpr short kORVFacturesRowsVersionError = 5;
// A damaged form: "Problèmes de lecture du compte !".
inline constexpr short kORVFacturesRowsErrorList = 351;
inline constexpr short kORVFacturesRowsErrorIndex = 8;

static_assert(sizeof(FacturesDataItem) == 8);
static_assert(offsetof(FacturesDataItem, kind) == 0);
static_assert(offsetof(FacturesDataItem, facture) == 2);
static_assert(offsetof(FacturesDataItem, unused) == 6);

class ORVUserFacturesRows : public CPPersistent {
public:
    // Replaces the kept rows by a copy of `rows`; the valid flag stays.
    void SetRows(const CPArray& rows);
    // When the rows are valid: gives the kept array itself (its reader
    // empties it), clears the flag and answers true; false otherwise.
    bool TakeRows(CPArray_T<FacturesDataItem>** rows);

    bool IsValid() const { return mValid; }
    const CPArray_T<FacturesDataItem>& Rows() const { return mRows; }

    void PutTo(CPStream& stream, const CPDataEncoding& encoding) override;
    // Throws the bare short 5 on another version (nothing else read), else
    // CPException(351, 8) on a wrong marker, a row size other than 8 or a
    // count the stream cannot hold; a stream cut short throws the stream's
    // own end error.
    void GetFrom(CPStream& stream, const CPDataEncoding& encoding) override;

private:
    CPEncodableArray_T<FacturesDataItem> mRows{5};
    bool mValid = false;
};
