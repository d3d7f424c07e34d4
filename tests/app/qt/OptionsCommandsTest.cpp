// The commands of the "Optionen" menu and the reworking commands of
// "Bearbeiten", driven through their dialogs as a user would, checked on the
// open windows, on screen and in the settings file written at the end.
#include "settings/Settings.h"
#include "text/LineStore.h"

#include "app/qt/FrameUnderTest.h"
#include "app/qt/FrameWindow.h"
#include "bars/qt/ToolBar.h"
#include "base/CommandIds.h"
#include "base/StringTable.h"
#include "dialogs/qt/ColourChooser.h"
#include "dialogs/qt/FontChooser.h"
#include "fakes/ScriptedMessages.h"
#include "frame/qt/DocumentWindow.h"
#include "settings/SettingsStore.h"
#include "text/EditingOptions.h"
#include "text/TextEditor.h"
#include "text/qt/EditorWidget.h"
#include "text/qt/ScreenFont.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListView>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

namespace tarquel {
namespace {

// Runs fill on the next modal dialog once it is shown; the timer that waits
// for it deletes itself then.
QTimer* OnNextDialog(std::function<void(QDialog*)> fill) {
    // The timer has no parent, so it lives until a dialog appears. A test that expects no dialog
    // must keep the returned pointer and delete it, or the timer would pounce on a later test's
    // dialog.
    auto* timer = new QTimer;
    timer->setInterval(10);
    // The command that opens the dialog does not return until the dialog closes, so the timer has
    // to be armed before RunCommand; it then ticks inside the dialog's own event loop.
    QObject::connect(timer, &QTimer::timeout, [timer, fill] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) return;
        // Stopped before fill runs, because fill may open a message or process events, and a
        // further tick would call fill a second time on the same dialog. The timer is inside its
        // own signal here, hence deleteLater and not delete.
        timer->stop();
        timer->deleteLater();
        fill(dialog);
    });
    timer->start();
    return timer;
}

// Both the type and the object name must match, so a control that is renamed or changes its class
// is reported here by name. EXPECT is used because ASSERT returns without a value and cannot stand
// in a function that returns a pointer.
template <class T> T* Child(QDialog* dialog, const char* name) {
    T* child = dialog->findChild<T*>(name);
    EXPECT_NE(child, nullptr) << name;
    return child;
}

class OptionsCommandsTest : public FrameUnderTest {
protected:
    // Reads the settings file as it is on disk. The tests call CloseFrame first, since the file is
    // written when the frame closes; a file that cannot be opened gives an empty string, which
    // fails the searches that follow.
    std::string Settings() const {
        std::ifstream in(dir.path().toStdString() + "/config/tarqul/TARQUL.INI");
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
    // Writes the bytes unchanged, in binary mode, and opens them as a text window. The stream is a
    // temporary, so the file is closed and complete before the frame reads it. The name is fixed:
    // a second call in one test would overwrite the first document's file.
    TextEditor* Open(const std::string& bytes) {
        std::string path = dir.path().toStdString() + "/doc.txt";
        std::ofstream(path, std::ios::binary) << bytes;
        int id = frame->Opener().OpenDocument(path, false, nullptr);
        EXPECT_NE(id, 0);
        return dynamic_cast<TextEditor*>(frame->WindowById(id)->Core());
    }
    // A newline at the end of a file leaves an empty last line, so the expected lists in the tests
    // end with "".
    std::vector<std::string> Text(TextEditor* text) const {
        std::vector<std::string> lines;
        for (int32_t n = 0; n < text->LineCount(); ++n) lines.emplace_back(text->LineText(n));
        return lines;
    }
    // Takes one pixel of the first window's text area. The tests ask for (300, 100), beyond their
    // few short characters, so that the background is read and not a letter.
    QColor ScreenColourAt(int x, int y) {
        EditorWidget* widget = frame->Windows().front()->Editor();
        widget->viewport()->repaint();
        return widget->viewport()->grab().toImage().pixelColor(x, y);
    }
    // Queues two answers of No in advance for what closing may ask, since a scripted message has
    // no user to wait for. Settings() is read after this call.
    void CloseFrame() {
        messages.Answer({MessageAnswer::No, MessageAnswer::No});
        ASSERT_TRUE(frame->close());
        QCoreApplication::processEvents();
    }
};

// Goes through the settings dialog twice: the first pass checks that choices reach the toolbar,
// the open editor and the typing switches, the second that the dialog starts from those choices
// and that turning things off works too.
TEST_F(OptionsCommandsTest, ProgramSettingsTakeEffectAtOnceAndAreWritten) {
    TextEditor* text = Open("\tx\n");
    ASSERT_NE(frame->Tools(), nullptr);
    OnNextDialog([](QDialog* d) {
        Child<QRadioButton>(d, "toolbarVertical")->click();
        // The list of tab widths begins at 2, so width 4 is entry 4 - 2 = 2.
        Child<QComboBox>(d, "tabWidth")->setCurrentIndex(4 - 2);
        // A click toggles, so this turns the switch on only because it is off in fresh settings;
        // the same holds for the next box.
        Child<QCheckBox>(d, "autoIndent")->click();
        Child<QCheckBox>(d, "tabsAsBlanks")->click();
        Child<QLineEdit>(d, "wrapColumn")->setText("abc"); // not a number: 72
        d->accept();
    });
    frame->RunCommand(CmdProgramSettings);
    // Fetched anew after the command and not kept from before, as a settings change can take the
    // toolbar away: after "toolbarOff" below the same call returns null.
    ASSERT_NE(frame->Tools(), nullptr);
    EXPECT_TRUE(frame->Tools()->Vertical());
    EXPECT_EQ(text->TabWidth(), 4);
    EXPECT_TRUE(frame->EditingSwitches().autoIndent);
    EXPECT_TRUE(frame->EditingSwitches().tabsAsBlanks);
    // The open window types with the new switches: a tab becomes blanks.
    text->GotoPosition(0, 2);
    frame->Windows().front()->Editor()->setFocus();
    QTest::keyClick(frame->Windows().front()->Editor(), Qt::Key_Tab);
    // Two blanks take the line from 2 characters to 4, the next multiple of the tab width. The
    // leading tab counts as one character in this, not with its width on screen.
    EXPECT_EQ(text->LineText(0), "\tx  ");

    OnNextDialog([](QDialog* d) {
        // The dialog shows what was chosen before.
        EXPECT_TRUE(Child<QCheckBox>(d, "autoIndent")->isChecked());
        EXPECT_EQ(Child<QLineEdit>(d, "wrapColumn")->text(), "72");
        Child<QRadioButton>(d, "toolbarOff")->click();
        // The recovery journal is on by default; its switch goes off.
        EXPECT_TRUE(Child<QCheckBox>(d, "journal")->isChecked());
        Child<QCheckBox>(d, "journal")->click();
        d->accept();
    });
    // Starts as true so that the false expected below can come only from the signal; without a
    // signal the check fails.
    bool journalSwitch = true;
    QObject::connect(frame.get(), &FrameWindow::JournalSwitched,
                     [&journalSwitch](bool on) { journalSwitch = on; });
    frame->RunCommand(CmdProgramSettings);
    EXPECT_EQ(frame->Tools(), nullptr);
    EXPECT_FALSE(journalSwitch);
    CloseFrame();
    // The values are positional. Counted from 0, value 3 is 0 for the toolbar turned off, value 7
    // is the tab width 4, values 8 and 9 are the two switches turned on, and value 13 is the wrap
    // column 72 that replaced "abc".
    EXPECT_NE(Settings().find("SAVE=0,1,0,0,0,1,1,4,1,1,0,1,0,72,"), std::string::npos)
        << Settings();
    EXPECT_NE(Settings().find("JOURNAL=0"), std::string::npos) << Settings();
}

TEST_F(OptionsCommandsTest, WrapSettingsChosenWithoutAWindowReachTheNextOne) {
    // No document is open yet, so the choices can only go into the settings; the window opened
    // afterwards has to pick them up from there.
    OnNextDialog([](QDialog* d) {
        Child<QCheckBox>(d, "autoWrap")->click();
        Child<QLineEdit>(d, "wrapColumn")->setText("10");
        d->accept();
    });
    frame->RunCommand(CmdProgramSettings);
    TextEditor* text = Open("\n");
    EditorWidget* widget = frame->Windows().front()->Editor();
    widget->setFocus();
    QTest::keyClicks(widget, "eins zwei drei");
    // "eins zwei " fills exactly the 10 columns, so "drei" moves to a new line. The blank stays at
    // the end of the first line, and the empty third line comes from the newline in the file.
    EXPECT_EQ(Text(text), (std::vector<std::string>{"eins zwei ", "drei", ""}));
}

TEST_F(OptionsCommandsTest, FontsAndColoursRepaintAtOnceAndAreReadBack) {
    TextEditor* text = Open("Hallo\n");
    // A size beyond the limits of text windows is refused with the limits.
    OnNextDialog([this](QDialog* d) {
        auto* dialog = qobject_cast<LimitedFontDialog*>(d);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle().toStdString(), "Tarquel: Schrift auswählen");
        dialog->setCurrentFont(QFont("Liberation Mono", 60));
        // The answer must be queued before accept, because the refusal is shown, and answered,
        // within that call.
        messages.Answer({MessageAnswer::Ok});
        dialog->accept();
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(messages.Last().text, "Die Schriftgröße muss zwischen 4 und 48 Punkt liegen.");
        // 14 lies within 4 to 48, so this second accept closes the dialog and lets RunCommand
        // return.
        dialog->setCurrentFont(QFont("Liberation Mono", 14));
        dialog->accept();
    });
    frame->RunCommand(CmdChooseFont);
    auto* font = dynamic_cast<const ScreenFont*>(text->CurrentFont().get());
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->Font().family(), "Liberation Mono");

    OnNextDialog([](QDialog* d) {
        auto* dialog = qobject_cast<ColourDialog*>(d);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle().toStdString(), "Tarquel: Hintergrundfarbe ändern");
        dialog->setCurrentColor(QColor(255, 255, 0));
        dialog->accept();
    });
    frame->RunCommand(CmdColourBackground);
    // Colours are kept with red in the lowest byte, then green, then blue: 255, 255, 0 becomes
    // 0x0000FFFF. In the same way the blue 0, 0, 128 further down becomes 0x00800000.
    EXPECT_EQ(text->BackgroundColour(), 0x0000FFFFu);
    EXPECT_EQ(ScreenColourAt(300, 100), QColor(255, 255, 0));

    // With the system's colours a new choice waits for own colours.
    frame->RunCommand(CmdSystemColours);
    EXPECT_TRUE(frame->MenuAction(CmdSystemColours)->isChecked());
    // Kept for the comparison after the next colour choice, since the system's colour differs
    // between machines and cannot be written here as a number.
    QColor system = ScreenColourAt(300, 100);
    EXPECT_NE(system, QColor(255, 255, 0));
    OnNextDialog([](QDialog* d) {
        qobject_cast<ColourDialog*>(d)->setCurrentColor(QColor(0, 0, 128));
        d->accept();
    });
    // The choice is stored but not shown while the system's colours are on; switching them off
    // brings out the dark blue without another dialog.
    frame->RunCommand(CmdColourBackground);
    EXPECT_EQ(ScreenColourAt(300, 100), system);
    frame->RunCommand(CmdSystemColours);
    EXPECT_EQ(ScreenColourAt(300, 100), QColor(0, 0, 128));

    CloseFrame();
    std::string ini = Settings();
    // The second value is the background colour, as eight hex digits. It holds the colour chosen
    // last, not the system's.
    EXPECT_NE(ini.find("TXT=00000000,00800000,"), std::string::npos) << ini;
    EXPECT_NE(ini.find(",Liberation Mono\n"), std::string::npos) << ini;
    // The old frame must be gone before a new one starts, so that the values checked below can
    // only have come from the file.
    frame.reset();
    StartFrame();
    // The type is written with its full path because the fixture's method Settings() hides the
    // plain name inside the tests.
    const ::tarquel::Settings& all = frame->CurrentSettings().All();
    EXPECT_EQ(all.kinds[0].backgroundColour, 0x00800000);
    EXPECT_EQ(all.fonts[0].faceName, "Liberation Mono");
}

TEST_F(OptionsCommandsTest, AProportionalFontEndsColumnBlocksAndColoursKeepToTheirKind) {
    TextEditor* text = Open("x\n");
    // Set directly in the options and before the dialog opens, as the test goes on to choose
    // DejaVu Sans, whose letters differ in width.
    frame->CurrentSettings().Options()[OptionProportionalFonts] = 1;
    frame->RunCommand(CmdColumnBlock);
    // Column mode has to be on at this point, or finding it off after the font change would prove
    // nothing.
    ASSERT_TRUE(frame->ColumnBlockMode());
    OnNextDialog([](QDialog* d) {
        auto* dialog = qobject_cast<LimitedFontDialog*>(d);
        dialog->setCurrentFont(QFont("DejaVu Sans", 12));
        dialog->accept();
    });
    frame->RunCommand(CmdChooseFont);
    EXPECT_FALSE(text->FixedPitch());
    EXPECT_FALSE(frame->ColumnBlockMode());
    // Nor can a column block start in that font.
    messages.Answer({MessageAnswer::Ok});
    frame->RunCommand(CmdColumnBlock);
    EXPECT_FALSE(frame->ColumnBlockMode());
    EXPECT_EQ(messages.Last().text, String(74));
    EXPECT_EQ(messages.Last().caption, Caption(24));

    // The colour of addresses belongs to hex windows: no dialog in a text editor.
    bool opened = false;
    // The pointer is kept because no dialog is expected, and then nothing but the test can end the
    // timer. Should a dialog open after all, it is rejected so that the test does not hang.
    QTimer* waiting = OnNextDialog([&opened](QDialog* d) {
        opened = true;
        d->reject();
    });
    frame->RunCommand(CmdColourAddresses);
    // Three ticks of the 10 ms timer, enough to notice a dialog that opens only after the command
    // has returned.
    QTest::qWait(30);
    EXPECT_FALSE(opened);
    // If the dialog did open, the timer has already arranged its own deletion and must not be
    // deleted again.
    if (!opened) delete waiting;
}

TEST_F(OptionsCommandsTest, TheSystemFontReachesEveryWindowAndItsEndEndsColumnBlocks) {
    TextEditor* text = Open("x\n");
    // The command is a switch: this call turns the system font on and the one after the column
    // block check turns it off. It is the way back to the window's own font that ends column mode.
    frame->RunCommand(CmdSystemFont);
    EXPECT_TRUE(text->SystemFontMode());
    EXPECT_TRUE(frame->MenuAction(CmdSystemFont)->isChecked());
    frame->RunCommand(CmdColumnBlock);
    ASSERT_TRUE(frame->ColumnBlockMode());
    frame->RunCommand(CmdSystemFont);
    EXPECT_FALSE(text->SystemFontMode());
    EXPECT_FALSE(frame->ColumnBlockMode());
    CloseFrame();
    // Nothing went through the settings dialog here, so value 7, counted from 0, is the tab width
    // 8, and values 8 and 9 are the switches left off.
    EXPECT_NE(Settings().find("SAVE=0,1,0,2,0,1,1,8,0,0,0,1,0,72,0,1,0,0,0"), std::string::npos)
        << Settings();
}

// The dialogs start from the window's font, and Ok without a change keeps
// it exactly: no italic from a face's "Oblique" style, no rounded size.
TEST_F(OptionsCommandsTest, OkWithoutAChangeKeepsTheFontExactly) {
    Open("x\n");
    ::tarquel::Settings& all = frame->CurrentSettings().All();
    FontDescription book = all.fonts[0];
    book.faceName = "DejaVu Sans Mono";
    // A negative height is a size in pixels. 15 pixels are 11.25 points at 96 dpi, so a dialog
    // that rounded to whole points would hand back a different height and fail the comparison
    // below.
    book.height = -15;
    book.weight = 400;
    all.fonts[0] = all.fonts[1] = book;
    // The text window is already open for the first pass; the second opens a hex window, which
    // becomes the active one and uses entry 1 of the fonts instead of entry 0.
    for (bool hex : {false, true}) {
        if (hex) {
            std::string path = dir.path().toStdString() + "/bytes.bin";
            std::ofstream(path, std::ios::binary) << "\x01\x02";
            ASSERT_NE(frame->Opener().OpenDocument(path, true, nullptr), 0);
            ASSERT_EQ(frame->ActiveWindow()->Kind(), KindHex);
        }
        // A copy, not a reference, because the command may write to this very entry.
        const FontDescription before = all.fonts[hex ? 1 : 0];
        OnNextDialog([](QDialog* d) {
            auto* dialog = qobject_cast<LimitedFontDialog*>(d);
            ASSERT_NE(dialog, nullptr);
            EXPECT_FALSE(dialog->currentFont().italic())
                << dialog->currentFont().styleName().toStdString();
            EXPECT_EQ(dialog->currentFont().family(), "DejaVu Sans Mono");
            d->accept();
        });
        frame->RunCommand(CmdChooseFont);
        EXPECT_EQ(all.fonts[hex ? 1 : 0], before) << hex;
        auto* font =
            dynamic_cast<const ScreenFont*>(frame->ActiveWindow()->Core()->CurrentFont().get());
        ASSERT_NE(font, nullptr);
        EXPECT_FALSE(font->Font().italic());
    }

    // The hex window offers only its sizes and says why another is not taken.
    OnNextDialog([this](QDialog* d) {
        auto* dialog = qobject_cast<LimitedFontDialog*>(d);
        std::vector<double> offered;
        // The dialog's lists are not told apart by name: entries that do not read as a number,
        // such as families and styles, are passed over, and so are hidden rows, which the user
        // cannot choose.
        for (QListView* list : d->findChildren<QListView*>()) {
            for (int row = 0; row < list->model()->rowCount(); ++row) {
                bool number = false;
                double points = list->model()->index(row, 0).data().toDouble(&number);
                if (number && !list->isRowHidden(row)) offered.push_back(points);
            }
        }
        // Has to stop here on an empty list, as min_element would then return the end, which must
        // not be dereferenced.
        ASSERT_FALSE(offered.empty());
        EXPECT_GE(*std::min_element(offered.begin(), offered.end()), 8);
        EXPECT_LE(*std::max_element(offered.begin(), offered.end()), 24);
        QFont big("DejaVu Sans Mono", 30);
        big.setStyleName("Book");
        // 30 points are above the hex window's limit of 24, though a text window would take them,
        // so the message must name the limits of this kind of window.
        dialog->setCurrentFont(big);
        messages.Answer({MessageAnswer::Ok});
        dialog->accept();
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(messages.Last().text, "Die Schriftgröße muss zwischen 8 und 24 Punkt liegen.");
        dialog->reject();
    });
    frame->RunCommand(CmdChooseFont);
}

// DOS mode offers only the sizes its font is drawn in.
TEST_F(OptionsCommandsTest, TheDosFontDialogOffersTheSizesItDraws) {
    TextEditor* text = Open("x\n");
    frame->RunCommand(CmdDosMode);
    ASSERT_TRUE(text->DosMode());
    ::tarquel::Settings& all = frame->CurrentSettings().All();
    // Set by hand so that the result does not depend on the fonts of the machine; with false the
    // command shows a message instead, as the next test checks.
    all.dosFontFound = true;
    const FontDescription before = all.dosFont;
    std::vector<int> drawn;
    // Works out the expected list from the font class itself: each wanted height is turned into
    // the height really drawn, and a result is kept once, in order of first appearance, if it does
    // not exceed 39. The dialog must offer the same sizes in the same order.
    for (int pixels = 9; pixels <= 39; ++pixels)
        if (ScreenFont::DosPixelsFor(pixels) <= 39 &&
            std::find(drawn.begin(), drawn.end(), ScreenFont::DosPixelsFor(pixels)) == drawn.end())
            drawn.push_back(ScreenFont::DosPixelsFor(pixels));
    // Shows that the dialog really opened; without this the checks inside it could be skipped
    // unnoticed.
    bool shown = false;
    OnNextDialog([&](QDialog* d) {
        shown = true;
        auto* sizes = Child<QComboBox>(d, "height");
        ASSERT_NE(sizes, nullptr);
        std::vector<int> offered;
        for (int i = 0; i < sizes->count(); ++i) offered.push_back(sizes->itemData(i).toInt());
        EXPECT_EQ(offered, drawn);
        d->accept();
    });
    frame->RunCommand(CmdChooseFont);
    EXPECT_TRUE(shown);
    EXPECT_EQ(all.dosFont, before); // Ok without a change
    OnNextDialog([&](QDialog* d) {
        auto* sizes = Child<QComboBox>(d, "height");
        // The last entry is drawn.back(), since the offered list was just found equal to drawn.
        // Its height is stored negated, as a size in pixels.
        sizes->setCurrentIndex(sizes->count() - 1);
        d->accept();
    });
    frame->RunCommand(CmdChooseFont);
    EXPECT_EQ(all.dosFont.height, -drawn.back());
    auto* font = dynamic_cast<const ScreenFont*>(text->CurrentFont().get());
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->Font().pixelSize(), drawn.back());
}

TEST_F(OptionsCommandsTest, ADosModeWindowWithoutADosFontOnlySaysSo) {
    TextEditor* text = Open("x\n");
    frame->RunCommand(CmdDosMode);
    ASSERT_TRUE(text->DosMode());
    frame->CurrentSettings().All().dosFontFound = false;
    // No dialog is armed here: the command is expected to end with this one message, and the
    // answer must be waiting when it appears.
    messages.Answer({MessageAnswer::Ok});
    frame->RunCommand(CmdChooseFont);
    EXPECT_EQ(messages.Last().text, "Für den DOS-Modus steht keine\nandere Schrift zur Verfügung!");
    EXPECT_EQ(messages.Last().caption, "Tarquel: Schrift wählen");
}

TEST_F(OptionsCommandsTest, SortFormatConvertAndCaseRunOnTheActiveEditor) {
    TextEditor* text = Open("b\nA\na\n\xE4pfel Birne Kirsche Pflaume\n");
    text->MarkRange(1, 1, 1, 3); // lines 1 to 3
    OnNextDialog([](QDialog* d) {
        EXPECT_FALSE(Child<QRadioButton>(d, "markedColumns")->isEnabled());
        d->accept();
    });
    frame->RunCommand(CmdSort);
    // Only the three marked lines change places; the fourth, outside the block, stays where it is.
    EXPECT_EQ(Text(text),
              (std::vector<std::string>{"A", "a", "b", "\xE4pfel Birne Kirsche Pflaume", ""}));

    // The column count must be a whole number above 0.
    text->GotoPosition(3, 0);
    // Without a block the dialog starts with the whole file, which the first check in it relies
    // on.
    text->ClearBlock();
    OnNextDialog([this](QDialog* d) {
        auto* columns = Child<QLineEdit>(d, "columns");
        EXPECT_TRUE(Child<QRadioButton>(d, "wholeFile")->isChecked());
        columns->setText("0");
        // Refused input leaves the dialog open, beeps once and selects the field's text, so that
        // the next typing replaces it.
        d->accept();
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(messages.beeps, 1);
        EXPECT_TRUE(columns->hasSelectedText());
        columns->setText("14");
        d->accept();
    });
    frame->RunCommand(CmdFormat);
    // With 14 columns "\xE4pfel Birne " takes 12, and "Kirsche" would bring it to 19; "Kirsche "
    // takes 8, and "Pflaume" would bring it to 15. Both therefore start new lines, while the short
    // lines above are not joined.
    EXPECT_EQ(Text(text), (std::vector<std::string>{"A", "a", "b", "\xE4pfel Birne ", "Kirsche ",
                                                    "Pflaume", ""}));

    text->MarkRange(1, 6, 4, 4); // "äpfel"
    frame->RunCommand(CmdCaseUp);
    EXPECT_EQ(text->LineText(3), "\xC4PFEL Birne ");
    OnNextDialog([](QDialog* d) {
        EXPECT_TRUE(Child<QRadioButton>(d, "toWindows")->isChecked());
        EXPECT_TRUE(Child<QRadioButton>(d, "markedLines")->isChecked());
        Child<QRadioButton>(d, "toDos")->click();
        d->accept();
    });
    frame->RunCommand(CmdConvert);
    EXPECT_EQ(text->LineText(3), "\x8EPFEL Birne "); // Ä in code page 850
    EXPECT_TRUE(text->IsModified());
}

// In a UTF-8 window the dialog offers a direction that applies there, and
// "markierte Zeilen" of a conversion from UTF-8 is refused with the reason.
TEST_F(OptionsCommandsTest, ConvertInAUtf8WindowPreselectsFromUtf8AndTakesTheWholeFile) {
    // The literal is split before the "e" because a hex escape takes in every hex digit that
    // follows, and "e" is one.
    TextEditor* text = Open("Gr\xC3\xB6\xC3\x9F"
                            "e\n\xC3\xA4\n");
    ASSERT_EQ(text->CurrentCharset(), Charset::Utf8);
    text->MarkRange(0, 0, 0, 2);
    OnNextDialog([](QDialog* d) {
        EXPECT_TRUE(Child<QRadioButton>(d, "utf8Direction4")->isChecked()); // UTF-8 -> Windows
        EXPECT_FALSE(Child<QRadioButton>(d, "toWindows")->isEnabled());
        EXPECT_FALSE(Child<QRadioButton>(d, "utf8Direction2")->isEnabled());
        EXPECT_TRUE(Child<QRadioButton>(d, "utf8Direction5")->isEnabled());
        EXPECT_TRUE(Child<QRadioButton>(d, "wholeFile")->isChecked());
        // Chosen against the preselected whole file to provoke the refusal; the text and its
        // character set must then be as before.
        Child<QRadioButton>(d, "markedLines")->click();
        d->accept();
    });
    frame->RunCommand(CmdConvert);
    EXPECT_EQ(messages.Last().text.find("gesamte Datei") != std::string::npos, true)
        << messages.Last().text;
    EXPECT_EQ(text->LineText(0), "Gr\xC3\xB6\xC3\x9F"
                                 "e");
    EXPECT_EQ(text->CurrentCharset(), Charset::Utf8);

    // Accepts the preselection untouched: from UTF-8 to Windows, for the whole file.
    OnNextDialog([](QDialog* d) { d->accept(); });
    frame->RunCommand(CmdConvert);
    // Each two-byte sequence shrinks to one byte, C3 B6 to F6 for example, and the window's
    // character set has to change along with the bytes, or they would be read wrongly.
    EXPECT_EQ(Text(text), (std::vector<std::string>{"Gr\xF6\xDF"
                                                    "e",
                                                    "\xE4", ""}));
    EXPECT_EQ(text->CurrentCharset(), Charset::Ansi);
}

} // namespace
} // namespace tarquel
