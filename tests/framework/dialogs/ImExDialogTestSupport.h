/*
 * Builds dialog descriptions in memory: one function serves both export and print, the other
 * import. Items are numbered from 1 without gaps in the order they are listed, and count is
 * written by hand, so adding an item means changing both the list and the count.
 */
#pragma once
// The descriptions of the column dialogs (export, print, import) as the
// framework's resources lay them out.

#include "framework/dialogs/CPDialogDescription.h"
#include "tests/framework/dialogs/DialogTestSupport.h"

// The export dialog, or the print dialog when `print`: 13 items.
inline CPDialogDescription ColumnsDialogDescription(bool print)
{
    CPDialogDescription d;
    d.title = print ? "Imprimer" : "Exporter";
    // Twelve items come from the list and the thirteenth from whichever branch runs below.
    d.count = 13;
    d.width = 500;
    d.height = 300;
    d.items = {Item(1, kItemTypeDefaultButton, 400, 260, 80, 20, print ? "Imprimer" : "Exporter"),
               Item(2, kItemTypeCancelButton, 300, 260, 80, 20, "Annuler"),
               Item(3, kItemTypeStaticText, 10, 10, 150, 16, "Rubriques exportées :"),
               Item(4, kItemTypeList, 10, 30, 150, 200),
               Item(5, kItemTypeButton, 200, 30, 40, 20, "<"),
               Item(6, kItemTypeButton, 200, 60, 40, 20, "<<"),
               Item(7, kItemTypeButton, 200, 90, 40, 20, ">"),
               Item(8, kItemTypeButton, 200, 120, 40, 20, ">>"),
               Item(9, kItemTypeStaticText, 280, 10, 150, 16, "Rubriques non exportées :"),
               Item(10, kItemTypeList, 280, 30, 150, 200),
               Item(11, kItemTypeButton, 10, 260, 80, 20, "Charger"),
               Item(12, kItemTypeButton, 100, 260, 80, 20, "Enregistrer")};
    // Number 13 differs in kind as well as title. The print button stands in the bottom row
    // between Enregistrer, which ends at 180, and Annuler, which starts at 300; the export check
    // box sits at 235, just under the lists ending at 230.
    if (print)
        d.items.push_back(Item(13, kItemTypeButton, 200, 260, 80, 20, "Format"));
    else
        d.items.push_back(Item(13, kItemTypeCheckBox, 10, 235, 300, 18, "Exporter le nom des rubriques"));
    return d;
}

// The import dialog: 14 items.
inline CPDialogDescription ImportDialogDescription()
{
    CPDialogDescription d;
    d.title = "Importer";
    d.count = 14;
    d.width = 500;
    d.height = 320;
    // The three lists touch without overlapping: 10 to 160, then the narrow item 10 from 160 to
    // 220, then 220 to 370. The arrow buttons do not follow the export order: "<<" comes before
    // "<" here, so button numbers cannot be carried over from one dialog to the other.
    d.items = {Item(1, kItemTypeDefaultButton, 400, 280, 80, 20, "Importer"),
               Item(2, kItemTypeCancelButton, 300, 280, 80, 20, "Annuler"),
               Item(3, kItemTypeStaticText, 10, 10, 150, 16, "Fichier de données :"),
               Item(4, kItemTypeList, 10, 30, 150, 200),
               Item(5, kItemTypeStaticText, 220, 10, 150, 16, "Rubriques :"),
               Item(6, kItemTypeList, 220, 30, 150, 200),
               Item(7, kItemTypeButton, 10, 280, 80, 20, "Charger"),
               Item(8, kItemTypeButton, 100, 280, 80, 20, "Enregistrer"),
               Item(9, kItemTypeCheckBox, 10, 250, 300, 18, "Nom des colonnes dans la 1ère ligne"),
               Item(10, kItemTypeList, 160, 30, 60, 200),
               Item(11, kItemTypeButton, 380, 30, 40, 20, "<<"),
               Item(12, kItemTypeButton, 380, 60, 40, 20, "<"),
               Item(13, kItemTypeButton, 380, 90, 40, 20, ">"),
               Item(14, kItemTypeButton, 380, 120, 40, 20, ">>")};
    return d;
}
