// The accounting lines of an operation or of one of its split lines; a
// record that cannot be read counts as absent.

#include "app/account/document/ORVAccountingLines.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>
#include <type_traits>

#include "app/account/document/ORVCompteStore.h"
#include "app/account/document/ORVEcrituresCache.h"
#include "app/account/document/ORVReusedEcriture.h"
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

// The lookups themselves, each writing the number and the label of the
// account it finds whole: the accounting account of a category or a VAT
// rate, when the record is found and has a number; a third party's, its
// number taken even when empty (its name given too); a VAT rate of the
// third-party kind, which stands for the third party.
template <class Record>
auto NumberedTake(CPResourceSet& set, CPResID id)
{
    return [&set, id](CPComptaCompte* into, unsigned char*) {
        Record record;
        unsigned char name[256] = {0};
        if (!ReadEcritureRecord(set, id, &record, name) || record.noCompte[0] == 0)
            return false;
        SetEcritureCompte(into, record.noCompte, name);
        return true;
    };
}

auto TiersTake(CPResourceSet& tiers, CPResID id)
{
    return [&tiers, id](CPComptaCompte* into, unsigned char* named) {
        UserTiers record;
        unsigned char name[256] = {0};
        if (!ReadEcritureRecord(tiers, id, &record, name))
            return false;
        SetEcritureCompte(into, record.noCompte, name);
        CPStrCopy(name, named);
        return true;
    };
}

auto TvaTiersTake(CPResourceSet& tvas, CPResID id)
{
    return [&tvas, id](CPComptaCompte* into, unsigned char*) {
        TauxTVA rate;
        unsigned char name[256] = {0};
        if (!ReadEcritureRecord(tvas, id, &rate, name) || rate.affectation != kTvaTiers)
            return false;
        SetEcritureCompte(into, rate.noCompte, name);
        return true;
    };
}

// The account of a category or a VAT rate replaces `compte` when found.
template <class Record>
bool TakeNumberedCompte(CPResourceSet& set, CPResID id, CPComptaCompte* compte)
{
    return TakeAccount(set, id, kNumberedAccount, compte, nullptr, NumberedTake<Record>(set, id));
}

bool TakeTiersCompte(CPResourceSet& tiers, CPResID id, CPComptaCompte* compte, unsigned char* tiersName = nullptr)
{
    return TakeAccount(tiers, id, kTiersAccount, compte, tiersName, TiersTake(tiers, id));
}

// The account a lookup finds, without copying it: the cache's kept one, or
// else one made in `scratch` (only without a cache); null when none. Either
// holds nothing past its texts.
template <class Take>
const CPComptaCompte* FindAccount(CPResourceSet& set, CPResID id, int kind, std::unique_ptr<CPComptaCompte>& scratch,
                                  Take&& take)
{
    if (ORVEcrituresCache* cache = ORVEcrituresCache::Current())
        return cache->FoundAccount(set, id, kind, take);
    unsigned char unused[256] = {0};
    scratch = std::make_unique<CPComptaCompte>();
    CPComptaCompte& into = *scratch;
    return take(&into, unused) ? &into : nullptr;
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
// blanks that pad a shorter code, into the cleared field: the cache's text
// on every line of an export, else worked out.
void WorkOutEcritureDevise(const ORVCompteStore& compte, unsigned char (&devise)[4])
{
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

[[gnu::always_inline]] inline void SetEcritureDevise(const ORVCompteStore& compte, ORVEcrituresCache* cache,
                                                     unsigned char (&devise)[4])
{
    if (cache)
        std::memcpy(devise, cache->DeviseText(), sizeof devise);
    else
        WorkOutEcritureDevise(compte, devise);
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

// A new line with what every line of the operation carries. Its accounts,
// which every caller writes or clears, are left to the caller. The answer
// is the account's cache on this thread, if any, for the rest of the line.
[[gnu::always_inline]] inline ORVEcrituresCache* StartEcriture(const ORVCompteStore& compte, const Operation& op,
                                                               const SousOperation* line, CPDate date,
                                                               std::uint32_t mouvement, const unsigned char* journal,
                                                               ORVReusedEcriture& fill)
{
    // An empty line; its dates, which a new line takes from the clock, are
    // the operation's.
    static_assert(std::is_trivially_copyable_v<CPComptaEcriture>);
    static_assert(
        offsetof(CPComptaEcriture, compte) + sizeof(CPComptaCompte) == offsetof(CPComptaEcriture, libelle) &&
        offsetof(CPComptaEcriture, libelle) < offsetof(CPComptaEcriture, centralisateur) &&
        offsetof(CPComptaEcriture, centralisateur) + sizeof(CPComptaCompte) == offsetof(CPComptaEcriture, auxiliaire) &&
        offsetof(CPComptaEcriture, auxiliaire) + sizeof(CPComptaCompte) == offsetof(CPComptaEcriture, analytique));
    constexpr std::size_t kLibelleEnd = offsetof(CPComptaEcriture, libelle) + sizeof(CPComptaEcriture::libelle);
    constexpr std::size_t kCentralisateur = offsetof(CPComptaEcriture, centralisateur);
    constexpr std::size_t kAnalytiqueEnd = offsetof(CPComptaEcriture, analytique) + sizeof(CPComptaCompte);
    CPComptaEcriture& out = fill.Fields();
    // The first fields, written one by one, leave no byte between them.
    static_assert(offsetof(CPComptaEcriture, creation) == 0 &&
                  offsetof(CPComptaEcriture, mouvement) == sizeof(CPDate) &&
                  offsetof(CPComptaEcriture, date) == offsetof(CPComptaEcriture, mouvement) + sizeof(std::uint32_t) &&
                  offsetof(CPComptaEcriture, journal) == offsetof(CPComptaEcriture, date) + sizeof(CPDate) &&
                  offsetof(CPComptaEcriture, journal) + sizeof out.journal == offsetof(CPComptaEcriture, compte));
    std::memset(out.journal, 0, sizeof out.journal);
    // The fields between the label and the collective account, and those
    // after the accounts, with the bytes between them: both short, written
    // out in place.
    std::memset(reinterpret_cast<unsigned char*>(&out) + kLibelleEnd, 0, kCentralisateur - kLibelleEnd);
    std::memset(reinterpret_cast<unsigned char*>(&out) + kAnalytiqueEnd, 0, sizeof out - kAnalytiqueEnd);
    out.creation = op.header.creation;
    out.mouvement = mouvement;
    out.date = date;
    PutClearedText(out.journal, journal);
    if (line) {
        SetSplitLibelle(out.libelle, op, *line);
    } else {
        const unsigned char length = std::min<unsigned char>(op.libelle[0], sizeof out.libelle - 1);
        ORVEcrituresCopyBytes(out.libelle + 1, op.libelle + 1, length);
        out.libelle[0] = length;
    }
    fill.EndLibelle(out.libelle[0]);
    ORVEcrituresCache* cache = ORVEcrituresCache::Of(compte);
    SetEcritureDevise(compte, cache, out.devise);
    PutClearedText(out.noPiece, NoPieceOf(op));
    return cache;
}

// The amount on its side: with `negativeIsDebit` a negative amount is a
// debit and any other a credit, otherwise the reverse; the euro amount
// keeps the sign.
[[gnu::always_inline]] inline void SetEcritureMontant(const ORVCompteStore& compte, ORVEcrituresCache* cache,
                                                      double amount, bool negativeIsDebit, CPComptaEcriture* out)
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

// The line of a charge or product, a VAT amount or an intra-EU VAT
// amount: booked on what the caller's lookup finds, else on
// `defaultAccount` (its pad byte in both cases), which is also its
// collective account.
template <class Lookup>
[[gnu::always_inline]] inline bool MakeOwnLine(const ORVCompteStore& compte, const Operation& op,
                                               const SousOperation* line, double amount, CPDate date,
                                               const unsigned char* journal, const CPComptaCompte& defaultAccount,
                                               const CPComptaCompte* analytic, Lookup&& lookup, ORVReusedEcriture& out)
{
    if (IsNothing(amount))
        return false;
    ORVEcrituresCache* cache = StartEcriture(compte, op, line, date, MouvementOf(op, false), journal, out);
    std::unique_ptr<CPComptaCompte> scratch;
    const CPComptaCompte* found = lookup(scratch);
    const CPComptaCompte& account = found ? *found : defaultAccount;
    out.PutCompte(ORVReusedEcriture::kCompte, account, defaultAccount.pad, found != nullptr);
    SetEcritureMontant(compte, cache, amount, true, &out.Fields());
    out.PutCompte(ORVReusedEcriture::kCentralisateur, account, defaultAccount.pad, found != nullptr);
    out.ClearCompte(ORVReusedEcriture::kAuxiliaire);
    if (analytic)
        out.PutCompte(ORVReusedEcriture::kAnalytique, *analytic, analytic->pad, false);
    else
        out.ClearCompte(ORVReusedEcriture::kAnalytique);
    return true;
}

// The third party's line: its account from the lookup (with the collective
// account's pad byte), else the collective account; the collective account
// as the centraliser and the line's account as the auxiliary.
bool MakeTiersLine(const ORVCompteStore& compte, const Operation& op, const SousOperation* line, double amount,
                   bool settlement, const unsigned char* journal, const CPComptaCompte& collectiveAccount,
                   ORVReusedEcriture& out)
{
    if (IsNothing(amount))
        return false;
    ORVEcrituresCache* cache =
        StartEcriture(compte, op, line, DateOf(op, settlement), MouvementOf(op, settlement), journal, out);
    CPResourceSet& tiers = compte.GetTiers();
    CPResourceSet& tvas = compte.GetTVAs();
    std::unique_ptr<CPComptaCompte> scratch;
    const auto ofTiers = [&](CPResID id) {
        return FindAccount(tiers, id, kTiersAccount, scratch, TiersTake(tiers, id));
    };
    const auto ofTva = [&](CPResID id) {
        return FindAccount(tvas, id, kTvaTiersAccount, scratch, TvaTiersTake(tvas, id));
    };
    const CPComptaCompte* found = nullptr;
    if (line) {
        found = ofTiers(line->tiers);
        if (!found)
            found = ofTva(line->tva);
        if (!found)
            found = ofTiers(op.tiers);
    } else {
        found = ofTiers(op.tiers);
        if (!found)
            found = ofTva(op.tva);
    }
    const CPComptaCompte& account = found ? *found : collectiveAccount;
    out.PutCompte(ORVReusedEcriture::kCompte, account, collectiveAccount.pad, found != nullptr);
    SetEcritureMontant(compte, cache, amount, settlement, &out.Fields());
    out.PutCompte(ORVReusedEcriture::kCentralisateur, collectiveAccount, collectiveAccount.pad, false);
    out.PutCompte(ORVReusedEcriture::kAuxiliaire, account, collectiveAccount.pad, found != nullptr);
    out.ClearCompte(ORVReusedEcriture::kAnalytique);
    return true;
}

// The intra-EU VAT of `base` at the rate `tvaId`, booked on the rate's own
// account; nothing without a numbered rate or a base.
bool MakeTvaAcquiLine(const ORVCompteStore& compte, const Operation& op, const SousOperation* line, double base,
                      CPResID tvaId, CPDate date, const unsigned char* journal, ORVReusedEcriture& out)
{
    TauxTVA rate;
    unsigned char name[256] = {0};
    if (!ReadEcritureRecord(compte.GetTVAs(), tvaId, &rate, name) || rate.noCompte[0] == 0 || IsNothing(base))
        return false;
    // Made by the setters, so nothing past its texts: it stands as found.
    CPComptaCompte own;
    SetEcritureCompte(&own, rate.noCompte, name);
    return MakeOwnLine(
        compte, op, line, base * rate.taux / 100, date, journal, own, nullptr,
        [&own](std::unique_ptr<CPComptaCompte>&) { return &own; }, out);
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

ORVReusedEcriture::ORVReusedEcriture(CPComptaEcriture& line) : mLine(&line), mLibelleReach(kUnknown)
{
    std::fill(std::begin(mReach), std::end(mReach), kUnknown);
}

[[gnu::always_inline]] inline CPComptaCompte& ORVReusedEcriture::At(Field field)
{
    switch (field) {
        case kCompte: return mLine->compte;
        case kCentralisateur: return mLine->centralisateur;
        case kAuxiliaire: return mLine->auxiliaire;
        case kAnalytique: break;
    }
    return mLine->analytique;
}

[[gnu::always_inline]] inline void ORVReusedEcriture::EndLibelle(unsigned char length)
{
    unsigned char* libelle = mLine->libelle;
    libelle[0] = length;
    const unsigned short used = static_cast<unsigned short>(1 + length);
    if (mLibelleReach > used)
        ORVEcrituresClearBytes(libelle + used, mLibelleReach - used);
    mLibelleReach = used;
}

void ORVReusedEcriture::SetLibelle(const unsigned char* text)
{
    // As CPComptaSetText: cut to the field, a null text empties it.
    const unsigned char length = text ? std::min<unsigned char>(text[0], sizeof mLine->libelle - 1) : 0;
    if (length > 0)
        std::memcpy(mLine->libelle + 1, text + 1, length);
    EndLibelle(length);
}

unsigned short ORVReusedEcriture::MeasureReach(const CPComptaCompte& account)
{
    static const unsigned char kZeros[sizeof account.intitule] = {0};
    const std::size_t used = 1 + std::size_t(account.intitule[0]);
    if (std::memcmp(account.intitule + used, kZeros, sizeof account.intitule - used) == 0)
        return static_cast<unsigned short>(used);
    unsigned short reach = sizeof account.intitule;
    while (account.intitule[reach - 1] == 0)
        --reach;
    return reach;
}

void ORVReusedEcriture::Keeps(const CPComptaCompte& account)
{
    for (std::size_t slot = SlotOf(&account);; slot = (slot + 1) % kKeptSlots) {
        Kept& kept = mKept[slot];
        if (kept.account == &account) {
            kept.reach = MeasureReach(account);
            return;
        }
        if (!kept.account) {
            if (mKeptCount + 1 < kKeptSlots) {
                kept = {&account, MeasureReach(account)};
                ++mKeptCount;
            }
            return;
        }
    }
}

namespace {

// The first `size` bytes of a label copied: most labels are short, and a
// constant length is written out in a few instructions.
constexpr std::size_t kShortLabel = 32;
inline void CopyLabelBytes(unsigned char* to, const unsigned char* from, std::size_t size)
{
    if (size <= kShortLabel)
        std::memcpy(to, from, kShortLabel);
    else
        ORVEcrituresCopyBytes(to, from, size);
}
const unsigned char kClearedLabel[sizeof(CPComptaCompte::intitule)] = {0};

}  // namespace

[[gnu::always_inline]] inline void ORVReusedEcriture::PutCompte(Field field, const CPComptaCompte& from,
                                                                unsigned char pad, bool clean)
{
    CPComptaCompte& to = At(field);
    unsigned short& reach = mReach[field];
    std::memcpy(to.numero, from.numero, sizeof to.numero);
    to.pad = pad;
    // Past its own reach the label copied holds only 0: one copy writes its
    // bytes and clears what the line held past them.
    const unsigned short fromReach = clean ? static_cast<unsigned short>(1 + from.intitule[0]) : ReachOf(from);
    CopyLabelBytes(to.intitule, from.intitule, std::max(fromReach, reach));
    reach = fromReach;
}

[[gnu::always_inline]] inline void ORVReusedEcriture::ClearCompte(Field field)
{
    CPComptaCompte& to = At(field);
    // The number and the pad byte, which come first.
    static_assert(offsetof(CPComptaCompte, pad) == sizeof(CPComptaCompte::numero) &&
                  offsetof(CPComptaCompte, intitule) == sizeof(CPComptaCompte::numero) + 1);
    std::memset(reinterpret_cast<unsigned char*>(&to), 0, offsetof(CPComptaCompte, intitule));
    unsigned short& reach = mReach[field];
    if (reach > 0)
        CopyLabelBytes(to.intitule, kClearedLabel, reach);
    reach = 0;
}

void ORVReusedEcriture::PutCentralisateurAsCompte()
{
    ORVEcrituresPutCompte(mLine->compte, mLine->centralisateur);
    mReach[kCompte] = mReach[kCentralisateur];
    ClearCompte(kAuxiliaire);
}

bool ORVAccountingLines::ConvertToEcritureChargeProduit(const Operation& op, bool useDatePointe, ORVReusedEcriture& out,
                                                        const unsigned char* journal,
                                                        const CPComptaCompte& defaultAccount,
                                                        const CPComptaCompte* analytic, bool withoutSplitPart) const
{
    const double amount = GrossOf(op, withoutSplitPart) - TvaOf(op, withoutSplitPart);
    CPResourceSet& categories = mStore.GetCategories();
    return MakeOwnLine(
        mStore, op, nullptr, amount, DateOf(op, useDatePointe), journal, defaultAccount, analytic,
        [&](std::unique_ptr<CPComptaCompte>& scratch) {
            return FindAccount(categories, op.categorie, kNumberedAccount, scratch,
                               NumberedTake<Categorie>(categories, op.categorie));
        },
        out);
}

bool ORVAccountingLines::ConvertToEcritureChargeProduit(const Operation& op, const SousOperation& line,
                                                        ORVReusedEcriture& out, const unsigned char* journal,
                                                        const CPComptaCompte& defaultAccount,
                                                        const CPComptaCompte* analytic) const
{
    CPResourceSet& categories = mStore.GetCategories();
    return MakeOwnLine(
        mStore, op, &line, line.montant - line.montantTva, op.date, journal, defaultAccount, analytic,
        [&](std::unique_ptr<CPComptaCompte>& scratch) {
            return FindAccount(categories, line.categorie, kNumberedAccount, scratch,
                               NumberedTake<Categorie>(categories, line.categorie));
        },
        out);
}

bool ORVAccountingLines::ConvertToEcritureTva(const Operation& op, bool useDatePointe, ORVReusedEcriture& out,
                                              const unsigned char* journal, const CPComptaCompte& defaultAccount,
                                              bool withoutSplitPart) const
{
    CPResourceSet& tvas = mStore.GetTVAs();
    return MakeOwnLine(
        mStore, op, nullptr, TvaOf(op, withoutSplitPart), DateOf(op, useDatePointe), journal, defaultAccount, nullptr,
        [&](std::unique_ptr<CPComptaCompte>& scratch) {
            return FindAccount(tvas, op.tva, kNumberedAccount, scratch, NumberedTake<TauxTVA>(tvas, op.tva));
        },
        out);
}

bool ORVAccountingLines::ConvertToEcritureTva(const Operation& op, const SousOperation& line, ORVReusedEcriture& out,
                                              const unsigned char* journal, const CPComptaCompte& defaultAccount) const
{
    CPResourceSet& tvas = mStore.GetTVAs();
    return MakeOwnLine(
        mStore, op, &line, line.montantTva, op.date, journal, defaultAccount, nullptr,
        [&](std::unique_ptr<CPComptaCompte>& scratch) {
            return FindAccount(tvas, line.tva, kNumberedAccount, scratch, NumberedTake<TauxTVA>(tvas, line.tva));
        },
        out);
}

bool ORVAccountingLines::ConvertToEcritureTvaAcquiCEE(const Operation& op, bool useDatePointe, ORVReusedEcriture& out,
                                                      const unsigned char* journal, bool withoutSplitPart) const
{
    return MakeTvaAcquiLine(mStore, op, nullptr, GrossOf(op, withoutSplitPart), op.tva, DateOf(op, useDatePointe),
                            journal, out);
}

bool ORVAccountingLines::ConvertToEcritureTvaAcquiCEE(const Operation& op, const SousOperation& line,
                                                      ORVReusedEcriture& out, const unsigned char* journal) const
{
    return MakeTvaAcquiLine(mStore, op, &line, line.montant, line.tva, op.date, journal, out);
}

bool ORVAccountingLines::ConvertToEcritureTiers(const Operation& op, bool settlement, ORVReusedEcriture& out,
                                                const unsigned char* journal, const CPComptaCompte& collectiveAccount,
                                                bool withoutSplitPart) const
{
    if (op.fictive)
        return false;
    return MakeTiersLine(mStore, op, nullptr, GrossOf(op, withoutSplitPart), settlement, journal, collectiveAccount,
                         out);
}

bool ORVAccountingLines::ConvertToEcritureTiers(const Operation& op, const SousOperation& line, bool settlement,
                                                ORVReusedEcriture& out, const unsigned char* journal,
                                                const CPComptaCompte& collectiveAccount) const
{
    return MakeTiersLine(mStore, op, &line, line.montant, settlement, journal, collectiveAccount, out);
}

bool ORVAccountingLines::ConvertToEcritureBanque(const Operation& op, ORVReusedEcriture& out,
                                                 const unsigned char* journal, const CPComptaCompte& bankAccount) const
{
    if (op.fictive || IsNothing(op.montant))
        return false;
    ORVEcrituresCache* cache =
        StartEcriture(mStore, op, nullptr, DateOf(op, true), MouvementOf(op, true), journal, out);
    out.PutCompte(ORVReusedEcriture::kCompte, bankAccount, bankAccount.pad, false);
    SetEcritureMontant(mStore, cache, op.montant, false, &out.Fields());
    out.PutCompte(ORVReusedEcriture::kCentralisateur, bankAccount, bankAccount.pad, false);
    out.ClearCompte(ORVReusedEcriture::kAuxiliaire);
    out.ClearCompte(ORVReusedEcriture::kAnalytique);
    return true;
}

// The forms over the caller's line: a fill that knows nothing of it.

bool ORVAccountingLines::ConvertToEcritureChargeProduit(const Operation& op, bool useDatePointe, CPComptaEcriture* out,
                                                        const unsigned char* journal,
                                                        const CPComptaCompte& defaultAccount,
                                                        const CPComptaCompte* analytic, bool withoutSplitPart) const
{
    ORVReusedEcriture fill(*out);
    return ConvertToEcritureChargeProduit(op, useDatePointe, fill, journal, defaultAccount, analytic, withoutSplitPart);
}

bool ORVAccountingLines::ConvertToEcritureChargeProduit(const Operation& op, const SousOperation& line,
                                                        CPComptaEcriture* out, const unsigned char* journal,
                                                        const CPComptaCompte& defaultAccount,
                                                        const CPComptaCompte* analytic) const
{
    ORVReusedEcriture fill(*out);
    return ConvertToEcritureChargeProduit(op, line, fill, journal, defaultAccount, analytic);
}

bool ORVAccountingLines::ConvertToEcritureTva(const Operation& op, bool useDatePointe, CPComptaEcriture* out,
                                              const unsigned char* journal, const CPComptaCompte& defaultAccount,
                                              bool withoutSplitPart) const
{
    ORVReusedEcriture fill(*out);
    return ConvertToEcritureTva(op, useDatePointe, fill, journal, defaultAccount, withoutSplitPart);
}

bool ORVAccountingLines::ConvertToEcritureTva(const Operation& op, const SousOperation& line, CPComptaEcriture* out,
                                              const unsigned char* journal, const CPComptaCompte& defaultAccount) const
{
    ORVReusedEcriture fill(*out);
    return ConvertToEcritureTva(op, line, fill, journal, defaultAccount);
}

bool ORVAccountingLines::ConvertToEcritureTvaAcquiCEE(const Operation& op, bool useDatePointe, CPComptaEcriture* out,
                                                      const unsigned char* journal, bool withoutSplitPart) const
{
    ORVReusedEcriture fill(*out);
    return ConvertToEcritureTvaAcquiCEE(op, useDatePointe, fill, journal, withoutSplitPart);
}

bool ORVAccountingLines::ConvertToEcritureTvaAcquiCEE(const Operation& op, const SousOperation& line,
                                                      CPComptaEcriture* out, const unsigned char* journal) const
{
    ORVReusedEcriture fill(*out);
    return ConvertToEcritureTvaAcquiCEE(op, line, fill, journal);
}

bool ORVAccountingLines::ConvertToEcritureTiers(const Operation& op, bool settlement, CPComptaEcriture* out,
                                                const unsigned char* journal, const CPComptaCompte& collectiveAccount,
                                                bool withoutSplitPart) const
{
    ORVReusedEcriture fill(*out);
    return ConvertToEcritureTiers(op, settlement, fill, journal, collectiveAccount, withoutSplitPart);
}

bool ORVAccountingLines::ConvertToEcritureTiers(const Operation& op, const SousOperation& line, bool settlement,
                                                CPComptaEcriture* out, const unsigned char* journal,
                                                const CPComptaCompte& collectiveAccount) const
{
    ORVReusedEcriture fill(*out);
    return ConvertToEcritureTiers(op, line, settlement, fill, journal, collectiveAccount);
}

bool ORVAccountingLines::ConvertToEcritureBanque(const Operation& op, CPComptaEcriture* out,
                                                 const unsigned char* journal, const CPComptaCompte& bankAccount) const
{
    ORVReusedEcriture fill(*out);
    return ConvertToEcritureBanque(op, fill, journal, bankAccount);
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
