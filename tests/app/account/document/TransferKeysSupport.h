#pragma once
// What the transfer fixtures share: the keys a transfer draws, scripted,
// the group's three currencies, a scheduled transfer to the target and the
// evaluation of a schedule's amount.

#include <cstdint>
#include <deque>
#include <string>

#include "app/records/ORVOperation.h"
#include "app/records/ORVUserRecords.h"
#include "framework/core/CPDate.h"
#include "tests/app/group/document/MemoryGroup.h"
#include "tests/framework/core/StringTestSupport.h"

// Keys drawn next; once empty, counted on from lastKey.
struct ScriptedTransferKeys {
    std::deque<std::uint32_t> keys;
    std::uint32_t lastKey = 1000;

    std::uint32_t NextKey()
    {
        if (keys.empty())
            return ++lastKey;
        const std::uint32_t key = keys.front();
        keys.pop_front();
        return key;
    }
};

// The currencies of `group`: the euro is the reference, one dollar is
// worth 0.8 euro and one pound 1.25 euro.
inline void AddTransferCurrencies(MemoryGroup& group)
{
    const auto add = [&](short id, const char* code, double taux) {
        Devise devise;
        devise.taux = taux;
        devise.base = 1;
        group.GetDevises().AddResource(id, PStr(code), devise, nullptr);
    };
    add(1, "EUR", 1);
    add(2, "USD", 0.8);
    add(3, "GBP", 1.25);
}

// A scheduled transfer of `montant` to the target `targetId`, in the
// direction `sense`, labelled "Epargne" and due on day 40000.
inline OperationAuto TransferSchedule(short targetId, const char* montant, MontantType sense)
{
    OperationAuto schedule;
    schedule.virement = targetId;
    schedule.debCred = sense;
    schedule.next = CPDate(40000) * 86400;
    SetPascal(schedule.libelle, "Epargne");
    SetPascal(schedule.montant, montant);
    return schedule;
}

// A schedule's amount as its operation's: its text read as a number, signed
// by its direction; the text "\xE9" "chec" fails the evaluation.
inline bool EvaluateTransferSchedule(const OperationAuto& schedule, Operation* op, OpStatus status)
{
    const std::string text(reinterpret_cast<const char*>(schedule.montant + 1), schedule.montant[0]);
    if (text ==
        "\xE9"
        "chec")
        return false;
    const double amount = std::stod(text);
    op->montant = schedule.debCred == kMontantDebit ? -amount : amount;
    op->status = status;
    return true;
}
