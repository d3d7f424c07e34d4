// The print command on a fake frame: the dialog by its keys, the job into
// the PDF file of TARQUL_PRINT_PDF (read back through pdftotext), the page
// setup kept in the settings, and the unattended run the command line asks
// for. The print command in the whole frame (Strg+P, /P, every dialog
// control): tests/app/qt/PrintCommandTest.cpp.
#include "print/qt/PrintCommands.h"
#include "base/CommandIds.h"
#include "fakes/FakeFrame.h"
#include "fakes/ScriptedMessages.h"
#include "fakes/WhenDialogOpens.h"

#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <fstream>

namespace tarquel {
namespace {

// The text of a PDF file, pages separated by form feeds.
std::string PdfText(const QString& path) {
    QProcess process;
    process.start("pdftotext", {"-layout", path, "-"});
    process.waitForFinished(30000);
    return process.readAllStandardOutput().toStdString();
}

class PrintOnFakeFrame : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QByteArray previousPdf = qgetenv("TARQUL_PRINT_PDF");
    QString pdf = dir.path() + "/out.pdf";
    ScriptedMessages messages;
    ScopedMessages scope{messages};
    FakeFrame frame;

    void SetUp() override {
        qputenv("TARQUL_PRINT_PDF", pdf.toUtf8());
        InstallPrintCommands(frame);
        std::string path = dir.path().toStdString() + "/brief.txt";
        std::ofstream(path, std::ios::binary) << "Erste Zeile\r\nZweite Zeile\r\n";
        ASSERT_NE(frame.OpenText(path), nullptr);
    }
    void TearDown() override {
        if (previousPdf.isEmpty())
            qunsetenv("TARQUL_PRINT_PDF");
        else
            qputenv("TARQUL_PRINT_PDF", previousPdf);
    }
};

TEST_F(PrintOnFakeFrame, TheDialogsChoicesPrintAndThePageSetupIsKept) {
    WhenDialogOpens("printDialog", [](QDialog* print) {
        WhenDialogOpens("pageSetupDialog", [](QDialog* page) {
            auto* header = page->findChild<QLineEdit*>("header");
            ASSERT_NE(header, nullptr);
            header->selectAll();
            QTest::keyClicks(header, "Kopfzeile");
            QTest::keyClick(page, Qt::Key_Return);
        });
        auto* setup = print->findChild<QPushButton*>("page");
        ASSERT_NE(setup, nullptr);
        QTest::mouseClick(setup, Qt::LeftButton);
        QTest::keyClick(print, Qt::Key_Return);
    });
    frame.RunCommand(CmdPrint);
    ASSERT_TRUE(QFile::exists(pdf)) << messages.Last().text;
    std::string text = PdfText(pdf);
    EXPECT_NE(text.find("Kopfzeile"), std::string::npos) << text;
    EXPECT_NE(text.find("Zweite Zeile"), std::string::npos) << text;
    EXPECT_EQ(frame.settings.pageSetup.headerTemplate, "Kopfzeile");
}

TEST_F(PrintOnFakeFrame, TheCommandLinesPrintRunsWithoutTheDialogOnce) {
    frame.printFromCommandLine = true;
    frame.RunCommand(CmdPrint); // no dialog: a dialog would wait here
    ASSERT_TRUE(QFile::exists(pdf));
    EXPECT_NE(PdfText(pdf).find("Erste Zeile"), std::string::npos);
    EXPECT_FALSE(frame.printFromCommandLine); // used up
    EXPECT_EQ(messages.unexpected, 0);
}

} // namespace
} // namespace tarquel
