#include "app/group/business/ORVFactureToOperation.h"

#include <cstring>

#include "app/account/document/ORVCompte.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/group/business/ORVFactureOp.h"
#include "app/group/document/ORVGroupAccess.h"
#include "app/group/document/ORVUserStore.h"
#include "app/group/lists/ORVUserResourceSets.h"
#include "app/records/ORVFactureObject.h"
#include "app/records/ORVOperation.h"
#include "app/records/ORVUserRecords.h"
#include "framework/core/CPDefines.h"
#include "framework/core/CPString.h"
#include "framework/core/CPStringUtils.h"

namespace {

constexpr double kEpsilon = 0.0001;
constexpr short kFacturesList = 606;
constexpr short kAcompteSuffix = 29;  // " (acompte)"
constexpr short kSoldeSuffix = 30;    // " (solde)"
constexpr short kNoPieceLength = 12;
constexpr short kLibelleLength = sizeof(Libelle) - 1;

// The pairs of a document and what is rounded while they are built.
class Pairs {
public:
    Pairs(ORVUserPreferences& group, bool credit)
        : mStore(ORVUserStoreOf(group)), mDecimals(ORVUserDocumentOf(group).GetDecimals()), mCredit(credit)
    {
    }

    double Round(double value) const { return CPArrondi(value, static_cast<unsigned short>(mDecimals)); }

    // The lines with an article, gathered by category and VAT rate; the
    // pairs stay in order of their nets (decreasing for an invoice, the
    // most negative first for a credit note) as lines add to them.
    void Gather(const Facture& facture)
    {
        for (unsigned int n = 1; n <= facture.lignes.GetNumItems(); ++n) {
            LigneFacture ligne;
            facture.lignes.GetArrayItem(n, &ligne);
            if (ligne.article == 0)
                continue;
            FactureOp pair;
            Article article;
            if (mStore.GetArticles().ReadResource(ligne.article, &article, sizeof article) && article.categorie != 0 &&
                mStore.GetCategories().ResourceExists(article.categorie))
                pair.categorie = article.categorie;
            pair.tva = ligne.tauxTVA;
            // A rate gone from the group books at 0 %.
            if (pair.tva != 0 && !mStore.GetTVAs().ReadResource(pair.tva, &pair.taux, sizeof pair.taux)) {
                pair.taux = TauxTVA();
                pair.taux.taux = 0;
            }
            pair.ht = ligne.GetTotalHT(mDecimals);
            unsigned int found = 0;
            if (mPairs.Search(pair, nullptr, &FactureOp::sSearchItems, &found)) {
                FactureOp existing;
                mPairs.GetArrayItem(found, &existing);
                existing.ht += pair.ht;
                // Moved to its place again: the largest pair stays first.
                mPairs.DeleteItem(found);
                Insert(existing);
            } else {
                Insert(pair);
            }
        }
    }

    // The VAT of each pair from its net; answers their sum.
    double ComputeTVA()
    {
        double total = 0;
        for (unsigned int n = 1; n <= mPairs.GetNumItems(); ++n) {
            FactureOp& pair = At(n);
            pair.montantTva = pair.tva == 0 ? 0 : Round(pair.ht * pair.GetTaux() / 100);
            total += pair.montantTva;
        }
        return total;
    }

    // What was paid before comes off the first pairs: those it covers go,
    // the next one keeps the net of what remains.
    void TakeOffPaid(double paid)
    {
        while (Beyond(paid, 0) && mPairs.GetNumItems() > 0) {
            FactureOp& first = At(1);
            const double gross = first.ht + first.montantTva;
            if (!Beyond(gross, paid)) {
                paid -= gross;
                mPairs.DeleteItem(1);
                continue;
            }
            first.ht -= NetPart(first, paid);
            break;
        }
    }

    // Only as much of the pairs as `amount` covers stays, the last one cut
    // to the net of what is left of the amount.
    void KeepPartOf(double amount)
    {
        double cumul = 0;
        for (unsigned int n = 1; n <= mPairs.GetNumItems(); ++n) {
            FactureOp& pair = At(n);
            const double gross = pair.ht + pair.montantTva;
            if (Beyond(amount, cumul + gross)) {
                cumul += gross;
                continue;
            }
            if (Beyond(cumul + gross, amount))
                pair.ht = NetPart(pair, amount - cumul);
            while (mPairs.GetNumItems() > n)
                mPairs.DeleteItem(mPairs.GetNumItems());
            return;
        }
    }

    unsigned int Count() const { return mPairs.GetNumItems(); }
    FactureOp& At(unsigned int n) { return *static_cast<FactureOp*>(mPairs.ItemAddress(n)); }

private:
    void Insert(const FactureOp& pair)
    {
        bool increasing = mCredit;
        mPairs.InsertSortedItem(pair, &increasing, &FactureOp::sCompareItems, nullptr);
    }
    // `a` is beyond `b` in the document's direction: above for an invoice,
    // below for a credit note.
    bool Beyond(double a, double b) const { return mCredit ? a < b - kEpsilon : a > b + kEpsilon; }
    // The net part of a gross amount at the pair's rate.
    double NetPart(const FactureOp& pair, double gross) const
    {
        return pair.tva != 0 ? Round(gross * 100 / (pair.GetTaux() + 100)) : gross;
    }

    ORVUserStore& mStore;
    short mDecimals;
    bool mCredit;
    FactureOpArray mPairs{5};
};

// The label of a split line: the category's name in the account, then the
// VAT rate's, joined by " - " when both are there.
void SousOperationLibelle(ORVCompte& compte, short categorie, short tva, unsigned char* libelle)
{
    CPStrClear(libelle);
    unsigned char name[256] = {0};
    if (categorie != 0 && compte.GetCategories().ResourceExists(categorie))
        CPStrCopy(compte.GetCategories().GetResourceName(categorie, name), libelle, kLibelleLength);
    unsigned char rate[256] = {0};
    if (tva != 0 && compte.GetTVAs().ResourceExists(tva) && compte.GetTVAs().GetResourceName(tva, rate)[0] != 0) {
        if (libelle[0] != 0)
            CPStrConcat(libelle, CPString(" - "), kLibelleLength);
        CPStrConcat(libelle, rate, kLibelleLength);
    }
}

}  // namespace

unsigned char* ORVNoPieceFromNumero(const unsigned char* numero, unsigned char* noPiece)
{
    const short length = numero[0];
    const short from = length > kNoPieceLength ? static_cast<short>(length - kNoPieceLength + 1) : 1;
    return CPStrCopy(numero, from, noPiece, kNoPieceLength);
}

bool ORVFactureToOperation(ORVUserPreferences& group, Facture& facture, ORVCompte& compte, unsigned* operation,
                           OpStatus status, bool payment, bool partial, double amount)
{
    const FactureHeader& header = facture.header;
    const double total = header.total_ttc;
    const double balance = header.solde;
    const bool credit = total < -kEpsilon;
    // Something was paid before: the balance is short of the total.
    const bool paidBefore = credit ? balance > total + kEpsilon : balance < total - kEpsilon;

    Pairs pairs(group, credit);
    pairs.Gather(facture);
    pairs.ComputeTVA();
    pairs.TakeOffPaid(total - balance);
    pairs.ComputeTVA();
    if (partial) {
        pairs.KeepPartOf(amount);
    }
    const double pairsTVA = pairs.ComputeTVA();

    Operation op(compte.AsCompteInterface(), false);
    const auto carry = [&](short id, auto convert) -> short { return id == 0 ? 0 : convert(id); };
    if (payment)
        op.mode = carry(header.mode, [&](short id) { return compte.UserToCompteMode(group, id, nullptr, true); });
    op.tiers = carry(header.client, [&](short id) { return compte.UserToCompteTiers(group, id, nullptr, true, false); });
    op.affectation = carry(header.affectation,
                           [&](short id) { return compte.UserToCompteAffectation(group, id, nullptr, true, false); });
    op.affaire =
        carry(header.affaire, [&](short id) { return compte.UserToCompteAffaire(group, id, nullptr, true, false); });

    unsigned char libelle[256];
    ORVReadTextField(header.libelle, libelle);
    if (partial)
        CPStrConcat(libelle, CPString(kFacturesList, kAcompteSuffix), kLibelleLength);
    else if (balance < total - kEpsilon)
        CPStrConcat(libelle, CPString(kFacturesList, kSoldeSuffix), kLibelleLength);
    CPStrCopy(libelle, op.libelle, kLibelleLength);

    // The date and number of the document's kind; a document without a
    // date keeps the new operation's.
    if (const CPDate date = header.GetDate(); date != 0)
        op.date = date;
    unsigned char numero[256];
    unsigned char noPiece[256];
    ORVNoPieceFromNumero(header.GetNumero(numero), noPiece);
    CPStrCopy(noPiece, op.noPiece, kNoPieceLength);
    op.datePointe = header.echeance;

    if (partial) {
        op.montant = amount;
        op.montantTva = pairsTVA;
    } else if (paidBefore) {
        op.montant = balance;
        op.montantTva = pairsTVA;
    } else {
        op.montant = total;
        op.montantTva = header.total_tva;
    }
    op.mois = header.mois;
    op.status = status;
    op.categorie = 0;
    op.tva = 0;
    if (pairs.Count() > 0) {
        const FactureOp& first = pairs.At(1);
        op.categorie = carry(first.categorie,
                             [&](short id) { return compte.UserToCompteCategorie(group, id, nullptr, true, false); });
        op.tva = carry(first.tva, [&](short id) { return compte.UserToCompteTauxTVA(group, id, nullptr, true, false); });
    }
    op.facture = header.header.dataID;

    unsigned int position = 0;
    compte.AddOperation(op, &position, false);
    try {
        for (unsigned int n = 2; n <= pairs.Count(); ++n) {
            const FactureOp& pair = pairs.At(n);
            SousOperation line(op);
            line.mois = op.mois;
            line.tiers = op.tiers;
            line.affectation = op.affectation;
            line.affaire = op.affaire;
            line.montant = pair.ht + pair.montantTva;
            line.montantTva = pair.montantTva;
            line.categorie = carry(
                pair.categorie, [&](short id) { return compte.UserToCompteCategorie(group, id, nullptr, true, false); });
            line.tva =
                carry(pair.tva, [&](short id) { return compte.UserToCompteTauxTVA(group, id, nullptr, true, false); });
            unsigned char text[256];
            SousOperationLibelle(compte, line.categorie, line.tva, text);
            CPStrCopy(text, line.libelle, kLibelleLength);
            unsigned int linePosition = 0;
            compte.AddSousOperation(position, line, &linePosition);
        }
    } catch (...) {
        // All or nothing: the operation goes again with the lines it got.
        try {
            compte.DeleteOperation(position);
        } catch (...) {
        }
        throw;
    }
    if (operation)
        *operation = op.header.dataID;
    return true;
}
