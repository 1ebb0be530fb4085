#pragma once
// The micro-enterprise books of the group: the receipts book (the receipts
// by the day they were cashed) and the purchases register (the purchases
// of goods by the day they were paid). One design for both: the operations
// of the member accounts over the period, of the book's categories, sorted
// by cash day and grouped by month, each month boxed with its column
// titles and its total, then the grand total; one page wide.
//
// Paginate builds the items, page breaks included, and keeps for each page
// its first item and the month and grand totals carried into it: a page is
// drawn from its number alone, so a range of pages or a page drawn twice
// prints what printing them all in order prints.

#include "app/records/ORVComptaRecords.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPString.h"
#include "framework/drawing/CPPrint.h"

#include <cstddef>
#include <map>
#include <vector>

class CPGraphicEnv;
class ORVCompteDocumentInterface;
class ORVUserPreferences;
struct Categorie;

// One item of a book. The account is named by its member position and
// looked up again when the line is drawn: an account closed since the
// pagination prints its line without its label, third party and mode.
struct ORVUserLivreItem {
    enum Kind : unsigned int { kPageBreak = 1, kLine = 2, kMonthHeader = 3, kMonthFooter = 4, kGrandTotal = 5 };
    unsigned int kind = kLine;
    short compte = 0;         // member position (lines)
    unsigned int index = 0;   // the operation's id in that account (lines)
    unsigned short month = 0;  // 1 to 12
    unsigned short year = 0;
    CPDate date = 0;  // the cash date (lines)
    double amount = 0;  // with its sign (lines)
};
using ORVUserLivreRecettesItem = ORVUserLivreItem;
using ORVUserLivreAchatsItem = ORVUserLivreItem;

class ORVUserLivre : public CPPrintable, public CPPrintHandler {
public:
    // The books' string lists.
    static constexpr short kRecettesTexts = 659;
    static constexpr short kAchatsTexts = 660;

    ~ORVUserLivre() override = default;

    ORVLivreComptesInfos& GetInfos() { return infos; }
    void SetInfos(const ORVLivreComptesInfos& settings) { infos = settings; }
    const std::vector<ORVUserLivreItem>& GetItems() const { return items; }
    // Pages of the last pagination.
    short GetNbOfPages() const { return static_cast<short>(mPages.size()); }

    // Totals and cursor back to their start, no item.
    void ResetCurrentItems();
    // The accounts the settings read: n from 1 to GetNbOfComptes(). False
    // when that account is not open.
    short GetNbOfComptes();
    bool GetNthCompte(short n, ORVCompteDocumentInterface** compte, short* position = nullptr);

    // One page across; at least one down (header and footer alone without
    // a line).
    void Paginate(Rect drawingRect, short* hPages, short* vPages, bool* acrossFirst) override;
    // The page of the page's number, as paginated.
    void PrintContents(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect r) override;
    // A stand-alone preview window titled "<group> (Livre de recettes)".
    CPPrintPreviewBase* MakePrintPreview(CPPrintable& printable, CPPrintFormat& format) override;

protected:
    // `list` is the book's string list. Default settings; opens no account.
    ORVUserLivre(ORVUserPreferences& group, CPPrintFormat& format, short list);
    // A copy of `settings`; opens the accounts of the choice, windows shown.
    ORVUserLivre(ORVUserPreferences& group, const ORVLivreComptesInfos& settings, CPPrintFormat& format, short list);

    // Whether an operation of this category is of the book.
    virtual bool IsOfTheBook(const Categorie& categorie) const = 0;

    // Where one page draws: its environment, its number and the rectangle.
    struct Drawing {
        CPGraphicEnv* env = nullptr;
        short pageNumber = 0;
        Rect r{};
    };
    short PrintHeader(const Drawing& d);
    short PrintFooter(const Drawing& d);
    long PrintItem(const Drawing& d, long y, const ORVUserLivreItem& item);
    long PrintMonthHeader(const Drawing& d, long y, const ORVUserLivreItem& item);
    long PrintMonthFooter(const Drawing& d, long y, const ORVUserLivreItem& item);
    long PrintTotalFooter(const Drawing& d, long y);
    void PrintFrame(const Drawing& d, Rect frame);

    ORVUserPreferences* preferences;  // not owned
    ORVLivreComptesInfos infos;
    std::vector<ORVUserLivreItem> items;
    double total = 0;
    unsigned short curMonth = 0;
    unsigned short curYear = 0;
    double monthTotal = 0;
    long long curItem = 1;  // 1-based
    unsigned short textFont;
    unsigned short textSize = 8;

private:
    // Where a page starts: its first item and the totals carried into it.
    struct PageStart {
        std::size_t first = 0;  // 0-based
        double monthTotal = 0;
        double total = 0;
    };

    void SelectOperations();
    void SortItems();
    void GroupByMonth();
    short InsertPageBreaks(long usable);
    void SetStyle(const Drawing& d, short sizeStep, bool bold);
    CPString Amount(double value) const;
    CPString MonthAndYear(const ORVUserLivreItem& item) const;
    double AddRounded(double sum, double value) const;
    ORVCompteDocumentInterface* CompteAt(short position);

    short mList;
    std::vector<PageStart> mPages;
    std::map<short, ORVCompteDocumentInterface*> mPageComptes;  // the page's accounts
};

// The receipts book: every operation of a receipt category.
class ORVUserLivreRecettes : public ORVUserLivre {
public:
    ORVUserLivreRecettes(ORVUserPreferences& group, CPPrintFormat& format);
    ORVUserLivreRecettes(ORVUserPreferences& group, const ORVLivreComptesInfos& settings, CPPrintFormat& format);

protected:
    bool IsOfTheBook(const Categorie& categorie) const override;
};

// The purchases register: every operation of a purchases category, an
// expense numbered "600ACH" (case and accents aside).
class ORVUserLivreAchats : public ORVUserLivre {
public:
    ORVUserLivreAchats(ORVUserPreferences& group, CPPrintFormat& format);
    ORVUserLivreAchats(ORVUserPreferences& group, const ORVLivreComptesInfos& settings, CPPrintFormat& format);

protected:
    bool IsOfTheBook(const Categorie& categorie) const override;
};
