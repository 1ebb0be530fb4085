// The cut of an operation into a deposit and a balance, inside an action.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "app/account/actions/ORVCompteAction.h"
#include "app/account/actions/ORVCompteActionLists.h"
#include "app/account/actions/ORVCompteActionSteps.h"
#include "app/account/document/ORVCompteAccess.h"
#include "app/account/document/ORVCompteStore.h"
#include "app/records/ORVRecordLayout.h"
#include "framework/core/CPDefines.h"
#include "framework/core/CPStringUtils.h"

namespace {

constexpr short kAcompteSuffix = 18;  // " (acompte)"
constexpr short kSoldeSuffix = 19;    // " (solde)"

// Amounts closer than this are the same.
constexpr double kTolerance = 0.0001;

// "label (number/count)", cut to a label's length.
void InstalmentLabel(const unsigned char* label, short number, short count, unsigned char* out)
{
    std::string text(reinterpret_cast<const char*>(label + 1), label[0]);
    text += " (" + std::to_string(number) + "/" + std::to_string(count) + ")";
    text.resize(std::min<std::size_t>(text.size(), kCompteLibelleMax));
    out[0] = static_cast<unsigned char>(text.size());
    std::memcpy(out + 1, text.data(), text.size());
}

void SetLabel(Operation& op, const unsigned char* text)
{
    CPStrCopy(text, op.libelle, kCompteLibelleMax);
}

}  // namespace

bool ORVCompteAction::AddAcompte(unsigned int position, double amount, unsigned int date, unsigned char* label,
                                 short number, short count, unsigned int* newPosition)
{
    ORVCompte& compte = GetCompte();
    ORVCompteStore& store = ORVCompteStoreOf(compte);
    const auto decimals = static_cast<unsigned short>(ORVCompteDecimalsOf(compte));
    auto rounded = [decimals](double value) { return CPArrondi(value, decimals, true); };

    Operation op;
    if (!store.GetOperation(position, &op))
        return false;
    const double montant = op.montant;
    const double montantTva = op.montantTva;
    const double total = rounded(montant);
    const double totalTva = rounded(montantTva);
    if (op.fictive || total == 0 || op.isATitre)
        return false;

    const bool positive = montant > 0;
    const double deposit = positive ? rounded(std::fabs(amount)) : -rounded(std::fabs(amount));
    const double balance = total - deposit;
    // A running sum of the split lines goes past the deposit.
    auto crosses = [&](double sum) { return positive ? sum > deposit + kTolerance : sum < deposit - kTolerance; };

    // The deposit's VAT: that of the lines before the one the deposit ends
    // in, and the deposit's share of that line's; without such a line, the
    // deposit's share of what the lines leave of the operation's VAT.
    std::vector<ORVStoredSousOperation> lines = ORVActionReadSousOperations(compte, op);
    double depositTva = 0;
    {
        double sum = 0;
        double sumTva = 0;
        bool crossed = false;
        for (const ORVStoredSousOperation& each : lines) {
            const double before = sum;
            const double beforeTva = sumTva;
            sum += each.line.montant;
            sumTva += each.line.montantTva;
            depositTva = sumTva;
            if (crosses(sum)) {
                if (std::fabs(double(each.line.montant)) >= kTolerance)
                    depositTva = beforeTva + rounded((deposit - before) / each.line.montant * each.line.montantTva);
                crossed = true;
                break;
            }
        }
        if (!crossed && std::fabs(montant) >= kTolerance)
            depositTva += rounded((deposit - sum) / montant * (montantTva - sumTva));
    }
    const double balanceTva = totalTva - depositTva;

    unsigned char text[256];
    unsigned char suffix[256];
    unsigned char solde[256];
    CPStrGet(kCompteLabelsList, kSoldeSuffix, solde);
    ORVReadTextField(op.libelle, text);

    // The balance: a new operation with no split line, foreign amount or
    // transfer link of its own. It shares no note or enclosure with the
    // deposit: removing either would take the other's.
    Operation rest = op;
    if (label) {
        InstalmentLabel(label, number, count, suffix);
        SetLabel(rest, suffix);
    } else {
        unsigned char restLabel[256];
        CPStrCopy(text, restLabel);
        if (!CPStrEndsWith(restLabel, solde, true))
            CPStrConcat(restLabel, solde, kCompteLibelleMax);
        SetLabel(rest, restLabel);
    }
    if (date != 0)
        rest.datePointe = date;
    rest.montant = balance;
    rest.montantTva = balanceTva;
    rest.deviseOrigine = 0;
    rest.montantOrigine = 0;
    rest.sousOpsNbr = 0;
    rest.montantSousOp = 0;
    rest.montantTvaSousOp = 0;
    rest.virementId = 0;
    rest.virementKey = 0;
    rest.virementTargetKey = 0;
    rest.note = 0;
    rest.pj = 0;
    unsigned int restPosition = 0;
    AddOperation(rest, &restPosition);
    if (newPosition)
        *newPosition = restPosition;

    // The stored operation becomes the deposit.
    if (!label) {
        if (CPStrEndsWith(text, solde, true))
            text[0] = static_cast<unsigned char>(text[0] - solde[0]);
        CPStrConcat(text, CPStrGet(kCompteLabelsList, kAcompteSuffix, suffix), kCompteLibelleMax);
        SetLabel(op, text);
    } else if (number == 2) {
        InstalmentLabel(label, 1, count, suffix);
        SetLabel(op, suffix);
    }
    op.montant = deposit;
    op.montantTva = depositTva;
    op.deviseOrigine = 0;
    op.montantOrigine = 0;
    op.virementId = 0;
    op.virementKey = 0;
    op.virementTargetKey = 0;
    ModifyOperation(position, op, true);

    // Each split-line change is preceded by an unchanged store of its
    // operation, whose item keeps the operation's split totals as they were
    // just before, for undo. The deposit's own lines are recorded against
    // the deposit (not flagged): a redo applies them to it, never to the
    // balance stored again before them.
    auto touch = [&](unsigned int at) {
        Operation current;
        if (!store.GetOperation(at, &current))
            throw CPException(short(1));
        ModifyOperation(at, current, true);
    };
    auto giveToBalance = [&](SousOperation copy) {
        touch(restPosition);
        unsigned int linePosition = 0;
        AddSousOperation(restPosition, copy, &linePosition, true);
    };

    std::vector<unsigned int> moved;
    double sum = 0;
    double sumTva = 0;
    bool cutDone = false;
    for (ORVStoredSousOperation& each : lines) {
        const double before = sum;
        const double beforeTva = sumTva;
        sum += each.line.montant;
        sumTva += each.line.montantTva;
        if (!crosses(sum))
            continue;
        if (!cutDone) {
            // The deposit's part keeps the line's note and enclosure.
            SousOperation part = each.line;
            part.montant = sum - deposit;
            part.montantTva = sumTva - depositTva;
            part.note = 0;
            part.pj = 0;
            giveToBalance(part);
            each.line.montant = deposit - before;
            each.line.montantTva = depositTva - beforeTva;
            touch(position);
            ModifySousOperation(position, each.line, each.position, false);
            cutDone = true;
        } else {
            // A line moved whole takes its note and enclosure along.
            giveToBalance(each.line);
            moved.push_back(each.position);
        }
    }
    for (const unsigned int linePosition : moved) {
        touch(position);
        DeleteSousOperation(position, linePosition, false);
    }
    return store.GetOperation(position, &op);
}
