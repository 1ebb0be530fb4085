#include "system/Uuid.h"

#include <QUuid>

std::string NewUuidString()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper().toStdString();
}
