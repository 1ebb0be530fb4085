// The program as scripts/run starts it, on the offscreen platform: its
// main window comes up titled "Orvalis Mirolda", and a grab of it shows the
// left column beside the right side, both over a bottom band 21 pixels
// high, and the home tree in the displays column. The program runs in a
// child process on an empty home folder, with a probe preloaded that grabs
// the window once it is drawn (MainWindowGrabProbe.cpp).

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace {

// The colour of the columns' background.
const QColor kColumnBackground(0xD6, 0xDD, 0xE5);

bool Near(QColor a, QColor b)
{
    return std::abs(a.red() - b.red()) <= 3 && std::abs(a.green() - b.green()) <= 3 &&
           std::abs(a.blue() - b.blue()) <= 3;
}

// The bands of rows between `top` and `bottom` in which some pixel between
// `left` and `right` is dark: the lines of text drawn there.
int TextBands(const QImage& image, int left, int right, int top, int bottom)
{
    int bands = 0;
    bool inBand = false;
    for (int y = top; y < bottom; ++y) {
        bool dark = false;
        for (int x = left; x < right && !dark; ++x)
            dark = qGray(image.pixel(x, y)) < 110;
        if (dark && !inBand)
            ++bands;
        inBand = dark;
    }
    return bands;
}

// Runs the program until its probe ends it; its exit status, -1 when it
// had to be killed.
int RunProgram(const std::filesystem::path& home, const std::filesystem::path& grab)
{
    const pid_t child = fork();
    if (child == 0) {
        clearenv();
        setenv("PATH", "/usr/bin:/bin", 1);
        setenv("HOME", home.c_str(), 1);
        setenv("XDG_RUNTIME_DIR", home.c_str(), 1);
        setenv("LANG", "C.UTF-8", 1);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        setenv("LD_PRELOAD", ORV_GRAB_PROBE, 1);
        setenv("ORV_GRAB_FILE", grab.c_str(), 1);
        // The probe comes before the sanitizer's runtime, which is told so.
        setenv("ASAN_OPTIONS", "verify_asan_link_order=0:detect_leaks=0", 1);
        if (chdir(home.c_str()) != 0)
            _exit(126);
        execl(ORV_PROGRAM, ORV_PROGRAM, static_cast<char*>(nullptr));
        _exit(127);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(240);
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ProgramWindow, TheMainWindowShowsItsColumnsOverTheBottomBand)
{
    std::string home = (std::filesystem::temp_directory_path() / "orvalis-window-XXXXXX").string();
    ASSERT_NE(mkdtemp(home.data()), nullptr);
    const std::filesystem::path grab = std::filesystem::path(home) / "window.png";

    ASSERT_EQ(RunProgram(home, grab), 0);
    std::ifstream about(grab.string() + ".txt");
    int width = 0;
    int height = 0;
    std::string title;
    about >> width >> height;
    std::getline(about >> std::ws, title);
    EXPECT_EQ(title, "Orvalis Mirolda");
    const QImage image(QString::fromStdString(grab.string()));
    ASSERT_FALSE(image.isNull());
    ASSERT_EQ(image.width(), width);
    ASSERT_GT(height, 100);

    // The left column (200 pixels wide by default) has the columns'
    // background; the right side, beside it, has not.
    const int above = height - 21 - 40;
    EXPECT_TRUE(Near(image.pixelColor(100, above), kColumnBackground)) << image.pixelColor(100, above).name().toStdString();
    EXPECT_FALSE(Near(image.pixelColor(width - 100, above), kColumnBackground));

    // The band: its 21 rows look alike from one end to the other, and unlike
    // the row just above it on either side.
    const int bandTop = height - 21;
    for (int x : {50, width - 50}) {
        SCOPED_TRACE(x);
        EXPECT_NE(image.pixelColor(x, bandTop - 1), image.pixelColor(x, bandTop + 10));
        EXPECT_EQ(image.pixelColor(50, bandTop + 10), image.pixelColor(width - 50, bandTop + 10));
    }

    // The displays column holds the home tree: its three headings and the
    // eight entries of the two open ones, each a line of text, besides the
    // toolbar's labels and the two columns' titles.
    EXPECT_GE(TextBands(image, 4, 190, 0, bandTop), 11 + 2);
    std::filesystem::remove_all(home);
}

}  // namespace
