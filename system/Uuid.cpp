/*
 * Draws from Qt's generators; toUpper is needed because QUuid writes lower-case hex digits.
 */
#include "system/Uuid.h"

#include <QRandomGenerator>
#include <QUuid>

std::string NewUuidString()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper().toStdString();
}

std::uint32_t NewRandomNumber()
{
    return QRandomGenerator::system()->generate();
}
