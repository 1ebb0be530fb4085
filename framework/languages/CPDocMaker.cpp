// The document maker: the description's own commands, styles and columns,
// variable lookup through the provider, and the PDF output.

#include "framework/languages/CPDocMaker.h"

#include "framework/core/CPException.h"
#include "framework/core/CPString.h"
#include "framework/core/CPStringUtils.h"
#include "framework/drawing/CPDrawingPlatform.h"
#include "framework/drawing/CPThemedDrawing.h"
#include "framework/languages/CPDocMakerItems.h"
#include "framework/languages/CPDocMakerTable.h"
#include "framework/languages/CPDocUtils.h"
#include "framework/languages/CPScriptParsing.h"
#include "system/MacRoman.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace {

// Runs a document description and turns its commands into drawing, either into a new PDF file or
// onto one printed page. MakeDoc and PrintContents set mEnv and mDrawingRect and then run the
// script, whose commands reach ExecuteCommand. Drawing commands become short-lived items, while
// STYLE and COLUMN fill two lists that are searched by name later. Outside those two calls mEnv is
// null, and drawing commands are read without drawing. Variable lookup passes through GetVar,
// which depends on the table line that EvaluateVar sets for the length of one call.
bool IsIgnoringCase(const unsigned char* text, const char* word)
{
    return CPStrEqual(text, CPString(word), false, true);
}

// A value written into a length-prefixed text; the whole text must fit.
void AppendWhole(unsigned char* text, const unsigned char* more, const unsigned char* styleName)
{
    // Byte 0 of these strings is their length, so 255 characters is the most one can hold. The
    // test comes before the copy: on overflow text is left as it was and the exception names the
    // style. Lengths 200 and 55 still fit, 200 and 56 throw.
    if (text[0] + more[0] > 255) {
        unsigned char message[256];
        CPStrCopy(CPString(Utf8ToMacRoman("Définition trop longue (255 caractères au plus) : ").c_str()), message);
        CPStrConcat(message, styleName);
        throw CPException(short(2), message);
    }
    CPStrConcat(text, more);
}

struct NamedColor {
    const char* name;
    RGBColor color;
};

// GetColor walks this table from the top before it tries the comma form, so a new name needs
// nothing but a row here.
constexpr NamedColor kNamedColors[] = {
    {"BLACK", kCPBlackColor},
    {"GRAY", {0x8888, 0x8888, 0x8888}},
    {"LIGHTGRAY", {0xCCCC, 0xCCCC, 0xCCCC}},
    {"DARKGRAY", {0x4444, 0x4444, 0x4444}},
    {"WHITE", kCPWhiteColor},
    {"YELLOW", kCPYellowColor},
    {"MAGENTA", kCPMagentaColor},
    {"RED", kCPRedColor},
    {"CYAN", kCPCyanColor},
    {"GREEN", kCPGreenColor},
    {"BLUE", kCPBlueColor},
};

// A component from 0 to 255 as a 16-bit one; 255 gives 0xFE01. Values out
// of range are held to it rather than wrapped into another colour.
unsigned short Component(const unsigned char* text)
{
    // The clamp comes before the multiplication, which keeps the product within 16 bits: "300" is
    // held to 255 and gives 65025, "-5" gives 0, and "128" gives 32640.
    const long value = std::clamp<long>(CPStringToLong(text), 0, 255);
    return static_cast<unsigned short>(value * 255);
}

// Resets a member on every way out of a scope.
template <class T>
class ResetOnExit {
public:
    // The constructor changes nothing: it keeps a reference to the member and the value to put
    // there at the end. That value is the one given, not the one the member had before.
    ResetOnExit(T& member, T value) : mMember(member), mValue(value) {}
    ~ResetOnExit() { mMember = mValue; }
    // A copy would reset the member a second time, at the end of its own scope, so copying is
    // ruled out.
    ResetOnExit(const ResetOnExit&) = delete;
    ResetOnExit& operator=(const ResetOnExit&) = delete;

private:
    T& mMember;
    T mValue;
};

}  // namespace

CPDocMaker::CPDocMaker(CPCommandHandler* handler, CPFileContainer* container, CPSimpleScriptRef* script,
                       const CPPrintFormat& format, CPDocVariablesProvider* provider)
    : CPSimpleScriptRunner(handler, container),
      CPPrintHandler(*this, mPageFormat),
      mScript(script),
      mStyles(5),
      mColumns(5),
      mPageFormat(format),
      mProvider(provider)
{
}

CPDocMaker::~CPDocMaker() = default;

// ---------------------------------------------------------------- variables

bool CPDocMaker::GetVar(const unsigned char* name, long* level, unsigned char* value, long index)
{
    // Elements of script arrays are the script's own: the provider is asked
    // for plain names only.
    if (mProvider && index == 0) {
        // The name is copied because the line number is added to it. With mLineIndex at 3, PRICE
        // is asked for as PRICE3. If the provider does not know that, the script's own variable
        // PRICE is looked up, without the number.
        unsigned char asked[256];
        CPStrCopy(name, asked);
        if (mLineIndex > 0) {
            unsigned char number[256];
            CPStrConcat(asked, CPLongToString(mLineIndex, number));
        }
        // When the provider answers, *level is not written; a caller that needs the level gets one
        // only from the script's own lookup.
        if (mProvider->EvaluateVariable(asked, value, kCPDocVarDocMaker))
            return true;
    }
    return CPSimpleScriptRunner::GetVar(name, level, value, index);
}

unsigned char* CPDocMaker::EvaluateVar(const unsigned char* text, unsigned char* value)
{
    // Plain text has no table line, so names go to the provider without a number.
    mLineIndex = 0;
    ResetOnExit<short> reset(mLineIndex, 0);
    return CPSimpleScriptRunner::EvaluateVar(text, value);
}

unsigned char* CPDocMaker::EvaluateVar(const unsigned char* text, short line, unsigned char* value)
{
    // The line is passed through a member because the base class's substitution calls GetVar,
    // whose signature has no place for it. The guard puts back 0 even if the substitution throws,
    // so a later lookup does not ask for a line's variables by mistake. It does not restore an
    // earlier line, so these calls are not meant to be nested.
    mLineIndex = line;
    ResetOnExit<short> reset(mLineIndex, 0);
    return CPSimpleScriptRunner::EvaluateVar(text, value);
}

void CPDocMaker::SetPageNumberVar(long level)
{
    // NOPAGE is an ordinary script variable holding a copy of mPageNumber, so it has to be written
    // again whenever the number changes, as DoNewPage does.
    unsigned char number[256];
    SetVar(level, CPString("NOPAGE"), CPLongToString(static_cast<std::int32_t>(mPageNumber), number), 0);
}

void CPDocMaker::ExecuteScript(CPStream* stream, long level)
{
    // Set before the script runs, so that its first line can already use NOPAGE at its own level.
    SetPageNumberVar(level);
    CPSimpleScriptRunner::ExecuteScript(stream, level);
}

// ---------------------------------------------------------------- commands

bool CPDocMaker::ExecuteCommand(long level, CPSimpleScriptReader& reader, const unsigned char* command, bool hasOptions,
                                bool* end)
{
    // The result tells the caller whether the command belongs to the document maker; *end is
    // written only when it does. A drawing command added here also needs its own branch in
    // DoDrawItem, where the last branch takes whatever is left as DOC.
    if (CPIsKeyword(command, "TEXT") || CPIsKeyword(command, "TABLE") || CPIsKeyword(command, "PICT") ||
        CPIsKeyword(command, "DOC"))
        *end = DoDrawItem(level, reader, command, hasOptions);
    else if (CPIsKeyword(command, "STYLE"))
        *end = DoStyle(level, reader, hasOptions);
    else if (CPIsKeyword(command, "COLUMN"))
        *end = DoColumn(level, reader, hasOptions);
    else if (CPIsKeyword(command, "NEWPAGE"))
        *end = DoNewPage(level);
    else
        return false;
    return true;
}

bool CPDocMaker::DoDrawItem(long level, CPSimpleScriptReader& reader, const unsigned char* command, bool hasOptions)
{
    std::unique_ptr<CPDocMakerItem> item;
    if (CPIsKeyword(command, "TEXT"))
        item = std::make_unique<CPDocMakerTextItem>(this, level, mDrawingRect);
    else if (CPIsKeyword(command, "TABLE"))
        item = std::make_unique<CPDocMakerTableItem>(this, level, mDrawingRect);
    else if (CPIsKeyword(command, "PICT"))
        item = std::make_unique<CPDocMakerPictureItem>(this, level, mDrawingRect, mFileContainer);
    else
        item = std::make_unique<CPDocMakerDocItem>(this, level, mDrawingRect, mFileContainer);

    // The options are read even when nothing will be drawn: this moves the reader past them and
    // gives the value of end. They must all be in the item before Draw, which combines them.
    const bool end = CPReadScriptOptions(reader, hasOptions,
                                         [&](auto name, auto raw, auto value) { item->SetProperty(name, raw, value); });
    // Outside a document or a printed page the description only computes.
    if (mEnv)
        item->Draw(*mEnv, mDrawingRect);
    return end;
}

bool CPDocMaker::DoStyle(long level, CPSimpleScriptReader& reader, bool hasOptions)
{
    // All three start as empty strings, so the length tests below tell whether an option was
    // given.
    unsigned char name[256] = {0}, variable[256] = {0}, style[256] = {0};
    const bool end = CPReadScriptOptions(reader, hasOptions, [&](auto option, auto raw, auto value) {
        if (CPIsKeyword(option, "NAME"))
            CPStrCopy(value, name);
        else if (CPIsKeyword(option, "VAR"))
            CPStrCopy(value, variable);
        else if (option[0] > 0) {
            // One option becomes "name=value" and a tab, with the value as written: SIZE with 12
            // is stored as "SIZE=12" and a tab. GetTextStyle splits the text at those tabs. The
            // name passed for the error message is known only if NAME came before the option that
            // overflows.
            unsigned char pair[256];
            CPStrCopy(option, pair);
            CPStrConcat(pair, '=');
            AppendWhole(pair, raw, name);
            AppendWhole(pair, CPString("\t"), name);
            AppendWhole(style, pair, name);
        }
    });
    // VAR receives the style's name, not its text, so the script can refer to the style through a
    // variable.
    if (variable[0] > 0)
        SetVar(level, variable, name, 0);
    if (name[0] > 0)
        SetStyle(level, name, style);
    return end;
}

bool CPDocMaker::DoColumn(long level, CPSimpleScriptReader& reader, bool hasOptions)
{
    // A fresh record, so options that are not given keep the defaults of CPDocMakerColumn:
    // remaining width, and codes 2 across and 3 down.
    CPDocMakerColumn column;
    unsigned char name[256] = {0}, variable[256] = {0};
    const bool end = CPReadScriptOptions(reader, hasOptions, [&](auto option, auto raw, auto value) {
        if (CPIsKeyword(option, "NAME"))
            CPStrCopy(value, name);
        else if (CPIsKeyword(option, "VAR"))
            CPStrCopy(value, variable);
        else if (CPIsKeyword(option, "WIDTH"))
            column.fWidth = CPIsKeyword(raw, "REMAINING") ? -1 : CPStringToLong(value);
        else if (CPIsKeyword(option, "TITLE"))
            CPStrCopy(raw, column.fTitle);
        else if (CPIsKeyword(option, "CONTENT"))
            CPStrCopy(raw, column.fContent);
        else if (CPIsKeyword(option, "TITLE_STYLE"))
            CPStrCopy(value, column.fTitleStyle);
        else if (CPIsKeyword(option, "CONTENT_STYLE"))
            CPStrCopy(value, column.fContentStyle);
        else {
            // The four justifications share one path: target says which field to set, and vertical
            // chooses between the TOP/BOTTOM and LEFT/RIGHT words.
            unsigned char* target = nullptr;
            bool vertical = false;
            if (IsIgnoringCase(option, "TITLE_HJUSTIF"))
                target = &column.fTitleHJustif;
            else if (IsIgnoringCase(option, "CONTENT_HJUSTIF"))
                target = &column.fContentHJustif;
            else if (IsIgnoringCase(option, "TITLE_VJUSTIF"))
                target = &column.fTitleVJustif, vertical = true;
            else if (IsIgnoringCase(option, "CONTENT_VJUSTIF"))
                target = &column.fContentVJustif, vertical = true;
            if (target) {
                // CPDocMakerJustif returns 0 for an unknown word, and the field then keeps its
                // earlier code.
                if (const unsigned char justif = CPDocMakerJustif(value, vertical))
                    *target = justif;
            }
        }
    });
    if (variable[0] > 0)
        SetVar(level, variable, name, 0);
    if (name[0] > 0)
        SetColumn(level, name, column);
    return end;
}

bool CPDocMaker::DoNewPage(long level)
{
    // A printed page is one page: there the command changes nothing.
    if (!mPdf)
        return false;
    // The current page has to be ended before the next one begins. The number is raised next and
    // published at the level of the script that gave the command.
    mPdf->EndPage();
    mPdf->BeginPage();
    ++mPageNumber;
    SetPageNumberVar(level);
    return false;
}

// ---------------------------------------------------------------- output

bool CPDocMaker::MakeDoc(CPFileSpec* output)
{
    CPPrintSession session(*this, mPageFormat);
    CPPrintDoc doc(session, mPageFormat, 1, 1, 1, 1);
    CPPrintPage page(session, doc, mPageFormat, 1, 1, 1);

    const Rect rect = mPageFormat.GetDrawingRect();
    CPPdfBox mediaBox;
    mediaBox.width = rect.right - rect.left;
    mediaBox.height = rect.bottom - rect.top;

    std::string name;
    if (!output || !CPGetFileName(*output, &name, true) || name.empty())
        return false;
    // "report" becomes "report.pdf", while a name that already has the extension is left alone.
    // This has to happen before CreatePdf, which is given the final name.
    if (!CPFileExtensionIs(*output, "pdf"))
        CPFileNameConcat(output, ".pdf");

    CPPdfService* service = CPGetPdfService();
    std::unique_ptr<CPPdfOutput> pdf = service ? service->CreatePdf(*output, mediaBox, rect) : nullptr;
    if (!pdf)
        return false;

    // Declared after pdf, so they run before it is destroyed: mEnv and mPdf are null again by the
    // time the objects they point to go away, also when the script throws.
    ResetOnExit<CPGraphicEnv*> forgetEnv(mEnv, nullptr);
    ResetOnExit<CPPdfOutput*> forgetPdf(mPdf, nullptr);
    mEnv = &pdf->GetGraphicEnv();
    mPdf = pdf.get();
    mDrawingRect = rect;
    mMediaBox = mediaBox;
    // The page number and table line start again for each document, and before the script runs,
    // since ExecuteScript publishes the number. mStyles and mColumns are not emptied, so
    // definitions from an earlier run can still be found.
    mPageNumber = 1;
    mNextTableLine = 0;
    mPdf->BeginPage();
    // Without a script the result is a document with one empty page.
    if (mScript)
        ExecuteScript(mScript);
    mPdf->EndPage();
    // Reached only when the script ran to its end; an exception leaves before Close.
    return mPdf->Close();
}

void CPDocMaker::Paginate(Rect drawingRect, short* across, short* down, bool*)
{
    // The answer is one page across and one down whatever the description holds, and the last
    // argument is left untouched.
    mDrawingRect = drawingRect;
    *across = 1;
    *down = 1;
}

void CPDocMaker::PrintContents(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect drawingRect)
{
    // mPdf stays null on this path, which is how DoNewPage recognises a printed page.
    mPrintDoc = &doc;
    mPrintPage = &page;
    mEnv = env;
    mDrawingRect = drawingRect;
    // The page's environment goes with the page.
    ResetOnExit<CPGraphicEnv*> forgetEnv(mEnv, nullptr);
    if (mScript)
        ExecuteScript(mScript);
}

// ---------------------------------------------------------------- colours and styles

bool CPDocMaker::GetColor(const unsigned char* text, RGBColor* color)
{
    for (const NamedColor& named : kNamedColors) {
        if (CPStrEqual(text, CPString(named.name), false)) {
            *color = named.color;
            return true;
        }
    }
    // Positions count from 1. For "10,20,30" the first comma is at 3, so part is "10" and rest is
    // "20,30"; there the comma is again at 3, which leaves "20" for green and "30" for blue.
    const short firstComma = CPStrPos(text, ',', false);
    if (firstComma <= 0)
        return false;
    unsigned char part[256], rest[256];
    CPStrCopy(text, 1, part, short(firstComma - 1));
    color->red = Component(part);
    CPStrCopy(text, short(firstComma + 1), rest);
    const short secondComma = CPStrPos(rest, ',', false);
    if (secondComma <= 0)
        return false;
    CPStrCopy(rest, 1, part, short(secondComma - 1));
    color->green = Component(part);
    CPStrCopy(rest, short(secondComma + 1), part);
    color->blue = Component(part);
    return true;
}

bool CPDocMaker::GetStyle(const unsigned char* name, long* level, unsigned char* styleText)
{
    // Items are numbered from 1 and searched from the last to the first, so the newest style of
    // that name wins whatever its level. The unsigned counter stops at 0, and an empty list is not
    // entered.
    for (unsigned int i = mStyles.GetNumItems(); i >= 1; --i) {
        const auto* style = static_cast<const CPDocMakerStyle*>(mStyles.ItemAddress(i));
        if (CPStrEqual(style->fName, name, false)) {
            *level = style->fLevel;
            CPStrCopy(style->fStyle, styleText);
            return true;
        }
    }
    return false;
}

void CPDocMaker::GetTextStyle(const unsigned char* styleText, unsigned short* font, unsigned short* size,
                              unsigned char* face, RGBColor* color)
{
    *font = 3;
    *size = 12;
    *face = 0;
    *color = kCPBlackColor;
    // The defaults above are set first, so a style that names only some attributes still gives a
    // complete result.
    const std::string_view text(reinterpret_cast<const char*>(styleText + 1), styleText[0]);
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t stop = text.find('\t', start);
        if (stop == std::string_view::npos)
            stop = text.size();
        const std::string_view piece = text.substr(start, stop - start);
        start = stop + 1;
        // Only the first '=' separates name from value, so a value may contain others. A piece
        // without one is skipped.
        const std::size_t equal = piece.find('=');
        if (equal == std::string_view::npos)
            continue;
        const CPString name(std::string(piece.substr(0, equal)).c_str());
        const CPString written(std::string(piece.substr(equal + 1)).c_str());
        unsigned char value[256];
        // This is the substitution without a table line, so a style's variables are asked for by
        // their plain names.
        EvaluateVar(written, value);
        if (IsIgnoringCase(name, "FONT"))
            *font = CPImpGetTextFont(value);
        else if (IsIgnoringCase(name, "SIZE")) {
            // A size outside 1 to 65535 leaves the one already set, 12 if no earlier piece changed
            // it.
            const long number = CPStringToLong(value);
            if (number >= 1 && number <= 65535)
                *size = static_cast<unsigned short>(number);
        } else if (CPIsKeyword(name, "FACE")) {
            *face |= CPDocMakerFaceBits(value);
        } else if (CPIsKeyword(name, "COLOR"))
            GetColor(value, color);
    }
}

bool CPDocMaker::SetStyle(long level, const unsigned char* name, const unsigned char* styleText)
{
    // Level and name must both match for a replacement. Defining "Body" at level 1 and then at
    // level 2 keeps two records, and GetStyle finds the second. A replaced style keeps its place
    // in the list, so it does not move ahead of styles added after it.
    for (unsigned int i = mStyles.GetNumItems(); i >= 1; --i) {
        auto* style = static_cast<CPDocMakerStyle*>(mStyles.ItemAddress(i));
        if (style->fLevel == level && CPStrEqual(style->fName, name, false)) {
            CPStrCopy(styleText, style->fStyle);
            return true;
        }
    }
    CPDocMakerStyle style;
    style.fLevel = level;
    CPStrCopy(name, style.fName);
    CPStrCopy(styleText, style.fStyle);
    mStyles.AddItem(style);
    return false;
}

bool CPDocMaker::GetColumn(const unsigned char* name, long* level, CPDocMakerColumn* column)
{
    // The same search as in GetStyle: the column added last under that name is returned, with a
    // copy of its record.
    for (unsigned int i = mColumns.GetNumItems(); i >= 1; --i) {
        const auto* kept = static_cast<const CPDocMakerColumn*>(mColumns.ItemAddress(i));
        if (CPStrEqual(kept->fName, name, false)) {
            *level = kept->fLevel;
            *column = *kept;
            return true;
        }
    }
    return false;
}

bool CPDocMaker::SetColumn(long level, const unsigned char* name, CPDocMakerColumn& column)
{
    for (unsigned int i = mColumns.GetNumItems(); i >= 1; --i) {
        auto* kept = static_cast<CPDocMakerColumn*>(mColumns.ItemAddress(i));
        if (kept->fLevel == level && CPStrEqual(kept->fName, name, false)) {
            // The whole record is replaced, not merged: an option missing from the new definition
            // goes back to its default. Only the level and the name as first written are kept. The
            // work is done on a copy, so the caller's column is not changed.
            CPDocMakerColumn replaced = column;
            replaced.fLevel = kept->fLevel;
            CPStrCopy(kept->fName, replaced.fName);
            *kept = replaced;
            return true;
        }
    }
    CPDocMakerColumn added = column;
    added.fLevel = level;
    CPStrCopy(name, added.fName);
    mColumns.AddItem(added);
    return false;
}
