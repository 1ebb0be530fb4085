/*
 * Draws the chart as a grid and edits the record behind a cell, while the module keeps the lines
 * and finds the records. The view names a line, which is cached as the current item, and the text
 * of each of its cells is then asked of the module. Table columns count from 1 with the group
 * first, whereas the module counts the group as 0, so calls that pass a column to the module
 * subtract one. Opening a cell runs a modal dialog and writes straight to that column's list or
 * settings. The module's messages trigger the redraw.
 */
#include "app/business/vat/ORVProUserPlan.h"

#include <algorithm>
#include <cstring>

#include "app/account/document/ORVAccountSettings.h"
#include "app/account/document/ORVCompteAccess.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/application/ORVRecordDialogs.h"
#include "app/business/records/ORVTiersDialog.h"
#include "app/group/document/ORVGroupAccess.h"
#include "app/group/document/ORVUserStore.h"
#include "app/records/ORVComptaRecords.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPStringUtils.h"
#include "framework/core/CPSystemInfo.h"
#include "framework/drawing/CPThemedDrawing.h"
#include "framework/languages/CPDocMaker.h"
#include "framework/persistence/CPFileUtils.h"

namespace {

constexpr short kPlanCellTexts = 625;
constexpr short kPlanNoNumber = 10;  // "?"
constexpr short kPlanMissing = 11;   // "-"
constexpr short kPlanAskTexts = 632;
constexpr short kPlanAskBanque = 11;  // "Numéro de compte :"
constexpr unsigned char kPlanBoldFace = 1;
constexpr unsigned char kPlanItalicFace = 2;
// Characters an accounting number can hold; with the length byte in front they fill its 15 bytes.
constexpr unsigned char kPlanNumberSize = 14;

// Copies a length-prefixed number, cutting it to what the field can hold. A 20-character answer
// gives a length of 14 and its first 14 characters, so a dialog's 256-byte text cannot overrun the
// record. Bytes past the new length are left as they were.
void SetPlanNumber(unsigned char* to, const unsigned char* from)
{
    const unsigned char length = std::min(from[0], kPlanNumberSize);
    to[0] = length;
    std::memcpy(to + 1, from + 1, length);
}

}  // namespace

// Table ---------------------------------------------------------------------------------------------

ORVUserPlanTable::ORVUserPlanTable(ORVUserPreferences& group, ORVUserPlan& module) : mGroup(&group), mModule(&module)
{
    static_cast<CPBroadcaster&>(module).AddListener(this, true);
}

ORVUserPlanTable::~ORVUserPlanTable() = default;

void ORVUserPlanTable::GetNumContext(short* decimals, bool* thousands)
{
    ORVUserDocumentInterface& document = ORVUserDocumentOf(*mGroup);
    *decimals = document.GetDecimals();
    *thousands = document.GetThousands();
}

void ORVUserPlanTable::Load(int index)
{
    // The index is noted even when the module has no such line. The blank item then stands for it,
    // with no id, so the cell does not get the missing mark.
    mLoaded = index;
    if (!mModule->GetPlanItem(static_cast<unsigned int>(index), &mItem))
        mItem = ORVPlanItem();
}

void ORVUserPlanTable::BeforeGettingData(int index)
{
    Load(index);
}

void ORVUserPlanTable::BeforeEvaluatingData(int index)
{
    Load(index);
}

void ORVUserPlanTable::GetStringData(int line, int column, short, unsigned char* text, RGBColor* color,
                                     unsigned char* face, CPHJustif* justif)
{
    // The lines change under a view that kept its index: read it again.
    if (line != mLoaded)
        Load(line);
    text[0] = 0;
    if (face)
        *face = 0;
    if (color)
        *color = kCPBlackColor;
    bool excluded = false;
    bool differs = false;
    unsigned char number[16] = {0};
    // True means the column holds a record, even if its number is empty. The italic and red marks
    // therefore apply to "?" as well as to a real number.
    if (mModule->GetNoCompte(mItem, static_cast<short>(column - 1), number, &excluded, &differs)) {
        if (number[0] == 0) {
            CPStrGet(kPlanCellTexts, kPlanNoNumber, text);
            if (justif)
                *justif = kCPHJustifCenter;
        } else {
            CPStrCopy(number, text);
            if (justif)
                *justif = kCPHJustifLeft;
        }
        if (face && excluded)
            *face = kPlanItalicFace;
        if (color && differs)
            *color = kCPRedColor;
        return;
    }
    // Separates two reasons for having no number: a heading stays blank, while a line known to the
    // group but absent from this column shows "-".
    if (!mItem.HasRecord())
        return;
    CPStrGet(kPlanCellTexts, kPlanMissing, text);
    if (justif)
        *justif = kCPHJustifCenter;
}

unsigned char* ORVUserPlanTable::GetLineName(short line, unsigned char* name, RGBColor*)
{
    ORVPlanItem item;
    name[0] = 0;
    if (mModule->GetPlanItem(static_cast<unsigned int>(line), &item))
        CPStrCopy(item.name, name);
    return name;
}

void ORVUserPlanTable::OpenBanqueCell(int line, int column)
{
    ORVCompte* compte = mModule->GetPlanCompte(static_cast<short>(column - 1));
    if (!compte)
        return;
    ORVExportComptableInfos infos;
    ORVAccountSettings& settings = ORVAccountSettingsOf(*compte);
    // The settings are read whole and written back whole, so changing the bank number keeps the
    // other export settings.
    settings.GetPrefs(&infos);  // none stored: the defaults
    unsigned char answer[256] = {0};
    CPStrCopy(infos.compteBanque.numero, answer);
    if (!CPAskDialog(kPlanAskTexts, kPlanAskBanque, answer))
        return;
    SetPlanNumber(infos.compteBanque.numero, answer);
    settings.SetPrefs(infos);
    // The bank number lives in the account's settings, not in one of the lists whose changes
    // rebuild the lines, so the cell is refreshed here.
    CellChanged(CPCell(line, column));
}

// The result is null on every path, since the editing is finished before returning.
std::unique_ptr<CPCellViewer> ORVUserPlanTable::OpenCell(int line, int column, short, bool)
{
    ORVPlanItem item;
    if (!mModule->GetPlanItem(static_cast<unsigned int>(line), &item))
        return nullptr;
    // Must come before the general heading test, which beeps and stops. The bank heading is the
    // one heading with editable cells, and only for members: column 1, the group, does nothing.
    if (item.type == kPlanItemBanque && item.title) {
        if (column >= 2)
            OpenBanqueCell(line, column);
        return nullptr;
    }
    if (item.title) {
        CPBeep();
        return nullptr;
    }
    CPResourceSet* set = nullptr;
    if (item.id == 0 || !mModule->GetResourceSet(item, static_cast<short>(column - 1), &set))
        return nullptr;
    // Looked up by name because the line's own id need not match the record's id in another file.
    // Zero means the record is missing here, and a fresh id is then reserved for it.
    short id = ORVPlanRecordID(*set, item.name);
    const bool exists = id != 0;
    if (!exists && (id = set->GetUniqueID()) == 0)
        return nullptr;
    // The dialog may not rename the record: the line's name is kept.
    unsigned char name[256] = {0};
    CPStrCopy(item.name, name);
    unsigned char shownName[256] = {0};
    CPStrCopy(item.name, shownName);
    ORVUserDocumentInterface& document = ORVUserDocumentOf(*mGroup);
    Point position = document.GetEnumerationPos();
    const short decimals = document.GetDecimals();
    const bool thousands = document.GetThousands();
    // Called only once a dialog is accepted, so cancelling leaves the list untouched. It
    // overwrites the record found or adds a new one under the line's name.
    auto store = [&](auto& record) {
        if (exists)
            set->SetResource(id, &record, sizeof record);
        else
            set->AddResource(id, name, &record, sizeof record, nullptr);
    };
    // The range test relies on the third-party kinds being consecutive, 2 to 6.
    if (item.type >= kPlanItemClients && item.type <= kPlanItemAutresTiers) {
        UserTiers tiers;
        if (exists) {
            set->ReadResource(id, &tiers, sizeof tiers);
        } else {
            // A record missing from this column starts from the line's number and type. For a
            // supplier line numbered 401 opened in table column 3, the second member's new record
            // is proposed with 401.
            SetPlanNumber(tiers.noCompte, item.noCompte);
            tiers.type = item.typeOfTiers;
        }
        if (ORVTiersDialog(document, shownName, &tiers, false, nullptr, nullptr, true, decimals, thousands, &position))
            store(tiers);
    } else if (item.type == kPlanItemTVA) {
        TauxTVA rate;
        if (exists)
            set->ReadResource(id, &rate, sizeof rate);
        else
            SetPlanNumber(rate.noCompte, item.noCompte);
        if (ORVTauxTVADialog(shownName, &rate, false, decimals, thousands, &position))
            store(rate);
    } else {
        // Kinds that are neither third parties nor VAT rates, such as charges, produits and
        // épargne, are edited as categories.
        Categorie categorie;
        if (exists) {
            set->ReadResource(id, &categorie, sizeof categorie);
        } else {
            SetPlanNumber(categorie.noCompte, item.noCompte);
            categorie.type = item.typeOfCategorie;
        }
        short posteID = 0;
        short familyID = 0;
        if (ORVCategorieDialog(shownName, &categorie, false, nullptr, &posteID, false, nullptr, &familyID, false,
                               decimals, thousands, &position))
            store(categorie);
    }
    return nullptr;
}

void ORVUserPlanTable::ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void*)
{
    // The sender is checked as well as the message, so only this chart's own module can cause the
    // full redraw.
    if (from == static_cast<CPBroadcaster*>(mModule) && message == kORVModuleMessage && (code == 1 || code == 2))
        CellsChanged();
}

// Headers -------------------------------------------------------------------------------------------

int ORVUserPlanRows::GetNbOfDataHeaders()
{
    return static_cast<int>(mModule->GetNbOfPlanItems());
}

// An index past the last line gives an empty name in plain face.
unsigned char* ORVUserPlanRows::GetHeaderName(int index, unsigned char* name, unsigned char* face, RGBColor*)
{
    ORVPlanItem item;
    name[0] = 0;
    if (face)
        *face = 0;
    if (!mModule->GetPlanItem(static_cast<unsigned int>(index), &item))
        return name;
    CPStrCopy(item.name, name);
    if (face && item.title)
        *face = kPlanBoldFace;
    return name;
}

bool ORVUserPlanRows::HasSeparator(int index)
{
    ORVPlanItem item;
    return mModule->GetPlanItem(static_cast<unsigned int>(index), &item) && item.title;
}

int ORVUserPlanColumns::GetNbOfDataHeaders()
{
    // One more than the members, for the group: three members make four columns.
    return mModule->GetNbOfPlanComptes() + 1;
}

unsigned char* ORVUserPlanColumns::GetHeaderName(int index, unsigned char* name, unsigned char* face, RGBColor*)
{
    name[0] = 0;
    if (face)
        *face = 0;
    if (index == 1)
        return ORVUserStoreOf(*mGroup).GetName(name);
    short position = 0;
    CPFileSpec file;
    // Two lookups are needed: the module turns its nth member into a position in the group, and
    // the group's document turns that position into a file. Header 4 asks for member 3. If either
    // fails, the name stays empty.
    if (!mModule->GetNthCompte(static_cast<short>(index - 1), &position) ||
        !ORVUserDocumentOf(*mGroup).GetNthCompte(position, &file, false))
        return name;
    CPGetFileName(file, name, true);
    return name;
}
