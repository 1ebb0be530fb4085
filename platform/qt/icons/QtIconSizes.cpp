// The program's icon for the desktop's icon theme: the icon image scaled to
// each size the hicolor theme lists, written as
// <theme>/<size>x<size>/apps/<name>.png.
//
//     orv_icon_sizes ICON.png THEME-FOLDER NAME
#include <QDir>
#include <QImage>
#include <QString>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fputs("usage: orv_icon_sizes ICON.png THEME-FOLDER NAME\n", stderr);
        return 2;
    }
    const QImage icon(QString::fromLocal8Bit(argv[1]));
    if (icon.isNull() || icon.width() != icon.height()) {
        std::fprintf(stderr, "orv_icon_sizes: %s is not a square image\n", argv[1]);
        return 1;
    }
    const QString theme = QString::fromLocal8Bit(argv[2]);
    const QString name = QString::fromLocal8Bit(argv[3]);
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(theme).arg(size);
        const QImage scaled =
            size == icon.width() ? icon : icon.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        if (!QDir().mkpath(folder) || !scaled.save(folder + QLatin1Char('/') + name + QStringLiteral(".png"), "PNG")) {
            std::fprintf(stderr, "orv_icon_sizes: cannot write the %dx%d icon in %s\n", size, size, qPrintable(folder));
            return 1;
        }
    }
    return 0;
}
