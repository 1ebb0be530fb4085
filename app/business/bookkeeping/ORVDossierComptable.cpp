/*
 * Draws the accounting file of a financial year as one print job: a cover page, then a letter, a
 * list of documents, blank forms and VAT sheets, as the options in mInfos ask. ORVDossierComptable
 * holds the documents in a fixed order, keeps the page count of each in mPages and turns a page of
 * the job into a page of one document. Paginate must run before printing, as PrintContents reads
 * the counts it stores. The documents draw through a shared base, which gives the running header,
 * the word wrapping and a table described by a Form.
 */
#include "app/business/bookkeeping/ORVDossierComptable.h"

#include "app/application/ORVDocumentInterfaces.h"
#include "app/group/document/ORVGroupAccess.h"
#include "app/group/document/ORVUserStore.h"
#include "app/records/ORVFacture.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPStringUtils.h"
#include "framework/drawing/CPDrawingPlatform.h"
#include "framework/drawing/CPGraphicEnv.h"
#include "framework/drawing/CPThemedDrawing.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr short kDossierTexts = 650;
// The pages use this list in sequence: the letter takes entries 7 to 21, the list of documents 23
// to 33, the blank forms 34 to 70 and the VAT sheets 71 to 79. A text inserted in the middle
// shifts the numbers after it.
constexpr short kDossierPageTexts = 651;
// A length byte comes first, then the name. The literal is split because A is a hexadecimal digit
// and \x05 would otherwise take it in.
constexpr unsigned char kDossierFont[] = "\x05"
                                   "Arial";
constexpr unsigned char kDossierPlain = 0;
constexpr unsigned char kDossierBold = 1;
constexpr unsigned char kDossierItalic = 2;
constexpr RGBColor kDossierGrey{52428, 52428, 52428};

// Leaves the pen at the end of the rule, so text that flows from the pen needs a MoveTo after it.
void DrawRule(CPGraphicEnv* env, long h1, long v1, long h2, long v2)
{
    env->MoveTo(short(h1), short(v1));
    env->LineTo(short(h2), short(v2));
}

// Copies `text` into `out` (a length-prefixed buffer) and answers it.
unsigned char* DossierCopy(const unsigned char* text, unsigned char* out)
{
    std::memcpy(out, text, std::size_t(text[0]) + 1);
    return out;
}

}  // namespace

// Pages' base ------------------------------------------------------------------------------------

ORVPagesDossierComptableDoc::ORVPagesDossierComptableDoc(ORVUserPreferences& group,
                                                         const ORVDossierComptableInfos& infos)
    : mGroup(group), mInfos(infos), mTextFont(CPImpGetTextFont(kDossierFont))
{
}

// One page for a document, whatever the size of the paper. The last argument is left as the caller
// set it, so the caller must give it a value first.
void ORVPagesDossierComptableDoc::Paginate(Rect, short* hPages, short* vPages, bool*)
{
    *hPages = 1;
    *vPages = 1;
}

void ORVPagesDossierComptableDoc::SetStyle(CPGraphicEnv* env, unsigned short size, unsigned char face)
{
    env->SetTextStyle(mTextFont, size, face, 1);
}

void ORVPagesDossierComptableDoc::GetBusinessName(unsigned char* name) const
{
    ORVUserAddress address;
    ORVUserDocumentOf(mGroup).GetUserAddress(&address);
    if (address.company[0] != 0)
        DossierCopy(address.company, name);
    else
        ORVUserStoreOf(mGroup).GetName(name);
}

CPString ORVPagesDossierComptableDoc::GetPeriod(short list, short entry) const
{
    CPString text(list, entry);
    unsigned char date[256];
    // One buffer serves both dates: the first is put into the text before the second overwrites
    // it.
    CPStrInsertVar(text, 1, CPDateToStr(mInfos.debutExercice, date));
    CPStrInsertVar(text, 2, CPDateToStr(mInfos.finExercice, date));
    return text;
}

// Running header and footer of a page; derived documents that want them call this by its qualified
// name. The date shown is that of the day of printing, not one kept in the settings.
void ORVPagesDossierComptableDoc::PrintContents(CPPrintDoc&, CPPrintPage& page, CPGraphicEnv* env, Rect r)
{
    unsigned char name[256];
    GetBusinessName(name);
    env->ClearGraphicMode();
    const short v = short(r.top + 15);
    SetStyle(env, 10, kDossierBold);
    env->DrawLeftString(r.left, v, name);
    SetStyle(env, 10, kDossierPlain);
    env->DrawCenterString(r.left, r.right, v, GetPeriod(kDossierTexts, 25));
    unsigned char today[256];
    env->DrawRightString(r.right, v, CPDateToStr(CPGetDate(), today));
    CPString footer(kDossierTexts, 26);
    unsigned char number[256];
    CPStrInsertVar(footer, 1, MacNumToStr(page.GetPageNbr(), number, 0, false));
    env->DrawCenterString(r.left, r.right, short(r.bottom - 5), footer);
}

// Writes from the current pen position and leaves the pen after the last word, so that successive
// calls make one paragraph. The text is cut after each space: for ab cd, of length 5, the pieces
// are ab with its space, then cd. The caller sets the pen and the style beforehand.
void ORVPagesDossierComptableDoc::PrintText(CPPrintDoc&, CPPrintPage&, CPGraphicEnv* env, Rect r,
                                            const unsigned char* text, short lineHeight)
{
    if (lineHeight < 0)
        lineHeight = short(env->CurrentFontHeight() * 1.3);
    const int length = text[0];
    int start = 1;
    while (start <= length) {
        int end = start;
        while (end < length && text[end] != ' ')
            ++end;
        // The piece runs from `start` up to and including `end`.
        unsigned char piece[256];
        piece[0] = static_cast<unsigned char>(end - start + 1);
        std::memcpy(piece + 1, text + start, piece[0]);
        short h = 0, v = 0;
        env->GetPenLocation(&h, &v);
        // A piece that would pass the right edge starts a new line at r.left, so an indent set by
        // the caller holds for the first line only. The trailing space counts in the width, and a
        // word wider than the line is not cut.
        if (h + env->GetStringWidth(piece) > r.right)
            env->MoveTo(r.left, short(v + lineHeight));
        env->DrawString(piece);
        start = end + 1;
    }
}

void ORVPagesDossierComptableDoc::PrintTitle(CPGraphicEnv* env, Rect r, const unsigned char* title)
{
    const long centre = (long(r.left) + r.right) / 2;
    // This style stays set on return, so callers choose their own before writing on.
    SetStyle(env, 20, kDossierBold);
    env->DrawCenterString(r.left, r.right, short(r.top + 75), title);
    DrawRule(env, centre - 80, r.top + 90, centre + 80, r.top + 90);
}

// Draws a form page from its description and returns the height of the first row not drawn, where
// a caller can add a closing line.
long ORVPagesDossierComptableDoc::PrintForm(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect r,
                                            const unsigned char* title, const Form& form)
{
    // The qualified name matters: a plain call would reach the derived document's PrintContents,
    // which calls PrintForm again without end.
    ORVPagesDossierComptableDoc::PrintContents(doc, page, env, r);
    PrintTitle(env, r, title);
    SetStyle(env, 12, kDossierPlain);
    // The introduction flows from here and is not measured: the table starts at 220 whatever its
    // length, which leaves 60 units for it.
    env->MoveTo(r.left, 160);
    PrintText(doc, page, env, r, CPString(kDossierPageTexts, form.introduction), -1);

    long v = 220;
    // Rows go down until the bottom margin. With a bottom of 800, a margin of 60 and a step of 60,
    // rows stand at 220, 280 and so on to 700, and 760 is returned. The first row carries the
    // column titles, on grey rules.
    for (bool first = true; v < long(r.bottom) - form.bottomMargin; v += form.rowStep, first = false) {
        env->SetForeColor(first ? kDossierGrey : kCPBlackColor);
        if (form.twoLines) {
            SetStyle(env, 40, kDossierPlain);
            env->DrawLeftString(r.left, short(v + 20), CPString("{"));
        }
        for (short i = 0; i < form.ruleCount; ++i)
            DrawRule(env, form.rules[i].from.At(r), v, form.rules[i].to.At(r), v);
        if (form.twoLines)
            DrawRule(env, 20, v + 25, r.right, v + 25);
        if (first) {
            SetStyle(env, 12, kDossierBold);
            for (short i = 0; i < form.titleCount; ++i)
                env->DrawLeftString(form.titles[i].at.At(r), short(v), CPString(kDossierPageTexts, form.titles[i].entry));
            if (form.twoLines)
                env->DrawLeftString(20, short(v + 25), CPString(kDossierPageTexts, form.secondTitle));
        }
    }
    env->ClearGraphicMode();
    return v;
}

// The covering letter ----------------------------------------------------------------------------

ORVLettreComptableDoc::ORVLettreComptableDoc(ORVUserPreferences& group, const ORVDossierComptableInfos& infos,
                                             const ORVDossierComptableSender& sender)
    : ORVPagesDossierComptableDoc(group, infos), mSender(sender)
{
}

// The letter has its own heading, so the shared header and footer are not drawn. The blocks at the
// top have fixed places, while the body flows from the pen.
void ORVLettreComptableDoc::PrintContents(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect r)
{
    env->ClearGraphicMode();
    SetStyle(env, 12, kDossierBold);
    env->DrawLeftString(r.left, short(r.top + 14), mSender.lines[0]);
    SetStyle(env, 12, kDossierPlain);
    for (int line = 1; line < 6; ++line)
        env->DrawLeftString(r.left, short(r.top + 14 + 14 * line), mSender.lines[line]);

    CPString dated(kDossierPageTexts, 7);
    unsigned char today[256];
    CPStrInsertVar(dated, 1, CPDateToStr(CPGetDate(), today));
    env->DrawLeftString(short(r.left + 300), short(r.top + 14), dated);
    SetStyle(env, 12, kDossierBold);
    env->DrawLeftString(short(r.left + 300), short(r.top + 120), mInfos.cabinet);
    SetStyle(env, 12, kDossierPlain);
    env->DrawLeftString(short(r.left + 300), short(r.top + 138), mInfos.comptable);

    const Rect text{short(r.top + 20), short(r.left + 20), short(r.bottom - 20), short(r.right - 20)};
    env->DrawLeftString(text.left, 250, CPString(kDossierPageTexts, 8));
    // The entries of a paragraph follow one another; one that does not end
    // with a space gets one, so that its last word and the next one's first
    // are not printed as one.
    auto flow = [&](short first, short last) {
        for (short entry = first; entry <= last; ++entry) {
            CPString piece(kDossierPageTexts, entry);
            const short length = piece.GetLength();
            // The last entry gets no space, as the paragraph ends there. A text of 255 characters
            // is full for a length-prefixed string and is left as it is. Characters count from 1,
            // so piece[length] is the last.
            if (entry < last && length > 0 && length < 255 && piece[length] != ' ')
                CPStrConcat(piece, ' ');
            PrintText(doc, page, env, text, piece, -1);
        }
    };
    // Measured from the pen, at the end of the last line written, so what follows moves down by
    // itself when a text wraps onto more lines, and moves up when the VAT paragraph is left out.
    auto paragraph = [&](short indent, short below) {
        short h = 0, v = 0;
        env->GetPenLocation(&h, &v);
        env->MoveTo(short(text.left + indent), short(v + below));
    };
    env->MoveTo(short(text.left + 30), 300);
    flow(9, 12);
    paragraph(30, 30);
    flow(13, 17);
    if (mInfos.optionModificationsTVA) {
        paragraph(30, 30);
        flow(18, 19);
    }
    paragraph(30, 30);
    flow(20, 20);
    paragraph(0, 60);
    flow(21, 21);
    paragraph(0, 20);
    PrintText(doc, page, env, text, mSender.signature, -1);
}

// The list of supporting documents ---------------------------------------------------------------

void ORVPiecesComptablesDoc::PrintContents(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect r)
{
    ORVPagesDossierComptableDoc::PrintContents(doc, page, env, r);
    env->ClearGraphicMode();
    PrintTitle(env, r, CPString(kDossierPageTexts, 23));
    SetStyle(env, 12, kDossierPlain);
    env->DrawLeftString(50, 160, CPString(kDossierPageTexts, 24));
    long v = 220;
    for (short entry = 25; entry <= 33; ++entry) {
        // Skipped before v moves, so no gap is left: nine items end at 700, eight at 640. The same
        // option governs the employees page in IsIncluded.
        if (entry == 29 && !mInfos.optionEmployes)
            continue;
        PrintItem(doc, page, env, 50, v, CPString(kDossierPageTexts, entry), nullptr);
        v += 60;
    }
}

// Draws a box of 10 units whose lower left corner is (h, v), then the text beside it. The last two
// strokes, one unit lower and to the right, give the box a shadow.
void ORVPiecesComptablesDoc::PrintItem(CPPrintDoc&, CPPrintPage&, CPGraphicEnv* env, long h, long v,
                                       const unsigned char* text, const unsigned char* note)
{
    SetStyle(env, 12, kDossierPlain);
    env->MoveTo(short(h), short(v));
    env->Line(0, -10);
    env->Line(10, 0);
    env->Line(0, 10);
    env->Line(-10, 0);
    env->MoveTo(short(h + 1), short(v + 1));
    env->Line(10, 0);
    env->Line(0, -10);

    const unsigned char* end = text + 1 + text[0];
    // A carriage return splits the text into two lines, 15 units apart. For ab, return, cd, the
    // length is 5 and both parts come out with a length of 2. A second return would stay in the
    // second part.
    const unsigned char* split = std::find(text + 1, end, static_cast<unsigned char>(13));
    if (split != end) {
        unsigned char part[256];
        part[0] = static_cast<unsigned char>(split - (text + 1));
        std::memcpy(part + 1, text + 1, part[0]);
        env->DrawLeftString(short(h + 18), short(v + 2), part);
        part[0] = static_cast<unsigned char>(end - (split + 1));
        std::memcpy(part + 1, split + 1, part[0]);
        env->DrawLeftString(short(h + 18), short(v + 17), part);
    } else {
        env->DrawLeftString(short(h + 18), short(v + 2), text);
    }
    if (note) {
        SetStyle(env, 10, kDossierItalic);
        // The note goes below the text, so it moves from 15 to 30 units down when the text takes
        // two lines.
        env->DrawLeftString(short(h + 18), short(v + (split != end ? 30 : 15)), note);
    }
}

// The blank forms --------------------------------------------------------------------------------

ORVPagesDossierComptableDoc::Form ORVPagesDossierComptableDoc::InvoicesForm(short introduction, short first,
                                                                            short second)
{
    Form form;
    form.introduction = introduction;
    form.rowStep = 60;
    form.bottomMargin = 60;
    form.twoLines = true;
    form.secondTitle = second;
    form.rules[0] = {{20}, {90}};
    form.rules[1] = {{100}, {180}};
    form.rules[2] = {{190}, {270}};
    form.rules[3] = {{280}, {0, true}};
    form.ruleCount = 4;
    // Titles stand where the rules start, so these positions must match the rules above. Four
    // entries from `first` are used: 36 gives 36 to 39.
    const short at[4] = {20, 100, 190, 280};
    for (short i = 0; i < 4; ++i)
        form.titles[i] = {short(first + i), {at[i]}};
    form.titleCount = 4;
    return form;
}

ORVPagesDossierComptableDoc::Form ORVPagesDossierComptableDoc::AmountsForm(short introduction, short first,
                                                                           short left)
{
    // The row step and the bottom margin are not set here; a document that needs its own values
    // sets them on the result, as ORVEncoursSalariesDoc and ORVModificationsTVADoc do.
    Form form;
    form.introduction = introduction;
    form.rules[0] = {{left}, {90}};
    form.rules[1] = {{100}, {110, true}};
    form.rules[2] = {{100, true}, {0, true}};
    form.ruleCount = 3;
    form.titles[0] = {first, {left}};
    form.titles[1] = {short(first + 1), {100}};
    form.titles[2] = {short(first + 2), {100, true}};
    form.titleCount = 3;
    return form;
}

void ORVFacturesPerteDoc::PrintContents(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect r)
{
    PrintForm(doc, page, env, r, CPString(kDossierPageTexts, 34), InvoicesForm(35, 36, 40));
}

void ORVFacturesAEtablirDoc::PrintContents(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect r)
{
    PrintForm(doc, page, env, r, CPString(kDossierPageTexts, 41), InvoicesForm(42, 43, 47));
}

void ORVFacturesARecevoirDoc::PrintContents(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect r)
{
    PrintForm(doc, page, env, r, CPString(kDossierPageTexts, 48), InvoicesForm(49, 50, 54));
}

void ORVEncoursSalariesDoc::PrintContents(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect r)
{
    // Two-line rows over the columns of an amount form, from 20.
    Form form = AmountsForm(56, 57, 20);
    // The row step leaves room for the second rule, 25 units below the first. The columns start at
    // 20, leaving the left edge to the brace.
    form.rowStep = 60;
    form.bottomMargin = 60;
    form.twoLines = true;
    form.secondTitle = 60;
    PrintForm(doc, page, env, r, CPString(kDossierPageTexts, 55), form);
}

void ORVAchatsImmobilisesDoc::PrintContents(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect r)
{
    PrintForm(doc, page, env, r, CPString(kDossierPageTexts, 61), AmountsForm(62, 63, 0));
}

void ORVCessionsMaterielDoc::PrintContents(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect r)
{
    PrintForm(doc, page, env, r, CPString(kDossierPageTexts, 66), AmountsForm(67, 68, 0));
}

ORVModificationsTVADoc::ORVModificationsTVADoc(ORVUserPreferences& group, const ORVDossierComptableInfos& infos,
                                               const unsigned char* title)
    : ORVPagesDossierComptableDoc(group, infos)
{
    // The title is copied because the caller passes a temporary string, gone once construction is
    // over, while the title is drawn later.
    DossierCopy(title, mTitle);
}

void ORVModificationsTVADoc::PrintContents(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect r)
{
    Form form = AmountsForm(71, 72, 0);
    form.bottomMargin = 80;
    // The returned height puts the closing line right under the table. Its rule spans the last 100
    // units before the right edge, and its label ends 10 units before that rule.
    const long v = PrintForm(doc, page, env, r, mTitle, form);
    SetStyle(env, 12, kDossierBold);
    env->DrawRightString(short(r.right - 110), short(v), CPString(kDossierPageTexts, 75));
    DrawRule(env, r.right - 100, v, r.right, v);
}

// The file ---------------------------------------------------------------------------------------

ORVDossierComptable::ORVDossierComptable(ORVUserPreferences& group, const ORVDossierComptableInfos& infos,
                                         CPPrintFormat& format)
    : CPPrintHandler(*this, format),
      mInfos(infos),
      mGroup(group),
      mTextFont(CPImpGetTextFont(kDossierFont)),
      mLettre(group, mInfos, mSender),
      mPieces(group, mInfos),
      mFacturesPerte(group, mInfos),
      mFacturesAEtablir(group, mInfos),
      mFacturesARecevoir(group, mInfos),
      mEncoursSalaries(group, mInfos),
      mAchatsImmobilises(group, mInfos),
      mCessionsMateriel(group, mInfos),
      mTVANormal(group, mInfos, CPString(kDossierPageTexts, 76)),
      mTVAReduit(group, mInfos, CPString(kDossierPageTexts, 77)),
      mTVADeductible(group, mInfos, CPString(kDossierPageTexts, 78)),
      mTVAImmobilisations(group, mInfos, CPString(kDossierPageTexts, 79)),
      mDocuments{&mLettre,           &mPieces,          &mFacturesPerte, &mFacturesAEtablir,
                 &mFacturesARecevoir, &mEncoursSalaries, &mAchatsImmobilises, &mCessionsMateriel,
                 &mTVANormal,        &mTVAReduit,       &mTVADeductible, &mTVAImmobilisations}
{
}

namespace {

// The blocks of the file, by member position: the letter, the documents,
// the VAT sheets.
constexpr int kLetterBlock = 0;
// Positions in mDocuments: 0 is the letter, 1 to 7 the documents, 8 to 11 the VAT sheets.
// Inserting a document shifts those after it, so these constants must move with the array.
constexpr int kDocumentsBlock = 1;
constexpr int kVATBlock = 8;
constexpr int kEmployees = 5;

}  // namespace

bool ORVDossierComptable::IsIncluded(int index) const
{
    if (index < kDocumentsBlock)
        return mInfos.optionLetter;
    // The employees page needs two options: with the list on and employees off, this block has six
    // documents instead of seven.
    if (index < kVATBlock)
        return mInfos.optionListePieces && (index != kEmployees || mInfos.optionEmployes);
    return mInfos.optionModificationsTVA;
}

void ORVDossierComptable::Paginate(Rect r, short* hPages, short* vPages, bool* acrossFirst)
{
    // Starts at 1 for the cover. With every option on and one page per document the total is 13;
    // with the letter alone, 2.
    short total = 1;
    for (int i = 0; i < kDocuments; ++i) {
        // Cleared before the test, so that a document left out since an earlier pagination counts
        // for nothing in PrintBlock.
        mPages[i] = 0;
        if (!IsIncluded(i))
            continue;
        short across = 1, down = 1;
        bool rows = true;
        mDocuments[i]->Paginate(r, &across, &down, &rows);
        mPages[i] = down;
        total = short(total + down);
    }
    mTotal = total;
    *hPages = total;
    *vPages = 1;
    *acrossFirst = true;
}

// Walks the included documents from `first` to last - 1, taking the pages of each off k. The one
// for which k lies between 1 and its count is drawn; k is then 0 or less, so nothing later prints,
// here or in the next block.
short ORVDossierComptable::PrintBlock(CPPrintDoc& doc, CPGraphicEnv* env, Rect r, short k, int first, int last)
{
    // Made before the loop, so a page bears the number it has within its block: k changes below,
    // this does not.
    CPPrintPage page(doc.GetSession(), doc, doc.GetFormat(), k, k, 1);
    for (int i = first; i < last; ++i) {
        if (!IsIncluded(i))
            continue;
        if (k > 0 && k <= mPages[i])
            mDocuments[i]->PrintContents(doc, page, env, r);
        k = short(k - mPages[i]);
    }
    return k;
}

void ORVDossierComptable::PrintContents(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect r)
{
    const short p = page.GetPageNbr();
    if (p == 1) {
        PrintFirstPage(doc, page, env, r);
        return;
    }
    // The cover is taken off first. With the letter and the list on, page 4 gives k = 3; the
    // letter takes one, and the list block starts with 2, which draws its second document,
    // mFacturesPerte.
    short k = short(p - 1);
    if (mInfos.optionLetter)
        k = PrintBlock(doc, env, r, k, kLetterBlock, kDocumentsBlock);
    if (mInfos.optionListePieces)
        k = PrintBlock(doc, env, r, k, kDocumentsBlock, kVATBlock);
    if (mInfos.optionModificationsTVA)
        PrintBlock(doc, env, r, k, kVATBlock, kDocuments);
}

void ORVDossierComptable::PrintFirstPage(CPPrintDoc&, CPPrintPage&, CPGraphicEnv* env, Rect r)
{
    // Name, title and period are set around the middle: for a top of 20 and a bottom of 820 they
    // come at 380, 420 and 455.
    const long middle = (long(r.top) + r.bottom) / 2;
    ORVUserAddress address;
    ORVUserDocumentOf(mGroup).GetUserAddress(&address);
    unsigned char name[256];
    if (address.company[0] != 0)
        DossierCopy(address.company, name);
    else
        ORVUserStoreOf(mGroup).GetName(name);
    env->ClearGraphicMode();
    auto style = [&](unsigned short size, unsigned char face) { env->SetTextStyle(mTextFont, size, face, 1); };

    style(30, kDossierBold);
    env->DrawCenterString(r.left, r.right, short(middle - 40), name);
    style(20, kDossierBold);
    env->DrawCenterString(r.left, r.right, short(middle), CPString(kDossierTexts, 2));
    style(16, kDossierPlain);
    CPString period(kDossierTexts, 25);
    unsigned char date[256];
    CPStrInsertVar(period, 1, CPDateToStr(mInfos.debutExercice, date));
    CPStrInsertVar(period, 2, CPDateToStr(mInfos.finExercice, date));
    env->DrawCenterString(r.left, r.right, short(middle + 35), period);

    // A line of texts joined by a space where both sides have one; an
    // empty line takes no room.
    auto joined = [](const unsigned char* first, const unsigned char* second, unsigned char* out) {
        out[0] = 0;
        CPStrConcat(out, first);
        if (first[0] != 0 && second[0] != 0)
            CPStrConcat(out, CPString(" "));
        CPStrConcat(out, second);
        return out;
    };
    // The address is built upwards from the foot, so the calls below run from its last line to its
    // first. An empty text does not move v: without an email, the fax takes the lowest line, at
    // r.bottom - 5, and the phone goes 12 units above.
    long v = r.bottom - 5;
    auto up = [&](bool right, const unsigned char* text) {
        if (text[0] == 0)
            return;
        if (right)
            env->DrawRightString(r.right, short(v), text);
        else
            env->DrawLeftString(r.left, short(v), text);
        v -= 12;
    };
    // A label and its value, when the value is not empty.
    auto labelled = [](const char* label, const unsigned char* value, unsigned char* out) {
        out[0] = 0;
        if (value[0] != 0) {
            CPStrConcat(out, CPString(label));
            CPStrConcat(out, value);
        }
        return out;
    };
    // One buffer is enough, as `up` draws a line before the next call fills it again.
    unsigned char line[256];
    style(10, kDossierPlain);
    up(false, labelled("Email : ", address.email, line));
    up(false, labelled("Fax : ", address.fax, line));
    up(false, labelled("Tel : ", address.phone, line));
    up(false, joined(address.cp, address.town, line));
    up(false, address.address2);
    up(false, address.address1);
    up(false, joined(address.firstName, address.lastName, line));
    style(10, kDossierBold);
    up(false, address.company);

    // Back to the foot for the right-hand column; `up` holds v by reference, so it sees this
    // reset.
    v = r.bottom - 5;
    style(10, kDossierPlain);
    up(true, mInfos.comptable);
    style(10, kDossierBold);
    up(true, mInfos.cabinet);
}
