/*
 * Imports a 2035 accounting file into a group in two stages. Reader turns each line, by its kind,
 * into records of ABCImportData and notes unreadable fields as faults; the file entry point stops
 * at any fault before something is written. Importer then asks the target once whether everything
 * fits, writes the group's shared lists, and creates one account for each financial account of the
 * file plus a private one. Accounts are referred to by 1-based place with 0 for none, and the
 * private account has to be added before the operations are indexed by account.
 */
#include "app/business/records/ORVProImportABC2035.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "app/business/records/ORVProImportTarget.h"
#include "app/records/ORVComptaRecords.h"
#include "app/records/ORVCategorie.h"
#include "app/records/ORVCompteRecords.h"
#include "app/records/ORVImmobilisation.h"
#include "app/records/ORVMontant.h"
#include "app/records/ORVOperation.h"
#include "app/records/ORVOperationAuto.h"
#include "app/records/ORVUserTiers.h"
#include "framework/accounting/CPComptaLines.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPDefines.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPException.h"
#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPFileStream.h"
#include "framework/persistence/CPFormattedStream.h"

namespace {

// Record text is compared as MacRoman bytes, where the final accented letter is the single byte
// 8E. A UTF-8 spelling would be two bytes and would match nothing.
constexpr std::string_view kPrive = "Priv\x8E";
// Name of the third party that stands for a transfer between accounts. It is added to the group
// and to each account filled, so that ConvertLine can find its id by this exact text.
constexpr std::string_view kVirementInterne = "Virement interne";
constexpr std::size_t kFaultsShown = 10;

// ------------------------------------------------------------------ reading

void SetText(unsigned char* out, std::string_view bytes, std::size_t max)
{
    CPSetPascalBytes(out, bytes, max);
}

// The view points into the caller's Pascal string, skipping the length byte. It is valid only as
// long as that buffer lives and is not rewritten.
std::string_view View(const unsigned char* text)
{
    return {reinterpret_cast<const char*>(text + 1), text[0]};
}

// One line of the file, its fields as bytes (the kind first).
class LineFields {
public:
    std::vector<std::string> fields;
    unsigned int line = 0;

    // Field n (1-based); empty past the line's end.
    std::string_view At(std::size_t n) const
    {
        return n >= 1 && n <= fields.size() ? std::string_view(fields[n - 1]) : std::string_view();
    }
};

// The reader's state over the whole file: the arrays, the faults and the
// accounts read so far by name (the first of a name wins).
class Reader {
public:
    Reader(ABCImportData& data, std::vector<ABCReadFault>& faults) : mData(data), mFaults(faults) {}

    // Lines have to come in file order: an operation finds its account only among the chart lines
    // handled before it. Kinds not listed here are skipped without a fault.
    void Handle(const LineFields& line)
    {
        // Points to the caller's line, which is reused for the next record, so it is meaningful
        // only while this call runs.
        mLine = &line;
        const std::string_view kind = line.At(1);
        if (kind == "#Nom" || kind == "#Rue" || kind == "#Lieu" || kind == "#Code postal" || kind == "#Ville" ||
            kind == "#Tel" || kind == "#Fax")
            return;  // the firm's identity is not kept
        if (kind == "C")
            ReadChart();
        else if (kind == "AD" || kind == "AT")
            ReadAutomatique(kind == "AD");
        else if (kind == "R" || kind == "B" || kind == "L" || kind == "D" || kind == "T")
            ReadOperation(kind[0]);
        else if (kind == "I")
            ReadImmo();
    }

private:
    std::string_view At(std::size_t n) const { return mLine->At(n); }

    // Keeps the field as written for the message and lets reading go on, so one pass collects the
    // faults of the whole file, in line order.
    void Fault(short field)
    {
        mFaults.push_back({mLine->line, field, std::string(At(static_cast<std::size_t>(field)))});
    }

    // An empty field keeps the default.
    void Amount(short field, double* value)
    {
        const std::string_view text = At(static_cast<std::size_t>(field));
        if (CPComptaTrim(text).empty())
            return;
        double read = 0;
        // Either decimal sign is accepted. A number that overflows to infinity, or reads as not a
        // number, counts as a fault too, and the record keeps its default value.
        if (!CPFileStrToNum(text, &read, CPFileDecimalSign::either, kCPFileBlankGrouping) || !std::isfinite(read))
            Fault(field);
        else
            *value = read;
    }
    void Date(short field, CPDate* value)
    {
        const std::string_view text = At(static_cast<std::size_t>(field));
        if (CPComptaTrim(text).empty())
            return;
        if (!CPComptaReadDate(text, value))
            Fault(field);
    }
    // A whole number of 1 to 32767.
    void Period(short field, short* value)
    {
        const std::string_view text = CPComptaTrim(At(static_cast<std::size_t>(field)));
        long read = 0;
        // Five digits at most keep the sum below 100000, so it cannot overflow before the range
        // test. "00030" gives 30 and "32768" is refused. Unlike an amount or a date, an empty
        // field is a fault here, since its value would be 0 at best.
        bool good = CPComptaAllDigits(text) && text.size() <= 5;
        if (good) {
            for (char c : text)
                read = read * 10 + (c - '0');
            good = read >= 1 && read <= 32767;
        }
        if (!good)
            Fault(field);
        else
            *value = static_cast<short>(read);
    }

    // Gives 0 for a name that no chart line has introduced yet. No fault is noted, and the record
    // then belongs to no account.
    short CompteIndex(std::string_view name) const
    {
        const auto found = mComptes.find(std::string(name));
        return found == mComptes.end() ? 0 : found->second;
    }

    // The class in field 3 is tested before the number in field 6, so a financial, VAT or asset
    // line keeps its class whatever its number starts with. Other lines are sorted by the first
    // digit: 6, 7 and 8 give a category, 4 a third party, and anything else is dropped.
    void ReadChart()
    {
        const std::string_view classe = At(3);
        const std::string_view name = At(4);
        const std::string_view number = At(6);
        if (classe == "Financiers") {
            ABCCompte compte;
            SetText(compte.name, name, 255);
            SetText(compte.noCompte, number, 255);
            Amount(7, &compte.soldeInitial);
            SetText(compte.banque, At(17), 31);
            SetText(compte.etablissement, At(18), 31);
            SetText(compte.guichet, At(19), 31);
            SetText(compte.numero, At(20), 31);
            SetText(compte.cleRIB, At(21), 31);
            unsigned int index = 0;
            // The place given back is 1-based and is the key that operations, transfers and
            // schedules use for this account from here on.
            mData.comptes.AddItem(compte, &index);
            // Lines name an account by a 16-bit place.
            if (index <= 32767)
                mComptes.emplace(std::string(View(compte.name)), static_cast<short>(index));
        } else if (classe == "T.V.A.") {
            ABCTVA tva;
            SetText(tva.name, name, 255);
            SetText(tva.noCompte, number, 255);
            mData.tvas.AddItem(tva);
        } else if (classe == "Immo") {
            ABCCategorie categorie;
            SetText(categorie.name, name, 255);
            SetText(categorie.noCompte, number, 255);
            categorie.depense = true;
            mData.categories.AddItem(categorie);
        } else if (!number.empty() && (number[0] == '7' || number[0] == '6' || number[0] == '8')) {
            ABCCategorie categorie;
            SetText(categorie.name, name, 255);
            SetText(categorie.noCompte, number, 255);
            // The family joins field 12 and the class: "Frais" and "Charges" give "Frais -
            // Charges", while an empty field 12 leaves just "Charges".
            std::string famille(At(12));
            if (!famille.empty())
                famille += " - ";
            famille += classe;
            SetText(categorie.famille, famille, 255);
            // A number starting with 7 is income; 6 and 8 are expenses.
            categorie.depense = number[0] != '7';
            mData.categories.AddItem(categorie);
        } else if (!number.empty() && number[0] == '4') {
            ABCTiers tiers;
            SetText(tiers.name, name, 255);
            SetText(tiers.noCompte, number, 255);
            mData.tiers.AddItem(tiers);
        }
    }

    // Only kind AD is a debit; AT makes a credit through the same fields.
    void ReadAutomatique(bool debit)
    {
        ABCAutomatique automatique;
        automatique.debit = debit;
        Date(2, &automatique.date);
        SetText(automatique.libelle, At(4), 63);
        automatique.compte = CompteIndex(At(5));
        // Kept as written, but it has to be a number of the file.
        double amount = 0;
        Amount(6, &amount);
        SetText(automatique.montant, CPComptaTrim(At(6)), 255);
        SetText(automatique.affectation, At(7), 63);
        // The period is mandatory: an empty field 15 is noted as a fault and so blocks the file.
        Period(15, &automatique.periode);
        automatique.mois = At(16) == "2";
        Date(17, &automatique.dateFin);
        mData.automatiques.AddItem(automatique);
    }

    // One reader serves the five kinds because their fields share the same places; the kind
    // decides only the flags, the signs and which field tells that the line is pointed.
    void ReadOperation(char kind)
    {
        ABCOperation operation;
        operation.bordereau = kind == 'B';
        operation.ligneBordereau = kind == 'L';
        operation.depense = kind == 'D';
        Date(2, &operation.date);
        SetText(operation.piece, At(3), 63);
        SetText(operation.libelle, At(4), 255);
        operation.compte = CompteIndex(At(5));
        Amount(6, &operation.montant);
        // Names and amounts alternate from field 7: k = 0 reads 7 and 8, k = 3 reads 13 and 14.
        for (short k = 0; k < 4; ++k) {
            SetText(operation.allocations[k].name, At(static_cast<std::size_t>(7 + 2 * k)), 63);
            Amount(static_cast<short>(8 + 2 * k), &operation.allocations[k].montant);
        }
        if (kind == 'D')
            operation.pointe = At(15) == "1";
        else if (kind == 'T')
            operation.pointe = At(15) == "1" || At(16) == "1";
        else
            operation.pointe = At(16) == "1";
        // The file gives the amounts of kinds D and T without the direction, which is added here.
        // A D line of 100 split into 70 and 30 is stored as -100, -70 and -30, so the later steps
        // can copy amounts without looking at the kind.
        if (kind == 'D' || kind == 'T') {
            operation.montant = -operation.montant;
            for (ABCAllocation& allocation : operation.allocations)
                allocation.montant = -allocation.montant;
        }
        // Runs after the signs are set and turns an allocation that names a known account into a
        // transfer. If several name one, the last decides the target.
        if (kind == 'T') {
            for (ABCAllocation& allocation : operation.allocations) {
                const std::string_view name = View(allocation.name);
                // The private name is never taken as a transfer target, even when the file has an
                // account of that name; the allocation stays for ConvertPrive to find.
                if (name == kPrive)
                    continue;
                if (const short target = CompteIndex(name); target != 0) {
                    // With its name emptied the allocation counts as unused in Classify, so the
                    // transfer falls through to the internal transfer third party instead of
                    // raising an alert for an unknown name.
                    allocation.name[0] = 0;
                    operation.virement = true;
                    operation.compteVirement = target;
                }
            }
        }
        mData.operations.AddItem(operation);
    }

    void ReadImmo()
    {
        ABCImmo immo;
        SetText(immo.name, At(2), 255);
        Date(3, &immo.dateAchat);
        Amount(4, &immo.montantAchat);
        Amount(6, &immo.taux);
        Amount(7, &immo.pourcentagePro);
        immo.lineaire = At(8) == "1";
        mData.immos.AddItem(immo);
    }

    ABCImportData& mData;
    std::vector<ABCReadFault>& mFaults;
    const LineFields* mLine = nullptr;
    // Filled by ReadChart only, with places in ABCImportData's account array.
    std::unordered_map<std::string, short> mComptes;
};

// The bytes of a whole file, read with read access only.
std::vector<unsigned char> ReadWholeFile(const CPFileSpec& file)
{
    CPFileStream stream(file);
    stream.Open(kCPReadAccess);
    std::vector<unsigned char> bytes(stream.GetLength());
    if (!bytes.empty())
        stream.ReadData(bytes.data(), static_cast<unsigned int>(bytes.size()));
    stream.Close();
    return bytes;
}

// ------------------------------------------------------------------ import

unsigned char* Pascal(std::string_view bytes, unsigned char* out)
{
    return CPSetPascalBytes(out, bytes);
}

// "A" or "V" and the name from its fourth character on.
std::string TVAName(std::string_view name, char letter)
{
    // A VAT name gives two rates, one for purchases and one for sales: "TVA 19,6" becomes "A 19,6"
    // and "V 19,6". A name of three characters or fewer leaves the letter alone.
    std::string made(1, letter);
    if (name.size() > 3)
        made += name.substr(3);
    return made.substr(0, 255);
}

void CopyNoCompte(std::string_view number, unsigned char* out, std::size_t max)
{
    CPSetPascalBytes(out, number, max);
}

// Used for the group's list and for each account's own, so both get the same type and the same
// account number, cut at 14 bytes.
Categorie MakeCategorie(const ABCCategorie& from)
{
    Categorie categorie;
    categorie.type = from.depense ? kCategorieDepense : kCategorieRecette;
    CopyNoCompte(View(from.noCompte), categorie.noCompte, 14);
    return categorie;
}

UserTiers MakeTiers(const ABCTiers& from)
{
    UserTiers tiers;
    // The private third party is typed as a partner; every other one becomes a supplier, as the
    // chart line tells nothing finer.
    tiers.type = View(from.name) == kPrive ? kTiersAssocie : kTiersFournisseur;
    CopyNoCompte(View(from.noCompte), tiers.noCompte, 14);
    return tiers;
}

TauxTVA MakeTauxTVA(const ABCTVA& from)
{
    TauxTVA taux;
    CopyNoCompte(View(from.noCompte), taux.noCompte, 14);
    return taux;
}

// Tells of a name that could not be matched and returns, so the import goes on with that
// assignment left empty. The name replaces ^1 in the message.
void Alert(const char* utf8Message, std::string_view name)
{
    unsigned char message[256];
    unsigned char value[256];
    CPUtf8ToPString(utf8Message, message);
    CPStrInsertVar(message, 1, Pascal(name, value));
    CPAlertDialog(message);
}

// The message of what stopped the import; `compte` empty while the group's
// lists were written.
void AlertStopped(std::string_view compte)
{
    std::string reason;
    // The bare throw raises the exception being handled again in order to sort it by type. This
    // function may therefore be called only from inside a catch block; elsewhere the program would
    // terminate.
    try {
        throw;
    } catch (const CPException& exception) {
        reason = std::string(View(exception.GetErrorStr()));
        if (reason.empty())
            reason = "erreur " + std::to_string(exception.GetError());
    } catch (short code) {
        reason = "erreur " + std::to_string(code);
    } catch (...) {
        reason = "erreur inattendue";
    }
    unsigned char message[256];
    unsigned char value[256];
    if (compte.empty())
        CPUtf8ToPString("L'importation s'est arr\u00EAt\u00E9e en \u00E9crivant les listes du groupe : ^1", message);
    else
        CPUtf8ToPString("L'importation s'est arr\u00EAt\u00E9e dans le compte \u00AB^2\u00BB : ^1", message);
    unsigned char name[256];
    CPStrInsertVar(message, 2, Pascal(compte, name));
    CPStrInsertVar(message, 1, Pascal(reason, value));
    CPAlertDialog(message);
}

// A name made a plain file name: no "/" nor NUL, no leading ".", within 255
// bytes (cut at a character's start).
std::string PlainFileName(const std::string& utf8, std::size_t max)
{
    std::string name = utf8;
    std::replace(name.begin(), name.end(), '/', '-');
    name.erase(std::remove(name.begin(), name.end(), '\0'), name.end());
    // Only the leading dots go: "..a/b" becomes "a-b". A name made of dots alone becomes empty,
    // and the caller has to supply another.
    const std::size_t first = name.find_first_not_of('.');
    name.erase(0, first == std::string::npos ? name.size() : first);
    if (name.size() > max) {
        // A byte of the form 10xxxxxx continues a character, so the cut moves back until it stands
        // on a first byte. With max 4, three ASCII letters and a two-byte letter make 5 bytes;
        // byte 4 is a continuation, so the cut drops to 3 and the whole letter is removed.
        std::size_t cut = max;
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
            --cut;
        name.resize(cut);
    }
    return name;
}

// The lists of the account being filled, looked up by exact name (the
// first of a name wins).
struct CompteLists {
    std::unordered_map<std::string, short> categories;
    std::unordered_map<std::string, short> tiers;
    // The percentage is kept beside the id so that VAT can be computed for each operation without
    // asking the account again.
    struct Rate {
        short id;
        double taux;
    };
    std::unordered_map<std::string, Rate> tvas;

    static void Fill(std::unordered_map<std::string, short>& map, const ORVProImportNames& names)
    {
        map.reserve(names.size());
        for (const auto& [name, id] : names)
            map.emplace(name, id);
    }
    void Load(ORVProImportCompte& compte)
    {
        // Has to run after the lists were added to the account, because the ids come from the
        // account itself; entries added later would not be found.
        Fill(categories, compte.GetCategoriesNames());
        Fill(tiers, compte.GetTiersNames());
        for (const auto& [name, id] : compte.GetTauxTVANames())
            if (!tvas.count(name))
                tvas.emplace(name, Rate{id, compte.GetTaux(id)});
    }
    // 0 means not found, which callers also store as "no category" or "no third party".
    static short Find(const std::unordered_map<std::string, short>& map, std::string_view name)
    {
        const auto found = map.find(std::string(name));
        return found == map.end() ? 0 : found->second;
    }
    // The pointer leads into the map and holds while the map is unchanged; null means that no rate
    // has this name.
    const Rate* FindRate(std::string_view name) const
    {
        const auto found = tvas.find(std::string(name));
        return found == tvas.end() ? nullptr : &found->second;
    }
};

// The value without VAT of an amount at `taux` percent, to the cent.
double MontantTva(double montant, double taux)
{
    // The net amount is rounded first and the VAT returned is what remains, so the two add up to
    // the gross. 119.60 at 19.6 percent gives a net of 100.00 and returns 19.60; a negative amount
    // returns negative VAT.
    const double ht = CPArrondi(montant * 100 / (100 + taux), 2);
    return montant - ht;
}

// Holds references to the data and the target, which must outlive it, and serves for one import.
// The state about bordereaux near the end belongs to the account being converted, which is why
// accounts are filled one after another.
class Importer {
public:
    Importer(ABCImportData& data, bool bordereaux, ORVProImportTarget& target)
        : mData(data), mBordereaux(bordereaux), mTarget(target)
    {
    }

    // Whether the group takes what the import adds to it, asked once: the
    // group's lists and its new members name each other, so all of them
    // fit the group or nothing is written.
    bool HasRoom()
    {
        // The guard matters beyond saving a question: a second pass would append the private
        // account again. Run calls this method as well, so the account is there whether or not the
        // caller asked first.
        if (!mRoomAsked) {
            mRoomAsked = true;
            AddPrive();
            ORVProGroupAdditions additions;
            WriteGroupLists(&additions);
            // The private account has been appended by now and is counted with those of the file.
            for (unsigned int position = 1; position <= mData.comptes.GetNumItems(); ++position) {
                ABCCompte record;
                mData.comptes.GetArrayItem(position, &record);
                additions.comptes.emplace_back(View(record.name));
            }
            mHasRoom = mTarget.HasRoomFor(additions);
        }
        return mHasRoom;
    }

    // Can be set after HasRoom, since the choice does not affect the names that are counted there.
    void SetBordereaux(bool bordereaux) { mBordereaux = bordereaux; }

    bool Run()
    {
        // Also makes sure that the private account exists and mPrive is set, on which the steps
        // below depend.
        if (!HasRoom())
            return false;
        try {
            WriteGroupLists(nullptr);
        } catch (...) {
            AlertStopped({});
            return false;
        }
        // Comes after the private account was added, so that the index has a slot for every place.
        IndexOperations();
        for (unsigned int position = 1; position <= mData.comptes.GetNumItems(); ++position) {
            ABCCompte record;
            mData.comptes.GetArrayItem(position, &record);
            std::unique_ptr<ORVProImportCompte> compte;
            try {
                // An account that the target declines to create is skipped and the rest are still
                // imported; the method can then return true with fewer accounts than the file has.
                compte = mTarget.CreateCompte(FreeFileName(record), position == mPrive);
                if (!compte)
                    continue;  // the user has been told
                Fill(*compte, record, position);
                compte->Close();
            } catch (...) {
                // The failure is kept so that the account can be closed before the alert, and so
                // that a second failure from Close does not replace it. Accounts completed earlier
                // stay as they are, and the remaining ones are not tried.
                const std::exception_ptr failure = std::current_exception();
                if (compte) {
                    try {
                        compte->Close();
                    } catch (...) {
                        // The first failure is the one told.
                    }
                }
                try {
                    // Makes the saved failure the current exception again, as AlertStopped needs.
                    std::rethrow_exception(failure);
                } catch (...) {
                    AlertStopped(View(record.name));
                }
                return false;
            }
        }
        return true;
    }

private:
    void AddPrive()
    {
        ABCCompte prive;
        SetText(prive.name, kPrive, 255);
        unsigned int index = 0;
        mData.comptes.AddItem(prive, &index);
        // Always the last place, so this account is filled after those of the file.
        mPrive = index;
    }

    // The group's lists from the file's; with `planned`, only the names
    // each would be given there, nothing written.
    void WriteGroupLists(ORVProGroupAdditions* planned)
    {
        // One walk serves both the plan and the writing, so that the names counted and the names
        // written follow the same skipping rules. A change to one branch needs its match in the
        // other.
        unsigned char name[256];
        std::unordered_set<std::string> newFamilies;
        for (unsigned int n = 1; n <= mData.categories.GetNumItems(); ++n) {
            ABCCategorie record;
            mData.categories.GetArrayItem(n, &record);
            if (record.name[0] == 0)
                continue;
            if (planned) {
                planned->categories.emplace_back(View(record.name));
                // While planning, no family is really added, so the set remembers those already
                // counted. Two categories of one new family count it once; when writing,
                // FindFamily does the same job for the second category.
                if (record.famille[0] != 0 && mTarget.FindFamily(record.famille) == 0 &&
                    newFamilies.emplace(View(record.famille)).second)
                    planned->families.emplace_back(View(record.famille));
                continue;
            }
            const short id = mTarget.AddCategorie(CPStrCopy(record.name, name), MakeCategorie(record));
            // A category of no family stays with the categories of none.
            if (record.famille[0] == 0)
                continue;
            // Looks the family up first, so categories that share one reuse it. If adding fails
            // with 0, the category stays outside any family.
            short family = mTarget.FindFamily(record.famille);
            if (family == 0)
                family = mTarget.AddFamily(record.famille);
            if (family != 0)
                mTarget.MoveIntoFamily(id, family);
        }
        for (unsigned int n = 1; n <= mData.tiers.GetNumItems(); ++n) {
            ABCTiers record;
            mData.tiers.GetArrayItem(n, &record);
            if (record.name[0] == 0)
                continue;
            if (planned)
                planned->tiers.emplace_back(View(record.name));
            else
                mTarget.AddTiers(CPStrCopy(record.name, name), MakeTiers(record));
        }
        if (planned)
            planned->tiers.emplace_back(kVirementInterne);
        else
            mTarget.AddTiers(Pascal(kVirementInterne, name), UserTiers());
        for (unsigned int n = 1; n <= mData.tvas.GetNumItems(); ++n) {
            ABCTVA record;
            mData.tvas.GetArrayItem(n, &record);
            if (record.name[0] == 0)
                continue;
            if (planned) {
                // Each VAT record takes two places in the group's list, and both have to be
                // counted.
                planned->tauxTVA.push_back(TVAName(View(record.name), 'A'));
                planned->tauxTVA.push_back(TVAName(View(record.name), 'V'));
                continue;
            }
            const TauxTVA taux = MakeTauxTVA(record);
            mTarget.AddTauxTVA(Pascal(TVAName(View(record.name), 'A'), name), taux);
            mTarget.AddTauxTVA(Pascal(TVAName(View(record.name), 'V'), name), taux);
        }
        for (unsigned int n = 1; n <= mData.immos.GetNumItems(); ++n) {
            ABCImmo record;
            mData.immos.GetArrayItem(n, &record);
            if (record.name[0] == 0)
                continue;
            if (planned) {
                planned->immobilisations.emplace_back(View(record.name));
                continue;
            }
            Immobilisation immo;
            immo.dateAchat = record.dateAchat;
            immo.montantAchat = record.montantAchat;
            immo.type = record.lineaire ? kImmobilisationLineaire : kImmobilisationDegressif;
            // The duration is 1200 divided by the rate: 20 gives 60, and 33 gives 36 once the
            // fraction is dropped. The upper limit keeps a tiny rate within 32 bits, where the
            // conversion would otherwise be undefined; a rate of zero or less gives 1.
            immo.duree = record.taux > 0 ? static_cast<std::int32_t>(std::min(1200.0 / record.taux, 2.0e9)) : 1;
            immo.pourcentagePro = record.pourcentagePro;
            mTarget.AddImmobilisation(CPStrCopy(record.name, name), immo);
        }
    }

    // The lines of each account, in file order: its own and those of the
    // transfers it receives; the private account walks them all.
    void IndexOperations()
    {
        // Slot 0 stays empty because places start at 1.
        mLines.assign(mData.comptes.GetNumItems() + 1, {});
        for (unsigned int n = 1; n <= mData.operations.GetNumItems(); ++n) {
            ABCOperation line;
            mData.operations.GetArrayItem(n, &line);
            // A line without a known account enters no list here, but the private account still
            // sees it, because Convert walks all operations there.
            if (line.compte > 0)
                mLines[static_cast<std::size_t>(line.compte)].push_back(n);
            // The last test keeps a transfer from an account to itself from being listed, and so
            // converted, twice.
            if (line.virement && line.compteVirement > 0 && line.compteVirement != line.compte)
                mLines[static_cast<std::size_t>(line.compteVirement)].push_back(n);
        }
    }

    std::string FreeFileName(const ABCCompte& record)
    {
        std::string base = PlainFileName(CPPStringToUtf8(record.name), 255);
        if (base.empty())
            base = "Sans-nom";
        if (!mTarget.FileNameTaken(base))
            return base;
        // Accounts of one name count on from the last number given.
        unsigned int& n = mNextNumber.try_emplace(base, 2).first->second;
        // The reference updates the stored number, so the search resumes where the last one of
        // this base stopped. With "Banque" taken, the next account gets "Banque 2"; the one after
        // finds 2 taken and gets "Banque 3".
        for (;; ++n) {
            const std::string suffix = " " + std::to_string(n);
            // The base is shortened to make room for the suffix: " 2" takes two bytes and leaves
            // 253, so the whole name stays within 255.
            const std::string name = PlainFileName(base, 255 - suffix.size()) + suffix;
            if (!mTarget.FileNameTaken(name))
                return name;
        }
    }

    // The order counts: the account first gets its lists, then their ids are loaded, and only then
    // are schedules and operations converted, since these store ids.
    void Fill(ORVProImportCompte& compte, const ABCCompte& record, unsigned int position)
    {
        const bool prive = position == mPrive;
        compte.SetReportValues(MontantSet(0, 0, record.soldeInitial));

        ORVCompteBanqueInfos banque;
        // Reads the current values first, so fields that the import does not set keep what the new
        // account holds. The record keeps up to 31 bytes for each item; the limits here are those
        // of the account.
        compte.GetBanqueInfos(&banque);
        CPSetPascalBytes(banque.banque, View(record.banque), 50);
        CPSetPascalBytes(banque.etablissement, View(record.etablissement), 5);
        CPSetPascalBytes(banque.guichet, View(record.guichet), 5);
        CPSetPascalBytes(banque.numeroCompte, View(record.numero), 11);
        CPSetPascalBytes(banque.cleRIB, View(record.cleRIB), 2);
        compte.SetBanqueInfos(banque);

        ORVExportComptableInfos export_;
        compte.GetExportComptable(&export_);
        CPSetPascalBytes(export_.compteBanque.numero, View(record.noCompte), 14);
        CPSetPascalBytes(export_.compteBanque.intitule, View(record.name), 255);
        compte.SetExportComptable(export_);

        unsigned char name[256];
        // The private account gets none of the file's categories or third parties, and its
        // operations carry no assignment. It still needs the VAT rates, because Classify uses them
        // to tell VAT from real allocations.
        if (!prive) {
            for (unsigned int n = 1; n <= mData.categories.GetNumItems(); ++n) {
                ABCCategorie categorie;
                mData.categories.GetArrayItem(n, &categorie);
                if (categorie.name[0] != 0)
                    compte.AddCategorie(CPStrCopy(categorie.name, name), MakeCategorie(categorie));
            }
            for (unsigned int n = 1; n <= mData.tiers.GetNumItems(); ++n) {
                ABCTiers tiers;
                mData.tiers.GetArrayItem(n, &tiers);
                if (tiers.name[0] != 0)
                    compte.AddTiers(CPStrCopy(tiers.name, name), MakeTiers(tiers));
            }
        }
        for (unsigned int n = 1; n <= mData.tvas.GetNumItems(); ++n) {
            ABCTVA tva;
            mData.tvas.GetArrayItem(n, &tva);
            if (tva.name[0] == 0)
                continue;
            const TauxTVA taux = MakeTauxTVA(tva);
            compte.AddTauxTVA(Pascal(TVAName(View(tva.name), 'A'), name), taux);
            compte.AddTauxTVA(Pascal(TVAName(View(tva.name), 'V'), name), taux);
        }
        compte.AddTiers(Pascal(kVirementInterne, name), UserTiers());

        CompteLists lists;
        lists.Load(compte);
        if (!prive)
            AddAutomatiques(compte, lists, position);
        Convert(compte, lists, position);
    }

    void AddAutomatiques(ORVProImportCompte& compte, const CompteLists& lists, unsigned int position)
    {
        for (unsigned int n = 1; n <= mData.automatiques.GetNumItems(); ++n) {
            ABCAutomatique record;
            mData.automatiques.GetArrayItem(n, &record);
            // Schedules of other accounts, of no account, or without a label are passed over.
            if (!Is(record.compte, position) || record.libelle[0] == 0)
                continue;
            OperationAuto automatique;
            automatique.next = record.date;
            automatique.nextDay = CPGetDayOfMonth(record.date);
            automatique.periode = record.periode;
            automatique.periodeUnit = record.mois ? kUnitMonth : kUnitDay;
            // A zero date means that the file gave no end, and the schedule is left unlimited.
            if (record.dateFin != 0) {
                automatique.hasDateLimit = 1;
                automatique.dateLimit = record.dateFin;
            }
            CPStrCopy(record.libelle, automatique.libelle);
            automatique.debCred = record.debit ? kMontantDebit : kMontantCredit;
            CPStrCopy(record.montant, automatique.montant);
            const std::string_view allocation = View(record.affectation);
            // The category list has priority over the third parties. A name found in neither
            // leaves 0, without the alert that operations raise.
            if (const short id = CompteLists::Find(lists.categories, allocation); id != 0)
                automatique.categorie = id;
            else
                automatique.tiers = CompteLists::Find(lists.tiers, allocation);
            compte.AddOperationAuto(record.libelle, automatique);
        }
    }

    // Whether a line's account place is that position.
    static bool Is(short place, unsigned int position)
    {
        // The sign is tested before the cast; a negative place would otherwise turn into a large
        // unsigned number.
        return place > 0 && static_cast<unsigned int>(place) == position;
    }

    // What each allocation of a line is to the account being filled.
    struct Kinds {
        // For each allocation in use exactly one of tva and categorie is true. The latter only
        // means "not VAT": the name may be a category, a third party or unknown, and Assign
        // settles that later.
        bool used[4] = {};
        bool tva[4] = {};
        bool categorie[4] = {};
        int tvaCount = 0;
        int categorieCount = 0;
    };

    static Kinds Classify(const ABCOperation& line, const CompteLists& lists)
    {
        Kinds kinds;
        for (int k = 0; k < 4; ++k) {
            const ABCAllocation& allocation = line.allocations[k];
            const std::string_view name = View(allocation.name);
            // A named allocation with a zero amount is ignored, as is an amount without a name.
            // The tolerance also discards rounding dust below 0.0001.
            kinds.used[k] = !name.empty() && std::fabs(allocation.montant) >= 0.0001;
            // Either letter is enough, as the direction of the line is not considered yet. Shorter
            // names are excluded because TVAName would reduce them to the letter alone.
            kinds.tva[k] = kinds.used[k] && name.size() > 3 &&
                           (lists.FindRate(TVAName(name, 'A')) || lists.FindRate(TVAName(name, 'V')));
            kinds.categorie[k] = kinds.used[k] && !kinds.tva[k];
            kinds.tvaCount += kinds.tva[k];
            kinds.categorieCount += kinds.categorie[k];
        }
        return kinds;
    }

    static Operation BaseOperation(const ABCOperation& line, bool pointe)
    {
        Operation op;
        op.date = line.date;
        // The month follows the date of the line and is set here for all operations, including
        // those of the private account.
        op.mois = static_cast<CPMonth>(CPGetMonth(line.date));
        // The file says only whether a line is pointed, not when, so the date of the operation is
        // used for that too.
        if (pointe) {
            op.status = kOpPointee;
            op.datePointe = line.date;
        } else {
            op.status = kOpEngagee;
        }
        CPStrCopy(line.libelle, op.libelle, 99);
        return op;
    }

    // Category first, then third party; false when neither list has it.
    static bool Assign(const CompteLists& lists, std::string_view name, CPResID* categorie, CPResID* tiers)
    {
        // A name present in both lists is taken as a category, and the other id is cleared so that
        // the two are never set together. On failure both outputs are left untouched.
        if (const short id = CompteLists::Find(lists.categories, name); id != 0) {
            *categorie = id;
            *tiers = 0;
            return true;
        }
        if (const short id = CompteLists::Find(lists.tiers, name); id != 0) {
            *categorie = 0;
            *tiers = id;
            return true;
        }
        return false;
    }

    void Convert(ORVProImportCompte& compte, const CompteLists& lists, unsigned int position)
    {
        const bool prive = position == mPrive;
        if (prive) {
            // Any line may hold a private share, whatever its account, so the index by account is
            // of no use here.
            for (unsigned int n = 1; n <= mData.operations.GetNumItems(); ++n) {
                ABCOperation line;
                mData.operations.GetArrayItem(n, &line);
                if (Is(line.compte, position) || (line.virement && Is(line.compteVirement, position)))
                    ConvertLine(compte, lists, line, position);
                else
                    ConvertPrive(compte, lists, line);
            }
            return;
        }
        // mParent numbers an operation inside one account, so a parent left from the previous
        // account must not take lines of this one.
        mHasParent = false;
        for (const unsigned int n : mLines[position]) {
            ABCOperation line;
            mData.operations.GetArrayItem(n, &line);
            ConvertLine(compte, lists, line, position);
        }
    }

    // Converts a line into an operation of the account being filled, with sub-operations when it
    // is split. It depends on the lines before it: a bordereau line sets the state that its detail
    // lines read, so the caller has to keep file order.
    void ConvertLine(ORVProImportCompte& compte, const CompteLists& lists, const ABCOperation& line,
                     unsigned int position)
    {
        const Kinds kinds = Classify(line, lists);
        if (line.bordereau) {
            // Recorded even when the bordereau itself is not imported, because its detail lines
            // then become operations and take their pointed state from it.
            mLastBordereauPointe = line.pointe;
            if (!mBordereaux)
                return;
        }
        // Without a parent a detail line is converted as an ordinary operation below, which covers
        // both the user's refusal of the grouping and a detail line that follows no bordereau.
        if (line.ligneBordereau && mBordereaux && mHasParent) {
            AddBordereauLines(compte, lists, line, kinds);
            return;
        }

        Operation op = BaseOperation(line, line.pointe || (line.ligneBordereau && mLastBordereauPointe));
        CPStrCopy(line.piece, op.noCheque, 7);
        bool depense = line.depense;
        op.montant = line.montant;
        // Seen from the receiving account the amount changes sign: a transfer stored as -500 where
        // it leaves arrives as +500, and the direction for VAT follows the new sign.
        if (!Is(line.compte, position)) {
            op.montant = -line.montant;
            depense = op.montant < 0;
        }

        // The operation carries VAT directly only when a single allocation is VAT; with two or
        // more, none of them is chosen.
        if (kinds.tvaCount == 1) {
            for (int k = 0; k < 4; ++k) {
                if (!kinds.tva[k])
                    continue;
                const std::string_view name = View(line.allocations[k].name);
                // Classify accepted the name on either letter, so the rate for this direction can
                // still be absent. The VAT is computed from the full amount of the operation, not
                // taken from the amount of the allocation.
                if (const CompteLists::Rate* rate = lists.FindRate(TVAName(name, depense ? 'A' : 'V'))) {
                    op.tva = rate->id;
                    op.montantTva = MontantTva(op.montant, rate->taux);
                } else {
                    Alert("TVA inconnue : ^1 !", name);
                }
            }
        }
        // With one real allocation the operation itself takes the assignment. With several it
        // stays unassigned and the split below carries them; a transfer that does not have exactly
        // one gets the internal transfer third party.
        if (kinds.categorieCount == 1) {
            for (int k = 0; k < 4; ++k)
                if (kinds.categorie[k]) {
                    const std::string_view name = View(line.allocations[k].name);
                    if (!Assign(lists, name, &op.categorie, &op.tiers))
                        Alert("Affectation inconnue : ^1 !", name);
                }
        } else if (line.virement) {
            op.tiers = CompteLists::Find(lists.tiers, kVirementInterne);
        }

        const unsigned int at = compte.AddOperation(op);
        // Every operation added passes here, so an ordinary one ends the bordereau before it, and
        // detail lines after that no longer attach to it.
        mHasParent = line.bordereau;
        if (mHasParent) {
            mParent = at;
            mParentMois = op.mois;
        }

        bool others = false;
        for (int k = 1; k < 4; ++k)
            others = others || kinds.categorie[k];
        // A split needs a real allocation in first place and at least one more. A bordereau gets
        // its sub-operations from its detail lines instead, so splitting it here would count them
        // twice.
        if (line.bordereau || !kinds.categorie[0] || !others)
            return;
        for (int k = 0; k < 4; ++k) {
            if (!kinds.categorie[k])
                continue;
            const ABCAllocation& allocation = line.allocations[k];
            const std::string_view name = View(allocation.name);
            SousOperation sous;
            // The parts keep their own signed amounts: an expense of 100 shared as 70 and 30 gives
            // one operation of -100 with sub-operations of -70 and -30. VAT allocations are not
            // turned into parts.
            sous.montant = allocation.montant;
            sous.mois = op.mois;
            CPStrCopy(allocation.name, sous.libelle, 99);
            if (!Assign(lists, name, &sous.categorie, &sous.tiers)) {
                if (const CompteLists::Rate* rate = lists.FindRate(TVAName(name, depense ? 'A' : 'V'))) {
                    sous.tva = rate->id;
                    sous.montantTva = MontantTva(sous.montant, rate->taux);
                } else {
                    Alert("Affectation inconnue : ^1 !", name);
                }
            }
            if (std::fabs(sous.montantTva) >= 0.0001) {
                Operation stored;
                compte.GetOperation(at, &stored);
                stored.montantTva = stored.montantTva + sous.montantTva;
                compte.ModifyOperation(at, stored);
            }
            compte.AddSousOperation(at, sous);
        }
    }

    // Adds the detail line to the bordereau's operation, one sub-operation for each real
    // allocation; VAT allocations are left out. The caller must have checked mHasParent, as
    // mParent is used without a test.
    void AddBordereauLines(ORVProImportCompte& compte, const CompteLists& lists, const ABCOperation& line,
                           const Kinds& kinds)
    {
        // Piece and label are joined because the sub-operation receives just one text: "12" and
        // "Consultation" give "12 - Consultation", and an empty piece leaves the label alone.
        std::string label(View(line.piece));
        if (!label.empty())
            label += " - ";
        label += View(line.libelle);
        for (int k = 0; k < 4; ++k) {
            if (!kinds.categorie[k])
                continue;
            const ABCAllocation& allocation = line.allocations[k];
            SousOperation sous;
            sous.montant = allocation.montant;
            CPSetPascalBytes(sous.libelle, label, 99);
            if (!Assign(lists, View(allocation.name), &sous.categorie, &sous.tiers))
                Alert("Affectation inconnue : ^1 !", View(allocation.name));
            // Takes the month of the parent rather than that of the line, so the parts stay in the
            // month of their operation.
            sous.mois = mParentMois;
            compte.AddSousOperation(mParent, sous);
        }
    }

    // The private account's share of a line of any account.
    void ConvertPrive(ORVProImportCompte& compte, const CompteLists& lists, const ABCOperation& line)
    {
        const Kinds kinds = Classify(line, lists);
        // A single real allocation means that the line is wholly private or not at all, so the
        // full amount of the line is copied, VAT included.
        if (kinds.categorieCount == 1) {
            for (int k = 0; k < 4; ++k)
                if (kinds.categorie[k] && View(line.allocations[k].name) == kPrive) {
                    Operation op = BaseOperation(line, line.pointe);
                    CPStrCopy(line.piece, op.noCheque, 7);
                    op.montant = line.montant;
                    compte.AddOperation(op);
                }
            return;
        }
        bool named = false;
        for (int k = 1; k < 4; ++k)
            named = named || line.allocations[k].name[0] != 0;
        // For several allocations the first has to be a real one and another has to bear a name,
        // though that other may be VAT or zero.
        if (!kinds.categorie[0] || !named)
            return;
        // Only the private parts are copied: a line of -100 with 70 for rent and 30 private adds
        // one operation of -30. Two private allocations would add two operations.
        for (int k = 0; k < 4; ++k)
            if (kinds.categorie[k] && View(line.allocations[k].name) == kPrive) {
                Operation op = BaseOperation(line, line.pointe);
                op.montant = line.allocations[k].montant;
                compte.AddOperation(op);
            }
    }

    ABCImportData& mData;
    bool mBordereaux;
    ORVProImportTarget& mTarget;
    // Place of the private account, 0 until HasRoom has run.
    unsigned int mPrive = 0;
    bool mRoomAsked = false;
    bool mHasRoom = false;
    // Places in the operations array, indexed by account place and kept in file order, which the
    // bordereau logic in ConvertLine relies on.
    std::vector<std::vector<unsigned int>> mLines;
    // Next number to try for each base file name, so many accounts of one name do not restart the
    // search at 2.
    std::unordered_map<std::string, unsigned int> mNextNumber;
    bool mLastBordereauPointe = false;
    // The operation of the last bordereau made in this account, while no
    // other operation has been made since.
    bool mHasParent = false;
    // Meaningful only while mHasParent is true, as is the month below.
    unsigned int mParent = 0;
    CPMonth mParentMois = 1;
};

}  // namespace

// Tests only the first field, and puts the stream back where it stood so that the caller can go on
// to read it or try another format. A read failure counts as "not this format" instead of reaching
// the caller.
bool ORVProIsABC2035Stream(CPStream& stream)
{
    const unsigned int start = stream.GetMarker();
    bool found = false;
    try {
        CPTabCrStream tab(&stream, false);
        unsigned char field[256];
        bool endOfRecord = false;
        tab.ReadField(field, &endOfRecord);
        found = View(field) == "#Nom";
    } catch (...) {
        found = false;
    }
    try {
        stream.SetMarker(static_cast<int>(start), kCPFromStart);
    } catch (...) {
    }
    return found;
}

// Failures to open the file do reach the caller; only those met while reading the first field are
// turned into false.
bool ORVProIsABC2035ImportFile(const CPFileSpec& file)
{
    CPFileStream stream(file);
    stream.Open(kCPReadAccess);
    const bool found = ORVProIsABC2035Stream(stream);
    stream.Close();
    return found;
}

// Adds to data and faults without clearing them, and converts nothing for the group. The caller
// must look at the faults, since a field that could not be read has left a default in its record.
void ORVProReadABC2035(CPStream& stream, ABCImportData& data, std::vector<ABCReadFault>& faults)
{
    CPTabCrStream tab(&stream, false);
    Reader reader(data, faults);
    LineFields line;
    unsigned char field[256];
    while (stream.GetMarker() < stream.GetLength()) {
        line.fields.clear();
        // Counts every record from 1, including ignored ones, so the numbers in the fault message
        // match the lines of the file.
        ++line.line;
        bool endOfRecord = false;
        // Reads at least one field each time, so an empty line yields an empty kind and is
        // skipped, but still counted.
        do {
            tab.ReadField(field, &endOfRecord);
            line.fields.emplace_back(View(field));
        } while (!endOfRecord);
        reader.Handle(line);
    }
}

std::string ORVProABC2035FaultsMessage(const std::vector<ABCReadFault>& faults)
{
    unsigned char text[256];
    // The buffer is shared by all calls, so the lambda returns the bytes as a string of their own;
    // two results can then be joined in one expression.
    const auto macRoman = [&text](const char* utf8) { return CPPascalBytes(CPUtf8ToPString(utf8, text)); };
    std::string message =
        macRoman("Ce fichier 2035 n'a pas \u00E9t\u00E9 import\u00E9, une date ou un montant ne se lit pas");
    if (faults.empty())
        return message + ".";
    message += " (" + macRoman("\u00AB") + faults.front().text.substr(0, 30) + macRoman("\u00BB") + ") :";
    // Each line once with all its fields, as many as the message holds.
    std::vector<std::string> items;
    for (std::size_t n = 0; n < faults.size();) {
        const unsigned int line = faults[n].line;
        std::string fields;
        std::size_t count = 0;
        for (; n < faults.size() && faults[n].line == line; ++n, ++count)
            fields += (count ? ", " : " ") + std::to_string(faults[n].field);
        items.push_back(" ligne " + std::to_string(line) + (count > 1 ? " champs" : " champ") + fields);
    }
    const std::string more = macRoman("\u2026");
    std::size_t shown = 0;
    for (; shown < items.size() && shown < kFaultsShown; ++shown) {
        const std::string next = (shown ? ";" : "") + items[shown];
        // The message has to fit a Pascal string of 255 bytes. Room for the ellipsis is reserved
        // before each item is added, and the final full stop, which takes its place when all are
        // shown, needs no more.
        if (message.size() + next.size() + more.size() > 255)
            break;
        message += next;
    }
    return message + (shown < items.size() ? more : std::string("."));
}

bool ORVProImportABC2035Data(ABCImportData& data, bool bordereaux, ORVProImportTarget& target)
{
    // The data is changed by the import, as the private account is appended to it, so it should
    // not be passed in a second time.
    return Importer(data, bordereaux, target).Run();
}

bool ORVProImportABC2035File(const CPFileSpec& file, ORVProImportTarget& target)
{
    // Read whole before anything is asked or written; an unreadable file
    // reaches the caller as the stream's failure.
    std::vector<unsigned char> bytes = ReadWholeFile(file);
    CPPtrStream stream(bytes.data(), static_cast<unsigned int>(bytes.size()));
    ABCImportData data;
    std::vector<ABCReadFault> faults;
    ORVProReadABC2035(stream, data, faults);
    // One fault refuses the whole file, so no account is ever built from the default values that
    // stand in unreadable fields.
    if (!faults.empty()) {
        unsigned char message[256];
        CPAlertDialog(CPSetPascalBytes(message, ORVProABC2035FaultsMessage(faults)));
        return false;
    }
    // A file the group has no room for is refused before the question.
    Importer importer(data, false, target);
    if (!importer.HasRoom())
        return false;
    unsigned char question[256];
    // The answer arrives after HasRoom, whose result is remembered, so Run neither repeats the
    // question to the target nor appends the private account again.
    importer.SetBordereaux(CPYesOrNotDialog(
        CPUtf8ToPString("Importer les bordereaux sous forme d'op\u00E9rations/sous-op\u00E9rations ?", question)));
    return importer.Run();
}
