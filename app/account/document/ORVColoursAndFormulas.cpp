// The colour of a register line, the account's formula functions and
// variables, and the variables of the letters and bank identity documents
// made from a model.

#include "app/account/document/ORVColoursAndFormulas.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "app/account/document/ORVAccountSettings.h"
#include "app/account/document/ORVCompteContext.h"
#include "app/account/document/ORVCompteStore.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/group/document/ORVGroupAccess.h"
#include "app/group/document/ORVGroupCurrencies.h"
#include "app/group/document/ORVMessageLists.h"
#include "app/group/document/ORVUserStore.h"
#include "app/group/lists/ORVUserResourceSets.h"
#include "app/records/ORVCategorie.h"
#include "app/records/ORVCompteRecords.h"
#include "app/records/ORVFacture.h"
#include "app/records/ORVMontant.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPStringUtils.h"
#include "framework/languages/CPFormule.h"
#include "framework/languages/CPVariables.h"

namespace {

// Entries of kFunctionNamesList. ORVCompte gives the same range, 2 to 5, to its
// CPFunctionsProvider base, so the two must be changed together.
constexpr short kNombreOp = 2;
constexpr short kSoldeEnBanque = 3;
constexpr short kSoldeReel = 4;
constexpr short kSoldeFinal = 5;

// Entries of kVariableNamesList, the same 1 to 3 that ORVCompte gives its CPVariablesProvider
// base.
constexpr short kBanque = 1;
constexpr short kCompte = 2;
constexpr short kNoCompte = 3;

// Entry n of this list names the variable answered by `case n` in DocVariable: the list's order,
// the count and the switch go together.
constexpr short kDocVariablesList = 400;
constexpr short kDocVariablesCount = 26;

// Ids in the group's colours. The status colours must follow one another, as GetColor adds the
// status to the first.
constexpr short kUniColor = 0;
constexpr short kDepenseColor = 1;
constexpr short kRecetteColor = 2;
constexpr short kPrevuColor = 3;  // then committed and pointed

// A length-prefixed field of `size` bytes, never read past its end.
template <std::size_t N>
unsigned char* CopyField(const unsigned char (&field)[N], unsigned char* out)
{
    // N is the field's whole size, length byte included, so N - 1 characters fit; the cap of 255
    // is the most one length byte can say.
    return CPStrCopy(field, out, static_cast<short>(std::min<std::size_t>(N - 1, 255)));
}

// Appends `text` (length-prefixed) to `out`, keeping 255 characters.
void Append(unsigned char* out, const unsigned char* text)
{
    // Text that no longer fits is cut: with 250 characters in `out`, 5 more are taken. `out` must
    // be a 256-byte buffer.
    const short room = static_cast<short>(255 - out[0]);
    const short count = std::min<short>(room, text[0]);
    std::memcpy(out + 1 + out[0], text + 1, static_cast<std::size_t>(count));
    out[0] = static_cast<unsigned char>(out[0] + count);
}

}  // namespace

ORVColoursAndFormulas::ORVColoursAndFormulas(ORVCompteStore& store, ORVCompteContext& context,
                                             ORVAccountSettings& settings, Answers answers)
    : mStore(store), mContext(context), mSettings(settings), mAnswers(std::move(answers))
{
}

// Line colours

RGBColor* ORVColoursAndFormulas::GetColor(ColorMode mode, double amount, OpStatus status, short categorieId,
                                          short modeId, ColorMode fallback, RGBColor* out)
{
    // The fallback is taken once. If it needs a category or mode that is missing too, the test for
    // 0 in its case below leaves `id` at -1, and so no colour.
    if ((mode == kColorCategorie && categorieId == 0) || (mode == kColorMode && modeId == 0))
        mode = fallback;
    // The value for no colour must be negative, as 0 is a real id (kUniColor).
    short id = -1;
    switch (mode) {
        case kColorUnie: id = kUniColor; break;
        // An amount of 0 is coloured as a receipt.
        case kColorDepenseRecette: id = amount >= 0 ? kRecetteColor : kDepenseColor; break;
        case kColorEtat:
            // Status value 1 gives 3 + 1 = 4; a status above kOpPointee has no colour.
            if (status <= kOpPointee)
                id = static_cast<short>(kPrevuColor + status);
            break;
        case kColorCategorie: {
            Categorie categorie;
            if (categorieId != 0 && mStore.GetCategories().ReadResource(categorieId, &categorie, sizeof categorie))
                id = categorie.colorID;
            break;
        }
        case kColorMode: {
            Mode record;
            if (modeId != 0 && mStore.GetModes().ReadResource(modeId, &record, sizeof record))
                id = record.colorID;
            break;
        }
        default: break;
    }
    ORVUserPreferences* group = mContext.Group();
    if (id >= 0 && group) {
        // The lookup writes to a copy, so a failed one leaves `out` as the caller set it.
        RGBColor color = *out;
        if (ORVUserDocumentOf(*group).GetColor(id, &color, nullptr))
            *out = color;
    }
    return out;
}

// Formula functions and variables

bool ORVColoursAndFormulas::EvaluateFunction(const unsigned char* name, ParamStack* params, double* result, bool* valid)
{
    // These names are tried before the group's currencies, so a currency with one of them cannot
    // hide a balance. Their arguments are not looked at.
    const short balances[] = {kNombreOp, kSoldeEnBanque, kSoldeReel, kSoldeFinal};
    for (short entry : balances) {
        if (!CPFunctionCompare(name, kFunctionNamesList, entry))
            continue;
        if (entry == kNombreOp) {
            *result = static_cast<double>(mStore.GetNbOfOperations());
        } else {
            MontantSet soldes;
            mAnswers.soldesValues(&soldes);
            *result = entry == kSoldeEnBanque ? soldes.pointe : entry == kSoldeReel ? soldes.engage : soldes.prevu;
        }
        *valid = true;
        return true;
    }

    if (ORVUserPreferences* group = mContext.Group()) {
        ORVUserDocumentInterface& document = ORVUserDocumentOf(*group);
        const ORVGroupCurrencies& currencies = ORVGroupCurrenciesOf(*group);
        const short count = static_cast<short>(ORVUserStoreOf(*group).GetDevises().GetResourcesCount());
        // Position n must mean the same currency in the group's functions and in its currencies:
        // the name comes from one, the code from the other.
        for (short n = 1; n <= count; ++n) {
            FunctionInfos infos;
            document.GetUserFunctionsProvider()->GetFunctionsInfos(n, &infos);
            const DeviseCode code = currencies.GetNthDevise(n);
            // A currency's name is claimed whatever the argument count, and `valid` then tells
            // whether there was exactly one. A symbol is claimed only with one argument; otherwise
            // the search goes on.
            const bool oneValue = params && params->count == 1;
            bool matches = CPSameBytes(name, infos.name);
            if (!matches && oneValue) {
                unsigned char symbol[256] = {0};
                currencies.GetDeviseSymbol(code, symbol);
                // A currency without a symbol must not match an empty name.
                matches = symbol[0] != 0 && CPSameBytes(name, symbol);
            }
            if (!matches)
                continue;
            *valid = oneValue;
            // The argument goes first through MontantToDevise with the account's currency, then
            // the result goes through DeviseToMontant with the function's currency.
            if (oneValue)
                *result = document.DeviseToMontant(
                    code, document.MontantToDevise(mStore.GetCompteDevise(), params->params[0]));
            return true;
        }
    }
    return false;
}

bool ORVColoursAndFormulas::EvaluateVariable(const unsigned char* name, unsigned char* value)
{
    // Read from the record in memory, where DocVariable asks for it through mAnswers. `value` is
    // not written when the result is false.
    const ORVCompteBanqueInfos& banqueInfos = mSettings.BanqueInfos();
    if (CPVarCompare(name, kVariableNamesList, kBanque)) {
        CopyField(banqueInfos.banque, value);
        return true;
    }
    if (CPVarCompare(name, kVariableNamesList, kCompte)) {
        mStore.GetName(value);
        return true;
    }
    if (CPVarCompare(name, kVariableNamesList, kNoCompte)) {
        CopyField(banqueInfos.numeroCompte, value);
        return true;
    }
    return false;
}

// Document variables

bool ORVColoursAndFormulas::DocVariable(unsigned char* name, unsigned char* value)
{
    if (!name || !value)
        return false;
    short entry = 0;
    for (short n = 1; n <= kDocVariablesCount && entry == 0; ++n) {
        unsigned char text[256] = {0};
        CPStrGet(kDocVariablesList, n, text);
        if (CPStrEqual(name, text, false, true))
            entry = n;
    }
    // An unknown name leaves before any record is read and before `value` is touched.
    if (entry == 0)
        return false;

    ORVCompteBanqueInfos banque;
    mAnswers.banqueInfos(&banque);
    // The index comes from outside the class and `contacts` is read without another check, so 5
    // becomes 2 and -1 becomes 0.
    const short current = std::clamp<short>(mAnswers.currentContact(), 0, 2);
    const ORVCompteBanqueContact& contact = banque.contacts[current];
    ORVUserAddress address;
    mAnswers.userAddress(&address);
    if (address.IsEmpty())
        if (ORVUserPreferences* group = mContext.Group())
            ORVUserDocumentOf(*group).GetUserAddress(&address);
    // The postal code and the town on one line.
    unsigned char cityLine[256] = {0};
    CopyField(address.cp, cityLine);
    const unsigned char space[] = {1, ' '};
    Append(cityLine, space);
    unsigned char town[256] = {0};
    Append(cityLine, CopyField(address.town, town));
    const bool hasAddress2 = address.address2[0] != 0;

    // A case that writes nothing, such as 21 without a second address line, must give an empty
    // text.
    value[0] = 0;
    switch (entry) {
        case 1: CopyField(banque.banque, value); break;
        case 2: CopyField(banque.bic, value); break;
        case 3: mSettings.GetCompteRIB(value); break;
        case 4: CopyField(banque.etablissement, value); break;
        case 5: CopyField(banque.guichet, value); break;
        case 6: CopyField(banque.numeroCompte, value); break;
        case 7: CopyField(banque.cleRIB, value); break;
        case 8: mSettings.GetCompteIBAN(value); break;
        case 9: CopyField(banque.adresse, value); break;
        case 10: CopyField(banque.cp, value); break;
        case 11: CopyField(banque.ville, value); break;
        case 12: CopyField(contact.Name, value); break;
        case 13: CopyField(contact.Function, value); break;
        case 14: CopyField(contact.Phone, value); break;
        case 15: CopyField(address.company, value); break;
        case 16: CopyField(address.firstName, value); break;
        case 17: CopyField(address.lastName, value); break;
        case 18: CopyField(address.address1, value); break;
        case 19:
            // Variables 19 to 21 close the gap of a missing second address line. With one they are
            // address2, code and town, country; without one they are code and town, country, and
            // empty.
            if (hasAddress2)
                CopyField(address.address2, value);
            else
                CPStrCopy(cityLine, value);
            break;
        case 20:
            if (hasAddress2)
                CPStrCopy(cityLine, value);
            else
                CopyField(address.country, value);
            break;
        case 21:
            if (hasAddress2)
                CopyField(address.country, value);
            break;
        case 22: CopyField(address.town, value); break;
        case 23: CopyField(address.phone, value); break;
        case 24: CopyField(address.fax, value); break;
        case 25: CopyField(address.email, value); break;
        case 26: CPDateToStr(CPGetDate(), value); break;
        default: break;
    }
    return true;
}
