/*
 * Generates a random but repeatable book of accounts, writes it as a text journal, as GnuCash XML
 * and as the program's own group of files, then totals such a group by category. MakePeerBook
 * builds the book in whole cents, and the three writers only read it. A transfer is stored in both
 * accounts; the two text writers skip the receiving half because one transaction states both
 * sides. Category and payee ids are positions in the book's lists, counted from 1. The PeerGroup
 * readers open a folder that WritePeerGroup has filled and share one loop over the categories.
 */
#include "bench/peers/PeerBook.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <random>
#include <set>
#include <cmath>
#include <stdexcept>

#include "app/account/document/ORVStackCompteLoad.h"
#include "app/records/ORVCategorie.h"
#include "app/records/ORVOperation.h"
#include "app/resources/strings/ORVStrings.h"
#include "bench/GroupTotalsSupport.h"
#include "framework/core/CPBridge.h"

namespace {

// The receipt flag applies to the whole family: it picks the top account, the pool a category is
// drawn from and the sign of its amounts.
struct Family {
    const char* name;
    bool receipt;
    std::vector<const char*> categories;
};

// 32 expense and 8 income categories in eleven families.
const std::vector<Family>& Families()
{
    // The order of this table fixes the category ids: Loyer is 1, Internet 31, and the receipts
    // start with Salaire at 33. Moving an entry renumbers those after it and changes what the same
    // seed generates.
    static const std::vector<Family> families = {
        {"Maison", false, {"Loyer", "Électricité", "Gaz", "Eau", "Assurance habitation", "Travaux"}},
        {"Alimentation", false, {"Supermarché", "Marché", "Boulangerie", "Restaurant"}},
        {"Transport", false, {"Carburant", "Péage", "Train", "Entretien voiture", "Stationnement"}},
        {"Santé", false, {"Médecin", "Pharmacie", "Mutuelle", "Dentiste"}},
        {"Loisirs", false, {"Cinéma", "Livres", "Sport", "Voyages", "Musique"}},
        {"Enfants", false, {"École", "Cantine", "Vêtements enfants"}},
        {"Impôts", false, {"Impôt sur le revenu", "Taxe foncière"}},
        {"Communication", false, {"Téléphone", "Internet", "Abonnements"}},
        {"Travail", true, {"Salaire", "Primes", "Frais remboursés"}},
        {"Placements", true, {"Intérêts", "Dividendes"}},
        {"Divers", true, {"Remboursements santé", "Cadeaux reçus", "Ventes"}},
    };
    return families;
}

// Ten stems times twenty names. The payee loop indexes both tables from this number, so it must
// change together with them.
constexpr int kTiers = 200;
const char* const kTiersStems[] = {"Boulangerie", "Garage",  "Pharmacie", "Librairie", "Cabinet",
                                   "Épicerie",    "Société", "Mutuelle",  "Agence",    "Atelier"};
const char* const kTiersNames[] = {"Martin", "Bernard", "Dubois",   "Thomas", "Robert",  "Richard", "Petit",
                                   "Durand", "Leroy",   "Moreau",   "Simon",  "Laurent", "Lefèvre", "Michel",
                                   "Garcia", "David",   "Bertrand", "Roux",   "Vincent", "Fournier"};

// Writes the sign apart from the digits, since -5 / 100 is 0 and would lose it: -5 gives "-0.05"
// and -1205 gives "-12.05".
std::string Cents(std::int64_t cents)
{
    const std::int64_t a = cents < 0 ? -cents : cents;
    char text[40];
    std::snprintf(text, sizeof text, "%s%lld.%02lld", cents < 0 ? "-" : "", static_cast<long long>(a / 100),
                  static_cast<long long>(a % 100));
    return text;
}

// A length-prefixed text of the program's character set, cut to `capacity`
// bytes with its length byte.
void ToPString(const std::string& utf8, unsigned char* out, std::size_t capacity)
{
    unsigned char text[256];
    CPUtf8ToPString(utf8, text);
    // The capacity includes the length byte, so a field of 64 bytes keeps at most 63 bytes of
    // text. The limit applies to the converted text, not to its UTF-8 form.
    const std::size_t length = std::min<std::size_t>(text[0], capacity - 1);
    out[0] = static_cast<unsigned char>(length);
    std::memcpy(out + 1, text + 1, length);
}

}  // namespace

// A transfer counts twice, once in each of its accounts, so the result exceeds accounts times
// operations by the number of transfers.
std::size_t PeerBook::OperationCount() const
{
    std::size_t count = 0;
    for (const auto& compte : comptes)
        count += compte.size();
    return count;
}

// Ids start at 1. An id of 0 wraps to a huge index, and at() throws instead of returning a wrong
// account.
std::string PeerBook::CategorieAccount(short id) const
{
    const PeerCategorie& c = categories.at(std::size_t(id - 1));
    return std::string(c.receipt ? "Revenus:" : "Dépenses:") + c.family + ":" + c.name;
}

std::string PeerBook::CompteName(int compte) const
{
    // Index 0 is "Compte 1". The same text names the account in the journal, in the XML and as a
    // file of the group.
    return "Compte " + std::to_string(compte + 1);
}

PeerBook MakePeerBook(const PeerBookShape& shape)
{
    // With one account, the draw of a transfer's other account would have an empty range, as would
    // the draw of the year with no years.
    if (shape.comptes < 2 || shape.operations == 0 || shape.years < 1)
        throw std::invalid_argument("a book needs two accounts, operations and a year");
    PeerBook book;
    book.shape = shape;
    std::vector<short> expenses, receipts;
    for (const Family& family : Families())
        for (const char* name : family.categories) {
            // The id is the size after the insertion, so the first category gets 1; the push into
            // the pool must stay after this one.
            book.categories.push_back({family.name, name, family.receipt});
            (family.receipt ? receipts : expenses).push_back(short(book.categories.size()));
        }
    // The remainder picks the stem and the quotient the name: payee index 37 takes stem 7 and name
    // 3, so the 200 pairs all differ.
    for (int n = 0; n < kTiers; ++n)
        book.tiers.push_back(std::string(kTiersStems[n % 10]) + " " + kTiersNames[n / 10]);

    // A single generator feeds the whole book, so adding, removing or reordering one draw changes
    // everything drawn after it. The distributions are implementation-defined: the same seed may
    // give another book with another standard library.
    std::mt19937 random(shape.seed);
    auto uniform = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    // The accounts must all exist before the loop, because a transfer adds its second half to an
    // account that may not have had its turn yet.
    book.comptes.resize(std::size_t(shape.comptes));
    for (int a = 0; a < shape.comptes; ++a) {
        for (unsigned int n = 0; n < shape.operations; ++n) {
            PeerOperation op;
            op.year = shape.firstYear + uniform(0, shape.years - 1);
            op.month = uniform(1, 12);
            // Stopping at 28 makes the day valid in every month, February included.
            op.day = uniform(1, 28);
            // The values 0 to 2 later index the marks of the journal and the states of the XML.
            op.status = static_cast<OpStatus>(uniform(0, 2));
            // One draw decides the kind: 0 to 4 is a transfer, 5 to 14 a split operation, 15 to 99
            // a simple one, that is 5, 10 and 85 percent.
            const int kind = uniform(0, 99);
            if (kind < 5) {  // a transfer to another account
                // Draws among the other accounts by leaving a gap at this one. With ten accounts
                // and a = 2, the draw is 0 to 8: 0 and 1 stay, 2 to 8 become 3 to 9.
                int other = uniform(0, shape.comptes - 2);
                if (other >= a)
                    ++other;
                op.cents = -std::int64_t(uniform(1000, 200000));
                op.transferWith = other;
                // Copied once the date, status and amount are set, so the halves differ only in
                // sign, in the account they point to and in the mark. The mark goes on the
                // receiving side, whose amount is positive.
                PeerOperation half = op;
                half.cents = -op.cents;
                half.transferWith = a;
                half.transferHalf = true;
                book.comptes[std::size_t(other)].push_back(half);
            } else {
                op.tiers = short(uniform(1, kTiers));
                const bool receipt = uniform(0, 99) < 15;
                // Pool and sign are chosen once per operation, so a split does not mix receipts
                // with expenses.
                const std::vector<short>& pool = receipt ? receipts : expenses;
                const int sign = receipt ? 1 : -1;
                if (kind < 15) {  // a split operation of 2 to 4 lines
                    const int lines = uniform(2, 4);
                    for (int l = 0; l < lines; ++l) {
                        // Braces evaluate their items from left to right, so the amount is drawn
                        // before the category whatever the compiler.
                        PeerLine line{sign * std::int64_t(uniform(100, 30000)),
                                      pool[std::size_t(uniform(0, int(pool.size()) - 1))]};
                        // The operation's amount is the sum of its lines. The text writers put out
                        // the lines in place of a single category posting, and the transaction
                        // balances only if the two agree.
                        op.cents += line.cents;
                        op.lines.push_back(line);
                    }
                } else {
                    op.categorie = pool[std::size_t(uniform(0, int(pool.size()) - 1))];
                    op.cents = receipt ? uniform(1000, 300000) : -std::int64_t(uniform(100, 50000));
                }
            }
            book.comptes[std::size_t(a)].push_back(std::move(op));
        }
    }
    // Each account in date order, as a book is kept.
    for (auto& compte : book.comptes)
        std::stable_sort(compte.begin(), compte.end(), [](const PeerOperation& x, const PeerOperation& y) {
            // Only the date is compared. The stable sort keeps operations of one day in the order
            // they were generated, so the result stays repeatable.
            return std::tie(x.year, x.month, x.day) < std::tie(y.year, y.month, y.day);
        });
    return book;
}

void WritePeerJournal(const PeerBook& book, std::ostream& out)
{
    static const char* const kMarks[] = {"", "! ", "* "};  // planned, committed, reconciled
    char date[16];
    for (int a = 0; a < int(book.comptes.size()); ++a) {
        const std::string compte = "Actifs:" + book.CompteName(a);
        for (const PeerOperation& op : book.comptes[std::size_t(a)]) {
            // The account that sends the money has written this transfer already, or will, with
            // both postings; writing the half as well would count it twice.
            if (op.transferHalf)
                continue;
            std::snprintf(date, sizeof date, "%04d/%02d/%02d", op.year, op.month, op.day);
            out << date << ' ' << kMarks[op.status];
            if (op.transferWith >= 0) {
                // Seen from the sending account the amount is negative, so the other account
                // receives a positive one.
                out << "Virement\n    Actifs:" << book.CompteName(op.transferWith) << "  " << Cents(-op.cents)
                    << " EUR\n";
            } else {
                out << book.tiers[std::size_t(op.tiers - 1)] << '\n';
                // A split operation has no category of its own to post to; its lines below take
                // the place of this posting.
                if (op.lines.empty())
                    out << "    " << book.CategorieAccount(op.categorie) << "  " << Cents(-op.cents) << " EUR\n";
                for (const PeerLine& line : op.lines)
                    out << "    " << book.CategorieAccount(line.categorie) << "  " << Cents(-line.cents) << " EUR\n";
            }
            out << "    " << compte << "  " << Cents(op.cents) << " EUR\n\n";
        }
    }
}

namespace {

// GnuCash's identifiers: 32 hexadecimal digits, one number each here.
std::string Guid(std::uint64_t kind, std::uint64_t number)
{
    // The kind fills the first 16 digits and the number the last 16, so category 3 and bank
    // account 3 differ. An identifier can be worked out again wherever it is referred to, without
    // a table.
    char text[40];
    std::snprintf(text, sizeof text, "%016llx%016llx", static_cast<unsigned long long>(kind),
                  static_cast<unsigned long long>(number));
    return text;
}

// Escapes what matters in element text. Quotes pass unchanged, so the result is not meant for
// attribute values.
std::string XmlText(const std::string& text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            default: out += c;
        }
    }
    return out;
}

constexpr const char* kEuro = "<cmdty:space>CURRENCY</cmdty:space><cmdty:id>EUR</cmdty:id>";

// An empty parent stands for the root account, which is written without a currency or a parent.
void GnuCashAccount(std::ostream& out, const std::string& name, const std::string& id, const char* type,
                    const std::string& parent)
{
    out << "<gnc:account version=\"2.0.0\">\n<act:name>" << XmlText(name) << "</act:name>\n<act:id type=\"guid\">" << id
        << "</act:id>\n<act:type>" << type << "</act:type>\n";
    if (!parent.empty())
        out << "<act:commodity>" << kEuro << "</act:commodity>\n<act:commodity-scu>100</act:commodity-scu>\n"
            << "<act:parent type=\"guid\">" << parent << "</act:parent>\n";
    out << "</gnc:account>\n";
}

}  // namespace

void WritePeerGnuCash(const PeerBook& book, std::ostream& out)
{
    // The accounts: the root, the three tops, the families, the categories
    // and the bank accounts, each with a number of its kind.
    enum : std::uint64_t { kRoot = 1, kTop, kFamily, kCategory, kBank, kTransaction, kSplit, kBook };
    const std::string root = Guid(kRoot, 1);
    const std::string assets = Guid(kTop, 1), expenses = Guid(kTop, 2), income = Guid(kTop, 3);
    // The key holds the receipt flag too, so a family name used for both expenses and receipts
    // would get two accounts.
    std::map<std::pair<bool, std::string>, std::string> families;
    // A family already present is not inserted again and the size stays put, so numbers have no
    // gaps. The six categories of Maison yield one entry, number 1, and Alimentation then gets 2.
    for (const PeerCategorie& c : book.categories)
        families.emplace(std::make_pair(c.receipt, c.family), Guid(kFamily, families.size() + 1));
    // The count stands ahead of the transactions in the output, so it is taken in a pass of its
    // own, which must skip the same halves as the writing loop.
    std::size_t transactions = 0;
    for (const auto& compte : book.comptes)
        for (const PeerOperation& op : compte)
            transactions += op.transferHalf ? 0 : 1;

    // The 4 in the account count is the root and the three tops. Eleven families, 40 categories
    // and ten bank accounts bring it to 65. An account written below must also be counted here.
    out << "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<gnc-v2\n"
           "     xmlns:gnc=\"http://www.gnucash.org/XML/gnc\"\n"
           "     xmlns:act=\"http://www.gnucash.org/XML/act\"\n"
           "     xmlns:book=\"http://www.gnucash.org/XML/book\"\n"
           "     xmlns:cd=\"http://www.gnucash.org/XML/cd\"\n"
           "     xmlns:cmdty=\"http://www.gnucash.org/XML/cmdty\"\n"
           "     xmlns:slot=\"http://www.gnucash.org/XML/slot\"\n"
           "     xmlns:split=\"http://www.gnucash.org/XML/split\"\n"
           "     xmlns:trn=\"http://www.gnucash.org/XML/trn\"\n"
           "     xmlns:ts=\"http://www.gnucash.org/XML/ts\">\n"
           "<gnc:count-data cd:type=\"book\">1</gnc:count-data>\n"
           "<gnc:book version=\"2.0.0\">\n<book:id type=\"guid\">"
        << Guid(kBook, 1) << "</book:id>\n"
        << "<gnc:count-data cd:type=\"commodity\">1</gnc:count-data>\n"
        << "<gnc:count-data cd:type=\"account\">" << 4 + families.size() + book.categories.size() + book.comptes.size()
        << "</gnc:count-data>\n"
        << "<gnc:count-data cd:type=\"transaction\">" << transactions << "</gnc:count-data>\n"
        << "<gnc:commodity version=\"2.0.0\">\n"
        << kEuro
        << "\n<cmdty:get_quotes/>\n<cmdty:quote_source>currency</cmdty:quote_source>\n<cmdty:quote_tz/>\n"
           "</gnc:commodity>\n";
    // The accounts go out from the top down, so a parent stands before its children.
    GnuCashAccount(out, "Root Account", root, "ROOT", "");
    GnuCashAccount(out, "Actifs", assets, "ASSET", root);
    GnuCashAccount(out, "Dépenses", expenses, "EXPENSE", root);
    GnuCashAccount(out, "Revenus", income, "INCOME", root);
    for (const auto& [key, id] : families)
        GnuCashAccount(out, key.second, id, key.first ? "INCOME" : "EXPENSE", key.first ? income : expenses);
    // Index plus one is the category's id in the book, so the splits below build the account's
    // identifier straight from the operation's category.
    for (std::size_t c = 0; c < book.categories.size(); ++c) {
        const PeerCategorie& categorie = book.categories[c];
        GnuCashAccount(out, categorie.name, Guid(kCategory, c + 1), categorie.receipt ? "INCOME" : "EXPENSE",
                       families.at(std::make_pair(categorie.receipt, categorie.family)));
    }
    for (int a = 0; a < int(book.comptes.size()); ++a)
        GnuCashAccount(out, book.CompteName(a), Guid(kBank, std::uint64_t(a) + 1), "BANK", assets);

    // GnuCash's states: new, cleared, reconciled for planned, committed and
    // reconciled operations.
    static const char kStates[] = {'n', 'c', 'y'};
    // Both counters run through the whole book and are raised before use, so numbers start at 1
    // and do not repeat from one account to the next.
    std::uint64_t transaction = 0, split = 0;
    char date[40];
    // Amounts are written as fractions, -1250/100 for -12.50, so cents need no conversion. Value
    // and quantity are equal because everything is in euros.
    auto put_split = [&](std::int64_t cents, const std::string& account, char state) {
        out << "<trn:split>\n<split:id type=\"guid\">" << Guid(kSplit, ++split)
            << "</split:id>\n<split:reconciled-state>" << state << "</split:reconciled-state>\n<split:value>" << cents
            << "/100</split:value>\n<split:quantity>" << cents << "/100</split:quantity>\n"
            << "<split:account type=\"guid\">" << account << "</split:account>\n</trn:split>\n";
    };
    for (int a = 0; a < int(book.comptes.size()); ++a) {
        const std::string bank = Guid(kBank, std::uint64_t(a) + 1);
        for (const PeerOperation& op : book.comptes[std::size_t(a)]) {
            if (op.transferHalf)
                continue;
            // At 10:59 UTC the local date is the same from UTC-10 to UTC+13, so the operation
            // keeps its day in those time zones.
            std::snprintf(date, sizeof date, "%04d-%02d-%02d 10:59:00 +0000", op.year, op.month, op.day);
            // A payee is drawn only for operations that are not transfers, so the transfer test
            // must come before the lookup.
            const std::string payee =
                op.transferWith >= 0 ? std::string("Virement") : book.tiers[std::size_t(op.tiers - 1)];
            out << "<gnc:transaction version=\"2.0.0\">\n<trn:id type=\"guid\">" << Guid(kTransaction, ++transaction)
                << "</trn:id>\n<trn:currency>" << kEuro << "</trn:currency>\n<trn:date-posted>\n<ts:date>" << date
                << "</ts:date>\n</trn:date-posted>\n<trn:date-entered>\n<ts:date>" << date
                << "</ts:date>\n</trn:date-entered>\n<trn:description>" << XmlText(payee)
                << "</trn:description>\n<trn:splits>\n";
            const char state = kStates[op.status];
            // The bank split carries the operation's own sign and the splits after it the opposite
            // one, so they add up to zero.
            put_split(op.cents, bank, state);
            if (op.transferWith >= 0)
                put_split(-op.cents, Guid(kBank, std::uint64_t(op.transferWith) + 1), state);
            else if (op.lines.empty())
                put_split(-op.cents, Guid(kCategory, std::uint64_t(op.categorie)), state);
            for (const PeerLine& line : op.lines)
                put_split(-line.cents, Guid(kCategory, std::uint64_t(line.categorie)), state);
            out << "</trn:splits>\n</gnc:transaction>\n";
        }
    }
    out << "</gnc:book>\n</gnc-v2>\n";
}

// Writes and closes the accounts one by one, then the group with its categories and families.
// Transfer halves are kept here, unlike in the text writers, because each account file needs its
// own side of the transfer.
void WritePeerGroup(const PeerBook& book, const std::filesystem::path& folder)
{
    ORVInstallApplicationStringTable();
    GroupFiles files(folder);
    for (int a = 0; a < int(book.comptes.size()); ++a) {
        files.comptes.emplace_back(folder / book.CompteName(a));
        OpenedCompte compte(*files.container, files.comptes.back());
        compte.ICompte(true, true, true, false);
        unsigned char name[256];
        for (std::size_t c = 0; c < book.categories.size(); ++c) {
            Categorie record;
            record.type = book.categories[c].receipt ? kCategorieRecette : kCategorieDepense;
            CPUtf8ToPString(book.categories[c].name, name);
            // Within an account the resource id equals the book's category id, so operations and
            // lines store their category unchanged.
            compte.GetCategories().AddResource(short(c + 1), name, &record, sizeof record, nullptr);
        }
        {
            // This block ends the bulk load before the account is closed below.
            ORVStackCompteLoad bulk(compte);
            for (const PeerOperation& from : book.comptes[std::size_t(a)]) {
                Operation op;
                op.header.dataID = 0;
                op.date = CPGetDate(static_cast<unsigned short>(from.day), static_cast<unsigned short>(from.month),
                                    static_cast<unsigned short>(from.year));
                // The budget month is the month of the date, so totals by budget month agree with
                // the dates in the other two formats.
                op.mois = static_cast<CPMonth>(from.month);
                op.status = from.status;
                op.montant = double(from.cents) / 100.0;
                op.categorie = from.categorie;
                ToPString(from.transferWith >= 0 ? "Virement " + book.CompteName(from.transferWith)
                                                 : book.tiers[std::size_t(from.tiers - 1)],
                          op.libelle, sizeof op.libelle);
                // The position set while adding the operation ties its lines to it, so they are
                // added before the next operation.
                unsigned int position = 0;
                compte.AddOperation(op, &position, false);
                for (const PeerLine& from_line : from.lines) {
                    SousOperation line;
                    line.montant = double(from_line.cents) / 100.0;
                    line.categorie = from_line.categorie;
                    line.mois = op.mois;
                    compte.AddSousOperation(position, line, nullptr);
                }
            }
        }
        if (!compte.CloseFile())
            throw std::runtime_error("account not closed");
    }
    // The group numbers its categories on its own, so the family is attached by name and not by
    // the book's id.
    files.WriteGroup([&book](ORV3UserPreferences& group) {
        unsigned char name[256], family[256];
        for (std::size_t c = 0; c < book.categories.size(); ++c) {
            Categorie record;
            record.type = book.categories[c].receipt ? kCategorieRecette : kCategorieDepense;
            CPUtf8ToPString(book.categories[c].name, name);
            // A new group already holds its default categories: the book's
            // take the next free IDs.
            group.GetCategories().AddResource(group.GetCategories().GetUniqueID(), name, record, nullptr);
            CPUtf8ToPString(book.categories[c].family, family);
            if (!group.SetCategorieFamily(name, family, true))
                throw std::runtime_error("category family not set");
        }
    });
}

namespace {

// The journal account of a category of the opened group, from the group's
// own records ("Dépenses:Maison:Électricité"): a group holds whatever
// categories its user made, not only the book's.
std::string JournalAccountOf(OpenGroup& open, short id)
{
    CPResourceSet& categories = open.comptes.front()->GetCategories();
    unsigned char name[256] = {0};
    // An id without a record still gets a name, such as "Catégorie 57", so its total is reported
    // and not dropped.
    if (!categories.ResourceExists(id))
        return "Catégorie " + std::to_string(id);
    categories.GetResourceName(id, name);
    Categorie record;
    categories.GetResource(id, &record, sizeof record);
    std::string account = record.type == kCategorieRecette ? "Revenus:" : "Dépenses:";
    short family = 0;
    CPResourceSet& families = open.group->GetCatFamilies();
    // Family 0 means none. Without a usable family the category sits directly under its top
    // account, as in "Dépenses:Loyer".
    if (open.group->GetCategorieFamily(name, &family) && family != 0 && families.ResourceExists(family)) {
        unsigned char familyName[256] = {0};
        families.GetResourceName(family, familyName);
        account += CPPStringToUtf8(familyName) + ":";
    }
    return account + CPPStringToUtf8(name);
}

// Every category's total over the book's years (and one either side), with
// the category's journal account.
template <class Each>
void ForEachCategorieTotal(const std::filesystem::path& folder, bool cold, Each&& each)
{
    ORVInstallApplicationStringTable();
    GroupFiles files(folder);
    OpenGroup open = OpenAndTotal(files, -1, cold);
    GroupTotaux& totaux = *open.totaux;
    // The categories and years the engine holds, from its entries.
    unsigned short first = 0xFFFF, last = 0;
    // A category has an entry for each of several months; the set keeps its id once and gives the
    // ids in ascending order.
    std::set<short> ids;
    totaux.GetCategoriesTotaux().ForEach([&](const CatTotalItem& item) {
        ids.insert(item.categorie);
        first = std::min<unsigned short>(first, item.year);
        last = std::max<unsigned short>(last, item.year);
    });
    // One array serves the categories in turn, so the callback must copy whatever it wants to
    // keep.
    CPArray_T<CatTotalItem> months;
    for (short id : ids) {
        // Book ids start at 1; 0 stands for no category and has no journal account.
        if (id == 0)
            continue;
        ExtMontantSet sum;
        // From January of the first year to December of the last, so the sum covers every year
        // found in the entries.
        totaux.CategoriesTotauxToArray(id, 1, first, 12, last, months, &sum);
        each(id, JournalAccountOf(open, id), months, sum);
    }
    open.Close();
}

std::int64_t ToCents(double amount)
{
    // Rounds, because a sum in doubles can fall just under the cent: 0.29 * 100 gives
    // 28.999999999999996, which truncation would turn into 28.
    return std::llround(amount * 100.0);
}

}  // namespace

std::map<short, std::int64_t> PeerGroupTotals(const std::filesystem::path& folder, bool cold)
{
    std::map<short, std::int64_t> totals;
    ForEachCategorieTotal(folder, cold,
                          [&totals](short id, const std::string&, const CPArray_T<CatTotalItem>&,
                                    const ExtMontantSet& sum) {
                              const std::int64_t cents = ToCents(double(sum));
                              // Categories that come to zero are left out, so the size of the map
                              // counts only those with a total.
                              if (cents != 0)
                                  totals[id] = cents;
                          });
    return totals;
}

// Keyed by journal account and not by id, so the result can be set beside balances taken from the
// journal.
std::map<std::string, std::int64_t> PeerGroupBalances(const std::filesystem::path& folder, bool cold)
{
    std::map<std::string, std::int64_t> balances;
    ForEachCategorieTotal(folder, cold,
                          [&balances](short, const std::string& account, const CPArray_T<CatTotalItem>&,
                                      const ExtMontantSet& sum) {
                              const std::int64_t cents = ToCents(double(sum));
                              // Two ids may lead to the same account name; their totals are then
                              // added, each already rounded to the cent.
                              if (cents != 0)
                                  balances[account] += cents;
                          });
    return balances;
}

// Returns the number of months with a non-zero total, over the categories, and the sum of those
// months in cents.
std::pair<std::size_t, std::int64_t> PeerGroupMonthlyTotals(const std::filesystem::path& folder)
{
    std::size_t cells = 0;
    std::int64_t sum = 0;
    ForEachCategorieTotal(folder, false, [&](short, const std::string&, const CPArray_T<CatTotalItem>& months,
                                             const ExtMontantSet&) {
        // Items of the array are numbered from 1 up to and including the count.
        for (unsigned int i = 1; i <= months.GetNumItems(); ++i) {
            CatTotalItem item;
            months.GetArrayItem(i, &item);
            const std::int64_t cents = ToCents(double(item.montant));
            if (cents != 0) {
                ++cells;
                sum += cents;
            }
        }
    });
    return {cells, sum};
}
