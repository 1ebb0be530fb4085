// The accounting lines of an account's operations. Each pass walks the
// operations once, reading each operation's split lines once; categories,
// third parties, VAT rates and assignments are read by id from the
// account's sets. The lines themselves come from the account's converters.

#include "app/business/bookkeeping/ORVExportComptable.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "app/account/document/ORVAccountingLines.h"
#include "app/account/document/ORVCompteAccess.h"
#include "app/account/document/ORVCompteContext.h"
#include "app/account/document/ORVCompteStore.h"
#include "app/account/document/ORVEcrituresCache.h"
#include "app/account/document/ORVPointageBounds.h"
#include "app/account/document/ORVPointingDates.h"
#include "app/account/document/ORVReusedEcriture.h"
#include "app/account/document/ORVTransfers.h"
#include "app/account/register/ORVCompteList.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/group/document/ORVGroupAccess.h"
#include "app/group/document/ORVGroupCurrencies.h"
#include "app/group/document/ORVGroupMembers.h"
#include "app/group/document/ORVGroupPreferenceBlocks.h"
#include "app/records/ORVCategorie.h"
#include "app/records/ORVComptaRecords.h"
#include "app/records/ORVCompteRecords.h"
#include "app/records/ORVOperation.h"
#include "app/records/ORVUserTiers.h"
#include "app/totals/ORVTotauxCompteInterface.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPDefines.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPException.h"
#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPFormattedStream.h"
#include "framework/persistence/CPResourceSet.h"
#include "framework/persistence/CPStream.h"
#include "system/MacRoman.h"

namespace {

// Amounts and balances within a ten-thousandth count as nothing.
constexpr double kZero = 0.0001;
// The VAT treatment of an intra-Community acquisition: self-assessed VAT.
constexpr AffectationTVA kTvaAcquisitionCEE = 5;

// The accounts the export books on its own (list 746): the owner's, which
// a transfer with an account outside the books goes to, and the exchange
// losses and gains, which take the cent a conversion leaves in a payment.
constexpr short kOwnAccountsList = 746;
constexpr short kExploitant = 10;      // "1080000" "Compte de l'exploitant"
constexpr short kPertesDeChange = 12;  // "6660000" "Pertes de change"
constexpr short kGainsDeChange = 14;   // "7660000" "Gains de change"

// The progress dialogs' messages (list 646).
constexpr short kProgressList = 646;
constexpr short kProgressChargesProduits = 26;  // "Comptes de charges et produits..."
constexpr short kProgressBanque = 27;           // "Comptes de banque..."

// The report's messages, in Mac Roman.
constexpr std::string_view kCategorieSansCompte = "Cat\216gorie sans no de compte";
// A category without number booked on the default account, named after it.
constexpr std::string_view kCategorieCompteParDefaut =
    "Cat\216gorie sans no de compte, pass\216e au compte par d\216faut";
// An operation without label, named after what it has.
constexpr std::string_view kSansLibelle = "Op\216ration sans libell\216 : libell\216 donn\216";
constexpr std::string_view kTiersSansCompte = "Tiers sans no de compte";
// A third party without number booked on the default customers' or
// suppliers' account, without auxiliary account, named after it.
constexpr std::string_view kTiersCompteParDefaut = "Tiers sans no de compte, pass\216 au compte par d\216faut";
// An operation without category booked by the bank journal, named with
// the account its counterpart went to.
constexpr std::string_view kSansCategorie = "Op\216ration sans cat\216gorie, pass\216e au compte";
constexpr std::string_view kTvaSansCompte = "Taux de TVA sans no de compte";
// The bank pass words them so.
constexpr std::string_view kBanqueCategorieSansCompte = "Cat\216gorie sans no de compte : ";
constexpr std::string_view kBanqueTiersSansCompte = "Tiers sans no de compte :";
constexpr std::string_view kBanqueTvaSansCompte = "Taux de TVA sans no de compte :";
constexpr std::string_view kNonEquilibrees = "Ecritures non \216quilibr\216es";
constexpr std::string_view kVirementSansCompte = "Virement interne sans no de compte";
// A transfer whose other side lies outside the books, named with the
// owner's account it went to.
constexpr std::string_view kVirementHorsComptabilite =
    "Virement avec un compte hors comptabilit\216, pass\216 au compte";
constexpr std::string_view kPartiellementExportee = "Op\216ration que partiellement export\216e";
constexpr std::string_view kDatesNonAjustees = "Les dates de pointage du compte ne sont pas ajust\216es.";
constexpr std::string_view kPointageEnRetard = "Le pointage n'est pas \210 jour au ^1.";

std::string_view View(const unsigned char* text)
{
    return {reinterpret_cast<const char*>(text + 1), text[0]};
}

bool IsNothing(double amount)
{
    return amount > -kZero && amount < kZero;
}

// A record of one of the account's lists, read by id with its name; an id
// of 0, a missing record or one that cannot be read is not found. While the
// export's cache lives, each record is read once and kept here, and what
// was kept goes when the cache forgets what it read.
template <class Record>
class Found {
    struct Entry {
        bool found = false;
        Record record;
        unsigned char name[256] = {0};
    };
    Entry mNone;  // what is read when nothing is kept

public:
    bool found = false;
    const Record* record = &mNone.record;  // read only when found
    const unsigned char* name = mNone.name;

    // Through the export's cache, when it has one.
    [[gnu::always_inline]] void Read(CPResourceSet& set, CPResID id, ORVEcrituresCache* cache)
    {
        found = false;
        record = &mNone.record;
        name = mNone.name;
        if (id == 0)
            return;
        if (!cache) {
            // Read afresh each time, into the one record kept for it.
            mNone = Entry();
            found = ReadInto(set, id, mNone);
            return;
        }
        if (mSet != &set || mGeneration != cache->Generation()) {
            mKept.Clear();
            mSet = &set;
            cache->Follow(set);
            mGeneration = cache->Generation();
        }
        bool made = false;
        Entry& entry = mKept.At(id, &made);
        if (made)
            entry.found = ReadInto(set, id, entry);
        if (entry.found) {
            found = true;
            record = &entry.record;
            name = entry.name;
        }
    }

private:
    static bool ReadInto(CPResourceSet& set, CPResID id, Entry& entry)
    {
        try {
            if (!set.ReadResource(id, &entry.record, sizeof(Record)))
                return false;
            set.GetResourceName(id, entry.name);
            return true;
        } catch (const CPException&) {
        } catch (short) {
        }
        return false;
    }

    const CPResourceSet* mSet = nullptr;
    unsigned int mGeneration = 0;
    ORVKeptByID<Entry> mKept;
};

// The sides. By category: an expense is on the charge (and supplier) side,
// a receipt is not, any other kind by the amount's sign. By third party: a
// supplier or an employee is on the supplier (and charge) side, a customer
// is not, any other kind by the sign.
bool SideOfCategorie(TypeOfCategorie type, double amount)
{
    if (type == kCategorieDepense)
        return true;
    if (type == kCategorieRecette)
        return false;
    return amount < 0;
}

bool SideOfTiers(TypeOfTiers type, double amount)
{
    if (type == kTiersFournisseur || type == kTiersEmploye)
        return true;
    if (type == kTiersClient)
        return false;
    return amount < 0;
}

// Only expenses and receipts go to the purchases and sales journals and the
// book.
bool IsAchatVente(const Found<Categorie>& categorie)
{
    return categorie.found && !categorie.record->dontExportAchatVente &&
           (categorie.record->type == kCategorieDepense || categorie.record->type == kCategorieRecette);
}

// The analytic account of an assignment: its name up to the first space
// (at most 14 characters) as the number, the rest as the label; a name
// without space is the number (cut) and the label (whole). False when the
// assignment is not found, `out` then untouched.
bool AnalyticOf(CPResourceSet& affectations, CPResID id, CPComptaCompte* out)
{
    // Most operations have no assignment: nothing made for them.
    if (id == 0)
        return false;
    unsigned char name[256] = {0};
    try {
        if (!affectations.ResourceExists(id))
            return false;
        affectations.GetResourceName(id, name);
    } catch (const CPException&) {
        return false;
    } catch (short) {
        return false;
    }
    int space = 0;
    while (space < name[0] && name[1 + space] != ' ')
        ++space;
    unsigned char numero[256] = {0};
    unsigned char intitule[256] = {0};
    if (space < name[0]) {
        numero[0] = static_cast<unsigned char>(space);
        std::copy(name + 1, name + 1 + space, numero + 1);
        intitule[0] = static_cast<unsigned char>(name[0] - space - 1);
        std::copy(name + 2 + space, name + 1 + name[0], intitule + 1);
    } else {
        CPStrCopy(name, numero);
        CPStrCopy(name, intitule);
    }
    *out = CPComptaCompte();
    out->SetNumero(numero);
    out->SetIntitule(intitule);
    return true;
}

// Whether the day of a date lies in a period of days, both ends included.
// The day of a date is its local calendar day, which the local offset moves
// by less than a day from the day of the date alone: a date more than three
// such days from either end falls inside or outside by the date alone, and
// only a date near an end has its local day worked out.
class PeriodDays {
public:
    PeriodDays(CPDate from, CPDate upto)
        : mFrom(CPGetDayNumber(from)), mUpto(CPGetDayNumber(upto)), mShift(mFrom - PlainDay(from))
    {
    }

    bool Holds(CPDate date) const
    {
        const long near = PlainDay(date) + mShift;
        if (near < mFrom - kMargin || near > mUpto + kMargin)
            return false;
        if (near > mFrom + kMargin && near < mUpto - kMargin)
            return true;
        const long day = CPGetDayNumber(date);
        return day >= mFrom && day <= mUpto;
    }

private:
    static constexpr long kMargin = 3;
    static long PlainDay(CPDate date) { return static_cast<long>(date / kCPSecondsPerDay); }

    long mFrom;
    long mUpto;
    long mShift;
};

// The operations a pass visits: the register's operation lines in its
// order, or the account's operations in storage order whose day (the
// operation's date, or with `byDatePointe` its reconciliation date) lies in
// the period.
// With `bounds`, a walk of the account's operations (not the register's)
// also gathers the pointing bounds of every operation it reads, and tells
// whether any of them has its other day (its reconciliation date, or with
// `byDatePointe` its date) in the period.
class OperationWalk {
public:
    OperationWalk(ORVCompte& compte, ORVCompteList* list, const ORVExportComptableInfos& infos, bool byDatePointe,
                  ORVPointageBounds* bounds = nullptr)
        : mCompte(compte),
          mList(list),
          mByDatePointe(byDatePointe),
          mPeriod(infos.exportFrom, infos.exportUpto),
          mBounds(list ? nullptr : bounds)
    {
    }

    bool Next(Operation* op)
    {
        for (;;) {
            bool more;
            if (mList)
                more = mFirst ? mList->GetFirstOperation(op, &mId, &mLine) : mList->GetNextOperation(op, &mId, &mLine);
            else
                more = mFirst ? ORVCompteStoreOf(mCompte).GetFirstOperation(op, &mId)
                              : ORVCompteStoreOf(mCompte).GetNextOperation(op, &mId);
            mFirst = false;
            if (!more)
                return false;
            if (mBounds) {
                mBounds->Add(*op);
                if (!mOtherDayIn)
                    mOtherDayIn = InPeriod(mByDatePointe ? op->date : op->GetDatePointe());
            }
            if (mList || InPeriod(mByDatePointe ? op->GetDatePointe() : op->date))
                return true;
        }
    }

    // Whether the day of `date` lies in the period.
    bool InPeriod(CPDate date) const { return mPeriod.Holds(date); }
    // Whether an operation read so far has its other day in the period.
    bool OtherDayIn() const { return mOtherDayIn; }

private:
    ORVCompte& mCompte;
    ORVCompteList* mList;
    bool mByDatePointe;
    PeriodDays mPeriod;
    ORVPointageBounds* mBounds;
    bool mFirst = true;
    bool mOtherDayIn = false;
    unsigned int mId = 0;
    unsigned int mLine = 0;
};

// A pass's progress: the share of the operations done before the one in
// hand, then 100 at the end. Nothing is computed without operations.
class Progress {
public:
    Progress(short index, std::uint64_t total) : mDialog(kProgressList, index, 0, 0), mTotal(total) {}

    // The dial is given each share once, at the first operation that
    // reaches it: the share is worked out only there.
    void Step()
    {
        if (mTotal != 0 && mDone >= mNext) {
            const std::uint64_t percent = mDone * 100 / mTotal;
            mDialog.SetValue(static_cast<short>(percent));
            mNext = ((percent + 1) * mTotal + 99) / 100;
        }
        ++mDone;
    }
    void End() { mDialog.SetValue(100); }

private:
    CPDialDialog mDialog;
    std::uint64_t mTotal;
    std::uint64_t mDone = 0;
    std::uint64_t mNext = 0;  // the first count of the next share
};

// What every pass of one call shares: the account and its lists, the
// settings, the report.
class Export {
public:
    // `labelling`: a line without label is named after what its operation
    // has, as the FEC wants every line labelled.
    Export(ORVCompte& compte, ORVCompteList* list, const ORVExportComptableInfos& infos, CPTabCrStream& report,
           bool labelling)
        : mCache(compte),
          compte(compte),
          list(infos.exportSelection && list ? list : nullptr),
          infos(infos),
          categories(ORVCompteStoreOf(compte).GetCategories()),
          tiers(ORVCompteStoreOf(compte).GetTiers()),
          tvas(ORVCompteStoreOf(compte).GetTVAs()),
          affectations(ORVCompteStoreOf(compte).GetAffectations()),
          mLabelling(labelling),
          mReport(report)
    {
        ORVCompteStore& store = ORVCompteStoreOf(compte);
        store.GetName(mName);
        total = this->list ? this->list->GetOperationsNbr() : store.GetNbOfOperations();
        ReadCurrencies();
        // The group's internal-transfers account, its default without one.
        ORVVirementsInternesInfos virements;
        if (ORVUserPreferences* group = ORVCompteContextOf(compte).Group())
            ORVGroupPreferenceBlocksOf(*group).Read(&virements);
        mVirements = virements.compte;
    }

    bool Ok() const { return mOk; }
    // Where the operations not reconciled that the bank journal met are
    // gathered, with whether any other anomaly was; none by default.
    void GatherUnreconciled(ORVExportUnreconciled* unreconciled) { mUnreconciled = unreconciled; }

private:
    // The account's records, currency and euro amounts, read once while
    // the passes run (the account's converters read through it).
    ORVEcrituresCache mCache;

public:
    // One record of an anomaly: the account's name, then the fields.
    // `ofReconciliation`: an anomaly that reconciling the operations of
    // the period, or leaving the bank journal out, mends.
    void Report(std::initializer_list<std::string_view> fields, bool ofReconciliation = false)
    {
        Note(fields);
        mOk = false;
        if (mUnreconciled && !ofReconciliation)
            mUnreconciled->otherAnomalies = true;
    }
    // An operation of the period the bank journal could not take because
    // it is not reconciled: the earliest one is kept, the others counted.
    void TellUnreconciled(const Operation& op)
    {
        if (!mUnreconciled)
            return;
        ORVExportUnreconciled& kept = *mUnreconciled;
        if (kept.count++ != 0 && CPGetDayNumber(op.date) >= CPGetDayNumber(kept.date))
            return;
        CPStrCopy(mName, kept.compte);
        kept.date = op.date;
        CPStrCopy(op.libelle, kept.libelle);
        kept.montant = op.montant;
    }
    // One record of what the export completed on its own, which leaves the
    // lines fit for the accountant.
    void Note(std::initializer_list<std::string_view> fields)
    {
        mReport.WriteField(View(mName), false);
        std::size_t left = fields.size();
        for (std::string_view field : fields)
            mReport.WriteField(field, --left == 0);
    }

    // The records of the numbers missing from the category, third party and
    // (`withTva`) VAT rate in hand, in that order. A category without number
    // is booked on the default charge or product account, and a third party
    // without one on the default customers' or suppliers' account by
    // `supplierSide` (with no auxiliary account), which the record names:
    // an anomaly only when that account has no number either, and nothing
    // wrong where no line is booked on it (`tiersBooked` false for the third
    // party; the bank pass, a savings or excluded category). The bank pass
    // names the default account the purchases and sales pass booked the
    // category on.
    void ReportMissing(bool withTva, bool bankWording, bool tiersBooked, bool supplierSide)
    {
        if (mCategorie.found && mCategorie.record->noCompte[0] == 0) {
            const std::string_view name = View(mCategorie.name);
            const CPComptaCompte& given = ChargeAccount(mCategorie.record->type == kCategorieDepense);
            if (!IsAchatVente(mCategorie)) {
                Note({bankWording ? kBanqueCategorieSansCompte : kCategorieSansCompte, name});
            } else if (bankWording) {
                if (infos.exportAchatVente && given.numero[0] != 0)
                    Note({kBanqueCategorieSansCompte, name, View(given.numero), View(given.intitule)});
                else
                    Note({kBanqueCategorieSansCompte, name});
            } else if (given.numero[0] == 0) {
                Report({kCategorieSansCompte, name});
            } else {
                Note({kCategorieCompteParDefaut, name, View(given.numero), View(given.intitule)});
            }
        }
        if (mTiers.found && mTiers.record->noCompte[0] == 0) {
            const std::string_view name = View(mTiers.name);
            const CPComptaCompte& given = TiersAccount(supplierSide);
            if (!tiersBooked)
                Note({bankWording ? kBanqueTiersSansCompte : kTiersSansCompte, name});
            else if (given.numero[0] == 0)
                Report({bankWording ? kBanqueTiersSansCompte : kTiersSansCompte, name});
            else
                Note({bankWording ? kBanqueTiersSansCompte : kTiersCompteParDefaut, name, View(given.numero),
                      View(given.intitule)});
        }
        if (withTva && mTva.found && mTva.record->noCompte[0] == 0)
            Report({bankWording ? kBanqueTvaSansCompte : kTvaSansCompte, View(mTva.name)});
    }

    // The record of an operation whose counterpart the bank journal booked
    // on a default `account` (an operation without category, a transfer
    // with an account outside the books): the message, its date, amount
    // and label, then the account.
    void NoteDefaulted(std::string_view message, const Operation& op, const CPComptaCompte& account)
    {
        unsigned char date[256];
        unsigned char montant[256];
        CPDateToStr(op.date, date);
        MacNumToStr(op.montant, montant, 2, false);
        Note({message, View(date), View(montant), View(op.libelle), View(account.numero), View(account.intitule)});
    }

    // The record of an entry that does not balance or of an operation only
    // partly booked: the journal, the operation's date, label and amount.
    void ReportOperation(std::string_view message, const unsigned char* journal, const Operation& op,
                         bool ofReconciliation = false)
    {
        unsigned char date[256];
        unsigned char montant[256];
        CPDateToStr(op.date, date);
        MacNumToStr(op.montant, montant, 2, false);
        Report({message, View(journal), View(date), View(op.libelle), View(montant)}, ofReconciliation);
    }

    // With labelling, the label the lines of an operation without one take:
    // the name of its category, else of its third party, else its piece,
    // else the account's name; none otherwise. Read after the operation's
    // own records.
    void NameOperation(const Operation& op)
    {
        mLabel[0] = 0;
        if (!mLabelling || op.libelle[0] != 0)
            return;
        const unsigned char* piece = op.noPiece[0] != 0 ? op.noPiece : op.noCheque;
        const unsigned char* label = mCategorie.found && mCategorie.name[0] != 0 ? mCategorie.name
                                     : mTiers.found && mTiers.name[0] != 0       ? mTiers.name
                                     : piece[0] != 0                             ? piece
                                                                                 : mName;
        CPComptaSetText(mLabel, label);
        mLabelled = &op;
    }
    void ForgetLabel() { mLabel[0] = 0; }
    // A line of the operation in hand without label takes the one given,
    // which the report tells once for the operation.
    template <class Line>
    void PutLabel(Line& line)
    {
        if (line.libelle[0] != 0 || mLabel[0] == 0)
            return;
        CPComptaSetText(line.libelle, mLabel);
        TellLabel();
    }
    void PutLabel(ORVReusedEcriture& line)
    {
        if (line.Line().libelle[0] != 0 || mLabel[0] == 0)
            return;
        line.SetLibelle(mLabel);
        TellLabel();
    }
    // The report tells once for the operation that its lines took a label.
    void TellLabel()
    {
        const DataID id = mLabelled->header.dataID;  // a packed field, copied
        if (!mNamed.insert(id).second)
            return;
        unsigned char date[256];
        unsigned char montant[256];
        CPDateToStr(mLabelled->date, date);
        MacNumToStr(mLabelled->montant, montant, 2, false);
        Note({kSansLibelle, View(date), View(montant), View(mLabel)});
    }

    // An account kept in another currency than its group's reference one
    // gives its lines their amounts in the reference currency, at the rate
    // of the operation in hand: the rate its amount was typed at in the
    // reference currency, else the group's.
    void TakeRate(const Operation& op)
    {
        mRate = mCoefficient;
        if (mForeign && op.deviseOrigine == mReference && !IsNothing(op.montant) && !IsNothing(op.montantOrigine))
            mRate = std::fabs(op.montantOrigine / op.montant);
    }
    void PutReference(CPComptaEcriture& line) const
    {
        if (!mForeign)
            return;
        line.enDevise = true;
        line.montantReference = (line.debit + line.credit) * mRate;
    }

    // The operation's live split lines, in order, each read over a blank
    // line made once; none is looked for when its count says it has none,
    // as the account's own walks do.
    void ReadSousOperations(Operation& op)
    {
        sousOperations.clear();
        if (op.sousOpsNbr > 0)
            ReadEachSousOperation(op);
    }
    [[gnu::noinline]] void ReadEachSousOperation(Operation& op)
    {
        SousOperation line = mBlankLine;
        unsigned int position = 0;
        ORVTotauxCompteInterface& walk = ORVCompteTotauxInterfaceOf(compte);
        for (bool more = walk.GetFirstSousOperation(op, &line, &position); more;
             more = walk.GetNextSousOperation(op, &line, &position)) {
            sousOperations.push_back(line);
            line = mBlankLine;
        }
    }

    // Whether a split line differs from its operation in category, third
    // party or VAT rate (`tiersOnly`: in third party).
    bool HasDistinctSousOperations(const Operation& op, bool tiersOnly) const
    {
        for (const SousOperation& line : sousOperations)
            if (line.tiers != op.tiers || (!tiersOnly && (line.categorie != op.categorie || line.tva != op.tva)))
                return true;
        return false;
    }

    // Whether the operation is booked straight from charge or product to
    // bank in the purchases and sales pass (and so left out of the bank
    // pass): reconciled, without split lines, its category booked without
    // third party, both passes on and taking it.
    bool IsDirect(const Operation& op, bool otherPassIncludes) const
    {
        return mCategorie.found && mCategorie.record->dontExportTiers && op.status == kOpPointee && op.sousOpsNbr == 0 &&
               infos.exportAchatVente && infos.exportBanque && otherPassIncludes;
    }

    // The default accounts of the settings by side.
    const CPComptaCompte& ChargeAccount(bool chargeSide) const
    {
        return chargeSide ? infos.compteCharges : infos.compteProduits;
    }
    const CPComptaCompte& TvaAccount(bool chargeSide) const
    {
        return chargeSide ? infos.compteTvaDeductible : infos.compteTvaRecuperee;
    }
    const CPComptaCompte& TiersAccount(bool supplierSide) const
    {
        return supplierSide ? infos.compteFournisseur : infos.compteClient;
    }
    const CPComptaCompte& VirementsAccount() const { return mVirements; }

    ORVCompte& compte;
    ORVCompteList* const list;  // register mode when not null
    const ORVExportComptableInfos& infos;
    CPResourceSet& categories;
    CPResourceSet& tiers;
    CPResourceSet& tvas;
    CPResourceSet& affectations;
    std::uint64_t total = 0;
    std::vector<SousOperation> sousOperations;
    const SousOperation mBlankLine;

protected:
    // The category, third party and VAT rate of the operation or split line
    // in hand (an id of 0 is not read).
    void ReadRecords(CPResID categorie, CPResID tiersId, CPResID tva)
    {
        mCategorie.Read(categories, categorie, &mCache);
        mTiers.Read(tiers, tiersId, &mCache);
        mTva.Read(tvas, tva, &mCache);
    }
    // The charge side of an operation: true for an expense category, false
    // for any other; without category its third party decides, without
    // either the sign of the amount.
    bool OperationChargeSide(double montant) const
    {
        if (mCategorie.found)
            return mCategorie.record->type == kCategorieDepense;
        if (mTiers.found)
            return SideOfTiers(mTiers.record->type, montant);
        return montant < 0;
    }
    // The charge side of a split line: its category by its kind, else its
    // third party, else the sign of its amount.
    bool SousOperationChargeSide(double montant) const
    {
        if (mCategorie.found)
            return SideOfCategorie(mCategorie.record->type, montant);
        if (mTiers.found)
            return SideOfTiers(mTiers.record->type, montant);
        return montant < 0;
    }
    // The supplier side: the third party's, else the category's, decided on
    // `amount`; without either the sign of `own`, the amount of the
    // operation or split line in hand.
    bool SupplierSide(double own, double amount) const
    {
        if (mTiers.found)
            return SideOfTiers(mTiers.record->type, amount);
        if (mCategorie.found)
            return SideOfCategorie(mCategorie.record->type, amount);
        return own < 0;
    }

    // Kept to spare their construction per line.
    Found<Categorie> mCategorie;
    Found<UserTiers> mTiers;
    Found<TauxTVA> mTva;

private:
    void ReadCurrencies()
    {
        const ORVUserDocumentInterface* group = ORVCompteContextOf(compte).GroupDocument();
        const DeviseCode devise = ORVCompteStoreOf(compte).GetCompteDevise();
        mReference = group ? group->GetDeviseRef() : 0;
        mForeign = mReference != 0 && devise != 0 && devise != mReference;
        if (!mForeign)
            return;
        if (const auto* preferences = ORVUserPreferencesOf(group))
            mCoefficient = ORVGroupCurrenciesOf(*preferences).GetDeviseCoeff(devise);
        else
            mCoefficient = group->DeviseToMontant(devise, kCoefficientBase) / kCoefficientBase;
        // As the group's own conversions, a coefficient of 0 converts nothing.
        if (mCoefficient == 0)
            mCoefficient = 1;
        mRate = mCoefficient;
    }
    // What a group without coefficients converts to find its own.
    static constexpr double kCoefficientBase = 1000000;

    const bool mLabelling;
    CPComptaCompte mVirements;
    unsigned char mLabel[256] = {0};
    const Operation* mLabelled = nullptr;  // the operation the label is for
    std::unordered_set<DataID> mNamed;     // the operations told as named
    bool mForeign = false;
    DeviseCode mReference = 0;
    double mCoefficient = 1;
    double mRate = 1;
    CPTabCrStream& mReport;
    unsigned char mName[256] = {0};
    bool mOk = true;
    ORVExportUnreconciled* mUnreconciled = nullptr;
};

// Where the other side of a transfer lies. In the books: a member of the
// group taking part in what the export takes (the professional module, or
// every member when the export takes them all), whose own export books
// that side on the internal-transfers account too, which so clears.
// Outside them: the owner's own account, or an account of no group, whose
// side no export books. A source finds its other side by its target; a
// mirror by the source that carries its key, among the group's open
// members (the members in the books opened, unseen, when one of them is
// closed and no open one carries it). An account of no group keeps every
// transfer in the books.
class TransferSides {
public:
    TransferSides(ORVCompte& compte, const ORVExportComptableInfos& infos)
        : mCompte(compte),
          mGroup(ORVCompteContextOf(compte).Group()),
          mKind(infos.whichComptes == 0 || infos.whichComptes == 2 ? kEveryMember : kProfessional)
    {
    }

    bool InBooks(const Operation& op)
    {
        if (!mGroup)
            return true;
        if (op.virementId != 0 && op.virementKey != 0)
            return TargetInBooks(op.virementId);
        return SourceInBooks(op.virementTargetKey);
    }

private:
    static constexpr ModuleGlobal kEveryMember = 1;
    static constexpr ModuleGlobal kProfessional = 12;

    bool TargetInBooks(short targetId)
    {
        const auto kept = mTargets.find(targetId);
        if (kept != mTargets.end())
            return kept->second;
        ORVVirementTarget target;
        short position = 0;
        const bool inBooks = ORVTransfersOf(mCompte).ResolveTarget(targetId, false, &target) &&
                             ORVGroupMembersOf(*mGroup).GetCompteIndex(target.file, &position) &&
                             ORVGroupMembersOf(*mGroup).ModuleIsChecked(position, mKind);
        mTargets.emplace(targetId, inBooks);
        return inBooks;
    }

    bool SourceInBooks(VirementKey key)
    {
        if (!mKeysRead) {
            ReadKeys();
            mKeysRead = true;
        }
        auto found = mSources.find(key);
        if (found == mSources.end() && !mOpened && !ORVGroupMembersOf(*mGroup).AllComptesOpen(mKind)) {
            mOpened = true;
            ORVUserDocumentOf(*mGroup).OpenAllComptes(mKind, false);
            ReadKeys();
            found = mSources.find(key);
        }
        return found != mSources.end() && ORVGroupMembersOf(*mGroup).ModuleIsChecked(found->second, mKind);
    }

    // The keys of the transfers of the group's other open members, each
    // with its member's position.
    void ReadKeys()
    {
        mSources.clear();
        ORVGroupMembers& members = ORVGroupMembersOf(*mGroup);
        for (short position = 1; position <= members.Count(); ++position) {
            ORVCompteDocumentInterface* open = nullptr;
            ORVCompte* other = members.GetNthCompte(position, &open, false) ? ORVCompteOf(open) : nullptr;
            if (!other || other == &mCompte)
                continue;
            ORVCompteStore& store = ORVCompteStoreOf(*other);
            Operation op;
            unsigned int id = 0;
            for (bool more = store.GetFirstOperation(&op, &id); more; more = store.GetNextOperation(&op, &id))
                if (op.virementId != 0 && op.virementKey != 0)
                    mSources.emplace(op.virementKey, position);
        }
    }

    ORVCompte& mCompte;
    ORVUserPreferences* mGroup;  // the account's; null for an account of no group
    const ModuleGlobal mKind;
    std::unordered_map<short, bool> mTargets;  // by target, whether in the books
    std::unordered_map<VirementKey, short> mSources;
    bool mKeysRead = false;
    bool mOpened = false;
};

// The debits and credits of the lines one operation adds in a pass, and
// of an account of another currency, the balance of their reference
// amounts each rounded to the cent, as the file gives them.
struct Sums {
    double debit = 0;
    double credit = 0;
    long long referenceCents = 0;

    bool Balanced() const
    {
        const double difference = debit - credit;
        return difference >= -kZero && difference <= kZero;
    }
};

// The double-entry passes over one account.
class EcrituresExport : public Export {
public:
    EcrituresExport(ORVCompte& compte, ORVCompteList* list, const ORVExportComptableInfos& infos,
                    const ORVEcritureSink& each, CPTabCrStream& report, std::uint32_t bookingsBefore, bool labelling,
                    bool inReference)
        : Export(compte, list, infos, report, labelling),
          mEach(each),
          mInReference(inReference),
          mTransferSides(compte, infos),
          mExploitant(OwnAccount(kExploitant)),
          mPertesDeChange(OwnAccount(kPertesDeChange)),
          mGainsDeChange(OwnAccount(kGainsDeChange)),
          mBooking(bookingsBefore)
    {
        // The accounts the lines take as they stand, which stay so while
        // the passes run.
        for (const CPComptaCompte* account : std::initializer_list<const CPComptaCompte*>{
                 &infos.compteClient, &infos.compteFournisseur, &infos.compteBanque, &infos.compteCharges,
                 &infos.compteProduits, &infos.compteTvaDeductible, &infos.compteTvaRecuperee, &VirementsAccount(),
                 &mExploitant, &mAnalytic, &mSplitAnalytic})
            mLine.Keeps(*account);
    }

    void AchatVentePass()
    {
        Progress progress(kProgressChargesProduits, total);
        // The bank pass's pointing questions read every operation: this
        // walk of them all answers them on the way.
        ORVPointageBounds bounds;
        OperationWalk walk(compte, list, infos, false, &bounds);
        Operation op;
        while (walk.Next(&op)) {
            AchatVente(op, walk);
            progress.Step();
        }
        progress.End();
        if (!list) {
            mBounds = bounds;
            mBanqueTakesSome = walk.OtherDayIn();
        }
    }

    void BanquePass()
    {
        Progress progress(kProgressBanque, total);
        // Both questions in one walk of the operations, or from the walk
        // of the purchases and sales pass.
        bool ajustees = true;
        bool faitEnDateDu = true;
        if (mBounds) {
            ajustees = mBounds->Ajustees();
            faitEnDateDu = mBounds->FaitEnDateDu(infos.exportUpto);
        } else {
            ORVPointingDatesOf(compte).GetPointageState(infos.exportUpto, &ajustees, &faitEnDateDu);
        }
        if (!ajustees) {
            Report({kDatesNonAjustees}, true);
        } else if (!faitEnDateDu) {
            unsigned char message[256];
            unsigned char date[256];
            message[0] = static_cast<unsigned char>(kPointageEnRetard.size());
            std::memcpy(message + 1, kPointageEnRetard.data(), kPointageEnRetard.size());
            CPStrInsertVar(message, 1, CPDateToStr(infos.exportUpto, date));
            Report({View(message)}, true);
        }
        OperationWalk walk(compte, list, infos, true);
        Operation op;
        // The first walk read every operation: when none was reconciled in
        // the period, this one would visit none.
        while (mBanqueTakesSome && walk.Next(&op)) {
            Banque(op, walk);
            progress.Step();
        }
        progress.End();
    }

private:
    // What a line books: a charge, product or VAT amount; a third party's
    // (or the internal transfers') amount; the bank's.
    enum class Kind { kOwn, kTiers, kBanque };

    // Adds a line a converter filled to the operation's booking; the
    // intra-Community pairs stay out of the sums. A third party's line
    // without number goes on its collective account, with no auxiliary
    // one. The third party's and the bank's lines keep their own amounts
    // in the reference currency, so that an invoice and its payment of
    // the same foreign amount give the same.
    [[gnu::always_inline]] void Add(bool filled, ORVReusedEcriture& fill, bool counted = true, Kind kind = Kind::kOwn)
    {
        if (!filled)
            return;
        CPComptaEcriture& line = fill.Fields();
        line.booking = mBooking;
        if (kind == Kind::kTiers && line.compte.numero[0] == 0 && line.centralisateur.numero[0] != 0)
            fill.PutCentralisateurAsCompte();
        line.referenceFixed = kind != Kind::kOwn;
        PutLabel(fill);
        PutReference(line);
        mEach(fill.Line());
        if (counted) {
            mSums.debit += line.debit;
            mSums.credit += line.credit;
            if (line.enDevise) {
                const long long cents = std::llround(CPArrondi(line.montantReference, 2) * 100);
                mSums.referenceCents += line.debit != 0 ? cents : -cents;
            }
        }
    }

    // In a file kept in the reference currency, a payment of an account of
    // another currency whose lines each keep their own amount converted
    // (its third parties' at the amounts their invoices booked, its bank's
    // at the amount paid) may leave a cent between them, which no line
    // takes: it goes on the exchange losses or gains, after the line just
    // filled, whose entry it joins. The line is in the reference currency
    // alone, of no euro amount of its own.
    void SettleConversion()
    {
        if (!mInReference || mSums.referenceCents == 0 || !mSums.Balanced())
            return;
        CPComptaEcriture line = mLine.Line();
        // More debited than credited: the payment brought more than its
        // lines settle, a gain.
        const bool gain = mSums.referenceCents > 0;
        const CPComptaCompte& account = gain ? mGainsDeChange : mPertesDeChange;
        line.compte = account;
        line.centralisateur = account;
        line.auxiliaire = CPComptaCompte();
        line.analytique = CPComptaCompte();
        const double amount = static_cast<double>(gain ? mSums.referenceCents : -mSums.referenceCents) / 100;
        line.debit = gain ? 0 : amount;
        line.credit = gain ? amount : 0;
        line.montantEuro = 0;
        std::memset(line.devise, 0, sizeof line.devise);
        line.enDevise = false;
        line.referenceFixed = true;
        line.montantReference = 0;
        mEach(line);
        mSums.referenceCents = 0;
    }

    // An account the export books on its own, from its texts.
    static CPComptaCompte OwnAccount(short numero)
    {
        CPComptaCompte account;
        unsigned char text[256];
        account.SetNumero(CPStrGet(kOwnAccountsList, numero, text));
        account.SetIntitule(CPStrGet(kOwnAccountsList, static_cast<short>(numero + 1), text));
        return account;
    }

    // The self-assessed VAT of an acquisition, booked and booked back.
    void AddAcquisitionPair(bool filled, ORVReusedEcriture& line)
    {
        if (!filled)
            return;
        Add(true, line, false);
        line.Fields().SwitchDebCred();
        Add(true, line, false);
    }

    void AchatVente(Operation& op, const OperationWalk& walk)
    {
        ++mBooking;
        mSums = Sums();
        TakeRate(op);
        ForgetLabel();
        // Empty unless the assignment gives one: cleared only after one did.
        CPComptaCompte& analytic = mAnalytic;
        if (mAnalyticGiven) {
            ORVEcrituresClearBytes(&analytic, sizeof analytic);
            mAnalyticGiven = false;
            mLine.Keeps(analytic);
        }
        ReadSousOperations(op);
        const bool distinct = HasDistinctSousOperations(op, false);
        const unsigned char* journal = infos.journalOD;
        ORVReusedEcriture& line = mLine;

        if (!op.fictive) {
            ReadRecords(op.categorie, op.tiers, op.tva);
            mAnalyticGiven = AnalyticOf(affectations, op.affectation, &analytic);
            if (mAnalyticGiven)
                mLine.Keeps(analytic);
            const bool otherPass = list != nullptr || walk.InPeriod(op.GetDatePointe());
            const bool direct = IsDirect(op, otherPass);
            const bool chargeSide = OperationChargeSide(op.montant);
            const bool supplierSide = SupplierSide(op.montant, op.montant);
            ReportMissing(true, false, IsAchatVente(mCategorie) && !direct, supplierSide);
            NameOperation(op);

            if (IsAchatVente(mCategorie)) {
                if (direct)
                    journal = infos.journalANBanque;
                else
                    journal = mCategorie.record->type == kCategorieRecette ? infos.journalVente : infos.journalAchat;
                if (direct)
                    Add(ORVAccountingLinesOf(compte).ConvertToEcritureChargeProduit(
                            op, true, line, journal, ChargeAccount(chargeSide), &analytic, distinct),
                        line);
                else
                    Add(ORVAccountingLinesOf(compte).ConvertToEcritureTiers(op, false, line, journal,
                                                                            TiersAccount(supplierSide), distinct),
                        line, true, Kind::kTiers);
                if (mTva.found) {
                    if (mTva.record->affectation == kTvaAcquisitionCEE)
                        AddAcquisitionPair(ORVAccountingLinesOf(compte).ConvertToEcritureTvaAcquiCEE(op, direct, line,
                                                                                                     journal, distinct),
                                           line);
                    else
                        Add(ORVAccountingLinesOf(compte).ConvertToEcritureTva(op, direct, line, journal,
                                                                              TvaAccount(chargeSide), distinct),
                            line);
                }
                if (direct)
                    Add(ORVAccountingLinesOf(compte).ConvertToEcritureBanque(op, line, infos.journalANBanque,
                                                                             infos.compteBanque),
                        line, true, Kind::kBanque);
                else
                    Add(ORVAccountingLinesOf(compte).ConvertToEcritureChargeProduit(
                            op, false, line, journal, ChargeAccount(chargeSide), &analytic, distinct),
                        line);
            }
        }

        if (distinct) {
            for (const SousOperation& sous : sousOperations)
                AchatVenteSousOperation(op, sous, journal, analytic);
        }

        if (!mSums.Balanced())
            ReportOperation(kNonEquilibrees, journal, op);
    }

    void AchatVenteSousOperation(const Operation& op, const SousOperation& sous, const unsigned char* opJournal,
                                 const CPComptaCompte& opAnalytic)
    {
        // Without category, and outside the formats that keep the
        // operation's journal, the split line stays in the miscellaneous
        // journal.
        const unsigned char* journal = infos.journalOD;
        CPComptaCompte& analytic = mSplitAnalytic;
        analytic = opAnalytic;
        ReadRecords(sous.categorie, sous.tiers, sous.tva);
        const bool chargeSide = SousOperationChargeSide(sous.montant);
        // The side of the operation's whole amount.
        const bool supplierSide = SupplierSide(sous.montant, op.montant);
        const bool compensation =
            !infos.exportBanque && op.fictive && op.tiers != 0 && op.categorie == 0 && sous.tiers != 0;
        ReportMissing(true, false, IsAchatVente(mCategorie) || compensation, supplierSide);
        if (infos.formatEcritures == kCPExportCielPC || infos.formatEcritures == kCPExportCielPCAnalytique)
            journal = opJournal;
        else if (mCategorie.found)
            journal = mCategorie.record->type == kCategorieRecette ? infos.journalVente : infos.journalAchat;
        if (sous.affectation != 0)
            AnalyticOf(affectations, sous.affectation, &analytic);
        mLine.Keeps(analytic);

        ORVReusedEcriture& line = mLine;
        if (IsAchatVente(mCategorie)) {
            Add(ORVAccountingLinesOf(compte).ConvertToEcritureTiers(op, sous, false, line, journal,
                                                                    TiersAccount(supplierSide)),
                line, true, Kind::kTiers);
            if (mTva.found) {
                if (mTva.record->affectation == kTvaAcquisitionCEE)
                    AddAcquisitionPair(
                        ORVAccountingLinesOf(compte).ConvertToEcritureTvaAcquiCEE(op, sous, line, journal), line);
                else
                    Add(ORVAccountingLinesOf(compte).ConvertToEcritureTva(op, sous, line, journal,
                                                                          TvaAccount(chargeSide)),
                        line);
            }
            Add(ORVAccountingLinesOf(compte).ConvertToEcritureChargeProduit(op, sous, line, journal,
                                                                            ChargeAccount(chargeSide), &analytic),
                line);
        }

        // A void operation of one third party without category, spread
        // over other third parties: each split line moves its amount from
        // the operation's third party to its own.
        if (compensation) {
            Add(ORVAccountingLinesOf(compte).ConvertToEcritureTiers(op, sous, true, line, journal,
                                                                    TiersAccount(supplierSide)),
                line, true, Kind::kTiers);
            SousOperation other = sous;
            other.tiers = op.tiers;
            if (ORVAccountingLinesOf(compte).ConvertToEcritureTiers(op, other, true, line, journal,
                                                                    TiersAccount(supplierSide))) {
                line.Fields().SwitchDebCred();
                Add(true, line, true, Kind::kTiers);
            }
        }
    }

    void Banque(Operation& op, const OperationWalk& walk)
    {
        ++mBooking;
        mSums = Sums();
        ReadSousOperations(op);
        bool distinct = HasDistinctSousOperations(op, true);
        ReadRecords(op.categorie, op.tiers, op.tva);
        const bool otherPass = list != nullptr || walk.InPeriod(op.date);
        const bool skipped = IsDirect(op, otherPass);
        const bool booked = !skipped && !op.fictive && op.status == kOpPointee && !IsNothing(op.montant);
        const bool supplierSide = SupplierSide(op.montant, op.montant);
        ReportMissing(true, true, booked, supplierSide);
        TakeRate(op);
        NameOperation(op);
        if (skipped)
            return;
        // A transfer to or from another account, of no third party and no
        // purchase or sale, on either side (the source, or the mirror the
        // source made in the other account): its counterpart is the
        // internal transfers account, which the other account's side
        // clears, rather than a supplier's debt or a customer's payment;
        // with an account outside the books, whose side no export books,
        // the owner's account.
        const bool virement = ((op.virementId != 0 && op.virementKey != 0) || op.virementTargetKey != 0) &&
                              !mTiers.found && !IsAchatVente(mCategorie) && sousOperations.empty();
        const bool horsComptabilite = virement && booked && !mTransferSides.InBooks(op);
        const bool sansCategorie = !virement && !mCategorie.found && !mTiers.found &&
                                   std::none_of(sousOperations.begin(), sousOperations.end(),
                                                [](const SousOperation& sous) { return sous.categorie != 0; });
        // Split lines of one third party that the purchases and sales pass
        // put on both the customers' and the suppliers' side (a sale and a
        // purchase settled by their difference) are each settled on their
        // own side, so that both sides clear.
        if (!distinct && booked) {
            for (const SousOperation& sous : sousOperations) {
                ReadRecords(sous.categorie, sous.tiers, 0);
                if (SupplierSide(sous.montant, sous.montant) != supplierSide) {
                    distinct = true;
                    break;
                }
            }
            ReadRecords(op.categorie, op.tiers, op.tva);
        }

        const unsigned char* journal = infos.journalANBanque;
        const bool bankFirst = infos.formatEcritures == kCPExportPomo;
        ORVReusedEcriture& line = mLine;
        if (booked) {
            if (bankFirst)
                Add(ORVAccountingLinesOf(compte).ConvertToEcritureBanque(op, line, journal, infos.compteBanque), line,
                    true, Kind::kBanque);
            const CPComptaCompte& other = horsComptabilite ? mExploitant
                                          : virement       ? VirementsAccount()
                                                           : TiersAccount(supplierSide);
            const bool counterpart =
                ORVAccountingLinesOf(compte).ConvertToEcritureTiers(op, true, line, journal, other, distinct);
            Add(counterpart, line, true, Kind::kTiers);
            // The group's internal-transfers account cleared by the user: a
            // line of no account is unfit for the accountant.
            if (counterpart && virement && !horsComptabilite && VirementsAccount().numero[0] == 0)
                ReportOperation(kVirementSansCompte, journal, op);
            if (counterpart && horsComptabilite)
                NoteDefaulted(kVirementHorsComptabilite, op, line.Line().compte);
            if (counterpart && sansCategorie)
                NoteDefaulted(kSansCategorie, op, line.Line().compte);
            if (distinct) {
                for (const SousOperation& sous : sousOperations) {
                    ReadRecords(sous.categorie, sous.tiers, 0);
                    const bool sousSupplierSide = SupplierSide(sous.montant, sous.montant);
                    ReportMissing(false, true, true, sousSupplierSide);
                    Add(ORVAccountingLinesOf(compte).ConvertToEcritureTiers(op, sous, true, line, journal,
                                                                            TiersAccount(sousSupplierSide)),
                        line, true, Kind::kTiers);
                }
            }
            if (!bankFirst)
                Add(ORVAccountingLinesOf(compte).ConvertToEcritureBanque(op, line, journal, infos.compteBanque), line,
                    true, Kind::kBanque);
            SettleConversion();
        }

        if (!mSums.Balanced())
            ReportOperation(kNonEquilibrees, journal, op);
        // What the bank journal did not take of the amount: an operation not
        // reconciled, or void, takes nothing.
        if ((op.montant > kZero && mSums.credit < op.montant - kZero) ||
            (op.montant < -kZero && mSums.debit < -op.montant - kZero)) {
            const bool unreconciled = !op.fictive && op.status != kOpPointee;
            ReportOperation(kPartiellementExportee, journal, op, unreconciled);
            if (unreconciled)
                TellUnreconciled(op);
        }
    }

    const ORVEcritureSink& mEach;
    Sums mSums;
    const bool mInReference;  // the lines go to a file kept in the reference currency
    TransferSides mTransferSides;
    const CPComptaCompte mExploitant;
    const CPComptaCompte mPertesDeChange;
    const CPComptaCompte mGainsDeChange;
    std::uint32_t mBooking;  // the operation's in the pass in hand
    std::optional<ORVPointageBounds> mBounds;  // gathered by the first pass
    bool mBanqueTakesSome = true;               // as far as the first pass knows
    CPComptaCompte mAnalytic;                   // the operation's in hand
    bool mAnalyticGiven = false;                // by its assignment
    CPComptaCompte mSplitAnalytic;              // the split line's in hand
    // The line the converters fill, made once: each use follows a fill,
    // which writes only what changes from the line before.
    ORVReusedEcriture mLine;
};

// The expense and receipt book lines of one account.
class DepensesRecettesExport : public Export {
public:
    DepensesRecettesExport(ORVCompte& compte, ORVCompteList* list, const ORVExportComptableInfos& infos,
                           CPArray_T<CPComptaDepenseRecette>& lignes, CPTabCrStream& report, bool labelling)
        : Export(compte, list, infos, report, labelling), mLignes(lignes)
    {
    }

    void Run()
    {
        Progress progress(kProgressChargesProduits, total);
        OperationWalk walk(compte, list, infos, false);
        Operation op;
        while (walk.Next(&op)) {
            Ligne(op);
            progress.Step();
        }
        progress.End();
    }

private:
    void Ligne(Operation& op)
    {
        ForgetLabel();
        ReadSousOperations(op);
        const bool distinct = HasDistinctSousOperations(op, false);
        const unsigned char* journal = infos.journalOD;

        if (!op.fictive) {
            ReadRecords(op.categorie, op.tiers, op.tva);
            const bool chargeSide = OperationChargeSide(op.montant);
            const bool supplierSide = SupplierSide(op.montant, op.montant);
            ReportMissing(true, false, IsAchatVente(mCategorie), supplierSide);
            NameOperation(op);
            if (IsAchatVente(mCategorie)) {
                journal = mCategorie.record->type == kCategorieRecette ? infos.journalVente : infos.journalAchat;
                CPComptaDepenseRecette ligne;
                if (ORVAccountingLinesOf(compte).ConvertToDepenseRecette(op, &ligne, journal, ChargeAccount(chargeSide),
                                                                         TiersAccount(supplierSide), infos.compteBanque,
                                                                         distinct)) {
                    PutLabel(ligne);
                    PutTiersDefault(ligne, supplierSide);
                    mLignes.AddItem(ligne);
                }
            }
        }

        if (!distinct)
            return;
        for (const SousOperation& sous : sousOperations) {
            ReadRecords(sous.categorie, sous.tiers, sous.tva);
            ReportMissing(true, false, IsAchatVente(mCategorie), SupplierSide(sous.montant, op.montant));
            // The Ciel PC format keeps the operation's journal.
            const unsigned char* sousJournal = journal;
            if (infos.formatEcritures != kCPExportCielPC)
                sousJournal = mCategorie.found && mCategorie.record->type == kCategorieRecette ? infos.journalVente
                                                                                              : infos.journalAchat;
            const bool chargeSide = SousOperationChargeSide(sous.montant);
            const bool supplierSide = SupplierSide(sous.montant, op.montant);
            if (IsAchatVente(mCategorie)) {
                CPComptaDepenseRecette ligne;
                if (ORVAccountingLinesOf(compte).ConvertToDepenseRecette(
                        op, sous, &ligne, sousJournal, ChargeAccount(chargeSide), TiersAccount(supplierSide),
                        infos.compteBanque)) {
                    PutTiersDefault(ligne, supplierSide);
                    mLignes.AddItem(ligne);
                }
            }
        }
    }

    // A third party without number: the default customers' or suppliers'
    // account, as the double-entry lines take it.
    void PutTiersDefault(CPComptaDepenseRecette& ligne, bool supplierSide) const
    {
        if (ligne.tiers.numero[0] == 0)
            ligne.tiers = TiersAccount(supplierSide);
    }

    CPArray_T<CPComptaDepenseRecette>& mLignes;
};

}  // namespace

namespace {

// `forFile`: the lines go to the accountant's file, whose format may want
// them labelled.
bool MakeEcritures(ORVCompte& compte, ORVCompteList* list, const ORVExportComptableInfos& infos,
                   const ORVEcritureSink& each, CPTabCrStream& report, std::uint32_t bookingsBefore, bool forFile,
                   ORVExportUnreconciled* unreconciled = nullptr)
{
    const bool fec = forFile && infos.formatEcritures == kCPExportFEC;
    EcrituresExport pass(compte, list, infos, each, report, bookingsBefore, fec, fec);
    pass.GatherUnreconciled(unreconciled);
    if (infos.exportAchatVente)
        pass.AchatVentePass();
    if (infos.exportBanque)
        pass.BanquePass();
    return pass.Ok();
}

}  // namespace

bool ORVExportComptableEcritures(ORVCompte& compte, ORVCompteList* list, const ORVExportComptableInfos& infos,
                                 CPArray_T<CPComptaEcriture>& ecritures, CPTabCrStream& report)
{
    // The bookings go on from those of the lines already gathered.
    std::uint32_t bookingsBefore = 0;
    if (const unsigned int count = ecritures.GetNumItems()) {
        CPComptaEcriture last;
        ecritures.GetArrayItem(count, &last);
        bookingsBefore = last.booking;
    }
    return MakeEcritures(
        compte, list, infos, [&ecritures](const CPComptaEcriture& line) { ecritures.AddItem(line); }, report,
        bookingsBefore, true);
}

bool ORVExportComptableEcritures(ORVCompte& compte, ORVCompteList* list, const ORVExportComptableInfos& infos,
                                 CPComptaEcritures& ecritures, CPTabCrStream& report)
{
    ORVExportUnreconciled unreconciled;
    return ORVExportComptableEcritures(compte, list, infos, ecritures, report, unreconciled);
}

bool ORVExportComptableEcritures(ORVCompte& compte, ORVCompteList* list, const ORVExportComptableInfos& infos,
                                 CPComptaEcritures& ecritures, CPTabCrStream& report,
                                 ORVExportUnreconciled& unreconciled)
{
    const std::uint32_t bookingsBefore = ecritures.IsEmpty() ? 0 : ecritures.GetHead(ecritures.GetNumItems()).booking;
    return MakeEcritures(
        compte, list, infos, [&ecritures](const CPComptaEcriture& line) { ecritures.Append(line); }, report,
        bookingsBefore, true, &unreconciled);
}

bool ORVExportComptableEcritures(ORVCompte& compte, ORVCompteList* list, const ORVExportComptableInfos& infos,
                                 const ORVEcritureSink& each, CPTabCrStream& report)
{
    return MakeEcritures(compte, list, infos, each, report, 0, false);
}

bool ORVExportComptableDepensesRecettes(ORVCompte& compte, ORVCompteList* list, const ORVExportComptableInfos& infos,
                                        CPArray_T<CPComptaDepenseRecette>& lignes, CPTabCrStream& report)
{
    DepensesRecettesExport pass(compte, list, infos, lignes, report, infos.formatEcritures == kCPExportFECLiberal);
    if (infos.exportAchatVente)
        pass.Run();
    return pass.Ok();
}

bool ORVExportComptableDepensesRecettes(ORVCompte& compte, ORVCompteList* list, const ORVExportComptableInfos& infos,
                                        CPArray_T<CPComptaDepRecEcriture>& ecritures, CPTabCrStream& report)
{
    CPArray_T<CPComptaDepenseRecette> lignes;
    if (!ORVExportComptableDepensesRecettes(compte, list, infos, lignes, report))
        return false;
    ecritures.Clear();
    const unsigned int count = lignes.GetNumItems();
    for (unsigned int index = 1; index <= count; ++index) {
        CPComptaDepenseRecette ligne;
        lignes.GetArrayItem(index, &ligne);
        CPComptaDepRecEcriture ecriture;
        ecriture.mouvement = ligne.mouvement;
        ecriture.date = ligne.date;
        CPComptaSetText(ecriture.libelle, ligne.libelle);
        CPComptaSetText(ecriture.journal, ligne.journal);
        CPComptaSetText(ecriture.codeTva, ligne.codeTva);
        ecriture.pourcentage = ligne.pourcentage;
        CPComptaSetText(ecriture.modePaiement, ligne.modePaiement);
        CPComptaSetText(ecriture.noPiece, ligne.noPiece);
        ecriture.pointe = ligne.pointe;

        // The bank line carries the amounts and the rate; the third party
        // and the charge or product lines none.
        ecriture.compte = ligne.banque;
        ecriture.montant = ligne.montant;
        ecriture.montantTva = ligne.montantTva;
        ecriture.tauxTva = ligne.tauxTva;
        ecritures.AddItem(ecriture);
        ecriture.montant = 0;
        ecriture.montantTva = 0;
        ecriture.tauxTva = 0;
        ecriture.compte = ligne.tiers;
        ecritures.AddItem(ecriture);
        ecriture.compte = ligne.compte;
        ecritures.AddItem(ecriture);
    }
    return true;
}

std::string ORVExportReportText(CPHandleStream& report)
{
    Handle handle = report.GetHandleCopy();
    const std::vector<unsigned char> bytes = CPHandleToData(handle);
    CPDisposeHandle(handle);
    // The records end with CR, which no field holds.
    std::string text(bytes.begin(), bytes.end());
    std::replace(text.begin(), text.end(), '\r', '\n');
    return MacRomanToUtf8(text);
}
