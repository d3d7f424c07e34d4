/*
 * Connects the help commands, the frame's help mode and the help buttons of dialogs to one
 * HelpService. Contents and topics come from the program's help file, while keyword help looks up
 * the word at the caret in the additional help file named in the settings. That file is chosen by
 * a command of its own and stored only after it could be read.
 */
#include "settings/Settings.h"
#include "text/LineStore.h"

#include "app/qt/AboutDialog.h"
#include "app/qt/AppCommands.h"
#include "app/qt/FrameWindow.h"
#include "app/qt/HelpService.h"
#include "base/CodePage.h"
#include "base/CommandIds.h"
#include "base/MessageService.h"
#include "base/StringTable.h"
#include "base/WindowKind.h"
#include "dialogs/HelpRequest.h"
#include "dialogs/MessageBoxes.h"
#include "dialogs/qt/FilePickers.h"
#include "frame/qt/DocumentWindow.h"
#include "help/HelpTopics.h"
#include "text/EditorWindow.h"
#include "text/TextView.h"

namespace tarquel {
namespace {

constexpr size_t MaxKeywordLength = 80;
constexpr size_t MaxShownHelpFileName = 150;

void KeywordHelp(FrameWindow& frame, HelpService& help) {
    const std::string& extra = frame.CurrentSettings().All().extraHelpFile;
    if (extra.empty()) {
        frame.RunCommand(CmdHelpContents);
        return;
    }
    DocumentWindow* w = frame.ActiveWindow();
    TextView* view = w ? w->View() : nullptr;
    // Only a text or grep window that is not minimised can supply the word; otherwise a beep is
    // the whole answer.
    if (!w || w->isMinimized() || !view || (w->Kind() != KindText && w->Kind() != KindGrep)) {
        Messages().Beep();
        return;
    }
    std::string word;
    if (view->WordAtCaret(word) == CaretOffer::None || word.empty()) {
        help.Index(extra);
        return;
    }
    // Cut before the conversion to UTF-8, since a cut afterwards could split a character of
    // several bytes. The converted word can therefore be longer than 80 bytes.
    if (word.size() > MaxKeywordLength) word.resize(MaxKeywordLength);
    bool oem = w->Core() && w->Core()->DosMode();
    help.PartialKey(extra, oem ? OemToUtf8(word) : AnsiToUtf8(word));
}

void ChooseHelpFile(FrameWindow& frame) {
    std::string& extra = frame.CurrentSettings().All().extraHelpFile;
    OpenFileOptions options;
    options.titleId = HelpFileCaptionText;
    options.mustExist = true;
    options.ownFilters = {{"*.TQH", "*.tqh"}};
    // A stored name of more than 150 bytes is not offered, and the picker gets an empty name.
    options.initialName = extra.size() <= MaxShownHelpFileName ? extra : std::string();
    options.helpTopic = CmdHelpFile;
    std::optional<OpenFileResult> chosen = ChooseOpenFile(&frame, options);
    if (!chosen) return;
    // A file that is no help collection is refused at once, not at the
    // first keyword.
    std::string error;
    if (!HelpService::Read(chosen->path, error)) {
        Messages().Show("Tarquel: Hilfe",
                        "Die Datei\n" + chosen->path +
                            "\nkann nicht als Hilfedatei verwendet "
                            "werden.\n\n" +
                            error,
                        MessageIcon::Stop, MessageButtons::Ok);
        return;
    }
    extra = chosen->path;
}

} // namespace

void InstallHelpCommands(FrameWindow& frame) {
    // The frame is the parent and deletes the service, so the raw pointer held by the handlers
    // needs no delete here.
    auto* help = new HelpService(frame);
    const std::string file = HelpService::ProgramHelpFile();
    CommandTable& table = frame.Commands();
    table.Add(CmdHelpContents, [help, file](int) { help->Index(file); });
    table.Add(CmdHelpTips, CmdHelpSpecial,
              [help, file](int command) { help->Context(file, HelpMenuTopic(command)); });
    table.Add(CmdHelpKeyword, [&frame, help](int) { KeywordHelp(frame, *help); });
    table.Add(CmdHelpFile, [&frame](int) { ChooseHelpFile(frame); });
    table.Add(CmdAbout, [&frame](int) {
        AboutDialog dialog(&frame);
        dialog.exec();
    });
    frame.SetHelpModeHandler([help, file](int command) {
        if (int topic = HelpModeTopic(command)) help->Context(file, topic);
    });
    // The "&Hilfe" buttons: a dialog's help number, or the topic of a file
    // dialog itself.
    SetHelpHandler([help, file](HelpSource source, int number) {
        int topic = source == HelpSource::Dialog ? HelpTopicOfDialog(number) : number;
        // Topic 0 stands for no help, and no viewer opens.
        if (topic != 0) help->Context(file, topic);
    });
    // The help handler is not stored in the service but holds a pointer to it, so it is emptied
    // when the service goes; otherwise a help button could call a deleted object.
    QObject::connect(help, &QObject::destroyed, [] { SetHelpHandler({}); });
}

} // namespace tarquel
