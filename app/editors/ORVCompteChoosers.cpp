/*
 * Fills a list dialog with names and turns the selected rows back into accounts or files. The row
 * number is the only link between a name and its source, so names are added in source order and
 * the one-account chooser keeps a second list for the entries it leaves out. Results are written
 * after the dialog has been confirmed.
 */
#include "app/editors/ORVCompteChoosers.h"

#include <array>
#include <vector>

#include "app/application/ORVDocumentInterfaces.h"
#include "app/group/document/ORVDialogPositions.h"
#include "framework/core/CPStringUtils.h"
#include "framework/dialogs/CPChooseItemDialogs.h"

namespace {

constexpr short kChooseComptesTitleList = 359;
constexpr short kChooseComptesTitleEntry = 26;

// The rows of the several-accounts choosers, every one selected; answers
// the selected rows once the user pressed OK.
using ChooserNames = std::vector<std::array<unsigned char, 256>>;

bool ChooseSeveralRows(const ChooserNames& names, std::vector<std::size_t>* rows)
{
    unsigned char title[256];
    CPStrGet(kChooseComptesTitleList, kChooseComptesTitleEntry, title);
    CPChooseItemListDialog chooser(title, nullptr, false);
    CPDialogTextListItem& list = *chooser.GetTextList();
    for (const auto& name : names)
        list.AddStringRow(name.data(), false);
    list.SetSelectionMode(0);
    // Comes after the loop because only rows already in the list can be selected.
    list.SelectAll();
    if (!chooser.ChooseItems(0, nullptr, nullptr, &gEnumerationDialogPos))
        return false;
    // Emptied only after OK. If the user has deselected everything the answer is still true, with
    // no rows, and the callers then return an empty choice.
    rows->clear();
    std::int64_t row = 0;
    for (bool more = list.GetFirstSelectedRow(&row); more; more = list.GetNextSelectedRow(&row))
        rows->push_back(static_cast<std::size_t>(row));
    return true;
}

}  // namespace

bool ORVRunChooseCompteDialog(CPObjectArray_T<ORVCompteDocumentInterface>& comptes, ORVCompteDocumentInterface** chosen,
                              bool exclude)
{
    // Read before *chosen is overwritten, and only with `exclude`, so *chosen needs no value
    // otherwise.
    ORVCompteDocumentInterface* excluded = exclude ? *chosen : nullptr;
    CPChooseItemListDialog chooser(nullptr, nullptr, false);
    // Skipped accounts shift the rows away from the array's positions: with A, B, C and B left
    // out, row 1 is C, which is listed[1].
    std::vector<ORVCompteDocumentInterface*> listed;
    const unsigned int count = comptes.GetNumItems();
    for (unsigned int n = 1; n <= count; ++n) {
        ORVCompteDocumentInterface* compte = comptes.GetObject(n);
        if (compte == nullptr || (exclude && compte == excluded))
            continue;
        unsigned char name[256] = {0};
        compte->GetName(name);
        chooser.GetTextList()->AddStringRow(name, false);
        listed.push_back(compte);
    }
    std::int64_t row = 0;
    // The range test also covers an empty list, where row 0 is already past the end.
    if (!chooser.ChooseOneRow(&row, nullptr, nullptr, &gEnumerationDialogPos) || row < 0 ||
        static_cast<std::size_t>(row) >= listed.size())
        return false;
    *chosen = listed[static_cast<std::size_t>(row)];
    return true;
}

bool ORVRunChooseComptesDialog(CPObjectArray_T<ORVCompteDocumentInterface>& comptes,
                               CPObjectArray_T<ORVCompteDocumentInterface>& chosen)
{
    ChooserNames names(comptes.GetNumItems());
    // Row n stands for object n + 1, as the array counts from 1. Entries must not be null, since
    // GetName is called on each one.
    for (std::size_t n = 0; n < names.size(); ++n)
        comptes.GetObject(static_cast<unsigned int>(n + 1))->GetName(names[n].data());
    std::vector<std::size_t> selected;
    if (!ChooseSeveralRows(names, &selected))
        return false;
    // `chosen` must be a different array from `comptes`: it is emptied before the selected
    // accounts are read.
    chosen.Clear();
    for (std::size_t row : selected)
        chosen.AddObject(comptes.GetObject(static_cast<unsigned int>(row + 1)));
    return true;
}

bool ORVRunChooseComptesDialog(const CPFileSpecArray& files, CPFileSpecArray& chosen)
{
    ChooserNames names(files.size());
    for (std::size_t n = 0; n < names.size(); ++n)
        CPGetFileName(files[n], names[n].data(), true);
    std::vector<std::size_t> selected;
    if (!ChooseSeveralRows(names, &selected))
        return false;
    // Here too `chosen` must not be the array passed as `files`, which is still read below.
    chosen.clear();
    for (std::size_t row : selected)
        chosen.push_back(files[row]);
    return true;
}
