// The frame's help engine: opens the program's help or the additional help
// file in the help viewer at the contents, at a topic number or at the
// topics of a keyword, and watches for F1 on a highlighted menu item (help
// mode). Collections are read when first asked for and read again when the
// file changed. While a modal dialog is open, the help comes up in a viewer
// of that dialog, so that it can be read and used beside the dialog.
#pragma once

#include "help/HelpCollection.h"
#include "help/qt/HelpViewer.h"

#include <QObject>
#include <QPoint>
#include <QPointer>

#include <map>
#include <memory>
#include <string>

namespace tarquel {

class FrameWindow;

class HelpService : public QObject {
    Q_OBJECT
public:
    explicit HelpService(FrameWindow& frame);

    // The program's help: "tarqul-hilfe.tqh" in the program's folder or its
    // installation's shared data folder, prefix/share/tarqul (the
    // environment variable TARQUL_HELP_FILE names another one).
    static std::string ProgramHelpFile();

    // HELP_INDEX, HELP_CONTEXT, HELP_PARTIALKEY; false when the file could
    // not be read (the reason was shown).
    bool Index(const std::string& file);
    bool Context(const std::string& file, int topic);
    bool PartialKey(const std::string& file, const std::string& word);

    // Reads a collection; nothing, with the reason in error, when it cannot
    // be read or breaks the format.
    static std::shared_ptr<const HelpCollection> Read(const std::string& file, std::string& error);

    // The viewer that shows help now (nullptr before the first request).
    HelpViewer* Viewer() const { return viewer; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    HelpViewer* Open(const std::string& file);
    std::shared_ptr<const HelpCollection> Load(const std::string& file);

    struct Cached {
        std::shared_ptr<const HelpCollection> collection;
        qint64 size = -1;
        qint64 modified = 0;
    };
    FrameWindow& frame;
    QPointer<HelpViewer> viewer;
    QPointer<QWidget> pointedMenu; // the menu the mouse last moved over
    QPoint pointedAt;
    std::map<std::string, Cached> cache;
};

} // namespace tarquel
