#include "system/LocaleFormat.h"

#include <QLocale>

#include <mutex>
#include <optional>

namespace {

std::mutex gMutex;
std::optional<LocaleSeparators> gSystem;
std::optional<LocaleSeparators> gForTesting;

// Recent locale data gives French a narrow no-break space (U+202F) between
// groups; it is kept as the ordinary no-break space, which stored texts can
// hold.
std::string plainNoBreakSpace(QString separator)
{
    return separator.replace(QChar(0x202F), QChar(0x00A0)).toStdString();
}

LocaleSeparators readSystemSeparators()
{
    const QLocale locale = QLocale::system();
    return {plainNoBreakSpace(locale.decimalPoint()), plainNoBreakSpace(locale.groupSeparator())};
}

}  // namespace

LocaleSeparators CurrentLocaleSeparators()
{
    const std::lock_guard lock(gMutex);
    if (gForTesting)
        return *gForTesting;
    if (!gSystem)
        gSystem = readSystemSeparators();
    return *gSystem;
}

void SetLocaleSeparatorsForTesting(const LocaleSeparators& separators)
{
    const std::lock_guard lock(gMutex);
    gForTesting = separators;
}

void ResetLocaleSeparators()
{
    const std::lock_guard lock(gMutex);
    gForTesting.reset();
}
