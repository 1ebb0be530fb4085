// The document files of the invoices window: opening or printing the files
// of the selected documents, showing the folders, and the reminder letters
// of the selected invoices.

#include <algorithm>
#include <string>
#include <vector>

#include "app/application/ORVModelsFolder.h"
#include "app/business/invoicing/ORVUserFactures.h"
#include "app/group/business/ORVUserDocuments.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/records/ORVFactureObject.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPString.h"
#include "framework/core/CPStringUtils.h"
#include "framework/lists/CPListView.h"
#include "framework/persistence/CPFileUtils.h"

namespace {

constexpr short kDocumentsTexts = 606;
constexpr short kDocumentsNotOpened = 20;     // "Au moins un document n'a pu être ouvert ou imprimé !"
constexpr short kRelancesNotAllUnpaid = 26;   // "Certains éléments ne sont pas des factures ou sont ..."
constexpr short kRelancesQuestion = 27;       // "Générer ^1 lettre(s) de relance ?"
constexpr short kRelancesLetterName = 28;     // "^1 - Relance ^2"

}  // namespace

std::vector<FacturesDataItem> ORVUserFactures::GetSelectedFactures(unsigned int* lineCount)
{
    std::vector<FacturesDataItem> documents;
    std::vector<long> rows;
    if (mListView)
        mListView->GetSelection(rows);
    std::sort(rows.begin(), rows.end());
    if (lineCount)
        *lineCount = static_cast<unsigned int>(rows.size());
    for (const long row : rows) {
        if (row < 0 || static_cast<unsigned long>(row) >= mLines.GetNumItems())
            continue;
        FacturesDataItem item;
        mLines.GetArrayItem(static_cast<unsigned int>(row + 1), &item);
        if (item.kind == kFacturesDocument)
            documents.push_back(item);
    }
    return documents;
}

void ORVUserFactures::DoUserOpenPrintDoc(EtatFacture kind, bool print)
{
    ORVUserPreferences& group = GetUserPrefs();
    ORVUserDocuments documents(group);
    bool failed = false;
    // Under the alert's own text, which documents failed and why, as many
    // as the alert holds.
    std::string why;
    for (const FacturesDataItem& item : GetSelectedFactures(nullptr)) {
        Facture facture;
        if (!group.GetFacture(item.facture, &facture))
            continue;
        const FactureHeader& header = facture.header;
        const EtatFacture chosen = kind == 0 ? header.etat : kind;
        const unsigned char* number = chosen == kEtatDevis          ? header.no_devis
                                      : chosen == kEtatBonLivraison ? header.no_bl
                                      : chosen == kEtatFacture      ? header.numero
                                                                    : nullptr;
        if (!number || number[0] == 0)
            continue;
        // A document asked for printing is made first when it is not there
        // yet, as its dialog's button makes it; an opening only opens.
        CPPrintFormat* format = print ? &sPrintFormat : nullptr;
        Facture* made = print ? &facture : nullptr;
        bool opened = false;
        switch (chosen) {
            case kEtatDevis: opened = documents.OpenDevis(number, print, print, format, made); break;
            case kEtatBonLivraison: opened = documents.OpenBonDeLivraison(number, print, print, format, made); break;
            default: opened = documents.OpenFacture(number, print, print, format, made); break;
        }
        // A print panel the user closed stops the printing, and is no
        // failure to tell.
        if (!opened && documents.GetFailure().empty())
            break;
        failed = failed || !opened;
        if (!opened)
            why += "\r" + documents.GetFailure();
    }
    if (!failed)
        return;
    unsigned char text[256];
    CPStrGet(kDocumentsTexts, kDocumentsNotOpened, text);
    unsigned char more[256];
    CPUtf8ToPString(why, more);
    // A list too long for the alert is cut, with an ellipsis.
    const int room = 255 - text[0];
    const bool cut = more[0] > room;
    if (cut)
        more[0] = static_cast<unsigned char>(std::max(0, room - 1));
    CPStrConcat(text, more);
    if (cut)
        CPStrConcat(text, static_cast<unsigned char>(0xC9));
    CPAlertDialog(text);
}

void ORVUserFactures::DoUserOpenDocFolder(EtatFacture kind)
{
    ORVUserDocuments documents(GetUserPrefs());
    CPFileSpec folder;
    bool found = false;
    switch (kind) {
        case 0: found = GetUserPrefs().GetDocumentsFolder(&folder); break;
        case kEtatDevis: found = documents.GetDevisFolder(&folder); break;
        case kEtatBonLivraison: found = documents.GetBLFolder(&folder); break;
        case kEtatFacture: found = documents.GetFacturesFolder(&folder); break;
        default: return;
    }
    if (found)
        CPShowFolderContent(folder);
}

void ORVUserFactures::DoUserOpenRelancesFolder()
{
    CPFileSpec folder;
    if (ORVUserDocuments(GetUserPrefs()).GetRelancesFolder(&folder))
        CPShowFolderContent(folder);
}

void ORVUserFactures::DoUserRelancer()
{
    ORVUserPreferences& group = GetUserPrefs();
    ORVUserDocuments documents(group);
    CPFileSpec folder;
    if (!documents.GetRelancesFolder(&folder))
        return;
    unsigned int lineCount = 0;
    const std::vector<FacturesDataItem> selected = GetSelectedFactures(&lineCount);

    bool allUnpaidInvoices = true;
    for (const FacturesDataItem& item : selected) {
        FactureHeader header;
        if (group.GetFacture(item.facture, &header) && (header.etat != kEtatFacture || header.soldee))
            allUnpaidInvoices = false;
    }
    if (!allUnpaidInvoices)
        CPMessageDialog(kDocumentsTexts, kRelancesNotAllUnpaid);

    unsigned char question[256];
    CPStrGet(kDocumentsTexts, kRelancesQuestion, question);
    unsigned char count[256];
    CPLongToString(static_cast<std::int32_t>(lineCount), count);
    CPStrInsertVar(question, 1, count);
    if (!CPYesOrNotDialog(question))
        return;

    CPFileSpec model;
    if (!group.ChooseModelFile(kModelsRelances, &model, true, true))
        return;

    for (const FacturesDataItem& item : selected) {
        const CPDate today = CPGetDate(CPGetCurrentDayOfMonth(), CPGetCurrentMonth(), CPGetCurrentYear());
        Facture facture;
        if (!group.GetFacture(item.facture, &facture))
            continue;
        FactureHeader& header = facture.header;
        const short reminder = static_cast<short>(header.relances + 1);

        // The number and the count name the letter, which is never made
        // over an earlier one.
        unsigned char name[256];
        CPStrGet(kDocumentsTexts, kRelancesLetterName, name);
        CPStrInsertVar(name, 1, header.numero);
        unsigned char counted[256];
        CPLongToString(reminder, counted);
        CPStrInsertVar(name, 2, counted);
        CPFileSpec made;
        if (!documents.MakeRelance(name, model, facture, &made))
            continue;
        CPOpenFile(made, false, false);
        header.relances = reminder;
        switch (reminder) {
            case 1: header.relance1 = today; break;
            case 2: header.relance2 = today; break;
            case 3: header.relance3 = today; break;
            default: break;
        }
        group.ModifyFacture(item.facture, facture);
    }
}
