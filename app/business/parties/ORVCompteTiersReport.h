#pragma once
// The account statement of a third party: from every open member account of
// the group, the operations and split lines that concern the party, with a
// debit and a credit column, a running balance and the letters that pair a
// settled operation with its payment. The statement is its own print
// handler; every preview or print paginates again, so the lines are those
// of the accounts at that moment. Nothing of a statement is stored.

#include "app/records/ORVOperation.h"
#include "framework/core/CPCollections.h"
#include "framework/drawing/CPPrint.h"

#include <cstdint>
#include <vector>

class ORVCompteDocumentInterface;
class ORVUserPreferences;

// One line of a statement, kept by value in the statement's array.
struct ORVCompteTiersReportItem {
    CPDate date = 0;      // the operation's date; a payment line's is its reconciliation day
    double amount = 0;    // negative: "Débit", positive: "Crédit"
    bool settled = false;  // committed or reconciled
    bool payment = false;  // the payment half of a lettered pair
    std::uint32_t pairNumber = 0;  // shared by an operation line and its payment line; 0: not lettered
    unsigned char letters[256] = {0};
    ORVCompteDocumentInterface* compte = nullptr;  // not owned
    std::uint32_t opPosition = 0;
    Operation operation;
    std::uint32_t sousOpMarker = 0;  // the operation's position again for a line of a split line, else 0
    SousOperation sousOperation;
    bool pageStart = false;
    // Sort keys made once at gathering: the calendar day of the date and the
    // place of the line in the gathering, so that equal lines keep file order.
    long day = 0;
    std::uint32_t order = 0;

    // By day, then the operation line before the payment line, then file
    // order. The index and the context are not used.
    static std::int64_t sCompareItems(const ORVCompteTiersReportItem& a, const ORVCompteTiersReportItem& b,
                                      unsigned int index, void* context);
};

// The customer statement. The supplier statement differs only by its
// heading.
class ORVCompteClientReport : public CPPrintable, public CPPrintHandler {
public:
    // No third party yet: the owner sets it and opens the members itself.
    ORVCompteClientReport(ORVUserPreferences& group, CPPrintFormat& format);
    // Opens every member account that is not open yet.
    ORVCompteClientReport(ORVUserPreferences& group, CPResID tiers, CPPrintFormat& format);
    ~ORVCompteClientReport() override;

    // The id in the group's set of third parties; 0 for none.
    void SetTiers(CPResID tiers) { mTiers = tiers; }
    CPResID GetTiers() const { return mTiers; }

    short GetNbOfComptes();
    // The open account of member n; false when it is not open (never asks
    // for a missing file).
    bool GetNthCompte(short n, ORVCompteDocumentInterface** compte);

    // Gathers, sorts, letters and cuts the lines; one page across, down
    // first (the across-first flag set). Every page takes at least one line.
    void Paginate(Rect drawingRect, short* hPages, short* vPages, bool* acrossFirst) override;
    // Draws the page `page` names, with the balance and totals of every line
    // up to its end, whichever page was drawn before.
    void PrintContents(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect r) override;

    // The drawing steps of a page.
    virtual short PrintHeader(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect r);
    virtual short PrintFooter(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect r);
    virtual void PrintFrame(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect r);
    virtual short PrintTitles(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect r);
    // Adds the line to the balance and draws it at `top`; the top of the
    // next line.
    virtual short PrintItem(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect r, short top,
                            const ORVCompteTiersReportItem& item);
    virtual void PrintTotaux(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect r);

    // The lines of the last pagination.
    const CPArray_T<ORVCompteTiersReportItem>& GetItems() const { return mItems; }
    // The label a line shows, before it is fitted to its column.
    void GetItemLabel(const ORVCompteTiersReportItem& item, unsigned char* label) const;

protected:
    // The entry of string list 654 that heads the page.
    virtual short GetHeadingIndex() const { return 2; }

private:
    void AddToTotals(const ORVCompteTiersReportItem& item);
    void AddToBalance(const ORVCompteTiersReportItem& item);
    void GatherCompte(ORVCompteDocumentInterface& compte, CPResID tiers, std::uint32_t* pairs);
    void AddLine(ORVCompteTiersReportItem& line, std::uint32_t* pairs);
    void SetTextStyle(CPGraphicEnv* env, unsigned short size, unsigned char face) const;

    ORVUserPreferences* mGroup;  // not owned
    CPResID mTiers = 0;
    CPArray_T<ORVCompteTiersReportItem> mItems{5};
    double mDebitTotal = 0;
    double mCreditTotal = 0;
    double mBalance = 0;
    std::uint32_t mNextLine = 1;
    unsigned short mFont;
    unsigned short mFontSize = 8;
    // The 1-based index of the first line of each page.
    std::vector<std::uint32_t> mPageStarts;
};

class ORVCompteFournisseurReport : public ORVCompteClientReport {
public:
    using ORVCompteClientReport::ORVCompteClientReport;

protected:
    short GetHeadingIndex() const override { return 3; }
};
