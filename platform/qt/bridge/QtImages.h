#pragma once
// The application's images: the PNGs of platform/qt/images, compiled in as
// Qt resources under ":/images/".

#include <QByteArrayView>
#include <QIcon>
#include <QImage>
#include <QString>

// Registers the images (they live in a static library, so nothing does it
// by itself); every lookup below calls it, and later calls cost nothing.
void QtInitImages();

// The application image of a name: the resource itself, or the PNG of the
// same stem for a ".tiff" name or a name without extension (the pixels the
// build decoded from it when it ships them, QtImagePixels.h); null when
// there is none. Tests may put their own in its place (a null image takes it
// back).
QImage QtApplicationImage(const QString& name);
void QtReplaceApplicationImageForTesting(const QString& name, const QImage& image);

// An icon of the application image of a name (found as above), which reads
// the image only when the icon is first drawn or measured: a toolbar's items
// that are not shown never read theirs. Drawn at a size the build scaled the
// picture to (QtImagePixels.h), it draws those pixels instead of scaling it.
// Null when there is no such image.
QIcon QtApplicationIcon(const QString& name);

// The application image a draw call paints: decoded at its first use and
// held from then on, so that no later paint reads it again. With a height,
// an image taller than that is held scaled down to it once (the width in
// proportion), as a row draws its icon. Only the draw calls hold images
// here: the hosts that make icons and pixmaps keep their own.
QImage QtPaintedImage(const QString& name, int height = 0);

// A picture's pixels stored as QtImagePixels.h spells them, as an image that
// refers to the bytes (which outlive it: the program's own data); null
// unless the header and the bytes that follow it agree exactly and its rows
// are aligned as an image's must be.
QImage QtImageFromDecodedPixels(QByteArrayView stored);

// How many times an application image was read from the resources, and how
// many of those reads decoded a PNG rather than take the pixels the build
// decoded.
unsigned long QtApplicationImageReads();
unsigned long QtApplicationImageDecodes();
