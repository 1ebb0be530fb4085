/*
 * Walks an account's operations once, moves piece numbers out of the label or the cheque number
 * into the piece field, and stores back the records that changed. Each record goes through the
 * label rule, then the invoice rule, which sees the cheque number as the first rule left it. The
 * invoice numbers are read from the group at most once per pass and serve all its operations.
 */
#include "app/application/ORVPieceNumbers.h"

#include "app/records/ORVFacture.h"
#include "app/records/ORVOperation.h"
#include "app/records/ORVUserInterface.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPException.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_set>

namespace {

// The piece number must start within the label's first 12 characters.
constexpr std::size_t kLastDashPosition = 12;
constexpr std::size_t kMinPrefixLength = 4;
constexpr std::size_t kTrailingDigits = 3;

// The text of a length-prefixed field, never reading past the field
// whatever its length byte says.
template <std::size_t Size>
std::string_view FieldText(const unsigned char (&field)[Size])
{
    // Byte 0 holds the length, so a field of 8 bytes yields at most 7 characters even if that byte
    // says 200. The view points into the field and follows any change made to it.
    const std::size_t length = std::min<std::size_t>(field[0], Size - 1);
    return {reinterpret_cast<const char*>(field + 1), length};
}

// Cut to what the field holds.
template <std::size_t Size>
void SetFieldText(unsigned char (&field)[Size], std::string_view text)
{
    const std::size_t length = std::min(text.size(), Size - 1);
    field[0] = static_cast<unsigned char>(length);
    std::copy_n(text.data(), length, reinterpret_cast<char*>(field + 1));
}

std::string_view TrimSpaces(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(' ');
    // For a text of spaces alone, first is npos, and substr would throw std::out_of_range.
    if (first == std::string_view::npos)
        return {};
    const std::size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

bool EndsWithDigits(std::string_view text, std::size_t count)
{
    if (text.size() < count)
        return false;
    return std::all_of(text.end() - static_cast<std::ptrdiff_t>(count), text.end(),
                       [](char c) { return c >= '0' && c <= '9'; });
}

// The group's invoice numbers, gathered at the first question of a pass.
class InvoiceNumbers {
public:
    explicit InvoiceNumbers(ORVUserInterface& group) : mGroup(group) {}

    bool Contains(std::string_view number)
    {
        // Waits until an operation really needs the list. The flag, rather than an empty set,
        // records the reading, so a group without invoices is not read again for each question.
        if (!mGathered) {
            FactureHeader header;
            unsigned position = 0;
            for (bool more = mGroup.GetFirstFacture(&header, &position); more;
                 more = mGroup.GetNextFacture(&header, &position))
                mNumbers.emplace(FieldText(header.numero));
            mGathered = true;
        }
        return mNumbers.count(std::string(number)) != 0;
    }

private:
    ORVUserInterface& mGroup;
    bool mGathered = false;
    std::unordered_set<std::string> mNumbers;
};

// Rule 1; true when the label gave a piece number.
bool TakePieceFromLabel(Operation& op)
{
    // A copy, because the label field is rewritten below from a part of this same text.
    const std::string label(FieldText(op.libelle));
    const std::size_t dash = label.find('-');
    // The index counts from 0: a dash at index 11 is the 12th character and passes, one at index
    // 12 is refused.
    if (dash == std::string::npos || dash + 1 > kLastDashPosition)
        return false;
    const std::string prefix(TrimSpaces(std::string_view(label).substr(0, dash)));
    if (prefix.size() < kMinPrefixLength || !EndsWithDigits(prefix, kTrailingDigits))
        return false;

    const std::string cheque(FieldText(op.noCheque));
    if (!cheque.empty()) {
        // Compares the cheque number with the end of the prefix: for "FA 2003" and cheque "2003",
        // the tail is "2003" and the cheque number is cleared. A cheque number longer than the
        // prefix is compared with all of it and cannot match.
        const std::string_view tail = cheque.size() >= prefix.size()
                                          ? std::string_view(prefix)
                                          : std::string_view(prefix).substr(prefix.size() - cheque.size());
        if (tail == cheque)
            SetFieldText(op.noCheque, {});
    }
    SetFieldText(op.noPiece, prefix);
    SetFieldText(op.libelle, TrimSpaces(std::string_view(label).substr(dash + 1)));
    return true;
}

// Rule 2; true when the cheque number became the piece number.
bool TakePieceFromInvoice(Operation& op, InvoiceNumbers& invoices)
{
    const std::string cheque(FieldText(op.noCheque));
    if (cheque.empty() || !(op.montant > 0 || op.facture != 0))
        return false;
    if (!invoices.Contains(cheque))
        return false;
    SetFieldText(op.noPiece, cheque);
    SetFieldText(op.noCheque, {});
    return true;
}

}  // namespace

void ORVUpdateNoPiece(ORVUserInterface& group, ORVCompteOperations& account)
{
    try {
        InvoiceNumbers invoices(group);
        Operation op;
        unsigned int id = 0;
        for (bool more = account.GetFirstOperation(&op, &id); more; more = account.GetNextOperation(&op, &id)) {
            bool changed = TakePieceFromLabel(op);
            // The call stands before the || so that it runs even when the label rule succeeded. If
            // both rules apply, the invoice rule's number is the one left in the piece field.
            changed = TakePieceFromInvoice(op, invoices) || changed;
            if (changed)
                account.ModifyOperation(id, op);
        }
    } catch (...) {
        CPReportCurrentException();
        return;
    }
    unsigned char message[256];
    CPAlertDialog(CPUtf8ToPString("Mise à jour des no de pièce terminée !", message));
}
