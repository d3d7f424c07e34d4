// The print command driven as a user would: Strg+P, the print dialog with
// its ranges and bounds, the page setup dialog, the cancel window and the
// unattended run of /P, checked on the PDF file (through pdftotext) and on the
// settings file written at exit.
#include "app/qt/FrameWindow.h"
#include "app/qt/PdfPrintingFrame.h"
#include "base/CommandIds.h"
#include "fakes/ScriptedMessages.h"
#include "fakes/WhenDialogOpens.h"
#include "frame/qt/DocumentWindow.h"
#include "print/qt/PrinterChoice.h"
#include "settings/SettingsStore.h"
#include "text/TextEditor.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <set>
#include <sstream>

namespace tarquel {
namespace {

// Takes any widget, not just a dialog, and reports a missing control by name. Type and object name
// must both match.
template <typename T> T* Child(QWidget* parent, const char* name) {
    T* child = parent->findChild<T*>(QString::fromUtf8(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

// Selects the old content first so that the typed keys replace it. Real key presses are used
// instead of setText so that the field reacts as it does to a user.
void Type(QWidget* dialog, const char* field, const QString& text) {
    auto* edit = Child<QLineEdit>(dialog, field);
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

// The text of a PDF file, pages separated by form feeds.
std::string PdfText(const QString& path) {
    // Needs the pdftotext program on the path. If it cannot be started or the file is missing, the
    // result is an empty string, not an error of its own.
    QProcess process;
    // "-layout" keeps what stands on one printed line together, such as a line number and its
    // text; the last "-" sends the result to standard output.
    process.start("pdftotext", {"-layout", path, "-"});
    process.waitForFinished(30000);
    return process.readAllStandardOutput().toStdString();
}

int Count(const std::string& text, const std::string& what) {
    int n = 0;
    // Moves on by one character after a hit, so overlapping hits count as well: "aa" is found
    // twice in "aaa".
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// The access keys of a dialog's buttons, group titles and labels; a button
// without one counts as "".
std::vector<QString> AccessKeys(QWidget* dialog) {
    // A doubled "&&" stands for a plain ampersand and is stepped over as a pair: "A && &B" gives
    // "b". An ampersand at the very end gives no key. Letters are lowered because access keys
    // ignore case.
    auto key = [](const QString& text) {
        for (qsizetype i = 0; i + 1 < text.size(); ++i) {
            if (text[i] != '&') continue;
            if (text[i + 1] != '&') return text.mid(i + 1, 1).toLower();
            ++i;
        }
        return QString();
    };
    std::vector<QString> keys;
    // "Ok" and "Abbruch" are left out, as Return and Escape reach them. Other visible buttons
    // enter the list even without a key, so that the missing letter is noticed.
    for (QAbstractButton* b : dialog->findChildren<QAbstractButton*>())
        if (b->isVisibleTo(dialog) && b->text() != "Ok" && b->text() != "Abbruch")
            keys.push_back(key(b->text()));
    for (QGroupBox* g : dialog->findChildren<QGroupBox*>())
        if (!key(g->title()).isEmpty()) keys.push_back(key(g->title()));
    // A label's key only has a use if it passes the focus on to a buddy, so labels without one are
    // left out.
    for (QLabel* l : dialog->findChildren<QLabel*>())
        if (l->buddy() && !key(l->text()).isEmpty()) keys.push_back(key(l->text()));
    return keys;
}

void ExpectOwnAccessKeys(QWidget* dialog) {
    std::vector<QString> keys = AccessKeys(dialog);
    std::set<QString> seen;
    for (const QString& k : keys) {
        EXPECT_FALSE(k.isEmpty()) << dialog->objectName().toStdString();
        // An empty key was already reported by the line above and is not entered in the set, or
        // several buttons without a letter would also be reported as repeats.
        EXPECT_TRUE(k.isEmpty() || seen.insert(k).second)
            << dialog->objectName().toStdString() << " repeats " << k.toStdString();
    }
}

class PrintTest : public PdfPrintingFrame {
protected:
    // Lines(3) gives "Zeile 1" to "Zeile 3", each ended by CR LF. The number in the text equals
    // the line number, which lets the tests tell which lines were printed.
    std::string Lines(int count) {
        std::string text;
        for (int i = 1; i <= count; ++i) text += "Zeile " + std::to_string(i) + "\r\n";
        return text;
    }
    // Writes the bytes unchanged to the temporary folder, opens them as a text window and returns
    // the full path.
    std::string OpenFile(const char* name, const std::string& bytes) {
        std::ofstream(Path(name), std::ios::binary) << bytes;
        EXPECT_NE(frame->Opener().OpenDocument(Path(name), false, nullptr), 0);
        return Path(name);
    }
    // Does not return until the print dialog has closed and the job is done, so each test sets up
    // its WhenDialogOpens before calling this and reads the PDF directly after it.
    void PressCtrlP() {
        QApplication::setActiveWindow(frame.get());
        // Keys reach the menu's shortcut only in an active window. The ASSERT leaves just this
        // helper, not the test that called it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : frame.get();
        QTest::keyClick(target, Qt::Key_P, Qt::ControlModifier);
    }
};

TEST_F(PrintTest, PrintsTheWholeFileWithHeaderFooterAndPageNumbersToPdf) {
    OpenFile("brief.txt", Lines(150));
    WhenDialogOpens("printDialog", [](QDialog* print) {
        EXPECT_EQ(print->windowTitle(), "Tarquel: Drucken");
        EXPECT_TRUE(Child<QRadioButton>(print, "rangeWhole")->isChecked());
        EXPECT_FALSE(Child<QRadioButton>(print, "rangeAddress")->isVisibleTo(print));
        EXPECT_TRUE(Child<QLabel>(print, "printerText")->text().startsWith("PDF-Datei an "));
        // Set up inside the handler of the print dialog and before the click on "page", because
        // that click does not return until the page setup dialog has closed.
        WhenDialogOpens("pageSetupDialog", [](QDialog* page) {
            EXPECT_EQ(page->windowTitle(), "Tarquel: Seite einrichten");
            Type(page, "header", "Kopf Seite &S");
            QTest::mouseClick(Child<QCheckBox>(page, "footerName"), Qt::LeftButton);
            // Ticking the box appends the mark for the file name to the footer, set off by two
            // blanks.
            EXPECT_EQ(Child<QLineEdit>(page, "footer")->text(), "  &N");
            EXPECT_TRUE(Child<QCheckBox>(page, "headerPage")->isChecked());
            QTest::keyClick(page, Qt::Key_Return);
        });
        QTest::mouseClick(Child<QPushButton>(print, "page"), Qt::LeftButton);
        QTest::keyClick(print, Qt::Key_Return);
    });
    PressCtrlP();
    std::string text = PdfText(pdf);
    ASSERT_FALSE(text.empty());
    // Every line, in order.
    size_t at = 0;
    for (int i = 1; i <= 150; ++i) {
        // The search goes on from the last hit, which checks the order too. The newline keeps
        // "Zeile 1" from matching "Zeile 10".
        at = text.find("Zeile " + std::to_string(i) + "\n", at);
        ASSERT_NE(at, std::string::npos) << i;
    }
    // pdftotext ends each page with a form feed, so their number is the number of pages.
    int pages = Count(text, "\f");
    EXPECT_GE(pages, 3);
    // As many hits as pages: the header is printed once on each page, and "&S" has become the page
    // number, from 1 up to the last page.
    EXPECT_EQ(Count(text, "Kopf Seite "), pages);
    EXPECT_NE(text.find("Kopf Seite 1\n"), std::string::npos);
    EXPECT_NE(text.find("Kopf Seite " + std::to_string(pages) + "\n"), std::string::npos);
    EXPECT_EQ(Count(text, "brief.txt"), pages);
    EXPECT_EQ(messages.beeps, 0);
}

TEST_F(PrintTest, ALineRangePrintsNumberedLinesAndBadBoundsAreRefused) {
    auto* editor = OpenFile("zahlen.txt", Lines(30)).empty() ? nullptr : frame->ActiveWindow();
    ASSERT_NE(editor, nullptr);
    // The command works on the active window, so it has to follow OpenFile.
    frame->RunCommand(CmdLineNumbers); // shown on the screen: printed too
    WhenDialogOpens("printDialog", [this](QDialog* print) {
        QTest::mouseClick(Child<QRadioButton>(print, "rangeLines"), Qt::LeftButton);
        EXPECT_EQ(print->focusWidget(), Child<QLineEdit>(print, "from"));
        // 12 to 10 is a range that runs backwards. Both numbers are valid alone, so the refusal
        // concerns the pair and puts the focus on the second field.
        Type(print, "from", "12");
        Type(print, "to", "10");
        QTest::keyClick(print, Qt::Key_Return);
        EXPECT_TRUE(print->isVisible()); // refused at the second field
        EXPECT_EQ(print->focusWidget(), Child<QLineEdit>(print, "to"));
        EXPECT_EQ(messages.beeps, 1);
        Type(print, "from", "10");
        Type(print, "to", "12");
        QTest::keyClick(print, Qt::Key_Return);
    });
    PressCtrlP();
    std::string text = PdfText(pdf);
    // (pdftotext drops the blanks before the right-aligned numbers.)
    EXPECT_NE(text.find("10: Zeile 10\n11: Zeile 11\n12: Zeile 12\n"), std::string::npos) << text;
    // The lines just outside the range, 9 and 13, show that both bounds are inclusive and nothing
    // beyond them is printed.
    EXPECT_EQ(text.find("Zeile 9\n"), std::string::npos);
    EXPECT_EQ(text.find("Zeile 13\n"), std::string::npos);
    EXPECT_EQ(Count(text, "\f"), 1);

    // The dialog keeps the bounds for the next print.
    WhenDialogOpens("printDialog", [](QDialog* print) {
        EXPECT_TRUE(Child<QRadioButton>(print, "rangeLines")->isChecked());
        EXPECT_EQ(Child<QLineEdit>(print, "from")->text(), "10");
        EXPECT_EQ(Child<QLineEdit>(print, "to")->text(), "12");
        QTest::keyClick(print, Qt::Key_Escape);
    });
    PressCtrlP();
}

TEST_F(PrintTest, MarkedLinesAreOfferedAndNumberedFromTheBlock) {
    OpenFile("block.txt", Lines(20));
    frame->RunCommand(CmdLineNumbers);
    auto* editor = dynamic_cast<TextEditor*>(frame->ActiveWindow()->Core());
    ASSERT_NE(editor, nullptr);
    editor->SetBlock(Block::Between({4, 0}, {5, 7})); // lines 5 and 6, whole
    WhenDialogOpens("printDialog", [](QDialog* print) {
        EXPECT_TRUE(Child<QRadioButton>(print, "rangeMarked")->isChecked());
        QTest::keyClick(print, Qt::Key_Return);
    });
    PressCtrlP();
    std::string text = PdfText(pdf);
    // The numbers are those of the lines in the document, 5 and 6, and do not start again at 1 for
    // the block.
    EXPECT_NE(text.find("5: Zeile 5\n6: Zeile 6\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("Zeile 4\n"), std::string::npos);
    EXPECT_EQ(text.find("Zeile 7\n"), std::string::npos);
}

TEST_F(PrintTest, DosModeDocumentsPrintInTheOemCharacterSet) {
    // Bytes of the DOS character set: 81 is "ü", E1 is "ß", and C9 CD BB draw the top of a box.
    // Read as Windows characters they would print as other signs. The literal is split because "e"
    // would otherwise belong to the hex escape.
    OpenFile("dos.txt", "Gr\x81\xe1"
                        "e \x84\x94\r\n\xc9\xcd\xbb\r\n");
    frame->RunCommand(CmdDosMode);
    WhenDialogOpens("printDialog", [](QDialog* print) { QTest::keyClick(print, Qt::Key_Return); });
    PressCtrlP();
    std::string text = PdfText(pdf);
    EXPECT_NE(text.find("Grüße äö\n╔═╗\n"), std::string::npos) << text;
}

TEST_F(PrintTest, PageSetupAndFontChoiceAreStoredAndReadBack) {
    OpenFile("a.txt", Lines(3));
    WhenDialogOpens("printDialog", [](QDialog* print) {
        EXPECT_TRUE(Child<QRadioButton>(print, "screenFont")->isChecked());
        WhenDialogOpens("pageSetupDialog", [](QDialog* page) {
            // Just above the limit of 50 cm. The margin below is written with a point to show that
            // both decimal signs are taken; it stays in its field through the refusal and is not
            // typed again.
            Type(page, "marginLeft", "50,01");
            Type(page, "marginTop", "1.25");
            QTest::keyClick(page, Qt::Key_Return);
            EXPECT_TRUE(page->isVisible()); // 50,01 cm is refused
            EXPECT_EQ(page->focusWidget(), Child<QLineEdit>(page, "marginLeft"));
            Type(page, "marginLeft", "2,5");
            // The box for the file name is ticked although the mark is written in lower case, and
            // clearing it takes out "&n" alone, leaving the blank before "am".
            Type(page, "header", "&n am &D");
            EXPECT_TRUE(Child<QCheckBox>(page, "headerName")->isChecked());
            QTest::mouseClick(Child<QCheckBox>(page, "headerName"), Qt::LeftButton);
            EXPECT_EQ(Child<QLineEdit>(page, "header")->text(), " am &D");
            QTest::mouseClick(Child<QCheckBox>(page, "lineNumbers"), Qt::LeftButton);
            QTest::keyClick(page, Qt::Key_Return);
        });
        QTest::mouseClick(Child<QPushButton>(print, "page"), Qt::LeftButton);
        // The font choice survives a cancelled dialog.
        QTest::mouseClick(Child<QRadioButton>(print, "printerFont"), Qt::LeftButton);
        QTest::keyClick(print, Qt::Key_Escape);
    });
    PressCtrlP();
    EXPECT_FALSE(QFile::exists(pdf)); // cancelled: nothing printed
    // The page setup was confirmed with Return before the print dialog was cancelled, so its
    // values must be in the file all the same.
    ASSERT_TRUE(frame->close());
    std::string ini = ReadFile(Path("config/tarqul/TARQUL.INI"));
    // A text with a blank at its end is stored in quotes.
    EXPECT_NE(ini.find("HEAD=\" am &D\""), std::string::npos) << ini;
    // Margins are stored in hundredths of a centimetre: 2,5 becomes 250 and 1.25 becomes 125.
    EXPECT_NE(ini.find("MLEFT=250"), std::string::npos);
    EXPECT_NE(ini.find("MTOP=125"), std::string::npos);
    EXPECT_NE(ini.find("MBOTTOM=0"), std::string::npos);
    EXPECT_NE(ini.find("PRLNR=1"), std::string::npos);
    EXPECT_NE(ini.find("SAVE=0,1,0,2,1,"), std::string::npos); // option 4: printer font

    // A new frame reads the settings from the file, so what its dialogs show has been through
    // writing and reading.
    frame.reset();
    StartFrame();
    OpenFile("a.txt", Lines(3));
    WhenDialogOpens("printDialog", [](QDialog* print) {
        EXPECT_TRUE(Child<QRadioButton>(print, "printerFont")->isChecked());
        WhenDialogOpens("pageSetupDialog", [](QDialog* page) {
            // Shown again with a comma and two decimals, however it was typed: "2,5" comes back as
            // "2,50" and "1.25" as "1,25".
            EXPECT_EQ(Child<QLineEdit>(page, "marginLeft")->text(), "2,50");
            EXPECT_EQ(Child<QLineEdit>(page, "marginTop")->text(), "1,25");
            EXPECT_EQ(Child<QLineEdit>(page, "header")->text(), " am &D");
            QTest::keyClick(page, Qt::Key_Escape);
        });
        QTest::mouseClick(Child<QPushButton>(print, "page"), Qt::LeftButton);
        QTest::keyClick(print, Qt::Key_Escape);
    });
    PressCtrlP();
}

TEST_F(PrintTest, AbbruchInTheCancelWindowStopsTheJobAndKeepsTheOldFile) {
    // The job must last long enough for the timer to find the cancel window while it is open,
    // hence 60000 lines.
    OpenFile("lang.txt", Lines(60000));
    // Stands for the result of an earlier print; a cancelled job must leave these three bytes as
    // they are.
    std::ofstream(pdf.toStdString(), std::ios::binary) << "alt";
    auto* poll = new QTimer(frame.get());
    poll->setInterval(1);
    QObject::connect(poll, &QTimer::timeout, [poll] {
        // The cancel window is looked up by its object name among all top-level windows. A hidden
        // one is passed over, as a click on it would not count as the user's.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() == "printAbort" && w->isVisible()) {
                QTest::mouseClick(w->findChild<QPushButton*>("cancel"), Qt::LeftButton);
                poll->stop();
            }
        }
    });
    poll->start();
    WhenDialogOpens("printDialog", [](QDialog* print) { QTest::keyClick(print, Qt::Key_Return); });
    PressCtrlP();
    EXPECT_FALSE(poll->isActive()); // the window was there and was pressed
    EXPECT_EQ(ReadFile(pdf.toStdString()), "alt");
    // The main window must take input again once the job has been stopped.
    EXPECT_TRUE(frame->isEnabled());
}

// A UTF-8 window prints the characters it shows, its UTF-8 file name too.
TEST_F(PrintTest, Utf8WindowsPrintTheirCharacters) {
    OpenFile("Gr\xC3\xBC\xC3\x9F"
             "e.txt",
             "Gr\xC3\xB6\xC3\x9F"
             "e \xCE\xB1\xCE\xB2\xCE\xB3\r\n\xE2\x82\xAC 5\r\n");
    // Puts the file name into the header directly through the settings, so that the name with "ü"
    // and "ß" is printed as well as the text.
    frame->CurrentSettings().All().pageSetup.headerTemplate = "&N";
    WhenDialogOpens("printDialog", [](QDialog* print) { QTest::keyClick(print, Qt::Key_Return); });
    PressCtrlP();
    std::string text = PdfText(pdf);
    EXPECT_NE(text.find("Größe αβγ\n€ 5\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Grüße.txt"), std::string::npos) << text;
}

TEST_F(PrintTest, EveryControlOfTheDialogsHasItsOwnLetter) {
    // The page setup dialog is reached through the print dialog, so one run covers both; each is
    // then rejected and nothing is printed.
    OpenFile("brief.txt", Lines(3));
    WhenDialogOpens("printDialog", [](QDialog* print) {
        ExpectOwnAccessKeys(print);
        WhenDialogOpens("pageSetupDialog", [](QDialog* page) {
            ExpectOwnAccessKeys(page);
            page->reject();
        });
        QTest::mouseClick(Child<QPushButton>(print, "page"), Qt::LeftButton);
        print->reject();
    });
    PressCtrlP();
}

TEST_F(PrintTest, WithoutAPrinterTheUserPicksAPdfFile) {
    // With a printer installed the print would go there and no file would be asked for, so the
    // case can be tested only on a machine without one.
    if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "a printer is installed";
    // Takes away the target that the fixture has set, as otherwise the job would go to that file
    // without a question.
    qunsetenv("TARQUL_PRINT_PDF");
    OpenFile("notiz.txt", Lines(4));
    std::string chosen = Path("gewaehlt.pdf");
    WhenDialogOpens("printDialog", [chosen](QDialog* print) {
        EXPECT_EQ(Child<QLabel>(print, "printerText")->text(), "");
        WhenDialogOpens("fileDialog", [chosen](QDialog* files) {
            EXPECT_EQ(files->windowTitle(), "Tarquel: Drucken in PDF-Datei");
            auto* name = Child<QLineEdit>(files, "fileName");
            // The proposed name is the document's with its ending exchanged: notiz.txt gives
            // notiz.pdf.
            EXPECT_EQ(name->text(), "notiz.pdf");
            // A full path, so that the result lands in the temporary folder wherever the dialog
            // happens to start.
            name->setText(QString::fromStdString(chosen));
            QTest::keyClick(name, Qt::Key_Return);
        });
        QTest::keyClick(print, Qt::Key_Return);
    });
    PressCtrlP();
    EXPECT_NE(PdfText(QString::fromStdString(chosen)).find("Zeile 1\nZeile 2\nZeile 3\nZeile 4\n"),
              std::string::npos);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(PrintTest, CommandLinePrintRunsWithoutTheDialog) {
    std::string path = Path("still.txt");
    std::ofstream(path, std::ios::binary) << Lines(5);
    OpenRequest request;
    request.fileName = path;
    request.print = true;
    ASSERT_TRUE(frame->OpenRequested(request));
    // OpenRequested may return before the job has run, so the test waits up to 5 seconds for the
    // file. The short wait after it gives the job time to finish once the file has appeared.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(pdf), 5000);
    QTest::qWait(50);
    std::string text = PdfText(pdf);
    EXPECT_NE(text.find("Zeile 1\nZeile 2\nZeile 3\nZeile 4\nZeile 5\n"), std::string::npos)
        << text;

    // Without a printer and without a PDF file it beeps and waits for nothing.
    if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "a printer is installed";
    qunsetenv("TARQUL_PRINT_PDF");
    // The file of the first run is removed so that it cannot be mistaken for a result of the
    // second.
    QFile::remove(pdf);
    ASSERT_TRUE(frame->OpenRequested(request));
    QTRY_COMPARE_WITH_TIMEOUT(messages.beeps, 1, 5000);
    // Leaves time for a late message or dialog to show up, as with an unattended run nobody would
    // be there to close it.
    QTest::qWait(50);
    EXPECT_TRUE(messages.shown.empty()) << messages.Last().text;
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// "&Drucker ..." chooses the printer and confirms with "OK"; the page range
// and the copies chosen there belong to the next job only.
TEST_F(PrintTest, ThePrinterDialogsRangeAndCopiesLastOneJob) {
    // A printer choice of its own, apart from the frame's, so that its state can be looked at
    // directly before and after JobDone.
    PrinterChoice printers;
    WhenDialogOpens([](QDialog* d) {
        auto* dialog = qobject_cast<QPrintDialog*>(d);
        ASSERT_NE(dialog, nullptr);
        QStringList buttons;
        // Hidden buttons are passed over, since only the captions the user sees matter here.
        for (QPushButton* b : dialog->findChildren<QPushButton*>())
            if (b->isVisible()) buttons << b->text();
        EXPECT_TRUE(buttons.contains("OK")) << buttons.join(",").toStdString();
        EXPECT_FALSE(buttons.contains("Drucken") || buttons.contains("&Drucken") ||
                     buttons.contains("&Print"))
            << buttons.join(",").toStdString();
        // Sets pages 2 to 3 and three copies on the dialog's printer, all different from the
        // starting values, so that the reset by JobDone can be seen.
        dialog->printer()->setPrintRange(QPrinter::PageRange);
        dialog->printer()->setFromTo(2, 3);
        dialog->printer()->setCopyCount(3);
        dialog->accept();
    });
    ASSERT_TRUE(printers.ChooseWithDialog(frame.get()));
    ASSERT_NE(printers.Kept(), nullptr);
    printers.JobDone();
    // The printer itself is kept, while range and copies are back at their starting values; a
    // first page of 0 means in Qt that no range is set.
    EXPECT_EQ(printers.Kept()->printRange(), QPrinter::AllPages);
    EXPECT_EQ(printers.Kept()->fromPage(), 0);
    EXPECT_EQ(printers.Kept()->copyCount(), 1);
}

} // namespace
} // namespace tarquel
