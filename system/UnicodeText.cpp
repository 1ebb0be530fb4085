/*
 * Compares, folds and changes the case of UTF-8 text with ICU, under French rules where the locale
 * matters. The comparison and the sort key draw on one cache of collators, so the same pair of
 * flags gives both the same order. Folding takes another path with no collator: it decomposes,
 * removes marks, folds case and recomposes. ICU failures checked here are thrown as
 * std::runtime_error.
 */
#include "system/UnicodeText.h"

#include "system/IcuText.h"

#include <unicode/brkiter.h>
#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/translit.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <array>
#include <memory>
#include <stdexcept>

namespace {

const icu::Locale& frenchLocale()
{
    static const icu::Locale locale("fr", "FR");
    return locale;
}

std::unique_ptr<icu::Collator> makeCollator(bool ignoreCase, bool ignoreDiacritics)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Collator> collator(icu::Collator::createInstance(frenchLocale(), status));
    if (U_FAILURE(status) || !collator)
        throw std::runtime_error("no collator for the French locale");
    // With normalization on, accents composed or ordered differently still compare as canonical
    // equivalents.
    collator->setAttribute(UCOL_NORMALIZATION_MODE, UCOL_ON, status);
    if (ignoreCase && ignoreDiacritics) {
        // Primary strength sees base letters only, so "e", "E" and "é" are equal; secondary
        // strength adds the accents, so only "e" and "E" are.
        collator->setStrength(icu::Collator::PRIMARY);
    } else if (ignoreCase) {
        collator->setStrength(icu::Collator::SECONDARY);
    } else if (ignoreDiacritics) {
        // Base letters plus a case level between them and the accents.
        collator->setStrength(icu::Collator::PRIMARY);
        collator->setAttribute(UCOL_CASE_LEVEL, UCOL_ON, status);
    } else {
        // Texts compare equal only when they are the same characters.
        collator->setStrength(icu::Collator::IDENTICAL);
    }
    // ICU calls do nothing once the status holds a failure, so one check covers the attribute
    // calls above.
    if (U_FAILURE(status))
        throw std::runtime_error("cannot set up the French collator");
    return collator;
}

// Collators are made once per thread and per combination of the flags.
const icu::Collator& collatorFor(bool ignoreCase, bool ignoreDiacritics)
{
    thread_local std::array<std::unique_ptr<icu::Collator>, 4> collators;
    // The two flags give indexes 0 to 3: ignoring case alone is 2 + 0 = 2, ignoring both is 3. If
    // making a collator throws, its slot stays empty and the next call tries again.
    auto& slot = collators[(ignoreCase ? 2 : 0) + (ignoreDiacritics ? 1 : 0)];
    if (!slot)
        slot = makeCollator(ignoreCase, ignoreDiacritics);
    return *slot;
}

icu::UnicodeString normalized(const icu::UnicodeString& text, bool compose)
{
    UErrorCode status = U_ZERO_ERROR;
    // These instances belong to ICU and must not be deleted.
    const icu::Normalizer2* normalizer =
        compose ? icu::Normalizer2::getNFCInstance(status) : icu::Normalizer2::getNFDInstance(status);
    if (U_FAILURE(status))
        throw std::runtime_error("Unicode normalization data missing");
    icu::UnicodeString result = normalizer->normalize(text, status);
    if (U_FAILURE(status))
        throw std::runtime_error("Unicode normalization failed");
    return result;
}

}  // namespace

int CompareText(std::string_view a, std::string_view b, bool ignoreCase, bool ignoreDiacritics)
{
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult result =
        collatorFor(ignoreCase, ignoreDiacritics)
            .compareUTF8(icu::StringPiece(a.data(), static_cast<int32_t>(a.size())),
                         icu::StringPiece(b.data(), static_cast<int32_t>(b.size())), status);
    if (U_FAILURE(status))
        throw std::runtime_error("text comparison failed");
    return result == UCOL_LESS ? -1 : result == UCOL_GREATER ? 1 : 0;
}

std::string CollationKeyOfText(std::string_view utf8, bool ignoreCase, bool ignoreDiacritics)
{
    const icu::Collator& collator = collatorFor(ignoreCase, ignoreDiacritics);
    const icu::UnicodeString text = IcuTextFromUtf8(utf8);
    // ICU's key ends with a zero byte, which no other byte of a key is; it is
    // dropped so that a plain byte comparison of the keys suffices.
    std::string key(64, '\0');
    // getSortKey returns the length needed even when the buffer is too small: a key of 90 bytes
    // does not fit in 64, so the buffer grows to 90 and the call is made again.
    int32_t length =
        collator.getSortKey(text, reinterpret_cast<uint8_t*>(key.data()), static_cast<int32_t>(key.size()));
    if (length > static_cast<int32_t>(key.size())) {
        key.resize(static_cast<size_t>(length));
        length = collator.getSortKey(text, reinterpret_cast<uint8_t*>(key.data()), length);
    }
    if (length <= 0)
        throw std::runtime_error("text collation key failed");
    key.resize(static_cast<size_t>(length - 1));
    return key;
}

std::string FoldText(std::string_view utf8, bool ignoreCase, bool ignoreDiacritics)
{
    // Decomposed, "é" is "e" followed by a combining accent, which can then be dropped alone.
    icu::UnicodeString text = normalized(IcuTextFromUtf8(utf8), false);
    if (ignoreDiacritics) {
        icu::UnicodeString bare;
        // Steps by code point, since a character outside the basic plane takes two UTF-16 units.
        for (int32_t i = 0; i < text.length(); i = text.moveIndex32(i, 1)) {
            const UChar32 c = text.char32At(i);
            if (u_charType(c) != U_NON_SPACING_MARK)
                bare.append(c);
        }
        text = std::move(bare);
    }
    // Full case folding may lengthen the text: "ß" becomes "ss".
    if (ignoreCase)
        text.foldCase();
    return Utf8FromIcuText(normalized(text, true));
}

std::string LatinToAsciiText(std::string_view utf8)
{
    // One transliterator a thread: making one reads ICU's rules each time.
    thread_local const std::unique_ptr<icu::Transliterator> transliterator = [] {
        // A throw leaves the variable uninitialized, so the thread's next call tries again.
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Transliterator> made(
            icu::Transliterator::createInstance("Latin-ASCII", UTRANS_FORWARD, status));
        if (U_FAILURE(status) || !made)
            throw std::runtime_error("no Latin to ASCII transliteration");
        return made;
    }();
    icu::UnicodeString text = IcuTextFromUtf8(utf8);
    transliterator->transliterate(text);
    return Utf8FromIcuText(text);
}

std::string UpperCaseText(std::string_view utf8)
{
    // Accents are kept and the length may change: "é" gives "É" and "ß" gives "SS".
    return Utf8FromIcuText(IcuTextFromUtf8(utf8).toUpper(frenchLocale()));
}

std::string LowerCaseText(std::string_view utf8)
{
    return Utf8FromIcuText(IcuTextFromUtf8(utf8).toLower(frenchLocale()));
}

std::string CapitalizeText(std::string_view utf8)
{
    // A null break iterator means words as the locale's word rules cut them;
    // the letters after the first of each word are lower-cased.
    return Utf8FromIcuText(IcuTextFromUtf8(utf8).toTitle(nullptr, frenchLocale()));
}
