// The piece-number update over the largest account a file holds: 65,535
// operations, half of them with a cheque number, against a group of 5,000
// invoices. The figure stands beside a plain walk over the same operations,
// measured in the same run.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/application/ORVPieceNumbers.h"
#include "app/records/ORVFacture.h"
#include "app/records/ORVOperation.h"
#include "app/records/ORVUserInterface.h"
#include "tests/app/records/FakeUser.h"
#include "tests/framework/core/CPRecordingDialogs.h"

namespace {

constexpr unsigned int kOperations = 65535;
constexpr int kInvoices = 5000;

void SetText(unsigned char* field, const std::string& text)
{
    field[0] = static_cast<unsigned char>(text.size());
    text.copy(reinterpret_cast<char*>(field + 1), text.size());
}

std::string Numbered(const char* prefix, unsigned int n)
{
    char text[32];
    std::snprintf(text, sizeof text, "%s%05u", prefix, n % 100000);
    return text;
}

// The operations are never changed, so that every run does the same work:
// a modification is only counted.
class Account : public ORVCompteOperations {
public:
    Account()
    {
        operations.resize(kOperations);
        for (unsigned int i = 0; i < kOperations; ++i) {
            Operation& op = operations[i];
            // Every fourth label starts with a piece number.
            SetText(op.libelle, i % 4 == 0 ? Numbered("FA", i) + " - Loyer" : "Courses du mois");
            op.montant = i % 3 == 0 ? -25.0 : 40.0;
            // Half carry a cheque number, one in five of them an invoice's.
            if (i % 2 == 1)
                SetText(op.noCheque, Numbered(i % 5 == 1 ? "F" : "C", i / 2 % kInvoices));
        }
    }
    bool GetFirstOperation(Operation* out, unsigned int* id) override
    {
        mNext = 0;
        return GetNextOperation(out, id);
    }
    bool GetNextOperation(Operation* out, unsigned int* id) override
    {
        if (mNext >= operations.size())
            return false;
        *out = operations[mNext];
        *id = ++mNext;
        return true;
    }
    void ModifyOperation(unsigned int, Operation&) override { ++modified; }

    std::vector<Operation> operations;
    long modified = 0;

private:
    unsigned int mNext = 0;
};

struct Fixture {
    Fixture()
    {
        group.factures.resize(kInvoices);
        for (int i = 0; i < kInvoices; ++i)
            SetText(group.factures[i].numero, Numbered("F", static_cast<unsigned int>(i)));
    }
    FakeUser group;
    Account account;
    CPRecordingDialogs dialogs;
    CPRecordingDialogs::Scope scope{dialogs};
};

void BM_UpdateNoPiece(benchmark::State& state)
{
    Fixture fixture;
    for (auto _ : state) {
        ORVUpdateNoPiece(fixture.group, fixture.account);
        fixture.dialogs.shown.clear();
    }
    state.counters["modified per pass"] = double(fixture.account.modified) / double(state.iterations());
    state.SetItemsProcessed(state.iterations() * kOperations);
}
BENCHMARK(BM_UpdateNoPiece)->Unit(benchmark::kMillisecond);

// The baseline: the same walk, reading each operation's label and cheque.
void BM_PlainWalk(benchmark::State& state)
{
    Fixture fixture;
    for (auto _ : state) {
        long bytes = 0;
        Operation op;
        unsigned int id = 0;
        for (bool more = fixture.account.GetFirstOperation(&op, &id); more;
             more = fixture.account.GetNextOperation(&op, &id))
            bytes += op.libelle[0] + op.noCheque[0];
        benchmark::DoNotOptimize(bytes);
    }
    state.SetItemsProcessed(state.iterations() * kOperations);
}
BENCHMARK(BM_PlainWalk)->Unit(benchmark::kMillisecond);

}  // namespace
