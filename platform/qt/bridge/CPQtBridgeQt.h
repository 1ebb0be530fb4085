#pragma once
// The bridge conversions that take or give Qt types, for the sources and
// tests of platform/qt only (see CPQtBridge.h for the rules they share).

#include "framework/core/CPDate.h"
#include "framework/core/CPMemory.h"
#include "framework/drawing/CPDrawingTypes.h"
#include "platform/qt/bridge/CPQtBridge.h"
#include "system/Visibility.h"

#include <QByteArray>
#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QPointF>
#include <QString>
#include <QUrl>

#include <cstdint>
#include <string>

class CPFileSpec;
class QWidget;

// Texts: a null string is empty; the whole length is read. Texts go back
// cut at 254 bytes, "?" for characters Mac Roman lacks.
ORV_EXPORTED QString CPQtStringFromPString(const unsigned char* text);
ORV_EXPORTED unsigned char* CPQtStringToPString(const QString& text, unsigned char* out);
QString CPQtStringFromFourCharCode(std::uint32_t code);
// A whole Mac Roman text and back, nothing cut ("?" for characters Mac Roman
// lacks).
QString CPQtStringFromMacRoman(const std::string& macRoman);
std::string CPQtStringToMacRoman(const QString& text);
// All the bytes of a block read as Mac Roman, and a new block (owned by the
// caller) holding the whole text as Mac Roman; null for a null block.
QString CPQtStringFromHandle(Handle h);
Handle CPQtStringToHandle(const QString& text);
// Copies of all the bytes of a block, and a new block holding the bytes.
QByteArray CPQtDataFromHandle(Handle h);
Handle CPQtDataToHandle(const QByteArray& data);

// Files: the whole path, in both directions; a URL that is not a local file
// gives an empty reference.
QString CPQtPathFromFileSpec(const CPFileSpec& spec);
CPFileSpec CPQtFileSpecFromPath(const QString& path);
QUrl CPQtUrlFromFileSpec(const CPFileSpec& spec);
CPFileSpec CPQtFileSpecFromUrl(const QUrl& url);

// Dates: a CPDate counts seconds from 1904, taken as UTC (no time-zone
// adjustment). An instant a CPDate cannot hold (or an invalid one) throws
// CPDateOutOfRange rather than wrap.
QDateTime CPQtDateTimeFromCPDate(CPDate date);
CPDate CPQtCPDateFromDateTime(const QDateTime& dateTime);

// Components divided by 65536.
QColor CPQtColor(const RGBColor& color, double alpha = 1.0);

// The font of a number at a size in pixels, made once per number and size:
// font 0 is the user's font, a number without an installed family gives the
// user's font too (not kept).
QFont CPQtFontWithID(unsigned short id, double size);

// The widget that handles a mouse move at `point` (in `view`'s coordinates):
// the first visible child, in stacking order, whose rectangle holds the
// point (edges included), searched again inside it; `view` itself when no
// child holds it. `local`, when given, gets the point in that widget.
QWidget* CPQtFindMouseMoveHandler(QWidget* view, const QPointF& point, QPointF* local = nullptr);
