// The accounting lines of an operation or of one of its split lines; a
// record that cannot be read counts as absent.

#include "app/account/document/ORVAccountingLines.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "app/account/document/ORVCompteStore.h"
#include "app/account/document/ORVEcrituresCache.h"
#include "app/records/ORVCategorie.h"
#include "app/records/ORVCompteRecords.h"
#include "app/records/ORVOperation.h"
#include "app/records/ORVUserTiers.h"
#include "framework/accounting/CPComptaCompte.h"
#include "framework/accounting/CPComptaRecords.h"
#include "framework/core/CPException.h"
#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPResourceSet.h"

namespace {

// An amount strictly between -0.0001 and 0.0001 books nothing.
constexpr double kEcritureZero = 0.0001;
// The VAT kind of a rate that stands for a third party.
constexpr AffectationTVA kTvaTiers = 7;

bool IsNothing(double amount)
{
    return amount > -kEcritureZero && amount < kEcritureZero;
}

// Record `id` of `set` (when `record` is given) and its name; false for 0,
// a missing record or one that cannot be read.
bool ReadEcritureRecordOf(CPResourceSet& set, CPResID id, void* record, unsigned int size, unsigned char* name)
{
    try {
        if (!set.ResourceExists(id) || (record && !set.ReadResource(id, record, size)))
            return false;
        set.GetResourceName(id, name);
        return true;
    } catch (const CPException&) {
        return false;
    } catch (short) {
        return false;
    }
}

bool ReadEcritureRecord(CPResourceSet& set, CPResID id, void* record, unsigned int size, unsigned char* name)
{
    if (id == 0)
        return false;
    // An export reads the same few records for every line: once.
    if (ORVEcrituresCache* cache = ORVEcrituresCache::Current())
        return cache->Record(set, id, record, size, name, true, [&](void* into, unsigned char* named) {
            return ReadEcritureRecordOf(set, id, into, size, named);
        });
    return ReadEcritureRecordOf(set, id, record, size, name);
}

template <class Record>
bool ReadEcritureRecord(CPResourceSet& set, CPResID id, Record* record, unsigned char* name)
{
    return ReadEcritureRecord(set, id, record, sizeof *record, name);
}

void SetEcritureCompte(CPComptaCompte* compte, const unsigned char* numero, const unsigned char* intitule)
{
    compte->SetNumero(numero);
    compte->SetIntitule(intitule);
}

// The lookups of the account a line takes from a record, through the
// export's cache when there is one: each record's account is then made once.
enum : int { kNumberedAccount = 1, kTiersAccount = 2, kTvaTiersAccount = 3 };

template <class Take>
bool TakeAccount(CPResourceSet& set, CPResID id, int kind, CPComptaCompte* compte, unsigned char* name, Take&& take)
{
    if (ORVEcrituresCache* cache = ORVEcrituresCache::Current())
        return cache->Account(set, id, kind, compte, name, take);
    unsigned char unused[256] = {0};
    return take(compte, name ? name : unused);
}

// The accounting account of a category or a VAT rate replaces `compte` when
// the record is found and has a number.
template <class Record>
bool TakeNumberedCompte(CPResourceSet& set, CPResID id, CPComptaCompte* compte)
{
    return TakeAccount(set, id, kNumberedAccount, compte, nullptr, [&](CPComptaCompte* into, unsigned char*) {
        Record record;
        unsigned char name[256] = {0};
        if (!ReadEcritureRecord(set, id, &record, name) || record.noCompte[0] == 0)
            return false;
        SetEcritureCompte(into, record.noCompte, name);
        return true;
    });
}

// A third party's account, its number taken even when empty.
bool TakeTiersCompte(CPResourceSet& tiers, CPResID id, CPComptaCompte* compte, unsigned char* tiersName = nullptr)
{
    return TakeAccount(tiers, id, kTiersAccount, compte, tiersName, [&](CPComptaCompte* into, unsigned char* named) {
        UserTiers record;
        unsigned char name[256] = {0};
        if (!ReadEcritureRecord(tiers, id, &record, name))
            return false;
        SetEcritureCompte(into, record.noCompte, name);
        CPStrCopy(name, named);
        return true;
    });
}

// A VAT rate of the third-party kind stands for the third party.
bool TakeTvaTiersCompte(CPResourceSet& tvas, CPResID id, CPComptaCompte* compte)
{
    return TakeAccount(tvas, id, kTvaTiersAccount, compte, nullptr, [&](CPComptaCompte* into, unsigned char*) {
        TauxTVA rate;
        unsigned char name[256] = {0};
        if (!ReadEcritureRecord(tvas, id, &rate, name) || rate.affectation != kTvaTiers)
            return false;
        SetEcritureCompte(into, rate.noCompte, name);
        return true;
    });
}

// A text into a field of a line just cleared, as CPComptaSetText puts it
// there: cut to the field, the rest of the field left cleared.
template <std::size_t Size>
void PutClearedText(unsigned char (&field)[Size], const unsigned char* text)
{
    if (!text)
        return;
    const std::size_t length = std::min<std::size_t>(text[0], Size - 1);
    field[0] = static_cast<unsigned char>(length);
    // A label through the library's copy: what a compiler writes out for
    // a text of unknown length in a long field (a string instruction) costs
    // more than the text.
    if constexpr (Size > 16)
        ORVEcrituresCopyBytes(field + 1, text + 1, length);
    else
        std::memcpy(field + 1, text + 1, length);
}

// The label of a split line's line: the operation's, "/" and the split
// line's, cut to 255 characters, into the cleared field.
void SetSplitLibelle(unsigned char (&field)[256], const Operation& op, const SousOperation& line)
{
    int length = 0;
    auto append = [&](const unsigned char* bytes, int count) {
        const int taken = std::min(count, 255 - length);
        if (taken > 0) {
            std::memcpy(field + 1 + length, bytes, std::size_t(taken));
            length += taken;
        }
    };
    append(op.libelle + 1, op.libelle[0]);
    const unsigned char slash = '/';
    append(&slash, 1);
    append(line.libelle + 1, line.libelle[0]);
    field[0] = static_cast<unsigned char>(length);
}

// The piece number, else the cheque number.
const unsigned char* NoPieceOf(const Operation& op)
{
    return op.noPiece[0] != 0 ? op.noPiece : op.noCheque;
}

// The first three characters of the account's currency code, without the
// blanks that pad a shorter code, into the cleared field.
void SetEcritureDevise(const ORVCompteStore& compte, ORVEcrituresCache* cache, unsigned char (&devise)[4])
{
    if (cache) {
        std::memcpy(devise, cache->DeviseText(), sizeof devise);
        return;
    }
    const DeviseCode code = compte.GetCompteDevise();
    unsigned char text[4] = {0};
    for (int n = 0; n < 3; ++n)
        text[1 + n] = static_cast<unsigned char>(code >> (8 * n));
    int length = 3;
    while (length > 0 && (text[length] == ' ' || text[length] == 0))
        --length;
    text[0] = static_cast<unsigned char>(length);
    CPComptaSetText(devise, text);
}

// The reconciliation date, or the operation date without one.
CPDate DateOf(const Operation& op, bool datePointe)
{
    return datePointe ? op.GetDatePointe() : op.date;
}

std::uint32_t MouvementOf(const Operation& op, bool bankSide)
{
    return static_cast<std::uint32_t>(op.header.dataID) * 2 + (bankSide ? 1 : 0);
}

// The bytes of a line from field `from` up to field `to`, cleared.
void ClearEcritureBytes(CPComptaEcriture* out, std::size_t from, std::size_t to)
{
    ORVEcrituresClearBytes(reinterpret_cast<unsigned char*>(out) + from, to - from);
}

// Which of the last accounts of a line its maker writes whole.
enum class WrittenWhole { kNeither, kAuxiliaire, kAnalytique };

// A new line with what every line of the operation carries. Every caller
// then writes `compte` and `centralisateur` whole, and the account `whole`
// names too: those are not cleared first. The answer is the account's cache
// on this thread, if any, for the rest of the line.
ORVEcrituresCache* StartEcriture(const ORVCompteStore& compte, const Operation& op, const SousOperation* line,
                                 CPDate date, std::uint32_t mouvement, const unsigned char* journal,
                                 CPComptaEcriture* out, WrittenWhole whole = WrittenWhole::kNeither)
{
    // An empty line; its dates, which a new line takes from the clock, are
    // the operation's.
    static_assert(std::is_trivially_copyable_v<CPComptaEcriture>);
    static_assert(offsetof(CPComptaEcriture, compte) < offsetof(CPComptaEcriture, centralisateur) &&
                  offsetof(CPComptaEcriture, centralisateur) + sizeof(CPComptaCompte) ==
                      offsetof(CPComptaEcriture, auxiliaire) &&
                  offsetof(CPComptaEcriture, auxiliaire) + sizeof(CPComptaCompte) ==
                      offsetof(CPComptaEcriture, analytique));
    constexpr std::size_t kCompte = offsetof(CPComptaEcriture, compte);
    constexpr std::size_t kCentralisateur = offsetof(CPComptaEcriture, centralisateur);
    constexpr std::size_t kAuxiliaire = offsetof(CPComptaEcriture, auxiliaire);
    constexpr std::size_t kAnalytique = offsetof(CPComptaEcriture, analytique);
    // The first fields, written one by one, leave no byte between them.
    static_assert(offsetof(CPComptaEcriture, creation) == 0 &&
                  offsetof(CPComptaEcriture, mouvement) == sizeof(CPDate) &&
                  offsetof(CPComptaEcriture, date) == offsetof(CPComptaEcriture, mouvement) + sizeof(std::uint32_t) &&
                  offsetof(CPComptaEcriture, journal) == offsetof(CPComptaEcriture, date) + sizeof(CPDate) &&
                  offsetof(CPComptaEcriture, journal) + sizeof out->journal == kCompte);
    std::memset(out->journal, 0, sizeof out->journal);
    ClearEcritureBytes(out, kCompte + sizeof(CPComptaCompte), kCentralisateur);
    switch (whole) {
        case WrittenWhole::kNeither: ClearEcritureBytes(out, kAuxiliaire, sizeof *out); break;
        case WrittenWhole::kAuxiliaire: ClearEcritureBytes(out, kAnalytique, sizeof *out); break;
        case WrittenWhole::kAnalytique:
            ClearEcritureBytes(out, kAuxiliaire, kAnalytique);
            std::memset(reinterpret_cast<unsigned char*>(out) + kAnalytique + sizeof(CPComptaCompte), 0,
                        sizeof *out - kAnalytique - sizeof(CPComptaCompte));
            break;
    }
    out->creation = op.header.creation;
    out->mouvement = mouvement;
    out->date = date;
    PutClearedText(out->journal, journal);
    if (line)
        SetSplitLibelle(out->libelle, op, *line);
    else
        PutClearedText(out->libelle, op.libelle);
    ORVEcrituresCache* cache = ORVEcrituresCache::Of(compte);
    SetEcritureDevise(compte, cache, out->devise);
    PutClearedText(out->noPiece, NoPieceOf(op));
    return cache;
}

// The amount on its side: with `negativeIsDebit` a negative amount is a
// debit and any other a credit, otherwise the reverse; the euro amount
// keeps the sign.
void SetEcritureMontant(const ORVCompteStore& compte, ORVEcrituresCache* cache, double amount, bool negativeIsDebit,
                        CPComptaEcriture* out)
{
    const bool debit = negativeIsDebit ? amount < 0 : amount >= 0;
    (debit ? out->debit : out->credit) = std::fabs(amount);
    (debit ? out->credit : out->debit) = 0;
    out->montantEuro = cache ? cache->MontantToEuro(amount) : compte.MontantToEuro(amount);
}

// The amounts of the whole operation less what its split lines carry.
double GrossOf(const Operation& op, bool withoutSplitPart)
{
    return withoutSplitPart ? op.montant - op.montantSousOp : static_cast<double>(op.montant);
}

double TvaOf(const Operation& op, bool withoutSplitPart)
{
    return withoutSplitPart ? op.montantTva - op.montantTvaSousOp : static_cast<double>(op.montantTva);
}

// The account a lookup found put into a line: a found account's number and
// label over the default's, as the lookup would have written them over a
// copy of it (a lookup that finds nothing writes nothing). The answer holds
// the same bytes as `into` but for the pad byte: another field of the line
// copies it from there rather than read back the bytes just written, which
// the processor would have to wait for.
template <class Lookup>
const CPComptaCompte& PutLookedUpCompte(CPComptaCompte& into, const CPComptaCompte& defaultAccount, Lookup&& lookup)
{
    ORVEcrituresCache* cache = ORVEcrituresCache::Current();
    if (cache)
        cache->TakeGiven();
    if (!lookup(&into)) {
        ORVEcrituresPutCompte(into, defaultAccount);
        return defaultAccount;
    }
    into.pad = defaultAccount.pad;
    const CPComptaCompte* given = cache ? cache->TakeGiven() : nullptr;
    return given ? *given : into;
}

// A line's account copied into another of its fields, from where its bytes
// came (`source`, as PutLookedUpCompte answers).
void PutCompteCopy(CPComptaCompte& to, const CPComptaCompte& source, const CPComptaCompte& account)
{
    ORVEcrituresPutCompte(to, source);
    to.pad = account.pad;
}

// The line of a charge or product, a VAT amount or an intra-EU VAT
// amount: booked on the account `compte` (replaced by what the caller's
// lookup finds), the line's own account as its collective one.
template <class Lookup>
bool MakeOwnLine(const ORVCompteStore& compte, const Operation& op, const SousOperation* line, double amount,
                 CPDate date, const unsigned char* journal, const CPComptaCompte& defaultAccount,
                 const CPComptaCompte* analytic, Lookup&& lookup, CPComptaEcriture* out)
{
    if (IsNothing(amount))
        return false;
    ORVEcrituresCache* cache = StartEcriture(compte, op, line, date, MouvementOf(op, false), journal, out,
                                             analytic ? WrittenWhole::kAnalytique : WrittenWhole::kNeither);
    const CPComptaCompte& source = PutLookedUpCompte(out->compte, defaultAccount, lookup);
    SetEcritureMontant(compte, cache, amount, true, out);
    PutCompteCopy(out->centralisateur, source, out->compte);
    if (analytic)
        ORVEcrituresPutCompte(out->analytique, *analytic);
    return true;
}

// The third party's line: its account from the lookup, the collective
// account as the centraliser and the line's account as the auxiliary.
bool MakeTiersLine(const ORVCompteStore& compte, const Operation& op, const SousOperation* line, double amount,
                   bool settlement, const unsigned char* journal, const CPComptaCompte& collectiveAccount,
                   CPComptaEcriture* out)
{
    if (IsNothing(amount))
        return false;
    ORVEcrituresCache* cache =
        StartEcriture(compte, op, line, DateOf(op, settlement), MouvementOf(op, settlement), journal, out,
                      WrittenWhole::kAuxiliaire);
    CPResourceSet& tiers = compte.GetTiers();
    CPResourceSet& tvas = compte.GetTVAs();
    const CPComptaCompte& source = PutLookedUpCompte(out->compte, collectiveAccount, [&](CPComptaCompte* into) {
        if (line)
            return TakeTiersCompte(tiers, line->tiers, into) || TakeTvaTiersCompte(tvas, line->tva, into) ||
                   TakeTiersCompte(tiers, op.tiers, into);
        return TakeTiersCompte(tiers, op.tiers, into) || TakeTvaTiersCompte(tvas, op.tva, into);
    });
    SetEcritureMontant(compte, cache, amount, settlement, out);
    ORVEcrituresPutCompte(out->centralisateur, collectiveAccount);
    PutCompteCopy(out->auxiliaire, source, out->compte);
    return true;
}

// The intra-EU VAT of `base` at the rate `tvaId`, booked on the rate's own
// account; nothing without a numbered rate or a base.
bool MakeTvaAcquiLine(const ORVCompteStore& compte, const Operation& op, const SousOperation* line, double base,
                      CPResID tvaId, CPDate date, const unsigned char* journal, CPComptaEcriture* out)
{
    TauxTVA rate;
    unsigned char name[256] = {0};
    if (!ReadEcritureRecord(compte.GetTVAs(), tvaId, &rate, name) || rate.noCompte[0] == 0 || IsNothing(base))
        return false;
    CPComptaCompte own;
    SetEcritureCompte(&own, rate.noCompte, name);
    return MakeOwnLine(compte, op, line, base * rate.taux / 100, date, journal, own, nullptr,
                       [](CPComptaCompte*) { return false; }, out);
}

// What a book line takes of its records; the split-line form names the
// split line's.
void FillDepenseRecette(const ORVCompteStore& compte, const Operation& op, const SousOperation* line, double gross,
                        double tva, const unsigned char* journal, const CPComptaCompte& defaultAccount,
                        const CPComptaCompte& defaultThirdPartyAccount, const CPComptaCompte& thirdAccount,
                        CPComptaDepenseRecette* out)
{
    out->creation = op.header.creation;
    out->mouvement = static_cast<std::uint32_t>(op.header.dataID);
    out->date = op.date;
    CPComptaSetText(out->journal, journal);
    if (line) {
        std::memset(out->libelle, 0, sizeof out->libelle);
        SetSplitLibelle(out->libelle, op, *line);
    } else {
        CPComptaSetText(out->libelle, op.libelle);
    }
    CPComptaSetText(out->noPiece, NoPieceOf(op));

    out->compte = defaultAccount;
    TakeNumberedCompte<Categorie>(compte.GetCategories(), line ? line->categorie : op.categorie, &out->compte);
    out->montant = gross;
    out->montantTva = tva;

    TauxTVA rate;
    unsigned char name[256] = {0};
    if (ReadEcritureRecord(compte.GetTVAs(), line ? line->tva : op.tva, &rate, name)) {
        out->tauxTva = rate.taux;
        CPComptaSetText(out->codeTva, name);
    }

    out->tiers = defaultThirdPartyAccount;
    unsigned char tiersName[256] = {0};
    CPResourceSet& tiers = compte.GetTiers();
    bool named = TakeTiersCompte(tiers, line ? line->tiers : op.tiers, &out->tiers, tiersName);
    if (!named && line) {
        // The split line without a third party of its own is named by its
        // operation's.
        CPComptaCompte unused;
        named = TakeTiersCompte(tiers, op.tiers, &unused, tiersName);
    }
    if (named)
        CPComptaSetText(out->nomTiers, tiersName);

    unsigned char modeName[256] = {0};
    if (ReadEcritureRecord(compte.GetModes(), op.mode, nullptr, 0, modeName))
        CPComptaSetText(out->modePaiement, modeName);

    out->pourcentage = 100;
    out->banque = thirdAccount;
    out->pointe = op.status == kOpPointee;
    out->datePointe = op.datePointe;
}

}  // namespace

bool ORVAccountingLines::ConvertToEcritureChargeProduit(const Operation& op, bool useDatePointe, CPComptaEcriture* out,
                                                        const unsigned char* journal,
                                                        const CPComptaCompte& defaultAccount,
                                                        const CPComptaCompte* analytic, bool withoutSplitPart) const
{
    const double amount = GrossOf(op, withoutSplitPart) - TvaOf(op, withoutSplitPart);
    return MakeOwnLine(
        mStore, op, nullptr, amount, DateOf(op, useDatePointe), journal, defaultAccount, analytic,
        [&](CPComptaCompte* account) {
            return TakeNumberedCompte<Categorie>(mStore.GetCategories(), op.categorie, account);
        },
        out);
}

bool ORVAccountingLines::ConvertToEcritureChargeProduit(const Operation& op, const SousOperation& line,
                                                        CPComptaEcriture* out, const unsigned char* journal,
                                                        const CPComptaCompte& defaultAccount,
                                                        const CPComptaCompte* analytic) const
{
    return MakeOwnLine(
        mStore, op, &line, line.montant - line.montantTva, op.date, journal, defaultAccount, analytic,
        [&](CPComptaCompte* account) {
            return TakeNumberedCompte<Categorie>(mStore.GetCategories(), line.categorie, account);
        },
        out);
}

bool ORVAccountingLines::ConvertToEcritureTva(const Operation& op, bool useDatePointe, CPComptaEcriture* out,
                                              const unsigned char* journal, const CPComptaCompte& defaultAccount,
                                              bool withoutSplitPart) const
{
    return MakeOwnLine(
        mStore, op, nullptr, TvaOf(op, withoutSplitPart), DateOf(op, useDatePointe), journal, defaultAccount, nullptr,
        [&](CPComptaCompte* account) { return TakeNumberedCompte<TauxTVA>(mStore.GetTVAs(), op.tva, account); }, out);
}

bool ORVAccountingLines::ConvertToEcritureTva(const Operation& op, const SousOperation& line, CPComptaEcriture* out,
                                              const unsigned char* journal, const CPComptaCompte& defaultAccount) const
{
    return MakeOwnLine(
        mStore, op, &line, line.montantTva, op.date, journal, defaultAccount, nullptr,
        [&](CPComptaCompte* account) { return TakeNumberedCompte<TauxTVA>(mStore.GetTVAs(), line.tva, account); }, out);
}

bool ORVAccountingLines::ConvertToEcritureTvaAcquiCEE(const Operation& op, bool useDatePointe, CPComptaEcriture* out,
                                                      const unsigned char* journal, bool withoutSplitPart) const
{
    return MakeTvaAcquiLine(mStore, op, nullptr, GrossOf(op, withoutSplitPart), op.tva, DateOf(op, useDatePointe),
                            journal, out);
}

bool ORVAccountingLines::ConvertToEcritureTvaAcquiCEE(const Operation& op, const SousOperation& line,
                                                      CPComptaEcriture* out, const unsigned char* journal) const
{
    return MakeTvaAcquiLine(mStore, op, &line, line.montant, line.tva, op.date, journal, out);
}

bool ORVAccountingLines::ConvertToEcritureTiers(const Operation& op, bool settlement, CPComptaEcriture* out,
                                                const unsigned char* journal, const CPComptaCompte& collectiveAccount,
                                                bool withoutSplitPart) const
{
    if (op.fictive)
        return false;
    return MakeTiersLine(mStore, op, nullptr, GrossOf(op, withoutSplitPart), settlement, journal, collectiveAccount,
                         out);
}

bool ORVAccountingLines::ConvertToEcritureTiers(const Operation& op, const SousOperation& line, bool settlement,
                                                CPComptaEcriture* out, const unsigned char* journal,
                                                const CPComptaCompte& collectiveAccount) const
{
    return MakeTiersLine(mStore, op, &line, line.montant, settlement, journal, collectiveAccount, out);
}

bool ORVAccountingLines::ConvertToEcritureBanque(const Operation& op, CPComptaEcriture* out,
                                                 const unsigned char* journal, const CPComptaCompte& bankAccount) const
{
    if (op.fictive || IsNothing(op.montant))
        return false;
    ORVEcrituresCache* cache =
        StartEcriture(mStore, op, nullptr, DateOf(op, true), MouvementOf(op, true), journal, out);
    ORVEcrituresPutCompte(out->compte, bankAccount);
    SetEcritureMontant(mStore, cache, op.montant, false, out);
    ORVEcrituresPutCompte(out->centralisateur, bankAccount);
    return true;
}

bool ORVAccountingLines::ConvertToDepenseRecette(const Operation& op, CPComptaDepenseRecette* out,
                                                 const unsigned char* journal, const CPComptaCompte& defaultAccount,
                                                 const CPComptaCompte& defaultThirdPartyAccount,
                                                 const CPComptaCompte& thirdAccount, bool withoutSplitPart) const
{
    const double gross = GrossOf(op, withoutSplitPart);
    const double tva = TvaOf(op, withoutSplitPart);
    if (IsNothing(gross) && IsNothing(tva))
        return false;
    FillDepenseRecette(mStore, op, nullptr, gross, tva, journal, defaultAccount, defaultThirdPartyAccount, thirdAccount,
                       out);
    return true;
}

bool ORVAccountingLines::ConvertToDepenseRecette(const Operation& op, const SousOperation& line,
                                                 CPComptaDepenseRecette* out, const unsigned char* journal,
                                                 const CPComptaCompte& defaultAccount,
                                                 const CPComptaCompte& defaultThirdPartyAccount,
                                                 const CPComptaCompte& thirdAccount) const
{
    if (IsNothing(line.montant) && IsNothing(line.montantTva))
        return false;
    FillDepenseRecette(mStore, op, &line, line.montant, line.montantTva, journal, defaultAccount,
                       defaultThirdPartyAccount, thirdAccount, out);
    return true;
}
