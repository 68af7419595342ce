// The one modal protocol: a window shown modal is a dialog on the kit, waited for in its own loop
// until it is done or deleted; any other widget shown modal is refused, never waited for.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTimer>

#include "platform/run_time_error.h"
#include "running_program.h"
#include "shell/qt/main_window.h"
#include "shell/qt/modal_dialog.h"

namespace {

TEST_F(RunningProgram, AModalWindowThatIsNotADialogOnTheKitIsRefusedAtOnce) {
    QWidget plain(window);
    plain.setWindowTitle("Plain");
    ASSERT_TRUE(window->RunModal);
    try {
        window->RunModal(plain);
        FAIL() << "a plain widget was waited for";
    } catch (const RunTimeError& error) {
        EXPECT_EQ(error.Number, errTypeMismatch);
        EXPECT_NE(std::string(error.what()).find("\"Plain\""), std::string::npos) << error.what();
    }
    EXPECT_FALSE(plain.isModal());
}

TEST_F(RunningProgram, ADialogOnTheKitIsWaitedForUntilItIsDoneOrDeleted) {
    // An earlier test's exit asked the application to quit while no loop ran, which would end every
    // loop at once; the application's own loop, run once, takes that back as a fresh start has it.
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();

    // Done: the wait ends, the dialog modal while it lasted and no longer after.
    auto* dialog = new ModalDialog(window);
    bool modalWhileWaiting = false;
    QTimer::singleShot(0, dialog, [&] {
        modalWhileWaiting = dialog->isVisible() && dialog->isModal();
        dialog->accept();
    });
    window->RunModal(*dialog);
    EXPECT_TRUE(modalWhileWaiting);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(dialog->isModal());

    // Deleted while it waits, as an unloaded form's widget is: the wait ends and leaves it alone.
    QPointer<ModalDialog> going(dialog);
    QTimer::singleShot(0, dialog, [dialog] {
        dialog->hide();
        dialog->deleteLater();
    });
    window->RunModal(*dialog);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(going.isNull());
}

}  // namespace
