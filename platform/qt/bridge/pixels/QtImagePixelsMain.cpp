// `orv_image_pixels PNG OUTPUT`: writes the picture's pixels in the form
// QtImagePixels.h spells, as QtApplicationImage hands the PNG out (a picture
// stored with a palette in true colour), so that the program reads the same
// pixels with one copy. Run by the build.
#include "platform/qt/bridge/QtImagePixels.h"

#include <QFile>
#include <QImage>
#include <QSaveFile>

#include <cstdio>
#include <cstring>

namespace {

// Whether the PNG states its resolution (a pHYs chunk before its pixels):
// without one, the image read takes the screen's at the time, which the
// program keeps doing.
bool StatesItsResolution(const QByteArray& png)
{
    qsizetype at = 8;  // the signature
    while (at + 8 <= png.size()) {
        const auto byte = [&](qsizetype i) { return static_cast<quint32>(static_cast<unsigned char>(png[at + i])); };
        const quint32 length = byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
        const QByteArray type = png.mid(at + 4, 4);
        if (type == "pHYs")
            return true;
        if (type == "IDAT" || type == "IEND")
            return false;
        at += 12 + qsizetype(length);
    }
    return false;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fputs("usage: orv_image_pixels PNG OUTPUT\n", stderr);
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "orv_image_pixels: %s: %s\n", argv[1], qPrintable(file.errorString()));
        return 1;
    }
    const QByteArray png = file.readAll();
    QImage image = QImage::fromData(png, "PNG");
    if (image.isNull()) {
        std::fprintf(stderr, "orv_image_pixels: %s: not a PNG that decodes\n", argv[1]);
        return 1;
    }
    if (image.format() == QImage::Format_Indexed8)
        image.convertTo(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32) {
        std::fprintf(stderr, "orv_image_pixels: %s: its pixels decode to format %d, not RGB32 or ARGB32\n", argv[1],
                     int(image.format()));
        return 1;
    }
    const bool statesResolution = StatesItsResolution(png);
    if (statesResolution && image.dotsPerMeterX() != image.dotsPerMeterY()) {
        std::fprintf(stderr, "orv_image_pixels: %s: its resolution differs across and down\n", argv[1]);
        return 1;
    }
    QtImagePixelsHeader header{};
    std::memcpy(header.magic, kQtImagePixelsMagic, sizeof header.magic);
    header.width = static_cast<std::uint32_t>(image.width());
    header.height = static_cast<std::uint32_t>(image.height());
    header.bytesPerLine = header.width * 4;
    header.format = image.format() == QImage::Format_RGB32 ? kQtImagePixelsRGB32 : kQtImagePixelsARGB32;
    header.dotsPerMeter = statesResolution ? image.dotsPerMeterX() : 0;
    QSaveFile out(QString::fromLocal8Bit(argv[2]));
    bool written = out.open(QIODevice::WriteOnly) &&
                   out.write(reinterpret_cast<const char*>(&header), sizeof header) == qint64(sizeof header);
    for (int y = 0; written && y < image.height(); ++y)
        written = out.write(reinterpret_cast<const char*>(image.constScanLine(y)), header.bytesPerLine) ==
                  qint64(header.bytesPerLine);
    if (!written || !out.commit()) {
        std::fprintf(stderr, "orv_image_pixels: %s: %s\n", argv[2], qPrintable(out.errorString()));
        return 1;
    }
    return 0;
}
