// `orv_image_pixels OUTPUT.cpp PNG... [--scaled NAME@SIZE...]`: writes the
// C++ source of the pictures' pixels in the form QtImagePixels.h spells, each
// as QtApplicationImage hands its PNG out (a picture stored with a palette in
// true colour), so that the program draws the same pixels straight from its
// own data; and, for each NAME@SIZE, the pixels of the icon of that picture
// at SIZE x SIZE, scaled as an icon scales its picture when drawn at that
// size (a toolbar's pictures are drawn smaller than they are). Run by the
// build.
#include "platform/qt/bridge/QtImagePixels.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPixmap>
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

// The header and rows of an image's pixels, its resolution stated or not.
QByteArray Stored(const QImage& image, bool statesResolution)
{
    QtImagePixelsHeader header{};
    std::memcpy(header.magic, kQtImagePixelsMagic, sizeof header.magic);
    header.width = static_cast<std::uint32_t>(image.width());
    header.height = static_cast<std::uint32_t>(image.height());
    header.bytesPerLine = header.width * 4;
    header.format = static_cast<std::uint32_t>(image.format());
    header.dotsPerMeter = statesResolution ? image.dotsPerMeterX() : 0;
    QByteArray bytes(reinterpret_cast<const char*>(&header), sizeof header);
    for (int y = 0; y < image.height(); ++y)
        bytes.append(reinterpret_cast<const char*>(image.constScanLine(y)), header.bytesPerLine);
    return bytes;
}

// The image one PNG's pixels are handed out as; null, with the reason told,
// when it cannot be so stored.
QImage ImageOf(const char* path, bool* statesResolution)
{
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "orv_image_pixels: %s: %s\n", path, qPrintable(file.errorString()));
        return {};
    }
    const QByteArray png = file.readAll();
    QImage image = QImage::fromData(png, "PNG");
    if (image.isNull()) {
        std::fprintf(stderr, "orv_image_pixels: %s: not a PNG that decodes\n", path);
        return {};
    }
    if (image.format() == QImage::Format_Indexed8)
        image.convertTo(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32) {
        std::fprintf(stderr, "orv_image_pixels: %s: its pixels decode to format %d, not RGB32 or ARGB32\n", path,
                     int(image.format()));
        return {};
    }
    *statesResolution = StatesItsResolution(png);
    if (*statesResolution && image.dotsPerMeterX() != image.dotsPerMeterY()) {
        std::fprintf(stderr, "orv_image_pixels: %s: its resolution differs across and down\n", path);
        return {};
    }
    return image;
}

// The pixels an icon of the picture draws at size x size: its pixmap scaled
// as Qt's icons scale one (the picture's proportions kept, smoothly); null,
// with the reason told, when it is no larger or not square.
QImage IconPixelsAt(const QImage& image, int size, const QByteArray& what)
{
    if (image.width() != image.height() || image.width() <= size || size <= 0) {
        std::fprintf(stderr, "orv_image_pixels: %s: a %d x %d picture is not drawn scaled down to %d x %d\n",
                     what.constData(), image.width(), image.height(), size, size);
        return {};
    }
    const QImage scaled =
        QPixmap::fromImage(image).scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).toImage();
    if (scaled.format() != QImage::Format_RGB32 && scaled.format() != QImage::Format_ARGB32_Premultiplied) {
        std::fprintf(stderr, "orv_image_pixels: %s: its icon's pixels are in format %d\n", what.constData(),
                     int(scaled.format()));
        return {};
    }
    return scaled;
}

void AppendArray(QByteArray& source, int index, const QByteArray& bytes)
{
    source += "alignas(" + QByteArray::number(qulonglong(kQtImagePixelsAlignment)) +
              ") const unsigned char kPixels" + QByteArray::number(index) + "[] = {";
    static const char digits[] = "0123456789abcdef";
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        source += i % 24 == 0 ? "\n    0x" : "0x";
        source += digits[byte >> 4];
        source += digits[byte & 15];
        source += ',';
    }
    source += "\n};\n";
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fputs("usage: orv_image_pixels OUTPUT.cpp PNG... [--scaled NAME@SIZE...]\n", stderr);
        return 2;
    }
    // Pixmaps, which the icons scale, need the application: the build has no
    // screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int noArguments = 1;
    QGuiApplication application(noArguments, argv);
    QByteArray source = "// Written by orv_image_pixels: the decoded pixels of the pictures the first windows show.\n"
                        "#include \"platform/qt/bridge/QtImagePixels.h\"\n\nnamespace {\n\n";
    QByteArray table;
    int count = 0;
    const auto add = [&](const QByteArray& name, const QByteArray& bytes) {
        AppendArray(source, count, bytes);
        table += "    {\"" + name + "\", kPixels" + QByteArray::number(count) + ", sizeof kPixels" +
                 QByteArray::number(count) + "},\n";
        ++count;
    };
    QHash<QByteArray, QImage> images;
    int n = 2;
    for (; n < argc && std::strcmp(argv[n], "--scaled") != 0; ++n) {
        const QByteArray name = QFileInfo(QString::fromLocal8Bit(argv[n])).fileName().toUtf8();
        if (name.contains('"') || name.contains('\\') || name.contains('@')) {
            std::fprintf(stderr, "orv_image_pixels: %s: a name a C++ string cannot hold as it is\n", argv[n]);
            return 1;
        }
        bool statesResolution = false;
        const QImage image = ImageOf(argv[n], &statesResolution);
        if (image.isNull())
            return 1;
        images.insert(name, image);
        add(name, Stored(image, statesResolution));
    }
    for (++n; n < argc; ++n) {
        const QByteArray scaled = argv[n];
        const qsizetype at = scaled.indexOf('@');
        bool isNumber = false;
        const int size = at < 0 ? 0 : scaled.mid(at + 1).toInt(&isNumber);
        const auto image = images.constFind(scaled.left(at));
        if (!isNumber || image == images.constEnd()) {
            std::fprintf(stderr, "orv_image_pixels: %s: not a picture given above and a size\n", argv[n]);
            return 1;
        }
        const QImage pixels = IconPixelsAt(*image, size, scaled);
        if (pixels.isNull())
            return 1;
        add(scaled, Stored(pixels, false));
    }
    if (table.isEmpty())
        table = "    {nullptr, nullptr, 0},\n";
    source += "\n}  // namespace\n\nconst QtImagePixelsEntry kQtImagePixels[] = {\n" + table + "};\nconst std::size_t "
              "kQtImagePixelsCount = " + QByteArray::number(count) + ";\n";
    QSaveFile out(QString::fromLocal8Bit(argv[1]));
    if (!out.open(QIODevice::WriteOnly) || out.write(source) != source.size() || !out.commit()) {
        std::fprintf(stderr, "orv_image_pixels: %s: %s\n", argv[1], qPrintable(out.errorString()));
        return 1;
    }
    return 0;
}
