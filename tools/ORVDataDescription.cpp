// The described records and their rows, taken from the declarations: one
// macro a row (ORVDataDescription.h), in declaration order. Rows are left
// out for the pad bytes, for the bytes the description has always left
// without a row (the reserved bytes and icon of Categorie, the purchase of
// services from the EU of DeclarationTVA, the spare byte of UserCompte, the
// phone key and its flag in ORVUserSendSoldesPrefs) and for what a row's
// parts describe instead (the unions, the splits of Titre).

#include "tools/ORVDataDescription.h"

#include "app/files/ORV3CompteFormat.h"
#include "app/files/ORV3UserFormat.h"
#include "app/records/ORVAutoEntPrefs.h"
#include "app/records/ORVBudget.h"
#include "app/records/ORVCategorie.h"
#include "app/records/ORVComptaRecords.h"
#include "app/records/ORVCompteDefaultValues.h"
#include "app/records/ORVCompteRecords.h"
#include "app/records/ORVCompteViewPrefs.h"
#include "app/records/ORVDisplayPrefs.h"
#include "app/records/ORVExternLink.h"
#include "app/records/ORVFacture.h"
#include "app/records/ORVImmobilisation.h"
#include "app/records/ORVListItems.h"
#include "app/records/ORVMontant.h"
#include "app/records/ORVOperation.h"
#include "app/records/ORVOperationAuto.h"
#include "app/records/ORVProPrefs.h"
#include "app/records/ORVTitre.h"
#include "app/records/ORVUserRecords.h"
#include "app/records/ORVUserTiers.h"
#include "app/records/ORVUserViewPrefs.h"
#include "app/totals/ORVTitresTotaux.h"
#include "app/totals/ORVTotauxRecords.h"
#include "framework/core/CPSelection.h"
#include "framework/languages/CPVariables.h"
#include "framework/lists/CPListHeaderItem.h"
#include "framework/lists/CPTableDisplayInfos.h"
#include "framework/persistence/CPAliasResource.h"
#include "framework/persistence/CPFilePack.h"

#include "app/records/ORVRecordTables.h"
#include "app/totals/ORVTotalsTables.h"

#include <iterator>
#include <vector>

// Some view settings add their own fields to a base record's (their stored
// form is the base's bytes followed by theirs), which makes them other than
// standard layout; the compilers this program is built with place them as
// declared, and the check below holds every row against the records'
// conversion tables.
#pragma GCC diagnostic ignored "-Winvalid-offsetof"

namespace {

// Builds one ORVLayoutEntry from a record type and a row table: the type's name as text, its
// sizeof narrowed to 32 bits, and the rows. The rows are an argument of their own so that one
// record can have two entries with different tables, as ORVCompteListGroupPref does.
#define ORV_LAYOUT_ENTRY_ROWS(Record, rows)                         \
    ORVLayoutEntry                                                  \
    {                                                               \
#Record, static_cast < std::uint32_t>(sizeof(Record)), rows \
    }
// Finds the table by its name: ORV_LAYOUT_ENTRY(Mode) pastes k, Mode and Rows together into
// kModeRows. A table that does not follow this naming has to go through ORV_LAYOUT_ENTRY_ROWS, and
// the record's name must be a single identifier for the pasting to work.
#define ORV_LAYOUT_ENTRY(Record) ORV_LAYOUT_ENTRY_ROWS(Record, k##Record##Rows)

// The quoted text of an _AS row is the name the description uses, so help is listed as comments
// and flag as variable. Renaming the member means changing the second argument and leaving the
// quoted name alone. A plain ORV_LAYOUT_ROW has no name but the member's, so a rename there
// reaches the description.
constexpr ORVLayoutRow kVariablesInfosRows[] = {
    ORV_LAYOUT_ROW(VariablesInfos, name, unsigned char[33]),
    ORV_LAYOUT_ROW_AS(VariablesInfos, help, "comments", unsigned char[33]),
    ORV_LAYOUT_ROW_AS(VariablesInfos, flag, "variable", bool),
};

// This record is also the param member of CPSelectionCriteria, whose table repeats these three
// rows as parts. A change here has to be made there too, with the same described names after the
// "param." prefix.
constexpr ORVLayoutRow kCPSelectionParamRows[] = {
    ORV_LAYOUT_ROW_AS(CPSelectionParam, reserved, "version", unsigned char),
    ORV_LAYOUT_ROW_AS(CPSelectionParam, type, "pType", CPSelectionParamType),
    ORV_LAYOUT_ROW(CPSelectionParam, size, uint32_t),
};

// The count is a uint16_t, so the largest number of items this header can state is 65,535. The
// first byte is called reserved in the record but version in the description.
constexpr ORVLayoutRow kCPSelectionListHeaderRows[] = {
    ORV_LAYOUT_ROW_AS(CPSelectionListHeader, reserved, "version", unsigned char),
    ORV_LAYOUT_ROW(CPSelectionListHeader, op, CPSelectionListOperator),
    ORV_LAYOUT_ROW(CPSelectionListHeader, count, uint16_t),
};

// Both members are one byte wide, so flag follows reserved at offset 1 with no padding. The list
// header differs in that its 16-bit count can force a gap.
constexpr ORVLayoutRow kCPSelectionRangeHeaderRows[] = {
    ORV_LAYOUT_ROW_AS(CPSelectionRangeHeader, reserved, "version", unsigned char),
    ORV_LAYOUT_ROW(CPSelectionRangeHeader, flag, unsigned char),
};

// The nested param appears twice: once as a whole member, then through its three members. The
// offsets of the parts count from the start of CPSelectionCriteria and not from param: if param
// began at offset 8 and size lay 4 bytes into it, param.size would be given as 12.
constexpr ORVLayoutRow kCPSelectionCriteriaRows[] = {
    ORV_LAYOUT_ROW_AS(CPSelectionCriteria, reserved, "version", unsigned char),
    ORV_LAYOUT_ROW(CPSelectionCriteria, op, CPSelectionOperator),
    ORV_LAYOUT_ROW_AS(CPSelectionCriteria, property, "subject", int16_t),
    ORV_LAYOUT_ROW_AS(CPSelectionCriteria, negate, "negative", unsigned char),
    ORV_LAYOUT_ROW(CPSelectionCriteria, comparator, CPSelectionComparator),
    ORV_LAYOUT_ROW(CPSelectionCriteria, param, CPSelectionParam),
    ORV_LAYOUT_PART_AS(CPSelectionCriteria, param.reserved, "param.version", unsigned char),
    ORV_LAYOUT_PART_AS(CPSelectionCriteria, param.type, "param.pType", CPSelectionParamType),
    ORV_LAYOUT_PART(CPSelectionCriteria, param.size, uint32_t),
};

// Here version is a real member and reserved keeps its own name. In the four selection records
// above, the member called reserved is the one described as version, so the two must not be mixed
// up when copying rows between these tables.
constexpr ORVLayoutRow kCPSelectionRows[] = {
    ORV_LAYOUT_ROW(CPSelection, version, unsigned char),
    ORV_LAYOUT_ROW(CPSelection, reserved, unsigned char),
    ORV_LAYOUT_ROW(CPSelection, count, uint16_t),
};

// Each member is described under another name. With natural alignment the 70 bytes of fReserved
// are followed by two pad bytes, which puts fCreator at 72, fType at 76, fHasAlias at 80 and,
// after one more pad byte, fAliasID at 82. The missing bytes in the description are therefore
// expected, not forgotten rows.
constexpr ORVLayoutRow kCPAliasResourceRows[] = {
    ORV_LAYOUT_ROW_AS(CPAliasResource, fReserved, "fileSpec", unsigned char[70]),
    ORV_LAYOUT_ROW_AS(CPAliasResource, fCreator, "fileCreator", std::uint32_t),
    ORV_LAYOUT_ROW_AS(CPAliasResource, fType, "fileType", std::uint32_t),
    ORV_LAYOUT_ROW_AS(CPAliasResource, fHasAlias, "hasAlias", std::uint8_t),
    ORV_LAYOUT_ROW_AS(CPAliasResource, fAliasID, "aliasID", std::int16_t),
};

// A Handle is a pointer type on the Mac, so its width, and with it the offsets that follow and the
// record's size, depend on the pointer size of the build. This one table serves two entries in
// kEntries, so an edit here shows in both places.
constexpr ORVLayoutRow kCPFilesPackItemRows[] = {
    ORV_LAYOUT_ROW(CPFilesPackItem, name, unsigned char[256]),
    ORV_LAYOUT_ROW(CPFilesPackItem, kind, CPFilesPackItemKind),
    ORV_LAYOUT_ROW(CPFilesPackItem, level, std::int16_t),
    ORV_LAYOUT_ROW(CPFilesPackItem, type, std::uint32_t),
    ORV_LAYOUT_ROW(CPFilesPackItem, offset, std::uint32_t),
    ORV_LAYOUT_ROW(CPFilesPackItem, length, std::uint32_t),
    ORV_LAYOUT_ROW(CPFilesPackItem, handle, Handle),
    ORV_LAYOUT_ROW(CPFilesPackItem, lastUse, CPDate),
    ORV_LAYOUT_ROW(CPFilesPackItem, lockCount, std::int64_t),
};

// The title is a 33-byte array inside the record, not a pointer to text. The style member
// therefore lies after all 33 bytes however short the title is, and the record's size never
// depends on what the title says.
constexpr ORVLayoutRow kCPListHeaderItemRows[] = {
    ORV_LAYOUT_ROW(CPListHeaderItem, columnId, CPListHeaderColumnID),
    ORV_LAYOUT_ROW(CPListHeaderItem, visible, unsigned char),
    ORV_LAYOUT_ROW(CPListHeaderItem, width, short),
    ORV_LAYOUT_ROW(CPListHeaderItem, wantedWidth, short),
    ORV_LAYOUT_ROW(CPListHeaderItem, min, short),
    ORV_LAYOUT_ROW(CPListHeaderItem, max, short),
    ORV_LAYOUT_ROW(CPListHeaderItem, title, unsigned char[33]),
    ORV_LAYOUT_ROW(CPListHeaderItem, style, CPListHeaderStyle),
};

// The sizes come in groups of four, in the order column header height, row header width, column
// width, row height: first the plain values, then the minimums, then the maximums. As these are 12
// shorts in a row, ColumnWidthMax is the eleventh and lies at offset 20. A new size would need a
// place in all three groups to keep the pattern.
constexpr ORVLayoutRow kCPTableDisplayInfosRows[] = {
    ORV_LAYOUT_ROW(CPTableDisplayInfos, ColumnHeaderHeight, short),
    ORV_LAYOUT_ROW(CPTableDisplayInfos, RowHeaderWidth, short),
    ORV_LAYOUT_ROW(CPTableDisplayInfos, ColumnWidth, short),
    ORV_LAYOUT_ROW(CPTableDisplayInfos, RowHeight, short),
    ORV_LAYOUT_ROW(CPTableDisplayInfos, ColumnHeaderHeightMin, short),
    ORV_LAYOUT_ROW(CPTableDisplayInfos, RowHeaderWidthMin, short),
    ORV_LAYOUT_ROW(CPTableDisplayInfos, ColumnWidthMin, short),
    ORV_LAYOUT_ROW(CPTableDisplayInfos, RowHeightMin, short),
    ORV_LAYOUT_ROW(CPTableDisplayInfos, ColumnHeaderHeightMax, short),
    ORV_LAYOUT_ROW(CPTableDisplayInfos, RowHeaderWidthMax, short),
    ORV_LAYOUT_ROW(CPTableDisplayInfos, ColumnWidthMax, short),
    ORV_LAYOUT_ROW(CPTableDisplayInfos, RowHeightMax, short),
    ORV_LAYOUT_ROW(CPTableDisplayInfos, NbOfLines, short),
    ORV_LAYOUT_ROW(CPTableDisplayInfos, TextFont, unsigned short),
    ORV_LAYOUT_ROW(CPTableDisplayInfos, TextSize, unsigned short),
    ORV_LAYOUT_ROW(CPTableDisplayInfos, Dividers, unsigned char),
    ORV_LAYOUT_ROW(CPTableDisplayInfos, LineSymbols, unsigned char),
    ORV_LAYOUT_ROW(CPTableDisplayInfos, SwapRowsAndColumns, unsigned char),
};

// The tvaTotaux member of CompteInfos and of ORV3CompteInfos is one of these, shown there as a
// single row. Its two amounts are spelled out only in this table, so reordering them would change
// the meaning of both account records.
constexpr ORVLayoutRow kTvaMontantRows[] = {
    ORV_LAYOUT_ROW(TvaMontant, ht, Montant),
    ORV_LAYOUT_ROW(TvaMontant, tva, Montant),
};

// The recette amount comes first here but second in ExtMontantSet. The two records look alike, yet
// reading one through the rows of the other would swap income and expense without any size giving
// it away at the first field.
constexpr ORVLayoutRow kExtMontantRows[] = {
    ORV_LAYOUT_ROW(ExtMontant, recette, Montant),
    ORV_LAYOUT_ROW(ExtMontant, depense, Montant),
};

// An ORV_LAYOUT_ARRAY row takes the number of elements and the element type, so one row stands for
// the whole array. Twelve ExtMontant of two amounts each make 24 Montants, and element i starts i
// times sizeof(ExtMontant) into the array; the last one is element 11.
constexpr ORVLayoutRow kYearExtMontantRows[] = {
    ORV_LAYOUT_ARRAY(YearExtMontant, montants, 12, ExtMontant),
};

// This triple is the building block of the totals: accounts, categories and securities embed it
// whole. The order prevu, engage, pointe is also the order in which the view settings list their
// showPrevu, showEngage and showPointe switches.
constexpr ORVLayoutRow kMontantSetRows[] = {
    ORV_LAYOUT_ROW(MontantSet, prevu, Montant),
    ORV_LAYOUT_ROW(MontantSet, engage, Montant),
    ORV_LAYOUT_ROW(MontantSet, pointe, Montant),
};

// Two sets of three make six Montants, the expense side first. Counting through them gives
// depense.prevu, depense.engage, depense.pointe, recette.prevu, recette.engage, recette.pointe, so
// the fifth amount is recette.engage.
constexpr ORVLayoutRow kExtMontantSetRows[] = {
    ORV_LAYOUT_ROW(ExtMontantSet, depense, MontantSet),
    ORV_LAYOUT_ROW(ExtMontantSet, recette, MontantSet),
};

// The settings records embed this as one row named period, so its two dates are spelled out only
// here. The report records do not use it: they have separate debut and fin members of their own.
constexpr ORVLayoutRow kPeriodRecRows[] = {
    ORV_LAYOUT_ROW(PeriodRec, begin, CPDate),
    ORV_LAYOUT_ROW(PeriodRec, end, CPDate),
};

// This is the element type of the items array in UserColors, which itself is described only among
// the nested records at the end of the tables. Changing its size moves each colour after the first
// and with them the rest of ORVStdUserPrefs.
constexpr ORVLayoutRow kUserColorItemRows[] = {
    ORV_LAYOUT_ROW(UserColorItem, name, ColorName),
    ORV_LAYOUT_ROW(UserColorItem, color, RGBColor),
};

// The first ten members are Str31, the Mac string type of one length byte and 31 characters, so
// they take 320 bytes and email starts at offset 320. As a Str63 it takes 64 bytes more, which
// puts siren at 384. Lengthening one of the strings moves all the members after it.
constexpr ORVLayoutRow kORVUserAddressRows[] = {
    ORV_LAYOUT_ROW(ORVUserAddress, company, Str31),
    ORV_LAYOUT_ROW(ORVUserAddress, lastName, Str31),
    ORV_LAYOUT_ROW(ORVUserAddress, firstName, Str31),
    ORV_LAYOUT_ROW(ORVUserAddress, address1, Str31),
    ORV_LAYOUT_ROW(ORVUserAddress, address2, Str31),
    ORV_LAYOUT_ROW(ORVUserAddress, cp, Str31),
    ORV_LAYOUT_ROW(ORVUserAddress, town, Str31),
    ORV_LAYOUT_ROW(ORVUserAddress, country, Str31),
    ORV_LAYOUT_ROW(ORVUserAddress, phone, Str31),
    ORV_LAYOUT_ROW(ORVUserAddress, fax, Str31),
    ORV_LAYOUT_ROW(ORVUserAddress, email, Str63),
    ORV_LAYOUT_ROW(ORVUserAddress, siren, CPSocieteNumeroSIREN),
    ORV_LAYOUT_ROW(ORVUserAddress, etablissement, CPSocieteEtablissement),
    ORV_LAYOUT_ROW(ORVUserAddress, codeAPE, CPSocieteCodeAPE),
};

// Types is a union, and it gets no row of its own: the rows go straight to the members of its
// alternatives. Delta and Differed share the same bytes, so an offset that repeats or steps back
// between these rows is correct, and the rows must not be added up to get the record's size.
constexpr ORVLayoutRow kModeTypeInfoRows[] = {
    ORV_LAYOUT_ROW(ModeTypeInfo, Enabled, Boolean),
    ORV_LAYOUT_ROW(ModeTypeInfo, ModeType, TypeOfDebitCredit),
    ORV_LAYOUT_PART(ModeTypeInfo, Types.Delta.DeltaDay, short),
    ORV_LAYOUT_PART(ModeTypeInfo, Types.Differed.MonthDay, short),
    ORV_LAYOUT_PART(ModeTypeInfo, Types.Differed.StopDay, short),
};

// ORV_LAYOUT_UNWRITTEN keeps a member in the table while marking it as left out of the
// description. That way reserved and iconID stay known to whoever walks the rows, and the space
// they take is not mistaken for padding.
constexpr ORVLayoutRow kCategorieRows[] = {
    ORV_LAYOUT_ROW(Categorie, type, TypeOfCategorie),
    ORV_LAYOUT_UNWRITTEN(Categorie, reserved, unsigned char[9]),
    ORV_LAYOUT_ROW(Categorie, objectif, Montant),
    ORV_LAYOUT_ROW(Categorie, colorID, CPResID),
    ORV_LAYOUT_ROW(Categorie, noCompte, CPComptaNoCompte),
    ORV_LAYOUT_ROW(Categorie, dontExportTiers, Boolean),
    ORV_LAYOUT_ROW(Categorie, dontExportAchatVente, Boolean),
    ORV_LAYOUT_UNWRITTEN(Categorie, iconID, short),
};

// These are two of the members Categorie has as well, but at other offsets, because Categorie puts
// its type and reserved bytes in front. UserAffaire has exactly the same pair; each record still
// needs its own table since the offsets are taken from the record named in the row.
constexpr ORVLayoutRow kAffectationRows[] = {
    ORV_LAYOUT_ROW(Affectation, objectif, Montant),
    ORV_LAYOUT_ROW(Affectation, colorID, CPResID),
};

// The debit and credit sides each embed a whole ModeTypeInfo, and the parts of its union are not
// repeated here. In the opening members each askFor switch stands just before the id it goes with.
// The members from releveSepare on sit behind both embedded records, so they move whenever
// ModeTypeInfo changes size.
constexpr ORVLayoutRow kModeRows[] = {
    ORV_LAYOUT_ROW(Mode, askForChequier, Boolean),
    ORV_LAYOUT_ROW(Mode, chequierID, CPResID),
    ORV_LAYOUT_ROW(Mode, askForVirement, Boolean),
    ORV_LAYOUT_ROW(Mode, virementID, CPResID),
    ORV_LAYOUT_ROW(Mode, colorID, CPResID),
    ORV_LAYOUT_ROW(Mode, debitModeType, ModeTypeInfo),
    ORV_LAYOUT_ROW(Mode, creditModeType, ModeTypeInfo),
    ORV_LAYOUT_ROW(Mode, type, TypeOfMode),
    ORV_LAYOUT_ROW(Mode, releveSepare, Boolean),
    ORV_LAYOUT_ROW(Mode, noCarte, CPComptaNoCarte),
    ORV_LAYOUT_ROW(Mode, expirationCarte, CPDate),
    ORV_LAYOUT_ROW(Mode, titulaireCarte, CPComptaTitulaireCarte),
    ORV_LAYOUT_ROW(Mode, noAppelCarte, CPComptaNoAppelCarte),
};

// FactureHeader, LigneFacture, ORVProUserPrefs and the ORV3UserData blocs all open with this
// header. It has the same members and types as CompteDataHeader, but the two are separate types; a
// member added to one does not appear in the other, and the rows must name the right record.
constexpr ORVLayoutRow kUserDataHeaderRows[] = {
    ORV_LAYOUT_ROW(UserDataHeader, marker, DataMarker),   ORV_LAYOUT_ROW(UserDataHeader, type, CompteFileDataType),
    ORV_LAYOUT_ROW(UserDataHeader, deleted, Boolean),     ORV_LAYOUT_ROW(UserDataHeader, creation, CPDate),
    ORV_LAYOUT_ROW(UserDataHeader, modification, CPDate), ORV_LAYOUT_ROW(UserDataHeader, dataID, DataID),
};

// The reports, sums and plusValues members are whole MontantSets, nine Montants between them,
// while encours and soldeInternet are single amounts. The password is a Str255 and takes 256 bytes
// in the record whatever hasPassword says; crypt lies in front of it. The last row marks a single
// byte that the description leaves out.
constexpr ORVLayoutRow kUserCompteRows[] = {
    ORV_LAYOUT_ROW(UserCompte, historique, CPDate),
    ORV_LAYOUT_ROW(UserCompte, alias, CPResID),
    ORV_LAYOUT_ROW(UserCompte, save, Boolean),
    ORV_LAYOUT_ROW(UserCompte, solde, Boolean),
    ORV_LAYOUT_ROW(UserCompte, bilan, Boolean),
    ORV_LAYOUT_ROW(UserCompte, filters, Boolean),
    ORV_LAYOUT_ROW(UserCompte, budget, Boolean),
    ORV_LAYOUT_ROW(UserCompte, tresor, Boolean),
    ORV_LAYOUT_ROW(UserCompte, titres, Boolean),
    ORV_LAYOUT_ROW(UserCompte, pro, Boolean),
    ORV_LAYOUT_ROW(UserCompte, reports, MontantSet),
    ORV_LAYOUT_ROW(UserCompte, sums, MontantSet),
    ORV_LAYOUT_ROW(UserCompte, plusValues, MontantSet),
    ORV_LAYOUT_ROW(UserCompte, devise, CPResID),
    ORV_LAYOUT_ROW(UserCompte, hasPassword, Boolean),
    ORV_LAYOUT_ROW(UserCompte, crypt, CPCryptStringVersion),
    ORV_LAYOUT_ROW(UserCompte, password, Str255),
    ORV_LAYOUT_ROW(UserCompte, encours, Montant),
    ORV_LAYOUT_ROW(UserCompte, echeancier, Boolean),
    ORV_LAYOUT_ROW(UserCompte, type, ORVTypeOfCompte),
    ORV_LAYOUT_ROW(UserCompte, ownerName, OwnerName),
    ORV_LAYOUT_ROW(UserCompte, bankName, CPBanqueName),
    ORV_LAYOUT_ROW(UserCompte, lockDate, CPDate),
    ORV_LAYOUT_ROW(UserCompte, soldeInternet, Montant),
    ORV_LAYOUT_UNWRITTEN(UserCompte, reserved, unsigned char),
};

// The five reserved words have ordinary rows and so do appear in the description, unlike the
// reserved bytes of Categorie. They take 5 times 4, or 20 bytes, of the record; turning them into
// unwritten rows would change the description's content even though no offset moved.
constexpr ORVLayoutRow kPosteRows[] = {
    ORV_LAYOUT_ROW(Poste, colorID, CPResID),        ORV_LAYOUT_ROW(Poste, reserved1, std::int32_t),
    ORV_LAYOUT_ROW(Poste, reserved2, std::int32_t), ORV_LAYOUT_ROW(Poste, reserved3, std::int32_t),
    ORV_LAYOUT_ROW(Poste, reserved4, std::int32_t), ORV_LAYOUT_ROW(Poste, reserved5, std::int32_t),
};

// An item holds one amount for one month of one year, keyed by two separate members and not by a
// CPDate. The totals records CatTotalItem and PosteTotalItem open with the same month and year
// pair.
constexpr ORVLayoutRow kBudgetItemRows[] = {
    ORV_LAYOUT_ROW(BudgetItem, month, CPMonth),
    ORV_LAYOUT_ROW(BudgetItem, year, CPYear),
    ORV_LAYOUT_ROW(BudgetItem, montant, Montant),
};

// The whole record is reserved space: five 32-bit words, 20 bytes. It has a table and an entry all
// the same, because the description covers its size and layout and not just the members that have
// a use.
constexpr ORVLayoutRow kPosteExtraRows[] = {
    ORV_LAYOUT_ROW(PosteExtra, reserved1, std::int32_t), ORV_LAYOUT_ROW(PosteExtra, reserved2, std::int32_t),
    ORV_LAYOUT_ROW(PosteExtra, reserved3, std::int32_t), ORV_LAYOUT_ROW(PosteExtra, reserved4, std::int32_t),
    ORV_LAYOUT_ROW(PosteExtra, reserved5, std::int32_t),
};

// Of the reserved members, reserved1 is a CPResID while reserved2 to reserved4 are 32-bit
// integers. The type in the row has to follow the record on this point, since it decides how many
// bytes the row stands for and so where the next one begins. The formula comes last, after the
// reserved words.
constexpr ORVLayoutRow kPosteExtraItemRows[] = {
    ORV_LAYOUT_ROW(PosteExtraItem, month, CPMonth),          ORV_LAYOUT_ROW(PosteExtraItem, year, CPYear),
    ORV_LAYOUT_ROW(PosteExtraItem, note, CPResID),           ORV_LAYOUT_ROW(PosteExtraItem, reserved1, CPResID),
    ORV_LAYOUT_ROW(PosteExtraItem, reserved2, std::int32_t), ORV_LAYOUT_ROW(PosteExtraItem, reserved3, std::int32_t),
    ORV_LAYOUT_ROW(PosteExtraItem, reserved4, std::int32_t), ORV_LAYOUT_ROW(PosteExtraItem, formula, BudgetFormula),
};

// The rate and the base are stated as numeric and not as Montant, the type these tables use for
// amounts of money. Keep that difference when editing a row: the described type has to be the
// declared one even where two types might look interchangeable.
constexpr ORVLayoutRow kDeviseRows[] = {
    ORV_LAYOUT_ROW(Devise, taux, numeric),
    ORV_LAYOUT_ROW(Devise, base, numeric),
    ORV_LAYOUT_ROW(Devise, monnaie, Monnaie),
    ORV_LAYOUT_ROW(Devise, symbol, DevSymbol),
};

// The reserved space is one array row of eight 32-bit integers, 32 bytes, whereas Poste lists its
// reserved words one by one. The choice follows the declarations: an array member gets one array
// row, separate members get one row each.
constexpr ORVLayoutRow kORVUserEcheancierHeaderRows[] = {
    ORV_LAYOUT_ROW(ORVUserEcheancierHeader, version, std::int32_t),
    ORV_LAYOUT_ROW(ORVUserEcheancierHeader, date, CPDate),
    ORV_LAYOUT_ARRAY(ORVUserEcheancierHeader, reserved, 8, std::int32_t),
};

// This is a separate record from ORVUserEcheancierHeader, with its own type, date and reserved
// members. Here reserved is a single 32-bit integer, not the array of eight that the header has,
// so the row cannot be copied from one table to the other.
constexpr ORVLayoutRow kORVUserEcheancierItemRows[] = {
    ORV_LAYOUT_ROW(ORVUserEcheancierItem, type, ORVUserEcheancierType),
    ORV_LAYOUT_ROW(ORVUserEcheancierItem, compteID, CPResID),
    ORV_LAYOUT_ROW(ORVUserEcheancierItem, dataID, DataID),
    ORV_LAYOUT_ROW(ORVUserEcheancierItem, date, CPDate),
    ORV_LAYOUT_ROW(ORVUserEcheancierItem, libelle, EcheancierLibelle),
    ORV_LAYOUT_ROW(ORVUserEcheancierItem, montant, Montant),
    ORV_LAYOUT_ROW(ORVUserEcheancierItem, status, OpStatus),
    ORV_LAYOUT_ROW(ORVUserEcheancierItem, position, short),
    ORV_LAYOUT_ROW(ORVUserEcheancierItem, extra, std::int32_t),
    ORV_LAYOUT_ROW(ORVUserEcheancierItem, reserved, std::int32_t),
};

// CompteInfos, Operation and SousOperation open with this header. So do ORV3CompteInfos,
// ORV3Operation and ORV3SousOperation: their header rows name CompteDataHeader and not
// ORV3CompteDataHeader. Changing this record therefore shifts the members of the ORV3 records as
// well.
constexpr ORVLayoutRow kCompteDataHeaderRows[] = {
    ORV_LAYOUT_ROW(CompteDataHeader, marker, DataMarker),   ORV_LAYOUT_ROW(CompteDataHeader, type, CompteFileDataType),
    ORV_LAYOUT_ROW(CompteDataHeader, deleted, Boolean),     ORV_LAYOUT_ROW(CompteDataHeader, creation, CPDate),
    ORV_LAYOUT_ROW(CompteDataHeader, modification, CPDate), ORV_LAYOUT_ROW(CompteDataHeader, dataID, DataID),
};

// The report and total members are MontantSets and tvaTotaux is a TvaMontant, so three rows stand
// for eight amounts. Both autoIncrement and nbOfOperations are unsigned shorts and end at 65,535;
// the matching counters of ORVProUserPrefs are a DataID and a 32-bit number. ORV3CompteInfos lists
// the same 26 members in the same order, in a table of its own.
constexpr ORVLayoutRow kCompteInfosRows[] = {
    ORV_LAYOUT_ROW(CompteInfos, header, CompteDataHeader),
    ORV_LAYOUT_ROW(CompteInfos, fileVersion, FileVersion),
    ORV_LAYOUT_ROW(CompteInfos, creatorAppVersion, ApplicationVersion),
    ORV_LAYOUT_ROW(CompteInfos, modificationAppVersion, ApplicationVersion),
    ORV_LAYOUT_ROW(CompteInfos, crypt, CPCryptStringVersion),
    ORV_LAYOUT_ROW(CompteInfos, passWord, Str255),
    ORV_LAYOUT_ROW(CompteInfos, report, MontantSet),
    ORV_LAYOUT_ROW(CompteInfos, total, MontantSet),
    ORV_LAYOUT_ROW(CompteInfos, tvaTotaux, TvaMontant),
    ORV_LAYOUT_ROW(CompteInfos, autoIncrement, unsigned short),
    ORV_LAYOUT_ROW(CompteInfos, nbOfOperations, unsigned short),
    ORV_LAYOUT_ROW(CompteInfos, autoGenerate, Boolean),
    ORV_LAYOUT_ROW(CompteInfos, linked, Boolean),
    ORV_LAYOUT_ROW(CompteInfos, linkID, CPResID),
    ORV_LAYOUT_ROW(CompteInfos, compteTVA, Boolean),
    ORV_LAYOUT_ROW(CompteInfos, compteTitres, Boolean),
    ORV_LAYOUT_ROW(CompteInfos, historiqueDate, CPDate),
    ORV_LAYOUT_ROW(CompteInfos, historiqueOffset, CPDataSize),
    ORV_LAYOUT_ROW(CompteInfos, devise, DeviseCode),
    ORV_LAYOUT_ROW(CompteInfos, reload, Boolean),
    ORV_LAYOUT_ROW(CompteInfos, lastReloadDate, CPDate),
    ORV_LAYOUT_ROW(CompteInfos, reserved, std::uint32_t),
    ORV_LAYOUT_ROW(CompteInfos, converted, Boolean),
    ORV_LAYOUT_ROW(CompteInfos, typeOfCompte, ORVTypeOfCompte),
    ORV_LAYOUT_ROW(CompteInfos, lockDate, CPDate),
    ORV_LAYOUT_ROW(CompteInfos, compteNoPiece, Boolean),
};

// The three members are byte arrays of 41, 31 and 21, which need no alignment, so Name starts at
// 41, Phone at 72 and the record is 93 bytes long. That odd size matters because
// ORVCompteBanqueInfos holds an array of these.
constexpr ORVLayoutRow kORVCompteBanqueContactRows[] = {
    ORV_LAYOUT_ROW(ORVCompteBanqueContact, Function, unsigned char[41]),
    ORV_LAYOUT_ROW(ORVCompteBanqueContact, Name, unsigned char[31]),
    ORV_LAYOUT_ROW(ORVCompteBanqueContact, Phone, unsigned char[21]),
};

// The three contacts are one array row; at 93 bytes each they take 279 bytes, and bic follows
// them. The bank details are split over this record: etablissement, guichet, numeroCompte and
// cleRIB stand before the address, bic and prefixIBAN after the contacts.
constexpr ORVLayoutRow kORVCompteBanqueInfosRows[] = {
    ORV_LAYOUT_ROW(ORVCompteBanqueInfos, banque, CPBanqueName),
    ORV_LAYOUT_ROW(ORVCompteBanqueInfos, etablissement, CPBanqueEtablissement),
    ORV_LAYOUT_ROW(ORVCompteBanqueInfos, guichet, CPBanqueGuichet),
    ORV_LAYOUT_ROW(ORVCompteBanqueInfos, numeroCompte, CPBanqueNumeroCompte),
    ORV_LAYOUT_ROW(ORVCompteBanqueInfos, cleRIB, CPBanqueCleRIB),
    ORV_LAYOUT_ROW(ORVCompteBanqueInfos, adresse, Adresse),
    ORV_LAYOUT_ROW(ORVCompteBanqueInfos, cp, CodePostal),
    ORV_LAYOUT_ROW(ORVCompteBanqueInfos, ville, Ville),
    ORV_LAYOUT_ROW(ORVCompteBanqueInfos, horaires, Horaires),
    ORV_LAYOUT_ROW(ORVCompteBanqueInfos, oldCB1, CBNumber),
    ORV_LAYOUT_ROW(ORVCompteBanqueInfos, oldCB2, CBNumber),
    ORV_LAYOUT_ARRAY(ORVCompteBanqueInfos, contacts, 3, ORVCompteBanqueContact),
    ORV_LAYOUT_ROW(ORVCompteBanqueInfos, bic, CPBanqueBIC),
    ORV_LAYOUT_ROW(ORVCompteBanqueInfos, prefixIBAN, CPBanquePrefixIBAN),
    ORV_LAYOUT_ROW(ORVCompteBanqueInfos, noEmetteur, CPBanqueNumeroEmetteur),
};

// The mois member has the type DefaultMonth and not the CPMonth that Operation uses.
// OperationAuto, OpPredefinie, SousOpPredefinie and LibelleTelematique each name a month type of
// their own too, so a month value from one of these records should not be copied into another
// without a conversion.
constexpr ORVLayoutRow kORVCompteDefaultValuesRows[] = {
    ORV_LAYOUT_ROW(ORVCompteDefaultValues, debCred, MontantType),
    ORV_LAYOUT_ROW(ORVCompteDefaultValues, status, OpStatus),
    ORV_LAYOUT_ROW(ORVCompteDefaultValues, mode, CPResID),
    ORV_LAYOUT_ROW(ORVCompteDefaultValues, categorie, CPResID),
    ORV_LAYOUT_ROW(ORVCompteDefaultValues, mois, DefaultMonth),
    ORV_LAYOUT_ROW(ORVCompteDefaultValues, tvaDep, CPResID),
    ORV_LAYOUT_ROW(ORVCompteDefaultValues, tvaRec, CPResID),
    ORV_LAYOUT_ROW(ORVCompteDefaultValues, affectation, CPResID),
};

// ORVCompteListPrefs embeds this record whole as remiseInfos. A member added here makes that
// settings record longer and moves what comes after remiseInfos there, beginning with clickMode.
constexpr ORVLayoutRow kRemiseInfosRows[] = {
    ORV_LAYOUT_ROW(RemiseInfos, no, NoCheque),          ORV_LAYOUT_ROW(RemiseInfos, group, Boolean),
    ORV_LAYOUT_ROW(RemiseInfos, copyNoRemise, Boolean), ORV_LAYOUT_ROW(RemiseInfos, copyNoPiece, Boolean),
    ORV_LAYOUT_ROW(RemiseInfos, edit, Boolean),
};

// ORVCompteListPrefs keeps the same four values, but as separate members: pointageRemoveOp,
// pointageKeepDate, pointageDate and pointageReleve. As it does not embed this record, a change
// here does not reach those settings, and the two lists have to be kept in step by hand.
constexpr ORVLayoutRow kPointageInfosRows[] = {
    ORV_LAYOUT_ROW(PointageInfos, removeOp, Boolean),
    ORV_LAYOUT_ROW(PointageInfos, keepDate, Boolean),
    ORV_LAYOUT_ROW(PointageInfos, date, CPDate),
    ORV_LAYOUT_ROW(PointageInfos, releve, Releve),
};

// The first member is 32 bits wide while number and next are shorts. A value of first above 32,767
// is therefore valid in its own place but would not fit in next; code that moves values between
// them has to mind the width.
constexpr ORVLayoutRow kChequierRows[] = {
    ORV_LAYOUT_ROW(Chequier, prefix, ChequierPrefix),
    ORV_LAYOUT_ROW(Chequier, first, std::int32_t),
    ORV_LAYOUT_ROW(Chequier, number, short),
    ORV_LAYOUT_ROW(Chequier, next, short),
};

// The record has a single member, yet it still needs a table: ORV_LAYOUT_ENTRY looks for a row
// table for each record it lists.
constexpr ORVLayoutRow kCompteTargetRows[] = {
    ORV_LAYOUT_ROW(CompteTarget, aliasID, CPResID),
};

// This is the table with the most links: the CPResID members refer to other items by id, and the
// names alone tell mode, categorie, tiers and affaire apart. The amounts for sub-operations are
// not together, montantSousOp lying near the front and montantTvaSousOp well behind it.
// ORV3Operation has the same 34 rows in the same order; a member added to the current record must
// not be added to that table as well unless its record changes.
constexpr ORVLayoutRow kOperationRows[] = {
    ORV_LAYOUT_ROW(Operation, header, CompteDataHeader),
    ORV_LAYOUT_ROW(Operation, date, CPDate),
    ORV_LAYOUT_ROW(Operation, libelle, Libelle),
    ORV_LAYOUT_ROW(Operation, fictive, Boolean),
    ORV_LAYOUT_ROW(Operation, montant, Montant),
    ORV_LAYOUT_ROW(Operation, tva, CPResID),
    ORV_LAYOUT_ROW(Operation, montantTva, Montant),
    ORV_LAYOUT_ROW(Operation, sousOpsNbr, short),
    ORV_LAYOUT_ROW(Operation, montantSousOp, Montant),
    ORV_LAYOUT_ROW(Operation, mode, CPResID),
    ORV_LAYOUT_ROW(Operation, noCheque, NoCheque),
    ORV_LAYOUT_ROW(Operation, categorie, CPResID),
    ORV_LAYOUT_ROW(Operation, mois, CPMonth),
    ORV_LAYOUT_ROW(Operation, status, OpStatus),
    ORV_LAYOUT_ROW(Operation, datePointe, CPDate),
    ORV_LAYOUT_ROW(Operation, releve, Releve),
    ORV_LAYOUT_ROW(Operation, isATitre, Boolean),
    ORV_LAYOUT_ROW(Operation, titre, CPResID),
    ORV_LAYOUT_ROW(Operation, quantity, numeric),
    ORV_LAYOUT_ROW(Operation, virementId, CPResID),
    ORV_LAYOUT_ROW(Operation, virementKey, VirementKey),
    ORV_LAYOUT_ROW(Operation, virementTargetKey, VirementKey),
    ORV_LAYOUT_ROW(Operation, note, CPResID),
    ORV_LAYOUT_ROW(Operation, pj, CPResID),
    ORV_LAYOUT_ROW(Operation, montantTvaSousOp, Montant),
    ORV_LAYOUT_ROW(Operation, tiers, CPResID),
    ORV_LAYOUT_ROW(Operation, affaire, CPResID),
    ORV_LAYOUT_ROW(Operation, deviseOrigine, DeviseCode),
    ORV_LAYOUT_ROW(Operation, montantOrigine, numeric),
    ORV_LAYOUT_ROW(Operation, facture, DataID),
    ORV_LAYOUT_ROW(Operation, affectation, CPResID),
    ORV_LAYOUT_ROW(Operation, automatique, CPResID),
    ORV_LAYOUT_ROW(Operation, noPiece, NumeroPiece),
    ORV_LAYOUT_ROW(Operation, pourcentagePerso, unsigned short),
};

// The parent is given by operation, an unsigned short like the counters in CompteInfos, and not by
// a DataID. Both pieceJointe, a Boolean, and pj, a CPResID, exist side by side; they are two
// members and neither row is a repeat of the other.
constexpr ORVLayoutRow kSousOperationRows[] = {
    ORV_LAYOUT_ROW(SousOperation, header, CompteDataHeader),
    ORV_LAYOUT_ROW(SousOperation, operation, unsigned short),
    ORV_LAYOUT_ROW(SousOperation, libelle, Libelle),
    ORV_LAYOUT_ROW(SousOperation, montant, Montant),
    ORV_LAYOUT_ROW(SousOperation, tva, CPResID),
    ORV_LAYOUT_ROW(SousOperation, montantTva, Montant),
    ORV_LAYOUT_ROW(SousOperation, categorie, CPResID),
    ORV_LAYOUT_ROW(SousOperation, mois, CPMonth),
    ORV_LAYOUT_ROW(SousOperation, pieceJointe, Boolean),
    ORV_LAYOUT_ROW(SousOperation, tiers, CPResID),
    ORV_LAYOUT_ROW(SousOperation, affaire, CPResID),
    ORV_LAYOUT_ROW(SousOperation, deviseOrigine, DeviseCode),
    ORV_LAYOUT_ROW(SousOperation, montantOrigine, numeric),
    ORV_LAYOUT_ROW(SousOperation, affectation, CPResID),
    ORV_LAYOUT_ROW(SousOperation, note, CPResID),
    ORV_LAYOUT_ROW(SousOperation, pj, CPResID),
    ORV_LAYOUT_ROW(SousOperation, pourcentagePerso, unsigned short),
};

// The montant member is a Str255, so it holds text of up to 255 characters and not a Montant. The
// units follow the shorts they qualify: periode with periodeUnit, before with beforeUnit. The two
// limits are a switch followed by a value, and dateLimit and numberLimit keep their space when the
// switch is off.
constexpr ORVLayoutRow kOperationAutoRows[] = {
    ORV_LAYOUT_ROW(OperationAuto, next, CPDate),
    ORV_LAYOUT_ROW(OperationAuto, nextDay, unsigned short),
    ORV_LAYOUT_ROW(OperationAuto, periode, short),
    ORV_LAYOUT_ROW(OperationAuto, periodeUnit, TimeUnit),
    ORV_LAYOUT_ROW(OperationAuto, monthFilter, AutoMonthFilter),
    ORV_LAYOUT_ROW(OperationAuto, hasDateLimit, Boolean),
    ORV_LAYOUT_ROW(OperationAuto, dateLimit, CPDate),
    ORV_LAYOUT_ROW(OperationAuto, hasNbrLimit, Boolean),
    ORV_LAYOUT_ROW(OperationAuto, numberLimit, short),
    ORV_LAYOUT_ROW(OperationAuto, number, short),
    ORV_LAYOUT_ROW(OperationAuto, createBefore, Boolean),
    ORV_LAYOUT_ROW(OperationAuto, before, short),
    ORV_LAYOUT_ROW(OperationAuto, beforeUnit, TimeUnit),
    ORV_LAYOUT_ROW(OperationAuto, libelle, Str255),
    ORV_LAYOUT_ROW(OperationAuto, debCred, MontantType),
    ORV_LAYOUT_ROW(OperationAuto, montant, Str255),
    ORV_LAYOUT_ROW(OperationAuto, tva, CPResID),
    ORV_LAYOUT_ROW(OperationAuto, mode, CPResID),
    ORV_LAYOUT_ROW(OperationAuto, categorie, CPResID),
    ORV_LAYOUT_ROW(OperationAuto, mois, OpAutoMonth),
    ORV_LAYOUT_ROW(OperationAuto, sousOpsID, CPResID),
    ORV_LAYOUT_ROW(OperationAuto, placementEmpruntID, CPResID),
    ORV_LAYOUT_ROW(OperationAuto, fictive, Boolean),
    ORV_LAYOUT_ROW(OperationAuto, tiers, CPResID),
    ORV_LAYOUT_ROW(OperationAuto, affaire, CPResID),
    ORV_LAYOUT_ROW(OperationAuto, virement, CPResID),
    ORV_LAYOUT_ROW(OperationAuto, affectation, CPResID),
    ORV_LAYOUT_ROW(OperationAuto, doNotConvert, Boolean),
    ORV_LAYOUT_ROW(OperationAuto, virementDestID, CPResID),
};

// The dataID member is a short here, where the record headers use the type DataID under the same
// name. The row has to state the short: with the wider type the description would claim bytes that
// belong to the next member.
constexpr ORVLayoutRow kGenerateAutoRows[] = {
    ORV_LAYOUT_ROW(GenerateAuto, toBeDeleted, Boolean),  ORV_LAYOUT_ROW(GenerateAuto, dateEngage, CPDate),
    ORV_LAYOUT_ROW(GenerateAuto, confirmation, Boolean), ORV_LAYOUT_ROW(GenerateAuto, dataID, short),
    ORV_LAYOUT_ROW(GenerateAuto, libelle, Str255),
};

// Amount and date come each with an askFor switch in front: askForMontant before montant and
// askForDate before date. The amount is text in a Str255, as in OperationAuto, and the month has
// the record's own type OpPredMonth.
constexpr ORVLayoutRow kOpPredefinieRows[] = {
    ORV_LAYOUT_ROW(OpPredefinie, libelle, Str255),        ORV_LAYOUT_ROW(OpPredefinie, debCred, MontantType),
    ORV_LAYOUT_ROW(OpPredefinie, askForMontant, Boolean), ORV_LAYOUT_ROW(OpPredefinie, montant, Str255),
    ORV_LAYOUT_ROW(OpPredefinie, fictive, Boolean),       ORV_LAYOUT_ROW(OpPredefinie, tva, CPResID),
    ORV_LAYOUT_ROW(OpPredefinie, askForDate, Boolean),    ORV_LAYOUT_ROW(OpPredefinie, date, CPDate),
    ORV_LAYOUT_ROW(OpPredefinie, status, OpStatus),       ORV_LAYOUT_ROW(OpPredefinie, mode, CPResID),
    ORV_LAYOUT_ROW(OpPredefinie, categorie, CPResID),     ORV_LAYOUT_ROW(OpPredefinie, mois, OpPredMonth),
    ORV_LAYOUT_ROW(OpPredefinie, sousOpsID, CPResID),     ORV_LAYOUT_ROW(OpPredefinie, tiers, CPResID),
    ORV_LAYOUT_ROW(OpPredefinie, affaire, CPResID),       ORV_LAYOUT_ROW(OpPredefinie, virement, CPResID),
    ORV_LAYOUT_ROW(OpPredefinie, affectation, CPResID),
};

// Most choices come as a switch followed by its value: opCategorie and categorie, opTiers and
// tiers, opAffaire and affaire, opAffectation and affectation. The exception is opTva, which lies
// far behind tva, after affaire. The rows follow the declaration, so sorting opTva next to tva
// would break the order.
constexpr ORVLayoutRow kSousOpPredefinieRows[] = {
    ORV_LAYOUT_ROW(SousOpPredefinie, libelle, Str255),        ORV_LAYOUT_ROW(SousOpPredefinie, debCred, MontantType),
    ORV_LAYOUT_ROW(SousOpPredefinie, askForMontant, Boolean), ORV_LAYOUT_ROW(SousOpPredefinie, montant, Str255),
    ORV_LAYOUT_ROW(SousOpPredefinie, tva, CPResID),           ORV_LAYOUT_ROW(SousOpPredefinie, opCategorie, Boolean),
    ORV_LAYOUT_ROW(SousOpPredefinie, categorie, CPResID),     ORV_LAYOUT_ROW(SousOpPredefinie, mois, SsOpPredMonth),
    ORV_LAYOUT_ROW(SousOpPredefinie, opTiers, Boolean),       ORV_LAYOUT_ROW(SousOpPredefinie, tiers, CPResID),
    ORV_LAYOUT_ROW(SousOpPredefinie, opAffaire, Boolean),     ORV_LAYOUT_ROW(SousOpPredefinie, affaire, CPResID),
    ORV_LAYOUT_ROW(SousOpPredefinie, opTva, Boolean),         ORV_LAYOUT_ROW(SousOpPredefinie, opAffectation, Boolean),
    ORV_LAYOUT_ROW(SousOpPredefinie, affectation, CPResID),
};

// Nine plain rows and eight splits of three parts give 33 rows. The eight slots are listed
// whatever nbOfSplits holds, since the space is there in any case. The indexes are written out by
// hand, so a longer splits array in the record would need three more rows per slot here.
constexpr ORVLayoutRow kTitreRows[] = {
    ORV_LAYOUT_ROW(Titre, codeSICOVAM, CodeSICOVAM), ORV_LAYOUT_ROW(Titre, initialQuantity, numeric),
    ORV_LAYOUT_ROW(Titre, initialSolde, numeric),    ORV_LAYOUT_ROW(Titre, initialPAMP, numeric),
    ORV_LAYOUT_ROW(Titre, coursAchat, Montant),      ORV_LAYOUT_ROW(Titre, coursVente, Montant),
    ORV_LAYOUT_ROW(Titre, dateMAJ, CPDate),          ORV_LAYOUT_ROW(Titre, codeISIN, CodeISIN),
    ORV_LAYOUT_ROW(Titre, nbOfSplits, short),        ORV_LAYOUT_PART(Titre, splits[0].date, CPDate),
    ORV_LAYOUT_PART(Titre, splits[0].from, short),   ORV_LAYOUT_PART(Titre, splits[0].to, short),
    ORV_LAYOUT_PART(Titre, splits[1].date, CPDate),  ORV_LAYOUT_PART(Titre, splits[1].from, short),
    ORV_LAYOUT_PART(Titre, splits[1].to, short),     ORV_LAYOUT_PART(Titre, splits[2].date, CPDate),
    ORV_LAYOUT_PART(Titre, splits[2].from, short),   ORV_LAYOUT_PART(Titre, splits[2].to, short),
    ORV_LAYOUT_PART(Titre, splits[3].date, CPDate),  ORV_LAYOUT_PART(Titre, splits[3].from, short),
    ORV_LAYOUT_PART(Titre, splits[3].to, short),     ORV_LAYOUT_PART(Titre, splits[4].date, CPDate),
    ORV_LAYOUT_PART(Titre, splits[4].from, short),   ORV_LAYOUT_PART(Titre, splits[4].to, short),
    ORV_LAYOUT_PART(Titre, splits[5].date, CPDate),  ORV_LAYOUT_PART(Titre, splits[5].from, short),
    ORV_LAYOUT_PART(Titre, splits[5].to, short),     ORV_LAYOUT_PART(Titre, splits[6].date, CPDate),
    ORV_LAYOUT_PART(Titre, splits[6].from, short),   ORV_LAYOUT_PART(Titre, splits[6].to, short),
    ORV_LAYOUT_PART(Titre, splits[7].date, CPDate),  ORV_LAYOUT_PART(Titre, splits[7].from, short),
    ORV_LAYOUT_PART(Titre, splits[7].to, short),
};

// The quantite member is a Montant, whereas initialQuantity in Titre and quantity in Operation are
// numeric. A quantity taken from those records has to be converted before it is stored here.
constexpr ORVLayoutRow kTitreFiscDataRows[] = {
    ORV_LAYOUT_ROW(TitreFiscData, date, CPDate),
    ORV_LAYOUT_ROW(TitreFiscData, quantite, Montant),
    ORV_LAYOUT_ROW(TitreFiscData, montant, Montant),
};

// Values and their qualifiers stand in pairs: montant with montantType, taux with tauxUnit, duree
// with dureeUnit, assurance with assuranceType. A duree of 2 therefore says nothing alone; it is
// two of whatever dureeUnit names. Code that changes one half of a pair has to look at the other.
constexpr ORVLayoutRow kPlacementEmpruntRows[] = {
    ORV_LAYOUT_ROW(PlacementEmprunt, type, PlacementEmpruntType),
    ORV_LAYOUT_ROW(PlacementEmprunt, montant, Montant),
    ORV_LAYOUT_ROW(PlacementEmprunt, montantType, PlacementMontantType),
    ORV_LAYOUT_ROW(PlacementEmprunt, taux, numeric),
    ORV_LAYOUT_ROW(PlacementEmprunt, tauxUnit, TimeUnit),
    ORV_LAYOUT_ROW(PlacementEmprunt, duree, std::int32_t),
    ORV_LAYOUT_ROW(PlacementEmprunt, dureeUnit, TimeUnit),
    ORV_LAYOUT_ROW(PlacementEmprunt, frais, Montant),
    ORV_LAYOUT_ROW(PlacementEmprunt, assurance, numeric),
    ORV_LAYOUT_ROW(PlacementEmprunt, assuranceType, AssuranceEmpruntType),
    ORV_LAYOUT_ROW(PlacementEmprunt, resultat, Montant),
};

// The ten members from next to number are the same as in OperationAuto, with the same types and
// order. Their offsets differ, because three other members come first here, so the shared run
// cannot be read by treating one record as the other. The amount is text here too.
constexpr ORVLayoutRow kSimulationRows[] = {
    ORV_LAYOUT_ROW(Simulation, type, TresorSimuDataType),
    ORV_LAYOUT_ROW(Simulation, enabled, Boolean),
    ORV_LAYOUT_ROW(Simulation, resID, CPResID),
    ORV_LAYOUT_ROW(Simulation, next, CPDate),
    ORV_LAYOUT_ROW(Simulation, nextDay, unsigned short),
    ORV_LAYOUT_ROW(Simulation, periode, short),
    ORV_LAYOUT_ROW(Simulation, periodeUnit, TimeUnit),
    ORV_LAYOUT_ROW(Simulation, monthFilter, AutoMonthFilter),
    ORV_LAYOUT_ROW(Simulation, hasDateLimit, Boolean),
    ORV_LAYOUT_ROW(Simulation, dateLimit, CPDate),
    ORV_LAYOUT_ROW(Simulation, hasNbrLimit, Boolean),
    ORV_LAYOUT_ROW(Simulation, numberLimit, short),
    ORV_LAYOUT_ROW(Simulation, number, short),
    ORV_LAYOUT_ROW(Simulation, libelle, Str255),
    ORV_LAYOUT_ROW(Simulation, debCred, MontantType),
    ORV_LAYOUT_ROW(Simulation, montant, Str255),
    ORV_LAYOUT_ROW(Simulation, placementEmpruntID, CPResID),
};

// The pointe member is a Boolean here, while Operation records its state in an OpStatus. The month
// again has its own type, LibMinitelMonth. The remaining ids are CPResIDs that name a mode, a
// category and so on by id and hold none of their data.
constexpr ORVLayoutRow kLibelleTelematiqueRows[] = {
    ORV_LAYOUT_ROW(LibelleTelematique, libelle, Str255),       ORV_LAYOUT_ROW(LibelleTelematique, mode, CPResID),
    ORV_LAYOUT_ROW(LibelleTelematique, mois, LibMinitelMonth), ORV_LAYOUT_ROW(LibelleTelematique, categorie, CPResID),
    ORV_LAYOUT_ROW(LibelleTelematique, pointe, Boolean),       ORV_LAYOUT_ROW(LibelleTelematique, tva, CPResID),
    ORV_LAYOUT_ROW(LibelleTelematique, tiers, CPResID),        ORV_LAYOUT_ROW(LibelleTelematique, affaire, CPResID),
    ORV_LAYOUT_ROW(LibelleTelematique, affectation, CPResID),
};

// The account number comes before the colour here, the reverse of Categorie, where colorID is
// declared first. The rows have to keep this order even though the two records hold alike members.
constexpr ORVLayoutRow kUserCatFamilyRows[] = {
    ORV_LAYOUT_ROW(UserCatFamily, noCompte, CPComptaNoCompte),
    ORV_LAYOUT_ROW(UserCatFamily, colorID, CPResID),
};

// The opening members up to the application versions match those of CompteInfos, with
// UserDataHeader as the header. The counters are wider than in that record. The display member is
// a whole ORVStdUserPrefs, whose own table gives its members; being last, it can grow without
// moving anything else in this record.
constexpr ORVLayoutRow kORVProUserPrefsRows[] = {
    ORV_LAYOUT_ROW(ORVProUserPrefs, header, UserDataHeader),
    ORV_LAYOUT_ROW(ORVProUserPrefs, fileVersion, FileVersion),
    ORV_LAYOUT_ROW(ORVProUserPrefs, creatorAppVersion, ApplicationVersion),
    ORV_LAYOUT_ROW(ORVProUserPrefs, modificationAppVersion, ApplicationVersion),
    ORV_LAYOUT_ROW(ORVProUserPrefs, autoIncrement, DataID),
    ORV_LAYOUT_ROW(ORVProUserPrefs, nbOfFactures, std::uint32_t),
    ORV_LAYOUT_ROW(ORVProUserPrefs, historiqueDate, CPDate),
    ORV_LAYOUT_ROW(ORVProUserPrefs, historiqueOffset, CPDataSize),
    ORV_LAYOUT_ROW(ORVProUserPrefs, reload, Boolean),
    ORV_LAYOUT_ROW(ORVProUserPrefs, lastReloadDate, CPDate),
    ORV_LAYOUT_ROW(ORVProUserPrefs, mark, std::uint32_t),
    ORV_LAYOUT_ROW(ORVProUserPrefs, crypt, CPCryptStringVersion),
    ORV_LAYOUT_ROW(ORVProUserPrefs, passWord, Str255),
    ORV_LAYOUT_ROW(ORVProUserPrefs, display, ORVStdUserPrefs),
};

// The five params are separate Str255 members of 256 bytes each, 1,280 in all, so param5 starts
// 1,024 bytes after param1. As they are not an array in the record, they get five rows and not one
// array row.
constexpr ORVLayoutRow kORVExternLinkRows[] = {
    ORV_LAYOUT_ROW(ORVExternLink, type, ORVExternLinkType),
    ORV_LAYOUT_ROW(ORVExternLink, options, std::int32_t),
    ORV_LAYOUT_ROW(ORVExternLink, linkOptions, std::int32_t),
    ORV_LAYOUT_ROW(ORVExternLink, param1, Str255),
    ORV_LAYOUT_ROW(ORVExternLink, param2, Str255),
    ORV_LAYOUT_ROW(ORVExternLink, param3, Str255),
    ORV_LAYOUT_ROW(ORVExternLink, param4, Str255),
    ORV_LAYOUT_ROW(ORVExternLink, param5, Str255),
    ORV_LAYOUT_ROW(ORVExternLink, crypt, CPCryptStringVersion),
    ORV_LAYOUT_ROW(ORVExternLink, password, Str255),
};

// The one member is a Str255, so the record is 256 bytes long and an id can have at most 255
// characters.
constexpr ORVLayoutRow kORVExternIDRows[] = {
    ORV_LAYOUT_ROW(ORVExternID, id, Str255),
};

// The notUsed1 and notUsed2 members have ordinary rows and so appear in the description. They also
// hold their places in the record: without notUsed2, formatEcritures could move forward. The
// account at the end is a whole CPComptaCompte, described among the nested records.
constexpr ORVLayoutRow kORVImportComptableInfosRows[] = {
    ORV_LAYOUT_ROW(ORVImportComptableInfos, notUsed1, Boolean),
    ORV_LAYOUT_ROW(ORVImportComptableInfos, formatPlan, CPPlanComptableFormat),
    ORV_LAYOUT_ROW(ORVImportComptableInfos, importExistingComptes, Boolean),
    ORV_LAYOUT_ROW(ORVImportComptableInfos, createTva, Boolean),
    ORV_LAYOUT_ROW(ORVImportComptableInfos, notUsed2, Boolean),
    ORV_LAYOUT_ROW(ORVImportComptableInfos, formatEcritures, CPImportComptaFormat),
    ORV_LAYOUT_ROW(ORVImportComptableInfos, compteBanque, CPComptaCompte),
};

// The record consists of one CPComptaCompte. That is a number of 15 bytes and a title of 256, so
// the account, and with it this record, takes 271 bytes.
constexpr ORVLayoutRow kORVVirementsInternesInfosRows[] = {
    ORV_LAYOUT_ROW(ORVVirementsInternesInfos, compte, CPComptaCompte),
};

// Seven of the members are whole CPComptaCompte records of 271 bytes, 1,897 bytes together, each
// with its own number and title. The four journals before them have a type of their own. Unlike in
// ORVImportComptableInfos, formatPlan comes after the accounts and not near the start, so the two
// tables cannot share rows.
constexpr ORVLayoutRow kORVExportComptableInfosRows[] = {
    ORV_LAYOUT_ROW(ORVExportComptableInfos, formatEcritures, CPExportComptaFormat),
    ORV_LAYOUT_ROW(ORVExportComptableInfos, exportSelection, Boolean),
    ORV_LAYOUT_ROW(ORVExportComptableInfos, exportFrom, CPDate),
    ORV_LAYOUT_ROW(ORVExportComptableInfos, exportUpto, CPDate),
    ORV_LAYOUT_ROW(ORVExportComptableInfos, exportAchatVente, Boolean),
    ORV_LAYOUT_ROW(ORVExportComptableInfos, exportBanque, Boolean),
    ORV_LAYOUT_ROW(ORVExportComptableInfos, journalAchat, CPComptaJournal),
    ORV_LAYOUT_ROW(ORVExportComptableInfos, journalVente, CPComptaJournal),
    ORV_LAYOUT_ROW(ORVExportComptableInfos, journalANBanque, CPComptaJournal),
    ORV_LAYOUT_ROW(ORVExportComptableInfos, journalOD, CPComptaJournal),
    ORV_LAYOUT_ROW(ORVExportComptableInfos, compteClient, CPComptaCompte),
    ORV_LAYOUT_ROW(ORVExportComptableInfos, compteFournisseur, CPComptaCompte),
    ORV_LAYOUT_ROW(ORVExportComptableInfos, compteBanque, CPComptaCompte),
    ORV_LAYOUT_ROW(ORVExportComptableInfos, compteCharges, CPComptaCompte),
    ORV_LAYOUT_ROW(ORVExportComptableInfos, compteProduits, CPComptaCompte),
    ORV_LAYOUT_ROW(ORVExportComptableInfos, compteTvaDeductible, CPComptaCompte),
    ORV_LAYOUT_ROW(ORVExportComptableInfos, compteTvaRecuperee, CPComptaCompte),
    ORV_LAYOUT_ROW(ORVExportComptableInfos, formatPlan, CPPlanComptableFormat),
    ORV_LAYOUT_ROW(ORVExportComptableInfos, whichComptes, ReportWhichComptes),
    ORV_LAYOUT_ROW(ORVExportComptableInfos, aNouveaux, ORVANouveauxMethod),
};

// The financial year is given by two CPDate members and not by an embedded PeriodRec. The four
// options at the end are separate Booleans, so any combination of them can be stored.
constexpr ORVLayoutRow kORVDossierComptableInfosRows[] = {
    ORV_LAYOUT_ROW(ORVDossierComptableInfos, debutExercice, CPDate),
    ORV_LAYOUT_ROW(ORVDossierComptableInfos, finExercice, CPDate),
    ORV_LAYOUT_ROW(ORVDossierComptableInfos, cabinet, Societe),
    ORV_LAYOUT_ROW(ORVDossierComptableInfos, comptable, NomComptable),
    ORV_LAYOUT_ROW(ORVDossierComptableInfos, optionLetter, Boolean),
    ORV_LAYOUT_ROW(ORVDossierComptableInfos, optionListePieces, Boolean),
    ORV_LAYOUT_ROW(ORVDossierComptableInfos, optionModificationsTVA, Boolean),
    ORV_LAYOUT_ROW(ORVDossierComptableInfos, optionEmployes, Boolean),
};

// The start debut, fin, whichComptes is shared by the report records for fees, categories, third
// parties, VAT and the account book. This one has nothing more, and ORVTiersReportInfos has the
// very same rows, yet the two are separate types with an entry each.
constexpr ORVLayoutRow kORVHonorairesReportInfosRows[] = {
    ORV_LAYOUT_ROW(ORVHonorairesReportInfos, debut, CPDate),
    ORV_LAYOUT_ROW(ORVHonorairesReportInfos, fin, CPDate),
    ORV_LAYOUT_ROW(ORVHonorairesReportInfos, whichComptes, ReportWhichComptes),
};

// Adds one switch, datePointage, behind the three common report members. Keeping additions at the
// end leaves the offsets of debut, fin and whichComptes the same as in the sibling records.
constexpr ORVLayoutRow kORVCategoriesReportInfosRows[] = {
    ORV_LAYOUT_ROW(ORVCategoriesReportInfos, debut, CPDate),
    ORV_LAYOUT_ROW(ORVCategoriesReportInfos, fin, CPDate),
    ORV_LAYOUT_ROW(ORVCategoriesReportInfos, whichComptes, ReportWhichComptes),
    ORV_LAYOUT_ROW(ORVCategoriesReportInfos, datePointage, Boolean),
};

constexpr ORVLayoutRow kORVTiersReportInfosRows[] = {
    ORV_LAYOUT_ROW(ORVTiersReportInfos, debut, CPDate),
    ORV_LAYOUT_ROW(ORVTiersReportInfos, fin, CPDate),
    ORV_LAYOUT_ROW(ORVTiersReportInfos, whichComptes, ReportWhichComptes),
};

// The added switch is sortByDateTva. It sits in the same position as datePointage in
// ORVCategoriesReportInfos, so the two records have alike layouts with a different meaning for the
// last member.
constexpr ORVLayoutRow kORVTVAReportInfosRows[] = {
    ORV_LAYOUT_ROW(ORVTVAReportInfos, debut, CPDate),
    ORV_LAYOUT_ROW(ORVTVAReportInfos, fin, CPDate),
    ORV_LAYOUT_ROW(ORVTVAReportInfos, whichComptes, ReportWhichComptes),
    ORV_LAYOUT_ROW(ORVTVAReportInfos, sortByDateTva, Boolean),
};

// A rate is described by three separate classifications, affectation, typeOfTaux and typeOfTVA,
// each with its own type. The oldCategorie member still has its row: whatever use it has, its
// bytes are part of the record and the members behind it depend on them.
constexpr ORVLayoutRow kTauxTVARows[] = {
    ORV_LAYOUT_ROW(TauxTVA, taux, numeric),
    ORV_LAYOUT_ROW(TauxTVA, oldCategorie, CPResID),
    ORV_LAYOUT_ROW(TauxTVA, affectation, AffectationTVA),
    ORV_LAYOUT_ROW(TauxTVA, typeOfTaux, TypeOfTauxTVA),
    ORV_LAYOUT_ROW(TauxTVA, typeOfTVA, TypeOfTVA),
    ORV_LAYOUT_ROW(TauxTVA, immobilisation, Boolean),
    ORV_LAYOUT_ROW(TauxTVA, noCompte, CPComptaNoCompte),
};

// The base and tax members come in pairs, baseN with tvaN and baseR with tvaR, and the _dom pairs
// repeat them further down. Near the end, achatPrestationCEE is marked as unwritten while the tax
// on it, tvaAchatPrestationCEE, has an ordinary row. The description therefore jumps by one
// Montant there, and that gap is intended.
constexpr ORVLayoutRow kDeclarationTVARows[] = {
    ORV_LAYOUT_ROW(DeclarationTVA, annee, CPYear),
    ORV_LAYOUT_ROW(DeclarationTVA, periode, short),
    ORV_LAYOUT_ROW(DeclarationTVA, ventes, Montant),
    ORV_LAYOUT_ROW(DeclarationTVA, acquisitionCEE, Montant),
    ORV_LAYOUT_ROW(DeclarationTVA, livraisonCEE, Montant),
    ORV_LAYOUT_ROW(DeclarationTVA, exportHorsCEE, Montant),
    ORV_LAYOUT_ROW(DeclarationTVA, baseN, Montant),
    ORV_LAYOUT_ROW(DeclarationTVA, tvaN, Montant),
    ORV_LAYOUT_ROW(DeclarationTVA, baseR, Montant),
    ORV_LAYOUT_ROW(DeclarationTVA, tvaR, Montant),
    ORV_LAYOUT_ROW(DeclarationTVA, tvaAcquisitionCEE, Montant),
    ORV_LAYOUT_ROW(DeclarationTVA, tvaDedImmo, Montant),
    ORV_LAYOUT_ROW(DeclarationTVA, tvaDed, Montant),
    ORV_LAYOUT_ROW(DeclarationTVA, tvaCredit, Montant),
    ORV_LAYOUT_ROW(DeclarationTVA, tvaDemandeRemboursement, Montant),
    ORV_LAYOUT_ROW(DeclarationTVA, tvaDue, Montant),
    ORV_LAYOUT_ROW(DeclarationTVA, tvaCreditAReporter, Montant),
    ORV_LAYOUT_ROW(DeclarationTVA, tvaAReverser, Montant),
    ORV_LAYOUT_ROW(DeclarationTVA, tvaReversee, Montant),
    ORV_LAYOUT_ROW(DeclarationTVA, tvaRemboursee, Montant),
    ORV_LAYOUT_ROW(DeclarationTVA, baseN_dom, Montant),
    ORV_LAYOUT_ROW(DeclarationTVA, tvaN_dom, Montant),
    ORV_LAYOUT_ROW(DeclarationTVA, baseR_dom, Montant),
    ORV_LAYOUT_ROW(DeclarationTVA, tvaR_dom, Montant),
    ORV_LAYOUT_ROW(DeclarationTVA, doNotReportEcart, Boolean),
    ORV_LAYOUT_UNWRITTEN(DeclarationTVA, achatPrestationCEE, Montant),
    ORV_LAYOUT_ROW(DeclarationTVA, tvaAchatPrestationCEE, Montant),
    ORV_LAYOUT_ROW(DeclarationTVA, autreOpNonImposable, Montant),
};

// UserTiers embeds this record twice, as facturation and as livraison, and ORV3UserDataAddressBloc
// once. A longer member here makes UserTiers grow by twice the difference.
constexpr ORVLayoutRow kFactureAddressRows[] = {
    ORV_LAYOUT_ROW(FactureAddress, societe, Societe),  ORV_LAYOUT_ROW(FactureAddress, nom, Nom),
    ORV_LAYOUT_ROW(FactureAddress, prenom, Prenom),    ORV_LAYOUT_ROW(FactureAddress, adresse1, Adresse),
    ORV_LAYOUT_ROW(FactureAddress, adresse2, Adresse), ORV_LAYOUT_ROW(FactureAddress, cp, CodePostal),
    ORV_LAYOUT_ROW(FactureAddress, ville, Ville),      ORV_LAYOUT_ROW(FactureAddress, pays, Pays),
};

// The livraison address takes its full space even when hasLivraison is false, so the members after
// it have fixed offsets. The bank details at the end use the same types as ORVCompteBanqueInfos
// but another order: here banqueBIC and banquePrefixIBAN come before the branch and account
// numbers. Copy between the two member by member, never as a block.
constexpr ORVLayoutRow kUserTiersRows[] = {
    ORV_LAYOUT_ROW(UserTiers, type, TypeOfTiers),
    ORV_LAYOUT_ROW(UserTiers, noCompte, CPComptaNoCompte),
    ORV_LAYOUT_ROW(UserTiers, objectif, Montant),
    ORV_LAYOUT_ROW(UserTiers, colorID, CPResID),
    ORV_LAYOUT_ROW(UserTiers, remise, short),
    ORV_LAYOUT_ROW(UserTiers, nii, CodeNII),
    ORV_LAYOUT_ROW(UserTiers, facturation, FactureAddress),
    ORV_LAYOUT_ROW(UserTiers, hasLivraison, Boolean),
    ORV_LAYOUT_ROW(UserTiers, livraison, FactureAddress),
    ORV_LAYOUT_ROW(UserTiers, honoraires, Boolean),
    ORV_LAYOUT_ROW(UserTiers, siren, CPSocieteNumeroSIREN),
    ORV_LAYOUT_ROW(UserTiers, etablissement, CPSocieteEtablissement),
    ORV_LAYOUT_ROW(UserTiers, externLinkID, CPResID),
    ORV_LAYOUT_ROW(UserTiers, personExternID, CPResID),
    ORV_LAYOUT_ROW(UserTiers, companyExternID, CPResID),
    ORV_LAYOUT_ROW(UserTiers, code, CPCodeTiers),
    ORV_LAYOUT_ROW(UserTiers, conditions, Str255),
    ORV_LAYOUT_ROW(UserTiers, genre, Genre),
    ORV_LAYOUT_ROW(UserTiers, nom, Nom),
    ORV_LAYOUT_ROW(UserTiers, prenom, Prenom),
    ORV_LAYOUT_ROW(UserTiers, telephone, Telephone),
    ORV_LAYOUT_ROW(UserTiers, portable, Telephone),
    ORV_LAYOUT_ROW(UserTiers, fax, Telephone),
    ORV_LAYOUT_ROW(UserTiers, email, Email),
    ORV_LAYOUT_ROW(UserTiers, web, WebURL),
    ORV_LAYOUT_ROW(UserTiers, banqueName, CPBanqueName),
    ORV_LAYOUT_ROW(UserTiers, banqueBIC, CPBanqueBIC),
    ORV_LAYOUT_ROW(UserTiers, banquePrefixIBAN, CPBanquePrefixIBAN),
    ORV_LAYOUT_ROW(UserTiers, banqueEtablissement, CPBanqueEtablissement),
    ORV_LAYOUT_ROW(UserTiers, banqueGuichet, CPBanqueGuichet),
    ORV_LAYOUT_ROW(UserTiers, banqueNoCompte, CPBanqueNumeroCompte),
    ORV_LAYOUT_ROW(UserTiers, banqueCleRIB, CPBanqueCleRIB),
    ORV_LAYOUT_ROW(UserTiers, generique, Boolean),
    ORV_LAYOUT_ROW(UserTiers, directoryID, CPResID),
    ORV_LAYOUT_ROW(UserTiers, numeroMandat, CPBanqueNumeroMandat),
    ORV_LAYOUT_ROW(UserTiers, dateMandat, CPDate),
};

// Has the same two rows as Affectation, objectif and colorID, but takes its offsets and size from
// UserAffaire.
constexpr ORVLayoutRow kUserAffaireRows[] = {
    ORV_LAYOUT_ROW(UserAffaire, objectif, Montant),
    ORV_LAYOUT_ROW(UserAffaire, colorID, CPResID),
};

// The reference has the type ReferenceArticle, the same as in LigneFacture, so a reference that
// fits an article also fits an invoice line. The two prices are apart, pu near the front and
// prixAchat behind the bar code.
constexpr ORVLayoutRow kArticleRows[] = {
    ORV_LAYOUT_ROW(Article, reference, ReferenceArticle),
    ORV_LAYOUT_ROW(Article, pu, Montant),
    ORV_LAYOUT_ROW(Article, tva, CPResID),
    ORV_LAYOUT_ROW(Article, categorie, CPResID),
    ORV_LAYOUT_ROW(Article, catalogue, Boolean),
    ORV_LAYOUT_ROW(Article, colorID, CPResID),
    ORV_LAYOUT_ROW(Article, codeBarre, CodeBarreArticle),
    ORV_LAYOUT_ROW(Article, prixAchat, Montant),
    ORV_LAYOUT_ROW(Article, ecoParticipation, Montant),
    ORV_LAYOUT_ROW(Article, decimalesQte, short),
};

// Quote, delivery note and invoice each have a date and a number in this one record: date_devis
// with no_devis, date_bl with no_bl, date with numero. There is room for three reminder dates,
// relance1 to relance3, whatever the short relances counts. The operation member is a 32-bit
// integer, wider than the unsigned short SousOperation uses for its operation.
constexpr ORVLayoutRow kFactureHeaderRows[] = {
    ORV_LAYOUT_ROW(FactureHeader, header, UserDataHeader),
    ORV_LAYOUT_ROW(FactureHeader, date, CPDate),
    ORV_LAYOUT_ROW(FactureHeader, numero, NumeroFacture),
    ORV_LAYOUT_ROW(FactureHeader, libelle, Libelle),
    ORV_LAYOUT_ROW(FactureHeader, reference, ReferenceFacture),
    ORV_LAYOUT_ROW(FactureHeader, client, CPResID),
    ORV_LAYOUT_ROW(FactureHeader, hasLivraison, Boolean),
    ORV_LAYOUT_ROW(FactureHeader, etat, EtatFacture),
    ORV_LAYOUT_ROW(FactureHeader, date_devis, CPDate),
    ORV_LAYOUT_ROW(FactureHeader, no_devis, NumeroDevis),
    ORV_LAYOUT_ROW(FactureHeader, date_bl, CPDate),
    ORV_LAYOUT_ROW(FactureHeader, no_bl, NumeroBonLivraison),
    ORV_LAYOUT_ROW(FactureHeader, devise, DeviseCode),
    ORV_LAYOUT_ROW(FactureHeader, total_ht, Montant),
    ORV_LAYOUT_ROW(FactureHeader, total_tva, Montant),
    ORV_LAYOUT_ROW(FactureHeader, total_ttc, Montant),
    ORV_LAYOUT_ROW(FactureHeader, modalite, ModaliteReglement),
    ORV_LAYOUT_ROW(FactureHeader, echeance, CPDate),
    ORV_LAYOUT_ROW(FactureHeader, solde, Montant),
    ORV_LAYOUT_ROW(FactureHeader, soldee, Boolean),
    ORV_LAYOUT_ROW(FactureHeader, relances, short),
    ORV_LAYOUT_ROW(FactureHeader, relance1, CPDate),
    ORV_LAYOUT_ROW(FactureHeader, relance2, CPDate),
    ORV_LAYOUT_ROW(FactureHeader, relance3, CPDate),
    ORV_LAYOUT_ROW(FactureHeader, compte, CPResID),
    ORV_LAYOUT_ROW(FactureHeader, operation, std::int32_t),
    ORV_LAYOUT_ROW(FactureHeader, mode, CPResID),
    ORV_LAYOUT_ROW(FactureHeader, prevu, Boolean),
    ORV_LAYOUT_ROW(FactureHeader, affaire, CPResID),
    ORV_LAYOUT_ROW(FactureHeader, mois, CPMonth),
    ORV_LAYOUT_ROW(FactureHeader, note, CPResID),
    ORV_LAYOUT_ROW(FactureHeader, pj, CPResID),
    ORV_LAYOUT_ROW(FactureHeader, affectation, CPResID),
    ORV_LAYOUT_ROW(FactureHeader, etatDevis, EtatDevis),
    ORV_LAYOUT_ROW(FactureHeader, precompte, Boolean),
    ORV_LAYOUT_ROW(FactureHeader, regimeTva, short),
};

// The line carries its own pu and ecoParticipation beside the article's id, so it has a price even
// without looking the article up. Its remise is numeric, while the remise of UserTiers is a short,
// so one cannot be stored as the other without a conversion.
constexpr ORVLayoutRow kLigneFactureRows[] = {
    ORV_LAYOUT_ROW(LigneFacture, header, UserDataHeader),
    ORV_LAYOUT_ROW(LigneFacture, facture, DataID),
    ORV_LAYOUT_ROW(LigneFacture, libelle, LibelleLigneFacture),
    ORV_LAYOUT_ROW(LigneFacture, reference, ReferenceArticle),
    ORV_LAYOUT_ROW(LigneFacture, article, CPResID),
    ORV_LAYOUT_ROW(LigneFacture, quantity, numeric),
    ORV_LAYOUT_ROW(LigneFacture, pu, Montant),
    ORV_LAYOUT_ROW(LigneFacture, remise, numeric),
    ORV_LAYOUT_ROW(LigneFacture, tauxTVA, CPResID),
    ORV_LAYOUT_ROW(LigneFacture, ecoParticipation, Montant),
};

// The four comments are separate members of one type, so they get four rows where an array would
// get one. ORV3UserDataExtraBloc embeds this record whole behind its header.
constexpr ORVLayoutRow kFactureExtraRows[] = {
    ORV_LAYOUT_ROW(FactureExtra, nii, CodeNII),
    ORV_LAYOUT_ROW(FactureExtra, commentaire1, CommentaireFacture),
    ORV_LAYOUT_ROW(FactureExtra, commentaire2, CommentaireFacture),
    ORV_LAYOUT_ROW(FactureExtra, commentaire3, CommentaireFacture),
    ORV_LAYOUT_ROW(FactureExtra, commentaire4, CommentaireFacture),
};

// Holds one rate with its two totals, so amounts at two different rates need two of these records.
// The rate is numeric and the totals are Montants.
constexpr ORVLayoutRow kFactureTVATotalRows[] = {
    ORV_LAYOUT_ROW(FactureTVATotal, taux, numeric),
    ORV_LAYOUT_ROW(FactureTVATotal, totalHT, Montant),
    ORV_LAYOUT_ROW(FactureTVATotal, totalTVA, Montant),
};

// The switch sortie is followed by the members it goes with, dateSortie and montantCession. They
// take up space for an asset that has not left too, so their content should be read together with
// the switch.
constexpr ORVLayoutRow kImmobilisationRows[] = {
    ORV_LAYOUT_ROW(Immobilisation, dateAchat, CPDate),        ORV_LAYOUT_ROW(Immobilisation, montantAchat, Montant),
    ORV_LAYOUT_ROW(Immobilisation, type, ImmobilisationType), ORV_LAYOUT_ROW(Immobilisation, duree, std::int32_t),
    ORV_LAYOUT_ROW(Immobilisation, pourcentagePro, numeric),  ORV_LAYOUT_ROW(Immobilisation, sortie, Boolean),
    ORV_LAYOUT_ROW(Immobilisation, dateSortie, CPDate),       ORV_LAYOUT_ROW(Immobilisation, montantCession, Montant),
    ORV_LAYOUT_ROW(Immobilisation, colorID, CPResID),         ORV_LAYOUT_ROW(Immobilisation, calcul360, Boolean),
};

// The toolBarPos and colors members are records of types Point and UserColors, for which there is
// no entry in kEntries; their rows are in kNestedOnly. ORVProUserPrefs embeds this whole record as
// its last member. The two decimal counts for quantities and results are separate from decimales.
constexpr ORVLayoutRow kORVStdUserPrefsRows[] = {
    ORV_LAYOUT_ROW(ORVStdUserPrefs, decimales, short),      ORV_LAYOUT_ROW(ORVStdUserPrefs, milliers, Boolean),
    ORV_LAYOUT_ROW(ORVStdUserPrefs, showToolBar, Boolean),  ORV_LAYOUT_ROW(ORVStdUserPrefs, toolBarPos, Point),
    ORV_LAYOUT_ROW(ORVStdUserPrefs, colors, UserColors),    ORV_LAYOUT_ROW(ORVStdUserPrefs, columnsSep, Boolean),
    ORV_LAYOUT_ROW(ORVStdUserPrefs, linesSep, Boolean),     ORV_LAYOUT_ROW(ORVStdUserPrefs, titresQtyDecimals, short),
    ORV_LAYOUT_ROW(ORVStdUserPrefs, resultDecimals, short), ORV_LAYOUT_ROW(ORVStdUserPrefs, linesListing, Boolean),
};

// Starts like the other report records, then adds type, an enumerated kind, where its siblings add
// a Boolean or nothing.
constexpr ORVLayoutRow kORVLivreComptesInfosRows[] = {
    ORV_LAYOUT_ROW(ORVLivreComptesInfos, debut, CPDate),
    ORV_LAYOUT_ROW(ORVLivreComptesInfos, fin, CPDate),
    ORV_LAYOUT_ROW(ORVLivreComptesInfos, whichComptes, ReportWhichComptes),
    ORV_LAYOUT_ROW(ORVLivreComptesInfos, type, ORVLivreComptesType),
};

// The record is just one id, but the id's type is worth stating: userFileRefId is a CPResID, so it
// names a stored item and holds neither a path nor a file name.
constexpr ORVLayoutRow kORVGlobalPrefsRows[] = {
    ORV_LAYOUT_ROW(ORVGlobalPrefs, userFileRefId, CPResID),
};

// The sort order has its own type, UserComptesSortOrder, and is not the Classement used by the
// operation list, so the values of the two settings are not interchangeable.
constexpr ORVLayoutRow kORVUserComptesPrefsRows[] = {
    ORV_LAYOUT_ROW(ORVUserComptesPrefs, devise, DeviseCode),
    ORV_LAYOUT_ROW(ORVUserComptesPrefs, sortOrder, UserComptesSortOrder),
};

// The names showValues and showValue differ by one letter and are two members with two rows;
// deleting one as a repeat would lose a setting. With Boolean one byte wide, as on the Mac, the
// seven members take seven bytes without padding.
constexpr ORVLayoutRow kORVGraphViewPrefsRows[] = {
    ORV_LAYOUT_ROW(ORVGraphViewPrefs, type, unsigned char),  ORV_LAYOUT_ROW(ORVGraphViewPrefs, color, unsigned char),
    ORV_LAYOUT_ROW(ORVGraphViewPrefs, showGrid, Boolean),    ORV_LAYOUT_ROW(ORVGraphViewPrefs, showLegend, Boolean),
    ORV_LAYOUT_ROW(ORVGraphViewPrefs, showValues, Boolean),  ORV_LAYOUT_ROW(ORVGraphViewPrefs, showValue, Boolean),
    ORV_LAYOUT_ROW(ORVGraphViewPrefs, showPerCent, Boolean),
};

// The sort settings are spread over the record: classement1 and rupture1 stand at the start, and
// the ascendant1 that goes with them near the end, so match them by their digit. The remiseInfos
// member is embedded whole, while the pointage values beside it are flat members.
constexpr ORVLayoutRow kORVCompteListPrefsRows[] = {
    ORV_LAYOUT_ROW(ORVCompteListPrefs, devise, DeviseCode),
    ORV_LAYOUT_ROW(ORVCompteListPrefs, classement1, Classement),
    ORV_LAYOUT_ROW(ORVCompteListPrefs, classement2, Classement),
    ORV_LAYOUT_ROW(ORVCompteListPrefs, rupture1, Boolean),
    ORV_LAYOUT_ROW(ORVCompteListPrefs, rupture2, Boolean),
    ORV_LAYOUT_ROW(ORVCompteListPrefs, colorMode, ColorMode),
    ORV_LAYOUT_ROW(ORVCompteListPrefs, showSoldes, Boolean),
    ORV_LAYOUT_ROW(ORVCompteListPrefs, soldesMode, short),
    ORV_LAYOUT_ROW(ORVCompteListPrefs, showTotaux, Boolean),
    ORV_LAYOUT_ROW(ORVCompteListPrefs, showMode, ListTotauxViewMode),
    ORV_LAYOUT_ROW(ORVCompteListPrefs, printFont, short),
    ORV_LAYOUT_ROW(ORVCompteListPrefs, printSize, short),
    ORV_LAYOUT_ROW(ORVCompteListPrefs, printTotaux, Boolean),
    ORV_LAYOUT_ROW(ORVCompteListPrefs, pointageRemoveOp, Boolean),
    ORV_LAYOUT_ROW(ORVCompteListPrefs, pointageKeepDate, Boolean),
    ORV_LAYOUT_ROW(ORVCompteListPrefs, pointageDate, CPDate),
    ORV_LAYOUT_ROW(ORVCompteListPrefs, pointageReleve, Releve),
    ORV_LAYOUT_ROW(ORVCompteListPrefs, remiseInfos, RemiseInfos),
    ORV_LAYOUT_ROW(ORVCompteListPrefs, clickMode, ListClickMode),
    ORV_LAYOUT_ROW(ORVCompteListPrefs, saisieRapide, Boolean),
    ORV_LAYOUT_ROW(ORVCompteListPrefs, controleDatePointage, Boolean),
    ORV_LAYOUT_ROW(ORVCompteListPrefs, displayGroups, Boolean),
    ORV_LAYOUT_ROW(ORVCompteListPrefs, ascendant1, Boolean),
    ORV_LAYOUT_ROW(ORVCompteListPrefs, ascendant2, Boolean),
    ORV_LAYOUT_ROW(ORVCompteListPrefs, dateParDefautPassee, Boolean),
};

// The rows for data describe a union, so these parts share storage and their offsets overlap. The
// quoted names are longer than the members: data.id is described as data.resID.resID, and
// data.budget.mois as data.month.month. Two stated types differ from the usual ones: year is an
// unsigned short, not CPYear, and quantity a double, not numeric.
constexpr ORVLayoutRow kORVCompteListGroupPrefRows[] = {
    ORV_LAYOUT_ROW(ORVCompteListGroupPref, classement, Classement),
    ORV_LAYOUT_ROW(ORVCompteListGroupPref, extended, Boolean),
    ORV_LAYOUT_PART_AS(ORVCompteListGroupPref, data.id, "data.resID.resID", CPResID),
    ORV_LAYOUT_PART_AS(ORVCompteListGroupPref, data.budget.mois, "data.month.month", CPMonth),
    ORV_LAYOUT_PART_AS(ORVCompteListGroupPref, data.budget.year, "data.month.year", unsigned short),
    ORV_LAYOUT_PART_AS(ORVCompteListGroupPref, data.status, "data.status.status", OpStatus),
    ORV_LAYOUT_PART_AS(ORVCompteListGroupPref, data.quantity, "data.quantity.quantity", double),
    ORV_LAYOUT_PART_AS(ORVCompteListGroupPref, data.devise, "data.devise.devise", DeviseCode),
    ORV_LAYOUT_PART_AS(ORVCompteListGroupPref, data.releve, "data.noReleve.noReleve", Releve),
    ORV_LAYOUT_PART_AS(ORVCompteListGroupPref, data.noCheque, "data.noCheque.noCheque", NoCheque),
};

// The same record once more with one row added, data.date, right after data.id. The other rows
// have to stay equal to those in the table above, since both describe the same bytes; a change to
// the record must be made twice.
constexpr ORVLayoutRow kORVCompteListGroupPrefWithDateRows[] = {
    ORV_LAYOUT_ROW(ORVCompteListGroupPref, classement, Classement),
    ORV_LAYOUT_ROW(ORVCompteListGroupPref, extended, Boolean),
    ORV_LAYOUT_PART_AS(ORVCompteListGroupPref, data.id, "data.resID.resID", CPResID),
    ORV_LAYOUT_PART_AS(ORVCompteListGroupPref, data.date, "data.date.date", CPDate),
    ORV_LAYOUT_PART_AS(ORVCompteListGroupPref, data.budget.mois, "data.month.month", CPMonth),
    ORV_LAYOUT_PART_AS(ORVCompteListGroupPref, data.budget.year, "data.month.year", unsigned short),
    ORV_LAYOUT_PART_AS(ORVCompteListGroupPref, data.status, "data.status.status", OpStatus),
    ORV_LAYOUT_PART_AS(ORVCompteListGroupPref, data.quantity, "data.quantity.quantity", double),
    ORV_LAYOUT_PART_AS(ORVCompteListGroupPref, data.devise, "data.devise.devise", DeviseCode),
    ORV_LAYOUT_PART_AS(ORVCompteListGroupPref, data.releve, "data.noReleve.noReleve", Releve),
    ORV_LAYOUT_PART_AS(ORVCompteListGroupPref, data.noCheque, "data.noCheque.noCheque", NoCheque),
};

// The alternatives op, sousOp and group each have an OpRefnum called op, and op and group have the
// same two members. As they lie in one union, the rows overlap, and the type member in front is
// the only one outside of it.
constexpr ORVLayoutRow kListDataItemRows[] = {
    ORV_LAYOUT_ROW(ListDataItem, type, ListDataType),
    ORV_LAYOUT_PART(ListDataItem, data.op.op, OpRefnum),
    ORV_LAYOUT_PART(ListDataItem, data.op.extended, Boolean),
    ORV_LAYOUT_PART(ListDataItem, data.sousOp.op, OpRefnum),
    ORV_LAYOUT_PART(ListDataItem, data.sousOp.sousOp, OpRefnum),
    ORV_LAYOUT_PART(ListDataItem, data.group.op, OpRefnum),
    ORV_LAYOUT_PART(ListDataItem, data.group.extended, Boolean),
};

// The eight members from devise to period recur in the same order in the filter, allocation,
// cross-table, budget, third-party, affair and TdB settings. Some of those records add a member at
// the end. Inserting one in the middle would break the match between them.
constexpr ORVLayoutRow kORVCompteBilanPrefsRows[] = {
    ORV_LAYOUT_ROW(ORVCompteBilanPrefs, devise, DeviseCode),
    ORV_LAYOUT_ROW(ORVCompteBilanPrefs, showPrevu, Boolean),
    ORV_LAYOUT_ROW(ORVCompteBilanPrefs, showEngage, Boolean),
    ORV_LAYOUT_ROW(ORVCompteBilanPrefs, showPointe, Boolean),
    ORV_LAYOUT_ROW(ORVCompteBilanPrefs, showCumul, Boolean),
    ORV_LAYOUT_ROW(ORVCompteBilanPrefs, showObjectifs, Boolean),
    ORV_LAYOUT_ROW(ORVCompteBilanPrefs, displayMode, short),
    ORV_LAYOUT_ROW(ORVCompteBilanPrefs, period, PeriodRec),
};

// The common eight members are followed by setID. Each row names ORVCompteFiltresPrefs and not
// ORVCompteBilanPrefs, so the offsets are taken from this record even where the members are alike.
constexpr ORVLayoutRow kORVCompteFiltresPrefsRows[] = {
    ORV_LAYOUT_ROW(ORVCompteFiltresPrefs, devise, DeviseCode),
    ORV_LAYOUT_ROW(ORVCompteFiltresPrefs, showPrevu, Boolean),
    ORV_LAYOUT_ROW(ORVCompteFiltresPrefs, showEngage, Boolean),
    ORV_LAYOUT_ROW(ORVCompteFiltresPrefs, showPointe, Boolean),
    ORV_LAYOUT_ROW(ORVCompteFiltresPrefs, showCumul, Boolean),
    ORV_LAYOUT_ROW(ORVCompteFiltresPrefs, showObjectifs, Boolean),
    ORV_LAYOUT_ROW(ORVCompteFiltresPrefs, displayMode, short),
    ORV_LAYOUT_ROW(ORVCompteFiltresPrefs, period, PeriodRec),
    ORV_LAYOUT_ROW(ORVCompteFiltresPrefs, setID, CPResID),
};

// Departs from the common run after showPointe: showFisc and autoUpdate stand where the others
// have showCumul and showObjectifs, and there is no displayMode. The period comes last, behind the
// file reference, so it has to be looked up by name and not by its position.
constexpr ORVLayoutRow kORVCompteTitresPrefsRows[] = {
    ORV_LAYOUT_ROW(ORVCompteTitresPrefs, devise, DeviseCode),
    ORV_LAYOUT_ROW(ORVCompteTitresPrefs, showPrevu, Boolean),
    ORV_LAYOUT_ROW(ORVCompteTitresPrefs, showEngage, Boolean),
    ORV_LAYOUT_ROW(ORVCompteTitresPrefs, showPointe, Boolean),
    ORV_LAYOUT_ROW(ORVCompteTitresPrefs, showFisc, Boolean),
    ORV_LAYOUT_ROW(ORVCompteTitresPrefs, autoUpdate, Boolean),
    ORV_LAYOUT_ROW(ORVCompteTitresPrefs, autoFileRefID, CPResID),
    ORV_LAYOUT_ROW(ORVCompteTitresPrefs, period, PeriodRec),
};

// The period lies in the middle here, between the zoom values and the grid switch. The simulation
// settings at the end are a switch, a short offset and a date, three separate members, so changing
// simuOffset does not by itself change simuDate.
constexpr ORVLayoutRow kORVCompteTresorPrefsRows[] = {
    ORV_LAYOUT_ROW(ORVCompteTresorPrefs, devise, DeviseCode),
    ORV_LAYOUT_ROW(ORVCompteTresorPrefs, showPrevu, Boolean),
    ORV_LAYOUT_ROW(ORVCompteTresorPrefs, showEngage, Boolean),
    ORV_LAYOUT_ROW(ORVCompteTresorPrefs, showPointe, Boolean),
    ORV_LAYOUT_ROW(ORVCompteTresorPrefs, horizZoom, short),
    ORV_LAYOUT_ROW(ORVCompteTresorPrefs, vertZoom, short),
    ORV_LAYOUT_ROW(ORVCompteTresorPrefs, period, PeriodRec),
    ORV_LAYOUT_ROW(ORVCompteTresorPrefs, showGrid, Boolean),
    ORV_LAYOUT_ROW(ORVCompteTresorPrefs, showSimulation, Boolean),
    ORV_LAYOUT_ROW(ORVCompteTresorPrefs, simuOffset, short),
    ORV_LAYOUT_ROW(ORVCompteTresorPrefs, simuDate, CPDate),
};

constexpr ORVLayoutRow kORVCompteNotesPrefsRows[] = {
    ORV_LAYOUT_ROW(ORVCompteNotesPrefs, defaultNote, CPResID),
};

// Has no currency member, unlike the other account views around it; it opens with an amount and a
// date. The sort members have the same types as in ORVCompteListPrefs, Classement and Boolean, and
// here too the ascendant pair is separated from the classement pair, with colorMode between them.
constexpr ORVLayoutRow kORVCompteInternetPrefsRows[] = {
    ORV_LAYOUT_ROW(ORVCompteInternetPrefs, solde, Montant),
    ORV_LAYOUT_ROW(ORVCompteInternetPrefs, date, CPDate),
    ORV_LAYOUT_ROW(ORVCompteInternetPrefs, showPrevu, Boolean),
    ORV_LAYOUT_ROW(ORVCompteInternetPrefs, defaultActionPointer, Boolean),
    ORV_LAYOUT_ROW(ORVCompteInternetPrefs, deleteAfterDater, Boolean),
    ORV_LAYOUT_ROW(ORVCompteInternetPrefs, encoursMode, CPResID),
    ORV_LAYOUT_ROW(ORVCompteInternetPrefs, importDate, CPDate),
    ORV_LAYOUT_ROW(ORVCompteInternetPrefs, askImportSolde, Boolean),
    ORV_LAYOUT_ROW(ORVCompteInternetPrefs, deleteImportFile, Boolean),
    ORV_LAYOUT_ROW(ORVCompteInternetPrefs, scriptAliasId, CPResID),
    ORV_LAYOUT_ROW(ORVCompteInternetPrefs, dividerPos, short),
    ORV_LAYOUT_ROW(ORVCompteInternetPrefs, classement1, Classement),
    ORV_LAYOUT_ROW(ORVCompteInternetPrefs, classement2, Classement),
    ORV_LAYOUT_ROW(ORVCompteInternetPrefs, colorMode, ColorMode),
    ORV_LAYOUT_ROW(ORVCompteInternetPrefs, ascendant1, Boolean),
    ORV_LAYOUT_ROW(ORVCompteInternetPrefs, ascendant2, Boolean),
    ORV_LAYOUT_ROW(ORVCompteInternetPrefs, americanDates, Boolean),
};

constexpr ORVLayoutRow kORVCompteRelevesPrefsRows[] = {
    ORV_LAYOUT_ROW(ORVCompteRelevesPrefs, devise, DeviseCode),
};

// Adds display_ttc behind the eight common members. ORVCompteBilanCroisePrefs, ORVUserTiersPrefs
// and ORVUserAffairesPrefs have the same nine rows, each in its own table.
constexpr ORVLayoutRow kORVCompteAffectationsPrefsRows[] = {
    ORV_LAYOUT_ROW(ORVCompteAffectationsPrefs, devise, DeviseCode),
    ORV_LAYOUT_ROW(ORVCompteAffectationsPrefs, showPrevu, Boolean),
    ORV_LAYOUT_ROW(ORVCompteAffectationsPrefs, showEngage, Boolean),
    ORV_LAYOUT_ROW(ORVCompteAffectationsPrefs, showPointe, Boolean),
    ORV_LAYOUT_ROW(ORVCompteAffectationsPrefs, showCumul, Boolean),
    ORV_LAYOUT_ROW(ORVCompteAffectationsPrefs, showObjectifs, Boolean),
    ORV_LAYOUT_ROW(ORVCompteAffectationsPrefs, displayMode, short),
    ORV_LAYOUT_ROW(ORVCompteAffectationsPrefs, period, PeriodRec),
    ORV_LAYOUT_ROW(ORVCompteAffectationsPrefs, display_ttc, Boolean),
};

// Same rows as the allocation settings, but a record of its own with its own entry. An added
// setting here needs no change there.
constexpr ORVLayoutRow kORVCompteBilanCroisePrefsRows[] = {
    ORV_LAYOUT_ROW(ORVCompteBilanCroisePrefs, devise, DeviseCode),
    ORV_LAYOUT_ROW(ORVCompteBilanCroisePrefs, showPrevu, Boolean),
    ORV_LAYOUT_ROW(ORVCompteBilanCroisePrefs, showEngage, Boolean),
    ORV_LAYOUT_ROW(ORVCompteBilanCroisePrefs, showPointe, Boolean),
    ORV_LAYOUT_ROW(ORVCompteBilanCroisePrefs, showCumul, Boolean),
    ORV_LAYOUT_ROW(ORVCompteBilanCroisePrefs, showObjectifs, Boolean),
    ORV_LAYOUT_ROW(ORVCompteBilanCroisePrefs, displayMode, short),
    ORV_LAYOUT_ROW(ORVCompteBilanCroisePrefs, period, PeriodRec),
    ORV_LAYOUT_ROW(ORVCompteBilanCroisePrefs, display_ttc, Boolean),
};

// Wraps one ORVUserAddress and adds nothing, so the address starts at offset 0 and its table gives
// the members. The wrapper still needs its own entry, as the description lists records by type
// name.
constexpr ORVLayoutRow kORVUserAddressPrefsRows[] = {
    ORV_LAYOUT_ROW(ORVUserAddressPrefs, userAddress, ORVUserAddress),
};

// The delay is a 32-bit number and its type says nothing about the unit, so the code that computes
// nextDate from it has to be read before either is changed. ORVUserSendSoldesPrefs stores its
// emailDelay as a short.
constexpr ORVLayoutRow kORVUserBackupPrefsRows[] = {
    ORV_LAYOUT_ROW(ORVUserBackupPrefs, enabled, Boolean),
    ORV_LAYOUT_ROW(ORVUserBackupPrefs, nextDate, CPDate),
    ORV_LAYOUT_ROW(ORVUserBackupPrefs, delay, std::uint32_t),
};

// The display member is a short and not an enumerated type, so the table gives no hint of which
// values are valid.
constexpr ORVLayoutRow kORVUserSoldesPrefsRows[] = {
    ORV_LAYOUT_ROW(ORVUserSoldesPrefs, devise, DeviseCode),
    ORV_LAYOUT_ROW(ORVUserSoldesPrefs, display, short),
};

// Exactly the eight common members and nothing more, like ORVCompteBilanPrefs and ORVUserTdBPrefs.
// The rows are written two to a line here, and reading order is still left to right, then down.
constexpr ORVLayoutRow kORVUserBudgetPrefsRows[] = {
    ORV_LAYOUT_ROW(ORVUserBudgetPrefs, devise, DeviseCode),  ORV_LAYOUT_ROW(ORVUserBudgetPrefs, showPrevu, Boolean),
    ORV_LAYOUT_ROW(ORVUserBudgetPrefs, showEngage, Boolean), ORV_LAYOUT_ROW(ORVUserBudgetPrefs, showPointe, Boolean),
    ORV_LAYOUT_ROW(ORVUserBudgetPrefs, showCumul, Boolean),  ORV_LAYOUT_ROW(ORVUserBudgetPrefs, showObjectifs, Boolean),
    ORV_LAYOUT_ROW(ORVUserBudgetPrefs, displayMode, short),  ORV_LAYOUT_ROW(ORVUserBudgetPrefs, period, PeriodRec),
};

// Four thresholds, for a positive or negative operation and a positive or negative balance, each a
// Boolean followed by its amount. Since the switch is separate, a threshold of zero can be told
// from no threshold. The amount keeps its bytes when the switch is off.
constexpr ORVLayoutRow kORVCompteEcheancierPrefsRows[] = {
    ORV_LAYOUT_ROW(ORVCompteEcheancierPrefs, hasSeuilOpPositif, Boolean),
    ORV_LAYOUT_ROW(ORVCompteEcheancierPrefs, seuilOpPositif, Montant),
    ORV_LAYOUT_ROW(ORVCompteEcheancierPrefs, hasSeuilOpNegatif, Boolean),
    ORV_LAYOUT_ROW(ORVCompteEcheancierPrefs, seuilOpNegatif, Montant),
    ORV_LAYOUT_ROW(ORVCompteEcheancierPrefs, hasSeuilSoldePositif, Boolean),
    ORV_LAYOUT_ROW(ORVCompteEcheancierPrefs, seuilSoldePositif, Montant),
    ORV_LAYOUT_ROW(ORVCompteEcheancierPrefs, hasSeuilSoldeNegatif, Boolean),
    ORV_LAYOUT_ROW(ORVCompteEcheancierPrefs, seuilSoldeNegatif, Montant),
};

constexpr ORVLayoutRow kORVUserEcheancierPrefsRows[] = {
    ORV_LAYOUT_ROW(ORVUserEcheancierPrefs, synchronize, Boolean),
};

// With a one-byte Boolean the name starts at offset 1, since a Str255 is made of bytes and needs
// no alignment; the record is then 257 bytes long.
constexpr ORVLayoutRow kORVUserSynchroiOSPrefsRows[] = {
    ORV_LAYOUT_ROW(ORVUserSynchroiOSPrefs, on, Boolean),
    ORV_LAYOUT_ROW(ORVUserSynchroiOSPrefs, groupe, Str255),
};

constexpr ORVLayoutRow kORVUserSynchroMobilePrefsRows[] = {
    ORV_LAYOUT_ROW(ORVUserSynchroMobilePrefs, pdaIndex, std::int32_t),
};

// The six change flags are added, modified and deleted, once for operations and once for
// sub-operations. Being Booleans, they say that such a change happened and not how many there were
// or which items were meant.
constexpr ORVLayoutRow kORVCompteSynchroMobilePrefsRows[] = {
    ORV_LAYOUT_ROW(ORVCompteSynchroMobilePrefs, synchronized, Boolean),
    ORV_LAYOUT_ROW(ORVCompteSynchroMobilePrefs, opAdded, Boolean),
    ORV_LAYOUT_ROW(ORVCompteSynchroMobilePrefs, opModified, Boolean),
    ORV_LAYOUT_ROW(ORVCompteSynchroMobilePrefs, opDeleted, Boolean),
    ORV_LAYOUT_ROW(ORVCompteSynchroMobilePrefs, sousOpAdded, Boolean),
    ORV_LAYOUT_ROW(ORVCompteSynchroMobilePrefs, sousOpModified, Boolean),
    ORV_LAYOUT_ROW(ORVCompteSynchroMobilePrefs, sousOpDeleted, Boolean),
};

// The column is a plain short, so the record does not name the table it counts in, and a change in
// column order changes what a stored value means.
constexpr ORVLayoutRow kORVDataViewerPrefsRows[] = {
    ORV_LAYOUT_ROW(ORVDataViewerPrefs, sortColumn, short),
    ORV_LAYOUT_ROW(ORVDataViewerPrefs, sortAscendant, Boolean),
};

// The encours amount and the showEncours switch are separate members, three places apart, so
// hiding the amount does not clear it. The frequence member has its own type, TypeDeclarationTVA,
// whereas periode in DeclarationTVA is a plain short.
constexpr ORVLayoutRow kORVUserCalculTVAPrefsRows[] = {
    ORV_LAYOUT_ROW(ORVUserCalculTVAPrefs, devise, DeviseCode),
    ORV_LAYOUT_ROW(ORVUserCalculTVAPrefs, tvaSurDebits, Boolean),
    ORV_LAYOUT_ROW(ORVUserCalculTVAPrefs, encours, Montant),
    ORV_LAYOUT_ROW(ORVUserCalculTVAPrefs, frequence, TypeDeclarationTVA),
    ORV_LAYOUT_ROW(ORVUserCalculTVAPrefs, showDeclarations, Boolean),
    ORV_LAYOUT_ROW(ORVUserCalculTVAPrefs, showEncours, Boolean),
    ORV_LAYOUT_ROW(ORVUserCalculTVAPrefs, previsionnel, Boolean),
    ORV_LAYOUT_ROW(ORVUserCalculTVAPrefs, dom, Boolean),
    ORV_LAYOUT_ROW(ORVUserCalculTVAPrefs, showTaux, Boolean),
};

// Nine rows laid out two to a line; the ninth, display_ttc, is the one added to the common eight.
// Since it is last, the offsets of the others do not depend on it.
constexpr ORVLayoutRow kORVUserTiersPrefsRows[] = {
    ORV_LAYOUT_ROW(ORVUserTiersPrefs, devise, DeviseCode),   ORV_LAYOUT_ROW(ORVUserTiersPrefs, showPrevu, Boolean),
    ORV_LAYOUT_ROW(ORVUserTiersPrefs, showEngage, Boolean),  ORV_LAYOUT_ROW(ORVUserTiersPrefs, showPointe, Boolean),
    ORV_LAYOUT_ROW(ORVUserTiersPrefs, showCumul, Boolean),   ORV_LAYOUT_ROW(ORVUserTiersPrefs, showObjectifs, Boolean),
    ORV_LAYOUT_ROW(ORVUserTiersPrefs, displayMode, short),   ORV_LAYOUT_ROW(ORVUserTiersPrefs, period, PeriodRec),
    ORV_LAYOUT_ROW(ORVUserTiersPrefs, display_ttc, Boolean),
};

// Matches ORVUserTiersPrefs row for row, written one to a line. The two records have separate
// tables so that either can gain a member alone.
constexpr ORVLayoutRow kORVUserAffairesPrefsRows[] = {
    ORV_LAYOUT_ROW(ORVUserAffairesPrefs, devise, DeviseCode),
    ORV_LAYOUT_ROW(ORVUserAffairesPrefs, showPrevu, Boolean),
    ORV_LAYOUT_ROW(ORVUserAffairesPrefs, showEngage, Boolean),
    ORV_LAYOUT_ROW(ORVUserAffairesPrefs, showPointe, Boolean),
    ORV_LAYOUT_ROW(ORVUserAffairesPrefs, showCumul, Boolean),
    ORV_LAYOUT_ROW(ORVUserAffairesPrefs, showObjectifs, Boolean),
    ORV_LAYOUT_ROW(ORVUserAffairesPrefs, displayMode, short),
    ORV_LAYOUT_ROW(ORVUserAffairesPrefs, period, PeriodRec),
    ORV_LAYOUT_ROW(ORVUserAffairesPrefs, display_ttc, Boolean),
};

// Only the end of the financial year is stored here, not its start; ORVDossierComptableInfos is
// the record that has both dates.
constexpr ORVLayoutRow kORVUserImmosPrefsRows[] = {
    ORV_LAYOUT_ROW(ORVUserImmosPrefs, devise, DeviseCode),
    ORV_LAYOUT_ROW(ORVUserImmosPrefs, finExercice, CPDate),
};

// The common eight members again with nothing added. When one of these parallel records changes,
// the tables for its siblings stay as they are, because each takes its offsets from its own type.
constexpr ORVLayoutRow kORVUserTdBPrefsRows[] = {
    ORV_LAYOUT_ROW(ORVUserTdBPrefs, devise, DeviseCode),  ORV_LAYOUT_ROW(ORVUserTdBPrefs, showPrevu, Boolean),
    ORV_LAYOUT_ROW(ORVUserTdBPrefs, showEngage, Boolean), ORV_LAYOUT_ROW(ORVUserTdBPrefs, showPointe, Boolean),
    ORV_LAYOUT_ROW(ORVUserTdBPrefs, showCumul, Boolean),  ORV_LAYOUT_ROW(ORVUserTdBPrefs, showObjectifs, Boolean),
    ORV_LAYOUT_ROW(ORVUserTdBPrefs, displayMode, short),  ORV_LAYOUT_ROW(ORVUserTdBPrefs, period, PeriodRec),
};

// The next number and its format come in three pairs, for quotes, delivery notes and invoices:
// nextNoDevis with formatNoDevis and so on. The two members whose names begin with old still have
// rows, because they still take space. Here colorMode is an unsigned char and not the ColorMode
// type of the operation list, and the ascendant pair is at the very end.
constexpr ORVLayoutRow kORVUserFacturesPrefsRows[] = {
    ORV_LAYOUT_ROW(ORVUserFacturesPrefs, devise, DeviseCode),
    ORV_LAYOUT_ROW(ORVUserFacturesPrefs, classement1, ClassementFactures),
    ORV_LAYOUT_ROW(ORVUserFacturesPrefs, classement2, ClassementFactures),
    ORV_LAYOUT_ROW(ORVUserFacturesPrefs, rupture1, Boolean),
    ORV_LAYOUT_ROW(ORVUserFacturesPrefs, rupture2, Boolean),
    ORV_LAYOUT_ROW(ORVUserFacturesPrefs, colorMode, unsigned char),
    ORV_LAYOUT_ROW(ORVUserFacturesPrefs, printFont, short),
    ORV_LAYOUT_ROW(ORVUserFacturesPrefs, printSize, short),
    ORV_LAYOUT_ROW(ORVUserFacturesPrefs, printRupture1, Boolean),
    ORV_LAYOUT_ROW(ORVUserFacturesPrefs, printRupture2, Boolean),
    ORV_LAYOUT_ROW(ORVUserFacturesPrefs, nextNoDevis, std::int32_t),
    ORV_LAYOUT_ROW(ORVUserFacturesPrefs, formatNoDevis, FormatNoFacture),
    ORV_LAYOUT_ROW(ORVUserFacturesPrefs, nextNoBL, std::int32_t),
    ORV_LAYOUT_ROW(ORVUserFacturesPrefs, formatNoBL, FormatNoFacture),
    ORV_LAYOUT_ROW(ORVUserFacturesPrefs, nextNoFacture, std::int32_t),
    ORV_LAYOUT_ROW(ORVUserFacturesPrefs, formatNoFacture, FormatNoFacture),
    ORV_LAYOUT_ROW(ORVUserFacturesPrefs, defaultCompte, CPResID),
    ORV_LAYOUT_ROW(ORVUserFacturesPrefs, oldDefaultPrevu, Boolean),
    ORV_LAYOUT_ROW(ORVUserFacturesPrefs, createOpPrevuSiBL, Boolean),
    ORV_LAYOUT_ROW(ORVUserFacturesPrefs, oldConvertEngageSiReglement, Boolean),
    ORV_LAYOUT_ROW(ORVUserFacturesPrefs, libelle1, LibelleCommentFacture),
    ORV_LAYOUT_ROW(ORVUserFacturesPrefs, libelle2, LibelleCommentFacture),
    ORV_LAYOUT_ROW(ORVUserFacturesPrefs, libelle3, LibelleCommentFacture),
    ORV_LAYOUT_ROW(ORVUserFacturesPrefs, libelle4, LibelleCommentFacture),
    ORV_LAYOUT_ROW(ORVUserFacturesPrefs, displayGroups, Boolean),
    ORV_LAYOUT_ROW(ORVUserFacturesPrefs, ascendant1, Boolean),
    ORV_LAYOUT_ROW(ORVUserFacturesPrefs, ascendant2, Boolean),
};

// Uses the same pairs of a 32-bit next number and a FormatNoFacture as the invoice settings, but
// numbered 1 to 3. A format1 belongs to next1, so both halves have to be moved together.
constexpr ORVLayoutRow kORVUserAchatsPrefsRows[] = {
    ORV_LAYOUT_ROW(ORVUserAchatsPrefs, next1, std::int32_t),
    ORV_LAYOUT_ROW(ORVUserAchatsPrefs, format1, FormatNoFacture),
    ORV_LAYOUT_ROW(ORVUserAchatsPrefs, next2, std::int32_t),
    ORV_LAYOUT_ROW(ORVUserAchatsPrefs, format2, FormatNoFacture),
    ORV_LAYOUT_ROW(ORVUserAchatsPrefs, next3, std::int32_t),
    ORV_LAYOUT_ROW(ORVUserAchatsPrefs, format3, FormatNoFacture),
};

// The order is turned round compared with the other views: the period comes first and the currency
// last. There is a showMoyenne switch and no showPrevu, showEngage or showPointe.
constexpr ORVLayoutRow kORVUserVentesParArticlesPrefsRows[] = {
    ORV_LAYOUT_ROW(ORVUserVentesParArticlesPrefs, period, PeriodRec),
    ORV_LAYOUT_ROW(ORVUserVentesParArticlesPrefs, displayMode, short),
    ORV_LAYOUT_ROW(ORVUserVentesParArticlesPrefs, showCumul, Boolean),
    ORV_LAYOUT_ROW(ORVUserVentesParArticlesPrefs, showMoyenne, Boolean),
    ORV_LAYOUT_ROW(ORVUserVentesParArticlesPrefs, devise, DeviseCode),
};

// Has the same five rows as the settings for sales by article, and the same reversed order. It
// remains a separate record with its own entry.
constexpr ORVLayoutRow kORVUserVentesParClientsPrefsRows[] = {
    ORV_LAYOUT_ROW(ORVUserVentesParClientsPrefs, period, PeriodRec),
    ORV_LAYOUT_ROW(ORVUserVentesParClientsPrefs, displayMode, short),
    ORV_LAYOUT_ROW(ORVUserVentesParClientsPrefs, showCumul, Boolean),
    ORV_LAYOUT_ROW(ORVUserVentesParClientsPrefs, showMoyenne, Boolean),
    ORV_LAYOUT_ROW(ORVUserVentesParClientsPrefs, devise, DeviseCode),
};

// The two Str255 members take 512 bytes, and divuIndex follows them. The two accounts at the end
// are given by CPResID, so the record refers to them and holds none of their data.
constexpr ORVLayoutRow kORVUserSiteMarchandPrefsRows[] = {
    ORV_LAYOUT_ROW(ORVUserSiteMarchandPrefs, divu, Boolean),
    ORV_LAYOUT_ROW(ORVUserSiteMarchandPrefs, divuWebSite, Str255),
    ORV_LAYOUT_ROW(ORVUserSiteMarchandPrefs, divuKey, Str255),
    ORV_LAYOUT_ROW(ORVUserSiteMarchandPrefs, divuIndex, std::int32_t),
    ORV_LAYOUT_ROW(ORVUserSiteMarchandPrefs, divuFactures, Boolean),
    ORV_LAYOUT_ROW(ORVUserSiteMarchandPrefs, divuComptePaypal, CPResID),
    ORV_LAYOUT_ROW(ORVUserSiteMarchandPrefs, divuCompteOgone, CPResID),
};

// The activity members are 32-bit integers, not Booleans, although prelevementLiberatoire and
// accre in the same record are Booleans. Stating Boolean for activiteCommerciale would describe
// one byte of four, so the types have to be taken from the declaration and not from the look of
// the name.
constexpr ORVLayoutRow kORVUserAutoEntActivitePrefsRows[] = {
    ORV_LAYOUT_ROW(ORVUserAutoEntActivitePrefs, dateCreation, CPDate),
    ORV_LAYOUT_ROW(ORVUserAutoEntActivitePrefs, activiteCommerciale, std::int32_t),
    ORV_LAYOUT_ROW(ORVUserAutoEntActivitePrefs, prestationServicesBIC, std::int32_t),
    ORV_LAYOUT_ROW(ORVUserAutoEntActivitePrefs, prestationServicesBNC, std::int32_t),
    ORV_LAYOUT_ROW(ORVUserAutoEntActivitePrefs, activiteLiberale, std::int32_t),
    ORV_LAYOUT_ROW(ORVUserAutoEntActivitePrefs, autre, std::int32_t),
    ORV_LAYOUT_ROW(ORVUserAutoEntActivitePrefs, nombrePart, numeric),
    ORV_LAYOUT_ROW(ORVUserAutoEntActivitePrefs, revenuReference, Montant),
    ORV_LAYOUT_ROW(ORVUserAutoEntActivitePrefs, prelevementLiberatoire, Boolean),
    ORV_LAYOUT_ROW(ORVUserAutoEntActivitePrefs, periodiciteDeclaration, std::int32_t),
    ORV_LAYOUT_ROW(ORVUserAutoEntActivitePrefs, formationProfessionnelle, std::int32_t),
    ORV_LAYOUT_ROW(ORVUserAutoEntActivitePrefs, accre, Boolean),
    ORV_LAYOUT_ROW(ORVUserAutoEntActivitePrefs, assuranceVieillesse, std::int32_t),
};

// The table has 45 rows, 43 of them doubles. The first 32 doubles take 256 bytes, so autoUpdate
// starts at offset 256, and eleven more doubles follow lastUpdate. That is why the CIPAV values of
// the three ACCRE groups are not with the others of their group but after the date. Moving them up
// to tidy the list would break the declaration order.
constexpr ORVLayoutRow kORVUserAutoEntBaremePrefsRows[] = {
    ORV_LAYOUT_ROW(ORVUserAutoEntBaremePrefs, caMaxiActiviteCommerciale, double),
    ORV_LAYOUT_ROW(ORVUserAutoEntBaremePrefs, caMaxiPrestationServicesBIC, double),
    ORV_LAYOUT_ROW(ORVUserAutoEntBaremePrefs, caMaxiPrestationServicesBNC, double),
    ORV_LAYOUT_ROW(ORVUserAutoEntBaremePrefs, caMaxiAutre1, double),
    ORV_LAYOUT_ROW(ORVUserAutoEntBaremePrefs, caMaxiAutre2, double),
    ORV_LAYOUT_ROW(ORVUserAutoEntBaremePrefs, cotSocActiviteCommerciale, double),
    ORV_LAYOUT_ROW(ORVUserAutoEntBaremePrefs, cotSocPrestationsServicesBIC, double),
    ORV_LAYOUT_ROW(ORVUserAutoEntBaremePrefs, cotSocPrestationsServicesBNC, double),
    ORV_LAYOUT_ROW(ORVUserAutoEntBaremePrefs, cotSocActiviteLiberaleRSI, double),
    ORV_LAYOUT_ROW(ORVUserAutoEntBaremePrefs, cotSocActiviteLiberaleCIPAV, double),
    ORV_LAYOUT_ROW(ORVUserAutoEntBaremePrefs, preLibActiviteCommerciale, double),
    ORV_LAYOUT_ROW(ORVUserAutoEntBaremePrefs, preLibPrestationsServicesBIC, double),
    ORV_LAYOUT_ROW(ORVUserAutoEntBaremePrefs, preLibPrestationsServicesBNC, double),
    ORV_LAYOUT_ROW(ORVUserAutoEntBaremePrefs, preLibActiviteLiberaleRSI, double),
    ORV_LAYOUT_ROW(ORVUserAutoEntBaremePrefs, preLibActiviteLiberaleCIPAV, double),
    ORV_LAYOUT_ROW(ORVUserAutoEntBaremePrefs, quotientFamilial, double),
    ORV_LAYOUT_ROW(ORVUserAutoEntBaremePrefs, cotSocACCRE1ActiviteCommerciale, double),
    ORV_LAYOUT_ROW(ORVUserAutoEntBaremePrefs, cotSocACCRE1PrestationsServicesBIC, double),
    ORV_LAYOUT_ROW(ORVUserAutoEntBaremePrefs, cotSocACCRE1PrestationsServicesBNC, double),
    ORV_LAYOUT_ROW(ORVUserAutoEntBaremePrefs, cotSocACCRE1ActiviteLiberaleRSI, double),
    ORV_LAYOUT_ROW(ORVUserAutoEntBaremePrefs, cotSocACCRE2ActiviteCommerciale, double),
    ORV_LAYOUT_ROW(ORVUserAutoEntBaremePrefs, cotSocACCRE2PrestationsServicesBIC, double),
    ORV_LAYOUT_ROW(ORVUserAutoEntBaremePrefs, cotSocACCRE2PrestationsServicesBNC, double),
    ORV_LAYOUT_ROW(ORVUserAutoEntBaremePrefs, cotSocACCRE2ActiviteLiberaleRSI, double),
    ORV_LAYOUT_ROW(ORVUserAutoEntBaremePrefs, cotSocACCRE3ActiviteCommerciale, double),
    ORV_LAYOUT_ROW(ORVUserAutoEntBaremePrefs, cotSocACCRE3PrestationsServicesBIC, double),
    ORV_LAYOUT_ROW(ORVUserAutoEntBaremePrefs, cotSocACCRE3PrestationsServicesBNC, double),
    ORV_LAYOUT_ROW(ORVUserAutoEntBaremePrefs, cotSocACCRE3ActiviteLiberaleRSI, double),
    ORV_LAYOUT_ROW(ORVUserAutoEntBaremePrefs, formationProCommercant, double),
    ORV_LAYOUT_ROW(ORVUserAutoEntBaremePrefs, formationProArtisanHorsAlsace, double),
    ORV_LAYOUT_ROW(ORVUserAutoEntBaremePrefs, formationProArtisanAlsace, double),
    ORV_LAYOUT_ROW(ORVUserAutoEntBaremePrefs, formationProLiberalRSI, double),
    ORV_LAYOUT_ROW(ORVUserAutoEntBaremePrefs, autoUpdate, Boolean),
    ORV_LAYOUT_ROW(ORVUserAutoEntBaremePrefs, lastUpdate, CPDate),
    ORV_LAYOUT_ROW(ORVUserAutoEntBaremePrefs, cotSocACCRE1ActiviteLiberaleCIPAV, double),
    ORV_LAYOUT_ROW(ORVUserAutoEntBaremePrefs, cotSocACCRE2ActiviteLiberaleCIPAV, double),
    ORV_LAYOUT_ROW(ORVUserAutoEntBaremePrefs, cotSocACCRE3ActiviteLiberaleCIPAV, double),
    ORV_LAYOUT_ROW(ORVUserAutoEntBaremePrefs, formationProLiberalCIPAV, double),
    ORV_LAYOUT_ROW(ORVUserAutoEntBaremePrefs, taxeFraisChambreActiviteCommerciale, double),
    ORV_LAYOUT_ROW(ORVUserAutoEntBaremePrefs, taxeFraisChambrePrestationsServicesBIC, double),
    ORV_LAYOUT_ROW(ORVUserAutoEntBaremePrefs, taxeFraisChambrePrestationsServicesBNC, double),
    ORV_LAYOUT_ROW(ORVUserAutoEntBaremePrefs, taxeFraisChambreActiviteLiberaleRSI, double),
    ORV_LAYOUT_ROW(ORVUserAutoEntBaremePrefs, taxeFraisChambreActiviteLiberaleCIPAV, double),
    ORV_LAYOUT_ROW(ORVUserAutoEntBaremePrefs, taxeFraisChambreArtisansAchatRevente, double),
    ORV_LAYOUT_ROW(ORVUserAutoEntBaremePrefs, taxeFraisChambreArtisansDoubleActivite, double),
};

// The three strings take 256 bytes each, 768 together, and follow the date. Their space does not
// depend on their length.
constexpr ORVLayoutRow kORVM6boutiquePrefsRows[] = {
    ORV_LAYOUT_ROW(ORVM6boutiquePrefs, lastUpdate, CPDate),
    ORV_LAYOUT_ROW(ORVM6boutiquePrefs, login, Str255),
    ORV_LAYOUT_ROW(ORVM6boutiquePrefs, password, Str255),
    ORV_LAYOUT_ROW(ORVM6boutiquePrefs, folderName, Str255),
};

// Both amounts are stored, each behind its currency, and firstToSecond is a separate switch. The
// result of a conversion is thus kept beside its input, and which of the two is the input depends
// on that switch.
constexpr ORVLayoutRow kORVEuroConverterPrefsRows[] = {
    ORV_LAYOUT_ROW(ORVEuroConverterPrefs, firstDevise, DeviseCode),
    ORV_LAYOUT_ROW(ORVEuroConverterPrefs, firstAmount, Montant),
    ORV_LAYOUT_ROW(ORVEuroConverterPrefs, secondDevise, DeviseCode),
    ORV_LAYOUT_ROW(ORVEuroConverterPrefs, secondAmount, Montant),
    ORV_LAYOUT_ROW(ORVEuroConverterPrefs, firstToSecond, Boolean),
};

// The settings come in groups by destination: email, address, task and phone. The last two rows
// are unwritten, so the description ends at taskUpdateAuto although the record goes on for a
// string and a Boolean. The described rows alone therefore do not add up to the record's size.
constexpr ORVLayoutRow kORVUserSendSoldesPrefsRows[] = {
    ORV_LAYOUT_ROW(ORVUserSendSoldesPrefs, sendMethod, ORVSendSoldesMethod),
    ORV_LAYOUT_ROW(ORVUserSendSoldesPrefs, email, Str255),
    ORV_LAYOUT_ROW(ORVUserSendSoldesPrefs, emailSMTP, Str255),
    ORV_LAYOUT_ROW(ORVUserSendSoldesPrefs, emailAuto, Boolean),
    ORV_LAYOUT_ROW(ORVUserSendSoldesPrefs, emailNextDate, CPDate),
    ORV_LAYOUT_ROW(ORVUserSendSoldesPrefs, emailDelay, short),
    ORV_LAYOUT_ROW(ORVUserSendSoldesPrefs, addressID, Str255),
    ORV_LAYOUT_ROW(ORVUserSendSoldesPrefs, addressUpdateAuto, Boolean),
    ORV_LAYOUT_ROW(ORVUserSendSoldesPrefs, taskID, Str255),
    ORV_LAYOUT_ROW(ORVUserSendSoldesPrefs, taskUpdateAuto, Boolean),
    ORV_LAYOUT_UNWRITTEN(ORVUserSendSoldesPrefs, phoneKey, Str255),
    ORV_LAYOUT_UNWRITTEN(ORVUserSendSoldesPrefs, phoneUpdateAuto, Boolean),
};

// A Mac Rect is four shorts, 8 bytes, so color starts at offset 8. The colour is one 32-bit
// integer here and not the RGBColor that UserColorItem uses.
constexpr ORVLayoutRow kORVSmallNoteInfosRows[] = {
    ORV_LAYOUT_ROW(ORVSmallNoteInfos, position, Rect),
    ORV_LAYOUT_ROW(ORVSmallNoteInfos, color, std::int32_t),
};

// The params array always has kNbrOfAccountUpdateParams slots, whatever paramsNbr holds, and the
// row takes its length from that constant, so a change of the constant reaches the description
// without an edit here. The login and password lie behind the array and move with it.
constexpr ORVLayoutRow kORVComptePointagePrefsRows[] = {
    ORV_LAYOUT_ROW(ORVComptePointagePrefs, type, PointageTelematiqueType),
    ORV_LAYOUT_ROW(ORVComptePointagePrefs, url, Str255),
    ORV_LAYOUT_ROW(ORVComptePointagePrefs, script, Str255),
    ORV_LAYOUT_ROW(ORVComptePointagePrefs, paramsNbr, short),
    ORV_LAYOUT_ARRAY(ORVComptePointagePrefs, params, kNbrOfAccountUpdateParams, Str255),
    ORV_LAYOUT_ROW(ORVComptePointagePrefs, login, Str255),
    ORV_LAYOUT_ROW(ORVComptePointagePrefs, crypt, CPCryptStringVersion),
    ORV_LAYOUT_ROW(ORVComptePointagePrefs, password, Str255),
};

// The linkID member is a 32-bit integer, while CompteInfos has a CPResID of the same name, so the
// two rows state different types on purpose. The three export switches are independent Booleans.
constexpr ORVLayoutRow kORVComptePalmPrefsRows[] = {
    ORV_LAYOUT_ROW(ORVComptePalmPrefs, enabled, Boolean),
    ORV_LAYOUT_ROW(ORVComptePalmPrefs, linkID, std::int32_t),
    ORV_LAYOUT_ROW(ORVComptePalmPrefs, lastUpdate, CPDate),
    ORV_LAYOUT_ROW(ORVComptePalmPrefs, userName, Str255),
    ORV_LAYOUT_ROW(ORVComptePalmPrefs, exportEnBanque, Boolean),
    ORV_LAYOUT_ROW(ORVComptePalmPrefs, exportReel, Boolean),
    ORV_LAYOUT_ROW(ORVComptePalmPrefs, exportFinal, Boolean),
};

// Month, year and category id together say what the item counts, and montant holds the six amounts
// of an ExtMontantSet. With categorie in the key, a month with three categories needs three items.
constexpr ORVLayoutRow kCatTotalItemRows[] = {
    ORV_LAYOUT_ROW(CatTotalItem, month, CPMonth),
    ORV_LAYOUT_ROW(CatTotalItem, year, CPYear),
    ORV_LAYOUT_ROW(CatTotalItem, categorie, CPResID),
    ORV_LAYOUT_ROW(CatTotalItem, montant, ExtMontantSet),
};

// Built like CatTotalItem with poste in place of categorie. The two have the same types in the
// same order, so nothing but the record's name tells which kind of id an item holds.
constexpr ORVLayoutRow kPosteTotalItemRows[] = {
    ORV_LAYOUT_ROW(PosteTotalItem, month, CPMonth),
    ORV_LAYOUT_ROW(PosteTotalItem, year, CPYear),
    ORV_LAYOUT_ROW(PosteTotalItem, poste, CPResID),
    ORV_LAYOUT_ROW(PosteTotalItem, montant, ExtMontantSet),
};

// Nine MontantSets of three amounts make 27 Montants. Quantities are stored as MontantSets as
// well, not as numeric, so a quantity has the same three states as the money beside it. Quantity
// and amount alternate up to solde, and plusValue stands alone at the end.
constexpr ORVLayoutRow kTitreTotalValuesRows[] = {
    ORV_LAYOUT_ROW(TitreTotalValues, quantiteInitiale, MontantSet),
    ORV_LAYOUT_ROW(TitreTotalValues, soldeInitial, MontantSet),
    ORV_LAYOUT_ROW(TitreTotalValues, quantiteAchetee, MontantSet),
    ORV_LAYOUT_ROW(TitreTotalValues, totalAchats, MontantSet),
    ORV_LAYOUT_ROW(TitreTotalValues, quantiteVendue, MontantSet),
    ORV_LAYOUT_ROW(TitreTotalValues, totalVentes, MontantSet),
    ORV_LAYOUT_ROW(TitreTotalValues, quantite, MontantSet),
    ORV_LAYOUT_ROW(TitreTotalValues, solde, MontantSet),
    ORV_LAYOUT_ROW(TitreTotalValues, plusValue, MontantSet),
};

// Embeds TitreTotalValues twice, for the period and for the whole, so an item holds 54 Montants
// behind its id. A member added to TitreTotalValues makes this record grow by twice that member.
constexpr ORVLayoutRow kTitreTotalItemRows[] = {
    ORV_LAYOUT_ROW(TitreTotalItem, titre, CPResID),
    ORV_LAYOUT_ROW(TitreTotalItem, period, TitreTotalValues),
    ORV_LAYOUT_ROW(TitreTotalItem, total, TitreTotalValues),
};

// Described for its own sake: the ORV3 tables below state CompteDataHeader as the type of their
// header rows. The six rows here are the same as in that record, in the same order.
constexpr ORVLayoutRow kORV3CompteDataHeaderRows[] = {
    ORV_LAYOUT_ROW(ORV3CompteDataHeader, marker, DataMarker),
    ORV_LAYOUT_ROW(ORV3CompteDataHeader, type, CompteFileDataType),
    ORV_LAYOUT_ROW(ORV3CompteDataHeader, deleted, Boolean),
    ORV_LAYOUT_ROW(ORV3CompteDataHeader, creation, CPDate),
    ORV_LAYOUT_ROW(ORV3CompteDataHeader, modification, CPDate),
    ORV_LAYOUT_ROW(ORV3CompteDataHeader, dataID, DataID),
};

// Holds the same 26 rows as CompteInfos, but with offsets taken from ORV3CompteInfos. The two are
// separate so that the current record can change while this layout stays put; do not replace one
// table by the other even while they agree.
constexpr ORVLayoutRow kORV3CompteInfosRows[] = {
    ORV_LAYOUT_ROW(ORV3CompteInfos, header, CompteDataHeader),
    ORV_LAYOUT_ROW(ORV3CompteInfos, fileVersion, FileVersion),
    ORV_LAYOUT_ROW(ORV3CompteInfos, creatorAppVersion, ApplicationVersion),
    ORV_LAYOUT_ROW(ORV3CompteInfos, modificationAppVersion, ApplicationVersion),
    ORV_LAYOUT_ROW(ORV3CompteInfos, crypt, CPCryptStringVersion),
    ORV_LAYOUT_ROW(ORV3CompteInfos, passWord, Str255),
    ORV_LAYOUT_ROW(ORV3CompteInfos, report, MontantSet),
    ORV_LAYOUT_ROW(ORV3CompteInfos, total, MontantSet),
    ORV_LAYOUT_ROW(ORV3CompteInfos, tvaTotaux, TvaMontant),
    ORV_LAYOUT_ROW(ORV3CompteInfos, autoIncrement, unsigned short),
    ORV_LAYOUT_ROW(ORV3CompteInfos, nbOfOperations, unsigned short),
    ORV_LAYOUT_ROW(ORV3CompteInfos, autoGenerate, Boolean),
    ORV_LAYOUT_ROW(ORV3CompteInfos, linked, Boolean),
    ORV_LAYOUT_ROW(ORV3CompteInfos, linkID, CPResID),
    ORV_LAYOUT_ROW(ORV3CompteInfos, compteTVA, Boolean),
    ORV_LAYOUT_ROW(ORV3CompteInfos, compteTitres, Boolean),
    ORV_LAYOUT_ROW(ORV3CompteInfos, historiqueDate, CPDate),
    ORV_LAYOUT_ROW(ORV3CompteInfos, historiqueOffset, CPDataSize),
    ORV_LAYOUT_ROW(ORV3CompteInfos, devise, DeviseCode),
    ORV_LAYOUT_ROW(ORV3CompteInfos, reload, Boolean),
    ORV_LAYOUT_ROW(ORV3CompteInfos, lastReloadDate, CPDate),
    ORV_LAYOUT_ROW(ORV3CompteInfos, reserved, std::uint32_t),
    ORV_LAYOUT_ROW(ORV3CompteInfos, converted, Boolean),
    ORV_LAYOUT_ROW(ORV3CompteInfos, typeOfCompte, ORVTypeOfCompte),
    ORV_LAYOUT_ROW(ORV3CompteInfos, lockDate, CPDate),
    ORV_LAYOUT_ROW(ORV3CompteInfos, compteNoPiece, Boolean),
};

// The same 34 rows as for Operation. The nested types, such as Montant, Libelle and
// CompteDataHeader, are shared with the current record, so a change of one of those types alters
// this layout too, even if ORV3Operation itself is left alone.
constexpr ORVLayoutRow kORV3OperationRows[] = {
    ORV_LAYOUT_ROW(ORV3Operation, header, CompteDataHeader),
    ORV_LAYOUT_ROW(ORV3Operation, date, CPDate),
    ORV_LAYOUT_ROW(ORV3Operation, libelle, Libelle),
    ORV_LAYOUT_ROW(ORV3Operation, fictive, Boolean),
    ORV_LAYOUT_ROW(ORV3Operation, montant, Montant),
    ORV_LAYOUT_ROW(ORV3Operation, tva, CPResID),
    ORV_LAYOUT_ROW(ORV3Operation, montantTva, Montant),
    ORV_LAYOUT_ROW(ORV3Operation, sousOpsNbr, short),
    ORV_LAYOUT_ROW(ORV3Operation, montantSousOp, Montant),
    ORV_LAYOUT_ROW(ORV3Operation, mode, CPResID),
    ORV_LAYOUT_ROW(ORV3Operation, noCheque, NoCheque),
    ORV_LAYOUT_ROW(ORV3Operation, categorie, CPResID),
    ORV_LAYOUT_ROW(ORV3Operation, mois, CPMonth),
    ORV_LAYOUT_ROW(ORV3Operation, status, OpStatus),
    ORV_LAYOUT_ROW(ORV3Operation, datePointe, CPDate),
    ORV_LAYOUT_ROW(ORV3Operation, releve, Releve),
    ORV_LAYOUT_ROW(ORV3Operation, isATitre, Boolean),
    ORV_LAYOUT_ROW(ORV3Operation, titre, CPResID),
    ORV_LAYOUT_ROW(ORV3Operation, quantity, numeric),
    ORV_LAYOUT_ROW(ORV3Operation, virementId, CPResID),
    ORV_LAYOUT_ROW(ORV3Operation, virementKey, VirementKey),
    ORV_LAYOUT_ROW(ORV3Operation, virementTargetKey, VirementKey),
    ORV_LAYOUT_ROW(ORV3Operation, note, CPResID),
    ORV_LAYOUT_ROW(ORV3Operation, pj, CPResID),
    ORV_LAYOUT_ROW(ORV3Operation, montantTvaSousOp, Montant),
    ORV_LAYOUT_ROW(ORV3Operation, tiers, CPResID),
    ORV_LAYOUT_ROW(ORV3Operation, affaire, CPResID),
    ORV_LAYOUT_ROW(ORV3Operation, deviseOrigine, DeviseCode),
    ORV_LAYOUT_ROW(ORV3Operation, montantOrigine, numeric),
    ORV_LAYOUT_ROW(ORV3Operation, facture, DataID),
    ORV_LAYOUT_ROW(ORV3Operation, affectation, CPResID),
    ORV_LAYOUT_ROW(ORV3Operation, automatique, CPResID),
    ORV_LAYOUT_ROW(ORV3Operation, noPiece, NumeroPiece),
    ORV_LAYOUT_ROW(ORV3Operation, pourcentagePerso, unsigned short),
};

// The same 17 rows as for SousOperation, again on shared nested types. Here as well the parent
// operation is an unsigned short.
constexpr ORVLayoutRow kORV3SousOperationRows[] = {
    ORV_LAYOUT_ROW(ORV3SousOperation, header, CompteDataHeader),
    ORV_LAYOUT_ROW(ORV3SousOperation, operation, unsigned short),
    ORV_LAYOUT_ROW(ORV3SousOperation, libelle, Libelle),
    ORV_LAYOUT_ROW(ORV3SousOperation, montant, Montant),
    ORV_LAYOUT_ROW(ORV3SousOperation, tva, CPResID),
    ORV_LAYOUT_ROW(ORV3SousOperation, montantTva, Montant),
    ORV_LAYOUT_ROW(ORV3SousOperation, categorie, CPResID),
    ORV_LAYOUT_ROW(ORV3SousOperation, mois, CPMonth),
    ORV_LAYOUT_ROW(ORV3SousOperation, pieceJointe, Boolean),
    ORV_LAYOUT_ROW(ORV3SousOperation, tiers, CPResID),
    ORV_LAYOUT_ROW(ORV3SousOperation, affaire, CPResID),
    ORV_LAYOUT_ROW(ORV3SousOperation, deviseOrigine, DeviseCode),
    ORV_LAYOUT_ROW(ORV3SousOperation, montantOrigine, numeric),
    ORV_LAYOUT_ROW(ORV3SousOperation, affectation, CPResID),
    ORV_LAYOUT_ROW(ORV3SousOperation, note, CPResID),
    ORV_LAYOUT_ROW(ORV3SousOperation, pj, CPResID),
    ORV_LAYOUT_ROW(ORV3SousOperation, pourcentagePerso, unsigned short),
};

// The third member is a 64-bit integer where the three blocs below have a record. An int64_t may
// need stricter alignment than those records, so the offset of data must not be taken as the place
// where extra, address or ligne begins; each table gives its own.
constexpr ORVLayoutRow kORV3UserDataItemBlocRows[] = {
    ORV_LAYOUT_ROW(ORV3UserDataItemBloc, header, UserDataHeader),
    ORV_LAYOUT_ROW(ORV3UserDataItemBloc, facture, DataID),
    ORV_LAYOUT_ROW(ORV3UserDataItemBloc, data, std::int64_t),
};

// Wraps a FactureExtra, whose five members are in its own table. The facture member says which
// invoice it belongs to, because FactureExtra itself has no such link.
constexpr ORVLayoutRow kORV3UserDataExtraBlocRows[] = {
    ORV_LAYOUT_ROW(ORV3UserDataExtraBloc, header, UserDataHeader),
    ORV_LAYOUT_ROW(ORV3UserDataExtraBloc, facture, DataID),
    ORV_LAYOUT_ROW(ORV3UserDataExtraBloc, extra, FactureExtra),
};

// A FactureAddress has no invoice id either, so the link is in the bloc around it. The rows do not
// say which of an invoice's addresses this is.
constexpr ORVLayoutRow kORV3UserDataAddressBlocRows[] = {
    ORV_LAYOUT_ROW(ORV3UserDataAddressBloc, header, UserDataHeader),
    ORV_LAYOUT_ROW(ORV3UserDataAddressBloc, facture, DataID),
    ORV_LAYOUT_ROW(ORV3UserDataAddressBloc, address, FactureAddress),
};

// LigneFacture already begins with a UserDataHeader and a facture id, so a bloc of this kind holds
// both twice, once outside and once inside ligne. Code that reads a header or an id from it has to
// be clear about which of the two it means.
constexpr ORVLayoutRow kORV3UserDataLigneBlocRows[] = {
    ORV_LAYOUT_ROW(ORV3UserDataLigneBloc, header, UserDataHeader),
    ORV_LAYOUT_ROW(ORV3UserDataLigneBloc, facture, DataID),
    ORV_LAYOUT_ROW(ORV3UserDataLigneBloc, ligne, LigneFacture),
};

// The list of described records, in an order of its own that is not always the order of the tables
// above: ORVExportComptableInfos comes before ORVVirementsInternesInfos here. Two names occur
// twice. CPFilesPackItem is listed with the same table both times, ORVCompteListGroupPref first
// without and then with its date row. A name therefore does not identify an entry, and the 133
// entries cover 131 different records.
constexpr ORVLayoutEntry kEntries[] = {
    ORV_LAYOUT_ENTRY(VariablesInfos),
    ORV_LAYOUT_ENTRY(CPSelectionParam),
    ORV_LAYOUT_ENTRY(CPSelectionListHeader),
    ORV_LAYOUT_ENTRY(CPSelectionRangeHeader),
    ORV_LAYOUT_ENTRY(CPSelectionCriteria),
    ORV_LAYOUT_ENTRY(CPSelection),
    ORV_LAYOUT_ENTRY(CPAliasResource),
    ORV_LAYOUT_ENTRY(CPFilesPackItem),
    ORV_LAYOUT_ENTRY(CPListHeaderItem),
    ORV_LAYOUT_ENTRY(CPFilesPackItem),
    ORV_LAYOUT_ENTRY(CPTableDisplayInfos),
    ORV_LAYOUT_ENTRY(TvaMontant),
    ORV_LAYOUT_ENTRY(ExtMontant),
    ORV_LAYOUT_ENTRY(YearExtMontant),
    ORV_LAYOUT_ENTRY(MontantSet),
    ORV_LAYOUT_ENTRY(ExtMontantSet),
    ORV_LAYOUT_ENTRY(PeriodRec),
    ORV_LAYOUT_ENTRY(UserColorItem),
    ORV_LAYOUT_ENTRY(ORVUserAddress),
    ORV_LAYOUT_ENTRY(ModeTypeInfo),
    ORV_LAYOUT_ENTRY(Categorie),
    ORV_LAYOUT_ENTRY(Affectation),
    ORV_LAYOUT_ENTRY(Mode),
    ORV_LAYOUT_ENTRY(UserDataHeader),
    ORV_LAYOUT_ENTRY(UserCompte),
    ORV_LAYOUT_ENTRY(Poste),
    ORV_LAYOUT_ENTRY(BudgetItem),
    ORV_LAYOUT_ENTRY(PosteExtra),
    ORV_LAYOUT_ENTRY(PosteExtraItem),
    ORV_LAYOUT_ENTRY(Devise),
    ORV_LAYOUT_ENTRY(ORVUserEcheancierHeader),
    ORV_LAYOUT_ENTRY(ORVUserEcheancierItem),
    ORV_LAYOUT_ENTRY(CompteDataHeader),
    ORV_LAYOUT_ENTRY(CompteInfos),
    ORV_LAYOUT_ENTRY(ORVCompteBanqueContact),
    ORV_LAYOUT_ENTRY(ORVCompteBanqueInfos),
    ORV_LAYOUT_ENTRY(ORVCompteDefaultValues),
    ORV_LAYOUT_ENTRY(RemiseInfos),
    ORV_LAYOUT_ENTRY(PointageInfos),
    ORV_LAYOUT_ENTRY(Chequier),
    ORV_LAYOUT_ENTRY(CompteTarget),
    ORV_LAYOUT_ENTRY(Operation),
    ORV_LAYOUT_ENTRY(SousOperation),
    ORV_LAYOUT_ENTRY(OperationAuto),
    ORV_LAYOUT_ENTRY(GenerateAuto),
    ORV_LAYOUT_ENTRY(OpPredefinie),
    ORV_LAYOUT_ENTRY(SousOpPredefinie),
    ORV_LAYOUT_ENTRY(Titre),
    ORV_LAYOUT_ENTRY(TitreFiscData),
    ORV_LAYOUT_ENTRY(PlacementEmprunt),
    ORV_LAYOUT_ENTRY(Simulation),
    ORV_LAYOUT_ENTRY(LibelleTelematique),
    ORV_LAYOUT_ENTRY(UserCatFamily),
    ORV_LAYOUT_ENTRY(ORVProUserPrefs),
    ORV_LAYOUT_ENTRY(ORVExternLink),
    ORV_LAYOUT_ENTRY(ORVExternID),
    ORV_LAYOUT_ENTRY(ORVImportComptableInfos),
    ORV_LAYOUT_ENTRY(ORVExportComptableInfos),
    ORV_LAYOUT_ENTRY(ORVVirementsInternesInfos),
    ORV_LAYOUT_ENTRY(ORVDossierComptableInfos),
    ORV_LAYOUT_ENTRY(ORVHonorairesReportInfos),
    ORV_LAYOUT_ENTRY(ORVCategoriesReportInfos),
    ORV_LAYOUT_ENTRY(ORVTiersReportInfos),
    ORV_LAYOUT_ENTRY(ORVTVAReportInfos),
    ORV_LAYOUT_ENTRY(TauxTVA),
    ORV_LAYOUT_ENTRY(DeclarationTVA),
    ORV_LAYOUT_ENTRY(FactureAddress),
    ORV_LAYOUT_ENTRY(UserTiers),
    ORV_LAYOUT_ENTRY(UserAffaire),
    ORV_LAYOUT_ENTRY(Article),
    ORV_LAYOUT_ENTRY(FactureHeader),
    ORV_LAYOUT_ENTRY(LigneFacture),
    ORV_LAYOUT_ENTRY(FactureExtra),
    ORV_LAYOUT_ENTRY(FactureTVATotal),
    ORV_LAYOUT_ENTRY(Immobilisation),
    ORV_LAYOUT_ENTRY(ORVStdUserPrefs),
    ORV_LAYOUT_ENTRY(ORVLivreComptesInfos),
    ORV_LAYOUT_ENTRY(ORVGlobalPrefs),
    ORV_LAYOUT_ENTRY(ORVUserComptesPrefs),
    ORV_LAYOUT_ENTRY(ORVGraphViewPrefs),
    ORV_LAYOUT_ENTRY(ORVCompteListPrefs),
    ORV_LAYOUT_ENTRY(ORVCompteListGroupPref),
    ORV_LAYOUT_ENTRY(ListDataItem),
    ORV_LAYOUT_ENTRY_ROWS(ORVCompteListGroupPref, kORVCompteListGroupPrefWithDateRows),
    ORV_LAYOUT_ENTRY(ORVCompteBilanPrefs),
    ORV_LAYOUT_ENTRY(ORVCompteFiltresPrefs),
    ORV_LAYOUT_ENTRY(ORVCompteTitresPrefs),
    ORV_LAYOUT_ENTRY(ORVCompteTresorPrefs),
    ORV_LAYOUT_ENTRY(ORVCompteNotesPrefs),
    ORV_LAYOUT_ENTRY(ORVCompteInternetPrefs),
    ORV_LAYOUT_ENTRY(ORVCompteRelevesPrefs),
    ORV_LAYOUT_ENTRY(ORVCompteAffectationsPrefs),
    ORV_LAYOUT_ENTRY(ORVCompteBilanCroisePrefs),
    ORV_LAYOUT_ENTRY(ORVUserAddressPrefs),
    ORV_LAYOUT_ENTRY(ORVUserBackupPrefs),
    ORV_LAYOUT_ENTRY(ORVUserSoldesPrefs),
    ORV_LAYOUT_ENTRY(ORVUserBudgetPrefs),
    ORV_LAYOUT_ENTRY(ORVCompteEcheancierPrefs),
    ORV_LAYOUT_ENTRY(ORVUserEcheancierPrefs),
    ORV_LAYOUT_ENTRY(ORVUserSynchroiOSPrefs),
    ORV_LAYOUT_ENTRY(ORVUserSynchroMobilePrefs),
    ORV_LAYOUT_ENTRY(ORVCompteSynchroMobilePrefs),
    ORV_LAYOUT_ENTRY(ORVDataViewerPrefs),
    ORV_LAYOUT_ENTRY(ORVUserCalculTVAPrefs),
    ORV_LAYOUT_ENTRY(ORVUserTiersPrefs),
    ORV_LAYOUT_ENTRY(ORVUserAffairesPrefs),
    ORV_LAYOUT_ENTRY(ORVUserImmosPrefs),
    ORV_LAYOUT_ENTRY(ORVUserTdBPrefs),
    ORV_LAYOUT_ENTRY(ORVUserFacturesPrefs),
    ORV_LAYOUT_ENTRY(ORVUserAchatsPrefs),
    ORV_LAYOUT_ENTRY(ORVUserVentesParArticlesPrefs),
    ORV_LAYOUT_ENTRY(ORVUserVentesParClientsPrefs),
    ORV_LAYOUT_ENTRY(ORVUserSiteMarchandPrefs),
    ORV_LAYOUT_ENTRY(ORVUserAutoEntActivitePrefs),
    ORV_LAYOUT_ENTRY(ORVUserAutoEntBaremePrefs),
    ORV_LAYOUT_ENTRY(ORVM6boutiquePrefs),
    ORV_LAYOUT_ENTRY(ORVEuroConverterPrefs),
    ORV_LAYOUT_ENTRY(ORVUserSendSoldesPrefs),
    ORV_LAYOUT_ENTRY(ORVSmallNoteInfos),
    ORV_LAYOUT_ENTRY(ORVComptePointagePrefs),
    ORV_LAYOUT_ENTRY(ORVComptePalmPrefs),
    ORV_LAYOUT_ENTRY(CatTotalItem),
    ORV_LAYOUT_ENTRY(PosteTotalItem),
    ORV_LAYOUT_ENTRY(TitreTotalValues),
    ORV_LAYOUT_ENTRY(TitreTotalItem),
    ORV_LAYOUT_ENTRY(ORV3CompteDataHeader),
    ORV_LAYOUT_ENTRY(ORV3CompteInfos),
    ORV_LAYOUT_ENTRY(ORV3Operation),
    ORV_LAYOUT_ENTRY(ORV3SousOperation),
    ORV_LAYOUT_ENTRY(ORV3UserDataItemBloc),
    ORV_LAYOUT_ENTRY(ORV3UserDataExtraBloc),
    ORV_LAYOUT_ENTRY(ORV3UserDataAddressBloc),
    ORV_LAYOUT_ENTRY(ORV3UserDataLigneBloc),
};
// Stops the build when an entry is added or dropped without changing the number, so the length of
// the list cannot shift unnoticed. It counts entries only: a row missing from a table does not
// trip it.
static_assert(std::size(kEntries) == 133);

// Nested records no entry describes, for the check alone.
constexpr ORVLayoutRow kCPComptaCompteRows[] = {
    ORV_LAYOUT_ROW(CPComptaCompte, numero, unsigned char[15]),
    ORV_LAYOUT_ROW(CPComptaCompte, intitule, unsigned char[256]),
};
// The vertical coordinate comes first, as is usual for the Mac Point. Swapping the rows to the
// more familiar order would give v and h each other's place.
constexpr ORVLayoutRow kPointRows[] = {
    ORV_LAYOUT_ROW(Point, v, short),
    ORV_LAYOUT_ROW(Point, h, short),
};
// One array row of kUserColorsCount items; the length comes from the constant, so it follows the
// record. The members of an item are described by the table of UserColorItem.
constexpr ORVLayoutRow kUserColorsRows[] = {
    ORV_LAYOUT_ARRAY(UserColors, items, kUserColorsCount, UserColorItem),
};
// These three are types of members in the tables above, such as compteBanque, toolBarPos and
// colors. They are kept out of kEntries so that the description and its count of 133 stay as they
// are, and are joined on in ORVDataDescriptionRecords.
constexpr ORVLayoutEntry kNestedOnly[] = {
    ORV_LAYOUT_ENTRY(CPComptaCompte),
    ORV_LAYOUT_ENTRY(Point),
    ORV_LAYOUT_ENTRY(UserColors),
};

}  // namespace

// Gives what the description itself lists, repeats included and nested-only records left out. Use
// ORVDataDescriptionRecords where each nested type has to be found as well.
std::span<const ORVLayoutEntry> ORVDataDescriptionEntries()
{
    // The span refers straight to the constant array, which has static storage, so nothing is
    // copied and the result stays valid for the whole run.
    return kEntries;
}

// Gives the described entries followed by the nested-only ones: 133 and 3 make 136. The first 133
// are in the same order as in ORVDataDescriptionEntries, so an index below 133 means the same
// entry in both spans.
std::span<const ORVLayoutEntry> ORVDataDescriptionRecords()
{
    // Built by the lambda on the first call and kept from then on; the language makes that first
    // construction happen once even if several threads call together. It has to be static, because
    // the function returns a span and a span into a local vector would dangle on return.
    static const std::vector<ORVLayoutEntry> kNested = [] {
        // Copying an entry does not copy its rows: the tables differ in length, so an entry can
        // only refer to them, and those tables are constants that outlive the vector.
        std::vector<ORVLayoutEntry> nested(std::begin(kEntries), std::end(kEntries));
        // Appended at the end and not merged in, which keeps the positions of the described
        // entries unchanged.
        nested.insert(nested.end(), std::begin(kNestedOnly), std::end(kNestedOnly));
        return nested;
    }();
    // The vector is const and never changes after its construction, so its storage does not move
    // and spans handed out earlier stay valid.
    return kNested;
}

// Joins the conversion tables of three groups, the records, the totals and the securities totals,
// into one list that rows can be compared with. The order is that of the calls in the loop, and
// nothing is sorted or filtered, so a record that occurred in two groups would be listed twice.
std::span<const ORVRecordFieldTable> ORVDataDescriptionTables()
{
    // Kept in a static for the same reason as the entries above: the returned span needs storage
    // that outlives the call. The three source functions are called only while this is being
    // built, so tables they might offer later would not be picked up.
    static const std::vector<ORVRecordFieldTable> kTables = [] {
        std::vector<ORVRecordFieldTable> tables;
        // Each part is taken by value and its elements are then copied into tables, so the joined
        // list does not depend on the braced list, which ends with the loop. A further group of
        // records is added by naming its function here.
        for (ORVRecordFieldTables part :
             {ORVRecordsFieldTables(), ORVTotauxRecordsFieldTables(), ORVTitresTotauxFieldTables()})
            tables.insert(tables.end(), part.begin(), part.end());
        // Returning the local vector moves it, or builds it in place, so the joined tables are not
        // copied a second time.
        return tables;
    }();
    return kTables;
}
