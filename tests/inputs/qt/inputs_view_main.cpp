// The input windows run without a display, with the settings files and the user's data in a
// temporary folder of this test program's own.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <QSettings>
#include <string>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    char pattern[] = "/tmp/kestrova-inputs-view-XXXXXX";
    const std::string root = ::mkdtemp(pattern);
    qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(root));
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(root + "/config"));
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString(root + "/data"));
    QApplication app(argc, argv);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QString::fromStdString(root + "/config"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
