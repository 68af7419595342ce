// The input windows run without a display, with the settings files and the user's data in a
// temporary folder of this test program's own.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <QSettings>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    char pattern[] = "/tmp/kestrova-inputs-view-XXXXXX";
    const std::string root = ::mkdtemp(pattern);
    qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(root));
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(root + "/config"));
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString(root + "/data"));
    int result = 0;
    {
        QApplication app(argc, argv);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QString::fromStdString(root + "/config"));
        ::testing::InitGoogleTest(&argc, argv);
        result = RUN_ALL_TESTS();
    }
    // Each test runs as a program of its own: its folder goes with it.
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
    return result;
}
