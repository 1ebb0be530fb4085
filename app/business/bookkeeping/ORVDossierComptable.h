#pragma once
// The accountant's file ("Dossier comptable"): a printed bundle for the
// accountant at the end of the financial year. A first page naming the
// business, the year and the accountant; then, as the settings choose, a
// covering letter, the checklist of supporting documents with six blank
// forms, and four sheets for the changes made to the VAT accounts.
//
// Each page kind is a one-page printable; the file owns one of each and
// hands page p to the right one. Pages are numbered inside their block
// (the documents 1 to 6 or 7, the VAT sheets 1 to 4), and every page is
// drawn from its number alone.

#include "app/records/ORVComptaRecords.h"
#include "framework/core/CPString.h"
#include "framework/drawing/CPPrint.h"

class CPGraphicEnv;
class ORVUserPreferences;

// The covering letter's sender block (a name line, a street line, a
// postcode and town line, telephone, fax and e-mail) and its signature.
// Empty by default: the letter then prints blank lines there.
struct ORVDossierComptableSender {
    unsigned char lines[6][256] = {};
    unsigned char signature[256] = {};
};

// What every page shares: the group, the file's settings, the header and
// footer, and flowing text.
class ORVPagesDossierComptableDoc : public CPPrintable {
public:
    // `infos` is the file's own copy and lives as long as the file.
    ORVPagesDossierComptableDoc(ORVUserPreferences& group, const ORVDossierComptableInfos& infos);
    ~ORVPagesDossierComptableDoc() override = default;

    // One page across and one down; the by-rows flag is left as it is.
    void Paginate(Rect drawingRect, short* hPages, short* vPages, bool* acrossFirst) override;
    // The page header (business, year, today) and the footer "- n -".
    void PrintContents(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect r) override;
    // Flows `text` from the pen, piece by piece (each up to and including a
    // space); a piece that would pass r.right goes to r.left one line
    // lower. A negative line height is the font's height * 1.3.
    virtual void PrintText(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect r, const unsigned char* text,
                           short lineHeight);

protected:
    // A horizontal position: absolute, or counted back from r.right.
    struct Across {
        short value = 0;
        bool fromRight = false;
        short At(const Rect& r) const { return short(fromRight ? r.right - value : value); }
    };
    struct Rule {
        Across from, to;
    };
    struct ColumnTitle {
        short entry = 0;
        Across at;
    };
    // One blank form: its texts (entries of the pages' list), its rows and
    // their rules. Two-line rows carry a brace and a second ruled line.
    struct Form {
        short introduction = 0;
        short rowStep = 40;
        short bottomMargin = 40;
        bool twoLines = false;
        short secondTitle = 0;
        Rule rules[4];
        short ruleCount = 0;
        ColumnTitle titles[4];
        short titleCount = 0;
    };

    // A form of invoices: two-line rows of four columns, titled with
    // entries first to first + 3 and `second` on the second line.
    static Form InvoicesForm(short introduction, short first, short second);
    // A form of a date, a label and an amount, one-line rows of 40; the
    // first column starts at `left`.
    static Form AmountsForm(short introduction, short first, short left);

    void SetStyle(CPGraphicEnv* env, unsigned short size, unsigned char face);
    // The title of a page, 20 bold, with its rule below.
    void PrintTitle(CPGraphicEnv* env, Rect r, const unsigned char* title);
    // Header and footer, title, introduction and rows; answers the first
    // row position not drawn.
    long PrintForm(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect r, const unsigned char* title,
                   const Form& form);
    // The business's name as the pages print it: its company, or the
    // group's name.
    void GetBusinessName(unsigned char* name) const;
    // "Exercice du ^1 au ^2" of `list` entry `entry`.
    CPString GetPeriod(short list, short entry) const;

    ORVUserPreferences& mGroup;             // not owned
    const ORVDossierComptableInfos& mInfos;  // the file's
    unsigned short mTextFont;
};

class ORVLettreComptableDoc : public ORVPagesDossierComptableDoc {
public:
    ORVLettreComptableDoc(ORVUserPreferences& group, const ORVDossierComptableInfos& infos,
                          const ORVDossierComptableSender& sender);
    void PrintContents(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect r) override;

private:
    const ORVDossierComptableSender& mSender;  // the file's
};

class ORVPiecesComptablesDoc : public ORVPagesDossierComptableDoc {
public:
    using ORVPagesDossierComptableDoc::ORVPagesDossierComptableDoc;
    void PrintContents(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect r) override;
    // A check box whose lower left corner is (h, v), its text at its right
    // (split in two lines at a carriage return) and an optional note.
    void PrintItem(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, long h, long v, const unsigned char* text,
                   const unsigned char* note);
};

class ORVFacturesPerteDoc : public ORVPagesDossierComptableDoc {
public:
    using ORVPagesDossierComptableDoc::ORVPagesDossierComptableDoc;
    void PrintContents(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect r) override;
};

class ORVFacturesAEtablirDoc : public ORVPagesDossierComptableDoc {
public:
    using ORVPagesDossierComptableDoc::ORVPagesDossierComptableDoc;
    void PrintContents(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect r) override;
};

class ORVFacturesARecevoirDoc : public ORVPagesDossierComptableDoc {
public:
    using ORVPagesDossierComptableDoc::ORVPagesDossierComptableDoc;
    void PrintContents(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect r) override;
};

class ORVEncoursSalariesDoc : public ORVPagesDossierComptableDoc {
public:
    using ORVPagesDossierComptableDoc::ORVPagesDossierComptableDoc;
    void PrintContents(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect r) override;
};

class ORVAchatsImmobilisesDoc : public ORVPagesDossierComptableDoc {
public:
    using ORVPagesDossierComptableDoc::ORVPagesDossierComptableDoc;
    void PrintContents(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect r) override;
};

class ORVCessionsMaterielDoc : public ORVPagesDossierComptableDoc {
public:
    using ORVPagesDossierComptableDoc::ORVPagesDossierComptableDoc;
    void PrintContents(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect r) override;
};

class ORVModificationsTVADoc : public ORVPagesDossierComptableDoc {
public:
    // `title` is copied.
    ORVModificationsTVADoc(ORVUserPreferences& group, const ORVDossierComptableInfos& infos,
                           const unsigned char* title);
    void PrintContents(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect r) override;

private:
    unsigned char mTitle[256] = {};
};

class ORVDossierComptable : public CPPrintable, public CPPrintHandler {
public:
    // Keeps a copy of `infos`.
    ORVDossierComptable(ORVUserPreferences& group, const ORVDossierComptableInfos& infos, CPPrintFormat& format);
    ~ORVDossierComptable() override = default;

    const ORVDossierComptableInfos& GetInfos() const { return mInfos; }
    // Replaces the file's settings; the next pagination reads them.
    void SetInfos(const ORVDossierComptableInfos& infos) { mInfos = infos; }
    void SetSender(const ORVDossierComptableSender& sender) { mSender = sender; }

    // Every included page is one column of a single row.
    void Paginate(Rect drawingRect, short* hPages, short* vPages, bool* acrossFirst) override;
    // The page of the page's number.
    void PrintContents(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect r) override;
    void PrintFirstPage(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect r);

    // Pages of the last pagination.
    short GetNbOfPages() const { return mTotal; }

private:
    static constexpr int kDocuments = 12;
    // Whether page document `index` (in member order) is included.
    bool IsIncluded(int index) const;
    // Draws position k of the block of documents [first, last) on a page
    // numbered from the block's start; answers k less the block's pages.
    short PrintBlock(CPPrintDoc& doc, CPGraphicEnv* env, Rect r, short k, int first, int last);

    ORVDossierComptableInfos mInfos;
    ORVDossierComptableSender mSender;
    ORVUserPreferences& mGroup;  // not owned
    unsigned short mTextFont;
    ORVLettreComptableDoc mLettre;
    ORVPiecesComptablesDoc mPieces;
    ORVFacturesPerteDoc mFacturesPerte;
    ORVFacturesAEtablirDoc mFacturesAEtablir;
    ORVFacturesARecevoirDoc mFacturesARecevoir;
    ORVEncoursSalariesDoc mEncoursSalaries;
    ORVAchatsImmobilisesDoc mAchatsImmobilises;
    ORVCessionsMaterielDoc mCessionsMateriel;
    ORVModificationsTVADoc mTVANormal;
    ORVModificationsTVADoc mTVAReduit;
    ORVModificationsTVADoc mTVADeductible;
    ORVModificationsTVADoc mTVAImmobilisations;
    ORVPagesDossierComptableDoc* mDocuments[kDocuments];
    short mPages[kDocuments] = {};
    short mTotal = 0;
};
