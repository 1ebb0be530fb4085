// The "Articles" tab of the invoice dialog: the edit row, the lines of the
// working document and their totals.

#include <cmath>

#include "app/application/ORVDocumentInterfaces.h"
#include "app/business/invoicing/ORVFactureDialogClass.h"
#include "app/group/document/ORVGroupAccess.h"
#include "app/group/document/ORVUserStore.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPDefines.h"
#include "framework/core/CPStringUtils.h"
#include "framework/core/CPSystemInfo.h"

namespace {

constexpr unsigned char kNoText[1] = {0};

// The reference codes and the preset labels of the special lines, by kind.
const char* const kSpecialCodes[] = {"", "=ZERO", "=SSTOT", "=TOTAL"};
const char* const kSpecialLabels[] = {" Z", " ", "Sous-total", "Total"};

// Texts here are Pascal strings: byte 0 holds the length, so a field of N bytes takes at most N -
// 1 characters. For a field of 32 bytes the limit passed is 31.
template <std::size_t N>
void CopyField(const unsigned char* text, unsigned char (&field)[N])
{
    CPStrCopy(text, field, static_cast<short>(N - 1));
}

// A field of a record read within its bytes, whatever its length byte says.
template <std::size_t N>
unsigned char* FieldText(const unsigned char (&field)[N], unsigned char* out)
{
    return CPStrCopy(field, out, static_cast<short>(N - 1));
}

// Turns a line into one without an article. Reference and label are left to the caller. The zero
// article is what makes CalculateSpecialItemTotal leave the line out of its sums.
void ClearAmounts(LigneFacture& line)
{
    line.article = 0;
    line.quantity = 0;
    line.pu = 0;
    line.remise = 0;
    line.ecoParticipation = 0;
    line.tauxTVA = 0;
}

}  // namespace

// Byte 1 is the first character. The length is tested first, so an empty reference counts as
// special without byte 1 being looked at; a designation typed alone therefore becomes a special
// line in EditToLigneFacture.
bool ORVFactureDialogClass::IsSpecialItem(const unsigned char* reference)
{
    return reference[0] == 0 || reference[1] == '=';
}

// Puts the reference in a temporary line so that the kind is decided by LigneFacture itself, as
// for the stored lines. The text is cut to the size of the line's field first.
short ORVFactureDialogClass::GetSpecialItem(const unsigned char* reference)
{
    LigneFacture line;
    CopyField(reference, line.reference);
    return line.GetSpecialItem();
}

// Kinds start at kLigneTexte while the table starts at 0, hence kind - 1. On false, out is left as
// it was.
bool ORVFactureDialogClass::GetSpecialItemRef(short kind, unsigned char* out)
{
    if (kind < kLigneTexte || kind > kLigneTotal)
        return false;
    CPUtf8ToPString(kSpecialCodes[kind - 1], out);
    return true;
}

// Article 0 and a failed read both give a default record, so callers use the result without a
// check. The reset drops whatever a failed read may have left in the record.
Article ORVFactureDialogClass::ReadArticle(short article)
{
    Article record;
    if (article != 0 && !ORVUserStoreOf(prefs).GetArticles().ReadResource(article, &record, sizeof record))
        record = Article();
    return record;
}

// Fills the edit row only; the line in the document changes when EditToLigneFacture runs. Article
// 0 just forgets the article and leaves the fields as they are.
void ORVFactureDialogClass::FillFromArticle(short article, bool withReference)
{
    editArticle = article;
    if (article == 0)
        return;
    const Article record = ReadArticle(article);
    unsigned char text[256];
    if (withReference)
        ligneReferenceItem.SetText(FieldText(record.reference, text));
    quantiteItem.SetDecimales(record.decimalesQte);
    // A quantity already entered survives the choice of another article: 3 stays 3, while 0
    // becomes 1.
    quantiteItem.SetNum(quantiteItem.GetNum() == 0 ? 1 : quantiteItem.GetNum());
    designationItem.SetText(ORVUserStoreOf(prefs).GetArticles().GetResourceName(article, text));
    articleItem.SetValue(article);
    puItem.SetNum(record.pu);
    remiseItem.SetLong(clientID != 0 ? client.remise : 0);
    tvaItem.SetValue(HasTVA() ? record.tva : short{0});
}

// The reference field is being typed in, so its text is not overwritten; SetDesignation fills it
// as well.
void ORVFactureDialogClass::SetReference(short article)
{
    FillFromArticle(article, false);
}

void ORVFactureDialogClass::SetDesignation(short article, bool)
{
    FillFromArticle(article, true);
}

void ORVFactureDialogClass::ClearEdit()
{
    editArticle = 0;
    ligneReferenceItem.SetText(kNoText);
    designationItem.SetText(kNoText);
    articleItem.SetValue(0);
    quantiteItem.SetDecimales(-1);
    quantiteItem.SetNum(0);
    puItem.SetNum(0);
    tvaItem.SetValue(0);
}

// Prepares the edit row for a line without an article; EditToLigneFacture must follow to store it.
// With setLabel false the designation already typed is kept. Kind 0 only forgets the article.
void ORVFactureDialogClass::SetSpecialItem(short kind, bool setLabel)
{
    editArticle = 0;
    if (kind == 0)
        return;
    unsigned char text[256];
    if (kind >= kLigneTexte && kind <= kLigneTotal) {
        ligneReferenceItem.SetText(CPUtf8ToPString(kSpecialCodes[kind - 1], text));
        if (setLabel)
            designationItem.SetText(CPUtf8ToPString(kSpecialLabels[kind - 1], text));
    }
    articleItem.SetSpecialItem(kind);
    quantiteItem.SetNum(0);
    puItem.SetNum(0);
    remiseItem.SetLong(0);
    tvaItem.SetValue(0);
}

// Writes the edit row to the selected line, or to a new one when none is selected. The reference
// decides the sort of line, and UpdateTotal closes every path. Rows of the list count from 0 and
// items of facture.lignes from 1, so row 2 is item 3.
void ORVFactureDialogClass::EditToLigneFacture()
{
    unsigned char reference[256];
    unsigned char designation[256];
    ligneReferenceItem.GetText(reference);
    designationItem.GetText(designation);
    const unsigned int count = facture.lignes.GetNumItems();
    if (selectedLine >= static_cast<short>(count))
        selectedLine = -1;

    // Emptying both texts is how a line is deleted from the edit row. With no line selected
    // nothing is added, so an empty edit row leaves no blank line behind.
    if (reference[0] == 0 && designation[0] == 0) {
        if (selectedLine >= 0) {
            facture.lignes.DeleteItem(static_cast<unsigned int>(selectedLine + 1));
            lignesItem.RemoveRow(selectedLine);
            lignesItem.ClearSelection();
            lignesItem.Refresh();
            selectedLine = -1;
        }
        UpdateTotal();
        return;
    }
    // The line is added to the document and to the list together; the two must keep the same order
    // and count, as selectedLine indexes both.
    if (selectedLine < 0) {
        facture.lignes.AddItem(LigneFacture());
        selectedLine = static_cast<short>(lignesItem.AddRow(nullptr, 0));
        lignesItem.SelectOneRow(selectedLine);
    }

    const short row = selectedLine;
    LigneFacture line;
    facture.lignes.GetArrayItem(static_cast<unsigned int>(row + 1), &line);
    CopyField(designation, line.libelle);
    bool nextLine = false;
    // Tested before editArticle: a special or emptied reference wins over an article still
    // remembered from earlier, which is then forgotten.
    if (IsSpecialItem(reference)) {
        editArticle = 0;
        ClearAmounts(line);
        CopyField(reference, line.reference);
    } else if (editArticle != 0) {
        // Reference and eco-participation come from the catalogue record, while quantity, price,
        // discount and VAT rate come from the fields, where the user may have changed them.
        const Article article = ReadArticle(editArticle);
        line.article = editArticle;
        CopyField(article.reference, line.reference);
        line.quantity = quantiteItem.GetNum();
        line.pu = puItem.GetNum();
        line.ecoParticipation = article.ecoParticipation;
        line.remise = static_cast<double>(remiseItem.GetLong());
        line.tauxTVA = HasTVA() ? tvaItem.GetValue() : short{0};
        // A scanned bar code fills one line; the next code starts another.
        unsigned char code[256];
        const unsigned char* typed = ligneReferenceItem.GetPrefix();
        nextLine = typed[0] != 0 && CPStrEqual(typed, FieldText(article.codeBarre, code), true, true);
    } else {
        // A reference that led to no article is dropped with a beep; the line keeps its
        // designation alone.
        if (reference[0] != 0)
            CPBeep();
        ligneReferenceItem.SetText(kNoText);
        editArticle = 0;
        ClearAmounts(line);
        line.reference[0] = 0;
    }
    // The line was changed in a local copy; this call puts it in the document, and the row is
    // redrawn after it.
    facture.lignes.SetArrayItem(static_cast<unsigned int>(row + 1), line);
    lignesItem.RefreshCell(row);
    if (nextLine) {
        lignesItem.ClearSelection();
        selectedLine = -1;
        LigneFactureToEdit();
    }
    UpdateTotal();
}

// The reverse of EditToLigneFacture: it overwrites the whole edit row from the selected line, or
// empties it when none is selected, so pending input must be stored first.
void ORVFactureDialogClass::LigneFactureToEdit()
{
    if (selectedLine >= 0 && selectedLine < static_cast<short>(facture.lignes.GetNumItems())) {
        LigneFacture line;
        facture.lignes.GetArrayItem(static_cast<unsigned int>(selectedLine + 1), &line);
        unsigned char text[256];
        ligneReferenceItem.SetText(FieldText(line.reference, text));
        designationItem.SetText(FieldText(line.libelle, text));
        if (!line.IsSpecialItem()) {
            articleItem.SetValue(line.article);
            editArticle = line.article;
            quantiteItem.SetNum(line.quantity);
            puItem.SetNum(line.pu);
            // The field takes whole numbers: a discount of 12.7 is shown as 12.
            remiseItem.SetLong(static_cast<std::int64_t>(std::trunc(line.remise)));
            tvaItem.SetValue(HasTVA() ? line.tauxTVA : short{0});
            ligneReferenceItem.SelectAllText();
            return;
        }
        articleItem.SetSpecialItem(line.GetSpecialItem());
    } else {
        ligneReferenceItem.SetText(kNoText);
        designationItem.SetText(kNoText);
        articleItem.SetValue(0);
    }
    // Reached by special lines and by an empty selection. With editArticle at 0, RefreshPass hides
    // the quantity, price, discount, VAT and amount fields.
    editArticle = 0;
    quantiteItem.SetNum(0);
    puItem.SetNum(0);
    remiseItem.SetLong(0);
    tvaItem.SetValue(0);
    ligneReferenceItem.SelectAllText();
}

// Replays the lines up to the 1-based index. With articles of 100 and 50, a subtotal, an article
// of 30 and a total, index 3 gives 150 and index 5 gives 180. An index past the end, or on another
// sort of line, gives 0.
double ORVFactureDialogClass::CalculateSpecialItemTotal(const CPArray_T<LigneFacture>& lines,
                                                        unsigned int index) const
{
    if (index > lines.GetNumItems())
        return 0;
    const short decimals = ORVUserDocumentOf(prefs).GetDecimals();
    double total = 0;
    double subtotal = 0;
    for (unsigned int i = 1; i <= index; ++i) {
        LigneFacture line;
        lines.GetArrayItem(i, &line);
        if (line.article != 0) {
            const double amount = line.GetTotalHT(decimals);
            // Rounding after each addition keeps binary fractions from building up over many
            // lines.
            total = CPArrondi(total + amount, static_cast<unsigned short>(decimals));
            subtotal = CPArrondi(subtotal + amount, static_cast<unsigned short>(decimals));
            continue;
        }
        if (!line.IsSpecialItem())
            continue;
        switch (line.GetSpecialItem()) {
            // Only the subtotal restarts here, as it does after an earlier subtotal line; the
            // running total goes on through both.
            case kLigneZero: subtotal = 0; break;
            case kLigneSousTotal:
                if (i == index)
                    return subtotal;
                subtotal = 0;
                break;
            case kLigneTotal:
                if (i == index)
                    return total;
                break;
            default: break;
        }
    }
    return 0;
}

// Moves the balance by the change in the total instead of recomputing it: balance 20 and a total
// going from 100 to 130 give 50. lastTotalTTC is updated afterwards, so a second call without a
// change adds nothing.
void ORVFactureDialogClass::UpdateTotal()
{
    ComputeTotals();
    // Sums of amounts at the group's decimals stay at them.
    const double balance = soldeItem.GetNum() + facture.header.total_ttc - lastTotalTTC;
    soldeItem.SetNum(CPArrondi(balance, static_cast<unsigned short>(ORVUserDocumentOf(prefs).GetDecimals())));
    lastTotalTTC = facture.header.total_ttc;
    lignesItem.Refresh();
    totauxItem.Refresh();
}

void ORVFactureDialogClass::AddLine()
{
    facture.lignes.AddItem(LigneFacture());
    selectedLine = static_cast<short>(lignesItem.AddRow(nullptr, 0));
    lignesItem.SelectOneRow(selectedLine);
}

// The empty line takes the selected line's place and pushes it down: with row 2 selected it
// becomes item 3. Without a selection it goes to the top.
void ORVFactureDialogClass::InsertLine()
{
    const short row = selectedLine < 0 ? short{0} : selectedLine;
    const LigneFacture empty;
    facture.lignes.InsertItem(static_cast<unsigned int>(row + 1), empty);
    lignesItem.InsertRow(row, nullptr, 0);
    selectedLine = row;
    lignesItem.SelectOneRow(row);
}

// Clears the selection as well, so the caller's LigneFactureToEdit then empties the edit row.
// Without a valid selection nothing happens.
void ORVFactureDialogClass::RemoveLine()
{
    if (selectedLine < 0 || selectedLine >= static_cast<short>(facture.lignes.GetNumItems()))
        return;
    facture.lignes.DeleteItem(static_cast<unsigned int>(selectedLine + 1));
    lignesItem.RemoveRow(selectedLine);
    lignesItem.ClearSelection();
    selectedLine = -1;
    UpdateTotal();
}
